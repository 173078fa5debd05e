/*
 * Plays the part of a window system with no real waiting: time is the counter now_, which only
 * Fire moves. The application's loop enters through WaitAndDispatch, which runs either the queued
 * user actions or one timer. TimerChanged and TimerDestroyed keep timers_ at one entry for each
 * running timer. Prompts go to the script, and whatever it cannot answer ends in Fail. Sizes come
 * from constants and the widgets' own settings.
 */
#include "ui/headless/headless_backend.h"

#include <algorithm>
#include <array>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/text_model.h"
#include "ui/memo.h"
#include "ui/picture_format.h"
#include "ui/timer.h"

namespace zuv::ui::headless {

namespace {

// Nothing to draw: the widget's own state is all there is.
class StatePeer final : public Peer {
public:
    void Update(Aspect) override {}
};

// Windows' standard scheme, by COLOR_ index.
constexpr std::array<Color, 31> systemColors = {
    Rgb(212, 208, 200), Rgb(58, 110, 165),  Rgb(10, 36, 106),   Rgb(128, 128, 128), Rgb(212, 208, 200),
    Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(255, 255, 255),
    Rgb(212, 208, 200), Rgb(212, 208, 200), Rgb(128, 128, 128), Rgb(10, 36, 106),   Rgb(255, 255, 255),
    Rgb(212, 208, 200), Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),       Rgb(212, 208, 200),
    Rgb(255, 255, 255), Rgb(64, 64, 64),    Rgb(212, 208, 200), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(181, 181, 181), Rgb(0, 0, 128),     Rgb(166, 202, 240), Rgb(192, 192, 192), Rgb(49, 106, 197),
    Rgb(236, 233, 216),
};

// Frame sizes of the model: 3-pixel borders, 19-pixel captions (15 for tool
// windows).
constexpr int borderWidth = 3;
constexpr int captionHeight = 19;
constexpr int toolCaptionHeight = 15;
// Inside a memo: a 2-pixel border, a 1-pixel margin each side, a 17-pixel
// vertical scroll bar.
constexpr int memoBorder = 2;
constexpr int memoMargin = 1;
constexpr int scrollBarWidth = 17;

}  // namespace

HeadlessBackend::HeadlessBackend(Size screen) : screen_(screen) {}

std::unique_ptr<Peer> HeadlessBackend::CreatePeer(Control&) { return std::make_unique<StatePeer>(); }

// Records the message before throwing, so it stays in Failures() even if the code in between
// catches the exception.
void HeadlessBackend::Fail(const std::string& message) {
    failures_.push_back(message);
    throw ScriptFailure(message);
}

void HeadlessBackend::PostUserAction(std::function<void()> action) { userActions_.push_back(std::move(action)); }

// Removes the old entry first, so a changed timer begins a full interval from now_ and never has
// two entries. A stopped timer is just removed.
void HeadlessBackend::TimerChanged(Timer& timer) {
    TimerDestroyed(timer);
    if (timer.Running()) {
        timers_.push_back({&timer, now_ + timer.Interval()});
    }
}

void HeadlessBackend::TimerDestroyed(Timer& timer) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const RunningTimer& running) { return running.timer == &timer; }),
                  timers_.end());
}

void HeadlessBackend::Fire(RunningTimer& running) {
    Timer& timer = *running.timer;
    // FireTimer can move the clock past another timer's due time, and max keeps it from running
    // back. If a timer due at 250 is fired first, one due at 100 with interval 100 then fires at
    // 250 and is next due at 350.
    now_ = std::max(now_, running.due);
    running.due = now_ + timer.Interval();
    timer.Fire();  // may disable or destroy the timer: running is gone then
}

bool HeadlessBackend::FireNextTimer() {
    if (timers_.empty()) {
        return false;
    }
    // The earliest due; of equal ones, the first started.
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const RunningTimer& a, const RunningTimer& b) { return a.due < b.due; });
    // With timers of 100 and 250 started at 0, successive calls fire at 100, 200 and 250.
    Fire(*next);
    return true;
}

