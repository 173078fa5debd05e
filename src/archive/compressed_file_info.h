// TCompressedFileInfo: what a scan tells its caller about one member.
#pragma once

#include <cstdint>

#include "archive/archive_format.h"

namespace zuv::archive {

struct TCompressedFileInfo {
    std::int32_t FileDate = 0;  // DOS date << 16 | DOS time, local
    std::int16_t Attributes = 0;
    std::int32_t ExpandedSize = 0;    // bytes
    std::int32_t CompressedSize = 0;  // bytes
    TCompressionMethod Method = coNone;
    std::int32_t Checksum = 0;
    std::int32_t Position = 0;  // offset of the member's record in the archive
    bool Locked = false;

    static TCompressedFileInfo FromRecord(const TCompressedFileRecord& record, std::int32_t position) {
        return {record.FileDate,    record.Attributes, record.ExpandedSize, record.CompressedSize,
                record.Method,      record.Checksum,   position,            record.Locked > 0};
    }
};

}  // namespace zuv::archive
