// Hand-made archives pin the format itself, so that a mistake made the same
// way in the writer and in the reader cannot hide behind a round trip.
#include "archive/archive_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/archive_writer.h"
#include "archive/archiver.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::Bytes;
using test::Join;

// A DOS date and time in one value: the high word 0x2ACF holds year 1980 + 21, month 6 and day 15,
// and the low word 0x5A21 holds 11 hours, 17 minutes and one two-second unit. The records below
// carry it low byte first, as 21 5A CF 2A.
constexpr std::uint32_t Date = 0x2ACF5A21;  // 2001-06-15 11:17:02

// Two members: "a.txt" stored, "sub\b.txt" coded with RLE.
const std::vector<std::uint8_t> PlainArchive = Join({
    {0x53, 0x50, 0x49, 0x53, 0x1A, 'R', 'L', 'E', 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00},
    {0x05, 0x00, 0x21, 0x5A, 0xCF, 0x2A, 0x20, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x14, 0x02,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    Bytes("a.txt"),
    Bytes("hello"),
    {0x09, 0x00, 0x21, 0x5A, 0xCF, 0x2A, 0x21, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x45, 0x01,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    Bytes("sub\\b.txt"),
    {0x41, 0x94, 0x05},
});

// One RLE member locked at level 2 with the key 0x01020304: the coded bytes
// 41 94 05 XORed with 04 03 02, the checksum 0x145 plus the key.
const std::vector<std::uint8_t> LockedArchive = Join({
    {0x53, 0x50, 0x49, 0x53, 0x1A, 'R', 'L', 'E', 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
     0x00, 0x00},
    {0x01, 0x00, 0x21, 0x5A, 0xCF, 0x2A, 0x20, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x49, 0x04,
     0x02, 0x01, 0x02, 0x00, 0x00, 0x00},
    Bytes("c"),
    {0x45, 0x97, 0x07},
});

// Added to the byte sum 0x145 it gives 0x01020449, which is the bytes 49 04 02 01 in the locked
// record.
constexpr std::int32_t LockKey = 0x01020304;

// Compares whole archives, so field order, member order and the header's total of 10 (5 + 5) all
// count. The third argument overrides the writer's RLE for the first member alone; the second
// member names no method and gets coRLE.
TEST(ArchiveFormat, WriterProducesTheHandMadeBytes) {
    sys::MemoryStream plain;
    ArchiveWriter plainWriter(plain, coRLE);
    plainWriter.AddMember({"a.txt", Date, 0x20}, Bytes("hello"), coNone);
    plainWriter.AddMember({"sub\\b.txt", Date, 0x21}, Bytes("AAAAA"));
    plainWriter.Finish();
    EXPECT_EQ(plain.Bytes(), PlainArchive);

    sys::MemoryStream locked;
    ArchiveWriter lockedWriter(locked, coRLE, LockKey, 2);
    lockedWriter.AddMember({"c", Date, 0x20}, Bytes("AAAAA"));
    lockedWriter.Finish();
    EXPECT_EQ(locked.Bytes(), LockedArchive);
}

// MakeDirectories is needed because the second member's name has a directory part and "sub" does
// not exist yet. The attributes 0x21 are read-only (0x01) plus archive (0x20).
TEST(ArchiveFormat, ArchiverReadsTheHandMadeBytes) {
    sys::MemorySystem system;
    TArchiver archiver(system);
    archiver.SetTargetPath("C:\\out");
    archiver.MakeDirectories = true;
    sys::MemoryStream plain(PlainArchive);
    archiver.ExpandArchiveStream(plain, nullptr);
    EXPECT_EQ(system.FileBytes("C:\\out\\a.txt"), "hello");
    EXPECT_EQ(system.FileBytes("C:\\out\\sub\\b.txt"), "AAAAA");
    const auto found = system.FindFiles("C:\\out\\sub\\b.txt", sys::attr::AnyFile);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lastWrite, Date);
    EXPECT_EQ(found[0].attributes, 0x21u);

    // Needed only from here on: this member is locked at level 2, while the plain archive above
    // expands with no key set.
    archiver.Key = LockKey;
    sys::MemoryStream locked(LockedArchive);
    archiver.ExpandArchiveStream(locked, nullptr);
    EXPECT_EQ(system.FileBytes("C:\\out\\c"), "AAAAA");
}

// Loading judges nothing: negative lengths and the unknown method 9 come through as they are, and
// storing them gives back the same bytes. Rejecting a bad record is left to the code that reads
// archives.
TEST(ArchiveFormat, FieldsLoadLittleEndianAndSigned) {
    const std::array<std::uint8_t, RecordSize> recordBytes = {
        0xFF, 0xFF,                          // NameLength -1
        0x78, 0x56, 0x34, 0x12,              // FileDate
        0x00, 0x80,                          // Attributes -32768
        0xFF, 0xFF, 0xFF, 0x7F,              // ExpandedSize 2147483647
        0x00, 0x00, 0x00, 0x80,              // CompressedSize -2147483648
        0x09,                                // Method (no such method)
        0xFE, 0xFF, 0xFF, 0xFF,              // Checksum -2
        0x02, 0x00, 0x00, 0x00};             // Locked 2
    const auto record = LoadRecord(recordBytes);
    EXPECT_EQ(record.NameLength, -1);
    EXPECT_EQ(record.FileDate, 0x12345678);
    EXPECT_EQ(record.Attributes, -32768);
    EXPECT_EQ(record.ExpandedSize, 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so a plain
    // -2147483648 would have a wider type.
    EXPECT_EQ(record.CompressedSize, -2147483647 - 1);
    EXPECT_EQ(record.Method, 9);
    EXPECT_EQ(record.Checksum, -2);
    EXPECT_EQ(record.Locked, 2);
    EXPECT_EQ(StoreRecord(record), recordBytes);

    std::array<std::uint8_t, HeaderSize> headerBytes{};
    std::copy(PlainArchive.begin(), PlainArchive.begin() + HeaderSize, headerBytes.begin());
    // Offset 13 follows 5 signature bytes, 3 id bytes, 4 bytes of total and the archive type at
    // 12.
    headerBytes[13] = 0x11;  // reserved, kept as it was read
    const auto header = LoadHeader(headerBytes);
    EXPECT_EQ(header.Signature, Signature);
    EXPECT_EQ(std::string(header.MethodId.begin(), header.MethodId.end()), "RLE");
    EXPECT_EQ(header.ExpandedTotal, 10);
    EXPECT_EQ(header.ArchiveType, caMulti);
    EXPECT_EQ(header.Reserved, 0x11);
    EXPECT_EQ(StoreHeader(header), headerBytes);
}

}  // namespace
}  // namespace zuv::archive
