// Reading whole sets through TSegExpander: round trips through the set
// writer, segment boundaries anywhere, the questions asked for missing and
// wrong segments, the mount prompt, the owner's edits of the catalogue,
// progress, and the failures with their messages. Working files must be
// gone after every run.
#include "media/seg_expander.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/errors.h"
#include "media/media_fixture.h"
#include "media/seg_error.h"
#include "shell/path_parts.h"
#include "sys/dos_time.h"

namespace zuv::media {
namespace {

using archive::coLZH;
using archive::coLZH5;
using archive::coNone;
using archive::coRLE;
using test::Blob;
using test::Bytes;
using test::Concat;
using test::Patterned;
using test::RawArchive;
using test::SetDir;
using test::SetMachine;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Ends both messages that let the user retry: the one for a segment that cannot be found and the
// one for a segment with the wrong number. Failures that end the expansion at once do not carry
// it.
const std::string Located = "\n\rCorrect and then press OK, or Cancel to abort";

// The message of the exception of type E that action ends with.
template <typename E = Exception>
std::string MessageOf(const std::function<void()>& action) {
    // Only E and types derived from it are caught; anything else passes through and fails the
    // calling test. The fallback text matches no expected message, so an action that wrongly
    // succeeds shows up as an ordinary string mismatch.
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

// The message of the ESegError an expansion ends with.
std::string SegErrorOf(TSegExpander& expander) {
    return MessageOf<ESegError>([&] { expander.ExpandAll(); });
}

// storedName is the name relative to the template's directory, as it stands in the archive; the
// tests put the directory in front of it to find the expanded file.
struct MemberData {
    std::string storedName;
    Blob data;
    archive::TCompressionMethod method;
    std::uint16_t attributes = sys::attr::Archive;
};

// Two archives with members of awkward sizes, coded with method unless a
// member says otherwise.
std::vector<std::pair<std::string, std::vector<MemberData>>> SampleContent(archive::TCompressionMethod method) {
    // The sizes sit around the 8192-byte copy block: nothing at all, one byte, exactly one block,
    // and 20000 bytes, which is two blocks and a remainder of 3616. lib.dll is stored whatever the
    // method, so the second archive stays above 100000 bytes even when the rest is coded smaller.
    // The tests call this once to build the set and again to compare, so it must return the same
    // content each time.
    return {
        {"C:\\app\\*.*",
         {{"readme.txt", Bytes("Read me first.\r\n"), method},
          {"data\\big.bin", Patterned(20000, 3), method, sys::attr::Archive | sys::attr::ReadOnly},
          {"empty.dat", {}, method},
          {"exact.bin", Patterned(8192, 5), method}}},
        {"C:\\app\\sys\\",
         {{"lib.dll", Patterned(100000, 7), coNone}, {"one.txt", Bytes("x"), method}}},
    };
}

std::vector<SetArchive> SampleArchives(SetMachine& machine, archive::TCompressionMethod method, std::int32_t key,
                                       std::int32_t lockLevel) {
    std::vector<SetArchive> archives;
    for (const auto& [templateText, members] : SampleContent(method)) {
        SetArchive archive;
        archive.templateText = templateText;
        // The longest stored name, data\big.bin, has 12 characters, so each name fits a 20-byte
        // listing record with room for nul padding.
        archive.recordLength = 20;
        archive.method = method;
        archive.key = key;
        archive.lockLevel = lockLevel;
        for (const auto& m : members) archive.members.push_back(machine.Member(m.storedName, m.data, m.method, m.attributes));
        archives.push_back(archive);
    }
    return archives;
}

const archive::TCompressionMethod Methods[] = {coNone, coRLE, coLZH, coLZH5};

// Four methods, three locks and three segment sizes make 36 sets, each written and read back on
// its own.
TEST(SegExpander, SetsReadBackByteExactlyForEveryMethodKeyAndSegmentSize) {
    struct Lock {
        std::int32_t key, level;
    };
    // Key 0 stands for an unlocked set. One of the other keys is negative, so the sign has to
    // survive the way through writer and reader as well.
    const Lock locks[] = {{0, 0}, {0x1234567, 2}, {-99, 1}};
    // A segment starts with an 8-byte id header, so 100-byte segments carry 92 bytes of the stream
    // each and cut through headers and names. lib.dll alone then needs 1087 segments, which takes
    // the file names past disk.999 to four digits. The largest size holds the whole set in one
    // segment.
    const std::int64_t segmentSizes[] = {100, 16384, 1440000};
    for (const auto method : Methods) {
        for (const auto lock : locks) {
            for (const auto segmentSize : segmentSizes) {
                SCOPED_TRACE("method " + std::to_string(method) + ", key " + std::to_string(lock.key) +
                             ", segments of " + std::to_string(segmentSize));
                // A new machine for each combination: files expanded by an earlier round would
                // otherwise satisfy the comparisons of this one.
                SetMachine machine;
                const auto segments = machine.Build(SampleArchives(machine, method, lock.key, lock.level), segmentSize);
                for (const auto& segment : segments) EXPECT_LE(machine.File(segment)->size(), segmentSize);

                auto& expander = machine.Expander();
                expander.Key = lock.key;
                expander.ExpandAll();
                // A completed run replaces SegSource with the templates of the archives, in
                // catalogue order.
                EXPECT_EQ(expander.SegSource(), (std::vector<std::string>{"C:\\app\\*.*", "C:\\app\\sys\\"}));
                for (const auto& [templateText, members] : SampleContent(method)) {
                    for (const auto& m : members) {
                        const std::string path = shell::ExtractFilePath(templateText) + m.storedName;
                        EXPECT_EQ(machine.File(path), m.data) << path;
                        const auto found = machine.system.FindFiles(path, sys::attr::AnyFile);
                        ASSERT_EQ(found.size(), 1u) << path;
                        // A packed DOS date and time: 0x2ACF is 2001-06-15 and 0x53C0 is 10:30:00.
                        // The time must come from the member's record, not from the moment of
                        // expansion.
                        EXPECT_EQ(found[0].lastWrite, 0x2ACF53C0u);
                        // The mask keeps the six classic DOS attribute bits, so a higher bit
                        // reported by the file system does not spoil the comparison.
                        EXPECT_EQ(found[0].attributes & 0x3F, m.attributes) << path;
                    }
                }
                // Empty members go first, so that the archive's total does
                // not end the walk before them.
                EXPECT_THAT(expander.SegArcList.Items(0).FileNames,
                            ElementsAre("C:\\app\\empty.dat", "C:\\app\\readme.txt", "C:\\app\\data\\big.bin",
                                        "C:\\app\\exact.bin"));
                EXPECT_THAT(machine.TempFiles(), IsEmpty());
                // ExpandAll clears the target path when it succeeds. After a failure it still
                // names the last directory used, and ExpandSet on its own leaves it set too.
                EXPECT_EQ(expander.TargetPath(), "");

                // Adding one gives 0x1234568 or -98, so the wrong key is never 0 and the set is
                // still treated as locked. The run that throws must also remove its working files.
                if (lock.key != 0 && method != coNone) {
                    expander.Key = lock.key + 1;
                    EXPECT_THROW(expander.ExpandAll(), archive::EInvalidKey);
                    EXPECT_THAT(machine.TempFiles(), IsEmpty());
                }
            }
        }
    }
}

TEST(SegExpander, ReadsTheStreamCutAtAnyByteAndThroughEmptySegments) {
    // The stream is free of segment id headers; WriteSegments cuts it up and gives each piece its
    // own. Cutting after every byte therefore splits each header, template and data block at each
    // possible place.
    const Blob stream = test::RawSetStream({{"C:\\a\\", {{"one.txt", Bytes("first")}}},
                                            {"C:\\b\\", {{"two.txt", Bytes("second")}}}});
    // Both ends count: at 0 the first segment carries no stream bytes, and at stream.size() it
    // carries them all.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        // The entries are the lengths of the segments before the last one. {cut, 0} puts a segment
        // with nothing but its id header in the middle, and the reader has to go on to the third
        // without taking it for the end of the set.
        for (const auto& cuts : {std::vector<std::size_t>{cut}, std::vector<std::size_t>{cut, 0}}) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " into " + std::to_string(cuts.size() + 1) + " segments");
            SetMachine machine;
            test::WriteSegments(machine.system, SetDir, stream, cuts);
            std::vector<std::string> events;
            auto& expander = machine.Expander();
            expander.OnSegBefore = [&](TSegMode mode, const std::string& name, std::uint16_t number) {
                EXPECT_EQ(mode, smExpand);
                events.push_back("before " + name + " " + std::to_string(number));
            };
            expander.OnSegAfter = [&](TSegMode mode, const std::string& name, std::uint16_t number) {
                EXPECT_EQ(mode, smExpand);
                events.push_back("after " + name + " " + std::to_string(number));
            };
            expander.ExpandAll();
            EXPECT_EQ(machine.File("C:\\a\\one.txt"), Bytes("first"));
            EXPECT_EQ(machine.File("C:\\b\\two.txt"), Bytes("second"));
            // The last segment's end is never reached for more bytes, so a
            // set that fits its first segment never opens the others.
            const std::size_t opened = cut == stream.size() ? 1 : cuts.size() + 1;
            // A segment's after event comes only when the reader leaves it for the next one. With
            // cuts of 10 and 0 the list is before 1, after 1, before 2, after 2, before 3, and the
            // last segment opened has no after event.
            std::vector<std::string> expected;
            for (std::size_t n = 1; n <= opened; ++n) {
                if (n > 1) expected.push_back("after disk.00" + std::to_string(n - 1) + " " + std::to_string(n - 1));
                expected.push_back("before disk.00" + std::to_string(n) + " " + std::to_string(n));
            }
            EXPECT_EQ(events, expected);
        }
    }
}

