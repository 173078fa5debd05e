// Lists: the check list (a list view with check boxes), the directory list
// (an owner-drawn list box with indented folders), the drive selector (a
// drop-down combo box); and the progress bar.
#pragma once

#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

class CheckListPeer final : public WindowPeer {
public:
    CheckListPeer(Win32Backend& backend, Control& list);

    bool OnNotify(const NMHDR& header, LRESULT& result) override;

protected:
    void Apply(Aspect aspect) override;

private:
    void FitColumn();
    void Refill() override;
};

class DirectoryListPeer final : public WindowPeer {
public:
    DirectoryListPeer(Win32Backend& backend, Control& list);

    void OnCommand(WORD code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    void Apply(Aspect aspect) override;
    void Refill() override;

private:
    void FitItemHeight();
};

class DriveSelectorPeer final : public WindowPeer {
public:
    DriveSelectorPeer(Win32Backend& backend, Control& selector);

    void Update(Aspect aspect) override;
    void OnCommand(WORD code) override;

protected:
    void Refill() override;
};

class ProgressPeer final : public WindowPeer {
public:
    ProgressPeer(Win32Backend& backend, Control& bar);

protected:
    void Apply(Aspect aspect) override;
};

}  // namespace zuv::ui::win32
