/*
 * Rewrites one line on standard error by returning to its start and covering the old text; the
 * length last shown tells how much must be covered.
 */
#include "progress_line.h"

#include <cstdio>

#include "terminal.h"

namespace zuv::zuvset {

namespace {

constexpr std::size_t Width = 79;  // characters, so a line never wraps on a classic terminal

}  // namespace

ProgressLine::ProgressLine() : enabled_(IsTerminal(stderr)) {}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Show(const std::string& text) {
    if (!enabled_) return;
    // Keeps the end of a long text: of 100 characters, "..." and the last 76 are shown.
    std::string line = text.size() > Width ? "..." + text.substr(text.size() - (Width - 3)) : text;
    const std::size_t length = line.size();
    // Going from 20 characters to 12 adds 8 spaces, which wipe the old tail.
    if (length < shown_) line.append(shown_ - length, ' ');
    std::fprintf(stderr, "\r%s", line.c_str());
    std::fflush(stderr);
    shown_ = length;
}

void ProgressLine::Clear() {
    if (!enabled_ || shown_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(shown_), "");
    std::fflush(stderr);
    shown_ = 0;
}

}  // namespace zuv::zuvset
