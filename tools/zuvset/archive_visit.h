// Reads a whole set without writing any of its members, for list and test:
// every archive's data still passes through the reader's temporary archive,
// where the visitor looks at it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "set_session.h"

namespace zuv::zuvset {

// index counts the archives from 0; listed holds the names the archive's
// listing gives; archiveFile is the archive's data while visit runs.
using ArchiveVisit = std::function<void(std::size_t index, const std::string& templateText,
                                        const std::vector<std::string>& listed, const std::string& archiveFile)>;

void VisitArchives(SetSession& session, const ArchiveVisit& visit);

}  // namespace zuv::zuvset
