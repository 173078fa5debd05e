/*
 * Runs the forms' lives and the message loops. Adopt takes ownership in owned_, while forms_ holds
 * plain pointers to the registered forms and released_ to those waiting to be destroyed. Run
 * alternates between destroying released forms and waiting for an event; ShowModal nests a loop of
 * its own and leaves released forms to Run. Both loops watch terminated_, which nothing here
 * clears. Boxes go to promptAnswerer_ when one is set, otherwise to the backend.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/form.h"

namespace zuv::ui {

namespace {

BoxIcon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Notice:
            return BoxIcon::Information;
        case MessageKind::Confirmation:
        case MessageKind::Proposal:
            return BoxIcon::Question;
        case MessageKind::Warning:
            return BoxIcon::Warning;
        case MessageKind::Error:
            return BoxIcon::Error;
    }
    return BoxIcon::Information;
}

}  // namespace

Application::Application(Backend& backend, sys::System& system) : backend_(backend), system_(system) {}

// Pops from the back, so forms die in the reverse order of their adoption, while forms_ and the
// other members still exist for Unregister.
Application::~Application() {
    released_.clear();
    while (!owned_.empty()) {
        owned_.pop_back();
    }
}

void Application::Adopt(std::unique_ptr<Form> form) {
    Form& adopted = *form;
    owned_.push_back(std::move(form));
    if (mainForm_ == nullptr) {
        mainForm_ = &adopted;
    }
    if (adopted.OnCreate) {
        DispatchEvent(adopted.OnCreate);
    }
}

void Application::Register(Form& form) { forms_.push_back(&form); }

void Application::Unregister(Form& form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
    // Every matching entry goes, even for a form scheduled twice, so DestroyReleasedForms does not
    // meet a form already unregistered.
    released_.erase(std::remove(released_.begin(), released_.end(), &form), released_.end());
    if (mainForm_ == &form) {
        mainForm_ = nullptr;
    }
}

void Application::ScheduleRelease(Form& form) { released_.push_back(&form); }

void Application::DestroyForm(Form& form) {
    const auto owner = std::find_if(owned_.begin(), owned_.end(), [&](const auto& owned) { return owned.get() == &form; });
    if (owner != owned_.end()) {
        // Taken out of the vector first: the form's destructor runs at the end of this block, when
        // owned_ is consistent again.
        std::unique_ptr<Form> doomed = std::move(*owner);
        owned_.erase(owner);
    }
}

void Application::DestroyReleasedForms() {
    while (!released_.empty()) {
        Form* form = released_.back();
        // Popped before the form dies, and back() is read anew each round, because Unregister may
        // erase from released_ meanwhile.
        released_.pop_back();
        DestroyForm(*form);
    }
}

void Application::Run() {
    if (mainForm_ == nullptr) {
        return;
    }
    DispatchEvent([this] { mainForm_->Show(); });
    while (!terminated_) {
        DestroyReleasedForms();
        if (!backend_.WaitAndDispatch(nullptr)) {
            break;
        }
    }
    DestroyReleasedForms();
}

void Application::ProcessMessages() { backend_.ProcessMessages(); }

void Application::Terminate() {
    terminated_ = true;
    backend_.Terminated();
}

void Application::SetTitle(std::string title) {
    title_ = std::move(title);
    backend_.SetTitle(title_);
}

ModalResult Application::ShowMessage(const std::string& text, MessageKind kind) {
    const MessageBoxSpec box{title_, text, kind, IconOf(kind)};
    return promptAnswerer_ ? promptAnswerer_(box) : backend_.ShowMessageBox(box);
}

bool Application::InputQuery(const std::string& caption, const std::string& prompt, std::string& text) {
    // An answerer set with cancelsQueries false still lets the query be shown. A cancelled query
    // leaves text as it was.
    if (promptAnswerer_ && answererCancelsQueries_) return false;
    return backend_.InputQuery(caption, prompt, text);
}

void Application::SetCursor(Cursor cursor) {
    cursor_ = cursor;
    backend_.SetScreenCursor(cursor);
}

void Application::DispatchEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ScriptFailure&) {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowError("Unknown error");
    }
}

void Application::ShowException(const std::exception& error) { ShowError(error.what()); }

void Application::ShowError(const std::string& text) {
    // The kind gives the box a notice's buttons while the icon marks the error; the answer is
    // ignored.
    const MessageBoxSpec box{title_, text, MessageKind::Notice, BoxIcon::Error};
    if (promptAnswerer_) {
        promptAnswerer_(box);
    } else {
        backend_.ShowMessageBox(box);
    }
}

ModalResult DefaultAnswer(MessageKind kind) {
    switch (kind) {
        case MessageKind::Notice:
            return ModalResult::Ok;
        case MessageKind::Proposal:
            return ModalResult::Yes;
        case MessageKind::Confirmation:
        case MessageKind::Warning:
            return ModalResult::No;
        case MessageKind::Error:
            return ModalResult::Cancel;
    }
    return ModalResult::Cancel;
}

ModalResult Application::ShowModal(Form& form) {
    if (form.Visible() || form.Modal()) {
        throw EInvalidOperation("Cannot make a visible window modal");
    }
    // While the form is up, the others take no input.
    std::vector<Form*> disabled;
    for (Form* other : forms_) {
        // Forms already disabled are not noted, so nested modal forms unwind in order: if A
        // disabled the main form, B disables only A, and closing B leaves the main form disabled
        // until A closes.
        if (other != &form && other->Visible() && other->Enabled()) {
            other->SetEnabled(false);
            disabled.push_back(other);
        }
    }
    struct Restore {
        Application& app;
        Form& form;
        std::vector<Form*>& disabled;
        // Runs on return and on a throw alike. Each pointer is looked up in forms_ before use,
        // since its form may have been destroyed meanwhile. The others are enabled before the
        // hide, or Windows could activate another program's window.
        ~Restore() {
            for (Form* other : disabled) {
                if (std::find(app.forms_.begin(), app.forms_.end(), other) != app.forms_.end()) {
                    other->SetEnabled(true);
                }
            }
            form.Hide();
            form.SetModal(false);
        }
    } restore{*this, form, disabled};

    // A result left from an earlier showing would end the loop at once.
    form.SetModalResult(ModalResult::None);
    form.SetModal(true);
    form.Show();
    backend_.ModalShown(form);
    if (modalPlayer_) {
        modalPlayer_(form);
    }
    for (;;) {
        if (terminated_) {
            form.SetModalResult(ModalResult::Cancel);
            break;
        }
        if (form.GetModalResult() != ModalResult::None) {
            form.EndModal();
            // If the result is None after EndModal, the form stays up and the loop goes on.
            if (form.GetModalResult() != ModalResult::None) {
                break;
            }
            continue;
        }
        if (!backend_.WaitAndDispatch(&form)) {
            throw ScriptFailure("modal window \"" + form.Caption() + "\" waits for input that never comes");
        }
    }
    return form.GetModalResult();
}

}  // namespace zuv::ui
