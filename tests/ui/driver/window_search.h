// Finding and reading the windows of a running program from outside it (the
// GUI driver) or from another thread of it (the widget tests' box
// answerer): top-level windows by caption, controls by caption or by the
// control name the framework stores as the "ZuvName" window property,
// message boxes ("#32770") by their text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zuv::ui::driver {

// WM_GETTEXT, asked with a timeout so that a hung program cannot hang us.
std::string TextOf(HWND window);
std::string ClassOf(HWND window);
// The control's name, empty for windows the framework did not make.
std::string NameOf(HWND window);
// "&Next" -> "Next"; "&&" stays one "&".
std::string WithoutAmpersands(const std::string& caption);

// Visible top-level windows, of one process (or of all when processId is 0).
std::vector<HWND> TopLevelWindows(DWORD processId);
// Every window below root, in z order, depth first.
std::vector<HWND> Descendants(HWND root);

// The visible top-level window whose caption, without "&", is caption.
HWND FindTopLevel(const std::string& caption, DWORD processId);
// The control below root named so, or else captioned so (without "&").
HWND FindControl(HWND root, const std::string& nameOrCaption);

bool IsMessageBox(HWND window);
// The caption and the texts of a box's Static children, one per line.
std::string BoxText(HWND box);
// A visible message box or dialog of the process whose text contains part.
HWND FindBox(const std::string& part, DWORD processId);
// A box's button with that caption (without "&", any case).
HWND FindBoxButton(HWND box, const std::string& caption);

}  // namespace zuv::ui::driver