TEST(SegExpander, EventsComeInTheOrderOfTheStream) {
    SetMachine machine;
    // lib.dll is stored, so its 100000 bytes do not fit in two segments of 39992 stream bytes and
    // the set runs to a third. The first archive ends inside disk.001, which is why its event
    // precedes the first change of segment.
    machine.Build(SampleArchives(machine, coRLE, 0, 0), 40000);
    std::vector<std::string> events;
    auto& expander = machine.Expander();
    expander.OnSegBefore = [&](TSegMode, const std::string& name, std::uint16_t) { events.push_back("before " + name); };
    expander.OnSegAfter = [&](TSegMode, const std::string& name, std::uint16_t) { events.push_back("after " + name); };
    // The catalogue is handed over once, after all scan headers and listings have been read and
    // before the first member is expanded, so this is the point where an owner can still change
    // what will be expanded.
    expander.OnSegBeforeExpand = [&](TSegArcList& list) { events.push_back("catalogue of " + std::to_string(list.Count())); };
    // The handler gets the full target path, not the stored name, and gets it by reference.
    expander.OnCheckFile = [&](std::string& path, archive::TCProcessMode mode) {
        EXPECT_EQ(mode, archive::pmExpand);
        events.push_back("file " + path);
    };
    expander.OnSegAfterArchive = [&](const TSegArcHeader& header, const std::string& templateText) {
        EXPECT_EQ(header.Id, ArchiveHeaderTag);
        // The archive's data is still at hand for the owner.
        EXPECT_EQ(static_cast<std::int64_t>(machine.File(expander.TempArchive())->size()), header.ArcSize);
        events.push_back("archive " + std::to_string(header.Sequence) + " " + templateText);
    };
    expander.ExpandAll();
    // An archive's data is copied out whole before its members are expanded.
    EXPECT_THAT(events, ElementsAre("before disk.001", "catalogue of 2", "file C:\\app\\empty.dat",
                                    "file C:\\app\\readme.txt", "file C:\\app\\data\\big.bin",
                                    "file C:\\app\\exact.bin", "archive 0 C:\\app\\*.*", "after disk.001",
                                    "before disk.002", "after disk.002", "before disk.003",
                                    "file C:\\app\\sys\\lib.dll", "file C:\\app\\sys\\one.txt",
                                    "archive 1 C:\\app\\sys\\"));
    // The owner's handlers are back and the listing archives never reached them.
    EXPECT_TRUE(expander.OnCheckFile);
}

