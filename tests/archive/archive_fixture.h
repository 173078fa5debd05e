// Shared pieces of the archive tests: byte helpers, a recording stream,
// whole-file access through a backend and the LH5 fixtures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_paths.h"
#include "sys/system.h"

namespace zuv::test {

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Bytes with long runs and every byte value, the 0x94 escape included.
inline std::vector<std::uint8_t> Patterned(std::size_t size, std::uint32_t seed = 1) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < size;) {
        state = state * 1103515245u + 12345u;
        const auto value = static_cast<std::uint8_t>(state >> 16);
        const std::size_t run = (state >> 8) % 4 == 0 ? 1 + (state >> 24) % 300 : 1;
        for (std::size_t k = 0; k < run && i < size; ++k) bytes[i++] = value;
    }
    return bytes;
}

// A memory stream that records the size of every read and write asked of
// it, and can be told to accept only so many bytes in all.
class RecordingStream final : public sys::Stream {
public:
    RecordingStream() = default;
    explicit RecordingStream(std::vector<std::uint8_t> bytes) : inner_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override {
        reads.push_back(count);
        return inner_.Read(buffer, count);
    }
    std::size_t Write(const void* buffer, std::size_t count) override {
        writes.push_back(count);
        const std::size_t room = acceptLimit - std::min(acceptLimit, static_cast<std::size_t>(inner_.Size()));
        return inner_.Write(buffer, std::min(count, room));
    }
    std::int64_t Seek(std::int64_t offset, sys::SeekOrigin origin) override { return inner_.Seek(offset, origin); }
    std::int64_t Size() override { return inner_.Size(); }
    const std::vector<std::uint8_t>& Bytes() const { return inner_.Bytes(); }

    std::vector<std::size_t> reads;   // bytes asked for, per call
    std::vector<std::size_t> writes;  // bytes given, per call
    std::size_t acceptLimit = SIZE_MAX;

private:
    sys::MemoryStream inner_;
};

inline void PutFile(sys::System& system, const std::string& path, const std::vector<std::uint8_t>& bytes) {
    auto file = system.OpenFile(path, sys::FileAccess::Write, sys::FileShare::Exclusive, sys::FileCreate::CreateAlways);
    if (!file) throw std::runtime_error("cannot create " + path);
    file->WriteAll(bytes.data(), bytes.size());
}

// A file of tests/archive/fixtures/lh5: streams made by LHa for Java
// (`lha a2o5q`), the coded bytes cut out of the archive, beside the files
// they were made from.
inline std::vector<std::uint8_t> LH5Fixture(const std::string& name) {
    std::ifstream in(SourcePath("tests/archive/fixtures/lh5/" + name), std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::optional<std::vector<std::uint8_t>> GetFile(sys::System& system, const std::string& path) {
    auto file = system.OpenFile(path, sys::FileAccess::Read, sys::FileShare::DenyNone, sys::FileCreate::OpenExisting);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Size()));
    file->ReadExact(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace zuv::test
