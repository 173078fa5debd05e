#include "harness/harness.h"
#include "ui/button.h"
#include "ui/headless/headless_backend.h"

namespace zuv::ui::test {

namespace {

class HeadlessHarness final : public Harness {
public:
    HeadlessHarness() : app_(backend_, files_) { backend_.SetDrives("CZ"); }

    Application& App() override { return app_; }

    void Click(Control& control) override { Act(control, [&] { control.Click(); }); }
    void DoubleClick(Control& control) override { Act(control, [&] { control.DoubleClick(); }); }
    void Type(Edit& edit, const std::string& text) override { Act(edit, [&] { edit.SetText(text); }); }
    void ToggleItem(CheckListBox& list, int index) override { Act(list, [&] { list.ToggleChecked(index); }); }
    void OpenDirectoryItem(DirectoryList& list, int index) override { Act(list, [&] { list.OpenItem(index); }); }
    void ChooseDrive(DriveSelector& selector, char drive) override {
        Act(selector, [&] { selector.SetDrive(drive); });
    }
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
    void CloseBox(Form& form) override {
        if (!form.BorderIcons() || form.GetBorderStyle() == BorderStyle::None) {
            ADD_FAILURE() << form.Name() << " has no close box";
            return;
        }
        Act(form, [&] { form.Close(); });
    }

    bool RunUntil(const std::function<bool()>& done) override {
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
