// What the ribbon's run-time controls hold, without a window: entries and
// their ids, the id caps of every drop-down, and selections made by value.

#include "app/ribbon_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/resource_strings.h"
#include "demo_session.h"
#include "app/schedule_open.h"
#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records/code_records.h"
#include "platform/utf8.h"
#include "settings/document_context.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/test_document.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace {

namespace fs = std::filesystem;
using namespace primavera::app;
using primavera::testing::TempFolder;

// A separator stays in the result as its id 0, so one comparison checks the entries, their order
// and the place of the separator.
std::vector<int> Ids(const MenuEntries& menu) {
  std::vector<int> ids;
  for (const MenuEntry& entry : menu) ids.push_back(entry.id);
  return ids;
}

// The demo schedule opened as the frame opens it, its data folder a
// temporary one.
class RibbonListsTest : public primavera::testing::DemoSessionTest {
 protected:
  // Static, so that the nested CodeTypes, which holds no pointer to the test, can reach the
  // document too.
  static primavera::document::Document* Doc() { return Context()->GetDocument(); }
  // The field must be one the catalog holds, as the result of FindField is used without a test.
  static std::wstring Title(int32_t field) { return Doc()->field_catalog->FindField(field)->title; }
  // Project code types added for a test and taken out after it.
  struct CodeTypes {
    // Each type is named after its place, "Type 0", "Type 1" and so on. This holds only if the
    // list starts empty, and the tests rely on it to compare a decoded index with a caption.
    explicit CodeTypes(size_t count) {
      for (size_t i = 0; i < count; ++i) {
        auto type = std::make_unique<primavera::model::ProjectCodeTypeRecord>();
        type->proj_catg_type.text = L"Type " + std::to_wstring(i);
        Doc()->pcattype_list.push_back(std::move(type));
      }
    }
    // Empties the whole list instead of taking out what was added, so it suits a document that had
    // no code types of its own.
    ~CodeTypes() { Doc()->pcattype_list.clear(); }
  };

};

// Without code types only the fixed entries are left. The first id after them must decode to no
// choice, which shows that decoding follows what the document holds and not just the id range.
TEST_F(RibbonListsTest, GroupMenusWithoutProjectCodeTypes) {
  // The ids below hold only for an empty list: with code types, List would no longer sit at 2343.
  ASSERT_TRUE(Doc()->pcattype_list.empty());
  const MenuEntries wbs = BuildWBSGroupMenu(Doc(), true);
  EXPECT_EQ(Ids(wbs), (std::vector<int>{2340, 2341, 2342, 2343}));
  EXPECT_EQ(wbs[0].caption, L"Default");
  EXPECT_EQ(wbs[1].caption, Title(537));
  EXPECT_EQ(wbs[2].caption, Title(535));
  EXPECT_EQ(wbs[3].caption, L"List");
  EXPECT_EQ(DecodeWBSGroupCommand(Doc(), 2343).choice, GroupChoice::kList);
  EXPECT_EQ(DecodeWBSGroupCommand(Doc(), 2344).choice, GroupChoice::kNone);

  const MenuEntries projects = BuildProjectGroupMenu(Doc(), true);
  // The project menu has five fixed entries and no List at its end, so code types would follow
  // from 2399 on. With none present that id decodes to kNone.
  EXPECT_EQ(Ids(projects), (std::vector<int>{2394, 2395, 2396, 2397, 2398}));
  EXPECT_EQ(projects[0].caption, L"Customize...");
  EXPECT_EQ(projects[3].caption, L"Status");
  EXPECT_EQ(projects[4].caption, Title(385));
  EXPECT_EQ(DecodeProjectGroupCommand(Doc(), 2399).choice, GroupChoice::kNone);

  // No table, no entries.
  EXPECT_TRUE(BuildWBSGroupMenu(Doc(), false).empty());
  EXPECT_TRUE(BuildProjectGroupMenu(Doc(), false).empty());
}

