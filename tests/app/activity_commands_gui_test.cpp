// The Activities and WBS commands driven through the frame's command map on
// an open schedule (xvfb-run): each command's effect on the layout, the
// views, the panes and the document.
//
// PLANDECK_SHOT_DIR, when set, receives PNGs of the frame after some of the
// commands, to look at.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/choice.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/slider.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "frame_shot.h"
#include "frame_test_environment.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "viewmodel/layout_kinds.h"
#include "views/charts/gantt_view.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
namespace view = primavera::view;
using primavera::s_date;

// The toolkit and the scratch home are shared with the binary's other frame
// tests; destroying a frame writes nothing back into the home.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
bool ToolkitReady() { return environment.toolkit() != nullptr && environment.toolkit()->IsReady(); }
using primavera::testing::Settle;

struct UpdateState {
  bool enabled;
  bool checked;
};

class ActivityCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    ASSERT_TRUE(sample_frame.Open());
    frame = sample_frame.frame();
    context = frame->GetContext();
  }
  void TearDown() override {
    sample_frame.Close(ToolkitReady());
  }

  // Sends the command as a menu event: the update handler decides whether
  // it runs.
  // `value` is what a combo box (its picked position) or a slider (its
  // position) puts in the event.
  bool Run(int id, int value = 0) {
    const bool enabled = Update(id).enabled;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    command.SetInt(value);
    frame->ProcessWindowEvent(command);
    Settle();
    return enabled && frame->GetLastRoutedCommand() == id;
  }
  UpdateState Update(int id) {
    wxUpdateUIEvent update(id);
    frame->ProcessWindowEvent(update);
    return {update.GetSetEnabled() ? update.GetEnabled() : true, update.GetSetChecked() && update.GetChecked()};
  }
  template <class Control>
  Control* Find(int id) {
    auto* control = dynamic_cast<Control*>(frame->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  // Picks the item of the value in a combo the frame filled, as a user
  // would: the control shows it and the event carries its position.
  int PickValue(int id, int value) {
    const int position = primavera::app::FindComboValue(frame->GetRuntimeCombo(id), value);
    EXPECT_GE(position, 0) << id << " holds no item of value " << value;
    if (position >= 0) Find<wxChoice>(id)->SetSelection(position);
    return position;
  }
  // The position of a layout's item in the layout combo, after refilling it.
  int LayoutPosition(int id, const view::Layout* layout) {
    if (id == primavera::app::kActivityLayoutCombo)
      frame->FillActivityLayoutCombo();
    else
      frame->FillWBSLayoutCombo();
    const primavera::app::ComboList& list = frame->GetRuntimeCombo(id);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].caption == layout->GetName()) {
        Find<wxChoice>(id)->SetSelection(static_cast<int>(i));
        return static_cast<int>(i);
      }
    ADD_FAILURE() << "no item for " << ::platform::WideToUtf8(layout->GetName());
    return -1;
  }
  view::LayoutTableView* Table() {
    view::View* shown = primavera::app::HostedView(frame->GetPane(0));
    return shown != nullptr && shown->IsLayoutTableView() ? static_cast<view::LayoutTableView*>(shown) : nullptr;
  }
  view::GanttView* Chart() {
    view::View* shown = primavera::app::HostedView(frame->GetPane(1));
    return shown != nullptr && shown->IsGanttView() ? static_cast<view::GanttView*>(shown) : nullptr;
  }
  int BottomHeight() { return frame->GetPane(2)->IsShown() ? frame->GetPane(2)->GetClientSize().y : 0; }
  int ChartWidth() { return frame->GetPane(1)->IsShown() ? frame->GetPane(1)->GetClientSize().x : 0; }
  void Shot(const char* name) { primavera::testing::ShotOfPanes(*frame, name); }
  // Marks the first row the predicate accepts as the table's only selected row.
  template <class Accept>
  view::Row* SelectRow(Accept accept) {
    view::RowList& rows = *Table()->GetVisibleRows();
    view::Row* chosen = nullptr;
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      view::Row* row = rows.GetRow(i);
      row->selected = false;
      if (chosen == nullptr && accept(*row)) chosen = row;
    }
    if (chosen != nullptr) chosen->selected = true;
    return chosen;
  }
  size_t VisibleRows() { return Table()->GetVisibleRows()->GetRowCount(); }
  // The rows left by collapsing the fully open table to outline level n:
  // bands down to level n, and the rows inside bands above it (a row's level
  // is that of the band it sits in).
  size_t CollapsedTo(uint32_t n) {
    size_t count = 0;
    for (size_t i = 0; i < VisibleRows(); ++i) {
      const view::Row* row = Table()->GetVisibleRows()->GetRow(i);
      count += (row->IsGroupRow() ? row->level <= n : row->level < n) ? 1 : 0;
    }
    return count;
  }
  // Runs each command and checks the table's visible rows after it.
  void RunOutline(std::initializer_list<std::pair<int, size_t>> steps) {
    for (const auto& [id, rows] : steps) {
      EXPECT_TRUE(Run(id)) << id;
      EXPECT_EQ(VisibleRows(), rows) << id;
    }
  }
  // Wide cells, so the chart is wider than its pane and can scroll.
  void WidenChart(view::Layout* layout) {
    primavera::app::ApplyTimescaleSlider(*layout->GetDateRange(), primavera::app::kTimescaleSliderMax);
    Chart()->Rebuild();
    Paint();
    ASSERT_GT(Chart()->GetContentWidth(), frame->GetPane(1)->GetClientSize().x + 2000);
  }
  // Lets the panes paint, so their scroll ranges are those of the views.
  void Paint() {
    frame->GetPane(1)->Refresh();
    frame->GetPane(1)->Update();
    Settle();
  }

  primavera::testing::SampleFrame sample_frame;
  CMainFrame* frame = nullptr;
  DocumentContext* context = nullptr;
};

