// plandeck-reports FILE: builds the main frame at 1600 x 1000, opens FILE in
// the Reports category and switches to each fixed report view in turn, from
// its ribbon command to the view painted. Prints report_switch_ms per report
// for the first switch (which fills the view from the report engine) and
// for a switch back to it later (first_ms, again_ms), and engine_ms, the
// report engine's build. Reports without a view class are listed as such.
// Needs a display (xvfb-run).

#include <cstdio>
#include <string>

#include "frame_bench_app.h"
#include "reports/fixed_reports.h"
#include "reports/views/primavera_reports_view.h"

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
    Settle(300);
    std::vector<std::pair<reports::FixedReportType, double>> first;
    for (const reports::FixedReport& fixed : reports::FixedReports()) {
      if (frame_->GetFixedReportView(fixed.type) == nullptr) {
        std::printf("report_switch_ms %ls: no view\n", fixed.key);
        continue;
      }
      first.emplace_back(fixed.type, Switch(CommandOf(fixed.type)));
      Settle(100);
    }
    for (const auto& [type, first_ms] : first) {
      const double again_ms = Switch(CommandOf(type));
      std::printf("report_switch_ms %ls: first_ms %.1f again_ms %.1f\n", reports::FindFixedReport(type)->key, first_ms,
                  again_ms);
      Settle(100);
    }
    Finish(0);
  }
};

}  // namespace

int main(int argc, char** argv) { return FrameBenchApp::Main(argc, argv, new ReportsApp); }
