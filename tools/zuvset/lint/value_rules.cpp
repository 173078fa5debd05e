// What the reading of the script changes or drops (values cut at 1023
// characters, keys past the 8192-byte list, a key written twice, overwrite
// flags that no entry reads), numbers that are none, and the single values
// whose content matters beyond the screen: "INI File" and "Bitmap File".
#include <algorithm>

#include "lint/rules.h"
#include "shell/ini_values.h"
#include "shell/install_script.h"
#include "shell/path_parts.h"
#include "sys/ascii.h"

namespace zuv::lint {

namespace {

using shell::MainSection;
using shell::OverwriteSection;

// The reader's buffer size less one, which gives the 1023 named above. The tests below use >, so a
// value of exactly this length counts as whole and one a character longer is reported as cut.
constexpr std::size_t LongestValue = shell::IniValueBufferSize - 1;  // characters the reader takes

// Decides what CheckMainValues asks of a value: a Number must parse once it is cut, a cut Name is
// an error, and a cut Look is only a warning.
enum class KeyKind {
    Number,  // integer, flag or colour
    Name,    // names a directory, file, program or folder the install uses
    Look,    // text or font of the screen
};

struct MainKey {
    const char* name;
    KeyKind kind;
};

// The keys of "Setup - Main" the setup program reads.
constexpr MainKey MainKeys[] = {
    {"Install Disks", KeyKind::Number},      {"Install Dir", KeyKind::Name},
    {"INI File", KeyKind::Name},             {"Launch", KeyKind::Name},
    {"Folder", KeyKind::Name},               {"Add to Program Files", KeyKind::Number},
    {"Show Warning Screen", KeyKind::Number}, {"Show Re-Boot", KeyKind::Number},
    {"Work Station Prompt", KeyKind::Number}, {"Bitmap File", KeyKind::Name},
    {"Align Center", KeyKind::Number},       {"Align Left", KeyKind::Number},
    {"Align Right", KeyKind::Number},        {"Dither From", KeyKind::Number},
    {"Dither To", KeyKind::Number},          {"Header", KeyKind::Look},
    {"Header Font Name", KeyKind::Look},     {"Header Font Size", KeyKind::Number},
    {"Header Font Color", KeyKind::Number},  {"Header Font Shadow", KeyKind::Number},
    {"Header2", KeyKind::Look},              {"Header2 Font Name", KeyKind::Look},
    {"Header2 Font Size", KeyKind::Number},  {"Header2 Font Color", KeyKind::Number},
    {"Header2 Font Shadow", KeyKind::Number},
};

// Configuration files of Windows itself: named bare, the uninstall record
// lists them for removal.
constexpr const char* WindowsIniFiles[] = {"WIN.INI",     "SYSTEM.INI",   "CONTROL.INI",
                                           "PROGMAN.INI", "PROTOCOL.INI", "WINFILE.INI"};

// Ignores case, so "install dir" finds "Install Dir". The pointer leads into the constant table
// and stays valid; null means that the setup program has no such key.
const MainKey* FindMainKey(const std::string& name) {
    for (const auto& key : MainKeys) {
        if (sys::EqualsIgnoringCase(key.name, name)) return &key;
    }
    return nullptr;
}

// An empty value passes, so a key written without a value gives no finding here.
bool IsNumber(const std::string& value) { return value.empty() || shell::ParseIniInteger(value).has_value(); }

std::string NotANumber(const std::string& value) {
    return "\"" + value + "\" is not an integer: the setup program takes the key's default, as if it were absent";
}

std::string CutValue(const std::string& value) {
    return "the value is " + std::to_string(value.size()) + " characters long: only its first " +
           std::to_string(LongestValue) + " are read";
}

// A key name written twice in a section: the reader finds the first one
// whichever of the two it asks for.
void CheckRepeatedKeys(const ScriptView& script, const std::string& section, bool isList, Findings& findings) {
    const auto names = script.text.KeyNames(section);
    // The search covers only the names before position i, so the first occurrence finds nothing
    // and each later one gives one finding: a key written three times is reported twice.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto first = std::find_if(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i),
                                        [&](const std::string& name) { return sys::EqualsIgnoringCase(name, names[i]); });
        if (first == names.begin() + static_cast<std::ptrdiff_t>(i)) continue;
        const std::string place = Place(section, names[i]);
        // In a list each key is an entry of its own, so a repeated one installs the wrong thing
        // and counts as an error. Elsewhere the second value merely has no effect, hence the
        // warning.
        if (isList) {
            findings.push_back({Severity::Error, place,
                                "the key is written twice: both entries read the value of the first, and the "
                                "second entry's own value is lost"});
        } else {
            findings.push_back({Severity::Warning, place, "the key is written twice: only the first value is read"});
        }
    }
}

