// zuvset lint: the findings of a script, and of the script against its set
// with --set, one line each, then how many there were.
#include <cstdio>

#include "lint/lint.h"
#include "options.h"
#include "set_members.h"
#include "set_session.h"
#include "sys/platform.h"

namespace zuv::zuvset {

namespace {

std::string Count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

int RunLint(const LintOptions& options) {
    const auto system = sys::CreatePlatformSystem();
    const auto script = lint::ReadScript(*system, SetSession::FullPath(options.script));
    auto findings = lint::LintScript(script);
    if (!options.set.empty()) {
        const auto setFindings = lint::LintSet(script, SetMembers(options.set, options.base));
        findings.insert(findings.end(), setFindings.begin(), setFindings.end());
    }
    const std::size_t errors = lint::PrintFindings(findings);
    const std::size_t warnings = findings.size() - errors;
    std::printf("%s: %s, %s\n", options.script.c_str(), Count(errors, "error").c_str(),
                Count(warnings, "warning").c_str());
    return errors > 0 || (options.strict && warnings > 0) ? 1 : 0;
}

}  // namespace zuv::zuvset
