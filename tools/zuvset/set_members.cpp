/*
 * Opens a session on the set, scans each archive as VisitArchives hands it over, and gathers the
 * members of all archives into one list.
 */
#include "set_members.h"

#include "archive_visit.h"
#include "member_table.h"

namespace zuv::zuvset {

std::vector<lint::SetMemberView> SetMembers(const std::string& set, const std::string& base) {
    ReadOptions read;
    read.set = set;
    read.base = base;
    SetSession session(read);
    std::vector<lint::SetMemberView> members;
    VisitArchives(session, [&](std::size_t index, const std::string&, const std::vector<std::string>& listed,
                               const std::string& archiveFile) {
        // Members missing from the archive's listing are kept too, with the flag false; RunPlan,
        // for one, skips those itself.
        for (const auto& member : ScanMembers(session.Expander(), archiveFile)) {
            members.push_back({index, member.name, archive::TArchiver::NameInList(listed, member.name),
                               member.info.ExpandedSize, member.info.Checksum});
        }
    });
    return members;
}

}  // namespace zuv::zuvset
