// The application object: creates and owns the forms, runs the message loop
// and the modal loops, lets pending messages run, ends the program, and puts
// the program's questions to the user (message boxes, the input query). It
// is also the UserPrompts the lower layers ask through.
//
//   ui::Application app(backend, system);
//   app.SetTitle("ZUV - Setup");
//   auto& main = app.CreateForm<TMainSetup>();   // the first form is the main form
//   app.Run();                                   // shows it; ends when it closes
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sys/exception.h"
#include "ui/backend.h"
#include "ui/types.h"
#include "ui/user_prompts.h"

namespace zuv::sys {
class System;
}

namespace zuv::ui {

class Form;

class Application final : public UserPrompts {
public:
    Application(Backend& backend, sys::System& system);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend& GetBackend() const { return backend_; }
    // The files that memos, picture views and directory lists read.
    sys::System& Files() const { return system_; }

    // Creates a form owned by the application, T(Application&, args...),
    // then runs its OnCreate. The first form created so becomes the main
    // form.
    template <class T, class... Args>
    T& CreateForm(Args&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& created = *form;
        Adopt(std::move(form));
        return created;
    }
    Form* MainForm() const { return mainForm_; }
    // Destroys a form the application owns, now. Not from its own handlers.
    void DestroyForm(Form& form);
    // Destroys the forms released since the last call; the message loop calls
    // it between messages.
    void DestroyReleasedForms();
    const std::vector<Form*>& Forms() const { return forms_; }

    // Shows the main form and handles events until the application ends.
    void Run();
    void ProcessMessages() override;
    // Asks the application to end: every loop returns, modal ones with Cancel.
    void Terminate();
    bool Terminated() const { return terminated_; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);
    Size ScreenSize() const { return backend_.ScreenSize(); }

    ModalResult ShowMessage(const std::string& text, MessageKind kind) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) override;
    Cursor GetCursor() override { return cursor_; }
    void SetCursor(Cursor cursor) override;

    // Runs an event handler as the message loop does: an exception it throws
    // is shown in an error box and the program goes on.
    void DispatchEvent(const std::function<void()>& handler);
    // The error box of an exception nobody caught.
    void ShowException(const std::exception& error);

    // Called with every form right after it has been shown modally, before
    // its modal loop runs: tests and the silent mode play the user there.
    using ModalPlayer = std::function<void(Form&)>;
    void SetModalPlayer(ModalPlayer player) { modalPlayer_ = std::move(player); }
    const ModalPlayer& GetModalPlayer() const { return modalPlayer_; }

    // Takes every message box, error boxes included: an unattended run
    // answers in the user's place (and cancels every input query), a logged
    // run notes each question and the answer the window system brought back
    // (GetBackend().ShowMessageBox shows the box).
    using PromptAnswerer = std::function<ModalResult(const MessageBoxSpec& box)>;
    // cancelsQueries: the input queries are cancelled, not shown.
    void SetPromptAnswerer(PromptAnswerer answerer, bool cancelsQueries) {
        promptAnswerer_ = std::move(answerer);
        answererCancelsQueries_ = cancelsQueries;
    }

    // For Form.
    ModalResult ShowModal(Form& form);
    void Register(Form& form);
    void Unregister(Form& form);
    void ScheduleRelease(Form& form);

private:
    void Adopt(std::unique_ptr<Form> form);
    void ShowError(const std::string& text);

    Backend& backend_;
    sys::System& system_;
    std::string title_;
    std::vector<Form*> forms_;
    std::vector<std::unique_ptr<Form>> owned_;
    std::vector<Form*> released_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    Cursor cursor_ = Cursor::Default;
    ModalPlayer modalPlayer_;
    PromptAnswerer promptAnswerer_;
    bool answererCancelsQueries_ = false;
};

// The answer a box of that kind takes when nobody may be asked: OK to a
// notice, Yes to a proposal, No to a question or a warning, Cancel to an
// error.
ModalResult DefaultAnswer(MessageKind kind);

// Raised for a misuse of the framework, such as showing a visible form
// modally.
class EInvalidOperation : public Fault {
public:
    using Fault::Fault;
};

// A failure of the script that plays the user (a test's, or the silent
// mode's): a message box nobody answered, a modal window nobody closes.
// Event dispatch lets it through instead of showing it in an error box.
class ScriptFailure : public Fault {
public:
    using Fault::Fault;
};

}  // namespace zuv::ui
