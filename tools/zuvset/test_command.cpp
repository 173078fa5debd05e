// zuvset test: decodes every member of every archive and checks its
// checksum (and key), writing nothing but the reader's working files.
#include <cstdio>

#include "archive/errors.h"
#include "archive_visit.h"
#include "member_table.h"
#include "options.h"
#include "sys/exception.h"

namespace zuv::zuvset {

// Tests the archives one after another and returns 0 when every member decoded, 1 when some were
// damaged. A failure outside the test of a single member is not caught here and goes to the
// caller.
int RunTest(const ReadOptions& options) {
    SetSession session(options);
    auto& expander = session.Expander();
    std::string current;
    // Called while a member is being decoded; it reads current by reference, so the loop must set
    // the name before each test.
    expander.OnShowProgress = [&](std::int32_t& percentage) {
        session.Progress().Show(session.Segment() + ": testing " + current + " " + std::to_string(percentage) + "%");
    };
    std::size_t members = 0;
    std::size_t damaged = 0;
    std::size_t archives = 0;
    VisitArchives(session, [&](std::size_t index, const std::string& templateText, const std::vector<std::string>&,
                               const std::string& archiveFile) {
        session.Progress().Clear();
        std::printf("Archive %zu: %s\n", index + 1, templateText.c_str());
        // The scan opens the archive exclusively: it comes before our own open.
        const auto scanned = ScanMembers(expander, archiveFile);
        const auto file = OpenArchive(session.System(), archiveFile);
        archive::TCompressedFileHeader header;
        std::string compressId;
        // An archive without members has its header left unread; the loop below then does not run,
        // so the empty compressId is never used.
        if (!scanned.empty()) expander.ReadArchiveHeader(*file, header, compressId);
        for (const auto& member : scanned) {
            current = member.name;
            ++members;
            // The catch sits inside the loop, so one bad member is counted and the rest are still
            // tested.
            try {
                TestMember(expander, *file, member, compressId);
                // The progress line must go before the result is printed, or the two would mix on
                // a terminal.
                session.Progress().Clear();
                std::printf("  ok   %s\n", member.name.c_str());
            } catch (const Exception& error) {
                session.Progress().Clear();
                std::printf("  BAD  %s: %s\n", member.name.c_str(), error.Message().c_str());
                ++damaged;
            }
        }
        // The index counts from 0, so the last archive visited leaves the total.
        archives = index + 1;
    });
    if (damaged == 0) {
        std::printf("%zu archives, %zu members: all intact\n", archives, members);
        return 0;
    }
    std::printf("%zu archives, %zu members: %zu damaged\n", archives, members, damaged);
    return 1;
}

}  // namespace zuv::zuvset
