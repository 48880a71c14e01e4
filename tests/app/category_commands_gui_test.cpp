// The commands of the Projects, Resources, Assignments, OBS, Roles and
// Project Expenses categories and the Find command, driven through the
// frame's command map on a real schedule (xvfb-run).

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/category_commands.h"
#include "app/ribbon_lists.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "frame_test_environment.h"
#include "platform/draw/wx/headless_wx.h"
#include "platform/utf8.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/details/detail_view.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
using namespace primavera::app;
using primavera::testing::TempFolder;

// Initialised with the other globals, so the environment is registered before main starts the
// tests.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
platform::draw::HeadlessWx* Toolkit() { return environment.toolkit(); }

using primavera::testing::Settle;

// Opens a new frame on the sample schedule for each test and closes it afterwards. The frame and
// context pointers are borrowed from sample_frame and must not be used after TearDown.
class CategoryCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
    // with a frame that was never opened.
    if (Toolkit() == nullptr || !Toolkit()->IsReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    ASSERT_TRUE(sample_frame.Open());
    frame = sample_frame.frame();
    context = frame->GetContext();
    ASSERT_NE(context, nullptr);
  }
  void TearDown() override {
    // The factory is static and would outlive the test. One test installs a lambda that refers to
    // a local counter, which must not be called once that test has returned.
    CMainFrame::SetFindDialogFactory(nullptr);
    sample_frame.Close(Toolkit() != nullptr && Toolkit()->IsReady());
  }

  // Returns false when the command is disabled, which the tests use to check that a command is
  // refused. The value is the position for combos and sliders, and true means handled even if
  // nothing changed.
  bool Run(int id, int value = 0) { return primavera::testing::RunFrameCommand(*frame, id, value); }
  wxUpdateUIEvent State(int id) { return primavera::testing::FrameCommandState(*frame, id); }
  // Pane 0 holds the category's table, pane 1 the chart or spreadsheet beside it and pane 2 the
  // details below. The result is null for a pane that hosts no view.
  primavera::view::View* Hosted(int pane) const { return HostedView(frame->GetPane(pane)); }
  // The position of the item of a run-time combo that carries `value`.
  int PositionOf(int combo_id, int value) const {
    return primavera::app::FindComboValue(frame->GetRuntimeCombo(combo_id), value);
  }
  // The name is set before the move, since the context owns the layout afterwards. The returned
  // pointer is borrowed from the context.
  primavera::view::Layout* AddLayout(int kind, std::unique_ptr<primavera::view::Layout> layout, const wchar_t* name) {
    layout->SetName(name);
    return context->AddLayout(kind, std::move(layout));
  }
  size_t RowCount(primavera::view::View* view) { return view->GetVisibleRows()->GetRowCount(); }

  CMainFrame* frame = nullptr;
  DocumentContext* context = nullptr;
  primavera::testing::SampleFrame sample_frame;
};

TEST_F(CategoryCommandsTest, EachCategoryHostsItsTable) {
  frame->SelectCategory(kProjectsCategory);
  ASSERT_NE(Hosted(0), nullptr);
  EXPECT_TRUE(Hosted(0)->IsProjectTableView());
  EXPECT_TRUE(Hosted(1)->IsGanttView());

  frame->SelectCategory(kResourcesCategory);
  ASSERT_NE(Hosted(0), nullptr);
  EXPECT_TRUE(Hosted(0)->IsResourceTableView());
  EXPECT_EQ(Hosted(0)->GetLayout(), context->GetCurrentResourceLayout());
  EXPECT_GT(RowCount(Hosted(0)), 0U);
  EXPECT_EQ(frame->GetTopSplitter()->GetColumnCount(), 1);
  EXPECT_EQ(frame->GetBottomSplitter()->GetColumnCount(), 1);
  EXPECT_EQ(frame->GetCurrentTableView(), frame->GetResourceTable());
  EXPECT_EQ(frame->GetCurrentLayout(), context->GetCurrentResourceLayout());
  // The current Gantt view belongs to the category on screen, so it is null here although the
  // Projects category showed one just before.
  EXPECT_EQ(frame->GetCurrentGanttView(), nullptr);

  // Assignments: the table, and the spreadsheet's column open beside it.
  frame->SelectCategory(kAssignmentsCategory);
  Settle();
  ASSERT_NE(Hosted(0), nullptr);
  EXPECT_TRUE(Hosted(0)->IsAssignmentTableView());
  EXPECT_GT(RowCount(Hosted(0)), 0U);
  EXPECT_EQ(frame->GetTopSplitter()->GetColumnCount(), 2);
  ASSERT_NE(Hosted(1), nullptr);
  EXPECT_TRUE(Hosted(1)->IsSpreadsheetView());
  EXPECT_EQ(frame->GetCurrentLayout(), context->GetCurrentAssignmentLayout());

  frame->SelectCategory(kOBSCategory);
  ASSERT_NE(Hosted(0), nullptr);
  EXPECT_TRUE(Hosted(0)->IsOBSTableView());
  EXPECT_GT(RowCount(Hosted(0)), 0U);
  EXPECT_TRUE(Hosted(2)->IsOBSDetailView());
  // The OBS table is hosted in pane 0 but has no layout, so the frame reports neither a current
  // table nor a current layout. Code that works on the current table has to expect null here.
  EXPECT_EQ(frame->GetCurrentTableView(), nullptr);
  EXPECT_EQ(frame->GetCurrentLayout(), nullptr);

  frame->SelectCategory(kRolesCategory);
  ASSERT_NE(Hosted(0), nullptr);
  EXPECT_TRUE(Hosted(0)->IsRoleTableView());
  EXPECT_TRUE(Hosted(2)->IsRoleDetailView());
  EXPECT_EQ(frame->GetTopSplitter()->GetColumnCount(), 1);

  frame->SelectCategory(kProjectExpensesCategory);
  ASSERT_NE(Hosted(0), nullptr);
  EXPECT_TRUE(Hosted(0)->IsProjectCostTableView());
  EXPECT_EQ(Hosted(0)->GetLayout(), context->GetCurrentProjectCostLayout());
  EXPECT_EQ(frame->GetOuterSplitter()->GetRowCount(), 1);
  EXPECT_EQ(frame->GetTopSplitter()->GetColumnCount(), 1);
  // With one row and one column left, the remaining panes must have given up the views that
  // earlier categories put in them.
  for (int pane = 1; pane < 4; ++pane) EXPECT_EQ(Hosted(pane), nullptr) << pane;
}

