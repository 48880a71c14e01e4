// plandeck-dcma-list FILE [CRITERION]: opens FILE in the main frame at
// 1600 x 1000, then the failing-item list of a DCMA 14 criterion (0 to 11;
// without one, the criterion whose list is nearest 50,000 items) and prints
//   items: the rows of the list
//   list_open_ms: from building the dialog to its first complete paint
//   scroll_ms: the mean time of scrolling one screen down and painting it,
//              over 20 screens (and the slowest, scroll_max_ms)
// Needs a display (xvfb-run).

#include <wx/grid.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dialogs/install.h"
#include "dialogs/reports/dcma14_details_dialog.h"
#include "frame_bench_app.h"
#include "reports/dcma14_details.h"
#include "reports/report_engine.h"
#include "settings/document_context.h"
#include "uikit/kit_list_grid.h"

namespace {

using primavera::bench::FrameBenchApp;
namespace reports = primavera::reports;

class DCMAListApp : public FrameBenchApp {
 public:
  DCMAListApp() : FrameBenchApp("plandeck-dcma-list") {}

  bool OnInit() override {
    if (argc < 2) return Refuse("FILE [CRITERION]");
    if (argc > 2) criterion_ = std::atoi(argv[2].utf8_str());
    primavera::dialogs::InstallDialogs();
    return Start(argv[1].ToStdWstring(), std::wstring());
  }

 private:
  // The criterion with a list whose count is nearest 50,000.
  int NearestCriterion() {
    const reports::ReportEngine* engine = frame_->GetReportEngine();
    if (engine == nullptr || engine->GetMetrics() == nullptr) return 0;
    int best = 0;
    long long best_distance = -1;
    for (const auto& result : engine->GetMetrics()->GetResults()) {
      if (result->criterion >= 12) continue;
      const long long distance = std::llabs(result->GetDetailCount().value - 50'000);
      if (best_distance < 0 || distance < best_distance) {
        best = result->criterion;
        best_distance = distance;
      }
    }
    return best;
  }

  void Measure() override {
    Settle();
    const int criterion = criterion_ >= 0 ? criterion_ : NearestCriterion();
    const auto start = Clock::now();
    auto* dialog = new primavera::dialogs::DCMA14DetailsDialog(frame_, frame_->GetContext(), criterion);
    dialog->Show();
    dialog->Update();
    const double open_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    primavera::uikit::KitListGrid& grid = *dialog->Grid();
    std::printf("criterion: %s\nitems: %zu\nlist_open_ms: %.1f\n",
                primavera::reports::CriterionIdText(criterion).empty()
                    ? "?"
                    : wxString(primavera::reports::CriterionIdText(criterion)).utf8_str().data(),
                grid.GetListRowCount(), open_ms);
    Settle();

    int step_x = 0, step_y = 0;
    grid.GetScrollPixelsPerUnit(&step_x, &step_y);
    const int screen = std::max(1, grid.GetGridWindow()->GetClientSize().y / std::max(1, step_y));
    std::vector<double> times;
    for (int k = 0; k < 20; ++k) {
      int x = 0, y = 0;
      grid.GetViewStart(&x, &y);
      const auto before = Clock::now();
      grid.Scroll(x, y + screen);
      grid.Update();
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    double sum = 0.0;
    for (const double t : times) sum += t;
    std::printf("scroll_ms: %.2f\nscroll_max_ms: %.2f\n", sum / static_cast<double>(times.size()),
                *std::max_element(times.begin(), times.end()));
    dialog->Destroy();
    Finish(0);
  }

  int criterion_ = -1;
};

}  // namespace

int main(int argc, char** argv) { return FrameBenchApp::Main(argc, argv, new DCMAListApp); }
