/*
 * Edits one filter's name and criteria rows through a model, with the grid showing a copy of the
 * model's rows. A changed cell, picked value, added row or deleted row goes to the model first,
 * and Fill then rebuilds the grid from it, so nothing kept only in the grid outlives the next
 * Fill. The name is the exception: it stays in its text box until Accept hands it over. Both
 * constructors end in Build, which needs the finished model to measure the row texts.
 */
#include "dialogs/filters/filter_editor_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "values/translator.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kTitleString = 420;

// Maps a model cell to a grid cell. A kNone cell brings its text and otherwise keeps the kit's
// defaults; a text cell becomes editable but keeps the default cell kind. Only choices pass on
// `typing` and their list.
uikit::KitCell KitCellOf(const EditorCell& cell) {
  uikit::KitCell kit;
  kit.text = cell.text;
  switch (cell.kind) {
    case EditorCellKind::kChoice:
      kit.kind = uikit::CellKind::kChoice;
      kit.editable = true;
      kit.typing = cell.typing;
      kit.choices = cell.choices;
      break;
    case EditorCellKind::kText:
      kit.editable = true;
      break;
    case EditorCellKind::kSpin:
      kit.kind = uikit::CellKind::kSpin;
      kit.editable = true;
      kit.spin_min = -32000;
      kit.spin_max = 32000;
      break;
    case EditorCellKind::kNone:
      break;
  }
  return kit;
}

}  // namespace

bool RunFilterEditor(wxWindow* parent, DocumentContext& context, view::FilterDefinition& filter,
                     view::FilterEditTable table, std::vector<std::wstring> other_names) {
  FilterEditorDialog dialog(parent, context, filter, table, std::move(other_names));
  return uikit::RunModal(dialog) == wxID_OK;
}

bool RunStackedFilterEditor(wxWindow* parent, DocumentContext& context, view::StackedFilter& entry,
                            std::vector<std::wstring> other_names) {
  FilterEditorDialog dialog(parent, context, entry, std::move(other_names));
  return uikit::RunModal(dialog) == wxID_OK;
}

FilterEditorDialog::FilterEditorDialog(wxWindow* parent, DocumentContext& context, view::FilterDefinition& filter,
                                       view::FilterEditTable table, std::vector<std::wstring> other_names)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))),
      context_(context),
      model_(context.GetDocument(), filter, table, std::move(other_names)) {
  Build();
}

// Here the model also takes the context's current activity layout; from Build on, both sorts of
// filter share the same code.
FilterEditorDialog::FilterEditorDialog(wxWindow* parent, DocumentContext& context, view::StackedFilter& entry,
                                       std::vector<std::wstring> other_names)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))),
      context_(context),
      model_(context.GetDocument(), entry, context.GetCurrentActivityLayout(), std::move(other_names)) {
  Build();
}

void FilterEditorDialog::Build() {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* name_row = new wxBoxSizer(wxHORIZONTAL);
  name_row->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60017))),
                wxSizerFlags().CentreVertical().Border(wxRIGHT, FromDIP(6)));
  name_ = new wxTextCtrl(this, kNameEdit, wxString(model_.name));
  name_row->Add(name_, wxSizerFlags(1));
  body->Add(name_row, wxSizerFlags().Expand().Border(wxBOTTOM, FromDIP(6)));

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(460, 260)));
  const float zoom = DialogZoom(&context_);
  std::vector<uikit::KitColumn> columns = {{GetText(2776), uikit::ZoomedWidth(120, zoom)},
                                           {GetText(2777), uikit::ZoomedWidth(120, zoom)},
                                           {GetText(2778), uikit::ZoomedWidth(60, zoom)},
                                           {GetText(3020), uikit::ZoomedWidth(70, zoom)},
                                           {GetText(3771), uikit::ZoomedWidth(70, zoom)}};
  // Every cell is edited: each column as wide as the texts its rows show
  // at the start.
  std::vector<std::vector<wxString>> texts(columns.size());
  for (size_t i = 0; i < model_.RowCount(); ++i) {
    const EditorGridRow row = model_.GridRow(i);
    for (size_t c = 0; c < columns.size(); ++c)
      if (row.cells[c].kind != EditorCellKind::kNone) texts[c].push_back(row.cells[c].text);
  }
  for (size_t c = 0; c < columns.size(); ++c) {
    // The zoomed width is the lower limit. At 96 DPI a column that starts at 60 with a widest text
    // of 90 becomes 90 + 12 = 102; with a widest text of 40 it stays at 60. A column whose cells
    // are all kNone has no texts here and keeps its start width.
    if (!texts[c].empty())
      columns[c].width = std::max(columns[c].width, uikit::WidestText(*this, texts[c]) + FromDIP(12));
    columns[c].edited = true;
  }
  grid_->SetColumns(columns, true);
  middle->Add(grid_, wxSizerFlags(1).Expand());
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, kAddRow, wxString(uikit::NumberedString(60018))),
               wxSizerFlags().Expand().Border(wxBOTTOM, FromDIP(4)));
  buttons->Add(new wxButton(this, kDeleteRow, wxString(uikit::NumberedString(60019))), wxSizerFlags().Expand());
  middle->Add(buttons, wxSizerFlags().Border(wxLEFT, FromDIP(8)));
  body->Add(middle, wxSizerFlags(1).Expand());
  message_ = new wxStaticText(this, kMessage, wxString());
  message_->SetForegroundColour(wxColour(192, 0, 0));
  // Hidden ahead of the layout, so the empty label takes no room until Accept has something to
  // show.
  message_->Hide();
  body->Add(message_, wxSizerFlags().Expand().Border(wxTOP, FromDIP(6)));
  LayOutWith(body);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRow(); }, kAddRow);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteRow(); }, kDeleteRow);
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    FindWindow(kDeleteRow)->Enable(model_.CanDeleteRow(event.GetInt()));
  });
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &FilterEditorDialog::OnCellChanged, this);
  grid_->Bind(uikit::EVT_KIT_CELL_DCLICK, &FilterEditorDialog::OnDoubleClick, this);
  Fill(model_.initial_selection, kParameterCell);
}

