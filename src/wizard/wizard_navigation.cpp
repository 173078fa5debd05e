// The wizard's way through its pages: Next, Back, Accept, Decline, Cancel
// and Install, the pages passed over (a licence too short to read, no
// program folder, no install-type question), what entering a page
// rebuilds, and where Enter and the focus go on each page.
#include "wizard/wizard_form.h"

#include <utility>
#include <vector>

#include "wizard/directory_tags.h"
#include "wizard/shortcut_entry.h"

namespace zuv::wizard {

void TZUV::nextClick() {
    TurnTo(Notebook1.PageIndex() + 1);
    switch (Notebook1.PageIndex()) {
        case LicencePage:
            EnterLicencePage(DestinationPage);
            break;
        case FoldersPage:
            if (state_.FolderName.empty()) {
                if (state_.WorkStationPrompt) {
                    Notebook1.SetPageIndex(InstallTypePage);
                } else {
                    ShowReadyPage();
                }
            }
            break;
        case InstallTypePage:
            if (!state_.WorkStationPrompt) {
                ShowReadyPage();
            }
            break;
        case ReadyPage:
            install.Show();
            next.SetEnabled(false);
            break;
        default:
            break;
    }
    FollowPage();
}

void TZUV::backClick() {
    TurnTo(Notebook1.PageIndex() - 1);
    switch (Notebook1.PageIndex()) {
        case LicencePage:
            EnterLicencePage(WelcomePage);
            break;
        case FoldersPage:
            if (state_.FolderName.empty()) {
                Notebook1.SetPageIndex(DestinationPage);
            }
            break;
        case InstallTypePage:
            if (!state_.WorkStationPrompt) {
                Notebook1.SetPageIndex(state_.FolderName.empty() ? DestinationPage : FoldersPage);
            }
            break;
        default:
            break;
    }
    // Back was enabled again after the page change had disabled it on the
    // welcome page, where it leads nowhere.
    if (Notebook1.PageIndex() == WelcomePage) {
        back.SetEnabled(false);
    }
    FollowPage();
}

void TZUV::acceptClick() {
    back.SetEnabled(true);
    next.SetEnabled(true);
    Notebook1.SetPageIndex(Notebook1.PageIndex() + 1);
    FollowPage();
}

void TZUV::declineClick() { Close(); }

void TZUV::cancelClick() {
    reboot.SetChecked(false);
    Close();
}

void TZUV::Notebook1PageChanged() {
    back.SetEnabled(Notebook1.PageIndex() != WelcomePage);
    if (Notebook1.PageIndex() == FoldersPage) {
        // Rebuilt on every entry, even when the page is passed over at once:
        // the engine makes the shortcuts whose items are checked here.
        std::vector<std::string> summary{"Install to:", "  " + Label1.Caption(), "", "File / Folder : ",
                                         "  " + CreateFolder.Caption()};
        DK.Clear();
        SM.Clear();
        for (const std::string& text : state_.ShortcutEntries) {
            const ShortcutEntry entry = SplitShortcutEntry(text);
            std::string line = AfterTag(entry.target) + " / " + entry.folder;
            if (Marked(entry.desktopMark)) {
                DK.AddItem(entry.name);
                line += " / Desktop";
            }
            if (Marked(entry.startMenuMark)) {
                SM.AddItem(entry.name);
                line += " / Start Meuu";
            }
            summary.push_back("  " + line);
        }
        Memo4.SetLines(std::move(summary));
        for (ui::CheckListBox* list : {&DK, &SM}) {
            for (int i = 0; i < list->Count(); ++i) {
                list->SetChecked(i, true);
            }
        }
    } else if (Notebook1.PageIndex() == ReadyPage) {
        Label2.SetCaption(AfterTag(state_.LaunchProgram));
    }
}

bool TZUV::LeadToReadyPage(const std::function<void(int page)>& leaving) {
    for (int step = 0; step <= ReadyPage && Notebook1.PageIndex() != ReadyPage; ++step) {
        const int page = Notebook1.PageIndex();
        if (leaving) leaving(page);
        (page == LicencePage ? accept : next).Click();
    }
    return Notebook1.PageIndex() == ReadyPage;
}

void TZUV::installClick() {
    Shortcuts1.Folder = CreateFolder.Caption();
    Shortcuts1.FolderStartMenu = CheckBox1.Checked();
    Shortcuts1.FolderDesktop = CheckBox2.Checked();
    Notebook1.SetPageIndex(ProgressPage);
    RunInstallation();
}

// The first steps of Next and Back: the page, and the bar as most pages
// have it.
void TZUV::TurnTo(int page) {
    Notebook1.SetPageIndex(page);
    back.SetEnabled(true);
    next.SetEnabled(true);
    install.Hide();
}

// A licence of fewer than two lines, counted as the memo shows it wrapped at
// its width, is passed over; otherwise Next waits for Accept or Decline.
void TZUV::EnterLicencePage(int passOverTo) {
    if (Memo3.DisplayedLineCount() < 2) {
        Notebook1.SetPageIndex(passOverTo);
    } else {
        back.SetEnabled(true);
        next.SetEnabled(false);
    }
}

void TZUV::ShowReadyPage() {
    Notebook1.SetPageIndex(ReadyPage);
    install.Show();
    next.SetEnabled(false);
}

// The keyboard follows the page: Enter presses the button that leads on from
// it, and the focus moves to a control of the page, so that it never stays
// behind on a page that is gone or on a button that was disabled.
void TZUV::FollowPage() {
    ui::Button& wayOn = WayOn();
    for (ui::Button* button : {&next, &accept, &install}) {
        button->SetDefault(button == &wayOn);
    }
    SetActiveControl(&FocusOfPage());
}

// Install on the ready page, Accept on the licence page (where Next waits
// for it), Next everywhere else.
ui::Button& TZUV::WayOn() {
    if (install.Visible()) {
        return install;
    }
    return next.Enabled() ? next : accept;
}

ui::Control& TZUV::FocusOfPage() {
    switch (Notebook1.PageIndex()) {
        case LicencePage:
            return Memo3;  // where PgDn and PgUp scroll the licence, as its prompt says
        case FoldersPage:
            return CheckBox1;
        case InstallTypePage:
            return min.Checked() ? min : full;
        case ReadyPage:
            for (ui::RadioButton* choice : {&RadioButton1, &RadioButton2, &reboot}) {
                if (choice->Checked() && choice->Visible() && choice->Enabled()) {
                    return *choice;
                }
            }
            return WayOn();
        default:
            return WayOn();
    }
}

}  // namespace zuv::wizard
