/*
 * Converts between a local time and its packed 32-bit form with shifts and masks, and tests packed
 * values. Unpacking takes any bits as they come, even month 15 or second 62, so code that needs a
 * real moment asks IsValidDosDateTime first.
 */
#include "sys/dos_time.h"

#include <algorithm>

namespace zuv::sys {

namespace {

// The month must be 1 to 12, as it indexes the table; the caller tests that before the day.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::uint32_t PackDosDateTime(const LocalTime& time) {
    // Seven bits hold 0 to 127, hence the last year 2107.
    const auto year = static_cast<std::uint32_t>(std::clamp(time.year, 1980, 2107) - 1980);
    const std::uint32_t date = (year << 9) | (static_cast<std::uint32_t>(time.month & 0x0F) << 5) |
                               static_cast<std::uint32_t>(time.day & 0x1F);
    const std::uint32_t clock = (static_cast<std::uint32_t>(time.hour & 0x1F) << 11) |
                                (static_cast<std::uint32_t>(time.minute & 0x3F) << 5) |
                                static_cast<std::uint32_t>((time.second / 2) & 0x1F);
    // 31 December 1999, 23:59:58 gives date 0x279F and clock 0xBF7D, together 0x279FBF7D.
    return (date << 16) | clock;
}

LocalTime UnpackDosDateTime(std::uint32_t dosDateTime) {
    const std::uint32_t date = dosDateTime >> 16;
    const std::uint32_t clock = dosDateTime & 0xFFFF;
    LocalTime time;
    time.year = static_cast<int>(date >> 9) + 1980;
    time.month = static_cast<int>((date >> 5) & 0x0F);
    time.day = static_cast<int>(date & 0x1F);
    time.hour = static_cast<int>(clock >> 11);
    time.minute = static_cast<int>((clock >> 5) & 0x3F);
    time.second = static_cast<int>(clock & 0x1F) * 2;
    return time;
}

bool IsValidDosDateTime(std::uint32_t dosDateTime) {
    const LocalTime time = UnpackDosDateTime(dosDateTime);
    return time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= DaysInMonth(time.year, time.month) &&
           time.hour < 24 && time.minute < 60 && time.second < 60;
}

}  // namespace zuv::sys
