// The fields of a file entry of the script's "Files" and "WorkStation"
// lists ("source~tag", with the overwrite mark the script reader appends):
// the engine installs by them, and the script tools check and plan by them.
#pragma once

#include <string>

namespace zuv::wizard {

struct FileEntry {
    std::string name;  // the file-name part of the source file
    std::string tag;   // upper-cased
    std::string overwriteMark;
};

FileEntry SplitFileEntry(const std::string& entry);

}  // namespace zuv::wizard
