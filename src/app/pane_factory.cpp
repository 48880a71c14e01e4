#include "app/pane_factory.h"

#include <memory>

#include "app/pane/primavera_view.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "settings/data_folders.h"

namespace primavera::app {

platform::draw::WxBitmapStore& PaneBitmaps() {
  static platform::draw::WxBitmapStore store({settings::ProgramResourceFolder() / "bitmaps"});
  return store;
}

namespace {

PrimaveraView* AsPane(wxWindow* window) { return dynamic_cast<PrimaveraView*>(window); }

}  // namespace

wxWindow* CreatePane(wxWindow* parent) {
  // Bars always shown: a table and the chart beside it keep the same client
  // height, so both reach the same last row at the same position.
  auto* pane = new PrimaveraView(parent, wxID_ANY, wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB);
  pane->SetBitmaps(&PaneBitmaps());
  return pane;
}

void HostView(wxWindow* pane, view::View* view) {
  if (PrimaveraView* window = AsPane(pane)) {
    window->SetView(view);
    window->Refresh();
  }
}

view::View* HostedView(const wxWindow* pane) {
  const auto* window = dynamic_cast<const PrimaveraView*>(pane);
  return window != nullptr ? window->GetView() : nullptr;
}

void SetRowPartner(wxWindow* pane, wxWindow* partner) {
  if (PrimaveraView* window = AsPane(pane)) window->SetLinkedPane(AsPane(partner));
}

}  // namespace primavera::app
