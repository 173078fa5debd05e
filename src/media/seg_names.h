// How the files of a set are named: the segment files (base name, ".", a
// three-digit number or a fixed extension), the working files of a reader
// in its temporary directory, and the normal forms the set components
// store their naming settings in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sys/system.h"

namespace zuv::media {

// text without its last character when that is "\".
std::string RemoveTrailingBackslash(std::string_view text);

// RemoveTrailingBackslash(dir) + "\" + baseName + ext; an existing file of
// that name is deleted first, so the caller starts from nothing.
std::string MakeTempName(sys::System& system, std::string_view dir, std::string_view baseName, std::string_view ext);

// baseName "." ext, or, with an empty ext, baseName "." and the number
// padded with "0" to three digits: disk.001, disk.042, disk.1234.
std::string SegmentFileName(std::string_view baseName, std::string_view ext, std::uint16_t number);

// ASCII letters lower-cased; other bytes of the ANSI text unchanged.
std::string LowerAscii(std::string_view text);

// The stored forms of the naming settings (see TSegArchiver).
inline constexpr std::string_view DefaultSegBaseName = "SegData";
inline constexpr std::string_view DefaultSegDir = "a:\\";
// The file-name part, lower-cased; "SegData" when that is empty.
std::string NormalSegBaseName(std::string_view value);
// Lower-cased; "a:\" when empty.
std::string NormalSegDir(std::string_view value);
// The first three characters.
std::string NormalSegExt(std::string_view value);
// One trailing "\" removed, lower-cased; currentDirectory treated so when
// value is empty.
std::string NormalSegTmpDir(std::string_view value, std::string_view currentDirectory);

}  // namespace zuv::media
