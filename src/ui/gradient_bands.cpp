/*
 * Splits a height into bands with integer arithmetic, rounding each edge and colour channel from
 * exact 64-bit products so that no error builds up from band to band.
 */
#include "ui/gradient_bands.h"

#include <cstdint>

namespace zuv::ui {

namespace {

// numerator / denominator rounded to the nearest integer, halves up; both
// non-negative.
int RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

int Channel(int from, int to, int k, int steps) {
    // Needs at least 2 steps, or last would be 0 and divide by zero. From 255 to 0 in 3 steps, the
    // middle band gets 127.5, rounded to 128.
    const std::int64_t last = steps - 1;
    return RoundedQuotient(std::int64_t{from} * last + std::int64_t{to - from} * k, last);
}

}  // namespace

std::vector<GradientBand> GradientBands(int height, Color from, Color to, int steps) {
    if (from == to || steps < 2) {
        return {{0, height, from}};
    }
    std::vector<GradientBand> bands;
    bands.reserve(static_cast<std::size_t>(steps));
    for (int k = 0; k < steps; ++k) {
        const Color color = Rgb(Channel(RedOf(from), RedOf(to), k, steps), Channel(GreenOf(from), GreenOf(to), k, steps),
                                Channel(BlueOf(from), BlueOf(to), k, steps));
        // A band's bottom uses the same formula as the next one's top, so no gaps appear: height
        // 10 in 4 steps gives edges 0, 3, 5, 8, 10.
        bands.push_back({RoundedQuotient(std::int64_t{height} * k, steps),
                         RoundedQuotient(std::int64_t{height} * (k + 1), steps), color});
    }
    return bands;
}

}  // namespace zuv::ui
