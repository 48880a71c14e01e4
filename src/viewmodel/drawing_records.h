#pragma once
// The drawing values the view model stores (colours of bars and group
// levels, rectangles of rows) are the drawing layer's own records.

#include "platform/draw/drawing_records.h"

namespace primavera::view {

using primavera::ColourBlack;
using primavera::ColourToColorref;
using primavera::FloatRect;
using primavera::MakeColour;
using primavera::MakeColourFromColorref;
using primavera::RgbaColour;

}  // namespace primavera::view
