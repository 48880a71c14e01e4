// The logic behind the commands of the table categories and the frame's
// shared helpers, without a window.

#include "app/category_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/frame_utilities.h"
#include "app/schedule_open.h"
#include "model/records/code_records.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/temp_folder.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
using namespace primavera::app;
using primavera::testing::TempFolder;
using primavera::view::DateRange;

// The loader takes a wide string, while std::filesystem gives a narrow one here, so the path goes
// through the UTF-8 conversion.
std::wstring Wide(const fs::path& path) { return ::platform::Utf8ToWide(path.string()); }

// Records the outline operations it is sent.
class OutlineRecorder : public primavera::view::View {
 public:
  // The recorder has no document and no layout. The overrides below touch neither, so
  // RunOutlineCommand can be exercised without a schedule.
  OutlineRecorder() : View(nullptr, nullptr) {}
  primavera::view::ViewKind Kind() const override { return primavera::view::ViewKind::kOther; }
  float GetContentWidth() override { return 0; }
  float GetContentHeight() override { return 0; }
  void Rebuild() override {}
  void Draw(const primavera::FloatRect&) override {}
  void ExpandAll() override { calls.push_back(-1); }
  void CollapseAll() override { calls.push_back(-2); }
  // Levels arrive as unsigned numbers, so a recorded level can't be mistaken for the -1 and -2
  // that mark expand and collapse.
  void CollapseToLevel(uint16_t level) override { calls.push_back(level); }
  // Operations in the order they were sent. The order counts: {-1, 1} means everything is expanded
  // first and then collapsed to level 1.
  std::vector<int> calls;
};

// For a level entry, the level is the distance of the id from the start of its range: 1752 is 1752
// - 1751 = level 1 and 1799 is level 48, while 1852 counts from 1851. Distance 0 is "all levels"
// and sends no collapse.
TEST(OutlineCommands, EntriesOfEachCategoryRunTheirOperation) {
  const struct {
    int id;
    int category;
    std::vector<int> calls;  // -1 expand all, -2 collapse all, n collapse to n
    DetailRebuild rebuild;
  } cases[] = {
      {1161, 3, {-1}, DetailRebuild::kYes},
      {1162, 3, {-2}, DetailRebuild::kWhenBottomRowShown},
      {1751, 3, {-1}, DetailRebuild::kYes},  // all levels: expand only
      {1752, 3, {-1, 1}, DetailRebuild::kYes},
      {1799, 3, {-1, 48}, DetailRebuild::kYes},
      {1154, 4, {-1}, DetailRebuild::kNo},
      {1155, 4, {-2}, DetailRebuild::kYes},
      {1277, 5, {-1}, DetailRebuild::kYes},
      {1278, 5, {-2}, DetailRebuild::kYes},
      {1851, 5, {-1}, DetailRebuild::kYes},
      {1852, 5, {-1, 1}, DetailRebuild::kYes},
      {1197, 6, {-1}, DetailRebuild::kNo},
      {1198, 6, {-2}, DetailRebuild::kYes},
      {1201, 7, {-1}, DetailRebuild::kNo},
      {1202, 7, {-2}, DetailRebuild::kYes},
  };
  for (const auto& c : cases) {
    // An unknown id gives null, so the lookup is asserted before the command is dereferenced.
    const OutlineCommand* command = FindOutlineCommand(c.id);
    ASSERT_NE(command, nullptr) << c.id;
    EXPECT_EQ(command->category, c.category) << c.id;
    EXPECT_EQ(command->rebuild, c.rebuild) << c.id;
    // A new recorder for each case, so that the calls of one command are not counted for the next.
    OutlineRecorder table;
    RunOutlineCommand(*command, table, c.id);
    EXPECT_EQ(table.calls, c.calls) << c.id;
  }
  // The WBS and Activities menus and the ids just past the ranges are not these commands.
  for (int id : {1701, 1651, 1750, 1800, 1850, 1900, 1163}) EXPECT_EQ(FindOutlineCommand(id), nullptr) << id;
  // An id outside the entry's own range changes nothing.
  OutlineRecorder table;
  // 1751 finds the entry whose range ends at 1799. Running that entry with 1800 must send nothing,
  // not even the expand that precedes a collapse to a level.
  RunOutlineCommand(*FindOutlineCommand(1751), table, 1800);
  EXPECT_TRUE(table.calls.empty());
}

