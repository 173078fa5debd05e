/*
 * Builds file names for segments and working files and brings naming settings into their stored
 * form. The functions work on text alone, except MakeTempName, which also removes a leftover file
 * through the system object.
 */
#include "media/seg_names.h"

#include "sys/ascii.h"

namespace zuv::media {

std::string RemoveTrailingBackslash(std::string_view text) {
    if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
    return std::string(text);
}

std::string MakeTempName(sys::System& system, std::string_view dir, std::string_view baseName,
                         std::string_view ext) {
    // Removing the backslash first and then adding one gives a single separator for both "c:\tmp"
    // and "c:\tmp\".
    std::string name = RemoveTrailingBackslash(dir) + "\\";
    name.append(baseName);
    name.append(ext);
    if (system.GetAttributes(name)) system.DeleteFile(name);
    return name;
}

std::string SegmentFileName(std::string_view baseName, std::string_view ext, std::uint16_t number) {
    std::string name(baseName);
    name += '.';
    if (!ext.empty()) return name.append(ext);
    return name + sys::ZeroPadded(number, 3);
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string NormalSegBaseName(std::string_view value) {
    // "/" counts as a separator as well: Windows takes it as one, and a base
    // name must not lead the segment files into another directory.
    const auto cut = value.find_last_of("\\:/");
    // "C:\Sets\Disk" gives "disk"; a value ending in a separator leaves nothing and gets the
    // default, which is not lower-cased.
    const std::string_view fileName = cut == std::string_view::npos ? value : value.substr(cut + 1);
    return fileName.empty() ? std::string(DefaultSegBaseName) : LowerAscii(fileName);
}

std::string NormalSegDir(std::string_view value) {
    return value.empty() ? std::string(DefaultSegDir) : LowerAscii(value);
}

std::string NormalSegExt(std::string_view value) { return std::string(value.substr(0, 3)); }

// Only one backslash goes, so "C:\" becomes "c:", ready for MakeTempName to add its own.
std::string NormalSegTmpDir(std::string_view value, std::string_view currentDirectory) {
    return LowerAscii(RemoveTrailingBackslash(value.empty() ? currentDirectory : value));
}

}  // namespace zuv::media
