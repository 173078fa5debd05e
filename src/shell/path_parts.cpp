/*
 * Cuts both parts at one index, so directory part plus file name gives back the path; without a
 * separator the index is 0.
 */
#include "shell/path_parts.h"

namespace zuv::shell {

namespace {

std::size_t AfterLastSeparator(const std::string& path) {
    const std::size_t at = path.find_last_of("\\:");
    return at == std::string::npos ? 0 : at + 1;
}

}  // namespace

std::string ExtractFileName(const std::string& path) { return path.substr(AfterLastSeparator(path)); }

std::string ExtractFilePath(const std::string& path) { return path.substr(0, AfterLastSeparator(path)); }

}  // namespace zuv::shell
