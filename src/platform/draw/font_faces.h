#pragma once
// Face names as the panes give them, mapped to the fonts installed here:
// "Calibri" becomes the metric-compatible "Carlito"; any other face is used
// as given and left to the font system's fallback.

#include <string_view>

namespace platform::draw {

std::wstring_view DeviceFaceName(std::wstring_view face);

}  // namespace platform::draw
