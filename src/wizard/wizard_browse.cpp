// The wizard's Browse: the Select Directory dialog is shown with the
// destination and, once the user confirms, what it chose becomes the
// destination, as typed: neither checked for existence nor shortened. The
// directory itself is made by the installation.
#include "wizard/select_directory_form.h"
#include "wizard/wizard_form.h"

#include "ui/application.h"

namespace zuv::wizard {

void TZUV::browseClick() {
    const std::string old = Label1.Caption();
    Form3_.Edit1.SetText(old);
    if (Form3_.ShowModal() == ui::ModalResult::Ok && Form3_.Edit1.Text() != old) {
        const std::string chosen = Form3_.Edit1.Text();
        if (App().ShowMessage("Create New Directory for Installation [" + chosen + "] ?",
                              ui::MessageKind::Confirmation) == ui::ModalResult::Yes) {
            Label1.SetCaption(chosen);
        }
    }
    // The dialog and its question took the focus away; it comes back here.
    SetActiveControl(&browse);
}

}  // namespace zuv::wizard
