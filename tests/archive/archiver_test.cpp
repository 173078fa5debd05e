/*
 * Runs TArchiver over archives built field by field, so that any field can be made wrong, and
 * checks the files, lists and exceptions that come out. Member and Locked make the members and
 * Archive joins them behind a header; the fixture's Expand and Scan then write the bytes to
 * test.arc and have the archiver open it. These cases run on several machines, while
 * MemoryArchiver hands a memory stream straight to the archiver and stages full disks and failing
 * writes. One archiver serves a whole test, so an option, key or handler set in one step still
 * holds in the next.
 */
#include "archive/archiver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/archive_format.h"
#include "archive/checksum.h"
#include "archive/errors.h"
#include "archive/key_scrambling.h"
#include "archive/rle_encoder.h"
#include "support/test_machines.h"
#include "sys/exception.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::Bytes;
using test::GetFile;
using test::PutFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::uint32_t MemberDate = 0x1EA56C00;  // 1995-05-05 13:32:00, unlike any "now"

// A member as raw record fields, so a case can make any field wrong.
struct RawMember {
    // Written out as it stands: Archive does not recompute NameLength or CompressedSize, so a case
    // that changes name or data must also set these fields, unless the mismatch is what it wants.
    TCompressedFileRecord record;
    std::string name;
    std::vector<std::uint8_t> data;  // as stored (coded, scrambled)
};

// A well-formed member: stored, or RLE-coded; locked ones may be scrambled
// and may carry the plain sum or the sum plus the key.
RawMember Member(const std::string& name, const std::vector<std::uint8_t>& content,
                 TCompressionMethod method = coRLE) {
    RawMember member;
    member.name = name;
    // Only coRLE is coded here. For any other method the content goes in as given, and a case that
    // wants coLZH5 or coCustom sets record.Method afterwards.
    member.data = method == coRLE ? EncodeRLE(content) : content;
    member.record.NameLength = static_cast<std::int16_t>(name.size());
    member.record.FileDate = static_cast<std::int32_t>(MemberDate);
    member.record.Attributes = sys::attr::Archive;
    member.record.ExpandedSize = static_cast<std::int32_t>(content.size());
    member.record.CompressedSize = static_cast<std::int32_t>(member.data.size());
    member.record.Method = method;
    // The sum is taken over the expanded content, not over the coded bytes.
    member.record.Checksum = static_cast<std::int32_t>(ByteSum(content));
    return member;
}

// Takes the member by value, so the caller's copy stays unlocked. Level 1 only marks the record,
// while level 2 also scrambles the stored bytes; the key is added to the sum at either level when
// sumPlusKey is set.
RawMember Locked(RawMember member, std::int32_t level, std::int32_t key, bool sumPlusKey) {
    member.record.Locked = level;
    if (level == 2) ScrambleWithKey(member.data, key);
    if (sumPlusKey) member.record.Checksum += key;
    return member;
}

// Header fields a case may override. The id needs at least three characters, because Archive
// copies exactly three.
struct RawHeader {
    std::string id = "RLE";
    std::int32_t expandedTotal = -1;  // -1: the members' sum
    std::uint8_t archiveType = caMulti;
    std::array<std::uint8_t, 5> signature = Signature;
};

// Lays out the header, then record, name and data of each member with nothing between them. The
// header's lock level is not set even for locked members, so in these tests locking rests on each
// member's own Locked field.
std::vector<std::uint8_t> Archive(const std::vector<RawMember>& members, const RawHeader& fields = {}) {
    TCompressedFileHeader header;
    header.Signature = fields.signature;
    std::copy_n(fields.id.begin(), 3, header.MethodId.begin());
    header.ArchiveType = fields.archiveType;
    std::int32_t total = 0;
    for (const auto& m : members) total += m.record.ExpandedSize;
    // Since -1 asks for the sum, a case that wants a negative total in the header has to use
    // another value, such as -5.
    header.ExpandedTotal = fields.expandedTotal == -1 ? total : fields.expandedTotal;
    const auto headerBytes = StoreHeader(header);
    std::vector<std::uint8_t> bytes(headerBytes.begin(), headerBytes.end());
    for (const auto& m : members) {
        const auto record = StoreRecord(m.record);
        bytes.insert(bytes.end(), record.begin(), record.end());
        bytes.insert(bytes.end(), m.name.begin(), m.name.end());
        bytes.insert(bytes.end(), m.data.begin(), m.data.end());
    }
    return bytes;
}

class ArchiverFiles : public ::testing::TestWithParam<test::MachineKind> {
protected:
    // Each test gets its own machine and archiver. The scratch directory is the target, so
    // expanded files land beside test.arc.
    void SetUp() override {
        machine_ = GetParam().make();
        archiver_ = std::make_unique<TArchiver>(System());
        archiver_->SetTargetPath(machine_->Scratch());
    }

