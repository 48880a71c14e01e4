// The time axis of the Gantt chart: range, snapping, unit lists, labels and
// the mapping from dates to x.

#include <gtest/gtest.h>

#include "views/charts/gantt_fixture.h"
#include "views/charts/timescale.h"

namespace primavera::view {
namespace {

using chart_test::ChartFixture;
using chart_test::DateTexts;
using chart_test::Day;

// Activities are put into a document through ChartFixture, the scale and extra cells are set, and
// Build turns them into the chart's unit lists, which the tests read back as dates. The minor
// units carry the axis: each adds one cell of width, while a date's x follows its share of the
// seconds between the first and last unit. The major units form the upper tier and may begin left
// of the axis. Settings are read at Build, so each change needs another Build. Labels, ISO weeks,
// cell widths and the overall date range come from free functions that are also tested without
// one.
class TimescaleTest : public ::testing::Test, public ChartFixture {
 protected:
  // Year/Month with one extra cell each side of an activity from mid-March
  // to early May 2024: the months January to June.
  void BuildSpringMonths() {
    Settings().timescale_ExtraCells = 1;
    Timescale().date_scale = 2;
    Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
    Build();
  }
};

TEST_F(TimescaleTest, MonthScaleSnapsToWholeMonthsAndYears) {
  Settings().timescale_ExtraCells = 1;
  Timescale().date_scale = 2;
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  Build();
  EXPECT_EQ(DateTexts(gantt.GetMinorUnitDates()),
            (std::vector<std::wstring>{L"2024-01-01", L"2024-02-01", L"2024-03-01", L"2024-04-01", L"2024-05-01",
                                       L"2024-06-01"}));
  // The list closes with the first year start beyond the last month, so the upper cell of 2024 has
  // an end.
  EXPECT_EQ(DateTexts(gantt.GetMajorUnitDates()), (std::vector<std::wstring>{L"2024-01-01", L"2025-01-01"}));
  EXPECT_EQ(gantt.GetFirstUnitDate().seconds, Day(2024, 1, 1).seconds);
  EXPECT_EQ(gantt.GetLastUnitDate().seconds, Day(2024, 6, 1).seconds);
}

TEST_F(TimescaleTest, FirstMinorDateMapsToZeroAndLastToOneCellShortOfTheWidth) {
  BuildSpringMonths();
  const auto minor = gantt.GetMinorUnitDates();
  const float cell = Timescale().cell_width;
  // Six units take six cells, but only five lie between the first and last start, which is why the
  // last unit sits one cell short of the width.
  EXPECT_FLOAT_EQ(gantt.GetContentWidth(), cell * 6);
  EXPECT_FLOAT_EQ(gantt.DateToX(minor.front()), 0);
  EXPECT_FLOAT_EQ(gantt.DateToX(minor.back()), gantt.GetContentWidth() - cell);
  // Months of unequal length start at their proportional place: January
  // is longer than the average month of the span.
  EXPECT_GT(gantt.DateToX(minor[1]), cell);
  // January to June spans 152 days over five cells, 30.4 days each. February starts after 31 days,
  // at 1.02 cells, and March after 60 days, at 1.97.
  EXPECT_LT(gantt.DateToX(minor[2]), 2 * cell);
}

// The date at an x is the one placed there, to the second, on months of
// unequal length and past the last unit; nothing without units.
TEST_F(TimescaleTest, XToDateGivesBackTheDatePlacedThere) {
  BuildSpringMonths();
  for (const s_date& date : {Day(2024, 1, 1), Day(2024, 2, 29), s_date(Day(2024, 4, 17).seconds + 13 * 3600 + 7),
                            Day(2024, 8, 1)}) {
    SCOPED_TRACE(date.seconds);
    // x is a float, so the way there and back loses some seconds; a minute is allowed.
    EXPECT_NEAR(static_cast<double>(gantt.XToDate(gantt.DateToX(date)).seconds), static_cast<double>(date.seconds),
                60);
  }
  EXPECT_FALSE(gantt.XToDate(0).is_null);
  EXPECT_EQ(gantt.XToDate(0).seconds, gantt.GetMinorUnitDates().front().seconds);
  // One unit, or two on the same date, spans no time, so no x can be turned into a date and the
  // result is null.
  EXPECT_TRUE(UnitsXToDate({Day(2024, 1, 1)}, 50, 10).is_null);
  EXPECT_TRUE(UnitsXToDate({Day(2024, 1, 1), Day(2024, 1, 1)}, 50, 10).is_null);
}

// The units in view are found where their cells lie: a month longer than
// the average holds the pane's left edge one cell in, where counting whole
// cells would start at the month after it.
TEST_F(TimescaleTest, TheUnitCutByThePanesLeftEdgeIsInView) {
  BuildSpringMonths();
  const auto minor = gantt.GetMinorUnitDates();
  const float cell = Timescale().cell_width;
  // The search gets each unit's true position through this callback, since unequal months do not
  // start at whole multiples of the cell width.
  const auto x_of = [&](const s_date& d) { return gantt.DateToX(d); };
  // The next check tells the two ways of counting apart only if January is wider than a cell. With
  // a cell of 50, February starts near 51, so pixel 50 is still January.
  ASSERT_GT(gantt.DateToX(minor[1]), cell);
  EXPECT_EQ(FindUnitsInView(minor, cell, cell + 120, cell, x_of).first, 0u) << "January still shows";
  const float march = gantt.DateToX(minor[2]);
  // Cases: left and right edge, first and last unit in view; none as 1, 0.
  const struct {
    // The left edge is included and the right edge is not: -40 to 0 finds nothing although the
    // first cell starts at 0.
    float left, right;
    size_t first, last;
  } cases[] = {
      {0, 1, 0, 0},                                        // the first cell's first pixel
      {march, march + 1, 2, 2},                            // a cell's own start belongs to it
      {march - 1, march + 1, 1, 2},                        // one pixel each side of a boundary
      {0, 10 * cell, 0, minor.size() - 1},                 // more than the whole axis
      {gantt.GetContentWidth() - 1, 20 * cell, minor.size() - 1, minor.size() - 1},  // the last cell's end
      {gantt.GetContentWidth(), 20 * cell, 1, 0},          // past the last cell
      {-40, 0, 1, 0},                                      // before the first
      {march, march, 1, 0},                                // no width
  };
  for (const auto& c : cases) {
    // The last unit has no following start to end it, so its end comes from the cell width passed
    // in; one pixel before the content width still belongs to it.
    const UnitsInView view = FindUnitsInView(minor, c.left, c.right, cell, x_of);
    EXPECT_EQ(view.first, c.first) << c.left << " to " << c.right;
    EXPECT_EQ(view.last, c.last) << c.left << " to " << c.right;
  }
  EXPECT_TRUE(FindUnitsInView({}, 0, 100, cell, x_of).Empty());
}

TEST_F(TimescaleTest, WeekNumbersStartOnMondayAndDayNumbersOnSunday) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 4;
  Activity(L"A", Day(2021, 1, 6), Day(2021, 2, 20));
  Build();
  auto minor = gantt.GetMinorUnitDates();
  ASSERT_FALSE(minor.empty());
  // 6 January 2021 is a Wednesday; the Sunday before it is the 3rd, and with week numbers on, the
  // Monday before it is the 4th.
  EXPECT_EQ(minor.front().seconds, Day(2021, 1, 3).seconds);
  EXPECT_EQ(FormatTimescaleLabel(&document, minor.front(), 4, true), L"03");