// Rows are replaced as a whole, so the cursor has to be placed again after each fill. Delete is
// set here as well, and so does not depend on the grid reporting a selection made by code.
void FilterEditorDialog::Fill(int select, int column) {
  std::vector<uikit::KitRow> rows;
  for (size_t i = 0; i < model_.RowCount(); ++i) {
    const EditorGridRow row = model_.GridRow(i);
    uikit::KitRow kit;
    kit.level = row.level;
    for (const EditorCell& cell : row.cells) kit.cells.push_back(KitCellOf(cell));
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
  grid_->SelectKitRow(select, column);
  FindWindow(kDeleteRow)->Enable(model_.CanDeleteRow(select));
}

void FilterEditorDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const int column = static_cast<int>(event.GetExtraLong());
  if (row < 0) return;
  // CellChanged returns 0 or the number of a message to show. The grid is refilled in both cases,
  // so after a refusal the cell shows what the model holds rather than what was typed.
  const int32_t message =
      model_.CellChanged(static_cast<size_t>(row), column, grid_->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column)));
  if (message != 0) uikit::ShowNumberedMessage(this, message);
  // The cursor goes on to the row's next cell the user fills (the test after
  // the field, the value after the test), so one click opens it.
  int next = column;
  // The row count is tested because the change may have left fewer rows. After a change in column
  // 1 the search starts at 2; if that cell is kNone and 3 is not, the cursor goes to 3. With no
  // such cell further right, or after a message, it stays in the changed column.
  if (message == 0 && static_cast<size_t>(row) < model_.RowCount()) {
    const EditorGridRow changed = model_.GridRow(static_cast<size_t>(row));
    for (int c = column + 1; c < 5; ++c)
      if (changed.cells[c].kind != EditorCellKind::kNone) {
        next = c;
        break;
      }
  }
  Fill(row, next);
}

void FilterEditorDialog::OnDoubleClick(wxCommandEvent& event) {
  const int row = event.GetInt();
  const PickerRequest request = model_.PickerFor(row, static_cast<int>(event.GetExtraLong()));
  if (request.kind == PickerKind::kNone) return;
  const std::wstring current = model_.Rows().GetRow(static_cast<size_t>(row))->first_text;
  // A cancelled picker returns `current`, so that text is simply written back.
  model_.SetPickedValue(row, request, RunValuePicker(this, &context_, request, current));
  Fill(row, static_cast<int>(event.GetExtraLong()));
}

void FilterEditorDialog::AddRow() {
  Fill(model_.AddRow(grid_->GetSelectedKitRow()), kParameterCell);
  // What is typed next goes into the new row's Parameter cell.
  grid_->SetFocus();
}

void FilterEditorDialog::DeleteRow() {
  const int selected = grid_->GetSelectedKitRow();
  // Tested again although the button is disabled for such rows, because this method is public and
  // can be called without it.
  if (!model_.CanDeleteRow(selected)) return;
  Fill(model_.DeleteRow(selected), kParameterCell);
}

// A nonzero result from the model is a message number. The label shows it, the window is refitted
// because the label now needs room, and the name is selected for retyping. Returning false refuses
// the OK.
bool FilterEditorDialog::Accept() {
  model_.name = name_->GetValue().ToStdWstring();
  const int32_t message = model_.Accept();
  if (message == 0) return true;
  message_->SetLabel(wxString(uikit::NumberedString(message)));
  message_->Show();
  FitToShownControls();
  name_->SetFocus();
  name_->SelectAll();
  return false;
}

}  // namespace primavera::dialogs
