// A list of items, each with its own check box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace zuv::ui {

class CheckListBox : public Control {
public:
    CheckListBox(Container& parent, std::string name);

    int Count() const { return static_cast<int>(items_.size()); }
    const std::vector<std::string>& Items() const { return items_; }
    const std::string& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // Adds an unchecked item; returns its index.
    int AddItem(std::string item);
    void Clear();
    bool Checked(int index) const { return checked_.at(static_cast<std::size_t>(index)); }
    void SetChecked(int index, bool checked);

    // The user's click on an item's check box: toggles it, then OnClickCheck.
    void ToggleChecked(int index);
    std::function<void()> OnClickCheck;

protected:
    bool UsesParentColor() const override { return false; }
    Color DefaultColor() const override { return colors::Window; }

private:
    std::vector<std::string> items_;
    std::vector<bool> checked_;
};

}  // namespace zuv::ui
