#include "app/pane_factory.h"

#include <wx/dcclient.h>
#include <wx/window.h>

#include "views/tables/view.h"

namespace primavera::app {
namespace {

// Stands in for the pane window until it exists: holds the view pointer the
// frame gives it and paints a blank client area.
class BlankPane : public wxWindow {
 public:
  explicit BlankPane(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(10, 10)) {
    SetBackgroundColour(*wxWHITE);
  }
  view::View* view = nullptr;
  wxWindow* row_partner = nullptr;
};

}  // namespace

wxWindow* CreatePane(wxWindow* parent) { return new BlankPane(parent); }

void HostView(wxWindow* pane, view::View* view) {
  if (auto* blank = dynamic_cast<BlankPane*>(pane)) {
    blank->view = view;
    blank->Refresh();
  }
}

view::View* HostedView(const wxWindow* pane) {
  const auto* blank = dynamic_cast<const BlankPane*>(pane);
  return blank != nullptr ? blank->view : nullptr;
}

void SetRowPartner(wxWindow* pane, wxWindow* partner) {
  if (auto* blank = dynamic_cast<BlankPane*>(pane)) blank->row_partner = partner;
}

}  // namespace primavera::app
