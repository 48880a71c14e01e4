/*
 * Two modal editors for how a table is arranged, one for group levels and one for sort keys. In
 * both, an edit in the grid goes to the model first and the window is then brought into line with
 * it, and the layout is written only when OK calls Apply. Grid row numbers serve as model row
 * numbers, so both sides must keep the same order. The group dialog also has check boxes that
 * belong to the selected row, so they are shown again after each selection, edit or click. The
 * sort dialog keeps a current row in its model, which adding and deleting rely on.
 */
#include "dialogs/grouping/grouping_dialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "dialogs/filters/filter_dialogs.h"
#include "values/translator.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kGroupTitle = 60403, kUseTitleText = 60404, kShowCodeText = 60405, kShowNameText = 60406,
                  kHideEmptyText = 60407, kDeleteLevelText = 60408;
constexpr int32_t kSortTitle = 60409, kAddText = 60410, kDeleteText = 60016;
constexpr int32_t kFieldHeader = 467, kOrderHeader = 468;
constexpr uint32_t kGreyText = 0x808080;

wxString Numbered(int32_t id) { return wxString(uikit::NumberedString(id)); }

// Replaces a whole cell, so colour or other settings have to be applied after it, not before.
uikit::KitCell ChoiceCell(const std::wstring& text, std::vector<std::wstring> choices) {
  uikit::KitCell cell;
  cell.text = text;
  cell.kind = uikit::CellKind::kChoice;
  cell.editable = true;
  cell.choices = std::move(choices);
  return cell;
}

}  // namespace

bool RunGroupAndSortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table) {
  GroupAndSortDialog dialog(parent, context, table);
  // Any ending other than OK gives false, which tells the caller that Apply was not run.
  return uikit::RunModal(dialog) == wxID_OK;
}

bool RunSortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table) {
  SortDialog dialog(parent, context, table);
  return uikit::RunModal(dialog) == wxID_OK;
}

// --- Group dialog ---

GroupAndSortDialog::GroupAndSortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table)
    : KitDialog(parent, Numbered(kGroupTitle)), model_(context, table) {
  const float zoom = DialogZoom(context);
  auto* body = new wxBoxSizer(wxVERTICAL);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(480, 440)));
  grid_->SetColumns({{GetText(3003), uikit::ZoomedWidth(190, zoom)},
                     {GetText(3004), uikit::ZoomedWidth(50, zoom)},
                     {GetText(3006), uikit::ZoomedWidth(100, zoom)},
                     {GetText(3007), uikit::ZoomedWidth(100, zoom)}},
                    true);
  body->Add(grid_, wxSizerFlags(1).Expand());
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  auto* checks = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    int32_t text;
  } kChecks[] = {{kUseTitle, kUseTitleText}, {kShowCode, kShowCodeText}, {kShowName, kShowNameText},
                 {kHideEmpty, kHideEmptyText}};
  // One pass makes each box and its handler, so a new box needs only an id and a text here and a
  // case in ClickCheck.
  for (const auto& entry : kChecks) {
    checks->Add(new wxCheckBox(this, entry.id, Numbered(entry.text)), wxSizerFlags().Border(wxTOP, FromDIP(4)));
    // The id is copied into the handler because the table it comes from is gone once the
    // constructor returns.
    Bind(wxEVT_CHECKBOX, [this, id = entry.id](wxCommandEvent&) { ClickCheck(id); }, entry.id);
  }
  options->Add(checks, wxSizerFlags(1));
  delete_ = new wxButton(this, kDeleteButton, Numbered(kDeleteLevelText));
  options->Add(delete_, wxSizerFlags().Top().Border(wxTOP, FromDIP(4)));
  body->Add(options, wxSizerFlags().Expand().Border(wxTOP, FromDIP(6)));
  LayOutWith(body);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteLevel(); }, kDeleteButton);
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent&) { ShowCurrentLevel(); });
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &GroupAndSortDialog::OnCellChanged, this);
  Fill();
  // Fill alone leaves the check boxes and Delete untouched, so their first state is set here.
  ShowCurrentLevel();
}