// The margin of 100 is taken off only when x is greater than 100: 500 scrolls to 400 and 101 to 1,
// but 100 and 80 are used as they are. A negative x such as -20 is held at 0.
TEST(GotoCommands, ScrollPositionKeepsAHundredPixelsBeforeTheDate) {
  const struct {
    int32_t x, position;
  } cases[] = {{80, 80}, {101, 1}, {500, 400}, {100, 100}, {0, 0}, {-20, 0}};
  for (const auto& c : cases) EXPECT_EQ(GotoScrollPosition(c.x), c.position) << c.x;
}

// These are the cases that yield no time: no row at all, and the root row, which is refused with
// either value of the flag.
TEST(GotoCommands, OnlyProjectOrAssignmentRowsAndBandsWithADateAreFollowed) {
  EXPECT_FALSE(GotoStartTime(nullptr, false));
  primavera::view::RootRow root;
  EXPECT_FALSE(GotoStartTime(&root, false));
  EXPECT_FALSE(GotoStartTime(&root, true));
}

TEST(Timescales, BothSliders) {
  // The assignment slider sets the cell width only.
  DateRange assignment;
  // The slider position is divided by the scale: 60 / 1.5 = 40. The base width stays at the 50
  // that a new DateRange starts with.
  ApplyAssignmentTimescaleSlider(assignment, 60, 1.5F);
  EXPECT_FLOAT_EQ(assignment.cell_width, 40.0F);
  EXPECT_FLOAT_EQ(assignment.base_cell_width, 50.0F);
  ApplyAssignmentTimescaleSlider(assignment, 60, 0.0F);  // no scale: taken as 1
  EXPECT_FLOAT_EQ(assignment.cell_width, 60.0F);

  // The project slider sets the base width; an ordinal timescale adds its unit's room.
  primavera::settings::SetDpiScale(1.0F);
  DateRange project;
  // With primary dates shown, which is how a new DateRange starts, nothing is added and both
  // widths equal the slider position.
  ApplyProjectTimescaleSlider(project, 70);
  EXPECT_FLOAT_EQ(project.base_cell_width, 70.0F);
  EXPECT_FLOAT_EQ(project.cell_width, 70.0F);
  project.show_primary_dates = false;
  project.ordinal_unit = 2;
  // Unit 2 adds 300 at the DPI scale of 1 set above, so position 20 gives 20 + 300 = 320.
  ApplyProjectTimescaleSlider(project, 20);
  EXPECT_FLOAT_EQ(project.cell_width, 320.0F);

  // Positions outside the slider's range are held to it.
  project.show_primary_dates = true;
  // One end of the range is checked on each slider: 1000 comes down to 300 on the project slider,
  // and -3 comes up to 5 on the assignment slider.
  ApplyProjectTimescaleSlider(project, 1000);
  EXPECT_FLOAT_EQ(project.base_cell_width, 300.0F);
  ApplyAssignmentTimescaleSlider(assignment, -3, 1.0F);
  EXPECT_FLOAT_EQ(assignment.cell_width, 5.0F);
}

// The Projects Group menu of a schedule with one project code type.
std::vector<GroupMenuEntry> ProjectGroupEntries() {
  // Customize and List stand for no field and carry 0. The last entry is a project code field,
  // 3'000'000 plus the code type's id, here 7. This helper shares its name with the function that
  // takes a document and a menu, used further down.
  return {{2394, GroupEntryKind::kCustomize, 0},        {2395, GroupEntryKind::kList, 0},
          {2396, GroupEntryKind::kField, 391},          {2397, GroupEntryKind::kField, kProjectStatusField},
          {2398, GroupEntryKind::kField, kProjectPriorityField}, {2399, GroupEntryKind::kField, 3'000'007}};
}

