#include "wizard/uninstall_record.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "shell/file_utils.h"
#include "sys/ascii.h"
#include "sys/exception.h"
#include "sys/ini_text.h"
#include "wizard/errors.h"

namespace zuv::wizard {

namespace {

const std::string ProgramSection = "Program";
const std::string UninsSection = "UNINS";
const std::string FoldersSection = "Folders";

// "YYYYMMDD", the form Add/Remove Programs reads.
std::string InstallDate(const sys::LocalTime& time) {
    return sys::ZeroPadded(static_cast<unsigned>(time.year), 4) + sys::ZeroPadded(static_cast<unsigned>(time.month), 2) +
           sys::ZeroPadded(static_cast<unsigned>(time.day), 2);
}

// Kilobytes, rounded up, as Add/Remove Programs shows sizes; a size beyond
// what the value holds shows as the largest it can.
std::uint32_t Kilobytes(std::uint64_t bytes) {
    const std::uint64_t kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    constexpr std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::min(kilobytes, largest));
}

// The whole text of a file; nothing when it cannot be opened or read.
std::optional<std::string> ReadText(sys::System& system, const std::string& file) {
    auto stream = system.OpenFile(file, sys::FileAccess::Read, sys::FileShare::DenyWrite, sys::FileCreate::OpenExisting);
    if (!stream) return std::nullopt;
    const std::int64_t size = stream->Size();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (stream->Read(text.data(), text.size()) != text.size()) return std::nullopt;
    return text;
}

}  // namespace

std::string UninstallKey(const std::string& title) {
    return "Software\\Microsoft\\Windows\\currentversion\\uninstall\\" + title;
}

void UninstallRecord::OpenRecord(const std::string& directory, const std::string& title) {
    CloseRecord();
    const std::string file = directory + "\\" + UninstallRecordName;
    // Keys of an earlier record beyond the two lists are kept; one that
    // exists but cannot be read could not be changed either.
    std::string earlier;
    if (system_.GetAttributes(file)) {
        const auto text = ReadText(system_, file);
        if (!text) throw EProfileWriteError(file, sys::ErrorText(system_.LastError()));
        earlier = *text;
    }
    file_ = file;
    saved_ = earlier;
    sameUpTo_ = 0;
    text_ = sys::IniText(earlier);
    text_.EraseSection(UninsSection);
    text_.EraseSection(FoldersSection);
    text_.Set(ProgramSection, "Title", title);
    text_.Set(UninsSection, directory + "\\*.*", "");
    text_.Set(UninsSection, directory + "\\Setup\\*.*", "");
    Save();
}

void UninstallRecord::RecordFile(const std::string& path) { Write(UninsSection, path, ""); }

void UninstallRecord::RecordFolder(const std::string& directory) { Write(FoldersSection, directory, ""); }

void UninstallRecord::RecordShortcut(const ShortcutLayout& layout) {
    for (const RecordEntry& entry : ShortcutRecordEntries(layout)) {
        if (entry.section == RecordSection::Folders) {
            RecordFolder(entry.key);
        } else {
            RecordFile(entry.key);
        }
    }
}

void UninstallRecord::CloseRecord() {
    stream_.reset();
    file_.clear();
}

void UninstallRecord::WriteUninstallEntry(const std::string& installDir, const std::string& title,
                                          const InstalledProduct& product) {
    const std::string uninstaller = installDir + "\\" + UninstallerName;
    if (!shell::FileExists(system_, uninstaller)) return;

    const std::string key = UninstallKey(title);
    // An empty title would put the values on the list's own key.
    if (title.empty()) throw ERegistryError(key, "the product has no title");
    if (!system_.CreateRegistryKey(key)) throw ERegistryError(key, sys::ErrorText(system_.LastError()));
    SetString(key, "DisplayName", title);
    // Quoted, so that a path with blanks cannot be read as a shorter program
    // path followed by arguments; the title follows as the uninstaller's
    // arguments.
    SetString(key, "UninstallString", "\"" + uninstaller + "\" " + title);
    SetString(key, "InstallLocation", installDir);
    SetString(key, "InstallDate", InstallDate(system_.Now()));
    if (!product.displayIcon.empty()) SetString(key, "DisplayIcon", product.displayIcon);
    SetDword(key, "EstimatedSize", Kilobytes(product.writtenBytes));
    // The uninstaller can only remove; there is nothing to modify or repair.
    SetDword(key, "NoModify", 1);
    SetDword(key, "NoRepair", 1);
}

void UninstallRecord::Write(const std::string& section, const std::string& key, const std::string& value) {
    RequireOpen();
    if (text_.Set(section, key, value)) Save();
}

void UninstallRecord::Save() {
    const std::string text = text_.Text();
    const auto differs = std::mismatch(saved_.begin(), saved_.end(), text.begin(), text.end()).first - saved_.begin();
    std::size_t from = std::min(sameUpTo_, static_cast<std::size_t>(differs));
    // A file cannot be made shorter in place: it starts again.
    if (stream_ && fileSize_ > text.size()) stream_.reset();
    if (!stream_) {
        stream_ = system_.OpenFile(file_, sys::FileAccess::Write, sys::FileShare::DenyWrite,
                                   sys::FileCreate::CreateAlways);
        from = 0;
        fileSize_ = 0;
    }
    const std::size_t count = text.size() - from;
    const std::size_t written =
        stream_ && stream_->Seek(static_cast<std::int64_t>(from), sys::SeekOrigin::Begin) >= 0
            ? stream_->Write(text.data() + from, count)
            : 0;
    fileSize_ = std::max(fileSize_, from + written);
    if (written != count) {
        // The change is taken back; what part of it the file holds is
        // written over by the next one.
        const sys::Error reason = system_.LastError();
        sameUpTo_ = from;
        text_ = sys::IniText(saved_);
        throw EProfileWriteError(file_, sys::ErrorText(reason));
    }
    saved_ = text;
    sameUpTo_ = text.size();
}

void UninstallRecord::SetString(const std::string& key, const std::string& name, const std::string& value) {
    if (!system_.SetRegistryString(key, name, value)) throw ERegistryError(key, sys::ErrorText(system_.LastError()));
}

void UninstallRecord::SetDword(const std::string& key, const std::string& name, std::uint32_t value) {
    if (!system_.SetRegistryDword(key, name, value)) throw ERegistryError(key, sys::ErrorText(system_.LastError()));
}

void UninstallRecord::RequireOpen() const {
    if (file_.empty()) throw Fault("the uninstall record is not open");
}

std::optional<RecordedInstallation> ReadUninstallRecord(sys::System& system, const std::string& file) {
    const auto text = ReadText(system, file);
    if (!text) return std::nullopt;
    const sys::IniText record(*text);
    RecordedInstallation read;
    const auto title = record.Find(ProgramSection, "Title");
    // As a read through the profile functions delivers it: a value in a
    // pair of quotes loses them.
    if (title) read.title = sys::ValueAsDelivered(*title, title->size() + 1);
    read.files = record.KeyNames(UninsSection);
    read.folders = record.KeyNames(FoldersSection);
    return read;
}

}  // namespace zuv::wizard
