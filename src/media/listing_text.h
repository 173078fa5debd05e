// The texts of a scan record: the template, which ends at its first NUL byte
// or at its declared length, and the records of a listing file, each of
// which names one member: its text ends at the first NUL byte or at the
// record's end, and trailing blanks are not part of the name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::media {

std::string TextBeforeNul(std::span<const std::uint8_t> bytes);

// The member name one listing record holds.
std::string ListingName(std::span<const std::uint8_t> record);

// One listing record of recordLength bytes naming name, NUL-padded; the
// writer's side of ListingName. name must fit and round-trip (see
// ListingNameFits).
std::vector<std::uint8_t> ListingRecord(std::string_view name, std::size_t recordLength);

// Whether ListingName(ListingRecord(name, recordLength)) gives name back:
// short enough, no NUL byte, no trailing blank.
bool ListingNameFits(std::string_view name, std::size_t recordLength);

}  // namespace zuv::media
