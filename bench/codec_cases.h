// The benchmark cases every codec of the LHA family shares, on the mixed
// corpus (PREFIX is the codec's, such as LH5 or LZH):
//
//   PREFIXDecode/ours/FILE      our decoder through the expansion stream
//   PREFIXDecode/liblhasa/FILE  liblhasa's decoder on the same coded bytes
//                               (our encoder's); neither keeps its output
//   PREFIXEncode/ours/FILE      our encoder; counters: coded bytes, and the
//                               ratio
//
// FILE "all" is the whole corpus at once. The decode cases report
// expanded_bytes, the bytes of one iteration, for bench/decode_instructions.sh.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/compression_method.h"

namespace zuv::bench {

struct Codec {
    std::string prefix;
    archive::TCompressionMethod method;
    std::string lhasaName;  // liblhasa's name of the method, such as "-lh5-"
    std::vector<std::uint8_t> (*encode)(std::span<const std::uint8_t>);
};

struct CodedSample {
    std::string name;
    const std::vector<std::uint8_t>* original;
    std::vector<std::uint8_t> coded;  // by the codec's encoder
};

// The corpus files named (every one for "all"), each coded once on first
// use, so a run of a single case codes only what it needs.
std::vector<const CodedSample*> CodedSamples(const Codec& codec, const std::string& name);

std::int64_t OriginalBytes(const std::vector<const CodedSample*>& samples);

// The FILE part of the case names: every corpus file, then "all".
std::vector<std::string> CaseFileNames();

// Registers the cases above for every corpus file and "all".
void RegisterCodecCases(const Codec& codec);

}  // namespace zuv::bench
