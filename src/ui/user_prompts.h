// The questions a lower layer may put to the user while it works, and the
// "let pending messages run" call of long operations. The GUI answers them
// with real message boxes; the headless backend from a test's script; the
// command-line tool from the terminal or its options.
#pragma once

#include <string>

namespace zuv::ui {

// The button a modal window or message box was closed with (Windows' IDOK...
// values).
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The four kinds of message box the program shows, each with its buttons.
enum class MessageKind {
    Notice,        // OK
    Confirmation,  // Yes, No
    Proposal,      // Yes, No; nobody there to ask means Yes
    Warning,       // No, Abort
    Error,         // OK, Cancel
};

enum class Cursor { Default, Wait, Hand };

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Shows a modal message box and returns the button pressed.
    virtual ModalResult ShowMessage(const std::string& text, MessageKind kind) = 0;
    // A one-line text input dialog; false when cancelled. text is the
    // initial text on entry and the typed text on OK.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) = 0;
    // Lets the window system process the pending messages.
    virtual void ProcessMessages() = 0;
    virtual Cursor GetCursor() = 0;
    virtual void SetCursor(Cursor cursor) = 0;
};

}  // namespace zuv::ui
