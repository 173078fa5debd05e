// planted.dll: a DLL as someone who can write a program's folder would put
// it there under the name of a system DLL, for the end-to-end suite
// tests/e2e/planted_dlls.test.sh. Whatever process loads it notes so in the
// folder that ZUV_PLANTED_MARKERS names: a file named after the DLL's own
// path, with ".loaded" after it, that holds the path of the program. It
// exports nothing and does nothing else.
#include <windows.h>

namespace {

// "C:\dist\version.dll" becomes "C_dist_version.dll": one marker for each
// planted copy, whichever folder it lies in.
void Flatten(char* path) {
    for (; *path != '\0'; ++path) {
        if (*path == '\\' || *path == ':' || *path == '/') *path = '_';
    }
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char marker[3 * MAX_PATH];
    const DWORD folderLength = GetEnvironmentVariableA("ZUV_PLANTED_MARKERS", marker, MAX_PATH);
    if (folderLength == 0 || folderLength >= MAX_PATH) return TRUE;
    char* name = marker + folderLength;
    *name++ = '\\';
    const DWORD nameLength = GetModuleFileNameA(self, name, MAX_PATH);
    if (nameLength == 0 || nameLength >= MAX_PATH) return TRUE;
    Flatten(name);
    lstrcpyA(name + nameLength, ".loaded");
    const HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TRUE;
    char program[MAX_PATH];
    const DWORD programLength = GetModuleFileNameA(nullptr, program, MAX_PATH);
    DWORD written = 0;
    WriteFile(file, program, programLength, &written, nullptr);
    CloseHandle(file);
    return TRUE;
}
