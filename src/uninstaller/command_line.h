// The uninstaller's command line, as the Add/Remove Programs entry starts
// it: the program's path (in quotes, as the runtime writes the entry, or
// bare, as older entries have it), then the product title with its blanks
// unquoted. Switches may stand before the title or after it, so that an
// administrator can append them to the entry's command:
//   /S           remove without any window or question
//   /LOG="file"  write a plain text log of every step
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zuv::uninstaller {

struct CommandLine {
    std::string program;  // the program's path as written
    std::string title;    // empty when none was given
    bool silent = false;
    std::optional<std::string> logFile;
};

// Splits a whole command line. An unquoted program path ends where Windows
// ended it when it started the program: at the first blank after which the
// text so far names a file (isFile, with ".exe" added when the name has no
// extension), or at the first blank when no such place exists. A title in a
// pair of double quotes loses them.
CommandLine ParseCommandLine(const std::string& commandLine, const std::function<bool(const std::string&)>& isFile);

}  // namespace zuv::uninstaller
