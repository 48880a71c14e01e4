// Grouping intervals, the group dialog's levels and grid, the sort dialog's
// keys, the resource shifts viewer and the trace-logic legend.

#include <gtest/gtest.h>

#include "catalog/field_catalog.h"
#include "dialog_session.h"
#include "dialogs/model/group_sort_model.h"
#include "dialogs/model/interval_options.h"
#include "dialogs/model/model_texts.h"
#include "dialogs/model/shifts_model.h"
#include "dialogs/model/sort_model.h"
#include "dialogs/model/trace_legend_model.h"
#include "import/xer/document_xer.h"
#include "platform/utf8.h"
#include "settings/app_settings.h"
#include "support/samples.h"
#include "texts/language_step.h"
#include "values/display_settings.h"
#include "values/translator.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;

// --- Intervals ---

TEST(GroupIntervals, TypedTextsAndWhatTheyStore) {
  // Valid says whether the text is accepted. The other two are what the interval holds afterwards:
  // a date_unit of 0 means no interval, 1 a typed number, and for dates it is the code of the
  // period.
  struct Case {
    ValueType type;
    int unit_of_time;  // duration and units setting
    std::wstring text;
    bool valid;
    int32_t date_unit;
    double width;
  };
  constexpr double kKept = 7;  // the width before the text was stored
  // Durations and units are multiplied by a factor from the settings: 2 becomes 2 * 8 = 16 or 2 *
  // 2000 = 4000, and 1.5 becomes 1.5 * 40 = 60. The types also differ in strictness. A double
  // reads "1.2.3" as 1.2, while a cost refuses "1.0.0" but reads "1,000" as 1, stopping at the
  // comma. Zero and negative numbers are accepted and leave date_unit at 0.
  const Case cases[] = {
      {ValueType::kDuration, 1, L"2", true, 1, 16},
      {ValueType::kDuration, 4, L"2", true, 1, 4000},
      {ValueType::kDuration, 0, L"3", true, 1, 3},
      {ValueType::kUnit, 2, L"1.5", true, 1, 60},
      {ValueType::kDouble, 1, L"1.2.3", true, 1, 1.2},
      {ValueType::kDouble, 1, L"12.5", true, 1, 12.5},
      {ValueType::kInt, 1, L"12.5", false, 0, kKept},
      {ValueType::kInt, 1, L"12", true, 1, 12},
      {ValueType::kInt, 1, L"0", true, 0, 0},
      {ValueType::kCost, 1, L"-5", true, 0, -5},
      {ValueType::kCost, 1, L"1,000", true, 1, 1},
      {ValueType::kCost, 1, L"1.0.0", false, 0, kKept},
      {ValueType::kCost, 1, L"12a", false, 0, kKept},
      {ValueType::kPercent, 1, L"10%", true, 1, 10},
      {ValueType::kPercent, 1, L"1,0", false, 0, kKept},
      {ValueType::kDate, 1, L"Week", true, 3, kKept},
      {ValueType::kDate, 1, L"Quarter", true, 5, kKept},
      {ValueType::kDate, 1, L"<None>", true, 0, kKept},
  };
  // The loop writes to settings shared by the whole process, so they are pinned before the first
  // change.
  ScopedDisplaySettings pinned;
  for (const Case& c : cases) {
    // Both are set because a duration reads one of them and a unit field the other.
    SettingsInUse().duration_UnitOfTime = c.unit_of_time;
    SettingsInUse().unit_UnitOfTime = c.unit_of_time;
    FieldDescriptor field;
    field.value_type = c.type;
    auto options = IntervalOptions::Create(&field);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->IsValidText(c.text), c.valid) << c.text;
    // The unusual width of 7 shows what was left alone: a refused text keeps both members, and a
    // date choice changes the unit but not the width.
    StoredInterval interval{0, kKept};
    // ParseText relies on a text that has passed IsValidText, so the two are called in this order.
    if (options->IsValidText(c.text)) options->ParseText(c.text, interval);
    EXPECT_EQ(interval.date_unit, c.date_unit) << c.text;
    EXPECT_DOUBLE_EQ(interval.double_interval, c.width) << c.text;
  }
}

