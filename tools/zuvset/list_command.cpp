// zuvset list: every archive of a set with its template, and every member
// with its sizes, method, date, attributes and lock.
#include <cstdio>

#include "archive_visit.h"
#include "member_table.h"
#include "options.h"

namespace zuv::zuvset {

// VisitArchives calls the lambda once per archive, and the totals live outside it so that they add
// up over the whole set. A zuv::Exception is not caught here: Run in main.cpp turns it into status
// 1.
int RunList(const ReadOptions& options) {
    SetSession session(options);
    std::size_t members = 0;
    std::int64_t bytes = 0;
    std::size_t archives = 0;
    VisitArchives(session, [&](std::size_t index, const std::string& templateText,
                               const std::vector<std::string>& listed, const std::string& archiveFile) {
        // The progress display is cleared before anything is printed, so that the table does not
        // mix with it.
        session.Progress().Clear();
        std::printf("Archive %zu: %s\n", index + 1, templateText.c_str());
        std::printf("  %10s %10s  %-6s  %-16s  %-4s  %-6s  %s\n", "Size", "Coded", "Method", "Date", "Attr", "Locked",
                    "Name");
        // The scan opens the archive exclusively: it comes before our own open.
        const auto scanned = ScanMembers(session.Expander(), archiveFile);
        const auto file = OpenArchive(session.System(), archiveFile);
        for (const auto& member : scanned) {
            const auto& info = member.info;
            // The scan can find members that the archive's own listing lacks. They are still shown
            // and counted, with a note at the end of the row.
            const bool isListed = archive::TArchiver::NameInList(listed, member.name);
            // The mark for members stored because coding did not pay is a value of the record's
            // Locked field, so the record is read from the file for each member.
            const bool storedForSize = ReadRecord(session.Expander(), *file, member).Locked == archive::StoredForSize;
            std::printf("  %10d %10d  %-6s  %-16s  %-4s  %-6s  %s%s%s\n", info.ExpandedSize, info.CompressedSize,
                        MethodText(info.Method).c_str(), DateText(info.FileDate).c_str(),
                        AttributeText(info.Attributes).c_str(), info.Locked ? "yes" : "no", member.name.c_str(),
                        storedForSize ? "  (stored: coding would have made it larger)" : "",
                        isListed ? "" : "  (not listed: never expanded)");
            ++members;
            // Summed in 64 bits, since the sizes of many members together can exceed what one
            // 32-bit size holds.
            bytes += info.ExpandedSize;
        }
        // The index counts from 0, so the last visit leaves the total here; it stays 0 when no
        // archive is visited.
        archives = index + 1;
    });
    std::printf("%zu archives, %zu members, %lld bytes\n", archives, members, static_cast<long long>(bytes));
    return 0;
}

}  // namespace zuv::zuvset
