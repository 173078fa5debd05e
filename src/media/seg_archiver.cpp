/*
 * Reads a segmented set as one forward-only byte stream and expands the archives in it. ExpandSet
 * drives the order: segment 1, the set's header, the scan records with their listings, then the
 * archives; a step that took too few or too many bytes would misalign those after it. Content
 * passes through ReadSpanned, which opens the next segment when one runs out, so a read can end in
 * a prompt or an abort. FBuffer is shared scratch space, overwritten by the next copy or skip, and
 * FTempArchive names one temporary archive at a time.
 */
#include "media/seg_archiver.h"

#include <algorithm>
#include <array>

#include "media/listing_text.h"
#include "media/seg_error.h"
#include "media/seg_names.h"
#include "shell/file_utils.h"
#include "shell/path_parts.h"
#include "sys/buffered_file.h"

namespace zuv::media {

namespace {

constexpr const char* CorrectOrCancel = "\n\rCorrect and then press OK, or Cancel to abort";
constexpr const char* TempArchiveExt = ".$A$";

// Header fields that would make the reader misread the stream are refused
// by name, before anything is read on their account.
void CheckScanHeader(const TSegScanHeader& header) {
    if (header.TemplateLength > MaxTextLength) {
        throw ESegError("Invalid Scan Header: TemplateLength " + std::to_string(header.TemplateLength) +
                        " is above " + std::to_string(MaxTextLength));
    }
    // A RecordLength of 0 would keep ReadListingNames from ending: it would read 0 bytes per name
    // and its count of bytes left would not shrink.
    if (header.RecordLength < 1 || header.RecordLength > MaxTextLength) {
        throw ESegError("Invalid Scan Header: RecordLength " + std::to_string(header.RecordLength) +
                        " is not between 1 and " + std::to_string(MaxTextLength));
    }
    // A ListSize of 0 passes and gives an empty temporary archive. A negative one would skip the
    // copy loop as well and leave the stream position wrong for the next record.
    if (header.ListSize < 0) {
        throw ESegError("Invalid Scan Header: ListSize " + std::to_string(header.ListSize) + " is negative");
    }
}

}  // namespace

TSegArchiver::TSegArchiver(sys::System& system, ui::UserPrompts& prompts, OwnerFormRepaint ownerForm)
    : TArchiver(system),
      prompts_(prompts),
      FSegBaseName(DefaultSegBaseName),
      FSegDir(DefaultSegDir),
      FOwnerForm(std::move(ownerForm)) {
    // Going through the setter stores the default in normal form too; the empty value selects the
    // current directory.
    SetSegTmpDir("");
}

TSegArchiver::~TSegArchiver() = default;

void TSegArchiver::SetSegBaseName(std::string_view value) { FSegBaseName = NormalSegBaseName(value); }

void TSegArchiver::SetSegDir(std::string_view value) { FSegDir = NormalSegDir(value); }

void TSegArchiver::SetSegExt(std::string_view value) { FSegExt = NormalSegExt(value); }

void TSegArchiver::SetSegSize(std::int32_t value) { FSegSize = std::max(value, MinSegSize); }

void TSegArchiver::SetSegTmpDir(std::string_view value) {
    FSegTmpDir = NormalSegTmpDir(value, value.empty() ? FileSystem().GetCurrentDirectory() : std::string());
}

// --- the expansion -------------------------------------------------------------

void TSegArchiver::ExpandSet(TSegArcList& SegArcList) {
    FSegMode = smExpand;
    FBuffer = std::make_unique<std::uint8_t[]>(BufferSize);
    SegmentStream stream;
    try {
        // A temporary directory that cannot be made shows up as a working
        // file that cannot be created.
        shell::MakeDirectoryPath(FileSystem(), FSegTmpDir);
        SegArcList.ClearArcs();
        stream = OpenSegment(1);
        ReadSegmentId(stream);
        TSegHeader header;
        ReadSegmentHeader(stream, header);

        // Listing archives are expanded by the same TArchiver as the real ones, so without this
        // the owner's handlers would be called for internal listing files. The handlers come back
        // on success and on failure, before OnSegBeforeExpand runs.
        SuspendEvents();
        try {
            for (std::uint16_t i = 0; i < header.ArcCount; ++i) {
                auto arc = std::make_unique<TSegArc>();
                ReadScanRecord(stream, *arc);
                arc->Sequence = i;
                SegArcList.Add(std::move(arc));
            }
        } catch (...) {
            RestoreEvents();
            throw;
        }
        RestoreEvents();

        if (OnSegBeforeExpand) OnSegBeforeExpand(SegArcList);
        // Counted after the handler has run, so removed records are not visited. With an empty
        // list nothing more is read and no further segment is asked for.
        const std::size_t count = SegArcList.Count();
        for (std::size_t i = 0; i < count; ++i) ExpandSegArc(stream, SegArcList.Items(i));
    } catch (...) {
        CloseSegment(stream);
        FBuffer.reset();
        throw;
    }
    CloseSegment(stream);
    FBuffer.reset();
}

// --- segments ------------------------------------------------------------------

void TSegArchiver::BuildSegmentName(const std::string& Dir) {
    FSegName = SegmentFileName(FSegBaseName, FSegExt, FSegNumber);
    FSegPath = RemoveTrailingBackslash(Dir) + "\\" + FSegName;
}

// Returns true on Cancel and leaves Dir untouched then, because the dialog edits a copy. An empty
// answer just asks again. The default cursor is shown during the dialog and the saved one is put
// back on every way out.
bool TSegArchiver::MountPrompt(std::string& Dir, std::uint16_t Number) {
    const ui::Cursor saved = prompts_.GetCursor();
    prompts_.SetCursor(ui::Cursor::Default);
    const std::string caption = "Mount Segment #" + std::to_string(Number);
    bool cancelled = false;
    try {
        for (;;) {
            std::string text = Dir;
            if (!prompts_.InputQuery(caption, "Directory Path:", text)) {
                cancelled = true;
                break;
            }
            if (!text.empty()) {
                Dir = text;  // as typed: the setter's normal form is not applied
                break;
            }
        }
    } catch (...) {
        prompts_.SetCursor(saved);
        throw;
    }
    prompts_.SetCursor(saved);
    return cancelled;
}

void TSegArchiver::MountSegment() {
    if (SegPopUp) {
        // FSegDir is passed by reference, so the directory typed for one segment becomes the
        // suggestion for the next. The path built earlier used the old directory, which is why
        // BuildSegmentName runs again below. The repaint comes before the cancel check so that the
        // form is redrawn in both cases.
        const bool cancelled = MountPrompt(FSegDir, FSegNumber);
        if (FOwnerForm) FOwnerForm();
        if (cancelled) throw ESegError(seg_text::Aborted);
        BuildSegmentName(FSegDir);
    }
    if (OnSegBefore) OnSegBefore(FSegMode, FSegName, FSegNumber);
}

// Repeats until the file at FSegPath carries the wanted number. A missing file or another
// segment's number lets the user retry, which runs MountSegment again with its prompt and event; a
// file that cannot be opened or has no valid ID header throws at once.
TSegArchiver::SegmentStream TSegArchiver::OpenSegment(std::uint16_t Number) {
    FSegNumber = Number;
    BuildSegmentName(FSegDir);
    for (;;) {
        MountSegment();
        std::string message;
        if (FileExists(FSegPath)) {
            TSegIdHeader header;
            {
                // The inner scope closes the probe before a message is shown or the file is opened
                // again. Both opens are exclusive, so a probe still open would make the second one
                // fail.
                const auto probe = OpenForReading(FSegPath);
                if (!probe || !LoadSegmentId(*probe, header)) throw ESegError(seg_text::OpenFailed);
            }
            if (header.SegNumber == Number) break;
            message = std::string("Incorrect segmented mounted!") + CorrectOrCancel;
        } else {
            message = "Unable to locate \"" + FSegName + "\" on this segment!" + CorrectOrCancel;
        }
        if (prompts_.ShowMessage(message, ui::MessageKind::Error) == ui::ModalResult::Cancel) {
            throw ESegError(seg_text::Aborted);
        }
    }
    auto file = OpenForReading(FSegPath);
    if (!file) throw ESegError(seg_text::OpenFailed);
    // The file is freshly opened at its start, so this count still includes the ID header. The
    // caller has to call ReadSegmentId next, which consumes the header and subtracts its size.
    FSegRemaining = file->Size();
    return std::make_unique<sys::BufferedFile>(std::move(file));
}

// Also works when no segment is open, as after a failed OpenSegment, since resetting an empty
// pointer does nothing.
void TSegArchiver::CloseSegment(SegmentStream& Stream) {
    Stream.reset();
    FSegRemaining = 0;
}

bool TSegArchiver::LoadSegmentId(sys::File& file, TSegIdHeader& header) {
    std::array<std::uint8_t, SegIdHeaderSize> bytes{};
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
    header = LoadSegIdHeader(bytes);
    return header.Id == SegmentIdTag;
}

// Reads straight from the file, not through ReadSpanned: the ID header belongs to the segment and
// is not part of the logical stream. ReadSpanned itself relies on this call after a change of
// segment.
void TSegArchiver::ReadSegmentId(SegmentStream& Stream) {
    TSegIdHeader header;
    if (!LoadSegmentId(*Stream, header)) throw ESegError(seg_text::BadSegmentId);
    FSegRemaining -= SegIdHeaderSize;
}

// Fills Buffer across as many segments as it takes. With Count 100 and 40 bytes remaining, 40 come
// from this segment, the next is opened, and 60 land at offset 40.
void TSegArchiver::ReadSpanned(SegmentStream& Stream, void* Buffer, std::int32_t Count) {
    auto* out = static_cast<std::uint8_t*>(Buffer);
    std::int32_t done = 0;
    while (Count > 0) {
        // Checked only while bytes are still wanted, so a read ending exactly at a segment's end
        // does not ask for the next one. The old file is closed before any prompt, and OnSegAfter
        // runs before OpenSegment changes the name and number it reports. A segment holding
        // nothing but its ID header is passed over by the same test.
        if (FSegRemaining <= 0) {
            Stream.reset();
            if (OnSegAfter) OnSegAfter(FSegMode, FSegName, FSegNumber);
            Stream = OpenSegment(static_cast<std::uint16_t>(FSegNumber + 1));
            ReadSegmentId(Stream);
            continue;
        }
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>({BufferSize, Count, FSegRemaining}));
        const auto got = static_cast<std::int32_t>(Stream->Read(out + done, static_cast<std::size_t>(wanted)));
        // A segment that delivers less than its size promised would
        // otherwise be asked for the same bytes forever.
        if (got == 0) throw ESegError(seg_text::ReadFailed);
        done += got;
        FSegRemaining -= got;
        Count -= got;
        prompts_.ProcessMessages();
    }
}

