// Where zuvset lets the segment reader look for a set and keep its working
// files. The reader stores its set and temporary directories lower-cased,
// which is harmless on Windows; on a case-sensitive file system zuvset
// instead works from its private directory, which holds a link named "set"
// to the set directory, and hands the reader the relative names "set" and
// ".". On Windows the reader gets the set directory and the private
// directory as they are.
#pragma once

#include <filesystem>
#include <string>

#include "private_directory.h"

namespace zuv::zuvset {

class ReadingPlace {
public:
    // setDirectory is a full path. Raises std::filesystem::filesystem_error.
    explicit ReadingPlace(const std::string& setDirectory);
    ~ReadingPlace();
    ReadingPlace(const ReadingPlace&) = delete;
    ReadingPlace& operator=(const ReadingPlace&) = delete;

    const std::string& SegDir() const { return segDir_; }
    const std::string& SegTmpDir() const { return tmpDir_; }

private:
    PrivateDirectory private_;
    std::filesystem::path previousCurrent_;  // restored when leaving (POSIX only)
    std::string segDir_;
    std::string tmpDir_;
};

}  // namespace zuv::zuvset
