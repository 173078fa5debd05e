// The Win32 backend for callers that should not see <windows.h>, whose
// macros rename functions such as DeleteFile and GetCurrentDirectory (the
// program entry, which also holds the file system).
#pragma once

#include <memory>

#include "ui/backend.h"

namespace zuv::ui::win32 {

std::unique_ptr<Backend> CreateBackend();

}  // namespace zuv::ui::win32
