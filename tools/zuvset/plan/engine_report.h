// The plan read off one installation: the engine's log lines in order, the
// overwrite questions among them, and what the installation left on the
// machine (links, the uninstall record, the registry, the launch). The
// log's lines are the engine's own; the names and paths in them are taken
// apart with what the run knows (the work directory, the directory
// entries, the INI file's name), since names may hold any text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/plan_machine.h"

namespace zuv::plan {

// The sizes of the work directory's files as the preparing stage leaves
// them, the work copies on the machine in memory being empty.
struct WorkSizes {
    bool known = false;  // false: every size is unknown
    std::map<std::string, std::uint64_t> bytes;  // by the upper-cased file name

    std::optional<std::uint64_t> Of(const std::string& name) const;
};

Plan ReportOf(const EngineRun& run, const WorkSizes& sizes);

// Every file the installation copied, where it copied it to, in order.
std::vector<std::string> CopiedFiles(const EngineRun& run);

}  // namespace zuv::plan
