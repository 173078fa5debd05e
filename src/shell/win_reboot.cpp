/*
 * Ends the Windows session with the shutdown privilege switched on just before the call and off
 * after it.
 */
#include "shell/win_reboot.h"

namespace zuv::shell {

namespace {

constexpr const char* ShutdownPrivilege = "SeShutdownPrivilege";

}  // namespace

bool TWinReboot::SetPrivilege(const std::string& privilegeName, bool enable) {
    return system_.SetPrivilege(privilegeName, enable);
}

bool TWinReboot::ShutdownWindows(std::uint32_t flags) {
    SetPrivilege(ShutdownPrivilege, true);
    // Kept in a variable so that the privilege is dropped before returning, even when the call
    // fails.
    const bool ended = system_.ExitWindows(flags);
    SetPrivilege(ShutdownPrivilege, false);
    return ended;
}

}  // namespace zuv::shell
