// The answers a headless run gives to message boxes and input queries, in
// place of a user. Each scripted answer names a part of the box's text (or
// of the query's prompt); a box nobody scripted, or an answer that is not
// one of the box's buttons, is a script failure that names the box's text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"

namespace zuv::ui::headless {

class PromptScript {
public:
    struct ShownBox {
        std::string text;
        MessageKind kind;
        BoxIcon icon;
        ModalResult answer;
    };

    // The next box whose text contains textPart gets answer; used once.
    void Answer(std::string textPart, ModalResult answer);
    // Every box whose text contains textPart gets answer.
    void AnswerAlways(std::string textPart, ModalResult answer);
    // The next query whose prompt or caption contains part: text typed and
    // OK, or Cancel when text is empty.
    void AnswerQuery(std::string part, std::optional<std::string> text);

    // The answer for a box, or the failure's message.
    ModalResult AnswerBox(const MessageBoxSpec& box, std::string& failure);
    // Whether the query was answered (then OK or Cancel in ok and text).
    bool AnswerInputQuery(const std::string& caption, const std::string& prompt, std::string& text, bool& ok);

    // Every box shown so far, in order, with its answer.
    const std::vector<ShownBox>& Shown() const { return shown_; }
    // Descriptions of the one-time answers nobody asked for.
    std::vector<std::string> Unused() const;

private:
    struct BoxAnswer {
        std::string textPart;
        ModalResult answer;
        bool always;
    };
    struct QueryAnswer {
        std::string part;
        std::optional<std::string> text;
    };

    std::vector<BoxAnswer> boxAnswers_;
    std::vector<QueryAnswer> queryAnswers_;
    std::vector<ShownBox> shown_;
};

// The buttons a message box of that kind offers.
std::vector<ModalResult> ButtonsOf(MessageKind kind);
std::string NameOf(ModalResult result);

}  // namespace zuv::ui::headless