TEST_F(CategoryCommandsTest, LayoutCombosPickALayoutOfTheirKindOnly) {
  const struct {
    int category, combo, kind;
  } combos[] = {{kProjectsCategory, 1143, DocumentContext::ProjectLayouts},
                {kResourcesCategory, 1146, DocumentContext::ResourceLayouts},
                {kAssignmentsCategory, 1275, DocumentContext::AssignmentLayouts},
                {kProjectExpensesCategory, 2322, DocumentContext::ProjectCostLayouts}};
  auto* document = context->GetDocument();
  AddLayout(DocumentContext::ProjectLayouts, primavera::view::ProjectLayout::Create(document), L"Second");
  AddLayout(DocumentContext::ResourceLayouts, primavera::view::ResourceLayout::Create(document), L"Second");
  AddLayout(DocumentContext::AssignmentLayouts, primavera::view::AssignmentLayout::Create(document), L"Second");
  AddLayout(DocumentContext::ProjectCostLayouts, primavera::view::ProjectCostLayout::Create(document), L"Second");
  // A decoy: its kind belongs to none of the four combos, so a combo that listed it would fail the
  // item count below.
  AddLayout(DocumentContext::WBSLayouts, primavera::view::WBSLayout::Create(document), L"WBS only");
  for (const auto& c : combos) {
    frame->SelectCategory(c.category);
    Settle();
    const std::wstring before = context->current_layout_names[c.kind];
    // Remembered so that the check after the switch can show that the same view takes the new
    // layout, and that no new table is made for it.
    primavera::view::View* table = Hosted(0);
    ASSERT_NE(table, nullptr) << c.combo;
    // A position the combo does not hold changes nothing.
    const int items = static_cast<int>(frame->GetRuntimeCombo(c.combo).items.size());
    ASSERT_EQ(items, static_cast<int>(context->GetLayouts(c.kind).size())) << c.combo;
    EXPECT_TRUE(Run(c.combo, items));
    EXPECT_EQ(context->current_layout_names[c.kind], before) << c.combo;
    EXPECT_EQ(table->GetLayout(), context->GetCurrentLayout(c.kind));
    // Combo items carry the layout's index in the list, and the layout added last has index items
    // - 1. Its position is looked up by that value, so the test does not depend on the order in
    // which the combo shows its items.
    EXPECT_TRUE(Run(c.combo, PositionOf(c.combo, items - 1)));
    EXPECT_EQ(context->current_layout_names[c.kind], L"Second") << c.combo;
    EXPECT_EQ(Hosted(0), table);
    EXPECT_EQ(table->GetLayout()->GetName(), L"Second") << c.combo;
  }
}

