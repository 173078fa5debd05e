// Inputs for codec tests, made from a seed so every run sees the same bytes.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zuv::test {

inline std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Words drawn with skewed odds and a stray byte now and then, so that
// matches of every length and distance occur among literals of every value.
inline std::vector<std::uint8_t> PseudoText(std::size_t size, std::uint32_t seed) {
    static const char* const words[] = {"the ", "archive ", "member ", "of ", "setup ", "disk ", "\r\n",
                                        "installation ", "a ", "directory ", "expand ", "file ", "0123 "};
    std::mt19937 random(seed);
    std::geometric_distribution<int> pick(0.25);
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < size) {
        const char* word = words[static_cast<std::size_t>(pick(random)) % std::size(words)];
        bytes.insert(bytes.end(), word, word + std::char_traits<char>::length(word));
        if (random() % 7 == 0) bytes.push_back(static_cast<std::uint8_t>(random()));
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace zuv::test
