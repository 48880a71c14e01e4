// The resource usage profile and the stacked histogram: bucket steps and
// kinds, axis scaling, the visible-row routine, and on the demo the values
// of a chosen bucket against sums over the assignments read the way the
// assignment spreadsheet reads them, limits, the charts' empty cases and
// the histogram's filters, union and double click.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/samples.h"
#include "values/display_settings.h"
#include "views/charts/usage_fixture.h"
#include "views/tables/table_common.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using Kind = RecordedPrimitive::Kind;
using chart_test::Day;
using chart_test::UsageCharts;

// Field numbers for GetSpreadValue. The budgeted fields are the reference for the planned series
// of the profile, the at-completion fields for the stacks of the histogram.
constexpr int32_t kBudgetedUnits = 767, kActualUnits = 763, kRemainingUnits = 768, kBudgetedCost = 752,
                  kAtCompletionUnits = 766, kAtCompletionCost = 751;

// The sum the spreadsheet would show for these assignments in one period.
double SpreadsheetSum(const std::vector<model::AssignmentRecord*>& assignments, int32_t field, const s_date& date,
                      int32_t scale) {
  // A reference worked out without the charts: it asks each assignment for its own value in the
  // period. It adds in double, so its rounding stays well below that of the float values it is
  // compared with, and an empty list gives 0.
  double sum = 0;
  for (model::AssignmentRecord* a : assignments) sum += a->GetSpreadValue(field, date, scale)->as_double();
  return sum;
}

// Counts plain fills only. Hatched fills have a kind of their own and are not included.
size_t CountFills(const std::vector<RecordedPrimitive>& drawn, RgbaColour colour) {
  size_t count = 0;
  for (const auto& p : drawn) count += p.kind == Kind::kFillRect && p.fill == colour;
  return count;
}

