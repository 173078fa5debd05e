// The picture and text fixtures of the widget tests, read from the source
// tree into a FileTable under C:\fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "harness/file_table.h"

namespace zuv::ui::test {

// The bytes of tests/ui/fixtures/<name>.
std::vector<std::uint8_t> FixtureBytes(const std::string& name);

// Puts every fixture into files as C:\fixtures\<name>; returns that folder.
std::string AddFixtures(FileTable& files);

}  // namespace zuv::ui::test
