// On paper the wxWidgets surface holds figures back and writes them out of
// their order where that paints the same. Each scene is drawn twice on a
// bitmap as on paper: once as held back, once written out after every
// figure; both must come out alike to the pixel. Needs a display (xvfb-run).

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/surface.h"
#include "platform/draw/wx/wx_surface.h"
#include "support/wx_toolkit.h"

namespace platform::draw {
namespace {

// The toolkit is the one of this binary's environment (canvas_gui_test.cpp).

constexpr RgbaColour kRed = primavera::MakeColour(213, 0, 0);
constexpr RgbaColour kGreen = primavera::MakeColour(34, 177, 76);
constexpr RgbaColour kGrey = primavera::MakeColour(200, 200, 200);
constexpr RgbaColour kBlack = primavera::MakeColour(0, 0, 0);

Pen SolidPen(RgbaColour colour) { return {.colour = colour}; }
Pen DottedPen(RgbaColour colour) { return {.colour = colour, .dashes = MakeDashPattern({1, 1})}; }

// The figures of a scene on the surface, each written out at once when
// `each` is set.
class Painter {
 public:
  Painter(WxSurface& surface, bool each) : s_(surface), each_(each) {}
  void Fill(const DeviceRect& r, RgbaColour c) { s_.FillRect(r, c), Done(); }
  void Line(std::span<const DevicePoint> p, const Pen& pen) { s_.DrawPolyline(p, pen), Done(); }
  void Head(std::span<const DevicePoint> p, RgbaColour fill, const Pen& pen) { s_.DrawPolygon(p, fill, pen), Done(); }
  void Text(std::wstring_view text, const DeviceRect& r, RgbaColour c) {
    s_.DrawText(text, {.face = L"Calibri", .height = 14}, r, c, kTextSingleLine | kTextVCentre), Done();
  }
  void Clip(const DeviceRect& r) { s_.PushClip(r), Done(); }
  void Unclip() { s_.PopClip(), Done(); }

