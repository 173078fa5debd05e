// zuvset plan: what an installation of the script would do, as the setup
// program's own wizard and engine do it on a machine in memory, section by
// section in the engine's order; with --set, the work directory holds the
// set's members.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "options.h"
#include "plan/plan.h"
#include "set_members.h"
#include "set_session.h"
#include "sys/platform.h"
#include "ui/file_reading.h"

namespace zuv::zuvset {

int RunPlan(const PlanOptions& options) {
    const auto system = sys::CreatePlatformSystem();
    const auto script = ui::ReadWholeFile(*system, SetSession::FullPath(options.script));
    plan::PlanInput input;
    input.script.assign(script.begin(), script.end());
    if (!options.set.empty()) {
        // Only what the archives' listings name is expanded.
        input.setMembers.emplace();
        for (const auto& member : SetMembers(options.set, options.base)) {
            if (member.listed) {
                input.setMembers->push_back({member.storedName, static_cast<std::uint64_t>(std::max(member.size, 0))});
            }
        }
    }
    input.settings = {options.windowsDir, options.systemDir, options.destination, options.networkOnly};

    const plan::Plan plan = plan::MakePlan(input);
    for (const auto& line : plan::PlanLines(plan)) std::printf("%s\n", line.c_str());
    if (plan.failure.empty()) return 0;
    std::fflush(stdout);
    std::fprintf(stderr, "zuvset: %s\n", plan.failure.c_str());
    return 1;
}

}  // namespace zuv::zuvset
