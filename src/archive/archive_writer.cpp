/*
 * Writes an archive into a stream, going back to fill in what is known only afterwards. The
 * constructor writes a first header; AddMember writes a provisional record, the name and the data,
 * then the record again in its final form; Finish rewrites the header with the total. MemberSource
 * sums the plain bytes as they are read, while CodedSink limits, scrambles and counts the coded
 * ones. The output must be seekable, and its position must stay at the archive's end between
 * calls.
 */
#include "archive/archive_writer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "archive/archive_format.h"
#include "archive/checksum.h"
#include "archive/coder_io.h"
#include "archive/errors.h"
#include "archive/key_scrambling.h"
#include "archive/member_encoder.h"

namespace zuv::archive {

namespace {

constexpr std::int64_t MaxSize = std::numeric_limits<std::int32_t>::max();  // bytes, any size field
constexpr std::size_t MaxNameLength = std::numeric_limits<std::int16_t>::max();
constexpr std::size_t PieceSize = 64 * 1024;  // bytes stored at a time

void CheckFits(std::int64_t size, const std::string& what) {
    if (size > MaxSize) throw EUnableToCompress(what + " larger than 2147483647 bytes");
}

// The member's bytes: size of them from the source's position, summed for
// the checksum as they pass.
class MemberSource final : public ByteSource {
public:
    MemberSource(sys::Stream& stream, std::int64_t size, const std::string& name)
        : stream_(stream), left_(size), name_(name) {}

    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
        // Stops at the member's end even when the stream holds more: with 10 bytes left and room
        // for 64, it asks for 10.
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(left_, static_cast<std::int64_t>(count)));
        if (wanted == 0) return 0;
        const std::size_t got = stream_.Read(buffer, wanted);
        // Without this the data would come out shorter than the ExpandedSize in the record.
        if (got == 0) throw sys::EReadError(name_ + ": the source ended before its size");
        sum_ += ByteSum({buffer, got});
        left_ -= static_cast<std::int64_t>(got);
        return got;
    }

    std::uint32_t Sum() const { return sum_; }

private:
    sys::Stream& stream_;
    std::int64_t left_;  // bytes not yet read
    // A reference, so the name must outlive the source; in AddMember it is the entry's own.
    const std::string& name_;
    std::uint32_t sum_ = 0;
};

// Raised by the coded sink when the coding outgrows its limit.
struct CodingOutgrew {};

// Where a member's coded bytes go: the output stream, scrambled with the
// key when the member is locked at level 2.
class CodedSink final : public ByteSink {
public:
    CodedSink(sys::Stream& out, std::int64_t limit, std::optional<std::int32_t> scrambleKey)
        : out_(out), limit_(limit) {
        if (scrambleKey) scrambler_.emplace(*scrambleKey);
    }

    void Put(std::span<const std::uint8_t> bytes) override {
        // Tested before writing, so no more than limit_ bytes reach the stream. A coding of
        // exactly the limit is kept.
        if (written_ + static_cast<std::int64_t>(bytes.size()) > limit_) throw CodingOutgrew{};
        if (scrambler_) {
            scrambled_.assign(bytes.begin(), bytes.end());
            scrambler_->Apply(scrambled_);
            bytes = scrambled_;
        }
        out_.WriteAll(bytes.data(), bytes.size());
        written_ += static_cast<std::int64_t>(bytes.size());
    }

    std::int64_t Written() const { return written_; }

private:
    sys::Stream& out_;
    const std::int64_t limit_;  // bytes
    std::optional<KeyScrambler> scrambler_;
    std::vector<std::uint8_t> scrambled_;
    std::int64_t written_ = 0;
};

}  // namespace

// A key of 0 turns locking off, whatever level was asked for.
ArchiveWriter::ArchiveWriter(sys::Stream& out, TCompressionMethod method, std::int32_t key, std::int32_t lockLevel)
    : out_(out), start_(out.Position()), method_(method), key_(key), lockLevel_(key != 0 ? lockLevel : 0) {
    WriteHeader();
}

void ArchiveWriter::WriteHeader() {
    TCompressedFileHeader header;
    header.Signature = Signature;
    // A method without an entry in MethodIds leaves three zero bytes.
    if (method_ < MethodIds.size()) std::copy_n(MethodIds[method_].begin(), 3, header.MethodId.begin());
    header.ExpandedTotal = static_cast<std::int32_t>(expandedTotal_);
    header.ArchiveType = caMulti;
    header.LockLevel = key_ > 0 ? 2 : 0;
    const auto bytes = StoreHeader(header);
    out_.WriteAll(bytes.data(), bytes.size());
}

