/*
 * Removes a program's own file by way of a second process started from a copy of it.
 * RemoveAfterExit makes the copy and passes it, on the command line, a process handle to wait on
 * and the two paths to delete. In the copy, ReadOrder parses that line again and RunFinisher
 * waits, deletes the file and then the directory. Both sides depend on the same quoting and order
 * of arguments, so they have to change together.
 */
#include "sys/win32/windows_api.h"

#include "uninstaller/program/finisher.h"

#include "shell/private_temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace zuv::uninstaller {

namespace {

// "<copy>" /ZUVFINISH=<handle of the uninstaller's process> "<file>" "<directory>"
constexpr std::string_view FinisherSwitch = "/ZUVFINISH=";

// How long the finisher waits for the uninstaller to end, and then for its
// file to be free (a virus scanner may still hold it).
constexpr DWORD ExitWaitMs = 60000;
// Fifty attempts with 100 ms after each make about five seconds for one file or directory.
constexpr int DeleteAttempts = 50;
constexpr DWORD DeleteRetryMs = 100;

// The handle is inherited from the uninstaller under the same number; RunFinisher closes it.
struct FinisherOrder {
    HANDLE uninstaller;
    std::string file;
    std::string directory;  // empty: none
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The text after the quoted program path, where the finisher's switch stands.
std::size_t ArgumentsStart(const std::string& commandLine) {
    if (!commandLine.starts_with("\"")) return std::string::npos;
    const std::size_t close = commandLine.find('"', 1);
    return close == std::string::npos ? close : close + 2;
}

std::optional<FinisherOrder> ReadOrder(const std::string& commandLine) {
    const std::size_t at = ArgumentsStart(commandLine);
    if (at == std::string::npos || commandLine.compare(at, FinisherSwitch.size(), FinisherSwitch) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    const auto handle = std::strtoull(commandLine.c_str() + at + FinisherSwitch.size(), &end, 10);
    std::vector<std::string> paths;
    for (std::size_t open = commandLine.find('"', end - commandLine.c_str()); open != std::string::npos;) {
        const std::size_t close = commandLine.find('"', open + 1);
        if (close == std::string::npos) break;
        paths.push_back(commandLine.substr(open + 1, close - open - 1));
        open = commandLine.find('"', close + 1);
    }
    // An empty directory is still written as "", which counts as a path, so a complete order has
    // exactly two.
    if (paths.size() != 2) return std::nullopt;
    return FinisherOrder{reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle)), paths[0], paths[1]};
}

template <typename Removal>
bool WithRetries(Removal removal) {
    for (int attempt = 0; attempt < DeleteAttempts; ++attempt) {
        if (removal()) return true;
        const DWORD error = GetLastError();
        // What is already gone counts as removed. The removal must leave its own error code as the
        // last error, since it is read here.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
        Sleep(DeleteRetryMs);
    }
    return false;
}

bool DeleteAtRestart(const std::string& path) {
    return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

// Marks the file, then the directory, for deletion at the next start of Windows.
bool RemoveAtRestart(const std::string& file, const std::string& directory) {
    // Windows carries out these entries in the order they were made and removes a directory only
    // when it is empty, so the file has to come first.
    return DeleteAtRestart(file) && (directory.empty() || DeleteAtRestart(directory));
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }
std::string ParentOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

}  // namespace

bool FinisherRemoval::RemoveAfterExit(const std::string& programFile, const std::string& directory,
                                      std::string& reason) {
    const std::string place = shell::MakePrivateTempDir(system_, "zun-");
    const std::string copy = place.empty() ? place : place + "\\" + NameOf(programFile);
    bool started = !copy.empty() && CopyFileA(programFile.c_str(), copy.c_str(), TRUE);
    if (!started && !place.empty()) {
        // A copy that failed halfway must not keep the directory from being removed.
        DeleteFileA(copy.c_str());
        RemoveDirectoryA(place.c_str());
    }
    if (started) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        const HANDLE copyHandle = CreateFileA(copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherited,
                                              OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        // Without that handle the copy can only go at the next restart.
        if (copyHandle == INVALID_HANDLE_VALUE) DeleteAtRestart(copy);
        // Empty once the finisher has ended; its own image keeps it until then.
        DeleteAtRestart(place);
        // GetCurrentProcess returns a pseudo handle, which in the finisher would mean the finisher
        // itself. The duplicate is a real, inheritable handle with just the right to wait.
        HANDLE self = nullptr;
        DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0);
        std::string command = Quoted(copy) + " " + std::string(FinisherSwitch) +
                              std::to_string(reinterpret_cast<std::uintptr_t>(self)) + " " + Quoted(programFile) +
                              " " + Quoted(directory);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // Started outside its directory, which a current directory would
        // hold open.
        started = CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 ParentOf(place).c_str(), &startup, &process) != 0;
        if (started) {
            // Closing these handles does not end the finisher; it runs on alone.
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        if (self) CloseHandle(self);
        // If the finisher runs, its inherited handle still keeps the copy. If it did not start,
        // this was the last handle and closing it deletes the copy, so the directory can go below.
        // Only a copy without such a handle is deleted by name.
        if (copyHandle != INVALID_HANDLE_VALUE) CloseHandle(copyHandle);
        if (!started && copyHandle == INVALID_HANDLE_VALUE) DeleteFileA(copy.c_str());
        if (!started) RemoveDirectoryA(place.c_str());
    }
    if (started) return true;
    // False is returned even when the restart will remove the file, because it is still there now;
    // reason tells the two cases apart.
    reason = RemoveAtRestart(programFile, directory) ? "it will be deleted when Windows next starts"
                                                     : "it cannot be deleted while it runs";
    return false;
}

bool IsFinisherCommand(const std::string& commandLine) { return ReadOrder(commandLine).has_value(); }

int RunFinisher(const std::string& commandLine) {
    const auto order = ReadOrder(commandLine);
    if (!order) return 1;
    // When the time runs out the run goes on, and the attempts below decide whether the file can
    // be deleted.
    WaitForSingleObject(order->uninstaller, ExitWaitMs);
    CloseHandle(order->uninstaller);
    const bool fileGone = WithRetries([&] { return DeleteFileA(order->file.c_str()) != 0; });
    // The directory cannot go while the file is in it, so both are left to the restart. Marking
    // them counts as success.
    if (!fileGone) return RemoveAtRestart(order->file, order->directory) ? 0 : 1;
    // RemoveDirectoryA takes only an empty directory. One that stays is marked for the restart,
    // and the exit code is 0 all the same.
    if (!order->directory.empty() && !WithRetries([&] { return RemoveDirectoryA(order->directory.c_str()) != 0; })) {
        DeleteAtRestart(order->directory);
    }
    return 0;
}

}  // namespace zuv::uninstaller
