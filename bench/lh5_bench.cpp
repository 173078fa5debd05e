// LH5 side by side with the reference implementations, on the mixed corpus:
// the shared codec cases (codec_cases.h: our decoder and liblhasa's -lh5-
// decoder on our encoder's output, our encoder), and
//
//   LH5Encode/jlha/FILE     LHa for Java (`lha a2o5q`), timed net of its
//                           start-up (the quickest archive of an empty file),
//                           with the coded size from the archive's header;
//                           counters: the quickest run's MB/s, and the JVM's
//                           processor time net of the start-up's
//
// FILE "all" is the whole corpus at once (for jlha one archive of all the
// files, one start-up). bench/decode_instructions.sh LH5 counts the decoders'
// instructions per output byte with callgrind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "archive/lh5_encoder.h"
#include "codec_cases.h"

namespace zuv::bench {

namespace {

const Codec LH5{"LH5", archive::coLZH5, "-lh5-", archive::EncodeLH5};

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
    const auto samples = CodedSamples(LH5, name);
    std::vector<std::string> files;
    for (const CodedSample* sample : samples) {
        WriteFile(JlhaDirectory() / sample->name, *sample->original);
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
    RegisterCodecCases(LH5);
    for (const auto& name : CaseFileNames()) {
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