// The steps share one grouping and build on each other, so their order matters: each expectation
// depends on what the step before left behind.
TEST(ProjectGroupMenu, EntriesReplaceTheGroupingAndTheCheckFollowsIt) {
  const auto entries = ProjectGroupEntries();
  primavera::view::GroupSortBy grouping(nullptr);
  grouping.AddGroupBy(391);
  grouping.AddGroupBy(395);
  EXPECT_EQ(ProjectGroupCheck(grouping, entries), kProjectGroupCustomizeId);  // two levels
  // The reset check is given no entries, so it can tell only an empty grouping (List) from one
  // with levels (Customize).
  EXPECT_EQ(ResetProjectGroupCheck(grouping), kProjectGroupCustomizeId);

  // "Status" groups by field 387 only, whatever there was.
  ApplyGroupEntry(grouping, *FindGroupEntry(entries, 2397));
  // The two levels added above are gone and one is left. The size is asserted because the next
  // line reads the first element.
  ASSERT_EQ(grouping.group_bys.size(), 1U);
  EXPECT_EQ(grouping.group_bys[0]->field_id, 387);
  EXPECT_EQ(ProjectGroupCheck(grouping, entries), 2397);

  ApplyGroupEntry(grouping, *FindGroupEntry(entries, 2399));
  // The check goes from the field back to the id: the single level groups by 3'000'007, which is
  // the field of entry 2399.
  EXPECT_EQ(ProjectGroupCheck(grouping, entries), 2399);

  // Customize leaves the grouping to the dialog.
  ApplyGroupEntry(grouping, *FindGroupEntry(entries, 2394));
  // The level set by entry 2399 in the step before is still there.
  ASSERT_EQ(grouping.group_bys.size(), 1U);
  EXPECT_EQ(grouping.group_bys[0]->field_id, 3'000'007);

  // "List" removes every level and adds none.
  ApplyGroupEntry(grouping, *FindGroupEntry(entries, 2395));
  EXPECT_TRUE(grouping.group_bys.empty());
  EXPECT_EQ(ProjectGroupCheck(grouping, entries), kProjectGroupListId);
  EXPECT_EQ(ResetProjectGroupCheck(grouping), kProjectGroupListId);

  // One level by a field no entry stands for: Customize.
  grouping.AddGroupBy(395);
  // 395 is a field that no entry carries. The lookup below it uses 2400, the first id after the
  // last entry, and must find nothing.
  EXPECT_EQ(ProjectGroupCheck(grouping, entries), kProjectGroupCustomizeId);
  EXPECT_EQ(FindGroupEntry(entries, 2400), nullptr);
}

// The two heights always add up to the total passed in: 400 + 500 when opened, 900 + 0 when
// closed. Whether to open depends on the current bottom height alone, and zero or less, such as
// -3, counts as hidden.
TEST(BottomRow, DetailsOpensAHiddenRowAndClosesAnOpenOne) {
  const BottomRowSizes opened = ToggleBottomRow(900, 0);
  EXPECT_EQ(opened.top, 400);
  EXPECT_EQ(opened.bottom, 500);
  EXPECT_TRUE(opened.opened);
  const BottomRowSizes closed = ToggleBottomRow(900, 120);
  EXPECT_EQ(closed.top, 900);
  EXPECT_EQ(closed.bottom, 0);
  EXPECT_FALSE(closed.opened);
  EXPECT_TRUE(ToggleBottomRow(900, -3).opened);
}

