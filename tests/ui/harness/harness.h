// One backend under test, and the ways a user acts on its windows: real
// window messages on win32, the widgets' input methods headless. The widget
// suites run every test once per harness.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/check_list_box.h"
#include "ui/directory_list.h"
#include "ui/drive_selector.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "sys/memory/memory_system.h"

namespace zuv::ui::test {

class Harness {
public:
    virtual ~Harness() = default;

    sys::MemorySystem& Files() { return files_; }
    virtual Application& App() = 0;

    // The user's actions. Each fails the test when the control is not
    // showing and enabled, as no user could reach it then.
    virtual void Click(Control& control) = 0;
    virtual void DoubleClick(Control& control) = 0;
    virtual void Type(Edit& edit, const std::string& text) = 0;
    virtual void ToggleItem(CheckListBox& list, int index) = 0;
    virtual void OpenDirectoryItem(DirectoryList& list, int index) = 0;
    virtual void ChooseDrive(DriveSelector& selector, char drive) = 0;
    virtual void PressEnter(Form& form) = 0;
    virtual void PressEscape(Form& form) = 0;
    // Tab: the focus moves to the next control that takes it.
    virtual void PressTab(Form& form) = 0;
    // Alt with a letter: presses the control whose caption marks it with "&".
    virtual void PressAlt(Form& form, char letter) = 0;
    // The control that has the keyboard focus (the form itself when none of
    // its controls has it), or null.
    virtual Control* Focused(Form& form) = 0;
    // The close box in the form's caption.
    virtual void CloseBox(Form& form) = 0;

    // Runs the event loop until done() holds; false when it never will (no
    // timer left headless, 10 seconds on win32).
    virtual bool RunUntil(const std::function<bool()>& done) = 0;

    // The next message box whose text contains textPart is answered so.
    virtual void AnswerBox(std::string textPart, ModalResult answer) = 0;
    // The next input query whose prompt or caption contains part: text typed
    // and OK, or Cancel for no text.
    virtual void AnswerQuery(std::string part, std::optional<std::string> text) = 0;
    // What went wrong behind the test's back: boxes nobody answered, answers
    // nobody asked for.
    virtual std::vector<std::string> Problems() = 0;

protected:
    // Fails the test unless a user could reach the control.
    static bool Reachable(const Control& control);
    // The controls below container, depth first in creation order.
    static std::vector<Control*> Descendants(const Container& container);

    sys::MemorySystem files_;
};

struct HarnessMaker {
    const char* name;
    std::function<std::unique_ptr<Harness>()> make;
};

// Headless everywhere; win32 too in the Windows build.
std::vector<HarnessMaker> Harnesses();

std::unique_ptr<Harness> MakeHeadlessHarness();
#ifdef _WIN32
std::unique_ptr<Harness> MakeWin32Harness();
#endif

// Names the backend in the test's name.
inline std::string HarnessName(const ::testing::TestParamInfo<HarnessMaker>& maker) { return maker.param.name; }

// The fixture of the widget suites.
class BackendTest : public ::testing::TestWithParam<HarnessMaker> {
protected:
    BackendTest() : harness_(GetParam().make()) {}
    void TearDown() override {
        for (const std::string& problem : harness_->Problems()) {
            ADD_FAILURE() << problem;
        }
    }

    Harness& User() { return *harness_; }
    Application& App() { return harness_->App(); }
    sys::MemorySystem& Files() { return harness_->Files(); }

private:
    std::unique_ptr<Harness> harness_;
};

}  // namespace zuv::ui::test

#define ZUV_ON_EVERY_BACKEND(Suite)                                                                    \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(::zuv::ui::test::Harnesses()), \
                             ::zuv::ui::test::HarnessName)
