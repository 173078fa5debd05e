// Runs one coded member through the expansion stream, from memory to memory,
// for the codec tests.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/expansion_stream.h"
#include "sys/memory/memory_system.h"
#include "sys/stream.h"

namespace zuv::test {

struct Expanded {
    std::vector<std::uint8_t> bytes;  // everything the decoder wrote
    std::uint32_t checksum = 0;       // the stream's sum of those bytes
    std::int64_t codedBytesRead = 0;  // how far the archive stream was read
};

inline Expanded Expand(archive::TCompressionMethod method, const std::vector<std::uint8_t>& coded,
                       std::int32_t expandedSize) {
    sys::MemoryStream archive(coded);
    sys::MemoryStream target;
    sys::MemorySystem system;
    const archive::ShowProgressEvent noProgress;
    Expanded result;
    result.checksum = archive::ExpandStream(system, target, archive, static_cast<std::int32_t>(coded.size()),
                                            expandedSize, method, 0, false, noProgress);
    result.bytes = target.Bytes();
    result.codedBytesRead = archive.Position();
    return result;
}

}  // namespace zuv::test