TEST_F(ActivityCommandsTest, DialogCommandsStayDisabledAndShowTheLayoutsState) {
  for (int id : {1118, 1119, 1120, 1289, 1290, 1269, 1528, 1573, 1170, 1536, 2263, 1144, 1185, 1537, 2275, 2391}) {
    EXPECT_FALSE(Update(id).enabled) << id;
    EXPECT_FALSE(Run(id)) << id;
  }
  view::Layout* layout = context->GetCurrentActivityLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(Update(1528).checked, !layout->GetGroupSortBy()->group_bys.empty());
  layout->GetGroupSortBy()->AddSortBy(85, 0);
  EXPECT_TRUE(Update(1573).checked);
  layout->GetGroupSortBy()->ClearSortBys();
  EXPECT_FALSE(Update(1573).checked);
  // Enabled with a document; the no-action command only in Activities.
  for (int id : {1130, 1157, 1650, 1121, 1122, 1651, 1699, 1140, 1148, 2000})
    EXPECT_TRUE(Update(id).enabled) << id;
  EXPECT_TRUE(Run(2000));
  frame->SelectCategory(primavera::app::kWBSCategory);
  EXPECT_FALSE(Update(2000).enabled);
  EXPECT_FALSE(Update(1320).enabled);
}

TEST_F(ActivityCommandsTest, ChoosingAnActivityLayoutAppliesItsPanesAndKeepsTheStackedHistogram) {
  auto* original = context->GetCurrentActivityLayout();
  ASSERT_NE(original, nullptr);
  auto* bare =
      context->AddLayout(DocumentContext::ActivityLayouts, view::ActivityLayout::Create(context->GetDocument()));
  bare->SetName(L"Bare Table");
  bare->GetPaneSettings()->top_window = 8;
  bare->GetPaneSettings()->bottom_window = 1;
  bare->GetPaneSettings()->show_bottom = true;
  bare->GetHistogramSettings()->histogram_mode = 1;
  PickValue(1405, primavera::app::kBottomDetails);
  ASSERT_TRUE(Run(1130, LayoutPosition(1130, bare)));
  EXPECT_EQ(context->GetCurrentActivityLayoutName(), L"Bare Table");
  EXPECT_EQ(Table()->GetLayout(), bare);
  EXPECT_EQ(frame->bottom_view_choice, 1);
  EXPECT_EQ(frame->top_pane_mode, 8);
  EXPECT_EQ(ChartWidth(), 0);
  EXPECT_GT(BottomHeight(), 0);
  EXPECT_NEAR(frame->GetOuterSplitter()->GetSecondSize(), 500, 6);
  EXPECT_TRUE(bare->show_bottom_pane);
  EXPECT_EQ(Find<wxChoice>(1405)->GetSelection(), 1);
  Shot("activity-layout-bare.png");

  // With the Stacked Histogram below, the chosen layout takes that chart.
  original->GetHistogramSettings()->histogram_mode = 1;
  PickValue(1405, primavera::app::kBottomStackedHistogram);
  ASSERT_TRUE(Run(1130, LayoutPosition(1130, original)));
  EXPECT_EQ(Table()->GetLayout(), original);
  EXPECT_EQ(original->GetHistogramSettings()->histogram_mode, 0);
  EXPECT_EQ(bare->GetHistogramSettings()->histogram_mode, 1);

  // A position with no item changes nothing.
  Run(1130, 99);
  EXPECT_EQ(context->GetCurrentActivityLayoutName(), original->GetName());
}

