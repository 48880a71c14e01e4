#pragma once
// The DCMA 14-point assessment: a table of the fifteen criteria (id,
// metric, percentage, count with its unit, verdict) whose rows fill the
// table's height, the count of criteria 1 to 11 a button that opens the
// list of the items behind it, and beside it one small pie per criterion
// splitting its population into satisfying and failing items. Everything
// comes from the engine's DCMA 14 table and prerequisite rows.

#include <array>

#include "reports/dcma14_grid.h"
#include "reports/views/primavera_reports_view.h"
#include "uikit/kit_grid.h"

class wxCommandEvent;

namespace primavera::reports {

class CDCMA14View : public PrimaveraReportsView {
 public:
  CDCMA14View();

  void InitControls() override;
  void RefreshContent() override;
  void ClearContent() override;
  void LayoutControls() override;
  void PrintReport(view::ViewCanvas& canvas, const FloatRect& body) override;
  std::wstring GetReportText() const override;

  // The criteria table (not bound to a report table: its cells are built
  // here) and the pie of criterion c at GetCharts()[c].
  uikit::KitGrid* GetCriteriaGrid() const { return grid_; }
  const DCMA14Grid& GetShownRows() const { return shown_; }
  // Opens the item list of the command's criterion; false outside the list
  // commands or without a document.
  bool RunListCommand(int32_t command);

 private:
  void FillTable();
  void FillCharts();
  void OnCellAction(wxCommandEvent& event);

  // Buttons and verdict cells of its own: a kit grid bound to no report
  // table.
  uikit::KitGrid* grid_ = nullptr;
  DCMA14Grid shown_;
  // Where the table goes: the left part of the body.
  wxRect placeholder_;
};

}  // namespace primavera::reports
