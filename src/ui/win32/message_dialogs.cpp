/*
 * Shows modal boxes and returns the id of the button that ended them. Plain messages go to the
 * system's MessageBox; warnings and input queries fill a DialogContent and pass it to RunDialog,
 * which builds a template in memory and runs it. The dialog procedure finds the content through
 * the window's user data, sets texts and positions at WM_INITDIALOG and ends the dialog on a valid
 * answer. Exceptions raised inside a box are kept and thrown again after its message loop has
 * ended.
 */
#include "ui/win32/message_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sys/exception.h"
#include "sys/throw_probe.h"
#include "ui/win32/callback_guard.h"
#include "ui/win32/edit_peers.h"

namespace zuv::ui::win32 {

namespace {

// Dialog item classes by atom.
constexpr WORD buttonAtom = 0x0080;
constexpr WORD editAtom = 0x0081;
constexpr WORD staticAtom = 0x0082;

// These ids lie above the standard button ids such as IDOK and IDNO, which share the dialog with
// them.
constexpr int iconId = 100;
constexpr int textId = 101;
constexpr int editId = 102;

// An in-memory dialog template: the dialog and its items with empty texts,
// laid out in pixels once the dialog exists.
class DialogTemplate {
public:
    explicit DialogTemplate(DWORD style) {
        Align(4);
        Add<DWORD>(style | DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Add<DWORD>(0);         // extended style
        // An index, not a pointer, because the vector may move its storage as it grows.
        countAt_ = words_.size();
        Add<WORD>(0);          // items
        Add<short>(0);         // x, y, cx, cy in dialog units: set at WM_INITDIALOG
        Add<short>(0);
        Add<short>(200);
        Add<short>(80);
        Add<WORD>(0);          // no menu
        Add<WORD>(0);          // the standard class
        Add<WORD>(0);          // no title
        // The font size and face name are present because DS_SETFONT is set; without that style
        // they must be absent.
        Add<WORD>(8);          // font size
        // Template texts are UTF-16; plain ASCII letters widen one to one.
        for (char c : std::string("MS Shell Dlg")) {
            Add<WORD>(static_cast<WORD>(c));
        }
        Add<WORD>(0);
    }

    // Appends one item and counts it in the header. The order of calls matters: it becomes the tab
    // order.
    void AddItem(WORD classAtom, int id, DWORD style) {
        // Each item must start on a 4-byte boundary. The header fills 26 words and needs no
        // padding; an item fills 13, so the next one gets one zero word before it.
        Align(4);
        Add<DWORD>(style | WS_CHILD | WS_VISIBLE);
        Add<DWORD>(0);
        for (int i = 0; i < 4; ++i) {
            Add<short>(0);
        }
        Add<WORD>(static_cast<WORD>(id));
        // Announces that the class follows as an atom and not as a name.
        Add<WORD>(0xFFFF);
        Add<WORD>(classAtom);
        Add<WORD>(0);  // no text
        Add<WORD>(0);  // no creation data
        ++words_[countAt_];
    }

    // The pointer is valid only until the next AddItem and as long as this object lives.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    template <class T>
    void Add(T value) {
        static_assert(sizeof(T) % 2 == 0);
        // Splits the value into words in memory order, low word first: 0x00C80080 is stored as
        // 0x0080, 0x00C8.
        const auto* parts = reinterpret_cast<const WORD*>(&value);
        words_.insert(words_.end(), parts, parts + sizeof(T) / 2);
    }
    void Align(std::size_t bytes) {
        while ((words_.size() * 2) % bytes != 0) {
            words_.push_back(0);
        }
    }

    std::vector<WORD> words_;
    std::size_t countAt_ = 0;
};

struct ButtonSpec {
    // Also the dialog's answer when this button is pressed.
    int id;
    // Not copied, so the text must outlive the dialog; the callers here pass literals.
    const char* caption;
};

// What a dialog shows, and where its answer goes.
struct DialogContent {
    std::string caption;
    std::string text;
    LPCSTR icon;  // nullptr: none
    std::vector<ButtonSpec> buttons;
    std::string* input;  // the query's edit box text; nullptr: none
    // Must be the id of one of the buttons, or Esc would be ignored.
    int escapeAnswer;     // Esc and the close box
    const DpiScale* scale;
};

// Measures in the dialog's own font, so the font has to be set already. Lines break at wrapWidth,
// and the result is as wide as the text needs.
SIZE TextSize(HWND dialog, const std::string& text, int wrapWidth) {
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    RECT area{0, 0, wrapWidth, 0};
    // A blank stands in for an empty text, so that it still takes up one line's height.
    DrawTextA(dc, text.empty() ? " " : text.c_str(), -1, &area, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return {area.right, area.bottom};
}

// Places the items from top to bottom in client pixels, then sizes the dialog around them. Items
// are found by id, so those that the content asks for must exist in the template.
void Layout(HWND dialog, const DialogContent& content) {
    const DpiScale& scale = *content.scale;
    const int margin = scale.ToDevice(12);
    const int buttonWidth = scale.ToDevice(80);
    const int buttonHeight = scale.ToDevice(24);
    const int buttonGap = scale.ToDevice(8);
    const int editHeight = scale.ToDevice(22);
    // The system's icons come at the screen's icon size.
    const int iconSize = GetSystemMetrics(SM_CXICON);
    const SIZE text = TextSize(dialog, content.text, scale.ToDevice(400));
    int left = margin;
    if (content.icon != nullptr) {
        HWND icon = GetDlgItem(dialog, iconId);
        SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, content.icon)), 0);
        MoveWindow(icon, margin, margin, iconSize, iconSize, FALSE);
        left += iconSize + margin;
    }
    // A text lower than the icon is centred beside it: 13 against 32 starts (32 - 13) / 2 = 9
    // further down. A taller text starts at the margin.
    const int textTop = margin + (content.icon != nullptr ? std::max(0, (iconSize - static_cast<int>(text.cy)) / 2) : 0);
    MoveWindow(GetDlgItem(dialog, textId), left, textTop, text.cx, text.cy, FALSE);
    // The last button has no gap after it: at a scale of 1, two buttons take 2 * 88 - 8 = 168.
    const int buttonsWidth = static_cast<int>(content.buttons.size()) * (buttonWidth + buttonGap) - buttonGap;
    // The widest of the text row, the button row and a minimum decides.
    int width = std::max({left + static_cast<int>(text.cx) + margin, buttonsWidth + 2 * margin, scale.ToDevice(300)});
    int y = std::max(textTop + static_cast<int>(text.cy), content.icon != nullptr ? margin + iconSize : 0) + margin;
    if (content.input != nullptr) {
        MoveWindow(GetDlgItem(dialog, editId), margin, y, width - 2 * margin, editHeight, FALSE);
        y += editHeight + margin;
    }
    // The row of buttons is centred: 168 in a width of 300 starts at 66.
    int x = (width - buttonsWidth) / 2;
    for (const ButtonSpec& button : content.buttons) {
        MoveWindow(GetDlgItem(dialog, button.id), x, y, buttonWidth, buttonHeight, FALSE);
        x += buttonWidth + buttonGap;
    }
    const int height = y + buttonHeight + margin;
    RECT frame{0, 0, width, height};
    // The sizes so far are for the client area; this adds the caption and frame.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    const int outerWidth = frame.right - frame.left;
    const int outerHeight = frame.bottom - frame.top;
    // Centred on the primary screen, whatever the position of the owner.
    MoveWindow(dialog, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight, FALSE);
}

INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores it; messages such as WM_SETFONT arrive earlier, hence the
    // null checks below.
    auto* content = reinterpret_cast<DialogContent*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            content = reinterpret_cast<DialogContent*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            SetWindowTextA(dialog, content->caption.c_str());
            SetDlgItemTextA(dialog, textId, content->text.c_str());
            for (const ButtonSpec& button : content->buttons) {
                SetDlgItemTextA(dialog, button.id, button.caption);
            }
            if (content->input != nullptr) {
                SetDlgItemTextA(dialog, editId, content->input->c_str());
            }
            Layout(dialog, *content);
            HWND first = GetDlgItem(dialog, content->input != nullptr ? editId : content->buttons.front().id);
            // Enter presses the first button, even while the focus is in the edit box.
            SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(content->buttons.front().id), 0);
            SetFocus(first);
            if (content->input != nullptr) {
                // Selects the whole text, so typing replaces the suggestion.
                SendMessageA(first, EM_SETSEL, 0, -1);
            }
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            if (HIWORD(wParam) != BN_CLICKED || content == nullptr) {
                return FALSE;
            }
            int answer = LOWORD(wParam);
            // Esc arrives as a click on IDCANCEL even if the dialog has no such button. A warning
            // turns it into IDNO.
            if (answer == IDCANCEL) {
                answer = content->escapeAnswer;
            }
            const bool isButton = std::any_of(content->buttons.begin(), content->buttons.end(),
                                              [answer](const ButtonSpec& button) { return button.id == answer; });
            // Stops ids that are not offered, such as the IDOK that Enter can produce.
            if (!isButton) {
                return FALSE;
            }
            // Read before the dialog ends, while the edit box still exists; other answers leave
            // the input alone.
            if (answer == IDOK && content->input != nullptr) {
                *content->input = WindowText(GetDlgItem(dialog, editId));
            }
            EndDialog(dialog, answer);
            return TRUE;
        }
        case WM_CLOSE:
            EndDialog(dialog, content != nullptr ? content->escapeAnswer : IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        sys::ThrowProbe("dialog");
        return HandleDialogMessage(dialog, message, wParam, lParam);
    } catch (...) {
        // The box's own message loop would go on; what went wrong is
        // thrown again once it has ended.
        KeepEscapedException();
        // This answer is not seen by the caller, as RunDialog throws before it looks at it.
        EndDialog(dialog, IDCANCEL);
        return FALSE;
    }
}