// Gives null for an id that is not a check box of this dialog; callers use the result directly and
// must pass one of the four ids.
wxCheckBox* GroupAndSortDialog::Check(int id) const { return dynamic_cast<wxCheckBox*>(FindWindow(id)); }

// Rebuilds all rows from the model. The selected row is read before the grid is refilled and put
// back by number, so an edit does not lose the user's place.
void GroupAndSortDialog::Fill() {
  const int selected = grid_->GetSelectedKitRow();
  const std::vector<std::wstring> fields = model_.FieldChoiceTexts();
  const std::vector<std::wstring> levels = model_.LevelChoiceTexts();
  std::vector<uikit::KitRow> rows;
  for (const GroupGridRow& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.cells.resize(4);
    for (int c = 0; c < 4; ++c) kit.cells[static_cast<size_t>(c)].text = row.text[c];
    // A continuation row keeps plain text in its first cell; other rows offer the field list
    // there.
    if (row.kind != GroupGridRow::Kind::kContinuation) kit.cells[0] = ChoiceCell(row.text[0], fields);
    // The colour comes after ChoiceCell, which would otherwise overwrite it.
    if (row.grey) kit.cells[0].text_colour = kGreyText;
    if (row.enabled[1]) {
      // Only the kind and the edit flag change, so the text copied from the model above stays in
      // the cell as its tick.
      kit.cells[1].kind = uikit::CellKind::kCheck;
      kit.cells[1].editable = true;
    }
    if (row.enabled[2]) kit.cells[2] = ChoiceCell(row.text[2], levels);
    if (row.enabled[3]) {
      // An interval is either typed freely or taken from the row's own list. With enabled[3] false
      // neither applies, and the cell shows its text read only.
      if (row.typed_interval) {
        kit.cells[3].editable = true;
      } else {
        kit.cells[3] = ChoiceCell(row.text[3], row.interval_choices);
      }
    }
    kit.data = row.level;
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
  if (selected >= 0) grid_->SelectKitRow(selected);
}

// The event carries the row in its int and the column in its extra long; the new text is read back
// from the grid.
void GroupAndSortDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const int column = static_cast<int>(event.GetExtraLong());
  const std::wstring text = grid_->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column));
  // A check cell reports its new tick; the model turns the indent over.
  const int32_t message = model_.ChangeCell(row, column, text);
  // Zero means there is nothing to tell. The refill below runs after a message too, so the grid
  // shows what the model holds and not just what was entered.
  if (message != 0) uikit::ShowNumberedMessage(this, message);
  Fill();
  ShowCurrentLevel();
}

void GroupAndSortDialog::ShowCurrentLevel() {
  const int row = grid_->GetSelectedKitRow();
  // Without a level for the row the three title boxes keep their last ticks, while the button
  // states below are asked for in any case.
  if (const GroupLevelRow* level = model_.FlagsOf(row)) {
    Check(kUseTitle)->SetValue(level->use_title);
    Check(kShowCode)->SetValue(level->show_code);
    Check(kShowName)->SetValue(level->show_name);
  }
  const GroupLevelButtons buttons = model_.ButtonsOf(row);
  delete_->Enable(buttons.delete_enabled);
  Check(kHideEmpty)->Enable(buttons.hide_empty_enabled);
  Check(kHideEmpty)->SetValue(buttons.hide_empty_checked);
}

// Toggles the flag in the model and does not read the box. ShowCurrentLevel then sets the boxes
// from the model, so a box cannot stay ticked if the model left the flag as it was. SetValue on a
// check box sends no event, so this does not run again.
void GroupAndSortDialog::ClickCheck(int id) {
  const int row = grid_->GetSelectedKitRow();
  switch (id) {
    case kUseTitle: model_.ToggleUseTitle(row); break;
    case kShowCode: model_.ToggleShowCode(row); break;
    case kShowName: model_.ToggleShowName(row); break;
    case kHideEmpty: model_.ToggleHideEmpty(row); break;
    default: break;
  }
  ShowCurrentLevel();
}

