// What list and test show of an archive's members: each member's record as
// the scan of the archive gives it, the texts for its fields, and a test of
// a member that decodes it without writing it anywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archiver.h"
#include "sys/stream.h"
#include "sys/system.h"

namespace zuv::zuvset {

// The members of an archive file, in archive order.
archive::ScanList ScanMembers(archive::TArchiver& archiver, const std::string& archiveFile);

std::string MethodText(archive::TCompressionMethod method);
// yyyy-mm-dd hh:mm of a DOS date and time.
std::string DateText(std::int32_t dosDateTime);
// Four columns, R H S A, "-" where the bit is clear.
std::string AttributeText(std::int16_t attributes);

// The archive file opened for reading, after the scan (which opens it
// exclusively) is done with it.
std::unique_ptr<sys::File> OpenArchive(sys::System& system, const std::string& archiveFile);

// The member's record as it stands in archive (an archive file opened on
// its own): the scan gives only part of it.
archive::TCompressedFileRecord ReadRecord(archive::TArchiver& archiver, sys::Stream& archive,
                                          const archive::ScannedMember& member);

// Decodes the member at its place in archive and applies the key and
// checksum tests; the decoded bytes go nowhere.
void TestMember(archive::TArchiver& archiver, sys::Stream& archive, const archive::ScannedMember& member,
                const std::string& compressId);

}  // namespace zuv::zuvset
