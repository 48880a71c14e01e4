// The chart panes in the frame on the repository's demo files (xvfb-run): the
// trace logic below the activity table and its Format commands, a click on a
// trace box, the Linear Scheduling category with and without the user
// fields, the spreadsheet beside the assignment table, and the usage profile
// and stacked histogram below the Gantt chart beside their lists.
//
// PLANDECK_SHOT_DIR, when set, receives PNGs of the panes, to look at.

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "frame_shot.h"
#include "frame_test_environment.h"
#include "model/records/activity_record.h"
#include "model/records/resource_records.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "viewmodel/row.h"
#include "views/charts/linear_schedule_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/charts/trace_logic_view.h"
#include "views/charts/usage_profile_view.h"
#include "views/tables/view.h"

namespace {

namespace view = primavera::view;
namespace app = primavera::app;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
bool ToolkitReady() { return environment.toolkit() != nullptr && environment.toolkit()->IsReady(); }
using primavera::testing::Settle;

class ChartPanesTest : public ::testing::Test {
 protected:
  void TearDown() override { sample_frame.Close(ToolkitReady()); }

  ::testing::AssertionResult Open(const std::filesystem::path& file) {
    if (!sample_frame.Open(file)) return ::testing::AssertionFailure() << "cannot open " << file.string();
    frame = sample_frame.frame();
    return ::testing::AssertionSuccess();
  }
  bool Enabled(int id) {
    wxUpdateUIEvent update(id);
    frame->ProcessWindowEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
  }
  void Run(int id, int value = 0) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    command.SetInt(value);
    frame->ProcessWindowEvent(command);
    Settle(30);
  }
  int Position(int combo, int value) {
    const int position = app::FindComboValue(frame->GetRuntimeCombo(combo), value);
    EXPECT_GE(position, 0) << combo;
    if (position >= 0)
      if (auto* control = dynamic_cast<wxComboBox*>(frame->FindWindow(combo))) control->SetSelection(position);
    return position;
  }
  view::TraceLogicView* Trace() {
    view::View* shown = app::HostedView(frame->GetPane(2));
    return shown != nullptr && shown->IsTraceLogicView() ? static_cast<view::TraceLogicView*>(shown) : nullptr;
  }
  // Selects the table's row as a click would, and lets the trace follow.
  void SelectRow(size_t index) {
    view::View* table = frame->GetActivityTable();
    view::RowList& rows = *table->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = i == index;
    if (auto* pane = dynamic_cast<app::PrimaveraView*>(frame->GetPane(2))) pane->ArrangeDetailSubViews();
    Settle(30);
  }
  void Click(wxWindow* pane, wxPoint point) {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(point);
    press.SetLeftDown(true);
    press.SetEventObject(pane);
    pane->ProcessWindowEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(point);
    release.SetEventObject(pane);
    pane->ProcessWindowEvent(release);
    Settle(30);
  }
  // The pane drawn by its view at its scroll position, saved when
  // PLANDECK_SHOT_DIR is set.
  void Shot(int index, const char* name) {
    const char* folder = std::getenv("PLANDECK_SHOT_DIR");
    if (folder == nullptr || *folder == '\0') return;
    wxWindow* pane = frame->GetPane(index);
    if (app::HostedView(pane) == nullptr) return;
    const wxBitmap bitmap = primavera::testing::PaneBitmap(*pane);
    if (bitmap.IsOk()) bitmap.ConvertToImage().SaveFile((std::filesystem::path(folder) / name).string(), wxBITMAP_TYPE_PNG);
  }

  primavera::testing::SampleFrame sample_frame;
  CMainFrame* frame = nullptr;
  primavera::settings::ScopedAppSettings settings_guard;
};

