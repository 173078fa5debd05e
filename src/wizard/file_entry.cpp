/*
 * Cuts a file entry at its "~" separators, leaving the overwrite mark as the remainder.
 */
#include "wizard/file_entry.h"

#include "shell/path_parts.h"
#include "shell/split_field.h"
#include "sys/ascii.h"

namespace zuv::wizard {

FileEntry SplitFileEntry(const std::string& entry) {
    std::string rest = entry;
    std::string sourceFile;
    std::string tag;
    // Order matters: each call takes the front field off rest.
    shell::SplitField(rest, '~', sourceFile);
    shell::SplitField(rest, '~', tag);
    return {shell::ExtractFileName(sourceFile), sys::UpperAscii(tag), rest};
}

}  // namespace zuv::wizard
