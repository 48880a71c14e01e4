// The models of the timescale, calendar, financial periods, usage options,
// stacked histogram and linear codes dialogs: what each shows, what its
// controls change, what OK writes and that nothing is written without it.

#include <gtest/gtest.h>

#include <algorithm>

#include "dialog_session.h"
#include "dialogs/model/calendar_drawing.h"
#include "dialogs/model/calendar_model.h"
#include "dialogs/model/financial_periods_model.h"
#include "dialogs/model/linear_codes_model.h"
#include "dialogs/model/stacked_histogram_model.h"
#include "dialogs/model/timescale_model.h"
#include "dialogs/model/usage_options_model.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "support/samples.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/pattern_styles.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;

// Drives dialog models the way their controls would and compares what they show with what is
// stored before and after Apply. The timescale model works on a range passed in, while others are
// built on the document or context of a loaded session. The editing tests set the stored values,
// build a model, change it, call Apply and read the store again; a model dropped without Apply
// must leave the store as it was. Resource texts pass through IdText, which turns 275 into "#275",
// so a test sees which text was asked for without a string table.
std::wstring IdText(int32_t id) { return L"#" + std::to_wstring(id); }

// --- Timescale ---

TEST(TimescaleModel, TypeOneOffersTheWeekScalesAndKeepsThemOnTheWayBack) {
  view::DateRange range;
  range.date_scale = 1;
  TimescaleModel model(&range, IdText);
  EXPECT_EQ(model.DateScaleTexts().size(), 11u);
  EXPECT_EQ(model.DateScalePosition(), 0);
  model.ChooseType(1);
  EXPECT_EQ(model.DateScaleTexts(), (std::vector<std::wstring>{L"#275", L"#276", L"#277"}));
  EXPECT_EQ(model.DateScalePosition(), 0);  // month/week
  // Positions belong to the list of the current type, so the same scale moves when the type
  // changes: stored scale 6 is position 2 among the three scales of type 1 and position 5 among
  // the eleven of type 0.
  model.ChooseDateScale(2);
  model.ChooseType(0);
  EXPECT_EQ(model.DateScalePosition(), 5);  // still week/weekday
  model.ChooseType(1);
  model.Apply();
  EXPECT_EQ(range.timescale_type, 1);
  EXPECT_EQ(range.date_scale, 6);
  EXPECT_TRUE(range.show_primary_dates);
}

TEST(TimescaleModel, EachModeKeepsTheOthersFields) {
  view::DateRange range;
  range.timescale_type = 0;
  range.date_scale = 9;
  range.ordinal_unit = 2;
  {
    TimescaleModel model(&range, IdText);
    EXPECT_FALSE(model.LabelListsEnabled());
    model.SetDateMode(false);
    EXPECT_TRUE(model.LabelListsEnabled());
    // Positions count from 0 and stored units from 1, so position 3 is written as unit 4. The type
    // chosen next is dropped at Apply because the model is in ordinal mode, and type 0 and scale 9
    // stay as they were.
    model.ChooseOrdinalUnit(3);
    model.ChooseType(1);
    model.Apply();
  }
  EXPECT_FALSE(range.show_primary_dates);
  EXPECT_EQ(range.ordinal_unit, 4);
  EXPECT_EQ(range.timescale_type, 0);
  EXPECT_EQ(range.date_scale, 9);
  {
    TimescaleModel model(&range, IdText);
    EXPECT_TRUE(model.LabelListsEnabled());
    model.SetDateMode(true);
    EXPECT_FALSE(model.LabelListsEnabled());
    // Position 0 would be stored as unit 1, but in date mode Apply leaves the ordinal unit alone
    // and 4 remains.
    model.ChooseOrdinalUnit(0);
    model.Apply();
  }
  EXPECT_TRUE(range.show_primary_dates);
  EXPECT_EQ(range.ordinal_unit, 4);
}

