/*
 * Answers the segment reader's questions from the terminal, or with a fixed refusal when standard
 * input or standard error is not one. Each question clears the progress line first, so that the
 * two never share a line.
 */
#include "terminal_prompts.h"

#include <cstdio>
#include <iostream>

#include "terminal.h"

namespace zuv::zuvset {

namespace {

// Message texts break lines with "\n\r"; a terminal wants "\n".
std::string TerminalText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a "\r" right after "\n" is dropped: "a\n\rb" becomes "a\nb", while other carriage
        // returns stay.
        if (text[i] == '\r' && i > 0 && text[i - 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace

TerminalPrompts::TerminalPrompts(ProgressLine& progress)
    : progress_(progress), interactive_(IsTerminal(stdin) && IsTerminal(stderr)) {}

// False at the end of input, which both callers treat as a refusal.
bool TerminalPrompts::ReadAnswer(std::string& line) {
    std::fflush(stderr);
    return static_cast<bool>(std::getline(std::cin, line));
}

ui::ModalResult TerminalPrompts::ShowMessage(const std::string& text, ui::MessageKind kind) {
    progress_.Clear();
    const std::string shown = TerminalText(text);
    if (!interactive_) {
        // Keeps the first line only; without a line break find gives npos and the whole text is
        // kept.
        unanswered_ = shown.substr(0, shown.find('\n'));
        return kind == ui::MessageKind::Confirmation ? ui::ModalResult::No : ui::ModalResult::Cancel;
    }
    std::fprintf(stderr, "zuvset: %s\n", shown.c_str());
    if (kind == ui::MessageKind::Notice) return ui::ModalResult::Ok;
    std::fprintf(stderr, "[O]K to look again, [C]ancel to stop: ");
    std::string answer;
    // Anything not starting with c or C counts as OK, an empty answer included.
    if (!ReadAnswer(answer) || answer.starts_with('c') || answer.starts_with('C')) return ui::ModalResult::Cancel;
    return ui::ModalResult::Ok;
}

bool TerminalPrompts::InputQuery(const std::string& caption, const std::string& prompt, std::string& text) {
    progress_.Clear();
    if (!interactive_) return false;
    std::fprintf(stderr, "%s\n%s [%s] ", caption.c_str(), prompt.c_str(), text.c_str());
    std::string answer;
    if (!ReadAnswer(answer)) return false;
    // An empty answer takes the text offered, as OK on the prefilled box would.
    if (!answer.empty()) text = answer;
    return true;
}

}  // namespace zuv::zuvset
