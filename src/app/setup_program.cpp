#include "app/setup_program.h"

#include "app/main_screen.h"
#include "media/preparing_form.h"
#include "shell/setup_log.h"
#include "wizard/select_directory_form.h"
#include "wizard/wizard_form.h"

namespace zuv::app {

void RunSetup(ui::Application& app, sys::System& system, const std::vector<std::string>& arguments) {
    // The run keeps no log until it is asked for one.
    shell::NoLog log;
    app.SetTitle(ApplicationTitle);
    TMainSetup& mainSetup = app.CreateForm<TMainSetup>(system, arguments);
    wizard::TForm3& form3 = app.CreateForm<wizard::TForm3>();
    wizard::TZUV& wizard = app.CreateForm<wizard::TZUV>(system, mainSetup.State(), form3, mainSetup, log);
    media::TUnzip& unzip = app.CreateForm<media::TUnzip>(
        system, mainSetup.State(),
        media::PreparingHooks{[&mainSetup] { mainSetup.EmptyWorkDir(); }, [&mainSetup] { mainSetup.ShowPicturePanel(); },
                              [&wizard] { wizard.reboot.SetChecked(false); }});
    mainSetup.Attach(wizard, unzip);
    app.Run();
}

}  // namespace zuv::app
