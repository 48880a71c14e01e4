#pragma once
// Test support for the charts on the wxWidgets surface: a view painted into
// a white bitmap, saved as a PNG when PLANDECK_CHART_PNGS names a folder, and
// the colour of one pixel. Needs a display.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "views/tables/view.h"

namespace primavera::view::chart_test {

// Paints the view into a white bitmap of that size at the scroll offsets and
// saves it under the name when PLANDECK_CHART_PNGS is set.
inline wxImage Paint(View& view, int width, int height, const std::string& name, int32_t hscroll = 0, int32_t vscroll = 0) {
  static platform::draw::WxBitmapStore bitmaps(std::vector<std::filesystem::path>{PLANDECK_RESOURCES_DIR "/bitmaps"});
  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    platform::draw::WxSurface surface(dc, &bitmaps);
    view.GetCanvas().SetOffsets(hscroll, vscroll);
    ViewCanvas::Pass pass(view.GetCanvas(), surface);
    view.Draw({0, 0, static_cast<float>(width), static_cast<float>(height)});
  }
  wxImage image = bitmap.ConvertToImage();
  if (const char* folder = std::getenv("PLANDECK_CHART_PNGS"))
    image.SaveFile((std::filesystem::path(folder) / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
  return image;
}

inline RgbaColour At(const wxImage& image, int x, int y) {
  return MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace primavera::view::chart_test
