// Whole-file reads for the widgets that load a file (memo text, pictures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuv::sys {
class System;
}

namespace zuv::ui {

// The file's bytes; EFOpenError "Cannot open file "<path>"" when it cannot
// be opened, EReadError when it cannot be read to its end.
std::vector<std::uint8_t> ReadWholeFile(sys::System& files, const std::string& path);

}  // namespace zuv::ui
