// The records of a segmented archive set. Every segment file opens with an
// 8-byte ID header; the payloads of segments 1, 2, 3 ... joined form one
// logical stream that holds a segment header, one scan record per archive
// (scan header, template text, listing archive) and then the archive
// records (archive header, archive data). Any record may straddle two
// segment files. Every integer is little-endian; the structs hold the
// fields, Load/Store move them to and from their bytes.
//
// TSegIdHeader (8)       TSegHeader (21)        TSegScanHeader (17)       TSegArcHeader (16)
//  0 4 Id "SSeg"          0 4 Id "SHdr"          0 4 Id "Scan"             0 4 Id "SArc"
//  4 2 reserved           4 2 reserved           4 2 reserved              4 2 reserved
//  6 2 SegNumber (1..)    6 2 ArcCount           6 2 TemplateLength        6 2 Sequence
//                         8 1 HeaderByte         8 1 ScanByte              8 4 reserved
//                         9 12 reserved          9 4 RecordLength         12 4 ArcSize (signed)
//                                               13 4 ListSize (signed)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zuv::media {

using RecordId = std::array<char, 4>;

inline constexpr RecordId SegmentIdTag = {'S', 'S', 'e', 'g'};
inline constexpr RecordId SegmentHeaderTag = {'S', 'H', 'd', 'r'};
inline constexpr RecordId ScanHeaderTag = {'S', 'c', 'a', 'n'};
inline constexpr RecordId ArchiveHeaderTag = {'S', 'A', 'r', 'c'};

inline constexpr std::size_t SegIdHeaderSize = 8;     // bytes
inline constexpr std::size_t SegHeaderSize = 21;      // bytes
inline constexpr std::size_t SegScanHeaderSize = 17;  // bytes
inline constexpr std::size_t SegArcHeaderSize = 16;   // bytes

// The longest template text and listing record a reader accepts.
inline constexpr std::int32_t MaxTextLength = 8192;  // bytes

struct TSegIdHeader {
    RecordId Id{};
    std::uint16_t Reserved = 0;
    std::uint16_t SegNumber = 0;  // the first segment is 1
};

struct TSegHeader {
    RecordId Id{};
    std::uint16_t Reserved = 0;
    std::uint16_t ArcCount = 0;  // scan records that follow; 0 is allowed
    std::uint8_t HeaderByte = 0;
    std::array<std::uint8_t, 12> Reserved2{};
};

struct TSegScanHeader {
    RecordId Id{};
    std::uint16_t Reserved = 0;
    std::uint16_t TemplateLength = 0;  // bytes of template text that follow
    std::uint8_t ScanByte = 0;
    std::int32_t RecordLength = 0;  // bytes per record of the listing file
    std::int32_t ListSize = 0;      // bytes of listing archive after the template
};

struct TSegArcHeader {
    RecordId Id{};
    std::uint16_t Reserved = 0;
    std::uint16_t Sequence = 0;  // position of the archive's scan record, from 0
    std::uint32_t Reserved2 = 0;
    std::int32_t ArcSize = 0;  // bytes of archive data that follow; 0 or less: none
};

TSegIdHeader LoadSegIdHeader(std::span<const std::uint8_t, SegIdHeaderSize> bytes);
std::array<std::uint8_t, SegIdHeaderSize> StoreSegIdHeader(const TSegIdHeader& header);

TSegHeader LoadSegHeader(std::span<const std::uint8_t, SegHeaderSize> bytes);
std::array<std::uint8_t, SegHeaderSize> StoreSegHeader(const TSegHeader& header);

TSegScanHeader LoadSegScanHeader(std::span<const std::uint8_t, SegScanHeaderSize> bytes);
std::array<std::uint8_t, SegScanHeaderSize> StoreSegScanHeader(const TSegScanHeader& header);

TSegArcHeader LoadSegArcHeader(std::span<const std::uint8_t, SegArcHeaderSize> bytes);
std::array<std::uint8_t, SegArcHeaderSize> StoreSegArcHeader(const TSegArcHeader& header);

}  // namespace zuv::media
