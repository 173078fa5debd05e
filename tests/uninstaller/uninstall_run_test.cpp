// Whole runs of the uninstaller on the headless backend, over a product the
// engine's own components installed on the memory machine.
#include "uninstaller/uninstall_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "installed_product.h"
#include "ui/headless/headless_backend.h"
#include "uninstaller/uninstall_form.h"

namespace zuv::uninstaller {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace test;

// These lie as close as possible to what is removed: in the same folders as an installed shortcut
// and INI file, or in a directory beside the installation directory.
const std::string UserFiles[] = {
    "C:\\Documents and Settings\\Me\\My Documents\\letter.doc",
    // Beside the desktop's shortcut "Sample", a document of the same name.
    Desktop + "\\Sample.doc",
    "C:\\Program Files\\Other\\keep.txt",
    "C:\\WINDOWS\\other.ini",
};

// Each test starts with the product installed and the user's files around it. Run makes a new
// application and log over the shared machine, and the test then reads what happened from the
// machine, the backend's script and the removal.
class UninstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        Install(system_);
        for (const std::string& file : UserFiles) system_.PutFile(file, "mine");
    }

    // The boxes are answered by the backend's script, or, for a run with
    // /S, by the unattended answers.
    ExitCode Run(const std::string& title, bool silent = false) {
        ui::Application app(backend_, system_);
        // The answers have to be in place before the run asks its first question.
        if (silent) app.SetPromptAnswerer(UnattendedAnswers(title), true);
        shell::FileLog log(system_, "C:\\uninstall.log");
        return RunUninstaller(app, system_, {Uninstaller, title, silent, std::nullopt}, log, removal_);
    }

    // Works for files and directories alike, since both have attributes. The order of the paths is
    // kept, so when nothing was removed the result equals the list passed in.
    std::vector<std::string> Left(const std::vector<std::string>& paths) {
        std::vector<std::string> left;
        for (const std::string& path : paths) {
            if (system_.GetAttributes(path)) left.push_back(path);
        }
        return left;
    }
    // The texts of the boxes in the order they were shown.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& box : backend_.Script().Shown()) texts.push_back(box.text);
        return texts;
    }
    std::string Log() { return *system_.FileBytes("C:\\uninstall.log"); }

    // Has to be declared before removal_, which keeps a reference to it.
    sys::MemorySystem system_;
    ui::headless::HeadlessBackend backend_;
    ImmediateRemoval removal_{system_};
};

TEST_F(UninstallRun, RemovesWhatTheEngineRecordedAndNothingOfTheUsers) {
    // The question is given whole, while part of the closing message is enough for its answer.
    backend_.Script().Answer(RemovalQuestion(Title), ui::ModalResult::Yes);
    backend_.Script().Answer("has been removed", ui::ModalResult::Ok);
    EXPECT_EQ(Run(Title), Done);

    EXPECT_THAT(Left(InstalledFiles), IsEmpty());
    EXPECT_THAT(Left(InstalledDirs), IsEmpty());
    // The product's entry was the only thing in the registry, so nothing at all may be left.
    EXPECT_THAT(system_.RegistryListing(), IsEmpty());
    EXPECT_EQ(Left({std::begin(UserFiles), std::end(UserFiles)}),
              std::vector<std::string>(std::begin(UserFiles), std::end(UserFiles)));
    EXPECT_THAT(Shown(), ElementsAre("Remove Sample 1.0 and all of its components?",
                                     "Sample 1.0 has been removed from this computer."));
    EXPECT_THAT(Log(), HasSubstr("Removed: " + InstallDir + "\\data\\sample.dat\r\n"));
    EXPECT_THAT(Log(), HasSubstr("Removed: HKEY_LOCAL_MACHINE\\" + EntryKey + "\r\n"));
    EXPECT_TRUE(Log().ends_with("Done\r\n"));
}

TEST_F(UninstallRun, UnattendedAnswersRemoveTheSameWayAndShowNothing) {
    // No answer is scripted: the unattended answers have to cover both the question and the
    // closing message.
    EXPECT_EQ(Run(Title, true), Done);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(Left(InstalledFiles), IsEmpty());
    EXPECT_THAT(Left(InstalledDirs), IsEmpty());
}