// Gives each test a data folder inside its own temporary folder and opens copies of the demo
// schedule there, so that layouts and files of one test don't reach another.
class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder is redirected before a schedule is loaded, since SetUp runs ahead of the
    // test body.
    data_ = std::make_unique<primavera::settings::ScopedDataFolder>(folder_.path() / "data");
    fs::create_directories(folder_.path() / "data" / "Layouts" / "DEFAULT");
  }
  // The demo schedule, under another name when given.
  std::unique_ptr<DocumentContext> Open(const std::string& name = "demo.xer") {
    const fs::path file = folder_.path() / name;
    // A copy is opened, not the file in the demo folder. Opening the same name twice in a test
    // uses the copy already made.
    if (!fs::exists(file)) fs::copy_file(fs::path(PLANDECK_DEMO_DIR) / "demo.xer", file);
    ScheduleLoad load = LoadScheduleSession(Wide(file));
    // A failed load is only recorded here and the context is returned as it is, so callers assert
    // that it isn't null before they use it.
    EXPECT_TRUE(load.ok()) << ::platform::WideToUtf8(load.reason);
    // The context is a member of the local result, which a plain return would try to copy. A
    // unique_ptr can't be copied, hence the explicit move.
    return std::move(load.context);
  }
  TempFolder folder_;
  // Declared after folder_ and therefore destroyed first: the redirection ends before the
  // temporary folder it points into is removed.
  std::unique_ptr<primavera::settings::ScopedDataFolder> data_;
};

TEST_F(ContextTest, LayoutComboSelectsOnlyALayoutOfItsKind) {
  auto context = Open();
  ASSERT_NE(context, nullptr);
  auto* document = context->GetDocument();
  // The name is set before the layout is handed over, because the move leaves the lambda's pointer
  // empty.
  auto add = [&](int kind, std::unique_ptr<primavera::view::Layout> layout, const wchar_t* name) {
    layout->SetName(name);
    context->AddLayout(kind, std::move(layout));
  };
  add(DocumentContext::ProjectLayouts, primavera::view::ProjectLayout::Create(document), L"Projects A");
  add(DocumentContext::ResourceLayouts, primavera::view::ResourceLayout::Create(document), L"Crew");
  // A marker value: if a refused selection wrote the name anyway, the next check would no longer
  // find "before".
  context->current_layout_names[DocumentContext::ProjectLayouts] = L"before";
  // "Crew" exists, but among the resource layouts. The search must stay within the kind asked for.
  EXPECT_FALSE(SelectCurrentLayout(*context, DocumentContext::ProjectLayouts, L"Crew"));
  EXPECT_EQ(context->GetCurrentProjectLayoutName(), L"before");
  EXPECT_TRUE(SelectCurrentLayout(*context, DocumentContext::ProjectLayouts, L"Projects A"));
  EXPECT_EQ(context->GetCurrentProjectLayoutName(), L"Projects A");
  EXPECT_TRUE(SelectCurrentLayout(*context, DocumentContext::ResourceLayouts, L"Crew"));
  // 7 and -1 name no kind of layout. They must be refused, not used as an index into the current
  // names.
  EXPECT_FALSE(SelectCurrentLayout(*context, 7, L"Crew"));
  EXPECT_FALSE(SelectCurrentLayout(*context, -1, L"Crew"));
}

// The return value tells the direction of the switch: false when the filter went on, true when it
// went off and the layouts were cleared.
TEST_F(ContextTest, SwitchingTheProjectAutoFilterOffClearsEveryProjectLayout) {
  auto context = Open();
  ASSERT_NE(context, nullptr);
  auto* document = context->GetDocument();
  std::vector<primavera::view::Layout*> layouts;
  for (const wchar_t* name : {L"On screen", L"Elsewhere"}) {
    auto layout = primavera::view::ProjectLayout::Create(document);
    layout->SetName(name);
    // The context owns the layouts. The raw pointers kept here serve to look at them after each
    // toggle.
    layouts.push_back(context->AddLayout(DocumentContext::ProjectLayouts, std::move(layout)));
    layouts.back()->SetAutoFilters(primavera::view::FilterSelection::Create(0));
  }
  EXPECT_FALSE(ToggleProjectAutoFilter(*context));
  EXPECT_TRUE(document->IsAutoFilterOn(kProjectAutoFilterKind));
  // Switching on leaves the filters alone; only the second toggle takes them away.
  EXPECT_NE(layouts[1]->GetAutoFilters(), nullptr);
  EXPECT_TRUE(ToggleProjectAutoFilter(*context));
  EXPECT_FALSE(document->IsAutoFilterOn(kProjectAutoFilterKind));
  // Both layouts are checked, since clearing just one would leave the other filtered with its
  // switch off.
  for (auto* layout : layouts) {
    EXPECT_EQ(layout->GetAutoFilters(), nullptr) << ::platform::WideToUtf8(layout->GetName());
  }
}

