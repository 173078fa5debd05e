// liblhasa's decoders run on coded bytes in memory: the LHA reference we did
// not write, for the native oracle tests and the benchmarks (liblhasa is a
// Linux library; nothing built for Windows includes this).
#pragma once

#include <lhasa.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace zuv::test {

// Decodes coded with the LHA method named like "-lh1-" into size bytes, handing
// the output to sink(const std::uint8_t*, std::size_t) in pieces. Returns how
// many bytes came out: fewer than size when the coded bytes ran out first.
template <typename Sink>
std::size_t DecodeWithLhasa(const std::string& method, const std::vector<std::uint8_t>& coded, std::size_t size,
                            Sink&& sink) {
    struct Source {
        const std::vector<std::uint8_t>& bytes;
        std::size_t position = 0;
    } source{coded};
    auto read = [](void* buffer, size_t length, void* data) -> size_t {
        auto& from = *static_cast<Source*>(data);
        const std::size_t count = std::min(length, from.bytes.size() - from.position);
        std::memcpy(buffer, from.bytes.data() + from.position, count);
        from.position += count;
        return count;
    };
    LHADecoderType* type = lha_decoder_for_name(const_cast<char*>(method.c_str()));
    if (type == nullptr) throw std::runtime_error("liblhasa has no decoder " + method);
    LHADecoder* decoder = lha_decoder_new(type, read, &source, size);
    if (decoder == nullptr) throw std::runtime_error("liblhasa could not start " + method);
    std::uint8_t buffer[8192];
    std::size_t total = 0;
    while (const std::size_t count = lha_decoder_read(decoder, buffer, sizeof buffer)) {
        sink(static_cast<const std::uint8_t*>(buffer), count);
        total += count;
    }
    lha_decoder_free(decoder);
    return total;
}

inline std::vector<std::uint8_t> DecodeWithLhasa(const std::string& method, const std::vector<std::uint8_t>& coded,
                                                 std::size_t size) {
    std::vector<std::uint8_t> out;
    DecodeWithLhasa(method, coded, size,
                    [&](const std::uint8_t* bytes, std::size_t count) { out.insert(out.end(), bytes, bytes + count); });
    return out;
}

}  // namespace zuv::test
