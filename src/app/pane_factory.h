#pragma once
// The one place the frame makes its pane windows and hands them views, so
// the pane window class can change without the frame noticing.

class wxWindow;

namespace platform::draw {
class WxBitmapStore;
}

namespace primavera::view {
class View;
}

namespace primavera::app {

// The bitmaps every pane (and every printout) draws from, read once for the process.
platform::draw::WxBitmapStore& PaneBitmaps();
// A pane window, child of `parent`.
wxWindow* CreatePane(wxWindow* parent);
// The pane hosts `view` (null: blank) and repaints.
void HostView(wxWindow* pane, view::View* view);
view::View* HostedView(const wxWindow* pane);
// Table and chart beside it scroll together.
void SetRowPartner(wxWindow* pane, wxWindow* partner);

}  // namespace primavera::app