TEST_F(ContextTest, TowerGetsItsLinearLayoutOnce) {
  EXPECT_EQ(LinearLayoutName(L"Tower"), L"Tower Default Layout");
  // The demo is opened under the name Tower.xer, and the layout's expected name begins with that
  // stem.
  auto context = Open("Tower.xer");
  ASSERT_NE(context, nullptr);
  // Without the linear-scheduling fields there is no layout.
  context->GetDocument()->linear_scheduling = false;
  EXPECT_EQ(EnsureLinearSchedulingLayout(*context), nullptr);
  context->GetDocument()->linear_scheduling = true;
  // Besides creating the layout, the call makes it current, which is why both the current name and
  // the current pointer are compared below.
  primavera::view::Layout* layout = EnsureLinearSchedulingLayout(*context);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetName(), L"Tower Default Layout");
  EXPECT_EQ(context->GetCurrentLinearSchedulingLayoutName(), L"Tower Default Layout");
  EXPECT_EQ(context->GetCurrentLinearSchedulingLayout(), layout);
  // Found again, not made twice.
  EXPECT_EQ(EnsureLinearSchedulingLayout(*context), layout);
  // Counts the layouts after the repeated call, so a second one of the same name would show up
  // here.
  EXPECT_EQ(context->GetLayouts(DocumentContext::LinearSchedulingLayouts).size(), 1U);
}

TEST_F(ContextTest, GroupMenuIdsDecodeToWhatTheyGroupBy) {
  auto context = Open();
  ASSERT_NE(context, nullptr);
  const auto* document = context->GetDocument();
  const MenuEntries project_menu = BuildProjectGroupMenu(document, true);
  const auto entries = ProjectGroupEntries(document, project_menu);
  // Guards the reads of the first two entries below, whose places in the menu are fixed:
  // Customize, then List.
  ASSERT_GE(entries.size(), 4U);
  EXPECT_EQ(entries[0].id, kProjectGroupCustomizeId);
  EXPECT_EQ(entries[0].kind, GroupEntryKind::kCustomize);
  EXPECT_EQ(entries[1].id, kProjectGroupListId);
  EXPECT_EQ(entries[1].kind, GroupEntryKind::kList);
  // Points into the entries vector, which isn't changed afterwards, so the pointer holds until the
  // end of the test.
  const GroupMenuEntry* status = nullptr;
  for (const GroupMenuEntry& entry : entries)
    if (entry.kind == GroupEntryKind::kField && entry.field == kProjectStatusField) status = &entry;
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->id, 2397);
  // Code types stand for their project-code fields.
  for (size_t i = 0; i < document->pcattype_list.size() && 2399 + i <= 2444; ++i) {
    const auto entry = ProjectGroupEntry(document, 2399 + static_cast<int>(i));
    ASSERT_TRUE(entry) << i;
    EXPECT_EQ(entry->field, 3'000'000 + document->pcattype_list[i]->proj_catg_type_id.as_int());
  }
  // The first id after the last code type has no entry, even though it may still lie within the
  // range. 2445 lies outside it whatever the schedule holds.
  EXPECT_FALSE(ProjectGroupEntry(document, 2399 + static_cast<int>(document->pcattype_list.size())));
  EXPECT_FALSE(ProjectGroupEntry(document, 2445));

  // WBS: Default is grouping by WBS; the last entry is List.
  const MenuEntries wbs_menu = BuildWBSGroupMenu(document, true);
  const auto wbs = WBSGroupEntries(document, wbs_menu);
  ASSERT_FALSE(wbs.empty());
  EXPECT_EQ(wbs.front().id, 2340);
  EXPECT_EQ(wbs.front().field, kWBSGroupField);
  EXPECT_EQ(wbs.back().kind, GroupEntryKind::kList);
  primavera::view::GroupSortBy grouping(nullptr);
  // An empty grouping is checked as List, the last entry.
  EXPECT_EQ(WBSGroupCheck(grouping, wbs), wbs.back().id);
  grouping.AddGroupBy(kWBSGroupField);
  EXPECT_EQ(WBSGroupCheck(grouping, wbs), 2340);
  // Cleared before each new field, so that the grouping has a single level every time and the
  // check can match it to an entry.
  grouping.ClearGroupBys();
  grouping.AddGroupBy(kWBSPathField);
  EXPECT_EQ(WBSGroupCheck(grouping, wbs), 2341);
  grouping.ClearGroupBys();
  grouping.AddGroupBy(12345);
  // A field that no entry stands for gives 1, which here takes the part that Customize has in the
  // project menu.
  EXPECT_EQ(WBSGroupCheck(grouping, wbs), 1);
}