// The counts lie around the caps. The WBS menu takes 47 code types, so 47 just fits and 48 is one
// too many; the project menu takes 46, so 47 is already over. 2 is the plain case and 120 is far
// beyond both.
TEST_F(RibbonListsTest, GroupMenusNeverReachTheIdsAfterTheirRange) {
  for (size_t count : {size_t{2}, size_t{47}, size_t{48}, size_t{120}}) {
    // Lives for one round of the loop, so the list is empty again before the next count is added.
    CodeTypes types(count);
    const MenuEntries wbs = BuildWBSGroupMenu(Doc(), true);
    for (const MenuEntry& entry : wbs) EXPECT_TRUE(kWBSGroupIds.Contains(entry.id)) << count << " " << entry.id;
    // List stays last and every entry decodes back to what it shows.
    EXPECT_EQ(wbs.back().caption, L"List");
    EXPECT_EQ(DecodeWBSGroupCommand(Doc(), wbs.back().id).choice, GroupChoice::kList);
    // The code types stand between the three fixed entries and List, from index 3 to the last but
    // one. Writing i + 1 < size avoids a subtraction that would wrap on a short unsigned size.
    for (size_t i = 3; i + 1 < wbs.size(); ++i) {
      const GroupCommand decoded = DecodeWBSGroupCommand(Doc(), wbs[i].id);
      ASSERT_EQ(decoded.choice, GroupChoice::kCodeType);
      EXPECT_EQ(wbs[i].caption, L"Type " + std::to_wstring(decoded.code_type));
      // Encoding the decoded choice must give the same id back, so the two functions agree on
      // every code type shown.
      EXPECT_EQ(WBSGroupCommandOf(Doc(), decoded), wbs[i].id);
    }
    // Four fixed entries plus the types that fit: 2 types give 6 entries, while 47, 48 and 120 all
    // give 51.
    EXPECT_EQ(wbs.size(), 4 + std::min<size_t>(count, 47));

    const MenuEntries projects = BuildProjectGroupMenu(Doc(), true);
    for (const MenuEntry& entry : projects) EXPECT_TRUE(kProjectGroupIds.Contains(entry.id)) << entry.id;
    EXPECT_EQ(projects.size(), 5 + std::min<size_t>(count, 46));
    // The last entry is a code type, and its index is counted from 0 after five fixed entries.
    // With 2 types the size is 7 and the index 1; at the cap the size is 51 and the index 45.
    EXPECT_EQ(DecodeProjectGroupCommand(Doc(), projects.back().id).code_type, projects.size() - 6);
    if (count == 2) {
      // Two types after the fixed ids 2394 to 2398 take 2399 and 2400.
      EXPECT_EQ(Ids(projects).back(), 2400);
    }
  }
}

TEST_F(RibbonListsTest, OutlineMenusFollowTheGroupingAndTheVisibleDepth) {
  const std::wstring wbs = Title(153);
  const std::wstring suffix = ResourceString(kStrLevelSuffix);
  // The expected caption of a hierarchy level: the field's title followed by the suffix with the
  // level's number put in.
  const auto level = [&](int j) { return wbs + FormatLevelSuffix(suffix, j); };
  // Without %d in the suffix every level would read the same, and the caption checks below could
  // not tell level 1 from level 3.
  ASSERT_NE(suffix.find(L"%d"), std::wstring::npos);

  // Grouped by WBS with three visible levels.
  const int32_t by_wbs[] = {153};
  MenuEntries menu = BuildOutlineMenu(kActivityOutlineButton, true, by_wbs, 3, Doc());
  // Expand All, Collapse All and a separator come before the outline entries. With the hierarchy
  // as first field, 1652 is left out and the three levels take 1653 to 1655.
  EXPECT_EQ(Ids(menu), (std::vector<int>{1121, 1122, 0, 1651, 1653, 1654, 1655}));
  EXPECT_EQ(menu[0].image, 2);
  EXPECT_EQ(menu[1].image, 3);
  EXPECT_TRUE(menu[2].IsSeparator());
  EXPECT_EQ(menu[4].caption, level(1));
  EXPECT_EQ(menu[6].caption, level(3));

  // Another field first, then WBS.
  const int32_t status_then_wbs[] = {147, 153};
  menu = BuildOutlineMenu(kActivityOutlineButton, true, status_then_wbs, 3, Doc());
  // The status field takes 1652 and one of the three visible levels. Two are left for WBS, at 1654
  // and 1655, and their captions start again at level 1.
  EXPECT_EQ(Ids(menu), (std::vector<int>{1121, 1122, 0, 1651, 1652, 1654, 1655}));
  EXPECT_EQ(menu[5].caption, level(1));
  EXPECT_EQ(menu[6].caption, level(2));

  // Ungrouped: the fixed entries only; no table: nothing.
  EXPECT_EQ(Ids(BuildOutlineMenu(kActivityOutlineButton, true, {}, 3, Doc())),
            (std::vector<int>{1121, 1122, 0, 1651}));
  EXPECT_TRUE(BuildOutlineMenu(kActivityOutlineButton, false, by_wbs, 3, Doc()).empty());

  // The kinds without levels get Expand All and Collapse All only.
  EXPECT_EQ(Ids(BuildOutlineMenu(kResourceOutlineButton, true, by_wbs, 3, Doc())), (std::vector<int>{1154, 1155}));
  EXPECT_EQ(Ids(BuildOutlineMenu(kOBSOutlineButton, true, {}, 0, Doc())), (std::vector<int>{1197, 1198}));
  EXPECT_EQ(Ids(BuildOutlineMenu(kRoleOutlineButton, true, {}, 0, Doc())), (std::vector<int>{1201, 1202}));
  // An id that is no outline button gives an empty menu, even with a table and a grouping.
  EXPECT_TRUE(BuildOutlineMenu(1234, true, by_wbs, 3, Doc()).empty());
}

