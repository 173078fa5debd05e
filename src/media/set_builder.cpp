/*
 * Checks the description of a set, then writes it through a SegmentWriter as one forward-only
 * stream. BuildSet validates the archives before any file is created, and SetWriter then emits the
 * segment header, the scan records and the archive records. Each archive is coded into a working
 * file, measured, and copied behind its header. Any exception on the way makes BuildSet discard
 * the files before passing the error on, so the paths in workFile_ and the SegmentWriter must stay
 * accurate at each step.
 */
#include "media/set_builder.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "archive/archive_writer.h"
#include "media/listing_text.h"
#include "media/seg_format.h"
#include "media/seg_names.h"
#include "media/segment_writer.h"

namespace zuv::media {

namespace {

constexpr std::size_t CopyChunk = 65536;  // bytes per piece copied into the segments
// Both size fields are signed 32-bit, so a larger value would turn negative when cast into the
// header.
constexpr std::int64_t MaxRecordSize = std::numeric_limits<std::int32_t>::max();  // ArcSize, ListSize

// Messages count archives from 1, while Sequence in the stream counts from 0.
std::string ArchiveName(std::size_t index) { return "archive " + std::to_string(index + 1); }

std::unique_ptr<sys::File> OpenSource(sys::System& system, const std::string& path) {
    auto file = system.OpenFile(path, sys::FileAccess::Read, sys::FileShare::DenyWrite, sys::FileCreate::OpenExisting);
    if (!file) throw sys::EFOpenError("Cannot open file " + path + ". " + sys::ErrorText(system.LastError()));
    return file;
}

// The temporary file object is destroyed at the end of the statement, so measuring many members
// does not keep them open.
std::int64_t SourceSize(sys::System& system, const SetMember& member) {
    return OpenSource(system, member.sourcePath)->Size();
}

// Refuses what a reader could not give back as it was given.
void CheckArchive(const SetArchive& archive, std::size_t index) {
    const std::string which = ArchiveName(index);
    if (archive.templateText.size() > static_cast<std::size_t>(MaxTextLength)) {
        throw ESetBuildError(which + ": the template is longer than 8192 bytes");
    }
    if (archive.templateText.find('\0') != std::string::npos) {
        throw ESetBuildError(which + ": the template holds a NUL byte");
    }
    // The record length is also the limit for each stored name below, so it has to be valid before
    // ListingNameFits uses it.
    if (archive.recordLength < 1 || archive.recordLength > MaxTextLength) {
        throw ESetBuildError(which + ": the listing record length must be between 1 and 8192");
    }
    if (archive.members.empty()) throw ESetBuildError(which + " has no members");
    for (const auto& member : archive.members) {
        if (!ListingNameFits(member.storedName, static_cast<std::size_t>(archive.recordLength))) {
            throw ESetBuildError(which + ": the stored name \"" + member.storedName + "\" does not fit a listing record of " +
                                 std::to_string(archive.recordLength) +
                                 " bytes (too long, or ends in a blank or holds a NUL byte)");
        }
    }
}

// A reader stops an archive once the sizes it has passed add up to the
// archive's total, so empty members behind the last byte would never come
// out: they go first, the rest keep their order.
std::vector<const SetMember*> ExpansionOrder(sys::System& system, const SetArchive& archive, std::size_t index) {
    // Members sized 0, 500, 0, 20 come out as 0, 0, 500, 20. The pointers refer into
    // archive.members, which must not change while the result is in use.
    std::vector<const SetMember*> empty;
    std::vector<const SetMember*> filled;
    for (const auto& member : archive.members) {
        (SourceSize(system, member) == 0 ? empty : filled).push_back(&member);
    }
    if (filled.empty()) {
        throw ESetBuildError(ArchiveName(index) + " holds only empty files, which a reader would not expand");
    }
    empty.insert(empty.end(), filled.begin(), filled.end());
    return empty;
}

// Builds the listing in memory, one record per member in the order given: three members with
// 64-byte records make 192 bytes before coding. No key is passed to this writer, unlike the one
// for the archive record.
std::vector<std::uint8_t> ListingArchive(const SetArchive& archive, const std::string& listingName) {
    std::vector<std::uint8_t> listing;
    for (const auto& member : archive.members) {
        const auto record = ListingRecord(member.storedName, static_cast<std::size_t>(archive.recordLength));
        listing.insert(listing.end(), record.begin(), record.end());
    }
    sys::MemoryStream stream;
    archive::ArchiveWriter writer(stream, archive.method);
    writer.AddMember({listingName, 0, sys::attr::Archive}, listing);
    writer.Finish();
    return stream.Bytes();
}

// Holds the state of one build: the segment stream, the path of the current working file and the
// count of members whose method changed. Write does the work, after which the caller takes Result
// on success or calls Discard on failure.
class SetWriter {
public:
    SetWriter(sys::System& system, const SetLayout& layout)
        : system_(system),
          baseName_(NormalSegBaseName(layout.baseName)),
          workDirectory_(layout.workDirectory),
          segments_(system, layout.directory, baseName_, layout.segmentSize, layout.firstSegmentSize) {}

    void Write(const std::vector<SetArchive>& archives, const BuildProgress& progress) {
        storedForSize_ = 0;
        TSegHeader header;
        header.Id = SegmentHeaderTag;
        // The cast loses nothing because BuildSet has refused more than 65535 archives.
        header.ArcCount = static_cast<std::uint16_t>(archives.size());
        segments_.Write(StoreSegHeader(header));
        // All scan records come before the first archive record, hence two passes; an archive's
        // index in the second pass is the position of its scan record in the first.
        for (const auto& archive : archives) WriteScanRecord(archive);
        for (std::size_t i = 0; i < archives.size(); ++i) WriteArchiveRecord(archives[i], i, progress);
        segments_.Finish();
    }

