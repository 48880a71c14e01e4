#pragma once
// The fixed report views with a table and a chart of the rows the user
// selects in it: activity status, steps and units, project costs, duration
// and units over the Primavera table of their report definition; WBS costs,
// duration and units over its simple WBS table, charted from the engine's
// own WBS table. One frame holds what they share; each view is a member
// row of view::FixedChartMembers, and only the WBS duration and units views
// add a cache of their charted numbers.

#include <wx/font.h>

#include "reports/views/primavera_reports_view.h"
#include "views/reports/fixed_report_charts.h"

namespace primavera::reports {

class FixedReportFamilyView : public PrimaveraReportsView {
 public:
  explicit FixedReportFamilyView(FixedReportType type);

  void InitControls() override;
  // Table refresh, chart set-up, chart fill, grid layout.
  void RefreshContent() override;
  void ClearContent() override;
  // The base's places; a simple WBS table's columns also share the grid's
  // width by their width fractions.
  void LayoutControls() override;
  // The WBS views keep the frame's table commands away: none.
  TableGridControl* GetTableGrid() const override { return member_.wbs ? nullptr : grid_; }
  // The printout shows the rows the chart plots.
  bool PrintsSelectedRowsOnly() const override { return true; }

  // The chart again from the rows selected now.
  void FillChart();
  ReportChartControl* GetChartControl() const { return chart_; }
  const view::FixedChartMember& GetMember() const { return member_; }

 protected:
  // The cache of charted numbers; only the WBS duration and units views have one.
  virtual view::WbsValueCache* GetWbsCache() { return nullptr; }

 private:
  void RefreshTable();
  void OnSelectionChanged();

  const view::FixedChartMember& member_;
  TableGridControl* grid_ = nullptr;
  ReportChartControl* chart_ = nullptr;
  wxFont font_;
  bool fill_pending_ = false;
};

class CActivityStatusView final : public FixedReportFamilyView {
 public:
  CActivityStatusView() : FixedReportFamilyView(report_activity_status) {}
};

class CActivityStepsView final : public FixedReportFamilyView {
 public:
  CActivityStepsView() : FixedReportFamilyView(report_activity_steps) {}
};

class CActivityUnitsView final : public FixedReportFamilyView {
 public:
  CActivityUnitsView() : FixedReportFamilyView(report_activity_units) {}
};

class CProjectCostsView final : public FixedReportFamilyView {
 public:
  CProjectCostsView() : FixedReportFamilyView(report_project_costs) {}
};

class CProjectDurationView final : public FixedReportFamilyView {
 public:
  CProjectDurationView() : FixedReportFamilyView(report_project_duration) {}
};

class CProjectUnitsView final : public FixedReportFamilyView {
 public:
  CProjectUnitsView() : FixedReportFamilyView(report_project_units) {}
};

class CWBSCostsView final : public FixedReportFamilyView {
 public:
  CWBSCostsView() : FixedReportFamilyView(report_wbs_costs) {}
};

class CWBSDurationView final : public FixedReportFamilyView {
 public:
  CWBSDurationView() : FixedReportFamilyView(report_wbs_duration) {}
  // Rebuilds the cache from the engine's WBS duration table; nothing for null.
  void CollectWbsDurations(TableChart* table) { view::CollectWbsDurations(cache_, table); }
  const view::WbsValueCache& GetCache() const { return cache_; }

 protected:
  view::WbsValueCache* GetWbsCache() override { return &cache_; }

 private:
  view::WbsValueCache cache_;
};

class CWBSUnitsView final : public FixedReportFamilyView {
 public:
  CWBSUnitsView() : FixedReportFamilyView(report_wbs_units) {}
  void CollectWbsUnits(TableChart* table) { view::CollectWbsUnits(cache_, table); }
  const view::WbsValueCache& GetCache() const { return cache_; }

 protected:
  view::WbsValueCache* GetWbsCache() override { return &cache_; }

 private:
  view::WbsValueCache cache_;
};

}  // namespace primavera::reports
