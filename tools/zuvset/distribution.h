// A distribution as a publisher hands it out: install.exe, its script
// (install.cfg) and the licence beside the set's segments in one directory,
// or, for floppies, one directory per disk (disk1, disk2, ...): the first
// holds those files and disk.001, each next one its segment. A floppy
// gives every file whole clusters of 512 bytes, so the first segment is
// made as much smaller than the others as the files beside it take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuv::zuvset {

inline constexpr std::int64_t FloppyClusterSize = 512;
// The smallest segment zuvset builds.
inline constexpr std::int64_t SmallestSegment = 16384;

// The files that go beside the set; license may be empty.
struct SetupFiles {
    std::string installer;
    std::string script;
    std::string license;
};

// The size of the first segment, when it shares a disk of diskSize bytes
// with the setup files. media::ESetBuildError, saying how many bytes are
// missing, when such a disk cannot hold them and a segment.
std::int64_t FirstSegmentSize(std::int64_t diskSize, const SetupFiles& files);

// Copies the setup files (the script as install.cfg) beside the segments
// (segmentNames, bare, in order) in output, or, with floppies, into the
// first disk's directory, each segment moved into a directory of its own.
// Returns the directories of the distribution.
std::vector<std::string> LayOutDistribution(const std::string& output, const std::vector<std::string>& segmentNames,
                                            const SetupFiles& files, bool floppies);

}  // namespace zuv::zuvset
