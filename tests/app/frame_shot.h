#pragma once
// Test support: a pane drawn by its view, and the frame's four panes drawn
// where they sit, the splitter gaps grey, written as a PNG into
// PLANDECK_SHOT_DIR (nothing without it). The screen itself is not read.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "settings/data_folders.h"
#include "views/tables/view.h"

namespace primavera::testing {

// The pane drawn by its view where it is scrolled to, on white (white alone
// without a view); an invalid bitmap for a pane without size.
inline wxBitmap PaneBitmap(wxWindow& pane) {
  const wxSize client = pane.GetClientSize();
  if (client.x <= 0 || client.y <= 0) return wxBitmap();
  static ::platform::draw::WxBitmapStore bitmaps({settings::ProgramResourceFolder() / "bitmaps"});
  wxBitmap part(client.x, client.y, 24);
  wxMemoryDC dc(part);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (view::View* shown = app::HostedView(&pane)) {
    ::platform::draw::WxSurface surface(dc, &bitmaps);
    view::ViewCanvas& canvas = shown->GetCanvas();
    view::ViewCanvas::Pass pass(canvas, surface);
    canvas.SetOffsets(pane.GetScrollPos(wxHORIZONTAL), pane.GetScrollPos(wxVERTICAL));
    shown->Draw(FloatRect{0, 0, static_cast<float>(client.x), static_cast<float>(client.y)});
  }
  dc.SelectObject(wxNullBitmap);
  return part;
}

inline void ShotOfPanes(CMainFrame& frame, const char* name) {
  const char* folder = std::getenv("PLANDECK_SHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  const wxWindow* outer = frame.GetOuterSplitter();
  const wxSize size = outer->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC memory(bitmap);
    memory.SetBackground(wxBrush(wxColour(200, 200, 200)));
    memory.Clear();
    for (int index = 0; index < 4; ++index) {
      wxWindow* pane = frame.GetPane(index);
      if (!pane->IsShown()) continue;
      const wxBitmap part = PaneBitmap(*pane);
      if (part.IsOk()) memory.DrawBitmap(part, outer->ScreenToClient(pane->ClientToScreen(wxPoint(0, 0))));
    }
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  bitmap.ConvertToImage().SaveFile((std::filesystem::path(folder) / name).string(), wxBITMAP_TYPE_PNG);
}

}  // namespace primavera::testing
