// The preparing window over a distribution directory in memory: what it
// expands where, what it shows while it works, the disk prompts, the copies
// of the setup's own files, and how it ends after a failure or an abort.
#include "media/preparing_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "media/distribution_fixture.h"

namespace zuv::media::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAre;
using ::zuv::test::Bytes;
using ::zuv::test::Patterned;

// What the window showed at one moment.
struct Shown {
    std::string label;
    int filesDone;
    int filesMax;
    bool operator==(const Shown&) const = default;
};

// A distribution directory with the preparing window over it.
class Stage : public Distribution {
public:
    Stage() {
        state.SourceDir = DistDir + "\\";
        state.WorkDir = WorkDir;
        state.FileEntries = {"app.exe~<INSTALLDIR>~", "readme.txt~<INSTALLDIR>~", "help.txt~<INSTALLDIR>~"};
    }

    TUnzip& Window() {
        if (unzip == nullptr) {
            PreparingHooks hooks{[this] { calls.push_back("EmptyWorkDir"); },
                                 [this] { calls.push_back("ShowPicturePanel at " + unzip->Label2.Caption()); },
                                 [this] { calls.push_back("ClearRestartChoice"); }};
            unzip = &app.CreateForm<TUnzip>(machine, state, hooks, log);
        }
        return *unzip;
    }

    // Shows the window modally; the expansion runs when its timer fires.
    // Every time messages are let through, what the window shows is noted.
    void Run() {
        TUnzip& window = Window();
        app.SetModalPlayer([this, &window](ui::Form&) {
            Observe();
            backend.FireTimer(window.Timer1);
            observing = false;
        });
        window.ShowModal();
    }

    void Observe() {
        observing = true;
        backend.PostUserAction([this] {
            if (!observing) return;
            const Shown now{unzip->Label2.Caption(), unzip->ProgressBar2.Position(), unzip->ProgressBar2.Max()};
            if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
            for (auto& action : onMessages) action();
            Observe();
        });
    }

    shell::SetupState state;
    shell::NoLog log;
    TUnzip* unzip = nullptr;
    std::vector<std::string> calls;
    std::vector<Shown> shown;
    bool observing = false;
    // Run whenever messages are let through during the expansion.
    std::vector<std::function<void()>> onMessages;
};

const std::vector<DistArchive> twoArchives = {
    {"C:\\app\\*.*", {{"app.exe", Patterned(30000, 1)}, {"files\\readme.txt", Patterned(5000, 2), archive::coLZH}}},
    {"C:\\app\\docs\\*.*", {{"help.txt", Patterned(7000, 3), archive::coNone}}},
};

TEST(PreparingStage, ExpandsEveryMemberFlatIntoTheWorkDirectoryAfterTheSetupsOwnFiles) {
    Stage t;
    t.Put(twoArchives, "[Setup - Main]\r\n");
    t.Run();

    EXPECT_FALSE(t.Window().Aborted);
    EXPECT_THAT(t.Boxes(), ElementsAre());
    // The segment reader works in the work directory too, and leaves no
    // working file behind.
    EXPECT_THAT(t.Entries(WorkDir),
                UnorderedElementsAre("install.exe", "install.cfg", "app.exe", "readme.txt", "help.txt"));
    EXPECT_THAT(t.Entries("C:\\WINDOWS\\temp"), ElementsAre(WorkDir.substr(WorkDir.rfind('\\') + 1)));
    EXPECT_EQ(::zuv::test::GetFile(t.machine, WorkDir + "\\readme.txt"), Patterned(5000, 2));
    EXPECT_EQ(::zuv::test::GetFile(t.machine, WorkDir + "\\install.cfg"), Bytes("[Setup - Main]\r\n"));
    // The second bar counts the two setup files, then one step per member
    // against the number of file entries + 1.
    EXPECT_THAT(t.shown, IsSupersetOf({Shown{"Copying Install Files...", 0, 2}, Shown{"Copying Install Files...", 2, 2},
                                       Shown{"Copying Install Files...", 0, 4}, Shown{"app.exe", 1, 4},
                                       Shown{"readme.txt", 2, 4}, Shown{"help.txt", 3, 4}}));
    EXPECT_EQ(t.shown.back(), (Shown{"help.txt", 3, 4}));
    EXPECT_THAT(t.calls, ElementsAre());
}

