/*
 * Cuts a command line into the program's path, the switches and the title. SplitProgram finds the
 * end of the path, WordsOf cuts the rest into words, and TakeSwitch then takes switches from both
 * ends inwards. What remains between them is the title.
 */
#include "uninstaller/command_line.h"

#include <vector>

#include "sys/ascii.h"

namespace zuv::uninstaller {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A word of the arguments: blanks inside double quotes do not end it.
struct Word {
    std::size_t begin;
    std::size_t end;  // one past its last character
};

// Words are kept as positions, so that the title can be cut from the text with its blanks
// unchanged. A quote may open inside a word, and one left open runs to the end.
std::vector<Word> WordsOf(const std::string& text, std::size_t from) {
    std::vector<Word> words;
    std::size_t at = from;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at == text.size()) break;
        const std::size_t begin = at;
        bool quoted = false;
        while (at < text.size() && (quoted || !IsBlank(text[at]))) {
            if (text[at] == '"') quoted = !quoted;
            ++at;
        }
        words.push_back({begin, at});
    }
    return words;
}

std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// Takes the word as a switch when it is one.
bool TakeSwitch(const std::string& word, CommandLine& line) {
    const std::string upper = sys::UpperAscii(word);
    if (upper == "/S") {
        line.silent = true;
        return true;
    }
    // The comparison ignores case, but the file name is cut from the word as written. A bare
    // "/LOG=" is no switch and stays in the title.
    if (upper.starts_with("/LOG=") && word.size() > 5) {
        line.logFile = Unquoted(word.substr(5));
        return true;
    }
    return false;
}

// What CreateProcess tries for a bare path: the name, with ".exe" added
// when it has no extension.
bool NamesFile(const std::string& path, const std::function<bool(const std::string&)>& isFile) {
    // Only the last part of the path is searched for a dot, so a dot in a directory name does not
    // count as an extension.
    const std::string name = path.substr(path.find_last_of("\\/:") + 1);
    return isFile(name.find('.') == std::string::npos ? path + ".exe" : path);
}

// The program's path; returns where the arguments begin.
std::size_t SplitProgram(const std::string& text, const std::function<bool(const std::string&)>& isFile,
                         std::string& program) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    if (begin < text.size() && text[begin] == '"') {
        const std::size_t close = text.find('"', begin + 1);
        program = text.substr(begin + 1, close == std::string::npos ? std::string::npos : close - begin - 1);
        return close == std::string::npos ? text.size() : close + 1;
    }
    std::size_t firstBlank = std::string::npos;
    for (std::size_t at = begin + 1; at <= text.size(); ++at) {
        if (at < text.size() && !(IsBlank(text[at]) && !IsBlank(text[at - 1]))) continue;
        if (firstBlank == std::string::npos) firstBlank = at;
        if (NamesFile(text.substr(begin, at - begin), isFile)) {
            program = text.substr(begin, at - begin);
            return at;
        }
    }
    if (firstBlank == std::string::npos) firstBlank = text.size();
    program = text.substr(begin, firstBlank - begin);
    return firstBlank;
}

}  // namespace

CommandLine ParseCommandLine(const std::string& commandLine, const std::function<bool(const std::string&)>& isFile) {
    CommandLine line;
    const std::size_t arguments = SplitProgram(commandLine, isFile, line.program);
    const std::vector<Word> words = WordsOf(commandLine, arguments);
    const auto text = [&](const Word& word) { return commandLine.substr(word.begin, word.end - word.begin); };
    // Each side stops at the first word that is no switch: Sample /S 1.0 /S gives the title
    // "Sample /S 1.0", and only the last /S is taken.
    std::size_t first = 0;
    std::size_t last = words.size();
    while (first < last && TakeSwitch(text(words[first]), line)) ++first;
    while (last > first && TakeSwitch(text(words[last - 1]), line)) --last;
    if (first < last) {
        line.title = Unquoted(commandLine.substr(words[first].begin, words[last - 1].end - words[first].begin));
    }
    return line;
}

}  // namespace zuv::uninstaller
