/*
 * Builds the descriptor in three steps: collect the three SIDs, write one full-access entry for
 * each into a fixed-size access list, then attach that list to the descriptor. The first step that
 * fails ends the build with false and leaves its error in GetLastError.
 */
#include "sys/win32/private_access.h"

namespace zuv::sys::win32 {

namespace {

// The user the process runs as, copied out of its access token.
bool CopyTokenUser(BYTE* sid, DWORD size) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    alignas(TOKEN_USER) std::array<BYTE, sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE> buffer{};
    DWORD length = 0;
    bool copied = GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &length);
    // The SID that TokenUser returns points into this local buffer, so it has to be copied out
    // before the function ends.
    if (copied) copied = CopySid(size, sid, reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
    // CloseHandle may change the last error, which Build's caller still has to read.
    const DWORD error = GetLastError();
    CloseHandle(token);
    SetLastError(error);
    return copied;
}

bool WellKnownSid(WELL_KNOWN_SID_TYPE type, BYTE* sid, DWORD size) {
    return CreateWellKnownSid(type, nullptr, sid, &size);
}

}  // namespace

bool PrivateAccess::Build() {
    if (!WellKnownSid(WinLocalSystemSid, sids_[0].data(), SECURITY_MAX_SID_SIZE) ||
        !WellKnownSid(WinBuiltinAdministratorsSid, sids_[1].data(), SECURITY_MAX_SID_SIZE) ||
        !CopyTokenUser(sids_[2].data(), SECURITY_MAX_SID_SIZE)) {
        return false;
    }
    auto* acl = reinterpret_cast<ACL*>(acl_.data());
    if (!InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION)) return false;
    for (SidBuffer& sid : sids_) {
        if (!AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, FILE_ALL_ACCESS,
                                   sid.data())) {
            return false;
        }
    }
    // The descriptor keeps the address of acl_, not a copy of the list, so a copied PrivateAccess
    // would hold a descriptor that points into the first object.
    return InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
           SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
}

}  // namespace zuv::sys::win32
