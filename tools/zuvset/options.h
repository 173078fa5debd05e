// What each zuvset command was asked to do, as parsed from its command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/compression_method.h"

namespace zuv::zuvset {

struct BuildOptions {
    std::string output;
    std::string base = "disk";
    std::int64_t segmentSize = 1440000;
    archive::TCompressionMethod method = archive::coLZH5;
    std::int32_t key = 0;
    std::int32_t lock = 2;
    std::string templateText = "*.*";
    std::string manifest;
    std::vector<std::string> files;
};

struct ReadOptions {
    std::string set;
    std::string base = "disk";
    std::int32_t key = 0;
    std::string output;  // extract only
    bool flat = false;   // extract only
};

struct LintOptions {
    std::string script;
    std::string set;  // empty: the script alone
    std::string base = "disk";
    bool strict = false;  // warnings fail too
};

// Each returns the exit status: 0 done, 1 the set (or a source) is damaged,
// incomplete or unreadable.
int RunBuild(const BuildOptions& options);
int RunList(const ReadOptions& options);
int RunTest(const ReadOptions& options);
int RunExtract(const ReadOptions& options);
// 0 no errors (with strict: no warnings either), 1 otherwise.
int RunLint(const LintOptions& options);

}  // namespace zuv::zuvset
