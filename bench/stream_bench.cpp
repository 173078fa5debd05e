// The expansion stream's own cost: RLE members decoded through it and stored
// members copied by the archiver, over the mixed corpus, in MB/s of output.
#include <benchmark/benchmark.h>

#include "archive/archiver.h"
#include "archive/expansion_stream.h"
#include "archive/rle_encoder.h"
#include "corpus.h"
#include "sink.h"
#include "sys/memory/memory_system.h"

namespace zuv::bench {
namespace {

// The member is coded once, ahead of the loop, and the same stream serves every iteration.
void RleExpand(benchmark::State& state, const CorpusFile* file) {
    sys::MemorySystem system;
    sys::MemoryStream archive(archive::EncodeRLE(file->bytes));
    const auto codedSize = static_cast<std::int32_t>(archive.Size());
    const auto expandedSize = static_cast<std::int32_t>(file->bytes.size());
    for (auto _ : state) {
        // Without the rewind, the second iteration would start where the first stopped reading.
        archive.Seek(0, sys::SeekOrigin::Begin);
        Sink target;
        benchmark::DoNotOptimize(
            archive::ExpandStream(system, target, archive, codedSize, expandedSize, archive::coRLE, 0, false, nullptr));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * expandedSize);
    // The lower bound of 1 avoids a division by zero for an empty file.
    state.counters["coded/expanded"] = static_cast<double>(codedSize) / std::max(expandedSize, 1);
}

void StoredCopy(benchmark::State& state, const CorpusFile* file) {
    sys::MemorySystem system;
    archive::TArchiver archiver(system);
    sys::MemoryStream archive(file->bytes);
    // Stored data is the file itself with no encoder involved, so this one size is passed twice
    // below.
    const auto size = static_cast<std::int32_t>(file->bytes.size());
    for (auto _ : state) {
        archive.Seek(0, sys::SeekOrigin::Begin);
        Sink target;
        archiver.ExpandMember(target, archive, size, size, 0, archive::coNone, "NON", 0);
        benchmark::DoNotOptimize(target.Written());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}

// Initialising this constant registers the cases before main runs them. The loop variable has to
// be a reference: its address goes into the case, and must be that of the lasting corpus element,
// not of a copy gone after the loop.
const bool registered = [] {
    for (const auto& file : MixedCorpus()) {
        benchmark::RegisterBenchmark(("RleExpand/" + file.name).c_str(), RleExpand, &file);
        benchmark::RegisterBenchmark(("StoredCopy/" + file.name).c_str(), StoredCopy, &file);
    }
    return true;
}();

}  // namespace
}  // namespace zuv::bench
