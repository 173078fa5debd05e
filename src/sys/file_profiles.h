// Private profiles kept in a backend's own files: the profile functions of
// the memory and host backends, built on their OpenFile and on IniText.
// Every write reads the file, changes the text and writes it back at once,
// so another reader sees the change immediately.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sys/ini_text.h"
#include "sys/system.h"

namespace zuv::sys {

class FileProfiles {
public:
    explicit FileProfiles(System& system) : system_(system) {}

    std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& defaultValue, std::size_t bufferSize);
    std::vector<std::string> GetKeys(const std::string& file, const std::string& section);
    bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value);
    bool EraseSection(const std::string& file, const std::string& section);

private:
    // A bare file name lies in the Windows directory; anything else is taken
    // as a path. Empty when the path cannot be formed.
    std::string ProfilePath(const std::string& file);
    // The file's text; an empty text for a file that does not exist, and
    // nothing when it exists but cannot be read.
    std::optional<IniText> Load(const std::string& path);
    bool Save(const std::string& path, const IniText& text);

    System& system_;
};

}  // namespace zuv::sys