TCompressionMethod ArchiveWriter::AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data) {
    return AddMember(entry, data, method_);
}

TCompressionMethod ArchiveWriter::AddMember(const MemberEntry& entry, std::span<const std::uint8_t> data,
                                            TCompressionMethod method) {
    sys::MemoryStream source({data.begin(), data.end()});
    return AddMember(entry, source, static_cast<std::int64_t>(data.size()), method);
}

TCompressionMethod ArchiveWriter::AddMember(const MemberEntry& entry, sys::Stream& source, std::int64_t size,
                                            TCompressionMethod method) {
    if (entry.name.size() > MaxNameLength) throw EUnableToCompress("member name longer than 32767 bytes");
    CheckFits(size, entry.name);
    // Members that fit singly can be too much together: 2000000000 and 200000000 bytes pass alone
    // but not as a total.
    CheckFits(expandedTotal_ + size, "archive");
    if (method != coNone) RequireEncoder(method);

    TCompressedFileRecord record;
    record.NameLength = static_cast<std::int16_t>(entry.name.size());
    record.FileDate = static_cast<std::int32_t>(entry.fileDate);
    record.Attributes = static_cast<std::int16_t>(entry.attributes);
    record.ExpandedSize = static_cast<std::int32_t>(size);
    const std::int64_t recordAt = out_.Position();
    // Holds the place: coded size, method and checksum are not known yet, and the record is
    // written again below at the same spot.
    out_.WriteAll(StoreRecord(record).data(), RecordSize);
    out_.WriteAll(entry.name.data(), entry.name.size());
    const std::int64_t dataAt = out_.Position();
    const std::int64_t sourceAt = source.Position();

    const bool locked = method != coNone && lockLevel_ > 0;
    std::int64_t stored = 0;
    std::uint32_t sum = 0;
    if (method != coNone) {
        MemberSource input(source, size, entry.name);
        // A locked member stays coded whatever its size: stored, it would
        // be open to anyone without the key.
        CodedSink sink(out_, locked ? MaxSize : size,
                       locked && lockLevel_ == 2 ? std::optional(key_) : std::nullopt);
        try {
            EncodeMember(method, input, sink);
            stored = sink.Written();
            sum = input.Sum();
        } catch (const CodingOutgrew&) {
            if (locked) throw EUnableToCompress(entry.name + " once coded larger than 2147483647 bytes");
            method = coNone;
            record.Locked = StoredForSize;
            // Both streams go back to where the data began. A 100-byte member coded in pieces of
            // 60 and 50 stops with 60 written, since 110 is over the limit; the 100 stored bytes
            // then cover them all.
            source.Seek(sourceAt, sys::SeekOrigin::Begin);
            out_.Seek(dataAt, sys::SeekOrigin::Begin);
        }
    }
    if (method == coNone) {
        // A fresh source, so that the sum and the count start over after an abandoned coding.
        MemberSource input(source, size, entry.name);
        const std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[PieceSize]);
        for (std::size_t got; (got = input.Read(piece.get(), PieceSize)) > 0;) out_.WriteAll(piece.get(), got);
        stored = size;
        sum = input.Sum();
    }

    record.CompressedSize = static_cast<std::int32_t>(stored);
    record.Method = method;
    // A sum of 1000 with key 5 is recorded as 1005; unsigned arithmetic lets it wrap.
    record.Checksum = static_cast<std::int32_t>(sum + (locked ? static_cast<std::uint32_t>(key_) : 0));
    if (locked) record.Locked = lockLevel_;
    out_.Seek(recordAt, sys::SeekOrigin::Begin);
    out_.WriteAll(StoreRecord(record).data(), RecordSize);
    // Back past the data, where the next record goes and where Finish takes the end from.
    out_.Seek(dataAt + stored, sys::SeekOrigin::Begin);
    // Added last, so a member that threw is not in the total.
    expandedTotal_ += size;
    return method;
}

// Call it after the last member. It writes over the first header at start_, which need not be 0,
// as the archive may begin further into the stream.
void ArchiveWriter::Finish() {
    const std::int64_t end = out_.Position();
    out_.Seek(start_, sys::SeekOrigin::Begin);
    WriteHeader();
    out_.Seek(end, sys::SeekOrigin::Begin);
}

}  // namespace zuv::archive
