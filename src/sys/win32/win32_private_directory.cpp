// Directories of the program's own and numbers nobody can guess, for a
// program that runs as administrator among folders that other users can
// write.
#include "sys/win32/windows_api.h"

#include <ntsecapi.h>

#include <array>

#include "sys/win32/win32_system.h"

namespace zuv::sys {

namespace {

using SidBuffer = std::array<BYTE, SECURITY_MAX_SID_SIZE>;

// The user the process runs as, copied out of its access token.
bool CopyTokenUser(SidBuffer& sid) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    alignas(TOKEN_USER) std::array<BYTE, sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE> buffer{};
    DWORD length = 0;
    bool copied = GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &length);
    if (copied) {
        const PSID user = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
        copied = CopySid(static_cast<DWORD>(sid.size()), sid.data(), user);
    }
    const DWORD error = GetLastError();
    CloseHandle(token);
    SetLastError(error);
    return copied;
}

}  // namespace

bool Win32System::CreatePrivateDirectory(const std::string& path) {
    std::array<SidBuffer, 3> sids{};
    DWORD size = SECURITY_MAX_SID_SIZE;
    if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, sids[0].data(), &size)) return Fail(GetLastError());
    size = SECURITY_MAX_SID_SIZE;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sids[1].data(), &size)) return Fail(GetLastError());
    if (!CopyTokenUser(sids[2])) return Fail(GetLastError());

    // Full control for the three, handed down to every file and folder
    // made inside; protected, so that nothing the parent grants (the
    // Windows Temp directory lets every user create folders) applies.
    constexpr DWORD AceBase = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    alignas(DWORD) std::array<BYTE, sizeof(ACL) + 3 * (AceBase + SECURITY_MAX_SID_SIZE)> aclBuffer{};
    auto* acl = reinterpret_cast<ACL*>(aclBuffer.data());
    if (!InitializeAcl(acl, static_cast<DWORD>(aclBuffer.size()), ACL_REVISION)) return Fail(GetLastError());
    for (SidBuffer& sid : sids) {
        if (!AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, FILE_ALL_ACCESS,
                                   sid.data())) {
            return Fail(GetLastError());
        }
    }
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
        return Fail(GetLastError());
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    return CreateDirectoryA(path.c_str(), &attributes) || Fail(GetLastError());
}

std::uint32_t Win32System::RandomNumber() {
    // Should the generator ever fail, every number is 0: names made from
    // them are then taken after the first, and the caller runs out of
    // names rather than use a guessable one.
    std::uint32_t number = 0;
    if (!RtlGenRandom(&number, sizeof number)) number = 0;
    return number;
}

}  // namespace zuv::sys