 private:
  void Done() {
    if (each_) s_.Flush();
  }
  WxSurface& s_;
  bool each_;
};

// Draws the scene at the scale as on paper.
wxImage Draw(const std::function<void(Painter&)>& scene, double scale, bool each, bool& onCairo) {
  wxBitmap bitmap(240, 160, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetUserScale(scale, scale);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    onCairo = gc && gc->GetRenderer() && gc->GetRenderer()->GetName() == wxS("cairo");
    if (gc) gc->DisableOffset();  // as on paper
    WxSurface surface(dc, nullptr, true);
    Painter painter(surface, each);
    scene(painter);
  }
  return bitmap.ConvertToImage();
}

struct Scene {
  const char* name;
  std::function<void(Painter&)> draw;
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

class PaperRunsTest : public ::testing::TestWithParam<Scene> {};

TEST_P(PaperRunsTest, HeldBackPaintsWhatDrawingInOrderPaints) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  for (const double scale : {1.0, 0.75}) {
    bool onCairo = false;
    const wxImage held = Draw(GetParam().draw, scale, false, onCairo);
    const wxImage inOrder = Draw(GetParam().draw, scale, true, onCairo);
    ASSERT_TRUE(onCairo) << "the bitmap's graphics context is not Cairo";
    size_t inked = 0, differ = 0;
    const unsigned char* a = held.GetData();
    const unsigned char* b = inOrder.GetData();
    for (int i = 0; i < held.GetWidth() * held.GetHeight() * 3; ++i) {
      if (b[i] != 255) ++inked;
      if (a[i] != b[i]) ++differ;
    }
    EXPECT_GT(inked, 0u) << "scale " << scale;
    EXPECT_EQ(differ, 0u) << "scale " << scale;
  }
}

const DevicePoint kHeadA[] = {{150, 100}, {140, 94}, {140, 106}};
const DevicePoint kHeadB[] = {{146, 100}, {156, 94}, {156, 106}};
const DevicePoint kHeadFar[] = {{40, 130}, {30, 124}, {30, 136}};
const DevicePoint kLinkA[] = {{20, 100}, {100, 100}, {100, 60}, {140, 60}};
const DevicePoint kLinkB[] = {{20, 110}, {145, 110}, {145, 100}};

INSTANTIATE_TEST_SUITE_P(
    Scenes, PaperRunsTest,
    ::testing::Values(
        Scene{"BoxesOfTwoColoursInTurn",
              [](Painter& s) {
                s.Fill({10, 10, 60, 30}, kRed);
                s.Fill({40, 20, 90, 50}, kGreen);  // over the first
                s.Fill({100, 10, 140, 30}, kRed);  // touches neither
                s.Fill({50, 25, 70, 60}, kRed);    // over the green one
                s.Fill({10, 60, 200, 61}, kGrey);
                s.Fill({60, 40, 80, 70}, kGreen);  // over the red one and the grey line
                s.Fill({10, 64, 200, 65}, kGrey);
              }},
        Scene{"TextAmongLinesAndBoxes",
              [](Painter& s) {
                s.Fill({10, 30, 200, 31}, kGrey);
                s.Fill({10, 10, 30, 50}, kRed);
                s.Text(L"Gyp Studs", {12, 14, 120, 34}, kBlack);
                s.Fill({10, 24, 200, 25}, kGrey);   // through the text
                s.Fill({10, 50, 200, 51}, kGrey);   // below it
                s.Fill({100, 10, 130, 50}, kRed);   // over it
                s.Text(L"Paint", {140, 14, 230, 48}, kGreen);
                s.Fill({10, 40, 200, 41}, kGrey);
              }},
        Scene{"TextsOfOneColourTogether",
              [](Painter& s) {
                s.Text(L"Frame", {10, 10, 80, 30}, kBlack);
                s.Fill({100, 10, 140, 30}, kRed);            // beside it
                s.Text(L"Roof", {10, 40, 80, 60}, kBlack);   // with the first, past the box
                s.Fill({10, 70, 120, 90}, kGrey);
                s.Text(L"Doors", {12, 70, 100, 90}, kBlack);  // on the grey box
                s.Text(L"Wiring", {100, 10, 200, 30}, kBlack);  // on the red box
                s.Fill({30, 40, 60, 60}, kGreen);            // over the second text
                s.Text(L"Roof", {10, 100, 80, 120}, kRed);
                s.Fill({10, 110, 200, 111}, kBlack);  // the black texts' colour, through the red one
                s.Text(L"Trim", {120, 100, 200, 120}, kBlack);
              }},
        Scene{"LinesAndArrowheads",
              [](Painter& s) {
                s.Line(kLinkA, DottedPen(kBlack));
                s.Head(kHeadA, kBlack, SolidPen(kBlack));
                s.Head(kHeadB, kRed, SolidPen(kRed));  // over the first head
                s.Line(kLinkB, SolidPen(kBlack));     // into both heads
                s.Head(kHeadA, kBlack, SolidPen(kBlack));
                s.Head(kHeadFar, kRed, DottedPen(kRed));
                s.Fill({120, 96, 160, 98}, kGreen);  // over the heads
                s.Head(kHeadFar, kBlack, SolidPen(kBlack));
              }},
        Scene{"WithinAClip",
              [](Painter& s) {
                s.Clip({20, 20, 180, 140});
                s.Fill({0, 30, 200, 31}, kGrey);
                s.Head(kHeadA, kBlack, SolidPen(kBlack));
                s.Head(kHeadFar, kBlack, SolidPen(kBlack));  // cut by the clip
                s.Fill({10, 100, 200, 101}, kGrey);
                s.Unclip();
                s.Fill({0, 34, 200, 35}, kGrey);
              }}),
    [](const ::testing::TestParamInfo<Scene>& scene) { return std::string(scene.param.name); });

}  // namespace
}  // namespace platform::draw
