// TSegArchiver: the archive component extended to read a segmented archive
// set (see seg_format.h). It opens the segment files one after another,
// checks each one's ID header, asks the user to correct a missing or wrong
// segment (and, with SegPopUp, for the directory each segment is mounted
// in), reads the logical stream across segment boundaries, reads the
// catalogue into a TSegArcList, lets its owner edit that list, and then
// expands every listed archive: the archive's data is copied out of the
// stream into a temporary archive and expanded from there by TArchiver.
//
// Everything runs on the caller's thread; after every piece read from a
// segment the user interface is given its pending messages, so the owner's
// windows keep painting and an abort can run inside an expansion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archiver.h"
#include "media/seg_arc.h"
#include "media/seg_format.h"
#include "sys/buffered_file.h"
#include "sys/system.h"
#include "ui/user_prompts.h"

namespace zuv::media {

// Every event of an expansion carries smExpand; a new component holds
// smIdle until its first expansion.
enum TSegMode : std::uint8_t { smIdle = 0, smExpand = 1 };

// A segment is about to be opened (again at every further attempt).
using TSegBeforeEvent = std::function<void(TSegMode SegMode, const std::string& SegName, std::uint16_t SegNumber)>;
// A segment has been read to its end and the next one is needed.
using TSegAfterEvent = std::function<void(TSegMode SegMode, const std::string& SegName, std::uint16_t SegNumber)>;
// The catalogue is complete; the handler may remove, reorder (keeping the
// Sequence order) and edit records before anything is expanded.
using TSegBeforeExpandEvent = std::function<void(TSegArcList& SegArcList)>;
// An archive's members have been expanded; SegArcHdr is its header as read.
using TSegAfterArchiveEvent = std::function<void(const TSegArcHeader& SegArcHdr, const std::string& Template)>;
// The whole percentage of the current archive's data copied out of the set.
using TSegShowProgressEvent = std::function<void(std::int32_t PercentageDone)>;

// Repaints the form the component sits on, after the mount prompt has
// covered it; empty when the owner is no form.
using OwnerFormRepaint = std::function<void()>;

class TSegArchiver : public archive::TArchiver {
public:
    static constexpr std::int32_t BufferSize = 8192;       // bytes per piece read from the set
    static constexpr std::int32_t DefaultSegSize = 1440000;  // bytes
    static constexpr std::int32_t MinSegSize = 16384;      // bytes

    TSegArchiver(sys::System& system, ui::UserPrompts& prompts, OwnerFormRepaint ownerForm = {});
    ~TSegArchiver();

    // --- published properties and events ---------------------------------------
    // The naming settings are stored in a normal form: the base name as its
    // lower-cased file-name part ("SegData" for none), the set directory
    // lower-cased ("a:\" for none), the extension as its first three
    // characters (none: numbered names), the temporary directory lower-cased
    // without a trailing "\" (the current directory for none).
    const std::string& SegBaseName() const { return FSegBaseName; }
    void SetSegBaseName(std::string_view value);
    const std::string& SegDir() const { return FSegDir; }
    void SetSegDir(std::string_view value);
    const std::string& SegExt() const { return FSegExt; }
    void SetSegExt(std::string_view value);
    // Ask for the directory of every segment before opening it.
    bool SegPopUp = true;
    // The largest segment a set is built with (never below MinSegSize);
    // reading does not use it.
    std::int32_t SegSize() const { return FSegSize; }
    void SetSegSize(std::int32_t value);
    const std::string& SegTmpDir() const { return FSegTmpDir; }
    void SetSegTmpDir(std::string_view value);

    TSegBeforeEvent OnSegBefore;
    TSegAfterEvent OnSegAfter;
    TSegBeforeExpandEvent OnSegBeforeExpand;
    TSegAfterArchiveEvent OnSegAfterArchive;
    TSegShowProgressEvent OnSegShowProgress;