void GroupAndSortDialog::DeleteLevel() {
  // The row number must be taken before Fill rebuilds the grid.
  model_.DeleteLevel(grid_->GetSelectedKitRow());
  Fill();
  ShowCurrentLevel();
}

bool GroupAndSortDialog::Accept() {
  model_.Apply();
  return true;
}

// --- Sort dialog ---

SortDialog::SortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table)
    : KitDialog(parent, Numbered(kSortTitle)), model_(context, table) {
  const float zoom = DialogZoom(context);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  grid_ = new uikit::KitGrid(this, 112, FromDIP(wxSize(320, 260)));
  grid_->SetColumns({{Numbered(kFieldHeader).ToStdWstring(), uikit::ZoomedWidth(150, zoom)},
                     {Numbered(kOrderHeader).ToStdWstring(), uikit::ZoomedWidth(150, zoom)}},
                    true);
  body->Add(grid_, wxSizerFlags(1).Expand());
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, kAddButton, Numbered(kAddText)), wxSizerFlags().Expand().Border(wxBOTTOM, FromDIP(4)));
  buttons->Add(new wxButton(this, kDeleteButton, Numbered(kDeleteText)), wxSizerFlags().Expand());
  body->Add(buttons, wxSizerFlags().Border(wxLEFT, FromDIP(8)));
  LayOutWith(body);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRow(); }, kAddButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteRow(); }, kDeleteButton);
  // Keeps the model's current row in step with the grid, as Add and Delete are called without a
  // row number.
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) { model_.SetCurrent(event.GetInt()); });
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &SortDialog::OnCellChanged, this);
  Fill();
}

void SortDialog::Fill() {
  const std::vector<std::wstring> directions{uikit::NumberedString(SortModel::kDirectionStrings[0]),
                                             uikit::NumberedString(SortModel::kDirectionStrings[1])};
  std::vector<uikit::KitRow> rows;
  for (const SortRow& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.cells.push_back(ChoiceCell(row.field_title, model_.FieldTitles()));
    // Direction 0 shows the first label and 1 the second; another value, such as 2, shows an empty
    // cell and never indexes past the two labels.
    const std::wstring direction = row.direction == 0 || row.direction == 1 ? directions[static_cast<size_t>(row.direction)] : L"";
    kit.cells.push_back(ChoiceCell(direction, directions));
    rows.push_back(std::move(kit));
  }
  // The grid's selection handler writes to the model's current row, so refilling could change it.
  // It is read before the refill, selected in the new rows and set in the model once more at the
  // end.
  const int current = model_.Current();
  grid_->Fill(std::move(rows));
  if (current >= 0) grid_->SelectKitRow(current);
  model_.SetCurrent(current);
}

void SortDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const int column = static_cast<int>(event.GetExtraLong());
  const std::wstring text = grid_->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column));
  // The edited row becomes the current one, so a following Add or Delete starts from it.
  model_.SetCurrent(row);
  // Column 0 passes the chosen title on as text. No refill follows, unlike in the group dialog, so
  // the cell keeps what was chosen.
  if (column == 0) model_.SetField(row, text);
  // Descending only for its own label (and when the two labels differ).
  if (column == 1)
    model_.SetDirection(row, text == uikit::NumberedString(SortModel::kDirectionStrings[1]) &&
                                     text != uikit::NumberedString(SortModel::kDirectionStrings[0])
                                 ? 1
                                 : 0);
}

void SortDialog::AddRow() {
  // Fill then selects the row that the model names as current after the change.
  model_.Add();
  Fill();
}

void SortDialog::DeleteRow() {
  model_.Delete();
  Fill();
}

bool SortDialog::Accept() {
  // The rows reach the layout only here, so leaving by Cancel needs no undo.
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
