// A directory of zuvset's own below the system's temporary directory, for
// working files; removed with everything in it when the object goes.
#pragma once

#include <filesystem>

namespace zuv::zuvset {

class PrivateDirectory {
public:
    // Raises std::filesystem::filesystem_error.
    PrivateDirectory();
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zuv::zuvset
