/*
 * Checks that a buffer in front of a file changes when bytes move but not what the caller sees.
 * One test drives a buffered and a plain file through the same random operations. The others look
 * at the memory machine underneath, using an injected fault, limited space and the raw file
 * contents, to pin down when pending bytes are written and how a late failure is reported.
 */
#include "sys/buffered_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sys/memory/memory_system.h"

namespace zuv::sys {
namespace {

// CreateAlways gives an empty file to start from, and ReadWrite lets one handle serve mixed
// operations.
std::unique_ptr<File> Create(MemorySystem& machine, const std::string& path) {
    return machine.OpenFile(path, FileAccess::ReadWrite, FileShare::Exclusive, FileCreate::CreateAlways);
}

// Random reads, writes and seeks through a small buffer and straight on a
// second file must give the same answers and leave the same bytes.
TEST(BufferedFile, BehavesLikeTheFileItWraps) {
    // Requests run up to 149 bytes, so even the largest capacity is often exceeded, while 1 leaves
    // no room to gather anything.
    for (const std::size_t capacity : {1u, 7u, 64u}) {
        MemorySystem machine;
        BufferedFile buffered(Create(machine, "C:\\buffered"), capacity);
        auto direct = Create(machine, "C:\\direct");
        // A fixed seed per capacity makes a failing step, named by the trace below, come up again
        // on the next run.
        std::mt19937 random(static_cast<std::uint32_t>(capacity));
        for (int step = 0; step < 4000; ++step) {
            SCOPED_TRACE("capacity " + std::to_string(capacity) + ", step " + std::to_string(step));
            const auto count = static_cast<std::size_t>(random() % 150);
            switch (random() % 5) {
                case 0:
                case 1: {
                    std::string a(count, '\0'), b(count, '\0');
                    ASSERT_EQ(buffered.Read(a.data(), count), direct->Read(b.data(), count));
                    ASSERT_EQ(a, b);
                    break;
                }
                case 2: {
                    // The letter changes with each step, so a block written at the wrong place or
                    // time shows up in later comparisons.
                    std::string bytes(count, static_cast<char>('a' + step % 26));
                    ASSERT_EQ(buffered.Write(bytes.data(), count), direct->Write(bytes.data(), count));
                    break;
                }
                case 3: {
                    const auto origin = static_cast<SeekOrigin>(random() % 3);
                    // Offsets run from -150 to 149, so some seeks aim before the start of the
                    // file, and both files must answer those alike too.
                    const std::int64_t offset = static_cast<std::int64_t>(random() % 300) - 150;
                    ASSERT_EQ(buffered.Seek(offset, origin), direct->Seek(offset, origin));
                    break;
                }
                default:
                    ASSERT_EQ(buffered.Position(), direct->Position());
                    ASSERT_EQ(buffered.Size(), direct->Size());
                    break;
            }
        }
        // Without this, bytes still in the buffer would be missing from the comparison below.
        ASSERT_TRUE(buffered.Flush());
        EXPECT_EQ(machine.FileBytes("C:\\buffered"), machine.FileBytes("C:\\direct"));
    }
}

TEST(BufferedFile, AFailedWriteSurfacesAtFlushAndStopsFurtherWrites) {
    MemorySystem machine;
    BufferedFile file(Create(machine, "C:\\out"), 16);
    // Ten bytes fit the buffer of 16, so the write succeeds before the machine has stored
    // anything.
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    machine.FailNext(Fault::Write);
    EXPECT_FALSE(file.Flush());
    // The failure sticks to the object, and each later call reports it in its own way: 0 bytes, -1
    // or false.
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_EQ(file.Seek(0, SeekOrigin::Begin), -1);
    EXPECT_FALSE(file.SetLastWriteTime(0x5A2E6000));
}

TEST(BufferedFile, AFullDiskIsReportedOnceTheBlockIsWritten) {
    MemorySystem machine;
    // Two writes of 12 make 24 bytes: more than the buffer's 16, so some go out during the second
    // write, and more than the 20 free, so the rest cannot fit.
    machine.SetFreeSpace(20);
    BufferedFile file(Create(machine, "C:\\out"), 16);
    const std::string bytes(12, 'x');
    EXPECT_EQ(file.Write(bytes.data(), 12), 12u);
    EXPECT_EQ(file.Write(bytes.data(), 12), 12u);  // the first block is written and fits
    EXPECT_FALSE(file.Flush());                    // the second does not
    EXPECT_EQ(file.Write(bytes.data(), 1), 0u);
}

TEST(BufferedFile, PendingBytesReachTheFileBeforeItsTimeIsSet) {
    MemorySystem machine;
    {
        // The inner scope destroys the file before the last check, because its end is what sends
        // "more" out.
        BufferedFile file(Create(machine, "C:\\out"), 64);
        file.WriteAll("data", 4);
        EXPECT_EQ(machine.FileBytes("C:\\out"), "");
        // A write reaching the file after its time was set could change that time again, so the
        // four bytes must go first.
        EXPECT_TRUE(file.SetLastWriteTime(0x5A2E6000));
        EXPECT_EQ(machine.FileBytes("C:\\out"), "data");
        file.WriteAll("more", 4);
    }
    EXPECT_EQ(machine.FileBytes("C:\\out"), "datamore");  // closing writes the rest
}

}  // namespace
}  // namespace zuv::sys
