// ESegError: the failures of the segment components themselves. Their
// messages begin "(TSegArchiver) "; the failures of the archive layer and
// of the owner's handlers pass through unchanged.
#pragma once

#include <string>

#include "sys/exception.h"

namespace zuv::media {

class ESegError : public Exception {
public:
    explicit ESegError(const std::string& text) : Exception("(TSegArchiver) " + text) {}
};

// The texts after the prefix.
namespace seg_text {
inline constexpr const char* Aborted = "Operation aborted by user";
inline constexpr const char* OpenFailed = "Stream open failed";
inline constexpr const char* ReadFailed = "Stream read failed";
inline constexpr const char* BadSegmentId = "Invalid Segment ID Header";
inline constexpr const char* BadSegmentHeader = "Invalid Segment Header ID";
inline constexpr const char* BadScanHeader = "Invalid Scan ID Header";
inline constexpr const char* BadArchiveHeader = "Invalid Archive ID Header";
inline constexpr const char* BadSequence = "Invalid Archive sequence number";
}  // namespace seg_text

}  // namespace zuv::media
