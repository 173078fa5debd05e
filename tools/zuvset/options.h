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
    bool withUninstaller = false;  // add uninstaller.exe to the first archive, unless one holds it
    std::string uninstaller;       // the uninstaller to add; empty: the runtime's
    std::string runtime;           // where install.exe and uninstaller.exe lie; empty: found (runtime_files.h)
    std::string script;            // install.cfg: a whole distribution, install.exe beside the set
    std::string license;           // a licence text beside install.cfg
    bool force = false;            // build even when the script has errors
    bool floppies = false;         // one directory per disk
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

struct PlanOptions {
    std::string script;
    std::string set;  // empty: an empty file for every file the script lists
    std::string base = "disk";
    std::string destination;  // empty: the one the wizard offers
    std::string windowsDir = "C:\\WINDOWS";
    std::string systemDir;  // empty: the Windows directory's SYSTEM32
    bool networkOnly = false;
};

// Each returns the exit status: 0 done, 1 the set (or a source) is damaged,
// incomplete or unreadable.
int RunBuild(const BuildOptions& options);
int RunList(const ReadOptions& options);
int RunTest(const ReadOptions& options);
int RunExtract(const ReadOptions& options);
// 0 no errors (with strict: no warnings either), 1 otherwise.
int RunLint(const LintOptions& options);
// 0 the installation runs to its end, 1 the engine refuses the script or
// ends the run early.
int RunPlan(const PlanOptions& options);

}  // namespace zuv::zuvset