// The stored members add up to 128209 bytes and a segment carries 59992 bytes of stream, so the
// set takes three segments. The first archive fits in disk.001 while lib.dll reaches into
// disk.003, so a run that lacks either later segment stops inside the second archive.
struct ThreeSegments {
    SetMachine machine;
    std::vector<std::string> segments;
    std::vector<std::string> before;

    ThreeSegments() {
        segments = machine.Build(SampleArchives(machine, coNone, 0, 0), 60000);
        // A constructor cannot use ASSERT_EQ, which returns from a void function, so a wrong count
        // is reported here but does not stop the test.
        EXPECT_EQ(segments.size(), 3u);
        // The handler holds this, so the object must not be copied or moved once it is built. It
        // is called for each attempt to open a segment, failed ones included, so before also
        // counts the retries. Tests must not replace OnSegBefore if they rely on that list.
        machine.Expander().OnSegBefore = [this](TSegMode, const std::string& name, std::uint16_t) {
            before.push_back(name);
        };
    }
    // Takes a segment file away and returns its bytes.
    Blob Remove(int index) {
        // The bytes are copied before the file is deleted, so that a test can put them back later.
        // The segment must exist, since the result of File is dereferenced without a check.
        Blob bytes = *machine.File(segments[index]);
        machine.system.DeleteFile(segments[index]);
        return bytes;
    }
    void Put(int index, const Blob& bytes) { test::PutFile(machine.system, segments[index], bytes); }
};

