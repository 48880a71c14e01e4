#pragma once
// Writes an image too large for one drawing surface as a PNG file: the
// image is drawn tile by tile (Cairo surfaces stop at 32,767 pixels a side,
// and a whole chart of a large schedule would not fit in memory anyway) and
// the rows of each band of tiles are streamed to the encoder. The file is
// written beside its place under a temporary name and renamed into place, so
// a failed write leaves an older file as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace primavera::app {

// One tile of the image in image pixels.
struct ImageTile {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// The largest side of a tile.
inline constexpr int32_t kMaxTileSide = 4096;
// The largest band of tile rows held at once, in bytes of RGB pixels.
inline constexpr int64_t kMaxBandBytes = int64_t{64} << 20;

// The bands of an image of width x height pixels, each a row of tiles
// covering the whole width, top to bottom. Empty for an empty image.
std::vector<std::vector<ImageTile>> PlanImageTiles(int32_t width, int32_t height, int32_t maxTileSide = kMaxTileSide,
                                                   int64_t maxBandBytes = kMaxBandBytes);

// Draws `tile` into `rgb` (tile.width x tile.height pixels, three bytes each,
// rows without padding); false stops the write as failed.
using TileRenderer = std::function<bool(const ImageTile& tile, std::vector<uint8_t>& rgb)>;

// False when the image is empty, a tile could not be drawn or the file could
// not be written; then no file has replaced what was at `path`.
bool WriteTiledPng(const std::filesystem::path& path, int32_t width, int32_t height, const TileRenderer& render,
                   int32_t maxTileSide = kMaxTileSide, int64_t maxBandBytes = kMaxBandBytes);

}  // namespace primavera::app