TEST(GroupIntervals, EveryNumberTakesAnEmptyTextAndShowsNone) {
  for (ValueType type : {ValueType::kInt, ValueType::kDouble, ValueType::kCost, ValueType::kUnit,
                         ValueType::kDuration, ValueType::kPercent}) {
    FieldDescriptor field;
    field.value_type = type;
    auto options = IntervalOptions::Create(&field);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->IsChoiceList());
    EXPECT_EQ(options->GetChoiceCount(), 0);
    // It starts as a set interval, so the zeros below must come from parsing the empty text.
    // Clearing the cell is how a typed interval is removed.
    StoredInterval interval{1, 5};
    ASSERT_TRUE(options->IsValidText(L""));
    options->ParseText(L"", interval);
    EXPECT_EQ(interval.date_unit, 0);
    EXPECT_EQ(interval.double_interval, 0);
    EXPECT_EQ(options->GetText(interval), L"<None>");
  }
  FieldDescriptor date;
  date.value_type = ValueType::kDate;
  auto options = IntervalOptions::Create(&date);
  std::vector<std::wstring> choices;
  for (int i = 0; i < options->GetChoiceCount(); ++i) choices.push_back(options->GetChoiceText(i));
  EXPECT_EQ(choices, (std::vector<std::wstring>{L"<None>", L"Day", L"Week", L"Month", L"Quarter", L"Year"}));
  // The stored unit is not the position in the list. Week, Month and Quarter are choices 2, 3 and
  // 4 but are stored as 3, 4 and 5. A unit without a choice, such as 9, gives an empty text and
  // not "<None>".
  EXPECT_EQ(options->GetText({4, 0}), L"Month");
  EXPECT_EQ(options->GetText({9, 0}), L"");

  FieldDescriptor text;
  text.value_type = ValueType::kString;
  // Null means that the field cannot have intervals, so callers must test the result before using
  // it. A missing field is answered in the same way.
  EXPECT_EQ(IntervalOptions::Create(&text), nullptr);
  EXPECT_EQ(IntervalOptions::Create(nullptr), nullptr);
  FieldDescriptor whole;
  whole.value_type = ValueType::kInt;
  // A whole-number field cuts the fraction off for display and does not round: 12.7 shows as 12.
  EXPECT_EQ(IntervalOptions::Create(&whole)->GetText({1, 12.7}), L"12");
}

// --- Group dialog ---

class GroupSortTest : public ::testing::Test {
 protected:
  GroupSortTest() : session_(testing::DemoSchedule()) {}
  void SetUp() override {
    ASSERT_TRUE(session_.loaded());
    // The demo layout may bring levels of its own. Clearing them lets each test count only what it
    // adds.
    Grouping().ClearGroupBys();
  }
  view::GroupSortBy& Grouping() { return *session_.context.GetCurrentActivityLayout()->GetGroupSortBy(); }
  const FieldCatalog& Catalog() { return *session_.document().field_catalog; }
  // The field is used without a check, so pass only ids the catalogue is known to have.
  std::wstring Title(int32_t field) { return Catalog().FindField(field)->title; }
  // An available activity field of a value type without intervals.
  std::wstring PlainTitle() {
    // Fields 153 and 148 are kept out by their codes. Field 153 is a hierarchical one and would
    // spread over many rows, where the tests need a level that takes exactly one.
    for (const FieldDescriptor& field : Catalog().Fields(CatalogTable::kActivity))
      if (field.available && field.value_type == ValueType::kString && field.field_code != 153 &&
          field.field_code != 148)
        return field.title;
    return {};
  }

  DialogSession session_;
};