TEST(SegExpander, MissingSegmentIsAskedForUntilFoundOrCancelled) {
    {
        ThreeSegments set;
        const Blob second = set.Remove(1);
        set.machine.prompts.AnswerMessage(ui::ModalResult::Ok);  // not there yet: asked again
        // The action runs as the message is answered, which stands for the user putting the disk
        // in before pressing OK. The next attempt then finds the file.
        set.machine.prompts.AnswerMessage(ui::ModalResult::Ok, [&] { set.Put(1, second); });
        set.machine.Expander().ExpandAll();
        EXPECT_THAT(set.machine.prompts.messages,
                    ElementsAre("Unable to locate \"disk.002\" on this segment!" + Located,
                                "Unable to locate \"disk.002\" on this segment!" + Located));
        EXPECT_THAT(set.machine.prompts.kinds, ElementsAre(ui::MessageKind::Error, ui::MessageKind::Error));
        // disk.002 is tried three times: once before each of the two messages and once more after
        // the file has come back. The retry starts with the open event again.
        EXPECT_THAT(set.before, ElementsAre("disk.001", "disk.002", "disk.002", "disk.002", "disk.003"));
        EXPECT_EQ(set.machine.File("C:\\app\\sys\\lib.dll"), Patterned(100000, 7));
    }
    // Index 1 is a segment in the middle of the stream and index 2 is the last one; cancelling
    // must end both cases the same way.
    for (const int missing : {1, 2}) {
        SCOPED_TRACE(missing);
        ThreeSegments set;
        set.Remove(missing);
        set.machine.prompts.AnswerMessage(ui::ModalResult::Cancel);
        EXPECT_EQ(SegErrorOf(set.machine.Expander()), "(TSegArchiver) Operation aborted by user");
        EXPECT_THAT(set.machine.TempFiles(), IsEmpty());
        // Nothing is left open: the set can be opened exclusively again.
        EXPECT_TRUE(set.machine.system.OpenFile(set.segments[0], sys::FileAccess::Read, sys::FileShare::Exclusive,
                                                sys::FileCreate::OpenExisting));
    }
}

TEST(SegExpander, SegmentWithAnotherNumberIsAWrongDisk) {
    ThreeSegments set;
    const Blob second = set.Remove(1);
    // The file has the right name and a valid id header, so only the number inside gives it away:
    // the reader wants 2 and finds 3.
    set.Put(1, *set.machine.File(set.segments[2]));  // disk.002 holds segment 3
    set.machine.prompts.AnswerMessage(ui::ModalResult::Ok, [&] { set.Put(1, second); });
    set.machine.Expander().ExpandAll();
    EXPECT_THAT(set.machine.prompts.messages, ElementsAre("Incorrect segmented mounted!" + Located));
    // one.txt belongs to the archive whose template is C:\app\sys\, so it must not turn up in the
    // directory of the first archive.
    EXPECT_EQ(set.machine.File("C:\\app\\one.txt"), std::nullopt);
    EXPECT_EQ(set.machine.File("C:\\app\\sys\\one.txt"), Bytes("x"));
}

TEST(SegExpander, SegmentThatIsNoSegmentFailsAtOnce) {
    // Each of these is either shorter than the 8-byte id header or starts with another tag than
    // SSeg. The last is a file that exists but is empty, which is not the same as a missing one
    // and brings no question.
    const Blob notSegments[] = {Bytes("SSeg\0"), Bytes("SSe"), Bytes("XSeg\0\0\x02\0 and more"), {}};
    // Index 0 is the first segment to be opened and index 1 one that is reached while an archive
    // is being copied; neither may lead to a retry.
    for (const int index : {0, 1}) {
        for (const auto& bytes : notSegments) {
            ThreeSegments set;
            set.Put(index, bytes);
            EXPECT_EQ(SegErrorOf(set.machine.Expander()), "(TSegArchiver) Stream open failed");
            EXPECT_THAT(set.machine.prompts.messages, IsEmpty());
            EXPECT_THAT(set.machine.TempFiles(), IsEmpty());
        }
    }
}

TEST(SegExpander, StreamEndingEarlyAsksForTheSegmentAfterTheLast) {
    ThreeSegments set;
    // The first two segments carry 119984 bytes of stream and lib.dll ends beyond that, so the
    // reader still needs data when disk.002 runs out and turns to number 3.
    set.Remove(2);
    set.machine.prompts.AnswerMessage(ui::ModalResult::Cancel);
    EXPECT_EQ(SegErrorOf(set.machine.Expander()), "(TSegArchiver) Operation aborted by user");
    EXPECT_THAT(set.machine.prompts.messages, ElementsAre("Unable to locate \"disk.003\" on this segment!" + Located));
}