TEST_F(UninstallRun, AFileTheUserSavedInAFolderTheRecordDoesNotNameIsKeptAndSaid) {
    // No step of the plan names Saves, so it stays and keeps its parent from being empty. Of the
    // installed directories only the installation directory is left; data and the program folder
    // go as usual.
    const std::string saved = InstallDir + "\\Saves\\game.sav";
    system_.PutFile(saved, "mine");
    backend_.Script().Answer(RemovalQuestion(Title), ui::ModalResult::Yes);
    backend_.Script().Answer("except for these items", ui::ModalResult::Ok);
    EXPECT_EQ(Run(Title), Incomplete);

    EXPECT_EQ(Left(InstalledFiles), std::vector<std::string>{});
    EXPECT_EQ(Left(InstalledDirs), std::vector<std::string>{InstallDir});
    EXPECT_TRUE(system_.FileBytes(saved));
    // The Add/Remove Programs entry goes even though the removal is incomplete.
    EXPECT_THAT(system_.RegistryListing(), IsEmpty());
    // The directory is left to the user, the uninstaller goes all the same.
    EXPECT_EQ(removal_.removedDirectory, "");
    EXPECT_THAT(Shown().back(), HasSubstr("except for these items"));
    EXPECT_THAT(Shown().back(), HasSubstr(InstallDir + ": The directory is not empty"));
}

TEST_F(UninstallRun, RefusesWithAClearMessageAndRemovesNothing) {
    // A null change leaves the machine as Install made it.
    const struct {
        const char* what;
        std::string title;
        std::function<void(sys::MemorySystem&)> change;
        const char* message;
    } cases[] = {
        {"no title", "", nullptr, "No product was named"},
        {"another title", "Sample 2.0", nullptr, "is that of \"Sample 1.0\", not of \"Sample 2.0\""},
        {"the title in other letters", "sample 1.0", nullptr, "not of \"sample 1.0\""},
        {"no record", Title, [](sys::MemorySystem& system) { system.DeleteFile(RecordFile); },
         "the uninstall record C:\\Program Files\\Sample\\uninstall.cfg is missing"},
    };
    for (const auto& c : cases) {
        // A machine for each case, so that the record deleted in one is not missing in the next.
        sys::MemorySystem system;
        Install(system);
        if (c.change) c.change(system);
        ui::headless::HeadlessBackend backend;
        backend.Script().AnswerAlways("", ui::ModalResult::Ok);
        ui::Application app(backend, system);
        shell::NoLog log;
        ImmediateRemoval removal(system);
        EXPECT_EQ(RunUninstaller(app, system, {Uninstaller, c.title, false, std::nullopt}, log, removal), NothingToDo)
            << c.what;
        // A single box, the refusal: the question whether to remove is not reached.
        ASSERT_EQ(backend.Script().Shown().size(), 1u) << c.what;
        EXPECT_THAT(backend.Script().Shown()[0].text, HasSubstr(c.message)) << c.what;
        EXPECT_EQ(removal.calls, 0) << c.what;
        for (const std::string& file : InstalledFiles) {
            // The record is left out because one case deletes it itself.
            EXPECT_TRUE(file == RecordFile || system.FileBytes(file)) << c.what << ": " << file;
        }
        EXPECT_THAT(system.RegistryListing(), ::testing::Not(IsEmpty())) << c.what;
    }
}

TEST_F(UninstallRun, ARecordThatCannotBeReadIsRefused) {
    // Opened without any sharing, the record cannot be opened a second time, so reading it fails
    // for as long as this handle lives.
    auto held = system_.OpenFile(RecordFile, sys::FileAccess::ReadWrite, sys::FileShare::Exclusive,
                                 sys::FileCreate::OpenExisting);
    ASSERT_TRUE(held);
    backend_.Script().AnswerAlways("", ui::ModalResult::Ok);
    EXPECT_EQ(Run(Title), NothingToDo);
    // The system's reason is passed on in the message, so a record in use is told apart from a
    // missing one.
    EXPECT_THAT(Shown(), ElementsAre(HasSubstr("cannot be read: The file is being used by another process")));
    EXPECT_THAT(Log(), HasSubstr("Nothing removed: "));
}