    // --- operations ----------------------------------------------------------------
    // Reads the set found through SegBaseName, SegDir and SegExt: empties
    // the list, fills it with the catalogue and expands every archive left
    // in it after OnSegBeforeExpand. Failures propagate; the open segment is
    // closed and the working files are deleted on every path.
    void ExpandSet(TSegArcList& SegArcList);

    // The temporary archive holding the data of the archive being expanded;
    // it exists while OnSegAfterArchive runs, so the owner may inspect it.
    const std::string& TempArchive() const { return FTempArchive; }

private:
    using SegmentStream = std::unique_ptr<sys::File>;

    void BuildSegmentName(const std::string& Dir);
    // The mount dialog; true when the user cancelled.
    bool MountPrompt(std::string& Dir, std::uint16_t Number);
    void MountSegment();
    SegmentStream OpenSegment(std::uint16_t Number);
    void CloseSegment(SegmentStream& Stream);
    void ReadSegmentId(SegmentStream& Stream);
    void ReadSpanned(SegmentStream& Stream, void* Buffer, std::int32_t Count);
    void ReadSegmentHeader(SegmentStream& Stream, TSegHeader& Header);
    void ReadScanRecord(SegmentStream& Stream, TSegArc& Arc);
    void ExpandSegArc(SegmentStream& Stream, TSegArc& Arc);
    void SuspendEvents();
    void RestoreEvents();

    // The first 8 bytes of an open segment file; false when they are fewer
    // or no segment ID header.
    static bool LoadSegmentId(sys::File& file, TSegIdHeader& header);
    bool FileExists(const std::string& path);
    // Opens a segment file (or the listing file) for reading, exclusively.
    std::unique_ptr<sys::File> OpenForReading(const std::string& path);
    // Creates FTempArchive afresh; ESegError when it cannot be.
    std::unique_ptr<sys::BufferedFile> CreateTempArchive();
    // Copies size bytes of the logical stream into the temporary archive,
    // reporting progress when asked to; deletes it on a failure.
    void CopyToTempArchive(SegmentStream& Stream, std::unique_ptr<sys::BufferedFile> file,
                           std::int32_t size, bool reportProgress);
    // Reads past size bytes of the logical stream.
    void SkipSpanned(SegmentStream& Stream, std::int32_t size);
    // Expands the listing archive in FTempArchive into SegTmpDir and reads
    // the names of its listing file into Arc.
    void ReadListing(TSegArc& Arc, std::int32_t RecordLength);
    void ReadListingNames(TSegArc& Arc, std::int32_t RecordLength);
    void DeleteWorkingFile(const std::string& path);

    ui::UserPrompts& prompts_;

    std::string FSegBaseName;
    std::string FSegDir;
    std::string FSegExt;
    std::int32_t FSegSize = DefaultSegSize;
    std::string FSegTmpDir;

    std::uint16_t FSegNumber = 0;    // segment being opened or read
    std::string FSegPath;            // its full path
    std::string FSegName;            // its file name
    TSegMode FSegMode = smIdle;
    OwnerFormRepaint FOwnerForm;
    std::unique_ptr<std::uint8_t[]> FBuffer;  // BufferSize bytes, only during an expansion
    std::int64_t FSegRemaining = 0;  // bytes of the open segment file not yet read
    std::string FTempArchive;
    std::string FListFile;

    // The TArchiver events while they are suspended.
    struct SavedEvents {
        archive::TCompressEvent OnCompress;
        archive::TExpandEvent OnExpand;
        archive::TRecognizeEvent OnRecognize;
        archive::TFilenameCheckEvent OnCheckFile;
        archive::TShowProgressEvent OnShowProgress;
    };
    SavedEvents FSavedEvents;
    // Every new file a listing archive was about to write, so that a failed
    // expansion of it leaves none of them behind.
    std::vector<std::string> listingTargets_;
};

}  // namespace zuv::media