// Does not wait for the timer's turn: the clock jumps to its due time, and other timers due
// earlier stay in the list unfired.
void HeadlessBackend::FireTimer(Timer& timer) {
    auto running = std::find_if(timers_.begin(), timers_.end(),
                                [&](const RunningTimer& entry) { return entry.timer == &timer; });
    if (running == timers_.end()) {
        Fail("the timer " + timer.Name() + " is not running");
    }
    Fire(*running);
}

// Does one kind of work for each call and returns true. False means nothing is left to run and no
// modal form is waiting; with a modal form, Fail throws instead, as the wait could never end.
bool HeadlessBackend::WaitAndDispatch(Form* modalForm) {
    if (!userActions_.empty()) {
        ProcessMessages();
        return true;
    }
    if (FireNextTimer()) {
        return true;
    }
    if (modalForm != nullptr) {
        Fail("the modal window \"" + modalForm->Caption() + "\" waits for input that nobody scripted");
    }
    return false;
}

void HeadlessBackend::ProcessMessages() {
    std::deque<std::function<void()>> actions;
    // Taking the whole queue first lets an action post another one without disturbing the loop;
    // the new one waits for the next call.
    actions.swap(userActions_);
    for (auto& action : actions) {
        action();
    }
}

ModalResult HeadlessBackend::ShowMessageBox(const MessageBoxSpec& box) {
    std::string failure;
    const ModalResult answer = script_.AnswerBox(box, failure);
    // None stands for a box the script could not answer, so it never reaches the caller as an
    // answer.
    if (answer == ModalResult::None) {
        Fail(failure);
    }
    return answer;
}

bool HeadlessBackend::InputQuery(const std::string& caption, const std::string& prompt, std::string& text) {
    bool ok = false;
    if (!script_.AnswerInputQuery(caption, prompt, text, ok)) {
        Fail("an input query nobody scripted: \"" + caption + "\", \"" + prompt + "\"");
    }
    return ok;
}

Color HeadlessBackend::ResolveColor(Color color) {
    if (!IsSystemColor(color)) {
        return color;
    }
    // The low byte is the index into the table, so 5 gives white; an index of 31 or more falls
    // back to black.
    const auto index = static_cast<std::size_t>(color & 0xFF);
    return index < systemColors.size() ? systemColors[index] : colors::Black;
}

Size HeadlessBackend::MeasureText(const Font& font, const std::string& text, int wrapWidth) {
    return headless::MeasureText(font, text, wrapWidth);
}

int HeadlessBackend::DisplayedLineCount(const Memo& memo) {
    if (!memo.WordWrap()) {
        return static_cast<int>(memo.Lines().size());
    }
    const bool verticalBar =
        memo.GetScrollBars() == ScrollBars::Vertical || memo.GetScrollBars() == ScrollBars::Both;
    // A memo 200 wide with border and vertical bar leaves 200 - 4 - 2 - 17 = 177 pixels, which is
    // 25 columns at a character width of 7.
    const int width = memo.Width() - (memo.Border() ? 2 * memoBorder : 0) - 2 * memoMargin -
                      (verticalBar ? scrollBarWidth : 0);
    // At least one column, since a very narrow memo could otherwise give zero or a negative
    // number.
    const int columns = std::max(1, width / CharWidth(memo.GetFont()));
    int rows = 0;
    for (const std::string& line : memo.Lines()) {
        rows += WrappedRows(line, columns);
    }
    return rows;
}

Size HeadlessBackend::FrameSize(const Form& form) {
    switch (form.GetBorderStyle()) {
        case BorderStyle::None:
            return {0, 0};
        case BorderStyle::ToolWindow:
            return {2 * borderWidth, 2 * borderWidth + toolCaptionHeight};
        case BorderStyle::Single:
        case BorderStyle::Dialog:
            break;
    }
    // Single and Dialog share this frame of 6 by 25 pixels; a tool window's is 6 by 21. Form adds
    // these to the client size to get the window's.
    return {2 * borderWidth, 2 * borderWidth + captionHeight};
}

// A screen of 96 dots per inch: every picture at its own size.
Size HeadlessBackend::PictureSize(const Picture& picture) { return picture.size; }

}  // namespace zuv::ui::headless