TEST_F(ActivityCommandsTest, GanttAndBottomRowToggleAndTheBottomViewBringsTheChartBack) {
  view::Layout* layout = context->GetCurrentActivityLayout();
  ASSERT_GT(ChartWidth(), 0);
  EXPECT_TRUE(Update(1134).checked);
  ASSERT_TRUE(Run(1134));
  EXPECT_EQ(ChartWidth(), 0);
  EXPECT_EQ(frame->top_pane_mode, 8);
  EXPECT_FALSE(Update(1134).checked);
  ASSERT_TRUE(Run(1134));
  EXPECT_EQ(frame->GetPane(0)->GetSize().x, 600);
  EXPECT_EQ(frame->top_pane_mode, 9);

  // The bottom row: closed, opened at 500 pixels, closed again.
  if (BottomHeight() > 0) Run(1404);
  EXPECT_EQ(BottomHeight(), 0);
  EXPECT_FALSE(Update(1404).checked);
  EXPECT_FALSE(Update(1405).enabled);
  ASSERT_TRUE(Run(1404));
  EXPECT_GT(BottomHeight(), 0);
  EXPECT_NEAR(frame->GetOuterSplitter()->GetSecondSize(), 500, 6);
  EXPECT_TRUE(Update(1404).checked);
  EXPECT_TRUE(layout->show_bottom_pane);
  EXPECT_TRUE(Update(1405).enabled);

  // A usage chart chosen below with the Gantt column hidden shows it again.
  Run(1134);
  ASSERT_EQ(ChartWidth(), 0);
  ASSERT_TRUE(Run(1405, PickValue(1405, primavera::app::kBottomUsageProfile)));
  EXPECT_EQ(frame->bottom_view_choice, 2);
  EXPECT_EQ(layout->GetHistogramSettings()->histogram_mode, 1);
  EXPECT_EQ(frame->top_pane_mode, 9);
  EXPECT_EQ(frame->GetPane(0)->GetSize().x, 600);
  EXPECT_GT(ChartWidth(), 0);
  Run(1405, PickValue(1405, primavera::app::kBottomStackedHistogram));
  EXPECT_EQ(frame->bottom_view_choice, 8);
  EXPECT_EQ(layout->GetHistogramSettings()->histogram_mode, 0);
  Run(1405, PickValue(1405, primavera::app::kBottomTraceLogic));
  EXPECT_EQ(frame->bottom_view_choice, 1);
  EXPECT_EQ(layout->GetHistogramSettings()->histogram_mode, 0);
  Shot("activity-bottom-row.png");

  ASSERT_TRUE(Run(1404));
  EXPECT_EQ(BottomHeight(), 0);
  EXPECT_FALSE(layout->show_bottom_pane);
}

