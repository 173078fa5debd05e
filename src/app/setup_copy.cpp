#include "app/setup_copy.h"

#include <algorithm>
#include <cctype>

#include "sys/ascii.h"

namespace zuv::app {

bool IsSetupFile(const std::string& name) {
    const std::string upper = sys::UpperAscii(name);
    if (upper == "INSTALL.EXE" || upper == "INSTALL.CFG" || upper == "LICENSE.TXT") return true;
    constexpr std::string_view segmentPrefix = "DISK.";
    if (upper.size() <= segmentPrefix.size() || upper.compare(0, segmentPrefix.size(), segmentPrefix) != 0) {
        return false;
    }
    return std::all_of(upper.begin() + static_cast<std::ptrdiff_t>(segmentPrefix.size()), upper.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

void EmptySetupCopy(sys::System& system, const std::string& directory) {
    if (directory.empty()) return;
    std::string dir = directory;
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    const std::string prefix = dir.back() == '\\' ? dir : dir + "\\";
    for (const sys::FoundFile& found : system.FindFiles(prefix + "*.*", sys::attr::AnyFile)) {
        if ((found.attributes & sys::attr::Directory) == 0 && IsSetupFile(found.name)) {
            system.DeleteFile(prefix + found.name);
        }
    }
    // The program entered the copy at start-up; Windows keeps a process's
    // current directory from being removed.
    if (sys::EqualsIgnoringCase(system.GetCurrentDirectory(), dir)) system.SetCurrentDirectory(prefix + "..");
    system.RemoveDirectory(dir);
}

}  // namespace zuv::app
