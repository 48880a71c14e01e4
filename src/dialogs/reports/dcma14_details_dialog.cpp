/*
 * Builds a modal list for one DCMA 14 criterion. The model supplies the title, introduction,
 * columns and items, and the constructor turns them into two text lines above a grid as wide as
 * its columns. The items are fetched once into the dialog, and the grid asks for its cell texts
 * through a callback that reads them there.
 */
#include "dialogs/reports/dcma14_details_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "uikit/kit_list_grid.h"
#include "values/translator.h"

namespace primavera::dialogs {

void RunDCMA14Details(wxWindow* parent, const DocumentContext* context, int32_t criterion) {
  DCMA14DetailsDialog dialog(parent, context, criterion);
  uikit::RunModal(dialog);
}

DCMA14DetailsDialog::DCMA14DetailsDialog(wxWindow* parent, const DocumentContext* context, int32_t criterion)
    : KitDialog(parent, wxString(GetText(300187))), model_(context ? context->GetDocument() : nullptr, criterion) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  title_ = new wxStaticText(this, kTitleLine, wxString(model_.GetTitle()));
  introduction_ = new wxStaticText(this, kIntroduction, wxString(model_.GetIntroduction()));
  body->Add(title_, wxSizerFlags().Border(wxBOTTOM, FromDIP(4)));
  body->Add(introduction_, wxSizerFlags().Border(wxBOTTOM, FromDIP(6)));

  std::vector<uikit::KitColumn> columns;
  int width = 0;
  for (const reports::DCMA14LogicDetails::Column& column : model_.GetColumns()) {
    // At least as wide as the title in the desktop's font.
    const int fitted = GetTextExtent(wxString(column.title)).x + FromDIP(16);
    // Takes the wider of the two: a title needing 106 pixels with its margin beats a model width
    // zoomed to 80, but yields to one zoomed to 120.
    columns.push_back(
        {column.title, std::max(fitted, uikit::ZoomedWidth(static_cast<float>(column.width), DialogZoom(context))), 0});
    width += columns.back().width;
  }
  grid_ = new uikit::KitListGrid(this, 111, wxSize(width + FromDIP(24), FromDIP(360)));
  grid_->SetColumns(columns, true);
  grid_->ShowScrollbars(wxSHOW_SB_ALWAYS, wxSHOW_SB_ALWAYS);
  items_ = model_.FindItems();
  // The callback indexes items_ by row, so that vector must keep its contents for as long as the
  // grid may ask.
  grid_->SetRows(items_.size(), [this](size_t row, size_t column) {
    return reports::DCMA14LogicDetails::CellText(items_[row], column);
  });
  body->Add(grid_, wxSizerFlags(1).Expand());
  LayOutWith(body);
  // A list to read: OK is the only way out besides the close box.
  GetCancelButton()->Hide();
  // Hiding Cancel does not move its neighbours, so the sizers run once more to close the gap.
  Layout();
}

}  // namespace primavera::dialogs
