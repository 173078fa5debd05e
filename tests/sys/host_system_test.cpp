// The host backend's own face: POSIX paths in Windows notation, and the
// Windows services it honestly does not have.
#ifndef _WIN32

#include "sys/host/host_system.h"

#include <gtest/gtest.h>

namespace zuv::sys {
namespace {

// Checks HostSystem directly, with a new object in each test. Paths may come in with either slash
// and go out with backslashes, and services that only Windows has must answer with an empty or
// false result.
TEST(HostSystem, ShowsPathsWithBackslashesAndResolvesThemFromTheCurrentDirectory) {
    HostSystem host;
    ASSERT_TRUE(host.SetCurrentDirectory("\\tmp"));
    EXPECT_EQ(host.GetCurrentDirectory(), "\\tmp");
    EXPECT_EQ(host.GetFullPath("a\\b\\..\\c"), "\\tmp\\a\\c");
    // A rooted path ignores the current directory; "." is dropped and the closing separator kept.
    EXPECT_EQ(host.GetFullPath("/usr/./lib/"), "\\usr\\lib\\");
    // From \tmp one step up reaches the root, where the remaining steps stay.
    EXPECT_EQ(host.GetFullPath("..\\..\\.."), "\\");
}

TEST(HostSystem, AnswersWindowsOnlyServicesWithNotSupported) {
    HostSystem host;
    EXPECT_EQ(host.GetWindowsDirectory(), "");
    EXPECT_EQ(host.LastError(), Error::NotSupported);
    EXPECT_EQ(host.GetSystemDirectory(), "");
    EXPECT_EQ(host.GetShellFolder(ShellFolder::CommonDesktop), "");
    EXPECT_EQ(host.LastError(), Error::NotSupported);
    EXPECT_FALSE(host.CreateRegistryKey("Software\\X"));
    EXPECT_FALSE(host.GetRegistryString("Software\\X", "v"));
    EXPECT_FALSE(host.SaveShellLink("/tmp/x.lnk", ShellLink{}));
    // As with ShellExecute, values up to 32 mean failure.
    EXPECT_LE(host.ShellOpen("/bin/true", "", "", 1), 32);
    EXPECT_FALSE(host.SetPrivilege("SeShutdownPrivilege", true));
    EXPECT_FALSE(host.ExitWindows(2));
    EXPECT_EQ(host.LastError(), Error::NotSupported);
}

}  // namespace
}  // namespace zuv::sys

#endif
