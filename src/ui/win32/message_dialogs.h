// The program's questions as real modal boxes: the system's message box for
// notices, confirmations (Yes, No) and errors (OK, Cancel); a dialog of our
// own for the warning with No and Abort, which the system's box cannot
// offer, and for the input query. All are "#32770" dialogs whose text lies
// in Static children, so test drivers answer them the same way. Our own
// dialogs are laid out in design pixels scaled to the screen, as forms are.
#pragma once

#include "sys/win32/windows_api.h"

#include <string>

#include "ui/backend.h"
#include "ui/win32/dpi_scale.h"

namespace zuv::ui::win32 {

ModalResult ShowMessageDialog(HWND owner, const MessageBoxSpec& box, const DpiScale& scale);
bool ShowInputQuery(HWND owner, const std::string& caption, const std::string& prompt, std::string& text,
                    const DpiScale& scale);

}  // namespace zuv::ui::win32
