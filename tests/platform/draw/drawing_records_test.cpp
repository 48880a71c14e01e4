/*
 * Checks the plain records drawing works with: colours, float rectangles, font descriptions, face
 * names and hatch patterns. Most tests build a value and compare its fields or conversions with
 * fixed numbers, without drawing. Face selection is different, as the chosen language is kept
 * between calls and changes what later lookups return.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/draw/drawing_records.h"
#include "platform/draw/font_descriptor.h"
#include "platform/draw/font_faces.h"
#include "platform/draw/hatch_patterns.h"

namespace primavera {
namespace {

TEST(RgbaColour, ColorrefKeepsChannelsAndDropsTheTopByte) {
  // A COLORREF holds red in its lowest byte, then green, then blue. The top byte 0xAA is dropped,
  // and alpha becomes 255 whatever it was.
  const RgbaColour c = MakeColourFromColorref(0xAAFF8040);
  EXPECT_EQ(c.red, 0x40);
  EXPECT_EQ(c.green, 0x80);
  EXPECT_EQ(c.blue, 0xFF);
  EXPECT_EQ(c.alpha, 255);
  EXPECT_EQ(ColourToColorref(c), 0x00FF8040u);
  EXPECT_EQ(CopyColour(c), c);
}

TEST(RgbaColour, SelectionBlueAsColorrefAndArgb) {
  // Red 0x33, green 0x99 and blue 0xFF: a COLORREF puts blue highest, ARGB puts red above blue and
  // adds the alpha.
  EXPECT_EQ(ColourToColorref(ColourSelectionBlue()), 0x00FF9933u);
  EXPECT_EQ(ColourToArgb(ColourSelectionBlue()), 0xFF3399FFu);
  EXPECT_EQ(ColourToArgb(ColourBlack()), 0xFF000000u);
}

TEST(FloatRect, ContainsIsTheClosedRectangleWidenedByTheTolerance) {
  // The arguments are left, top, width and height, so the right edge is 40 and the bottom 60. With
  // tolerance 2 the point (42, 18) is still on the border.
  const FloatRect r(10, 20, 30, 40);
  EXPECT_TRUE(r.Contains({10, 20}, 0));
  EXPECT_TRUE(r.Contains({40, 60}, 0));
  EXPECT_FALSE(r.Contains({40.01f, 60}, 0));
  EXPECT_TRUE(r.Contains({42, 18}, 2));
  EXPECT_FALSE(r.Contains({42.5f, 30}, 2));
  // Comparisons with NaN are false, so no tolerance, however large, may let such a point in.
  EXPECT_FALSE(r.Contains({std::numeric_limits<float>::quiet_NaN(), 30}, 100));
}

TEST(FloatRect, PointsOfTheRectangle) {
  // A negative width is kept, not normalised: the rectangle runs from x 10 to -20, with its centre
  // at 10 - 15 = -5.
  const FloatRect r(10, 20, -30, 40);
  EXPECT_LT(r.GetCentre().x, 10);
  EXPECT_FLOAT_EQ(r.GetCentre().x, -5);
  EXPECT_FLOAT_EQ(r.GetRightCentre().y, 40);
  EXPECT_FLOAT_EQ(r.GetBottomLeft().y, 60);
  EXPECT_FLOAT_EQ(r.GetTopCentre().x, -5);
}

TEST(FontDescriptor, LogFontFollowsTheFlagsAsDeviceFontsReadThem) {
  FontDescriptor font(ColourBlack(), 14, L"Calibri");
  EXPECT_EQ(font.changed, 1);
  EXPECT_EQ(font.logFont.lfHeight, 14);
  EXPECT_EQ(font.logFont.lfWeight, 400);
  EXPECT_EQ(font.logFont.lfQuality, 6);
  EXPECT_EQ(font.logFont.lfPitchAndFamily, 0x20);
  EXPECT_EQ(std::wstring(font.logFont.lfFaceName), L"Calibri");

  font.italic = 2;  // only 1 makes italic
  font.bold = 2;    // any non-zero makes bold
  font.underline = 1;
  font.escapement = 90;
  // Fields set directly do not reach logFont until this call. The escapement goes from degrees to
  // tenths of a degree, 90 to 900.
  font.UpdateLogFont();
  EXPECT_EQ(font.logFont.lfItalic, 0);
  EXPECT_EQ(font.logFont.lfWeight, 700);
  EXPECT_EQ(font.logFont.lfUnderline, 1);
  EXPECT_EQ(font.logFont.lfEscapement, 900);

  // SetHeight needs no UpdateLogFont after it; logFont has the new height at once.
  font.SetHeight(20);
  EXPECT_EQ(font.logFont.lfHeight, 20);
  EXPECT_EQ(font.changed, 0);
}

TEST(FontDescriptor, FaceNameIsCutToThirtyOneCharacters) {
  // lfFaceName has room for 32 characters including the closing zero, so 31 remain; faceName keeps
  // the full 40.
  const std::wstring face(40, L'x');
  const auto font = FontDescriptor::Create(ColourBlack(), 10, face);
  EXPECT_EQ(std::wstring(font->logFont.lfFaceName), face.substr(0, 31));
  EXPECT_EQ(font->faceName, face);
}

TEST(FontFaces, CalibriIsDrawnWithCarlito) {
  EXPECT_EQ(platform::draw::DeviceFaceName(L"Calibri"), L"Carlito");
  EXPECT_EQ(platform::draw::DeviceFaceName(L"calibri"), L"Carlito");
  EXPECT_EQ(platform::draw::DeviceFaceName(L"DejaVu Sans"), L"DejaVu Sans");
  // The Chinese, Japanese and Korean interfaces draw in a face that has their glyphs.
  const std::pair<int, const wchar_t*> languages[] = {
      {6, L"Noto Sans CJK SC"}, {7, L"Noto Sans CJK JP"}, {9, L"Noto Sans CJK KR"}, {8, L"Carlito"}, {1, L"Carlito"}};
  // The selection outlives this test. The list ends with language 1, which leaves Calibri drawn
  // with Carlito again.
  for (const auto& [number, face] : languages) {
    platform::draw::SelectFacesForLanguage(number);
    EXPECT_EQ(platform::draw::DeviceFaceName(L"Calibri"), face) << number;
    EXPECT_EQ(platform::draw::DeviceFaceName(L"Arial"), L"Arial");
  }
}

TEST(HatchPatterns, FiftyThreeStylesRepeatingEveryEightPixels) {
  using namespace platform::draw;
  EXPECT_TRUE(IsHatchStyle(0));
  EXPECT_TRUE(IsHatchStyle(52));
  EXPECT_FALSE(IsHatchStyle(53));
  EXPECT_FALSE(IsHatchStyle(-1));
  EXPECT_FALSE(IsHatchStyle(100));
  const HatchPattern& horizontal = HatchPatternOf(0);
  EXPECT_TRUE(HatchPixelSet(horizontal, 3, 0));
  // Negative positions wrap upwards: -8 falls on row 0 and -5 on column 3. The remainder operator
  // alone would give a negative column.
  EXPECT_TRUE(HatchPixelSet(horizontal, -5, -8));
  EXPECT_FALSE(HatchPixelSet(horizontal, 3, 1));
  const HatchPattern& vertical = HatchPatternOf(1);
  EXPECT_TRUE(HatchPixelSet(vertical, 16, 5));
  EXPECT_FALSE(HatchPixelSet(vertical, 15, 5));
  // Every style but the densest ones leaves some back colour, and none is empty.
  for (int s = 0; s < kHatchStyleCount; ++s) {
    int set = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) set += HatchPixelSet(HatchPatternOf(s), x, y);
    EXPECT_GT(set, 0) << s;
    EXPECT_LT(set, 64) << s;
  }
}

}  // namespace
}  // namespace primavera
