// The picture and text fixtures of the widget tests, read from the source
// tree into a memory machine under C:\fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sys/memory/memory_system.h"

namespace zuv::ui::test {

// The bytes of tests/ui/fixtures/<name>.
std::vector<std::uint8_t> FixtureBytes(const std::string& name);

// Puts every fixture into files as C:\fixtures\<name>; returns that folder.
std::string AddFixtures(sys::MemorySystem& files);

// Puts a file there, with its directories.
void AddFile(sys::MemorySystem& files, const std::string& path, const std::vector<std::uint8_t>& bytes);

// Makes a directory and its missing parents.
void MakeDirectories(sys::System& files, const std::string& path);

}  // namespace zuv::ui::test
