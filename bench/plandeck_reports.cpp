// plandeck-reports FILE: builds the main frame at 1600 x 1000, opens FILE in
// the Reports category and switches to each fixed report view in turn, from
// its ribbon command to the view painted. Prints report_switch_ms per report
// for the first switch (which fills the view from the report engine) and
// for a switch back to it later (first_ms, again_ms), and engine_ms, the
// report engine's build. Reports without a view class are listed as such.
// Then the table grid alone in the top-left pane, over the engine's activity
// status rows with five columns: table_grid_ms for binding and painting it
// first, bound again, grouped by WBS, and a page scrolled (bind_ms and
// paint_ms apart; table_model_ms before each, the wx-free model's share of
// the binding). Needs a display (xvfb-run).

#include <cstdio>
#include <memory>
#include <string>

#include "frame_bench_app.h"
#include "reports/fixed_reports.h"
#include "reports/report_engine.h"
#include "reports/views/primavera_reports_view.h"
#include "reports/views/table_grid_control.h"

namespace {

using primavera::bench::FrameBenchApp;
namespace reports = primavera::reports;

// The ribbon command of each fixed report, as the frame's table has it.
int CommandOf(reports::FixedReportType type) {
  switch (type) {
    case reports::report_dcma14: return 2018;
    case reports::report_general_counts: return 2030;
    case reports::report_open_relationship_counts: return 2019;
    case reports::report_constraint_type_counts: return 2020;
    case reports::report_activity_status: return 2064;
    case reports::report_activity_steps: return 2065;
    case reports::report_activity_units: return 2094;
    case reports::report_wbs_costs: return 2066;
    case reports::report_wbs_duration: return 2462;
    case reports::report_wbs_units: return 2463;
    case reports::report_project_costs: return 2464;
    case reports::report_project_duration: return 2465;
    case reports::report_project_units: return 2466;
  }
  return 0;
}

class ReportsApp : public FrameBenchApp {
 public:
  ReportsApp() : FrameBenchApp("plandeck-reports") {}

  bool OnInit() override {
    if (argc < 2) return Refuse("FILE");
    return Start(argv[1].ToStdWstring(), primavera::app::ResourceString(61008));
  }

 private:
  double Switch(int command) {
    const auto start = Clock::now();
    wxCommandEvent event(wxEVT_MENU, command);
    frame_->ProcessWindowEvent(event);
    frame_->Update();
    if (reports::PrimaveraReportsView* shown = frame_->GetTopPaneReportView()) shown->Update();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  void Measure() override {
    const auto engine_start = Clock::now();
    frame_->GetReportEngine();
    std::printf("engine_ms: %.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - engine_start).count());
    Settle();
    std::vector<std::pair<reports::FixedReportType, double>> first;
    for (const reports::FixedReport& fixed : reports::FixedReports()) {
      if (frame_->GetFixedReportView(fixed.type) == nullptr) {
        std::printf("report_switch_ms %ls: no view\n", fixed.key);
        continue;
      }
      first.emplace_back(fixed.type, Switch(CommandOf(fixed.type)));
      Settle();
    }
    for (const auto& [type, first_ms] : first) {
      const double again_ms = Switch(CommandOf(type));
      std::printf("report_switch_ms %ls: first_ms %.1f again_ms %.1f\n", reports::FindFixedReport(type)->key, first_ms,
                  again_ms);
      Settle();
    }
    MeasureTableGrid();
    Finish(0);
  }

  static double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  // Binds (or rebuilds) the grid, then paints it.
  void TimeGrid(const char* step, reports::TableGridControl& grid, reports::PrimaveraTableChart* table) {
    // The model's share of the binding, built once more on its own first.
    const auto model = Clock::now();
    const size_t model_rows =
        primavera::view::BuildPrimaveraGrid(table != nullptr ? *table : *grid.GetPrimaveraTable(), 1200, 1.0f).rows.size();
    std::printf("table_model_ms %s: %.1f (%zu rows)\n", step, Since(model), model_rows);
    Settle();
    const auto start = Clock::now();
    if (table != nullptr) grid.SetTable(table);
    else grid.Rebuild();
    const double bind_ms = Since(start);
    const auto painted = Clock::now();
    grid.Refresh();
    grid.Update();
    std::printf("table_grid_ms %s: %.1f (bind_ms %.1f paint_ms %.1f, %d rows)\n", step, Since(start), bind_ms,
                Since(painted), grid.GetNumberRows());
    Settle();
  }

  void MeasureTableGrid() {
    reports::ReportEngine* engine = frame_->GetReportEngine();
    wxWindow* pane = frame_->GetPane(0);
    if (engine == nullptr || engine->GetDocument() == nullptr || pane == nullptr) return;
    std::unique_ptr<reports::PrimaveraTableChart> table = reports::PrimaveraTableChart::Create(engine->GetDocument());
    table->AddColumn(L"Activity ID", 0.15, 131, primavera::ValueType::kString);
    table->AddColumn(L"Activity Name", 0.4, 133, primavera::ValueType::kString);
    table->AddColumn(L"Start", 0.15, 85, primavera::ValueType::kDate);
    table->AddColumn(L"Finish", 0.15, 73, primavera::ValueType::kDate);
    table->AddColumn(L"% Complete", 0.15, 174, primavera::ValueType::kPercent);
    const auto tree = Clock::now();
    engine->RebuildPrimaveraTable(table.get());
    std::printf("table_tree_ms: %.1f\n", Since(tree));
    // Over whatever the pane shows, as a report view's grid would be.
    auto* grid = new reports::TableGridControl(pane);
    grid->SetLayoutRect(wxRect(wxPoint(0, 0), pane->GetClientSize()));
    grid->SetSize(grid->GetLayoutRect());
    grid->Raise();
    Settle();
    TimeGrid("first", *grid, table.get());
    TimeGrid("again", *grid, table.get());
    table->SetHierarchy(reports::hierarchy_wbs);
    engine->RebuildPrimaveraTable(table.get());
    TimeGrid("by_wbs", *grid, nullptr);
    table->SetHierarchy(reports::hierarchy_none);
    engine->RebuildPrimaveraTable(table.get());
    TimeGrid("flat", *grid, nullptr);
    const auto start = Clock::now();
    grid->MakeCellVisible(grid->GetNumberRows() / 2, 0);
    grid->Update();
    std::printf("table_grid_ms scroll: %.1f\n", Since(start));
    grid->Destroy();
  }
};

}  // namespace

int main(int argc, char** argv) { return FrameBenchApp::Main(argc, argv, new ReportsApp); }
