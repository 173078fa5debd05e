#include "support/test_paths.h"

#include <algorithm>

namespace zuv::test {

namespace {

std::string ForThisPlatform(std::string path) {
#ifdef _WIN32
    // Wine maps the whole host file system to drive Z:.
    std::replace(path.begin(), path.end(), '/', '\\');
    return "Z:" + path;
#else
    return path;
#endif
}

}  // namespace

std::string SourcePath(const std::string& relative) {
    return ForThisPlatform(std::string(ZUV_SOURCE_DIR) + "/" + relative);
}

}  // namespace zuv::test