TEST_F(ActivityCommandsTest, OutlineCommandsExpandAndCollapseTheActivityTable) {
  ASSERT_NE(Table(), nullptr);
  const size_t all = VisibleRows();
  ASSERT_GT(CollapsedTo(2), CollapsedTo(1)) << "the layout groups the activities in two levels";
  ASSERT_LT(CollapsedTo(2), all);
  const size_t top = CollapsedTo(1);
  const size_t two = CollapsedTo(2);
  // The drop-down button itself does nothing; the all-levels entry only
  // expands; each level entry collapses every band of its level and deeper.
  RunOutline({{1650, all}, {1652, top}, {1651, all}, {1653, two}});
  Shot("activity-level-2.png");
  RunOutline({{1121, all}, {1122, top}, {1699, all}});
}

TEST_F(ActivityCommandsTest, AutoFilterRowSwitchesAndOffClearsTheLayoutsAutoFilters) {
  auto* document = context->GetDocument();
  view::Layout* layout = context->GetCurrentActivityLayout();
  const size_t rows = VisibleRows();
  EXPECT_FALSE(Update(1320).checked);
  ASSERT_TRUE(Run(1320));
  EXPECT_TRUE(document->IsAutoFilterOn(0));
  EXPECT_TRUE(Update(1320).checked);
  layout->SetAutoFilters(view::FilterSelection::Create(0));
  ASSERT_TRUE(Run(1320));
  EXPECT_FALSE(document->IsAutoFilterOn(0));
  EXPECT_EQ(layout->GetAutoFilters(), nullptr);
  EXPECT_EQ(VisibleRows(), rows);
}

TEST_F(ActivityCommandsTest, GoToActivityScrollsTheChartToTheSelectedStart) {
  view::GanttView* chart = Chart();
  ASSERT_NE(chart, nullptr);
  wxWindow* pane = frame->GetPane(1);
  WidenChart(context->GetCurrentActivityLayout());
  pane->SetScrollPos(wxHORIZONTAL, 0);
  // Nothing selected: the command is disabled and nothing moves.
  SelectRow([](view::Row&) { return false; });
  EXPECT_FALSE(Run(1123));
  EXPECT_EQ(pane->GetScrollPos(wxHORIZONTAL), 0);
  // The activity starting furthest right that still leaves room to scroll.
  view::Row* row = SelectRow([&](view::Row& candidate) {
    if (!candidate.IsActivityRow()) return false;
    const float x = chart->DateToX(s_date(candidate.GetActivity()->GetFieldValue(85)->as_time()));
    return x > 300 && x < 2000;
  });
  ASSERT_NE(row, nullptr);
  const float x = chart->DateToX(s_date(row->GetActivity()->GetFieldValue(85)->as_time()));
  ASSERT_TRUE(Run(1123));
  EXPECT_EQ(pane->GetScrollPos(wxHORIZONTAL), static_cast<int>(x) - 100);
  // A band scrolls to its own start.
  view::Row* band = SelectRow([](view::Row& candidate) { return candidate.IsGroupRow(); });
  ASSERT_NE(band, nullptr);
  ASSERT_TRUE(Run(1123));
  EXPECT_EQ(
      pane->GetScrollPos(wxHORIZONTAL),
      primavera::app::GotoScrollPosition(static_cast<int32_t>(chart->DateToX(s_date(band->GetValue(85)->as_time())))));
}

