/*
 * Stands in for a user by matching each message box or input query against scripted entries,
 * searched in the order they were added. Box entries match on the box text, query entries on
 * prompt or caption, both as case-sensitive substrings. A box answer must also be one of the
 * buttons its kind offers before it is recorded in shown_ and returned. One-time entries leave
 * their list when used, so Unused reports what is still there.
 */
#include "ui/headless/prompt_script.h"

#include <algorithm>

namespace zuv::ui::headless {

std::vector<ModalResult> ButtonsOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Notice:
            return {ModalResult::Ok};
        case MessageKind::Confirmation:
        case MessageKind::Proposal:
            return {ModalResult::Yes, ModalResult::No};
        case MessageKind::Warning:
            return {ModalResult::No, ModalResult::Abort};
        case MessageKind::Error:
            return {ModalResult::Ok, ModalResult::Cancel};
    }
    // Reached only for a value outside the listed kinds; with no buttons to choose from, AnswerBox
    // rejects any answer for such a box.
    return {};
}

std::string NameOf(ModalResult result) {
    switch (result) {
        case ModalResult::None:
            return "None";
        case ModalResult::Ok:
            return "OK";
        case ModalResult::Cancel:
            return "Cancel";
        case ModalResult::Abort:
            return "Abort";
        case ModalResult::Retry:
            return "Retry";
        case ModalResult::Ignore:
            return "Ignore";
        case ModalResult::Yes:
            return "Yes";
        case ModalResult::No:
            return "No";
    }
    return "?";
}

void PromptScript::Answer(std::string textPart, ModalResult answer) {
    boxAnswers_.push_back({std::move(textPart), answer, false});
}

void PromptScript::AnswerAlways(std::string textPart, ModalResult answer) {
    boxAnswers_.push_back({std::move(textPart), answer, true});
}

void PromptScript::AnswerQuery(std::string part, std::optional<std::string> text) {
    queryAnswers_.push_back({std::move(part), std::move(text)});
}

ModalResult PromptScript::AnswerBox(const MessageBoxSpec& box, std::string& failure) {
    // The first match wins, so an AnswerAlways entry added early hides later one-time entries that
    // would also fit. An empty textPart matches every box.
    const auto match = std::find_if(boxAnswers_.begin(), boxAnswers_.end(), [&](const BoxAnswer& answer) {
        return box.text.find(answer.textPart) != std::string::npos;
    });
    if (match == boxAnswers_.end()) {
        failure = "a message box nobody scripted: \"" + box.text + "\"";
        return ModalResult::None;
    }
    // Copied out because the erase below invalidates match, while shown_ and the return value
    // still need the answer.
    const ModalResult answer = match->answer;
    const std::vector<ModalResult> buttons = ButtonsOf(box.kind);
    // A mismatch keeps the entry in its list and records nothing: Retry scripted for a
    // Confirmation, which offers Yes and No, ends here.
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
        failure = "the message box \"" + box.text + "\" has no button " + NameOf(answer);
        return ModalResult::None;
    }
    if (!match->always) {
        boxAnswers_.erase(match);
    }
    shown_.push_back({box.text, box.kind, box.icon, answer});
    return answer;
}

bool PromptScript::AnswerInputQuery(const std::string& caption, const std::string& prompt, std::string& text,
                                    bool& ok) {
    const auto match = std::find_if(queryAnswers_.begin(), queryAnswers_.end(), [&](const QueryAnswer& answer) {
        return prompt.find(answer.part) != std::string::npos || caption.find(answer.part) != std::string::npos;
    });
    if (match == queryAnswers_.end()) {
        return false;
    }
    // An entry without text means Cancel and leaves the caller's text as it was; one holding an
    // empty string is still OK, with empty text.
    ok = match->text.has_value();
    if (ok) {
        text = *match->text;
    }
    queryAnswers_.erase(match);
    return true;
}

std::vector<std::string> PromptScript::Unused() const {
    std::vector<std::string> unused;
    for (const BoxAnswer& answer : boxAnswers_) {
        if (!answer.always) {
            unused.push_back("message box answer " + NameOf(answer.answer) + " for \"" + answer.textPart + "\"");
        }
    }
    for (const QueryAnswer& answer : queryAnswers_) {
        unused.push_back("input query answer for \"" + answer.part + "\"");
    }
    return unused;
}

}  // namespace zuv::ui::headless