TEST_F(GroupSortTest, AHierarchicalFieldUnfoldsToTwentyRows) {
  GroupSortModel model(&session_.context, GroupingTable::kActivities);
  ASSERT_TRUE(model.HasLayout());
  // ChangeCell takes a row, a column and the text, and returns 0 or the id of a message. Writing a
  // title into the field column of an empty row creates a level with its defaults.
  EXPECT_EQ(model.ChangeCell(0, 0, Title(153)), 0);
  ASSERT_EQ(model.Levels().size(), 1u);
  EXPECT_TRUE(model.Levels()[0].indent);
  EXPECT_EQ(model.Levels()[0].max_level, 20);
  const std::vector<GroupGridRow> rows = model.Rows();
  // The grid is always twenty rows high. This level has a depth of 20, takes one row for each, and
  // so fills the grid; all rows after its first are continuations that cannot be edited.
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0].text[0], Title(153) + L" level 1");
  EXPECT_EQ(rows[19].text[0], Title(153) + L" level 20");
  EXPECT_EQ(rows[19].kind, GroupGridRow::Kind::kContinuation);
  EXPECT_FALSE(rows[5].enabled[0]);
  // No row is left for another level.
  model.ChangeCell(19, 0, PlainTitle());
  EXPECT_EQ(model.Levels().size(), 1u);

  // To Level 3 leaves rows 4 on free.
  model.ChangeCell(0, 2, L"3");
  model.ChangeCell(3, 0, PlainTitle());
  ASSERT_EQ(model.Levels().size(), 2u);
  EXPECT_EQ(model.Rows()[3].text[0], PlainTitle());
  // Rows and levels are counted separately: row 3 belongs to level 1, because level 0 takes three
  // rows.
  EXPECT_EQ(model.LevelOfRow(3), 1);
  EXPECT_EQ(model.Rows()[4].kind, GroupGridRow::Kind::kEmpty);

  // "All" is stored as 20 and shown so.
  model.ChangeCell(0, 2, L"All");
  // Level 0 covers the whole grid again and pushes the second level out of view. Levels still has
  // both, and Apply works from the levels and not from the visible rows.
  EXPECT_EQ(model.Levels()[0].max_level, 20);
  EXPECT_EQ(model.Rows()[0].text[2], L"20");
  // The hidden level stays and is written.
  model.Apply();
  ASSERT_EQ(Grouping().group_bys.size(), 2u);
  EXPECT_EQ(Grouping().group_bys[0]->field_id, 153);
  EXPECT_EQ(Grouping().group_bys[0]->max_level, 20);
  EXPECT_TRUE(Grouping().group_bys[0]->groupby_type);
}

TEST_F(GroupSortTest, ANewPlainLevelIsWrittenWithItsDefaults) {
  GroupSortModel model(&session_.context, GroupingTable::kActivities);
  const std::wstring title = PlainTitle();
  model.ChangeCell(0, 0, title);
  // Writing into row 1, just below a level that takes one row, adds a second level. Using the same
  // title shows that repeated fields are not merged.
  model.ChangeCell(1, 0, title);
  EXPECT_FALSE(model.Rows()[0].enabled[1]);
  EXPECT_FALSE(model.Rows()[0].enabled[3]) << "a text field has no interval";
  EXPECT_TRUE(Grouping().group_bys.empty()) << "nothing before Apply";
  model.Apply();
  ASSERT_EQ(Grouping().group_bys.size(), 2u) << "the same field twice gives two levels";
  for (const auto& level : Grouping().group_bys) {
    // A new level hides empty bands, since include_all is off. The value 1 for show_code_value
    // stands for the name alone.
    EXPECT_FALSE(level->include_all);
    EXPECT_EQ(level->show_code_value, 1);
    EXPECT_FALSE(level->use_title);
    EXPECT_EQ(level->max_level, 0);
    EXPECT_EQ(level->date_unit, 0);
    EXPECT_EQ(level->double_interval, 0);
    EXPECT_FALSE(level->groupby_type);
  }
}