// Some kinds snap and others add. Kind 1 goes from 15 October to the start of the next calendar
// quarter, while kind 10 goes three months on, from 1 February to 1 May. Kinds 4 and 12 add seven
// days, 5 and 6 one day, and 9 lands on the first of the same month a year later. Kinds 0 and 7
// return the date unchanged, so a loop that steps by them needs another way to end.
TEST(UsageBuckets, StepsByKind) {
  struct Case {
    int32_t kind;
    s_date from, to;
  } cases[] = {
      {1, Day(2024, 10, 15), Day(2025, 1, 1)}, {10, Day(2024, 2, 1), Day(2024, 5, 1)},
      {2, Day(2024, 12, 31), Day(2025, 1, 1)}, {3, Day(2024, 1, 31), Day(2024, 2, 1)},
      {11, Day(2024, 2, 29), Day(2024, 3, 1)}, {4, Day(2024, 3, 3), Day(2024, 3, 10)},
      {12, Day(2024, 3, 3), Day(2024, 3, 10)}, {5, Day(2024, 3, 3), Day(2024, 3, 4)},
      {6, Day(2024, 2, 28), Day(2024, 2, 29)}, {9, Day(2024, 2, 29), Day(2025, 2, 1)},
      {0, Day(2024, 3, 3), Day(2024, 3, 3)},   {7, Day(2024, 3, 3), Day(2024, 3, 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(StepBucketDate(c.from, c.kind).seconds, c.to.seconds) << c.kind;
  // Kind 8 steps by one hour and needs a time of day, so it stands outside the table of whole
  // days.
  EXPECT_EQ(StepBucketDate(s_date(2024, 3, 3, 10, 0), 8).seconds, s_date(2024, 3, 3, 11, 0).seconds);
}

TEST(UsageBuckets, KindOfTheTimescale) {
  // A missing date range is allowed and gives kind 0.
  EXPECT_EQ(UsageBucketScale(nullptr), 0);
  DateRange range;
  // While the primary dates are shown, the range's own scale is passed through as it is.
  range.date_scale = 5;
  EXPECT_EQ(UsageBucketScale(&range), 5);
  // From here the scale of 5 no longer counts; ordinal_unit alone decides.
  range.show_primary_dates = false;
  // Indexed by ordinal_unit: 2 gives kind 1, 3 gives kind 2 and 4 gives kind 4. The units 0, 1 and
  // 5 give 0, a kind that StepBucketDate does not advance.
  const int32_t expected[] = {0, 0, 1, 2, 4, 0};
  for (int32_t unit = 0; unit <= 5; ++unit) {
    range.ordinal_unit = unit;
    EXPECT_EQ(UsageBucketScale(&range), expected[unit]) << unit;
  }
}

// In these cases the largest value fits into five of the six bands. For 38, a fifth is 7.6, the
// band becomes 8 and the axis 48; for 900, a fifth is 180, the band 200 and the axis 1200. Costs
// use bands of at least 100, so 100 gives 600.
TEST(UsageAxis, ScalesToSixWholeBands) {
  // NaN needs its own case because every ordered comparison with it is false, so a check for
  // values of 0 or less does not catch it. The 3e38 case is finite but close to the largest float,
  // about 3.4e38, and also has to give 0.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float largest;
    bool costs;
    float axis;
  } cases[] = {{7, false, 12},   {90, false, 120}, {900, false, 1200}, {38, false, 48}, {100, true, 600},
               {0, false, 0},    {-5, false, 0},   {nan, false, 0},    {inf, true, 0},  {3e38F, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(ScaleUsageAxisMaximum(c.largest, c.costs), c.axis) << c.largest;
}

// In the unit the labels show, the bands are whole units, tens or hundreds,
// and below six units as fine as the labels' decimals allow.
TEST(UsageAxis, BandsAreRoundInTheUnitShown) {
  // The value is first turned into the unit shown. 42 hours at 8 a day are 5.25 days; a fifth is
  // 1.05, so the band is 2 days and the axis 12 days, or 96 hours. 2 hours are a quarter of a day,
  // and a fifth of that is 0.05: with steps of 0.1 the axis is 0.6 days or 4.8 hours, with steps
  // of 0.01 it is 0.3 days or 2.4 hours.
  struct Case {
    float largest;
    double unit_hours, smallest_step;
    float axis;
  } cases[] = {
      {7, 1, 1, 12},       {38, 1, 1, 48},          {900, 1, 1, 1200},  // hours: as before
      {35, 8, 1, 48},      {42, 8, 1, 96},          {700, 8, 1, 960},  // whole days of 8 hours
      {2, 8, 0.1, 4.8F},   {2, 8, 0.01, 2.4F},      {30, 40, 0.1, 48},  // tenths and hundredths, weeks
      {0.3F, 1, 0, 0.36F}, {100, 8, 1, 144},        {0, 8, 1, 0},
  };
  // Bands of tenths and hundredths are not exact in binary, so this table is compared with a
  // tolerance, unlike the whole numbers above.
  for (const Case& c : cases)
    EXPECT_NEAR(ScaleUsageAxisMaximum(c.largest, false, c.unit_hours, c.smallest_step), c.axis, 1e-4)
        << c.largest << " " << c.unit_hours << " " << c.smallest_step;
  // Money keeps its bands of 100.
  EXPECT_EQ(ScaleUsageAxisMaximum(100, true, 8, 1), 600);
}

// With the default display (days without decimals) the five labels read
// five different whole numbers, whatever hours the busiest bucket holds.
TEST(UsageAxis, LabelsAreDistinctRoundNumbers) {
  // UsageAxisMaximum and UsageValueText get no unit or decimals as arguments, so the display
  // settings have to be the defaults while this test runs.
  ScopedDisplaySettings defaults;
  for (const float largest : {0.5F, 7.0F, 35.0F, 42.0F, 150.0F, 1234.0F}) {
    const float axis = UsageAxisMaximum(largest, false, false);
    // Strictly greater: the busiest bar never touches the top of the axis.
    EXPECT_GT(axis, largest);
    std::vector<std::wstring> labels;
    // The labels stand at one to five sixths of the axis, so each is a whole number of bands.
    for (int k = 1; k <= 5; ++k) labels.push_back(UsageValueText(axis / 6 * static_cast<float>(k), false));
    // The labels rise with k, so comparing each with the one before is enough to find a repeated
    // text.
    for (size_t k = 1; k < labels.size(); ++k) EXPECT_NE(labels[k], labels[k - 1]) << largest;
    for (const std::wstring& label : labels) EXPECT_EQ(label.find(L'.'), std::wstring::npos) << largest;
  }
}

// A list that shows its rows through the visible-row routine.
class TreeList final : public View {
 public:
  // The view gets neither of its two pointers. The test only uses the visible-row routine and the
  // list it fills.
  TreeList() : View(nullptr, nullptr) {}
  ViewKind Kind() const override { return ViewKind::kOther; }
  float GetContentWidth() override { return 0; }
  float GetContentHeight() override { return 0; }
  void Rebuild() override {}
  void Draw(const FloatRect&) override {}
};

// The tree is root > a > a1 > a11, with b as a second child of the root. Here a is itself a root
// row, so it is skipped although its children are listed.
TEST(VisibleRows, CollapsedRowsHideTheirSubtreesAndKeepTheirPositions) {
  RootRow root;
  Row* a = root.AddChild(std::make_unique<RootRow>());  // stands for any row kind below
  // The levels are set by hand so that GetDeepestLevel has known numbers to report.
  a->level = 1;
  Row* a1 = a->AddChild(std::make_unique<StackedHistogramFilterRow>(nullptr));
  a1->level = 2;
  Row* a11 = a1->AddChild(std::make_unique<StackedHistogramFilterRow>(nullptr));
  a11->level = 3;
  Row* b = root.AddChild(std::make_unique<StackedHistogramFilterRow>(nullptr));
  b->level = 1;
  TreeList list;
  list.AppendVisibleRows(root);
  // A root row is never listed, wherever it stands.
  ASSERT_EQ(list.GetVisibleRows()->GetRowCount(), 3u);
  EXPECT_EQ(list.GetVisibleRows()->GetRow(0), a1);
  // Positions count listed rows only: a1 is 0, a11 is 1 and b is 2.
  EXPECT_EQ(a11->position, 1);
  EXPECT_EQ(b->position, 2);
  EXPECT_EQ(list.GetVisibleRows()->GetDeepestLevel(), 3u);
  // A collapsed row stays in the list itself; only what lies below it disappears, which leaves a1
  // and b.
  a1->expanded = false;
  // AppendVisibleRows adds to what is already there, so the list is cleared before each new pass.
  list.GetVisibleRows()->Clear();
  list.AppendVisibleRows(root);
  EXPECT_EQ(list.GetVisibleRows()->GetRowCount(), 2u);
  // A position therefore means something only for a row that is in the list: a11 keeps 1 although
  // the list no longer holds it.
  EXPECT_EQ(a11->position, 1) << "a hidden row keeps its old position";
  // The deepest level falls from 3 to 2, so clearing the list has to reset it too.
  EXPECT_EQ(list.GetVisibleRows()->GetDeepestLevel(), 2u);
  // The root is never listed, yet its expanded flag still counts and hides the whole tree.
  root.expanded = false;
  list.GetVisibleRows()->Clear();
  list.AppendVisibleRows(root);
  EXPECT_EQ(list.GetVisibleRows()->GetRowCount(), 0u);
}

class DemoUsage : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the charts
  // without checking again that the schedule was loaded.
  void SetUp() override { ASSERT_TRUE(charts.loaded); }
  // Built anew for each test, so changes to the layout, the settings or the document do not reach
  // the next one.
  UsageCharts charts{primavera::testing::DemoSchedule()};
};

TEST_F(DemoUsage, ResourceListFollowsTheHierarchyAndSequence) {
  RowList& rows = *charts.by_resource.GetVisibleRows();
  // One row per resource holds only while every row is expanded.
  ASSERT_EQ(rows.GetRowCount(), charts.document.rsrc_list.size());
  // Two neighbouring rows on the same level have the same parent, so only their sequence numbers
  // can be compared. Neighbours on different levels are passed over.
  for (size_t i = 1; i < rows.GetRowCount(); ++i)
    if (rows.GetRow(i)->level == rows.GetRow(i - 1)->level) {
      EXPECT_LE(rows.GetRow(i - 1)->GetResource()->rsrc_seq_num.value, rows.GetRow(i)->GetResource()->rsrc_seq_num.value);
    }
  EXPECT_EQ(charts.by_role.GetVisibleRows()->GetRowCount(), charts.document.roles_list.size());
  EXPECT_GT(charts.by_resource.GetContentWidth(), 0);
  // The header shows the columns' captions.
  std::vector<std::wstring> texts;
  // Texts that start above y 30 belong to the header; the others are row contents.
  for (const auto& p : charts.Paint(charts.by_resource, {0, 0, 600, 200}))
    if (p.kind == Kind::kText && p.rect.top < 30) texts.push_back(p.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Resource ID", L"Resource Name", L"Primary Role"}));
}

TEST_F(DemoUsage, BucketValuesEqualTheSpreadsheetsSumsOverTheResourcesAssignments) {
  charts.ByResource().show_remain = true;
  charts.ByResource().show_planned_cum = true;
  const Row* row = charts.SelectBusiestResource();
  ASSERT_NE(row, nullptr);
  // The chart is painted after the selection and before its buckets and series are read.
  charts.Paint(charts.profile);
  ASSERT_EQ(charts.profile.GetSelectionIndex(), row->position);
  const std::vector<model::AssignmentRecord*>& mine = row->GetResource()->assignments;
  const std::vector<s_date>& buckets = charts.profile.GetMinorUnitDates();
  double running = 0;
  size_t nonzero = 0;
  for (const s_date& d : buckets) {
    const double planned = SpreadsheetSum(mine, kBudgetedUnits, d, 4);
    // Running total of the reference values, against which the planned curve is checked bucket by
    // bucket.
    running += planned;
    nonzero += planned > 0;
    // The tolerance has a fixed part for small values and a relative part for large ones, since a
    // float holds about seven digits. For 400 hours it is 0.001 + 0.004 = 0.005.
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesPlanned, d), planned, 1e-3 + planned * 1e-5) << d.to_text();
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesActual, d), SpreadsheetSum(mine, kActualUnits, d, 4), 1e-3);
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesRemainingEarly, d), SpreadsheetSum(mine, kRemainingUnits, d, 4),
                1e-3);
    // A cumulative series has the number of its plain series plus kSeriesCumulative. It adds up
    // from the first bucket, so rounding errors gather and the tolerance is wider.
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesPlanned + kSeriesCumulative, d), running, 1e-2 + running * 1e-5);
  }
  // Without this, a chart of zeros compared with sums of zeros would pass.
  EXPECT_GT(nonzero, 3u);
  // A date that is not one of the buckets reads as 0.
  EXPECT_EQ(charts.profile.GetSeriesValue(kSeriesPlanned, Day(1999, 1, 1)), 0);
  // The role series stay empty by resource.
  EXPECT_EQ(charts.profile.GetSeriesValue(kSeriesRoleOffset + kSeriesPlanned, buckets[buckets.size() / 2]), 0);
  EXPECT_GT(charts.profile.GetBarAxisMaximum(), 0);
  // Bars and curves are scaled on separate axes. This one is above 0 because the planned curve was
  // switched on at the start.
  EXPECT_GT(charts.profile.GetCurveAxisMaximum(), 0);
  // Bars of the planned colour are drawn.
  EXPECT_GT(CountFills(charts.Paint(charts.profile), charts.ByResource().planned_color), 0u);
}

