/*
 * Drives ViewCanvas without a display: a Pass binds the canvas to a RecordingSurface, the drawing
 * calls leave primitives there, and the tests read them back. The shared fixture scrolls by (3,
 * 4), so content coordinates arrive reduced by 3 and 4 unless a test sets other offsets. Tests
 * clear the surface between steps, because the helper that returns the single primitive expects
 * exactly one. The main rules under test are how coordinates become device pixels, when a clip
 * counts, which pen a kind selects, how links are routed, and what happens to values no device can
 * hold.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/recording_surface.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using platform::draw::DashPattern;
using platform::draw::MakeDashPattern;
using platform::draw::DevicePoint;
using platform::draw::DeviceRect;
using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Default constructed and thus 0 by 0, which the canvas reads as no clip at all.
const FloatRect kNoClip;

// The surface and the canvas are declared before the pass, so they exist when it binds them and
// outlive it when it lets go. Keep that order.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : pass_(canvas_, surface_) { canvas_.SetOffsets(3, 4); }

  const std::vector<RecordedPrimitive>& Drawn() const { return surface_.Primitives(); }
  // Needs at least one recorded primitive, because back() on an empty vector is undefined. The
  // reference points into the surface's own list, so read it before the next Clear or drawing
  // call.
  const RecordedPrimitive& Only() const {
    EXPECT_EQ(Drawn().size(), 1u);
    return Drawn().back();
  }

  RecordingSurface surface_;
  ViewCanvas canvas_;
  ViewCanvas::Pass pass_;
  std::unique_ptr<FontDescriptor> font_ = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
};

// The surface is bound only while the Pass lives, whereas offsets set during it stay with the
// canvas. Drawing or measuring afterwards is allowed and has no effect.
TEST(ViewCanvasPass, BindsTheSurfaceOnlyForThePass) {
  RecordingSurface surface;
  ViewCanvas canvas;
  auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  {
    ViewCanvas::Pass pass(canvas, surface);
    canvas.SetOffsets(10, 20);
    EXPECT_TRUE(canvas.HasDevice());
    canvas.FillRect({0, 0, 5, 5}, ColourRed(), {});
  }
  // After the pass nothing is drawn, nothing is measured and fonts stay as they are.
  EXPECT_FALSE(canvas.HasDevice());
  EXPECT_EQ(canvas.GetHorizontalOffset(), 10);  // mouse handling still reads the scroll position
  canvas.FillRect({0, 0, 5, 5}, ColourRed(), {});
  canvas.DrawText(L"x", *font, {0, 0, 50, 20}, ColourBlack(), 36);
  canvas.DrawBezierLink({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1, 0, ColourBlack(), 1);
  const FloatPoint size = canvas.MeasureText(L"abc", *font);
  EXPECT_EQ(size.x, 0);
  EXPECT_EQ(size.y, 0);
  // The font still counts as changed, because the DrawText call without a surface did not apply
  // it; a real draw brings the flag to 0.
  EXPECT_EQ(font->changed, 1);
  EXPECT_EQ(font->height, 14);
  // The one primitive is the rectangle drawn inside the pass.
  EXPECT_EQ(surface.Primitives().size(), 1u);
}

// Ending the inner pass restores the surface that was bound before it rather than leaving the
// canvas without one, so each surface receives exactly one rectangle.
TEST(ViewCanvasPass, NestedPassGivesTheOuterSurfaceBack) {
  RecordingSurface screen, image;
  ViewCanvas canvas;
  ViewCanvas::Pass outer(canvas, screen);
  {
    ViewCanvas::Pass inner(canvas, image);
    canvas.FillRect({0, 0, 1, 1}, ColourRed(), {});
  }
  canvas.FillRect({0, 0, 1, 1}, ColourRed(), {});
  EXPECT_EQ(image.Primitives().size(), 1u);
  EXPECT_EQ(screen.Primitives().size(), 1u);
}

TEST_F(CanvasTest, ShapesTruncateThenTakeTheOffsetsOff) {
  canvas_.FillRect({10.7f, 20.9f, 30.6f, 5.5f}, ColourRed(), kNoClip);
  // Position and size are truncated separately: left is 10 - 3 = 7, and right is 7 + 30 = 37
  // because the width 30.6 has already become 30. Text rectangles round differently.
  EXPECT_EQ(Only().rect, (DeviceRect{7, 16, 37, 21}));
  EXPECT_EQ(Only().fill, ColourRed());
  EXPECT_FALSE(Only().clip);
  // Truncation goes toward zero: -2.5 becomes -2 before the offset.
  surface_.Clear();
  canvas_.FillRect({-2.5f, -0.5f, 4.9f, 1.9f}, ColourRed(), kNoClip);
  // The top edge -0.5 becomes 0 and then -4; the size 4.9 by 1.9 becomes 4 by 1, which gives right
  // -1 and bottom -3.
  EXPECT_EQ(Only().rect, (DeviceRect{-5, -4, -1, -3}));
}

TEST_F(CanvasTest, TextRectanglesTakeTheOffsetsOffThenTruncate) {
  canvas_.DrawText(L"a", *font_, {10.7f, 20.9f, 30.6f, 5.5f}, ColourBlack(), 36);
  // Here the fractions survive until the end: the right edge is 10.7 - 3 + 30.6 = 38.3, hence 38,
  // where a filled shape of the same size would end at 37. The bottom is 20.9 - 4 + 5.5 = 22.4,
  // hence 22.
  EXPECT_EQ(Only().rect, (DeviceRect{7, 16, 38, 22}));
  surface_.Clear();
  canvas_.DrawText(L"a", *font_, {-2.5f, 0, 1, 1}, ColourBlack(), 36);
  // The left edge is -2.5 - 3 = -5.5, and truncation toward zero makes it -5, where rounding down
  // would give -6.
  EXPECT_EQ(Only().rect.left, -5);
}

// Smooth primitives only have the offsets taken off: 10.75 - 3 stays 7.75, and the stroke width
// stays 1.5. An outline comes out as a closed stroke and a filled polygon as a fill of its own
// kind.
TEST_F(CanvasTest, SmoothPrimitivesKeepFractions) {
  canvas_.DrawSmoothLine({10.75f, 20.5f}, {0.25f, 4}, 1.5f, ColourGrey50());
  const RecordedPrimitive& p = Only();
  EXPECT_EQ(p.kind, Kind::kSmoothStroke);
  ASSERT_EQ(p.smoothPoints.size(), 2u);
  EXPECT_FLOAT_EQ(p.smoothPoints[0].x, 7.75f);
  EXPECT_FLOAT_EQ(p.smoothPoints[0].y, 16.5f);
  EXPECT_FLOAT_EQ(p.smoothPoints[1].x, -2.75f);
  EXPECT_FLOAT_EQ(p.width, 1.5f);
  EXPECT_FALSE(p.closed);
  surface_.Clear();
  canvas_.DrawPolygonSmooth({{3, 4}, {13, 4}, {8, 14}}, 2, ColourRed());
  EXPECT_TRUE(Only().closed);
  surface_.Clear();
  canvas_.FillPolygonSmooth({{3, 4}, {13, 4}, {8, 14}}, ColourRed());
  EXPECT_EQ(Only().kind, Kind::kSmoothFill);
}

TEST_F(CanvasTest, ClipOfZeroByZeroMeansNone) {
  // The position (50, 50) does not matter: a clip counts as absent when both its width and its
  // height are 0.
  canvas_.FillRect({0, 0, 10, 10}, ColourRed(), FloatRect(50, 50, 0, 0));
  EXPECT_FALSE(Only().clip);
  surface_.Clear();
  canvas_.FrameRect({0, 0, 10, 10}, 1, ColourRed(), FloatRect(13, 14, 0, 5));
  // With only the width at 0 the clip is real but empty, and it is still handed to the surface. It
  // is taken off again after the call, so the depth returns to 0.
  EXPECT_EQ(Only().clip, (DeviceRect{10, 10, 10, 15}));
  EXPECT_EQ(surface_.ClipDepth(), 0u);
}

TEST_F(CanvasTest, RemovingAClipBringsBackTheClipSetBefore) {
  surface_.PushClip({0, 0, 100, 100});
  canvas_.FillRect({0, 0, 10, 10}, ColourRed(), FloatRect(3, 4, 20, 20));
  canvas_.DrawPolyline({{0, 0}, {500, 500}}, ColourRed(), kNoClip);
  ASSERT_EQ(Drawn().size(), 2u);
  // The canvas takes its offsets off the clip too: (3, 4) becomes (0, 0).
  EXPECT_EQ(Drawn()[0].clip, (DeviceRect{0, 0, 20, 20}));
  // The second call has no clip of its own and so falls under the one pushed by the test, which
  // the canvas must leave in place.
  EXPECT_EQ(Drawn()[1].clip, (DeviceRect{0, 0, 100, 100}));
  EXPECT_EQ(surface_.ClipDepth(), 1u);
}

// A NaN in the clip must not pass for the 0 by 0 case, which would draw unclipped. The shape is
// left out and no clip stays behind on the surface.
TEST_F(CanvasTest, ANaNClipDrawsNothing) {
  canvas_.FillRect({0, 0, 10, 10}, ColourRed(), FloatRect(0, 0, kNaN, 0));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(surface_.ClipDepth(), 0u);
}

// One row of the pen table: the family selects the drawing call, and the kind is the number passed
// to it.
struct PenCase {
  const char* name;
  int family;  // 0 line, 1 Bezier link, 2 relationship line
  int kind;
  DashPattern dashes;
  bool geometric;
};

class PenKinds : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenKinds, DashPatternOfEachPrimitive) {
  const PenCase& c = GetParam();
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  switch (c.family) {
    case 0:
      canvas.DrawLine({0, 0}, {100, 0}, c.kind, 1, ColourGrey100());
      break;
    case 1:
      canvas.DrawBezierLink({{0, 0}, {30, 0}, {30, 40}, {60, 40}}, 1, c.kind, ColourGrey100(), 1);
      break;
    default:
      canvas.DrawRelationshipLine({0, 0}, {100, 50}, 1, c.kind, ColourGrey100(), 1);
      break;
  }
  ASSERT_FALSE(surface.Primitives().empty());
  // The first primitive is the line itself, since arrowheads and dots are recorded after it.
  const RecordedPrimitive& line = surface.Primitives().front();
  ASSERT_TRUE(line.pen);
  EXPECT_EQ(line.pen->dashes, c.dashes);
  EXPECT_EQ(line.pen->width, 1);
  EXPECT_EQ(line.pen->geometric, c.geometric);
  EXPECT_EQ(line.pen->colour, ColourGrey100());
}

// Kinds outside 0 to 4 fall back to a solid pen instead of failing. Kind 2 depends on the family:
// dashes of 3 and 3 for lines and Bezier links, but 1 and 1 for relationship lines, which are also
// the only ones with a pen that is not geometric. The names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PenKinds,
    ::testing::Values(PenCase{"Line0", 0, 0, {}, true}, PenCase{"Line1", 0, 1, MakeDashPattern({18, 6}), true},
                      PenCase{"Line2", 0, 2, MakeDashPattern({3, 3}), true},
                      PenCase{"Line3", 0, 3, MakeDashPattern({9, 6, 3, 6}), true},
                      PenCase{"Line4", 0, 4, MakeDashPattern({9, 3, 3, 3, 3, 3}), true},
                      PenCase{"LineUnknown", 0, 7, {}, true}, PenCase{"LineNegative", 0, -1, {}, true},
                      PenCase{"Bezier0", 1, 0, {}, true}, PenCase{"Bezier2", 1, 2, MakeDashPattern({3, 3}), true},
                      PenCase{"Bezier4", 1, 4, MakeDashPattern({9, 3, 3, 3, 3, 3}), true},
                      PenCase{"Relationship0", 2, 0, {}, false},
                      PenCase{"Relationship1", 2, 1, MakeDashPattern({18, 6}), false},
                      PenCase{"Relationship2", 2, 2, MakeDashPattern({1, 1}), false},
                      PenCase{"Relationship3", 2, 3, MakeDashPattern({9, 6, 3, 6}), false},
                      PenCase{"RelationshipUnknown", 2, 9, {}, false}),
    [](const ::testing::TestParamInfo<PenCase>& param) { return std::string(param.param.name); });

// A width of 2.9 becomes 2. Zero, negative and NaN widths draw nothing at all, rather than falling
// back to a hairline.
TEST_F(CanvasTest, LineWidthIsTruncatedAndNothingIsDrawnBelowOne) {
  canvas_.DrawLine({0, 0}, {10, 0}, 0, 2.9f, ColourRed());
  EXPECT_EQ(Only().pen->width, 2);
  EXPECT_EQ(Only().points, (std::vector<DevicePoint>{{-3, -4}, {7, -4}}));
  surface_.Clear();
  canvas_.DrawLine({0, 0}, {10, 0}, 0, 0, ColourRed());
  canvas_.DrawLine({0, 0}, {10, 0}, 0, -1, ColourRed());
  canvas_.DrawLine({0, 0}, {10, 0}, 0, kNaN, ColourRed());
  EXPECT_TRUE(Drawn().empty());
}

// Widths 4 and 1 record the same frame, so the width does not thicken or grow it; 0 suppresses the
// call.
TEST_F(CanvasTest, FrameWidthOnlyDecidesWhetherToDraw) {
  canvas_.FrameRect({3, 4, 10, 10}, 4, ColourRed(), kNoClip);
  canvas_.FrameRect({3, 4, 10, 10}, 1, ColourRed(), kNoClip);
  canvas_.FrameRect({3, 4, 10, 10}, 0, ColourRed(), kNoClip);
  ASSERT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(Drawn()[0].rect, Drawn()[1].rect);
  EXPECT_EQ(Drawn()[0].kind, Kind::kFrameRect);
}

TEST_F(CanvasTest, PolygonsAndRoundRectangles) {
  canvas_.FillPolygon({{3, 4}, {13, 4}, {8, 9.9f}}, ColourGrey50(), kNoClip);
  // The last vertex shows the truncation: 9.9 becomes 9, and 9 - 4 = 5.
  EXPECT_EQ(Only().points, (std::vector<DevicePoint>{{0, 0}, {10, 0}, {5, 5}}));
  EXPECT_EQ(Only().pen, platform::draw::DevicePen());  // outlined with the device's own pen
  surface_.Clear();
  canvas_.DrawPolyline({{3, 4}, {13, 4}}, ColourGrey50(), kNoClip);
  EXPECT_EQ(Only().pen->width, 1);
  EXPECT_TRUE(Only().pen->dashes.IsSolid());
  surface_.Clear();
  surface_.PushClip({0, 0, 5, 5});
  canvas_.FillRoundRectFixed({3, 4, 20, 20}, ColourGreen());
  // The fixed variant has a corner of 10 by 10 that the caller cannot choose; the general one
  // below takes it as an argument and truncates 6.8 to 6.
  EXPECT_EQ(Only().corner, (platform::draw::DeviceSize{10, 10}));
  EXPECT_EQ(Only().fill, ColourGreen());
  EXPECT_EQ(Only().pen->colour, ColourGreen());
  surface_.PopClip();
  surface_.Clear();
  canvas_.FillRoundRect({3, 4, 20, 20}, ColourGreen(), 6.8f, kNoClip);
  EXPECT_EQ(Only().corner, (platform::draw::DeviceSize{6, 6}));
  surface_.Clear();
  canvas_.DrawRoundRect({3, 4, 20, 20}, ColourGreen(), 2.5f, 4, FloatRect(0, 0, 10, 10));
  // The outline variant has no fill. Its width 2.5 becomes 2, and its clip loses the offsets like
  // any other rectangle.
  EXPECT_FALSE(Only().fill);
  EXPECT_EQ(Only().pen->width, 2);
  EXPECT_EQ(Only().clip, (DeviceRect{-3, -4, 7, 6}));
}

TEST_F(CanvasTest, BitmapsCopyUnscaledOrStretchTheirSource) {
  canvas_.DrawBitmap(176, {10.5f, 20.5f, 14.9f, 14.2f});
  EXPECT_EQ(Only().bitmapId, 176);
  EXPECT_EQ(Only().rect, (DeviceRect{7, 16, 21, 30}));
  // An unscaled copy takes its source size from the truncated target, 14.9 by 14.2 becoming 14 by
  // 14, so the source and target sizes agree.
  EXPECT_EQ(Only().source, (platform::draw::DeviceSize{14, 14}));
  surface_.Clear();
  canvas_.DrawBitmapStretched(326, {3, 4, 24, 24}, {16.7f, 16});
  EXPECT_EQ(Only().rect, (DeviceRect{0, 0, 24, 24}));
  // When stretching, the source size is an argument of its own and is truncated by itself: 16.7
  // becomes 16, while the target stays 24 by 24.
  EXPECT_EQ(Only().source, (platform::draw::DeviceSize{16, 16}));
}

TEST_F(CanvasTest, DrawTextAddsNoPrefixAndScalesTheFontForTheCallOnly) {
  font_->scaleFactor = 1.5f;
  canvas_.DrawText(L"R&D", *font_, {3, 4, 100, 20}, ColourWhite(), 36);
  const RecordedPrimitive& p = Only();
  // The canvas adds the 0x800 bit to the caller's flags so that the ampersand in R&D is drawn as
  // it is and not taken as a shortcut mark.
  EXPECT_EQ(p.flags, 36u | 0x800u);
  // The scaled height 14 * 1.5 = 21 reaches the surface, but the font object must have its height
  // of 14 back afterwards; otherwise every further call would scale it again.
  EXPECT_EQ(p.font.height, 21);
  EXPECT_EQ(p.font.face, L"Calibri");
  EXPECT_EQ(p.fill, ColourWhite());
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0].text, L"R&D");
  EXPECT_EQ(font_->height, 14);
  EXPECT_EQ(font_->logFont.lfHeight, 14);
  EXPECT_EQ(font_->changed, 0);
  surface_.Clear();
  canvas_.DrawText(L"", *font_, {3, 4, 100, 20}, ColourWhite(), 36);
  // An empty text and the flag 0x400, which only measures, both leave nothing on the surface.
  canvas_.DrawText(L"measured only", *font_, {3, 4, 100, 20}, ColourWhite(), 0x400);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(CanvasTest, TextInFontColourAndStyles) {
  font_->colour = ColourRed();
  font_->SetBold();
  font_->italic = 1;
  // The italic member is written directly, so the record used for drawing is brought up to date
  // before the text is drawn.
  font_->UpdateLogFont();
  canvas_.DrawTextInFontColour(L"x", *font_, {3, 4, 100, 20}, 262180);
  EXPECT_EQ(Only().fill, ColourRed());
  EXPECT_TRUE(Only().font.bold);
  EXPECT_TRUE(Only().font.italic);
  EXPECT_EQ(Only().flags, 262180u | 0x800u);
}

TEST_F(CanvasTest, VerticalTextIsTurnedCentredAndKeepsPrefixes) {
  canvas_.DrawVerticalText(L"R&D", *font_, {10.5f, 20, 30, 100}, ColourBlack());
  const RecordedPrimitive& p = Only();
  // Unlike DrawText, this call does not add the 0x800 bit, so the ampersand is consumed as a
  // prefix and R&D is recorded as RD.
  EXPECT_EQ(p.flags, 37u);
  // The escapement counts tenths of a degree, so 900 is a quarter turn. It applies to this call
  // only, and the last two checks see it back at 0.
  EXPECT_EQ(p.font.escapement, 900);
  // The rectangle is not merely shifted by the offsets: 10.5 - 3 = 7.5 would give left 7, but the
  // result is 12, so it moves 5 to the right. The bottom is 146, which is 30 below 20 - 4 + 100 =
  // 116.
  EXPECT_EQ(p.rect, (DeviceRect{12, 16, 42, 146}));
  EXPECT_EQ(p.lines[0].text, L"RD");
  EXPECT_EQ(font_->escapement, 0);
  EXPECT_EQ(font_->logFont.lfEscapement, 0);
}

TEST_F(CanvasTest, MeasuringText) {
  const FloatPoint one = canvas_.MeasureText(L"abcd", *font_);
  // With this font the recording surface counts 7 pixels per character and 14 per line, so four
  // characters make 28 and the results do not depend on installed fonts.
  EXPECT_EQ(one.x, 28);
  EXPECT_EQ(one.y, 14);
  EXPECT_EQ(canvas_.MeasureText(L"", *font_).x, 0);
  const FloatPoint wrapped = canvas_.MeasureWrappedText(L"aaa bbb ccc", *font_, {3, 4, 50, 10});
  // The whole text would need 77 pixels and only 50 are there, so it breaks after the second word:
  // 7 characters make 49, and two lines make 28.
  EXPECT_EQ(wrapped.x, 49);
  EXPECT_EQ(wrapped.y, 28);
  const FloatPoint none = canvas_.MeasureWrappedText(L"", *font_, {3, 4, 50, 10});
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
  EXPECT_TRUE(Drawn().empty());
}

// Relationship lines with no offsets and scale 1.5: stub 18, half a row 13.
class RelationshipLines : public ::testing::Test {
 protected:
  RelationshipLines() : pass_(canvas_, surface_) {}

  // Draws one relationship and returns the vertices of its line, or an empty list when nothing was
  // drawn. A drawn relationship must consist of two primitives, the line and then the arrowhead.
  std::vector<DevicePoint> Line(FloatPoint p, FloatPoint s, int type) {
    surface_.Clear();
    canvas_.DrawRelationshipLine(p, s, type, 0, ColourGrey50(), 1.5f);
    if (surface_.Primitives().empty()) return {};
    EXPECT_EQ(surface_.Primitives().size(), 2u);
    return surface_.Primitives().front().points;
  }
  // Reads the last primitive, so it belongs after a Line call that drew something.
  std::vector<DevicePoint> Head() const { return surface_.Primitives().back().points; }

  RecordingSurface surface_;
  ViewCanvas canvas_;
  ViewCanvas::Pass pass_;
};

// At the limit the stub before the successor starts at 118 - 18 = 100, right under the
// predecessor, so two vertices coincide but the line keeps its five. The check after it moves the
// successor half a pixel further and gets the other route.
TEST_F(RelationshipLines, FinishToStartDropsHalfARowUnlessTheSuccessorIsFarRight) {
  // 18 pixels right (12 x s) or less: five vertices, first down by 13.
  EXPECT_EQ(Line({100, 50}, {118, 80}, 1),
            (std::vector<DevicePoint>{{100, 50}, {100, 63}, {100, 63}, {100, 80}, {118, 80}}));
  // The successor is higher, so the first step goes up: 80 - 13 = 67. The line then passes left of
  // the successor, at 60 - 18 = 42, to enter it from the left.
  EXPECT_EQ(Line({100, 80}, {60, 50}, 1),
            (std::vector<DevicePoint>{{100, 80}, {100, 67}, {42, 67}, {42, 50}, {60, 50}}));
  // Further right: four vertices.
  EXPECT_EQ(Line({100, 50}, {118.5f, 80}, 1),
            (std::vector<DevicePoint>{{100, 50}, {100, 50}, {100, 80}, {118, 80}}));
  EXPECT_EQ(Line({100, 50}, {200, 80}, 1),
            (std::vector<DevicePoint>{{100, 50}, {182, 50}, {182, 80}, {200, 80}}));
  // Arrowhead into the successor's start, from the left: tip 2s, base 7s back, 3s up and down.
  EXPECT_EQ(Head(), (std::vector<DevicePoint>{{197, 80}, {189, 75}, {189, 84}}));
}

TEST_F(RelationshipLines, StartToFinishAlwaysHasFiveVertices) {
  // The line enters the successor's finish from the right, so the stub lies at 300 + 18 = 318
  // however far away the successor is; a successor on the left gets the same five vertices.
  EXPECT_EQ(Line({100, 50}, {300, 80}, 2),
            (std::vector<DevicePoint>{{100, 50}, {100, 63}, {318, 63}, {318, 80}, {300, 80}}));
  EXPECT_EQ(Line({100, 50}, {20, 80}, 2).size(), 5u);
  // Arrowhead into the successor's finish, from the right.
  EXPECT_EQ(Head(), (std::vector<DevicePoint>{{23, 80}, {30, 75}, {30, 84}}));
}

TEST_F(RelationshipLines, FinishToFinishAndStartToStart) {
  // The vertical part runs at the predecessor when that is far enough right: 150 is beyond 100 +
  // 18 = 118, so three vertices do. From 110 it must first go out to 118, which adds a fourth.
  EXPECT_EQ(Line({150, 50}, {100, 80}, 0), (std::vector<DevicePoint>{{150, 50}, {150, 80}, {100, 80}}));
  EXPECT_EQ(Line({110, 50}, {100, 80}, 0),
            (std::vector<DevicePoint>{{110, 50}, {118, 50}, {118, 80}, {100, 80}}));
  // The mirror image, with the stub on the left: 150 - 18 = 132 lies right of 100, so the line
  // drops straight down, while 110 - 18 = 92 forces a detour to the left.
  EXPECT_EQ(Line({100, 50}, {150, 80}, 3), (std::vector<DevicePoint>{{100, 50}, {100, 80}, {150, 80}}));
  EXPECT_EQ(Line({100, 50}, {110, 80}, 3),
            (std::vector<DevicePoint>{{100, 50}, {92, 50}, {92, 80}, {110, 80}}));
  // An unknown relationship type draws neither line nor arrowhead.
  EXPECT_TRUE(Line({100, 50}, {110, 80}, 4).empty());
}

TEST_F(RelationshipLines, OffsetsComeOffBeforeTheArrowheadIsTruncated) {
  canvas_.SetOffsets(10, 20);
  // Only the arrowhead matters here, so the returned vertices are ignored. Its base lies at 90.6 -
  // 10.5 = 80.1, hence 80.
  Line({0, 0}, {100.6f, 50.6f}, 1);
  // x' = 90.6: 90.6 - 3 = 87.6 -> 87; y' = 30.6: 30.6 -/+ 4.5 -> 26, 35; tip y trunc(50.6) - 20 = 30.
  EXPECT_EQ(Head(), (std::vector<DevicePoint>{{87, 30}, {80, 26}, {80, 35}}));
}

// Three or five points draw nothing, not even the dot. Four points give the curve, the arrowhead
// and the dot, in that order.
TEST_F(CanvasTest, BezierLinksNeedExactlyFourPoints) {
  canvas_.DrawBezierLink({{0, 0}, {1, 1}, {2, 2}}, 1, 0, ColourBlack(), 1);
  canvas_.DrawBezierLink({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, 1, 0, ColourBlack(), 1);
  EXPECT_TRUE(Drawn().empty());
  canvas_.SetOffsets(0, 0);
  // With scale 2 and the end at (70, 50), the tip lies at 70 + 14 = 84 and the base at 70 - 2 =
  // 68, spread by 8 to either side. The arrowhead's outline takes the dashes of the curve.
  canvas_.DrawBezierLink({{10, 10}, {40, 10}, {40, 50}, {70, 50}}, 1, 2, ColourRed(), 2);
  ASSERT_EQ(Drawn().size(), 3u);
  EXPECT_EQ(Drawn()[0].kind, Kind::kBezier);
  EXPECT_EQ(Drawn()[0].points.size(), 4u);
  // Finish-to-start points right: tip 7s ahead, base s behind, 4s up and down.
  EXPECT_EQ(Drawn()[1].points, (std::vector<DevicePoint>{{84, 50}, {68, 42}, {68, 58}}));
  EXPECT_EQ(Drawn()[1].pen->dashes, MakeDashPattern({3, 3}));
  // The start dot.
  EXPECT_EQ(Drawn()[2].kind, Kind::kEllipse);
  // The dot is 10 pixels wide and is not centred on the start point (10, 10): it begins 6 to the
  // left and 4 above.
  EXPECT_EQ(Drawn()[2].rect, (DeviceRect{4, 6, 14, 16}));
  surface_.Clear();
  canvas_.DrawBezierLink({{10, 10}, {40, 10}, {40, 50}, {70, 50}}, 0, 0, ColourRed(), 1);
  // Type 0 points left, and its arrowhead is no mirror image of the other: the tip lies 8 before
  // the end and the base exactly on it.
  EXPECT_EQ(Drawn()[1].points, (std::vector<DevicePoint>{{62, 50}, {70, 46}, {70, 54}}));
  surface_.Clear();
  canvas_.DrawBezierLink({{10, 10}, {40, 10}, {40, 50}, {70, 50}}, 6, 0, ColourRed(), 1);
  ASSERT_EQ(Drawn().size(), 2u);  // no arrowhead for an unknown type, the dot stays
  EXPECT_EQ(Drawn()[1].kind, Kind::kEllipse);
}

TEST_F(CanvasTest, HatchedFills) {
  // Style 100 is no hatch but a plain fill, and it uses the hatch colour, not the background.
  canvas_.FillRectHatched({3, 4, 10, 10}, ColourWhite(), ColourRed(), 100);
  EXPECT_EQ(Only().kind, Kind::kFillRect);
  EXPECT_EQ(Only().fill, ColourRed());
  surface_.Clear();
  canvas_.FillRectHatched({3, 4, 10, 10}, ColourWhite(), ColourRed(), 52);
  EXPECT_EQ(Only().kind, Kind::kHatchedFill);
  EXPECT_EQ(Only().hatchStyle, 52);
  EXPECT_EQ(Only().back, ColourWhite());
  EXPECT_EQ(Only().rect, (DeviceRect{0, 0, 10, 10}));
  surface_.Clear();
  // The hatch styles end at 52. The neighbour 53 and a negative style draw nothing, so a wrong
  // style does not turn into a plain fill.
  canvas_.FillRectHatched({3, 4, 10, 10}, ColourWhite(), ColourRed(), 53);
  canvas_.FillRectHatched({3, 4, 10, 10}, ColourWhite(), ColourRed(), -1);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(CanvasTest, CoordinatesOutsideAnyDeviceAreClampedOrSkipped) {
  // Coordinates are held within 4194304 on either side of zero. The value is a power of two that a
  // float holds exactly, so the comparisons at the end can be exact.
  constexpr int kLimit = 1 << 22;
  canvas_.FillRect({-1e7f, 5, kInf, 1e20f}, ColourRed(), kNoClip);
  EXPECT_EQ(Only().rect, (DeviceRect{-kLimit, 1, kLimit, kLimit}));
  surface_.Clear();
  // A huge offset does not overflow either.
  canvas_.SetOffsets(-2147483647 - 1, 2147483647);
  canvas_.FillRect({3e9f, -3e9f, 10, 10}, ColourRed(), kNoClip);
  // 3e9 plus the offset of about 2.1e9 is far beyond an int, so the limit must apply before the
  // conversion. Both edges end up on it, and the empty rectangle is still recorded.
  EXPECT_EQ(Only().rect, (DeviceRect{kLimit, -kLimit, kLimit, -kLimit}));
  canvas_.SetOffsets(0, 0);
  surface_.Clear();
  // NaN anywhere leaves the primitive out.
  canvas_.FillRect({kNaN, 0, 10, 10}, ColourRed(), kNoClip);
  canvas_.DrawLine({0, 0}, {kNaN, 1}, 0, 1, ColourRed());
  canvas_.FillPolygon({{0, 0}, {1, kNaN}, {2, 2}}, ColourRed(), kNoClip);
  canvas_.DrawText(L"x", *font_, {0, kNaN, 10, 10}, ColourRed(), 36);
  canvas_.DrawRelationshipLine({0, 0}, {kNaN, 0}, 1, 0, ColourRed(), 1);
  // A NaN scale counts as well, although both points are fine, because the stubs and the arrowhead
  // are computed from it.
  canvas_.DrawRelationshipLine({0, 0}, {10, 0}, 1, 0, ColourRed(), kNaN);
  // NaN wins over infinity: a point with both is left out, while a purely infinite one is clamped,
  // as the last call shows.
  canvas_.DrawSmoothLine({0, 0}, {kInf, kNaN}, 1, ColourRed());
  canvas_.FillRectHatched({0, 0, kNaN, 1}, ColourRed(), ColourRed(), 3);
  // The scale factor of the font is checked as well, since the text height is computed from it.
  // This comes last among the NaN cases because the font keeps the value.
  font_->scaleFactor = kNaN;
  canvas_.DrawText(L"x", *font_, {0, 0, 10, 10}, ColourRed(), 36);
  EXPECT_TRUE(Drawn().empty());
  // Infinite smooth points are clamped.
  canvas_.DrawSmoothLine({0, 0}, {kInf, -kInf}, 1, ColourRed());
  EXPECT_EQ(Only().smoothPoints[1].x, float(kLimit));
  EXPECT_EQ(Only().smoothPoints[1].y, -float(kLimit));
}

}  // namespace
}  // namespace primavera::view
