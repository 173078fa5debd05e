// The name and directory parts of a Windows path, split at the last "\" or
// ":" as the setup's own routines split them.
#pragma once

#include <string>

namespace zuv::shell {

// "C:\dir\file.txt" -> "file.txt"; "C:file" -> "file".
std::string ExtractFileName(const std::string& path);
// "C:\dir\file.txt" -> "C:\dir\" (the separator stays); "file" -> "".
std::string ExtractFilePath(const std::string& path);

}  // namespace zuv::shell