  Timescale().timescale_type = 1;
  Build();
  // The list is fetched again because the earlier one was taken before the second Build.
  minor = gantt.GetMinorUnitDates();
  EXPECT_EQ(minor.front().seconds, Day(2021, 1, 4).seconds);
  EXPECT_EQ(FormatWeekTimescaleLabel(minor.front(), 4, true), L"W1");
  for (const s_date& d : minor) EXPECT_EQ(d.get_weekday(), 2);
  // The upper tier still starts on a month start.
  EXPECT_EQ(gantt.GetMajorUnitDates().front().seconds, Day(2021, 1, 1).seconds);
}

TEST_F(TimescaleTest, DayScaleWithWeekNumbersHasMondayWeeksNamedByIsoWeek) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 5;
  Timescale().timescale_type = 1;
  Activity(L"A", Day(2024, 12, 31), Day(2025, 1, 10));
  Build();
  const auto major = gantt.GetMajorUnitDates();
  ASSERT_FALSE(major.empty());
  for (const s_date& d : major) EXPECT_EQ(d.get_weekday(), 2);
  EXPECT_EQ(major.front().seconds, Day(2024, 12, 30).seconds);
  // An ISO week belongs to the year of its Thursday. The Thursday of this week is 2 January 2025,
  // so it is week 1 although its Monday is still in December 2024.
  EXPECT_EQ(FormatWeekTimescaleLabel(major.front(), 5, false), L"Week #1 (Dec 30 2024)");
  EXPECT_EQ(FormatWeekTimescaleLabel(Day(2024, 12, 30), 6, true), L"Mon");
  // Scales outside the week-numbered ones give an empty text here.
  EXPECT_EQ(FormatWeekTimescaleLabel(Day(2024, 12, 30), 2, true), L"");
}

