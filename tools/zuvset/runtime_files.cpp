/*
 * Looks for a runtime program in an ordered list of directories and returns the first hit, or
 * throws with every place it tried.
 */
#include "runtime_files.h"

#include <filesystem>
#include <vector>

#include "media/set_builder.h"
#include "set_session.h"
#include "shell/file_utils.h"

namespace zuv::zuvset {

namespace fs = std::filesystem;

std::string RuntimeFile(sys::System& system, const BuildOptions& options, const std::string& name) {
    std::vector<fs::path> places;
    if (!options.runtime.empty()) {
        // A directory named by the user is the only place searched; there is no fallback.
        places.push_back(SetSession::FullPath(options.runtime));
    } else {
        const fs::path own = fs::path(system.GetProgramFile()).parent_path();
        // A program in /usr/bin gives /usr/bin, then /usr/share/zuv-setup.
        places = {own, (own / ".." / RuntimeShareDirectory).lexically_normal()};
    }
    std::string tried;
    for (const fs::path& place : places) {
        const std::string file = (place / name).string();
        if (shell::FileExists(system, file)) return file;
        tried += (tried.empty() ? "" : " or ") + place.string();
    }
    // The hint about --runtime is added only when the option was not given.
    throw media::ESetBuildError("no " + name + " in " + tried +
                                (options.runtime.empty() ? ": name the directory that holds it with --runtime" : ""));
}

}  // namespace zuv::zuvset
