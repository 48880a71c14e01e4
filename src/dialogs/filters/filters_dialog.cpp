/*
 * Lists filters under group headings and turns grid events into model calls: a tick or prompt text
 * goes straight to the model, while the edit buttons run the filter editor or change the list.
 * Grid row n is row n of the model's Rows(), headings included, so row numbers pass between the
 * two unconverted, and the grid must be refilled whenever rows are added or removed. The combine
 * mode is read from the radio buttons only at OK, just before the model applies the selection.
 */
#include "dialogs/filters/filters_dialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "uikit/kit_cells.h"
#include "values/text_conversions.h"
#include "viewmodel/layout_kinds.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kTitleString = 289;
constexpr uint32_t kGreyText = 0x808080;

}  // namespace

bool RunFiltersDialog(wxWindow* parent, DocumentContext& context, FilterListKind kind, view::GanttBar* bar,
                      FiltersModel::HeldElsewhere held) {
  FiltersDialog dialog(parent, context, kind, bar, std::move(held));
  return uikit::RunModal(dialog) == wxID_OK;
}

bool RunReportsFiltersDialog(wxWindow* parent, DocumentContext& context, reports::PrimaveraTableChart& table) {
  ReportsFiltersDialog dialog(parent, context, table);
  return uikit::RunModal(dialog) == wxID_OK;
}

FiltersDialog::FiltersDialog(wxWindow* parent, DocumentContext& context, FilterListKind kind, view::GanttBar* bar,
                             FiltersModel::HeldElsewhere held)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))),
      context_(context),
      model_(context, kind, bar, std::move(held)) {
  Build(true);
}

FiltersDialog::FiltersDialog(wxWindow* parent, DocumentContext& context, reports::PrimaveraTableChart& table)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))), context_(context), model_(context, table) {
  Build(false);
}

void FiltersDialog::Build(bool edits_filters) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* modes = new wxBoxSizer(wxHORIZONTAL);
  all_ = new wxRadioButton(this, kAllRadio, wxString(uikit::NumberedString(60011)), wxDefaultPosition,
                           wxDefaultSize, wxRB_GROUP);
  any_ = new wxRadioButton(this, kAnyRadio, wxString(uikit::NumberedString(60012)));
  modes->Add(all_, wxSizerFlags().Border(wxRIGHT, FromDIP(12)));
  modes->Add(any_);
  body->Add(modes, wxSizerFlags().Border(wxBOTTOM, FromDIP(6)));

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(460, 360)));
  const float zoom = DialogZoom(&context_);
  // With a responsible-manager row, column 3 gets 180 before zoom and column 4 shrinks to 0;
  // otherwise the two get 80 each.
  const bool hides_four = model_.HasResponsibleManagerRow();
  grid_->SetColumns({{L"", uikit::ZoomedWidth(40, zoom)},
                     {L"", uikit::ZoomedWidth(120, zoom)},
                     {L"", uikit::ZoomedWidth(120, zoom)},
                     {L"", uikit::ZoomedWidth(hides_four ? 180 : 80, zoom)},
                     {L"", hides_four ? 0 : uikit::ZoomedWidth(80, zoom)}},
                    false);
  middle->Add(grid_, wxSizerFlags(1).Expand());
  auto* buttons = edits_filters ? uikit::ButtonColumn(this, {{kClearButton, 60013},
                                                             {kModifyButton, 60014},
                                                             {kNewButton, 60015},
                                                             {kDeleteButton, 60016}})
                                : uikit::ButtonColumn(this, {{kClearButton, 60013}});
  middle->Add(buttons, wxSizerFlags().Border(wxLEFT, FromDIP(8)));
  body->Add(middle, wxSizerFlags(1).Expand());
  LayOutWith(body);

  (model_.combine_mode == view::kCombineAny ? any_ : all_)->SetValue(true);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClearTicks(); }, kClearButton);
  // For a report table neither the edit buttons nor the double click are connected, so its filters
  // cannot be opened for editing from here.
  if (edits_filters) {
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ModifySelected(); }, kModifyButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewFilter(); }, kNewButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); }, kDeleteButton);
    grid_->Bind(uikit::EVT_KIT_CELL_DCLICK, &FiltersDialog::OnDoubleClick, this);
  }
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent&) { UpdateButtons(); });
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &FiltersDialog::OnCellChanged, this);
  Fill();
  UpdateButtons();
}

// Null when the dialog was built without that button; UpdateButtons relies on this for Modify and
// Delete.
wxButton* FiltersDialog::Button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

