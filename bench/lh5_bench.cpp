// LH5 side by side with the reference implementations, on the mixed corpus:
//
//   LH5Decode/ours/FILE     DecodeLH5 through the expansion stream, reading
//   LH5Decode/liblhasa/FILE liblhasa's -lh5- decoder, on the same coded bytes
//                           (our encoder's), both writing into memory
//   LH5Encode/ours/FILE     EncodeLH5; counters: coded bytes, and the ratio
//   LH5Encode/jlha/FILE     LHa for Java (`lha a2o5q`), timed net of its
//                           start-up (the quickest archive of an empty file),
//                           with the coded size from the archive's header;
//                           counters: the quickest run's MB/s, and the JVM's
//                           processor time net of the start-up's
//
// FILE "all" is the whole corpus at once (for jlha one archive of all the
// files, one start-up). bench/lh5_instructions.sh counts the decoders'
// instructions per output byte with callgrind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

extern "C" {
#include <lha_decoder.h>
}

#include "archive/expansion_stream.h"
#include "archive/lh5_encoder.h"
#include "corpus.h"
#include "sink.h"
#include "sys/memory/memory_system.h"

namespace zuv::bench {

namespace {

// Coded bytes read in the chunks the caller asks for.
class SpanStream final : public sys::Stream {
public:
    explicit SpanStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(void* buffer, std::size_t count) override {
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

struct Sample {
    std::string name;
    std::vector<std::uint8_t> original;
    std::vector<std::uint8_t> coded;  // by EncodeLH5
};

// The files named (every one for "all"), each coded once on first use, so
// a run of a single benchmark codes only what it needs.
std::vector<const Sample*> Selection(const std::string& name) {
    static std::map<std::string, Sample> coded;
    std::vector<const Sample*> chosen;
    for (const CorpusFile& file : MixedCorpus()) {
        if (name != "all" && file.name != name) continue;
        auto found = coded.find(file.name);
        if (found == coded.end()) {
            found = coded.emplace(file.name, Sample{file.name, file.bytes, archive::EncodeLH5(file.bytes)}).first;
        }
        chosen.push_back(&found->second);
    }
    return chosen;
}

std::int64_t OriginalBytes(const std::vector<const Sample*>& samples) {
    std::int64_t total = 0;
    for (const Sample* sample : samples) total += static_cast<std::int64_t>(sample->original.size());
    return total;
}

// The decoded bytes of one iteration, for bench/lh5_instructions.sh.
void CountDecodedBytes(benchmark::State& state, const std::vector<const Sample*>& samples) {
    state.SetBytesProcessed(state.iterations() * OriginalBytes(samples));
    state.counters["expanded_bytes"] = static_cast<double>(OriginalBytes(samples));
}

void DecodeOurs(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    sys::MemorySystem system;
    const archive::ShowProgressEvent noProgress;
    for (auto _ : state) {
        for (const Sample* sample : samples) {
            SpanStream coded(sample->coded);
            Sink target;
            const std::uint32_t sum = archive::ExpandStream(
                system, target, coded, static_cast<std::int32_t>(sample->coded.size()),
                static_cast<std::int32_t>(sample->original.size()), archive::coLZH5, 0, false, noProgress);
            benchmark::DoNotOptimize(sum);
        }
    }
    CountDecodedBytes(state, samples);
}

std::size_t ReadForLhasa(void* buffer, std::size_t count, void* data) {
    return static_cast<SpanStream*>(data)->Read(buffer, count);
}

void DecodeLiblhasa(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    LHADecoderType* type = lha_decoder_for_name(const_cast<char*>("-lh5-"));
    std::vector<std::uint8_t> buffer(8192);
    for (auto _ : state) {
        for (const Sample* sample : samples) {
            SpanStream coded(sample->coded);
            LHADecoder* decoder = lha_decoder_new(type, ReadForLhasa, &coded, sample->original.size());
            std::size_t total = 0;
            while (total < sample->original.size()) {
                const std::size_t n = lha_decoder_read(decoder, buffer.data(), buffer.size());
                if (n == 0) break;
                total += n;
            }
            lha_decoder_free(decoder);
            if (total != sample->original.size()) state.SkipWithError("liblhasa decoded a short stream");
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    CountDecodedBytes(state, samples);
}

void EncodeOurs(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    std::size_t coded = 0;
    for (auto _ : state) {
        coded = 0;
        for (const Sample* sample : samples) coded += archive::EncodeLH5(sample->original).size();
    }
    const auto original = OriginalBytes(samples);
    state.SetBytesProcessed(state.iterations() * original);
    state.counters["coded"] = static_cast<double>(coded);
    state.counters["ratio"] = static_cast<double>(coded) / static_cast<double>(original);
}

// --- LHa for Java ------------------------------------------------------------

std::filesystem::path JlhaDirectory() {
    static const std::filesystem::path directory = [] {
        auto made = std::filesystem::temp_directory_path() / ("zuv-lh5-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return directory;
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What one `lha a2o5q` run took, in seconds: wall-clock time, and the
// processor time of the JVM (all its threads), which a busy machine
// disturbs less. Negative when the run failed.
struct JlhaRun {
    double wall;
    double cpu;
};

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

JlhaRun RunJlha(const std::filesystem::path& archive, const std::vector<std::string>& files) {
    std::filesystem::remove(archive);
    std::string command = "cd '" + JlhaDirectory().string() + "' && lha a2o5q '" + archive.string() + "'";
    for (const auto& file : files) command += " '" + file + "'";
    command += " >/dev/null 2>&1";
    const double cpuBefore = ChildrenCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto stop = std::chrono::steady_clock::now();
    if (status != 0) return {-1, -1};
    return {std::chrono::duration<double>(stop - start).count(), ChildrenCpuSeconds() - cpuBefore};
}

// The start-up: the quickest of a few archives of an empty file.
JlhaRun JlhaStartup() {
    static const JlhaRun startup = [] {
        WriteFile(JlhaDirectory() / "empty", {});
        JlhaRun best{1e9, 1e9};
        for (int i = 0; i < 5; ++i) {
            const JlhaRun run = RunJlha(JlhaDirectory() / "empty.lzh", {"empty"});
            if (run.wall < 0) continue;
            best.wall = std::min(best.wall, run.wall);
            best.cpu = std::min(best.cpu, run.cpu);
        }
        return best;
    }();
    return startup;
}

// The coded bytes of every member of a level-2 LHA archive (its method
// -lh5-, or -lh0- where LHa for Java stored the file instead).
std::size_t ArchivePackedBytes(const std::filesystem::path& archive) {
    std::ifstream in(archive, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::size_t total = 0;
    std::size_t at = 0;
    while (at + 22 <= bytes.size() && bytes[at] != 0) {
        const std::size_t header = bytes[at] | (bytes[at + 1] << 8);
        const std::size_t packed = bytes[at + 7] | (bytes[at + 8] << 8) | (bytes[at + 9] << 16) |
                                   (static_cast<std::size_t>(bytes[at + 10]) << 24);
        total += packed;
        at += header + packed;
    }
    return total;
}

void EncodeJlha(benchmark::State& state, const std::string& name) {
    const auto samples = Selection(name);
    std::vector<std::string> files;
    for (const Sample* sample : samples) {
        WriteFile(JlhaDirectory() / sample->name, sample->original);
        files.push_back(sample->name);
    }
    const JlhaRun startup = JlhaStartup();
    const auto archive = JlhaDirectory() / (name + ".lzh");
    double cpu = 0;
    double best = 1e9;
    for (auto _ : state) {
        const JlhaRun run = RunJlha(archive, files);
        if (run.wall < 0) {
            state.SkipWithError("`lha a2o5q` (LHa for Java) failed or is not installed");
            return;
        }
        const double net = std::max(run.wall - startup.wall, 1e-6);
        state.SetIterationTime(net);
        best = std::min(best, net);
        cpu += run.cpu - startup.cpu;
    }
    const std::size_t coded = ArchivePackedBytes(archive);
    const auto original = OriginalBytes(samples);
    state.SetBytesProcessed(state.iterations() * original);
    state.counters["coded"] = static_cast<double>(coded);
    state.counters["ratio"] = static_cast<double>(coded) / static_cast<double>(original);
    // The quickest run, a busy machine slowing the JVM's threads less there.
    state.counters["best_MB_per_s"] = static_cast<double>(original) / best / 1e6;
    // Processor time of all the JVM's threads, net of the start-up's.
    state.counters["jvm_cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["startup_s"] = startup.wall;
}

const bool registered = [] {
    std::vector<std::string> names;
    for (const CorpusFile& file : MixedCorpus()) names.push_back(file.name);
    names.push_back("all");
    for (const auto& name : names) {
        benchmark::RegisterBenchmark(("LH5Decode/ours/" + name).c_str(), DecodeOurs, name);
        benchmark::RegisterBenchmark(("LH5Decode/liblhasa/" + name).c_str(), DecodeLiblhasa, name);
    }
    for (const auto& name : names) {
        benchmark::RegisterBenchmark(("LH5Encode/ours/" + name).c_str(), EncodeOurs, name);
        // Each run takes a JVM start-up: a few of them.
        benchmark::RegisterBenchmark(("LH5Encode/jlha/" + name).c_str(), EncodeJlha, name)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

}  // namespace zuv::bench
