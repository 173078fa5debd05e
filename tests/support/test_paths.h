// Where the tests find their fixtures, natively and under Wine.
#pragma once

#include <string>

namespace zuv::test {

// Path of a file below the source tree (relative with "/"), in the form the
// running program opens: a POSIX path natively, a Z:\ path under Wine.
std::string SourcePath(const std::string& relative);

// The shared third-party sample files (shared/testdata beside the tree or
// beside its folder of worktrees).
std::string SharedTestDataPath(const std::string& name);

}  // namespace zuv::test
