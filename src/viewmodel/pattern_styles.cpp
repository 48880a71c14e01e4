/*
 * Converts between list index and hatch style through one table, so both directions agree.
 */
#include "viewmodel/pattern_styles.h"

#include <array>
#include <cstddef>

namespace primavera::view {
namespace {

// The solid style must stay last, because unknown styles fall back to the last index.
constexpr std::array<int, kPatternCount> kStyles = {0, 1, 2, 3, 4, 5, 8, 11, 16, kSolidHatchStyle};

}  // namespace

int PatternIndexToHatchStyle(uint32_t index) { return index < kStyles.size() ? kStyles[index] : kSolidHatchStyle; }

int HatchStyleToPatternIndex(uint32_t style) {
  for (int i = kPatternCount - 1; i >= 0; --i)
    if (static_cast<uint32_t>(kStyles[static_cast<size_t>(i)]) == style) return i;
  return kPatternCount - 1;
}

}  // namespace primavera::view
