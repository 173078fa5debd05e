// regdeny: a registry key below HKEY_LOCAL_MACHINE that nobody may open,
// for the end-to-end fault scenarios (tests/e2e/faults.test.sh).
//
//   regdeny KEY
//
// Creates KEY (a path below HKEY_LOCAL_MACHINE) and gives it a DACL that
// denies everyone every access: a program that then creates or opens it for
// writing fails with ERROR_ACCESS_DENIED, as on a machine whose
// administrator locked the key. Wine keeps the DACL while its wineserver
// runs. Exits 0 when the key was locked, 1 otherwise, with the reason.
#include <windows.h>
#include <sddl.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: regdeny KEY\n");
        return 1;
    }
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, argv[1], 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
        std::fprintf(stderr, "regdeny: cannot create %s (error %ld)\n", argv[1], result);
        return 1;
    }
    PSECURITY_DESCRIPTOR denied = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(D;;KA;;;WD)", SDDL_REVISION_1, &denied,
                                                              nullptr)) {
        std::fprintf(stderr, "regdeny: no security descriptor (error %lu)\n", GetLastError());
        RegCloseKey(key);
        return 1;
    }
    result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, denied);
    LocalFree(denied);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) {
        std::fprintf(stderr, "regdeny: cannot lock %s (error %ld)\n", argv[1], result);
        return 1;
    }
    // The proof: the key can no longer be opened for writing.
    HKEY probe = nullptr;
    result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, argv[1], 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                             &probe, nullptr);
    if (result == ERROR_SUCCESS) {
        RegCloseKey(probe);
        std::fprintf(stderr, "regdeny: %s can still be opened for writing\n", argv[1]);
        return 1;
    }
    std::printf("locked %s\n", argv[1]);
    std::fflush(stdout);
    return 0;
}