TEST_F(TimescaleTest, IsoWeekNumbersAtYearEnds) {
  struct Case {
    s_date date;
    int week;
  };
  // Sunday 3 January 2021 closes the week whose Thursday is 31 December 2020, hence 53; the next
  // day opens week 1. The last case lies before 1970, where the weekday arithmetic has to hold as
  // well.
  const Case cases[] = {{Day(2021, 1, 3), 53}, {Day(2021, 1, 4), 1},  {Day(2024, 12, 30), 1},
                        {Day(2020, 12, 31), 53}, {Day(2019, 12, 30), 1}, {Day(1969, 12, 31), 1}};
  for (const Case& c : cases) EXPECT_EQ(IsoWeekNumber(c.date), c.week) << chart_test::DateText(c.date);
}

TEST_F(TimescaleTest, HeaderTextsByScale) {
  const s_date d(2024, 8, 5, 14, 0);
  struct Case {
    int32_t scale;
    bool minor;
    const wchar_t* text;
  };
  // Scales 7 and 13 give empty labels: the text function does not fall back to weeks for them,
  // though the unit lists do.
  const Case cases[] = {
      {1, false, L"2024"},      {1, true, L"Q3"},          {2, true, L"Aug"},   {3, false, L"Qtr 3, 2024"},
      {4, false, L"August 2024"}, {4, true, L"05"},          {5, true, L"M"},     {5, false, L"Aug 05"},
      {6, true, L"Mon"},        {8, false, L"Mon Aug 05"}, {8, true, L"14"},    {9, true, L"2024"},
      {10, true, L"Qtr 3, 2024"}, {11, true, L"August 2024"}, {12, true, L"Aug 05"}, {7, true, L""},
      {13, false, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimescaleLabel(&document, d, c.scale, c.minor), c.text) << c.scale;
}

TEST_F(TimescaleTest, FinancialPeriodNamesLabelTheirStartsAndTheLastOfEqualStartsWins) {
  Period(L"P1", Day(2024, 1, 1), Day(2024, 1, 31));
  Period(L"P1 again", Day(2024, 1, 1), Day(2024, 1, 31));
  EXPECT_EQ(FormatTimescaleLabel(&document, Day(2024, 1, 1), 11, false), L"P1 again");
  // A label needs a period that starts on exactly this date; lying inside or after one is not
  // enough. Without a document there are no periods to look up, so the text is empty too.
  EXPECT_EQ(FormatTimescaleLabel(&document, Day(2024, 2, 1), 11, false), L"");
  EXPECT_EQ(FormatTimescaleLabel(nullptr, Day(2024, 1, 1), 11, false), L"");
}

TEST_F(TimescaleTest, OrdinalLabelsByStyle) {
  struct Case {
    int32_t style;
    int32_t number;
    const wchar_t* text;
  };
  const Case cases[] = {{2, 3, L"Q3"},  {3, 3, L"Quarter 3"},  {1, 3, L"3"},
                        {2, -2, L"-Q2"}, {3, -2, L"-Quarter 2"}, {1, -2, L"-2"}};
  // Style 1 is the bare number, 2 a letter before it, 3 the whole word. A minus sign goes in front
  // of the whole label, so -2 becomes -Q2 and not Q-2.
  for (const Case& c : cases) {
    Timescale().QuarterLabel = c.style;
    EXPECT_EQ(FormatOrdinalTimescaleLabel(Timescale(), c.number, 2, true), c.text);
    // The upper tier shows the unit's name, whatever the number and style.
    EXPECT_EQ(FormatOrdinalTimescaleLabel(Timescale(), c.number, 2, false), L"Quarter");
  }
  Timescale().YearLabel = 2;
  EXPECT_EQ(FormatOrdinalTimescaleLabel(Timescale(), 4, 1, true), L"Y4");
  Timescale().MonthLabel = 2;
  EXPECT_EQ(FormatOrdinalTimescaleLabel(Timescale(), 4, 3, true), L"M4");
  Timescale().WeekLabel = 3;
  EXPECT_EQ(FormatOrdinalTimescaleLabel(Timescale(), 4, 4, true), L"Week 4");
  EXPECT_EQ(FormatOrdinalTimescaleLabel(Timescale(), 4, 5, true), L"");
}

TEST_F(TimescaleTest, CellWidthOfCalendarAndOrdinalScales) {
  Timescale().base_cell_width = 40;
  EXPECT_FLOAT_EQ(ComputeTimescaleCellWidth(Timescale()), 40);
  Timescale().show_primary_dates = false;
  // Ordinal units add a fixed amount to the base width, less for smaller units: a quarter takes 40
  // + 300 = 340, and unit 5 adds nothing.
  const float widths[] = {40 + 500, 40 + 300, 40 + 150, 40 + 100, 40};
  for (int32_t unit = 1; unit <= 5; ++unit) {
    Timescale().ordinal_unit = unit;
    EXPECT_FLOAT_EQ(ComputeTimescaleCellWidth(Timescale()), widths[unit - 1]) << unit;
  }
}

// Every scale: the start lands on a unit boundary, the list ascends by one
// step each and ends on the first date after the finish.
TEST_F(TimescaleTest, EveryScaleSnapsAndStepsToBoundaries) {
  Settings().timescale_ExtraCells = 2;
  Activity(L"A", s_date(2024, 2, 14, 9, 30), s_date(2024, 2, 20, 16, 0));
  // Scale 7 is missing because it has no step of its own.
  for (int32_t scale : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
    Timescale().date_scale = scale;
    Build();
    const auto minor = gantt.GetMinorUnitDates();
    ASSERT_GE(minor.size(), 2u) << scale;
    for (size_t i = 1; i < minor.size(); ++i) {
      s_date stepped = minor[i - 1];
      // The step changes its argument in place, so it works on a copy of the previous unit.
      StepTimescaleUnit(stepped, scale, true);
      EXPECT_EQ(stepped.seconds, minor[i].seconds) << scale;
    }
    EXPECT_LE(minor.front().seconds, s_date(2024, 2, 14, 9, 30).seconds) << scale;
    // Strictly later, so the finish falls inside a cell and not on the closing boundary.
    EXPECT_GT(minor.back().seconds, s_date(2024, 2, 20, 16, 0).seconds) << scale;
    EXPECT_EQ(minor.front().get_minute(), 0) << scale;
    // Only scale 8 may start within a day, since it counts hours; 9:30 still has to snap to a full
    // hour.
    if (scale != 8) {
      EXPECT_EQ(minor.front().get_hour(), 0) << scale;
    }
  }
}

TEST_F(TimescaleTest, BaselinesWidenTheRangeAndAddedActivitiesDoNot) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 2;
  model::ActivityRecord* a = Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  // A baseline start counts like an activity's own start: 2 November 2023 beats 15 March 2024 and
  // snaps to 1 November.
  a->primary_baseline.edit().base_start_date = Day(2023, 11, 2);
  // This span is wider at both ends, so either expected date would change if the flag were
  // ignored.
  Activity(L"added", Day(2020, 1, 1), Day(2030, 1, 1))->added_in_progress_update = true;
  Build();
  EXPECT_EQ(gantt.GetFirstUnitDate().seconds, Day(2023, 11, 1).seconds);
  EXPECT_EQ(gantt.GetLastUnitDate().seconds, Day(2024, 6, 1).seconds);
}