TEST(SegExpander, MountPromptAsksForEveryDirectoryAndKeepsTheTypedOne) {
    SetMachine machine;
    const auto segments = machine.Build(SampleArchives(machine, coNone, 0, 0), 100000);
    ASSERT_EQ(segments.size(), 2u);
    for (int n = 0; n < 2; ++n) {
        // Each segment goes to a directory of its own and leaves the set directory, so only the
        // directories typed at the prompt can lead to it.
        machine.Put("C:\\Disk" + std::to_string(n + 1) + "\\disk.00" + std::to_string(n + 1), *machine.File(segments[n]));
        machine.system.DeleteFile(segments[n]);
    }
    int repaints = 0;
    // This expander is built directly instead of taken from the machine, because the repaint
    // callback is passed to the constructor. SegPopUp is not set here, since it is true by
    // default.
    TSegExpander expander(machine.system, machine.prompts, [&] { ++repaints; });
    expander.SetSegBaseName("DISK");
    expander.SetSegDir(SetDir);
    expander.SetSegTmpDir(TempDir);
    std::vector<std::string> before;
    expander.OnSegBefore = [&](TSegMode, const std::string& name, std::uint16_t) { before.push_back(name); };
    // Answers are taken in the order they are queued. The empty one and C:\Disk1 serve segment 1;
    // C:\Disk1 and C:\Disk2 serve segment 2, with the OK to the message between them. That makes
    // four queries but a single message.
    machine.prompts.AnswerQuery("");  // empty: asked again
    machine.prompts.AnswerQuery("C:\\Disk1");
    machine.prompts.AnswerQuery("C:\\Disk1");  // segment 2 is not there
    machine.prompts.AnswerMessage(ui::ModalResult::Ok);
    machine.prompts.AnswerQuery("C:\\Disk2");
    expander.ExpandAll();

    ASSERT_EQ(machine.prompts.queries.size(), 4u);
    const auto& q = machine.prompts.queries;
    EXPECT_EQ(q[0].caption, "Mount Segment #1");
    EXPECT_EQ(q[0].prompt, "Directory Path:");
    // SetSegDir stores the lower-case form, so the prompt first offers c:\set. An empty answer
    // leaves the directory alone, and the second query offers the same text.
    EXPECT_EQ(q[0].initialText, "c:\\set");
    EXPECT_EQ(q[1].initialText, "c:\\set");
    EXPECT_EQ(q[2].caption, "Mount Segment #2");
    EXPECT_EQ(q[2].initialText, "C:\\Disk1");  // as typed, not normalised
    EXPECT_EQ(q[3].initialText, "C:\\Disk1");
    EXPECT_THAT(machine.prompts.messages, ElementsAre("Unable to locate \"disk.002\" on this segment!" + Located));
    // The empty answer causes no attempt to open anything, so disk.001 appears once in spite of
    // its two queries.
    EXPECT_THAT(before, ElementsAre("disk.001", "disk.002", "disk.002"));
    EXPECT_EQ(expander.SegDir(), "C:\\Disk2");
    // Three repaints go with the three answers that named a directory; the empty answer adds none.
    EXPECT_EQ(repaints, 3);
    // The cursor is the default one while a query is up and the wait cursor once the call is over.
    // The cancelled run below has to end with the wait cursor as well.
    EXPECT_THAT(machine.prompts.cursorsAtQuery, ::testing::Each(ui::Cursor::Default));
    EXPECT_EQ(machine.prompts.GetCursor(), ui::Cursor::Wait);
    EXPECT_EQ(machine.File("C:\\app\\sys\\lib.dll"), Patterned(100000, 7));

    // Cancel ends the expansion; with no owner form the prompt still works.
    auto& ownerless = machine.Expander();
    ownerless.SegPopUp = true;
    machine.prompts.AnswerQuery(std::nullopt);
    EXPECT_EQ(SegErrorOf(ownerless), "(TSegArchiver) Operation aborted by user");
    EXPECT_EQ(machine.prompts.GetCursor(), ui::Cursor::Wait);
}

TEST(SegExpander, FixedExtensionTellsSegmentsApartByTheirNumberOnly) {
    SetMachine machine;
    const auto segments = machine.Build(SampleArchives(machine, coNone, 0, 0), 100000);
    for (int n = 0; n < 2; ++n) {
        machine.Put("C:\\d" + std::to_string(n + 1) + "\\disk.seg", *machine.File(segments[n]));
    }
    auto& expander = machine.Expander();
    expander.SegPopUp = true;
    // Only the first three characters are kept, so the extension becomes seg and both segments are
    // looked for as disk.seg. The name no longer tells them apart, which leaves the number in the
    // id header.
    expander.SetSegExt("segments");
    machine.prompts.AnswerQuery("C:\\d1");
    // The file is found this time, but it holds segment 1 where 2 is wanted. Hence the message
    // about the wrong disk and not the one about a missing file.
    machine.prompts.AnswerQuery("C:\\d1");  // the first disk again
    machine.prompts.AnswerMessage(ui::ModalResult::Ok);
    machine.prompts.AnswerQuery("C:\\d2");
    expander.ExpandAll();
    EXPECT_THAT(machine.prompts.messages, ElementsAre("Incorrect segmented mounted!" + Located));
    EXPECT_EQ(machine.File("C:\\app\\sys\\one.txt"), Bytes("x"));
}

