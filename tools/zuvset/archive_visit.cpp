/*
 * Hooks a session's expander so that nothing is unpacked: each listing's names are saved before
 * being cleared, then handed to the visitor along with the archive's data, the two matched by
 * position.
 */
#include "archive_visit.h"

namespace zuv::zuvset {

void VisitArchives(SetSession& session, const ArchiveVisit& visit) {
    auto& expander = session.Expander();
    std::vector<std::vector<std::string>> listed;
    std::size_t index = 0;
    expander.OnSegBeforeExpand = [&](media::TSegArcList& list) {
        for (std::size_t i = 0; i < list.Count(); ++i) {
            listed.push_back(list.Items(i).FileNames);
            // Nothing is to be written: the visitor reads the archive itself.
            list.Items(i).FileNames.clear();
        }
    };
    // at() throws if an archive arrives without a saved listing.
    expander.OnSegAfterArchive = [&](const media::TSegArcHeader&, const std::string& templateText) {
        visit(index, templateText, listed.at(index), expander.TempArchive());
        ++index;
    };
    session.Run();
}

}  // namespace zuv::zuvset
