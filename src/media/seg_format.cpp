/*
 * Moves the four record headers of a segment stream between structs and packed bytes, field by
 * field at fixed offsets. Each Load and its Store use the same offsets and carry the reserved
 * fields along, so storing a loaded header gives back the same bytes. Nothing is checked here: a
 * wrong tag or a negative size comes out as it was read, and the caller has to compare Id and test
 * the ranges.
 */
#include "media/seg_format.h"

#include <algorithm>

#include "archive/byte_order.h"

namespace zuv::media {

using archive::LoadLE16;
using archive::LoadLE32;
using archive::StoreLE16;
using archive::StoreLE32;

namespace {

// Needs at least four bytes. The callers pass a whole record, whose size the span type fixes at
// compile time.
RecordId LoadId(std::span<const std::uint8_t> bytes) {
    RecordId id;
    std::copy_n(bytes.begin(), id.size(), id.begin());
    return id;
}

void StoreId(std::span<std::uint8_t> bytes, const RecordId& id) { std::copy(id.begin(), id.end(), bytes.begin()); }

}  // namespace

TSegIdHeader LoadSegIdHeader(std::span<const std::uint8_t, SegIdHeaderSize> bytes) {
    TSegIdHeader header;
    header.Id = LoadId(bytes);
    header.Reserved = LoadLE16(bytes, 4);
    header.SegNumber = LoadLE16(bytes, 6);
    return header;
}

std::array<std::uint8_t, SegIdHeaderSize> StoreSegIdHeader(const TSegIdHeader& header) {
    std::array<std::uint8_t, SegIdHeaderSize> bytes{};
    StoreId(bytes, header.Id);
    StoreLE16(bytes, 4, header.Reserved);
    StoreLE16(bytes, 6, header.SegNumber);
    return bytes;
}

TSegHeader LoadSegHeader(std::span<const std::uint8_t, SegHeaderSize> bytes) {
    TSegHeader header;
    header.Id = LoadId(bytes);
    header.Reserved = LoadLE16(bytes, 4);
    header.ArcCount = LoadLE16(bytes, 6);
    header.HeaderByte = bytes[8];
    // The twelve reserved bytes fill offsets 9 to 20 and so end the 21-byte record.
    std::copy_n(bytes.begin() + 9, header.Reserved2.size(), header.Reserved2.begin());
    return header;
}

std::array<std::uint8_t, SegHeaderSize> StoreSegHeader(const TSegHeader& header) {
    std::array<std::uint8_t, SegHeaderSize> bytes{};
    StoreId(bytes, header.Id);
    StoreLE16(bytes, 4, header.Reserved);
    StoreLE16(bytes, 6, header.ArcCount);
    bytes[8] = header.HeaderByte;
    std::copy(header.Reserved2.begin(), header.Reserved2.end(), bytes.begin() + 9);
    return bytes;
}

TSegScanHeader LoadSegScanHeader(std::span<const std::uint8_t, SegScanHeaderSize> bytes) {
    TSegScanHeader header;
    header.Id = LoadId(bytes);
    header.Reserved = LoadLE16(bytes, 4);
    header.TemplateLength = LoadLE16(bytes, 6);
    header.ScanByte = bytes[8];
    // ScanByte at offset 8 pushes the two sizes to 9 and 13, so the struct, which a compiler may
    // pad, cannot simply be laid over the bytes.
    header.RecordLength = static_cast<std::int32_t>(LoadLE32(bytes, 9));
    header.ListSize = static_cast<std::int32_t>(LoadLE32(bytes, 13));
    return header;
}

std::array<std::uint8_t, SegScanHeaderSize> StoreSegScanHeader(const TSegScanHeader& header) {
    std::array<std::uint8_t, SegScanHeaderSize> bytes{};
    StoreId(bytes, header.Id);
    StoreLE16(bytes, 4, header.Reserved);
    StoreLE16(bytes, 6, header.TemplateLength);
    bytes[8] = header.ScanByte;
    StoreLE32(bytes, 9, static_cast<std::uint32_t>(header.RecordLength));
    StoreLE32(bytes, 13, static_cast<std::uint32_t>(header.ListSize));
    return bytes;
}

TSegArcHeader LoadSegArcHeader(std::span<const std::uint8_t, SegArcHeaderSize> bytes) {
    TSegArcHeader header;
    header.Id = LoadId(bytes);
    header.Reserved = LoadLE16(bytes, 4);
    header.Sequence = LoadLE16(bytes, 6);
    header.Reserved2 = LoadLE32(bytes, 8);
    // The cast keeps the bit pattern: FF FF FF FF loads as -1, which stands for an archive without
    // data.
    header.ArcSize = static_cast<std::int32_t>(LoadLE32(bytes, 12));
    return header;
}

std::array<std::uint8_t, SegArcHeaderSize> StoreSegArcHeader(const TSegArcHeader& header) {
    std::array<std::uint8_t, SegArcHeaderSize> bytes{};
    StoreId(bytes, header.Id);
    StoreLE16(bytes, 4, header.Reserved);
    StoreLE16(bytes, 6, header.Sequence);
    StoreLE32(bytes, 8, header.Reserved2);
    // The conversion to unsigned wraps modulo 2^32, so -1 goes out as FF FF FF FF and loads back
    // as -1.
    StoreLE32(bytes, 12, static_cast<std::uint32_t>(header.ArcSize));
    return bytes;
}

}  // namespace zuv::media
