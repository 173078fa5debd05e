// zuvset extract: writes every listed member below the output directory,
// the templates' directories kept as folders (or, with --flat, every file
// by its bare name directly in it, as the installer does). Nothing is ever
// written outside the output directory: see output_path.h.
#include <cstdio>
#include <filesystem>

#include "options.h"
#include "output_path.h"
#include "set_session.h"

namespace zuv::zuvset {

int RunExtract(const ReadOptions& options) {
    const std::string output = SetSession::FullPath(options.output);
    std::filesystem::create_directories(output);
    SetSession session(options);
    auto& expander = session.Expander();
    // A file that cannot be written is a failure here, not a member to skip.
    expander.ExceptionOnFileError = true;
    std::size_t written = 0;
    std::size_t refused = 0;
    std::string current;
    expander.OnCheckFile = [&](std::string& filepath, archive::TCProcessMode) {
        const auto target = ConfinedTarget(output, filepath, options.flat);
        if (!target) {
            session.Progress().Clear();
            std::fprintf(stderr, "zuvset: refused %s: it would not stay inside %s\n", filepath.c_str(),
                         output.c_str());
            ++refused;
            filepath.clear();
            return;
        }
        filepath = *target;
        current = filepath.substr(output.size() + 1);
        session.Progress().Show(session.Segment() + ": " + current);
        ++written;
    };
    expander.OnShowProgress = [&](std::int32_t& percentage) {
        session.Progress().Show(session.Segment() + ": " + current + " " + std::to_string(percentage) + "%");
    };
    session.Run();
    std::printf("%zu files extracted to %s\n", written, output.c_str());
    if (refused > 0) {
        std::fprintf(stderr, "zuvset: %zu members refused\n", refused);
        return 1;
    }
    return 0;
}

}  // namespace zuv::zuvset
