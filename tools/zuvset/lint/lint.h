// zuvset lint: a script checked the way install.exe will read and carry it
// out, and, with the set beside it, against the set's members.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/script_view.h"

namespace zuv::lint {

// A member of the set, as the set's catalogue and archives give it.
struct SetMemberView {
    std::size_t archive = 0;  // counted from 0, in set order
    std::string storedName;
    bool listed = true;  // named by its archive's listing, so expanded at all
    std::int32_t size = 0;
    std::int32_t checksum = 0;
};

// Every finding of the script: what its reading changes and its single
// values first, then its directory entries, then the entries that use them.
Findings LintScript(const ScriptView& script);

// The findings of the script against the set's members, which are listed in
// the order the setup program expands them.
Findings LintSet(const ScriptView& script, const std::vector<SetMemberView>& members);

}  // namespace zuv::lint
