// guidriver: plays a script of user steps against the windows of a running
// program and checks what they show, for end-to-end tests under Wine.
//
//   guidriver SCRIPT [TIMEOUT_MS]
//
// WINDOW is a top-level window's caption, CONTROL a control's name or its
// caption ("&" left out); every step waits (up to TIMEOUT_MS, 10000 by
// default) for what it needs. Steps:
//   wait-window WINDOW              wait-gone WINDOW
//   click WINDOW CONTROL            dblclick WINDOW CONTROL
//   click-window WINDOW X Y         (a click on the window's own client area)
//   check WINDOW CONTROL on|off     type WINDOW CONTROL TEXT
//   set-item WINDOW LIST INDEX on|off   (a check list's item)
//   open-item WINDOW LIST INDEX     (double click on a list box item)
//   key WINDOW enter|escape|tab|space|alt+LETTER
//   wait-box TEXT                   answer TEXT BUTTON [TYPED]
//   expect-text WINDOW CONTROL TEXT expect-check WINDOW CONTROL on|off
//   expect-item WINDOW LIST INDEX on|off
//   expect-visible WINDOW CONTROL yes|no   expect-enabled WINDOW CONTROL yes|no
//   expect-focus WINDOW CONTROL     (the control the keys go to)
//   expect-lines WINDOW MEMO COUNT  expect-progress WINDOW BAR POSITION
//   print-text WINDOW CONTROL       print-rect WINDOW CONTROL   (screen pixels)
//   watch-progress WINDOW BAR...    (prints the bars' positions as they change,
//                                    until the window closes)
//   expect-fit WINDOW               expect-box-fit TEXT
//   settle WINDOW                   close WINDOW
// expect-fit checks, from inside the program (text_probe.h), that every
// visible control of the window (expect-box-fit: of the box) that shows
// text has room for it in its own font and lies clear of its siblings and
// inside its parent; it prints "fit: N controls" and fails on the first
// problems it still finds when the wait is over.
// Prints "ok LINE: STEP" for each step done; at the first that fails,
// "not ok LINE: STEP -- WHY", and exits with 1. The driver is DPI-aware:
// the pixels it prints are the screen's.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/script.h"
#include "driver/text_probe.h"
#include "driver/window_search.h"

namespace zuv::ui::driver {
namespace {

class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string>;

DWORD timeoutMs = 10000;

template <class Probe>
auto WaitFor(const std::string& what, Probe probe) -> decltype(probe()) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (auto found = probe()) {
            return found;
        }
        if (GetTickCount64() > deadline) {
            throw StepFailure("waited " + std::to_string(timeoutMs) + " ms for " + what);
        }
        Sleep(20);
    }
}

// Waits until value() equals expected.
void Expect(const std::string& what, const std::function<std::string()>& value, const std::string& expected) {
    std::string last;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while ((last = value()) != expected) {
        if (GetTickCount64() > deadline) {
            throw StepFailure("waited " + std::to_string(timeoutMs) + " ms for " + what + " to be \"" + expected +
                              "\"; it is \"" + last + "\"");
        }
        Sleep(20);
    }
}

HWND Window(const std::string& caption) {
    return WaitFor("a window \"" + caption + "\"", [&] { return FindTopLevel(caption, 0); });
}

HWND Control(const std::string& window, const std::string& control) {
    return WaitFor("the control \"" + control + "\" in \"" + window + "\"", [&]() -> HWND {
        HWND top = FindTopLevel(window, 0);
        return top != nullptr ? FindControl(top, control) : nullptr;
    });
}