TEST_F(UninstallRun, NoForAnAnswerKeepsEverything) {
    backend_.Script().Answer(RemovalQuestion(Title), ui::ModalResult::No);
    EXPECT_EQ(Run(Title), Declined);
    EXPECT_EQ(Left(InstalledFiles), InstalledFiles);
    EXPECT_THAT(system_.RegistryListing(), ::testing::Not(IsEmpty()));
    // The removal is not called either, so the uninstaller stays for another try.
    EXPECT_EQ(removal_.calls, 0);
}

// A step that throws (a fault of the program, or of what it stands on)
// ends the removal all the same: the window closes by itself and says why,
// and the run counts as incomplete.
TEST_F(UninstallRun, AFailureInsideTheRemovalClosesTheWindowAndCountsAsIncomplete) {
    // The removal is first called for the uninstaller itself, the last step of the plan, so the
    // steps before it have been carried out when this throws.
    struct BrokenRemoval final : ProgramRemoval {
        bool RemoveAfterExit(const std::string&, const std::string&, std::string&) override {
            throw Fault("the removal broke down");
        }
    } broken;
    backend_.Script().Answer(RemovalQuestion(Title), ui::ModalResult::Yes);
    backend_.Script().Answer("the removal broke down", ui::ModalResult::Ok);
    ui::Application app(backend_, system_);
    shell::FileLog log(system_, "C:\\uninstall.log");
    EXPECT_EQ(RunUninstaller(app, system_, {Uninstaller, Title, false, std::nullopt}, log, broken), Incomplete);
    // The text of the fault takes the place of the closing message; no second box follows.
    EXPECT_THAT(Shown(), ElementsAre(RemovalQuestion(Title), "the removal broke down"));
    EXPECT_TRUE(Log().ends_with("Done, but some items are left\r\n"));
}

TEST_F(UninstallRun, TheWindowShowsEachItemInTheRemovalsOrderWhileTheBarMoves) {
    // The parts are put together by hand, so that the test has the form and the plan at hand and
    // can compare the two.
    const auto record = wizard::ReadUninstallRecord(system_, RecordFile);
    ASSERT_TRUE(record);
    const InstallPlaces places = PlacesOf(Uninstaller);
    const std::vector<RemovalStep> steps = PlanRemoval(*record, places);
    ui::Application app(backend_, system_);
    const RemovalSafety safety(system_, places.installDir, record->folders);
    shell::NoLog log;
    RemovalReport report(log);
    Remover remover(system_, safety, places, removal_, report);
    auto& form = app.CreateForm<TUninstallForm>(Title, steps, remover, report);
    // The bar has one position for each step.
    EXPECT_EQ(form.ProgressBar1.Max(), static_cast<int>(steps.size()));

    // What the window shows each time it is let paint.
    std::vector<std::string> items;
    std::vector<int> positions;
    // Puts itself back in the queue after each look, so it runs again the next time the window
    // lets waiting actions through. It stops once the bar is full, or it would go on forever. A
    // caption seen twice in a row is noted once, but every position is noted.
    std::function<void()> look = [&] {
        if (items.empty() || items.back() != form.Item.Caption()) items.push_back(form.Item.Caption());
        positions.push_back(form.ProgressBar1.Position());
        if (form.ProgressBar1.Position() < form.ProgressBar1.Max()) backend_.PostUserAction(look);
    };
    backend_.Script().Answer("has been removed", ui::ModalResult::Ok);
    form.Show();
    backend_.PostUserAction(look);
    // The timer starts the removal, which has run to its end when this returns.
    backend_.FireTimer(form.Timer1);

    std::vector<std::string> expected;
    for (const RemovalStep& step : steps) expected.push_back(ItemName(step));
    EXPECT_EQ(items, expected);
    // Equal neighbours pass: the bar may stand still between two looks but may not go back.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(positions.back(), form.ProgressBar1.Max());
    EXPECT_EQ(form.Result(), Done);
    EXPECT_TRUE(app.Terminated());
}

}  // namespace
}  // namespace zuv::uninstaller
