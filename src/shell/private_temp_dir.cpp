#include "shell/private_temp_dir.h"

#include "shell/file_utils.h"
#include "shell/windows_dir.h"
#include "sys/exception.h"

namespace zuv::shell {

namespace {

// Names are taken only by a directory made before, by this program or by
// someone else; a handful of tries finds a free one unless the generator
// or the directory itself fails.
constexpr int NameAttempts = 16;

// Written out by hand: the formatting functions would bring a whole printf
// implementation into the shipped programs.
std::string HexDigits(std::uint32_t number) {
    std::string digits(8, '0');
    for (std::size_t i = digits.size(); i-- > 0; number >>= 4) digits[i] = "0123456789abcdef"[number & 0xF];
    return digits;
}

}  // namespace

std::string MakePrivateTempDir(sys::System& system, std::string_view prefix) {
    const std::string temp = GetWindowsDir(system) + "\\Temp";
    try {
        MakeDirectoryPath(system, temp);
    } catch (const Exception&) {
        // The attempts below fail and say why.
    }
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string path = temp + "\\" + std::string(prefix) + HexDigits(system.RandomNumber());
        if (!system.CreatePrivateDirectory(path)) {
            if (system.LastError() == sys::Error::AlreadyExists) continue;
            return "";
        }
        // Made by this call, so it cannot be anything else; checked all the
        // same, since everything the run installs passes through it.
        const auto attributes = system.GetAttributes(path);
        if (attributes && (*attributes & sys::attr::Directory) != 0 && (*attributes & sys::attr::ReparsePoint) == 0) {
            return path;
        }
    }
    return "";
}

}  // namespace zuv::shell
