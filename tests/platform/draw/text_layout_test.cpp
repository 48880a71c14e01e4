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

// 7 pixels a character, counting the characters measured.
class CountingSevenBy14 : public SevenBy14 {
 public:
  int Width(std::wstring_view text) const override {
    measured += text.size();
    return SevenBy14::Width(text);
  }
  mutable size_t measured = 0;
};

struct LongLineCase {
  const char* name;
  unsigned flags;
  // Laid out as the text's first thousand characters are; else the line
  // keeps a piece wider than the rectangle from the text's start (or end).
  bool as_its_start;
  bool from_end = false;
};

void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

class LongLine : public ::testing::TestWithParam<LongLineCase> {};

// A line of 400,000 characters in a cell is measured only as far as the
// cell reaches: shaping costs each character measured, and the whole of so
// long a line is wider than a toolkit counts.
TEST_P(LongLine, IsMeasuredOnlyAsFarAsItsRectangleReaches) {
  const LongLineCase& c = GetParam();
  std::wstring text;
  for (int i = 0; text.size() < 400'000; ++i) text += L"w" + std::to_wstring(i) + L" ";
  const DeviceRect rect{10, 0, 110, 20};
  const CountingSevenBy14 metrics;
  const TextLayout layout = LayoutText(text, c.flags, rect, metrics);
  EXPECT_LT(metrics.measured, 10'000u);
  ASSERT_EQ(layout.lines.size(), 1u);
  const LaidOutLine& line = layout.lines[0];
  if (c.as_its_start) {
    const TextLayout start = LayoutText(std::wstring_view(text).substr(0, 1000), c.flags, rect, SevenBy14());
    EXPECT_EQ(line.text, start.lines[0].text);
    EXPECT_EQ(line.x, start.lines[0].x);
    EXPECT_EQ(line.width, start.lines[0].width);
    return;
  }
  EXPECT_GT(line.width, rect.Width());
  EXPECT_EQ(line.width, SevenBy14().Width(line.text));
  if (c.from_end) {
    EXPECT_TRUE(text.ends_with(line.text));
    EXPECT_EQ(line.x + line.width, rect.right);
  } else {
    EXPECT_TRUE(text.starts_with(line.text));
    EXPECT_EQ(line.x, rect.left);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongLine,
    ::testing::Values(LongLineCase{"EndEllipsis", kTextSingleLine | kTextVCentre | kTextEndEllipsis, true},
                      LongLineCase{"WordEllipsis", kTextSingleLine | kTextWordEllipsis, true},
                      LongLineCase{"RightEllipsis", kTextSingleLine | kTextRight | kTextEndEllipsis, true},
                      LongLineCase{"CentredEllipsis", kTextSingleLine | kTextCentre | kTextEndEllipsis, true},
                      LongLineCase{"NoPrefixEllipsis", kTextSingleLine | kTextEndEllipsis | kTextNoPrefix, true},
                      LongLineCase{"Clipped", kTextSingleLine | kTextVCentre, false},
                      LongLineCase{"ClippedRight", kTextSingleLine | kTextRight, false, true}),
    [](const ::testing::TestParamInfo<LongLineCase>& param) { return std::string(param.param.name); });

// What is not cut keeps the whole line: a text let run outside, and the
// rectangle a text needs.
TEST(TextLayout, LongLinesNotCutKeepTheirWholeWidth) {
  const std::wstring text(400'000, L'x');
  for (const unsigned flags : {kTextSingleLine | kTextNoClip, kTextSingleLine | kTextCalcRect}) {
    const TextLayout layout = LayoutText(text, flags, {0, 0, 100, 20}, SevenBy14(), true);
    ASSERT_EQ(layout.lines.size(), 1u) << flags;
    EXPECT_EQ(layout.lines[0].text.size(), text.size()) << flags;
    EXPECT_EQ(layout.bounds.Width(), 7 * 400'000) << flags;
  }
}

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
