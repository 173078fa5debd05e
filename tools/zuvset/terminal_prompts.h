// The segment reader's questions, put on the terminal: the message box of
// a missing or wrong segment becomes "OK or Cancel" on standard error with
// the answer read from standard input. Without a terminal nobody can
// answer: the question is noted (so the error can name the file) and
// answered Cancel, which ends the run.
#pragma once

#include <string>

#include "progress_line.h"
#include "ui/user_prompts.h"

namespace zuv::zuvset {

class TerminalPrompts final : public ui::UserPrompts {
public:
    explicit TerminalPrompts(ProgressLine& progress);

    ui::ModalResult ShowMessage(const std::string& text, ui::MessageKind kind) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) override;
    void ProcessMessages() override {}
    ui::Cursor GetCursor() override { return cursor_; }
    void SetCursor(ui::Cursor cursor) override { cursor_ = cursor; }

    // The last question that went unanswered for want of a terminal, with
    // its "press OK" line cut off; empty when there was none.
    const std::string& Unanswered() const { return unanswered_; }

private:
    bool ReadAnswer(std::string& line);

    ProgressLine& progress_;
    const bool interactive_;
    ui::Cursor cursor_ = ui::Cursor::Default;
    std::string unanswered_;
};

}  // namespace zuv::zuvset