// A large schedule is walked in ranges side by side; the ends found in the
// first and the last range, and an added activity in the middle, count as
// in a small one.
TEST_F(TimescaleTest, ALargeScheduleFindsItsEndsInEveryRange) {
  constexpr int kCount = 20'000;
  for (int k = 0; k < kCount; ++k) Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  auto& list = document.task_list;
  // Each end is hidden where a split walk could lose it: the latest finish near the front, and
  // only in a baseline, the earliest start in the very last activity.
  list[3]->tertiary_baseline.edit().base_end_date = Day(2026, 2, 1);
  list[kCount - 1]->start_date = Day(2023, 7, 9);
  // A null start in the middle must not win as the earliest date, nor wipe out what the other
  // ranges found.
  list[kCount / 2]->start_date = s_date();
  list[kCount / 2 + 1]->added_in_progress_update = true;
  list[kCount / 2 + 1]->start_date = Day(2001, 1, 1);
  const ActivityDateRange range = GetActivityDateRange(document);
  EXPECT_EQ(range.start.seconds, Day(2023, 7, 9).seconds);
  EXPECT_FALSE(range.start.is_null);
  EXPECT_EQ(range.finish.seconds, Day(2026, 2, 1).seconds);
  // The single-end functions have to agree with the combined walk.
  EXPECT_EQ(GetEarliestActivityStart(document).seconds, range.start.seconds);
  EXPECT_EQ(GetLatestActivityFinish(document).seconds, range.finish.seconds);
}

