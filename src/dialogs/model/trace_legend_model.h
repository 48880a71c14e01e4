#pragma once
// The trace-logic legend: the six box styles of the trace-logic diagram,
// each drawn as an empty sample box with the caption of every item in its
// place, and the style the user picks. Apply makes it the box-style
// setting the diagram draws by.

#include <cstdint>
#include <vector>

namespace primavera::dialogs {

struct LegendRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct LegendLine {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct LegendCaption {
  int32_t text_id = 0;
  // The cell, already narrowed by the side margins.
  LegendRect cell;
};

// What the preview draws for one style: a rounded box (fill, separators,
// captions, outline), all in pixels.
struct LegendDrawing {
  LegendRect box;
  int corner = 0;
  std::vector<LegendLine> lines;
  std::vector<LegendCaption> captions;
  int caption_height = 0;
};

class TraceLegendModel {
 public:
  static constexpr int kStyleCount = 6;
  // The list texts of the styles, in style order.
  static constexpr int32_t kStyleTexts[kStyleCount] = {57640, 50662, 4199, 2840, 4195, 4198};

  // Starts from the box-style setting.
  explicit TraceLegendModel(float zoom);

  int Style() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  // The sample box of a style at zoom 1: width and height; 0 x 0 outside 0..5.
  static LegendRect BoxSize(int style);
  // The drawing of the current style centred in `preview`; empty outside 0..5.
  LegendDrawing Draw(const LegendRect& preview) const;
  // The caption font's height in pixels.
  int CaptionHeight() const;

  void Apply() const;

 private:
  float zoom_;
  int style_;
};

}  // namespace primavera::dialogs