TEST(TimescaleModel, AScaleTheListLacksStaysUnlessChosenAndNothingIsWrittenBeforeApply) {
  view::DateRange range;
  range.date_scale = 7;
  range.YearLabel = 5;
  TimescaleModel model(&range, IdText);
  // Position -1 means that the stored value has no entry in the list. Apply must not write such a
  // position back, or scale 7 and year label 5 would be lost merely by pressing OK.
  EXPECT_EQ(model.DateScalePosition(), -1);
  EXPECT_EQ(model.LabelPosition(0), -1);
  EXPECT_EQ(model.LabelPosition(1), 0);
  model.ChooseLabel(1, 2);
  EXPECT_EQ(range.QuarterLabel, 1);
  model.Apply();
  EXPECT_EQ(range.date_scale, 7);
  EXPECT_EQ(range.YearLabel, 5);
  EXPECT_EQ(range.QuarterLabel, 3);
  EXPECT_EQ(model.LabelTexts(3), (std::vector<std::wstring>{L"#596", L"#597", L"#598"}));
  TimescaleModel none(nullptr, IdText);
  EXPECT_FALSE(none.HasRange());
  none.Apply();
}

// --- Calendar viewer ---

class CalendarModelTest : public ::testing::Test {
 protected:
  CalendarModelTest() : session_(testing::DemoSchedule()) {}
  void SetUp() override { ASSERT_TRUE(session_.loaded()); }
  model::CalendarRecord& Standard() { return *session_.document().FindCalendarByName(L"Standard 5 Day (8h)"); }
  DialogSession session_;
};

TEST_F(CalendarModelTest, TheTypeFiltersTheListAndTheFirstCalendarIsChosen) {
  CalendarModel model(&session_.document(), s_date(2024, 1, 10));
  EXPECT_EQ(model.Names().front(), L"Standard 5 Day (8h)");
  EXPECT_EQ(model.Chosen(), &Standard());
  // Changing the type chooses the first calendar of that type but keeps the year and the day on
  // show.
  model.SetType(2);
  ASSERT_FALSE(model.Names().empty());
  EXPECT_EQ(model.ChosenName(), L"Site 6 Day (10h)");
  EXPECT_EQ(model.ShownYear(), 2024);
  EXPECT_EQ(model.ChosenDate().as_time(), s_date(2024, 1, 10).as_time());
  // No calendar in the schedule has this type. The names and texts are then empty, and 1 January,
  // a holiday in the standard calendar, counts as plain because there is no calendar to judge it
  // by.
  model.SetType(5);
  EXPECT_TRUE(model.Names().empty());
  EXPECT_EQ(model.Chosen(), nullptr);
  EXPECT_EQ(model.ChosenName(), L"");
  EXPECT_EQ(model.BaseName(), L"");
  EXPECT_EQ(model.KindOfDay(s_date(2024, 1, 1)), DayKind::kPlain);
}

TEST_F(CalendarModelTest, DaysAreWorkingNonWorkingOrExceptions) {
  model::CalendarExceptionDay* day = Standard().AddExceptionDay(s_date(2024, 1, 10).as_time());
  // s_hour takes minutes from midnight, so the period runs from 495 to 720, a quarter past eight
  // to noon. The half-hour checks further down turn on its start lying inside a half hour.
  day->AddWorkPeriod(s_hour(8 * 60 + 15), s_hour(12 * 60));
  Standard().PrepareWorkingTime();
  CalendarModel model(&session_.document(), s_date(2024, 1, 10));
  EXPECT_EQ(model.KindOfDay(s_date(2024, 1, 1)), DayKind::kNonWorking);  // a holiday
  EXPECT_EQ(model.KindOfDay(s_date(2024, 1, 6)), DayKind::kNonWorking);  // a Saturday
  EXPECT_EQ(model.KindOfDay(s_date(2024, 1, 9)), DayKind::kWorking);
  EXPECT_EQ(model.KindOfDay(s_date(2024, 1, 10)), DayKind::kException);
  // The day panel shows the exception, the work week the weekly pattern.
  const auto periods = model.PeriodsOfChosenDate();
  ASSERT_EQ(periods.size(), 1u);
  // The period enters 8:00 to 8:30 midway, so that half hour does not count as worked, and 8:30 is
  // the first that does. The end is exclusive: 11:30 counts and 12:00 does not.
  EXPECT_FALSE(CalendarModel::IsHalfHourWorked(periods, 8, 0));
  EXPECT_TRUE(CalendarModel::IsHalfHourWorked(periods, 8, 1));
  EXPECT_TRUE(CalendarModel::IsHalfHourWorked(periods, 11, 1));
  EXPECT_FALSE(CalendarModel::IsHalfHourWorked(periods, 12, 0));
  const auto week = CalendarModel::PeriodsOfWeekday(Standard(), 4);
  EXPECT_TRUE(CalendarModel::IsHalfHourWorked(week, 8, 0));
  EXPECT_TRUE(CalendarModel::IsHalfHourWorked(week, 16, 1));
  EXPECT_FALSE(CalendarModel::IsHalfHourWorked(week, 12, 0));
  EXPECT_EQ(CalendarModel::HourCounts(Standard()), (std::array<std::wstring, 4>{L"8.0", L"40.0", L"168.0", L"2080.0"}));
}

