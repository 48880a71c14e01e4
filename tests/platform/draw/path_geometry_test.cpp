#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/path_geometry.h"

namespace platform::draw {
namespace {

TEST(DashSegments, PatternRunsOnAcrossVertices) {
  // 10 pixels right, then 10 down, under 6 on, 3 off.
  const std::vector<DevicePoint> points = {{0, 0}, {10, 0}, {10, 10}};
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
  EXPECT_EQ(DashSegments(points, MakeDashPattern({0, 0})).size(), 2u);
  EXPECT_TRUE(DashSegments(std::vector<DevicePoint>{{1, 1}}, MakeDashPattern({1, 1})).empty());
}

TEST(DashSegments, HugeLinesStayBounded) {
  const std::vector<DevicePoint> points = {{-4000000, 0}, {4000000, 0}};
  EXPECT_EQ(DashSegments(points, MakeDashPattern({1, 1}), 1000).size(), 1000u);
}

TEST(FlattenBezier, RunsFromStartToEnd) {
  const std::vector<DevicePoint> p = {{0, 0}, {30, 0}, {30, 40}, {60, 40}};
  const auto line = FlattenBezier(std::span<const DevicePoint, 4>(p.data(), 4));
  ASSERT_GE(line.size(), 10u);
  EXPECT_EQ(line.front(), (DevicePoint{0, 0}));
  EXPECT_EQ(line.back(), (DevicePoint{60, 40}));
  const std::vector<DevicePoint> dot = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
  EXPECT_EQ(FlattenBezier(std::span<const DevicePoint, 4>(dot.data(), 4)).size(), 2u);
}

}  // namespace
}  // namespace platform::draw
