// The set writer's refusals and its clean-up: a description the format
// cannot carry is refused before anything is written, and a build that
// fails half-way leaves neither segment files nor working files behind. A
// member that its coding would make larger is stored, and reads back.
#include "media/set_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/errors.h"
#include "media/media_fixture.h"
#include "support/sample_bytes.h"

namespace zuv::media {
namespace {

using archive::coNone;
using archive::coRLE;
using test::Blob;
using test::Bytes;
using test::SetDir;
using test::SetMachine;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Makes a description the writer accepts, so that a test changes just the part it is about.
// Archive and member both start as coRLE; the member carries its own method, which may differ from
// the archive's. A stored name passed in has to fit the 16-byte listing record, unless the refusal
// is what is being tested.
SetArchive OneMemberArchive(SetMachine& machine, const std::string& storedName = "a.txt", const Blob& data = Bytes("a")) {
    SetArchive archive;
    archive.templateText = "C:\\app\\";
    archive.recordLength = 16;
    archive.method = coRLE;
    archive.members = {machine.Member(storedName, data, coRLE)};
    return archive;
}

// Each case spoils one thing in an otherwise accepted description, so the refusal can be laid to
// that change.
TEST(SetBuilder, RefusesWhatAReaderCouldNotGiveBack) {
    struct Case {
        std::string what;
        std::function<void(SetArchive&, SetMachine&)> change;
        std::string message;
    };
    // The limits are probed one step outside: 8193 against 8192, 0 against 1, and the five
    // characters of "a.txt" against a record of 4. The NUL case passes the length 6 because the
    // string would otherwise end at the NUL and hold none. Messages count archives from 1.
    const Case cases[] = {
        {"long template", [](SetArchive& a, SetMachine&) { a.templateText.assign(8193, 'x'); },
         "archive 1: the template is longer than 8192 bytes"},
        {"NUL in template", [](SetArchive& a, SetMachine&) { a.templateText = std::string("C:\\a\0b", 6); },
         "archive 1: the template holds a NUL byte"},
        {"record length 0", [](SetArchive& a, SetMachine&) { a.recordLength = 0; },
         "archive 1: the listing record length must be between 1 and 8192"},
        {"record length 8193", [](SetArchive& a, SetMachine&) { a.recordLength = 8193; },
         "archive 1: the listing record length must be between 1 and 8192"},
        {"name too long", [](SetArchive& a, SetMachine&) { a.recordLength = 4; },
         "archive 1: the stored name \"a.txt\" does not fit a listing record of 4 bytes"},
        {"trailing blank",
         [](SetArchive& a, SetMachine& m) { a.members.push_back(m.Member("b.txt ", Bytes("b"), coNone)); },
         "the stored name \"b.txt \" does not fit"},
        {"no members", [](SetArchive& a, SetMachine&) { a.members.clear(); }, "archive 1 has no members"},
        {"only empty files",
         [](SetArchive& a, SetMachine& m) { a.members = {m.Member("e", {}, coNone), m.Member("f", {}, coRLE)}; },
         "archive 1 holds only empty files, which a reader would not expand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new machine for each case, so that files left by one case cannot fail the next.
        SetMachine machine;
        SetArchive archive = OneMemberArchive(machine);
        c.change(archive, machine);
        try {
            machine.Build({archive});
            // ADD_FAILURE lets the test go on to the directory checks and the remaining cases;
            // FAIL would leave the test here.
            ADD_FAILURE() << "built";
        } catch (const ESetBuildError& error) {
            EXPECT_THAT(error.Message(), HasSubstr(c.message));
        }
        EXPECT_THAT(machine.Entries(SetDir), IsEmpty());
        EXPECT_THAT(machine.Entries(test::BuildDir), IsEmpty());
    }
    SetMachine machine;
    EXPECT_THROW(machine.Build(std::vector<SetArchive>(65536)), ESetBuildError);
}

TEST(SetBuilder, FailureHalfWayRemovesEverythingWritten) {
    struct Case {
        std::string what;
        std::function<void(SetMachine&, std::vector<SetArchive>&)> arrange;
    };
    // The first two faults sit in the second archive, a[1], while the first archive is in order.
    // The 5000 free bytes of the last case are less than a single 16384-byte segment.
    const Case cases[] = {
        {"source gone", [](SetMachine& m, std::vector<SetArchive>& a) { m.system.DeleteFile(a[1].members[0].sourcePath); }},
        {"no encoder", [](SetMachine&, std::vector<SetArchive>& a) { a[1].members[0].method = archive::coCustom; }},
        {"disk full", [](SetMachine& m, std::vector<SetArchive>&) { m.system.SetFreeSpace(5000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetMachine machine;
        std::vector<SetArchive> archives = {OneMemberArchive(machine, "a.bin", test::Patterned(50000)),
                                            OneMemberArchive(machine, "b.bin", test::Patterned(50000, 9))};
        // Has to come after both archives are made: it deletes a source file that must exist
        // first, or changes a finished description.
        c.arrange(machine, archives);
        // Caught as the base Exception, because a missing source, a method without an encoder and
        // a full disk need not raise the same type.
        EXPECT_THROW(machine.Build(archives, 16384), Exception);
        EXPECT_THAT(machine.Entries(SetDir), IsEmpty());
        EXPECT_THAT(machine.Entries(test::BuildDir), IsEmpty());
    }
}

TEST(SetBuilder, StoresAMemberWhoseCodingDoesNotPayAndTheReaderExpandsIt) {
    SetMachine machine;
    const Blob noise = zuv::test::RandomBytes(100000, 3);
    const Blob patterned = test::Patterned(30000, 4);
    SetArchive archive = OneMemberArchive(machine, "noise.bin", noise);
    // The helper left coRLE in the archive and in its member, so both are changed.
    archive.method = archive::coLZH5;
    archive.members[0].method = archive::coLZH5;
    archive.members.push_back(machine.Member("patterned.bin", patterned, archive::coLZH5));
    const auto built = BuildSet(machine.system, {SetDir, "disk", 16384, test::BuildDir}, {archive});
    // Random bytes offer the coder nothing to shorten, so noise.bin is stored; patterned.bin gets
    // smaller and stays coded. Hence one member counted, not two.
    EXPECT_EQ(built.storedForSize, 1u);

    machine.Expander().ExpandAll();
    // The target path is the archive's template, "C:\app\", followed by the stored name.
    EXPECT_EQ(machine.File("C:\\app\\noise.bin"), noise);
    EXPECT_EQ(machine.File("C:\\app\\patterned.bin"), patterned);
    EXPECT_THAT(machine.TempFiles(), IsEmpty());
}

TEST(SetBuilder, SegmentsAreNumberedUpTo65535AndNoFurther) {
    SetMachine machine;
    // One payload byte per segment: 65535 segments hold 65535 bytes of stream.
    SetArchive archive = OneMemberArchive(machine, "big.bin", Blob(70000, 1));
    // Stored, not run-length coded: 70000 equal bytes would shrink to a few and never reach the
    // limit. As they are, they need 70000 segments, more than the 65535 allowed.
    archive.members[0].method = coNone;
    try {
        machine.Build({archive}, 9);
        ADD_FAILURE() << "built";
    } catch (const archive::EUnableToCompress& error) {
        EXPECT_THAT(error.Message(), HasSubstr("more than 65535 segments"));
    }
    EXPECT_THAT(machine.Entries(SetDir), IsEmpty());
}

}  // namespace
}  // namespace zuv::media