// Blocks until the dialog has ended, so the content can live on the caller's stack. The first
// button becomes the default one.
int RunDialog(HWND owner, DialogContent& content) {
    DialogTemplate dialog(0);
    if (content.icon != nullptr) {
        dialog.AddItem(staticAtom, iconId, SS_ICON);
    }
    dialog.AddItem(staticAtom, textId, SS_LEFT | SS_NOPREFIX);
    if (content.input != nullptr) {
        dialog.AddItem(editAtom, editId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    }
    for (std::size_t i = 0; i < content.buttons.size(); ++i) {
        dialog.AddItem(buttonAtom, content.buttons[i].id, (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP);
    }
    const INT_PTR answer = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.Get(), owner, &DialogProc,
                                                   reinterpret_cast<LPARAM>(&content));
    // Comes before the check of the answer, so the original exception wins over the general fault.
    RethrowEscapedException();
    // DialogBoxIndirectParam returns 0 or -1 on failure, while button ids are positive.
    if (answer <= 0) throw Fault("Cannot show a dialog box");
    return static_cast<int>(answer);
}

UINT IconFlag(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information:
            return MB_ICONINFORMATION;
        case BoxIcon::Question:
            return MB_ICONQUESTION;
        case BoxIcon::Warning:
            return MB_ICONWARNING;
        case BoxIcon::Error:
            return MB_ICONERROR;
    }
    return 0;
}

}  // namespace

