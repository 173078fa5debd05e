// A UserPrompts for the media tests: message boxes and input queries are
// answered from a script the test writes, and everything asked is recorded.
// A question with no answer left fails the test with its text and cancels.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/user_prompts.h"

namespace zuv::media::test {

class ScriptedPrompts final : public ui::UserPrompts {
public:
    struct Query {
        std::string caption;
        std::string prompt;
        std::string initialText;
    };

    // The next message box is answered with result, after action has run
    // (a test puts a missing segment in place there, say).
    void AnswerMessage(ui::ModalResult result, std::function<void()> action = {}) {
        messageAnswers_.push_back({result, std::move(action)});
    }
    // The next input query: a text for OK, nothing for Cancel.
    void AnswerQuery(std::optional<std::string> text) { queryAnswers_.push_back(std::move(text)); }
    // Every message box from now on gets result.
    void AlwaysAnswer(ui::ModalResult result) { always_ = result; }

    ui::ModalResult ShowMessage(const std::string& text, ui::MessageKind kind) override {
        messages.push_back(text);
        kinds.push_back(kind);
        cursorsAtMessage.push_back(cursor_);
        if (!messageAnswers_.empty()) {
            auto answer = std::move(messageAnswers_.front());
            messageAnswers_.pop_front();
            if (answer.action) answer.action();
            return answer.result;
        }
        if (always_) return *always_;
        ADD_FAILURE() << "unexpected message box: " << text;
        return ui::ModalResult::Cancel;
    }

    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) override {
        queries.push_back({caption, prompt, text});
        cursorsAtQuery.push_back(cursor_);
        if (queryAnswers_.empty()) {
            ADD_FAILURE() << "unexpected input query: " << caption;
            return false;
        }
        auto answer = std::move(queryAnswers_.front());
        queryAnswers_.pop_front();
        if (!answer) return false;
        text = *answer;
        return true;
    }

    void ProcessMessages() override { ++processed; }
    ui::Cursor GetCursor() override { return cursor_; }
    void SetCursor(ui::Cursor cursor) override { cursor_ = cursor; }

    std::vector<std::string> messages;
    std::vector<ui::MessageKind> kinds;
    std::vector<ui::Cursor> cursorsAtMessage;
    std::vector<Query> queries;
    std::vector<ui::Cursor> cursorsAtQuery;
    int processed = 0;

private:
    struct MessageAnswer {
        ui::ModalResult result;
        std::function<void()> action;
    };
    std::deque<MessageAnswer> messageAnswers_;
    std::deque<std::optional<std::string>> queryAnswers_;
    std::optional<ui::ModalResult> always_;
    ui::Cursor cursor_ = ui::Cursor::Wait;
};

}  // namespace zuv::media::test
