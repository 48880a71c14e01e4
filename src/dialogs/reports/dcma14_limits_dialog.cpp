/*
 * Lets the user edit the pass rule of each DCMA 14 criterion in a grid. Edits go from the changed
 * cell into the model, and the grid is then filled again from the model, so the two cannot drift
 * apart. The defaults button takes the same way back through a refill. The model receives the
 * context's report and the metrics at construction, and confirming the dialog calls its Apply.
 */
#include "dialogs/reports/dcma14_limits_dialog.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>

#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "uikit/kit_cells.h"
#include "uikit/kit_grid.h"
#include "values/translator.h"

namespace primavera::dialogs {

namespace {
constexpr int32_t kTitleString = 60795, kDefaultsString = 60796;
}  // namespace

bool RunDCMA14Limits(wxWindow* parent, DocumentContext* context, reports::ScheduleMetrics* metrics) {
  DCMA14LimitsDialog dialog(parent, context, metrics);
  return uikit::RunModal(dialog) == wxID_OK;
}

DCMA14LimitsDialog::DCMA14LimitsDialog(wxWindow* parent, DocumentContext* context, reports::ScheduleMetrics* metrics)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))),
      model_(metrics, context != nullptr ? context->FindDCMA14Report() : nullptr, uikit::NumberedString) {
  const float zoom = DialogZoom(context);
  auto* body = new wxBoxSizer(wxVERTICAL);
  // Each column at least as wide as its texts: the desktop's font is wider
  // than the widths assume.
  std::vector<std::vector<std::wstring>> texts(DCMA14LimitsModel::kColumnCount);
  for (const LimitRow& row : model_.Rows()) {
    // The order must match the model's column numbers, because the position in this array is used
    // as the column index.
    const std::wstring* cells[] = {&row.id, &row.metric, &row.description, &row.pass_if, &row.percent};
    for (size_t k = 0; k < texts.size(); ++k) texts[k].push_back(*cells[k]);
  }
  // Replaces the rows' current comparators with all the selectable ones, so the column is wide
  // enough for whichever is picked later.
  texts[DCMA14LimitsModel::kPassIfColumn] = DCMA14LimitsModel::ComparatorChoices();
  std::vector<uikit::KitColumn> columns;
  int width = 0;
  // A description says why its criterion is not evaluated: it is shown whole
  // as long as the screen has room for it.
  const int widest = std::max(FromDIP(560), wxDisplay(this).GetClientArea().width * 3 / 5);
  // With a 1920 pixel client area the cap is 1152, at 100% scaling. A metric text of 300 then asks
  // for 316, and an id of 40 asks for 72 because of the larger margin in the first column.
  for (int k = 0; k < DCMA14LimitsModel::kColumnCount; ++k) {
    const std::wstring title = GetText(DCMA14LimitsModel::kColumnTexts[k]);
    int fitted = GetTextExtent(wxString(title)).x;
    for (const std::wstring& text : texts[static_cast<size_t>(k)])
      fitted = std::max(fitted, GetTextExtent(wxString(text)).x);
    // The first cell keeps room for the tree indent.
    fitted = std::min(fitted + FromDIP(k == 0 ? 32 : 16), widest);
    const int own = uikit::ZoomedWidth(static_cast<float>(DCMA14LimitsModel::kColumnWidths[k]), zoom);
    uikit::KitColumn column{title, std::max(fitted, own)};
    // The description gives way first where the screen is short of room.
    if (k == DCMA14LimitsModel::kDescriptionColumn) column = {title, own, 0, fitted};
    // Must name the same two columns that OnCellChanged handles; an edit in another column would
    // be undone by its refill.
    column.edited = k == DCMA14LimitsModel::kPassIfColumn || k == DCMA14LimitsModel::kPercentColumn;
    columns.push_back(column);
    width += columns.back().width;
  }
  // An empty model still gets the height of one row.
  const int rows = static_cast<int>(std::max<size_t>(model_.RowCount(), 1));
  grid_ = new uikit::KitGrid(this, 111, wxSize(width + FromDIP(24), FromDIP(22 + 4) + rows * FromDIP(20) + 2));
  grid_->SetColumns(columns, true);
  body->Add(grid_, wxSizerFlags(1).Expand());
  auto* defaults = new wxButton(this, kDefaultsButton, wxString(uikit::NumberedString(kDefaultsString)));
  body->Add(defaults, wxSizerFlags().Left().Border(wxTOP, FromDIP(6)));
  LayOutWith(body);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDefaults(); }, kDefaultsButton);
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &DCMA14LimitsDialog::OnCellChanged, this);
  Fill();
}

void DCMA14LimitsDialog::Fill() {
  // Read before the refill and set again after it, so editing a cell or pressing the defaults
  // button leaves the user on the same row.
  const int selected = grid_->GetSelectedKitRow();
  const std::vector<std::wstring> choices = DCMA14LimitsModel::ComparatorChoices();
  std::vector<uikit::KitRow> rows;
  intptr_t index = 0;
  for (const LimitRow& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.cells = {uikit::TextCell(row.id), uikit::TextCell(row.metric), uikit::TextCell(row.description),
                 uikit::ChoiceCell(row.pass_if, choices), uikit::TextCell(row.percent, true)};
    kit.data = index++;
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
  if (selected >= 0) grid_->SelectKitRow(selected);
}

void DCMA14LimitsDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const int column = static_cast<int>(event.GetExtraLong());
  // A negative row would turn into a huge index in the casts below.
  if (row < 0) return;
  const std::wstring text = grid_->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column));
  if (column == DCMA14LimitsModel::kPassIfColumn) {
    model_.SetPassIf(static_cast<size_t>(row), text);
  } else if (column == DCMA14LimitsModel::kPercentColumn) {
    // A refused text gives way to the limit the row keeps.
    model_.SetPercent(static_cast<size_t>(row), text);
  }
  // Runs whether or not the model took the change, so the cell shows what the rule holds and not
  // what was typed.
  Fill();
}

void DCMA14LimitsDialog::PressDefaults() {
  model_.ResetToDefaults();
  Fill();
}

bool DCMA14LimitsDialog::Accept() {
  // Up to this point edits and defaults have gone to model_ alone.
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
