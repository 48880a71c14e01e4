#pragma once
// The 53 hatch styles of hatched fills as 8 x 8 stipples of our own. Row r of
// a pattern covers device rows y with y mod 8 == r; bit 7 of a row byte is the
// pixel at x mod 8 == 0. A set bit takes the fore colour, a clear bit the back.

#include <array>
#include <cstdint>

namespace platform::draw {

using HatchPattern = std::array<uint8_t, 8>;

constexpr int kHatchStyleCount = 53;

// True for the styles 0 to 52.
bool IsHatchStyle(int style);
// The stipple of a style; style must satisfy IsHatchStyle.
const HatchPattern& HatchPatternOf(int style);
// Whether the pattern sets the device pixel (x, y); any x and y, negative too.
bool HatchPixelSet(const HatchPattern& pattern, int x, int y);

}  // namespace platform::draw