TEST_F(CategoryCommandsTest, OutlineEntriesExpandAndCollapseTheTables) {
  // Projects grouped by status, so there are bands to fold.
  frame->SelectCategory(kProjectsCategory);
  primavera::view::Layout* layout = context->GetCurrentProjectLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(Run(2397));
  primavera::view::View* projects = Hosted(0);
  // Counted after the grouping and before any folding. The comparisons hold because the table
  // starts with its bands open.
  const size_t expanded = RowCount(projects);
  ASSERT_TRUE(Run(1162));
  EXPECT_LT(RowCount(projects), expanded);
  ASSERT_TRUE(Run(1161));
  EXPECT_EQ(RowCount(projects), expanded);
  ASSERT_TRUE(Run(1752));  // level 1: the bands only
  EXPECT_LT(RowCount(projects), expanded);
  ASSERT_TRUE(Run(1751));  // every level
  EXPECT_EQ(RowCount(projects), expanded);

  const struct {
    // The collapse command comes first in each entry and the expand command second, the order in
    // which they are run.
    int category, collapse, expand;
  } tables[] = {{kResourcesCategory, 1155, 1154}, {kAssignmentsCategory, 1278, 1277}, {kOBSCategory, 1198, 1197}};
  for (const auto& t : tables) {
    frame->SelectCategory(t.category);
    Settle();
    primavera::view::View* table = Hosted(0);
    ASSERT_NE(table, nullptr) << t.category;
    const size_t all = RowCount(table);
    ASSERT_TRUE(Run(t.collapse)) << t.collapse;
    const size_t folded = RowCount(table);
    // Not a strict comparison, as a table without nested rows has nothing to fold. What must hold
    // is that expanding brings back exactly the rows counted at the start.
    EXPECT_LE(folded, all) << t.collapse;
    ASSERT_TRUE(Run(t.expand)) << t.expand;
    EXPECT_EQ(RowCount(table), all) << t.expand;
    EXPECT_GE(RowCount(table), folded);
  }
  // Assignments level entries: 1852 folds to the first level, 1851 opens all.
  frame->SelectCategory(kAssignmentsCategory);
  Settle();
  primavera::view::View* assignments = Hosted(0);
  const size_t all = RowCount(assignments);
  ASSERT_TRUE(Run(1852));
  EXPECT_LE(RowCount(assignments), all);
  ASSERT_TRUE(Run(1851));
  EXPECT_EQ(RowCount(assignments), all);
}

// Follows one grouping entry through the places that must agree: the layout's grouping levels, the
// frame's checked entry, the state of the menu and its button, and the rows on screen.
TEST_F(CategoryCommandsTest, GroupEntriesRegroupTheProjectTableAndMoveTheCheck) {
  frame->SelectCategory(kProjectsCategory);
  primavera::view::Layout* layout = context->GetCurrentProjectLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->GetGroupSortBy(), nullptr);
  ASSERT_FALSE(frame->GetRuntimeMenu(2393).empty());
  ASSERT_TRUE(Run(2397));
  ASSERT_EQ(layout->GetGroupSortBy()->group_bys.size(), 1U);
  EXPECT_EQ(layout->GetGroupSortBy()->group_bys[0]->field_id, 387);
  EXPECT_EQ(frame->GetCheckedProjectGroupEntry(), 2397);
  EXPECT_TRUE(State(2397).GetChecked());
  EXPECT_FALSE(State(2395).GetChecked());
  EXPECT_TRUE(State(2393).GetChecked());  // the Group button shows a grouping
  EXPECT_TRUE(Hosted(0)->GetVisibleRows()->GetRow(0)->IsGroupRow());
  // Regrouping edits the layout in place, so the table still shows the same object.
  EXPECT_EQ(Hosted(0)->GetLayout(), layout);

  // The List entry removes the grouping, so the first row is no longer a band and the Group button
  // loses its check.
  ASSERT_TRUE(Run(2395));
  EXPECT_TRUE(layout->GetGroupSortBy()->group_bys.empty());
  EXPECT_FALSE(Hosted(0)->GetVisibleRows()->GetRow(0)->IsGroupRow());
  EXPECT_FALSE(State(2393).GetChecked());
  // Customize opens the grouping dialog, not built yet: disabled; an id the
  // menu does not hold is disabled too.
  EXPECT_FALSE(Run(2394));
  EXPECT_FALSE(Run(2444));
  frame->ResetProjectGroupCheck();
  EXPECT_EQ(frame->GetCheckedProjectGroupEntry(), kProjectGroupListId);
  // These levels are added behind the frame's back, so the check is stale until it is worked out
  // again. Two levels match no single-field entry, which leaves Customize as the checked one.
  layout->GetGroupSortBy()->AddGroupBy(387);
  layout->GetGroupSortBy()->AddGroupBy(385);
  frame->UpdateProjectGroupCheck();
  EXPECT_EQ(frame->GetCheckedProjectGroupEntry(), kProjectGroupCustomizeId);
}

