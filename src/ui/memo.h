// A multi-line text box: its lines, loaded from a text file or set one by
// one, read-only or editable, with scroll bars, word wrap and a border, and
// the number of lines it shows after wrapping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace zuv::ui {

class Memo : public Control {
public:
    Memo(Container& parent, std::string name);

    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines);
    void AddLine(std::string line);
    void Clear() { SetLines({}); }
    // The lines, each ended by CR LF.
    std::string Text() const;
    // Splits at CR LF, CR or LF; the text ends at a NUL.
    void SetText(std::string_view text);
    // One line per text line of the file; EFOpenError when it cannot be
    // opened.
    void LoadFromFile(const std::string& path);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { ChangeSetting(readOnly_, readOnly); }
    ScrollBars GetScrollBars() const { return scrollBars_; }
    void SetScrollBars(ScrollBars scrollBars) { ChangeSetting(scrollBars_, scrollBars); }
    // Long lines wrap at the memo's width (the default).
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap) { ChangeSetting(wordWrap_, wordWrap); }
    bool Border() const { return border_; }
    void SetBorder(bool border) { ChangeSetting(border_, border); }

    // Lines as shown after wrapping; a last line left empty by the final
    // line end does not count, so an empty memo shows 0 lines.
    int DisplayedLineCount() const;

protected:
    bool UsesParentColor() const override { return false; }
    Color DefaultColor() const override { return colors::Window; }

private:
    std::vector<std::string> lines_;
    bool readOnly_ = false;
    ScrollBars scrollBars_ = ScrollBars::None;
    bool wordWrap_ = true;
    bool border_ = true;
};

// Text split into lines the way a memo takes it.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zuv::ui