    sys::System& System() { return machine_->System(); }
    TArchiver& Archiver() { return *archiver_; }
    std::string Path(const std::string& relative) const { return machine_->Scratch() + "\\" + relative; }

    std::string ArchivePath() const { return Path("test.arc"); }

    // PutFile has to let go of the file before the archiver starts, because ExpandArchive opens
    // the archive exclusively. When fileList is given it is both the selection and the result.
    void Expand(const std::vector<std::uint8_t>& archive, std::vector<std::string>* fileList = nullptr) {
        PutFile(System(), ArchivePath(), archive);
        Archiver().ExpandArchive(ArchivePath(), fileList);
    }

    ScanList Scan(const std::vector<std::uint8_t>& archive) {
        PutFile(System(), ArchivePath(), archive);
        ScanList list;
        Archiver().ScanArchive(ArchivePath(), list);
        return list;
    }

    // Keeps a missing file (nullopt) apart from an empty one (""); several cases depend on the
    // difference.
    std::optional<std::string> Content(const std::string& relative) {
        const auto bytes = GetFile(System(), Path(relative));
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

    // Names in the work directory other than the archive itself.
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (const auto& found : System().FindFiles(Path("*"), sys::attr::AnyFile)) {
            if (found.name != "." && found.name != ".." && found.name != "test.arc") names.push_back(found.name);
        }
        return names;
    }

    // Gives date and attributes, which Content does not; nullopt when nothing matches.
    std::optional<sys::FoundFile> Found(const std::string& relative) {
        const auto found = System().FindFiles(Path(relative), sys::attr::AnyFile);
        if (found.empty()) return std::nullopt;
        return found.front();
    }

private:
    // Declared before archiver_, which is built on this machine's system: members are destroyed in
    // reverse order, so the archiver goes first.
    std::unique_ptr<test::TestMachine> machine_;
    std::unique_ptr<TArchiver> archiver_;
};

// Returns the message of an E, or of a type derived from it, thrown by action. Any other exception
// passes through and fails the test, so the type is checked along with the text.
template <typename E>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "(nothing raised)";
}

TEST_P(ArchiverFiles, ExpandsEveryMemberWithDateAndAttributes) {
    auto readOnly = Member("b.txt", Bytes("read me"));
    readOnly.record.Attributes = sys::attr::ReadOnly | sys::attr::Archive;
    // The total is 6 + 0 + 7 = 13. The empty member must not come last, because the walk ends once
    // the total is reached and would leave it out.
    Expand(Archive({Member("a.txt", Bytes("stored"), coNone), Member("empty.txt", {}), readOnly}));
    EXPECT_EQ(Content("a.txt"), "stored");
    EXPECT_EQ(Content("b.txt"), "read me");
    EXPECT_EQ(Content("empty.txt"), "");
    const auto b = Found("b.txt");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->lastWrite, MemberDate);
    // Only the masked bits are compared, so another bit the machine reports, such as archive, does
    // not matter.
    EXPECT_EQ(b->attributes & (sys::attr::ReadOnly | sys::attr::Hidden), sys::attr::ReadOnly);
    // Stored with the archive attribute alone, as a new file has it.
    const auto a = Found("a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->attributes & (sys::attr::ReadOnly | sys::attr::Hidden | sys::attr::System), 0u);
}

TEST_P(ArchiverFiles, ArchivesTooShortForAHeaderAreEmpty) {
    // A header is 21 bytes, so 20 is the longest input still too short for one. The filler 0x55 is
    // no valid signature, yet nothing is raised, and the file list comes back empty because no
    // member was expanded.
    for (std::size_t size : {0, 1, 20}) {
        std::vector<std::string> fileList = {"a.txt"};
        Expand(std::vector<std::uint8_t>(size, 0x55), &fileList);
        EXPECT_THAT(fileList, IsEmpty()) << size;
    }
    // A scan needs a header and one record, and checks nothing before.
    EXPECT_THAT(Scan(std::vector<std::uint8_t>(45, 0x55)), IsEmpty());
    EXPECT_THAT(Listing(), IsEmpty());
}