TEST_F(CategoryCommandsTest, GotoProjectScrollsTheChartToTheProjectStart) {
  frame->SelectCategory(kProjectsCategory);
  primavera::view::View* table = Hosted(0);
  auto* chart_pane = dynamic_cast<PrimaveraView*>(frame->GetPane(1));
  ASSERT_NE(chart_pane, nullptr);
  // Refresh just marks the pane for painting, while Update paints it at once, so the scroll
  // position below is set on a chart that has been drawn.
  chart_pane->Refresh();
  chart_pane->Update();
  Settle();
  // Nothing selected: the command is disabled and nothing moves.
  chart_pane->SetScrollPosition(wxHORIZONTAL, 7);
  // Read back instead of assuming 7, because the pane may limit the position to its scroll range.
  const int before = chart_pane->GetScrollPos(wxHORIZONTAL);
  EXPECT_FALSE(Run(1163));
  EXPECT_EQ(chart_pane->GetScrollPos(wxHORIZONTAL), before);

  // Select the first project row.
  primavera::view::Row* project = nullptr;
  // Band rows can come before the projects, so the search goes on to the first row that is a
  // project.
  for (size_t i = 0; i < RowCount(table) && project == nullptr; ++i)
    if (table->GetVisibleRows()->GetRow(i)->IsProjectRow()) project = table->GetVisibleRows()->GetRow(i);
  ASSERT_NE(project, nullptr);
  // The selection is a flag on the row. The next check confirms that the table finds its selected
  // row from it.
  project->selected = true;
  ASSERT_EQ(table->GetSelectedRow(), project);
  // The result is empty when the row gives no start. The flag is false for a project row here and
  // true for the assignment rows further down.
  const auto start = GotoStartTime(project, false);
  ASSERT_TRUE(start);
  auto* gantt = static_cast<primavera::view::GanttView*>(chart_pane->GetView());
  const int32_t wanted = GotoScrollPosition(static_cast<int32_t>(gantt->DateToX(primavera::s_date(*start))));
  ASSERT_TRUE(Run(1163));
  // A scroll bar stops at its maximum: a wanted position of 900 with a maximum of 600 ends at 600.
  // The expected value is limited in the same way.
  EXPECT_EQ(chart_pane->GetScrollPos(wxHORIZONTAL), std::min(wanted, chart_pane->GetScrollMaximum(wxHORIZONTAL)));
  EXPECT_NE(chart_pane->GetScrollPos(wxHORIZONTAL), before);

  // Go to Assignment scrolls the spreadsheet beside the assignments to the
  // selected assignment's start.
  frame->SelectCategory(kAssignmentsCategory);
  Settle();
  ASSERT_NE(Hosted(1), nullptr);
  ASSERT_TRUE(Hosted(1)->IsSpreadsheetView());
  auto* sheet_pane = dynamic_cast<PrimaveraView*>(frame->GetPane(1));
  ASSERT_NE(sheet_pane, nullptr);
  EXPECT_FALSE(Run(1279));
  primavera::view::View* assignments = Hosted(0);
  // The latest start lies furthest right in the spreadsheet. An early one could give a wanted
  // position of 0, and then a command that did nothing would pass too.
  primavera::view::Row* latest = nullptr;
  int64_t latest_start = 0;
  for (size_t i = 0; i < RowCount(assignments); ++i) {
    primavera::view::Row* row = assignments->GetVisibleRows()->GetRow(i);
    // Rows that are not assignments are given an empty result instead of being asked for a start.
    const auto row_start = row->IsAssignmentRow() ? GotoStartTime(row, true) : std::nullopt;
    if (row_start && *row_start > latest_start) {
      latest = row;
      latest_start = *row_start;
    }
  }
  ASSERT_NE(latest, nullptr);
  latest->selected = true;
  // Wide periods: the spreadsheet runs past the pane.
  ASSERT_TRUE(Run(1283, kTimescaleSliderMax));
  sheet_pane->Refresh();
  sheet_pane->Update();
  Settle();
  ASSERT_GT(sheet_pane->GetScrollMaximum(wxHORIZONTAL), 0);
  // Back to the left edge, so that the position above 0 at the end can come from the command
  // alone.
  sheet_pane->SetScrollPosition(wxHORIZONTAL, 0);
  auto* sheet = static_cast<primavera::view::SpreadsheetView*>(sheet_pane->GetView());
  const int32_t sheet_wanted =
      GotoScrollPosition(static_cast<int32_t>(sheet->DateToX(primavera::s_date(latest_start))));
  ASSERT_GT(sheet_wanted, 0);
  ASSERT_TRUE(Run(1279));
  EXPECT_EQ(sheet_pane->GetScrollPos(wxHORIZONTAL), std::min(sheet_wanted, sheet_pane->GetScrollMaximum(wxHORIZONTAL)));
  EXPECT_GT(sheet_pane->GetScrollPos(wxHORIZONTAL), 0);
}

TEST_F(CategoryCommandsTest, TimescaleCombosAndSlidersChangeTheLayouts) {
  frame->SelectCategory(kProjectsCategory);
  primavera::view::DateRange* range = context->GetCurrentProjectLayout()->GetDateRange();
  ASSERT_NE(range, nullptr);
  range->show_primary_dates = true;
  // The timescale type decides which list the combo holds, so the combo is filled again after each
  // change of type. The same combo then maps position 6 to scale 8 in one list and position 1 to
  // scale 5 in the other.
  range->timescale_type = 0;
  frame->FillProjectTimescaleCombo();
  ASSERT_TRUE(Run(1142, 6));
  EXPECT_EQ(range->date_scale, 8);
  range->timescale_type = 1;
  frame->FillProjectTimescaleCombo();
  ASSERT_TRUE(Run(1142, 1));
  EXPECT_EQ(range->date_scale, 5);
  // A position past the list changes nothing.
  ASSERT_TRUE(Run(1142, 40));
  EXPECT_EQ(range->date_scale, 5);
  // The project slider stores its position as the base cell width, which the assignment slider
  // below does not.
  ASSERT_TRUE(Run(1150, 64));
  EXPECT_FLOAT_EQ(range->base_cell_width, 64.0F);

  frame->SelectCategory(kAssignmentsCategory);
  Settle();
  primavera::view::DateRange* assignment = context->GetCurrentAssignmentLayout()->GetDateRange();
  ASSERT_NE(assignment, nullptr);
  ASSERT_TRUE(Run(1282, 6));
  EXPECT_EQ(assignment->date_scale, 8);
  // The first position gives scale 1 and position 6 gives 8, so a position must not be stored as
  // the scale itself.
  ASSERT_TRUE(Run(1282, 0));
  EXPECT_EQ(assignment->date_scale, 1);
  const float base = assignment->base_cell_width;
  ASSERT_TRUE(Run(1283, 40));
  // The assignment slider leaves the base width alone and sets the cell width directly, divided by
  // the DPI scale: position 40 at a scale of 2 gives 20.
  EXPECT_FLOAT_EQ(assignment->base_cell_width, base);
  EXPECT_FLOAT_EQ(assignment->cell_width, 40.0F / primavera::settings::GetDpiScale());
}

