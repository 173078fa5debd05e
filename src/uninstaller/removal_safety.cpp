/*
 * Decides whether a path, pattern or registry key may be removed, and gives the reason when it may
 * not. The constructor gathers the machine's folders once as upper-cased full paths; the checks
 * compare against these and ask the system only for attributes, to find links. They expect paths
 * that FullPath has made, since the comparisons are plain text matches that a ".." or a trailing
 * backslash would defeat. Folders of Windows and of the user are tested before the installation's
 * own, so an installation directory that is one of them is still refused.
 */
#include "uninstaller/removal_safety.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/windows_dir.h"
#include "sys/ascii.h"
#include "sys/classic_shell_folders.h"
#include "wizard/shell_folders.h"
#include "wizard/uninstall_record.h"
#include "wizard/windows_own_files.h"

namespace zuv::uninstaller {

namespace {

const std::string NotAFolderOfTheInstallation =
    "a pattern is followed only in the installation directory and its own program folders";
const std::string AFolderOfWindowsOrTheUser = "a folder of Windows or of the user";
const std::string PassesThroughALink = "it passes through a junction or symbolic link: ";

// Both "C:" and "C:\" count as roots. "\\server\share" has one backslash after the leading two and
// is a root; "\\server\share\App" has two and is not.
bool IsRoot(const std::string& path) {
    if (path.size() <= 3 && path.size() >= 2 && path[1] == ':') return true;
    // "\\server\share" is the root of a network share.
    return path.starts_with("\\\\") && std::count(path.begin() + 2, path.end(), '\\') <= 1;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return "";
    // A backslash at index 2 is the root's own and stays: "C:\App" gives "C:\", while "C:\App\Bin"
    // gives "C:\App".
    return path.substr(0, slash == 2 ? 3 : slash);
}

// Where the first folder below the path's root begins: after "C:\" or
// after "\\server\share\"; npos for a root or what is no full path.
std::size_t BelowRoot(const std::string& path) {
    if (path.size() > 3 && path[1] == ':' && path[2] == '\\') return 3;
    if (!path.starts_with("\\\\")) return std::string::npos;
    const std::size_t share = path.find('\\', 2);
    const std::size_t end = share == std::string::npos ? share : path.find('\\', share + 1);
    // For "\\server\share\App" the result is 15, where "App" begins; a path that ends at the
    // backslash before it has nothing below its root.
    return end == std::string::npos || end + 1 == path.size() ? std::string::npos : end + 1;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace

RemovalSafety::RemovalSafety(sys::System& system, const std::string& installDir,
                             const std::vector<std::string>& recordFolders)
    : system_(system) {
    const auto upperFull = [&](const std::string& path) {
        const auto full = path.empty() ? std::nullopt : FullPath(path);
        return full ? sys::UpperAscii(*full) : std::string();
    };
    const auto guard = [&](const std::string& path) {
        const std::string upper = upperFull(path);
        // A folder without a full path adds nothing to the set.
        if (!upper.empty()) guarded_.insert(upper);
    };
    const std::string windowsDir = shell::GetWindowsDir(system);
    const std::string systemDir = system.GetSystemDirectory();
    for (const std::string& home : {windowsDir, systemDir}) {
        guard(home);
        windowsFileHomes_.insert(upperFull(home));
    }
    using sys::ShellFolder;
    for (const ShellFolder folder :
         {ShellFolder::CommonDesktop, ShellFolder::CommonStartMenu, ShellFolder::CommonPrograms, ShellFolder::Desktop,
          ShellFolder::StartMenu, ShellFolder::Programs, ShellFolder::ProgramFiles, ShellFolder::Profile,
          ShellFolder::Documents, ShellFolder::AppData, ShellFolder::LocalAppData, ShellFolder::CommonDocuments,
          ShellFolder::CommonAppData}) {
        guard(system.GetShellFolder(folder));
    }
    // The folder that holds the profiles, and "Program Files" as the
    // installation engine names it.
    guard(ParentOf(system.GetShellFolder(ShellFolder::Profile)));
    guard(sys::ClassicShellFolder(windowsDir, ShellFolder::ProgramFiles));
    for (const std::string& folder : wizard::EveryShortcutFolder(system)) {
        guard(folder);
        shortcutFolders_.push_back(upperFull(folder));
    }
    installDir_ = upperFull(installDir);
    setupDir_ = installDir_ + "\\SETUP";
    for (const std::string& folder : recordFolders) {
        const std::string upper = upperFull(folder);
        if (!upper.empty()) recordFolders_.insert(upper);
    }
}

std::optional<std::string> RemovalSafety::FullPath(const std::string& recorded) const {
    // At least "C:\" is needed: "C:App" and "App" depend on the current directory, so they are
    // turned down before GetFullPath could complete them.
    const bool onDrive = recorded.size() >= 3 && recorded[1] == ':' && recorded[2] == '\\' &&
                         sys::UpperAscii(recorded[0]) >= 'A' && sys::UpperAscii(recorded[0]) <= 'Z';
    if (!onDrive && !recorded.starts_with("\\\\")) return std::nullopt;
    std::string full = system_.GetFullPath(recorded);
    if (full.empty()) return std::nullopt;
    // "C:\App\" becomes "C:\App" to match the stored paths; "C:\", at three characters, keeps its
    // backslash.
    if (full.size() > 3 && full.ends_with("\\")) full.pop_back();
    return full;
}

bool RemovalSafety::IsGuarded(const std::string& upperPath) const {
    return IsRoot(upperPath) || guarded_.contains(upperPath);
}

bool RemovalSafety::IsShortcutFolder(const std::string& upperPath) const {
    return std::find(shortcutFolders_.begin(), shortcutFolders_.end(), upperPath) != shortcutFolders_.end();
}

bool RemovalSafety::IsBelowShortcutFolder(const std::string& upperPath) const {
    return std::any_of(shortcutFolders_.begin(), shortcutFolders_.end(),
                       [&](const std::string& folder) { return upperPath.starts_with(folder + "\\"); });
}

RemovalSafety::PatternRule RemovalSafety::ForPattern(const std::string& directory, const std::string& name) const {
    const std::string upper = sys::UpperAscii(directory);
    if (IsGuarded(upper)) {
        // "name.*" directly on the desktop or in the Start menu stands for
        // the shortcut made there, not for every file of that name.
        const std::string base = name.size() > 2 && name.ends_with(".*") ? name.substr(0, name.size() - 2) : "";
        // "Product.*" has the base "Product" and leads to "Product.lnk" alone. "*.*" has the base
        // "*", itself a wildcard, and ".*" has none, so both are refused.
        if (IsShortcutFolder(upper) && !base.empty() && !HasWildcard(base)) {
            const std::string link = WhyNotThrough(directory);
            if (!link.empty()) return {PatternUse::Refuse, link};
            return {PatternUse::LinkOnly, directory + "\\" + base + ".lnk"};
        }
        return {PatternUse::Refuse, "a pattern is never followed in " + AFolderOfWindowsOrTheUser};
    }
    // "Setup" counts only below an installation directory that is not guarded; otherwise an
    // installation in "C:\Windows" would open "C:\Windows\Setup" to patterns. A folder named by
    // the record must also lie below a shortcut folder, so the record alone cannot open a
    // directory.
    const bool installationFolder = upper == installDir_ || (upper == setupDir_ && !IsGuarded(installDir_)) ||
                                    (recordFolders_.contains(upper) && IsBelowShortcutFolder(upper));
    if (!installationFolder) return {PatternUse::Refuse, NotAFolderOfTheInstallation};
    const std::string link = WhyNotThrough(directory);
    if (!link.empty()) return {PatternUse::Refuse, link};
    return {PatternUse::Follow, ""};
}

std::string RemovalSafety::WhyKeepFile(const std::string& path) const {
    const std::string upper = sys::UpperAscii(path);
    const std::string directory = ParentOf(upper);
    const std::string name = upper.substr(upper.rfind('\\') + 1);
    // The name matters only in a root, the Windows or the system directory; a file of the same
    // name elsewhere is not kept for its name.
    const bool ownPlace = IsRoot(directory) || windowsFileHomes_.contains(directory);
    if (ownPlace && wizard::IsWindowsOwnFile(name)) {
        return "a file of Windows itself";
    }
    // The parent is cut from the path as given, not from the upper-cased copy, so that the reason
    // shows the folder as it was written.
    return WhyNotThrough(ParentOf(path));
}

std::string RemovalSafety::WhyKeepFolder(const std::string& directory) const {
    if (IsGuarded(sys::UpperAscii(directory))) return AFolderOfWindowsOrTheUser;
    return WhyNotThrough(ParentOf(directory));
}

std::string RemovalSafety::WhyNotThrough(const std::string& directory) const {
    const std::size_t start = BelowRoot(directory);
    if (start == std::string::npos) return "";
    // For "C:\App\Data" this looks at "C:\App", then, with end at npos, at the whole path, and
    // stops there. The root itself is not looked at.
    for (std::size_t end = directory.find('\\', start);; end = directory.find('\\', end + 1)) {
        const std::string folder = directory.substr(0, end);
        // A folder that yields no attributes does not count as a link, and the walk goes on below
        // it.
        const auto attributes = system_.GetAttributes(folder);
        if (attributes && (*attributes & sys::attr::ReparsePoint) != 0) return PassesThroughALink + folder;
        if (end == std::string::npos) return "";
    }
}

std::string RemovalSafety::WhyKeepRegistryKey(const std::string& key) const {
    const std::string list = wizard::UninstallKey("");
    // What follows the list's own prefix is the title. Without one the key would be the list
    // itself, with every program's entry in it.
    const std::string title = key.size() > list.size() ? key.substr(list.size()) : "";
    bool ownEntry = sys::EqualsIgnoringCase(key.substr(0, list.size()), list) && !title.empty();
    // Each level of the title must be a key name of its own: no empty
    // level, and none that could climb to the list itself.
    std::size_t start = 0;
    // "Suite\Tool" passes as two levels. "Suite\" fails: after the backslash start equals the
    // title's length, so the last level is empty.
    while (ownEntry) {
        const std::size_t end = title.find('\\', start);
        const std::string level = title.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ownEntry = !level.empty() && level != "." && level != "..";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ownEntry ? "" : "not an entry of its own in the list of installed software";
}

}  // namespace zuv::uninstaller
