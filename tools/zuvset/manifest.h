// The manifest of zuvset build: a text file that describes several
// archives. One statement per line, a keyword and its value; blank lines
// and lines beginning with "#" are ignored.
//
//   archive C:\app\*.*            begins an archive; the rest of the line is its template
//   method lh5                    none | rle | lzh | lh5 (default: --method)
//   record-length 64              bytes per listing record (default: the longest stored name)
//   key 1234                      locks the archive's coded members (default: --key)
//   lock 2                        1 or 2 (default: --lock)
//   file docs/guide.txt           a member: the source file, relative to the manifest
//   file big.bin | data\big.bin | none
//                                 with the stored name and the member's own method
//   uninstaller                   uninstaller.exe as a member (see --uninstaller)
//
// A stored name defaults to the source path as written, with "/" turned
// into "\" (the bare file name when the path is absolute).
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "archive/compression_method.h"
#include "sys/exception.h"

namespace zuv::zuvset {

// "<manifest>:<line>: <what is wrong>"
class ManifestError : public Exception {
public:
    using Exception::Exception;
};

struct ManifestFile {
    std::string source;  // as written
    std::string storedName;
    std::optional<archive::TCompressionMethod> method;
};

struct ManifestArchive {
    std::string templateText;
    std::optional<archive::TCompressionMethod> method;
    std::optional<std::int32_t> recordLength;
    std::optional<std::int32_t> key;
    std::optional<std::int32_t> lock;
    std::vector<ManifestFile> files;
    bool uninstaller = false;
};

std::vector<ManifestArchive> ReadManifest(std::istream& in, const std::string& name);

// none, rle, lzh or lh5, in any case.
std::optional<archive::TCompressionMethod> MethodByName(const std::string& name);

}  // namespace zuv::zuvset
