// Builds a segmented archive set from files: for each archive a template
// text, the length of its listing records and its members. The stream is
// written in the order a reader wants it: the segment header, every scan
// record (template and listing archive, whose one member is the listing
// file of fixed-length records naming the archive's members), then every
// archive record in Sequence order, each archive first written whole to a
// working file so its size is known. Members pass through their coders a
// piece at a time, so memory does not grow with their size; the set itself
// goes straight to the segment files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/compression_method.h"
#include "sys/exception.h"
#include "sys/system.h"

namespace zuv::media {

// A set that cannot be built as described; the message says why.
class ESetBuildError : public Exception {
public:
    using Exception::Exception;
};

struct SetMember {
    std::string sourcePath;  // the file whose bytes the member holds
    std::string storedName;  // relative to the template's directory
    archive::TCompressionMethod method = archive::coLZH5;
    std::uint32_t fileDate = 0;  // DOS date << 16 | DOS time, local
    std::uint16_t attributes = sys::attr::Archive;
};

struct SetArchive {
    std::string templateText;        // e.g. c:\app\*.*; its directory is where members go
    std::int32_t recordLength = 64;  // bytes per listing record, 1..8192
    // Names the archive in its header and codes its listing file.
    archive::TCompressionMethod method = archive::coLZH5;
    std::int32_t key = 0;        // non-zero: coded members are locked with it
    std::int32_t lockLevel = 2;  // 1: key tested; 2: also scrambled
    std::vector<SetMember> members;
};

struct SetLayout {
    std::string directory;        // where the segment files go
    std::string baseName = "disk";  // stored as the reader stores it (lower-cased file name)
    std::int64_t segmentSize = 1440000;  // bytes per segment file, ID header included
    std::string workDirectory;    // for the working file of each archive
    // The first segment's size when it shares its disk with the setup's own
    // files; 0: segmentSize.
    std::int64_t firstSegmentSize = 0;
};

// Called before each member is coded.
using BuildProgress = std::function<void(std::size_t archiveIndex, std::size_t memberIndex, const SetMember& member)>;

struct BuiltSet {
    std::vector<std::string> segmentFiles;  // in order
    // Members stored uncoded because their coding came out larger than they
    // are (unlocked ones only: a locked member stays coded).
    std::size_t storedForSize = 0;
};

// Writes the set and tells what was written. On a failure the
// segment files written so far and the working file are deleted and the
// error propagates (ESetBuildError for a description the format cannot
// hold, the archive layer's and the platform's errors otherwise).
BuiltSet BuildSet(sys::System& system, const SetLayout& layout, const std::vector<SetArchive>& archives,
                  const BuildProgress& progress = {});

}  // namespace zuv::media
