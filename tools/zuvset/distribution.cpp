/*
 * Fits the setup files and the set's segments together. FirstSegmentSize has to be asked before
 * the set is built, as it decides where the first segment ends, while LayOutDistribution works on
 * finished segments. Both go through Placed, so the files that were measured are the ones copied.
 */
#include "distribution.h"

#include <filesystem>

#include "media/set_builder.h"

namespace zuv::zuvset {

namespace {

namespace fs = std::filesystem;

// Rounds up to whole clusters: 1 and 512 bytes take 512, 513 take 1024, and an empty file takes
// none.
std::int64_t Clusters(std::uintmax_t bytes) {
    const auto size = static_cast<std::int64_t>(bytes);
    return (size + FloppyClusterSize - 1) / FloppyClusterSize * FloppyClusterSize;
}

// The setup files with the names they take on the disk.
std::vector<std::pair<fs::path, std::string>> Placed(const SetupFiles& files) {
    std::vector<std::pair<fs::path, std::string>> placed = {
        {files.installer, "install.exe"}, {files.script, "install.cfg"}};
    if (!files.license.empty()) placed.emplace_back(files.license, fs::path(files.license).filename().string());
    return placed;
}

}  // namespace

std::int64_t FirstSegmentSize(std::int64_t diskSize, const SetupFiles& files) {
    // On a disk of 1474560 bytes, files of 100000 and 700 bytes take 100352 + 1024 = 101376, which
    // leaves 1373184 for the segment.
    std::int64_t taken = 0;
    std::string named;
    for (const auto& [source, name] : Placed(files)) {
        const std::uintmax_t size = fs::file_size(source);
        taken += Clusters(size);
        named += (named.empty() ? "" : ", ") + name + " (" + std::to_string(size) + " bytes)";
    }
    // The segment's own last cluster may be partly empty.
    const std::int64_t room = (diskSize - taken) / FloppyClusterSize * FloppyClusterSize;
    // Files larger than the disk give a room of zero or less, which is refused here too.
    if (room < SmallestSegment) {
        throw media::ESetBuildError("a disk of " + std::to_string(diskSize) + " bytes cannot hold " + named +
                                    " and a first segment of at least " + std::to_string(SmallestSegment) +
                                    " bytes: " + std::to_string(SmallestSegment - room) + " bytes are missing");
    }
    return room;
}

std::vector<std::string> LayOutDistribution(const std::string& output, const std::vector<std::string>& segmentNames,
                                            const SetupFiles& files, bool floppies) {
    const fs::path root(output);
    std::vector<std::string> directories;
    if (floppies) {
        for (std::size_t i = 0; i < segmentNames.size(); ++i) {
            const fs::path directory = root / ("disk" + std::to_string(i + 1));
            fs::create_directories(directory);
            // A move within output, so no segment remains in the root.
            fs::rename(root / segmentNames[i], directory / segmentNames[i]);
            directories.push_back(directory.string());
        }
    } else {
        directories.push_back(root.string());
    }
    for (const auto& [source, name] : Placed(files)) {
        // Overwriting lets a build be repeated into the same output; copy_file would otherwise
        // fail on the existing file.
        fs::copy_file(source, fs::path(directories.front()) / name, fs::copy_options::overwrite_existing);
    }
    return directories;
}

}  // namespace zuv::zuvset
