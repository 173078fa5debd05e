/*
 * Plays the user without windows: a click or other direct action checks that the control can be
 * reached, then calls the widget's own method through the application's DispatchEvent. Keys are
 * worked out from the form: Enter and Escape click its default and cancel buttons, while Tab and
 * Alt search its controls in creation order. Answers to message boxes and input queries go into
 * the backend's script, and those left unused are reported as problems.
 */
#include <algorithm>
#include <cctype>

#include "harness/harness.h"
#include "ui/button.h"
#include "ui/headless/headless_backend.h"

namespace zuv::ui::test {

namespace {

// What the dialog manager moves the focus to: controls that take input,
// showing and enabled, their containers enabled too.
bool TakesFocus(const Control& control) {
    // A kind not listed here is never a Tab stop, and PressAlt passes over it too, so a new input
    // widget must be added.
    switch (control.Kind()) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::Memo:
        case ControlKind::Edit:
        case ControlKind::CheckListBox:
        case ControlKind::DirectoryList:
        case ControlKind::DriveSelector:
            break;
        default:
            return false;
    }
    // Starts at the control itself and climbs, so one disabled container anywhere above is enough
    // to refuse it.
    for (const Control* at = &control; at != nullptr; at = at->Parent()) {
        if (!at->Enabled()) {
            return false;
        }
    }
    return control.Showing();
}

// Whether the caption marks letter with "&" ("&&" is a plain "&").
bool MarksLetter(const std::string& caption, char letter) {
    // Comparing i + 1 keeps a final "&" from marking anything and holds for an empty caption,
    // where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (std::tolower(static_cast<unsigned char>(caption[i + 1])) ==
                std::tolower(static_cast<unsigned char>(letter))) {
                return true;
            }
            // Skips the character after "&": in "R&&D" the second "&" is passed over and so does
            // not mark the D.
            ++i;
        }
    }
    return false;
}

class HeadlessHarness final : public Harness {
public:
    // files_ belongs to the base class and backend_ is declared before app_, so both exist when
    // app_ is built on them.
    HeadlessHarness() : app_(backend_, files_) { backend_.SetDrives("CZ"); }

    Application& App() override { return app_; }

    void Click(Control& control) override { Act(control, [&] { control.Click(); }); }
    void DoubleClick(Control& control) override { Act(control, [&] { control.DoubleClick(); }); }
    // The whole text is set in one step, not key by key.
    void Type(Edit& edit, const std::string& text) override { Act(edit, [&] { edit.SetText(text); }); }
    void ToggleItem(CheckListBox& list, int index) override { Act(list, [&] { list.ToggleChecked(index); }); }
    void OpenDirectoryItem(DirectoryList& list, int index) override { Act(list, [&] { list.OpenItem(index); }); }
    void ChooseDrive(DriveSelector& selector, char drive) override {
        Act(selector, [&] { selector.SetDrive(drive); });
    }
    // Without a default button nothing happens; a hidden or disabled one fails the test, as Click
    // checks it.
    void PressEnter(Form& form) override {
        if (Button* button = form.DefaultButton()) {
            Click(*button);
        }
    }
    void PressEscape(Form& form) override {
        if (Button* button = form.CancelButton()) {
            Click(*button);
        }
    }
    // The focus as the form keeps it: its active control, moved by Tab in
    // creation order, as the dialog manager moves it through the windows.
    void PressTab(Form& form) override {
        std::vector<Control*> stops = Descendants(form);
        std::erase_if(stops, [](const Control* control) { return !TakesFocus(*control); });
        if (stops.empty()) {
            return;
        }
        // With stops A, B and C, Tab goes from B to C and from C back to A; if the active control
        // is null or not a stop, it goes to A.
        auto at = std::find(stops.begin(), stops.end(), form.ActiveControl());
        form.SetActiveControl(at == stops.end() || at + 1 == stops.end() ? stops.front() : *(at + 1));
    }
    void PressAlt(Form& form, char letter) override {
        for (Control* control : Descendants(form)) {
            const bool pressable = control->Kind() == ControlKind::Button || control->Kind() == ControlKind::CheckBox ||
                                   control->Kind() == ControlKind::RadioButton;
            // TakesFocus passes over hidden and disabled controls, on which Click would fail the
            // test. The first match wins, and a letter that no control marks does nothing.
            if (pressable && TakesFocus(*control) && MarksLetter(control->Caption(), letter)) {
                Click(*control);
                return;
            }
        }
    }
    Control* Focused(Form& form) override { return form.ActiveControl() != nullptr ? form.ActiveControl() : &form; }
    void CloseBox(Form& form) override {
        if (!form.BorderIcons() || form.GetBorderStyle() == BorderStyle::None) {
            ADD_FAILURE() << form.Name() << " has no close box";
            return;
        }
        Act(form, [&] { form.Close(); });
    }

    bool RunUntil(const std::function<bool()>& done) override {
        // done() is asked before each wait, so a condition already met dispatches nothing.
        while (!done()) {
            if (!backend_.WaitAndDispatch(nullptr)) {
                return false;
            }
        }
        return true;
    }

    void AnswerBox(std::string textPart, ModalResult answer) override {
        backend_.Script().Answer(std::move(textPart), answer);
    }
    void AnswerQuery(std::string part, std::optional<std::string> text) override {
        backend_.Script().AnswerQuery(std::move(part), std::move(text));
    }
    std::vector<std::string> Problems() override {
        std::vector<std::string> problems = backend_.Failures();
        for (std::string& unused : backend_.Script().Unused()) {
            problems.push_back("unused " + unused);
        }
        return problems;
    }

private:
    // For an unreachable control Reachable has already failed the test, so the action is just
    // dropped.
    void Act(Control& control, const std::function<void()>& action) {
        if (Reachable(control)) {
            app_.DispatchEvent(action);
        }
    }

    headless::HeadlessBackend backend_;
    Application app_;
};

}  // namespace

std::unique_ptr<Harness> MakeHeadlessHarness() { return std::make_unique<HeadlessHarness>(); }

}  // namespace zuv::ui::test
