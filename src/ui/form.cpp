/*
 * Keeps a form's client size, window bounds, visibility and closing in step. Size changes from the
 * program and from the window system end in Resized, which aligns the controls and reports a new
 * client size once. Closing takes two paths: Close does the work itself for an ordinary form, but
 * for a modal one only sets the result, and EndModal later runs OnClose.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/button.h"

namespace zuv::ui {

namespace {

// The first visible, enabled button below container that passes test.
Button* FindButton(const Container& container, bool (Button::*test)() const) {
    // Searches depth first in the order of Controls(), so a match inside an earlier container wins
    // over a later button placed directly on the form.
    for (Control* control : container.Controls()) {
        if (control->Kind() == ControlKind::Button) {
            auto* button = static_cast<Button*>(control);
            if ((button->*test)() && button->Showing() && button->Enabled()) {
                return button;
            }
        } else if (const Container* inner = control->AsContainer()) {
            if (Button* found = FindButton(*inner, test)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

Form::Form(Application& app, std::string name) : Container(app, std::move(name), ControlKind::Form) {
    App().Register(*this);
    SetClientSize(320, 240);
}

Form::~Form() { App().Unregister(*this); }

void Form::SetClientSize(int width, int height) {
    clientSize_ = {std::max(0, width), std::max(0, height)};
    FitWindowToClient();
    Resized();
}

void Form::SetBounds(int left, int top, int width, int height) {
    const Size frame = App().GetBackend().FrameSize(*this);
    clientSize_ = {std::max(0, width - frame.width), std::max(0, height - frame.height)};
    Control::SetBounds(left, top, width, height);
    Resized();
}

// Calls Control's SetBounds, not the form's own, because the client size is the given value here
// and the window follows from it. With a frame of 6 by 25, a 320 by 240 client needs a 326 by 265
// window.
void Form::FitWindowToClient() {
    const Size frame = App().GetBackend().FrameSize(*this);
    Control::SetBounds(Left(), Top(), clientSize_.width + frame.width, clientSize_.height + frame.height);
}

void Form::Resized() {
    AlignControls();
    if (clientSize_ != notifiedClientSize_) {
        // Stored before the handler runs, so a handler that sets the same size again does not call
        // itself endlessly.
        notifiedClientSize_ = clientSize_;
        if (OnResize) {
            OnResize();
        }
    }
}

void Form::SetBorderStyle(BorderStyle style) {
    if (ChangeSetting(borderStyle_, style)) {
        FitWindowToClient();
    }
}

void Form::SetBorderIcons(bool shown) {
    if (ChangeSetting(borderIcons_, shown)) {
        FitWindowToClient();
    }
}

void Form::SetWindowState(WindowState state) {
    if (state == windowState_) {
        return;
    }
    if (state == WindowState::Maximized) {
        // Must be saved before SetBounds replaces them with the screen's; going back to Normal
        // restores them.
        normalBounds_ = Bounds();
        windowState_ = state;
        Changed(Aspect::Style);
        const Size screen = App().ScreenSize();
        SetBounds(0, 0, screen.width, screen.height);
    } else {
        windowState_ = state;
        Changed(Aspect::Style);
        SetBounds(normalBounds_.left, normalBounds_.top, normalBounds_.width, normalBounds_.height);
    }
}

void Form::SetVisible(bool visible) {
    // Centring and OnShow happen only on the step from hidden to visible. A 326 by 265 window on a
    // 1024 by 768 screen goes to 349, 251. Calling this on a visible form still moves the focus to
    // the active control.
    if (visible && !Visible()) {
        if (position_ == FormPosition::ScreenCenter && windowState_ == WindowState::Normal) {
            const Size screen = App().ScreenSize();
            SetBounds((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height());
        }
        if (OnShow) {
            OnShow();
        }
    }
    Control::SetVisible(visible);
    if (visible && activeControl_ != nullptr) {
        activeControl_->SetFocus();
    }
}

ModalResult Form::ShowModal() { return App().ShowModal(*this); }

void Form::Close() {
    if (modal_) {
        modalResult_ = ModalResult::Cancel;
        return;
    }
    // The action if no handler changes it; OnClose gets it by reference.
    CloseAction action = CloseAction::Hide;
    if (OnClose) {
        OnClose(action);
    }
    if (action == CloseAction::None) {
        return;
    }
    // Hide and Free both end the application here, and the main form is neither hidden nor
    // scheduled for release.
    if (App().MainForm() == this) {
        App().Terminate();
        return;
    }
    Hide();
    if (action == CloseAction::Free) {
        Release();
    }
}

void Form::EndModal() {
    CloseAction action = CloseAction::Hide;
    if (OnClose) {
        OnClose(action);
    }
    // Clearing the result is how a refusal gets back to the caller, as EndModal returns nothing.
    if (action == CloseAction::None) {
        modalResult_ = ModalResult::None;
    } else if (action == CloseAction::Free) {
        Release();
    }
}

void Form::Release() {
    // Further calls do nothing, so the form is scheduled for release once.
    if (!releasePending_) {
        releasePending_ = true;
        App().ScheduleRelease(*this);
    }
}

void Form::SetActiveControl(Control* control) {
    activeControl_ = control;
    // On a form not yet shown the control is only remembered; SetVisible gives it the focus later.
    if (control != nullptr && control->Showing()) {
        control->SetFocus();
    }
}

Button* Form::DefaultButton() const { return FindButton(*this, &Button::Default); }

Button* Form::CancelButton() const { return FindButton(*this, &Button::Cancel); }

void Form::WindowSystemMoved(const Rect& window, Size client) {
    clientSize_ = client;
    StoreBounds(window);
    Resized();
}

}  // namespace zuv::ui
