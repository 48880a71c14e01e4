/*
 * Streams an image to a PNG file band by band, so that memory holds one band and one tile instead
 * of the whole picture. WriteTiledPng plans the bands and opens a ".part" file beside the target;
 * WriteRows has the renderer draw each tile, copies it into its band and hands the rows to libpng
 * in order. The target is replaced only after encoding, flushing and closing have all succeeded.
 */
#include "app/pane/strip_image_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace primavera::app {

namespace {

// libpng reports errors by longjmp; everything with a destructor lives
// outside the function that calls setjmp.
struct PngFile {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on every way out, including a failed write. A file already closed must be set to null
  // first, or it would be closed twice.
  ~PngFile() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

bool WriteRows(PngFile& out, int32_t width, int32_t height, const std::vector<std::vector<ImageTile>>& bands,
               const TileRenderer& render, std::vector<uint8_t>& band, std::vector<uint8_t>& tile) {
  // An error in a libpng call below returns here with a non-zero result, so this has to come
  // before them.
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_init_io(out.png, out.file);
  png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out.png, out.info);
  const size_t stride = static_cast<size_t>(width) * 3;
  for (const auto& tiles : bands) {
    const int32_t bandHeight = tiles.front().height;
    band.assign(stride * static_cast<size_t>(bandHeight), 0xFF);
    for (const ImageTile& t : tiles) {
      tile.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 3, 0xFF);
      if (!render(t, tile)) return false;
      for (int32_t row = 0; row < t.height; ++row) {
        // Row 2 of a tile at x = 4096 in an image 10,000 wide starts at byte 2 * 30,000 + 12,288 =
        // 72,288 of the band.
        std::memcpy(band.data() + static_cast<size_t>(row) * stride + static_cast<size_t>(t.x) * 3,
                    tile.data() + static_cast<size_t>(row) * static_cast<size_t>(t.width) * 3,
                    static_cast<size_t>(t.width) * 3);
      }
    }
    for (int32_t row = 0; row < bandHeight; ++row) {
      png_write_row(out.png, band.data() + static_cast<size_t>(row) * stride);
    }
  }
  png_write_end(out.png, out.info);
  return true;
}

}  // namespace

std::vector<std::vector<ImageTile>> PlanImageTiles(int32_t width, int32_t height, int32_t maxTileSide,
                                                   int64_t maxBandBytes) {
  std::vector<std::vector<ImageTile>> bands;
  if (width <= 0 || height <= 0 || maxTileSide <= 0) return bands;
  const int64_t rowBytes = int64_t{width} * 3;
  // With the default limits, 10,000 x 5,000 pixels take 30,000 bytes a row, which gives bands of
  // 2,236, 2,236 and 528 rows, each cut into tiles 4096, 4096 and 1808 wide. A row larger than the
  // byte limit still gets a band of one row.
  const int32_t bandHeight =
      static_cast<int32_t>(std::clamp<int64_t>(maxBandBytes / rowBytes, 1, std::min(maxTileSide, height)));
  for (int32_t y = 0; y < height; y += bandHeight) {
    std::vector<ImageTile>& tiles = bands.emplace_back();
    const int32_t h = std::min(bandHeight, height - y);
    for (int32_t x = 0; x < width; x += maxTileSide) tiles.push_back({x, y, std::min(maxTileSide, width - x), h});
  }
  return bands;
}

bool WriteTiledPng(const std::filesystem::path& path, int32_t width, int32_t height, const TileRenderer& render,
                   int32_t maxTileSide, int64_t maxBandBytes) {
  const auto bands = PlanImageTiles(width, height, maxTileSide, maxBandBytes);
  if (bands.empty()) return false;
  std::filesystem::path temporary = path;
  temporary += ".part";
  bool written = false;
  {
    PngFile out;
    out.file = std::fopen(temporary.c_str(), "wb");
    if (!out.file) return false;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (out.png) out.info = png_create_info_struct(out.png);
    std::vector<uint8_t> band, tile;
    written = out.png && out.info && WriteRows(out, width, height, bands, render, band, tile);
    if (written) written = std::fflush(out.file) == 0 && !std::ferror(out.file);
    if (out.file) {
      // The close comes first in the expression so that it also runs after a failed write; its own
      // failure counts because buffered data may be lost there.
      written = std::fclose(out.file) == 0 && written;
      out.file = nullptr;
    }
  }
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace primavera::app
