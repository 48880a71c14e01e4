/*
 * Checks the geometry of lines before they are drawn: splitting into dashes, flattening curves,
 * and reducing horizontal and vertical lines to boxes or to pieces inside a bound. The last two
 * return true when they have dealt with the line, even if nothing of it is left to draw. They
 * return false, with an empty result, when the line must be drawn another way.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/path_geometry.h"

namespace platform::draw {
namespace {

TEST(DashSegments, PatternRunsOnAcrossVertices) {
  // 10 pixels right, then 10 down, under 6 on, 3 off.
  const std::vector<DevicePoint> points = {{0, 0}, {10, 0}, {10, 10}};
  // The pattern repeats every 9 pixels over a path of 20, which gives dashes at 0 to 6, 9 to 15
  // and 18 to 20. The second is split at the corner, hence four segments; the last is cut off by
  // the end of the path.
  const auto segments = DashSegments(points, MakeDashPattern({6, 3}));
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_FLOAT_EQ(segments[0].from.x, 0);
  EXPECT_FLOAT_EQ(segments[0].to.x, 6);
  // The second dash starts at 9 and turns the corner: 1 pixel before it, 5 after.
  EXPECT_FLOAT_EQ(segments[1].from.x, 9);
  EXPECT_FLOAT_EQ(segments[1].to.x, 10);
  EXPECT_FLOAT_EQ(segments[2].from.y, 0);
  EXPECT_FLOAT_EQ(segments[2].to.y, 5);
  EXPECT_FLOAT_EQ(segments[3].from.y, 8);
  EXPECT_FLOAT_EQ(segments[3].to.y, 10);
}

TEST(DashSegments, SolidAndZeroPatternsGiveTheLinesThemselves) {
  const std::vector<DevicePoint> points = {{0, 0}, {5, 0}, {5, 5}};
  EXPECT_EQ(DashSegments(points, {}).size(), 2u);
  // A pattern of total length 0 would never advance along the line, so it counts as solid.
  EXPECT_EQ(DashSegments(points, MakeDashPattern({0, 0})).size(), 2u);
  EXPECT_TRUE(DashSegments(std::vector<DevicePoint>{{1, 1}}, MakeDashPattern({1, 1})).empty());
}

TEST(DashSegments, HugeLinesStayBounded) {
  const std::vector<DevicePoint> points = {{-4000000, 0}, {4000000, 0}};
  // 8000000 pixels at one on and one off would give 4000000 dashes; the third argument stops the
  // result at 1000.
  EXPECT_EQ(DashSegments(points, MakeDashPattern({1, 1}), 1000).size(), 1000u);
}

TEST(FlattenBezier, RunsFromStartToEnd) {
  const std::vector<DevicePoint> p = {{0, 0}, {30, 0}, {30, 40}, {60, 40}};
  // The span has a fixed size of four, so the vector behind it must hold exactly four points.
  const auto line = FlattenBezier(std::span<const DevicePoint, 4>(p.data(), 4));
  ASSERT_GE(line.size(), 10u);
  EXPECT_EQ(line.front(), (DevicePoint{0, 0}));
  EXPECT_EQ(line.back(), (DevicePoint{60, 40}));
  const std::vector<DevicePoint> dot = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
  // A curve with no extent still gives its start and its end, never fewer than two points.
  EXPECT_EQ(FlattenBezier(std::span<const DevicePoint, 4>(dot.data(), 4)).size(), 2u);
}

// One line, the bound it is cut to, and the boxes expected in the order of its segments.
struct CoverCase {
  const char* what;
  std::vector<DevicePoint> points;
  DeviceRect bound;
  std::vector<CoverBox> boxes;
};

// The stroke is one pixel wide, half a pixel to each side: a line at y 5 covers 4.5 to 5.5. At a
// corner both boxes reach half a pixel past the vertex, so they overlap there. Box edges run from
// low to high even for a line drawn upwards.
TEST(RectilinearLineCover, BoxesAreTheAreaTheStrokeCovers) {
  const DeviceRect page{0, 0, 100, 100};
  const std::vector<CoverCase> cases = {
      {"horizontal, flat ends", {{10, 5}, {20, 5}}, page, {{10, 4.5, 20, 5.5}}},
      {"vertical, drawn upwards", {{7, 30}, {7, 10}}, page, {{6.5, 10, 7.5, 30}}},
      {"a corner is squared off on both sides",
       {{10, 5}, {20, 5}, {20, 15}},
       page,
       {{10, 4.5, 20.5, 5.5}, {19.5, 4.5, 20.5, 15}}},
      {"repeated points join the segments around them",
       {{20, 15}, {20, 5}, {20, 5}, {10, 5}},
       page,
       {{19.5, 5 - 0.5, 20.5, 15}, {10, 4.5, 20.5, 5.5}}},
      {"straight on needs nothing more", {{0, 5}, {10, 5}, {20, 5}}, page, {{0, 4.5, 10, 5.5}, {10, 4.5, 20, 5.5}}},
      {"cut to the bound", {{-50, 40}, {150, 40}}, {5, 0, 60, 40}, {{5, 39.5, 60, 40}}},
      {"outside the bound", {{10, 80}, {20, 80}}, {0, 0, 100, 50}, {}},
      {"a single point draws nothing", {{3, 3}, {3, 3}}, page, {}},
  };
  for (const CoverCase& c : cases) {
    std::vector<CoverBox> boxes;
    EXPECT_TRUE(RectilinearLineCover(c.points, c.bound, boxes)) << c.what;
    EXPECT_EQ(boxes, c.boxes) << c.what;
  }
}

// One slanted segment rejects the whole line; no box is left over from the horizontal one before
// it.
TEST(RectilinearLineCover, SlantedLinesAreLeftToTheStroke) {
  std::vector<CoverBox> boxes;
  const std::vector<DevicePoint> points = {{0, 0}, {10, 0}, {20, 10}};
  EXPECT_FALSE(RectilinearLineCover(points, {0, 0, 100, 100}, boxes));
  EXPECT_TRUE(boxes.empty());
}

// Each piece holds the distance along the uncut line at which it starts, then its points.
struct CutCase {
  const char* what;
  std::vector<DevicePoint> points;
  DeviceRect bound;
  std::vector<LinePiece> pieces;
};

// Distances count the parts outside too, which is what a dash pattern needs to stay in step. The
// line that leaves and returns runs 15 up, 20 across and 10 down before it is inside again, so its
// second piece starts at 45. Unlike boxes, pieces keep the direction of drawing.
TEST(CutRectilinearLine, PiecesAreTheRunsInsideWithWhereTheyStart) {
  const DeviceRect page{0, 0, 100, 100};
  const std::vector<CutCase> cases = {
      {"inside stays whole", {{10, 5}, {20, 5}, {20, 15}}, page, {{0, {{10, 5}, {20, 5}, {20, 15}}}}},
      {"cut where it comes in", {{-10, 5}, {20, 5}}, page, {{10, {{0, 5}, {20, 5}}}}},
      {"cut where it goes out, upwards", {{7, 30}, {7, -20}}, page, {{0, {{7, 30}, {7, 0}}}}},
      {"out and back in again",
       {{10, 5}, {10, -10}, {30, -10}, {30, 5}},
       page,
       {{0, {{10, 5}, {10, 0}}}, {45, {{30, 0}, {30, 5}}}}},
      {"corners inside keep their join", {{-4, 50}, {50, 50}, {50, 120}}, page, {{4, {{0, 50}, {50, 50}, {50, 100}}}}},
      {"repeated points", {{5, 5}, {5, 5}, {5, 9}}, page, {{0, {{5, 5}, {5, 9}}}}},
      {"ending on the bound", {{0, 5}, {100, 5}}, page, {{0, {{0, 5}, {100, 5}}}}},
      {"outside", {{10, 80}, {20, 80}}, {0, 0, 100, 50}, {}},
      {"a single point", {{3, 3}, {3, 3}}, page, {}},
  };
  for (const CutCase& c : cases) {
    std::vector<LinePiece> pieces;
    EXPECT_TRUE(CutRectilinearLine(c.points, c.bound, pieces)) << c.what;
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
}

TEST(CutRectilinearLine, SlantsAndCutsAlongTheWidthAreLeftToTheClip) {
  // The second line runs along the bound's lower edge, so its stroke from 39.5 to 40.5 is half
  // outside. A box can be made thinner to fit, but a piece of line keeps its full width.
  const std::vector<std::vector<DevicePoint>> lines = {{{0, 0}, {10, 0}, {20, 10}}, {{-5, 40}, {50, 40}}};
  for (const auto& line : lines) {
    std::vector<LinePiece> pieces;
    EXPECT_FALSE(CutRectilinearLine(line, {0, 0, 100, 40}, pieces));
    EXPECT_TRUE(pieces.empty());
  }
}

}  // namespace
}  // namespace platform::draw
