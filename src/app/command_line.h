// install.exe's command line: the command-line directory (the one argument
// that does not begin with "/") and the switches of unattended installs,
// matched without regard to letter case. Without any switch a run is the
// interactive one the user knows.
//
//   install.exe [DIRECTORY] [/SILENT | /VERYSILENT] [/SUPPRESSMSGBOXES]
//               [/DIR="path"] [/NOICONS] [/TYPE=full|network] [/NORESTART]
//               [/RESTARTEXITCODE=n] [/LOG="file"] [/S] [/? | /HELP] [/D=path]
#pragma once

#include <optional>
#include <string>

namespace zuv::app {

struct SetupOptions {
    std::string directory;         // the command-line directory; empty: none
    bool silent = false;           // no wizard pages but the progress page
    bool verySilent = false;       // no window at all
    bool suppressMsgBoxes = false; // every question takes its default answer
    bool noIcons = false;          // no shortcuts and no program folder
    bool noRestart = false;        // Windows is never restarted
    bool help = false;             // show the switches and end
    std::optional<std::string> destination;   // /DIR= or /D=
    std::optional<bool> networkOnly;           // /TYPE=network (true) or full (false)
    std::string logFile;                       // empty: no log
    std::optional<int> restartExitCode;        // the exit code when /NORESTART kept a restart back
};

struct CommandLine {
    SetupOptions options;  // every switch that could be understood
    std::string error;     // the first that could not; empty when all could
};

// arguments: the command line after the program's name, as Windows gives it.
// Quotes group blanks into one argument and are dropped; a "\" is an
// ordinary character. "/D=" takes the rest of the line as it stands.
CommandLine ParseCommandLine(const std::string& arguments);

// The text of /? and /HELP.
std::string SwitchesHelp();

}  // namespace zuv::app
