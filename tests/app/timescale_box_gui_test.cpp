// The timescale box and slider keep the dates on screen (xvfb-run): in the
// Gantt charts beside the activity, WBS and project tables, the assignment
// spreadsheet, and the usage profile and stacked histogram below the
// activity Gantt, a new timescale picked in the ribbon's list, or a new
// width on the slider, leaves the selected row's start where it was on
// screen, or, with no selected row in view, the date at the middle of the
// chart in the middle.
//
// PLANDECK_SHOT_DIR, when set, receives PNGs of the frame before and after.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "frame_shot.h"
#include "frame_test_environment.h"
#include "support/samples.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/usage_chart.h"
#include "views/tables/view.h"

namespace {

namespace view = primavera::view;
namespace app = primavera::app;
using primavera::s_date;
using primavera::testing::Settle;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
bool ToolkitReady() { return environment.toolkit() != nullptr && environment.toolkit()->IsReady(); }

// How the timescale changes: a pick in the box, or the slider moved.
enum class Change { kBox, kSlider };
// Where the kept date is: the selected row's start, or the middle.
enum class Kept { kSelectedStart, kMiddle };

struct Case {
  const char* name;
  int category;
  int bottom;  // the chart below the activity table, or -1
  bool gantt_closed;
  Change change;
  int from, to;  // date scales (box) or slider positions
  Kept kept;
  s_date middle = {};  // on the demo, the date put in the middle; else 40 % into the chart
  bool demo_only = false;
};

// The chart the test reads: its pane and the x of a date in it, right of
// any pinned captions.
struct Seen {
  app::PrimaveraView* pane = nullptr;
  std::function<float(const s_date&)> x_of;
  int lead = 0;
  int Width() const { return pane->GetClientSize().x - lead; }
  // Right of the pane's edge (or of the captions) at the pane's scroll.
  double At(const s_date& date) const { return x_of(date) - pane->GetScrollPos(wxHORIZONTAL); }
};

class TimescaleBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { sample_frame.Close(ToolkitReady()); }

  app::PrimaveraView* Pane(int index) const { return dynamic_cast<app::PrimaveraView*>(frame->GetPane(index)); }
  view::View* Hosted(int index) const { return app::HostedView(frame->GetPane(index)); }

  static int ComboOf(int category) {
    switch (category) {
      case app::kWBSCategory: return app::kWBSTimescaleCombo;
      case app::kProjectsCategory: return app::kProjectTimescaleCombo;
      case app::kAssignmentsCategory: return app::kAssignmentTimescaleCombo;
      default: return app::kActivityTimescaleCombo;
    }
  }
  static int SliderOf(int category) {
    switch (category) {
      case app::kWBSCategory: return app::kWBSTimescaleSlider;
      case app::kProjectsCategory: return app::kProjectTimescaleSlider;
      case app::kAssignmentsCategory: return app::kAssignmentTimescaleSlider;
      default: return app::kActivityTimescaleSlider;
    }
  }