    // Deletes everything written, after a failure.
    void Discard() {
        // The last segment is held open exclusively, so it is closed before the files are deleted.
        // Calling Finish again after a completed Write does no harm.
        segments_.Finish();
        for (const auto& file : segments_.Files()) system_.DeleteFile(file);
        if (!workFile_.empty()) system_.DeleteFile(workFile_);
    }

    BuiltSet Result() const { return {segments_.Files(), storedForSize_}; }

private:
    void WriteScanRecord(const SetArchive& archive) {
        const auto listing = ListingArchive(archive, baseName_ + ".$L$");
        if (static_cast<std::int64_t>(listing.size()) > MaxRecordSize) throw ESetBuildError("a listing is too large");
        TSegScanHeader scan;
        scan.Id = ScanHeaderTag;
        // CheckArchive limits the template to 8192 bytes, which fits the 16-bit field.
        scan.TemplateLength = static_cast<std::uint16_t>(archive.templateText.size());
        scan.RecordLength = archive.recordLength;
        scan.ListSize = static_cast<std::int32_t>(listing.size());
        segments_.Write(StoreSegScanHeader(scan));
        segments_.Write({reinterpret_cast<const std::uint8_t*>(archive.templateText.data()), archive.templateText.size()});
        segments_.Write(listing);
    }

    void WriteArchiveRecord(const SetArchive& archive, std::size_t index, const BuildProgress& progress) {
        // The path is stored in the member before the file is created, so Discard finds it
        // whatever fails from here on.
        workFile_ = MakeTempName(system_, workDirectory_, baseName_, ".$W$");
        auto work = system_.OpenFile(workFile_, sys::FileAccess::ReadWrite, sys::FileShare::Exclusive,
                                     sys::FileCreate::CreateAlways);
        if (!work) {
            throw sys::EFCreateError("Cannot create file " + workFile_ + ". " + sys::ErrorText(system_.LastError()));
        }
        {
            // The block ends the writer's life before the file beneath it is measured and read
            // back.
            archive::ArchiveWriter writer(*work, archive.method, archive.key, archive.lockLevel);
            const auto order = ExpansionOrder(system_, archive, index);
            for (std::size_t m = 0; m < order.size(); ++m) {
                const SetMember& member = *order[m];
                // An exception thrown by the callback ends the build like any other failure, and
                // the files are discarded.
                if (progress) progress(index, m, member);
                const auto source = OpenSource(system_, member.sourcePath);
                const std::int64_t size = source->Size();
                if (size > MaxRecordSize) throw ESetBuildError(member.sourcePath + " is larger than 2147483647 bytes");
                const auto method = writer.AddMember({member.storedName, member.fileDate, member.attributes}, *source,
                                                     size, member.method);
                // AddMember returns the method it used, and a result other than the one asked for
                // is counted.
                if (method != member.method) ++storedForSize_;
            }
            writer.Finish();
        }
        // Measured only after writer.Finish(), since ArcSize has to cover the complete archive and
        // goes into the stream ahead of the data.
        const std::int64_t size = work->Size();
        if (size > MaxRecordSize) throw ESetBuildError(ArchiveName(index) + " is larger than 2147483647 bytes");

        TSegArcHeader header;
        header.Id = ArchiveHeaderTag;
        header.Sequence = static_cast<std::uint16_t>(index);
        header.ArcSize = static_cast<std::int32_t>(size);
        segments_.Write(StoreSegArcHeader(header));
        // The file position is at the end after coding, so it is set back before the copy.
        work->Seek(0, sys::SeekOrigin::Begin);
        std::vector<std::uint8_t> piece(CopyChunk);
        // An archive of 150000 bytes is copied as 65536, 65536 and 18928.
        for (std::int64_t left = size; left > 0;) {
            const auto count = static_cast<std::size_t>(std::min<std::int64_t>(left, CopyChunk));
            work->ReadExact(piece.data(), count);
            segments_.Write({piece.data(), count});
            left -= static_cast<std::int64_t>(count);
        }
        // The exclusively opened file is closed before it is deleted, and the path is cleared last
        // so that a later Discard does not try it again.
        work.reset();
        system_.DeleteFile(workFile_);
        workFile_.clear();
    }

    sys::System& system_;
    // Must stay declared above segments_, whose initialiser reads it: members are initialised in
    // declaration order.
    const std::string baseName_;
    const std::string workDirectory_;
    SegmentWriter segments_;
    std::string workFile_;  // the archive being built, while it exists
    std::size_t storedForSize_ = 0;
};

}  // namespace

BuiltSet BuildSet(sys::System& system, const SetLayout& layout, const std::vector<SetArchive>& archives,
                  const BuildProgress& progress) {
    if (archives.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw ESetBuildError("a set holds at most 65535 archives");
    }
    for (std::size_t i = 0; i < archives.size(); ++i) CheckArchive(archives[i], i);
    // Constructed outside the try block: a segment size too small throws here, when no file has
    // been created and there is nothing to discard.
    SetWriter writer(system, layout);
    try {
        writer.Write(archives, progress);
    } catch (...) {
        // Unwinding has already destroyed the working file's object, so Discard can delete the
        // file by its path.
        writer.Discard();
        throw;
    }
    return writer.Result();
}

}  // namespace zuv::media
