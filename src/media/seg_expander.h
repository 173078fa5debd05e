// TSegExpander: the segment reader with the archive list it owns, the entry
// operation ExpandAll and SegSource, which afterwards lists the templates of
// the archives restored. The build settings are carried for the set's
// author; reading consults none of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/compression_method.h"
#include "media/seg_archiver.h"

namespace zuv::media {

enum TBuildMode : std::uint8_t { bmFlat, bmRecursive };

class TSegExpander : public TSegArchiver {
public:
    TSegExpander(sys::System& system, ui::UserPrompts& prompts, OwnerFormRepaint ownerForm = {});

    // The archive list of the last expansion; its FileNames hold the paths
    // written.
    TSegArcList SegArcList;

    TBuildMode SegBuildMode = bmRecursive;
    archive::TCompressionMethod SegCompType = archive::coLZH;
    bool SegMultiArc = false;

    // After an expansion, the Template of every record of SegArcList in
    // list order; assigning copies the given strings.
    const std::vector<std::string>& SegSource() const { return FSegSource; }
    void SetSegSource(const std::vector<std::string>& value) { FSegSource = value; }

    // Expands the whole set into the directories the templates give, or
    // wherever OnCheckFile redirects each file; fills SegArcList and
    // SegSource. On a failure SegSource keeps its previous contents.
    void ExpandAll();

private:
    std::vector<std::string> FSegSource;
};

}  // namespace zuv::media
