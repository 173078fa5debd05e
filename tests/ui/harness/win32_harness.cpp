/*
 * Plays the user for tests of the Win32 backend by giving real windows the messages that a mouse,
 * a keyboard or a control would produce. An action finds its window through
 * Win32Backend::WindowOf, posts or sends its messages there, and then calls
 * app_.ProcessMessages(), so that handlers have run by the time it returns. Mouse, typing and list
 * actions first ask Reachable and do nothing when it refuses, while key presses go to whatever
 * KeyTarget picks. Answers to message boxes are handed to the BoxAnswerer and must be given before
 * the action that opens the box.
 */
#include "sys/win32/windows_api.h"

#include <commctrl.h>

#include <cctype>

#include "harness/harness.h"

#include "harness/box_answerer.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::test {

namespace {

constexpr ULONGLONG runTimeout = 10000;  // milliseconds

// Gives the middle in client coordinates, which is what mouse messages carry. A client rectangle
// starts at 0,0, so right and bottom are its width and height: 80 by 25 gives 40,12.
LPARAM CenterOf(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return MAKELPARAM(client.right / 2, client.bottom / 2);
}

class Win32Harness final : public Harness {
public:
    Win32Harness() : app_(backend_, files_) {}

    Application& App() override { return app_; }

    void Click(Control& control) override {
        if (!Reachable(control)) {
            return;
        }
        HWND window = win32::Win32Backend::WindowOf(control);
        switch (control.Kind()) {
            case ControlKind::Button:
            case ControlKind::CheckBox:
            case ControlKind::RadioButton:
                // BM_CLICK makes the button press and release itself and notify its parent. It is
                // posted, not sent, so the click is handled from the message loop like real input.
                PostMessageA(window, BM_CLICK, 0, 0);
                break;
            default:
                PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(window));
                PostMessageA(window, WM_LBUTTONUP, 0, CenterOf(window));
                break;
        }
        app_.ProcessMessages();
    }