TEST_F(DemoUsage, CostsAndRolesReadTheirOwnFields) {
  // This switch belongs to the display by resource only. The display by role has its own, so the
  // second half of the test still compares units.
  charts.ByResource().show_costs = true;
  const Row* row = charts.SelectBusiestResource();
  charts.Paint(charts.profile);
  // A reference to the chart's own list, so after the second painting below it shows the buckets
  // of that painting.
  const std::vector<s_date>& buckets = charts.profile.GetMinorUnitDates();
  double total = 0;
  for (const s_date& d : buckets) {
    const double cost = SpreadsheetSum(row->GetResource()->assignments, kBudgetedCost, d, 4);
    total += cost;
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesPlanned, d), cost, 0.01 + cost * 1e-5);
  }
  EXPECT_GT(total, 0);
  // Six bands of a whole multiple of 100 make a multiple of 600. The remainder can be compared
  // exactly because whole numbers of this size are exact in a float.
  EXPECT_EQ(std::fmod(charts.profile.GetBarAxisMaximum(), 600.0F), 0);

  // By role: every assignment of the document with that role.
  charts.layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption = 7;
  const Row* role = charts.Select(charts.by_role, [](Row& r) { return r.GetRole()->role_short_name.text == L"JRN"; });
  ASSERT_NE(role, nullptr);
  charts.Paint(charts.profile);
  std::vector<model::AssignmentRecord*> with_role;
  // An assignment may have no role, so the null flag is checked before the number is compared.
  for (const auto& a : charts.document.taskrsrc_list)
    if (!a->role_id.is_null && a->role_id.value == role->GetRole()->role_id.value) with_role.push_back(a.get());
  ASSERT_FALSE(with_role.empty());
  for (const s_date& d : buckets)
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesRoleOffset + kSeriesPlanned, d),
                SpreadsheetSum(with_role, kBudgetedUnits, d, 4), 1e-3);
  // Switching to roles must empty the series by resource, or old bars would remain under the new
  // ones.
  EXPECT_EQ(charts.profile.GetSeriesValue(kSeriesPlanned, buckets[buckets.size() / 2]), 0) << "cleared";
}