TEST_F(TimescaleTest, NoActivitiesNoUnitsAndDateToXIsZero) {
  Build();
  EXPECT_TRUE(gantt.GetMinorUnitDates().empty());
  EXPECT_TRUE(gantt.GetMajorUnitDates().empty());
  EXPECT_TRUE(gantt.GetFirstUnitDate().is_null);
  // Without units there is no span to divide by, so every date maps to 0.
  EXPECT_EQ(gantt.DateToX(Day(2024, 1, 1)), 0);
  EXPECT_EQ(gantt.GetContentWidth(), 0);
}

TEST_F(TimescaleTest, WithoutPartnerNothingIsBuilt) {
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  // The document does hold a dated activity, so the empty lists and zero sizes come from the
  // missing partner alone.
  gantt.SetPartner(nullptr);
  gantt.Rebuild();
  EXPECT_TRUE(gantt.GetMinorUnitDates().empty());
  EXPECT_EQ(gantt.GetContentWidth(), 0);
  EXPECT_EQ(gantt.GetContentHeight(), 0);
}

TEST_F(TimescaleTest, ActivitiesWithoutDatesGiveATimescaleOnToday) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 5;
  Activity(L"A", s_date(), s_date());
  Build();
  const auto minor = gantt.GetMinorUnitDates();
  // The range shrinks to today alone, which gives today's unit and the one that closes it.
  ASSERT_EQ(minor.size(), 2u);
  EXPECT_EQ(minor.front().seconds, s_date::make_today().seconds);
}

// Null starts used to pull the range back to 1970; null finishes compared
// as later than every date and kept the unit loop going for ever.
TEST_F(TimescaleTest, NullDatesTakeNoPartInTheRange) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 2;
  Activity(L"no start", s_date(), Day(2024, 4, 2));
  Activity(L"no finish", Day(2024, 3, 15), s_date());
  Activity(L"unreadable", s_date(0), s_date(0));
  Build();
  // The two ends come from different activities: 15 March snaps back to 1 March, and 2 April needs
  // the boundary after it, 1 May. The dates of zero seconds are left out like null ones.
  EXPECT_EQ(DateTexts(gantt.GetMinorUnitDates()),
            (std::vector<std::wstring>{L"2024-03-01", L"2024-04-01", L"2024-05-01"}));
}

