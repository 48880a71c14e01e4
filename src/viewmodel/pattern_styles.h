#pragma once
// The ten fill patterns of stacked-histogram series: list index 0..9 to the
// hatch style stored in filter files ("pattern"), 100 meaning a solid fill.

#include <cstdint>

namespace primavera::view {

inline constexpr int kSolidHatchStyle = 100;
inline constexpr int kPatternCount = 10;

// Index 0..9 to its hatch style; every other index gives the solid fill.
int PatternIndexToHatchStyle(uint32_t index);
// A hatch style to its index; a style outside the ten, solid included, gives 9.
int HatchStyleToPatternIndex(uint32_t style);

}  // namespace primavera::view
