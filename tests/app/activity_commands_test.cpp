// What the Activities and WBS commands change in layouts and documents,
// without a window: the timescale slider, the usage chart a bottom-view
// choice keeps, outline levels, the Go to position, the auto-filter row, the
// WBS Group entries by command id and the button states.

#include "app/activity_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/schedule_open.h"
#include "app/wbs_commands.h"
#include "catalog/field_catalog.h"
#include "platform/utf8.h"
#include "settings/document_context.h"
#include "support/temp_folder.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"
#include "views/charts/timescale.h"

namespace {

namespace fs = std::filesystem;
using namespace primavera::app;
using primavera::testing::TempFolder;
using primavera::view::DateRange;

// A failed load is reported here but does not stop the caller, because the fatal gtest assertions
// cannot be used in a function that returns a value. Tests that load a document of their own
// therefore check the returned pointer before they use it.
std::unique_ptr<DocumentContext> LoadDemo(const fs::path& file = fs::path(PLANDECK_DEMO_DIR) / "demo.xer") {
  ScheduleLoad load = LoadScheduleSession(::platform::Utf8ToWide(file.string()));
  EXPECT_TRUE(load.ok()) << ::platform::WideToUtf8(load.reason);
  return std::move(load.context);
}

// Layouts need a document to make their column lists from; one for the file.
primavera::document::Document* SharedDemo() {
  // Loaded on the first call and kept until the process ends. The tests that use it change their
  // own layouts and leave the document alone; a test that changes document state, such as the
  // auto-filter one, loads its own copy.
  static const std::unique_ptr<DocumentContext> context = LoadDemo();
  return context->GetDocument();
}

TEST(TimescaleSlider, BaseWidthIsClampedToTheSliderAndTheCellWidthFollows) {
  // Recovers the zoom divisor from the code under test instead of fixing a number: if a base width
  // of 100 came out as 50, zoom would be 2 and a base of 120 would be expected to give 60.
  const float zoom = [] {
    DateRange probe;
    probe.base_cell_width = 100;
    return 100 / primavera::view::ComputeTimescaleCellWidth(probe);
  }();
  // 4 and -50 are raised to the lower bound of 5 and 301 is lowered to 300, while 5 itself passes
  // unchanged. The cell width must follow the clamped base, not the raw position.
  for (const auto& [position, base] : {std::pair{120, 120.0F}, {4, 5.0F}, {-50, 5.0F}, {301, 300.0F}, {5, 5.0F}}) {
    DateRange range;
    ApplyTimescaleSlider(range, position);
    EXPECT_FLOAT_EQ(range.base_cell_width, base) << position;
    EXPECT_FLOAT_EQ(range.cell_width, base / zoom) << position;
  }
  // Ordinal weeks add 100 pixels before the zoom.
  DateRange weeks;
  weeks.show_primary_dates = false;
  weeks.ordinal_unit = 4;
  ApplyTimescaleSlider(weeks, 50);
  // The expectation reduces to 100 + 50 / zoom. With a zoom of 2 it is (200 + 50) / 2 = 125, so
  // the slider's 50 shrink with the zoom and the extra 100 do not.
  EXPECT_FLOAT_EQ(weeks.cell_width, (zoom * 100 + 50) / zoom);
}


TEST(TimescaleSlider, ZoomKeepsTheAnchoredDateWhereItIsOnScreen) {
  // The point 400 pixels into a view scrolled to 1000 sits at chart x 1400;
  // twice the cell width puts it at 2800, so the view scrolls to 2400.
  EXPECT_EQ(KeptScrollPosition(1000, 400, 2800), 2400);
  // The same step backwards: the date is now at chart x 1400, and 1400 - 400 returns the view to
  // 1000.
  EXPECT_EQ(KeptScrollPosition(2400, 400, 1400), 1000);
  // Zooming out near the start cannot scroll before it.
  EXPECT_EQ(KeptScrollPosition(100, 400, 100), 0);
  // A chart with no x for the date leaves the position.
  EXPECT_EQ(KeptScrollPosition(700, 400, std::nan("")), 700);
}
TEST(BottomViewChoice, AUsageChartChoiceKeepsItsKindInTheLayout) {
  auto layout = primavera::view::ActivityLayout::Create(SharedDemo());
  // Held by reference, so each expectation below reads what the layout stores at that moment.
  auto& mode = layout->GetHistogramSettings()->histogram_mode;
  ApplyBottomChoiceToLayout(kBottomStackedHistogram, layout.get());
  EXPECT_EQ(mode, 0);
  // Trace Logic is not a usage chart, so the kind chosen before it must survive. The next choice
  // stores 1, which shows that the field does still change.
  ApplyBottomChoiceToLayout(kBottomTraceLogic, layout.get());
  EXPECT_EQ(mode, 0);
  ApplyBottomChoiceToLayout(kBottomUsageProfile, layout.get());
  EXPECT_EQ(mode, 1);
  // Layouts without histogram settings and no layout change nothing.
  auto wbs = primavera::view::WBSLayout::Create(SharedDemo());
  // There is no result to compare here; the two calls pass by returning normally.
  ApplyBottomChoiceToLayout(kBottomStackedHistogram, wbs.get());
  ApplyBottomChoiceToLayout(kBottomStackedHistogram, nullptr);
}

// The level is the command id minus the first id of its range, so 1652 - 1651 gives 1 and 1699 -
// 1651 gives 48. The first id itself is the entry for all levels.
TEST(OutlineCommands, AllLevelsOnlyExpandsAndEveryOtherEntryCollapsesToItsLevel) {
  EXPECT_FALSE(OutlineLevelOfCommand(1651, 1651, 1699)->collapse);
  EXPECT_TRUE(OutlineLevelOfCommand(1652, 1651, 1699)->collapse);
  EXPECT_EQ(OutlineLevelOfCommand(1652, 1651, 1699)->level, 1);
  EXPECT_EQ(OutlineLevelOfCommand(1699, 1651, 1699)->level, 48);
  // A second range shows that the level is counted from the range passed in, not from a fixed id.
  EXPECT_EQ(OutlineLevelOfCommand(1702, 1701, 1749)->level, 1);
  // Ids outside the range are none of its entries.
  for (int id : {1650, 1700}) EXPECT_FALSE(OutlineLevelOfCommand(id, 1651, 1699)) << id;
}

TEST(GoTo, NoRowGivesNoDate) {
  EXPECT_EQ(ActivityGoToDate(nullptr), 0);
  EXPECT_EQ(WBSGoToDate(nullptr), 0);
}

// Toggling changes the document itself, hence a document of its own. The toggle returns false when
// the rows can stay and true when the table was rebuilt.
TEST(AutoFilter, SwitchingOffClearsTheAutoFiltersOfEveryActivityLayout) {
  auto context = LoadDemo();
  ASSERT_NE(context, nullptr);
  auto* document = context->GetDocument();
  std::vector<primavera::view::Layout*> layouts;
  for (int i = 0; i < 2; ++i) {
    auto* layout =
        context->AddLayout(DocumentContext::ActivityLayouts, primavera::view::ActivityLayout::Create(document));
    // An auto-filter leaves two traces, the mark on the column and the layout's filter selection.
    // Both are set on both layouts, so that switching off has to clear each of them.
    layout->AddColumn(85, 100, L"", false, 0)->auto_filtered = true;
    layout->SetAutoFilters(primavera::view::FilterSelection::Create(0));
    layouts.push_back(layout);
  }
  ASSERT_FALSE(document->IsAutoFilterOn(0));
  // On: the rows stay as they are.
  EXPECT_FALSE(ToggleActivityAutoFilter(*context));
  EXPECT_TRUE(document->IsAutoFilterOn(0));
  EXPECT_TRUE(AutoFilterButtonState(true, true, context.get()).checked);
  for (auto* layout : layouts) EXPECT_NE(layout->GetAutoFilters(), nullptr);
  // Off: every layout's auto-filters go, and the table is built again.
  EXPECT_TRUE(ToggleActivityAutoFilter(*context));
  EXPECT_FALSE(document->IsAutoFilterOn(0));
  for (auto* layout : layouts) {
    EXPECT_EQ(layout->GetAutoFilters(), nullptr);
    EXPECT_FALSE(layout->GetColumn(0)->auto_filtered);
  }
  // The first member of CommandState is the enabled state and the second the check; an empty one
  // is disabled and unchecked.
  EXPECT_EQ(AutoFilterButtonState(true, true, context.get()), (CommandState{true, false}));
  EXPECT_EQ(AutoFilterButtonState(true, false, context.get()), CommandState{});
}

TEST(ButtonStates, CheckedByTheLayoutsFiltersGroupingAndSortKeys) {
  auto layout = primavera::view::ActivityLayout::Create(SharedDemo());
  EXPECT_EQ(FilterButtonState(true, true, layout.get()), (CommandState{true, false}));
  EXPECT_EQ(GroupButtonState(true, true, layout.get()), (CommandState{true, false}));
  EXPECT_EQ(SortButtonState(true, true, layout.get()), (CommandState{true, false}));
  auto selection = primavera::view::FilterSelection::Create(0);
  primavera::view::FilterDefinition* none = nullptr;
  // The entry carries no definition, yet a selection holding it is enough for the filter button to
  // show as checked below.
  selection->AddFilter(none);
  layout->SetFilters(std::move(selection));
  layout->GetGroupSortBy()->AddGroupBy(153);
  layout->GetGroupSortBy()->AddSortBy(85, 0);
  for (auto state : {FilterButtonState, GroupButtonState, SortButtonState}) {
    EXPECT_EQ(state(true, true, layout.get()), (CommandState{true, true}));
    EXPECT_EQ(state(false, true, layout.get()), CommandState{});
    EXPECT_EQ(state(true, false, layout.get()), CommandState{});
    // Without a layout these three buttons stay enabled and lose just the check, unlike the WBS
    // sort button, which is disabled in that case.
    EXPECT_EQ(state(true, true, nullptr), (CommandState{true, false}));
  }
}

// The demo schedule with two project code types, the first named like the
// fixed "Default" entry.
fs::path DemoWithCodeTypes(const TempFolder& folder) {
  std::ifstream in(fs::path(PLANDECK_DEMO_DIR) / "demo.xer", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // An XER file is tab-separated text in which %T, %F and %R start a table, its field names and
  // its rows, and %E ends the file. The new table has to go before that end mark; if there were
  // none, insert would throw std::out_of_range.
  const size_t end = text.rfind("%E");
  text.insert(end,
              "%T\tPCATTYPE\r\n%F\tproj_catg_type_id\tseq_num\tproj_catg_short_len\tproj_catg_type\r\n"
              "%R\t901\t1\t10\tDefault\r\n%R\t902\t2\t10\tRegion\r\n");
  const fs::path file = folder.path() / "codes.xer";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(WBSGroupEntries, AnEntryRegroupsByItsFieldAndDropsEverySortKey) {
  TempFolder folder;
  auto context = LoadDemo(DemoWithCodeTypes(folder));
  ASSERT_NE(context, nullptr);
  const auto& document = *context->GetDocument();
  // The ids below depend on this count: 2340 to 2342 are fixed entries, the two codes take 2343
  // and 2344, and List follows at 2345.
  ASSERT_EQ(document.pcattype_list.size(), 2U);
  const auto* region = document.field_catalog->FindWBSCodeFieldByTitle(L"Region");
  const auto* named_default = document.field_catalog->FindWBSCodeFieldByTitle(L"Default");
  ASSERT_NE(region, nullptr);
  ASSERT_NE(named_default, nullptr);

  primavera::view::GroupSortBy grouping(nullptr);
  const struct {
    int id;
    int32_t field;  // 0: no grouping level
  } cases[] = {
      {2340, 433}, {2341, 537}, {2342, 535}, {2343, named_default->field_id}, {2344, region->field_id}, {2345, 0},
  };
  for (const auto& c : cases) {
    // Each round starts with one more grouping level and sort key. Finding exactly one level
    // afterwards proves that the entry replaces the grouping instead of adding to it.
    grouping.AddGroupBy(153);
    grouping.AddSortBy(85, 1);
    ASSERT_TRUE(ApplyWBSGroupEntry(grouping, &document, c.id)) << c.id;
    EXPECT_TRUE(grouping.sort_bys.empty()) << c.id;
    if (c.field == 0) {
      EXPECT_TRUE(grouping.group_bys.empty()) << c.id;
    } else {
      ASSERT_EQ(grouping.group_bys.size(), 1U) << c.id;
      EXPECT_EQ(grouping.group_bys[0]->field_id, c.field) << c.id;
    }
  }
  // An id past List is no entry: the grouping stays.
  grouping.AddGroupBy(153);
  EXPECT_FALSE(ApplyWBSGroupEntry(grouping, &document, 2346));
  // The List case ran last and left no levels, so the one counted here is the level added just
  // above.
  EXPECT_EQ(grouping.group_bys.size(), 1U);
}

TEST(WBSButtons, SortIsOffUnderTheWBSTreeAndProjectCodesAndGroupNeedsACheckedEntry) {
  TempFolder folder;
  auto context = LoadDemo(DemoWithCodeTypes(folder));
  ASSERT_NE(context, nullptr);
  auto* document = context->GetDocument();
  auto layout = primavera::view::WBSLayout::Create(document);
  auto& grouping = *layout->GetGroupSortBy();
  EXPECT_EQ(WBSSortButtonState(true, true, layout.get()), (CommandState{true, false}));
  grouping.AddSortBy(495, 0);
  EXPECT_EQ(WBSSortButtonState(true, true, layout.get()), (CommandState{true, true}));
  const int32_t region = document->field_catalog->FindWBSCodeFieldByTitle(L"Region")->field_id;
  const struct {
    int32_t field;
    // The sort key added above stays through the loop, since ClearGroupBys removes grouping levels
    // alone. Fields 537 and 535 therefore show the button checked, while 433, the project code and
    // an unknown field disable it.
    CommandState state;
  } cases[] = {{433, {}}, {region, {}}, {537, {true, true}}, {535, {true, true}}, {999'999'999, {}}};
  for (const auto& c : cases) {
    grouping.ClearGroupBys();
    grouping.AddGroupBy(c.field);
    EXPECT_EQ(WBSSortButtonState(true, true, layout.get()), c.state) << c.field;
  }
  EXPECT_EQ(WBSSortButtonState(true, false, layout.get()), CommandState{});
  EXPECT_EQ(WBSSortButtonState(true, true, nullptr), CommandState{});

  // The loop leaves a grouping level in place, so the checked entry alone decides between these
  // two results. After the levels are cleared, a checked entry is no longer enough: the check
  // needs both.
  EXPECT_EQ(WBSGroupButtonState(true, true, layout.get(), 2341), (CommandState{true, true}));
  EXPECT_EQ(WBSGroupButtonState(true, true, layout.get(), kNoCheckedGroup), (CommandState{true, false}));
  grouping.ClearGroupBys();
  EXPECT_EQ(WBSGroupButtonState(true, true, layout.get(), 2343), (CommandState{true, false}));
  EXPECT_EQ(WBSGroupButtonState(false, true, layout.get(), 2343), CommandState{});
}

}  // namespace
