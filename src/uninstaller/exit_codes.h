// The uninstaller's exit codes, for administrators who run it unattended.
#pragma once

namespace zuv::uninstaller {

enum ExitCode : int {
    Done = 0,         // everything was removed
    NothingToDo = 1,  // no record, another product's record, no title: nothing was removed
    Declined = 2,     // the user answered No
    Incomplete = 3,   // something could not be removed
};

}  // namespace zuv::uninstaller
