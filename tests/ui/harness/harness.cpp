/*
 * Holds what the harnesses share: the check that a user could reach a control, the walk over
 * nested controls, and the list of backends the suites run on.
 */
#include "harness/harness.h"

namespace zuv::ui::test {

bool Harness::Reachable(const Control& control) {
    if (!control.Showing() || !control.Enabled()) {
        // ADD_FAILURE lets the test go on, so the caller must skip the action when this returns
        // false.
        ADD_FAILURE() << "no user can reach " << control.Name() << ": it is "
                      << (control.Showing() ? "disabled" : "not showing");
        return false;
    }
    return true;
}

std::vector<Control*> Harness::Descendants(const Container& container) {
    std::vector<Control*> found;
    for (Control* control : container.Controls()) {
        found.push_back(control);
        // The container itself is already listed; everything inside it follows before its next
        // sibling.
        if (const auto* inner = dynamic_cast<const Container*>(control)) {
            const std::vector<Control*> below = Descendants(*inner);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}

std::vector<HarnessMaker> Harnesses() {
    std::vector<HarnessMaker> makers{{"headless", MakeHeadlessHarness}};
#ifdef _WIN32
    makers.push_back({"win32", MakeWin32Harness});
#endif
    return makers;
}

}  // namespace zuv::ui::test