// Skipped data is still read, because it may run over into further segments and those have to be
// mounted in turn. A size of 20000 goes in pieces of 8192, 8192 and 3616.
void TSegArchiver::SkipSpanned(SegmentStream& Stream, std::int32_t size) {
    for (std::int32_t left = size; left > 0;) {
        const std::int32_t piece = std::min(left, BufferSize);
        ReadSpanned(Stream, FBuffer.get(), piece);
        left -= piece;
    }
}

void TSegArchiver::ReadSegmentHeader(SegmentStream& Stream, TSegHeader& Header) {
    std::array<std::uint8_t, SegHeaderSize> bytes{};
    ReadSpanned(Stream, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    Header = LoadSegHeader(bytes);
    if (Header.Id != SegmentHeaderTag) throw ESegError(seg_text::BadSegmentHeader);
}

// --- the catalogue --------------------------------------------------------------

void TSegArchiver::ReadScanRecord(SegmentStream& Stream, TSegArc& Arc) {
    std::array<std::uint8_t, SegScanHeaderSize> bytes{};
    ReadSpanned(Stream, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const TSegScanHeader header = LoadSegScanHeader(bytes);
    if (header.Id != ScanHeaderTag) throw ESegError(seg_text::BadScanHeader);
    CheckScanHeader(header);

    ReadSpanned(Stream, FBuffer.get(), header.TemplateLength);
    // The template has to leave FBuffer here, since copying the listing archive below overwrites
    // it.
    Arc.Template = TextBeforeNul({FBuffer.get(), header.TemplateLength});
    Arc.TemplateDir = shell::ExtractFilePath(Arc.Template);
    Arc.ScanByte = header.ScanByte;
    Arc.FileNames.clear();

    CopyToTempArchive(Stream, CreateTempArchive(), header.ListSize, false);
    ReadListing(Arc, header.RecordLength);
}

// Has to run between SuspendEvents and RestoreEvents: the OnCheckFile handler installed there
// fills listingTargets_, which the failure path needs to find files already written. The target
// path is borrowed for the listing and put back on both paths.
void TSegArchiver::ReadListing(TSegArc& Arc, std::int32_t RecordLength) {
    const std::string savedTarget = TargetPath();
    SetTargetPath(RemoveTrailingBackslash(FSegTmpDir) + "\\");
    listingTargets_.clear();
    std::vector<std::string> names;
    try {
        archive::ScanList scanned;
        ScanArchive(FTempArchive, scanned);
        for (const auto& member : scanned) names.push_back(member.name);
        // names goes in as the stored member names and comes back as the full paths of the files
        // written, so its first entry can be opened directly.
        ExpandArchive(FTempArchive, &names);
    } catch (...) {
        SetTargetPath(savedTarget);
        DeleteWorkingFile(FTempArchive);
        for (const auto& target : listingTargets_) DeleteWorkingFile(target);
        throw;
    }
    SetTargetPath(savedTarget);
    DeleteWorkingFile(FTempArchive);
    if (names.empty()) throw ESegError("Invalid listing archive: it yields no listing file");
    FListFile = names.front();
    // Only the first file is the listing; anything else it held goes too.
    for (std::size_t i = 1; i < names.size(); ++i) {
        // An entry with the same path as the listing file is kept, because that file is still to
        // be read.
        if (names[i] != FListFile) DeleteWorkingFile(names[i]);
    }
    ReadListingNames(Arc, RecordLength);
}

void TSegArchiver::ReadListingNames(TSegArc& Arc, std::int32_t RecordLength) {
    auto file = OpenForReading(FListFile);
    if (!file) {
        DeleteWorkingFile(FListFile);
        throw ESegError(seg_text::OpenFailed);
    }
    try {
        for (std::int64_t left = file->Size(); left > 0;) {
            // The last record may be shorter: 30 bytes with a RecordLength of 13 are read as 13,
            // 13 and 4, giving three names. An empty file gives none.
            const auto count = static_cast<std::size_t>(std::min<std::int64_t>(RecordLength, left));
            if (file->Read(FBuffer.get(), count) != count) throw ESegError(seg_text::ReadFailed);
            Arc.FileNames.push_back(ListingName({FBuffer.get(), count}));
            left -= static_cast<std::int64_t>(count);
        }
    } catch (...) {
        // The file is open exclusively, so it has to be closed before it can be deleted.
        file.reset();
        DeleteWorkingFile(FListFile);
        throw;
    }
    file.reset();
    DeleteWorkingFile(FListFile);
}

// --- the archives ---------------------------------------------------------------

void TSegArchiver::ExpandSegArc(SegmentStream& Stream, TSegArc& Arc) {
    TSegArcHeader header;
    for (;;) {
        std::array<std::uint8_t, SegArcHeaderSize> bytes{};
        ReadSpanned(Stream, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        header = LoadSegArcHeader(bytes);
        if (header.Id != ArchiveHeaderTag) throw ESegError(seg_text::BadArchiveHeader);
        // The stream cannot go back. If record 3 comes first in the list, archives 0 to 2 are
        // skipped; a record 1 after it then meets a later header and fails here.
        if (Arc.Sequence < header.Sequence) throw ESegError(seg_text::BadSequence);
        if (Arc.Sequence == header.Sequence) break;
        SkipSpanned(Stream, header.ArcSize);  // an archive the owner did not keep
    }

    CopyToTempArchive(Stream, CreateTempArchive(), header.ArcSize, true);
    MakeDirectories = true;
    SetTargetPath(Arc.TemplateDir);
    try {
        ExpandArchive(FTempArchive, &Arc.FileNames);
        // Called inside the try so that the temporary archive still exists for the handler and is
        // also deleted when the handler throws.
        if (OnSegAfterArchive) OnSegAfterArchive(header, Arc.Template);
    } catch (...) {
        DeleteWorkingFile(FTempArchive);
        throw;
    }
    DeleteWorkingFile(FTempArchive);
}

std::unique_ptr<sys::BufferedFile> TSegArchiver::CreateTempArchive() {
    // Replaces the previous name, so the earlier temporary archive must have been deleted by now
    // or its path is lost.
    FTempArchive = MakeTempName(FileSystem(), FSegTmpDir, FSegBaseName, TempArchiveExt);
    auto file = FileSystem().OpenFile(FTempArchive, sys::FileAccess::Write, sys::FileShare::Exclusive,
                                      sys::FileCreate::CreateAlways);
    if (!file) throw ESegError(seg_text::OpenFailed);
    return std::make_unique<sys::BufferedFile>(std::move(file));
}

// Takes over the file so that it is closed when the copy is done, before ExpandArchive opens the
// same path. A size of 0 leaves an empty file and reports no progress.
void TSegArchiver::CopyToTempArchive(SegmentStream& Stream, std::unique_ptr<sys::BufferedFile> file,
                                     std::int32_t size, bool reportProgress) {
    try {
        for (std::int32_t left = size; left > 0;) {
            const std::int32_t piece = std::min(left, BufferSize);
            ReadSpanned(Stream, FBuffer.get(), piece);
            file->WriteAll(FBuffer.get(), static_cast<std::size_t>(piece));
            left -= piece;
            if (reportProgress && OnSegShowProgress) {
                // Wide enough for any size: 2147483647 × 100 overflows 32 bits.
                const std::int64_t copied = static_cast<std::int64_t>(size) - left;
                // Rounded down: a size of 20000 reports 40, 81 and 100. The division cannot meet a
                // size of 0, as the loop is not entered then.
                OnSegShowProgress(static_cast<std::int32_t>(copied * 100 / size));
            }
        }
        // Flushed inside the try, so a failure to write the last buffered bytes also deletes the
        // incomplete archive.
        file->FlushAll();
    } catch (...) {
        file.reset();
        DeleteWorkingFile(FTempArchive);
        throw;
    }
}

// --- events ---------------------------------------------------------------------

void TSegArchiver::SuspendEvents() {
    FSavedEvents = {std::move(OnCompress), std::move(OnExpand), std::move(OnRecognize), std::move(OnCheckFile),
                    std::move(OnShowProgress)};
    OnCompress = [](sys::Stream&, sys::Stream&, std::string&, std::int32_t&, std::int32_t&) {};
    OnExpand = [](sys::Stream&, sys::Stream&, std::int32_t, std::int32_t, const std::string&, std::int32_t&) {};
    OnRecognize = [](const std::string&, bool&) {};
    // Leaves every path as it is; only notes the new files for the clean-up
    // (a file already there is nobody's working file).
    OnCheckFile = [this](std::string& filepath, archive::TCProcessMode) {
        if (!FileSystem().GetAttributes(filepath)) listingTargets_.push_back(filepath);
    };
    OnShowProgress = [](std::int32_t&) {};
}

// Must follow a SuspendEvents; called alone it would replace the owner's handlers with empty ones.
void TSegArchiver::RestoreEvents() {
    OnCompress = std::move(FSavedEvents.OnCompress);
    OnExpand = std::move(FSavedEvents.OnExpand);
    OnRecognize = std::move(FSavedEvents.OnRecognize);
    OnCheckFile = std::move(FSavedEvents.OnCheckFile);
    OnShowProgress = std::move(FSavedEvents.OnShowProgress);
    FSavedEvents = {};
}

// --- files ------------------------------------------------------------------------

bool TSegArchiver::FileExists(const std::string& path) {
    const auto attributes = FileSystem().GetAttributes(path);
    // A directory of that name counts as missing, so OpenSegment asks the user again instead of
    // failing to open it.
    return attributes && (*attributes & sys::attr::Directory) == 0;
}

std::unique_ptr<sys::File> TSegArchiver::OpenForReading(const std::string& path) {
    return FileSystem().OpenFile(path, sys::FileAccess::Read, sys::FileShare::Exclusive,
                                 sys::FileCreate::OpenExisting);
}

void TSegArchiver::DeleteWorkingFile(const std::string& path) {
    // A listing file comes out with the attributes its archive gives it,
    // read-only included.
    FileSystem().SetAttributes(path, sys::attr::Normal);
    // The result is not checked; on the failure paths the exception already under way is the one
    // to report.
    FileSystem().DeleteFile(path);
}

}  // namespace zuv::media
