// The wizard TZUV: seven pages that lead the user from a welcome notice
// through the licence, the destination directory, the program folder and
// shortcuts, the install type and the final choice to the installation, over
// a bar of Cancel, Back, Next and Install. The wizard keeps no data of its
// own beyond its controls: the destination is Label1's text, the choices are
// the states of its check boxes, check lists and radio buttons, and the
// installation engine and the main screen read them there.
//
// One class, one concern per file: its design and life (wizard_form.cpp),
// its navigation (wizard_navigation.cpp), its browse flow
// (wizard_browse.cpp) and the installation (installation_engine.cpp).
#pragma once

#include <functional>

#include <cstddef>
#include <string>
#include <vector>

#include "shell/setup_log.h"
#include "shell/setup_state.h"
#include "sys/system.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/check_list_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/page_container.h"
#include "ui/panel.h"
#include "ui/picture_view.h"
#include "ui/progress_bar.h"
#include "wizard/shortcuts.h"

namespace zuv::wizard {

class TForm3;

// How the installation went, for the program's exit code.
enum class InstallResult {
    NotRun,     // Install was never pressed
    Completed,  // the engine reached its end
    Failed,     // a failure ended the run (its message was shown)
};

class TZUV : public ui::Form {
public:
    // The dialog that Browse shows, the main screen behind the wizard and the
    // run's log are made before it and outlive it.
    TZUV(ui::Application& app, sys::System& system, shell::SetupState& state, TForm3& Form3, ui::Form& mainScreen,
         shell::SetupLog& log);

    // The pages of Notebook1, by index.
    enum PageNumber : int {
        WelcomePage = 0,
        LicencePage = 1,
        DestinationPage = 2,
        FoldersPage = 3,
        InstallTypePage = 4,
        ReadyPage = 5,
        ProgressPage = 6,
    };

    ui::PageContainer Notebook1{*this, "Notebook1"};

    ui::Page page1{Notebook1, "page1"};
    ui::PictureView welcomeIcon{page1, "welcomeIcon"};
    ui::Memo Memo1{page1, "Memo1"};

    ui::Page Page2{Notebook1, "Page2"};
    ui::Label licencePrompt{Page2, "licencePrompt"};
    ui::Memo Memo3{Page2, "Memo3"};
    ui::Button accept{Page2, "accept"};
    ui::Button decline{Page2, "decline"};
    ui::Label licenceNote{Page2, "licenceNote"};

    ui::Page Page3{Notebook1, "Page3"};
    ui::PictureView destinationIcon{Page3, "destinationIcon"};
    ui::Memo Memo2{Page3, "Memo2"};
    ui::Button browse{Page3, "browse"};
    ui::GroupBox destinationBox{Page3, "destinationBox"};
    ui::Label Label1{destinationBox, "Label1"};

    ui::Page Page4{Notebook1, "Page4"};
    ui::Label foldersTitle{Page4, "foldersTitle"};
    ui::Label mainFolderCaption{Page4, "mainFolderCaption"};
    ui::Label CreateFolder{Page4, "CreateFolder"};
    ui::CheckBox CheckBox1{Page4, "CheckBox1"};
    ui::CheckBox CheckBox2{Page4, "CheckBox2"};
    ui::Label desktopCaption{Page4, "desktopCaption"};
    ui::Label startMenuCaption{Page4, "startMenuCaption"};
    ui::CheckListBox DK{Page4, "DK"};
    ui::CheckListBox SM{Page4, "SM"};

    ui::Page installtype{Notebook1, "installtype"};
    ui::Label installTypeTitle{installtype, "installTypeTitle"};
    ui::RadioButton full{installtype, "full"};
    ui::RadioButton min{installtype, "min"};

    ui::Page Page5{Notebook1, "Page5"};
    ui::Label readyTitle{Page5, "readyTitle"};
    ui::RadioButton RadioButton1{Page5, "RadioButton1"};
    ui::RadioButton RadioButton2{Page5, "RadioButton2"};
    ui::RadioButton reboot{Page5, "reboot"};
    ui::Label Label2{Page5, "Label2"};
    ui::Memo Memo4{Page5, "Memo4"};

    ui::Page installPage{Notebook1, "install"};
    ui::PictureView progressIcon{installPage, "progressIcon"};
    ui::Label source{installPage, "source"};
    ui::Label Dest{installPage, "Dest"};
    ui::ProgressBar ProgressBar1{installPage, "ProgressBar1"};

    ui::Panel Panel1{*this, "Panel1"};
    ui::Panel topLine{Panel1, "topLine"};
    ui::Button cancel{Panel1, "cancel"};
    ui::Button back{Panel1, "back"};
    ui::Button next{Panel1, "next"};
    ui::Button install{Panel1, "install"};

    TShortcuts Shortcuts1;

    // Called once by the main screen when it has loaded the installation
    // script, before the wizard is shown: the final choice on the ready
    // page, and the first page.
    void PresetFromScript();

    void FormCreate();
    void FormShow();
    void nextClick();
    void backClick();
    void acceptClick();
    void declineClick();
    void cancelClick();
    void Notebook1PageChanged();
    void installClick();

    // Next (Accept on the licence page) from page to page, as a user who
    // takes what each page offers, up to the ready page; leaving runs on
    // each page before it is left. False when the wizard stays short of it.
    // Unattended runs and the script tools pass the pages this way.
    bool LeadToReadyPage(const std::function<void(int page)>& leaving = {});
    void FormClose(ui::CloseAction& action);
    void browseClick();

    // Installs what the wizard's choices and the setup state describe, on
    // the progress page, and closes the wizard at its end. A failure that
    // ends the run is raised, for the error box, and leaves the wizard on
    // its progress page.
    void RunInstallation();
    // Whether another entry of the files being installed still needs the
    // work copy of fileName: some entry at another position than position
    // contains it, both upper-cased (the whole entry, tag and mark too).
    bool SourceNeededAgain(const std::string& fileName, std::size_t position) const;

    InstallResult Result() const { return result_; }
    // What the installation could not install ("File C:\\...", "Folder ...",
    // "Shortcut ...", "INI entry ..."), in the order met.
    const std::vector<std::string>& NotInstalled() const { return notInstalled_; }
    // A file in use waits for the next start of Windows to be replaced.
    bool RestartNeeded() const { return restartNeeded_; }

    // Whether the installation makes the script's shortcuts and program
    // folders; an unattended run may be told not to.
    bool MakeIcons = true;

private:
    class InstallationRun;

    void DesignWelcomePage();
    void DesignLicencePage();
    void DesignDestinationPage();
    void DesignFoldersPage();
    void DesignInstallTypePage();
    void DesignReadyPage();
    void DesignProgressPage();
    void DesignButtonBar();

    void LoadLicence();
    void TurnTo(int page);
    void EnterLicencePage(int passOverTo);
    void ShowReadyPage();
    void FollowPage();
    ui::Button& WayOn();
    ui::Control& FocusOfPage();

    sys::System& system_;
    shell::SetupState& state_;
    TForm3& Form3_;
    ui::Form& mainScreen_;
    shell::SetupLog& log_;
    // The file list the installation copies from: the full one, or the
    // network one when that install type is chosen.
    const std::vector<std::string>* activeFiles_;
    InstallResult result_ = InstallResult::NotRun;
    std::vector<std::string> notInstalled_;
    bool restartNeeded_ = false;
};

}  // namespace zuv::wizard