TEST_F(TimescaleTest, OnlyAStartKnownGivesTheSnappedStartAlone) {
  Settings().timescale_ExtraCells = 1;
  Timescale().date_scale = 2;
  Activity(L"A", Day(2024, 3, 15), s_date());
  Build();
  // With no finish to step towards, the list stops at its first unit, and a single unit leaves
  // DateToX without a span.
  EXPECT_EQ(DateTexts(gantt.GetMinorUnitDates()), (std::vector<std::wstring>{L"2024-01-01"}));
  EXPECT_EQ(gantt.DateToX(Day(2024, 3, 15)), 0);
}

// A 32-bit difference wraps after about 68 years.
TEST_F(TimescaleTest, DateToXSpansMoreThanSixtyEightYears) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 1;
  // These 91 years are about 2.87 billion seconds, more than the 2.15 billion a signed 32-bit
  // number holds.
  Activity(L"A", Day(1990, 1, 1), Day(2080, 12, 31));
  Build();
  const auto minor = gantt.GetMinorUnitDates();
  const float cell = Timescale().cell_width;
  EXPECT_FLOAT_EQ(gantt.DateToX(minor.back()), gantt.GetContentWidth() - cell);
  // Starting at -1 lets the first unit at x 0 pass the strict comparison; a wrapped difference
  // would break the rise later on.
  float previous = -1;
  for (const s_date& d : minor) {
    EXPECT_GT(gantt.DateToX(d), previous);
    previous = gantt.DateToX(d);
  }
}

// A hand-edited layout may hold any number; stepping by it would never end.
TEST_F(TimescaleTest, ScalesWithoutAStepFallBackToWeeks) {
  Settings().timescale_ExtraCells = 1;
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  Timescale().date_scale = 4;
  Build();
  const auto weekly = chart_test::DateTexts(gantt.GetMinorUnitDates());
  // The upper tier is compared as well, so both tiers have to fall back together.
  const auto weekly_major = chart_test::DateTexts(gantt.GetMajorUnitDates());
  for (int32_t scale : {7, 0, -3, 13, 1000}) {
    Timescale().date_scale = scale;
    Build();
    EXPECT_EQ(DateTexts(gantt.GetMinorUnitDates()), weekly) << scale;
    EXPECT_EQ(DateTexts(gantt.GetMajorUnitDates()), weekly_major) << scale;
  }
  EXPECT_EQ(EffectiveDateScale(7), 4);
  EXPECT_EQ(EffectiveDateScale(12), 12);
}

TEST_F(TimescaleTest, AFarDateCannotMakeMillionsOfCells) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 8;
  Activity(L"A", Day(1975, 1, 1), Day(2024, 1, 1));
  // At one cell an hour, this finish would ask for more than a billion cells. The minor list has
  // to stop at exactly the limit.
  Activity(L"B", Day(2024, 1, 1), s_date(int64_t{4'000'000'000'000}));
  Build();
  EXPECT_EQ(gantt.GetMinorUnitDates().size(), kMaxTimescaleUnits);
  EXPECT_LE(gantt.GetMajorUnitDates().size(), kMaxTimescaleUnits);
}

TEST_F(TimescaleTest, HugeExtraCellsFromTheSettingsFileDoNotHang) {
  // The count does not fit a signed 32-bit number, so it must be neither narrowed to a negative
  // one nor stepped through cell by cell.
  Settings().timescale_ExtraCells = 4'000'000'000u;
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  for (int32_t scale : {1, 4, 8, 9, 12}) {
    Timescale().date_scale = scale;
    Build();
    EXPECT_LE(gantt.GetMinorUnitDates().size(), kMaxTimescaleUnits) << scale;
  }
}

