/*
 * Gathers an archive's members, turns their fields into text and tests them by decoding.
 * ScanMembers works from the file name, while ReadRecord and TestMember need a stream such as the
 * one OpenArchive returns. TestMember reads the member's record through ReadRecord, then has the
 * archiver decode from the same stream into a sink that keeps only a byte count.
 */
#include "member_table.h"

#include <cstdio>

#include "sys/dos_time.h"
#include "sys/exception.h"

namespace zuv::zuvset {

namespace {

// Swallows a member's decoded bytes.
class DiscardingStream final : public sys::Stream {
public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    // Reports the full count as written, so the decoder never sees a short write.
    std::size_t Write(const void*, std::size_t count) override {
        size_ += static_cast<std::int64_t>(count);
        return count;
    }
    // Ignores the requested place: the position is always the end, which equals the number of
    // bytes written.
    std::int64_t Seek(std::int64_t, sys::SeekOrigin) override { return size_; }
    std::int64_t Size() override { return size_; }

private:
    std::int64_t size_ = 0;
};

}  // namespace

archive::ScanList ScanMembers(archive::TArchiver& archiver, const std::string& archiveFile) {
    archive::ScanList members;
    archiver.ScanArchive(archiveFile, members);
    return members;
}

std::string MethodText(archive::TCompressionMethod method) {
    // A method number past the end of the name table is shown as "#" and the number, so the table
    // is never read out of range.
    if (method < archive::MethodIds.size()) return std::string(archive::MethodIds[method]);
    return "#" + std::to_string(static_cast<int>(method));
}

std::string DateText(std::int32_t dosDateTime) {
    // Years from 2044 on set the top bit and make the signed value negative; unpacking works on
    // the unsigned bits.
    const auto time = sys::UnpackDosDateTime(static_cast<std::uint32_t>(dosDateTime));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    return text;
}

std::string AttributeText(std::int16_t attributes) {
    const auto bits = static_cast<std::uint16_t>(attributes);
    // Each bit has a fixed column, so read-only plus archive gives "R--A".
    std::string text = "----";
    if (bits & sys::attr::ReadOnly) text[0] = 'R';
    if (bits & sys::attr::Hidden) text[1] = 'H';
    if (bits & sys::attr::System) text[2] = 'S';
    if (bits & sys::attr::Archive) text[3] = 'A';
    return text;
}

std::unique_ptr<sys::File> OpenArchive(sys::System& system, const std::string& archiveFile) {
    auto file = system.OpenFile(archiveFile, sys::FileAccess::Read, sys::FileShare::DenyWrite,
                                sys::FileCreate::OpenExisting);
    // Callers get an open file or an exception, never null.
    if (!file) throw sys::EFOpenError("Cannot open file " + archiveFile);
    return file;
}

archive::TCompressedFileRecord ReadRecord(archive::TArchiver& archiver, sys::Stream& archive,
                                          const archive::ScannedMember& member) {
    // Seeking from the start lets members be read in any order, whatever the stream was used for
    // before.
    archive.Seek(member.info.Position, sys::SeekOrigin::Begin);
    archive::TCompressedFileRecord record;
    std::string name;
    if (!archiver.ReadMemberRecord(archive, record, name)) throw sys::EReadError("Stream read error");
    return record;
}

void TestMember(archive::TArchiver& archiver, sys::Stream& archive, const archive::ScannedMember& member,
                const std::string& compressId) {
    // The scan tells only whether a member is locked, not whether its coded
    // bytes are scrambled too: the record itself is read again for that.
    const auto record = ReadRecord(archiver, archive, member);
    DiscardingStream sink;
    // Decoding goes on from where ReadRecord left the stream, so nothing may move it in between.
    archiver.ExpandMember(sink, archive, record.CompressedSize, record.ExpandedSize, record.Checksum, record.Method,
                          compressId, record.Locked);
}

}  // namespace zuv::zuvset