ModalResult ShowMessageDialog(HWND owner, const MessageBoxSpec& box, const DpiScale& scale) {
    // MessageBox has no combination of just No and Abort, so this kind gets a dialog of its own.
    if (box.kind == MessageKind::Warning) {
        // No is the default and what Esc means: aborting takes a deliberate
        // choice.
        DialogContent content{
            box.caption, box.text, IDI_WARNING, {{IDNO, "&No"}, {IDABORT, "&Abort"}}, nullptr, IDNO, &scale};
        return static_cast<ModalResult>(RunDialog(owner, content));
    }
    const bool yesNo = box.kind == MessageKind::Confirmation || box.kind == MessageKind::Proposal;
    const UINT buttons = yesNo ? MB_YESNO : box.kind == MessageKind::Error ? MB_OKCANCEL : MB_OK;
    // Without an owner, MB_TASKMODAL disables the thread's top-level windows, which MB_APPLMODAL
    // would leave usable.
    const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    const int answer = MessageBoxA(owner, box.text.c_str(), box.caption.c_str(), buttons | IconFlag(box.icon) | modality);
    // The box runs a message loop of its own, which our windows' messages
    // (a timer's among them) pass through.
    RethrowEscapedException();
    return static_cast<ModalResult>(answer);
}

bool ShowInputQuery(HWND owner, const std::string& caption, const std::string& prompt, std::string& text,
                    const DpiScale& scale) {
    // The dialog writes to a copy, so the caller's text is unchanged on Cancel or an exception.
    std::string typed = text;
    DialogContent content{caption, prompt, nullptr, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, &typed, IDCANCEL, &scale};
    if (RunDialog(owner, content) != IDOK) {
        return false;
    }
    text = typed;
    return true;
}

}  // namespace zuv::ui::win32
