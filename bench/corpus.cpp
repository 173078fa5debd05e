/*
 * Builds the corpus in memory on the first call of MixedCorpus and returns a reference to that
 * same vector from then on, so pointers to its files hold for the whole run. MakeCorpus gathers
 * two directory trees and one program file from disk, then generates the zero and random parts
 * itself. A file that can't be opened throws, and no corpus is made.
 */
#include "corpus.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace zuv::bench {

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("benchmark corpus: cannot read " + path.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // The file is read whole and cut afterwards, so limit bounds the result and not the reading.
    if (bytes.size() > limit) bytes.resize(limit);
    return bytes;
}

// Every regular file below dir with one of the extensions, joined in name
// order.
std::vector<std::uint8_t> JoinFiles(const std::filesystem::path& dir, const std::vector<std::string>& extensions) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        for (const auto& wanted : extensions) {
            if (extension == wanted) paths.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the joined bytes the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    std::vector<std::uint8_t> joined;
    for (const auto& path : paths) {
        const auto bytes = ReadFile(path, SIZE_MAX);
        joined.insert(joined.end(), bytes.begin(), bytes.end());
    }
    return joined;
}

std::vector<CorpusFile> MakeCorpus() {
    std::vector<CorpusFile> corpus;
    corpus.push_back({"text", JoinFiles("/usr/share/common-licenses", {"", ".txt"})});
    corpus.push_back({"source", JoinFiles(ZUV_BENCH_SOURCE_DIR "/src", {".h", ".cpp"})});
    corpus.push_back({"binary", ReadFile("/usr/bin/cmake", 2 * 1024 * 1024)});
    corpus.push_back({"zeros", std::vector<std::uint8_t>(256 * 1024, 0)});
    std::mt19937 random(20261215);
    std::vector<std::uint8_t> noise(256 * 1024);
    // Keeps the low 8 bits of each 32-bit draw. The standard fixes mt19937's sequence for a seed,
    // so the noise is the same everywhere.
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    corpus.push_back({"random", std::move(noise)});
    return corpus;
}

}  // namespace

const std::vector<CorpusFile>& MixedCorpus() {
    static const std::vector<CorpusFile> corpus = MakeCorpus();
    return corpus;
}

}  // namespace zuv::bench