TEST_F(GroupSortTest, BandTitlesAlwaysShowTheCodeOrTheName) {
  GroupSortModel model(&session_.context, GroupingTable::kActivities);
  model.ChangeCell(0, 0, Title(153));
  // The steps build on each other and must stay in this order: each starts from the flags the one
  // before has left. The rule behind them is that code and name are never both off.
  struct Step {
    void (GroupSortModel::*toggle)(int);
    bool code, name;
  };
  const Step steps[] = {{&GroupSortModel::ToggleShowName, true, false},  // clearing the name sets the code
                        {&GroupSortModel::ToggleShowCode, true, false},  // the code stays while the name is off
                        {&GroupSortModel::ToggleShowName, true, true},
                        {&GroupSortModel::ToggleShowCode, false, true}};
  for (const Step& step : steps) {
    (model.*step.toggle)(0);
    EXPECT_EQ(model.FlagsOf(0)->show_code, step.code);
    EXPECT_EQ(model.FlagsOf(0)->show_name, step.name);
  }
  // Name off switches the code back on, so the level ends with the code alone, stored as 0 below.
  // Both together are stored as 2, as the loading test shows.
  model.ToggleShowName(0);
  model.ToggleUseTitle(0);
  // The button and the stored flag are opposites. A new level starts with empty bands hidden, so
  // this call turns the hiding off: the button is unchecked and include_all is written as true.
  model.ToggleHideEmpty(0);
  EXPECT_EQ(model.FlagsOf(5), nullptr) << "a continuation row has no level";
  const GroupLevelButtons buttons = model.ButtonsOf(0);
  EXPECT_TRUE(buttons.delete_enabled);
  EXPECT_TRUE(buttons.hide_empty_enabled);
  EXPECT_FALSE(buttons.hide_empty_checked);
  model.Apply();
  ASSERT_EQ(Grouping().group_bys.size(), 1u);
  EXPECT_EQ(Grouping().group_bys[0]->show_code_value, 0);
  EXPECT_TRUE(Grouping().group_bys[0]->use_title);
  EXPECT_TRUE(Grouping().group_bys[0]->include_all);
}

TEST_F(GroupSortTest, LoadingRefusalsDeletionAndCancel) {
  // With a depth of 3 this level takes rows 0 to 2. The unknown field then sits on row 3 and the
  // duration field on row 4, which are the rows used below.
  view::GroupBy* stored = Grouping().AddGroupBy(153);
  stored->max_level = 3;
  stored->groupby_type = true;
  stored->show_code_value = 2;
  Grouping().AddGroupBy(987654);  // a field the catalogue lacks
  const FieldDescriptor* number = nullptr;
  // There is no break, so the last available duration field is taken. Any of them would do, as the
  // test needs only a field with a typed interval.
  for (const FieldDescriptor& field : Catalog().Fields(CatalogTable::kActivity))
    if (field.available && field.value_type == ValueType::kDuration) number = &field;
  ASSERT_NE(number, nullptr);
  Grouping().AddGroupBy(number->field_id);

  GroupSortModel model(&session_.context, GroupingTable::kActivities);
  ASSERT_EQ(model.Levels().size(), 3u);
  // The stored value 2 is read back as code and name together.
  EXPECT_TRUE(model.Levels()[0].show_code && model.Levels()[0].show_name);
  const std::vector<GroupGridRow> rows = model.Rows();
  EXPECT_EQ(rows[2].kind, GroupGridRow::Kind::kContinuation);
  EXPECT_EQ(rows[3].text[0], L"") << "an unknown field shows no title";
  EXPECT_FALSE(rows[3].enabled[1] || rows[3].enabled[2] || rows[3].enabled[3]);
  // An unknown field keeps its row, but its cells and its delete button are disabled. It can only
  // leave the layout through Apply.
  EXPECT_FALSE(model.ButtonsOf(3).delete_enabled);
  EXPECT_TRUE(rows[4].enabled[3] && rows[4].typed_interval);

  // The refusal returns the id of the message and leaves the interval as it was, so the grid can
  // show the old text again.
  EXPECT_EQ(model.ChangeCell(4, 3, L"x1"), GroupSortModel::kRefusedIntervalMessage);
  EXPECT_EQ(model.Levels()[2].interval.date_unit, 0);
  EXPECT_EQ(model.ChangeCell(4, 3, L"2"), 0);
  EXPECT_EQ(model.Levels()[2].interval.date_unit, 1);

  // Cancel: the layout is as it was.
  { GroupSortModel dropped(&session_.context, GroupingTable::kActivities); dropped.DeleteLevel(0); }
  // The dropped model deleted a level of its own copy, and the layout still has all three.
  EXPECT_EQ(Grouping().group_bys.size(), 3u);

  // Choosing "<None>" in the field column removes the level. With the unknown field left out too,
  // only the duration level remains, and it keeps the interval of 2 accepted above.
  model.ChangeCell(0, 0, L"<None>");
  model.Apply();
  ASSERT_EQ(Grouping().group_bys.size(), 1u) << "the unknown field is dropped";
  EXPECT_EQ(Grouping().group_bys[0]->field_id, number->field_id);
  EXPECT_EQ(Grouping().group_bys[0]->date_unit, 1);
}

