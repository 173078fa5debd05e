/*
 * Turns the command line into a SetupOptions and the first error met. ParseCommandLine first cuts
 * off a "/D=" tail, whose value runs to the end of the line with its blanks and quotes, and only
 * then splits the rest into arguments. Arguments that begin with "/" go to ApplySwitch, which
 * writes straight into the options and returns an error text or an empty string. Parsing goes on
 * after an error, so the options still hold every setting that was understood.
 */
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "sys/ascii.h"

namespace zuv::app {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A quote only switches the grouping on or off and may stand inside an argument: a "b c"d gives a
// and b cd. inArgument is kept apart from current so that "" still yields an empty argument, while
// a run of blanks yields none. A quote left open groups everything to the end of the text.
std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (IsBlank(c) && !quoted) {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(current);
    return arguments;
}

// Where "/D=" begins an argument, or npos: it takes the rest of the line.
std::size_t LiteralDestinationAt(const std::string& text) {
    // Positions found in this copy are used on the original text, so the conversion must keep the
    // length.
    const std::string upper = sys::UpperAscii(text);
    for (std::size_t at = upper.find("/D="); at != std::string::npos; at = upper.find("/D=", at + 1)) {
        // A match inside another argument does not count: in /LOG=a/D=b the search moves on,
        // because "a" stands before the slash.
        if (at == 0 || IsBlank(text[at - 1])) return at;
    }
    return std::string::npos;
}

std::string TrimmedBlanks(std::string text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    return text;
}

// Applies one switch; returns the error, or empty.
std::string ApplySwitch(const std::string& argument, SetupOptions& options) {
    const std::size_t equals = argument.find('=');
    // Without "=", equals is npos and substr takes the whole argument. The split is at the first
    // "=", so a value may hold further ones.
    const std::string name = sys::UpperAscii(argument.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
    const bool hasValue = equals != std::string::npos;
    // hasValue is tested rather than the value's text, so "/SILENT=" is refused although nothing
    // follows the sign.
    const auto flag = [&](bool& setting) -> std::string {
        if (hasValue) return argument + ": the switch " + name + " takes no value";
        setting = true;
        return {};
    };
    if (name == "/SILENT") return flag(options.silent);
    if (name == "/VERYSILENT") return flag(options.verySilent);
    if (name == "/SUPPRESSMSGBOXES") return flag(options.suppressMsgBoxes);
    if (name == "/NOICONS") return flag(options.noIcons);
    if (name == "/NORESTART") return flag(options.noRestart);
    if (name == "/?" || name == "/HELP") return flag(options.help);
    if (name == "/S") {
        std::string error = flag(options.verySilent);
        options.suppressMsgBoxes = true;
        return error;
    }
    // The switches below all need a value, so "/DIR" alone is reported here as unknown.
    if (!hasValue) return "Unknown switch " + argument;
    if (name == "/DIR") {
        if (value.empty()) return "/DIR= needs the directory to install into";
        options.destination = value;
        return {};
    }
    if (name == "/TYPE") {
        const std::string type = sys::UpperAscii(value);
        if (type != "FULL" && type != "NETWORK") return "/TYPE= takes full or network, not \"" + value + "\"";
        // The option stays unset without /TYPE=, so false means that the full type was asked for.
        options.networkOnly = type == "NETWORK";
        return {};
    }
    if (name == "/LOG") {
        if (value.empty()) return "/LOG= needs the name of the log file";
        options.logFile = value;
        return {};
    }
    if (name == "/RESTARTEXITCODE") {
        int code = 0;
        const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), code);
        // from_chars stops at the first character that is no digit, so the end must be checked
        // too: "3010x" reads 3010 but stops at the x and is refused. A number too large for int
        // comes back as a problem.
        if (value.empty() || problem != std::errc() || end != value.data() + value.size()) {
            return "/RESTARTEXITCODE= takes a number, not \"" + value + "\"";
        }
        options.restartExitCode = code;
        return {};
    }
    return "Unknown switch " + argument;
}

}  // namespace

CommandLine ParseCommandLine(const std::string& arguments) {
    CommandLine parsed;
    std::string rest = arguments;
    const std::size_t literal = LiteralDestinationAt(arguments);
    if (literal != std::string::npos) {
        const std::string destination = TrimmedBlanks(arguments.substr(literal + 3));
        if (destination.empty()) {
            parsed.error = "/D= needs the directory to install into";
        } else {
            parsed.options.destination = destination;
        }
        // The switches before "/D=" are applied after it, so a /DIR= among them replaces this
        // destination.
        rest = arguments.substr(0, literal);
    }
    bool directorySeen = false;
    for (const std::string& argument : SplitArguments(rest)) {
        // The test for empty comes first because a quoted "" has no first character; it counts as
        // a plain argument.
        if (argument.empty() || argument[0] != '/') {
            // The first plain argument is the command-line directory, as it
            // always was; any further one was never looked at.
            if (!directorySeen) parsed.options.directory = argument;
            directorySeen = true;
            continue;
        }
        // Every switch is taken, so that a run told to be silent stays
        // silent about a mistake in another one; the first mistake is kept.
        const std::string error = ApplySwitch(argument, parsed.options);
        if (parsed.error.empty()) parsed.error = error;
    }
    return parsed;
}

// This text is kept by hand apart from ApplySwitch, so a switch added there has to be added here
// too.
std::string SwitchesHelp() {
    return "install.exe [directory] [switches]\r\n"
           "\r\n"
           "directory\tthe folder that holds a copy of the setup files\r\n"
           "/SILENT\tonly the progress of the installation shows\r\n"
           "/VERYSILENT\tno window shows at all\r\n"
           "/SUPPRESSMSGBOXES\tevery question takes its default answer\r\n"
           "/DIR=\"path\"\tthe folder to install into\r\n"
           "/NOICONS\tno shortcuts and no program folder\r\n"
           "/TYPE=full|network\tthe install type\r\n"
           "/NORESTART\tWindows is not restarted\r\n"
           "/RESTARTEXITCODE=n\tthe exit code when a restart was kept back\r\n"
           "/LOG=\"file\"\ta log of every step\r\n"
           "/S\tthe same as /VERYSILENT /SUPPRESSMSGBOXES\r\n"
           "/D=path\tthe folder to install into; last, without quotes\r\n"
           "/? or /HELP\tthis list\r\n"
           "\r\n"
           "Exit codes: 0 installed, 1 could not start, 2 cancelled, 4 installation failed,\r\n"
           "7 the setup files could not be expanded, 9 installed but not everything,\r\n"
           "3010 installed, with files that Windows replaces when it restarts.";
}

}  // namespace zuv::app
