// TArchiver, the archive component: reads archive files (see
// archive_format.h) and expands the selected members into files below a
// target directory, testing each member's checksum and, for a locked
// member, the caller's key. Stored members are copied here; coded members
// go through the expansion stream and its decoders.
//
// Files are reached through sys::System, so the same walk runs against the
// real Windows API, the POSIX host and the in-memory machine of the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/compressed_file_info.h"
#include "archive/expansion_stream.h"
#include "sys/buffered_file.h"
#include "sys/stream.h"
#include "sys/system.h"

namespace zuv::archive {

// What the archiver is doing when it asks OnCheckFile; only expansion
// happens in this system.
enum TCProcessMode : std::uint8_t { pmExpand = 1 };

// The building direction's hook; kept for the component's shape, never fired.
using TCompressEvent = std::function<void(sys::Stream& dest, sys::Stream& source, std::string& CompressID,
                                          std::int32_t& Outputsize, std::int32_t& checksum)>;
// Decodes a coCustom member: must consume exactly Sourcesize bytes of source
// and leave the checksum of what it wrote in checksum.
using TExpandEvent = std::function<void(sys::Stream& dest, sys::Stream& source, std::int32_t Sourcesize,
                                        std::int32_t Destsize, const std::string& CompressID,
                                        std::int32_t& checksum)>;
// May change the target path, empty it (skip the member) or set it to "*"
// (end the walk).
using TFilenameCheckEvent = std::function<void(std::string& filepath, TCProcessMode mode)>;
// May accept a header method id that is not one of MethodIds.
using TRecognizeEvent = std::function<void(const std::string& CompressID, bool& recognized)>;
using TShowProgressEvent = ShowProgressEvent;

// One entry of a scan: the stored name and what the record says of it.
struct ScannedMember {
    std::string name;
    TCompressedFileInfo info;
};
using ScanList = std::vector<ScannedMember>;

class TArchiver {
public:
    explicit TArchiver(sys::System& system) : system_(system) {}
    TArchiver(const TArchiver&) = delete;
    TArchiver& operator=(const TArchiver&) = delete;

    // --- published properties and events ---------------------------------------
    // The directory relative member names are expanded into; the setter
    // appends a "\" to a non-empty value that lacks one.
    const std::string& TargetPath() const { return targetPath_; }
    void SetTargetPath(const std::string& value);

    bool MakeDirectories = false;        // create the missing directories of each target
    bool ExceptionOnFileError = false;   // a target that cannot be created raises instead of skipping
    std::int32_t Key = 0;                // the key for locked members; 0: none
    bool CheckSpaceBeforeExpand = false; // test free disk space before each member
    TCompressEvent OnCompress;
    TExpandEvent OnExpand;
    TFilenameCheckEvent OnCheckFile;
    TRecognizeEvent OnRecognize;
    TShowProgressEvent OnShowProgress;

    // --- walks -------------------------------------------------------------------
    // Adds every member of the archive to list (appending). An archive too
    // short for a header and one record adds nothing and is not checked.
    void ScanArchive(const std::string& archiveFile, ScanList& list);
    // Expands every member (fileList null) or those whose stored name is in
    // *fileList, ignoring case; on normal return *fileList holds the target
    // paths of the files expanded, in archive order.
    void ExpandArchive(const std::string& archiveFile, std::vector<std::string>* fileList);
    // The same two walks on a stream standing at the start of an archive.
    void ScanArchiveStream(sys::Stream& stream, ScanList& list);
    void ExpandArchiveStream(sys::Stream& stream, std::vector<std::string>* fileList);

    // --- inner steps -------------------------------------------------------------
    // Decodes one member from source (standing at its coded data) into dest
    // and applies the key and checksum tests.
    void ExpandMember(sys::Stream& dest, sys::Stream& source, std::int32_t sourceSize, std::int32_t destSize,
                      std::int32_t expectedChecksum, TCompressionMethod method, const std::string& compressId,
                      std::int32_t locked);
    // Reads and checks the header; a stream too short for one gets an empty
    // header in its place (see BuildArchiveHeader) and compressId stays blank.
    void ReadArchiveHeader(sys::Stream& stream, TCompressedFileHeader& header, std::string& compressId);
    TCompressionMethod MethodFromId(const std::string& id);
    // False when the record or its name cannot be read in full. A record
    // with a negative name length or size raises EInvalidHeader.
    bool ReadMemberRecord(sys::Stream& stream, TCompressedFileRecord& record, std::string& name);
    static bool NameInList(const std::vector<std::string>& list, const std::string& name);
    // Bytes a file at path may take: free space plus the size of the file it
    // replaces, capped at 2147483647 (which it also is without the check).
    std::int32_t SpaceForFile(const std::string& path);
    // Creates dir and its missing parents; raises sys::EInOutError.
    void MakeDirectoryPath(const std::string& dir);
    bool DirectoryPresent(const std::string& path);
    void BuildArchiveHeader(TCompressedFileHeader& header, const std::string& id, std::uint8_t archiveType,
                            std::int32_t expandedTotal) const;

protected:
    sys::System& FileSystem() const { return system_; }
    // Opens an archive file read-only with exclusive sharing; raises
    // sys::EFOpenError.
    std::unique_ptr<sys::File> OpenArchive(const std::string& archiveFile);

private:
    // Decodes one member into its freshly created target, dates it, closes
    // it and sets its attributes; a target whose key test failed is deleted.
    void ExpandIntoTarget(sys::Stream& archive, std::unique_ptr<sys::BufferedFile> target,
                          const std::string& targetPath, const TCompressedFileRecord& record,
                          const std::string& compressId);

    sys::System& system_;
    std::string targetPath_;
};

}  // namespace zuv::archive
