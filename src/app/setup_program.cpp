#include "app/setup_program.h"

#include "app/main_screen.h"
#include "app/wizard_stand_in.h"
#include "media/preparing_form.h"

namespace zuv::app {

void RunSetup(ui::Application& app, sys::System& system, const std::vector<std::string>& arguments) {
    app.SetTitle(ApplicationTitle);
    TMainSetup& mainSetup = app.CreateForm<TMainSetup>(system, arguments);
    WizardStandIn& wizard = app.CreateForm<WizardStandIn>();
    media::TUnzip& unzip = app.CreateForm<media::TUnzip>(
        system, mainSetup.State(),
        media::PreparingHooks{[&mainSetup] { mainSetup.EmptyWorkDir(); }, [&mainSetup] { mainSetup.ShowPicturePanel(); }, {}});
    mainSetup.Attach(wizard, unzip);
    app.Run();
}

}  // namespace zuv::app
