// The bands of the vertical gradient fill: Steps horizontal bands of equal
// height, the colour running linearly from the top band's to the bottom
// band's in each of red, green and blue.
#pragma once

#include <vector>

#include "ui/types.h"

namespace zuv::ui {

struct GradientBand {
    int top = 0;     // first row
    int bottom = 0;  // one past the last row; equal to top when the band is empty
    Color color = 0;
    bool operator==(const GradientBand&) const = default;
};

// Band k covers rows round(height*k/steps) to round(height*(k+1)/steps);
// its colour is from + (to - from)*k/(steps - 1) per channel, rounded to the
// nearest integer. Equal colours, or fewer than 2 steps, give one band of
// from over the whole height. from and to are RGB values (no system
// colours).
std::vector<GradientBand> GradientBands(int height, Color from, Color to, int steps);

}  // namespace zuv::ui
