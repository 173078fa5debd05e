/*
 * Measures how fast one codec decodes and encodes the corpus files. RegisterCodecCases names the
 * cases and hands each its codec and file name; a decode or encode case then gets its inputs from
 * CodedSamples, which codes a corpus file at first request and keeps the result for later cases.
 * That happens before the timed loop, so decode cases time decoding alone, and both decoders get
 * the same coded bytes. Throughput is counted in uncompressed bytes, which OriginalBytes adds up.
 */
#include "codec_cases.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "archive/expansion_stream.h"
#include "corpus.h"
#include "sink.h"
#include "support/lhasa_decoder.h"
#include "sys/memory/memory_system.h"

namespace zuv::bench {

namespace {

// Coded bytes read in the chunks the caller asks for.
class SpanStream final : public sys::Stream {
public:
    // Holds a view, not a copy: the bytes must outlive the stream. Here they belong to a sample
    // that CodedSamples keeps.
    explicit SpanStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        // Capped at what is left, so position_ can't pass the end: with 10 bytes and 8 already
        // read, a request for 4 gives 2, and the next gives 0.
        const std::size_t n = std::min(count, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t, sys::SeekOrigin) override { return -1; }
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

void CountDecodedBytes(benchmark::State& state, const std::vector<const CodedSample*>& samples) {
    state.SetBytesProcessed(state.iterations() * OriginalBytes(samples));
    state.counters["expanded_bytes"] = static_cast<double>(OriginalBytes(samples));
}

void DecodeOurs(benchmark::State& state, const Codec& codec, const std::string& name) {
    const auto samples = CodedSamples(codec, name);
    sys::MemorySystem system;
    const archive::ShowProgressEvent noProgress;
    for (auto _ : state) {
        for (const CodedSample* sample : samples) {
            // Stream and sink are made anew for each sample, as SpanStream can't be rewound and
            // Written() has to count one decode only.
            SpanStream coded(sample->coded);
            Sink target;
            const std::uint32_t sum = archive::ExpandStream(
                system, target, coded, static_cast<std::int32_t>(sample->coded.size()),
                static_cast<std::int32_t>(sample->original->size()), codec.method, 0, false, noProgress);
            benchmark::DoNotOptimize(sum);
            // Only too little output is an error; a final match may carry the decoder past the
            // size asked for.
            if (target.Written() < sample->original->size()) state.SkipWithError("decoded a short stream");
        }
    }
    CountDecodedBytes(state, samples);
}

void DecodeLiblhasa(benchmark::State& state, const Codec& codec, const std::string& name) {
    const auto samples = CodedSamples(codec, name);
    for (auto _ : state) {
        for (const CodedSample* sample : samples) {
            const std::size_t total = test::DecodeWithLhasa(codec.lhasaName, sample->coded, sample->original->size(),
                                                            [](const std::uint8_t*, std::size_t) {});
            if (total != sample->original->size()) state.SkipWithError("liblhasa decoded a short stream");
        }
    }
    CountDecodedBytes(state, samples);
}

void EncodeOurs(benchmark::State& state, const Codec& codec, const std::string& name) {
    const auto samples = CodedSamples(codec, name);
    std::size_t coded = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter ends as the size of one pass and the ratio
        // doesn't grow with the number of iterations.
        coded = 0;
        for (const CodedSample* sample : samples) coded += codec.encode(*sample->original).size();
    }
    const auto original = OriginalBytes(samples);
    state.SetBytesProcessed(state.iterations() * original);
    state.counters["coded"] = static_cast<double>(coded);
    state.counters["ratio"] = static_cast<double>(coded) / static_cast<double>(original);
}

}  // namespace

// The pointers stay valid for later calls too, because inserting into a std::map doesn't move its
// existing elements. A name that matches no corpus file gives an empty list.
std::vector<const CodedSample*> CodedSamples(const Codec& codec, const std::string& name) {
    static std::map<std::pair<std::string, std::string>, CodedSample> coded;
    std::vector<const CodedSample*> chosen;
    for (const CorpusFile& file : MixedCorpus()) {
        if (name != "all" && file.name != name) continue;
        // The prefix stands for the codec here, so two codecs with the same prefix would share
        // coded bytes.
        const auto key = std::make_pair(codec.prefix, file.name);
        auto found = coded.find(key);
        if (found == coded.end()) found = coded.emplace(key, CodedSample{file.name, &file.bytes, codec.encode(file.bytes)}).first;
        chosen.push_back(&found->second);
    }
    return chosen;
}

std::int64_t OriginalBytes(const std::vector<const CodedSample*>& samples) {
    std::int64_t total = 0;
    for (const CodedSample* sample : samples) total += static_cast<std::int64_t>(sample->original->size());
    return total;
}

std::vector<std::string> CaseFileNames() {
    std::vector<std::string> names;
    for (const CorpusFile& file : MixedCorpus()) names.push_back(file.name);
    // Must stay the word CodedSamples compares with, and no corpus file may bear it.
    names.push_back("all");
    return names;
}

void RegisterCodecCases(const Codec& codec) {
    const std::vector<std::string> names = CaseFileNames();
    for (const auto& name : names) {
        // Registered in pairs, so LH5Decode/ours/text is followed by LH5Decode/liblhasa/text and
        // the two can be compared line by line.
        benchmark::RegisterBenchmark((codec.prefix + "Decode/ours/" + name).c_str(), DecodeOurs, codec, name);
        benchmark::RegisterBenchmark((codec.prefix + "Decode/liblhasa/" + name).c_str(), DecodeLiblhasa, codec, name);
    }
    for (const auto& name : names) {
        benchmark::RegisterBenchmark((codec.prefix + "Encode/ours/" + name).c_str(), EncodeOurs, codec, name);
    }
}

}  // namespace zuv::bench