// Two ways to overrun an id range are tried on each menu: twenty plain fields, and a single
// hierarchy field with 200 visible levels.
TEST_F(RibbonListsTest, DeepOutlinesStayInsideTheirRange) {
  const int32_t many[] = {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};
  const struct {
    int button;
    IdRange range;
    int32_t hierarchy;
  } cases[] = {{kActivityOutlineButton, kActivityOutlineIds, 153},
               {kWBSOutlineButton, kWBSOutlineIds, 433},
               {kProjectOutlineButton, kProjectOutlineIds, 433},
               {kAssignmentOutlineButton, kAssignmentOutlineIds, 734}};
  for (const auto& c : cases) {
    const int32_t hierarchy[] = {c.hierarchy};
    // Both spans are spelled out because the arrays differ in length, and a braced list in a range
    // loop needs elements of one type.
    for (std::span<const int32_t> fields : {std::span<const int32_t>(many), std::span<const int32_t>(hierarchy)})
      for (const MenuEntry& entry : BuildOutlineMenu(c.button, true, fields, 200, Doc()))
        if (entry.id >= 1650) {
          EXPECT_TRUE(c.range.Contains(entry.id)) << c.button << " " << entry.id;
        }
  }
}

TEST_F(RibbonListsTest, CustomReportsAreCappedAtTheirRange) {
  DocumentContext context;
  // More reports than there are ids for, so that the cap takes effect.
  for (int i = 0; i < 150; ++i) {
    auto report = primavera::reports::Report::Create();
    report->SetName(L"R" + std::to_wstring(i));
    context.custom_reports.push_back(std::move(report));
  }
  const MenuEntries menu = BuildCustomReportMenu(context);
  // The ids 2122 to 2222 make 101 entries, so the last one shown is R100, at index 2222 - 2122 =
  // 100. R101 to R149 get no entry.
  ASSERT_EQ(menu.size(), 101U);
  EXPECT_EQ(menu.front().id, 2122);
  EXPECT_EQ(menu.back().id, 2222);
  EXPECT_EQ(menu.back().caption, L"R100");
  EXPECT_EQ(CustomReportIndexOfCommand(context, 2222), 100);
  // The context does hold a report 101, but its id would lie after the range, so the command must
  // not reach it.
  EXPECT_EQ(CustomReportIndexOfCommand(context, 2223), -1);
  context.custom_reports.resize(3);
  // 2125 is inside the id range but stands for index 3, one past the three reports left. Decoding
  // has to check the present list as well as the range.
  EXPECT_EQ(CustomReportIndexOfCommand(context, 2125), -1);
  EXPECT_EQ(BuildCustomReportMenu(context).size(), 3U);
}