TEST_F(ChartPanesTest, TraceLogicFollowsTheTableAndItsCommandsApply) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kActivitiesCategory);
  Settle(50);
  if (frame->GetPane(2)->GetClientSize().y <= 0) Run(1404);
  Run(1405, Position(1405, app::kBottomTraceLogic));
  ASSERT_EQ(frame->bottom_view_choice, 1);
  view::TraceLogicView* trace = Trace();
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace, frame->GetTraceLogic());

  // A row of the table with predecessors and successors becomes the root.
  view::RowList& rows = *frame->GetActivityTable()->GetVisibleRows();
  size_t index = rows.GetRowCount();
  for (size_t i = 0; i < rows.GetRowCount() && index == rows.GetRowCount(); ++i)
    if (const auto* a = rows.GetRow(i)->GetActivity(); a && !a->predecessors.empty() && !a->successors.empty())
      index = i;
  ASSERT_LT(index, rows.GetRowCount());
  SelectRow(index);
  ASSERT_NE(trace->GetRoot(), nullptr);
  EXPECT_EQ(trace->GetRoot()->activity, rows.GetRow(index)->GetActivity());
  Shot(2, "trace-pane.png");

  // Scrolled by hand, the trace keeps its place when the pane is arranged
  // again (after the table paints, after its own scrolling); a new
  // selection brings it back to its start.
  auto* trace_pane = dynamic_cast<app::PrimaveraView*>(frame->GetPane(2));
  ASSERT_NE(trace_pane, nullptr);
  const int start_h = trace_pane->GetScrollPos(wxHORIZONTAL), start_v = trace_pane->GetScrollPos(wxVERTICAL);
  const int axis = trace->GetContentHeight() > static_cast<float>(trace_pane->GetClientSize().y) ? wxVERTICAL
                                                                                                : wxHORIZONTAL;
  const int start = axis == wxVERTICAL ? start_v : start_h;
  trace_pane->SetScrollPosition(axis, start + 5);
  const int scrolled = trace_pane->GetScrollPos(axis);
  ASSERT_NE(scrolled, start) << "the demo's trace fits its pane";
  trace_pane->ArrangeDetailSubViews();
  EXPECT_EQ(trace_pane->GetScrollPos(axis), scrolled);
  SelectRow(index == 0 ? 1 : 0);
  SelectRow(index);
  EXPECT_EQ(trace_pane->GetScrollPos(wxHORIZONTAL), start_h);
  EXPECT_EQ(trace_pane->GetScrollPos(wxVERTICAL), start_v);

  // The Format tab's panel is enabled now and rebuilds the trace.
  frame->SelectCategory(app::kFormatCategory);
  Settle(50);
  for (int id : {1436, 1438, 1434, 1424, 1425}) EXPECT_TRUE(Enabled(id)) << id;
  const float width = trace->GetBoxWidth();
  Run(1424);
  EXPECT_EQ(primavera::settings::GetAppSettings().TraceLogicZoom, 125u);
  EXPECT_FLOAT_EQ(trace->GetBoxWidth(), width * 1.25f);
  Run(1425);
  Run(1434, Position(1434, 0));
  EXPECT_EQ(primavera::settings::GetAppSettings().TraceLogicBoxStyle, 0);
  EXPECT_FLOAT_EQ(trace->GetBoxWidth(), 100);
  Shot(2, "trace-pane-style-0.png");

  // A click on a predecessor's box makes it the table's selection and the
  // new root.
  ASSERT_FALSE(trace->GetRoot()->predecessor_children.empty());
  view::TraceItem* predecessor = trace->GetRoot()->predecessor_children.front();
  view::RowList& shown_rows = *frame->GetActivityTable()->GetVisibleRows();
  const bool listed = shown_rows.FindRowOf(predecessor->activity) != nullptr;
  const primavera::model::ActivityRecord* clicked = predecessor->activity;
  wxWindow* pane = frame->GetPane(2);
  const wxPoint at(static_cast<int>(predecessor->box.x + predecessor->box.width / 2) - pane->GetScrollPos(wxHORIZONTAL),
                   static_cast<int>(predecessor->box.y + predecessor->box.height / 2) - pane->GetScrollPos(wxVERTICAL));
  Click(pane, at);
  // An activity the table does not list is not jumped to.
  if (!listed) GTEST_SKIP() << "the first predecessor is not in the table's rows";
  ASSERT_NE(trace->GetRoot(), nullptr);
  EXPECT_EQ(trace->GetRoot()->activity, clicked);
  EXPECT_EQ(frame->GetActivityTable()->GetSelectedRow()->GetActivity(), clicked);
}

TEST_F(ChartPanesTest, LinearSchedulingShowsTheRoadProject) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoLinearSchedule()));
  frame->SelectCategory(app::kLinearCategory);
  Settle(50);
  view::View* shown = app::HostedView(frame->GetPane(0));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsLinearScheduleView());
  EXPECT_GT(shown->GetContentWidth(), 30);
  EXPECT_TRUE(Enabled(2311));
  EXPECT_FALSE(frame->GetRuntimeCombo(2311).items.empty());
  // Customize Codes opens a dialog the frame alone does not have.
  EXPECT_FALSE(Enabled(2308));
  Shot(0, "linear-pane.png");
}

TEST_F(ChartPanesTest, LinearSchedulingWithoutTheFieldsShowsTheMessage) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kLinearCategory);
  Settle(50);
  view::View* shown = app::HostedView(frame->GetPane(0));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsMissingLinearFieldsView());
  EXPECT_FALSE(Enabled(2311));
  Shot(0, "linear-missing.png");
}

