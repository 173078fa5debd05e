// DOS dates and times, the form archive members and enumerations carry file
// times in: the date in the high 16 bits, the time in the low 16 bits.
//
//   date: bits 15-9 year - 1980, bits 8-5 month, bits 4-0 day
//   time: bits 15-11 hour, bits 10-5 minute, bits 4-0 second / 2
#pragma once

#include <cstdint>

#include "sys/system.h"

namespace zuv::sys {

// Seconds are rounded down to an even number; years outside 1980..2107 are
// clamped to that range.
std::uint32_t PackDosDateTime(const LocalTime& time);
LocalTime UnpackDosDateTime(std::uint32_t dosDateTime);

// A date and time that names a real moment (month 1..12, a day of that
// month, hour below 24, minute and second below 60), as Windows demands
// before it turns one into a file time.
bool IsValidDosDateTime(std::uint32_t dosDateTime);

}  // namespace zuv::sys
