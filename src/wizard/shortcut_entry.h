// The six fields of a shortcut entry of the script's "Desktop" section, cut
// off its front one at a time: the wizard lists the offered shortcuts from
// them, the engine makes the shortcuts.
#pragma once

#include <string>

namespace zuv::wizard {

struct ShortcutEntry {
    std::string name;           // the shortcut's name, also its item in the wizard's check lists
    std::string target;         // tagged path of the program it starts
    std::string desktopMark;    // "X": offered (and pre-checked) for the desktop
    std::string startMenuMark;  // "X": offered (and pre-checked) for the Start menu
    std::string icon;           // tagged path of the icon file
    std::string folder;         // everything after the fifth "~": the program folder
};

// An entry with fewer fields gives its last field again for each missing
// one, as the field cutting does.
ShortcutEntry SplitShortcutEntry(const std::string& entry);

// Exactly "X", letter case included.
bool Marked(const std::string& mark);

}  // namespace zuv::wizard
