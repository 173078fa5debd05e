// The temporary copy of the setup files that a command-line directory may
// hold: emptied of the setup's own files at the end of the run. Nothing in
// a run tells such a copy from any other directory, and the directory is
// often the distribution itself (`install.exe D:\master`, `install.exe
// A:\`) or a folder of the user's own, so only a directory inside a
// temporary directory counts as a copy, and only the files a setup
// consists of are ever deleted there.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::app {

// "install.exe", "install.cfg", "license.txt" and the segment files of the
// set ("disk." followed by digits), in any letter case.
bool IsSetupFile(const std::string& name);

// Whether directory lies inside the user's or the Windows temporary
// directory (not one of them itself), reached through no junction or
// symbolic link below it.
bool IsTemporaryCopy(sys::System& system, const std::string& directory);

// Deletes the setup's own files directly in directory (with or without a
// trailing "\"), then removes it if that left it empty. Failures are
// ignored: what cannot go stays.
void EmptySetupCopy(sys::System& system, const std::string& directory);

}  // namespace zuv::app