// Not every category has every answer. Category 10 has a table but no chart, and categories 6 to 9
// have no table here. A view without a layout kind gives -1, so that result must be tested before
// it is used as an index.
TEST(CategoryLookups, TablesChartsAndContextsByCategory) {
  EXPECT_EQ(TableOfCategory(1), FrameView::kActivityTable);
  EXPECT_EQ(TableOfCategory(13), FrameView::kActivityTable);
  EXPECT_EQ(TableOfCategory(3), FrameView::kProjectTable);
  EXPECT_EQ(TableOfCategory(11), FrameView::kAssignmentTable);
  EXPECT_EQ(TableOfCategory(10), FrameView::kProjectCostTable);
  for (int category : {0, 6, 7, 8, 9, 14}) EXPECT_EQ(TableOfCategory(category), FrameView::kNone) << category;
  EXPECT_EQ(ChartOfCategory(11), FrameView::kAssignmentSpreadsheet);
  EXPECT_EQ(ChartOfCategory(4), FrameView::kNone);
  EXPECT_EQ(ChartOfCategory(10), FrameView::kNone);
  EXPECT_EQ(LayoutKindOfTable(FrameView::kResourceTable), DocumentContext::ResourceLayouts);
  EXPECT_EQ(LayoutKindOfTable(FrameView::kProjectGantt), -1);
  EXPECT_EQ(ContextOfCategory(1), RibbonContext::kActivities);
  EXPECT_EQ(ContextOfCategory(5), RibbonContext::kAssignments);
  // kNone and kLeave are different answers: category 3 gives the first, while 11 and 0 give the
  // second.
  EXPECT_EQ(ContextOfCategory(3), RibbonContext::kNone);
  EXPECT_EQ(ContextOfCategory(11), RibbonContext::kLeave);
  EXPECT_EQ(ContextOfCategory(0), RibbonContext::kLeave);
}

// With m set, the outcome depends on whether b and x agree: if they do, activities and assignments
// get 24 * s and the other rows t, and b alone gives 30 * s. Without m, x decides between t and 30
// * s.
TEST(RowHeights, FourCasesOfModeAndBaselines) {
  // With these numbers t is 22.5, 24 * s is 30 and 30 * s is 37.5. All are exact in binary, so the
  // heights can be compared without a tolerance.
  const float s = 1.25F, t = 18.0F * s;
  const struct {
    bool m, b, x;
    TableRowHeights heights;
  } cases[] = {
      // Progress update on an XER schedule without baseline files.
      {true, false, false, {24 * s, t, t, 24 * s}},
      {true, true, true, {24 * s, t, t, 24 * s}},
      {true, true, false, {30 * s, 30 * s, 30 * s, std::nullopt}},
      {false, true, false, {30 * s, 30 * s, 30 * s, t}},
      {false, false, false, {30 * s, 30 * s, 30 * s, t}},
      {false, false, true, {t, t, t, t}},
  };
  for (const auto& c : cases) {
    const TableRowHeights h = ComputeTableRowHeights(c.m, c.b, c.x, s, 18.0F);
    EXPECT_EQ(h.activity, c.heights.activity);
    EXPECT_EQ(h.project, c.heights.project);
    EXPECT_EQ(h.wbs, c.heights.wbs);
    // Assignment is an optional height. The case of m and b without x expects no value at all,
    // which differs from a height of zero.
    EXPECT_EQ(h.assignment, c.heights.assignment);
  }
}

