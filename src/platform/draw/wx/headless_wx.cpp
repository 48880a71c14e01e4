#include "platform/draw/wx/headless_wx.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

namespace platform::draw {

HeadlessWx::HeadlessWx(wxApp* (*make_app)()) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
  // A GUI application object, so that the GUI part of the toolkit (GTK) is set up too.
  wxApp::SetInstance(make_app != nullptr ? make_app() : new wxApp);
  static char name[] = "plandeck";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  ready_ = wxEntryStart(argc, argv);
  if (ready_ && !wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

HeadlessWx::~HeadlessWx() {
  if (ready_) wxEntryCleanup();
}

}  // namespace platform::draw
