/*
 * Prepares the two directory names handed to the segment reader and, on POSIX, changes the whole
 * process's current directory until the object goes.
 */
#include "reading_place.h"

#include <system_error>

namespace zuv::zuvset {

namespace fs = std::filesystem;

ReadingPlace::ReadingPlace(const std::string& setDirectory) {
#ifdef _WIN32
    segDir_ = setDirectory;
    tmpDir_ = private_.Path().string();
#else
    fs::create_directory_symlink(fs::path(setDirectory), private_.Path() / "set");
    previousCurrent_ = fs::current_path();
    fs::current_path(private_.Path());
    segDir_ = "set";
    tmpDir_ = ".";
#endif
}

ReadingPlace::~ReadingPlace() {
    std::error_code ignored;
    // Runs before private_ is destroyed, so the process has left the directory when it is deleted.
    if (!previousCurrent_.empty()) fs::current_path(previousCurrent_, ignored);
}

}  // namespace zuv::zuvset
