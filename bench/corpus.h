// The mixed corpus every codec benchmark runs on: English text, C++ source,
// machine code, zeros and random bytes, one file over 1 MB. The files come
// from the Debian system and this source tree, so every machine that builds
// the benchmarks has them; the random part is made from a fixed seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuv::bench {

struct CorpusFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

const std::vector<CorpusFile>& MixedCorpus();

}  // namespace zuv::bench
