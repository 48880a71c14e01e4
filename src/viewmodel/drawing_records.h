#pragma once
// The two drawing values the view model stores: a four-byte colour and a
// rectangle in content pixels. Only what layouts, bars, group levels and rows
// keep is here; the canvas layer adds the drawing operations.

#include <cstdint>

namespace primavera::view {

// Red, green, blue, alpha in memory order; every colour built here is opaque.
struct RgbaColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;

  bool operator==(const RgbaColour&) const = default;
};

constexpr RgbaColour MakeColour(uint8_t red, uint8_t green, uint8_t blue) { return {red, green, blue, 255}; }

// From the stored 0x00BBGGRR form; the top byte is ignored.
constexpr RgbaColour MakeColourFromColorref(uint32_t colorref) {
  return MakeColour(static_cast<uint8_t>(colorref & 0xFF), static_cast<uint8_t>((colorref >> 8) & 0xFF),
                    static_cast<uint8_t>((colorref >> 16) & 0xFF));
}

constexpr uint32_t ColourToColorref(RgbaColour colour) {
  return uint32_t{colour.red} | uint32_t{colour.green} << 8 | uint32_t{colour.blue} << 16;
}

constexpr RgbaColour ColourBlack() { return MakeColour(0, 0, 0); }

// x, y is the top-left corner.
struct FloatRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  void Set(float new_x, float new_y, float new_width, float new_height) {
    x = new_x;
    y = new_y;
    width = new_width;
    height = new_height;
  }
};

}  // namespace primavera::view