TEST_F(DemoUsage, LimitsAreTheCalendarsWorkingHoursAtTheRate) {
  charts.ByResource().show_limit = true;
  const Row* row = charts.SelectBusiestResource();
  charts.Paint(charts.profile);
  const model::ResourceRecord& resource = *row->GetResource();
  // The calendar is used in the loop below, so a resource without one has to end the test here.
  ASSERT_NE(resource.calendar, nullptr);
  const double rate = resource.GetCurrentRate()->max_qty_per_hr.value;
  float largest = 0;
  for (const s_date& d : charts.profile.GetMinorUnitDates()) {
    // Working minutes in the bucket times units per hour, divided by 60. 2,400 minutes at a rate
    // of 2 give a limit of 80 hours.
    const double hours = resource.calendar->GetWorkingMinutes(d, StepBucketDate(d, 4)) * rate / 60;
    largest = std::max(largest, static_cast<float>(hours));
    EXPECT_NEAR(charts.profile.GetSeriesValue(kSeriesLimit, d), hours, 1e-3);
  }
  // At least, and not equal: the bars share this axis and may be higher than the limit.
  EXPECT_GE(charts.profile.GetBarAxisMaximum(), ScaleUsageAxisMaximum(largest, false));
  // The limit line is drawn in black, two pixels wide.
  size_t limit_lines = 0;
  for (const auto& p : charts.Paint(charts.profile))
    limit_lines += p.kind == Kind::kPolyline && p.pen && p.pen->colour == ColourBlack() && p.pen->width == 2;
  EXPECT_GT(limit_lines, 0u);
}

