// The LH5 decoder on arbitrary coded bytes. The first four bytes give the
// expanded size (little-endian, up to 1 MiB); the rest is the member's coded
// data. A bad table may be rejected; anything else must decode to the size,
// plus at most the rest of a final match, with the checksum of what came out.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/checksum.h"
#include "archive/errors.h"
#include "archive/expansion_stream.h"
#include "sys/memory/memory_system.h"

namespace {

// Counts and sums what is written, keeping nothing.
class SummingStream final : public zuv::sys::Stream {
public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override {
        sum += zuv::archive::ByteSum({static_cast<const std::uint8_t*>(buffer), count});
        written += count;
        return count;
    }
    std::int64_t Seek(std::int64_t, zuv::sys::SeekOrigin) override { return -1; }
    std::int64_t Size() override { return static_cast<std::int64_t>(written); }

    std::size_t written = 0;
    std::uint32_t sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    if (size < 4) return 0;
    const std::uint32_t field = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    const auto count = static_cast<std::int32_t>(field % (1024 * 1024 + 1));
    std::vector<std::uint8_t> coded(data + 4, data + size);

    sys::MemorySystem system;
    sys::MemoryStream archive(std::move(coded));
    SummingStream target;
    std::uint32_t sum = 0;
    try {
        sum = archive::ExpandStream(system, target, archive, static_cast<std::int32_t>(size - 4), count,
                                    archive::coLZH5, 0, false, archive::ShowProgressEvent());
    } catch (const archive::ELZHBadDecodeTable&) {
        return 0;
    }
    const auto expected = static_cast<std::size_t>(count);
    if (target.written < expected || target.written > expected + 255) std::abort();
    if (sum != target.sum) std::abort();
    return 0;
}