TEST_F(ActivityCommandsTest, TimescaleComboAndSliderSetTheLayoutsScaleAndWidth) {
  view::Layout* layout = context->GetCurrentActivityLayout();
  view::DateRange* range = layout->GetDateRange();
  range->show_primary_dates = true;
  range->timescale_type = 0;
  frame->FillActivityTimescaleCombo();
  auto* slider = Find<wxSlider>(1148);
  slider->SetValue(40);
  ASSERT_TRUE(Run(1140, PickValue(1140, 2)));  // Year/Month
  EXPECT_EQ(range->date_scale, 2);
  EXPECT_FLOAT_EQ(range->base_cell_width, 40.0F);
  // Year/Month: the chart's minor units are months now.
  const auto months = Chart()->GetMinorUnitDates();
  ASSERT_GT(months.size(), 2U);
  EXPECT_GT(months[1].as_time() - months[0].as_time(), 27 * 86400);
  Shot("activity-year-month.png");

  // The slider's position, kept inside the slider's range.
  ASSERT_TRUE(Run(1148, 120));
  EXPECT_FLOAT_EQ(range->base_cell_width, 120.0F);
  ASSERT_TRUE(Run(1148, 1000));
  EXPECT_FLOAT_EQ(range->base_cell_width, 300.0F);
  EXPECT_GT(range->cell_width, 0.0F);
}

TEST_F(ActivityCommandsTest, CopyPutsTheTableOnTheClipboard) {
  ASSERT_TRUE(Run(1157));
  Settle();
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject data;
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  ASSERT_TRUE(got);
  EXPECT_EQ(data.GetText().ToStdWstring().substr(0, 40), Table()->GetClipboardText().substr(0, 40));
}

// --- WBS ---

TEST_F(ActivityCommandsTest, WBSLayoutChartColumnAndOutlineCommands) {
  frame->SelectCategory(primavera::app::kWBSCategory);
  Settle();
  ASSERT_NE(Table(), nullptr);
  ASSERT_TRUE(Table()->IsWBSTableView());
  auto* flat = context->AddLayout(DocumentContext::WBSLayouts, view::WBSLayout::Create(context->GetDocument()));
  flat->SetName(L"Flat WBS");
  view::Layout* layout = context->GetCurrentWBSLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(Run(1131, LayoutPosition(1131, flat)));
  EXPECT_EQ(context->GetCurrentWBSLayoutName(), L"Flat WBS");
  EXPECT_EQ(Table()->GetLayout(), flat);
  ASSERT_TRUE(Run(1131, LayoutPosition(1131, layout)));
  EXPECT_EQ(context->GetCurrentWBSLayout(), layout);
  EXPECT_EQ(Table()->GetLayout(), layout);

  // The chart column toggles without touching the top-pane mode.
  const int mode = frame->top_pane_mode;
  ASSERT_TRUE(Run(1135));
  EXPECT_EQ(ChartWidth(), 0);
  EXPECT_FALSE(Update(1135).checked);
  ASSERT_TRUE(Run(1135));
  EXPECT_GT(ChartWidth(), 0);
  EXPECT_EQ(frame->top_pane_mode, mode);
  // The Details toggle waits for a detail view of WBS elements.
  const bool has_details = frame->DetailViewOfCategory(primavera::app::kWBSCategory) != nullptr;
  EXPECT_EQ(Run(1136), has_details);
  EXPECT_EQ(layout->show_bottom_pane, BottomHeight() > 0);

  // The sample's WBS is flat: grouped by WBS Path each element gets a band.
  ASSERT_TRUE(Run(2341));
  const size_t all = VisibleRows();
  const size_t top = CollapsedTo(1);
  ASSERT_LT(top, all);
  RunOutline({{1700, all}, {1152, top}, {1151, all}, {1702, top}, {1701, all}});
  ASSERT_TRUE(Run(1158));
}

