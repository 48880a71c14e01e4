// The widths a dialog's grid gives its columns when they would need more
// room than it has: the widening for their titles goes first, the most
// widened column's first, then the columns the user only reads narrow by
// their shares, down to half, and past that every column.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "uikit/kit_grid.h"

namespace primavera::uikit {
namespace {

TEST(KitColumns, ColumnsNeedingMoreThanTheRoomGiveBackTheirWideningFirst) {
  struct Case {
    const char* what;
    std::vector<int> own, wanted;
    int room;
    std::vector<int> widths;
    std::vector<bool> edited = {};
  };
  const Case cases[] = {
      {"room for all", {190, 50, 100, 100}, {190, 57, 100, 152}, 500, {190, 57, 100, 152}},
      {"room to spare, no widening", {100, 100}, {100, 100}, 300, {100, 100}},
      {"the most widened gives back first", {190, 50, 100, 100}, {190, 57, 100, 152}, 480, {190, 57, 100, 133}},
      {"then both widened alike", {100, 100, 100}, {100, 130, 160}, 340, {100, 120, 120}},
      {"all widening given back", {190, 50, 100, 100}, {190, 57, 100, 152}, 440, {190, 50, 100, 100}},
      {"then in proportion to their own", {200, 100, 100}, {200, 150, 100}, 200, {100, 50, 50}},
      {"a long description gives way first",
       {40, 120, 330, 170, 75},
       {40, 120, 700, 170, 75},
       900,
       {40, 120, 495, 170, 75},
       {false, false, false, true, true}},
      {"the read columns narrow, the edited stay whole",
       {70, 200, 120, 120, 150},
       {70, 200, 120, 120, 150},
       600,
       {70, 200, 120, 94, 116},
       {true, true, true, false, false}},
      {"each read column by its share", {100, 100, 300, 100}, {100, 100, 300, 100}, 500, {75, 100, 225, 100},
       {false, true, false, true}},
      {"past half of the read widths, every column", {100, 200, 100}, {100, 200, 100}, 200, {50, 100, 50},
       {true, false, true}},
  };
  for (const Case& c : cases) {
    const std::vector<int> widths = ColumnsWithin(c.own, c.wanted, c.room, c.edited);
    EXPECT_EQ(widths, c.widths) << c.what;
    EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), c.room) << c.what;
  }
}

}  // namespace
}  // namespace primavera::uikit
