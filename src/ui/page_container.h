// A stack of pages of which one shows at a time, switched by the program
// (no tabs). Pages are containers created on the container in order; the
// first one shows at first.
//   ui::PageContainer Notebook1{*this, "Notebook1"};
//   ui::Page page1{Notebook1, "page1"};
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace zuv::ui {

class Page;

class PageContainer : public Container {
public:
    PageContainer(Container& parent, std::string name);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // -1 while there is no page.
    int PageIndex() const { return pageIndex_; }
    // Shows that page; an index out of range is ignored. OnPageChanged runs
    // when the shown page changes.
    void SetPageIndex(int index);
    Page& PageAt(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }

    std::function<void()> OnPageChanged;

private:
    friend class Page;
    void AddPage(Page& page);
    void RemovePage(Page& page);

    std::vector<Page*> pages_;
    int pageIndex_ = -1;
};

class Page : public Container {
public:
    // The page's caption is its name.
    Page(PageContainer& container, std::string name);
    ~Page() override;

    int Index() const;

private:
    PageContainer& container_;
};

}  // namespace zuv::ui