TEST_F(CategoryCommandsTest, ProjectAutoFilterSwitchesTheRowAndClearsEveryProjectLayout) {
  frame->SelectCategory(kResourcesCategory);
  EXPECT_FALSE(Run(2446));  // only in the Projects category
  frame->SelectCategory(kProjectsCategory);
  // This layout is not the one shown, so clearing it proves that switching off goes through the
  // context's list and not just the current layout.
  primavera::view::Layout* other =
      AddLayout(DocumentContext::ProjectLayouts, primavera::view::ProjectLayout::Create(context->GetDocument()),
                L"Off screen");
  ASSERT_TRUE(Run(2446));
  EXPECT_TRUE(context->GetDocument()->IsAutoFilterOn(kProjectAutoFilterKind));
  EXPECT_TRUE(State(2446).GetChecked());
  // Set after the row is switched on, so that there is a selection for the second toggle to
  // remove.
  other->SetAutoFilters(primavera::view::FilterSelection::Create(0));
  ASSERT_TRUE(Run(2446));
  EXPECT_FALSE(context->GetDocument()->IsAutoFilterOn(kProjectAutoFilterKind));
  EXPECT_EQ(other->GetAutoFilters(), nullptr);
  EXPECT_FALSE(State(2446).GetChecked());
  EXPECT_GT(RowCount(Hosted(0)), 0U);
}

TEST_F(CategoryCommandsTest, DetailsButtonsOpenAndCloseTheBottomRow) {
  frame->SelectCategory(kAssignmentsCategory);
  Settle();
  CPrimSplitterWnd* outer = frame->GetOuterSplitter();
  // The splitter keeps two rows here even while the bottom one is closed; a closed row is one
  // whose size is 0.
  ASSERT_EQ(outer->GetRowCount(), 2);
  primavera::view::Layout* layout = frame->GetCurrentLayout();
  ASSERT_NE(layout, nullptr);
  // Without a detail view below, the toggle would open a blank row.
  const bool has_details = frame->DetailViewOfCategory(kAssignmentsCategory) != nullptr;
  EXPECT_EQ(State(1274).GetEnabled(), has_details);
  // Each press turns the row over and records it in the layout.
  for (int press = 0; has_details && press < 2; ++press) {
    const bool was_open = frame->GetPane(2)->IsShown() && frame->GetPane(2)->GetClientSize().y > 0;
    ASSERT_TRUE(Run(1274));
    Settle();
    EXPECT_EQ(layout->show_bottom_pane, !was_open) << press;
    EXPECT_EQ(outer->GetSecondSize(), was_open ? 0 : kOpenedBottomRowHeight) << press;
  }

  // OBS and Roles record nothing in a layout.
  frame->SelectCategory(kOBSCategory);
  Settle();
  // The height before the toggle decides what is expected: an open row must close and a closed one
  // open.
  const int open = frame->GetPane(2)->GetClientSize().y;
  ASSERT_TRUE(Run(1196));
  Settle();
  EXPECT_EQ(outer->GetSecondSize() > 0, open <= 0);
  // The Roles command is run while OBS is still showing. Both work on the same bottom row, so the
  // second press restores the state found at the start.
  ASSERT_TRUE(Run(1203));
  Settle();
  EXPECT_EQ(outer->GetSecondSize() > 0, open > 0);
}

