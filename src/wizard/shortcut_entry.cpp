/*
 * Cuts an entry at its first five "~" by repeated SplitField calls on a working copy, and keeps
 * the remainder as the last field.
 */
#include "wizard/shortcut_entry.h"

#include "shell/split_field.h"

namespace zuv::wizard {

ShortcutEntry SplitShortcutEntry(const std::string& entry) {
    ShortcutEntry fields;
    std::string rest = entry;
    // The order of these pointers is the order of the fields in the entry.
    for (std::string* field : {&fields.name, &fields.target, &fields.desktopMark, &fields.startMenuMark, &fields.icon}) {
        shell::SplitField(rest, '~', *field);
    }
    fields.folder = rest;
    return fields;
}

bool Marked(const std::string& mark) { return mark == "X"; }

}  // namespace zuv::wizard