std::vector<SetArchive> ThreeArchives(SetMachine& machine) {
    std::vector<SetArchive> archives;
    for (const std::string name : {"zero", "one", "two"}) {
        SetArchive archive;
        archive.templateText = "C:\\" + name + "\\";
        archive.method = coNone;
        archive.members = {machine.Member(name + ".txt", Bytes(name), coNone)};
        archives.push_back(archive);
    }
    return archives;
}

TEST(SegExpander, OwnerMayDropReorderAndNarrowTheCatalogue) {
    {
        SetMachine machine;
        machine.Build(ThreeArchives(machine), 16384);
        auto& expander = machine.Expander();
        // The entries left over still belong to sequence numbers 1 and 2, whatever their new
        // positions. The data of archive 0 is in the stream all the same and has to be passed over
        // to reach them.
        expander.OnSegBeforeExpand = [](TSegArcList& list) { list.Delete(0); };
        expander.ExpandAll();
        EXPECT_EQ(machine.File("C:\\zero\\zero.txt"), std::nullopt);
        EXPECT_EQ(machine.File("C:\\one\\one.txt"), Bytes("one"));
        EXPECT_EQ(expander.SegSource(), (std::vector<std::string>{"C:\\one\\", "C:\\two\\"}));
    }
    {
        SetMachine machine;
        machine.Build(ThreeArchives(machine), 16384);
        auto& expander = machine.Expander();
        expander.SetSegSource({"old"});
        // The stream is read forwards only. With entry 1 in front, archive 0 is passed over to
        // reach it, and its data is gone by the time its own entry comes up. An owner may
        // therefore drop entries but must leave the rest in ascending order.
        expander.OnSegBeforeExpand = [](TSegArcList& list) { list.Move(1, 0); };
        EXPECT_EQ(SegErrorOf(expander), "(TSegArchiver) Invalid Archive sequence number");
        EXPECT_EQ(machine.File("C:\\one\\one.txt"), Bytes("one"));
        EXPECT_EQ(machine.File("C:\\zero\\zero.txt"), std::nullopt);
        // SegSource is replaced only by a run that completes, so the value set before survives the
        // failure, although one archive has already been expanded.
        EXPECT_EQ(expander.SegSource(), std::vector<std::string>{"old"});
        EXPECT_EQ(expander.TargetPath(), "C:\\one\\");
        EXPECT_THAT(machine.TempFiles(), IsEmpty());
    }
    {
        SetMachine machine;
        machine.Build(ThreeArchives(machine), 16384);
        auto& expander = machine.Expander();
        expander.OnSegBeforeExpand = [](TSegArcList& list) {
            // An emptied list means that no member of the archive is wanted, not that all are.
            list.Items(0).FileNames.clear();
            // Names are matched without regard to case. The file still gets the spelling stored in
            // the archive, as the list checked below shows.
            list.Items(1).FileNames = {"ONE.TXT"};
            list.Items(2).FileNames = {"not-there.txt"};
        };
        expander.ExpandAll();
        EXPECT_EQ(machine.File("C:\\zero\\zero.txt"), std::nullopt);
        EXPECT_EQ(machine.File("C:\\one\\one.txt"), Bytes("one"));
        EXPECT_EQ(machine.File("C:\\two\\two.txt"), std::nullopt);
        // After the run FileNames holds the full paths of the members that were expanded. A name
        // that matches no member is no error; it is simply missing from the result.
        EXPECT_THAT(expander.SegArcList.Items(1).FileNames, ElementsAre("C:\\one\\one.txt"));
        EXPECT_THAT(expander.SegArcList.Items(2).FileNames, IsEmpty());
    }
}

TEST(SegExpander, SetWithoutArchivesExpandsNothing) {
    SetMachine machine;
    machine.Build({});
    auto& expander = machine.Expander();
    expander.SetSegSource({"old"});
    bool catalogueSeen = false;
    // The handler is called for an empty catalogue too, so an owner can depend on it once the
    // headers have been read.
    expander.OnSegBeforeExpand = [&](TSegArcList& list) { catalogueSeen = list.Count() == 0; };
    expander.ExpandAll();
    EXPECT_TRUE(catalogueSeen);
    EXPECT_EQ(expander.SegArcList.Count(), 0u);
    EXPECT_THAT(expander.SegSource(), IsEmpty());
}

// One archive whose data is exactly arcSize bytes: one stored member.
Blob SetOfArchiveSize(std::size_t arcSize) {
    // The archive header takes 21 bytes, the member's record 25 and the name p.bin 5. arcSize must
    // be at least 51, because the subtraction is unsigned and would wrap round to a huge size.
    const std::size_t overhead = 21 + 25 + 5;
    return test::RawSetStream({{"C:\\p\\", {{"p.bin", Blob(arcSize - overhead, 0)}}}});
}