// The Projects and Resources buttons and keys run the handlers the
// Activities and WBS tabs share.
TEST_F(CategoryCommandsTest, ProjectsAndResourcesShareTheChartBottomRowAndCopyCommands) {
  CPrimSplitterWnd* outer = frame->GetOuterSplitter();
  const struct {
    int category;
    int bottom;
    int copy;
  } cases[] = {{kProjectsCategory, 1137, 1159}, {kResourcesCategory, 1139, 1160}};
  for (const auto& c : cases) {
    frame->SelectCategory(c.category);
    Settle();
    const bool was_checked = State(c.bottom).GetChecked();
    // With a detail view the toggle must flip both the check and the row. Without one the command
    // is refused and the row stays closed.
    if (frame->DetailViewOfCategory(c.category) != nullptr) {
      ASSERT_TRUE(Run(c.bottom)) << c.bottom;
      Settle();
      EXPECT_NE(State(c.bottom).GetChecked(), was_checked) << c.bottom;
      EXPECT_EQ(outer->GetSecondSize() > 0, !was_checked) << c.bottom;
    } else {
      EXPECT_FALSE(Run(c.bottom)) << c.bottom;
      EXPECT_EQ(outer->GetSecondSize(), 0) << c.bottom;
    }
    // Emptied first, so that text left by an earlier copy cannot make the check below pass. It is
    // closed again before the command runs, because the clipboard has to be opened by whoever uses
    // it.
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
    ASSERT_TRUE(Run(c.copy)) << c.copy;
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->Open());
    const bool got = wxTheClipboard->GetData(text);
    // The result is kept in a variable and checked after closing, so the clipboard is not left
    // open for the next round.
    wxTheClipboard->Close();
    EXPECT_TRUE(got && !text.GetText().empty()) << c.copy;
  }

  // The project chart column closes and opens again.
  frame->SelectCategory(kProjectsCategory);
  Settle();
  // The chart may start shown or hidden, so the test asks for a change from the state found and
  // not for a fixed one.
  const bool chart_shown = State(1138).GetChecked();
  ASSERT_TRUE(Run(1138));
  Settle();
  EXPECT_NE(State(1138).GetChecked(), chart_shown);

  // An XER schedule can show the assignment spreadsheet column.
  frame->SelectCategory(kAssignmentsCategory);
  Settle();
  const wxUpdateUIEvent spreadsheet = State(1273);
  EXPECT_TRUE(spreadsheet.GetEnabled());
}

TEST_F(CategoryCommandsTest, OBSTopHeightIsKeptForTheNextVisit) {
  // Both categories start from the same height, so the different values below can come from the
  // change made in OBS alone.
  EXPECT_EQ(frame->GetOBSTopHeight(), 600);
  EXPECT_EQ(frame->GetRolesTopHeight(), 600);
  frame->SelectCategory(kOBSCategory);
  Settle();
  frame->GetOuterSplitter()->SetFirstSize(420);
  // Reads the splitter's sizes back into the frame; the new height is expected in GetOBSTopHeight
  // after this call.
  frame->SyncPaneSizes(frame->GetPane(0), true);
  EXPECT_EQ(frame->GetOBSTopHeight(), 420);
  EXPECT_EQ(frame->GetRolesTopHeight(), 600);
  frame->SelectCategory(kRolesCategory);
  Settle();
  // Arriving in Roles sets the splitter to that category's own height instead of leaving the 420
  // from OBS.
  EXPECT_EQ(frame->GetOuterSplitter()->GetFirstSize(), 600);
  frame->SelectCategory(kOBSCategory);
  Settle();
  EXPECT_EQ(frame->GetOuterSplitter()->GetFirstSize(), 420);
}

TEST_F(CategoryCommandsTest, FindOpensOneModelessDialogCentredOnTheFrame) {
  // Without the find dialog the command stays disabled.
  EXPECT_FALSE(State(1264).GetEnabled());
  EXPECT_FALSE(Run(1264));
  int made = 0;
  // The counter is captured by reference to tell a new dialog from one that is reused. The frame
  // is the dialog's parent.
  CMainFrame::SetFindDialogFactory([&made](CMainFrame& owner) -> wxWindow* {
    ++made;
    return new wxDialog(&owner, wxID_ANY, "Find", wxDefaultPosition, wxSize(300, 200));
  });
  EXPECT_TRUE(State(1264).GetEnabled());
  ASSERT_TRUE(Run(1264));
  ASSERT_NE(frame->GetFindDialog(), nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(State(1264).GetChecked());
  const wxRect outer = frame->GetRect();
  const wxRect dialog = frame->GetFindDialog()->GetRect();
  // Halving with whole numbers can lose a pixel on either side, so the centres may differ by up to
  // 2.
  EXPECT_NEAR(dialog.x + dialog.width / 2, outer.x + outer.width / 2, 2);
  // A second Find while it is open makes no other.
  ASSERT_TRUE(Run(1264));
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(State(1264).GetChecked());
  // The dialog closing itself clears the check; a category change closes it.
  frame->GetFindDialog()->Destroy();
  Settle();
  EXPECT_EQ(frame->GetFindDialog(), nullptr);
  EXPECT_FALSE(State(1264).GetChecked());
  ASSERT_TRUE(Run(1264));
  EXPECT_EQ(made, 2);
  frame->SelectCategory(kResourcesCategory);
  // Checked before Settle: the frame must forget the dialog as part of the category change,
  // without waiting for the window to be deleted.
  EXPECT_EQ(frame->GetFindDialog(), nullptr);
  Settle();
}

// Sends Ctrl+F in eight categories with the factory installed, so a dialog that does not open is
// down to the category and not to a lacking factory.
TEST_F(CategoryCommandsTest, CtrlFOpensFindOnlyOverTheTablesFindSearches) {
  CMainFrame::SetFindDialogFactory([](CMainFrame& owner) -> wxWindow* {
    return new wxDialog(&owner, wxID_ANY, "Find", wxDefaultPosition, wxSize(300, 200));
  });
  const struct {
    int category;
    bool opens;
  } cases[] = {{kActivitiesCategory, true},   {kWBSCategory, true},   {kProjectsCategory, true},
               {kResourcesCategory, true},    {kProjectExpensesCategory, true},
               {kAssignmentsCategory, false}, {kOBSCategory, false},  {kRolesCategory, false}};
  for (const auto& c : cases) {
    frame->SelectCategory(c.category);
    Settle();
    // Guards the start of each round: a dialog left over from the round before would make an
    // opening category pass without its key press.
    ASSERT_EQ(frame->GetFindDialog(), nullptr) << c.category;
    // The key event is built by hand and handed to the frame. wxWidgets sends a char hook before
    // the ordinary key events, which lets a frame handle a shortcut whatever control has the
    // focus.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'F';
    key.m_controlDown = true;
    key.SetEventObject(frame);
    frame->ProcessWindowEvent(key);
    Settle();
    EXPECT_EQ(frame->GetFindDialog() != nullptr, c.opens) << c.category;
    if (frame->GetFindDialog() != nullptr) frame->GetFindDialog()->Destroy();
    Settle();
  }
}

TEST_F(CategoryCommandsTest, CommandsThatOpenDialogsStayDisabled) {
  frame->SelectCategory(kProjectsCategory);
  for (int id : {1145, 2445, 2392, 2276, 1147, 1205, 1276, 1281, 1164, 1186, 1538}) {
    EXPECT_FALSE(State(id).GetEnabled()) << id;
  }
  // The counterpart: these commands are enabled in the same category, so the refusals above do not
  // come from a state in which everything is disabled.
  for (int id : {1143, 1750, 1161, 1142, 1150, 2393, 2446}) {
    EXPECT_TRUE(State(id).GetEnabled()) << id;
  }
}

}  // namespace