// Builds five cells for each row: cell 0 holds a heading's title or a filter's tick, cell 1 the
// filter's name, and cells 2 to 4 whatever its prompt asks for. It selects no row, so callers that
// need a certain one select it afterwards.
void FiltersDialog::Fill() {
  std::vector<uikit::KitRow> rows;
  for (const FiltersModel::Row& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.cells.resize(5);
    if (row.is_group) {
      kit.bold = true;
      kit.cells[0].text = uikit::NumberedString(row.header_string);
    } else {
      kit.level = 1;
      kit.cells[0].kind = uikit::CellKind::kCheck;
      kit.cells[0].editable = true;
      // A tick travels as text, "1" or empty, and OnCellChanged reads it back the same way.
      kit.cells[0].text = row.ticked ? L"1" : L"";
      kit.cells[1].text = row.cells[1];
      if (row.grey) kit.cells[1].text_colour = kGreyText;
      switch (row.prompt) {
        case PromptKind::kDataDateOffset:
        case PromptKind::kCurrentDateOffset:
        case PromptKind::kDuration:
          kit.cells[3] = uikit::ChoiceCell(row.cells[3], row.choices[3]);
          kit.cells[4] = uikit::ChoiceCell(row.cells[4], row.choices[4]);
          break;
        case PromptKind::kText:
          kit.cells[3].text = row.cells[3];
          kit.cells[3].editable = true;
          break;
        case PromptKind::kResponsibleManager:
          kit.cells[3] = uikit::ChoiceCell(row.cells[3], row.choices[3]);
          break;
        case PromptKind::kDateRange:
          kit.cells[2] = uikit::ChoiceCell(row.cells[2], row.choices[2]);
          for (int c : {3, 4}) {
            kit.cells[c].text = row.cells[c];
            kit.cells[c].kind = uikit::CellKind::kDate;
            kit.cells[c].editable = true;
          }
          break;
        case PromptKind::kNone:
          break;
      }
    }
    // Spans are set after the switch because ChoiceCell replaces whole cells there, which would
    // drop a span set earlier. A merge of {1, 2} gives cell 1 a span of 2.
    for (const auto& [first, span] : row.merges) kit.cells[static_cast<size_t>(first)].span = span;
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
}

void FiltersDialog::UpdateButtons() {
  const int row = grid_->GetSelectedKitRow();
  if (wxButton* modify = Button(kModifyButton)) modify->Enable(model_.CanModify(row));
  if (wxButton* remove = Button(kDeleteButton)) remove->Enable(model_.CanDelete(row));
  Button(kClearButton)->Enable(model_.AnyTicked());
}

void FiltersDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const int column = static_cast<int>(event.GetExtraLong());
  if (row < 0) return;
  const std::wstring text = grid_->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column));
  if (column == 0) {
    // SetTicked returns 0 or the number of a message. The grid already holds the new tick by then,
    // so a refused one is taken back before the message box appears.
    if (const int32_t refusal = model_.SetTicked(static_cast<size_t>(row), text == L"1")) {
      grid_->SetKitCellText(static_cast<size_t>(row), 0, L"");
      uikit::ShowNumberedMessage(this, refusal);
    }
  } else {
    model_.SetCellText(static_cast<size_t>(row), column, text);
  }
  UpdateButtons();
}

void FiltersDialog::OnDoubleClick(wxCommandEvent& event) {
  // The event's row decides whether anything opens, but ModifySelected works on the selected row,
  // so the double click must have moved the selection there first.
  if (model_.OpensOnDoubleClick(event.GetInt())) ModifySelected();
}

std::vector<std::wstring> FiltersDialog::FilterNames() const {
  std::vector<std::wstring> names;
  for (const FiltersModel::Row& row : model_.Rows())
    if (row.filter) names.push_back(row.filter->GetName());
  return names;
}

void FiltersDialog::Edit(view::FilterDefinition& filter) {
  // Project and activity lists name their own field table; other kinds pass kNone. The editor's
  // result is not used, since its caller refreshes the name cell either way.
  const view::FilterEditTable table = model_.Kind() == FilterListKind::kProjects ? view::FilterEditTable::kProjectTable
                                      : model_.Kind() == FilterListKind::kActivities
                                          ? view::FilterEditTable::kActivityTable
                                          : view::FilterEditTable::kNone;
  RunFilterEditor(this, context_, filter, table, FilterNames());
}

void FiltersDialog::ClearTicks() {
  model_.ClearTicks();
  // Only filter rows are cleared: in a heading row cell 0 holds the title, which would be wiped.
  // No rows come or go, so the grid needs no refill.
  for (size_t row = 0; row < grid_->GetKitRowCount(); ++row)
    if (model_.Rows()[row].filter) grid_->SetKitCellText(row, 0, L"");
  grid_->ForceRefresh();
  UpdateButtons();
}

void FiltersDialog::ModifySelected() {
  const int row = grid_->GetSelectedKitRow();
  view::FilterDefinition* filter = model_.FilterAt(row);
  // The model gives no filter for a row without one, such as a heading, and then nothing opens.
  if (!filter) return;
  Edit(*filter);
  // Just the name cell is rewritten; after a cancel it receives the unchanged name again.
  grid_->SetKitCellText(static_cast<size_t>(row), 1, view::ShownFilterName(*filter));
}

void FiltersDialog::NewFilter() {
  auto filter = view::FilterDefinition::Create(model_.MakeNewFilterName());
  filter->SetId(CreateGuidText());
  // The row to select if the editor is cancelled: the last one, so index 11 of 12 rows. After OK
  // it becomes the index AddNewFilter returns, which fits the grid only once Fill has run.
  int row = static_cast<int>(model_.Rows().size()) - 1;
  if (RunFilterEditor(this, context_, *filter,
                      model_.Kind() == FilterListKind::kProjects ? view::FilterEditTable::kProjectTable
                                                                 : view::FilterEditTable::kActivityTable,
                      FilterNames())) {
    row = static_cast<int>(model_.AddNewFilter(std::move(filter)));
    Fill();
  }
  grid_->SelectKitRow(row);
}

void FiltersDialog::DeleteSelected() {
  const int row = grid_->GetSelectedKitRow();
  if (!model_.CanDelete(row)) return;
  // The model names the row to select next; that index is used on the refilled grid, so Fill has
  // to come between.
  const int next = model_.DeleteFilter(static_cast<size_t>(row));
  Fill();
  grid_->SelectKitRow(next);
}

bool FiltersDialog::Accept() {
  // The mode goes into the model before Apply, which takes no argument. Nothing here refuses, so
  // OK is accepted every time.
  model_.combine_mode = any_->GetValue() ? view::kCombineAny : view::kCombineAll;
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
