/*
 * Checks that FileLog replaces an older log when it opens and has each line in the file, ended by
 * CR LF, when Write returns. A log that could not be opened reports it through Opened and still
 * accepts lines.
 */
#include "shell/setup_log.h"

#include <gtest/gtest.h>

#include "sys/memory/memory_system.h"

namespace zuv::shell {
namespace {

TEST(SetupLog, EveryLineReachesTheFileAtOnce) {
    sys::MemorySystem machine;
    machine.PutFile("C:\\logs\\setup.log", "an older run\r\n");
    FileLog log(machine, "C:\\logs\\setup.log");
    ASSERT_TRUE(log.Opened());
    log.Write("Expanded app.exe");
    EXPECT_EQ(machine.FileBytes("C:\\logs\\setup.log"), "Expanded app.exe\r\n");
    log.Write("Copied C:\\WINDOWS\\Temp\\z\\app.exe to C:\\App");
    EXPECT_EQ(machine.FileBytes("C:\\logs\\setup.log"),
              "Expanded app.exe\r\nCopied C:\\WINDOWS\\Temp\\z\\app.exe to C:\\App\r\n");
}

TEST(SetupLog, ALogThatCannotBeWrittenDoesNotStopTheRun) {
    sys::MemorySystem machine;
    FileLog log(machine, "C:\\no such folder\\setup.log");
    EXPECT_FALSE(log.Opened());
    // Nothing is compared after this: the test passes if neither Write throws.
    log.Write("Expanded app.exe");
    NoLog nothing;
    nothing.Write("anything");
}

}  // namespace
}  // namespace zuv::shell
