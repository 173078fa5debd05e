/*
 * Keeps texts and check marks in two parallel vectors, which AddItem and Clear change together
 * before telling the peer.
 */
#include "ui/check_list_box.h"

namespace zuv::ui {

CheckListBox::CheckListBox(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::CheckListBox) {}

int CheckListBox::AddItem(std::string item) {
    items_.push_back(std::move(item));
    checked_.push_back(false);
    Changed(Aspect::Items);
    return Count() - 1;
}

void CheckListBox::Clear() {
    items_.clear();
    checked_.clear();
    Changed(Aspect::Items);
}

void CheckListBox::SetChecked(int index, bool checked) {
    const auto at = static_cast<std::size_t>(index);
    // at() throws for a bad index, a negative one becoming huge in the cast; the unchecked access
    // below relies on that.
    if (checked_.at(at) == checked) {
        return;
    }
    checked_[at] = checked;
    Changed(Aspect::Value);
}

void CheckListBox::ToggleChecked(int index) {
    SetChecked(index, !Checked(index));
    if (OnClickCheck) {
        OnClickCheck();
    }
}

}  // namespace zuv::ui
