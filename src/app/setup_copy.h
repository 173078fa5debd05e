// The temporary copy of the setup files that a command-line directory
// holds: emptied of the setup's own files at the end of the run. Nothing in
// a run tells such a copy from any other directory, and a user may well
// name a folder of their own (try `install.exe C:\Users\me\Documents`), so
// only the files a setup consists of are ever deleted there.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::app {

// "install.exe", "install.cfg", "license.txt" and the segment files of the
// set ("disk." followed by digits), in any letter case.
bool IsSetupFile(const std::string& name);

// Deletes the setup's own files directly in directory (with or without a
// trailing "\"), then removes it if that left it empty. Failures are
// ignored: what cannot go stays.
void EmptySetupCopy(sys::System& system, const std::string& directory);

}  // namespace zuv::app
