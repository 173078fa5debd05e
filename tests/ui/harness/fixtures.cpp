#include "harness/fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/test_paths.h"

namespace zuv::ui::test {

namespace {

const char* const fixtureNames[] = {"picture.bmp", "picture.ico", "picture.wmf", "picture.emf", "animation.gif",
                                    "license.txt"};

}  // namespace

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream file(zuv::test::SourcePath("tests/ui/fixtures/" + name), std::ios::binary);
    if (!file) {
        throw std::runtime_error("missing fixture " + name);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string AddFixtures(FileTable& files) {
    const std::string folder = "C:\\fixtures";
    for (const char* name : fixtureNames) {
        files.AddFile(folder + "\\" + name, FixtureBytes(name));
    }
    return folder;
}

}  // namespace zuv::ui::test
