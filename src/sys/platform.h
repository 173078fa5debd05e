// The backend of the platform the program runs on: win32 on Windows, host
// (POSIX files) elsewhere.
#pragma once

#include <memory>

#include "sys/system.h"

namespace zuv::sys {

std::unique_ptr<System> CreatePlatformSystem();

}  // namespace zuv::sys
