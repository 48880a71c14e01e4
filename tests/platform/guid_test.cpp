/*
 * Makes a hundred ids, checks the fixed bits of each, then that no two are alike.
 */
#include "platform/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace platform {
namespace {

TEST(Guid, NewIdsAreRandomVersionFourAndDistinct) {
  std::set<std::tuple<uint32_t, uint16_t, uint16_t, std::array<uint8_t, 8>>> seen;
  for (int i = 0; i < 100; ++i) {
    Guid id;
    ASSERT_TRUE(CreateGuid(id));
    EXPECT_EQ(id.data3 >> 12, 4);
    // The top two bits must be binary 10, so this byte runs from 0x80 to 0xBF.
    EXPECT_EQ(id.data4[0] & 0xC0, 0x80);
    seen.emplace(id.data1, id.data2, id.data3, id.data4);
  }
  // The set drops a repeated id, so one duplicate would leave 99.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace platform
