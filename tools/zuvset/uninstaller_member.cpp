#include "uninstaller_member.h"

#include <algorithm>

#include "set_session.h"
#include "sys/ascii.h"

namespace zuv::zuvset {

std::string UninstallerSource(sys::System& system, const BuildOptions& options) {
    const std::string program = system.GetProgramFile();
    const std::string source = options.uninstaller.empty()
                                   ? program.substr(0, program.find_last_of("\\/") + 1) + UninstallerMemberName
                                   : SetSession::FullPath(options.uninstaller);
    const auto attributes = system.GetAttributes(source);
    if (attributes && (*attributes & sys::attr::Directory) == 0) return source;
    if (options.uninstaller.empty()) {
        throw media::ESetBuildError(std::string("no ") + UninstallerMemberName +
                                    " beside zuvset: put one there, or name one with --uninstaller");
    }
    throw media::ESetBuildError(options.uninstaller + ": no such file");
}

bool HoldsUninstaller(const std::vector<media::SetArchive>& archives) {
    return std::any_of(archives.begin(), archives.end(), [](const media::SetArchive& archive) {
        return std::any_of(archive.members.begin(), archive.members.end(), [](const media::SetMember& member) {
            return sys::EqualsIgnoringCase(member.storedName, UninstallerMemberName);
        });
    });
}

}  // namespace zuv::zuvset