TEST(SegExpander, ProgressIsTheWholePercentageOfTheArchiveCopied) {
    {
        SetMachine machine;
        test::WriteSegments(machine.system, SetDir, SetOfArchiveSize(20000), {});
        std::vector<std::int32_t> figures;
        auto& expander = machine.Expander();
        expander.OnSegShowProgress = [&](std::int32_t percentage) { figures.push_back(percentage); };
        expander.ExpandAll();
        // One figure follows each block of 8192 bytes, cut down to a whole number: 819200 / 20000
        // gives 40, 1638400 / 20000 gives 81, and the last, shorter block brings it to 100.
        EXPECT_THAT(figures, ElementsAre(40, 81, 100));
    }
    {
        // Above 21474836 bytes the figure overflows 32 bits before the division.
        const std::int64_t size = 25000000;
        SetMachine machine;
        test::WriteSegments(machine.system, SetDir, SetOfArchiveSize(size), {});
        std::vector<std::int32_t> figures;
        auto& expander = machine.Expander();
        expander.OnSegShowProgress = [&](std::int32_t percentage) { figures.push_back(percentage); };
        expander.OnCheckFile = [](std::string& path, archive::TCProcessMode) { path.clear(); };
        expander.ExpandAll();
        // 25000000 bytes make 3051 full blocks and one of 6208 bytes, so 3052 figures are
        // expected.
        ASSERT_EQ(figures.size(), static_cast<std::size_t>((size + 8191) / 8192));
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const std::int64_t copied = std::min<std::int64_t>(static_cast<std::int64_t>(i + 1) * 8192, size);
            ASSERT_EQ(figures[i], copied * 100 / size) << i;
        }
        EXPECT_EQ(figures.front(), 0);
        EXPECT_EQ(figures.back(), 100);
    }
}

TEST(SegExpander, ListingRecordsGiveOneNameEachShortLastOneIncluded) {
    SetMachine machine;
    // With 10-byte records this reads as a.txt padded with nuls, a record of blanks that gives an
    // empty name, and a last record of only 5 bytes that still counts as c.txt.
    const Blob listing = Concat({Bytes("a.txt"), Blob(5, 0), Bytes("          "), Bytes("c.txt")});
    const Blob archive = test::ArchiveBytes({{"a.txt", Bytes("A")}, {"c.txt", Bytes("C")}, {"b.txt", Bytes("B")}});
    const Blob stream = Concat({test::SegHeaderBytes(2),
                                test::ScanBytes("C:\\l\\", 10, test::ListingArchiveBytes(listing), 0x5A),
                                // A read-only listing file is a working file all the same.
                                test::ScanBytes("readme", 10,
                                                test::ListingArchiveBytes(Concat({Blob{0}, Bytes("zzzz")}),
                                                                          sys::attr::ReadOnly | sys::attr::Archive)),
                                test::ArcBytes(0, archive), test::ArcBytes(1, test::ArchiveBytes({{"x", Bytes("x")}}))});
    test::WriteSegments(machine.system, SetDir, stream, {});
    auto& expander = machine.Expander();
    std::vector<std::vector<std::string>> listed;
    expander.OnSegBeforeExpand = [&](TSegArcList& list) {
        // The names are copied inside the handler because the expansion later replaces them with
        // the full paths of what it wrote.
        for (std::size_t i = 0; i < list.Count(); ++i) listed.push_back(list.Items(i).FileNames);
        EXPECT_EQ(list.Items(0).ScanByte, 0x5A);
        EXPECT_EQ(list.Items(1).TemplateDir, "");
    };
    expander.ExpandAll();
    EXPECT_THAT(listed, ElementsAre(ElementsAre("a.txt", "", "c.txt"), ElementsAre("")));
    EXPECT_EQ(machine.File("C:\\l\\a.txt"), Bytes("A"));
    EXPECT_EQ(machine.File("C:\\l\\c.txt"), Bytes("C"));
    // b.txt is in the archive but not in the listing. The listing decides what is expanded, and
    // its empty name does not match b.txt either.
    EXPECT_EQ(machine.File("C:\\l\\b.txt"), std::nullopt);
    EXPECT_THAT(machine.TempFiles(), IsEmpty());
}