HWND UsableControl(const std::string& window, const std::string& control) {
    HWND found = Control(window, control);
    WaitFor("\"" + control + "\" to be visible and enabled",
            [&] { return IsWindowVisible(found) && IsWindowEnabled(found); });
    return found;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result) == 0) {
        throw StepFailure("the window did not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(result);
}

LPARAM Center(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return MAKELPARAM(client.right / 2, client.bottom / 2);
}

bool IsButton(HWND window) { return ClassOf(window) == "Button" || ClassOf(window) == "BUTTON"; }

bool Switch(const std::string& word) {
    if (word == "on" || word == "yes") {
        return true;
    }
    if (word == "off" || word == "no") {
        return false;
    }
    throw StepFailure("\"" + word + "\" is neither on/yes nor off/no");
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

int Number(const std::string& word) {
    try {
        return std::stoi(word);
    } catch (const std::exception&) {
        throw StepFailure("\"" + word + "\" is not a number");
    }
}

bool ItemChecked(HWND list, int index) {
    return (Ask(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// LVM_SETITEMSTATE takes a pointer, so the item goes into the other
// process's memory first.
void SetItemChecked(HWND list, int index, bool checked) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
        throw StepFailure("cannot open the program's process");
    }
    void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMA), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    const bool written = remote != nullptr && WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    if (written) {
        Ask(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote));
    }
    if (remote != nullptr) {
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    if (!written) {
        throw StepFailure("cannot write into the program's memory");
    }
}

int DisplayedLines(HWND memo) {
    const auto lines = static_cast<int>(Ask(memo, EM_GETLINECOUNT, 0, 0));
    const LRESULT lastStart = Ask(memo, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
    return Ask(memo, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0 ? lines - 1 : lines;
}

// Where keys go: the focused control of the window's thread.
HWND KeyTarget(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus != nullptr) {
        return info.hwndFocus;
    }
    return window;
}

void PressKey(HWND window, const std::string& key) {
    HWND target = KeyTarget(window);
    if (key.rfind("alt+", 0) == 0 && key.size() == 5) {
        const auto letter = static_cast<WPARAM>(std::tolower(static_cast<unsigned char>(key[4])));
        constexpr LPARAM altDown = 1 | (1 << 29);
        PostMessageA(target, WM_SYSCHAR, letter, altDown);
        return;
    }
    const std::map<std::string, WPARAM> keys{
        {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB}, {"space", VK_SPACE}};
    const auto found = keys.find(key);
    if (found == keys.end()) {
        throw StepFailure("unknown key \"" + key + "\"");
    }
    PostMessageA(target, WM_KEYDOWN, found->second, 1);
    PostMessageA(target, WM_KEYUP, found->second, static_cast<LPARAM>(0xC0000001));
}

// Waits until the window's text all fits; prints how many controls that
// took.
void ExpectFit(const std::string& what, HWND window) {
    FitReport report;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        // A window whose thread is busy (expanding a set, say) may not take
        // the hook at once: that too is waited for.
        try {
            report = ProbeTextFits(window, timeoutMs);
        } catch (const std::runtime_error& error) {
            if (GetTickCount64() > deadline) throw StepFailure(error.what());
            Sleep(100);
            continue;
        }
        if ((report.problems.empty() && report.checked > 0) || GetTickCount64() > deadline) {
            break;
        }
        Sleep(100);
    }
    if (report.checked == 0) {
        throw StepFailure(what + " shows no text to check");
    }
    if (!report.problems.empty()) {
        std::string problems;
        for (const std::string& problem : report.problems) {
            problems += (problems.empty() ? "" : "; ") + problem;
        }
        throw StepFailure(std::to_string(report.problems.size()) + " problem(s) in " + what + ": " + problems);
    }
    std::printf("fit: %s: %d controls\n", what.c_str(), report.checked);
}

struct Command {
    std::size_t arguments;  // at least
    std::function<void(const Words&)> run;
};

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands{
        {"wait-window", {1, [](const Words& w) { Window(w[0]); }}},
        {"wait-gone",
         {1, [](const Words& w) { WaitFor("\"" + w[0] + "\" to close", [&] { return FindTopLevel(w[0], 0) == nullptr; }); }}},
        {"click",
         {2,
          [](const Words& w) {
              HWND control = UsableControl(w[0], w[1]);
              if (IsButton(control)) {
                  PostMessageA(control, BM_CLICK, 0, 0);
              } else {
                  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, Center(control));
                  PostMessageA(control, WM_LBUTTONUP, 0, Center(control));
              }
          }}},
        {"click-window",
         {3,
          [](const Words& w) {
              HWND window = Window(w[0]);
              const LPARAM point = MAKELPARAM(Number(w[1]), Number(w[2]));
              PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
              PostMessageA(window, WM_LBUTTONUP, 0, point);
          }}},
        {"dblclick",
         {2,
          [](const Words& w) {
              HWND control = UsableControl(w[0], w[1]);
              PostMessageA(control, WM_LBUTTONDBLCLK, MK_LBUTTON, Center(control));
              PostMessageA(control, WM_LBUTTONUP, 0, Center(control));
          }}},
        {"check",
         {3,
          [](const Words& w) {
              HWND box = UsableControl(w[0], w[1]);
              const bool wanted = Switch(w[2]);
              if ((Ask(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != wanted) {
                  PostMessageA(box, BM_CLICK, 0, 0);
              }
              Expect("the check of \"" + w[1] + "\"", [&] { return OnOff(Ask(box, BM_GETCHECK, 0, 0) == BST_CHECKED); },
                     OnOff(wanted));
          }}},
        {"type",
         {3,
          [](const Words& w) {
              HWND edit = UsableControl(w[0], w[1]);
              Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w[2].c_str()));
          }}},
        {"set-item", {4, [](const Words& w) { SetItemChecked(UsableControl(w[0], w[1]), Number(w[2]), Switch(w[3])); }}},
        {"open-item",
         {3,
          [](const Words& w) {
              HWND list = UsableControl(w[0], w[1]);
              const int index = Number(w[2]);
              Ask(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
              const auto height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT, 0, 0));
              const auto top = static_cast<int>(Ask(list, LB_GETTOPINDEX, 0, 0));
              const LPARAM point = MAKELPARAM(20, (index - top) * height + height / 2);
              for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
                  PostMessageA(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, point);
              }
          }}},
        {"key", {2, [](const Words& w) { PressKey(Window(w[0]), w[1]); }}},
        {"wait-box",
         {1, [](const Words& w) { WaitFor("a box saying \"" + w[0] + "\"", [&] { return FindBox(w[0], 0); }); }}},
        {"answer",
         {2,
          [](const Words& w) {
              HWND box = WaitFor("a box saying \"" + w[0] + "\"", [&] { return FindBox(w[0], 0); });
              if (w.size() > 2) {
                  HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
                  if (edit == nullptr) {
                      throw StepFailure("the box has no edit box to type into");
                  }
                  Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w[2].c_str()));
              }
              HWND button = FindBoxButton(box, w[1]);
              if (button == nullptr) {
                  throw StepFailure("the box \"" + BoxText(box) + "\" has no button \"" + w[1] + "\"");
              }
              PostMessageA(button, BM_CLICK, 0, 0);
              WaitFor("the box to close", [&] { return !IsWindow(box) || !IsWindowVisible(box); });
          }}},
        {"expect-text",
         {3, [](const Words& w) {
              HWND control = Control(w[0], w[1]);
              Expect("the text of \"" + w[1] + "\"", [&] { return TextOf(control); }, w[2]);
          }}},
        {"expect-check",
         {3, [](const Words& w) {
              HWND box = Control(w[0], w[1]);
              Expect("the check of \"" + w[1] + "\"", [&] { return OnOff(Ask(box, BM_GETCHECK, 0, 0) == BST_CHECKED); },
                     OnOff(Switch(w[2])));
          }}},
        {"expect-item",
         {4, [](const Words& w) {
              HWND list = Control(w[0], w[1]);
              const int index = Number(w[2]);
              Expect("item " + w[2] + " of \"" + w[1] + "\"", [&] { return OnOff(ItemChecked(list, index)); },
                     OnOff(Switch(w[3])));
          }}},
        {"expect-visible",
         {3, [](const Words& w) {
              HWND control = Control(w[0], w[1]);
              Expect("whether \"" + w[1] + "\" is visible", [&] { return OnOff(IsWindowVisible(control)); },
                     OnOff(Switch(w[2])));
          }}},
        {"expect-enabled",
         {3, [](const Words& w) {
              HWND control = Control(w[0], w[1]);
              Expect("whether \"" + w[1] + "\" is enabled", [&] { return OnOff(IsWindowEnabled(control)); },
                     OnOff(Switch(w[2])));
          }}},
        {"expect-focus",
         {2, [](const Words& w) {
              HWND control = Control(w[0], w[1]);
              HWND window = Window(w[0]);
              auto focused = [&] { return KeyTarget(window) == control ? w[1] : NameOf(KeyTarget(window)); };
              Expect("the control with the focus", focused, w[1]);
          }}},
        {"expect-lines",
         {3, [](const Words& w) {
              HWND memo = Control(w[0], w[1]);
              Expect("the lines shown by \"" + w[1] + "\"", [&] { return std::to_string(DisplayedLines(memo)); }, w[2]);
          }}},
        {"expect-progress",
         {3, [](const Words& w) {
              HWND bar = Control(w[0], w[1]);
              Expect("the position of \"" + w[1] + "\"", [&] { return std::to_string(Ask(bar, PBM_GETPOS, 0, 0)); },
                     w[2]);
          }}},
        {"watch-progress",
         {2,
          [](const Words& w) {
              HWND window = Window(w[0]);
              std::vector<HWND> bars;
              for (std::size_t i = 1; i < w.size(); ++i) bars.push_back(Control(w[0], w[i]));
              const ULONGLONG deadline = GetTickCount64() + timeoutMs;
              std::string shown;
              while (IsWindow(window) && IsWindowVisible(window)) {
                  std::string now;
                  for (HWND bar : bars) {
                      DWORD_PTR position = 0;
                      if (SendMessageTimeoutA(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 1000, &position) == 0) break;
                      now += (now.empty() ? "" : " ") + std::to_string(position);
                  }
                  if (!now.empty() && now != shown) {
                      std::printf("progress: %s\n", now.c_str());
                      shown = now;
                  }
                  if (GetTickCount64() > deadline) throw StepFailure("waited " + std::to_string(timeoutMs) + " ms for \"" + w[0] + "\" to close");
                  Sleep(2);
              }
              std::fflush(stdout);
          }}},
        {"print-text", {2, [](const Words& w) { std::printf("text: %s\n", TextOf(Control(w[0], w[1])).c_str()); }}},
        {"print-rect",
         {2,
          [](const Words& w) {
              RECT rect;
              GetWindowRect(Control(w[0], w[1]), &rect);
              std::printf("rect: %ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
          }}},
        {"expect-fit", {1, [](const Words& w) { ExpectFit("\"" + w[0] + "\"", Window(w[0])); }}},
        {"expect-box-fit",
         {1,
          [](const Words& w) {
              ExpectFit("the box saying \"" + w[0] + "\"",
                        WaitFor("a box saying \"" + w[0] + "\"", [&] { return FindBox(w[0], 0); }));
          }}},
        {"settle",
         {1,
          [](const Words& w) {
              HWND window = Window(w[0]);
              RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
              Ask(window, WM_NULL, 0, 0);
              Sleep(300);  // lets the program's paint messages through before a screenshot
          }}},
        {"close", {1, [](const Words& w) { PostMessageA(Window(w[0]), WM_CLOSE, 0, 0); }}},
    };
    return commands;
}