    void DoubleClick(Control& control) override {
        if (Reachable(control)) {
            HWND window = win32::Win32Backend::WindowOf(control);
            // Posts the double click alone, without the single click that comes first with a real
            // mouse. OpenDirectoryItem posts the whole sequence.
            PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, CenterOf(window));
            app_.ProcessMessages();
        }
    }

    void Type(Edit& edit, const std::string& text) override {
        if (Reachable(edit)) {
            HWND window = win32::Win32Backend::WindowOf(edit);
            SetFocus(window);
            // Selecting from 0 to -1 takes in the whole text, so the replacement below leaves
            // nothing of the old one. The new text arrives in one step, not letter by letter.
            SendMessageA(window, EM_SETSEL, 0, -1);
            SendMessageA(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
            app_.ProcessMessages();
        }
    }

    void ToggleItem(CheckListBox& list, int index) override {
        if (Reachable(list)) {
            LVITEMA item{};
            // Limits the change to the check mark's bits, so selection and focus of the item stay
            // as they are.
            item.stateMask = LVIS_STATEIMAGEMASK;
            // In a list view with check boxes, state image 1 is the empty box and 2 the ticked
            // one. A checked item therefore gets 1 and an unchecked one 2, which toggles it.
            item.state = INDEXTOSTATEIMAGEMASK(list.Checked(index) ? 1 : 2);
            SendMessageA(win32::Win32Backend::WindowOf(list), LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&item));
            app_.ProcessMessages();
        }
    }

    void OpenDirectoryItem(DirectoryList& list, int index) override {
        if (!Reachable(list)) {
            return;
        }
        HWND window = win32::Win32Backend::WindowOf(list);
        RECT item;
        SendMessageA(window, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        // The first click selects the item, so that the double click after it finds the item
        // already selected.
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageA(window, WM_LBUTTONUP, 0, point);
        PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        PostMessageA(window, WM_LBUTTONUP, 0, point);
        app_.ProcessMessages();
    }

    void ChooseDrive(DriveSelector& selector, char drive) override {
        if (!Reachable(selector)) {
            return;
        }
        HWND window = win32::Win32Backend::WindowOf(selector);
        // The position of the letter in Drives() serves as the combo box index, so both must keep
        // the same order: with "ACD", drive C is item 1.
        SendMessageA(window, CB_SETCURSEL, selector.Drives().find(drive), 0);
        // CB_SETCURSEL does not notify the parent, so the notification that a user's choice would
        // cause is sent by hand.
        SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(window));
        app_.ProcessMessages();
    }

    void PressEnter(Form& form) override { PressKey(form, VK_RETURN); }
    void PressEscape(Form& form) override { PressKey(form, VK_ESCAPE); }
    void PressTab(Form& form) override { PressKey(form, VK_TAB); }
    void PressAlt(Form& form, char letter) override {
        // The low bits hold a repeat count of 1, and bit 29 says that Alt is held down.
        constexpr LPARAM altDown = 1 | (1 << 29);
        PostMessageA(KeyTarget(form), WM_SYSCHAR, static_cast<WPARAM>(std::tolower(static_cast<unsigned char>(letter))),
                     altDown);
        app_.ProcessMessages();
    }
    // Compares the thread's focus window with the form first and then with its descendants. The
    // result is null when the focus lies on a window outside the form.
    Control* Focused(Form& form) override {
        HWND focus = GetFocus();
        if (focus == win32::Win32Backend::WindowOf(form)) {
            return &form;
        }
        for (Control* control : Descendants(form)) {
            if (win32::Win32Backend::WindowOf(*control) == focus) {
                return control;
            }
        }
        return nullptr;
    }

    void CloseBox(Form& form) override {
        // Takes the same way as a click on the close box: default handling turns SC_CLOSE into
        // WM_CLOSE, which the window may still refuse.
        PostMessageA(win32::Win32Backend::WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
        app_.ProcessMessages();
    }

    bool RunUntil(const std::function<bool()>& done) override {
        const ULONGLONG deadline = GetTickCount64() + runTimeout;
        // The condition is tested before the clock, so one that already holds returns true without
        // handling a message.
        while (!done()) {
            if (GetTickCount64() > deadline) {
                return false;
            }
            // Sleeps until input arrives, but for at most 50 milliseconds, so a condition that
            // changes without a message is still noticed.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            app_.ProcessMessages();
        }
        return true;
    }

    void AnswerBox(std::string textPart, ModalResult answer) override {
        answerer_.Expect(std::move(textPart), static_cast<int>(answer), std::nullopt);
    }
    void AnswerQuery(std::string part, std::optional<std::string> text) override {
        // A missing text stands for cancelling the query. This must be read before the text is
        // moved away below.
        const int button = text ? IDOK : IDCANCEL;
        answerer_.Expect(std::move(part), button, std::move(text));
    }
    std::vector<std::string> Problems() override { return answerer_.Problems(); }

private:
    // Keys go to the focused control of the form, or to the form itself.
    static HWND KeyTarget(Form& form) {
        HWND window = win32::Win32Backend::WindowOf(form);
        HWND focus = GetFocus();
        // IsChild accepts descendants at any depth. When the focus is in another window or
        // nowhere, the form takes the key.
        return focus != nullptr && (focus == window || IsChild(window, focus)) ? focus : window;
    }
    void PressKey(Form& form, WPARAM key) {
        HWND target = KeyTarget(form);
        PostMessageA(target, WM_KEYDOWN, key, 1);
        // Besides the repeat count, the two top bits are set, as for a key that was down and is
        // now released.
        PostMessageA(target, WM_KEYUP, key, 0xC0000001);
        app_.ProcessMessages();
    }

    // Members are built in this order and destroyed in reverse. The application is constructed
    // with the backend, so the backend has to come first.
    win32::Win32Backend backend_;
    Application app_;
    BoxAnswerer answerer_;
};

}  // namespace

std::unique_ptr<Harness> MakeWin32Harness() { return std::make_unique<Win32Harness>(); }

}  // namespace zuv::ui::test