TEST_F(DemoUsage, EmptyCasesDrawAnEmptyChart) {
  // No selection: no bars, no labels.
  for (size_t i = 0; i < charts.by_resource.GetVisibleRows()->GetRowCount(); ++i)
    charts.by_resource.GetVisibleRows()->GetRow(i)->selected = false;
  EXPECT_EQ(CountFills(charts.Paint(charts.profile), charts.ByResource().planned_color), 0u);
  EXPECT_EQ(charts.profile.GetBarAxisMaximum(), 0);
  // A resource without assignments: zeros and an axis of 0.
  model::ResourceRecord* idle = charts.document.CreateResource();
  // The record is made by hand after the charts were set up, so its document pointer has to be set
  // here.
  idle->document = &charts.document;
  idle->rsrc_short_name = s_string(L"IDLE");
  // The list was filled before IDLE existed. Taking the layout away and giving it back makes the
  // list build its rows again, so that the selection below can find the new resource.
  charts.by_resource.SetLayout(nullptr);
  charts.by_resource.SetLayout(charts.layout.get());
  ASSERT_NE(charts.Select(charts.by_resource, [](Row& r) { return r.GetResource()->rsrc_short_name.text == L"IDLE"; }),
            nullptr);
  charts.Paint(charts.profile);
  EXPECT_EQ(charts.profile.GetBarAxisMaximum(), 0);
  // The buckets exist even when the resource has nothing to show; their values are simply 0.
  EXPECT_EQ(charts.profile.GetSeriesValue(kSeriesPlanned, charts.profile.GetMinorUnitDates().front()), 0);
  // Buckets of no width and a pane of no height.
  charts.SelectBusiestResource();
  charts.layout->GetDateRange()->cell_width = 0;
  EXPECT_EQ(CountFills(charts.Paint(charts.profile), charts.ByResource().planned_color), 0u);
  // Nothing is checked here except that painting into a pane without height returns.
  charts.Paint(charts.profile, {0, 0, 800, 0});
  // A financial scale shows only the message.
  charts.layout->GetDateRange()->date_scale = 10;
  const auto drawn = charts.Paint(charts.profile);
  // The single primitive is the message itself. The count has to hold before the first element is
  // read.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].fill, ColourGrey200());
}

