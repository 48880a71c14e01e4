// Settings records, the group-and-sort record and Gantt bar definitions.

#include <gtest/gtest.h>

#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout_settings.h"

namespace primavera::view {
namespace {

// Each window name maps to a fixed number, and the whole name decides it: TfrmSpreadSheetWindow
// gives 6, while TfrmGridSpreadsheetWindow, which also contains the word spreadsheet, gives 4.
TEST(PaneSettingsTest, P6WindowNamesMapExactly) {
  PaneSettings pane;
  pane.SetTopWindowFromP6(L"TfrmGridWindow");
  EXPECT_EQ(pane.top_window, 8);
  pane.SetTopWindowFromP6(L"tfrmganttwindow");
  EXPECT_EQ(pane.top_window, 8);
  pane.SetBottomWindowFromP6(L"TfrmSpreadSheetWindow");
  EXPECT_EQ(pane.bottom_window, 6);
  pane.SetBottomWindowFromP6(L"TfrmGridSpreadsheetWindow");
  EXPECT_EQ(pane.bottom_window, 4);
}

// Sections are numbered from 1 although the vectors count from 0. In header and footer alike the
// first section takes the full 100 percent and the other two take 0, so the widths of a band add
// up to 100.
TEST(PageSetupTest, OnlyTheFirstSectionsAreFullWidthAndOnlyTheFooterHasAField) {
  PageSetup setup;
  // The sizes are asserted rather than expected, because the loop below dereferences three
  // elements of both vectors.
  ASSERT_EQ(setup.header_sections.size(), 3u);
  ASSERT_EQ(setup.footer_sections.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(setup.header_sections[i]->section_number, static_cast<int32_t>(i + 1));
    EXPECT_FLOAT_EQ(setup.header_sections[i]->width_percent, i == 0 ? 100.0f : 0.0f);
    EXPECT_FLOAT_EQ(setup.footer_sections[i]->width_percent, i == 0 ? 100.0f : 0.0f);
    EXPECT_EQ(setup.header_sections[i]->predefined_field, 0);
    EXPECT_EQ(setup.footer_sections[i]->predefined_field, i == 0 ? 1 : 0);
  }
  EXPECT_FALSE(setup.start_date.is_null);
}

TEST(StackedHistogramTest, CustomColoursFiltersAndRemoval) {
  // The settings hold plain pointers to bands and never own them. The unique_ptr locals below own
  // the bands and, being declared later, are destroyed before the settings.
  StackedHistogramSettings settings;
  const RgbaColour red = MakeColour(255, 0, 0);
  // Custom colours take indexes 0 to 15. The calls with 16 and -1 are ignored without touching a
  // neighbour, which is why the loop still finds black in every slot.
  settings.SetCustomColour(16, red);
  settings.SetCustomColour(-1, red);
  for (const RgbaColour& colour : settings.custom_colors) EXPECT_EQ(colour, ColourBlack());
  settings.SetCustomColour(15, red);
  EXPECT_EQ(settings.custom_colors[15], red);

  auto filter_a = FilterDefinition::Create(L"A");
  filter_a->SetId(L"-1001");
  auto filter_b = FilterDefinition::Create(L"B");
  filter_b->SetId(L"-1002");
  auto band_a = StackedFilter::Create(L"A", red, 100, filter_a.get());
  // This band has its own title but shares the definition, and so the id -1001, with band_a. The
  // removal below depends on that.
  auto band_a_again = StackedFilter::Create(L"A again", red, 100, filter_a.get());
  auto band_b = StackedFilter::Create(L"B", red, 100, filter_b.get());
  // A band without a definition stands for the total, so lookup and removal must cope with a null
  // filter.
  auto total = StackedFilter::Create(L"Total cumulative", red, 100, nullptr);
  for (StackedFilter* band : {band_a.get(), total.get(), band_b.get(), band_a_again.get()}) settings.AddFilter(band);
  // The lookup goes by the id of the band's definition, not by the band's title, and an id that no
  // band carries gives null.
  EXPECT_EQ(settings.FindFilter(L"-1002"), band_b.get());
  EXPECT_EQ(settings.FindFilter(L"-9"), nullptr);
  // Removal works by definition, not by band: taking out band_a also takes out band_a_again, while
  // total and band_b keep their order.
  settings.RemoveFilter(band_a.get());
  EXPECT_EQ(settings.GetFilters(), (std::vector<StackedFilter*>{total.get(), band_b.get()}));
  // Removing the band that has no definition takes out that band alone.
  settings.RemoveFilter(total.get());
  EXPECT_EQ(settings.GetFilters(), (std::vector<StackedFilter*>{band_b.get()}));
}

TEST(HistogramSettingsTest, Defaults) {
  HistogramSettings settings;
  EXPECT_EQ(settings.rup_option, 3);
  EXPECT_TRUE(settings.by_resource.show_planned);
  EXPECT_FALSE(settings.by_role.show_remain);
  EXPECT_EQ(settings.by_resource.planned_color, MakeColour(255, 245, 157));
  EXPECT_EQ(settings.by_role_stacked.stacked_histogram_show, 2);
  // A COLORREF keeps red in its lowest byte, so 0xFF8040 reads as red 0x40, green 0x80, blue 0xFF.
  // The top byte of the input is dropped, and the way back leaves it zero.
  EXPECT_EQ(MakeColourFromColorref(0xFFFF8040), MakeColour(0x40, 0x80, 0xFF));
  EXPECT_EQ(ColourToColorref(MakeColour(0x40, 0x80, 0xFF)), 0xFF8040u);
}

TEST(GroupSortByTest, ANewRecordHasTwentyLevelsInFiveColours) {
  auto record = GroupSortBy::Create(nullptr);
  EXPECT_TRUE(record->group_bys.empty());
  EXPECT_TRUE(record->sort_bys.empty());
  ASSERT_EQ(record->levels.size(), 20u);
  const RgbaColour backs[] = {MakeColour(0xF2, 0xBE, 0x90), MakeColour(0xF8, 0xE1, 0x87),
                              MakeColour(0x96, 0xE5, 0xB8), MakeColour(0x99, 0xCB, 0xED),
                              MakeColour(0xCD, 0xAC, 0xDA)};
  // The five back colours repeat over the twenty levels: level 7 has backs[7 % 5], which is
  // backs[2]. The other colour is the same on every level.
  for (size_t level = 0; level < 20; ++level) {
    EXPECT_EQ(record->levels[level]->back_colour, backs[level % 5]) << level;
    EXPECT_EQ(record->levels[level]->colour, MakeColour(8, 0, 0)) << level;
  }
}

TEST(GroupSortByTest, LevelsKeysAndFormatsAsAdded) {
  auto record = GroupSortBy::Create(nullptr);
  GroupBy* level = record->AddGroupBy(153);
  EXPECT_EQ(level->field_id, 153);
  EXPECT_TRUE(level->include_all);
  EXPECT_EQ(level->max_level, 20);
  EXPECT_EQ(level->date_unit, 0);
  EXPECT_DOUBLE_EQ(level->double_interval, 0.0);
  EXPECT_FALSE(level->use_title);
  EXPECT_EQ(level->show_code_value, 1);
  EXPECT_FALSE(level->groupby_type);
  // The second argument gives the direction: 5 sorts descending and 0 does not.
  EXPECT_TRUE(record->AddSortBy(85, 5)->IsDescending());
  EXPECT_FALSE(record->AddSortBy(131, 0)->IsDescending());
  // A new record already has its twenty preset levels, so they must go before the added ones can
  // sit at index 0 and 1.
  record->ClearLevels();
  record->AddLevel(MakeColour(1, 2, 3));
  record->AddLevel(MakeColour(4, 5, 6))->SetColour(MakeColour(9, 9, 9));
  ASSERT_EQ(record->levels.size(), 2u);
  // The colour passed to AddLevel does not end up in the level's colour member, which starts black
  // until SetColour changes it.
  EXPECT_EQ(record->levels[0]->colour, ColourBlack());
  EXPECT_EQ(record->levels[1]->colour, MakeColour(9, 9, 9));
}

TEST(GanttBarTest, TimescaleCodesSetAndFindTheFields) {
  GanttBar bar;
  bar.SetTimescale(8);
  EXPECT_EQ(bar.start_field, 85);
  EXPECT_EQ(bar.end_field, 73);
  // Code 15 belongs to start field 1'000'005 in the table below, so going on to code 0 shows that
  // the start field is set back to 85.
  bar.SetTimescale(15);
  bar.SetTimescale(0);
  EXPECT_EQ(bar.start_field, 85);
  EXPECT_EQ(bar.bar_timescale, 0);

  // Several codes share one pair of fields, and the variant picks among them: 85 and 73 give code
  // 3, 1 or 8 for variants 0, 1 and 2. A pair or variant without a code expects -1.
  struct Case {
    int32_t start, end, variant, expected;
  };
  const Case cases[] = {{85, 73, 2, 8},  {85, 73, 0, 3},        {85, 73, 1, 1},     {65, 204, 1, -1},
                        {65, 204, 0, 2}, {1'000'005, 1, 0, 15}, {1'000'005, 73, 0, -1}, {85, 73, 7, -1}};
  for (const Case& c : cases) {
    GanttBar probe;
    // Starting from -1 keeps the default of a new bar from passing for a lookup result.
    probe.bar_timescale = -1;
    probe.SetTimescaleFromFields(c.start, c.end, c.variant);
    EXPECT_EQ(probe.bar_timescale, c.expected) << c.start << " " << c.end << " " << c.variant;
  }
}

// The copy gets its own selection, shape and labels, while the definitions inside the selection
// stay shared by pointer. Whoever owns a definition must therefore keep it alive for as long as a
// copy uses it.
TEST(GanttBarTest, ACopySharesTheFilterDefinitionsButNotTheRecords) {
  auto definition = FilterDefinition::Create(L"Critical");
  GanttBarList list;
  GanttBar* source = list.AddBar(L"Bar", 85, 73, true, false, false, 1);
  source->filters = FilterSelection::Create(kCombineAny);
  source->filters->AddFilter(definition.get());
  source->middle_shape = GanttBarShape::Create(1, MakeColour(1, 2, 3), ColourBlack());
  source->AddLabel(131, 2);
  GanttBar copy(*source);
  // Clearing the list drops the source bar, so source must not be used from here on. The checks
  // after it would fail if the copy still leaned on the source's records.
  list.Clear();
  ASSERT_NE(copy.filters, nullptr);
  EXPECT_EQ(copy.filters->combine_mode, kCombineAny);
  EXPECT_EQ(copy.filters->filters, (std::vector<FilterDefinition*>{definition.get()}));
  ASSERT_NE(copy.middle_shape, nullptr);
  EXPECT_EQ(copy.middle_shape->GetColour(), MakeColour(1, 2, 3));
  ASSERT_EQ(copy.labels.size(), 1u);
  EXPECT_EQ(copy.labels[0]->field_id, 131);
  EXPECT_EQ(list.GetBar(0), nullptr);
}

TEST(GanttBarTest, UnusableFilters) {
  GanttBar bar;
  // A bar with no selection at all, and one whose selection is empty, both count as having no
  // unusable filter.
  EXPECT_FALSE(bar.HasUnusableFilter());
  bar.filters = FilterSelection::Create(kCombineAll);
  EXPECT_FALSE(bar.HasUnusableFilter());
  auto definition = FilterDefinition::Create(L"F");
  bar.filters->AddFilter(definition.get());
  EXPECT_FALSE(bar.HasUnusableFilter());
  // The flag is read when the question is asked, so a change made after AddFilter still counts.
  // One unusable definition is enough.
  definition->usable = false;
  EXPECT_TRUE(bar.HasUnusableFilter());
  EXPECT_TRUE(IsNotAllEpsElementsFilter(L""));
  // The comparison is exact and minds case: only this spelling gives false, and the same words in
  // lower case give true.
  EXPECT_FALSE(IsNotAllEpsElementsFilter(L"All EPS Elements"));
  EXPECT_TRUE(IsNotAllEpsElementsFilter(L"all eps elements"));
}

}  // namespace
}  // namespace primavera::view
