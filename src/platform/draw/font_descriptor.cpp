/*
 * Keeps a font's plain fields and its logical-font record in step. The constructor and
 * UpdateLogFont derive the whole record from the fields, while SetHeight and SetBold patch just
 * the entry they affect. Code that writes another public field directly has to call UpdateLogFont
 * before the record shows it.
 */
#include "platform/draw/font_descriptor.h"

#include <algorithm>
#include <climits>

namespace primavera {

namespace {

// Degrees to tenths, saturated: an absurd angle must not overflow.
int32_t TenthsOfDegree(int32_t degrees) {
  // The product is formed in 64 bits, so 45 gives 450 and 300000000 is held at 2147483647 instead
  // of overflowing.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{degrees} * 10, INT32_MIN, INT32_MAX));
}

}  // namespace

FontDescriptor::FontDescriptor(RgbaColour colour_, int32_t height_, const std::wstring& faceName_)
    : colour(colour_), height(height_), faceName(faceName_) {
  UpdateLogFont();
}

std::unique_ptr<FontDescriptor> FontDescriptor::Create(RgbaColour colour, int32_t height,
                                                       const std::wstring& faceName) {
  return std::make_unique<FontDescriptor>(colour, height, faceName);
}

void FontDescriptor::UpdateLogFont() {
  logFont.lfHeight = height;
  logFont.lfWidth = 0;
  logFont.lfEscapement = TenthsOfDegree(escapement);
  logFont.lfOrientation = TenthsOfDegree(orientation);
  logFont.lfWeight = bold != 0 ? 700 : 400;
  logFont.lfItalic = italic == 1 ? 1 : 0;
  logFont.lfUnderline = underline == 1 ? 1 : 0;
  logFont.lfStrikeOut = strikeOut == 1 ? 1 : 0;
  logFont.lfCharSet = 1;
  logFont.lfOutPrecision = 0;
  logFont.lfClipPrecision = 0;
  logFont.lfQuality = 6;
  logFont.lfPitchAndFamily = 0x20;
  // At most 31 characters are copied. Zeroing the whole array first keeps the name terminated and
  // leaves no tail of a longer earlier name.
  const size_t n = std::min<size_t>(faceName.size(), LogFont::kFaceSize - 1);
  std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), L'\0');
  std::copy_n(faceName.begin(), n, logFont.lfFaceName);
}

void FontDescriptor::SetHeight(int32_t newHeight) {
  height = newHeight;
  logFont.lfHeight = newHeight;
  changed = 0;
}

void FontDescriptor::SetBold() {
  bold = 1;
  logFont.lfWeight = 700;
  changed = 0;
}

}  // namespace primavera