  // The entry of `date_scale` picked in the ribbon's list as a user picks
  // it: the toolkit's list changes and tells the program.
  ::testing::AssertionResult PickInBox(int combo, int date_scale) {
    auto* list = dynamic_cast<wxChoice*>(frame->FindWindow(combo));
    if (list == nullptr) return ::testing::AssertionFailure() << "no list " << combo;
    const int position = app::FindComboValue(frame->GetRuntimeCombo(combo), date_scale);
    if (position < 0) return ::testing::AssertionFailure() << "list " << combo << " has no scale " << date_scale;
    gtk_combo_box_set_active(GTK_COMBO_BOX(list->GetHandle()), position);
    Settle();
    return ::testing::AssertionSuccess();
  }
  // The slider dragged to `value`: the toolkit's scale moves and tells the
  // program.
  ::testing::AssertionResult MoveSlider(int id, int value) {
    auto* slider = dynamic_cast<wxSlider*>(frame->FindWindow(id));
    if (slider == nullptr || !GTK_IS_RANGE(slider->GetHandle())) return ::testing::AssertionFailure() << "no slider";
    gtk_range_set_value(GTK_RANGE(slider->GetHandle()), value);
    Settle();
    return ::testing::AssertionSuccess();
  }
  // What the user does to a scroll bar: the toolkit's scroll events.
  static void DragScrollBar(app::PrimaveraView* pane, int orientation, int position) {
    for (wxEventType type : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
      wxScrollWinEvent event(type, position, orientation);
      event.SetEventObject(pane);
      pane->ProcessWindowEvent(event);
    }
    Settle();
  }
  static void Click(wxWindow* pane, wxPoint point) {
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent click(type);
      click.SetPosition(point);
      click.SetLeftDown(type == wxEVT_LEFT_DOWN);
      click.SetEventObject(pane);
      pane->ProcessWindowEvent(click);
    }
    Settle();
  }

  // What the case changes, as the chart's layout holds it.
  int Setting(const Case& c) const {
    const view::DateRange& range = *Hosted(1)->GetLayout()->GetDateRange();
    return c.change == Change::kBox ? range.date_scale : app::TimescaleSliderPosition(range);
  }

  // The Gantt chart or spreadsheet beside the table, or the usage chart below.
  Seen SeenChart(bool below) const {
    Seen seen;
    if (below) {
      auto* usage = static_cast<view::UsageChartView*>(Hosted(3));
      seen.pane = Pane(3);
      seen.x_of = [usage](const s_date& d) { return usage->DateToX(d); };
    } else if (Hosted(1)->IsSpreadsheetView()) {
      auto* sheet = static_cast<view::SpreadsheetView*>(Hosted(1));
      seen.pane = Pane(1);
      seen.x_of = [sheet](const s_date& d) { return sheet->DateToX(d); };
      seen.lead = static_cast<int>(sheet->GetCaptionColumnWidth());
    } else {
      auto* gantt = static_cast<view::GanttView*>(Hosted(1));
      seen.pane = Pane(1);
      seen.x_of = [gantt](const s_date& d) { return gantt->DateToX(d); };
    }
    return seen;
  }
  // The dates of the chart beside the table, without the units that only
  // fill the pane.
  std::pair<s_date, s_date> ChartSpan() const {
    view::View* chart = Hosted(1);
    if (chart->IsSpreadsheetView()) {
      auto* sheet = static_cast<view::SpreadsheetView*>(chart);
      return {sheet->GetFirstPeriodDate(), sheet->GetLastPeriodDate()};
    }
    auto* gantt = static_cast<view::GanttView*>(chart);
    return {gantt->GetFirstUnitDate(), gantt->GetLastUnitDate()};
  }

  // Of the rows the table pane shows whole, the one whose start lies
  // nearest the middle of the chart's dates; null when none has a start.
  view::Row* RowNearTheMiddle() const {
    view::View* table = Hosted(0);
    const auto [first, last] = ChartSpan();
    const int64_t middle = first.seconds + (last.seconds - first.seconds) / 2;
    view::RowList& rows = *table->GetVisibleRows();
    const float bottom = static_cast<float>(Pane(0)->GetClientSize().y + Pane(0)->GetScrollPos(wxVERTICAL));
    view::Row* nearest = nullptr;
    int64_t distance = 0;
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      view::Row* row = rows.GetRow(i);
      const primavera::FloatRect rect = row->GetTableRect();
      if (rect.y < table->GetHeaderHeight() || rect.y + rect.height > bottom) continue;
      const int64_t start = RowStart(row);
      if (start == 0) continue;
      if (nearest == nullptr || std::llabs(start - middle) < distance) {
        nearest = row;
        distance = std::llabs(start - middle);
      }
    }
    return nearest;
  }
  int64_t RowStart(view::Row* row) const {
    // Asked of the table with only this row selected.
    view::RowList& rows = *Hosted(0)->GetVisibleRows();
    std::vector<bool> selected;
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      selected.push_back(rows.GetRow(i)->selected);
      rows.GetRow(i)->selected = rows.GetRow(i) == row;
    }
    const int64_t start = app::SelectedRowStart(Hosted(0));
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = selected[i];
    return start;
  }
  void ClickRow(view::Row* row) {
    const primavera::FloatRect rect = row->GetTableRect();
    Click(Pane(0), wxPoint(static_cast<int>(rect.x) + 20, static_cast<int>(rect.y + rect.height / 2) -
                                                             Pane(0)->GetScrollPos(wxVERTICAL)));
  }
  void ClearSelection() {
    view::RowList& rows = *Hosted(0)->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = false;
  }

  // Opens the case's chart at its starting timescale, scrolls it and
  // selects its row; answers the date kept and its place. `date`, when
  // given, is the one put in the middle.
  void Prepare(const Case& c, s_date& date, double& x) {
    ASSERT_TRUE(primavera::testing::ClickRibbonTab(*frame, c.category));
    if (c.bottom >= 0) {
      ASSERT_TRUE(primavera::testing::ShowBottomView(*frame, c.bottom));
      Settle();
      view::View* below = Hosted(3);
      ASSERT_TRUE(below != nullptr && (below == frame->GetUsageProfile() || below == frame->GetStackedHistogram()));
    }
    if (c.gantt_closed) {
      ASSERT_TRUE(primavera::testing::RunFrameCommand(*frame, 1134));
      Settle();
      ASSERT_FALSE(Pane(1)->IsShown());
    }
    view::View* chart = Hosted(1);
    ASSERT_TRUE(chart != nullptr && (chart->IsGanttView() || chart->IsSpreadsheetView()));
    if (c.change == Change::kBox)
      ASSERT_TRUE(PickInBox(ComboOf(c.category), c.from));
    else
      ASSERT_TRUE(MoveSlider(SliderOf(c.category), c.from));
    ASSERT_EQ(Setting(c), c.from);
    // The chart the user scrolls and looks at.
    const Seen seen = SeenChart(c.gantt_closed);
    view::Row* row = nullptr;
    if (c.kept == Kept::kSelectedStart) {
      row = RowNearTheMiddle();
      ASSERT_NE(row, nullptr) << "no row with a start in view";
      date = s_date(RowStart(row));
      // A quarter into the view, away from the middle.
      DragScrollBar(seen.pane, wxHORIZONTAL, static_cast<int>(seen.x_of(date)) - seen.Width() / 4);
      ClickRow(row);
      ASSERT_EQ(Hosted(0)->GetSelectedRow(), row);
      ASSERT_EQ(app::SelectedRowStart(Hosted(0)), date.seconds);
    } else {
      ClearSelection();
      // Halfway through the schedule's dates: on the chart at every scale.
      if (date.is_null) {
        const auto [first, last] = ChartSpan();
        date = s_date(first.seconds + (last.seconds - first.seconds) / 2);
      }
      DragScrollBar(seen.pane, wxHORIZONTAL, static_cast<int>(seen.x_of(date)) - seen.Width() / 2);
      ASSERT_NEAR(seen.At(date), seen.Width() / 2, 2) << "the date cannot be scrolled to the middle";
    }
    x = seen.At(date);
    ASSERT_GT(x, 0);
    ASSERT_LT(x, seen.Width());
    if (c.kept == Kept::kSelectedStart) {
      ASSERT_GT(std::abs(x - seen.Width() / 2), 100) << "the start is too near the middle to tell";
    }
    // A usage chart below shows the dates the Gantt chart above shows.
    if (c.bottom >= 0 && !c.gantt_closed) {
      ASSERT_NEAR(SeenChart(true).At(date), x, 1);
    }
  }

  // Each case on the demo and, when they are there, on the shared export;
  // a fresh frame each time, so that nothing of one case is left for the
  // next.
  void Run(const std::vector<Case>& cases) {
    std::vector<std::filesystem::path> files{primavera::testing::DemoFolder() / "demo.xml"};
    if (primavera::testing::SharedSamplesPresent())
      files.push_back(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer");
    for (const std::filesystem::path& file : files) {
      const bool demo = file == files.front();
      for (const Case& c : cases) {
        // The export's chart is too short to scroll at the coarser scale.
        if (c.demo_only && !demo) continue;
        SCOPED_TRACE(file.filename().string() + ": " + c.name);
        ASSERT_TRUE(sample_frame.Open(file));
        frame = sample_frame.frame();
        s_date date = demo ? c.middle : s_date();
        double x = 0;
        Prepare(c, date, x);
        if (HasFatalFailure()) return;
        const std::string shot = file.stem().string() + "-" + c.name;
        primavera::testing::ShotOfPanes(*frame, ("timescale-before-" + shot + ".png").c_str());
        if (c.change == Change::kBox)
          ASSERT_TRUE(PickInBox(ComboOf(c.category), c.to));
        else
          ASSERT_TRUE(MoveSlider(SliderOf(c.category), c.to));
        ASSERT_EQ(Setting(c), c.to);
        primavera::testing::ShotOfPanes(*frame, ("timescale-after-" + shot + ".png").c_str());
        EXPECT_NEAR(SeenChart(c.gantt_closed).At(date), x, 2) << "the date moved on screen";
        if (c.bottom >= 0 && !c.gantt_closed) {
          EXPECT_NEAR(SeenChart(true).At(date), x, 2) << "the usage chart below left the Gantt chart's dates";
        }
        sample_frame.Close(true);
      }
    }
  }

  CMainFrame* frame = nullptr;
  primavera::testing::SampleFrame sample_frame;
};