TEST(PreparingStage, ASegmentElsewhereIsAskedForTwiceThenByTheReadersOwnBox) {
    Stage t;
    const auto segments = t.Put({{"C:\\app\\*.*", {{"app.exe", Patterned(40000, 1), archive::coNone}}}}, "", 16384);
    ASSERT_GE(segments.size(), 3u);
    const std::string moved = "C:\\elsewhere\\disk.002";
    ASSERT_TRUE(t.machine.PutFile(moved, *t.machine.FileBytes(segments[1])));
    t.machine.DeleteFile(segments[1]);
    t.backend.Script().Answer("Please Insert Disk #2 into Floppy Drive.", ui::ModalResult::Ok);
    t.backend.Script().Answer("Please Insert Disk #2 into Floppy Drive.", ui::ModalResult::Ok);
    t.backend.Script().Answer("Unable to locate \"disk.002\" on this segment!", ui::ModalResult::Ok);
    // The user puts the disk in once the reader's box has asked for it.
    t.onMessages.push_back([&t, moved, segments] {
        if (t.Boxes().size() == 3 && !t.Exists(segments[1])) {
            t.machine.PutFile(segments[1], *t.machine.FileBytes(moved));
        }
    });
    t.Run();

    EXPECT_FALSE(t.Window().Aborted);
    EXPECT_THAT(t.Boxes(), ElementsAre("Please Insert Disk #2 into Floppy Drive.",
                                       "Please Insert Disk #2 into Floppy Drive.",
                                       "Unable to locate \"disk.002\" on this segment!\n\rCorrect and then press OK, "
                                       "or Cancel to abort"));
    EXPECT_TRUE(t.Exists(WorkDir + "\\app.exe"));
}

