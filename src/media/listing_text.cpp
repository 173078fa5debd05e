/*
 * Turns member names into zero-filled records of a fixed length and back, and tells which names
 * survive that unchanged.
 */
#include "media/listing_text.h"

#include <algorithm>

namespace zuv::media {

std::string TextBeforeNul(std::span<const std::uint8_t> bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

std::string ListingName(std::span<const std::uint8_t> record) {
    std::string name = TextBeforeNul(record);
    // In an all-blank text nothing is found, and npos + 1 wraps to 0, so everything is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::vector<std::uint8_t> ListingRecord(std::string_view name, std::size_t recordLength) {
    std::vector<std::uint8_t> record(recordLength, 0);
    // A longer name is cut here; one that fills the record exactly leaves no NUL.
    std::copy_n(name.begin(), std::min(name.size(), recordLength), record.begin());
    return record;
}

bool ListingNameFits(std::string_view name, std::size_t recordLength) {
    return name.size() <= recordLength && name.find('\0') == std::string_view::npos &&
           (name.empty() || name.back() != ' ');
}

}  // namespace zuv::media
