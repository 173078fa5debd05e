// The Windows restart component the main screen owns as WinReboot1: it
// enables the shutdown privilege, asks Windows to end, and disables the
// privilege again.
#pragma once

#include <cstdint>
#include <string>

#include "sys/system.h"

namespace zuv::shell {

// ExitWindowsEx flags the setup passes.
constexpr std::uint32_t ExitWindowsReboot = 2;  // EWX_REBOOT

class TWinReboot {
public:
    explicit TWinReboot(sys::System& system) : system_(system) {}

    // Enables or disables a privilege of the process token by name; false
    // when the privilege is unknown or the token cannot be adjusted.
    bool SetPrivilege(const std::string& privilegeName, bool enable);

    // Ends Windows with the given flags. The privilege calls may fail (a
    // system without access tokens has none) and Windows is asked all the
    // same; the result is whether Windows agreed.
    bool ShutdownWindows(std::uint32_t flags);

private:
    sys::System& system_;
};

}  // namespace zuv::shell
