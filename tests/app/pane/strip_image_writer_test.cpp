// Chart images written tile by tile: the tiles cover the image exactly, a
// failed tile or an unwritable place reports failure and leaves what was
// there, and the PNG holds every tile's pixels in place.

#include "app/pane/strip_image_writer.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/temp_folder.h"

namespace primavera::app {
namespace {

// A full row takes 300000 bytes, so 64 MiB admits bands of at most 223 rows; here the byte limit,
// not 4096, decides the height. The running x and y prove that tiles follow each other without gap
// or overlap.
TEST(PlanImageTiles, CoversTheImageInBandsOfTilesNoLargerThanTheLimit) {
  const auto bands = PlanImageTiles(100000, 40000, 4096, int64_t{64} << 20);
  int64_t area = 0;
  int32_t y = 0;
  for (const auto& band : bands) {
    int32_t x = 0;
    for (const ImageTile& tile : band) {
      EXPECT_EQ(tile.x, x);
      EXPECT_EQ(tile.y, y);
      EXPECT_LE(tile.width, 4096);
      EXPECT_LE(tile.height, 4096);
      // The limit applies to the whole band across the image, not to one tile. The 64-bit factor
      // keeps the product from overflowing should a band come out too high.
      EXPECT_LE(int64_t{100000} * tile.height * 3, int64_t{64} << 20);
      area += int64_t{tile.width} * tile.height;
      x += tile.width;
    }
    EXPECT_EQ(x, 100000);
    y += band.front().height;
  }
  EXPECT_EQ(y, 40000);
  // Only the first tile's height moves y on, so a shorter tile later in the band would show up
  // here. The area, 4000000000, does not fit in 32 bits.
  EXPECT_EQ(area, int64_t{100000} * 40000);
  EXPECT_TRUE(PlanImageTiles(0, 10).empty());
  EXPECT_TRUE(PlanImageTiles(10, -1).empty());
}

// Reads a PNG back as RGB rows.
bool ReadPng(const std::filesystem::path& path, int& width, int& height, std::vector<uint8_t>& rgb) {
  // libpng needs the structure zeroed and its version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format is chosen after the header is read and before the size is computed, because
  // PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGB;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

// The byte limit admits 10 rows a band. Neither 70 by 16 nor 45 by 10 divides evenly, so partial
// tiles at the right and bottom edges are covered too.
TEST(WriteTiledPng, EveryTileLandsInItsPlace) {
  testing::TempFolder folder;
  const auto path = folder.path() / "image.png";
  // Each pixel's colour names its coordinates.
  const auto render = [](const ImageTile& tile, std::vector<uint8_t>& rgb) {
    for (int32_t row = 0; row < tile.height; ++row) {
      for (int32_t col = 0; col < tile.width; ++col) {
        // Rows are packed at the tile's own width, without padding. The buffer is not resized
        // here, so the writer must hand it over large enough.
        uint8_t* p = rgb.data() + (static_cast<size_t>(row) * tile.width + col) * 3;
        // Coordinates stay below 70 and 45 and so fit a byte; an image wider or higher than 256
        // would wrap and break the comparison below.
        p[0] = static_cast<uint8_t>(tile.x + col);
        p[1] = static_cast<uint8_t>(tile.y + row);
        p[2] = 7;
      }
    }
    return true;
  };
  ASSERT_TRUE(WriteTiledPng(path, 70, 45, render, 16, 70 * 3 * 10));
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ReadPng(path, width, height, rgb));
  ASSERT_EQ(width, 70);
  ASSERT_EQ(height, 45);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
      ASSERT_EQ(p[0], x);
      ASSERT_EQ(p[1], y);
      ASSERT_EQ(p[2], 7);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "image.png.part"));
}

TEST(WriteTiledPng, FailureIsReportedAndLeavesTheOlderFile) {
  testing::TempFolder folder;
  const auto path = folder.path() / "image.png";
  { std::ofstream(path) << "older"; }
  int calls = 0;
  // The first two tiles succeed and the third fails. With sides of 64 and tiles of at most 16
  // there are at least 16 tiles, so the failure comes midway.
  const auto failing = [&](const ImageTile&, std::vector<uint8_t>&) { return ++calls < 3; };
  EXPECT_FALSE(WriteTiledPng(path, 64, 64, failing, 16, 64 * 3 * 16));
  std::ifstream in(path);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "older");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "image.png.part"));

  // This renderer always succeeds, so the two refusals below come from the absent folder and the
  // zero width.
  const auto blank = [](const ImageTile&, std::vector<uint8_t>&) { return true; };
  EXPECT_FALSE(WriteTiledPng(folder.path() / "missing" / "image.png", 8, 8, blank));
  EXPECT_FALSE(WriteTiledPng(path, 0, 8, blank));
}

}  // namespace
}  // namespace primavera::app