TEST_F(GroupSortTest, ALayoutKeepsItsFirstTwentyLevels) {
  for (int i = 0; i < 25; ++i) Grouping().AddGroupBy(153);
  GroupSortModel model(&session_.context, GroupingTable::kActivities);
  // Loading takes all 25 levels, as the limit is applied only on writing. A layout with too many
  // therefore stays unchanged until the dialog is confirmed.
  EXPECT_EQ(model.Levels().size(), 25u);
  model.Apply();
  EXPECT_EQ(Grouping().group_bys.size(), 20u);
}

TEST_F(GroupSortTest, ProjectChoicesKeepTheirFieldsOut) {
  GroupSortModel model(&session_.context, GroupingTable::kProjects);
  ASSERT_TRUE(model.HasLayout());
  const std::vector<std::wstring> choices = model.FieldChoiceTexts();
  auto offered = [&choices](const std::wstring& title) {
    return std::find(choices.begin(), choices.end(), title) != choices.end();
  };
  EXPECT_TRUE(offered(L"<None>"));
  EXPECT_TRUE(offered(Title(395))) << "WBS Categories, available or not";
  // The one list both dialogs offer.
  for (const FieldDescriptor* field : GroupingFields(Catalog(), GroupingTable::kProjects)) {
    EXPECT_NE(field->column_group, ColumnGroup::kBaseline) << field->field_code;
    EXPECT_NE(field->field_code, 426);
    if (field->column_group == ColumnGroup::kGeneral && field->field_code != 395) {
      EXPECT_TRUE(field->field_code == 383 || field->field_code == 385 || field->field_code == 387 ||
                  field->field_code == 391 || field->field_code == 393)
          << field->field_code;
    }
    EXPECT_TRUE(field->available || field->field_code == 395) << field->field_code;
  }
  // Without a layout the model still answers: one choice, and a grid of the usual twenty rows, so
  // the dialog can be drawn.
  GroupSortModel none(&session_.context, GroupingTable::kNone);
  EXPECT_FALSE(none.HasLayout());
  EXPECT_EQ(none.FieldChoiceTexts(), std::vector<std::wstring>{L"<None>"});
  EXPECT_EQ(none.Rows().size(), 20u);
}