void CheckMainValues(const ScriptView& script, Findings& findings) {
    for (const auto& name : script.text.KeyNames(MainSection)) {
        const auto value = script.WrittenValue(MainSection, name).value_or("");
        const std::string place = Place(MainSection, name, value);
        const MainKey* key = FindMainKey(name);
        if (!key) {
            findings.push_back({Severity::Warning, place, "not a key the setup program reads: it is ignored"});
        } else if (key->kind == KeyKind::Number) {
            // Numbers are judged on the text left after the reader's cut, not on the written one.
            // The length itself is not reported for them; what counts is whether the delivered
            // text still parses.
            const auto delivered = sys::ValueAsDelivered(value, shell::IniValueBufferSize);
            if (!IsNumber(delivered)) findings.push_back({Severity::Warning, place, NotANumber(delivered)});
        } else if (value.size() > LongestValue) {
            // A shortened name points to some other file or folder, while a shortened header only
            // changes the look of the screen; the severity follows from that.
            findings.push_back({key->kind == KeyKind::Name ? Severity::Error : Severity::Warning, place, CutValue(value)});
        }
    }
    CheckRepeatedKeys(script, MainSection, false, findings);
}

// Keys past the list's 8192 bytes are never seen; the last one may come
// through cut, which then names no key at all.
void CheckListReading(const ScriptView& script, const ListSection& section, Findings& findings) {
    const auto written = script.text.KeyNames(section.name);
    // readKeys needs an entry for each list section, even one without keys, because at() throws on
    // a missing name.
    const auto& read = script.readKeys.at(section.name);
    // The keys read are the beginning of the written ones, and only the last can be cut. Written
    // A, B, File3, File4 and read A, B, Fil: whole starts at 3 and drops to 2, so written[2],
    // "File3", is named as the first lost entry. If that last key came through complete, whole
    // stays at 3 and "File4" is named.
    std::size_t whole = read.size();
    if (whole > 0 && read.back() != written[whole - 1]) --whole;
    // This test also keeps written[whole] in range for the message.
    if (whole < written.size()) {
        findings.push_back({Severity::Error, Place(section.name),
                            "the section's " + std::to_string(written.size()) +
                                " key names take more than 8192 bytes: the reader sees " + std::to_string(whole) +
                                " whole, so the entries from key \"" + written[whole] + "\" on are lost"});
    }
    // Goes over the keys read, not the written ones, since the lost entries are covered by the
    // finding above. The index is the entry's position, which EntryPlace needs. A cut last key
    // that matches no written name has no value and gives no finding.
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto value = script.WrittenValue(section.name, read[i]).value_or("");
        if (value.size() > LongestValue) {
            findings.push_back({Severity::Error, script.EntryPlace(section.name, i), CutValue(value)});
        }
    }
    CheckRepeatedKeys(script, section.name, true, findings);
}

