// <windows.h> for code that also sees sys::System: the ANSI/wide macros of
// Windows would otherwise rename the System operations of the same names
// (DeleteFile to DeleteFileA, ExitWindows to ExitWindowsEx...) in some
// translation units and not in others. Include this instead of <windows.h>
// (and of the COM and shell headers it brings along), before anything else.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#undef CreateDirectory
#undef DeleteFile
#undef ExitWindows
#undef GetCurrentDirectory
#undef GetProfileString
#undef GetSystemDirectory
#undef GetTempDirectory
#undef GetWindowsDirectory
#undef RemoveDirectory
#undef SetCurrentDirectory
#undef WriteProfileString
#undef YieldProcessor