TEST_F(TimescaleTest, FinancialScaleTakesEveryPeriodStartAndTwoDaysAfterTheLast) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 11;
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  Period(L"2020", Day(2020, 1, 1), Day(2020, 12, 31));
  Period(L"2024 H1", Day(2024, 1, 1), Day(2024, 6, 30));
  Build();
  EXPECT_EQ(DateTexts(gantt.GetMajorUnitDates()),
            (std::vector<std::wstring>{L"2020-01-01", L"2024-01-01", L"2024-07-01", L"2024-07-02"}));
  // Date scale 11 starts on the Sunday on or before the start.
  EXPECT_EQ(gantt.GetFirstUnitDate().seconds, Day(2024, 3, 10).seconds);
  // The 2020 period starts before the first unit, so its x is negative and not clamped to 0.
  EXPECT_LT(gantt.DateToX(Day(2020, 1, 1)), 0);
}

TEST_F(TimescaleTest, FinancialScaleWithoutPeriodsHasNoMajorUnits) {
  Timescale().date_scale = 9;
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  Build();
  EXPECT_FALSE(gantt.GetMinorUnitDates().empty());
  // The lower tier needs only the activity dates, while the upper tier and the grid lines take
  // theirs from the periods and stay empty.
  EXPECT_TRUE(gantt.GetMajorUnitDates().empty());
  EXPECT_TRUE(gantt.GetGridLineDates().empty());
}

TEST_F(TimescaleTest, OrdinalScaleSnapsByHalfTheExtraCells) {
  Settings().timescale_ExtraCells = 3;
  Timescale().show_primary_dates = false;
  Timescale().ordinal_unit = 2;
  Activity(L"A", Day(2024, 3, 15), Day(2024, 5, 10));
  Build();
  // One extra cell on each side: quarter start of (2024-03-01 - 90 days).
  EXPECT_EQ(DateTexts(gantt.GetMinorUnitDates()),
            (std::vector<std::wstring>{L"2023-10-01", L"2024-01-01", L"2024-04-01", L"2024-07-01", L"2024-10-01"}));
  EXPECT_TRUE(gantt.GetMajorUnitDates().empty());
  EXPECT_FLOAT_EQ(Timescale().cell_width, 50 + 300);
}

TEST_F(TimescaleTest, GridLinesByTheVerticalScaleSetting) {
  Settings().timescale_ExtraCells = 0;
  Timescale().date_scale = 4;
  Activity(L"A", Day(2024, 3, 13), Day(2024, 4, 17));
  struct Case {
    int setting;
    // Holds just the leading dates, as the grid lines are cut to this length before the
    // comparison; a list that is too short stays short and fails.
    std::vector<std::wstring> first_dates;
  };
  // The first minor date is Sunday 2024-03-10; month lines start at the
  // first month start after it.
  const Case cases[] = {{2, {L"2024-04-01"}},
                        {4, {L"2024-03-10", L"2024-03-17", L"2024-03-24"}},
                        {5, {L"2024-03-10", L"2024-03-11", L"2024-03-12"}},
                        {1, {}},
                        {7, {}}};
  for (const Case& c : cases) {
    // Setting 2 draws lines by month, 4 by week and 5 by day, whatever the date scale of the units
    // is.
    Settings().gridlines_VerticalScale = c.setting;
    Build();
    auto texts = DateTexts(gantt.GetGridLineDates());
    texts.resize(std::min(texts.size(), c.first_dates.size()));
    EXPECT_EQ(texts, c.first_dates) << c.setting;
  }
}

TEST_F(TimescaleTest, DayGridLinesNeverMeetMidnightOnAnHourScaleOffTheHour) {
  Settings().timescale_ExtraCells = 0;
  Settings().gridlines_VerticalScale = 5;
  Timescale().date_scale = 8;
  // The first unit is at 05:00, and whole-day steps from there stay at 05:00. The hour units do
  // include midnights, yet the lines are not picked from them, so the list stays empty.
  Activity(L"A", s_date(2024, 3, 13, 5, 0), s_date(2024, 3, 16, 7, 0));
  Build();
  EXPECT_FALSE(gantt.GetMinorUnitDates().empty());
  EXPECT_TRUE(gantt.GetGridLineDates().empty());
}

}  // namespace
}  // namespace primavera::view