TEST_F(CalendarModelTest, TheDayPanelLeavesTheFirstHalfOfEightGreyForAPeriodFromAQuarterPast) {
  const std::vector<model::WorkPeriod> periods{model::WorkPeriod::Create(s_hour(8 * 60 + 15), s_hour(12 * 60))};
  platform::draw::RecordingSurface surface;
  const DeviceRect area{0, 0, 200, 600};
  DrawDayHours(surface, area, 40, periods, L"Hours");
  // Finds what was painted in a cell by its exact rectangle and returns the first fill recorded
  // there. The odd colour at the end stands for no such rectangle, so a cell that was not filled
  // fails the comparison.
  auto fill_of = [&](const DeviceRect& cell) {
    for (const auto& p : surface.Primitives())
      if (p.kind == platform::draw::RecordedPrimitive::Kind::kFillRect && p.rect == cell) return *p.fill;
    return RgbaColour{1, 2, 3, 4};
  };
  EXPECT_EQ(fill_of(DayHourCell(area, 40, 8, 0)), kNonWorkingColour);
  EXPECT_EQ(fill_of(DayHourCell(area, 40, 8, 1)), kWorkingColour);
  EXPECT_EQ(fill_of(DayHourCell(area, 40, 11, 1)), kWorkingColour);
  EXPECT_EQ(fill_of(DayHourCell(area, 40, 12, 0)), kNonWorkingColour);
  // Columns and rows as the panel lays them out.
  EXPECT_EQ(DayHourCell(area, 40, 0, 0), (DeviceRect{19, 60, 106, 60 + (600 - 80) / 24 - 2}));
  // The first half hour ends at 106 and the second starts at 108, which leaves a gap of two
  // between them. Rows are 520 / 24 = 21 high in whole numbers, and the cell above takes 19 of
  // that, from 60 to 79.
  EXPECT_EQ(DayHourCell(area, 40, 0, 1).left, 108);
}

TEST(CalendarWeekRows, FollowTheWeekdayOfTheFirst) {
  // June 2024 begins on a Saturday and has 30 days; March 2025 also begins
  // on a Saturday and has 31; February 2026 begins on a Sunday.
  EXPECT_EQ(CalendarModel::WeekRowOfMonth(2024, 6, 1), 1);
  // Weeks start on Sunday, so a first on a Saturday has six places before it. The 30th then has 6
  // + 29 = 35 places before it, which is five full weeks, and it opens row 6.
  EXPECT_EQ(CalendarModel::WeekRowOfMonth(2025, 3, 30), 6);
  EXPECT_EQ(CalendarModel::WeekRowOfMonth(2025, 3, 31), 6);
  EXPECT_EQ(CalendarModel::WeekRowOfMonth(2026, 2, 1), 1);
  EXPECT_EQ(CalendarModel::WeekRowOfMonth(2026, 2, 28), 4);
}

