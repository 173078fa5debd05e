// The LH5 encoder on arbitrary data: what it codes must decode to the data.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/expansion_stream.h"
#include "archive/lh5_encoder.h"
#include "sys/memory/memory_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::vector<std::uint8_t> original(data, data + size);
    std::vector<std::uint8_t> coded = archive::EncodeLH5(original);
    // Taken before the move below, after which coded no longer holds the bytes.
    const auto codedSize = static_cast<std::int32_t>(coded.size());
    sys::MemorySystem system;
    sys::MemoryStream archive(std::move(coded));
    sys::MemoryStream target;
    archive::ExpandStream(system, target, archive, codedSize, static_cast<std::int32_t>(size), archive::coLZH5, 0,
                          false, archive::ShowProgressEvent());
    // Compares length as well as content, so surplus output fails too, and empty input must come
    // back empty. No exception is caught here: one thrown while decoding the encoder's own output
    // also ends the run.
    if (target.Bytes() != original) std::abort();
    return 0;
}
