/*
 * Lists the WBS elements held by the selected OBS element, one row each. AddRows makes the rows
 * from the record's list and CellText later reads code or name back from a row's WBS record.
 */
#include "views/details/obs_responsibility_table_view.h"

#include "model/records.h"

namespace primavera::view {

namespace {

// The WBS code and name.
constexpr uint32_t kWBSCodeField = 433, kWBSNameField = 574;

}  // namespace

OBSResponsibilityTableView::OBSResponsibilityTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{300033, 300}, {300034, 300}}) {}

void OBSResponsibilityTableView::AddRows(RootRow& root, const Row* selected) {
  const model::OBSRecord* obs = selected && selected->IsOBSRow() ? selected->GetOBS() : nullptr;
  if (!obs) return;
  // Null entries get no row, so the others close up without a gap.
  for (model::WBSRecord* wbs : obs->responsible_wbs)
    if (wbs) root.AddChild(WBSRow::Create(wbs));
}

std::wstring OBSResponsibilityTableView::CellText(Row& row, size_t column) {
  model::WBSRecord* wbs = row.GetWBS();
  if (!wbs) return {};
  return wbs->GetFieldValue(column == 0 ? kWBSCodeField : kWBSNameField)->to_text();
}

}  // namespace primavera::view
