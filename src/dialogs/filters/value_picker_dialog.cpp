/*
 * Shows a modal list of records with a search box and hands the opener the result as a string. The
 * model holds the rows, the search text and the pick, while the window copies the rows into the
 * grid and sends grid row numbers back. The grid is therefore refilled after each new search, so
 * that a row number means the same row on both sides.
 */
#include "dialogs/filters/value_picker_dialog.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::dialogs {

float DialogZoom(const DocumentContext* context) { return context ? view::ZoomFactor() : 1.0F; }

std::wstring RunValuePicker(wxWindow* parent, const DocumentContext* context, const PickerRequest& request,
                            const std::wstring& current) {
  // The modal answer is dropped on purpose: a double click picks a row and still ends with
  // wxID_CANCEL, so only the model can tell the result.
  ValuePickerDialog dialog(parent, context, request, current);
  uikit::RunModal(dialog);
  return dialog.Model().GetResult();
}

ValuePickerDialog::ValuePickerDialog(wxWindow* parent, const DocumentContext* context, const PickerRequest& request,
                                     const std::wstring& current)
    : KitDialog(parent, wxString()), model_(context ? context->GetDocument() : nullptr, request, current) {
  SetTitle(wxString(model_.Title()));
  auto* body = new wxBoxSizer(wxVERTICAL);
  search_ = new wxTextCtrl(this, wxID_ANY);
  body->Add(search_, wxSizerFlags().Expand().Border(wxBOTTOM, FromDIP(6)));
  std::vector<uikit::KitColumn> columns;
  // The grid is made after this loop because its width is the sum of the zoomed columns plus 24
  // DIP.
  int width = 0;
  for (const PickerColumn& column : model_.Columns()) {
    columns.push_back({GetText(column.header_text), uikit::ZoomedWidth(column.width, DialogZoom(context))});
    width += columns.back().width;
  }
  grid_ = new uikit::KitGrid(this, 111, wxSize(width + FromDIP(24), FromDIP(320)));
  grid_->SetColumns(columns, true);
  body->Add(grid_, wxSizerFlags(1).Expand());
  LayOutWith(body);
  search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SetSearch(search_->GetValue().ToStdWstring()); });
  grid_->Bind(uikit::EVT_KIT_CELL_DCLICK, [this](wxCommandEvent& event) {
    // A negative number names no row, so the dialog stays open and nothing is picked.
    if (event.GetInt() < 0) return;
    model_.Pick(event.GetInt());
    // Taken as OK takes it, but the dialog ends as Cancel does.
    Finish(wxID_CANCEL);
  });
  Fill();
  // Selecting needs the rows from Fill, and an empty list is left without a selection.
  if (grid_->GetKitRowCount() > 0) grid_->SelectKitRow(0);
  search_->SetFocus();
}

void ValuePickerDialog::Fill() {
  std::vector<uikit::KitRow> rows;
  for (const PickerRow& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.level = row.level;
    for (const std::wstring& text : row.cells) {
      uikit::KitCell cell;
      cell.text = text;
      kit.cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
}

void ValuePickerDialog::SetSearch(const std::wstring& text) {
  if (text == model_.GetSearch()) return;
  model_.SetSearch(text);
  Fill();
}

bool ValuePickerDialog::Accept() {
  model_.Pick(grid_->GetSelectedKitRow());
  return true;
}

}  // namespace primavera::dialogs
