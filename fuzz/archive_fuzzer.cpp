// Arbitrary bytes as an archive: scanned, then expanded twice on the memory
// machine, once the way the segment reader does it (every target redirected
// into one directory, progress that stops a member now and then) and once
// with the archive's own names, directories made and a key. The second run
// must not place anything outside its target directory. A small disk keeps
// the output of any member bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/archiver.h"
#include "sys/exception.h"
#include "sys/memory/memory_system.h"

namespace {

using namespace zuv;

constexpr std::uint64_t DiskSpace = 64 * 1024;  // bytes

std::vector<std::string> Entries(sys::System& system, const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& found : system.FindFiles(directory + "\\*", sys::attr::AnyFile)) {
        if (found.name != "." && found.name != "..") names.push_back(found.name);
    }
    return names;
}

archive::ScanList Scan(const std::uint8_t* data, std::size_t size) {
    sys::MemorySystem system;
    archive::TArchiver archiver(system);
    archive::ScanList list;
    sys::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        archiver.ScanArchiveStream(stream, list);
    } catch (const Exception&) {
    }
    return list;
}

void ExpandFlat(const std::uint8_t* data, std::size_t size, const archive::ScanList& scanned) {
    sys::MemorySystem system;
    system.SetFreeSpace(DiskSpace);
    system.CreateDirectory("C:\\work");
    archive::TArchiver archiver(system);
    archiver.SetTargetPath("C:\\work");
    archiver.CheckSpaceBeforeExpand = true;
    archiver.OnCheckFile = [](std::string& path, archive::TCProcessMode) {
        path = "C:\\work\\" + path.substr(path.find_last_of("\\/:") + 1);
    };
    int chunks = 0;
    archiver.OnShowProgress = [&chunks](std::int32_t& percentage) {
        if (++chunks % 7 == 0) percentage = -1;
    };
    // Every other scanned name, to walk past unselected members too.
    std::vector<std::string> selection;
    for (std::size_t i = 0; i < scanned.size(); i += 2) selection.push_back(scanned[i].name);
    sys::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        archiver.ExpandArchiveStream(stream, scanned.empty() ? nullptr : &selection);
    } catch (const Exception&) {
    }
}

void ExpandAsNamed(const std::uint8_t* data, std::size_t size) {
    sys::MemorySystem system;
    system.SetFreeSpace(DiskSpace);
    system.CreateDirectory("C:\\work");
    system.CreateDirectory("C:\\work\\target");
    archive::TArchiver archiver(system);
    archiver.SetTargetPath("C:\\work\\target");
    archiver.CheckSpaceBeforeExpand = true;
    archiver.MakeDirectories = true;
    archiver.Key = 0x1234567;
    sys::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        archiver.ExpandArchiveStream(stream, nullptr);
    } catch (const Exception&) {
    }
    // Nothing may appear beside the target directory or above it.
    if (Entries(system, "C:\\work") != std::vector<std::string>{"target"}) std::abort();
    if (Entries(system, "C:").size() != 2) std::abort();  // work and WINDOWS
    sys::MemorySystem untouched;
    if (Entries(system, system.GetWindowsDirectory()) != Entries(untouched, untouched.GetWindowsDirectory())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto scanned = Scan(data, size);
    ExpandFlat(data, size, scanned);
    ExpandAsNamed(data, size);
    return 0;
}
