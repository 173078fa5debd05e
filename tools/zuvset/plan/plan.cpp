#include "plan/plan.h"

#include "plan/engine_report.h"
#include "plan/plan_machine.h"
#include "shell/path_parts.h"
#include "sys/ascii.h"

namespace zuv::plan {

namespace {

// The preparing stage copies the script into the work directory, then
// expands the members there by their bare names, a later member replacing
// an earlier one of the same name.
WorkSizes SizesOfWorkFiles(const PlanInput& input) {
    WorkSizes sizes;
    if (!input.setMembers) return sizes;
    sizes.known = true;
    sizes.bytes["INSTALL.CFG"] = input.script.size();
    for (const SetMember& member : *input.setMembers) {
        sizes.bytes[sys::UpperAscii(shell::ExtractFileName(member.storedName))] = member.size;
    }
    return sizes;
}

}  // namespace

// The engine asks before it overwrites a file only when there is a file to
// overwrite. So the installation runs twice: the first time on a bare
// machine, to find where every file lands; the second on a machine where
// all of those are there already, with every question answered Yes, and
// the plan is read off that one: a file the engine asked about is a file
// that asks.
Plan MakePlan(const PlanInput& input) {
    const EngineRun first = InstallOnMachine(input, {});
    return ReportOf(InstallOnMachine(input, CopiedFiles(first)), SizesOfWorkFiles(input));
}

}  // namespace zuv::plan
