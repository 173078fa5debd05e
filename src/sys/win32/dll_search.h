// Where the program's DLLs may come from. install.exe and uninstaller.exe
// run as administrator from folders other users can write (a Downloads
// folder, a temporary directory, a program folder outside Program Files);
// a DLL planted there under the name of a system DLL must never be loaded.
// Their import tables name only KERNEL32 and the C runtime, which Windows
// maps from the system directory; every other DLL is delay-loaded, on its
// first call, after the program's first statement has called this.
#pragma once

namespace zuv::sys::win32 {

// Restricts the DLL search of the process to the system directory
// (SetDefaultDllDirectories); where Windows lacks that, at least takes the
// current directory out of it (SetDllDirectoryA with ""). Both are looked up
// at run time, so that the programs still start on a Windows without them.
void RestrictDllSearchToSystemDirectory();

}  // namespace zuv::sys::win32