namespace {

TEST_F(CategoryCommandsTest, DraggedSplitsAreKeptInTheLayoutAndLayoutsSetTheSplits) {
  frame->SelectCategory(kResourcesCategory);
  Settle();
  primavera::view::Layout* layout = frame->GetCurrentLayout();
  ASSERT_NE(layout, nullptr);
  // The row starts closed; a layout marked open gets its sizes on arrival.
  EXPECT_EQ(frame->GetOuterSplitter()->GetSecondSize(), 0);
  // Marking the layout does not move the splitter by itself. The test leaves the category and
  // returns, because the layout's sizes are applied on arrival.
  layout->show_bottom_pane = true;
  frame->SelectCategory(kProjectsCategory);
  frame->SelectCategory(kResourcesCategory);
  Settle();
  EXPECT_EQ(frame->GetOuterSplitter()->GetFirstSize(), layout->top_height);
  // A drag of the outer split is read back into the layout.
  frame->GetOuterSplitter()->SetFirstSize(350);
  // Stands in for the event a user's drag would send. The size is set first, so the handler finds
  // the splitter already at 350.
  wxSplitterEvent dragged(wxEVT_SPLITTER_SASH_POS_CHANGED, frame->GetOuterSplitter());
  dragged.SetSashPosition(350);
  frame->GetOuterSplitter()->ProcessWindowEvent(dragged);
  Settle();
  EXPECT_EQ(layout->top_height, 350);
  // A row the user dragged open is the layout's, even one marked closed.
  layout->show_bottom_pane = false;
  frame->GetOuterSplitter()->ProcessWindowEvent(dragged);
  Settle();
  EXPECT_GT(frame->GetOuterSplitter()->GetSecondSize(), 0);
  EXPECT_TRUE(layout->show_bottom_pane);
}

TEST_F(CategoryCommandsTest, BaselineSummariesAreDroppedWithTheBandsKept) {
  frame->SelectCategory(kProjectsCategory);
  ASSERT_TRUE(Run(2397));  // bands by status
  // Taken after the grouping, so the count includes the bands. If dropping the summaries rebuilt
  // the table without its grouping, the count or the first row would show it.
  const size_t rows = RowCount(Hosted(0));
  frame->DropProjectBaselineSummaries();
  frame->DropPrimaryBaselineSummaries();
  frame->DropSecondaryBaselineSummaries();
  frame->DropTertiaryBaselineSummaries();
  EXPECT_EQ(RowCount(Hosted(0)), rows);
  EXPECT_TRUE(Hosted(0)->GetVisibleRows()->GetRow(0)->IsGroupRow());
}

TEST_F(CategoryCommandsTest, RowHeightsOfAnXerScheduleWithoutBaselines) {
  auto* projects = dynamic_cast<primavera::view::LayoutTableView*>(frame->GetProjectTable());
  ASSERT_NE(projects, nullptr);
  // UpdateTableRowHeights writes into the global application settings, so this guard has to be in
  // place before the call to keep the change from reaching other tests.
  const primavera::settings::ScopedAppSettings restored;
  frame->UpdateTableRowHeights();
  const float scale = primavera::settings::GetDpiScale();
  // The activity and project tables get a fixed 30 pixels times the DPI scale, 45 at a scale of
  // 1.5, while the assignment table takes its height from the settings.
  EXPECT_FLOAT_EQ(frame->GetActivityTable()->GetRowHeight(), 30.0F * scale);
  EXPECT_FLOAT_EQ(projects->GetRowHeight(), 30.0F * scale);
  EXPECT_FLOAT_EQ(frame->GetAssignmentTable()->GetRowHeight(),
                  static_cast<float>(primavera::settings::GetAppSettings().TableRowHeight) * scale);
  // The stored height is a whole number, so the fraction is cut off: at a scale of 1.25, 37.5 is
  // stored as 37.
  EXPECT_EQ(primavera::settings::GetAppSettings().TableRowHeightInUpdateProgressMode,
            static_cast<uint32_t>(30.0F * scale));
}

}  // namespace