TEST_F(DemoUsage, OvertimeSplitsTheActualBarAndTheLegendSaysSo) {
  HistogramDisplay& d = charts.ByResource();
  d.show_overtime = true;
  charts.layout->GetHistogramSettings()->Legend = true;
  charts.SelectBusiestResource();
  const auto drawn = charts.Paint(charts.profile);
  std::vector<std::wstring> texts;
  for (const auto& p : drawn)
    if (p.kind == Kind::kText) texts.push_back(p.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Actual Regular Units"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Actual Overtime Units"), texts.end());
  // No limit line is switched on in this test, so the legend must not name one.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Limit"), texts.end());
  // The two parts must add up in every bucket, or the split bar would differ in height from the
  // plain one.
  for (const s_date& b : charts.profile.GetMinorUnitDates())
    EXPECT_FLOAT_EQ(charts.profile.GetSeriesValue(kSeriesActual, b),
                    charts.profile.GetSeriesValue(kSeriesActualRegular, b) +
                        charts.profile.GetSeriesValue(kSeriesActualOvertime, b));
  d.show_costs = true;
  // The legend height is read straight after Rebuild, without a painting in between.
  charts.profile.Rebuild();
  // Four lines of 15 for the three entries, so 60 at a table zoom of 1.
  EXPECT_EQ(charts.profile.GetLegendHeight(), 4 * 15 * TableZoom()) << "planned, regular, overtime";
}

// --- Stacked histogram ---

