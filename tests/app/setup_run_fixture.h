// A whole setup run over a distribution directory in memory, on the
// headless window system: the sample set and script, and a run whose user
// ends the wizard as a test says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/setup_program.h"
#include "media/distribution_fixture.h"
#include "wizard/wizard_form.h"

namespace zuv::app::test {

using media::test::DistDir;
using media::test::WorkDir;
using ::zuv::test::Patterned;

inline const std::vector<media::test::DistArchive> sample = {
    {"C:\\app\\*.*", {{"app.exe", Patterned(20000, 1)}, {"readme.txt", Patterned(3000, 2)}}},
};

// The sample's script: both files into C:\App, nothing launched.
inline const std::string sampleScript =
    "[Setup - Main]\r\nInstall Dir=App\r\nHeader=Sample App\r\n"
    "[Directories]\r\n1=<INSTALLDIR>~\r\n"
    "[Files]\r\n1=app.exe~<INSTALLDIR>\r\n2=readme.txt~<INSTALLDIR>\r\n";

// Leads through the wizard to the ready page.
inline void WalkToReadyPage(wizard::TZUV& wizard) {
    while (!wizard.install.Visible()) {
        (wizard.Notebook1.PageIndex() == wizard::TZUV::LicencePage ? wizard.accept : wizard.next).Click();
    }
}

// Runs the setup; the user ends the wizard as soon as it shows, with Cancel
// unless told otherwise (an unattended run has ended it before the user
// sees it). Returns the captions of the windows shown modally, in order.
class SetupRun : public media::test::Distribution {
public:
    std::vector<std::string> Run(const std::string& commandLine = "") {
        std::vector<std::string> shown;
        app.SetModalPlayer([this, &shown](ui::Form& form) {
            shown.push_back(form.Caption());
            if (form.Caption() == "Preparing ZUV Setup") {
                workDirWhilePreparing = Entries(WorkDir);
            } else if (auto* wizard = dynamic_cast<wizard::TZUV*>(&form)) {
                workDirAtWizard = Entries(WorkDir);
                pageAtWizard = wizard->Notebook1.PageIndex();
                if (wizard->Result() == wizard::InstallResult::NotRun) endWizard(*wizard);
            }
        });
        exitCode = RunSetup(app, machine, ParseCommandLine(commandLine));
        return shown;
    }

    std::function<void(wizard::TZUV&)> endWizard = [](wizard::TZUV& wizard) { wizard.cancel.Click(); };
    std::vector<std::string> workDirWhilePreparing;
    std::vector<std::string> workDirAtWizard;
    int pageAtWizard = -1;  // the page the user found the wizard on
    int exitCode = -1;
};

}  // namespace zuv::app::test
