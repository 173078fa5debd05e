/*
 * Cuts a byte stream into numbered segment files. Write fills the open segment and calls
 * BeginSegment whenever room_ is 0, which is the state at the start, after a full segment and
 * after Finish. The number of a segment comes from the count of paths in files_, so that list
 * drives the numbering as well as reporting what was created.
 */
#include "media/segment_writer.h"

#include <algorithm>
#include <limits>

#include "archive/errors.h"
#include "media/seg_format.h"
#include "media/seg_names.h"
#include "sys/exception.h"

namespace zuv::media {

SegmentWriter::SegmentWriter(sys::System& system, std::string directory, std::string baseName,
                             std::int64_t segmentSize, std::int64_t firstSegmentSize)
    : system_(system),
      directory_(std::move(directory)),
      baseName_(std::move(baseName)),
      payloadSize_(segmentSize - static_cast<std::int64_t>(SegIdHeaderSize)),
      firstPayloadSize_((firstSegmentSize != 0 ? firstSegmentSize : segmentSize) -
                        static_cast<std::int64_t>(SegIdHeaderSize)) {
    // A payload of 0 would let Write begin segment after segment without taking a byte. A
    // segmentSize of 9 leaves a payload of 1.
    if (payloadSize_ < 1 || firstPayloadSize_ < 1) throw Fault("a segment must hold more than its ID header");
}

void SegmentWriter::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // With 1440000-byte segments each takes 1439992 bytes of stream, so 3000000 bytes fill two
        // files and put 120016 in the third.
        if (room_ == 0) BeginSegment();
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(room_, static_cast<std::int64_t>(bytes.size())));
        segment_->WriteAll(bytes.data(), count);
        room_ -= static_cast<std::int64_t>(count);
        bytes = bytes.subspan(count);
    }
}

void SegmentWriter::Finish() {
    segment_.reset();
    room_ = 0;
}

void SegmentWriter::BeginSegment() {
    segment_.reset();
    if (files_.size() >= std::numeric_limits<std::uint16_t>::max()) {
        throw archive::EUnableToCompress("the set needs more than 65535 segments; choose larger segments");
    }
    const auto number = static_cast<std::uint16_t>(files_.size() + 1);
    const std::string path = RemoveTrailingBackslash(directory_) + "\\" + SegmentFileName(baseName_, "", number);
    segment_ = system_.OpenFile(path, sys::FileAccess::Write, sys::FileShare::Exclusive,
                                sys::FileCreate::CreateAlways);
    if (!segment_) {
        throw sys::EFCreateError("Cannot create file " + path + ". " + sys::ErrorText(system_.LastError()));
    }
    // Listed before the ID header is written, so that a failing write still leaves the path in
    // Files() for the caller to delete.
    files_.push_back(path);
    TSegIdHeader id;
    id.Id = SegmentIdTag;
    id.SegNumber = number;
    const auto bytes = StoreSegIdHeader(id);
    segment_->WriteAll(bytes.data(), bytes.size());
    room_ = number == 1 ? firstPayloadSize_ : payloadSize_;
}

}  // namespace zuv::media
