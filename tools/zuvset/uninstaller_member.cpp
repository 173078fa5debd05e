/*
 * Picks the uninstaller file to store in a set and tells whether the set's archives already have
 * one.
 */
#include "uninstaller_member.h"

#include <algorithm>

#include "runtime_files.h"
#include "set_session.h"
#include "shell/file_utils.h"
#include "sys/ascii.h"

namespace zuv::zuvset {

std::string UninstallerSource(sys::System& system, const BuildOptions& options) {
    // Without --uninstaller the runtime search decides, and its own error applies.
    if (options.uninstaller.empty()) return RuntimeFile(system, options, UninstallerMemberName);
    const std::string source = SetSession::FullPath(options.uninstaller);
    if (shell::FileExists(system, source)) return source;
    // Names the path as the user typed it, not the full one.
    throw media::ESetBuildError(options.uninstaller + ": no such file");
}

bool HoldsUninstaller(const std::vector<media::SetArchive>& archives) {
    return std::any_of(archives.begin(), archives.end(), [](const media::SetArchive& archive) {
        return std::any_of(archive.members.begin(), archive.members.end(), [](const media::SetMember& member) {
            // Case is ignored, so "UNINSTALLER.EXE" counts as well; the search stops at the first
            // match.
            return sys::EqualsIgnoringCase(member.storedName, UninstallerMemberName);
        });
    });
}

}  // namespace zuv::zuvset
