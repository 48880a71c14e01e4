// The drawn cells of the dialogs, on a recording surface: a bar's sample
// with the chart's shape geometry, a linear code's sample, and the kit's
// colour samples and push-button captions.

#include <gtest/gtest.h>

#include "platform/draw/recording_surface.h"
#include "uikit/kit_cells.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/canvas/view_canvas.h"
#include "views/charts/bar_shapes.h"

namespace primavera::dialogs {
namespace {

using platform::draw::DeviceRect;
using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

constexpr RgbaColour kBlue{51, 153, 255, 255};
constexpr RgbaColour kBlack{0, 0, 0, 255};

// Draws one bar into a cell 150 wide and 20 high and returns what was recorded. The primitives are
// read while the pass is still open, so the drawing must reach the surface at once and not when
// the pass ends.
std::vector<RecordedPrimitive> DrawBar(const view::GanttBar& bar, float zoom) {
  RecordingSurface surface;
  view::ViewCanvas canvas;
  view::ViewCanvas::Pass pass(canvas, surface);
  view::DrawBarSample(canvas, bar, FloatRect(0, 0, 150, 20), zoom);
  return surface.Primitives();
}

TEST(BarSample, ABarWithoutShapesDrawsNothing) {
  view::GanttBar bar;
  EXPECT_TRUE(DrawBar(bar, 1).empty());
}

TEST(BarSample, AMiddleBandSpansTheCellLessTenEachSide) {
  view::GanttBar bar;
  bar.middle_shape = view::GanttBarShape::Create(1, kBlue, kBlack);
  const auto drawn = DrawBar(bar, 1);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].kind, Kind::kFillRect);
  // The band runs from 0 + 10 to 150 - 10 and is 8 high from an offset of 5. The cell does not
  // grow with the zoom: at zoom 2 the band runs from 20 to 130, and from 10 to 10 + 16 = 26.
  EXPECT_EQ(drawn[0].rect, (DeviceRect{10, 5, 140, 13}));
  EXPECT_EQ(drawn[0].fill, kBlue);
  // Zoom 2 doubles the inset, the offset and the height.
  const auto zoomed = DrawBar(bar, 2);
  EXPECT_EQ(zoomed[0].rect, (DeviceRect{20, 10, 130, 26}));
}

TEST(BarSample, AStartCircleIsNinePixelsAcrossFromFourLeftOfTheAnchor) {
  view::GanttBar bar;
  bar.start_shape = view::GanttBarShape::Create(3, kBlue, kBlack);
  const auto drawn = DrawBar(bar, 1);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].kind, Kind::kRoundRect);
  // The anchor is the left inset, 10. Four to its left gives 6, and nine across gives 15; the same
  // nine pixels down from 5 give 14.
  EXPECT_EQ(drawn[0].rect, (DeviceRect{6, 5, 15, 14}));
}

TEST(BarSample, AnEndTriangleHangsFromTheRightEdge) {
  view::GanttBar bar;
  bar.end_shape = view::GanttBarShape::Create(2, kBlue, kBlack);
  const auto drawn = DrawBar(bar, 1);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].kind, Kind::kPolygon);
  // The anchor is the right inset, 150 - 10 = 140. The base reaches 4 to either side at height 5,
  // and the tip lies 8 lower at 13.
  EXPECT_EQ(drawn[0].points, (std::vector<platform::draw::DevicePoint>{{136, 5}, {140, 13}, {144, 5}}));
}

TEST(LinearCodeSample, ABlockSpansFiveToFifteenBelowTheTop) {
  view::LinearCode code;
  code.type = 2;
  RecordingSurface surface;
  view::ViewCanvas canvas;
  view::ViewCanvas::Pass pass(canvas, surface);
  view::DrawLinearCodeSample(canvas, code, FloatRect(0, 0, 100, 20), 1);
  // The block is drawn first and its frame second, so the checks below depend on the order of
  // recording.
  ASSERT_GE(surface.Primitives().size(), 2u);
  EXPECT_EQ(surface.Primitives()[0].rect, (DeviceRect{10, 5, 90, 15}));
  EXPECT_EQ(surface.Primitives()[1].kind, Kind::kFrameRect);
}

TEST(KitCells, AColourSampleIsSolidOrHatchedOnWhite) {
  RecordingSurface surface;
  uikit::PaintColourSample(surface, {0, 0, 120, 20}, RgbaColour{200, 10, 10, 128}, kBlack, uikit::kSolidFill, 1);
  ASSERT_EQ(surface.Primitives().size(), 2u);
  EXPECT_EQ(surface.Primitives()[0].kind, Kind::kFillRect);
  // The sample keeps 10 free at the left and right and 3 at the top and bottom: 120 - 10 = 110 and
  // 20 - 3 = 17.
  EXPECT_EQ(surface.Primitives()[0].rect, (DeviceRect{10, 3, 110, 17}));
  EXPECT_EQ(surface.Primitives()[1].kind, Kind::kPolyline);
  // The surface goes on collecting until it is cleared; without this, index 0 would still be the
  // solid sample.
  surface.Clear();
  uikit::PaintColourSample(surface, {0, 0, 120, 20}, RgbaColour{200, 10, 10, 128}, kBlack, 0, 1);
  EXPECT_EQ(surface.Primitives()[0].kind, Kind::kHatchedFill);
  // Style 0 is a real hatch style and does not mean solid, which has its own constant. The hatch
  // keeps the colour's alpha of 128 over an opaque white ground.
  EXPECT_EQ(surface.Primitives()[0].hatchStyle, 0);
  EXPECT_EQ(surface.Primitives()[0].back, (RgbaColour{255, 255, 255, 255}));
  EXPECT_EQ(surface.Primitives()[0].fill, (RgbaColour{200, 10, 10, 128}));
}

TEST(KitCells, AButtonIsUnderlinedAndAnIconScalesAroundTheCentre) {
  RecordingSurface surface;
  uikit::PaintButtonCaption(surface, {0, 0, 100, 20}, L"Open", kBlack);
  ASSERT_EQ(surface.Primitives().size(), 1u);
  EXPECT_TRUE(surface.Primitives()[0].font.underline);
  EXPECT_EQ(surface.Primitives()[0].font.face, L"Calibri");
  surface.Clear();
  uikit::PaintIcon(surface, {0, 0, 100, 100}, 7, {16, 16}, 6);
  ASSERT_EQ(surface.Primitives().size(), 1u);
  // The icon measures 16 * 6 = 96, which leaves (100 - 96) / 2 = 2 on each side.
  EXPECT_EQ(surface.Primitives()[0].rect, (DeviceRect{2, 2, 98, 98}));
  // A colour cell waits for the second click, while a plain button cell acts on the first.
  EXPECT_EQ(uikit::ColourButtonCell(kBlack, 1).action, uikit::CellAction::kOnSecondClick);
  EXPECT_EQ(uikit::ButtonCell(L"Go").action, uikit::CellAction::kOnClick);
}

}  // namespace
}  // namespace primavera::dialogs
