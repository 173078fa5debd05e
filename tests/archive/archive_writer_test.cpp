// Round trips: what the writer makes, the archiver scans and expands back.
#include "archive/archive_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "archive/archive_fixture.h"
#include "archive/archive_format.h"
#include "archive/archiver.h"
#include "sys/memory/memory_system.h"
#include "archive/checksum.h"
#include "archive/errors.h"
#include "archive/member_encoder.h"
#include "support/sample_bytes.h"
#include "sys/exception.h"

namespace zuv::archive {
namespace {

using test::Bytes;
using test::Patterned;

constexpr TCompressionMethod CodedMethods[] = {coRLE, coLZH, coLZH5};

struct Written {
    std::string name;
    std::vector<std::uint8_t> data;
    TCompressionMethod method;
};

// The sizes take in an empty member, a single byte, both sides of 8192 and one above 65536. The
// size is also the seed, so the bytes are the same on every run. The last member is stored on
// request, so each archive mixes coded and stored members, even when a lock is set.
std::vector<Written> SampleMembers(TCompressionMethod method) {
    std::vector<Written> members;
    for (const std::size_t size : {0, 1, 8191, 8192, 8193, 70000}) {
        members.push_back({"dir\\m" + std::to_string(size) + ".bin", Patterned(size, static_cast<std::uint32_t>(size)),
                           method});
    }
    members.push_back({"stored.bin", Patterned(9000, 7), coNone});
    return members;
}

// Codes the data separately with the encoder for the method, which lets the round-trip test
// predict when the writer falls back to storing.
std::size_t CodedSize(TCompressionMethod method, std::span<const std::uint8_t> data) {
    return CodeWhole(data, [&](ByteSource& in, ByteSink& out) { EncodeMember(method, in, out); }).size();
}

// Each member gets a date one higher than the one before it and passes its own method, so the
// method argument here is just the writer's default.
std::vector<std::uint8_t> Write(const std::vector<Written>& members, TCompressionMethod method, std::int32_t key,
                                std::int32_t lockLevel) {
    sys::MemoryStream out;
    ArchiveWriter writer(out, method, key, lockLevel);
    std::uint32_t date = 0x2ACF5A21;
    for (const auto& m : members) writer.AddMember({m.name, date++, sys::attr::Archive}, m.data, m.method);
    writer.Finish();
    return out.Bytes();
}

// For each coding method and each lock, scans the archive without a key, expands it with the right
// key and, where it is locked, tries a wrong one.
TEST(ArchiveWriter, RoundTripsEveryMethodLockLevelAndKey) {
    struct Lock {
        std::int32_t key;
        std::int32_t level;
    };
    const Lock locks[] = {{0, 0}, {0x12345678, 1}, {0x12345678, 2}, {-123456, 2}};
    for (const auto method : CodedMethods) {
        for (const auto& lock : locks) {
            SCOPED_TRACE(std::string(MethodIds[method]) + " key " + std::to_string(lock.key) + " level " +
                         std::to_string(lock.level));
            const auto members = SampleMembers(method);
            const auto archive = Write(members, method, lock.key, lock.level);

            sys::MemorySystem system;
            TArchiver archiver(system);
            ScanList list;
            sys::MemoryStream scanned(archive);
            archiver.ScanArchiveStream(scanned, list);
            ASSERT_EQ(list.size(), members.size());
            for (std::size_t i = 0; i < members.size(); ++i) {
                const auto& info = list[i].info;
                EXPECT_EQ(list[i].name, members[i].name);
                EXPECT_EQ(info.ExpandedSize, static_cast<std::int32_t>(members[i].data.size()));
                // A member stored on request is not locked, even when the writer has a key and a
                // level.
                const bool locked = lock.level > 0 && members[i].method != coNone;
                // Storing replaces coding only when the coded form is strictly larger; equal sizes
                // stay coded. Locked members are exempt.
                const bool stored = !locked && members[i].method != coNone &&
                                    CodedSize(members[i].method, members[i].data) > members[i].data.size();
                EXPECT_EQ(info.Method, stored ? coNone : members[i].method);
                EXPECT_EQ(info.Locked, locked);
                // Unsigned arithmetic wraps, so a negative key such as -123456 is added modulo
                // 2^32, where signed overflow would be undefined.
                const std::uint32_t sum = ByteSum(members[i].data) + (locked ? static_cast<std::uint32_t>(lock.key) : 0);
                EXPECT_EQ(static_cast<std::uint32_t>(info.Checksum), sum);
            }

            archiver.SetTargetPath("C:\\out");
            archiver.MakeDirectories = true;
            archiver.Key = lock.key;
            sys::MemoryStream expanded(archive);
            // Goes in as the selection and comes back holding the members that were expanded, so
            // an unchanged count means none was skipped.
            std::vector<std::string> fileList;
            for (const auto& m : members) fileList.push_back(m.name);
            archiver.ExpandArchiveStream(expanded, &fileList);
            EXPECT_EQ(fileList.size(), members.size());
            for (const auto& m : members) {
                const auto bytes = system.FileBytes("C:\\out\\" + m.name);
                ASSERT_TRUE(bytes) << m.name;
                EXPECT_TRUE(Bytes(*bytes) == m.data) << m.name;
            }
            if (lock.level > 0) {
                archiver.Key = lock.key + 1;
                sys::MemoryStream wrongKey(archive);
                EXPECT_THROW(archiver.ExpandArchiveStream(wrongKey, nullptr), EInvalidKey);
            }
        }
    }
}

// The records of an archive as the scan gives them, and the raw Locked
// field of each, which the scan reduces to locked or not.
struct ReadBack {
    ScanList list;
    std::vector<std::int32_t> locked;
};

ReadBack Scan(const std::vector<std::uint8_t>& archive) {
    sys::MemorySystem system;
    TArchiver archiver(system);
    ReadBack back;
    sys::MemoryStream scanned(archive);
    archiver.ScanArchiveStream(scanned, back.list);
    for (const auto& member : back.list) {
        sys::MemoryStream at(archive);
        // Position is where the member's record starts, so ReadMemberRecord can load it a second
        // time from there and give the raw field.
        at.Seek(member.info.Position, sys::SeekOrigin::Begin);
        TCompressedFileRecord record;
        std::string name;
        EXPECT_TRUE(archiver.ReadMemberRecord(at, record, name));
        back.locked.push_back(record.Locked);
    }
    return back;
}

// What the archive expands to with key: each stored name and its bytes.
std::map<std::string, std::vector<std::uint8_t>> ExpandAll(const std::vector<std::uint8_t>& archive,
                                                           std::int32_t key) {
    // A new system for each call, so no file of an earlier expansion can turn up in the result.
    // Only direct entries of C:\out are looked up, so the archive's names must have no directory
    // part.
    sys::MemorySystem system;
    TArchiver archiver(system);
    archiver.SetTargetPath("C:\\out");
    archiver.MakeDirectories = true;
    archiver.Key = key;
    sys::MemoryStream in(archive);
    archiver.ExpandArchiveStream(in, nullptr);
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& found : system.FindFiles("C:\\out\\*.*", sys::attr::AnyFile)) {
        files[found.name] = test::Bytes(*system.FileBytes("C:\\out\\" + found.name));
    }
    return files;
}

// AddMember returns the method it really used: coNone for the noise although the writer was made
// for coding, and the writer's own method for the patterned text.
TEST(ArchiveWriter, StoresAnUnlockedMemberWhoseCodingWouldBeLarger) {
    const auto noise = test::RandomBytes(100000, 9);
    const auto text = Patterned(100000, 9);
    for (const auto method : CodedMethods) {
        SCOPED_TRACE(std::string(MethodIds[method]));
        sys::MemoryStream out;
        ArchiveWriter writer(out, method);
        EXPECT_EQ(writer.AddMember({"noise.bin"}, noise), coNone);
        EXPECT_EQ(writer.AddMember({"text.txt"}, text), method);
        EXPECT_EQ(writer.AddMember({"stored.bin"}, noise, coNone), coNone);
        writer.Finish();

        const auto back = Scan(out.Bytes());
        ASSERT_EQ(back.list.size(), 3u);
        EXPECT_EQ(back.list[0].info.Method, coNone);
        EXPECT_EQ(back.list[0].info.CompressedSize, 100000);
        // StoredForSize tells this fallback apart from storing on request, which leaves 0 in the
        // field; both members hold the same bytes and both report coNone.
        EXPECT_EQ(back.locked[0], StoredForSize);
        EXPECT_EQ(static_cast<std::uint32_t>(back.list[0].info.Checksum), ByteSum(noise));
        EXPECT_EQ(back.list[1].info.Method, method);
        EXPECT_LT(back.list[1].info.CompressedSize, 100000);
        EXPECT_EQ(back.locked[1], 0);
        // Stored on request: an ordinary stored member.
        EXPECT_EQ(back.locked[2], 0);

        const auto files = ExpandAll(out.Bytes(), 0);
        EXPECT_TRUE(files.at("noise.bin") == noise);
        EXPECT_TRUE(files.at("text.txt") == text);
        EXPECT_TRUE(files.at("stored.bin") == noise);
    }
}

// Noise that would be stored without a lock stays coded here, at more than its own 100000 bytes,
// and the Locked field holds the level.
TEST(ArchiveWriter, KeepsALockedMemberCodedWhateverItsSize) {
    const auto noise = test::RandomBytes(100000, 10);
    for (const std::int32_t level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        sys::MemoryStream out;
        ArchiveWriter writer(out, coLZH5, 4321, level);
        EXPECT_EQ(writer.AddMember({"noise.bin"}, noise), coLZH5);
        writer.Finish();

        const auto back = Scan(out.Bytes());
        ASSERT_EQ(back.list.size(), 1u);
        EXPECT_EQ(back.list[0].info.Method, coLZH5);
        EXPECT_GT(back.list[0].info.CompressedSize, 100000);
        EXPECT_EQ(back.locked[0], level);
        EXPECT_TRUE(ExpandAll(out.Bytes(), 4321).at("noise.bin") == noise);
        EXPECT_THROW(ExpandAll(out.Bytes(), 0), EInvalidKey);
    }
}

TEST(ArchiveWriter, ReadsTheMemberFromWhereTheSourceStandsAndAgainWhenStoring) {
    // Two members taken one after the other out of one source stream: the
    // first codes larger and is read twice, from where it began.
    const auto noise = test::RandomBytes(5000, 11);
    const auto text = Patterned(20000, 11);
    sys::MemoryStream source(test::Join({test::Bytes("skipped"), noise, text}));
    // Seven is the length of "skipped". The first member thus does not begin at offset 0, and a
    // second pass that rewound to the start of the stream would read the wrong bytes.
    source.Seek(7, sys::SeekOrigin::Begin);
    sys::MemoryStream out;
    ArchiveWriter writer(out, coLZH5);
    EXPECT_EQ(writer.AddMember({"noise.bin"}, source, 5000, coLZH5), coNone);
    // After the second pass the source must stand just past the member, at 5007, because the next
    // AddMember reads on from there.
    EXPECT_EQ(source.Position(), 7 + 5000);
    EXPECT_EQ(writer.AddMember({"text.txt"}, source, 20000, coLZH5), coLZH5);
    writer.Finish();
    EXPECT_EQ(out.Position(), out.Size());

    const auto files = ExpandAll(out.Bytes(), 0);
    EXPECT_TRUE(files.at("noise.bin") == noise);
    EXPECT_TRUE(files.at("text.txt") == text);
}

// The source has 5 bytes and 6 are claimed. Both ways of writing, coded and stored, must fail
// rather than record a size the data does not have.
TEST(ArchiveWriter, RefusesASourceThatEndsBeforeItsSize) {
    sys::MemoryStream source(test::Bytes("short"));
    sys::MemoryStream out;
    ArchiveWriter writer(out, coRLE);
    EXPECT_THROW(writer.AddMember({"a"}, source, 6, coRLE), sys::EReadError);
    source.Seek(0, sys::SeekOrigin::Begin);
    EXPECT_THROW(writer.AddMember({"b"}, source, 6, coNone), sys::EReadError);
}

// The bytes are checked at fixed offsets: the id at 5, the low byte of the total at 8 (3 + 2 bytes
// of content) and the low byte of the lock level at 17.
TEST(ArchiveWriter, HeaderCarriesMethodTotalAndLockLevel) {
    const auto keyed = Write({{"a", Bytes("abc"), coNone}, {"b", Bytes("de"), coRLE}}, coRLE, 5, 2);
    EXPECT_EQ(std::string(keyed.begin() + 5, keyed.begin() + 8), "RLE");
    EXPECT_EQ(keyed[8], 5);    // ExpandedTotal
    EXPECT_EQ(keyed[17], 2);   // LockLevel: a positive key
    const auto negative = Write({}, coNone, -5, 2);
    EXPECT_EQ(std::string(negative.begin() + 5, negative.begin() + 8), "NON");
    // A negative key leaves level 0 in the header although 2 was asked for. That does not mean
    // unlocked members: the round trip with key -123456 finds its coded members locked.
    EXPECT_EQ(negative[17], 0);
    EXPECT_EQ(negative.size(), 21u);
}

TEST(ArchiveWriter, RefusesWhatItCannotCodeOrTheFormatCannotHold) {
    sys::MemoryStream out;
    ArchiveWriter writer(out, coRLE);
    EXPECT_THROW(writer.AddMember({"c"}, Bytes("x"), coCustom), EUnableToCompress);
    // NameLength is a signed 16-bit field, so 32767 is the longest name; 32768 would read back as
    // -32768. The writer still accepts the longest name after these two refusals.
    EXPECT_THROW(writer.AddMember({std::string(32768, 'n')}, Bytes("x")), EUnableToCompress);
    writer.AddMember({std::string(32767, 'n')}, Bytes("x"));
    EXPECT_THROW(RequireEncoder(coNone), EUnableToCompress);
}

}  // namespace
}  // namespace zuv::archive
