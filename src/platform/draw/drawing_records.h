#pragma once
// The small value records every pane draws with: a four-byte colour with the
// named colours of the program, and a point and a rectangle in floating-point
// content pixels. Plain data, no device and no window; the view model keeps
// rectangles of rows in them too, which is why they live this low.

#include <cstdint>

namespace primavera {

// Red, green, blue, alpha in this memory order. Every colour the program
// builds is opaque; drawing carries alpha but never blends with it.
struct RgbaColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;

  friend bool operator==(const RgbaColour&, const RgbaColour&) = default;
};

// The colour with alpha 255.
constexpr RgbaColour MakeColour(uint8_t red, uint8_t green, uint8_t blue) { return {red, green, blue, 255}; }
// Red from bits 0-7, green from 8-15, blue from 16-23; the top byte is ignored.
RgbaColour MakeColourFromColorref(uint32_t colorref);
RgbaColour CopyColour(RgbaColour colour);
// red | green << 8 | blue << 16; alpha is dropped.
uint32_t ColourToColorref(RgbaColour colour);
// Alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
uint32_t ColourToArgb(RgbaColour colour);

RgbaColour ColourBlack();
RgbaColour ColourWhite();
RgbaColour ColourGrey100();
RgbaColour ColourGrey50();
RgbaColour ColourGrey200();
RgbaColour ColourGrey230();
RgbaColour ColourGrey240();
RgbaColour ColourGrey250();
RgbaColour ColourSelectionBlue();
RgbaColour ColourLightBlue();
RgbaColour ColourPaleBlue();
RgbaColour ColourMarkerBlue();
RgbaColour ColourRed();
RgbaColour ColourSalmon();
RgbaColour ColourGreen();
RgbaColour ColourSkyBlue();
RgbaColour ColourMintGreen();
RgbaColour ColourCream();
RgbaColour ColourPaleGreen();
RgbaColour ColourPalePink();
RgbaColour ColourIceBlue();
RgbaColour ColourSlate();

// A point in content pixels, before the canvas takes the scroll offsets off.
struct FloatPoint {
  float x = 0;
  float y = 0;
};

// A rectangle in content pixels; (x, y) is the top-left corner. Width and
// height both exactly 0 tell the canvas to draw without a clip of its own.
struct FloatRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  FloatRect() = default;
  FloatRect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

  void Set(float x_, float y_, float width_, float height_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
  }
  FloatPoint GetTopLeft() const { return {x, y}; }
  FloatPoint GetTopCentre() const { return {x + width * 0.5f, y}; }
  FloatPoint GetTopRight() const { return {x + width, y}; }
  FloatPoint GetRightCentre() const { return {x + width, y + height * 0.5f}; }
  FloatPoint GetBottomRight() const { return {x + width, y + height}; }
  FloatPoint GetBottomLeft() const { return {x, y + height}; }
  FloatPoint GetLeftCentre() const { return {x, y + height * 0.5f}; }
  FloatPoint GetCentre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The closed rectangle widened by `tolerance` on every side; a NaN
  // coordinate is never inside.
  bool Contains(FloatPoint point, float tolerance) const {
    return x - tolerance <= point.x && point.x <= x + width + tolerance && y - tolerance <= point.y &&
           point.y <= y + height + tolerance;
  }
};

}  // namespace primavera
