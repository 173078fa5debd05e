// zuvset: builds, lists, tests and extracts segmented archive sets, and
// checks and plans installation scripts.
//   zuvset build -o DIR [options] FILE...     zuvset list DIR
//   zuvset build -o DIR --manifest M --script install.cfg [--license F] [--floppies]
//   zuvset test DIR [--key N]                 zuvset extract DIR -o OUT [--flat]
//   zuvset lint SCRIPT [--set DIR] [--strict]
//   zuvset plan SCRIPT [--set DIR] [--dest DIR] [--windows DIR] [--system DIR] [--network]
//   zuvset --version
// Exit status: 0 done, 1 a damaged, incomplete or unreadable set (or a
// build that failed, a script with errors or one that cannot be
// installed), 2 a command line that cannot
// be understood.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>

#include "manifest.h"
#include "options.h"
#include "sys/exception.h"
#include "zuv_version.h"

namespace {

using namespace zuv::zuvset;

// Given for any command line that does not parse, whatever code CLI11 itself has for the error.
constexpr int UsageStatus = 2;
constexpr int FailureStatus = 1;

// A directory of the target machine: a full Windows path, a drive's root
// or a directory below it without a trailing "\".
const CLI::Validator WindowsDirectory(
    [](const std::string& path) -> std::string {
        // The size test comes first, as the three index accesses depend on it. "C:\" passes as a
        // root of exactly three characters and "C:\WINDOWS" passes, but "C:\WINDOWS\" fails for
        // its last character and "C:" for its length. The cast is needed because isalpha is
        // undefined for negative char values. CLI11 takes an empty result as accepted and other
        // text as the error message.
        const bool full = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                          path[2] == '\\' && (path.size() == 3 || path.back() != '\\');
        return full ? "" : "give a full Windows path such as C:\\WINDOWS, without a trailing \\";
    },
    "WINDOWS PATH");

// Shared by list, test and extract. CLI11 keeps a reference to each field and writes to it during
// parse, so the options passed in must outlive the call to app.parse.
void AddReadOptions(CLI::App& command, ReadOptions& options) {
    command.add_option("set", options.set, "Directory that holds the segment files")->required();
    command.add_option("--base", options.base, "Base name of the segment files (BASE.001, BASE.002, ...)")
        ->capture_default_str();
}

// Kept apart from AddReadOptions because only test and extract decode members; list has no use for
// a key.
void AddKeyOption(CLI::App& command, ReadOptions& options) {
    command.add_option("--key", options.key, "Key for locked members");
}

// Works in four steps: bind the options of each command to local structs, parse, settle the values
// that depend on others, then run the one command that was given. The structs are filled only by
// parse, so nothing may read them earlier except as defaults for the help text.
int Run(int argc, char** argv) {
    CLI::App app{"zuvset: builds, lists, tests and extracts segmented archive sets, and checks and plans installation scripts"};
    app.set_version_flag("--version", std::string("zuvset ") + ZUV_VERSION_TEXT);
    // Exactly one command must be given. The dispatch at the end relies on this.
    app.require_subcommand(1);

    BuildOptions build;
    // Kept as text because the option is checked and shown by name; it becomes a method only after
    // parsing.
    std::string methodName = "lh5";
    auto* buildCommand = app.add_subcommand("build", "Write files into a segmented archive set");
    buildCommand->add_option("-o,--output", build.output, "Directory for the segment files")->required();
    buildCommand->add_option("--base", build.base, "Base name of the segment files")->capture_default_str();
    // The upper limit is the largest signed 32-bit number, although the field is checked as a
    // 64-bit one.
    buildCommand
        ->add_option("--segment-size", build.segmentSize, "Largest segment file, in bytes (at least 16384)")
        ->check(CLI::Range(std::int64_t{16384}, std::int64_t{std::numeric_limits<std::int32_t>::max()}))
        ->capture_default_str();
    // These names must agree with those MethodByName knows, since its result is used further down
    // without a test.
    buildCommand->add_option("--method", methodName, "Compression method: none, rle, lzh or lh5")
        ->check(CLI::IsMember({"none", "rle", "lzh", "lh5"}, CLI::ignore_case))
        ->capture_default_str();
    auto* key = buildCommand->add_option("--key", build.key, "Lock the coded members with this key");
    // A lock means nothing without a key, so needs() makes --lock alone a usage error.
    buildCommand->add_option("--lock", build.lock, "1: the key is checked; 2: the coded bytes are also scrambled")
        ->check(CLI::IsMember({1, 2}))
        ->needs(key)
        ->capture_default_str();
    auto* templateOption = buildCommand->add_option(
        "--template", build.templateText, "Template of the archive; its directory is where the files go")
        ->capture_default_str();
    auto* manifest = buildCommand->add_option("--manifest", build.manifest,
                                              "Text file describing several archives (see the README)");
    auto* files = buildCommand->add_option("files", build.files, "Files for the archive, stored by their bare names");
    buildCommand->add_flag("--with-uninstaller", build.withUninstaller,
                           "Add uninstaller.exe (found beside zuvset) to the first archive");
    buildCommand->add_option("--uninstaller", build.uninstaller,
                             "The uninstaller.exe to add instead (implies --with-uninstaller)");
    auto* script = buildCommand->add_option(
        "--script", build.script,
        "The installation script: a whole distribution, with install.exe and the script beside the set and "
        "the uninstaller in it when the script installs one; the script is checked first");
    // Like --force and --floppies below, this makes sense only for a whole distribution and is
    // refused without --script.
    buildCommand->add_option("--license", build.license, "A licence text to put beside the script")->needs(script);
    buildCommand->add_option("--runtime", build.runtime,
                             "Directory holding install.exe and uninstaller.exe (default: beside zuvset, "
                             "or its ../share/zuv-setup)");
    buildCommand->add_flag("--force", build.force, "Build even when the script has errors")->needs(script);
    buildCommand->add_flag("--floppies", build.floppies,
                           "One directory per disk of --segment-size bytes, the first with install.exe, the "
                           "script and the licence")
        ->needs(script);
    // A manifest brings its own templates and file lists, so giving it together with FILE
    // arguments or --template is refused rather than one silently winning.
    manifest->excludes(files)->excludes(templateOption);

    ReadOptions list;
    auto* listCommand = app.add_subcommand("list", "Show every archive and member of a set");
    AddReadOptions(*listCommand, list);

    ReadOptions test;
    auto* testCommand = app.add_subcommand("test", "Decode every member and check its checksum; write nothing");
    AddReadOptions(*testCommand, test);
    AddKeyOption(*testCommand, test);

    ReadOptions extract;
    auto* extractCommand = app.add_subcommand("extract", "Write the members of a set below a directory");
    AddReadOptions(*extractCommand, extract);
    AddKeyOption(*extractCommand, extract);
    // Only extract requires an output directory; list and test use the same struct and leave this
    // field alone.
    extractCommand->add_option("-o,--output", extract.output, "Directory to write into")->required();
    extractCommand->add_flag("--flat", extract.flat, "Every file by its bare name directly in the output directory");

    LintOptions lint;
    auto* lintCommand = app.add_subcommand("lint", "Check an installation script for what would make an install "
                                                   "go wrong or differ from what it means");
    lintCommand->add_option("script", lint.script, "The installation script (install.cfg)")->required();
    // The set is optional. The pointer is kept so that --base can depend on it: a base name
    // without a set would have no effect.
    auto* lintSet = lintCommand->add_option("--set", lint.set, "Directory of the set the script goes with");
    lintCommand->add_option("--base", lint.base, "Base name of the set's segment files")
        ->needs(lintSet)
        ->capture_default_str();
    lintCommand->add_flag("--strict", lint.strict, "Fail on warnings too");

    PlanOptions plan;
    auto* planCommand = app.add_subcommand("plan", "Show what an installation of a script would do, step by step, "
                                                   "as install.exe's own engine does it");
    planCommand->add_option("script", plan.script, "The installation script (install.cfg)")->required();
    auto* planSet = planCommand->add_option("--set", plan.set, "Directory of the set the script goes with "
                                                               "(without it, file sizes are unknown)");
    planCommand->add_option("--base", plan.base, "Base name of the set's segment files")
        ->needs(planSet)
        ->capture_default_str();
    // The three directories of the target machine go through the same check, so the plan is given
    // full Windows paths whatever system this runs on.
    planCommand->add_option("--dest", plan.destination, "Destination chosen in the wizard "
                                                        "(default: the one it offers)")
        ->check(WindowsDirectory);
    planCommand->add_option("--windows", plan.windowsDir, "Windows directory of the target machine")
        ->check(WindowsDirectory)
        ->capture_default_str();
    planCommand->add_option("--system", plan.systemDir, "System directory of the target machine "
                                                        "(default: SYSTEM32 in the Windows directory)")
        ->check(WindowsDirectory);
    planCommand->add_flag("--network", plan.networkOnly, "Install only the files needed to run from the network, whether "
                                                     "the script offers that choice or not (default: the full install)");

    try {
        app.parse(argc, argv);
        // Either files or a manifest will do, so neither can be marked as required. The test
        // stands inside the try block so that its error is printed by app.exit and ends with
        // status 2 like the parser's own.
        if (buildCommand->parsed() && build.files.empty() && build.manifest.empty()) {
            throw CLI::ValidationError("build", "give the files to store, or --manifest");
        }
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version as ParseError too, with an exit code of 0. That one
        // is kept, and every other code becomes 2.
        const int status = app.exit(error);
        return status == 0 ? 0 : UsageStatus;
    }
    // The optional is dereferenced without a test because the check on --method lets through only
    // known names, and the default "lh5" is one of them. A new method must be added both there and
    // in MethodByName.
    build.method = *MethodByName(methodName);
    // Naming an uninstaller is enough to ask for one. This must run before RunBuild gets the
    // options.
    build.withUninstaller = build.withUninstaller || !build.uninstaller.empty();

    try {
        if (buildCommand->parsed()) return RunBuild(build);
        if (listCommand->parsed()) return RunList(list);
        if (testCommand->parsed()) return RunTest(test);
        if (lintCommand->parsed()) return RunLint(lint);
        if (planCommand->parsed()) return RunPlan(plan);
        // Reached only for extract: one command is certain to be parsed, and the other five have
        // returned above.
        return RunExtract(extract);
    } catch (const zuv::Exception& error) {
        // Flushing stdout first puts the lines already printed ahead of the error when both
        // streams go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "zuvset: %s\n", error.Message().c_str());
    } catch (const std::filesystem::filesystem_error& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "zuvset: %s\n", error.what());
    }
    // Reached only after one of the two handlers above; a command that finishes returns its own
    // status from inside the try block.
    return FailureStatus;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