TEST(FindDialog, CentredOnTheFrameInIntegerHalves) {
  // The first four numbers are the frame's left, top, right and bottom. Each half is cut to an
  // integer by itself: (100 + 1101) / 2 = 600 less 301 / 2 = 150 gives 450, and (50 + 851) / 2 =
  // 450 less 100 gives 350.
  const Placement p = CentreOn(100, 50, 1101, 851, 301, 200);
  EXPECT_EQ(p.left, 600 - 150);
  EXPECT_EQ(p.top, 450 - 100);
}

// The name is what follows the last slash, extension included. When nothing follows it, or the
// path is empty, the program's name stands alone without the dash.
TEST(FrameTitle, TheOpenFilesNameBeforeTheProgramsName) {
  EXPECT_EQ(FrameTitle(L"Plandeck", L"/home/u/plans/sample-8.2.xer"), L"sample-8.2.xer - Plandeck");
  EXPECT_EQ(FrameTitle(L"Plandeck", L"demo.xer"), L"demo.xer - Plandeck");
  EXPECT_EQ(FrameTitle(L"Plandeck", L""), L"Plandeck");
  EXPECT_EQ(FrameTitle(L"Plandeck", L"/odd/folder/"), L"Plandeck");
}

TEST(DeleteFolderTree, DeletesAFolderButNeverTheEarlierVersionsOrTheDataFolder) {
  // The temporary folder is passed as the home folder, so the rules are tried on a made-up tree
  // and not on the user's own.
  TempFolder home;
  const fs::path data = home.path() / "Plandeck";
  const fs::path earlier = home.path() / "Orbiflow";
  const fs::path maker = home.path() / "Kelmora";
  for (const fs::path& folder : {data / "Layouts" / "ORG", earlier / "Layouts" / "VP_CUST", maker / "Orbiflow",
                                 home.path() / "scratch" / "deep"})
    fs::create_directories(folder);
  // A file inside the protected folder shows whether a refused call removed anything, and the one
  // in scratch makes the allowed deletion work on a tree that isn't empty.
  std::ofstream(earlier / "Layouts" / "VP_CUST" / "Tower.plf") << "x";
  std::ofstream(home.path() / "scratch" / "deep" / "file") << "x";

  // Refused are the protected folders, what lies in the earlier one, and the folders above them,
  // whose deletion would take the protected ones along. Relative, empty and missing paths and a
  // plain file are refused as well.
  for (const fs::path& refused : {earlier, earlier / "Layouts", earlier / "Layouts" / "VP_CUST", maker,
                                  maker / "Orbiflow", data, home.path(), home.path().parent_path(),
                                  fs::path("/"), fs::path("relative/folder"), fs::path(),
                                  home.path() / "missing", earlier / "Layouts" / "VP_CUST" / "Tower.plf"})
    EXPECT_FALSE(DeleteFolderTree(refused, home.path())) << refused;
  EXPECT_TRUE(fs::exists(earlier / "Layouts" / "VP_CUST" / "Tower.plf"));
  EXPECT_TRUE(fs::exists(maker / "Orbiflow"));
  // A dotted path up into the earlier folder is the same folder.
  EXPECT_FALSE(DeleteFolderTree(data / ".." / "Orbiflow", home.path()));
  // A link to a folder is not followed.
  fs::create_directory_symlink(earlier, home.path() / "link");
  // The link's own path looks harmless, but it leads to the earlier folder, so both the refusal
  // and the survival of the target are checked.
  EXPECT_FALSE(DeleteFolderTree(home.path() / "link", home.path()));
  EXPECT_TRUE(fs::exists(earlier));

  EXPECT_TRUE(DeleteFolderTree(home.path() / "scratch", home.path()));
  EXPECT_FALSE(fs::exists(home.path() / "scratch"));
  // The data folder itself is refused above, but a folder within it may go, and its parent Layouts
  // stays.
  EXPECT_TRUE(DeleteFolderTree(data / "Layouts" / "ORG", home.path()));
  EXPECT_TRUE(fs::exists(data / "Layouts"));
}

}  // namespace
