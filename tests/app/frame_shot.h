#pragma once
// Test support: the frame's four panes drawn by their views where they sit,
// the splitter gaps grey, written as a PNG into PLANDECK_SHOT_DIR (nothing
// without it). The screen itself is not read.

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
    static ::platform::draw::WxBitmapStore bitmaps({settings::ProgramResourceFolder() / "bitmaps"});
    for (int index = 0; index < 4; ++index) {
      wxWindow* pane = frame.GetPane(index);
      view::View* shown = app::HostedView(pane);
      const wxSize client = pane->GetClientSize();
      if (!pane->IsShown() || client.x <= 0 || client.y <= 0) continue;
      const wxPoint at = outer->ScreenToClient(pane->ClientToScreen(wxPoint(0, 0)));
      wxBitmap part(client.x, client.y, 24);
      {
        wxMemoryDC dc(part);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (shown != nullptr) {
          ::platform::draw::WxSurface surface(dc, &bitmaps);
          view::ViewCanvas& canvas = shown->GetCanvas();
          view::ViewCanvas::Pass pass(canvas, surface);
          canvas.SetOffsets(pane->GetScrollPos(wxHORIZONTAL), pane->GetScrollPos(wxVERTICAL));
          shown->Draw(FloatRect{0, 0, static_cast<float>(client.x), static_cast<float>(client.y)});
        }
      }
      memory.DrawBitmap(part, at);
    }
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  bitmap.ConvertToImage().SaveFile((std::filesystem::path(folder) / name).string(), wxBITMAP_TYPE_PNG);
}

}  // namespace primavera::testing
