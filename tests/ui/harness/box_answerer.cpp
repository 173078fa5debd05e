/*
 * Two threads share the object: the test's thread adds expectations and collects problems, while
 * the watcher scans the process's top-level windows about every 10 ms and answers each new message
 * box. The mutex guards the expectations and the problems; the set of answered boxes belongs to
 * the watcher alone and needs no lock.
 */
#include "harness/box_answerer.h"

#include <algorithm>
#include <chrono>

#include "driver/window_search.h"

namespace zuv::ui::test {

// watcher_ is declared last, so the members Watch uses exist before the thread starts.
BoxAnswerer::BoxAnswerer() : watcher_([this] { Watch(); }) {}

BoxAnswerer::~BoxAnswerer() {
    stopping_ = true;
    watcher_.join();
}

void BoxAnswerer::Expect(std::string part, int buttonId, std::optional<std::string> typed) {
    std::lock_guard lock(mutex_);
    expected_.push_back({std::move(part), buttonId, std::move(typed)});
}

std::vector<std::string> BoxAnswerer::Problems() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems = problems_;
    for (const Expectation& expectation : expected_) {
        problems.push_back("no box came for the answer to \"" + expectation.part + "\"");
    }
    problems_.clear();
    expected_.clear();
    return problems;
}

void BoxAnswerer::Watch() {
    while (!stopping_) {
        // Windows may reuse a closed box's handle, so a stale entry would leave a later box
        // unanswered.
        std::erase_if(answered_, [](HWND box) { return !IsWindow(box) || !IsWindowVisible(box); });
        for (HWND window : driver::TopLevelWindows(GetCurrentProcessId())) {
            if (driver::IsMessageBox(window) && answered_.count(window) == 0) {
                Answer(window);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void BoxAnswerer::Answer(HWND box) {
    const std::string text = driver::BoxText(box);
    int buttonId = 0;
    std::optional<std::string> typed;
    {
        std::lock_guard lock(mutex_);
        const auto match = std::find_if(expected_.begin(), expected_.end(), [&](const Expectation& expectation) {
            return text.find(expectation.part) != std::string::npos;
        });
        if (match != expected_.end()) {
            buttonId = match->buttonId;
            typed = match->typed;
            expected_.erase(match);
        } else {
            problems_.push_back("a box nobody expected: \"" + text + "\"");
            // Tried in this order, so a Yes/No box, which has no Cancel, gets No.
            for (int fallback : {IDCANCEL, IDNO, IDOK}) {
                if (GetDlgItem(box, fallback) != nullptr) {
                    buttonId = fallback;
                    break;
                }
            }
        }
    }
    // The lock is released by now, so Expect does not block while this thread waits on the box, at
    // most two seconds.
    if (typed) {
        HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed->c_str()), SMTO_ABORTIFHUNG, 2000,
                            &ignored);
    }
    // The click is only posted, so the next scan may still see this box; being listed keeps it
    // from a second answer.
    answered_.insert(box);
    PostMessageA(GetDlgItem(box, buttonId), BM_CLICK, 0, 0);
}

}  // namespace zuv::ui::test
