// The seam between the widgets and a window system. The widgets hold every
// setting as plain state and tell their peer what changed; a backend makes
// the peers (real windows for win32, nothing for headless), runs the event
// loop and answers the questions only a window system can (text sizes,
// message boxes, the screen).
#pragma once

#include <memory>
#include <string>

#include "ui/types.h"

namespace zuv::ui {

class Control;
class Form;
class Memo;
class Timer;
struct Picture;

enum class ControlKind {
    Form,
    Label,
    ShadowLabel,
    Button,
    CheckBox,
    RadioButton,
    Memo,
    Edit,
    ProgressBar,
    PageContainer,
    Page,
    Panel,
    GroupBox,
    CheckListBox,
    PictureView,
    AnimatedPictureView,
    GradientFill,
    DriveSelector,
    DirectoryList,
};

// What changed about a control; the peer reads the new state from it.
enum class Aspect {
    Bounds,
    Visible,
    Enabled,
    Caption,
    Font,
    Background,  // the colour
    Style,    // a look-and-behaviour setting: alignment, border, flat, read-only...
    Checked,  // a check box's or radio button's own check
    Items,    // the list of lines or items
    Value,    // a position, a selection or the check marks of items
    Picture,
    Focus,    // take the keyboard focus
    Repaint,  // paint now
};

enum class BoxIcon { Information, Question, Warning, Error };

struct MessageBoxSpec {
    std::string caption;
    std::string text;
    MessageKind kind = MessageKind::Notice;  // decides the buttons
    BoxIcon icon = BoxIcon::Information;
};

class Peer {
public:
    virtual ~Peer() = default;
    virtual void Update(Aspect aspect) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Called from the control's constructor, when only its Control part
    // exists: the peer may keep the reference but reads the rest of the
    // control only in later Updates.
    virtual std::unique_ptr<Peer> CreatePeer(Control& control) = 0;

    // A timer was enabled, disabled or given another interval; each change
    // starts its interval anew.
    virtual void TimerChanged(Timer& timer) = 0;
    virtual void TimerDestroyed(Timer& timer) = 0;

    // Waits for the next event and handles it. False when nothing can ever
    // happen again (the headless backend with no timer and no scripted
    // action left); modalForm names the modal window being waited on, if any.
    virtual bool WaitAndDispatch(Form* modalForm) = 0;
    // Handles whatever is pending, without waiting.
    virtual void ProcessMessages() = 0;
    // The application was asked to end: wake every waiting loop.
    virtual void Terminated() = 0;
    // A form has just been shown modally: bring it forward and focus it.
    virtual void ModalShown(Form& form) = 0;

    virtual ModalResult ShowMessageBox(const MessageBoxSpec& box) = 0;
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) = 0;

    virtual Size ScreenSize() = 0;
    virtual Color ResolveColor(Color color) = 0;
    // The size of text drawn in font; wrapWidth > 0 wraps it at that width.
    virtual Size MeasureText(const Font& font, const std::string& text, int wrapWidth) = 0;
    // Lines as the memo shows them after wrapping, a last empty one left out.
    virtual int DisplayedLineCount(const Memo& memo) = 0;
    // How much larger than its client area a form's window is.
    virtual Size FrameSize(const Form& form) = 0;
    // The size a picture takes when shown unscaled. A screen may show the
    // pixels of a bitmap as they are while it scales the forms' pixels.
    virtual Size PictureSize(const Picture& picture) = 0;
    // Letters of the drives a drive selector offers, in order ("ACDZ").
    virtual std::string Drives() = 0;
    virtual void SetScreenCursor(Cursor cursor) = 0;
    virtual void SetTitle(const std::string& title) = 0;
};

}  // namespace zuv::ui
