/*
 * Makes a fresh directory below the system's temporary directory on construction and deletes it
 * with its contents on destruction.
 */
#include "private_directory.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <cstdlib>
#endif

namespace zuv::zuvset {

namespace fs = std::filesystem;

namespace {

fs::path MakeDirectory() {
    const fs::path root = fs::temp_directory_path();
#ifdef _WIN32
    for (unsigned attempt = 0;; ++attempt) {
        const fs::path candidate = root / ("zuvset-" + std::to_string(attempt));
        // False means the directory is already there, so the next number is tried; other errors
        // are thrown and end the loop.
        if (fs::create_directory(candidate)) return candidate;
    }
#else
    const std::string pattern = (root / "zuvset-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw fs::filesystem_error("cannot make a working directory", root,
                                   std::error_code(errno, std::generic_category()));
    }
    return fs::path(buffer.data());
#endif
}

}  // namespace

PrivateDirectory::PrivateDirectory() : path_(MakeDirectory()) {}

PrivateDirectory::~PrivateDirectory() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

}  // namespace zuv::zuvset
