// The writing side of the segment files: takes the logical stream of a set
// and cuts it into disk.001, disk.002 ... of at most segmentSize bytes
// each, every file an 8-byte ID header followed by its share of the
// stream. A record may end up split across two files at any byte, as the
// reader expects. A segment file is only begun when there is a byte to put
// in it, so a stream that fills its last segment exactly ends there.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::media {

class SegmentWriter {
public:
    // baseName is used as given (the set components store it lower-cased).
    // segmentSize counts the ID header: at least 9 bytes; firstSegmentSize,
    // when not 0, is the first segment's instead.
    SegmentWriter(sys::System& system, std::string directory, std::string baseName, std::int64_t segmentSize,
                  std::int64_t firstSegmentSize = 0);
    SegmentWriter(const SegmentWriter&) = delete;
    SegmentWriter& operator=(const SegmentWriter&) = delete;

    // Raises sys::EFCreateError or sys::EWriteError, and EUnableToCompress
    // when the set would need more segments than a Word can number.
    void Write(std::span<const std::uint8_t> bytes);
    // Closes the last segment file.
    void Finish();

    // Every segment file begun so far, in order.
    const std::vector<std::string>& Files() const { return files_; }

private:
    void BeginSegment();

    sys::System& system_;
    const std::string directory_;
    const std::string baseName_;
    const std::int64_t payloadSize_;       // bytes after the ID header
    const std::int64_t firstPayloadSize_;  // the first segment's
    std::unique_ptr<sys::File> segment_;
    std::int64_t room_ = 0;  // bytes the open segment still takes
    std::vector<std::string> files_;
};

}  // namespace zuv::media
