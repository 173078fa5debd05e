// The security descriptor of a directory that is the program's own: full
// control for SYSTEM, the Administrators and the user running the program,
// handed down to everything made inside, and nothing for anyone else. Its
// access list is protected, so that nothing the parent folder grants is
// inherited (the Windows Temp directory lets every user create folders).
#pragma once

#include "sys/win32/windows_api.h"

#include <array>

namespace zuv::sys::win32 {

class PrivateAccess {
public:
    // Builds the descriptor; false, with GetLastError set, when it cannot.
    bool Build();
    // Valid after a successful Build, for as long as this object lives.
    SECURITY_DESCRIPTOR* Descriptor() { return &descriptor_; }

private:
    using SidBuffer = std::array<BYTE, SECURITY_MAX_SID_SIZE>;
    static constexpr DWORD AceBase = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);

    std::array<SidBuffer, 3> sids_{};
    alignas(DWORD) std::array<BYTE, sizeof(ACL) + 3 * (AceBase + SECURITY_MAX_SID_SIZE)> acl_{};
    SECURITY_DESCRIPTOR descriptor_{};
};

}  // namespace zuv::sys::win32
