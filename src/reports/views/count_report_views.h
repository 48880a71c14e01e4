#pragma once
// The three count reports: activities by status (current and project
// baseline), relationships by type and activities by primary constraint.
// Each binds its grids to the engine's count tables and fills one chart
// from the engine's labelled rows, which point at the live counters: a
// refresh after a recount shows the new counts without a rebuild.

#include <vector>

#include "reports/views/primavera_reports_view.h"

namespace primavera::view {
struct ReportChart;
}

namespace primavera::reports {

class TableChart;

// Grids stacked on the left, each as high as its rows, the chart beside
// them.
class CountReportView : public PrimaveraReportsView {
 public:
  void InitControls() override;
  void RefreshContent() override;
  void LayoutControls() override;

  ReportChartControl* GetCountChart() const { return chart_; }

 protected:
  CountReportView(FixedReportType type, int32_t title_text, int32_t description_text, size_t grid_count);
  // The tables of the grids in order; a null one leaves its grid unbound.
  virtual std::vector<TableChart*> TablesOf(const ReportEngine& engine) const = 0;
  virtual void FillChart(view::ReportChart& chart, const ReportEngine& engine) const = 0;

 private:
  int32_t title_text_, description_text_;
  size_t grid_count_;
  ReportChartControl* chart_ = nullptr;
};

class CGeneralCountsView final : public CountReportView {
 public:
  CGeneralCountsView();

 protected:
  std::vector<TableChart*> TablesOf(const ReportEngine& engine) const override;
  void FillChart(view::ReportChart& chart, const ReportEngine& engine) const override;
};

class COpenRelationshipCountsView final : public CountReportView {
 public:
  COpenRelationshipCountsView();

 protected:
  std::vector<TableChart*> TablesOf(const ReportEngine& engine) const override;
  void FillChart(view::ReportChart& chart, const ReportEngine& engine) const override;
};

class CConstraintTypeCountsView final : public CountReportView {
 public:
  CConstraintTypeCountsView();

 protected:
  std::vector<TableChart*> TablesOf(const ReportEngine& engine) const override;
  void FillChart(view::ReportChart& chart, const ReportEngine& engine) const override;
};

}  // namespace primavera::reports
