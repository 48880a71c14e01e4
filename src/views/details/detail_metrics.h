#pragma once
// What the detail panes and their sub-tables measure by: the zoom factor and
// their Calibri fonts.

#include <memory>

#include "platform/draw/font_descriptor.h"

namespace primavera::view {

// The zoom factor, 1 when it is unusable (zero, negative, NaN, huge).
float DetailZoom();
// Black Calibri of trunc(15 × zoom) pixels.
std::unique_ptr<FontDescriptor> MakeDetailFont(float zoom, bool bold);

}  // namespace primavera::view
