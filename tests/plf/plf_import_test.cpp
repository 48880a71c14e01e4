/*
 * Feeds property texts and fixture files to the layout import of a DocumentContext and checks the
 * outcome: a layout with its columns, grouping, bars and panes, or a null pointer with a
 * PlfRefusal that says why. Imports made within one test go into the same context_, so layouts and
 * filters add up there and their counts are checked at the end. A refused import must leave those
 * counts at zero. The last test works without the fixture, on a bare DocumentContext with no
 * schedule.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/xer/property_text.h"
#include "plf/plf_file.h"
#include "plf/plf_support.h"
#include "support/hostile_texts.h"
#include "support/temp_folder.h"
#include "values/text_conversions.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"

namespace {
using namespace primavera;
using primavera::testing::PlfImport;

// The match is exact and looks at the root alone: "VP_ACT " with a trailing blank, "vp_act" in
// lower case and a view_type on a child group all give no layout. The kinds have a gap, since
// VP_ASSGN is 4 and VP_PROJECTCOST is 6.
TEST_F(PlfImport, TheViewTypeIsComparedWhole) {
  const struct {
    const char* text;
    int kind;  // -1: no layout
  } kCases[] = {
      {"(0||R(view_type|VP_ACT)())", 0},         {"(0||R(view_type|VP_WBS)())", 1},
      {"(0||R(view_type|VP_PROJ)())", 2},        {"(0||R(view_type|VP_RES)())", 3},
      {"(0||R(view_type|VP_ASSGN)())", 4},       {"(0||R(view_type|VP_PROJECTCOST)())", 6},
      {"(0||R(view_type|VP_ACT )())", -1},       {"(0||R(view_type|vp_act)())", -1},
      {"(0||R(view_name|No Type)())", -1},       {"(0||R()((0||C(view_type|VP_ACT)())))", -1},
      {"", -1},                                  {"not property text", -1},
  };
  for (const auto& c : kCases) {
    view::Layout* layout = Import(c.text);
    if (c.kind < 0) {
      EXPECT_EQ(layout, nullptr) << c.text;
      continue;
    }
    // A fatal check, since the next lines read through the pointer.
    ASSERT_NE(layout, nullptr) << c.text;
    EXPECT_EQ(layout->kind, c.kind) << c.text;
    // A new layout goes to the end of the list for its kind, and the caller gets the address of
    // that filed object, not of a copy.
    EXPECT_EQ(context_.GetLayouts(c.kind).back().get(), layout) << c.text;
  }
  // Six of the twelve texts are accepted; the six refused ones must not have left a layout behind.
  EXPECT_EQ(LayoutCount(), 6u);
}

// A folder and an absent file are both kUnreadable, while a file that opens but holds no bytes is
// kEmpty.
TEST_F(PlfImport, MissingFilesAndFoldersGiveNoLayoutAndSayWhy) {
  primavera::testing::TempFolder folder;
  // Opening the stream is enough to create the file. The temporary is destroyed at the end of the
  // statement, so the file is closed before the import opens it.
  std::ofstream((folder.path() / "empty.plf").string()).flush();
  const struct {
    std::filesystem::path path;
    plf::PlfRefusal why;
  } cases[] = {
      {folder.path(), plf::PlfRefusal::kUnreadable},
      {folder.path() / "absent.plf", plf::PlfRefusal::kUnreadable},
      {folder.path() / "empty.plf", plf::PlfRefusal::kEmpty},
  };
  for (const auto& c : cases) {
    // Starts afresh in each round, so that a reason left over from the case before cannot satisfy
    // the check.
    plf::PlfRefusal why = plf::PlfRefusal::kNone;
    EXPECT_EQ(context_.ImportPlfLayout(c.path.wstring(), &why), nullptr) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
  EXPECT_EQ(LayoutCount(), 0u);
}

// Text that is no layout gives none and says which way it is not one.
TEST_F(PlfImport, TextThatIsNoLayoutIsRefusedWithItsReason) {
  // The rows separate three answers. Text with nothing but a byte-order mark and white space is
  // kEmpty; a root without view_type is kNotALayout, even when a child carries one; a root whose
  // view_type is not a known word is kUnknownViewType.
  const struct {
    std::string text;
    plf::PlfRefusal why;
  } cases[] = {
      {"", plf::PlfRefusal::kEmpty},
      {"\xEF\xBB\xBF \r\n\t", plf::PlfRefusal::kEmpty},
      {"Meeting notes: move the layout to the new folder.", plf::PlfRefusal::kNotALayout},
      {"(0||R(view_name|No type)())", plf::PlfRefusal::kNotALayout},
      {"(0||R(view_name|Below)((0||S(view_type|VP_ACT)())))", plf::PlfRefusal::kNotALayout},
      {"(0||R(view_type|VP_TRACKING|view_name|Other)())", plf::PlfRefusal::kUnknownViewType},
      {"(0||R(view_type|vp_act)())", plf::PlfRefusal::kUnknownViewType},
  };
  for (const auto& c : cases) {
    plf::PlfRefusal why = plf::PlfRefusal::kNone;
    EXPECT_EQ(context_.ImportPlfLayoutText(c.text, &why), nullptr) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
  EXPECT_EQ(LayoutCount(), 0u);
}

TEST_F(PlfImport, AZeroByteEndsTheText) {
  std::string text = "(0||R(view_type|VP_ACT|view_name|Cut)((0||DateRange(date_scale|2)())))";
  // The undamaged text has to import first; this ties the refusal below to the inserted byte and
  // not to some other mistake in the text.
  ASSERT_NE(Import(text), nullptr);
  // Inserts one zero character ahead of the child group. std::string keeps it as ordinary content
  // and still reports the full length, so it is the import that must stop there, having seen just
  // "(0||R(view_type|VP_ACT|view_name|Cut)(".
  text.insert(text.find("(0||DateRange"), 1, '\0');
  // The text now ends inside the root's open group: refused.
  plf::PlfRefusal why = plf::PlfRefusal::kNone;
  EXPECT_EQ(context_.ImportPlfLayoutText(text, &why), nullptr);
  EXPECT_EQ(why, plf::PlfRefusal::kCutShort);
}

// Damage that makes a file unreadable is refused with a reason, and nothing
// of it is filed.
TEST_F(PlfImport, DamagedFilesAreRefusedAndNothingIsFiled) {
  // This filter stands ahead of the damage in three of the cases. An import that filed filters
  // while still reading would leave it in activity_filters, which the last check of the test would
  // show.
  const std::string filter =
      "(0||TaskView()((0||Filter(source_field|bool_and)((0||F(filter_id|1|filter_name|X|source_field|bool_and)()))))";
  std::string deep = "(0||R(view_type|VP_ACT)(" + filter;
  // Goes ten levels past the limit. Each opener leaves two parentheses open, the group and its
  // child list, and the second loop closes them with "))", so these levels are balanced and it is
  // their depth that is refused.
  for (int i = 0; i < document::data_node::kMaxDepth + 10; ++i) deep += "(0||N()(";
  for (int i = 0; i < document::data_node::kMaxDepth + 10; ++i) deep += "))";
  deep += "))";
  // An open group outranks a broken escape. The text ending in "view_name|A\7" stops inside its
  // root and is kCutShort, while "(0||R(view_type|VP_ACT)())\7" has closed its root before the
  // backslash and is kCutInEscape.
  const struct {
    std::string text;
    plf::PlfRefusal why;
  } cases[] = {
      {deep, plf::PlfRefusal::kTooDeep},
      {"(0||R(view_type|VP_ACT)(" + filter + "(0||Columns()((0||task_code(width|10)()", plf::PlfRefusal::kCutShort},
      {"(0||R(view_type|VP_ACT)(" + filter + "))\\7", plf::PlfRefusal::kCutShort},
      {"(0||R(view_type|VP_ACT|view_name|A\\7", plf::PlfRefusal::kCutShort},
      {"(0||R(view_type|VP_ACT)())\\7", plf::PlfRefusal::kCutInEscape},
  };
  for (const auto& c : cases) {
    plf::PlfRefusal why = plf::PlfRefusal::kNone;
    EXPECT_EQ(context_.ImportPlfLayoutText(c.text, &why), nullptr);
    EXPECT_EQ(why, c.why);
  }
  EXPECT_EQ(LayoutCount(), 0u);
  // The filter list is checked apart from the layouts, because an import fills both.
  EXPECT_TRUE(context_.activity_filters.empty());
}

// A layout a text editor saved as UTF-16 is said to be so, not to be cut short.
TEST_F(PlfImport, AFileSavedAsUtf16IsRefusedAsSuch) {
  const std::string text = "(0||R(view_type|VP_WBS|view_name|Wide)((0||DateRange(date_scale|2)())))\r\n";
  // Widens ASCII text by hand: each character gets a zero byte after it for little endian or
  // before it for big endian, so "(" becomes 28 00 or 00 28. The braces build a two-character
  // string, zero included; a conversion from a C string would stop at the zero.
  const auto utf16 = [&](bool little, const std::string& mark) {
    std::string wide = mark;
    for (const char c : text) wide += little ? std::string{c, '\0'} : std::string{'\0', c};
    return wide;
  };
  // Both byte orders come with and without their mark, so the mark cannot be the one sign the
  // import goes by. The check also has to win over the rule that a zero byte ends the text, which
  // would leave no more than "(" of the little-endian form.
  for (const std::string& bytes :
       {utf16(true, "\xFF\xFE"), utf16(false, "\xFE\xFF"), utf16(true, ""), utf16(false, "")}) {
    plf::PlfRefusal refusal = plf::PlfRefusal::kNone;
    EXPECT_EQ(context_.ImportPlfLayoutText(bytes, &refusal), nullptr);
    EXPECT_EQ(refusal, plf::PlfRefusal::kUtf16);
  }
  EXPECT_EQ(LayoutCount(), 0u);
}

// P6 and text editors write a byte-order mark or a line break before the
// first group; the file reads as without them.
TEST_F(PlfImport, AByteOrderMarkOrLineBreakBeforeTheFirstGroupIsPassedOver) {
  const std::string text = "(0||R(view_type|VP_WBS|view_name|Lead)((0||DateRange(date_scale|2)())))";
  for (const char* lead : {"", "\xEF\xBB\xBF", "\r\n", "\n", "\xEF\xBB\xBF\r\n \t"}) {
    // Begins with a wrong reason on purpose: the kNone expected below then proves that a
    // successful import writes the reason too, and does not leave the caller's old value standing.
    plf::PlfRefusal why = plf::PlfRefusal::kEmpty;
    view::Layout* layout = context_.ImportPlfLayoutText(lead + text, &why);
    ASSERT_NE(layout, nullptr) << lead;
    EXPECT_EQ(layout->GetName(), L"Lead");
    EXPECT_EQ(why, plf::PlfRefusal::kNone);
  }
}

// Each filter node is looked up among the filters of the list by number and
// id; a second import of the same file finds every filter of the first.
TEST_F(PlfImport, ManyFiltersAreEachFiledOnceAndFoundAgain) {
  // The numbers in the generated text start at 1, so the filter at index 41 is number 42.
  constexpr size_t kFilters = 3000;
  const std::string text = primavera::testing::PlfManyFilters(kFilters);
  ASSERT_NE(Import(text), nullptr);
  ASSERT_EQ(context_.activity_filters.size(), kFilters);
  EXPECT_EQ(context_.activity_filters[41]->GetName(), L"Filter 42");
  EXPECT_EQ(context_.activity_filters[41]->p6_filter_number, 42);
  // The same text again gives another layout, but its 3000 filters are matched to those already
  // filed and the list does not grow to 6000.
  ASSERT_NE(Import(text), nullptr);
  EXPECT_EQ(context_.activity_filters.size(), kFilters);
  // A node naming the number of a filter filed before finds it.
  ASSERT_NE(ImportTaskView("(0||Filter(source_field|bool_and)((0||F(filter_id|42|filter_name|Other)())))"), nullptr);
  // The node calls itself "Other" but names number 42, which is on file as "Filter 42". The number
  // decides; had the name counted, the list would now hold 3001.
  EXPECT_EQ(context_.activity_filters.size(), kFilters);
}

// Nesting to the deepest level read costs one pass over the text, whatever
// lies at the bottom; the tree is the one the text gives.
TEST_F(PlfImport, DeeplyNestedElementsAreReadWhole) {
  // Builds 250 nested levels with 2000 elements in the innermost one.
  const std::string text = primavera::testing::PlfDeepNesting(250, 2000);
  // The parser is used directly here because a layout would not show the shape of the tree. It
  // works on wide text, so the bytes are widened first.
  document::data_parser parser(primavera::WidenBytes(text));
  document::data_node root(parser);
  root.parse();
  EXPECT_FALSE(root.depth_cut());
  const document::data_node* node = &root;
  // Steps down through the first child of each level. The test on node ends the walk at a missing
  // level, so that a tree read too shallow fails the check below and does not dereference null.
  for (int k = 0; k < 250 && node; ++k) node = node->child_at(0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->child_count(), 2000u);
  // Index 1999 is the last of the 2000 elements, so the end of the long list was read as well as
  // its start.
  EXPECT_EQ(node->child_at(1999)->name(), L"task_name");
  EXPECT_NE(Import(text), nullptr);
}

TEST_F(PlfImport, AFileAboveTheSizeLimitIsRefusedUnread) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "huge.plf";
  {
    // The inner block closes the stream, which puts the text on disk before the file is resized.
    std::ofstream out(path, std::ios::binary);
    out << "(0||R(view_type|VP_ACT)())";
  }
  // Growing the file fills the added part with zero bytes, up to one byte over the limit. As a
  // zero byte ends the text, the content would still read as a valid small layout; what has to
  // refuse it is the size.
  std::filesystem::resize_file(path, plf::kMaxPlfFileBytes + 1);
  plf::PlfRefusal why = plf::PlfRefusal::kNone;
  EXPECT_EQ(context_.ImportPlfLayout(path.wstring(), &why), nullptr);
  EXPECT_EQ(why, plf::PlfRefusal::kTooLarge);
  EXPECT_EQ(LayoutCount(), 0u);
}

TEST_F(PlfImport, ActivityFixtureFillsColumnsGroupingBarsAndPanes) {
  // Must be set before the import, which consults it while reading titles.
  // AnUnavailableFieldBecomesANamedColumn shows the other setting, where "+" stays as it is.
  context_.plus_means_blank = true;
  view::Layout* layout = ImportFixture("activity.plf");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetName(), L"Schedule Review");
  ASSERT_EQ(layout->GetColumnCount(), 4u);
  EXPECT_EQ(layout->GetColumn(0)->title, L"Activity ID");
  EXPECT_TRUE(layout->GetColumn(0)->use_title);
  EXPECT_EQ(layout->GetColumn(1)->width, 150.0f);  // 2000 is taken for damage
  EXPECT_EQ(layout->GetColumn(1)->title, L"Activity Name");
  EXPECT_EQ(layout->GetColumn(2)->alignment, 2);
  // The unknown name found by its title "Activity Status".
  EXPECT_EQ(layout->GetColumn(3)->field_id, Catalog().FindActivityFieldByName(L"status_code")->field_id);
  // A column whose field cannot be found is not dropped: it moves to a separate list under the
  // name the file gave it. The four columns above and this one make up the five of the file.
  ASSERT_EQ(layout->GetNamedColumns()->size(), 1u);
  EXPECT_EQ((*layout->GetNamedColumns())[0]->key_text, L"user_field_999");

  view::GroupSortBy* group_sort = layout->GetGroupSortBy();
  ASSERT_EQ(group_sort->group_bys.size(), 2u);
  EXPECT_EQ(group_sort->group_bys[0]->field_id, 153);
  EXPECT_FALSE(group_sort->group_bys[0]->include_all);
  EXPECT_EQ(group_sort->group_bys[0]->max_level, 20);
  EXPECT_TRUE(group_sort->group_bys[0]->use_title);
  EXPECT_EQ(group_sort->group_bys[1]->field_id, Catalog().FindActivityFieldByName(L"status_code")->field_id);
  EXPECT_EQ(group_sort->group_bys[1]->show_code_value, 2);
  ASSERT_EQ(group_sort->sort_bys.size(), 3u);
  EXPECT_FALSE(group_sort->sort_bys[0]->IsDescending());
  EXPECT_TRUE(group_sort->sort_bys[1]->IsDescending());  // "asc" is not "ASC"
  EXPECT_FALSE(group_sort->sort_bys[2]->IsDescending());
  // Formats read from the file are appended after the defaults, so the one under test is the last
  // and not the first.
  ASSERT_EQ(group_sort->levels.size(), 21u);  // twenty default formats, then one
  EXPECT_EQ(group_sort->levels.back()->back_colour, MakeColour(255, 0, 0));
  EXPECT_EQ(group_sort->levels.back()->colour, MakeColour(0, 0, 255));

  view::GanttBarList* bars = layout->GetGanttBars();
  ASSERT_EQ(bars->GetBarCount(), 3u);
  const view::GanttBar* current = bars->GetBar(0);
  EXPECT_EQ(current->name, L"Current Bar");
  EXPECT_EQ(current->bar_timescale, 1);
  EXPECT_EQ(current->start_field_name, L"start_date");
  ASSERT_NE(current->middle_shape, nullptr);
  EXPECT_EQ(current->middle_shape->colour, MakeColour(0, 255, 0));
  EXPECT_EQ(current->start_shape, nullptr);  // no colour
  ASSERT_EQ(current->labels.size(), 1u);
  EXPECT_EQ(current->labels[0]->position, 1);
  EXPECT_FALSE(bars->GetBar(1)->visible);
  EXPECT_EQ(bars->GetBar(2)->start_field, view::kNoFieldId);
  EXPECT_TRUE(bars->GetBar(2)->summary);
  // The default bars are filled along with the current ones, so both lists have the same count.
  EXPECT_EQ(layout->GetDefaultGanttBars()->GetBarCount(), 3u);

  const view::DateRange& range = *layout->GetDateRange();
  EXPECT_EQ(range.date_scale, 3);
  EXPECT_EQ(range.ordinal_unit, 3);
  EXPECT_EQ(range.timescale_type, 1);
  EXPECT_TRUE(range.show_primary_dates);

  const view::PaneSettings& panes = *layout->GetPaneSettings();
  EXPECT_EQ(panes.top_window, 9);     // the network view is no activity top pane
  EXPECT_EQ(panes.bottom_window, 2);  // the resource histogram is
  EXPECT_FALSE(panes.show_bottom);
  // The blank at the end belongs to the expected name; the tab name is not trimmed.
  EXPECT_EQ(panes.active_tab, L"Expenses ");
  EXPECT_EQ(panes.position_x, 300);

  // The detail tables keep column lists of their own, apart from the main table's, and the
  // resource table has its own list of named columns as well.
  EXPECT_EQ(layout->GetTaskRsrcColumnCount(), 1u);
  EXPECT_EQ(layout->GetTaskRsrcColumn(0)->alignment, 1);
  EXPECT_EQ(layout->GetNamedTaskRsrcColumns()->size(), 1u);
  ASSERT_EQ(layout->GetProjCostColumnCount(), 1u);
  EXPECT_FALSE(layout->GetProjCostColumn(0)->use_title);  // never read for expenses
  EXPECT_EQ(layout->GetProjCostColumn(0)->alignment, 0);
  EXPECT_EQ(layout->GetTaskPredColumnCount(), 1u);
  EXPECT_EQ(layout->GetTaskSuccColumnCount(), 1u);

  const view::HistogramSettings& histograms = *layout->GetHistogramSettings();
  EXPECT_TRUE(histograms.Legend);
  EXPECT_EQ(histograms.histogram_mode, 0);
  EXPECT_FALSE(histograms.by_resource.show_planned);
  EXPECT_TRUE(histograms.by_resource.show_remain);
  EXPECT_TRUE(histograms.by_role.show_planned);  // no "show_costs": flags not read
  EXPECT_EQ(histograms.by_resource.planned_color, MakeColour(255, 0, 0));
  EXPECT_EQ(histograms.by_resource_stacked.stacked_histogram_display, 1);
  EXPECT_EQ(histograms.by_resource_stacked.stacked_histogram_show, 1);
  EXPECT_EQ(histograms.by_resource_stacked.custom_colors[0], MakeColour(0, 0, 255));
  EXPECT_EQ(histograms.by_resource_stacked.custom_colors[1], MakeColour(0, 255, 0));
  EXPECT_EQ(histograms.rup_option, 7);
  // The option is held in two places of the layout, the histogram settings and the resource filter
  // view, and both must agree on 7.
  EXPECT_EQ(layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption, 7);
  EXPECT_EQ(layout->GetTaskRsrcFilterView()->by_resource->columns.size(), 1u);
  EXPECT_FALSE(layout->GetTaskRsrcFilterView()->by_role->columns.empty());  // its defaults
}

TEST_F(PlfImport, AColumnWithoutPropertiesIsAPlainLeftColumn) {
  view::Layout* layout = ImportTaskView("(0||Columns()((0||task_code()())(0||task_name(width|2000)())))");
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->GetColumnCount(), 2u);
  const view::LayoutColumn& column = *layout->GetColumn(0);
  EXPECT_EQ(column.field_id, Catalog().FindActivityFieldByName(L"task_code")->field_id);
  // 100 is the width of a column that states none.
  EXPECT_EQ(column.width, 100.0f);
  EXPECT_EQ(column.alignment, 0);
  EXPECT_EQ(column.title, L"");
  EXPECT_FALSE(column.use_title);
  // A stated width that is refused gives 150, not the 100 of a column without a width, so the two
  // cases must be kept apart.
  EXPECT_EQ(layout->GetColumn(1)->width, 150.0f);
}

TEST_F(PlfImport, AnUnavailableFieldBecomesANamedColumn) {
  // The catalog still knows the field, but it is switched off before the import. Being known is
  // not enough for a real column; the field must be available too.
  SetAvailable(Catalog().FindActivityFieldByName(L"task_name")->field_id, false);
  view::Layout* layout = ImportTaskView("(0||Columns()((0||task_name(column_title|A+B%20C)())))");
  ASSERT_EQ(layout->GetColumnCount(), 0u);
  ASSERT_EQ(layout->GetNamedColumns()->size(), 1u);
  EXPECT_EQ((*layout->GetNamedColumns())[0]->key_text, L"task_name");
  // "%20" is decoded to a blank even though the option for "+" is off, so "A+B%20C" gives "A+B C".
  EXPECT_EQ((*layout->GetNamedColumns())[0]->title, L"A+B C");  // "+" kept without the option
}

TEST_F(PlfImport, DateScalesTheTimescaleCannotDrawBecomeWeeks) {
  // A scale may be a single letter that goes on after 9, as "A" for 10 and "C" for 12, or a
  // decimal number such as "12". A plain range check would not do: 7 lies between the accepted 5
  // and 10 and still falls back to 4.
  const std::pair<const char*, int> kCases[] = {{"7", 4},  {"0", 4},  {"A", 10}, {"B", 11}, {"C", 12},
                                                {"12", 12}, {"13", 4}, {"-1", 4}, {"5", 5}};
  for (const auto& [text, scale] : kCases) {
    view::Layout* layout =
        Import(std::string("(0||R(view_type|VP_ACT)((0||DateRange(date_scale|") + text + "|ordinal_unit|D)())))");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetDateRange()->date_scale, scale) << text;
    // The unit is read on its own: "D" gives 1 even where the scale was replaced.
    EXPECT_EQ(layout->GetDateRange()->ordinal_unit, 1);
  }
}

TEST_F(PlfImport, GroupingBandsAndLevelLimits) {
  view::Layout* layout = ImportTaskView(
      "(0||GroupSortBy()((0||GroupBys()("
      "(0||G(source_field|target_drtn_hr_cnt|date_unit|W|double_interval|5|max_level|0|groupby_type|T)())"
      "(0||G(source_field|target_start_date|date_unit|Q|max_level|3)())"
      "(0||G(join_path|OBS)())))))");
  const auto& levels = layout->GetGroupSortBy()->group_bys;
  // Three groups go in and two levels come out, because the last has a join path but no source
  // field.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0]->date_unit, 1);
  EXPECT_EQ(levels[0]->double_interval, 5.0);
  // A max_level of 0 is replaced by 20, while the 3 of the second level is kept as given.
  EXPECT_EQ(levels[0]->max_level, 20);
  EXPECT_TRUE(levels[0]->groupby_type);
  // The unit letters map to numbers: "W" gave 1 on the first level and "Q" gives 5 here.
  EXPECT_EQ(levels[1]->date_unit, 5);
  EXPECT_EQ(levels[1]->max_level, 3);
}

TEST_F(PlfImport, WBSFixtureReadsItsOwnSectionsOnly) {
  view::Layout* layout = ImportFixture("wbs.plf");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->kind, 1);
  EXPECT_EQ(layout->GetColumnCount(), 2u);
  EXPECT_EQ(layout->GetNamedColumns()->size(), 1u);
  const auto& levels = layout->GetGroupSortBy()->group_bys;
  ASSERT_EQ(levels.size(), 2u);  // the missing source field is not replaced by its join path
  EXPECT_EQ(levels[0]->field_id, 535);
  EXPECT_EQ(levels[1]->field_id, 433);
  EXPECT_FALSE(levels[1]->include_all);
  ASSERT_EQ(layout->GetGroupSortBy()->sort_bys.size(), 1u);  // no "sort_type": skipped
  EXPECT_TRUE(layout->GetGroupSortBy()->sort_bys[0]->IsDescending());
  ASSERT_EQ(layout->GetGanttBars()->GetBarCount(), 1u);
  // The bar has a filter object, but an empty one that carries just its combine mode. Code that
  // reads a bar's filters must therefore allow for an empty list as well as a null pointer.
  ASSERT_NE(layout->GetGanttBars()->GetBar(0)->filters, nullptr);
  EXPECT_TRUE(layout->GetGanttBars()->GetBar(0)->filters->filters.empty());
  EXPECT_EQ(layout->GetGanttBars()->GetBar(0)->filters->combine_mode, 1);
  EXPECT_EQ(layout->GetDefaultGanttBars()->GetBarCount(), 1u);
  EXPECT_EQ(layout->GetDateRange()->date_scale, 12);
  EXPECT_EQ(layout->GetDateRange()->ordinal_unit, 4);
  EXPECT_FALSE(layout->GetDateRange()->show_primary_dates);
  // Importing a WBS layout adds nothing to the filter list of the context.
  EXPECT_TRUE(context_.wbs_filters.empty());
}

TEST_F(PlfImport, ProjectFixtureFilesItsFiltersAndSkipsTheEpsBar) {
  // "WBS Categories" is found by its title although unavailable: a named column.
  SetAvailable(395, false);
  view::Layout* layout = ImportFixture("project.plf");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->kind, 2);
  EXPECT_EQ(layout->GetColumnCount(), 1u);
  EXPECT_EQ(layout->GetNamedColumns()->size(), 1u);
  const auto& levels = layout->GetGroupSortBy()->group_bys;
  ASSERT_EQ(levels.size(), 1u);  // "PROJWBS" names nothing in a project view
  EXPECT_EQ(levels[0]->field_id, 391);
  EXPECT_EQ(levels[0]->show_code_value, 0);
  EXPECT_TRUE(levels[0]->use_title);
  // Both filters are filed, including the one that cannot be used; that one is marked by its
  // usable flag and not left out.
  ASSERT_EQ(context_.project_filters.size(), 2u);
  EXPECT_TRUE(context_.project_filters[0]->usable);
  EXPECT_FALSE(context_.project_filters[1]->usable);
  ASSERT_NE(layout->GetFilters(), nullptr);
  ASSERT_EQ(layout->GetFilters()->filters.size(), 1u);
  // The layout refers to the filter object filed in the context and holds no copy, so a change to
  // that filter is seen through the layout.
  EXPECT_EQ(layout->GetFilters()->filters[0], context_.project_filters[0].get());
  ASSERT_EQ(layout->GetGanttBars()->GetBarCount(), 1u);
  EXPECT_EQ(layout->GetGanttBars()->GetBar(0)->name, L"");
}

// The three imports share one context, and each layout is told apart by its kind: 3, 4 and 6.
TEST_F(PlfImport, ResourceAssignmentAndExpenseFixtures) {
  view::Layout* resources = ImportFixture("resource.plf");
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->kind, 3);
  EXPECT_EQ(resources->GetColumnCount(), 1u);
  EXPECT_EQ(resources->GetColumn(0)->alignment, 1);
  EXPECT_EQ(resources->GetNamedColumns()->size(), 1u);  // no lookup by title here
  // The grouping object exists even when the file yields no levels; it is the list inside it that
  // is empty.
  EXPECT_TRUE(resources->GetGroupSortBy()->group_bys.empty());

  view::Layout* assignments = ImportFixture("assignment.plf");
  ASSERT_NE(assignments, nullptr);
  EXPECT_EQ(assignments->kind, 4);
  EXPECT_EQ(assignments->GetColumnCount(), 1u);
  EXPECT_EQ(assignments->GetNamedColumns()->size(), 1u);
  // An assignment layout has a further column list for its date grid, counted apart from the
  // table's columns.
  EXPECT_EQ(assignments->GetDateGridColumnCount(), 1u);
  const auto& levels = assignments->GetGroupSortBy()->group_bys;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0]->field_id, 671);
  EXPECT_EQ(levels[1]->field_id, 734);
  EXPECT_EQ(assignments->GetGroupSortBy()->sort_bys.size(), 1u);
  EXPECT_EQ(assignments->GetDateRange()->date_scale, 4);

  view::Layout* expenses = ImportFixture("expense.plf");
  ASSERT_NE(expenses, nullptr);
  EXPECT_EQ(expenses->kind, 6);
  EXPECT_EQ(expenses->GetColumnCount(), 3u);
  // The expected field comes from the expense catalog, not the activity one used in the tests
  // above.
  EXPECT_EQ(expenses->GetColumn(1)->field_id, Catalog().FindExpenseFieldByName(L"target_cost")->field_id);
  EXPECT_TRUE(expenses->GetGroupSortBy()->group_bys.empty());
}

}  // namespace

namespace {

// Without an open schedule the built-in fields still name the columns; those
// the schedule would have to supply become named columns.
using namespace primavera;

TEST(PlfImportWithoutDocument, BuiltInFieldsStillAnswer) {
  // Comes before the import because activity.plf has a column that is found by its English title,
  // "Activity Status".
  primavera::testing::UseEnglishTexts();
  DocumentContext context;
  // The refusal argument is left out here; a caller that does not want the reason need not pass
  // one.
  view::Layout* layout =
      context.ImportPlfLayout((std::filesystem::path(PLANDECK_FIXTURES_DIR) / "plf" / "activity.plf").wstring());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetDocument(), nullptr);
  // Checks the sum and not the split: without a schedule a column may move from the real ones to
  // the named ones, but none of the five may be lost.
  EXPECT_EQ(layout->GetColumnCount() + layout->GetNamedColumns()->size(), 5u);
  EXPECT_EQ(context.GetLayouts(DocumentContext::ActivityLayouts).size(), 1u);
}

}  // namespace