TEST_F(ActivityCommandsTest, WBSGroupEntriesRegroupByIdAndCheckTheChosenEntry) {
  frame->SelectCategory(primavera::app::kWBSCategory);
  Settle();
  view::Layout* layout = context->GetCurrentWBSLayout();
  ASSERT_NE(layout, nullptr);
  view::GroupSortBy& grouping = *layout->GetGroupSortBy();
  // The sample has no project code types: Default, WBS Path, Responsible
  // Manager and List.
  std::vector<int> ids;
  for (const auto& entry : frame->GetRuntimeMenu(primavera::app::kWBSGroupButton)) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<int>{2340, 2341, 2342, 2343}));
  grouping.AddSortBy(495, 1);
  ASSERT_TRUE(Run(2341));
  ASSERT_EQ(grouping.group_bys.size(), 1U);
  EXPECT_EQ(grouping.group_bys[0]->field_id, 537);
  EXPECT_TRUE(grouping.sort_bys.empty());
  EXPECT_EQ(frame->GetCheckedWBSGroupEntry(), 2341);
  EXPECT_TRUE(Update(2341).checked);
  EXPECT_FALSE(Update(2340).checked);
  EXPECT_TRUE(Update(2339).checked);
  EXPECT_EQ(Table()->GetLayout(), layout);
  EXPECT_GT(VisibleRows(), 0U);
  Shot("wbs-by-path.png");
  // Sort: disabled (its dialog is not built), checked with a sort key.
  grouping.AddSortBy(495, 0);
  EXPECT_TRUE(Update(2391).checked);

  ASSERT_TRUE(Run(2342));
  EXPECT_EQ(grouping.group_bys[0]->field_id, 535);
  ASSERT_TRUE(Run(2340));
  EXPECT_EQ(grouping.group_bys[0]->field_id, 433);
  EXPECT_FALSE(Update(2391).checked);
  // No project code types: List is 2343, and 2344 is no entry.
  ASSERT_TRUE(Run(2343));
  EXPECT_TRUE(grouping.group_bys.empty());
  EXPECT_EQ(frame->GetCheckedWBSGroupEntry(), 2343);
  EXPECT_FALSE(Update(2339).checked);
  Run(2344);
  EXPECT_EQ(frame->GetCheckedWBSGroupEntry(), 2343);
  Shot("wbs-list.png");
}

TEST_F(ActivityCommandsTest, GoToWBSAndTheWBSTimescale) {
  frame->SelectCategory(primavera::app::kWBSCategory);
  Settle();
  view::GanttView* chart = Chart();
  ASSERT_NE(chart, nullptr);
  WidenChart(context->GetCurrentWBSLayout());
  view::Row* row = SelectRow([&](view::Row& candidate) {
    if (!candidate.IsWBSRow()) return false;
    const int64_t start = candidate.GetValue(495)->as_time();
    const float x = chart->DateToX(s_date(start));
    return start != 0 && x > 300 && x < 2000;
  });
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Run(1153));
  EXPECT_EQ(frame->GetPane(1)->GetScrollPos(wxHORIZONTAL),
            static_cast<int>(chart->DateToX(s_date(row->GetValue(495)->as_time()))) - 100);

  view::DateRange* range = context->GetCurrentWBSLayout()->GetDateRange();
  ASSERT_NE(range, nullptr);
  range->show_primary_dates = false;
  frame->FillWBSTimescaleCombo();
  Find<wxSlider>(1149)->SetValue(30);
  ASSERT_TRUE(Run(1141, PickValue(1141, 3)));  // months counted from the start
  EXPECT_EQ(range->ordinal_unit, 3);
  EXPECT_FLOAT_EQ(range->base_cell_width, 30.0F);
  ASSERT_TRUE(Run(1149, 60));
  EXPECT_FLOAT_EQ(range->base_cell_width, 60.0F);
  ASSERT_TRUE(Run(1149, 2));
  EXPECT_FLOAT_EQ(range->base_cell_width, 5.0F);
}

}  // namespace
