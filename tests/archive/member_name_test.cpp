/*
 * Checks which member names NameStaysInTarget accepts, over a table that mixes backslash and slash
 * separators.
 */
#include "archive/member_name.h"

#include <gtest/gtest.h>

namespace zuv::archive {
namespace {

TEST(NameStaysInTarget, RefusesRootedDriveAndClimbingNames) {
    struct Case {
        const char* name;
        bool stays;
    };
    // A component of two or more dots is refused even with a space after it, and even in "sub\..",
    // which climbs no higher than the target; dots beside other characters pass.
    const Case cases[] = {
        {"file.dat", true},
        {"sub\\file.dat", true},
        {"a..b\\c.", true},
        {".\\file.dat", true},
        {"sub\\.hidden", true},
        {"", true},
        {"\\windows\\win.ini", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\x", false},
        {"C:x.dat", false},
        {"c:\\x.dat", false},
        {"..\\x.dat", false},
        {"..", false},
        {"sub\\..\\..\\x.dat", false},
        {"sub/../../x.dat", false},
        {"sub\\...\\x.dat", false},
        {"sub\\.. \\x.dat", false},
        {"sub\\..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NameStaysInTarget(c.name), c.stays) << c.name;
}

}  // namespace
}  // namespace zuv::archive
