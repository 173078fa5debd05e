// The backend without a window system: every widget is its plain state,
// message boxes and input queries are answered from a PromptScript, timers
// run on a virtual clock and fire only when the loop (or a test) asks, and
// text is measured with the fixed model of text_model.h. Unit tests run the
// real forms on it; the program's silent mode will too.
//
//   headless::HeadlessBackend backend;
//   ui::Application app(backend, files);
//   backend.Script().Answer("Overwrite?", ui::ModalResult::Yes);
//   app.SetModalPlayer([&](ui::Form& form) { ... press its buttons ... });
//
// A modal window waits on the virtual loop: posted user actions first, then
// the timer due next; with neither left, the wait is a script failure.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/headless/prompt_script.h"

namespace zuv::ui::headless {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Size screen = {1024, 768});

    PromptScript& Script() { return script_; }
    // Script failures so far (unanswered boxes, stalled modal windows), each
    // also thrown as ScriptFailure where it happened.
    const std::vector<std::string>& Failures() const { return failures_; }

    // Runs action at the next ProcessMessages or loop wait, as if the user
    // had done something while the program was busy.
    void PostUserAction(std::function<void()> action);
    // Fires the running timer due next, moving the virtual clock to it;
    // false when no timer runs.
    bool FireNextTimer();
    // Fires this timer now; a script failure when it is not running.
    void FireTimer(Timer& timer);
    // Virtual milliseconds since the backend was made.
    std::int64_t Now() const { return now_; }

    void SetDrives(std::string letters) { drives_ = std::move(letters); }
    Cursor ScreenCursor() const { return cursor_; }
    const std::string& Title() const { return title_; }

    // Backend
    std::unique_ptr<Peer> CreatePeer(Control& control) override;
    void TimerChanged(Timer& timer) override;
    void TimerDestroyed(Timer& timer) override;
    bool WaitAndDispatch(Form* modalForm) override;
    void ProcessMessages() override;
    void Terminated() override {}
    void ModalShown(Form&) override {}
    ModalResult ShowMessageBox(const MessageBoxSpec& box) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) override;
    Size ScreenSize() override { return screen_; }
    Color ResolveColor(Color color) override;
    Size MeasureText(const Font& font, const std::string& text, int wrapWidth) override;
    int DisplayedLineCount(const Memo& memo) override;
    Size FrameSize(const Form& form) override;
    Size PictureSize(const Picture& picture) override;
    std::string Drives() override { return drives_; }
    void SetScreenCursor(Cursor cursor) override { cursor_ = cursor; }
    void SetTitle(const std::string& title) override { title_ = title; }

private:
    struct RunningTimer {
        Timer* timer;
        std::int64_t due;
    };

    [[noreturn]] void Fail(const std::string& message);
    void Fire(RunningTimer& running);

    Size screen_;
    PromptScript script_;
    std::vector<std::string> failures_;
    std::deque<std::function<void()>> userActions_;
    std::vector<RunningTimer> timers_;
    std::int64_t now_ = 0;
    std::string drives_ = "C";
    Cursor cursor_ = Cursor::Default;
    std::string title_;
};

}  // namespace zuv::ui::headless