// The field list of a Group By cell starts with "<None>" in every language,
// the titles after it sorted ignoring case; in Russian some titles start
// with "%", which sorts before "<".
TEST(GroupFieldChoices, TheNoneEntryComesFirstInEveryLanguage) {
  // A destructor puts English back even when a failed assertion leaves the test early. Declared
  // first, it is destroyed last, after the session.
  struct English {
    ~English() { SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0); }
  } english_afterwards;
  DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  int before_none = 0;
  for (const wchar_t* code : {L"ENU", L"DEU", L"FRA", L"ESP", L"RUS", L"CHS", L"JPN", L"ITA", L"KOR"}) {
    // The field titles are taken in the interface language when a schedule loads.
    SelectInterfaceLanguage(Translator::GetInstance(), code, 0);
    // A new context and a new load for each language, as titles from an earlier load would still
    // be in the earlier language.
    DocumentContext context;
    auto document = std::make_unique<document::Document_xer>(&context);
    ASSERT_TRUE(document->LoadFromNarrowPath(testing::DemoSchedule().string()));
    context.SetDocument(std::move(document));
    const std::wstring none = GetText(2447);
    for (GroupingTable table : {GroupingTable::kActivities, GroupingTable::kProjects}) {
      const std::string where = platform::WideToUtf8(code) + (table == GroupingTable::kActivities ? " activities" : " projects");
      const std::vector<std::wstring> choices = GroupSortModel(&context, table).FieldChoiceTexts();
      ASSERT_GT(choices.size(), 1u) << where;
      EXPECT_EQ(choices.front(), none) << where;
      // Exactly one entry: it is put in front and must not be sorted in a second time among the
      // titles.
      EXPECT_EQ(std::count(choices.begin(), choices.end(), none), 1) << where;
      // The check starts at the second entry. Including the first would fail in a language with
      // titles that sort before "<None>".
      EXPECT_TRUE(std::is_sorted(choices.begin() + 1, choices.end(), LessIgnoringCase)) << where;
      before_none += static_cast<int>(std::count_if(choices.begin() + 1, choices.end(), [&](const std::wstring& title) {
        return LessIgnoringCase(title, none);
      }));
    }
  }
  // Guards the test itself. If no title sorted before the none entry, a plain sort of the whole
  // list would pass as well and the checks above would prove nothing.
  EXPECT_GT(before_none, 0) << "no title that sorts before the none entry";
}

// --- Sort dialog ---

TEST_F(GroupSortTest, SortKeysAreWrittenInRowOrder) {
  Grouping().ClearSortBys();
  // Rows after each change: 153, unknown; then 153, plain, unknown; then 153, plain, unknown, 153.
  // The two deletions take the unknown row and the last 153, and the final Add puts a new row at
  // 2. Three known keys are left for Apply.
  Grouping().AddSortBy(153, 1);
  Grouping().AddSortBy(987654, 0);  // unknown: shown empty, dropped
  SortModel model(&session_.context, GroupingTable::kActivities);
  ASSERT_EQ(model.Rows().size(), 2u);
  EXPECT_EQ(model.Rows()[0].field_title, Title(153));
  EXPECT_EQ(model.Rows()[0].direction, 1);
  EXPECT_EQ(model.Rows()[1].field_title, L"");
  // The model opens with the last of its two rows current, so an immediate Add would go to the
  // end.
  EXPECT_EQ(model.Current(), 1);
  ASSERT_FALSE(model.FieldTitles().empty());

  model.SetCurrent(0);
  model.Add();  // after the current row
  EXPECT_EQ(model.Current(), 1);
  model.SetField(1, PlainTitle());
  model.SetCurrent(-1);
  model.Add();  // after the last row
  EXPECT_EQ(model.Current(), 3);
  model.SetField(3, Title(153));
  model.SetDirection(3, 7);  // neither label: ascending
  model.SetCurrent(2);
  model.Delete();
  // After a deletion the index stays and now names the row that moved up. Only when the last row
  // is deleted does it step back by one.
  EXPECT_EQ(model.Current(), 2);
  model.Delete();
  EXPECT_EQ(model.Current(), 1) << "past the end: the last row";
  model.Add();
  model.SetField(2, Title(153));
  model.SetDirection(2, 7);

  EXPECT_EQ(Grouping().sort_bys.size(), 2u) << "nothing before Apply";
  model.Apply();
  ASSERT_EQ(Grouping().sort_bys.size(), 3u);
  EXPECT_EQ(Grouping().sort_bys[0]->field_id, 153);
  EXPECT_EQ(Grouping().sort_bys[0]->type, 1);
  EXPECT_EQ(Grouping().sort_bys[2]->field_id, 153);
  EXPECT_EQ(Grouping().sort_bys[2]->type, 0);

  SortModel emptied(&session_.context, GroupingTable::kActivities);
  while (!emptied.Rows().empty()) emptied.Delete();
  // Each Delete removes the current row, so the loop comes to an end. With no rows left the
  // current index is -1, and applying that clears the layout's keys.
  EXPECT_EQ(emptied.Current(), -1);
  emptied.Apply();
  EXPECT_TRUE(Grouping().sort_bys.empty());
}