TEST_P(ArchiverFiles, HeaderFaultsRaiseTheirOwnExceptions) {
    const auto members = std::vector<RawMember>{Member("a.txt", Bytes("abc"))};
    // Carries two faults at once, so the exception raised shows which test comes first.
    RawHeader wrongBoth;
    wrongBoth.signature[0] = 'X';
    wrongBoth.archiveType = 2;
    RawHeader wrongType;
    wrongType.archiveType = 0;
    RawHeader unknownId;
    unknownId.id = "ZIP";
    for (const bool scan : {false, true}) {
        SCOPED_TRACE(scan ? "scan" : "expand");
        const auto run = [&](const RawHeader& header) {
            // The header is copied into the inner lambda, because the parameter of run is gone by
            // the time MessageOf calls it.
            return [&, header] {
                if (scan) {
                    Scan(Archive(members, header));
                } else {
                    Expand(Archive(members, header));
                }
            };
        };
        // The signature is tested before the type.
        EXPECT_EQ(MessageOf<EInvalidHeader>(run(wrongBoth)), "Can't recognize compressed file header");
        EXPECT_EQ(MessageOf<EInvalidHeaderArchiveType>(run(wrongType)), "Archive type must be caMulti");
        EXPECT_EQ(MessageOf<EUnrecognizedCompressionMethod>(run(unknownId)),
                  "Unrecognized compression method: \"ZIP\" in header");
    }
    EXPECT_THAT(Listing(), IsEmpty());
}

TEST_P(ArchiverFiles, RecognizedForeignIdStillDecodesEachMemberByItsOwnMethod) {
    std::vector<std::string> asked;
    // Asked about the header's id, not about members: two members follow, but the handler is
    // called once. Without its consent "ZIP" raises EUnrecognizedCompressionMethod, as the
    // previous test shows.
    Archiver().OnRecognize = [&](const std::string& id, bool& recognized) {
        asked.push_back(id);
        recognized = id == "ZIP";
    };
    RawHeader header;
    header.id = "ZIP";
    Expand(Archive({Member("a.txt", Bytes("aaaaaaab")), Member("b.txt", Bytes("plain"), coNone)}, header));
    EXPECT_THAT(asked, ElementsAre("ZIP"));
    EXPECT_EQ(Content("a.txt"), "aaaaaaab");
    EXPECT_EQ(Content("b.txt"), "plain");
}

