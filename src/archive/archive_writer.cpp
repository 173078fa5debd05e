#include "archive/archive_writer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "archive/archive_format.h"
#include "archive/checksum.h"
#include "archive/errors.h"
#include "archive/key_scrambling.h"
#include "archive/member_encoder.h"

namespace zuv::archive {

namespace {

constexpr std::int64_t MaxSize = std::numeric_limits<std::int32_t>::max();  // bytes, any size field
constexpr std::size_t MaxNameLength = std::numeric_limits<std::int16_t>::max();

void CheckFits(std::int64_t size, const std::string& what) {
    if (size > MaxSize) throw EUnableToCompress(what + " larger than 2147483647 bytes");
}

}  // namespace

ArchiveWriter::ArchiveWriter(sys::Stream& out, TCompressionMethod method, std::int32_t key, std::int32_t lockLevel)
    : out_(out), start_(out.Position()), method_(method), key_(key), lockLevel_(key != 0 ? lockLevel : 0) {
    WriteHeader();
}

void ArchiveWriter::WriteHeader() {
    TCompressedFileHeader header;
    header.Signature = Signature;
    if (method_ < MethodIds.size()) std::copy_n(MethodIds[method_].begin(), 3, header.MethodId.begin());
    header.ExpandedTotal = static_cast<std::int32_t>(expandedTotal_);
    header.ArchiveType = caMulti;
    header.LockLevel = key_ > 0 ? 2 : 0;
    const auto bytes = StoreHeader(header);
    out_.WriteAll(bytes.data(), bytes.size());
}

void ArchiveWriter::AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data) {
    AddMember(entry, data, method_);
}

void ArchiveWriter::AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data,
                              TCompressionMethod method) {
    if (entry.name.size() > MaxNameLength) throw EUnableToCompress("member name longer than 32767 bytes");
    const auto size = static_cast<std::int64_t>(data.size());
    CheckFits(size, entry.name);
    CheckFits(expandedTotal_ + size, "archive");

    std::vector<std::uint8_t> coded;
    if (method != coNone) {
        coded = EncodeMember(method, data);
        CheckFits(static_cast<std::int64_t>(coded.size()), entry.name + " once coded");
    }
    const bool locked = method != coNone && lockLevel_ > 0;
    if (locked && lockLevel_ == 2) ScrambleWithKey(coded, key_);
    const std::span<const std::uint8_t> stored = method == coNone ? data : std::span<const std::uint8_t>(coded);

    TCompressedFileRecord record;
    record.NameLength = static_cast<std::int16_t>(entry.name.size());
    record.FileDate = static_cast<std::int32_t>(entry.fileDate);
    record.Attributes = static_cast<std::int16_t>(entry.attributes);
    record.ExpandedSize = static_cast<std::int32_t>(size);
    record.CompressedSize = static_cast<std::int32_t>(stored.size());
    record.Method = method;
    const std::uint32_t sum = ByteSum(data) + (locked ? static_cast<std::uint32_t>(key_) : 0);
    record.Checksum = static_cast<std::int32_t>(sum);
    record.Locked = locked ? lockLevel_ : 0;

    const auto recordBytes = StoreRecord(record);
    out_.WriteAll(recordBytes.data(), recordBytes.size());
    out_.WriteAll(entry.name.data(), entry.name.size());
    out_.WriteAll(stored.data(), stored.size());
    expandedTotal_ += size;
}

void ArchiveWriter::Finish() {
    const std::int64_t end = out_.Position();
    out_.Seek(start_, sys::SeekOrigin::Begin);
    WriteHeader();
    out_.Seek(end, sys::SeekOrigin::Begin);
}

}  // namespace zuv::archive