TEST_F(GroupSortTest, SortTitlesOfEachTable) {
  SortModel wbs(&session_.context, GroupingTable::kWBS);
  ASSERT_TRUE(wbs.HasLayout());
  const FieldDescriptor* units = nullptr;
  for (const FieldDescriptor& field : Catalog().Fields(CatalogTable::kWBS))
    if (field.field_code == 567) units = &field;
  ASSERT_NE(units, nullptr);
  const auto& titles = wbs.FieldTitles();
  EXPECT_EQ(std::find(titles.begin(), titles.end(), units->title), titles.end());
  // Neighbours are compared the other way round, so equal titles next to each other are allowed.
  for (size_t i = 1; i < titles.size(); ++i) EXPECT_FALSE(LessIgnoringCase(titles[i], titles[i - 1]));
  SortModel none(&session_.context, GroupingTable::kNone);
  EXPECT_FALSE(none.HasLayout());
  EXPECT_TRUE(none.FieldTitles().empty());
  // Both calls must be harmless without a layout to work on.
  none.Add();
  none.Apply();
}

// --- Resource shifts ---

TEST(ResourceShifts, PeriodsRunToTheNextStartAndAroundTheDay) {
  DialogSession session(testing::RecordsFixture());
  ASSERT_TRUE(session.loaded());
  ShiftsModel model(&session.document());
  // Entries may share a name, so the position in this list is what Select takes. Nothing is
  // selected at first, and the periods are empty.
  EXPECT_EQ(model.Names(), (std::vector<std::wstring>{L"Day Shift", L"Night Shift", L"Day Shift"}));
  EXPECT_TRUE(model.Periods().empty());
  struct Case {
    int entry;
    std::vector<std::wstring> starts;
    std::vector<std::wstring> hours;
  };
  // Hours run from each start to the next: 00:00 to 08:00 gives 8, and the last period runs from
  // 16:00 around midnight to 00:00, again 8. A single start at 22:00 runs around to itself and
  // gives 24. The case of -1 comes after a filled one, to show that it clears the periods.
  const Case cases[] = {{0, {L"00:00", L"08:00", L"16:00"}, {L"8", L"8", L"8"}},
                        {1, {L"22:00"}, {L"24"}},
                        {2, {L"00:00", L"08:00", L"16:00"}, {L"8", L"8", L"8"}},  // the first of the name
                        {-1, {}, {}}};
  for (const Case& c : cases) {
    model.Select(c.entry);
    std::vector<std::wstring> starts, hours;
    for (size_t i = 0; i < model.Periods().size(); ++i) {
      // Numbers are shown from 1, while the periods are indexed from 0.
      EXPECT_EQ(model.Periods()[i].number, std::to_wstring(i + 1));
      starts.push_back(model.Periods()[i].start);
      hours.push_back(model.Periods()[i].hours);
    }
    EXPECT_EQ(starts, c.starts) << c.entry;
    EXPECT_EQ(hours, c.hours) << c.entry;
  }
  ShiftsModel none(nullptr);
  EXPECT_TRUE(none.Names().empty());
}