// "File #n" holds the flag of the entry at position n of "Files", counted
// from 0; any other key of the section is never read.
void CheckOverwriteFlags(const ScriptView& script, Findings& findings) {
    const std::size_t files = script.state.FileEntries.size();
    for (const auto& name : script.text.KeyNames(OverwriteSection)) {
        const auto value = script.WrittenValue(OverwriteSection, name).value_or("");
        const std::string place = Place(OverwriteSection, name, value);
        // Upper case lets the prefix match in any case: "file #12" leaves the digits "12". The 6
        // is the length of "FILE #", so both must change together.
        const std::string upper = sys::UpperAscii(name);
        const std::string digits = upper.starts_with("FILE #") ? upper.substr(6) : "";
        // Accepts only the plain decimal form: "0" and "12" pass, "07", "1a" and "" do not. The
        // test for empty must come first, because all_of is true for no characters and front()
        // needs at least one.
        const bool isPosition = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        }) && (digits == "0" || digits.front() != '0');
        // Name, position and value are tested in that order, so a key gets at most one finding
        // from this chain. Numbers of more than nine digits count as past the end without being
        // converted, which keeps stoul from overflowing. With 3 files, "File #2" is the last that
        // counts and "File #3" is past the end.
        if (!isPosition) {
            findings.push_back({Severity::Warning, place,
                                "never read: the flag of the entry at position n of [Files] (from 0) is read "
                                "from \"File #n\", without leading zeros"});
        } else if (digits.size() > 9 || std::stoul(digits) >= files) {
            findings.push_back({Severity::Warning, place,
                                "past the end of [Files], which holds " + std::to_string(files) +
                                    " entries: no file is asked about"});
        } else if (!IsNumber(sys::ValueAsDelivered(value, shell::IniValueBufferSize))) {
            findings.push_back({Severity::Warning, place,
                                "\"" + value + "\" is not an integer: taken as off, so the file replaces an "
                                "existing one without asking"});
        }
    }
    CheckRepeatedKeys(script, OverwriteSection, false, findings);
}

void CheckIniFile(const ScriptView& script, Findings& findings) {
    const auto& name = script.state.IniFileName;
    // The finding shows the value as written in the script, while the tests below use the name
    // held in the script's state.
    const std::string place = Place(MainSection, "INI File", script.WrittenValue(MainSection, "INI File").value_or(""));
    if (name.empty()) {
        // A missing name matters only when there are entries that need a file; without entries the
        // script simply has no INI part.
        if (!script.state.IniEntries.empty()) {
            findings.push_back({Severity::Error, Place(shell::IniSetupSection),
                                "no \"INI File\" is named in [Setup - Main]: the entries have no file to go to"});
        }
        return;
    }
    // A colon alone is enough, so "C:APP.INI" counts as a path too. The early return leaves the
    // table below to bare names, the only form it holds.
    if (name.find_first_of("\\:") != std::string::npos) {
        findings.push_back({Severity::Warning, place,
                            "a path: the entries go to that file, but the uninstall record names the Windows "
                            "directory followed by \"\\" + name + "\", so the file stays behind at uninstall"});
        return;
    }
    // The table is in upper case, so "win.ini" must be raised to match. Because upper is a
    // std::string, find compares text; with a plain char pointer it would compare addresses.
    const std::string upper = sys::UpperAscii(name);
    if (std::find(std::begin(WindowsIniFiles), std::end(WindowsIniFiles), upper) != std::end(WindowsIniFiles)) {
        findings.push_back({Severity::Error, place,
                            "a configuration file of Windows itself: the uninstall record lists C:\\WINDOWS\\" +
                                name + " for removal, so uninstalling deletes it"});
    }
}

void CheckBitmapFile(const ScriptView& script, Findings& findings) {
    const auto& name = script.state.BitmapFile;
    // A bare name passes, and so does an empty one, which holds neither character.
    if (name.find_first_of("\\:") == std::string::npos) return;
    findings.push_back({Severity::Warning,
                        Place(MainSection, "Bitmap File", script.WrittenValue(MainSection, "Bitmap File").value_or("")),
                        "a path: every member is expanded by its bare name into the work directory, where this "
                        "name is never found, so no picture is shown"});
}

}  // namespace

// Findings are appended in the order of these calls and nothing is sorted here. The single values
// of the main section come first, then each list section in the order of ListSections.
void CheckValues(const ScriptView& script, Findings& findings) {
    CheckMainValues(script, findings);
    CheckIniFile(script, findings);
    CheckBitmapFile(script, findings);
    for (const auto& section : ListSections) {
        CheckListReading(script, section, findings);
        // Making a std::string of the name ensures that text is compared and not pointers. The
        // overwrite flags refer to positions in [Files], so their findings follow directly after
        // those of that section.
        if (std::string(section.name) == shell::FilesSection) CheckOverwriteFlags(script, findings);
    }
}

}  // namespace zuv::lint