class DemoHistogram : public DemoUsage {
 protected:
  // The chart is given a plain pointer to the entry. Moving the wrapper into owned does not move
  // the entry, so that pointer stays valid.
  void Add(chart_test::OwnedStackedFilter made) {
    charts.Stacked().AddFilter(made.entry.get());
    owned.push_back(std::move(made));
  }
  // Keeps the entries alive for the test, since the chart does not own what AddFilter was given.
  std::vector<chart_test::OwnedStackedFilter> owned;
};

// Every crew resource also passes the filter for all, and this overlap is what tells a stack from
// a union. If a bucket holds 40 hours for the crews and 100 for all, the stack is 140 and the
// union 100.
TEST_F(DemoHistogram, StacksAreSumsOverTheFilteredResourcesAndTheUnionCountsEachOnce) {
  Add(chart_test::MakeStackedFilter(L"Crews", L"-21", MakeColour(200, 0, 0), 5, L"R"));  // CARP, IRON, ...
  Add(chart_test::MakeStackedFilter(L"All", L"-22", MakeColour(0, 0, 200), 100, L""));
  Add(chart_test::MakeStackedFilter(L"Gone", L"-23", MakeColour(0, 200, 0), 9, L"", false));
  // Display 1 reads units and display 0 costs; the end of the test goes through the other values.
  charts.Stacked().stacked_histogram_display = 1;
  charts.Stacked().stacked_histogram_show = 0;
  // Changes to the filters and the display reach the histogram through this call.
  charts.filters.RefreshChart();
  RUPStackedHistogramView& h = charts.histogram;
  std::vector<model::AssignmentRecord*> crews, all;
  for (const auto& r : charts.document.rsrc_list) {
    // Repeats the condition of the first filter by hand, so the expected sums do not depend on the
    // filter code.
    const bool crew = r->rsrc_short_name.text.find(L'R') != std::wstring::npos;
    for (model::AssignmentRecord* a : r->assignments) {
      all.push_back(a);
      if (crew) crews.push_back(a);
    }
  }
  double union_running = 0;
  for (const s_date& d : h.GetMinorUnitDates()) {
    const double c = SpreadsheetSum(crews, kAtCompletionUnits, d, 4), a = SpreadsheetSum(all, kAtCompletionUnits, d, 4);
    union_running += a;
    EXPECT_NEAR(h.GetBucketValue(d, L"-21"), c, 1e-2 + c * 1e-5);
    EXPECT_NEAR(h.GetBucketValue(d, L"-22"), a, 1e-2 + a * 1e-5);
    EXPECT_EQ(h.GetBucketValue(d, L""), 0) << "no definition: nothing";
    EXPECT_NEAR(h.GetStackTotal(d), a + c, 1e-2 + a * 1e-5);
    EXPECT_NEAR(h.GetUnionTotal(d), a, 1e-2 + a * 1e-5) << "each resource once";
    EXPECT_GE(a, c);
    EXPECT_NEAR(h.GetUnionCumulative(d), union_running, 0.1 + union_running * 1e-5);
  }
  EXPECT_GT(h.GetValueMaximum(), 0);
  // The curve never falls because no bucket is negative, so its maximum is the total after the
  // last bucket.
  EXPECT_NEAR(h.GetCumulativeMaximum(), union_running, 0.1 + union_running * 1e-5);
  // The legend: filters whose criteria are empty are no entry, one without a
  // definition is drawn greyed; then "Total cumulative".
  std::vector<std::wstring> names;
  // The grey fill of the text is what marks an entry without a definition, so it is added to the
  // name for the comparison.
  for (const auto& p : charts.Paint(charts.filters))
    if (p.kind == Kind::kText) names.push_back(p.text + (p.fill == ColourGrey200() ? L" (grey)" : L""));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"By Resource", L"Crews", L"Gone (grey)", L"Total cumulative"}));
  // Costs read field 751.
  charts.Stacked().stacked_histogram_display = 0;
  charts.filters.RefreshChart();
  // A reference into the list of buckets, so it is used before the chart is refreshed again.
  const s_date& mid = h.GetMinorUnitDates()[h.GetMinorUnitDates().size() / 2];
  EXPECT_NEAR(h.GetBucketValue(mid, L"-22"), SpreadsheetSum(all, kAtCompletionCost, mid, 4), 0.05);
  // Any other display counts nothing.
  charts.Stacked().stacked_histogram_display = 2;
  charts.filters.RefreshChart();
  EXPECT_EQ(h.GetValueMaximum(), 0);
}

