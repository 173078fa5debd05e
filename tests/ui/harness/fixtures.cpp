/*
 * Copies the fixture files from the source tree into a memory machine, and makes files and
 * directories there.
 */
#include "harness/fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/test_paths.h"

namespace zuv::ui::test {

namespace {

// A new fixture must be listed here, or AddFixtures leaves it out.
const char* const fixtureNames[] = {"picture.bmp", "picture.ico", "picture.wmf", "picture.emf", "animation.gif",
                                    "license.txt"};

}  // namespace

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    // Text mode would alter line ends on Windows and so corrupt the pictures.
    std::ifstream file(zuv::test::SourcePath("tests/ui/fixtures/" + name), std::ios::binary);
    if (!file) {
        throw std::runtime_error("missing fixture " + name);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string AddFixtures(sys::MemorySystem& files) {
    const std::string folder = "C:\\fixtures";
    for (const char* name : fixtureNames) {
        AddFile(files, folder + "\\" + name, FixtureBytes(name));
    }
    return folder;
}

void AddFile(sys::MemorySystem& files, const std::string& path, const std::vector<std::uint8_t>& bytes) {
    files.PutFile(path, std::string(bytes.begin(), bytes.end()));
}

void MakeDirectories(sys::System& files, const std::string& path) {
    // Starting at 3 skips the root: "C:\a\b" creates "C:\a", then the whole path when find returns
    // npos. The result of CreateDirectory is ignored, since a directory may be there already.
    for (std::size_t end = path.find('\\', 3); ; end = path.find('\\', end + 1)) {
        files.CreateDirectory(path.substr(0, end));
        if (end == std::string::npos) {
            return;
        }
    }
}

}  // namespace zuv::ui::test
