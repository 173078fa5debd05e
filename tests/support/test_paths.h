// Where the tests find their fixtures, natively and under Wine.
#pragma once

#include <string>

namespace zuv::test {

// Path of a file below the source tree (relative with "/"), in the form the
// running program opens: a POSIX path natively, a Z:\ path under Wine.
std::string SourcePath(const std::string& relative);

}  // namespace zuv::test
