// What a record may make the uninstaller remove. A record is a text file
// that anybody can edit, so it is not trusted with wildcards: a pattern is
// followed only in the installation directory, its "Setup" directory and
// the record's own program folders below the desktop, Start menu and
// Programs folders (the shell's, or the Windows directory's of older
// records). It is never followed in a drive root, the Windows or system
// directory, "Program Files" itself or a folder of a user's profile; there
// a "name.*" only removes the shortcut "name.lnk". An exact path is removed
// wherever it lies, since the record names that very file, except Windows'
// own files (win.ini, system.ini and the like), and none of those folders
// is ever removed.
//
// The uninstaller runs as administrator, and a folder on the way to what
// the record names may be one a user can write (an installation outside
// Program Files): that user could swap it for a junction, mount point or
// directory symbolic link leading to files that are not the product's.
// So nothing is removed through one: no folder from below the drive root
// down to a removed file or folder, or to the directory a pattern is
// followed in, may be a reparse point. The file or folder itself may be
// one, since deleting a link deletes the link and not what it leads to.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::uninstaller {

class RemovalSafety {
public:
    // Looks up the machine's folders once.
    RemovalSafety(sys::System& system, const std::string& installDir, const std::vector<std::string>& recordFolders);

    // The recorded path made full ("." and ".." resolved, no trailing
    // "\"); nothing when it is not a full path (a drive or a network share
    // and a directory), which the record never holds.
    std::optional<std::string> FullPath(const std::string& recorded) const;

    enum class PatternUse { Follow, LinkOnly, Refuse };
    struct PatternRule {
        PatternUse use;
        std::string detail;  // LinkOnly: the link file; Refuse: why
    };
    // How to follow a pattern: a full directory and a name with "*" or "?".
    PatternRule ForPattern(const std::string& directory, const std::string& name) const;

    // Why the file (a full path) is never deleted; empty when it may be.
    std::string WhyKeepFile(const std::string& path) const;
    // Why the directory (a full path) is never removed; empty when it may be.
    std::string WhyKeepFolder(const std::string& directory) const;
    // Why nothing is removed inside the directory (a full path): it, or a
    // folder above it, is a junction or symbolic link; empty when none is.
    std::string WhyNotThrough(const std::string& directory) const;
    // Why the registry key is never deleted: it must be an entry of its own
    // below the list of installed software.
    std::string WhyKeepRegistryKey(const std::string& key) const;

private:
    bool IsGuarded(const std::string& upperPath) const;
    bool IsShortcutFolder(const std::string& upperPath) const;
    bool IsBelowShortcutFolder(const std::string& upperPath) const;

    sys::System& system_;
    // All upper-cased full paths without a trailing "\".
    std::set<std::string> guarded_;            // folders of Windows and of the user
    std::set<std::string> windowsFileHomes_;   // where Windows' own files lie
    std::vector<std::string> shortcutFolders_;
    std::string installDir_;
    std::string setupDir_;
    std::set<std::string> recordFolders_;
};

}  // namespace zuv::uninstaller
