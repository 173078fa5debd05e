// What list and test show of an archive's members: each member's record as
// the scan of the archive gives it, the texts for its fields, and a test of
// a member that decodes it without writing it anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archiver.h"
#include "sys/stream.h"

namespace zuv::zuvset {

// The members of an archive file, in archive order.
archive::ScanList ScanMembers(archive::TArchiver& archiver, const std::string& archiveFile);

std::string MethodText(archive::TCompressionMethod method);
// yyyy-mm-dd hh:mm of a DOS date and time.
std::string DateText(std::int32_t dosDateTime);
// Four columns, R H S A, "-" where the bit is clear.
std::string AttributeText(std::int16_t attributes);

// Decodes the member at its place in archive (an archive file opened on its
// own) and applies the key and checksum tests; the decoded bytes go nowhere.
void TestMember(archive::TArchiver& archiver, sys::Stream& archive, const archive::ScannedMember& member,
                const std::string& compressId);

}  // namespace zuv::zuvset
