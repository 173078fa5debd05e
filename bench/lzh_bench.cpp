// LZH side by side with liblhasa's -lh1- decoder, on the mixed corpus:
//
//   LZHDecode/ours/FILE      DecodeLZH through the expansion stream
//   LZHDecode/liblhasa/FILE  liblhasa's -lh1- decoder on the same coded bytes
//                            (our encoder's); both keep no output
//   LZHEncode/ours/FILE      EncodeLZH; counters: coded bytes, and the ratio
//
// FILE "all" is the whole corpus at once. bench/decode_instructions.sh LZH
// counts the decoders' instructions per output byte with callgrind.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/expansion_stream.h"
#include "archive/lzh_encoder.h"
#include "corpus.h"
#include "sink.h"
#include "support/lhasa_decoder.h"
#include "sys/memory/memory_system.h"

namespace zuv::bench {
namespace {

struct Sample {
    const CorpusFile* file;
    std::vector<std::uint8_t> coded;  // by EncodeLZH
};

const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> made;
        for (const CorpusFile& file : MixedCorpus()) made.push_back({&file, archive::EncodeLZH(file.bytes)});
        return made;
    }();
    return samples;
}

std::vector<const Sample*> Selection(const std::string& name) {
    std::vector<const Sample*> chosen;
    for (const Sample& sample : Samples()) {
        if (name == "all" || sample.file->name == name) chosen.push_back(&sample);
    }
    return chosen;
}

std::int64_t ExpandedBytes(const std::vector<const Sample*>& samples) {
    std::int64_t total = 0;
    for (const Sample* sample : samples) total += static_cast<std::int64_t>(sample->file->bytes.size());
    return total;
}

void Describe(benchmark::State& state, const std::vector<const Sample*>& samples) {
    state.SetBytesProcessed(state.iterations() * ExpandedBytes(samples));
    state.counters["expanded_bytes"] = static_cast<double>(ExpandedBytes(samples));
}

void DecodeOurs(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    sys::MemorySystem system;
    const archive::ShowProgressEvent noProgress;
    for (auto _ : state) {
        for (const Sample* sample : samples) {
            sys::MemoryStream archive(sample->coded);
            Sink target;
            const std::uint32_t sum = archive::ExpandStream(
                system, target, archive, static_cast<std::int32_t>(sample->coded.size()),
                static_cast<std::int32_t>(sample->file->bytes.size()), archive::coLZH, 0, false, noProgress);
            benchmark::DoNotOptimize(sum);
            if (target.Written() != sample->file->bytes.size()) state.SkipWithError("decoded a wrong size");
        }
    }
    Describe(state, samples);
}

void DecodeLiblhasa(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    for (auto _ : state) {
        for (const Sample* sample : samples) {
            const std::size_t total = test::DecodeWithLhasa("-lh1-", sample->coded, sample->file->bytes.size(),
                                                            [](const std::uint8_t*, std::size_t) {});
            if (total != sample->file->bytes.size()) state.SkipWithError("liblhasa decoded a short stream");
        }
    }
    Describe(state, samples);
}

void EncodeOurs(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    std::size_t coded = 0;
    for (auto _ : state) {
        coded = 0;
        for (const Sample* sample : samples) coded += archive::EncodeLZH(sample->file->bytes).size();
    }
    const auto expanded = ExpandedBytes(samples);
    state.SetBytesProcessed(state.iterations() * expanded);
    state.counters["coded"] = static_cast<double>(coded);
    state.counters["ratio"] = static_cast<double>(coded) / static_cast<double>(expanded);
}

const bool registered = [] {
    std::vector<std::string> names;
    for (const CorpusFile& file : MixedCorpus()) names.push_back(file.name);
    names.push_back("all");
    for (const auto& name : names) {
        benchmark::RegisterBenchmark(("LZHDecode/ours/" + name).c_str(), DecodeOurs, name);
        benchmark::RegisterBenchmark(("LZHDecode/liblhasa/" + name).c_str(), DecodeLiblhasa, name);
    }
    for (const auto& name : names) benchmark::RegisterBenchmark(("LZHEncode/ours/" + name).c_str(), EncodeOurs, name);
    return true;
}();

}  // namespace
}  // namespace zuv::bench