void Run(const Step& step) {
    const auto found = Commands().find(step.words[0]);
    if (found == Commands().end()) {
        throw StepFailure("unknown step \"" + step.words[0] + "\"");
    }
    const Words arguments(step.words.begin() + 1, step.words.end());
    if (arguments.size() < found->second.arguments) {
        throw StepFailure("needs " + std::to_string(found->second.arguments) + " arguments");
    }
    found->second.run(arguments);
}

}  // namespace
}  // namespace zuv::ui::driver

int main(int argc, char** argv) {
    using namespace zuv::ui::driver;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: guidriver SCRIPT [TIMEOUT_MS]\n");
        return 2;
    }
    if (argc == 3) {
        timeoutMs = static_cast<DWORD>(std::stoul(argv[2]));
    }
    SetProcessDPIAware();
    std::ifstream input(argv[1]);
    if (!input) {
        std::fprintf(stderr, "guidriver: cannot open %s\n", argv[1]);
        return 2;
    }
    try {
        for (const Step& step : ReadScript(input)) {
            try {
                Run(step);
                std::printf("ok %d: %s\n", step.line, step.text.c_str());
                std::fflush(stdout);
            } catch (const StepFailure& failure) {
                std::printf("not ok %d: %s -- %s\n", step.line, step.text.c_str(), failure.what());
                std::fflush(stdout);
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "guidriver: %s\n", error.what());
        return 2;
    }
    return 0;
}
