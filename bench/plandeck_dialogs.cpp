// plandeck-dialogs FILE: opens FILE in the main frame (Activities, the
// "Default Activities" layout) and times two of the view-settings dialogs:
//   bar_styles_open_ms   the bar styles dialog made, laid out and painted
//                        (median of 9 openings);
//   calendar_year_ms     the calendar viewer's month grid and day panel of
//                        the first calendar painted for the twelve months of
//                        a year on a bitmap (median of 9 years).
// Needs a display (xvfb-run).

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "frame_bench_app.h"
#include "dialogs/bars/bar_styles_dialog.h"
#include "dialogs/model/calendar_drawing.h"
#include "dialogs/model/calendar_model.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "platform/draw/wx/wx_surface.h"
#include "settings/document_context.h"

namespace {

using Clock = primavera::bench::FrameBenchApp::Clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class DialogsBenchApp : public primavera::bench::FrameBenchApp {
 public:
  DialogsBenchApp() : FrameBenchApp("plandeck-dialogs") {}

  bool OnInit() override {
    if (argc < 2) return Refuse("FILE");
    return Start(argv[1].ToStdWstring(), std::wstring());
  }

 private:
  void Measure() override {
    Settle();
    DocumentContext* context = frame_->GetContext();
    context->current_layout_names[DocumentContext::ActivityLayouts] = L"Default Activities";

    std::vector<double> opens;
    for (int i = 0; i < 9; ++i) {
      const auto start = Clock::now();
      auto* dialog = new primavera::dialogs::BarStylesDialog(frame_, context);
      dialog->Show();
      dialog->Update();
      opens.push_back(MsSince(start));
      dialog->Destroy();
      Settle();
    }
    std::printf("bar_styles_open_ms: %.1f\n", Median(opens));

    const primavera::document::Document* document = context->GetDocument();
    wxBitmap bitmap(528, 560, 24);
    std::vector<double> years;
    for (int year = 0; year < 9; ++year) {
      primavera::dialogs::CalendarModel walk(document, primavera::s_date(2020 + year, 1, 1));
      const auto start = Clock::now();
      {
        wxMemoryDC dc(bitmap);
        for (int month = 0; month < 12; ++month) {
          platform::draw::WxSurface surface(dc, nullptr);
          const primavera::dialogs::MonthGridLayout layout =
              primavera::dialogs::DrawMonthGrid(surface, {0, 0, 308, 320}, walk);
          primavera::dialogs::DrawDayHours(surface, {318, 0, 518, 560}, layout.row_height, walk.PeriodsOfChosenDate(),
                                           L"Work hours");
          walk.ShowNextMonth();
        }
      }
      years.push_back(MsSince(start));
    }
    std::printf("calendar_year_ms: %.1f\n", Median(years));
    std::printf("calendar_month_ms: %.2f\n", Median(years) / 12);
    Finish(0);
  }
};

}  // namespace

int main(int argc, char** argv) { return primavera::bench::FrameBenchApp::Main(argc, argv, new DialogsBenchApp); }
