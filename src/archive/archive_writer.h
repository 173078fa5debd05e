// Writes archive files in the format TArchiver reads (see archive_format.h),
// for the set builder and the tests; the setup runtime never writes one.
//
//   ArchiveWriter writer(stream, coLZH5, key);
//   writer.AddMember({"sub\\file.dat", dosDate, sys::attr::Archive}, source, size);
//   writer.Finish();
//
// The header goes out first with ExpandedTotal 0 (a reader then expands
// nothing); Finish seeks back and fills it in. A member passes through its
// coder a piece at a time, straight into the output stream, which must be
// able to seek: the member's record is written again once its coded size
// and checksum are known.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "archive/compression_method.h"
#include "sys/stream.h"
#include "sys/system.h"

namespace zuv::archive {

struct MemberEntry {
    std::string name;              // stored name, relative to the target directory
    std::uint32_t fileDate = 0;    // DOS date << 16 | DOS time, local
    std::uint16_t attributes = sys::attr::Archive;
};

class ArchiveWriter {
public:
    // method names the archive in its header and codes every member unless
    // AddMember says otherwise. A non-zero key locks the coded members at
    // lockLevel: 1 (the key is tested against the checksum) or 2 (the coded
    // bytes are also scrambled with it). Their checksum is stored plus the
    // key, so only the right key passes. Stored members are never locked.
    ArchiveWriter(sys::Stream& out, TCompressionMethod method, std::int32_t key = 0, std::int32_t lockLevel = 2);
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // Appends the member made of the next size bytes of source, coded with
    // method, and returns the method it was stored with: an unlocked member
    // whose coding would come out larger than size is stored instead (its
    // Locked is StoredForSize), with source read again from where it stood.
    // A locked member stays coded, since a stored member cannot carry the
    // lock. Raises EUnableToCompress for a method without an encoder and for
    // sizes the format cannot hold, and sys::EReadError when source ends
    // before size bytes.
    TCompressionMethod AddMember(const MemberEntry& entry, sys::Stream& source, std::int64_t size,
                                 TCompressionMethod method);
    TCompressionMethod AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data,
                                 TCompressionMethod method);
    TCompressionMethod AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data);

    // Writes the header's ExpandedTotal; the stream is left after the last
    // member.
    void Finish();

private:
    void WriteHeader();

    sys::Stream& out_;
    const std::int64_t start_;  // where the header is
    const TCompressionMethod method_;
    const std::int32_t key_;
    const std::int32_t lockLevel_;
    std::int64_t expandedTotal_ = 0;
};

}  // namespace zuv::archive
