/*
 * Checks how the filter criteria of a PLF text become filter definitions with test codes, typed
 * values and display texts. The first tests parse a single criterion and hand its node to one step
 * at a time: the field is looked up, the operator gives an entry, the argument gives a value, and
 * the value then gets its texts. The later tests import whole fixture files and read the resulting
 * tree back through the layout and the context. The context keeps its filters between imports,
 * which is why some tests import the same file twice.
 */
#include <gtest/gtest.h>

#include "import/xer/property_text.h"
#include "plf/plf_filters.h"
#include "plf/plf_support.h"
#include "values/date_value.h"
#include "values/translator.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout_settings.h"

namespace {
using namespace primavera;
using primavera::testing::PlfImport;
using view::FilterEntry;
using view::FilterGroup;

// One parsed node of a criterion text.
struct Node {
  // Members are initialised in the order they are declared, so parser has to stay above root,
  // which is built from it. The parse itself waits for the body, when both exist.
  explicit Node(const std::wstring& text) : parser(text), root(parser) { root.parse(); }
  document::data_parser parser;
  document::data_node root;
};

// Reads the same "CD" text that the criteria use, so expected values follow the current day and no
// date is fixed in the tests.
s_date Today() { return s_date(L"CD", s_date::kXerForm); }

// Operators match by exact case, and a text that matches none gets 3, the code of "=": that is why
// "Contains" gives 3 while "contains" gives 0. Only a criterion with no op key at all gives no
// entry.
TEST_F(PlfImport, OperatorTextsGiveTestCodes) {
  const std::pair<const wchar_t*, int32_t> kCases[] = {
      {L"contains", 0}, {L"Contains", 3}, {L"notcontains", 1}, {L"endswith", 2}, {L"=", 3},
      {L"<>", 4},       {L"startswith", 5}, {L">", 6},        {L">=", 7},       {L"<", 8},
      {L"<=", 9},       {L"between", 10},   {L"notbetween", 11}, {L"under", 12}, {L"like", 3},
  };
  for (const auto& [op, test] : kCases) {
    Node node(std::wstring(L"(0||C(op|") + op + L")())");
    auto entry = plf::ParsePlfFilterOperator(node.root, nullptr);
    ASSERT_NE(entry, nullptr) << op;
    EXPECT_EQ(entry->GetTest(), test) << op;
    // The operator is read even with no field given; the entry is then marked as having an unknown
    // field.
    EXPECT_FALSE(entry->field_known);
  }
  Node no_op(L"(0||C(table_name|TASK)())");
  EXPECT_EQ(plf::ParsePlfFilterOperator(no_op.root, nullptr), nullptr);
}

// A user field's id is 1'000'000 plus the number in its name, so user_field_123 finds 1'000'123.
// Reading stops at the first character that is no digit, and a name without digits or with a
// number beyond 32 bits finds nothing. Table names match by exact case.
TEST_F(PlfImport, CriterionFieldsByTableAndName) {
  FieldDescriptor udf;
  udf.field_id = 1'000'123;
  udf.field_code = 2;
  udf.title = L"Inspector";
  udf.available = true;
  Catalog().AppendField(CatalogTable::kActivity, udf);
  // The index has to be rebuilt after the append and before the first lookup, so that it covers
  // the new field.
  Catalog().RebuildActivityIndex();
  const struct {
    const wchar_t* table;
    const wchar_t* source;
    int32_t field_id;  // 0: none
  } kCases[] = {
      {L"TASK", L"user_field_123", 1'000'123},
      {L"TASK", L"user_field_123abc", 1'000'123},
      {L"TASK", L"user_field_", 0},
      {L"TASK", L"user_field_99999999999", 0},
      {L"TASK", L"task_code", Catalog().FindActivityFieldByName(L"task_code")->field_id},
      {L"task", L"task_code", 0},
      {L"PROJWBS", L"project\\7Corig_cost_rollup", Catalog().FindProjectFieldByName(L"orig_cost")->field_id},
      {L"PROJWBS", L"orig_cost", Catalog().FindProjectFieldByName(L"orig_cost")->field_id},
      {L"OTHER", L"task_code", 0},
  };
  for (const auto& c : kCases) {
    Node node(std::wstring(L"(0||C(table_name|") + c.table + L"|source_field|" + c.source + L")())");
    std::wstring source;
    const FieldDescriptor* field = context_.MapPlfFilterField(node.root, source);
    // The lookup returns null when nothing matches; 0 takes its place here, so no real field in
    // this table may have the id 0.
    EXPECT_EQ(field ? field->field_id : 0, c.field_id) << c.table << L" " << c.source;
  }
}

// The unit is recognised only with its exact case and the closing "=". Anything else gives unit 0,
// which is shown as hours.
TEST_F(PlfImport, QuantityTextsKeepTheirUnit) {
  EXPECT_EQ(plf::ParseDurationUnitCode(L"QT_Day="), 1);
  EXPECT_EQ(plf::ParseDurationUnitCode(L"QT_Day"), 0);
  EXPECT_EQ(plf::ParseDurationUnitCode(L"qt_day="), 0);
  // The number keeps its fraction while the shown text drops it: "[QT_Day=2.9]" holds 2.9 and
  // shows "2d". A text without brackets becomes 0 hours, and an empty number becomes 0 in the unit
  // named.
  const struct {
    const wchar_t* text;
    double number;
    int32_t unit;
    const wchar_t* shown;
  } kCases[] = {
      {L"[QT_Week=3]", 3, 2, L"3w"}, {L"[QT_Day=2.9]", 2.9, 1, L"2d"}, {L"[QT_Day=-2]", -2, 1, L"-2d"},
      {L"QT_Day=5", 0, 0, L"0h"},    {L"[QT_Day=]", 0, 1, L"0d"},      {L"[QT_Year=1]", 1, 4, L"1y"},
  };
  for (const auto& c : kCases) {
    auto value = plf::ParseDurationFilterValue(c.text);
    ASSERT_NE(value, nullptr) << c.text;
    EXPECT_DOUBLE_EQ(value->GetFirstValue()->as_double(), c.number) << c.text;
    EXPECT_EQ(value->GetFirstUnit(), c.unit) << c.text;
    EXPECT_EQ(value->GetFirstText(), c.shown) << c.text;
  }
  // Brackets with no "=" inside give no value at all, unlike the text without brackets, which
  // gives a zero.
  EXPECT_EQ(plf::ParseDurationFilterValue(L"[QT_Day5]"), nullptr);
}

// A day the target month lacks becomes that month's last day: 31 January plus one month is 28
// February in 2023 and 29 February in 2024. An offset that cannot be read, such as a small "d" for
// the unit, leaves the date as it was.
TEST(PlfDateOffsets, MonthsAndYearsKeepTheCalendarDay) {
  const struct {
    s_date from;
    const wchar_t* offset;
    s_date to;
  } kCases[] = {
      {s_date(2023, 1, 31, 8, 0), L"+1M", s_date(2023, 2, 28, 8, 0)},
      {s_date(2024, 1, 31, 0, 0), L"+1M", s_date(2024, 2, 29, 0, 0)},
      {s_date(2024, 3, 31, 0, 0), L"-1M", s_date(2024, 2, 29, 0, 0)},
      {s_date(2024, 2, 29, 0, 0), L"+1Y", s_date(2025, 2, 28, 0, 0)},
      {s_date(2024, 2, 29, 0, 0), L"+4Y", s_date(2028, 2, 29, 0, 0)},
      {s_date(2024, 2, 29, 0, 0), L"+-3D", s_date(2024, 2, 29, 0, 0)},  // a negative count never loops
      {s_date(2024, 2, 29, 0, 0), L"+3d", s_date(2024, 2, 29, 0, 0)},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(view::ApplyDateOffset(c.offset, c.from).seconds, c.to.seconds) << c.offset;
}

TEST_F(PlfImport, RelativeDatesOfTheFilterDialogs) {
  EXPECT_EQ(context_.ParseRelativeDateFilterValue(L"CD")->GetFirstValue()->as_time(), Today().seconds);
  EXPECT_EQ(context_.ParseRelativeDateFilterValue(L"CD+1D")->GetFirstValue()->as_time(),
            Today().get_next_day().seconds);
  EXPECT_TRUE(context_.ParseRelativeDateFilterValue(L"PS")->GetFirstValue()->is_null);
  // A bare day number is no relative date, so it gives a null date here, although 45000 is a valid
  // date as a criterion's argument.
  EXPECT_TRUE(context_.ParseRelativeDateFilterValue(L"45000")->GetFirstValue()->is_null);
}

// OLE dates count days from 30 December 1899, the fraction being the time of day, so 45000.5 is
// noon on 15 March 2023. Day 25569 is 1 January 1970, zero in seconds, and comes out as a null
// date.
TEST_F(PlfImport, DateArgumentsAreOleDaysOrRelativeDates) {
  const struct {
    const wchar_t* argument;
    int64_t seconds;  // 0: a null date
    bool shown_as_written;
  } kCases[] = {
      {L"45000", s_date(2023, 3, 15, 0, 0).seconds, false},
      {L"45000.5", s_date(2023, 3, 15, 12, 0).seconds, true},
      {L"25569", 0, false},
      {L"abc", 0, true},
      {L"CD+1D", Today().get_next_day().seconds, true},
      {L"PS", 0, true},  // a document without projects has no earliest start
  };
  for (const auto& c : kCases) {
    const std::wstring text = std::wstring(L"(0||C(table_name|TASK|source_field|target_end_date|op|<|arg1|") +
                              c.argument + L")())";
    Node node(text);
    std::wstring source;
    const FieldDescriptor* field = context_.MapPlfFilterField(node.root, source);
    ASSERT_NE(field, nullptr);
    auto entry = plf::ParsePlfFilterOperator(node.root, field);
    // The steps depend on each other: the entry is built from the field, the value from both, and
    // the texts are set last, on a finished value. Entry and value stay owned by this test and are
    // lent as plain pointers.
    auto value = context_.ParsePlfFilterValue(node.root, field, entry.get());
    ASSERT_NE(value, nullptr) << c.argument;
    context_.SetPlfFilterValueTexts(node.root, field, entry.get(), value.get());
    const s_val& date = *value->GetFirstValue();
    if (c.seconds == 0) {
      EXPECT_TRUE(date.is_null) << c.argument;
    } else {
      EXPECT_EQ(date.as_time(), c.seconds) << c.argument;
    }
    // A whole day number is shown as the date it stands for; any other argument in the table keeps
    // its written form, even where the date is null.
    if (c.shown_as_written) EXPECT_EQ(value->GetFirstText(), c.argument);
    else EXPECT_EQ(value->GetFirstText(), date.to_text()) << c.argument;
  }
}

// One import covers the tree of groups and entries, each kind of value, and a filter whose field
// the catalogue lacks.
TEST_F(PlfImport, LayoutFilterFixtureBuildsCriteriaValuesAndTexts) {
  FieldDescriptor udf;
  // This field must be in the catalogue before the import, because a criterion of the first filter
  // names it. A field that is not found makes its filter unusable, as the second filter shows.
  udf.field_id = 1'000'123;
  udf.field_code = 2;
  udf.value_type = ValueType::kInt;
  udf.available = true;
  Catalog().AppendField(CatalogTable::kActivity, udf);
  Catalog().RebuildActivityIndex();
  view::Layout* layout = ImportFixture("filter_layout.plf");
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(context_.activity_filters.size(), 2u);  // "No Id" has no id: skipped
  const view::FilterDefinition& kept = *context_.activity_filters[0];
  EXPECT_EQ(kept.GetName(), L"Critical | Late");
  EXPECT_EQ(kept.p6_filter_number, 101);
  EXPECT_TRUE(kept.usable);
  EXPECT_FALSE(context_.activity_filters[1]->usable);
  ASSERT_NE(layout->GetFilters(), nullptr);
  // The context keeps both filters, but the layout lists just the usable one, as a pointer to the
  // context's own object and not a copy.
  ASSERT_EQ(layout->GetFilters()->filters.size(), 1u);
  EXPECT_EQ(layout->GetFilters()->filters[0], &kept);

  const FilterGroup& root = *kept.GetRoot();
  EXPECT_EQ(root.combine_mode, 1);
  ASSERT_EQ(root.GetChildCount(), 6u);  // the criterion without a field name is skipped
  const FilterEntry& name = *root.GetChild(0)->AsEntry();
  EXPECT_EQ(name.GetTest(), 3);
  EXPECT_EQ(name.GetValue(0)->GetFirstText(), L"Pour | Slab");
  const FilterEntry& duration = *root.GetChild(1)->AsEntry();
  EXPECT_EQ(duration.GetValue(0)->GetFirstUnit(), 2);
  EXPECT_EQ(duration.GetValue(0)->GetFirstText(), L"3w");
  const FilterEntry& range = *root.GetChild(2)->AsEntry();
  EXPECT_EQ(range.GetValue(0)->GetFirstValue()->as_time(), Today().get_next_day().seconds);
  EXPECT_TRUE(range.GetValue(0)->GetSecondValue()->is_null);  // no projects: no earliest start
  EXPECT_EQ(range.GetValue(0)->GetFirstText(), L"CD+1D");
  const FilterEntry& ole = *root.GetChild(3)->AsEntry();
  EXPECT_EQ(ole.GetValue(0)->GetFirstValue()->as_time(), s_date(2023, 3, 15, 0, 0).seconds);
  const FilterEntry& single = *root.GetChild(4)->AsEntry();
  EXPECT_EQ(single.GetValue(0)->GetFirstValue()->as_time(), Today().get_next_day().seconds);

  const FilterGroup& nested = *root.GetChild(5);
  ASSERT_FALSE(nested.IsEntry());
  EXPECT_EQ(nested.combine_mode, 1);
  ASSERT_EQ(nested.GetChildCount(), 2u);
  const FilterEntry& user = *nested.GetChild(0)->AsEntry();
  EXPECT_EQ(user.GetFieldId(), 1'000'123);
  // 11 is the code of "notbetween", a test over a range, so the value has to carry a second bound.
  EXPECT_EQ(user.GetTest(), 11);
  EXPECT_TRUE(user.GetValue(0)->HasSecondValue());
  const FilterGroup& inner = *nested.GetChild(1);
  ASSERT_EQ(inner.GetChildCount(), 1u);
  EXPECT_EQ(inner.GetChild(0)->AsEntry()->GetValue(0)->GetFirstText(), L"$1500");

  // A criterion whose field is not found stays in the tree with its field name and first argument
  // as raw text, and gets no value.
  const FilterEntry& lost = *context_.activity_filters[1]->GetRoot()->GetChild(0)->AsEntry();
  EXPECT_FALSE(lost.field_known);
  EXPECT_EQ(lost.field_name_text, L"field_not_in_catalogue");
  EXPECT_EQ(lost.first_argument_text, L"x");
  EXPECT_EQ(lost.GetValueCount(), 0u);
}

// A bar names its filter by P6 number or by GUID. Taking just the leading digits of a GUID would
// wrongly match filter 12, so the whole text must be a number.
TEST_F(PlfImport, BarFiltersAreLookedUpByWholeNumbersOnly) {
  view::Layout* layout = ImportFixture("filter_bar.plf");
  ASSERT_NE(layout, nullptr);
  // The GUID beginning "12" is no filter number: it becomes a filter of its own.
  ASSERT_EQ(context_.activity_filters.size(), 3u);
  EXPECT_EQ(context_.activity_filters[1]->GetId(), L"12345678-aaaa-bbbb-cccc-1234567890ab");
  EXPECT_EQ(context_.activity_filters[1]->p6_filter_number, 0);
  const view::GanttBarList& bars = *layout->GetGanttBars();
  ASSERT_EQ(bars.GetBarCount(), 3u);
  EXPECT_EQ(bars.GetBar(1)->filters->filters[0], context_.activity_filters[1].get());
  EXPECT_TRUE(bars.GetBar(0)->visible);
  EXPECT_FALSE(bars.GetBar(2)->visible);  // its filter names a field the document lacks
  // The default bars point to the same filter objects as the layout's bars, so the import adds no
  // second copy for them.
  EXPECT_EQ(layout->GetDefaultGanttBars()->GetBar(2)->filters->filters[0], context_.activity_filters[2].get());

  // A second import finds them again, by number and by GUID.
  ASSERT_NE(ImportFixture("filter_bar.plf"), nullptr);
  EXPECT_EQ(context_.activity_filters.size(), 3u);
}

// The expected words come from the text table by number, so the test holds in whatever language is
// loaded.
TEST_F(PlfImport, FlagsShowTheValueTheyHold) {
  ASSERT_NE(ImportFixture("filter_available.plf"), nullptr);
  ASSERT_EQ(context_.activity_filters.size(), 1u);  // the second node finds the first by number
  const FilterGroup& root = *context_.activity_filters[0]->GetRoot();
  ASSERT_EQ(root.GetChildCount(), 3u);
  const std::wstring no = GetText(1046), yes = GetText(1419);
  EXPECT_EQ(root.GetChild(0)->AsEntry()->GetValue(0)->GetFirstText(), no);
  EXPECT_EQ(root.GetChild(1)->AsEntry()->GetValue(0)->GetFirstText(), no);
  EXPECT_EQ(root.GetChild(2)->AsEntry()->GetValue(0)->GetFirstText(), yes);
}

// Filters of the stacked histogram go into the context's resource list and leave activity_filters
// empty.
TEST_F(PlfImport, StackedHistogramFiltersAreFiledPerSide) {
  view::Layout* layout = ImportFixture("filter_stacked.plf");
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(context_.GetResourceStackedFilters().size(), 2u);
  const view::StackedFilter& red = *context_.GetResourceStackedFilters()[0];
  EXPECT_EQ(red.filter_name, L"Red Band");
  EXPECT_EQ(red.pattern, 2);
  EXPECT_EQ(red.colour, MakeColour(255, 0, 0));
  EXPECT_EQ(context_.GetResourceStackedFilters()[1]->pattern, 100);
  const view::StackedHistogramSettings& stacked = layout->GetHistogramSettings()->by_resource_stacked;
  ASSERT_EQ(stacked.filter_list.size(), 1u);  // the unusable one is filed but not shown
  EXPECT_EQ(stacked.filter_list[0], &red);
  EXPECT_EQ(stacked.stacked_histogram_show, 0);
  EXPECT_TRUE(context_.activity_filters.empty());

  view::Layout* again = ImportFixture("filter_stacked.plf");
  // Unlike the activity filters, a repeated import adds these again, so the list grows from 2 to
  // 4.
  ASSERT_NE(again, nullptr);
  // Built filters keep ids of their own, so the P6 numbers find nothing here.
  EXPECT_EQ(context_.GetResourceStackedFilters().size(), 4u);
}

}  // namespace
