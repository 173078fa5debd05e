// Writes archive files in the format TArchiver reads (see archive_format.h),
// for the set builder and the tests; the setup runtime never writes one.
//
//   ArchiveWriter writer(stream, coLZH5, key);
//   writer.AddMember({"sub\\file.dat", dosDate, sys::attr::Archive}, bytes);
//   writer.Finish();
//
// The header goes out first with ExpandedTotal 0 (a reader then expands
// nothing); Finish seeks back and fills it in.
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

    // Codes data and appends the member. Raises EUnableToCompress for a
    // method without an encoder and for sizes the format cannot hold.
    void AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data);
    void AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data, TCompressionMethod method);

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