TEST(CalendarNavigation, WrapsTheYearAndStaysInsideTheYearsItCovers) {
  CalendarModel model(nullptr, s_date(2024, 1, 17));
  // Going back from January also takes the year down, and the chosen day moves from the 17th to
  // the 1st.
  model.ShowPreviousMonth();
  EXPECT_EQ(model.ShownYear(), 2023);
  EXPECT_EQ(model.ShownMonth(), 12);
  EXPECT_EQ(model.ChosenDate().as_time(), s_date(2023, 12, 1).as_time());
  model.ShowNextMonth();
  model.ShowNextMonth();
  EXPECT_EQ(model.ShownMonth(), 2);
  EXPECT_EQ(model.ShownYear(), 2024);

  CalendarModel first(nullptr, s_date(1971, 1, 5));
  first.ShowPreviousMonth();
  EXPECT_EQ(first.ShownYear(), 1971);
  EXPECT_EQ(first.ShownMonth(), 1);
  CalendarModel last(nullptr, s_date(2100, 12, 5));
  last.ShowNextMonth();
  EXPECT_EQ(last.ShownYear(), 2100);
  EXPECT_EQ(last.ShownMonth(), 12);
  // A date before the first covered year opens on January 1971, not on June of that year: the
  // month is moved along with the year.
  CalendarModel early(nullptr, s_date(1970, 6, 5));
  EXPECT_EQ(early.ShownYear(), 1971);
  EXPECT_EQ(early.ShownMonth(), 1);
}

TEST(CalendarDrawing, TheMonthGridPlacesTheDaysByWeekRow) {
  CalendarModel model(nullptr, s_date(2025, 3, 4));
  platform::draw::RecordingSurface surface;
  const MonthGridLayout layout = DrawMonthGrid(surface, {10, 20, 290, 340}, model);
  ASSERT_EQ(layout.days.size(), 31u);
  // The area is 280 wide and 320 high, which gives seven columns and eight rows of 40 each. Two
  // rows lie above the days, so week row 1 starts at 20 + 80 = 100, and Saturday, the seventh
  // column, at 10 + 240 = 250.
  EXPECT_EQ(layout.row_height, 40);
  EXPECT_EQ(layout.previous_box, (DeviceRect{10, 20, 70, 60}));
  // The 1st is a Saturday in row 1; the 31st a Monday in row 6.
  EXPECT_EQ(layout.days[0].second, (DeviceRect{250, 100, 290, 140}));
  EXPECT_EQ(layout.days[30].second, (DeviceRect{50, 300, 90, 340}));
}

// --- Financial periods ---

TEST(FinancialPeriods, ShowNameAndDatesByTheDateSettings) {
  DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  EXPECT_TRUE(FinancialPeriodRows(&session.document()).empty());
  auto& list = session.document().findates_list;
  list.push_back(std::make_unique<model::FinancialPeriodRecord>());
  list.back()->fin_dates_name = s_string(L"FY24 P1");
  list.back()->start_date = s_date(2024, 4, 1);
  list.back()->end_date = s_date(2024, 4, 30);
  list.push_back(std::make_unique<model::FinancialPeriodRecord>());
  list.back()->fin_dates_name = s_string(L"Open");
  const auto rows = FinancialPeriodRows(&session.document());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, L"FY24 P1");
  EXPECT_EQ(rows[0].start, L"01-Apr-24");
  EXPECT_EQ(rows[0].finish, L"30-Apr-24");
  // A record whose dates were not set still gets a row, with an empty start.
  EXPECT_EQ(rows[1].start, L"");
  EXPECT_TRUE(FinancialPeriodRows(nullptr).empty());
}

// --- Usage profile options ---

class UsageOptionsTest : public ::testing::Test {
 protected:
  UsageOptionsTest() : session_(testing::DemoSchedule()) {}
  void SetUp() override { ASSERT_TRUE(session_.loaded()); }
  view::Layout& Layout() { return *session_.context.GetCurrentActivityLayout(); }
  DialogSession session_;
};