TEST_F(RibbonListsTest, LayoutCombosListTheKindAndSelectTheCurrentOne) {
  primavera::testing::TestDocument no_projects;  // outlives the context's layouts
  DocumentContext context;
  // The name used twice makes a lookup by name ambiguous, while the value carried by each item
  // still tells the two layouts apart.
  for (const wchar_t* name : {L"First", L"Second", L"Second", L"Third"}) {
    auto layout = primavera::view::ActivityLayout::Create(Doc());
    layout->SetName(name);
    context.AddLayout(DocumentContext::ActivityLayouts, std::move(layout));
  }
  const auto& layouts = context.GetLayouts(DocumentContext::ActivityLayouts);
  context.current_layout_names[DocumentContext::ActivityLayouts] = L"Second";
  ComboList list = BuildLayoutComboList(context, DocumentContext::ActivityLayouts);
  ASSERT_EQ(list.items.size(), 4U);
  // The first of two layouts of the name, as the context's own lookup finds it.
  EXPECT_EQ(list.selection, 1);
  EXPECT_EQ(LayoutOfComboValue(context, DocumentContext::ActivityLayouts, list.items[1].value), layouts[1].get());
  // What the combo shows as selected must be the very layout the context treats as current,
  // compared by address.
  EXPECT_EQ(LayoutOfComboValue(context, DocumentContext::ActivityLayouts, list.items[1].value),
            context.GetCurrentActivityLayout());
  EXPECT_EQ(LayoutOfComboValue(context, DocumentContext::ActivityLayouts, list.items[3].value), layouts[3].get());
  context.current_layout_names[DocumentContext::ActivityLayouts] = L"no such layout";
  // A current name that fits no layout leaves the combo without a selection instead of falling
  // back to the first item.
  EXPECT_EQ(BuildLayoutComboList(context, DocumentContext::ActivityLayouts).selection, -1);

  // Four layouts have the values 0 to 3, so 4 is the first one past the end, and -1 is what a
  // combo without a selection yields.
  EXPECT_EQ(LayoutOfComboValue(context, DocumentContext::ActivityLayouts, 4), nullptr);
  EXPECT_EQ(LayoutOfComboValue(context, DocumentContext::ActivityLayouts, -1), nullptr);
  EXPECT_TRUE(BuildLayoutComboList(context, DocumentContext::WBSLayouts).items.empty());
  EXPECT_TRUE(BuildLayoutComboList(context, 9).items.empty());
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind)
    EXPECT_EQ(LayoutKindOfCombo(LayoutComboOfKind(kind)), kind);
  EXPECT_EQ(LayoutKindOfCombo(1140), -1);

  // Linear-scheduling layouts of another project than the first are not
  // listed; the items that are keep their list positions as values.
  auto other = primavera::view::LinearSchedulingLayout::Create(&no_projects);
  other->SetName(L"Other project");
  ASSERT_FALSE(other->IsForFirstProject());
  // Added before the listed layout on purpose: the hidden one takes place 0 in the context, so
  // value and position of the shown one differ.
  context.AddLayout(DocumentContext::LinearSchedulingLayouts, std::move(other));
  auto first = primavera::view::LinearSchedulingLayout::Create(Doc());
  first->SetName(L"Tower");
  ASSERT_TRUE(first->IsForFirstProject());
  context.AddLayout(DocumentContext::LinearSchedulingLayouts, std::move(first));
  context.current_layout_names[DocumentContext::LinearSchedulingLayouts] = L"Tower";
  list = BuildLayoutComboList(context, DocumentContext::LinearSchedulingLayouts);
  ASSERT_EQ(list.items.size(), 1U);
  EXPECT_EQ(list.items[0].caption, L"Tower");
  // The value is the place in the context's list, here 1, and the selection is the place among the
  // shown items, here 0. Mixing them up would pick the other project's layout.
  EXPECT_EQ(list.items[0].value, 1);
  EXPECT_EQ(list.selection, 0);
}

TEST(RibbonLists, BottomViewsCarryTheirChoice) {
  primavera::testing::UseEnglishTexts();
  // With all four items, choice 8 stands at position 3 and choice 5 at none. The xls list has two
  // items; there 2 and 8 both select the first, 1 the second and 3 nothing.
  const struct {
    bool xls;
    int choice;
    size_t items;
    int selection;
  } cases[] = {{false, 0, 4, 0}, {false, 1, 4, 1}, {false, 2, 4, 2}, {false, 8, 4, 3}, {false, 5, 4, -1},
               {true, 2, 2, 0},  {true, 8, 2, 0},  {true, 1, 2, 1},  {true, 3, 2, -1}};
  for (const auto& c : cases) {
    const ComboList list = BuildBottomViewList(c.xls, c.choice);
    EXPECT_EQ(list.items.size(), c.items) << c.xls << c.choice;
    EXPECT_EQ(list.selection, c.selection) << c.xls << c.choice;
  }
  const ComboList full = BuildBottomViewList(false, 0);
  EXPECT_EQ(full.items[3].caption, L"Stacked Histogram");
  EXPECT_EQ(full.items[3].value, 8);
}

