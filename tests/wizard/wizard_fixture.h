// The wizard on every backend of the form framework (headless natively and
// under Wine, real windows under Wine): a memory machine with a source
// directory and a work directory, a setup state as a script would leave it,
// and the forms made as install.exe makes them (the main screen, here a
// plain form; the Select Directory dialog; the wizard).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "shell/setup_log.h"
#include "shell/setup_state.h"
#include "wizard/select_directory_form.h"
#include "wizard/wizard_form.h"

namespace zuv::wizard::test {

inline constexpr const char* workDir = "C:\\WINDOWS\\Temp\\z";
inline constexpr const char* workLicence = "C:\\WINDOWS\\Temp\\z\\license.txt";
inline constexpr const char* sourceLicence = "C:\\Setup\\license.txt";

// Licence texts by how many lines the memo shows them in.
inline const std::string oneLineLicence = "Free to use.\r\n";
inline const std::string twoLineLicence = "Free to use.\r\nNo warranty.";
// One line, long enough to wrap in any font at the memo's width.
inline std::string WrappingLicence() {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "licence ";
    }
    return text;
}

// The run's log, kept line by line.
class LinesLog final : public shell::SetupLog {
public:
    void Write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class WizardTest : public ui::test::BackendTest {
protected:
    WizardTest() {
        ui::test::MakeDirectories(Files(), "C:\\Setup");
        ui::test::MakeDirectories(Files(), workDir);
        ui::test::MakeDirectories(Files(), "C:\\Program Files\\Demo");
        Files().SetCurrentDirectory("C:\\Setup");
        state.SourceDir = "C:\\Setup\\";
        state.WorkDir = workDir;
        state.SystemDrive = "C:\\";
        state.InstallDirName = "Demo";
        state.AddToProgramFiles = true;
        state.LaunchProgram = "<INSTALLDIR>demo.exe";
        state.DirectoryEntries = {"<INSTALLDIR>~"};
        state.ShortcutEntries = {"Demo~<INSTALLDIR>demo.exe~X~X~<INSTALLDIR>demo.exe~ZUV Demo"};
        // What the preparing stage leaves in the work directory besides the
        // set's files.
        Files().PutFile(std::string(workDir) + "\\install.exe", "MZ setup");
        Files().PutFile(std::string(workDir) + "\\install.cfg", "[Setup - Main]\r\n");
    }

    // The forms, in install.exe's order, then the script's preset.
    void Create() {
        mainScreen_ = &App().CreateForm<ui::Form>(std::string("MainSetup"));
        form3_ = &App().CreateForm<TForm3>();
        wizard_ = &App().CreateForm<TZUV>(Files(), state, *form3_, *mainScreen_, log);
        wizard_->PresetFromScript();
    }
    // Made, preset and shown (not modally, so the test plays the user).
    TZUV& Start() {
        Create();
        wizard_->Show();
        return *wizard_;
    }

    TZUV& Wizard() { return *wizard_; }
    TForm3& Form3() { return *form3_; }
    ui::Form& MainScreen() { return *mainScreen_; }
    int Page() { return wizard_->Notebook1.PageIndex(); }

    void PutLicence(const char* path, const std::string& text) { Files().PutFile(path, text); }

    // Presses what leads on (Accept on the licence page, Next elsewhere)
    // until the ready page; the pages shown on the way, the first included.
    std::vector<int> WalkForward() {
        std::vector<int> pages{Page()};
        while (Page() != TZUV::ReadyPage && pages.size() < 10) {
            ExpectBarOfPage();
            User().Click(Page() == TZUV::LicencePage ? Wizard().accept : Wizard().next);
            pages.push_back(Page());
        }
        ExpectBarOfPage();
        return pages;
    }
    // Presses Back until the welcome page.
    std::vector<int> WalkBack() {
        std::vector<int> pages{Page()};
        while (Page() != TZUV::WelcomePage && pages.size() < 10) {
            User().Click(Wizard().back);
            ExpectBarOfPage();
            pages.push_back(Page());
        }
        return pages;
    }
    // Back everywhere but on the welcome page; Next but where Accept or
    // Install leads on; Install only on the ready page.
    void ExpectBarOfPage() {
        const int page = Page();
        EXPECT_EQ(Wizard().back.Enabled(), page != TZUV::WelcomePage) << "page " << page;
        EXPECT_EQ(Wizard().next.Enabled(), page != TZUV::LicencePage && page != TZUV::ReadyPage) << "page " << page;
        EXPECT_EQ(Wizard().install.Visible(), page == TZUV::ReadyPage) << "page " << page;
    }

    shell::SetupState state;
    LinesLog log;

private:
    ui::Form* mainScreen_ = nullptr;
    TForm3* form3_ = nullptr;
    TZUV* wizard_ = nullptr;
};

}  // namespace zuv::wizard::test
