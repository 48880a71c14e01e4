#pragma once
// One font of a pane: face, cell height, style flags and text colour, kept in
// step with a Windows-style logical-font record that the drawing backends read.
// A pane owns its descriptors (FontDescriptor::Create hands out ownership).
// The canvas reads a descriptor for the length of one drawing call and clears
// its changed flag; a descriptor must not be used by two drawing calls at once.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/drawing_records.h"

namespace primavera {

// The logical-font fields the drawing code uses, with their usual meaning:
// heights in pixels (positive: cell height), angles in tenths of a degree,
// weight 400 normal and 700 bold.
struct LogFont {
  static constexpr int kFaceSize = 32;  // 31 characters and the terminating zero

  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 400;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  wchar_t lfFaceName[kFaceSize] = {};
};

class FontDescriptor {
 public:
  FontDescriptor(RgbaColour colour, int32_t height, const std::wstring& faceName);
  static std::unique_ptr<FontDescriptor> Create(RgbaColour colour, int32_t height, const std::wstring& faceName);

  // Refills the logical font from the fields below.
  void UpdateLogFont();
  RgbaColour GetColour() const { return colour; }
  void SetHeight(int32_t newHeight);
  void SetBold();

  LogFont logFont;
  RgbaColour colour;
  // Only the value 1 makes the font italic, underlined or struck out; any
  // non-zero bold value makes it bold.
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t bold = 0;
  int32_t height = 0;
  std::wstring faceName;
  int32_t escapement = 0;   // whole degrees
  int32_t orientation = 0;  // whole degrees
  // The canvas multiplies the height by it each time it makes a device font.
  float scaleFactor = 1.0f;
  // Set by the constructor, cleared by the setters and by every drawing call
  // that makes a device font from the descriptor.
  uint8_t changed = 1;
};

}  // namespace primavera
