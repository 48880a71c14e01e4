#include "dialogs/reports/dcma14_limits_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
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
      model_(metrics, context != nullptr ? context->FindDCMA14Report() : nullptr) {
  const float zoom = DialogZoom(context);
  auto* body = new wxBoxSizer(wxVERTICAL);
  std::vector<uikit::KitColumn> columns;
  int width = 0;
  for (int k = 0; k < DCMA14LimitsModel::kColumnCount; ++k) {
    columns.push_back({GetText(DCMA14LimitsModel::kColumnTexts[k]),
                       uikit::ZoomedWidth(static_cast<float>(DCMA14LimitsModel::kColumnWidths[k]), zoom), 0});
    width += columns.back().width;
  }
  grid_ = new uikit::KitGrid(this, 111, wxSize(width + FromDIP(24), FromDIP(420)));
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
  const int selected = grid_->GetSelectedKitRow();
  const std::vector<std::wstring> choices = DCMA14LimitsModel::ComparatorChoices();
  std::vector<uikit::KitRow> rows;
  intptr_t index = 0;
  for (LimitRow& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.cells = {{.text = std::move(row.id)}, {.text = std::move(row.metric)}, {.text = std::move(row.description)}};
    kit.cells.push_back({.text = std::move(row.pass_if), .kind = uikit::CellKind::kChoice, .editable = true,
                         .choices = choices});
    kit.cells.push_back({.text = std::move(row.percent), .editable = true});
    kit.data = index++;
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
  if (selected >= 0) grid_->SelectKitRow(selected);
}

void DCMA14LimitsDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const int column = static_cast<int>(event.GetExtraLong());
  if (row < 0) return;
  const std::wstring text = grid_->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column));
  if (column == DCMA14LimitsModel::kPassIfColumn) {
    model_.SetPassIf(static_cast<size_t>(row), text);
  } else if (column == DCMA14LimitsModel::kPercentColumn) {
    // A refused text gives way to the limit the row keeps.
    model_.SetPercent(static_cast<size_t>(row), text);
  }
  Fill();
}

void DCMA14LimitsDialog::PressDefaults() {
  model_.ResetToDefaults();
  Fill();
}

bool DCMA14LimitsDialog::Accept() {
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
