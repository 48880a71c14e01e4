#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/recording_surface.h"
#include "platform/draw/text_layout.h"

namespace platform::draw {
namespace {

// 7 pixels a character, 14 a line: the recording surface's model at height 14.
class SevenBy14 : public TextMetrics {
 public:
  int LineHeight() const override { return 14; }
  int Width(std::wstring_view text) const override { return 7 * static_cast<int>(text.size()); }
};

struct FlagCase {
  const char* name;
  unsigned flags;
  std::wstring text;
  DeviceRect rect;
  std::vector<std::wstring> lines;
  int x;  // of the first line
  int y;
};

class TextFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(TextFlags, PlaceTheLinesAsDrawnText) {
  const FlagCase& c = GetParam();
  const TextLayout layout = LayoutText(c.text, c.flags, c.rect, SevenBy14());
  ASSERT_EQ(layout.lines.size(), c.lines.size());
  for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(layout.lines[i].text, c.lines[i]) << i;
  EXPECT_EQ(layout.lines[0].x, c.x);
  EXPECT_EQ(layout.lines[0].y, c.y);
}

constexpr unsigned kNoPrefix = kTextNoPrefix;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFlags,
    ::testing::Values(
        // Cells: left, centre, right, all single line and vertically centred.
        FlagCase{"Left36", 36 | kNoPrefix, L"abcd", {10, 0, 110, 20}, {L"abcd"}, 10, 3},
        FlagCase{"Centre37", 37 | kNoPrefix, L"abcd", {10, 0, 110, 20}, {L"abcd"}, 46, 3},
        FlagCase{"Right38", 38 | kNoPrefix, L"abcd", {10, 0, 110, 20}, {L"abcd"}, 82, 3},
        FlagCase{"Bottom", kTextSingleLine | kTextBottom, L"ab", {0, 0, 50, 30}, {L"ab"}, 0, 16},
        // Header captions: word ellipsis, single line, top.
        FlagCase{"CaptionEllipsis", 262176 | kNoPrefix, L"Activity Name", {0, 5, 60, 25}, {L"Activ..."}, 0, 5},
        FlagCase{"CaptionFits", 262176 | kNoPrefix, L"Name", {0, 5, 60, 25}, {L"Name"}, 0, 5},
        FlagCase{"CaptionCentredEllipsis", 262177 | kNoPrefix, L"Activity Name", {0, 5, 60, 25}, {L"Activ..."}, 2, 5},
        // Band titles: word ellipsis, single line, vertically centred.
        FlagCase{"Band", 262180 | kNoPrefix, L"WBS 1.2.3 Long", {0, 0, 50, 24}, {L"WBS ..."}, 0, 5},
        FlagCase{"EndEllipsis", kTextSingleLine | kTextEndEllipsis, L"abcdefgh", {0, 0, 40, 14}, {L"ab..."}, 0, 0},
        // Single line turns line breaks into spaces.
        FlagCase{"SingleLineBreaks", kTextSingleLine | kNoPrefix, L"a\r\nb", {0, 0, 100, 14}, {L"a  b"}, 0, 0},
        // Multi-line: breaks kept, vertical centring does not apply.
        FlagCase{"MultiLine", kTextVCentre | kNoPrefix, L"one\r\ntwo", {0, 0, 100, 100}, {L"one", L"two"}, 0, 0},
        // Word break wraps at spaces; a long word stays whole.
        FlagCase{"WordBreak", kTextWordBreak | kNoPrefix, L"aaa bbb ccc", {0, 0, 50, 100}, {L"aaa bbb", L"ccc"}, 0, 0},
        FlagCase{"LongWord", kTextWordBreak | kNoPrefix, L"a bbbbbbbbbb c", {0, 0, 30, 100}, {L"a", L"bbbbbbbbbb", L"c"}, 0, 0},
        // Ideographs and kana break between characters; closing marks stay
        // with the character before them, opening ones with the one after;
        // Hangul is written with blanks and breaks at them only.
        FlagCase{"Ideographs", kTextWordBreak | kNoPrefix, L"\u6f22\u5b57\u6f22\u5b57\u3002\u304b\u306a", {0, 0, 30, 100},
                 {L"\u6f22\u5b57\u6f22", L"\u5b57\u3002\u304b\u306a"}, 0, 0},
        FlagCase{"IdeographsAfterLatin", kTextWordBreak | kNoPrefix, L"ab \u6f22\u5b57\uff08ab\uff09", {0, 0, 40, 100},
                 {L"ab \u6f22\u5b57", L"\uff08ab\uff09"}, 0, 0},
        FlagCase{"Hangul", kTextWordBreak | kNoPrefix, L"\ud55c\uad6d\uc5b4\ud14d\uc2a4\ud2b8 \ud55c", {0, 0, 30, 100},
                 {L"\ud55c\uad6d\uc5b4\ud14d\uc2a4\ud2b8", L"\ud55c"}, 0, 0},
        FlagCase{"WordBreakEllipsis", kTextWordBreak | kTextWordEllipsis | kNoPrefix, L"a bbbbbbbbbb", {0, 0, 40, 100}, {L"a", L"bb..."}, 0, 0},
        // Prefixes: without "no prefix" one ampersand goes, two show one.
        FlagCase{"Prefix", kTextSingleLine, L"&Save && go", {0, 0, 200, 14}, {L"Save & go"}, 0, 0},
        FlagCase{"NoPrefix", kTextSingleLine | kNoPrefix, L"R&D", {0, 0, 200, 14}, {L"R&D"}, 0, 0}),
    [](const ::testing::TestParamInfo<FlagCase>& param) { return std::string(param.param.name); });

TEST(TextLayout, CalculatedRectangleOfWrappedText) {
  const TextLayout layout =
      LayoutText(L"aaa bbb ccc", kTextCalcRect | kTextWordBreak | kTextNoPrefix, {5, 10, 55, 20}, SevenBy14());
  EXPECT_EQ(layout.bounds, (DeviceRect{5, 10, 5 + 49, 10 + 28}));
}

TEST(TextLayout, NoClipLetsTextRunOutside) {
  EXPECT_TRUE(LayoutText(L"x", kTextSingleLine, {0, 0, 1, 1}, SevenBy14()).clipped);
  EXPECT_FALSE(LayoutText(L"x", kTextSingleLine | kTextNoClip, {0, 0, 1, 1}, SevenBy14()).clipped);
}

TEST(RecordingSurface, FixedTextModelAndClipStack) {
  RecordingSurface surface;
  const FontSpec font{L"Calibri", 14};
  EXPECT_EQ(surface.MeasureText(L"abc", font), (DeviceSize{21, 14}));
  EXPECT_EQ(surface.MeasureText(L"", font), (DeviceSize{0, 14}));
  surface.PushClip({0, 0, 100, 100});
  surface.PushClip({50, 50, 200, 200});
  EXPECT_EQ(surface.CurrentClip(), (DeviceRect{50, 50, 100, 100}));
  surface.PopClip();
  EXPECT_EQ(surface.CurrentClip(), (DeviceRect{0, 0, 100, 100}));
  surface.PopClip();
  surface.PopClip();  // one too many is harmless
  EXPECT_FALSE(surface.CurrentClip());
}

}  // namespace
}  // namespace platform::draw
