/*
 * Reads layout XML into layout objects, writes them back and checks defaults, limits, refused
 * texts and what survives the round trip. Read hands the caller a layout of its own, but filters
 * found on the way also join the lists of the FileContext and stay there for later reads. Tests
 * that reuse one FileContext therefore see earlier filters, and a second one is used where only
 * the written text may carry the values. The type attribute of the root decides which sections are
 * looked at and which defaults are filled in.
 */
#include <gtest/gtest.h>

#include "settings/filter_file.h"
#include "settings/layout_file.h"
#include "settings_files_support.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout_kinds.h"

namespace {
using namespace primavera;
using settings::xml_layout_parser;
using primavera::testing::FileContext;
using primavera::testing::XmlText;

// Null means the text was refused as a whole. Values that do not fit inside an accepted layout are
// replaced or dropped instead.
std::unique_ptr<view::Layout> Read(FileContext& files, const std::string& body) {
  return xml_layout_parser().read_layout_text(XmlText(body), *files.document);
}

// A failed write gives an empty text, so a test that looks for something absent must also check
// that something is present.
std::string Write(FileContext& files, view::Layout& layout) {
  return xml_layout_parser().layout_text(layout, *files.document).value_or("");
}

std::string ColumnsLayout(const std::string& columns) {
  return R"(<Layout name="L" type="3" ver="4.0"><Columns>)" + columns + "</Columns></Layout>";
}

TEST(LayoutFile, ColumnWidthsAreReadWithTheirDefaultsAndLimit) {
  FileContext files;
  const auto layout = Read(files, ColumnsLayout(R"(<Column field="rsrc_name"><width>2000</width></Column>
      <Column field="rsrc_name"><width>1500</width></Column>
      <Column field="rsrc_name"/>
      <Column field="rsrc_name"><width/></Column>
      <Column field="rsrc_name"><width>-40</width></Column>
      <Column field="rsrc_name"><width>12ab</width></Column>
      <Column><width>5</width></Column>)"));
  ASSERT_NE(layout, nullptr);
  // Seven columns are given and six kept: the last one names no field.
  ASSERT_EQ(layout->GetColumnCount(), 6u);
  // A width that is too large falls back to 150 and is not cut to the limit: 2000 gives 150, while
  // 1500 stays. No width element gives 100, an empty or negative one 0, and 12ab is read up to its
  // last digit as 12.
  const float expected[] = {150.0f, 1500.0f, 100.0f, 0.0f, 0.0f, 12.0f};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(layout->GetColumn(i)->width, expected[i]) << i;
}

TEST(LayoutFile, RefusesFilesThatAreNoLayoutOfAKnownKind) {
  FileContext files;
  // In order: two kinds outside the range, no version, no name, another root element, an unclosed
  // root and an empty text.
  for (const char* body : {R"(<Layout name="L" type="7" ver="4.0"/>)", R"(<Layout name="L" type="-1" ver="4.0"/>)",
                           R"(<Layout name="L" type="0"/>)", R"(<Layout type="0" ver="4.0"/>)",
                           R"(<Filters name="L" type="0" ver="4.0"/>)", R"(<Layout name="L" type="0" ver="4.0">)",
                           ""}) {
    EXPECT_EQ(Read(files, body), nullptr) << body;
  }
  // The kind is read from its leading digits, so 5x counts as 5.
  EXPECT_NE(Read(files, R"(<Layout name="L" type="5x" ver="4.0"><Columns><Column field="task_name"/></Columns></Layout>)"),
            nullptr);
}

TEST(LayoutFile, UnknownFieldsAreWrittenBackAfterTheKnownOnes) {
  FileContext files;
  // The unknown column comes first here, so the order checked below is the writer's and not that
  // of the source.
  const auto layout = Read(files, ColumnsLayout(R"(<Column field="udf_from_elsewhere"><width>80</width>
      <title>Mine</title><use_title>1</use_title></Column><Column field="rsrc_name"/>)"));
  ASSERT_NE(layout, nullptr);
  const std::string text = Write(files, *layout);
  // This compares order only. A failed search gives npos, the largest value, and would pass on the
  // right-hand side, so the title check below is what proves that the unknown column was written.
  EXPECT_LT(text.find("field=\"rsrc_name\""), text.find("field=\"udf_from_elsewhere\""));
  EXPECT_NE(text.find("<title>Mine</title>"), std::string::npos);
}

TEST(LayoutFile, TimescaleCellWidthIsHeldAtScaleOne) {
  // Has to be in force before the layout is read. At scale 2 the 100 in the file is held as 100 /
  // 2 = 50, and writing multiplies it back to 100.
  primavera::testing::ScopedDpiScale scale(2.0f);
  FileContext files;
  const auto layout = Read(files, R"(<Layout name="L" type="1" ver="4.0"><DateRange><cell_width>100</cell_width>
      </DateRange></Layout>)");
  ASSERT_NE(layout, nullptr);
  EXPECT_FLOAT_EQ(layout->GetDateRange()->cell_width, 50.0f);
  EXPECT_NE(Write(files, *layout).find("<cell_width>100.000000</cell_width>"), std::string::npos);
}

TEST(LayoutFile, ActivityLayoutGetsTheProgressUpdateBarOnlyWhenItLacksOne) {
  FileContext files;
  const auto plain = Read(files, R"(<Layout name="A" type="0" ver="4.0"/>)");
  ASSERT_NE(plain, nullptr);
  view::GanttBarList* bars = plain->GetGanttBars();
  ASSERT_EQ(bars->GetBarCount(), 0u) << "no GanttSettings: the bar list is never read";
  // This bar list is read but holds no progress bar, so one is added behind Work, at index 1.
  const auto read = Read(files, R"(<Layout name="A" type="0" ver="4.0"><TaskView><GanttSettings><GanttBars>
      <GanttBar name="Work"><bar_timescale>4</bar_timescale></GanttBar></GanttBars></GanttSettings></TaskView></Layout>)");
  bars = read->GetGanttBars();
  ASSERT_EQ(bars->GetBarCount(), 2u);
  const view::GanttBar* added = bars->GetBar(1);
  EXPECT_EQ(added->name, L"Progress Update Bar");
  EXPECT_TRUE(added->isPU_bar);
  EXPECT_EQ(added->bar_timescale, 15);
  // The checks that follow use the pointer, so a missing shape has to stop the test here.
  ASSERT_NE(added->middle_shape, nullptr);
  EXPECT_EQ(added->middle_shape->shape, 1);
  EXPECT_EQ(added->middle_shape->colour, MakeColour(255, 128, 255));
  EXPECT_EQ(added->middle_shape->border_colour, ColourBlack());

  // The isPU_bar flag decides, not the name: a bar called Mine counts, and no second one is added.
  const auto with = Read(files, R"(<Layout name="A" type="0" ver="4.0"><TaskView><GanttSettings><GanttBars>
      <GanttBar name="Mine"><isPU_bar>1</isPU_bar></GanttBar></GanttBars></GanttSettings></TaskView></Layout>)");
  EXPECT_EQ(with->GetGanttBars()->GetBarCount(), 1u);
}

TEST(LayoutFile, BarTimescalesAndFieldsMapOntoEachOther) {
  FileContext files;
  // The bars try the ways a timescale and its fields can be settled. Early has a number, which
  // beats its field; Target has only fields, which lead to a number; % Complete is settled by its
  // name, whatever its field says.
  const auto layout = Read(files, R"(<Layout name="A" type="0" ver="4.0"><TaskView><GanttSettings><GanttBars>
      <GanttBar name="Early"><bar_timescale>4</bar_timescale><start_source_field>task_name</start_source_field></GanttBar>
      <GanttBar name="Target"><start_source_field>target_start_date</start_source_field>
        <end_source_field>target_end_date</end_source_field></GanttBar>
      <GanttBar name="% Complete"><start_source_field>late_start_date</start_source_field></GanttBar>
      <GanttBar name="Plain"><start_source_field>start_date</start_source_field><end_source_field>end_date</end_source_field></GanttBar>
      <GanttBar name="All EPS Elements"/>
      <GanttBar name="Shown"><hide>2</hide></GanttBar>
      <GanttBar name="Hidden"><hide>1</hide></GanttBar>
      <GanttBar name="PU"><isPU_bar>1</isPU_bar></GanttBar>
      </GanttBars></GanttSettings></TaskView></Layout>)");
  ASSERT_NE(layout, nullptr);
  const view::GanttBarList& bars = *layout->GetGanttBars();
  // Eight bars are given, but All EPS Elements is dropped. PU is already a progress bar, so none
  // is added, and Shown and Hidden move up to indexes 4 and 5.
  ASSERT_EQ(bars.GetBarCount(), 7u);
  struct Expected {
    const wchar_t* name;
    int32_t timescale, start, end;
  };
  // Early keeps timescale 4 and takes that scale's fields, 69 and 68, in place of task_name. %
  // Complete ends with the same fields as Plain, 85 and 73, but under its own timescale 1.
  const Expected expected[] = {{L"Early", 4, 69, 68}, {L"Target", 9, 77, 76}, {L"% Complete", 1, 85, 73},
                               {L"Plain", 3, 85, 73}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const view::GanttBar& bar = *bars.GetBar(i);
    EXPECT_EQ(bar.name, expected[i].name);
    EXPECT_EQ(bar.bar_timescale, expected[i].timescale) << i;
    EXPECT_EQ(bar.start_field, expected[i].start) << i;
    EXPECT_EQ(bar.end_field, expected[i].end) << i;
  }
  // Only the value 1 hides a bar; 2 leaves it visible.
  EXPECT_TRUE(bars.GetBar(4)->visible);
  EXPECT_FALSE(bars.GetBar(5)->visible);
  const std::string text = Write(files, *layout);
  // The fields are written as the timescale settled them, so task_name does not come back.
  EXPECT_NE(primavera::testing::Squeeze(text).find("<start_source_field>early_start_date</start_source_field>"
                                        "<end_source_field>early_end_date</end_source_field>"),
            std::string::npos)
      << text;

  // In this kind of layout the bars sit directly under the root, without a TaskView, and the
  // timescale from the file is not taken over.
  const auto wbs = Read(files, R"(<Layout name="W" type="1" ver="4.0"><GanttSettings><GanttBars>
      <GanttBar name="Early"><bar_timescale>4</bar_timescale></GanttBar></GanttBars></GanttSettings></Layout>)");
  EXPECT_EQ(wbs->GetGanttBars()->GetBar(0)->bar_timescale, 0);
}

TEST(LayoutFile, RunTimeBarFlagsNeverReachTheFile) {
  FileContext files;
  // The filter tests a field that does not exist, which makes the filter unusable and in turn
  // suppresses the bar that depends on it.
  const auto layout = Read(files, R"(<Layout name="A" type="0" ver="4.0"><TaskView><GanttSettings><GanttBars>
      <GanttBar name="Filtered"><Filters op="0"><Filter name="Odd" id="-1001"><FilterGroup op="0">
        <FilterEntry field="no_such_field" test="3"><arg1>x</arg1></FilterEntry></FilterGroup></Filter></Filters>
      </GanttBar><GanttBar name="PU"><isPU_bar>1</isPU_bar></GanttBar></GanttBars></GanttSettings></TaskView></Layout>)");
  ASSERT_NE(layout, nullptr);
  view::GanttBar* filtered = layout->GetGanttBars()->GetBar(0);
  // Suppression is kept apart from the user's own choice: visible stays true, and only that choice
  // is written.
  EXPECT_TRUE(filtered->suppressed);
  EXPECT_TRUE(filtered->visible);
  ASSERT_EQ(files.context.activity_filters.size(), 1u);
  EXPECT_FALSE(files.context.activity_filters[0]->usable);
  // Adds a bar that belongs to the open document alone; the flag has to keep it out of the layout
  // file.
  layout->GetGanttBars()->AddBar(L"For this sheet", 85, 73, true, false, false, 1)->document_only = true;

  const std::string text = Write(files, *layout);
  EXPECT_EQ(text.find("For this sheet"), std::string::npos);
  const size_t bar = text.find("name=\"Filtered\"");
  // Also proves that a text was written at all, since an empty one would pass the search before
  // it.
  ASSERT_NE(bar, std::string::npos);
  // The search starts at the bar's name, so it finds the first hide element after it. The 13
  // characters take in the value and part of the closing tag, which rules out a longer number.
  EXPECT_EQ(text.compare(text.find("<hide>", bar), 13, "<hide>0</hide"), 0);
  // The criterion is written back whole even though its field is unknown, so saving the layout
  // does not cost the user the filter.
  EXPECT_NE(text.find("<FilterEntry field=\"no_such_field\" test=\"3\">"), std::string::npos);
}

TEST(LayoutFile, PageSetupIsWrittenAndReadBack) {
  FileContext files;
  const auto layout = Read(files, R"(<Layout name="R" type="3" ver="4.0"><PageSetup><Gantt>
      <page><use_fit_to>1</use_fit_to><fit_to_x>3</fit_to_x><scale>0.5</scale><orientation>2</orientation><use_scale>0</use_scale></page>
      <margins><left>1.5</left></margins>
      <header><height>0.7</height><section_list><section_count>2</section_count>
        <section index="2"><section_text>Title</section_text><width_percent>40</width_percent></section></section_list></header>
      <CustomSettings><show_gantt>0</show_gantt><print_trace_logic>0</print_trace_logic></CustomSettings>
      </Gantt></PageSetup></Layout>)");
  ASSERT_NE(layout, nullptr);
  // A second context makes sure that the values checked below came through the written text and
  // not from the first read.
  FileContext again;
  const auto reread = Read(again, Write(files, *layout));
  ASSERT_NE(reread, nullptr);
  const view::PageSetup& setup = *reread->GetPageSetup();
  EXPECT_TRUE(setup.use_fit_to);
  EXPECT_EQ(setup.fit_to_x, 3);
  EXPECT_FLOAT_EQ(setup.scale, 0.5f);
  EXPECT_FLOAT_EQ(setup.left_margin, 1.5f);
  EXPECT_FLOAT_EQ(setup.header_height, 0.7f);
  EXPECT_EQ(setup.header_section_count, 2);
  // Two sections are announced but one is described, and only that one is in the list. It keeps
  // its own number, 2, so the position in the list must not be taken for the section number.
  ASSERT_EQ(setup.header_sections.size(), 1u);
  EXPECT_EQ(setup.header_sections[0]->section_number, 2);
  EXPECT_EQ(setup.header_sections[0]->section_text, L"Title");
  EXPECT_FALSE(setup.show_gantt);
  // What the print options change comes back too.
  EXPECT_FALSE(setup.use_scale);
  EXPECT_FALSE(setup.print_trace_logic);
  // The text never mentions this option, so it has to hold its default after both reads.
  EXPECT_TRUE(setup.print_bottom_chart);
}

TEST(LayoutFile, TaskViewFiltersDecideTheActivityLayoutsSelection) {
  FileContext files;
  // In an activity layout the selection comes from the filters inside TaskView. Here they stand
  // directly under the root, so nothing is selected, although the filter still becomes known to
  // the context.
  const auto layout = Read(files, R"(<Layout name="A" type="0" ver="4.0">
      <Filters op="1"><Filter name="Top" id="-1002"/></Filters>
      <TaskView><Columns/></TaskView></Layout>)");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetFilters(), nullptr);
  EXPECT_EQ(files.context.activity_filters.size(), 1u) << "a new id joins the context's list";

  const auto selected = Read(files, R"(<Layout name="B" type="0" ver="4.0"><TaskView>
      <Filters op="1"><Filter name="Top" id="-1002"/><Filter name="Bad" id="-1003"><FilterGroup op="0">
        <FilterEntry field="nowhere" test="0"/></FilterGroup></Filter></Filters></TaskView></Layout>)");
  ASSERT_NE(selected->GetFilters(), nullptr);
  EXPECT_EQ(selected->GetFilters()->combine_mode, 1);
  ASSERT_EQ(selected->GetFilters()->filters.size(), 1u) << "an unusable filter leaves the layout's selection";
  EXPECT_EQ(selected->GetFilters()->filters[0]->GetId(), L"-1002");
  // Top was known from the first read and is not added again; Bad is new and joins the list even
  // though it cannot be used. That makes 1 + 1 = 2.
  EXPECT_EQ(files.context.activity_filters.size(), 2u);
}

TEST(LayoutFile, GroupingSortingAndLevels) {
  FileContext files;
  // Several values are missing or out of range on purpose, and the second grouping names an
  // unknown field, so only the first is kept.
  const auto layout = Read(files, R"(<Layout name="W" type="1" ver="4.0"><GroupSortBy>
      <GroupBys><GroupBy field="wbs_name"><double_interval>5</double_interval><max_level>0</max_level>
        <groupby_type>T</groupby_type></GroupBy><GroupBy field="unknown"/></GroupBys>
      <SortBys><SortBy field="start_date"><type>1</type></SortBy></SortBys>
      <Levels><Level><back_color>255</back_color></Level></Levels></GroupSortBy></Layout>)");
  ASSERT_NE(layout, nullptr);
  const view::GroupSortBy& record = *layout->GetGroupSortBy();
  ASSERT_EQ(record.group_bys.size(), 1u);
  // The file gives an interval but no unit, and the unit becomes 1. The level limit of 0 is
  // likewise replaced, by 20.
  EXPECT_EQ(record.group_bys[0]->date_unit, 1);
  EXPECT_EQ(record.group_bys[0]->double_interval, 5.0);
  EXPECT_EQ(record.group_bys[0]->max_level, 20);
  EXPECT_TRUE(record.group_bys[0]->groupby_type);
  ASSERT_EQ(record.sort_bys.size(), 1u);
  ASSERT_EQ(record.levels.size(), 1u);
  EXPECT_EQ(record.levels[0]->back_colour, MakeColour(255, 0, 0));
  const std::string text = Write(files, *layout);
  // The unit that was filled in is written out too, so the next read no longer depends on the
  // default.
  EXPECT_NE(primavera::testing::Squeeze(text).find("<date_unit>1</date_unit><double_interval>5.000000</double_interval>"),
            std::string::npos)
      << text;
}

TEST(LayoutFile, ActivityLayoutWithoutUsageColumnsGetsTheDefaults) {
  FileContext files;
  const auto layout = Read(files, R"(<Layout name="A" type="0" ver="4.0"/>)");
  ASSERT_NE(layout, nullptr);
  // The layout has no sections at all, so these ten cost columns and the columns of both usage
  // views are filled in by the reader.
  EXPECT_EQ(layout->GetProjCostColumnCount(), 10u);
  EXPECT_FALSE(layout->GetTaskRsrcFilterView()->by_resource->columns.empty());
  EXPECT_FALSE(layout->GetTaskRsrcFilterView()->by_role->columns.empty());
}

TEST(LayoutFile, DeeplyNestedFiltersNeitherCrashNorRecurse) {
  FileContext files;
  std::string nested;
  // Every group is opened before the first is closed, which makes one chain 10,000 levels deep.
  for (int i = 0; i < 10000; ++i) nested += "<FilterGroup op=\"0\">";
  for (int i = 0; i < 10000; ++i) nested += "</FilterGroup>";
  // Either refused by the parser's depth limit or read; never a crash.
  (void)Read(files, R"(<Layout name="A" type="0" ver="4.0"><TaskView><AvailableLayoutFilters><Filter name="D" id="-1005">)" +
                        nested + "</Filter></AvailableLayoutFilters></TaskView></Layout>");
  // A tree far deeper than any file can give (the parser refuses more than
  // 256 levels) is written without recursion; not 10,000, as the indented
  // text grows with the square of the depth.
  auto definition = view::FilterDefinition::Create(L"Deep");
  definition->SetId(L"-1006");
  auto root = view::FilterGroup::Create(0);
  view::FilterGroup* tip = root.get();
  // Walks down with a pointer instead of calling itself, so building the chain needs no deep stack
  // either.
  for (int i = 0; i < 3000; ++i) {
    auto child = view::FilterGroup::Create(0);
    // The raw pointer is taken before the move, because child is empty afterwards. The parent then
    // owns the group, which stays at the same address, so the pointer remains valid for the next
    // turn.
    view::FilterGroup* next = child.get();
    tip->AddChild(std::move(child));
    tip = next;
  }
  definition->SetRoot(std::move(root));
  // The context's list now owns the whole chain, which is freed when files goes out of scope, so
  // taking it apart has to cope with the depth as well.
  files.context.activity_filters.push_back(std::move(definition));
  const auto text = settings::xml_filter_parser().filters_text(0, files.context.activity_filters, *files.document);
  ASSERT_TRUE(text.has_value());
  // An opening tag such as <FilterGroup op="0"> has 20 characters, so 3,000 levels need more than
  // 60,000 once indentation and closing tags are added. A shorter text would mean that levels were
  // cut off.
  EXPECT_GT(text->size(), 3000u * 20);
}

}  // namespace