// --- Trace logic legend ---

TEST(TraceLegend, BoxesCaptionsAndTheSetting) {
  settings::ScopedAppSettings pinned;
  settings::GetAppSettings().TraceLogicBoxStyle = 3;
  struct Case {
    int style;
    float zoom;
    int width, height, caption_height;
    size_t captions, lines;
  };
  // Sizes grow with the zoom and fractions are cut off: a caption is 15 high at zoom 1, 30 at zoom
  // 2, and 22 at 1.5, where the product is 22.5.
  const Case cases[] = {{3, 1.0f, 350, 80, 15, 7, 5}, {0, 1.5f, 150, 30, 22, 1, 0}, {5, 1.0f, 200, 160, 15, 5, 4},
                        {2, 2.0f, 400, 240, 30, 6, 4}, {1, 1.0f, 150, 80, 15, 2, 1},  {4, 1.0f, 200, 100, 15, 4, 3}};
  for (const Case& c : cases) {
    TraceLegendModel model(c.zoom);
    // Each model starts from the setting. It is still 3 after earlier rounds chose other styles,
    // so SetStyle does not write to it.
    EXPECT_EQ(model.Style(), 3);
    model.SetStyle(c.style);
    const LegendDrawing drawing = model.Draw({10, 10, 610, 410});
    EXPECT_EQ(drawing.box.Width(), c.width) << c.style;
    EXPECT_EQ(drawing.box.Height(), c.height) << c.style;
    EXPECT_EQ(drawing.caption_height, c.caption_height) << c.style;
    EXPECT_EQ(drawing.captions.size(), c.captions) << c.style;
    EXPECT_EQ(drawing.lines.size(), c.lines) << c.style;
    // The box is centred in the area, which runs from 10 to 610. For style 3 that gives 10 + (600
    // - 350) / 2 = 135.
    EXPECT_EQ(drawing.box.left, 10 + (600 - c.width) / 2) << c.style;
    EXPECT_EQ(drawing.captions[0].text_id, 57640);
    // The text starts 5 in from the edge, scaled by the zoom and cut off: at 1.5 this is 7, not
    // 7.5.
    EXPECT_EQ(drawing.captions[0].cell.left, drawing.box.left + static_cast<int>(5 * c.zoom));
  }
  // Style 3's right-hand column starts 125 from the right edge.
  TraceLegendModel durations(1.0f);
  // Here the box runs from 25 to 375, so the right-hand column starts at 250 and its text at 255.
  const LegendDrawing drawing = durations.Draw({0, 0, 400, 100});
  EXPECT_EQ(drawing.captions[4].text_id, 50690);
  EXPECT_EQ(drawing.captions[4].cell.left, drawing.box.right - 125 + 5);
  // A preview narrower than the box: the box starts left of it, whole.
  const LegendDrawing narrow = durations.Draw({100, 0, 300, 100});
  // The same centring with an area of 200 gives 100 + (200 - 350) / 2 = 25. The box keeps its full
  // width and is not shrunk to fit.
  EXPECT_LT(narrow.box.left, 100);
  EXPECT_EQ(narrow.box.Width(), 350);
  // The styles run from 0 to 5. One beyond them gives a drawing without captions, so callers
  // should not read the first caption unasked.
  durations.SetStyle(6);
  EXPECT_TRUE(durations.Draw({0, 0, 400, 100}).captions.empty());

  TraceLegendModel chosen(1.0f);
  chosen.SetStyle(4);
  EXPECT_EQ(settings::GetAppSettings().TraceLogicBoxStyle, 3) << "only Apply sets it";
  chosen.Apply();
  EXPECT_EQ(settings::GetAppSettings().TraceLogicBoxStyle, 4);
}

}  // namespace
}  // namespace primavera::dialogs
