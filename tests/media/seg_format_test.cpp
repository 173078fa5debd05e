// The set's bytes pinned by hand-made vectors, the records' fields, and the
// naming rules of segment and working files.
#include "media/seg_format.h"

#include <gtest/gtest.h>

#include <sstream>

#include "media/listing_text.h"
#include "media/media_fixture.h"
#include "media/seg_names.h"
#include "shell/path_parts.h"

namespace zuv::media {
namespace {

using namespace std::string_view_literals;
using test::Blob;
using test::Bytes;
using test::SetDir;
using test::SetMachine;

// Pairs are split at white space only. Two pairs that run together would be read as one number and
// cut to its low byte, which is why each piece of the long literal after the first begins with a
// blank. Text that is not hexadecimal makes std::stoul throw.
Blob Hex(const std::string& text) {
    std::istringstream in(text);
    Blob bytes;
    std::string byte;
    while (in >> byte) bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

// One archive with template C:\app\*.* holding a.txt = "hi", stored; its
// listing (8-byte records) in a stored listing archive named disk.$L$.
const Blob HandMadeStream = Hex(
    // TSegHeader: "SHdr", reserved, ArcCount 1, HeaderByte, 12 reserved
    "53 48 64 72 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    // TSegScanHeader: "Scan", reserved, TemplateLength 10, ScanByte, RecordLength 8, ListSize 62
    " 53 63 61 6E 00 00 0A 00 00 08 00 00 00 3E 00 00 00"
    // template C:\app\*.*
    " 43 3A 5C 61 70 70 5C 2A 2E 2A"
    // listing archive: header "SPIS" 1A "NON", ExpandedTotal 8, caMulti, reserved, LockLevel 0
    " 53 50 49 53 1A 4E 4F 4E 08 00 00 00 01 00 00 00 00 00 00 00 00"
    // record: NameLength 8, FileDate 0, Attributes 20, sizes 8/8, coNone, Checksum 0x1EF, Locked 0
    " 08 00 00 00 00 00 20 00 08 00 00 00 08 00 00 00 00 EF 01 00 00 00 00 00 00"
    // disk.$L$, then the listing file: "a.txt" in an 8-byte record
    " 64 69 73 6B 2E 24 4C 24 61 2E 74 78 74 00 00 00"
    // TSegArcHeader: "SArc", reserved, Sequence 0, reserved, ArcSize 53
    " 53 41 72 63 00 00 00 00 00 00 00 00 35 00 00 00"
    // archive: header, ExpandedTotal 2
    " 53 50 49 53 1A 4E 4F 4E 02 00 00 00 01 00 00 00 00 00 00 00 00"
    // record: NameLength 5, 2001-06-15 10:30, Attributes 20, sizes 2/2, coNone, Checksum 0xD1, Locked 0
    " 05 00 C0 53 CF 2A 20 00 02 00 00 00 02 00 00 00 00 D1 00 00 00 00 00 00 00"
    // a.txt, "hi"
    " 61 2E 74 78 74 68 69");

// The id header in front of each segment file: the tag SSeg, two reserved bytes and the segment
// number in little-endian order. It is not part of HandMadeStream, which is the set as it reads
// once the segments are joined.
const Blob SegmentOneId = Hex("53 53 65 67 00 00 01 00");
const Blob SegmentTwoId = Hex("53 53 65 67 00 00 02 00");

// Describes in the writer's terms what HandMadeStream spells out in bytes. A change to the
// template, record length, method or member here needs the same change there, including the sizes
// and checksums.
SetArchive HandMadeArchive(SetMachine& machine) {
    SetArchive archive;
    archive.templateText = "C:\\app\\*.*";
    archive.recordLength = 8;
    archive.method = archive::coNone;
    archive.members = {machine.Member("a.txt", Bytes("hi"), archive::coNone)};
    return archive;
}

TEST(SetBytes, HandMadeSetExpands) {
    SetMachine machine;
    // The file is put together from the literal bytes without the set writer, so an error shared
    // by writer and reader cannot hide here as it could in a round trip.
    test::PutFile(machine.system, SetDir + "\\disk.001", test::Concat({SegmentOneId, HandMadeStream}));
    auto& expander = machine.Expander();
    expander.ExpandAll();
    EXPECT_EQ(machine.File("C:\\app\\a.txt"), Bytes("hi"));
    EXPECT_EQ(expander.SegSource(), std::vector<std::string>{"C:\\app\\*.*"});
    ASSERT_EQ(expander.SegArcList.Count(), 1u);
    EXPECT_EQ(expander.SegArcList.Items(0).TemplateDir, "C:\\app\\");
    EXPECT_EQ(expander.SegArcList.Items(0).FileNames, std::vector<std::string>{"C:\\app\\a.txt"});
}

TEST(SetBytes, WriterProducesTheHandMadeBytesAndCutsThemAfterTheIdHeader) {
    {
        SetMachine machine;
        const auto files = machine.Build({HandMadeArchive(machine)});
        ASSERT_EQ(files, std::vector<std::string>{SetDir + "\\disk.001"});
        EXPECT_EQ(machine.File(files[0]), test::Concat({SegmentOneId, HandMadeStream}));
    }
    {
        // 48-byte segments: 40 bytes of stream in the first, the rest (with
        // the scan header straddling the cut) in the next ones.
        SetMachine machine;
        const auto files = machine.Build({HandMadeArchive(machine)}, 48);
        // The stream has 179 bytes: 21 + 17 + 10 + 62 for the headers, template and listing
        // archive, then 16 + 53 for the archive. At 40 bytes a segment, rounded up, that makes 5
        // files.
        ASSERT_EQ(files.size(), (HandMadeStream.size() + 39) / 40);
        EXPECT_EQ(machine.File(files[0]), test::Concat({SegmentOneId, Blob(HandMadeStream.begin(), HandMadeStream.begin() + 40)}));
        // The cut at byte 40 falls two bytes into the template text, which starts at 38 after the
        // two headers. The number in the id header goes up while the stream continues without a
        // gap.
        EXPECT_EQ(machine.File(files[1]),
                  test::Concat({SegmentTwoId, Blob(HandMadeStream.begin() + 40, HandMadeStream.begin() + 80)}));
        // Four segments take 160 bytes, so the last file has its id header and the remaining 19
        // bytes, 27 in all.
        EXPECT_EQ(machine.File(SetDir + "\\disk.005")->size(), 8u + HandMadeStream.size() - 160);
    }
}

// Loading checks nothing: a ListSize of -1 comes through as it is, and it is the expander that
// refuses it. Reserved bytes must survive the way back too, so most are given values other than
// zero.
TEST(SetRecords, FieldsComeFromTheirLittleEndianOffsetsAndGoBackUnchanged) {
    const Blob id = Hex("53 53 65 67 34 12 02 01");
    const auto idHeader = LoadSegIdHeader(std::span<const std::uint8_t, 8>(id.data(), 8));
    EXPECT_EQ(idHeader.Id, SegmentIdTag);
    EXPECT_EQ(idHeader.Reserved, 0x1234);
    EXPECT_EQ(idHeader.SegNumber, 0x0102);
    const auto idBack = StoreSegIdHeader(idHeader);
    EXPECT_EQ(Blob(idBack.begin(), idBack.end()), id);

    const Blob seg = Hex("53 48 64 72 01 02 FF FF 7E 01 02 03 04 05 06 07 08 09 0A 0B 0C");
    const auto segHeader = LoadSegHeader(std::span<const std::uint8_t, 21>(seg.data(), 21));
    EXPECT_EQ(segHeader.ArcCount, 0xFFFF);
    EXPECT_EQ(segHeader.HeaderByte, 0x7E);
    const auto segBack = StoreSegHeader(segHeader);
    EXPECT_EQ(Blob(segBack.begin(), segBack.end()), seg);

    const Blob scan = Hex("53 63 61 6E 01 02 00 20 9C 00 20 00 00 FF FF FF FF");
    const auto scanHeader = LoadSegScanHeader(std::span<const std::uint8_t, 17>(scan.data(), 17));
    EXPECT_EQ(scanHeader.TemplateLength, 8192);
    EXPECT_EQ(scanHeader.ScanByte, 0x9C);
    EXPECT_EQ(scanHeader.RecordLength, 8192);
    EXPECT_EQ(scanHeader.ListSize, -1);
    const auto scanBack = StoreSegScanHeader(scanHeader);
    EXPECT_EQ(Blob(scanBack.begin(), scanBack.end()), scan);

    const Blob arc = Hex("53 41 72 63 AA BB 03 00 01 02 03 04 00 E1 F5 05");
    const auto arcHeader = LoadSegArcHeader(std::span<const std::uint8_t, 16>(arc.data(), 16));
    EXPECT_EQ(arcHeader.Sequence, 3);
    EXPECT_EQ(arcHeader.Reserved2, 0x04030201u);
    // 00 E1 F5 05 read from the low byte up is 0x05F5E100, which is 100000000.
    EXPECT_EQ(arcHeader.ArcSize, 100000000);
    const auto arcBack = StoreSegArcHeader(arcHeader);
    EXPECT_EQ(Blob(arcBack.begin(), arcBack.end()), arc);
}

TEST(SegmentNames, NumberedPaddedToThreeDigitsOrOneFixedExtension) {
    struct Case {
        std::string ext;
        std::uint16_t number;
        std::string expected;
    };
    // Three digits are a minimum, not a limit, so 1000 and 65535 keep all of theirs. With a fixed
    // extension the number has no effect, and segments 1 and 2 share one name.
    const Case cases[] = {
        {"", 1, "disk.001"},  {"", 7, "disk.007"},  {"", 42, "disk.042"},
        {"", 1000, "disk.1000"}, {"", 65535, "disk.65535"}, {"seg", 1, "disk.seg"}, {"seg", 2, "disk.seg"},
    };
    for (const auto& c : cases) EXPECT_EQ(SegmentFileName("disk", c.ext, c.number), c.expected);
}

TEST(SegmentNames, SettersStoreTheNormalForms) {
    SetMachine machine;
    TSegExpander expander(machine.system, machine.prompts);
    EXPECT_EQ(expander.SegBaseName(), "SegData");
    EXPECT_EQ(expander.SegDir(), "a:\\");
    EXPECT_EQ(expander.SegExt(), "");
    EXPECT_EQ(expander.SegTmpDir(), "c:");  // the current directory C:\, normalised
    EXPECT_TRUE(expander.SegPopUp);
    EXPECT_EQ(expander.SegSize(), 1440000);
    EXPECT_EQ(expander.SegBuildMode, bmRecursive);
    EXPECT_EQ(expander.SegCompType, archive::coLZH);
    EXPECT_FALSE(expander.SegMultiArc);

    struct Case {
        std::string value, baseName, dir, ext, tmpDir;
    };
    // One value goes through all four setters. The base name is the part after the last backslash,
    // slash or colon in lower case, or SegData if nothing is left. The directory is only put in
    // lower case, with dots unresolved. The extension is the first three characters with their
    // case kept. The working directory also loses a trailing backslash. An empty value brings back
    // the defaults, except for the extension, which becomes empty.
    const Case cases[] = {
        {"C:\\Setup\\DISK", "disk", "c:\\setup\\disk", "C:\\", "c:\\setup\\disk"},
        {"", "SegData", "a:\\", "", "c:"},
        {"Data", "data", "data", "Dat", "data"},
        {"A:DISK", "disk", "a:disk", "A:D", "a:disk"},
        {"D:\\Temp\\", "SegData", "d:\\temp\\", "D:\\", "d:\\temp"},
        {"x/../Up", "up", "x/../up", "x/.", "x/../up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        expander.SetSegBaseName(c.value);
        expander.SetSegDir(c.value);
        expander.SetSegExt(c.value);
        expander.SetSegTmpDir(c.value);
        EXPECT_EQ(expander.SegBaseName(), c.baseName);
        EXPECT_EQ(expander.SegDir(), c.dir);
        EXPECT_EQ(expander.SegExt(), c.ext);
        EXPECT_EQ(expander.SegTmpDir(), c.tmpDir);
    }
    // A size of 1000 is raised to 16384, while 2000000 is taken as given.
    expander.SetSegSize(1000);
    EXPECT_EQ(expander.SegSize(), 16384);
    expander.SetSegSize(2000000);
    EXPECT_EQ(expander.SegSize(), 2000000);
}

TEST(SegmentNames, PathHelpers) {
    EXPECT_EQ(RemoveTrailingBackslash("c:\\temp\\"), "c:\\temp");
    EXPECT_EQ(RemoveTrailingBackslash("c:\\temp"), "c:\\temp");
    EXPECT_EQ(RemoveTrailingBackslash(""), "");
    // Only one backslash is removed, however many there are.
    EXPECT_EQ(RemoveTrailingBackslash("\\\\"), "\\");
    EXPECT_EQ(shell::ExtractFilePath("c:\\app\\*.*"), "c:\\app\\");
    EXPECT_EQ(shell::ExtractFilePath("readme"), "");
    EXPECT_EQ(shell::ExtractFilePath("a:readme"), "a:");

    SetMachine machine;
    machine.system.CreateDirectory("C:\\windows\\temp");
    // A leftover file already has the name that is about to be handed out. MakeTempName returns
    // that same name and deletes the old file, so the caller starts with none there.
    test::PutFile(machine.system, "C:\\windows\\temp\\disk.$A$", Bytes("old"));
    EXPECT_EQ(MakeTempName(machine.system, "C:\\windows\\temp\\", "disk", ".$A$"), "C:\\windows\\temp\\disk.$A$");
    EXPECT_FALSE(machine.File("C:\\windows\\temp\\disk.$A$"));
}

TEST(ListingText, NameEndsAtNulOrRecordEndWithoutTrailingBlanks) {
    struct Case {
        Blob record;
        std::string name;
    };
    // The text is cut at the first nul and then loses its trailing blanks, in that order: the last
    // record becomes " lead " and then " lead", with the leading blank kept. The sv suffix is
    // needed where a nul lies inside the literal, since a plain C string would end there.
    const Case cases[] = {
        {Bytes("a.txt\0\0\0"sv), "a.txt"}, {Bytes("readme  "), "readme"}, {Bytes("    "), ""},
        {Blob{0, 'x', 'y'}, ""},         {Bytes("full"), "full"},       {Bytes(" lead \0x"sv), " lead"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListingName(c.record), c.name);
    EXPECT_EQ(TextBeforeNul(Bytes("C:\\app\\*.*")), "C:\\app\\*.*");

    // A name may fill its record to the last byte, as no closing nul is needed. A trailing blank
    // or an inner nul is refused whatever the length, because ListingName would read back a
    // different name.
    EXPECT_TRUE(ListingNameFits("a.txt", 5));
    EXPECT_FALSE(ListingNameFits("a.txt", 4));
    EXPECT_FALSE(ListingNameFits("a.txt ", 10));
    EXPECT_FALSE(ListingNameFits(std::string("a\0b", 3), 10));
    EXPECT_EQ(ListingRecord("ab", 4), (Blob{'a', 'b', 0, 0}));
}

}  // namespace
}  // namespace zuv::media