const s_date kDemoMay4(2025, 5, 4);

TEST_F(TimescaleBoxTest, TheGanttChartsKeepTheirDates) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  Run({
      {"activity Gantt, week to day", app::kActivitiesCategory, -1, false, Change::kBox, 4, 5, Kept::kMiddle,
       kDemoMay4},
      {"activity Gantt, selected activity", app::kActivitiesCategory, -1, false, Change::kBox, 2, 5,
       Kept::kSelectedStart},
      {"activity Gantt, day to quarter", app::kActivitiesCategory, -1, false, Change::kBox, 5, 3, Kept::kMiddle, {},
       true},
      {"WBS Gantt, selected WBS", app::kWBSCategory, -1, false, Change::kBox, 4, 6, Kept::kSelectedStart},
      {"project Gantt, month to day", app::kProjectsCategory, -1, false, Change::kBox, 2, 5, Kept::kMiddle, {}, true},
      {"project Gantt, week to day", app::kProjectsCategory, -1, false, Change::kBox, 4, 6, Kept::kMiddle},
      // A project starts with the chart: only a new width moves its start.
      {"project Gantt, selected project, slider", app::kProjectsCategory, -1, false, Change::kSlider, 40, 160,
       Kept::kSelectedStart},
  });
}

TEST_F(TimescaleBoxTest, TheSpreadsheetKeepsItsDates) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  Run({
      // The demo's spreadsheet at Month/Week on the week of 04 May 2025,
      // then Week/Day.
      {"spreadsheet, week to day", app::kAssignmentsCategory, -1, false, Change::kBox, 4, 5, Kept::kMiddle,
       kDemoMay4, true},
      {"spreadsheet, day to hour", app::kAssignmentsCategory, -1, false, Change::kBox, 5, 8, Kept::kMiddle},
      {"spreadsheet, selected assignment", app::kAssignmentsCategory, -1, false, Change::kBox, 5, 8,
       Kept::kSelectedStart},
  });
}

TEST_F(TimescaleBoxTest, TheUsageChartsBelowTheGanttChartKeepTheirDates) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  Run({
      {"usage profile, week to day", app::kActivitiesCategory, app::kBottomUsageProfile, false, Change::kBox, 4, 5,
       Kept::kMiddle},
      {"stacked histogram, day to month", app::kActivitiesCategory, app::kBottomStackedHistogram, false,
       Change::kBox, 5, 2, Kept::kMiddle, {}, true},
      {"stacked histogram, selected activity", app::kActivitiesCategory, app::kBottomStackedHistogram, false,
       Change::kBox, 3, 5, Kept::kSelectedStart},
      {"usage profile, Gantt column closed", app::kActivitiesCategory, app::kBottomUsageProfile, true, Change::kBox,
       4, 5, Kept::kMiddle},
      {"usage profile, slider", app::kActivitiesCategory, app::kBottomUsageProfile, false, Change::kSlider, 80, 200,
       Kept::kMiddle},
  });
}

}  // namespace
