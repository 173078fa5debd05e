/*
 * Removes, reorders and frees records in a list that owns them through unique_ptr; an index out of
 * range throws before anything changes.
 */
#include "media/seg_arc.h"

#include "sys/exception.h"

namespace zuv::media {

void TSegArcList::Delete(std::size_t index) {
    if (index >= items_.size()) throw Fault("TSegArcList::Delete: index out of range");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TSegArcList::Move(std::size_t from, std::size_t to) {
    if (from >= items_.size() || to >= items_.size()) throw Fault("TSegArcList::Move: index out of range");
    auto arc = std::move(items_[from]);
    // The position to counts in the shortened list: moving 0 to 2 in [A, B, C] gives [B, C], then
    // [B, C, A].
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(arc));
}

void TSegArcList::ClearArcs() {
    while (!items_.empty()) items_.erase(items_.begin());
}

}  // namespace zuv::media
