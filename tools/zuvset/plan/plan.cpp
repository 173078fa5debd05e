#include "plan/plan.h"

#include "plan/engine_report.h"
#include "plan/plan_machine.h"

namespace zuv::plan {

// The engine asks before it overwrites a file only when there is a file to
// overwrite. So the installation runs twice: the first time on a bare
// machine, to find where every file lands; the second on a machine where
// all of those are there already, with every question answered Yes, and
// the plan is read off that one: a file the engine asked about is a file
// that asks.
Plan MakePlan(const PlanInput& input) {
    const EngineRun first = InstallOnMachine(input, {});
    return ReportOf(InstallOnMachine(input, CopiedFiles(first)));
}

}  // namespace zuv::plan
