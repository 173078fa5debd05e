// The groups of zuvset lint's rules, each adding its findings in the order
// of the script; lint.cpp runs them in turn.
#pragma once

#include <vector>

#include "lint/finding.h"
#include "lint/lint.h"
#include "lint/model_install.h"
#include "lint/script_view.h"

namespace zuv::lint {

// The directory entries and the destination.
void CheckDirectories(const ScriptView& script, const ModelInstall& model, Findings& findings);
// The entries that name a directory by its tag (files, shortcuts, INI
// values, the launch program) and their marks.
void CheckEntries(const ScriptView& script, const ModelInstall& model, Findings& findings);
// What the reading itself changes or drops, and single values with a
// meaning of their own ("INI File", "Bitmap File", flags and numbers).
void CheckValues(const ScriptView& script, Findings& findings);
// The script against the set's members.
void CheckSet(const ScriptView& script, const ModelInstall& model, const std::vector<SetMemberView>& members,
              Findings& findings);

}  // namespace zuv::lint