TEST_F(DemoHistogram, OnlyListedActivitiesCount) {
  // This filter lets every resource through, so a maximum of 0 at the end can only come from the
  // empty table.
  Add(chart_test::MakeStackedFilter(L"All", L"-22", MakeColour(0, 0, 200), 100, L""));
  charts.Stacked().stacked_histogram_display = 1;
  // The table lists nothing: nothing counts.
  for (auto& child : charts.partner.root->children) child->expanded = false;
  charts.partner.root->children.clear();
  // The table has to drop its rows before the chart is refreshed, because the chart counts what
  // the table lists at that moment.
  charts.partner.Rebuild();
  charts.filters.RefreshChart();
  EXPECT_EQ(charts.histogram.GetValueMaximum(), 0);
}

TEST_F(DemoHistogram, ADoubleClickSelectsTheBucketAndOutsideKeepsTheLastOne) {
  Add(chart_test::MakeStackedFilter(L"All", L"-22", MakeColour(0, 0, 200), 100, L""));
  charts.Stacked().stacked_histogram_display = 1;
  charts.filters.RefreshChart();
  RUPStackedHistogramView& h = charts.histogram;
  charts.Paint(h);
  const float B = h.BucketWidth();
  // Bucket 3 covers x from 3 to 4 bucket widths, so one unit past its left edge is inside it.
  EXPECT_TRUE(h.OnLButtonDblClk(0, {B * 3 + 1, 50}));
  EXPECT_EQ(h.GetSelectedIndex(), 3);
  // Copied, so the comparison after the second double click does not depend on the chart's own
  // list.
  const s_date date = h.GetMinorUnitDates()[3];
  EXPECT_EQ(h.GetSelectedDate().seconds, date.seconds);
  EXPECT_EQ(h.GetSelectedValues().at(L"-22"), h.GetBucketValue(date, L"-22"));
  EXPECT_EQ(h.GetSelectedCumulativeValues().at(L"-22"), h.GetBucketCumulative(date, L"-22"));
  // The call still reports the click as handled, although there is no bucket at that place.
  EXPECT_TRUE(h.OnLButtonDblClk(0, {B * 100000, 50}));
  EXPECT_EQ(h.GetSelectedDate().seconds, date.seconds) << "beyond the buckets: the last selection stays";
  // The selected bucket is marked in the band on screen.
  EXPECT_FALSE(h.OnLButtonDown(0, {B * 2 + 1, 50}));
  size_t marker = 0;
  // The mark may be drawn as a fill or as a line, so both colours are looked at. A primitive may
  // have no pen, which is checked first.
  for (const auto& p : charts.Paint(h)) marker += p.fill == ColourMarkerBlue() || (p.pen && p.pen->colour == ColourMarkerBlue());
  EXPECT_GT(marker, 0u);
}

// No filter is added at all, so neither a hatched stack nor a value may appear even with the units
// display on.
TEST_F(DemoHistogram, NegativeAndEmptyFiltersDrawNothingOfTheirOwn) {
  charts.Stacked().stacked_histogram_display = 1;
  charts.filters.RefreshChart();
  const auto drawn = charts.Paint(charts.histogram);
  for (const auto& p : drawn) EXPECT_NE(p.kind, Kind::kHatchedFill);
  EXPECT_EQ(charts.histogram.GetValueMaximum(), 0);
}

}  // namespace
}  // namespace primavera::view
