// A top-level window: caption, client size, frame, position, modal show with
// a modal result, close with a close action, release, and the form events.
//
// A form class derives from Form, declares its controls as members and binds
// its handlers in its constructor:
//   class TUnzip : public ui::Form {
//   public:
//       explicit TUnzip(ui::Application& app) : Form(app, "Unzip") {
//           SetCaption("Preparing ZUV Setup");
//           SetClientSize(383, 113);
//           OnShow = [this] { FormShow(); };
//       }
//       ui::Label Label2{*this, "Label2"};
//       ...
//   };
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace zuv::ui {

class Button;

class Form : public Container {
public:
    Form(Application& app, std::string name);
    ~Form() override;

    int ClientWidth() const { return clientSize_.width; }
    int ClientHeight() const { return clientSize_.height; }
    void SetClientSize(int width, int height);
    void SetClientWidth(int width) { SetClientSize(width, clientSize_.height); }
    void SetClientHeight(int height) { SetClientSize(clientSize_.width, height); }
    Rect ClientRect() const override { return {0, 0, clientSize_.width, clientSize_.height}; }
    // The window's bounds on the screen, frame included.
    void SetBounds(int left, int top, int width, int height) override;

    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style);
    // The system menu with its close box in the caption.
    bool BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(bool shown);
    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool onTop) { ChangeSetting(alwaysOnTop_, onTop); }
    FormPosition Position() const { return position_; }
    // ScreenCenter centres the window each time it is shown.
    void SetPosition(FormPosition position) { position_ = position; }
    WindowState GetWindowState() const { return windowState_; }
    // Maximized: the window covers the screen from now on.
    void SetWindowState(WindowState state);

    // Showing centres the window when asked and runs OnShow before it
    // appears.
    void SetVisible(bool visible) override;

    // Shows the form, disables the other forms and handles events until a
    // modal result is set (a button's, SetModalResult or Close); returns it.
    ModalResult ShowModal();
    bool Modal() const { return modal_; }
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result) { modalResult_ = result; }
    // A modal form: ends the modal show with Cancel. Otherwise runs OnClose
    // and then hides, releases or refuses as its action says; closing the
    // main form ends the application.
    void Close();
    // Destroys the form once the close has been fully processed; the
    // application does it between messages.
    void Release();
    bool ReleasePending() const { return releasePending_; }

    // The control focused when the form is shown.
    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // The visible button that Enter or Esc presses, if any.
    Button* DefaultButton() const;
    Button* CancelButton() const;

    std::function<void()> OnCreate;  // run by Application::CreateForm
    std::function<void()> OnShow;
    std::function<void()> OnResize;  // every change of the client size
    std::function<void(CloseAction&)> OnClose;

    // For the backends: the window system moved or resized the window.
    void WindowSystemMoved(const Rect& window, Size client);
    // For Application: the modal result has been set; runs OnClose, whose
    // action None keeps the form up.
    void EndModal();
    void SetModal(bool modal) { modal_ = modal; }

protected:
    void Resized() override;

private:
    void FitWindowToClient();

    Size clientSize_;
    Size notifiedClientSize_;
    BorderStyle borderStyle_ = BorderStyle::Single;
    bool borderIcons_ = true;
    bool alwaysOnTop_ = false;
    FormPosition position_ = FormPosition::Designed;
    WindowState windowState_ = WindowState::Normal;
    Rect normalBounds_;
    bool modal_ = false;
    ModalResult modalResult_ = ModalResult::None;
    bool releasePending_ = false;
    Control* activeControl_ = nullptr;
};

}  // namespace zuv::ui
