// Long texts drawn by the wxWidgets surface into a bitmap, as on the screen
// and as on paper. Needs a display (xvfb-run).

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/draw/wx/wx_surface.h"
#include "support/wx_toolkit.h"

// The toolkit is the one of this binary's environment (screen_text_gui_test.cpp).

namespace platform::draw {
namespace {

// A cell's text of any length stays inside its cell, on the screen and on
// paper: Pango counts widths in 32 bits, and the whole of a text some
// millions of pixels wide came back 0 wide, was taken to fit and was drawn
// over the cells beside it. Cut with an ellipsis, it shows what its first
// thousand characters show.
struct LongTextCase {
  const char* name;
  unsigned flags;
  bool as_its_start;  // draws as its first thousand characters do
  size_t longest = 1'000'000;  // a text centred whole is shaped whole
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class LongCellText : public ::testing::TestWithParam<std::tuple<LongTextCase, bool>> {
 protected:
  static constexpr DeviceRect kCell{100, 20, 250, 40};

  static wxImage Drawn(std::wstring_view text, unsigned flags, bool paper) {
    wxBitmap bitmap(400, 60, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      wxGraphicsContext* gc = dc.GetGraphicsContext();
      if (paper && gc) gc->DisableOffset();  // as on paper
      WxSurface surface(dc, nullptr, paper);
      surface.DrawText(text, {.face = L"Calibri", .height = 15}, kCell, primavera::MakeColour(0, 0, 0), flags);
    }
    return bitmap.ConvertToImage();
  }
};

TEST_P(LongCellText, StaysInsideItsCell) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const auto& [c, paper] = GetParam();
  std::wstring name;
  // Whole, a text as wide as these is counted past 32 bits.
  for (const size_t length : {size_t{400'000}, size_t{1'000'000}}) {
    if (length > c.longest) break;
    while (name.size() < length) name += L"Install long name ";
    name.resize(length);
    const wxImage image = Drawn(name, c.flags, paper);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        const bool inked = image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
        (kCell.Contains({x, y}) ? inside : outside) += inked;
      }
    EXPECT_GT(inside, 50) << length;
    EXPECT_EQ(outside, 0) << length;
    if (c.as_its_start) {
      const wxImage start = Drawn(std::wstring_view(name).substr(0, 1000), c.flags, paper);
      EXPECT_EQ(std::memcmp(image.GetData(), start.GetData(), size_t{400} * 60 * 3), 0) << length;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LongCellText,
    ::testing::Combine(
        ::testing::Values(LongTextCase{"TableCell", kTextSingleLine | kTextVCentre | kTextEndEllipsis, true},
                          LongTextCase{"RightWithEllipsis", kTextSingleLine | kTextRight | kTextEndEllipsis, true},
                          LongTextCase{"CentredWithEllipsis", kTextSingleLine | kTextCentre | kTextEndEllipsis, true},
                          LongTextCase{"LeftClipped", kTextSingleLine | kTextVCentre, true},
                          LongTextCase{"CentredClipped", kTextSingleLine | kTextCentre, false, 400'000}),
        ::testing::Bool()),
    [](const auto& param) {
      return std::string(std::get<0>(param.param).name) + (std::get<1>(param.param) ? "OnPaper" : "OnScreen");
    });

}  // namespace
}  // namespace platform::draw
