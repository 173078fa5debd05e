/*
 * Checks the closing text that ReportText builds from a title and a list of problems: the plain
 * sentence when nothing is left, and the shortened list when too much is.
 */
#include "uninstaller/removal_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuv::uninstaller {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(RemovalReport, TheClosingMessageNamesWhatIsLeftAndWhyCutShortWhenLong) {
    EXPECT_EQ(ReportText("Sample 1.0", {}), "Sample 1.0 has been removed from this computer.");
    std::vector<RemovalResult> problems;
    // Of seventeen problems the text names 1 to 15, and 16 and 17 are only counted.
    for (int i = 1; i <= 17; ++i) {
        problems.push_back({Outcome::NotRemoved, "C:\\App\\file" + std::to_string(i) + ".dll", "in use"});
    }
    const std::string text = ReportText("Sample 1.0", problems);
    EXPECT_THAT(text, HasSubstr("Sample 1.0 has been removed, except for these items, which are still there:\n"));
    EXPECT_THAT(text, HasSubstr("\nC:\\App\\file15.dll: in use\n"));
    EXPECT_THAT(text, Not(HasSubstr("file16")));
    EXPECT_THAT(text, EndsWith("\n... and 2 more."));
}

}  // namespace
}  // namespace zuv::uninstaller
