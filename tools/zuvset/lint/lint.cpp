/*
 * Runs the rule groups over one script, first resolving its directories on the model; the order of
 * the calls in LintScript is the order of its findings.
 */
#include "lint/lint.h"

#include "lint/rules.h"

namespace zuv::lint {

Findings LintScript(const ScriptView& script) {
    const ModelInstall model = ResolveOnModel(script.state);
    Findings findings;
    CheckValues(script, findings);
    CheckDirectories(script, model, findings);
    CheckEntries(script, model, findings);
    return findings;
}

Findings LintSet(const ScriptView& script, const std::vector<SetMemberView>& members) {
    Findings findings;
    CheckSet(script, ResolveOnModel(script.state), members, findings);
    return findings;
}

}  // namespace zuv::lint
