/*
 * Moves the header and record fields to and from their bytes, one by one at fixed offsets. The
 * structs cannot be copied whole: the compiler may pad them, while in the record FileDate starts
 * at byte 2, right after a 16-bit field. Each Store mirrors its Load, so an offset changed in one
 * must change in the other. Values pass unchecked; judging them is left to the caller.
 */
#include "archive/archive_format.h"

#include <algorithm>

#include "archive/byte_order.h"

namespace zuv::archive {

// The span's fixed length makes the caller supply exactly 21 bytes, so the offsets below need no
// check.
TCompressedFileHeader LoadHeader(std::span<const std::uint8_t, HeaderSize> bytes) {
    TCompressedFileHeader header;
    std::copy_n(bytes.begin(), header.Signature.size(), header.Signature.begin());
    std::copy_n(bytes.begin() + 5, header.MethodId.size(), header.MethodId.begin());
    header.ExpandedTotal = static_cast<std::int32_t>(LoadLE32(bytes, 8));
    header.ArchiveType = bytes[12];
    header.Reserved = static_cast<std::int32_t>(LoadLE32(bytes, 13));
    header.LockLevel = static_cast<std::int32_t>(LoadLE32(bytes, 17));
    return header;
}

std::array<std::uint8_t, HeaderSize> StoreHeader(const TCompressedFileHeader& header) {
    std::array<std::uint8_t, HeaderSize> bytes{};
    std::copy(header.Signature.begin(), header.Signature.end(), bytes.begin());
    std::copy(header.MethodId.begin(), header.MethodId.end(), bytes.begin() + 5);
    StoreLE32(bytes, 8, static_cast<std::uint32_t>(header.ExpandedTotal));
    bytes[12] = header.ArchiveType;
    StoreLE32(bytes, 13, static_cast<std::uint32_t>(header.Reserved));
    StoreLE32(bytes, 17, static_cast<std::uint32_t>(header.LockLevel));
    return bytes;
}

TCompressedFileRecord LoadRecord(std::span<const std::uint8_t, RecordSize> bytes) {
    TCompressedFileRecord record;
    // The signed cast keeps the bits: FF FF loads as 65535 and becomes -1, so a caller can meet a
    // negative length.
    record.NameLength = static_cast<std::int16_t>(LoadLE16(bytes, 0));
    record.FileDate = static_cast<std::int32_t>(LoadLE32(bytes, 2));
    record.Attributes = static_cast<std::int16_t>(LoadLE16(bytes, 6));
    record.ExpandedSize = static_cast<std::int32_t>(LoadLE32(bytes, 8));
    record.CompressedSize = static_cast<std::int32_t>(LoadLE32(bytes, 12));
    record.Method = static_cast<TCompressionMethod>(bytes[16]);
    record.Checksum = static_cast<std::int32_t>(LoadLE32(bytes, 17));
    record.Locked = static_cast<std::int32_t>(LoadLE32(bytes, 21));
    return record;
}

std::array<std::uint8_t, RecordSize> StoreRecord(const TCompressedFileRecord& record) {
    std::array<std::uint8_t, RecordSize> bytes{};
    // A length of 300 is 0x012C and is stored as 2C 01.
    StoreLE16(bytes, 0, static_cast<std::uint16_t>(record.NameLength));
    StoreLE32(bytes, 2, static_cast<std::uint32_t>(record.FileDate));
    StoreLE16(bytes, 6, static_cast<std::uint16_t>(record.Attributes));
    StoreLE32(bytes, 8, static_cast<std::uint32_t>(record.ExpandedSize));
    StoreLE32(bytes, 12, static_cast<std::uint32_t>(record.CompressedSize));
    bytes[16] = record.Method;
    StoreLE32(bytes, 17, static_cast<std::uint32_t>(record.Checksum));
    // StoredForSize, -1, goes out as FF FF FF FF, and LoadRecord gives it back as -1.
    StoreLE32(bytes, 21, static_cast<std::uint32_t>(record.Locked));
    return bytes;
}

}  // namespace zuv::archive
