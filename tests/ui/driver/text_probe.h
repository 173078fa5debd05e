// The text-fit probe: how the GUI driver runs the check of text_fit.h
// inside the program under test. The driver loads textprobe.dll (beside its
// own executable), hooks the thread of the window to check with the DLL's
// ProbeHook (WH_CALLWNDPROC, so Windows maps the DLL into that program) and
// sends the window the registered message "ZuvTextProbe" with its own
// process id; the hook checks the window's top-level window and writes the
// report into the driver's shared memory "ZuvTextProbe.<process id>".
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "driver/text_fit.h"

namespace zuv::ui::driver {

inline constexpr char probeDllName[] = "textprobe.dll";
inline constexpr char probeHookName[] = "ProbeHook";
inline constexpr char probeMessageName[] = "ZuvTextProbe";
inline constexpr std::size_t probeReportSize = 64 * 1024;  // bytes, the report's text and its NUL

std::string ProbeReportName(DWORD driverProcessId);

// The report as text: the count of controls checked on the first line, one
// problem on each further line.
std::string FormatReport(const FitReport& report);
FitReport ParseReport(const std::string& text);

// Checks window from inside its program; std::runtime_error when the probe
// cannot be put there or does not answer within timeoutMs.
FitReport ProbeTextFits(HWND window, DWORD timeoutMs);

}  // namespace zuv::ui::driver
