// Reading typed values from a profile (INI) file: text, integers in their
// decimal and hexadecimal forms, flags and colours, and a section's key
// names. The installation script is read this way, and so is any INI file
// the later stages consult.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/system.h"

namespace zuv::shell {

// Decimal with an optional sign; hexadecimal after "$", or after "0x" or
// "0X" when more follows. Hexadecimal values fill 32 bits, so "$80000000"
// and above come out negative (a system colour index, for one). Anything
// else, blanks and overflow included, is no integer.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

class IniReader {
public:
    IniReader(sys::System& system, std::string fileName) : system_(system), fileName_(std::move(fileName)) {}

    // A value as read through a buffer of 1024 characters: 1023 at most.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // An absent, empty or malformed value yields the default.
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t defaultValue) const;
    // An integer: non-zero is on. Words such as True are no integers.
    bool ReadFlag(const std::string& section, const std::string& key, bool defaultValue) const;
    // The section's key names in file order, as many as fit 8192 bytes.
    std::vector<std::string> ReadKeys(const std::string& section) const;

private:
    sys::System& system_;
    std::string fileName_;
};

// The buffer the profile values are read through, in characters.
constexpr std::size_t IniValueBufferSize = 1024;

}  // namespace zuv::shell
