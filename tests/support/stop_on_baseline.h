#pragma once
// Test support: a number such as "35.13" as a shown window put it on the X
// server, read back from the server (drawing the window again into an image
// would take the image's font options, not the window's), and where its
// full stop lies against its digits. GTK only.

#include <gdk/gdk.h>
#include <wx/window.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace primavera::testing {

// Grey levels (0 black, 255 white) of the window's client rectangle, row by
// row; empty when the server gave nothing.
inline std::vector<uint8_t> ScreenGreys(wxWindow& window, const wxRect& rect) {
  std::vector<uint8_t> greys;
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window.GTKGetDrawingWindow(), rect.x, rect.y, rect.width, rect.height);
  if (pixbuf == nullptr) return greys;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const guchar* p = data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * channels;
      greys.push_back(static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3));
    }
  }
  g_object_unref(pixbuf);
  return greys;
}

struct StopPlace {
  int glyphs = 0;        // runs of inked columns, one a glyph
  int digitsBottom = -1;  // the lowest inked row of the other glyphs
  int inkBelow = 0;      // ink of the stop's glyph below that row
};

// Of dark text on a light ground: the glyphs found, and how much of the
// glyph at `stop` (counted from the left) hangs below the others' bottom.
// Faint edges of smoothing are not counted as ink.
inline StopPlace PlaceOfStop(const std::vector<uint8_t>& greys, int width, size_t stop) {
  constexpr int kInk = 40;
  const int height = width > 0 ? static_cast<int>(greys.size()) / width : 0;
  const auto ink = [&](int x, int y) { return 255 - greys[static_cast<size_t>(y * width + x)]; };
  std::vector<std::pair<int, int>> glyphs;  // first and last column
  for (int x = 0; x < width; ++x) {
    bool inked = false;
    for (int y = 0; y < height && !inked; ++y) inked = ink(x, y) > kInk;
    if (!inked) continue;
    if (!glyphs.empty() && glyphs.back().second == x - 1)
      glyphs.back().second = x;
    else
      glyphs.emplace_back(x, x);
  }
  StopPlace place;
  place.glyphs = static_cast<int>(glyphs.size());
  if (stop >= glyphs.size()) return place;
  for (size_t g = 0; g < glyphs.size(); ++g) {
    if (g == stop) continue;
    for (int x = glyphs[g].first; x <= glyphs[g].second; ++x)
      for (int y = 0; y < height; ++y)
        if (ink(x, y) > kInk) place.digitsBottom = std::max(place.digitsBottom, y);
  }
  for (int x = glyphs[stop].first; x <= glyphs[stop].second; ++x)
    for (int y = place.digitsBottom + 1; y < height; ++y)
      if (ink(x, y) > kInk) place.inkBelow += ink(x, y);
  return place;
}

}  // namespace primavera::testing
