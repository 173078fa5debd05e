// The archive file format: a 21-byte header, then members back to back, each
// a 25-byte record, the stored name (NameLength bytes, no terminator) and the
// coded data (CompressedSize bytes). No trailer. Every integer is
// little-endian; the structs below hold the fields, the Load/Store functions
// move them to and from their bytes.
//
// Header                              Record
//   0  5  Signature 53 50 49 53 1A      0  2  NameLength (signed)
//   5  3  MethodId ("NON", "LH5" …)     2  4  FileDate (DOS date << 16 | time)
//   8  4  ExpandedTotal (signed)        6  2  Attributes (signed)
//  12  1  ArchiveType (1 = caMulti)     8  4  ExpandedSize (signed)
//  13  4  reserved, 0                  12  4  CompressedSize (signed)
//  17  4  LockLevel (2 when keyed)     16  1  Method (TCompressionMethod)
//                                      17  4  Checksum
//                                      21  4  Locked (signed)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "archive/compression_method.h"

namespace zuv::archive {

inline constexpr std::size_t HeaderSize = 21;  // bytes
inline constexpr std::size_t RecordSize = 25;  // bytes
inline constexpr std::array<std::uint8_t, 5> Signature = {0x53, 0x50, 0x49, 0x53, 0x1A};
inline constexpr std::uint8_t caMulti = 1;  // the only archive type there is

struct TCompressedFileHeader {
    std::array<std::uint8_t, 5> Signature{};
    std::array<char, 3> MethodId{};
    std::int32_t ExpandedTotal = 0;  // sum of the members' ExpandedSize
    std::uint8_t ArchiveType = 0;
    std::int32_t Reserved = 0;
    std::int32_t LockLevel = 0;  // informational; readers ignore it
};

struct TCompressedFileRecord {
    std::int16_t NameLength = 0;  // bytes
    std::int32_t FileDate = 0;
    std::int16_t Attributes = 0;
    std::int32_t ExpandedSize = 0;    // bytes
    std::int32_t CompressedSize = 0;  // bytes
    TCompressionMethod Method = coNone;
    std::int32_t Checksum = 0;  // 32-bit sum of the expanded bytes (plus the key, for some locked members)
    std::int32_t Locked = 0;    // > 0 locked; 2: coded bytes scrambled with the key
};

// The Locked value our writer gives a member that was to be coded but is
// stored, since its coding came out larger than the member. Readers take
// any value of 0 or less as not locked; this one only lets a listing tell
// such a member from one stored on request.
inline constexpr std::int32_t StoredForSize = -1;

TCompressedFileHeader LoadHeader(std::span<const std::uint8_t, HeaderSize> bytes);
std::array<std::uint8_t, HeaderSize> StoreHeader(const TCompressedFileHeader& header);

TCompressedFileRecord LoadRecord(std::span<const std::uint8_t, RecordSize> bytes);
std::array<std::uint8_t, RecordSize> StoreRecord(const TCompressedFileRecord& record);

}  // namespace zuv::archive