TEST(SegExpander, DamagedSetsFailWithTheirMessageAndLeaveNoWorkingFile) {
    const Blob goodListing = test::ListingArchiveBytes(test::ListingFile({"f.txt"}, 8));
    const Blob goodArchive = test::ArchiveBytes({{"f.txt", Bytes("data")}});
    const auto set = [&](const Blob& scan, const Blob& arc) { return Concat({test::SegHeaderBytes(1), scan, arc}); };
    const Blob goodScan = test::ScanBytes("C:\\f\\", 8, goodListing);
    const Blob goodArc = test::ArcBytes(0, goodArchive);
    // bytes is taken by value, so the good scan and archive stay intact for the other cases. The
    // replacement overwrites in place and must end within the bytes, since nothing grows.
    const auto patched = [](Blob bytes, std::size_t at, const Blob& with) {
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    // An RLE listing whose checksum does not match what it decodes to.
    Blob badListing = test::ArchiveBytes({{"disk.$L$", test::ListingFile({"f.txt"}, 8), coRLE}});
    // The record follows the 21-byte archive header and its checksum starts at offset 17. Flipping
    // one bit of the lowest byte makes it differ from the right value for certain.
    badListing[21 + 17] ^= 1;

    Blob cutShort = set(goodScan, goodArc);
    // The header now promises one byte more than the stream holds, so the reader asks for a second
    // segment instead of reporting damage.
    cutShort.pop_back();

    struct Case {
        std::string what;
        Blob stream;
        std::string message;  // empty: the set is incomplete
    };
    // Scan header offsets: tag 0, TemplateLength 6, RecordLength 9, ListSize 13. Archive header
    // offsets: tag 0, Sequence 6, data from 16 on. Values are little-endian, so 01 20 is 0x2001,
    // or 8193, one above the limit.
    const Case cases[] = {
        {"segment header", patched(set(goodScan, goodArc), 0, Bytes("SHdx")), "(TSegArchiver) Invalid Segment Header ID"},
        {"scan header", set(patched(goodScan, 3, Bytes("N")), goodArc), "(TSegArchiver) Invalid Scan ID Header"},
        {"template length", set(patched(goodScan, 6, {0x01, 0x20}), goodArc),
         "(TSegArchiver) Invalid Scan Header: TemplateLength 8193 is above 8192"},
        {"record length 0", set(patched(goodScan, 9, {0, 0, 0, 0}), goodArc),
         "(TSegArchiver) Invalid Scan Header: RecordLength 0 is not between 1 and 8192"},
        {"record length 8193", set(patched(goodScan, 9, {0x01, 0x20, 0, 0}), goodArc),
         "(TSegArchiver) Invalid Scan Header: RecordLength 8193 is not between 1 and 8192"},
        {"list size", set(patched(goodScan, 13, {0xFF, 0xFF, 0xFF, 0xFF}), goodArc),
         "(TSegArchiver) Invalid Scan Header: ListSize -1 is negative"},
        {"empty listing archive", set(test::ScanBytes("C:\\f\\", 8, {}), goodArc),
         "(TSegArchiver) Invalid listing archive: it yields no listing file"},
        {"listing archive of a header only", set(test::ScanBytes("C:\\f\\", 8, test::ArchiveBytes({})), goodArc),
         "(TSegArchiver) Invalid listing archive: it yields no listing file"},
        {"listing checksum", set(test::ScanBytes("C:\\f\\", 8, badListing), goodArc),
         "Bad checksum during expansion -- data may be invalid"},
        {"archive header", set(goodScan, patched(goodArc, 0, Bytes("Sarc"))), "(TSegArchiver) Invalid Archive ID Header"},
        {"sequence", set(goodScan, patched(goodArc, 6, {1, 0})), "(TSegArchiver) Invalid Archive sequence number"},
        {"archive data", set(goodScan, patched(goodArc, 16, Bytes("XPIS"))), "Can't recognize compressed file header"},
        {"archive cut short", cutShort, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetMachine machine;
        test::WriteSegments(machine.system, SetDir, c.stream, {});
        if (c.message.empty()) {
            machine.prompts.AnswerMessage(ui::ModalResult::Cancel);
            EXPECT_EQ(MessageOf([&] { machine.Expander().ExpandAll(); }), "(TSegArchiver) Operation aborted by user");
            EXPECT_THAT(machine.prompts.messages, ElementsAre(StartsWith("Unable to locate \"disk.002\"")));
        } else {
            // The default exception type is used because some failures come up from the archive
            // code with messages that lack the TSegArchiver prefix.
            EXPECT_EQ(MessageOf([&] { machine.Expander().ExpandAll(); }), c.message);
        }
        EXPECT_THAT(machine.TempFiles(), IsEmpty());
        // This holds for the archive that is cut short as well, since its data must be copied out
        // whole before any member is written.
        EXPECT_EQ(machine.File("C:\\f\\f.txt"), std::nullopt);
    }
}

TEST(SegExpander, ExpandSetAloneLeavesTheLastTemplateDirectoryAsTarget) {
    SetMachine machine;
    machine.Build(ThreeArchives(machine));
    TSegArcList list;
    auto& expander = machine.Expander();
    // The catalogue goes into the caller's list here.
    expander.ExpandSet(list);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(expander.TargetPath(), "C:\\two\\");
    EXPECT_TRUE(expander.MakeDirectories);
    EXPECT_THAT(list.Items(2).FileNames, ElementsAre("C:\\two\\two.txt"));
}

}  // namespace
}  // namespace zuv::media
