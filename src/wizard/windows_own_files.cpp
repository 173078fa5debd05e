/*
 * Tells whether a bare file name belongs to a fixed list, by upper-casing it and looking for an
 * exact match.
 */
#include "wizard/windows_own_files.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "sys/ascii.h"

namespace zuv::wizard {

namespace {

// Entries must be in capitals, because they are compared with an upper-cased name. The size must
// equal the number of entries: a spare element would be an empty string and would match an empty
// name.
constexpr std::array<std::string_view, 40> WindowsOwnFiles = {
    "WIN.INI",      "SYSTEM.INI",   "CONTROL.INI",  "PROGMAN.INI",  "WINFILE.INI",  "PROTOCOL.INI", "DOSAPP.INI",
    "DESKTOP.INI",  "BOOT.INI",     "MSDOS.SYS",    "IO.SYS",       "CONFIG.SYS",   "AUTOEXEC.BAT", "COMMAND.COM",
    "NTLDR",        "NTDETECT.COM", "BOOTMGR",      "PAGEFILE.SYS", "HIBERFIL.SYS", "SWAPFILE.SYS", "WIN386.SWP",
    "SYSTEM.DAT",   "USER.DAT",     "WIN.COM",      "EXPLORER.EXE", "REGEDIT.EXE",  "NOTEPAD.EXE",  "CMD.EXE",
    "NTOSKRNL.EXE", "HAL.DLL",      "NTDLL.DLL",    "KERNEL32.DLL", "USER32.DLL",   "GDI32.DLL",    "ADVAPI32.DLL",
    "SHELL32.DLL",  "OLE32.DLL",    "COMCTL32.DLL", "KRNL386.EXE",  "WINLOGON.EXE",
};

}  // namespace

bool IsWindowsOwnFile(const std::string& name) {
    // "win.ini" becomes "WIN.INI" and is found; "C:\WINDOWS\WIN.INI" is not, since the whole
    // string is compared.
    const std::string upper = sys::UpperAscii(name);
    return std::find(WindowsOwnFiles.begin(), WindowsOwnFiles.end(), upper) != WindowsOwnFiles.end();
}

}  // namespace zuv::wizard
