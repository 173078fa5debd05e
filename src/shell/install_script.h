// Reading the installation script "install.cfg" (an INI file beside the
// program) into the setup state and the main screen's look. The script is
// read once, at start-up; the program never writes it.
#pragma once

#include <string>

#include "shell/script_look.h"
#include "shell/setup_state.h"
#include "sys/system.h"

namespace zuv::shell {

// The script's sections.
inline constexpr const char* MainSection = "Setup - Main";
inline constexpr const char* DirectoriesSection = "Directories";
inline constexpr const char* FilesSection = "Files";
inline constexpr const char* OverwriteSection = "Files - OverWrite";  // one flag per entry of "Files"
inline constexpr const char* DesktopSection = "Desktop";
inline constexpr const char* IniSetupSection = "INI - Setup";
inline constexpr const char* WorkStationSection = "WorkStation";

// Reads state.SourceDir + "install.cfg". Every single value of "Setup -
// Main" takes its default when absent (integers, flags and colours also
// when malformed); the look's current values are the defaults of its keys,
// except that the first header line's text defaults to
// "ZUV - Ostravel 32Bit". The five lists are emptied and filled from their
// sections in file order; each file entry gets "~X" or "~" appended from
// its overwrite flag. ProductTitle becomes the first header line's text. A
// missing or unreadable script reads as an empty one.
void ReadInstallScript(sys::System& system, SetupState& state, ScriptLook& look);

// The same for the script at scriptPath, for the tools that check a script
// under any name.
void ReadInstallScript(sys::System& system, const std::string& scriptPath, SetupState& state, ScriptLook& look);

}  // namespace zuv::shell
