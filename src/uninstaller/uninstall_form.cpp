#include "uninstaller/uninstall_form.h"

#include "sys/throw_probe.h"
#include "ui/application.h"

namespace zuv::uninstaller {

TUninstallForm::TUninstallForm(ui::Application& app, std::string title, std::vector<RemovalStep> steps,
                               Remover& remover, const RemovalReport& report)
    : Form(app, "UninstallForm"), title_(std::move(title)), steps_(std::move(steps)), remover_(remover),
      report_(report) {
    SetCaption("Uninstall " + title_);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBorderIcons(false);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize(420, 100);
    Label1.SetBounds(16, 14, 0, 0);
    Label1.SetCaption("Removing " + title_ + " from this computer...");
    // A long path is cut at the window's edge rather than widening it.
    Item.SetAutoSize(false);
    Item.SetBounds(16, 38, 388, 16);
    ProgressBar1.SetBounds(16, 64, 388, 18);
    ProgressBar1.SetRange(0, static_cast<int>(steps_.size()));
    Timer1.SetEnabled(false);
    Timer1.SetInterval(100);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

void TUninstallForm::FormShow() {
    try {
        Timer1.SetEnabled(true);
    } catch (...) {
        // The removal starts from the timer: without it, nothing is removed,
        // and the window must not wait for ever. The error is shown first,
        // while the program still runs.
        result_ = NothingToDo;
        App().DispatchEvent([] { throw; });
        Close();
    }
}

void TUninstallForm::Timer1Timer() {
    Timer1.SetEnabled(false);
    removing_ = true;
    try {
        for (const RemovalStep& step : steps_) {
            Item.SetCaption(ItemName(step));
            App().ProcessMessages();
            sys::ThrowProbe("removal");
            remover_.Carry(step);
            ProgressBar1.StepBy(1);
            App().ProcessMessages();
        }
    } catch (...) {
        // A removal that cannot go on has ended all the same: the error is
        // shown as any handler's is (rethrown into the dispatch that shows
        // it), before the window closes and the program with it; the run
        // counts as incomplete.
        removing_ = false;
        result_ = Incomplete;
        App().DispatchEvent([] { throw; });
        Close();
        return;
    }
    removing_ = false;
    result_ = report_.Problems().empty() ? Done : Incomplete;
    App().ShowMessage(ReportText(title_, report_.Problems()), ui::MessageKind::Notice);
    Close();
}

void TUninstallForm::FormClose(ui::CloseAction& action) {
    // A removal, once begun, runs to its end; the window waits for it.
    if (removing_) action = ui::CloseAction::None;
}

}  // namespace zuv::uninstaller
