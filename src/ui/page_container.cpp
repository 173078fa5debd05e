/*
 * Switches a container between its pages, showing the chosen one and hiding the one before. Pages
 * register themselves when constructed and unregister when destroyed; the container holds plain
 * pointers and each page a reference back, so the container must outlive its pages.
 */
#include "ui/page_container.h"

#include <algorithm>

namespace zuv::ui {

PageContainer::PageContainer(Container& parent, std::string name)
    : Container(parent, std::move(name), ControlKind::PageContainer) {}

void PageContainer::SetPageIndex(int index) {
    if (index == pageIndex_ || index < 0 || index >= PageCount()) {
        return;
    }
    PageAt(index).Show();
    if (pageIndex_ >= 0) {
        PageAt(pageIndex_).Hide();
    }
    // Set before the callback, so OnPageChanged reads the new index.
    pageIndex_ = index;
    if (OnPageChanged) {
        OnPageChanged();
    }
}

void PageContainer::AddPage(Page& page) {
    pages_.push_back(&page);
    if (pageIndex_ < 0) {
        pageIndex_ = 0;
    } else {
        page.Hide();
    }
}

void PageContainer::RemovePage(Page& page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), &page), pages_.end());
    // Pulls back an index past the end; with no page left it becomes -1, and AddPage then treats
    // the next page as the first.
    pageIndex_ = std::min(pageIndex_, PageCount() - 1);
}

Page::Page(PageContainer& container, std::string name)
    : Container(container, name, ControlKind::Page), container_(container) {
    // The base was given a copy of name, which is why it can be moved from here.
    SetCaption(std::move(name));
    SetAlign(Align::Client);
    container_.AddPage(*this);
}

Page::~Page() { container_.RemovePage(*this); }

int Page::Index() const {
    const auto& pages = container_.pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

}  // namespace zuv::ui
