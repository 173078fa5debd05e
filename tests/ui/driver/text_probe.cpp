/*
 * Fetches a text fit report from the process that owns a window. ProbeTextFits creates shared
 * memory named after the driver's process id, hooks the window's thread with the probe DLL, sends
 * a message carrying that id and parses the text then found in the memory. FormatReport and
 * ParseReport share one format: the count on the first line, then one problem per line.
 */
#include "driver/text_probe.h"

#include <sstream>
#include <stdexcept>

namespace zuv::ui::driver {

namespace {

// Where the driver itself lies: the probe DLL comes beside it.
std::string OwnFolder() {
    char path[MAX_PATH] = {};
    const std::string own(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    // The separator is kept so a file name can be appended directly.
    return own.substr(0, own.find_last_of("\\/") + 1);
}

// Owns the mapping and its view; copying is ruled out because both would be released twice.
class SharedReport {
public:
    explicit SharedReport(const std::string& name)
        : mapping_(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(probeReportSize), name.c_str())) {
        if (mapping_ == nullptr) {
            throw std::runtime_error("cannot make the shared memory " + name);
        }
        view_ = static_cast<char*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, probeReportSize));
        if (view_ == nullptr) {
            // The destructor does not run when the constructor throws, so the handle is closed
            // here.
            CloseHandle(mapping_);
            throw std::runtime_error("cannot map the shared memory " + name);
        }
        // Empty text stands for no report; ParseReport throws on it.
        view_[0] = '\0';
    }
    ~SharedReport() {
        UnmapViewOfFile(view_);
        CloseHandle(mapping_);
    }
    SharedReport(const SharedReport&) = delete;
    SharedReport& operator=(const SharedReport&) = delete;

    // The bound keeps the read inside the view even without a terminating null.
    std::string Text() const { return std::string(view_, strnlen(view_, probeReportSize)); }

private:
    HANDLE mapping_;
    char* view_ = nullptr;
};

}  // namespace

std::string ProbeReportName(DWORD driverProcessId) {
    return std::string(probeMessageName) + "." + std::to_string(driverProcessId);
}

std::string FormatReport(const FitReport& report) {
    std::string text = std::to_string(report.checked) + "\n";
    for (const std::string& problem : report.problems) {
        text += problem + "\n";
    }
    return text;
}

FitReport ParseReport(const std::string& text) {
    FitReport report;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line.empty() || line.find_first_not_of("0123456789") != std::string::npos) {
        throw std::runtime_error("the probe wrote no report");
    }
    report.checked = std::stoi(line);
    while (std::getline(lines, line)) {
        report.problems.push_back(line);
    }
    return report;
}

FitReport ProbeTextFits(HWND window, DWORD timeoutMs) {
    const DWORD self = GetCurrentProcessId();
    // Must exist before the message is sent, and lives until its text has been parsed.
    const SharedReport report(ProbeReportName(self));
    const std::string dllPath = OwnFolder() + probeDllName;
    HMODULE dll = LoadLibraryA(dllPath.c_str());
    if (dll == nullptr) {
        throw std::runtime_error("cannot load " + dllPath);
    }
    const auto hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll, probeHookName)));
    HHOOK installed = hook != nullptr ? SetWindowsHookExA(WH_CALLWNDPROC, hook, dll,
                                                          GetWindowThreadProcessId(window, nullptr))
                                      : nullptr;
    DWORD_PTR ignored = 0;
    // The hook is installed first so that it can see this message. Registering the same name
    // yields the same message number in every process.
    const bool answered =
        installed != nullptr && SendMessageTimeoutA(window, RegisterWindowMessageA(probeMessageName), self, 0,
                                                    SMTO_ABORTIFHUNG, timeoutMs, &ignored) != 0;
    // Hook and DLL are released before any of the errors below is thrown, the hook first because
    // its procedure lies in the DLL.
    if (installed != nullptr) {
        UnhookWindowsHookEx(installed);
    }
    FreeLibrary(dll);
    if (installed == nullptr) {
        throw std::runtime_error("cannot hook the window's thread with " + dllPath);
    }
    if (!answered) {
        throw std::runtime_error("the window did not take the probe's message");
    }
    return ParseReport(report.Text());
}

}  // namespace zuv::ui::driver
