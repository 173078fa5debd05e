#include "sys/win32/dll_search.h"

#include "sys/win32/windows_api.h"

namespace zuv::sys::win32 {

namespace {

// Looked up in kernel32, which the program imports, by name: linking to
// them would keep the program from starting where they are missing.
template <typename Function>
Function Kernel32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

}  // namespace

void RestrictDllSearchToSystemDirectory() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFunction = BOOL(WINAPI*)(LPCSTR);
    const auto setDefault = Kernel32Function<SetDefaultDllDirectoriesFunction>("SetDefaultDllDirectories");
    if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    const auto setDirectory = Kernel32Function<SetDllDirectoryFunction>("SetDllDirectoryA");
    if (setDirectory != nullptr) setDirectory("");
}

}  // namespace zuv::sys::win32
