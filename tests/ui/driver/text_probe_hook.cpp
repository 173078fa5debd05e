// textprobe.dll, the probe's side inside the program under test (see
// text_probe.h): on the driver's message, checks the window and leaves the
// report in the driver's shared memory.
#include <windows.h>

#include <cstring>

#include "driver/text_fit.h"
#include "driver/text_probe.h"

namespace {

void WriteReport(const std::string& text, DWORD driverProcessId) {
    using namespace zuv::ui::driver;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, ProbeReportName(driverProcessId).c_str());
    if (mapping == nullptr) {
        return;
    }
    if (auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, probeReportSize))) {
        const std::size_t length = std::min(text.size(), probeReportSize - 1);
        std::memcpy(view, text.data(), length);
        view[length] = '\0';
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    using namespace zuv::ui::driver;
    static const UINT probeMessage = RegisterWindowMessageA(probeMessageName);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == probeMessage) {
        WriteReport(FormatReport(CheckTextFits(GetAncestor(call->hwnd, GA_ROOT))), static_cast<DWORD>(call->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
