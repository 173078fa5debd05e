// LZH: our decoder and liblhasa's -lh1- decoder on the same coded bytes (our
// encoder's output for each corpus file), and our encoder. Throughput is per
// expanded byte. bench/instructions.sh runs the decode cases under callgrind
// for instructions per byte.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "archive/expansion_stream.h"
#include "archive/lzh_encoder.h"
#include "corpus.h"
#include "sink.h"
#include "support/lhasa_decoder.h"
#include "sys/memory/memory_system.h"

namespace zuv::bench {
namespace {

// Points into the vector MixedCorpus keeps, so the original bytes aren't held twice.
struct CodedFile {
    const CorpusFile* file;
    std::vector<std::uint8_t> coded;
};

// Codes the whole corpus at the first call, in the order of MixedCorpus, so one index picks the
// same file in both lists.
const std::vector<CodedFile>& CodedCorpus() {
    static const std::vector<CodedFile> coded = [] {
        std::vector<CodedFile> result;
        for (const auto& file : MixedCorpus()) result.push_back({&file, archive::EncodeLZH(file.bytes)});
        return result;
    }();
    return coded;
}

// Called after the timed loop, when the iteration count is final. A file of 262144 bytes coded to
// 65536 shows a ratio of 0.25.
void Describe(benchmark::State& state, const CorpusFile& file, std::size_t codedSize) {
    state.SetLabel(file.name);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes.size()));
    state.counters["bytes"] = static_cast<double>(file.bytes.size());
    state.counters["ratio"] = static_cast<double>(codedSize) / static_cast<double>(file.bytes.size());
}

void BM_LZHDecode(benchmark::State& state) {
    // The case's argument is an index into the corpus. Fetching the file here keeps the coding of
    // the corpus, done by whichever decode case comes first, out of the timed loop.
    const CodedFile& coded = CodedCorpus()[static_cast<std::size_t>(state.range(0))];
    const auto expandedSize = static_cast<std::int32_t>(coded.file->bytes.size());
    const archive::ShowProgressEvent noProgress;
    sys::MemorySystem system;
    for (auto _ : state) {
        // Made anew in each iteration, so decoding starts at the first coded byte and the sink
        // counts one decode only.
        sys::MemoryStream archive(coded.coded);
        Sink target;
        const std::uint32_t sum =
            archive::ExpandStream(system, target, archive, static_cast<std::int32_t>(coded.coded.size()),
                                  expandedSize, archive::coLZH, 0, false, noProgress);
        benchmark::DoNotOptimize(sum);
        if (target.Written() != coded.file->bytes.size()) throw std::runtime_error("LZH decode: wrong size");
    }
    Describe(state, *coded.file, coded.coded.size());
}

void BM_LZHDecodeLhasa(benchmark::State& state) {
    const CodedFile& coded = CodedCorpus()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        // The callback drops the output; the returned total is all the check below needs.
        const std::size_t total = test::DecodeWithLhasa("-lh1-", coded.coded, coded.file->bytes.size(),
                                                        [](const std::uint8_t*, std::size_t) {});
        if (total != coded.file->bytes.size()) throw std::runtime_error("liblhasa -lh1-: wrong size");
    }
    Describe(state, *coded.file, coded.coded.size());
}

void BM_LZHEncode(benchmark::State& state) {
    // Taken from MixedCorpus and not CodedCorpus, so running only encode cases doesn't code the
    // whole corpus beforehand.
    const CorpusFile& file = MixedCorpus()[static_cast<std::size_t>(state.range(0))];
    std::size_t codedSize = 0;
    for (auto _ : state) {
        const auto coded = archive::EncodeLZH(file.bytes);
        // Every iteration codes the same bytes, so the size kept from the last one serves for the
        // ratio.
        codedSize = coded.size();
        benchmark::DoNotOptimize(coded.data());
    }
    Describe(state, file, codedSize);
}

// Adds one argument for each corpus file: the five files give 0 to 4, and cases such as
// BM_LZHDecode/0.
void EveryCorpusFile(benchmark::internal::Benchmark* benchmark) {
    for (std::size_t i = 0; i < MixedCorpus().size(); ++i) benchmark->Arg(static_cast<std::int64_t>(i));
}

// Apply runs while static objects are initialised, so the corpus is read before main starts.
BENCHMARK(BM_LZHDecode)->Apply(EveryCorpusFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LZHDecodeLhasa)->Apply(EveryCorpusFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LZHEncode)->Apply(EveryCorpusFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zuv::bench