TEST(PreparingStage, EveryFailureEndsInOneMessageAndClearsTheRestartChoice) {
    const struct {
        const char* name;
        std::function<void(Stage&, const std::vector<std::string>&)> spoil;
    } cases[] = {
        {"a damaged coded member",
         [](Stage& t, const std::vector<std::string>& segments) {
             // The set ends with the coded bytes of the last archive's member.
             std::string bytes = *t.machine.FileBytes(segments[0]);
             bytes[bytes.size() - 5] ^= 0x5A;
             t.machine.PutFile(segments[0], bytes);
         }},
        {"install.cfg missing",
         [](Stage& t, const std::vector<std::string>&) { t.machine.DeleteFile(DistDir + "\\install.cfg"); }},
        {"no set at all",
         [](Stage& t, const std::vector<std::string>& segments) {
             for (const auto& segment : segments) t.machine.DeleteFile(segment);
             t.backend.Script().Answer("Please Insert Disk #1", ui::ModalResult::Ok);
             t.backend.Script().Answer("Please Insert Disk #1", ui::ModalResult::Ok);
             t.backend.Script().Answer("Unable to locate \"disk.001\"", ui::ModalResult::Cancel);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage t;
        c.spoil(t, t.Put({{"C:\\app\\*.*", {{"app.exe", Patterned(30000, 1)}, {"last.txt", Patterned(9000, 4)}}}}));
        t.backend.Script().Answer("Error Expanding Files!!", ui::ModalResult::Ok);
        t.Run();
        EXPECT_TRUE(t.Window().Aborted);
        ASSERT_FALSE(t.Boxes().empty());
        EXPECT_EQ(t.Boxes().back(), "Error Expanding Files!!");
        EXPECT_THAT(t.calls, ElementsAre("ClearRestartChoice"));
        EXPECT_THAT(t.backend.Script().Unused(), ElementsAre());
        EXPECT_FALSE(t.Window().Visible());
    }
}

// The work directory cannot be made: a file of the user's bears its name.
// Nothing is copied over that file; the run ends in the one message.
TEST(PreparingStage, AFileWhereTheWorkDirectoryShouldBeStaysAsItWas) {
    Stage t;
    t.Put(twoArchives);
    t.machine.RemoveDirectory(WorkDir);
    t.PutText(WorkDir, "the user's own file");
    t.backend.Script().Answer("Error Expanding Files!!", ui::ModalResult::Ok);
    t.Run();
    EXPECT_TRUE(t.Window().Aborted);
    EXPECT_THAT(t.Boxes(), ElementsAre("Error Expanding Files!!"));
    EXPECT_EQ(t.machine.FileBytes(WorkDir), "the user's own file");
}

TEST(PreparingStage, AbortStopsTheDecodingClearsTheRestartChoiceAndEndsTheProgram) {
    Stage t;
    t.Put({{"C:\\app\\*.*", {{"big.dat", Patterned(400000, 7)}, {"after.txt", Patterned(100, 8)}}}});
    t.backend.Script().Answer("Abort Setup Process ?", ui::ModalResult::Abort);
    t.backend.Script().Answer("Error Expanding Files!!", ui::ModalResult::Ok);
    // The user clicks the window while the first member is being decoded.
    t.onMessages.push_back([&t] {
        if (t.unzip->Label2.Caption() == "big.dat" && t.Boxes().empty()) t.unzip->Click();
    });
    t.Run();

    EXPECT_TRUE(t.Window().Aborted);
    EXPECT_TRUE(t.app.Terminated());
    EXPECT_THAT(t.Boxes(), ElementsAre("Abort Setup Process ?", "Error Expanding Files!!"));
    EXPECT_THAT(t.calls, ElementsAre("ClearRestartChoice", "EmptyWorkDir", "ClearRestartChoice"));
    EXPECT_FALSE(t.Exists(WorkDir + "\\after.txt"));
}

TEST(PreparingStage, AnsweringNoToTheAbortQuestionChangesNothing) {
    Stage t;
    t.Put(twoArchives);
    t.backend.Script().Answer("Abort Setup Process ?", ui::ModalResult::No);
    t.onMessages.push_back([&t] {
        if (t.unzip->Label2.Caption() == "app.exe" && t.Boxes().empty()) t.unzip->Click();
    });
    t.Run();

    EXPECT_THAT(t.Boxes(), ElementsAre("Abort Setup Process ?"));
    EXPECT_FALSE(t.Window().Aborted);
    EXPECT_FALSE(t.app.Terminated());
    EXPECT_THAT(t.calls, ElementsAre());
    EXPECT_TRUE(t.Exists(WorkDir + "\\help.txt"));
}

TEST(PreparingStage, ThePictureShowsAtTheFirstMemberAfterThePictureFile) {
    std::vector<DistMember> members;
    for (std::uint32_t i = 1; i <= 5; ++i) members.push_back({"file" + std::to_string(i) + ".txt", Patterned(300, i)});
    members[2].storedName = "pics\\logo.bmp";
    Stage third;
    third.Put({{"C:\\app\\*.*", members}});
    third.state.BitmapFile = "LOGO.BMP";
    third.Run();
    EXPECT_THAT(third.calls, ElementsAre("ShowPicturePanel at file4.txt"));

    members[2].storedName = "file3.txt";
    members[4].storedName = "logo.bmp";
    Stage last;
    last.Put({{"C:\\app\\*.*", members}});
    last.state.BitmapFile = "logo.bmp";
    last.Run();
    EXPECT_THAT(last.calls, ElementsAre());
}

TEST(FlatTarget, EveryMemberGoesDirectlyIntoTheWorkDirectoryUnderItsBareName) {
    const struct {
        const char* stored;
        const char* target;
    } cases[] = {
        {"C:\\app\\files\\readme.txt", "C:\\W\\readme.txt"},
        {"readme.txt", "C:\\W\\readme.txt"},
        {"C:readme.txt", "C:\\W\\readme.txt"},
        // A "/" is a separator to Windows: no climbing out through it.
        {"C:\\app\\a/../../evil.dll", "C:\\W\\evil.dll"},
        {"C:\\app\\..", ""},
        {"C:\\app\\.", ""},
        {"C:\\app\\docs\\", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FlatTarget("C:\\W", c.stored), c.target) << c.stored;
}

}  // namespace
}  // namespace zuv::media::test