TEST_P(ArchiverFiles, ExpandedTotalEndsTheWalk) {
    struct Case {
        std::int32_t total;
        std::vector<std::string> expanded;
    };
    // The members hold 3, 0 and 1 bytes. With a total of 4, a.txt brings the count to 3, z.txt
    // leaves it there, and b.txt brings it to 4 and ends the walk. A total of zero or less ends it
    // before the first member.
    const Case cases[] = {
        {0, {}},
        {-5, {}},
        {3, {"a.txt"}},  // the zero-length member after the total is not handled
        {4, {"a.txt", "z.txt", "b.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        RawHeader header;
        header.expandedTotal = c.total;
        std::vector<std::string> fileList = {"a.txt", "z.txt", "b.txt"};
        Expand(Archive({Member("a.txt", Bytes("aaa")), Member("z.txt", {}), Member("b.txt", Bytes("b"))}, header),
               &fileList);
        std::vector<std::string> expected;
        // On return the list holds full target paths, not the stored names that went in.
        for (const auto& name : c.expanded) expected.push_back(Path(name));
        EXPECT_EQ(fileList, expected);
    }
}

TEST_P(ArchiverFiles, SelectionIgnoresCaseAndReturnsTargetPathsInArchiveOrder) {
    // The request is in another order and another case than the archive, and one name has no
    // member. That name drops out without an error, and the result follows the archive's order.
    std::vector<std::string> fileList = {"C.TXT", "missing.txt", "a.txt"};
    Expand(Archive({Member("a.txt", Bytes("a")), Member("b.txt", Bytes("b")), Member("c.txt", Bytes("c"))}),
           &fileList);
    EXPECT_THAT(fileList, ElementsAre(Path("a.txt"), Path("c.txt")));
    EXPECT_FALSE(Content("b.txt"));
}

TEST_P(ArchiverFiles, CheckFileHandlerSkipsRedirectsAndStops) {
    std::vector<std::string> asked;
    Archiver().OnCheckFile = [&](std::string& path, TCProcessMode mode) {
        EXPECT_EQ(mode, pmExpand);
        asked.push_back(path);
        // The handler receives the full target path and answers by changing it: empty skips the
        // member, "*" ends the whole walk, and any other text becomes the path to write.
        if (path == Path("skip.txt")) path.clear();
        if (path == Path("move.txt")) path = Path("moved.txt");
        if (path == Path("stop.txt")) path = "*";
    };
    std::vector<std::string> fileList;
    fileList.push_back("skip.txt");
    fileList.push_back("move.txt");
    fileList.push_back("keep.txt");
    fileList.push_back("stop.txt");
    fileList.push_back("after.txt");
    Expand(Archive({Member("skip.txt", Bytes("1")), Member("move.txt", Bytes("2")), Member("keep.txt", Bytes("3")),
                    Member("stop.txt", Bytes("4")), Member("after.txt", Bytes("5"))}),
           &fileList);
    EXPECT_THAT(fileList, ElementsAre(Path("moved.txt"), Path("keep.txt")));
    // Four calls for five members: after "*" the archiver does not go on to after.txt.
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_THAT(Listing(), ::testing::UnorderedElementsAre("keep.txt", "moved.txt"));
}

TEST_P(ArchiverFiles, NamesThatLeaveTheTargetAreRefusedUnlessRedirected) {
    // Covers a rooted name, a step up, a path that goes down one level and up two, a
    // drive-relative name and a forward slash.
    for (const std::string name : {"\\evil.txt", "..\\evil.txt", "sub\\..\\..\\evil.txt", "C:evil.txt", "/evil.txt"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> fileList = {name};
        const std::string message = MessageOf<EInvalidHeader>(
            [&] { Expand(Archive({Member(name, Bytes("x"))}), &fileList); });
        EXPECT_THAT(message, HasSubstr("\"" + name + "\""));
        EXPECT_THAT(message, HasSubstr("outside the target directory"));
        // The exception leaves the caller's list as it was passed in.
        EXPECT_THAT(fileList, ElementsAre(name));
    }
    EXPECT_THAT(Listing(), IsEmpty());

    // The owner's handler keeps every file in one directory: that is its call.
    Archiver().OnCheckFile = [&](std::string& path, TCProcessMode) {
        path = Path("flat-" + path.substr(path.find_last_of("\\:/") + 1));
    };
    Expand(Archive({Member("..\\up.txt", Bytes("u")), Member("\\root.txt", Bytes("r"))}));
    EXPECT_EQ(Content("flat-up.txt"), "u");
    EXPECT_EQ(Content("flat-root.txt"), "r");
}

TEST_P(ArchiverFiles, StoredMembersAreCopiedUntestedAndSilently) {
    auto lockedStored = Member("locked.bin", Bytes("as is"), coNone);
    // No key is set and the sum is wrong, yet the bytes are copied as they are: the Locked field
    // has no effect on a stored member.
    lockedStored.record.Locked = 2;
    lockedStored.record.Checksum = 12345;  // never tested for a stored member
    int progressCalls = 0;
    Archiver().OnShowProgress = [&](std::int32_t&) { ++progressCalls; };
    // The empty member goes first; after locked.bin the total of 5 would be reached and the walk
    // would end without it.
    Expand(Archive({Member("empty.bin", {}, coNone), lockedStored}));
    EXPECT_EQ(Content("locked.bin"), "as is");
    EXPECT_EQ(Content("empty.bin"), "");
    EXPECT_EQ(progressCalls, 0);
}

TEST_P(ArchiverFiles, LockedMembersNeedTheKey) {
    constexpr std::int32_t key = 0x5A5A0102;
    enum Outcome { Expanded, InvalidKey };
    struct Case {
        const char* what;
        RawMember member;
        std::int32_t archiverKey;
        Outcome outcome;
    };
    const auto content = Bytes("locked content, locked content");
    // Either form of the checksum is accepted, the plain sum or the sum plus the key. At level 1 a
    // plain sum therefore passes with the unrelated key 77, because the data is not scrambled. At
    // level 2 a single wrong bit is enough to fail: 0x5A5A0102 ^ 0x100 is 0x5A5A0002, which
    // changes one key byte.
    const Case cases[] = {
        {"no key", Locked(Member("m", content), 1, key, true), 0, InvalidKey},
        {"level 1, plain sum, any key", Locked(Member("m", content), 1, key, false), 77, Expanded},
        {"level 1, sum plus key", Locked(Member("m", content), 1, key, true), key, Expanded},
        {"level 1, sum plus key, wrong key", Locked(Member("m", content), 1, key, true), key + 1, InvalidKey},
        {"level 2, right key", Locked(Member("m", content), 2, key, true), key, Expanded},
        {"level 2, plain sum, right key", Locked(Member("m", content), 2, key, false), key, Expanded},
        {"level 2, wrong key", Locked(Member("m", content), 2, key, true), key ^ 0x100, InvalidKey},
        {"level 2, negative key", Locked(Member("m", content), 2, -7, true), -7, Expanded},
        {"level 2 without a key", Locked(Member("m", content), 2, key, true), 0, InvalidKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Archiver().Key = c.archiverKey;
        const auto archive = Archive({c.member});
        if (c.outcome == Expanded) {
            Expand(archive);
            EXPECT_EQ(Content("m"), std::string(content.begin(), content.end()));
            // Removed so that a later refused case, which expects no "m", does not find the file
            // of an earlier one.
            System().DeleteFile(Path("m"));
        } else {
            EXPECT_EQ(MessageOf<EInvalidKey>([&] { Expand(archive); }), "File locked -- valid key required");
            EXPECT_FALSE(Content("m"));  // nothing of it is left behind
        }
    }
}

TEST_P(ArchiverFiles, BadDecodeTableMeansAWrongKeyInALockedMember) {
    // An LH5 block whose code-length code names symbol 31 of 19.
    auto member = Member("t.bin", {}, coNone);
    // Read as bits, the first 16 give a block of one symbol. Then 00000 says that no code lengths
    // follow, and 11111 names the single symbol, 31, where only 0 to 18 exist.
    member.data = {0x00, 0x01, 0x07, 0xC0};
    member.record.Method = coLZH5;
    // Set by hand, because Member saw empty content and left both sizes at 0; with an expanded
    // total of 0 the walk would end before this member.
    member.record.ExpandedSize = 10;
    member.record.CompressedSize = 4;
    EXPECT_EQ(MessageOf<ELZHBadDecodeTable>([&] { Expand(Archive({member})); }), "Bad decode table in archive!");
    EXPECT_TRUE(Content("t.bin"));
    // A key is set so that the refusal below comes from the failed decoding and not from a missing
    // key.
    Archiver().Key = 99;
    member.record.Locked = 1;
    EXPECT_THROW(Expand(Archive({member})), EInvalidKey);
    // The unlocked attempt left t.bin behind. The locked one ends as EInvalidKey and removes the
    // file, so no badly decoded content remains.
    EXPECT_FALSE(Content("t.bin"));
}

TEST_P(ArchiverFiles, BadChecksumLeavesTheFileWithAttributesButUndated) {
    auto member = Member("bad.txt", Bytes("contents"));
    member.record.Checksum += 1;
    member.record.Attributes = sys::attr::ReadOnly | sys::attr::Archive;
    // Includes a member that expands well, to show that the list is not updated even for ok.txt
    // when a later member raises.
    std::vector<std::string> fileList = {"ok.txt", "bad.txt"};
    EXPECT_EQ(MessageOf<EBadChecksum>([&] { Expand(Archive({Member("ok.txt", Bytes("fine")), member}), &fileList); }),
              "Bad checksum during expansion -- data may be invalid");
    EXPECT_THAT(fileList, ElementsAre("ok.txt", "bad.txt"));  // as the caller gave it
    EXPECT_EQ(Content("ok.txt"), "fine");
    EXPECT_EQ(Content("bad.txt"), "contents");
    const auto found = Found("bad.txt");
    ASSERT_TRUE(found);
    // The attributes are in place although the checksum failed, but the stored date is not.
    EXPECT_EQ(found->attributes & sys::attr::ReadOnly, sys::attr::ReadOnly);
    EXPECT_NE(found->lastWrite, MemberDate);
}

TEST_P(ArchiverFiles, ProgressAbortComesOutAsABadChecksum) {
    // Setting the percentage to -1 asks for an abort. There is no separate exception for it: the
    // output is incomplete, so the checksum does not match.
    Archiver().OnShowProgress = [](std::int32_t& percentage) { percentage = -1; };
    EXPECT_THROW(Expand(Archive({Member("a.txt", Bytes("abc"))})), EBadChecksum);
    // The file had already been created and stays behind, empty.
    EXPECT_EQ(Content("a.txt"), "");
}

TEST_P(ArchiverFiles, MissingDirectoriesAreMadeOnlyWhenAsked) {
    const auto archive = Archive({Member("sub\\deeper\\a.txt", Bytes("deep")), Member("top.txt", Bytes("top"))});
    std::vector<std::string> fileList;
    fileList.push_back("sub\\deeper\\a.txt");
    fileList.push_back("top.txt");
    Expand(archive, &fileList);  // the file that cannot be created is skipped
    EXPECT_THAT(fileList, ElementsAre(Path("top.txt")));

    // Turns the silent skip above into an exception. The default lets one file that cannot be
    // created go by and still expands the rest.
    Archiver().ExceptionOnFileError = true;
    EXPECT_THAT(MessageOf<sys::EFCreateError>([&] { Expand(archive); }),
                HasSubstr("Cannot create file " + Path("sub\\deeper\\a.txt")));

    Archiver().MakeDirectories = true;
    Expand(archive);
    EXPECT_EQ(Content("sub\\deeper\\a.txt"), "deep");
}

TEST_P(ArchiverFiles, MakeDirectoryPathCreatesParentsAndReportsFailure) {
    // Three levels are made in one call, and the trailing backslash is accepted.
    Archiver().MakeDirectoryPath(Path("x\\y\\z\\"));
    EXPECT_TRUE(Archiver().DirectoryPresent(Path("x\\y\\z")));
    Archiver().MakeDirectoryPath(Path("x\\y"));  // present: nothing to do
    Archiver().MakeDirectoryPath("");
    // A file with the directory's name blocks the path: DirectoryPresent says no to it, and
    // creating a directory there or below must raise.
    PutFile(System(), Path("file"), Bytes("in the way"));
    EXPECT_FALSE(Archiver().DirectoryPresent(Path("file")));
    EXPECT_THAT(MessageOf<sys::EInOutError>([&] { Archiver().MakeDirectoryPath(Path("file\\sub")); }),
                HasSubstr("Cannot create directory " + Path("file")));
}

TEST_P(ArchiverFiles, MalformedRecordsAreRejectedWithWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(RawMember&)> spoil;
        std::string message;
    };
    // The name length is checked before there is a name to quote, so that message gives the
    // record's offset instead: 21, right after the header. The two size messages can quote the
    // name.
    const Case cases[] = {
        {"name length", [](RawMember& m) { m.record.NameLength = -1; },
         "Invalid member record at offset 21: negative name length (-1)"},
        {"expanded size", [](RawMember& m) { m.record.ExpandedSize = -3; },
         "Invalid member record for \"bad.txt\": negative expanded size (-3)"},
        {"compressed size", [](RawMember& m) { m.record.CompressedSize = -40; },
         "Invalid member record for \"bad.txt\": negative compressed size (-40)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto member = Member("bad.txt", Bytes("data"));
        c.spoil(member);
        // The total is fixed at 100 because the members' sum would be -3 in the expanded size
        // case, and the walk would end before it read the bad record.
        const auto archive = Archive({member}, RawHeader{"RLE", 100});
        EXPECT_EQ(MessageOf<EInvalidHeader>([&] { Expand(archive); }), c.message);
        EXPECT_EQ(MessageOf<EInvalidHeader>([&] { Scan(archive); }), c.message);
    }
    EXPECT_THAT(Listing(), IsEmpty());
}

TEST_P(ArchiverFiles, MemberDataCutShort) {
    // Coded data past the end decodes as missing bytes; the checksum tells.
    auto coded = Archive({Member("coded.txt", Bytes("abcdef"))});
    // The member's data is the last thing in the archive, so the cut falls in it while the record
    // still claims the full size.
    coded.resize(coded.size() - 2);
    EXPECT_THROW(Expand(coded), EBadChecksum);
    // A stored copy cannot come out short: reading it fails.
    auto stored = Archive({Member("stored.txt", Bytes("abcdef"), coNone)});
    stored.resize(stored.size() - 2);
    EXPECT_THROW(Expand(stored), sys::EReadError);
}

TEST_P(ArchiverFiles, ScanListsEveryMemberWithItsRecord) {
    // No key is given to the archiver: a scan reads records only, so a scrambled member is listed
    // like any other.
    auto locked = Locked(Member("sub\\b.txt", Bytes("bbbbbbbbbb")), 2, 9, true);
    locked.record.Attributes = -1;
    RawHeader header;
    header.expandedTotal = 0;  // plays no part in a scan
    const auto list = Scan(Archive({Member("a.txt", Bytes("aaa"), coNone), locked, Member("", {})}, header));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "a.txt");
    EXPECT_EQ(list[0].info.Position, 21);
    EXPECT_EQ(list[0].info.Method, coNone);
    EXPECT_FALSE(list[0].info.Locked);
    EXPECT_EQ(list[1].name, "sub\\b.txt");
    // Header, record, the name "a.txt" and the data "aaa" give 54.
    EXPECT_EQ(list[1].info.Position, 21 + 25 + 5 + 3);
    EXPECT_EQ(list[1].info.FileDate, static_cast<std::int32_t>(MemberDate));
    EXPECT_EQ(list[1].info.Attributes, -1);
    EXPECT_EQ(list[1].info.ExpandedSize, 10);
    EXPECT_EQ(list[1].info.CompressedSize, locked.record.CompressedSize);
    EXPECT_EQ(list[1].info.Method, coRLE);
    // The checksum is reported as recorded, with the key still added in.
    EXPECT_EQ(list[1].info.Checksum, locked.record.Checksum);
    EXPECT_TRUE(list[1].info.Locked);
    EXPECT_EQ(list[2].name, "");
    // From 54, past the second record, its 9-character name and its coded data. Each step uses the
    // compressed size, not the expanded one.
    EXPECT_EQ(list[2].info.Position, 21 + 25 + 5 + 3 + 25 + 9 + locked.record.CompressedSize);
}

TEST_P(ArchiverFiles, CustomMembersGoToTheExpandHandler) {
    // Built as stored so that "olleh" goes in uncoded; the method is changed afterwards, and the
    // checksum is that of the reversed text the handler will produce.
    auto custom = Member("c.txt", Bytes("olleh"), coNone);
    custom.record.Method = coCustom;
    custom.record.Checksum = static_cast<std::int32_t>(ByteSum(Bytes("hello")));
    Archiver().OnExpand = [](sys::Stream& dest, sys::Stream& source, std::int32_t sourceSize, std::int32_t destSize,
                             const std::string& compressId, std::int32_t& checksum) {
        EXPECT_EQ(destSize, 5);
        // The id comes from the archive's header, since a record carries only a method number.
        EXPECT_EQ(compressId, "RLE");
        std::string text(static_cast<std::size_t>(sourceSize), '\0');
        source.ReadExact(text.data(), text.size());
        std::reverse(text.begin(), text.end());
        dest.WriteAll(text.data(), text.size());
        // The handler reports the sum of what it wrote, and the archiver holds it against the
        // record. Leaving it unset would end in EBadChecksum.
        checksum = static_cast<std::int32_t>(ByteSum(Bytes(text)));
    };
    Expand(Archive({custom, Member("after.txt", Bytes("after"))}));
    EXPECT_EQ(Content("c.txt"), "hello");
    EXPECT_EQ(Content("after.txt"), "after");

    // Without a handler nothing is read or written, and the checksum fails.
    Archiver().OnExpand = nullptr;
    // The output file is created all the same, which is why the content afterwards is empty and
    // not missing.
    EXPECT_THROW(Expand(Archive({custom})), EBadChecksum);
    EXPECT_EQ(Content("c.txt"), "");
}

TEST_P(ArchiverFiles, RootedTargetPathIsUsedAsGivenAndRelativeOnesResolveAgainstTheCurrentDirectory) {
    Archiver().SetTargetPath("");
    EXPECT_EQ(Archiver().TargetPath(), "");
    // Comes after SetTargetPath(""), so the file landing here shows that an empty target is
    // resolved when expanding and not when it is set.
    ASSERT_TRUE(System().SetCurrentDirectory(Path("")));
    Expand(Archive({Member("here.txt", Bytes("h"))}));
    EXPECT_EQ(Content("here.txt"), "h");
    // An ending backslash is kept and a missing one is added, so both spellings give the same
    // TargetPath.
    Archiver().SetTargetPath(Path("out\\"));
    EXPECT_EQ(Archiver().TargetPath(), Path("out\\"));
    Archiver().SetTargetPath(Path("out"));
    EXPECT_EQ(Archiver().TargetPath(), Path("out\\"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ArchiverFiles, ::testing::ValuesIn(test::FileMachines()), test::NameOfMachine());

// Sharing modes are Windows matters: POSIX files do not lock.
class ArchiverWindowsFiles : public ArchiverFiles {};

TEST_P(ArchiverWindowsFiles, ArchiveFileIsOpenedExclusivelyAndClosedAfterwards) {
    const auto archive = Archive({Member("a.txt", Bytes("a"))});
    PutFile(System(), ArchivePath(), archive);
    {
        // Even a reader that denies nothing to others is enough to block the exclusive open. The
        // enclosing braces close the holder before the archive is opened again below.
        const auto holder = System().OpenFile(ArchivePath(), sys::FileAccess::Read, sys::FileShare::DenyNone,
                                              sys::FileCreate::OpenExisting);
        ASSERT_TRUE(holder);
        EXPECT_THAT(MessageOf<sys::EFOpenError>([&] { Archiver().ExpandArchive(ArchivePath(), nullptr); }),
                    HasSubstr("Cannot open file " + ArchivePath()));
        ScanList list;
        EXPECT_THROW(Archiver().ScanArchive(ArchivePath(), list), sys::EFOpenError);
    }
    EXPECT_THROW(Archiver().ExpandArchive(Path("missing.arc"), nullptr), sys::EFOpenError);
    // After a failed walk the archive is closed again.
    EXPECT_THROW(Expand(Archive({Member("a.txt", Bytes("a"))}, RawHeader{"???"})), EUnrecognizedCompressionMethod);
    // Windows refuses to delete a file while it is open without delete sharing, so success here
    // means that the handle was released although the walk raised.
    EXPECT_TRUE(System().DeleteFile(ArchivePath()));
}

// A separate suite over the Windows machines: only the tests declared for ArchiverWindowsFiles run
// here, not those of the base class again.
INSTANTIATE_TEST_SUITE_P(Backends, ArchiverWindowsFiles, ::testing::ValuesIn(test::WindowsMachines()),
                         test::NameOfMachine());

// --- cases only the memory machine can stage ------------------------------------

struct MemoryArchiver : ::testing::Test {
    // Must come before archiver, which is initialized from it; members are initialized in the
    // order of declaration.
    sys::MemorySystem system;
    TArchiver archiver{system};

    void SetUp() override {
        system.CreateDirectory("C:\\t");
        archiver.SetTargetPath("C:\\t");
    }
    // The archive is a memory stream and is not put on the system. The free space and the injected
    // create faults therefore concern the expanded files alone.
    void Expand(const std::vector<std::uint8_t>& archive) {
        sys::MemoryStream stream(archive);
        archiver.ExpandArchiveStream(stream, nullptr);
    }
};

TEST_F(MemoryArchiver, SpaceForFileCountsFreeSpaceAndTheFileItReplaces) {
    EXPECT_EQ(archiver.SpaceForFile("C:\\t\\a.txt"), 2147483647);  // no check asked for
    archiver.CheckSpaceBeforeExpand = true;
    EXPECT_EQ(archiver.SpaceForFile("C:\\t\\a.txt"), 2147483647);  // more than fits the figure
    // From here on the free space is a small known number, and the figure follows it instead of
    // standing at the 32-bit maximum.
    system.SetFreeSpace(1000);
    EXPECT_EQ(archiver.SpaceForFile("C:\\t\\a.txt"), 1000);
    EXPECT_EQ(archiver.SpaceForFile("a.txt"), 1000);  // the current directory's drive
    system.PutFile("C:\\t\\a.txt", std::string(300, 'x'));
    // Read again, because the file just put there may have used some of the 1000 bytes. The
    // replaced file's 300 bytes are added to what is free now, and it is found in spite of the
    // different case.
    const auto free = static_cast<std::int32_t>(*system.FreeDiskSpace("C:\\"));
    EXPECT_EQ(archiver.SpaceForFile("c:\\t\\A.TXT"), free + 300);
    EXPECT_EQ(archiver.SpaceForFile("C:\\t"), free);  // a directory is not replaced
    // A query that fails gives the maximum, so an unknown amount of space does not stop an
    // expansion.
    EXPECT_EQ(archiver.SpaceForFile("Q:\\nowhere"), 2147483647);  // the query fails
}

// Six bytes do not fit into five, but exactly five do. The check comes before the create, so the
// refused member leaves no file.
TEST_F(MemoryArchiver, NotEnoughSpaceStopsBeforeTheFileIsCreated) {
    archiver.CheckSpaceBeforeExpand = true;
    system.SetFreeSpace(5);
    EXPECT_EQ(MessageOf<EInsufficientDiskSpace>([&] { Expand(Archive({Member("big.txt", Bytes("123456"))})); }),
              "Not enough disk space to expand C:\\t\\big.txt");
    EXPECT_FALSE(system.FileBytes("C:\\t\\big.txt"));
    Expand(Archive({Member("fits.txt", Bytes("12345"))}));
    EXPECT_EQ(system.FileBytes("C:\\t\\fits.txt"), "12345");
}

TEST_F(MemoryArchiver, DirectoryNameEndingInAColonFailsOnce) {
    // Such a text is not its own parent; walking up from it must end.
    EXPECT_THROW(archiver.MakeDirectoryPath("C:\\t\\x\\bad:"), sys::EInOutError);
}

// The medium refusing a write ends the expansion with the file's name, and
// the partial file goes.
TEST_F(MemoryArchiver, AFailedWriteNamesTheFileAndLeavesNoPartialFile) {
    system.FailNext(sys::Fault::Write, "w.txt", 2);
    EXPECT_EQ(MessageOf<sys::EWriteError>([&] { Expand(Archive({Member("w.txt", Bytes("data"))})); }),
              "Cannot write file C:\\t\\w.txt. A fault was injected for a test");
    // Unlike a bad checksum in an unlocked member, which leaves its file in place, a failed write
    // removes it.
    EXPECT_FALSE(system.GetAttributes("C:\\t\\w.txt"));
}

TEST_F(MemoryArchiver, FailedCreateSkipsTheMemberOrRaises) {
    // The fault hits the first create only, so a.txt is skipped and b.txt still expands; it has to
    // be set again for the second half.
    system.FailNext(sys::Fault::Create);
    Expand(Archive({Member("a.txt", Bytes("a")), Member("b.txt", Bytes("b"))}));
    EXPECT_FALSE(system.FileBytes("C:\\t\\a.txt"));
    EXPECT_EQ(system.FileBytes("C:\\t\\b.txt"), "b");
    archiver.ExceptionOnFileError = true;
    system.FailNext(sys::Fault::Create);
    EXPECT_THROW(Expand(Archive({Member("a.txt", Bytes("a"))})), sys::EFCreateError);
}

}  // namespace
}  // namespace zuv::archive