TEST_F(UsageOptionsTest, ANewLayoutOpensWithPlannedAndActualBarsInUnits) {
  UsageOptionsModel model(&session_.context);
  ASSERT_TRUE(model.HasRecord());
  EXPECT_FALSE(model.costs);
  EXPECT_EQ(model.bars, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(model.curves, (std::array<bool, 4>{}));
  EXPECT_FALSE(model.limit || model.overalloc || model.overtime || model.legend);
  EXPECT_EQ(model.colours[0], (RgbaColour{255, 245, 157, 255}));
}

TEST_F(UsageOptionsTest, TheOptionChoosesTheRecordAndTheOtherIsNeverTouched) {
  // Option 7 makes the model work on by_role. The other tests of this fixture leave the option
  // alone and get by_resource, which has to come out of this Apply unchanged.
  Layout().GetTaskRsrcFilterView()->ResourceUsageProfileOption = 7;
  Layout().GetHistogramSettings()->by_role.planned_color = RgbaColour{1, 2, 3, 9};
  UsageOptionsModel model(&session_.context);
  EXPECT_EQ(model.colours[0], (RgbaColour{1, 2, 3, 9}));
  model.curves[2] = true;
  model.legend = true;
  ASSERT_TRUE(model.Apply());
  const view::HistogramSettings& settings = *Layout().GetHistogramSettings();
  EXPECT_TRUE(settings.by_role.show_remain_cum);
  EXPECT_FALSE(settings.by_resource.show_remain_cum);
  EXPECT_TRUE(settings.Legend);
  // Every colour of the record is opaque after OK.
  EXPECT_EQ(settings.by_role.planned_color, (RgbaColour{1, 2, 3, 255}));
}

TEST_F(UsageOptionsTest, LimitAndOverAllocationFollowUnitsAndEachOther) {
  Layout().GetHistogramSettings()->by_resource.show_costs = true;
  Layout().GetHistogramSettings()->by_resource.show_limit = true;
  Layout().GetHistogramSettings()->by_resource.show_overalloc = true;
  UsageOptionsModel model(&session_.context);
  // Showing costs disables both boxes but leaves their ticks, so returning to units finds them as
  // they were. Over-allocation also needs the limit: clearing the limit unticks it, and setting
  // the limit again enables the box without restoring the tick.
  EXPECT_FALSE(model.LimitEnabled());
  EXPECT_FALSE(model.OverallocEnabled());
  EXPECT_TRUE(model.limit && model.overalloc);
  model.SetCosts(false);
  EXPECT_TRUE(model.OverallocEnabled());
  model.SetLimit(false);
  EXPECT_FALSE(model.overalloc);
  EXPECT_FALSE(model.OverallocEnabled());
  model.SetLimit(true);
  EXPECT_TRUE(model.OverallocEnabled());
  EXPECT_FALSE(model.overalloc);
}

TEST_F(UsageOptionsTest, OkWithoutAnySeriesIsRefusedAndWritesNothing) {
  UsageOptionsModel model(&session_.context);
  model.bars = {};
  // Overtime does not count as a series, so with no bar and no curve Apply returns false. The
  // stored record keeps its old values while the model keeps the edits, which is why one curve is
  // enough for the second Apply to write overtime too.
  model.overtime = true;
  EXPECT_FALSE(model.Apply());
  EXPECT_FALSE(Layout().GetHistogramSettings()->by_resource.show_overtime);
  EXPECT_TRUE(Layout().GetHistogramSettings()->by_resource.show_planned);
  model.curves[3] = true;
  EXPECT_TRUE(model.Apply());
  EXPECT_TRUE(Layout().GetHistogramSettings()->by_resource.show_overtime);
}

// --- Stacked histogram ---

class StackedTest : public ::testing::Test {
 protected:
  StackedTest() : session_(testing::DemoSchedule()) {}
  // The filters that come with the schedule are deleted from the front until none is left, so the
  // loop ends only because each delete shortens the list. Row positions and untitled names in the
  // tests then start from an empty list.
  void SetUp() override {
    ASSERT_TRUE(session_.loaded());
    // Only filters made here.
    while (!session_.context.GetResourceStackedFilters().empty())
      session_.context.DeleteResourceStackedFilter(session_.context.GetResourceStackedFilters().front().get());
  }
  view::Layout& Layout() { return *session_.context.GetCurrentActivityLayout(); }
  view::StackedHistogramSettings& Stacked() { return Layout().GetHistogramSettings()->by_resource_stacked; }
  // Draws that rotate nothing: 6 % 7 + 2 is 8.
  static int NoRotation() { return 6; }
  StackedOptionsModel Model() { return StackedOptionsModel(&session_.context, NoRotation); }
  // Adds `count` filters named F0, F1...
  void AddFilters(int count) {
    StackedOptionsModel model = Model();
    for (int i = 0; i < count; ++i) {
      auto entry = model.MakeNewFilter();
      // The name has to be set before the entry is moved into the model. It is given to the filter
      // itself, and once Apply is done the layout's entry shows it as filter_name.
      entry->filter->SetName(L"F" + std::to_wstring(i));
      model.AddNewFilter(std::move(entry));
    }
    model.Apply();
  }
  std::vector<std::wstring> Shown(const view::StackedHistogramSettings& settings) {
    std::vector<std::wstring> names;
    for (const view::StackedFilter* entry : settings.filter_list) names.push_back(entry->filter_name);
    return names;
  }
  DialogSession session_;
};

TEST_F(StackedTest, NewFiltersAreUntitledAndCycleThroughThePatterns) {
  StackedOptionsModel model(&session_.context, [] { return 3; });
  ASSERT_TRUE(model.HasSettings());
  EXPECT_EQ(model.display, 0);
  EXPECT_EQ(model.show, 2);
  // The new filter is no row until AddNewFilter takes it, and only then does its name count as
  // taken for the next one.
  auto first = model.MakeNewFilter();
  EXPECT_EQ(first->entry->filter_name, L"Untitled Filter");
  EXPECT_EQ(first->entry->pattern, 0);
  EXPECT_EQ(first->entry->colour.red, 255);
  EXPECT_TRUE(first->filter->usable);
  EXPECT_FALSE(first->filter->IdText().empty());
  model.AddNewFilter(std::move(first));
  std::vector<int> indexes{model.PatternIndex(0)};
  for (int i = 0; i < 10; ++i) {
    model.AddNewFilter(model.MakeNewFilter());
    indexes.push_back(model.PatternIndex(model.RowCount() - 1));
  }
  // Ten patterns are handed out in turn, the solid one last, so the eleventh filter starts over at
  // index 0.
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(model.RowAt(9).entry->pattern, view::kSolidHatchStyle);
  EXPECT_EQ(model.RowAt(1).entry->filter_name, L"Untitled Filter_1");
}

TEST_F(StackedTest, UntitledNamesSkipOnlyTakenOnes) {
  StackedOptionsModel model = Model();
  auto numbered = model.MakeNewFilter();
  numbered->filter->SetName(L"Untitled Filter_1");
  model.AddNewFilter(std::move(numbered));
  // A free name is looked for from the plain one upwards. Only _1 is taken here, so the plain name
  // comes back; once that is taken as well, the next free one is _2.
  EXPECT_EQ(model.MakeUntitledFilterName(), L"Untitled Filter");
  model.AddNewFilter(model.MakeNewFilter());
  EXPECT_EQ(model.MakeUntitledFilterName(), L"Untitled Filter_2");
}

TEST_F(StackedTest, OkShowsTheTickedFiltersHereAndKeepsOtherLayoutsWithoutTheDeleted) {
  AddFilters(3);
  EXPECT_EQ(Shown(Stacked()), (std::vector<std::wstring>{L"F0", L"F1", L"F2"}));
  // Another layout showing F0 and F2.
  auto made = view::ActivityLayout::Create(&session_.document());
  made->SetName(L"Other Activities");
  // The layout is moved into the context, so only the returned pointer may be used from here on.
  view::Layout* other = session_.context.AddLayout(DocumentContext::ActivityLayouts, std::move(made));
  auto& other_stacked = other->GetHistogramSettings()->by_resource_stacked;
  other_stacked.filter_list = {Stacked().filter_list[2], Stacked().filter_list[0]};
  {
    StackedOptionsModel model = Model();
    EXPECT_TRUE(model.RowAt(0).ticked);
    model.SetTicked(0, false);
    model.SetTicked(1, false);
  }
  // Dropped without Apply.
  EXPECT_EQ(Shown(Stacked()).size(), 3u);
  StackedOptionsModel model = Model();
  model.SetTicked(0, false);
  model.SetTicked(1, false);
  // Each edit works on the rows as the one before left them. F0, F1, F2 becomes F0, F2, F1, with
  // the cleared tick of F1 moving along, and MoveUp returns the new row, 1. Deleting row 0 then
  // leaves F2 and F1.
  EXPECT_EQ(model.MoveUp(2), 1);     // F2 before F1
  EXPECT_EQ(model.DeleteRow(0), 0);  // F0 goes
  model.display = 1;
  model.Apply();
  EXPECT_EQ(Shown(Stacked()), (std::vector<std::wstring>{L"F2"}));
  // The other layout loses F0 because the filter itself is gone. Unticking is different: F1 leaves
  // this layout's list but is still among the two filters of the context.
  EXPECT_EQ(Shown(other_stacked), (std::vector<std::wstring>{L"F2"}));
  ASSERT_EQ(session_.context.GetResourceStackedFilters().size(), 2u);
  EXPECT_EQ(session_.context.GetResourceStackedFilters()[0]->filter_name, L"F2");
  EXPECT_EQ(Stacked().stacked_histogram_display, 1);
}

TEST_F(StackedTest, AnUnusableFilterCannotBeTickedUnlessItIsTheLongestPath) {
  AddFilters(2);
  session_.context.GetResourceStackedFilters()[0]->filter->usable = false;
  session_.context.GetResourceStackedFilters()[1]->filter->usable = false;
  session_.context.GetResourceStackedFilters()[1]->filter->SetId(L"-48");
  StackedOptionsModel model = Model();
  EXPECT_FALSE(model.IsUsable(0));
  // SetTicked returns a message number when it refuses and 0 when it accepts. Id -48 marks the
  // longest path, which may be ticked although its filter is unusable.
  EXPECT_EQ(model.SetTicked(0, true), kMsgStackedFilterNotUsable);
  EXPECT_FALSE(model.RowAt(0).ticked);
  EXPECT_EQ(model.SetTicked(1, true), 0);
}

TEST_F(StackedTest, PeriodValuesEndWithTheTotalsFoundByPlace) {
  AddFilters(2);
  // A filter that carries the total's name still shows its own values.
  Stacked().filter_list[1]->filter_name = L"Total cumulative";
  const std::wstring a = Stacked().filter_list[0]->filter->IdText();
  const std::wstring b = Stacked().filter_list[1]->filter->IdText();
  Stacked().stacked_histogram_display = 1;
  Stacked().stacked_histogram_show = 0;
  // Values are looked up by filter id: a has 4 in the period and 40 cumulative, b has 2 and no
  // cumulative value, which shows as zero. The totals are passed in, not added up, as 60 is more
  // than 40 + 0.
  PeriodValuesModel model(&session_.context, s_date(2024, 3, 4, 9, 0), {{a, 4}, {b, 2}}, {{a, 40}}, 6, 60);
  ASSERT_EQ(model.Rows().size(), 3u);
  EXPECT_EQ(model.Rows()[1].value, s_unit(2, 0).to_text());
  EXPECT_EQ(model.Rows()[1].cumulative, s_unit(0, 0).to_text());
  EXPECT_EQ(model.Rows()[2].name, L"Total cumulative");
  EXPECT_EQ(model.Rows()[2].value, s_unit(6, 0).to_text());
  EXPECT_EQ(model.Rows()[2].colour, (RgbaColour{0, 0, 0, 255}));
  EXPECT_EQ(model.Rows()[2].hatch, view::kSolidHatchStyle);
  Stacked().stacked_histogram_show = 2;
  Stacked().stacked_histogram_display = 0;
  PeriodValuesModel costs(&session_.context, s_date(2024, 3, 4), {}, {}, 6, 60);
  // With these two settings there is no row for the totals and the values are costs. A filter with
  // no value handed in shows zero.
  ASSERT_EQ(costs.Rows().size(), 2u);
  EXPECT_EQ(costs.Rows()[0].value, s_cost(0).to_text());
}

TEST(PeriodCaption, FollowsTheDateScale) {
  const s_date date(2024, 3, 4, 9, 0);
  EXPECT_EQ(PeriodValuesModel::PeriodCaption(8, date), L"Hour of " + date.format(9) + L", " + date.format(10));
  EXPECT_EQ(PeriodValuesModel::PeriodCaption(4, date), L"Week of " + date.format(9));
  EXPECT_EQ(PeriodValuesModel::PeriodCaption(1, date), L"Quarter of " + date.format(15));
  for (int scale : {7, 9, 10, 11, 12}) EXPECT_EQ(PeriodValuesModel::PeriodCaption(scale, date), L"") << scale;
}

// --- Linear schedule codes ---

class LinearCodesTest : public ::testing::Test {
 protected:
  LinearCodesTest() : session_(testing::DemoLinearSchedule()) {}
  void SetUp() override {
    ASSERT_TRUE(session_.loaded());
    layout_ = session_.context.CreateLinearSchedulingLayout(L"Codes Test");
    ASSERT_NE(layout_, nullptr);
    // The model is built from the context alone, so the new layout has to be the current one for
    // it to be found.
    session_.context.current_layout_names[DocumentContext::LinearSchedulingLayouts] = L"Codes Test";
    ASSERT_FALSE(layout_->GetLinearCodes()->empty());
    view::LinearCode& code = *layout_->GetLinearCodes()->front();
    code.type = 1;
    code.border_color = RgbaColour{9, 9, 9, 255};
    code.start_shape = 5;
  }
  // Reads the list again on every call, since Apply puts other code objects into the layout and a
  // reference kept from before need not belong to it any more.
  view::LinearCode& First() { return *layout_->GetLinearCodes()->front(); }
  view::Layout* layout_ = nullptr;
  DialogSession session_;
};

TEST_F(LinearCodesTest, TypesResetBordersAndShapes) {
  LinearCodesModel model(&session_.context, IdText);
  ASSERT_EQ(model.Selected(), 0);
  EXPECT_TRUE(model.BorderButtonEnabled());
  // A stored shape outside the table shows item 0 and stays.
  EXPECT_EQ(model.StartShapePosition(), 0);
  EXPECT_EQ(model.CodeAt(0)->start_shape, 5);
  // Choosing #609, which takes no border, sets the colour to black, and it stays black when #610
  // enables the button again. The grey on the button is only for show; the code itself holds
  // black.
  model.SetTypeText(0, L"#609");
  EXPECT_EQ(model.CodeAt(0)->type, 0);
  EXPECT_EQ(model.CodeAt(0)->border_color, (RgbaColour{0, 0, 0, 255}));
  EXPECT_FALSE(model.BorderButtonEnabled());
  EXPECT_EQ(model.BorderButtonColour(), (RgbaColour{230, 230, 230, 255}));
  model.SetTypeText(0, L"#610");
  EXPECT_EQ(model.BorderButtonColour(), (RgbaColour{0, 0, 0, 255}));
  // Position 4 of the shape list is stored as 10, so a position must not be taken for a stored
  // shape.
  model.SetStartShape(4);
  EXPECT_EQ(model.CodeAt(0)->start_shape, 10);
  model.SetTypeText(0, L"#612");
  EXPECT_FALSE(model.ShapesEnabled());
  EXPECT_EQ(model.CodeAt(0)->start_shape, 0);
  EXPECT_EQ(model.CodeAt(0)->end_shape, 0);
  model.SetTypeText(0, L"#610");
  EXPECT_TRUE(model.ShapesEnabled());
  EXPECT_EQ(model.StartShapePosition(), 0);
  EXPECT_EQ(model.ParseTypeName(L"unknown"), 0);
}

TEST_F(LinearCodesTest, OnlyApplyReplacesTheLayoutsCodes) {
  {
    LinearCodesModel model(&session_.context, IdText);
    model.SetTypeText(0, L"#611");
    model.SetMainColour(RgbaColour{1, 2, 3, 4});
    model.SetDisplay(0, false);
  }
  EXPECT_EQ(First().type, 1);
  EXPECT_TRUE(First().display);
  LinearCodesModel model(&session_.context, IdText);
  model.SetTypeText(0, L"#611");
  model.SetMainColour(RgbaColour{1, 2, 3, 4});
  model.SetBorderColour(RgbaColour{4, 5, 6, 7});
  model.SetDisplay(0, false);
  const size_t count = layout_->GetLinearCodes()->size();
  model.Apply();
  ASSERT_EQ(layout_->GetLinearCodes()->size(), count);
  EXPECT_EQ(First().type, 2);
  EXPECT_EQ(First().main_color, (RgbaColour{1, 2, 3, 255}));
  EXPECT_EQ(First().border_color, (RgbaColour{4, 5, 6, 255}));
  EXPECT_FALSE(First().display);
  // 5 has no place in the shape list, but as no shape was chosen it is written back as it was.
  EXPECT_EQ(First().start_shape, 5);
  // The layout holds code objects of its own, so later edits in the model cannot reach it without
  // another Apply.
  EXPECT_NE(&First(), model.CodeAt(0));
}

}  // namespace
}  // namespace primavera::dialogs
