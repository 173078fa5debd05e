/*
 * Turns the text of a manifest into a list of archives, line by line. Each statement is split at
 * its first blank into keyword and value; "archive" opens a new element, and the other keywords
 * change the element opened last, so the order of lines matters. Settings that are not written
 * stay empty optionals, which lets the caller tell "absent" from a given value. The first bad line
 * ends the reading with a ManifestError that carries the name and line number, so no partial list
 * is returned.
 */
#include "manifest.h"

#include <algorithm>
#include <limits>

#include "sys/ascii.h"

namespace zuv::zuvset {

namespace {

// The "\r" removes what getline leaves of a Windows line end. Once a first character is found a
// last one exists too, so the length is never computed from npos: " ab " gives first 1, last 2,
// length 2.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Returns at least one field, even for empty text, so fields[0] can be read without a test. Empty
// fields are kept: "a | | none" gives "a", "" and "none".
std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto bar = value.find('|', start);
        fields.push_back(Trimmed(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// Takes both Unix and Windows forms, and a drive without a slash such as "C:a.txt" counts as well.
bool IsAbsolute(const std::string& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() >= 2 && path[1] == ':');
}

// "docs/guide.txt" becomes "docs\guide.txt", "/home/a.txt" becomes "a.txt" and "././a.txt" becomes
// "a.txt". A leading "..\" is left as it is.
std::string DefaultStoredName(const std::string& source) {
    std::string name = source;
    std::replace(name.begin(), name.end(), '/', '\\');
    if (IsAbsolute(source)) name.erase(0, name.find_last_of("\\:") + 1);
    while (name.starts_with(".\\")) name.erase(0, 2);
    return name;
}

// Holds the name and the current line so that Fail can place an error from any helper. The line
// count is never reset, so one Reader serves one manifest.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    // Being noreturn lets Number end with a call to it instead of a return value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ManifestError(name_ + ":" + std::to_string(line_) + ": " + what);
    }

    std::int32_t Number(const std::string& value) const {
        try {
            std::size_t used = 0;
            const long long number = std::stoll(value, &used);
            // stoll stops at the first character it cannot use, so "12x" is caught by comparing
            // the used length. Values beyond 32 bits fail the range test, and those beyond long
            // long throw; all of them end at the one Fail below.
            if (used == value.size() && number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
        } catch (const std::exception&) {
        }
        Fail("\"" + value + "\" is not a number");
    }

    archive::TCompressionMethod Method(const std::string& value) const {
        const auto method = MethodByName(value);
        if (!method) Fail("unknown method \"" + value + "\" (none, rle, lzh or lh5)");
        return *method;
    }

    // The reference points into the vector and is valid only until the next "archive" line adds an
    // element, so it must not be kept from one line to the next.
    ManifestArchive& Current(std::vector<ManifestArchive>& archives, const std::string& keyword) const {
        if (archives.empty()) Fail("\"" + keyword + "\" before the first \"archive\"");
        return archives.back();
    }

    std::vector<ManifestArchive> Read(std::istream& in) {
        std::vector<ManifestArchive> archives;
        std::string text;
        while (std::getline(in, text)) {
            // Counted before blank lines and comments are skipped, so that the number in an error
            // matches the line in the file.
            ++line_;
            const std::string statement = Trimmed(text);
            if (statement.empty() || statement[0] == '#') continue;
            const auto gap = statement.find_first_of(" \t");
            const std::string keyword = statement.substr(0, gap);
            const std::string value = gap == std::string::npos ? "" : Trimmed(statement.substr(gap));
            if (keyword == "archive") {
                // The values follow the order of the fields in ManifestArchive; a field added
                // there needs its place here.
                archives.push_back({value, {}, {}, {}, {}, {}, false});
            } else if (keyword == "method") {
                Current(archives, keyword).method = Method(value);
            } else if (keyword == "record-length") {
                Current(archives, keyword).recordLength = Number(value);
            } else if (keyword == "key") {
                Current(archives, keyword).key = Number(value);
            } else if (keyword == "lock") {
                const std::int32_t lock = Number(value);
                if (lock != 1 && lock != 2) Fail("lock must be 1 or 2");
                Current(archives, keyword).lock = lock;
            } else if (keyword == "file") {
                auto& archive = Current(archives, keyword);
                const auto fields = Fields(value);
                if (fields[0].empty() || fields.size() > 3) Fail("file wants: source [| stored name [| method]]");
                ManifestFile file{fields[0], DefaultStoredName(fields[0]), {}};
                // An empty second field keeps the default name, so "big.bin | | none" sets the
                // method alone. A third field that is present but empty is not skipped: it fails
                // as an unknown method.
                if (fields.size() > 1 && !fields[1].empty()) file.storedName = fields[1];
                if (fields.size() > 2) file.method = Method(fields[2]);
                archive.files.push_back(file);
            } else if (keyword == "uninstaller") {
                if (!value.empty()) Fail("uninstaller takes no value (name the file with --uninstaller)");
                Current(archives, keyword).uninstaller = true;
            } else {
                Fail("unknown keyword \"" + keyword + "\"");
            }
        }
        if (archives.empty()) Fail("no archive described");
        return archives;
    }

private:
    const std::string name_;
    int line_ = 0;
};

}  // namespace

// An unknown name gives an empty result instead of an error, which leaves the message to the
// caller; Reader::Method adds the line number.
std::optional<archive::TCompressionMethod> MethodByName(const std::string& name) {
    const std::string upper = sys::UpperAscii(name);
    if (upper == "NONE") return archive::coNone;
    if (upper == "RLE") return archive::coRLE;
    if (upper == "LZH") return archive::coLZH;
    if (upper == "LH5") return archive::coLZH5;
    return std::nullopt;
}

std::vector<ManifestArchive> ReadManifest(std::istream& in, const std::string& name) { return Reader(name).Read(in); }

}  // namespace zuv::zuvset
