// The uninstaller's window: the removal's progress, one step at a time,
// with the name of the item being removed; at the end the report of what
// is left, and the window closes.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/timer.h"
#include "uninstaller/exit_codes.h"
#include "uninstaller/removal_report.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/remover.h"

namespace zuv::uninstaller {

class TUninstallForm : public ui::Form {
public:
    TUninstallForm(ui::Application& app, std::string title, std::vector<RemovalStep> steps, Remover& remover,
                   const RemovalReport& report);

    ui::Label Label1{*this, "Label1"};
    ui::Label Item{*this, "Item"};
    ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    // Starts the removal once the window is on the screen.
    ui::Timer Timer1{*this, "Timer1"};

    ExitCode Result() const { return result_; }

private:
    void FormShow();
    void Timer1Timer();
    void FormClose(ui::CloseAction& action);

    std::string title_;
    std::vector<RemovalStep> steps_;
    Remover& remover_;
    const RemovalReport& report_;
    bool removing_ = false;
    ExitCode result_ = Incomplete;
};

}  // namespace zuv::uninstaller
