// Reading the installation script "install.cfg" (an INI file beside the
// program) into the setup state and the main screen's look. The script is
// read once, at start-up; the program never writes it.
#pragma once

#include "shell/script_look.h"
#include "shell/setup_state.h"
#include "sys/system.h"

namespace zuv::shell {

// Reads state.SourceDir + "install.cfg". Every single value of "Setup -
// Main" takes its default when absent (integers, flags and colours also
// when malformed); the look's current values are the defaults of its keys,
// except that the first header line's text defaults to
// "ZUV - Ostravel 32Bit". The five lists are emptied and filled from their
// sections in file order; each file entry gets "~X" or "~" appended from
// its overwrite flag. ProductTitle becomes the first header line's text. A
// missing or unreadable script reads as an empty one.
void ReadInstallScript(sys::System& system, SetupState& state, ScriptLook& look);

}  // namespace zuv::shell
