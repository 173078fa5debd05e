/*
 * Checks that a memory stream keeps one position for reading and writing, cuts reads short at its
 * end, fills gaps with zeros and refuses to seek before its start.
 */
#include "sys/stream.h"

#include <gtest/gtest.h>

#include "sys/exception.h"

namespace zuv::sys {
namespace {

TEST(MemoryStream, ReadsWhatWasWrittenAndReportsShortReads) {
    MemoryStream stream;
    const char text[] = "hello";
    stream.WriteAll(text, 5);
    EXPECT_EQ(stream.Size(), 5);
    EXPECT_EQ(stream.Seek(1, SeekOrigin::Begin), 1);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "ello");
    EXPECT_EQ(stream.Read(buffer, 8), 0u);
    stream.Seek(0, SeekOrigin::Begin);
    // Six bytes are asked for and five exist: ReadExact throws where Read returns a smaller count.
    EXPECT_THROW(stream.ReadExact(buffer, 6), EReadError);
}

TEST(MemoryStream, WritingPastTheEndExtendsAndSeekBeforeStartFails) {
    MemoryStream stream;
    EXPECT_EQ(stream.Seek(3, SeekOrigin::Begin), 3);
    stream.WriteAll("x", 1);
    EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 'x'}));
    EXPECT_EQ(stream.Seek(-5, SeekOrigin::End), -1);
    // End is 4, so -5 would lead to -1. The refused seek leaves the position where the write
    // ended.
    EXPECT_EQ(stream.Position(), 4);
}

}  // namespace
}  // namespace zuv::sys
