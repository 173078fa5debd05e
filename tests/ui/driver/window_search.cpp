/*
 * Collects window handles through the Win32 enumeration callbacks, reads their class, text and
 * name, and returns the first one that fits. The Find functions take a list of handles from
 * TopLevelWindows or Descendants and then query those windows one after another, so a window can
 * vanish between the two steps. No state is kept between calls. A search without a match returns
 * nullptr, and a read that fails gives an empty string.
 */
#include "driver/window_search.h"

#include <algorithm>
#include <cctype>

namespace zuv::ui::driver {

namespace {

constexpr UINT textTimeout = 2000;  // milliseconds

struct ProcessWindows {
    DWORD processId;
    std::vector<HWND> found;
};

// data carries the address of the caller's ProcessWindows, which lives on the stack of
// TopLevelWindows until EnumWindows returns.
BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ProcessWindows*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) && (search->processId == 0 || owner == search->processId)) {
        search->found.push_back(window);
    }
    // FALSE would end the enumeration before the remaining windows were seen.
    return TRUE;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string TextOf(HWND window) {
    char buffer[4096] = {};
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                            textTimeout, &copied) == 0) {
        return {};
    }
    // The count comes from the window asked, so it is capped at 4095, the buffer less its NUL.
    return std::string(buffer, std::min<std::size_t>(copied, sizeof buffer - 1));
}

std::string ClassOf(HWND window) {
    char buffer[256] = {};
    return std::string(buffer, static_cast<std::size_t>(GetClassNameA(window, buffer, sizeof buffer)));
}

std::string NameOf(HWND window) {
    // The property holds a global atom, which can be resolved in this process, as a pointer to a
    // string could not.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(window, "ZuvName")));
    if (atom == 0) {
        return {};
    }
    char buffer[256] = {};
    return std::string(buffer, GlobalGetAtomNameA(atom, buffer, sizeof buffer));
}

std::string WithoutAmpersands(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the "&" and copies the character after it unexamined, so "A&&B" gives "A&B". A
        // single "&" at the very end stays.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

std::vector<HWND> TopLevelWindows(DWORD processId) {
    ProcessWindows search{processId, {}};
    EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Descendants(HWND root) {
    std::vector<HWND> found;
    EnumChildWindows(root, &CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindTopLevel(const std::string& caption, DWORD processId) {
    for (HWND window : TopLevelWindows(processId)) {
        if (WithoutAmpersands(TextOf(window)) == caption) {
            return window;
        }
    }
    return nullptr;
}

HWND FindControl(HWND root, const std::string& nameOrCaption) {
    const std::vector<HWND> all = Descendants(root);
    // Names are tried on the whole tree first, so a name deep down wins over a caption found
    // earlier.
    for (HWND window : all) {
        if (NameOf(window) == nameOrCaption) {
            return window;
        }
    }
    for (HWND window : all) {
        if (WithoutAmpersands(TextOf(window)) == nameOrCaption) {
            return window;
        }
    }
    return nullptr;
}

bool IsMessageBox(HWND window) { return ClassOf(window) == "#32770"; }

std::string BoxText(HWND box) {
    std::string text = TextOf(box);
    for (HWND child : Descendants(box)) {
        if (Lower(ClassOf(child)) == "static") {
            text += "\n" + TextOf(child);
        }
    }
    return text;
}

HWND FindBox(const std::string& part, DWORD processId) {
    for (HWND window : TopLevelWindows(processId)) {
        // The class is tested first, so windows that are not dialogs are never asked for their
        // text.
        if (IsMessageBox(window) && BoxText(window).find(part) != std::string::npos) {
            return window;
        }
    }
    return nullptr;
}

HWND FindBoxButton(HWND box, const std::string& caption) {
    for (HWND child : Descendants(box)) {
        if (Lower(ClassOf(child)) == "button" && Lower(WithoutAmpersands(TextOf(child))) == Lower(caption)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace zuv::ui::driver
