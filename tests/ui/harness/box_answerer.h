// Answers the real message boxes and input queries of the widget tests'
// own process, from a thread of its own, as a user would: it waits for a
// "#32770" box whose text holds what the test expects, types into its edit
// box if asked, and presses the expected button. A box nobody expected is
// reported and dismissed, so that no test hangs on it.
#pragma once

#include "sys/win32/windows_api.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zuv::ui::test {

class BoxAnswerer {
public:
    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // The next box whose caption or text contains part gets the button of
    // that id (IDOK, IDYES...), after typed is put into its edit box.
    void Expect(std::string part, int buttonId, std::optional<std::string> typed);
    // Unexpected boxes so far, and expectations nobody met.
    std::vector<std::string> Problems();

private:
    struct Expectation {
        std::string part;
        int buttonId;
        std::optional<std::string> typed;
    };

    void Watch();
    void Answer(HWND box);

    std::mutex mutex_;
    std::deque<Expectation> expected_;
    std::vector<std::string> problems_;
    std::set<HWND> answered_;
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace zuv::ui::test