namespace {

TEST_F(CategoryCommandsTest, OBSAndRoleDetailsFollowTheirTablesWithTheSectionsSubTable) {
  const struct {
    int category;
    // An index into the detail view's section captions. Index 0 is the section without a
    // sub-table, so the cases start at 1, and OBS with its two sections has just one.
    int section;  // the section whose sub-table is checked
    primavera::view::ViewKind table, detail, sub_table;
  } cases[] = {
      {kOBSCategory, 1, primavera::view::ViewKind::kOBSTable, primavera::view::ViewKind::kOBSDetail,
       primavera::view::ViewKind::kOBSResponsibilityTable},
      {kRolesCategory, 1, primavera::view::ViewKind::kRoleTable, primavera::view::ViewKind::kRoleDetail,
       primavera::view::ViewKind::kResourceRoleTable},
      {kRolesCategory, 2, primavera::view::ViewKind::kRoleTable, primavera::view::ViewKind::kRoleDetail,
       primavera::view::ViewKind::kRoleRateTable},
      {kRolesCategory, 3, primavera::view::ViewKind::kRoleTable, primavera::view::ViewKind::kRoleDetail,
       primavera::view::ViewKind::kRoleLimitTable},
  };
  // Checked before the loop changes any section, while the detail view is still at its first one.
  auto* obs_detail = dynamic_cast<primavera::view::DetailView*>(frame->GetOBSDetail());
  ASSERT_NE(obs_detail, nullptr);
  EXPECT_EQ(obs_detail->GetSectionCaptions().size(), 2U);
  EXPECT_EQ(obs_detail->GetCurrentSection(), obs_detail->GetSectionCaptions().front());
  for (const auto& c : cases) {
    frame->SelectCategory(c.category);
    Settle();
    ASSERT_NE(Hosted(0), nullptr);
    EXPECT_EQ(Hosted(0)->Kind(), c.table);
    auto* detail = dynamic_cast<primavera::view::DetailView*>(Hosted(2));
    ASSERT_NE(detail, nullptr) << c.category;
    EXPECT_EQ(detail->Kind(), c.detail);
    // The partner is the table whose rows the details follow, so it must be the one hosted in pane
    // 0 of the same category.
    EXPECT_EQ(detail->GetPartner(), Hosted(0));
    // The first section shows no sub-table (the pane keeps the section the
    // user chose across visits).
    detail->SetCurrentSection(detail->GetSectionCaptions().front());
    auto* host = dynamic_cast<PrimaveraView*>(frame->GetPane(2));
    // The sub-pane is arranged by the host, so the test calls this after each change of section
    // and before it looks at the sub-pane.
    host->ArrangeDetailSubViews();
    ASSERT_NE(frame->GetDetailSubPane(), nullptr);
    EXPECT_EQ(frame->GetDetailSubPane()->GetId(), 101);
    EXPECT_FALSE(frame->GetDetailSubPane()->IsShown());
    // Moving from a section without a sub-table makes the pane go from hidden to shown, so its
    // visibility cannot be left over from an earlier case.
    detail->SetCurrentSection(detail->GetSectionCaptions()[static_cast<size_t>(c.section)]);
    host->ArrangeDetailSubViews();
    EXPECT_TRUE(frame->GetDetailSubPane()->IsShown());
    ASSERT_NE(HostedView(frame->GetDetailSubPane()), nullptr);
    EXPECT_EQ(HostedView(frame->GetDetailSubPane())->Kind(), c.sub_table);
    EXPECT_GT(frame->GetDetailSubPane()->GetSize().x, 0);
    // Another category takes the sub-table away.
    frame->SelectCategory(kResourcesCategory);
    // The sub-pane itself remains and is used again by the next case; what goes is its visibility
    // and the view it hosts.
    EXPECT_FALSE(frame->GetDetailSubPane()->IsShown());
    EXPECT_EQ(HostedView(frame->GetDetailSubPane()), nullptr);
  }
  // The role table's outline entries reach it.
  frame->SelectCategory(kRolesCategory);
  primavera::view::View* roles = Hosted(0);
  const size_t all = RowCount(roles);
  ASSERT_TRUE(Run(1202));
  // Roles without children leave nothing to fold, so an equal count is accepted here. Expanding
  // must still return to the full count.
  EXPECT_LE(RowCount(roles), all);
  ASSERT_TRUE(Run(1201));
  EXPECT_EQ(RowCount(roles), all);
}

}  // namespace
