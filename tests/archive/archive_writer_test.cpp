// Round trips: what the writer makes, the archiver scans and expands back.
#include "archive/archive_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/archiver.h"
#include "sys/memory/memory_system.h"
#include "archive/checksum.h"
#include "archive/errors.h"
#include "archive/member_encoder.h"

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

std::vector<Written> SampleMembers(TCompressionMethod method) {
    std::vector<Written> members;
    for (const std::size_t size : {0, 1, 8191, 8192, 8193, 70000}) {
        members.push_back({"dir\\m" + std::to_string(size) + ".bin", Patterned(size, static_cast<std::uint32_t>(size)),
                           method});
    }
    members.push_back({"stored.bin", Patterned(9000, 7), coNone});
    return members;
}

std::vector<std::uint8_t> Write(const std::vector<Written>& members, TCompressionMethod method, std::int32_t key,
                                std::int32_t lockLevel) {
    sys::MemoryStream out;
    ArchiveWriter writer(out, method, key, lockLevel);
    std::uint32_t date = 0x2ACF5A21;
    for (const auto& m : members) writer.AddMember({m.name, date++, sys::attr::Archive}, m.data, m.method);
    writer.Finish();
    return out.Bytes();
}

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
                EXPECT_EQ(info.Method, members[i].method);
                const bool locked = lock.level > 0 && members[i].method != coNone;
                EXPECT_EQ(info.Locked, locked);
                const std::uint32_t sum = ByteSum(members[i].data) + (locked ? static_cast<std::uint32_t>(lock.key) : 0);
                EXPECT_EQ(static_cast<std::uint32_t>(info.Checksum), sum);
            }

            archiver.SetTargetPath("C:\\out");
            archiver.MakeDirectories = true;
            archiver.Key = lock.key;
            sys::MemoryStream expanded(archive);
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

TEST(ArchiveWriter, HeaderCarriesMethodTotalAndLockLevel) {
    const auto keyed = Write({{"a", Bytes("abc"), coNone}, {"b", Bytes("de"), coRLE}}, coRLE, 5, 2);
    EXPECT_EQ(std::string(keyed.begin() + 5, keyed.begin() + 8), "RLE");
    EXPECT_EQ(keyed[8], 5);    // ExpandedTotal
    EXPECT_EQ(keyed[17], 2);   // LockLevel: a positive key
    const auto negative = Write({}, coNone, -5, 2);
    EXPECT_EQ(std::string(negative.begin() + 5, negative.begin() + 8), "NON");
    EXPECT_EQ(negative[17], 0);
    EXPECT_EQ(negative.size(), 21u);
}

TEST(ArchiveWriter, RefusesWhatItCannotCodeOrTheFormatCannotHold) {
    sys::MemoryStream out;
    ArchiveWriter writer(out, coRLE);
    EXPECT_THROW(writer.AddMember({"c"}, Bytes("x"), coCustom), EUnableToCompress);
    EXPECT_THROW(writer.AddMember({std::string(32768, 'n')}, Bytes("x")), EUnableToCompress);
    writer.AddMember({std::string(32767, 'n')}, Bytes("x"));
    EXPECT_THROW(EncodeMember(coNone, Bytes("x")), EUnableToCompress);
}

}  // namespace
}  // namespace zuv::archive
