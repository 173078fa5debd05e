// Directories of the program's own and numbers nobody can guess, for a
// program that runs as administrator among folders that other users can
// write.
#include "sys/win32/windows_api.h"

#include <ntsecapi.h>

#include "sys/win32/private_access.h"
#include "sys/win32/win32_system.h"

namespace zuv::sys {

bool Win32System::CreatePrivateDirectory(const std::string& path) {
    win32::PrivateAccess access;
    if (!access.Build()) return Fail(GetLastError());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, access.Descriptor(), FALSE};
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
