/*
 * Makes a Win32Backend and gives the caller sole ownership of it.
 */
#include "ui/win32/create_backend.h"

#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<Win32Backend>(); }

}  // namespace zuv::ui::win32