TEST(RibbonLists, TimescaleCombosSelectByScaleAndSetWhatTheItemCarries) {
  primavera::view::DateRange range;
  range.timescale_type = 1;
  range.date_scale = 5;
  TimescaleList list = BuildTimescaleList(&range);
  ASSERT_EQ(list.items.size(), 3U);
  EXPECT_EQ(list.selection, 1);
  EXPECT_EQ(list.items[0].caption, ResourceString(275));
  // Applying takes the position in the list and writes the scale that item carries: position 0
  // sets scale 4, not 0.
  EXPECT_TRUE(ApplyTimescaleItem(range, list, 0));
  EXPECT_EQ(range.date_scale, 4);
  // Position 3 is one past the three items. The call reports false and must leave the scale as it
  // was.
  EXPECT_FALSE(ApplyTimescaleItem(range, list, 3));
  EXPECT_EQ(range.date_scale, 4);

  range.timescale_type = 0;
  // Scale 7 has no item. Scales 1 to 6 stand at scale - 1 and 8 to 12 at scale - 2, so 8 is at 6
  // and 12 at 10, the last of the 11 items.
  const struct {
    int scale;
    int position;
  } calendar[] = {{1, 0}, {4, 3}, {6, 5}, {7, -1}, {8, 6}, {12, 10}, {13, -1}};
  for (const auto& c : calendar) {
    range.date_scale = c.scale;
    list = BuildTimescaleList(&range);
    EXPECT_EQ(list.items.size(), 11U);
    EXPECT_EQ(list.selection, c.position) << c.scale;
  }
  range.timescale_type = 1;
  range.date_scale = 1;
  // Scale 1 has an item in the calendar list but none in the three-item list of type 1.
  EXPECT_EQ(BuildTimescaleList(&range).selection, -1);

  range.show_primary_dates = false;
  // With primary dates off the list holds four ordinal units, whatever the timescale type. A unit
  // without an item, such as 7, falls back to position 0, where an unknown scale selects nothing.
  for (const auto& [unit, position] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{4, 3}, std::pair{7, 0}}) {
    range.ordinal_unit = unit;
    list = BuildTimescaleList(&range);
    EXPECT_TRUE(list.ordinal);
    EXPECT_EQ(list.items.size(), 4U);
    EXPECT_EQ(list.selection, position) << unit;
  }
  // An ordinal list makes the same call write the unit instead of the scale: position 2 sets unit
  // 3 and date_scale stays 1.
  EXPECT_TRUE(ApplyTimescaleItem(range, list, 2));
  EXPECT_EQ(range.ordinal_unit, 3);
  EXPECT_EQ(range.date_scale, 1);
  EXPECT_TRUE(BuildTimescaleList(nullptr).items.empty());

  // Assignments: seven calendar scales whatever the range; 8 is the last.
  range.date_scale = 8;
  EXPECT_EQ(BuildAssignmentTimescaleList(&range).selection, 6);
  range.date_scale = 9;
  EXPECT_EQ(BuildAssignmentTimescaleList(&range).selection, -1);
  // Without a range the assignment list still has its items and merely lacks a selection, whereas
  // BuildTimescaleList gives no items at all.
  EXPECT_EQ(BuildAssignmentTimescaleList(nullptr).items.size(), 7U);
  EXPECT_EQ(BuildAssignmentTimescaleList(nullptr).selection, -1);

  range.base_cell_width = 42.9F;
  range.cell_width = 20.0F;
  // The slider takes whole positions and the fraction is cut, not rounded. The assignment slider
  // starts from cell_width instead: 20 times 1.5 gives 30.
  EXPECT_EQ(TimescaleSliderPosition(range), 42);
  EXPECT_EQ(AssignmentTimescaleSliderPosition(range, 1.5F), 30);
}

TEST(RibbonLists, TraceLogicControls) {
  primavera::testing::UseEnglishTexts();
  EXPECT_EQ(FormatTraceLevel(7), L"7");
  const ComboList styles = BuildTraceLogicBoxStyleList(2);
  ASSERT_EQ(styles.items.size(), 6U);
  EXPECT_EQ(styles.items[0].caption, L"Activity ID");
  EXPECT_EQ(styles.items[5].caption, L"Resource View");
  EXPECT_EQ(styles.selection, 2);
  // The six styles are selected by position 0 to 5, so 6 and -1 lie just outside either end.
  EXPECT_EQ(BuildTraceLogicBoxStyleList(6).selection, -1);
  EXPECT_EQ(BuildTraceLogicBoxStyleList(-1).selection, -1);
  EXPECT_EQ(FormatLevelSuffix(L" Level %d", 12), L" Level 12");
  // A text without %d comes back unchanged. Its %s and lone percent sign must not be treated as
  // formatting, as they would be if the text went to a printf call.
  EXPECT_EQ(FormatLevelSuffix(L"%s 100%", 3), L"%s 100%");
}

}  // namespace
