/*
 * Runs one expansion and only afterwards copies each record's template into FSegSource, so an
 * exception from ExpandSet leaves the old list in place.
 */
#include "media/seg_expander.h"

namespace zuv::media {

TSegExpander::TSegExpander(sys::System& system, ui::UserPrompts& prompts, OwnerFormRepaint ownerForm)
    : TSegArchiver(system, prompts, std::move(ownerForm)) {}

void TSegExpander::ExpandAll() {
    SetTargetPath("");
    ExpandSet(SegArcList);
    FSegSource.clear();
    for (std::size_t i = 0; i < SegArcList.Count(); ++i) FSegSource.push_back(SegArcList.Items(i).Template);
    SetTargetPath("");
}

}  // namespace zuv::media
