/*
 * Draws a report's title and description and picks the description's font height. DrawHeading
 * paints the title first, then passes the same rectangle and the unscaled multiplier to
 * DescriptionFontHeight and draws the description in the size it answers.
 */
#include "views/reports/report_heading.h"

#include "platform/draw/font_descriptor.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

constexpr int32_t kTitleHeight = 16;
constexpr RgbaColour kCaptionColour = MakeColour(31, 73, 125);
constexpr RgbaColour kDescriptionColour = MakeColour(64, 64, 64);

}  // namespace

int32_t DescriptionFontHeight(ViewCanvas& canvas, const std::wstring& description, const FloatRect& rect,
                              int32_t multiplier) {
  const FloatRect inner{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
  // Sizes are tried from large to small and the first fit wins; when even 6 does not fit, this
  // starting value stays.
  int32_t size = 6;
  for (int32_t height = 18; height >= 6; --height) {
    FontDescriptor font(kDescriptionColour, height, L"Calibri");
    if (canvas.MeasureWrappedText(description, font, inner).y < inner.height) {
      size = height;
      break;
    }
  }
  // Size 12 gives 24 with a multiplier of 2, and stays 12 with zero or a negative one.
  return size * (multiplier > 0 ? multiplier : 1);
}

void DrawHeading(ViewCanvas& canvas, const FloatRect& title_rect, const FloatRect& description_rect,
                 const std::wstring& title, const std::wstring& description, int32_t multiplier) {
  using namespace platform::draw;
  const int32_t scale = multiplier > 0 ? multiplier : 1;
  FontDescriptor title_font(kCaptionColour, kTitleHeight * scale, L"Calibri");
  title_font.SetBold();
  canvas.DrawText(title, title_font, title_rect, kCaptionColour, kTextSingleLine | kTextBottom | kTextEndEllipsis);
  if (description.empty()) return;
  FontDescriptor font(kDescriptionColour, DescriptionFontHeight(canvas, description, description_rect, multiplier),
                      L"Calibri");
  canvas.DrawText(description, font, description_rect, kDescriptionColour, kTextWordBreak);
}

}  // namespace primavera::view