TEST_F(ChartPanesTest, TheSpreadsheetStandsBesideTheAssignmentTable) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kAssignmentsCategory);
  // The category waits for the background computation.
  for (int i = 0; i < 200 && app::HostedView(frame->GetPane(1)) == nullptr; ++i) Settle(50);
  view::View* spreadsheet = app::HostedView(frame->GetPane(1));
  ASSERT_NE(spreadsheet, nullptr);
  EXPECT_TRUE(spreadsheet->IsSpreadsheetView());
  EXPECT_EQ(spreadsheet, frame->GetCurrentGanttView());
  EXPECT_EQ(spreadsheet->GetVisibleRows(), frame->GetAssignmentTable()->GetVisibleRows());
  EXPECT_FALSE(static_cast<view::SpreadsheetView*>(spreadsheet)->GetPeriodDates().empty());
  Shot(1, "spreadsheet-pane.png");
}

}  // namespace

TEST_F(ChartPanesTest, UsageChartsStandBelowTheGanttChartBesideTheirLists) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kActivitiesCategory);
  Settle(50);
  if (frame->GetPane(2)->GetClientSize().y <= 0) Run(1404);
  Run(1405, Position(1405, app::kBottomUsageProfile));
  ASSERT_EQ(frame->bottom_view_choice, app::kBottomUsageProfile);
  Settle(200);
  auto* profile = static_cast<view::ResourceUsageProfileView*>(frame->GetUsageProfile());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(app::HostedView(frame->GetPane(3)), profile);
  view::View* list = app::HostedView(frame->GetPane(2));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsResourceUsageProfileViewByResource());
  // The chart lies under the Gantt chart and scrolls with it.
  EXPECT_EQ(frame->GetPane(3)->GetScreenPosition().x, frame->GetPane(1)->GetScreenPosition().x);
  EXPECT_EQ(frame->GetPane(3)->GetScrollPos(wxHORIZONTAL), frame->GetPane(1)->GetScrollPos(wxHORIZONTAL));

  // A click on the busiest resource's row charts it.
  view::RowList& rows = *list->GetVisibleRows();
  size_t busiest = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (rows.GetRow(i)->GetResource()->assignments.size() > rows.GetRow(busiest)->GetResource()->assignments.size())
      busiest = i;
  const int y = static_cast<int>(list->GetHeaderHeight() + list->GetRowHeight() * (static_cast<float>(busiest) + 0.5F));
  Click(frame->GetPane(2), wxPoint(40, y));
  frame->GetPane(3)->Update();
  Settle(50);
  EXPECT_EQ(list->GetSelectedRow(), rows.GetRow(busiest));
  EXPECT_EQ(profile->GetSelectionIndex(), static_cast<int32_t>(busiest));
  EXPECT_GT(profile->GetBarAxisMaximum(), 0);
  Shot(2, "usage-list-pane.png");
  Shot(3, "usage-profile-pane.png");

  // The stacked histogram; a double click on it shows the bucket's values.
  view::StackedBucketSelection shown;
  int opened = 0;
  CMainFrame::SetStackedHistogramDialogRunners(
      [&](CMainFrame&, const view::StackedBucketSelection& bucket) {
        shown = bucket;
        ++opened;
      },
      nullptr);
  // The shipped resource filters, labour and non-labour, in the layout.
  view::StackedHistogramSettings& stacked =
      frame->GetContext()->GetCurrentActivityLayout()->GetHistogramSettings()->by_resource_stacked;
  for (const auto& entry : frame->GetContext()->GetResourceStackedFilters()) stacked.AddFilter(entry.get());
  stacked.stacked_histogram_display = 1;
  stacked.stacked_histogram_show = 0;
  Run(1405, Position(1405, app::kBottomStackedHistogram));
  Settle(200);
  auto* histogram = static_cast<view::RUPStackedHistogramView*>(frame->GetStackedHistogram());
  ASSERT_NE(histogram, nullptr);
  EXPECT_EQ(app::HostedView(frame->GetPane(3)), histogram);
  ASSERT_NE(app::HostedView(frame->GetPane(2)), nullptr);
  EXPECT_TRUE(app::HostedView(frame->GetPane(2))->IsRUPStackedHistogramViewByResource());
  wxWindow* chart = frame->GetPane(3);
  wxMouseEvent twice(wxEVT_LEFT_DCLICK);
  twice.SetPosition(wxPoint(static_cast<int>(histogram->BucketWidth() * 2.5F), chart->GetClientSize().y / 2));
  twice.SetEventObject(chart);
  chart->ProcessWindowEvent(twice);
  Settle(30);
  EXPECT_EQ(opened, 1);
  EXPECT_GT(histogram->GetValueMaximum(), 0);
  EXPECT_EQ(shown.values.size(), stacked.filter_list.size());
  const float clicked_x = static_cast<float>(histogram->GetCanvas().GetHorizontalOffset() + twice.GetPosition().x);
  EXPECT_EQ(histogram->GetSelectedIndex(), static_cast<int32_t>(clicked_x / histogram->BucketWidth()));
  Shot(3, "stacked-histogram-pane.png");
  Shot(2, "stacked-filters-pane.png");
  CMainFrame::SetStackedHistogramDialogRunners(nullptr, nullptr);
}
