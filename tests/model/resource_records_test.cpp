// Resources, their rates and assignments: defaults, the order of the rates,
// the rate in effect now and the parent links.

#include <gtest/gtest.h>

#include <vector>

#include "model/records.h"
#include "platform/clock.h"
#include "support/date_settings.h"

namespace primavera::model {
namespace {

using testing::At;

// Keeps the rates, one resource and a fixed clock together, so that the rate in effect does not
// depend on the day the tests run. The clock is declared before the scope that refers to it and is
// destroyed after it.
class ResourceRates : public ::testing::Test {
 protected:
  // A start of 0 leaves the rate undated. The returned pointer stays valid while more rates are
  // added, since the vector moves its unique pointers and not the records.
  ResourceRateRecord* Rate(int64_t start) {
    auto& rate = rates_.emplace_back(std::make_unique<ResourceRateRecord>());
    if (start != 0) rate->start_date = s_date(start);
    return rate.get();
  }

  std::vector<std::unique_ptr<ResourceRateRecord>> rates_;
  ResourceRecord resource_;
  // 15 June 2025, 12:00 local time.
  platform::FixedClock clock_{At(2025, 6, 15, 12, 0)};
  platform::ScopedClock scoped_clock_{clock_};
};

// The rates arrive out of order, with two sharing a start. AddRate inserts them in ascending order
// with the undated one first; SortRates reverses the dates, but mid_a stays ahead of mid_b both
// times.
TEST_F(ResourceRates, AddRateOrdersByStartAndSortRatesPutsTheLatestFirst) {
  ResourceRateRecord* mid_a = Rate(At(2022, 1, 1));
  ResourceRateRecord* late = Rate(At(2030, 1, 1));
  ResourceRateRecord* undated = Rate(0);
  ResourceRateRecord* mid_b = Rate(At(2022, 1, 1));
  ResourceRateRecord* early = Rate(At(2020, 1, 1));
  for (const auto& rate : rates_) resource_.AddRate(rate.get());
  EXPECT_EQ(resource_.rates, (std::vector<ResourceRateRecord*>{undated, early, mid_a, mid_b, late}));
  resource_.SortRates();
  EXPECT_EQ(resource_.rates, (std::vector<ResourceRateRecord*>{late, mid_a, mid_b, early, undated}));
}

// A rate counts as started when its start lies before now plus one hour, and the latest of those
// wins.
TEST_F(ResourceRates, TheCurrentRateIsTheLatestStartedBeforeTheComingHourEnds) {
  ResourceRateRecord* old_rate = Rate(At(2020, 1, 1));
  ResourceRateRecord* future = Rate(At(2030, 1, 1));
  resource_.AddRate(future);
  resource_.AddRate(old_rate);
  // The answer does not depend on whether the list was sorted yet.
  EXPECT_EQ(resource_.GetCurrentRate(), old_rate);
  resource_.SortRates();
  EXPECT_EQ(resource_.GetCurrentRate(), old_rate);
  EXPECT_EQ(resource_.rates.front(), future);

  // At 12:00 the limit is 13:00, so a start at 12:59 already counts. This rate is added after
  // sorting, and the lookup must still find it.
  ResourceRateRecord* soon = Rate(At(2025, 6, 15, 12, 59));
  resource_.AddRate(soon);
  EXPECT_EQ(resource_.GetCurrentRate(), soon);
  // Now the limit is 12:58, one minute short of the new rate, and the older one applies again. The
  // clock is read at each call, so nothing has to be sorted or added anew.
  clock_.Set(At(2025, 6, 15, 11, 58));
  EXPECT_EQ(resource_.GetCurrentRate(), old_rate);
  // Before the first start there is no current rate, and the result is null, not the earliest
  // rate.
  clock_.Set(At(2019, 1, 1));
  EXPECT_EQ(resource_.GetCurrentRate(), nullptr);
}

// Start dates hold wall-clock time. Compared with UTC, the limit would be 10:00 even with the
// extra hour, and the 10:30 rate would be missed.
TEST_F(ResourceRates, StartDatesAreComparedWithTheLocalTime) {
  // 09:00 UTC is 11:00 two hours east: a rate starting at 10:30 wall-clock time has started.
  platform::FixedClock east(At(2025, 6, 15, 9, 0), 2 * 3600);
  platform::ScopedClock scope(east);
  ResourceRateRecord* before = Rate(At(2025, 1, 1));
  ResourceRateRecord* started = Rate(At(2025, 6, 15, 10, 30));
  resource_.AddRate(before);
  resource_.AddRate(started);
  EXPECT_EQ(resource_.GetCurrentRate(), started);
}

// On equal starts the first added must win both before and after sorting, so a later rate replaces
// the current one only when its start is strictly later.
TEST_F(ResourceRates, RatesStartingTogetherGiveTheFirstAddedAndAnUndatedRateCountsAsOld) {
  ResourceRateRecord* first = Rate(At(2021, 1, 1));
  ResourceRateRecord* second = Rate(At(2021, 1, 1));
  resource_.AddRate(first);
  resource_.AddRate(second);
  EXPECT_EQ(resource_.GetCurrentRate(), first);
  resource_.SortRates();
  EXPECT_EQ(resource_.GetCurrentRate(), first);

  // A resource without rates gives null. An undated rate ranks below any started one but still
  // beats a rate that lies in the future.
  ResourceRecord other;
  EXPECT_EQ(other.GetCurrentRate(), nullptr);
  ResourceRateRecord* undated = Rate(0);
  other.AddRate(Rate(At(2040, 1, 1)));
  other.AddRate(undated);
  EXPECT_EQ(other.GetCurrentRate(), undated);
}

// LinkParent walks up from the candidate parent and refuses when it meets the record itself: from
// leaf it goes over middle to top. A refused link changes neither the parent nor the lists of
// children.
TEST(ResourceParents, LinksThatWouldCloseACycleAreRefused) {
  ResourceRecord top, middle, leaf;
  EXPECT_TRUE(middle.LinkParent(&top));
  EXPECT_TRUE(leaf.LinkParent(&middle));
  EXPECT_FALSE(top.LinkParent(&leaf));
  EXPECT_FALSE(top.LinkParent(&top));
  EXPECT_FALSE(top.LinkParent(nullptr));
  EXPECT_EQ(top.parent, nullptr);
  EXPECT_EQ(top.children, std::vector<ResourceRecord*>{&middle});
  EXPECT_EQ(middle.children, std::vector<ResourceRecord*>{&leaf});
  EXPECT_TRUE(leaf.children.empty());
}

// The record c is not part of the loop, so a walk that stopped only at c or at a null parent would
// run forever. The candidate is refused instead.
TEST(ResourceParents, ALoopLeftAboveTheCandidateEndsTheWalk) {
  // Two records pointing at each other by other means: the walk from them ends.
  ResourceRecord a, b, c;
  a.parent = &b;
  b.parent = &a;
  EXPECT_FALSE(c.LinkParent(&a));
  EXPECT_EQ(c.parent, nullptr);
}

// Some fields start with a known value, others as null until they are read. A null flag has the
// value false, so code that must tell "no" from "not read" has to look at is_null.
TEST(ResourceDefaults, AResourceStartsActiveWithTimesheetsAndUnreadSpreadsheetFlags) {
  const ResourceRecord r;
  EXPECT_TRUE(r.rsrc_id.is_null);
  EXPECT_EQ(r.rsrc_seq_num.value, 1);
  EXPECT_FALSE(r.rsrc_seq_num.is_null);
  EXPECT_TRUE(r.timesheet_flag.value && !r.timesheet_flag.is_null);
  EXPECT_TRUE(r.active_flag.value && !r.active_flag.is_null);
  EXPECT_EQ(r.rsrc_type.code, 0);  // labor
  EXPECT_TRUE(r.assigned_flag.is_null && !r.assigned_flag.value);
  EXPECT_TRUE(r.primary_flag.is_null);
  EXPECT_TRUE(r.ot_factor.is_null && r.ot_factor.is_blank);
  EXPECT_TRUE(r.def_qty_per_hr.is_null && r.def_qty_per_hr.is_blank);
  EXPECT_EQ(r.current_rate, nullptr);

  // Null and code 0 together: the code alone does not show whether a type or skill level was read.
  const ResourceRoleRecord role;
  EXPECT_TRUE(role.rsrc_type.is_null);
  EXPECT_TRUE(role.skill_level.is_null);
  EXPECT_EQ(role.skill_level.code, 0);
}

// The codes are compared with those built from their text names, so the test does not depend on
// the numbers behind them. Fields that are read start null and blank, while the type and price
// settings have working defaults.
TEST(AssignmentDefaults, AnUnreadAssignmentHasThePricesAndFlagsOfANewAssignment) {
  const AssignmentRecord a;
  EXPECT_EQ(a.rsrc_type.code, s_resource_type(std::string_view("RT_Labor")).code);
  EXPECT_EQ(a.rate_type.code, s_rate_type(std::string_view("COST_PER_QTY")).code);
  EXPECT_FALSE(a.rate_type.is_null);
  EXPECT_EQ(a.cost_per_qty_source_type.code, s_rate_source(std::string_view("ST_Rsrc")).code);
  EXPECT_TRUE(a.rollup_dates_flag.value);
  EXPECT_FALSE(a.cost_qty_link_flag.value || a.cost_qty_link_flag.is_null);
  EXPECT_TRUE(a.skill_level.is_null);
  EXPECT_TRUE(a.target_cost.is_null && a.target_cost.is_blank);
  EXPECT_TRUE(a.remain_qty.is_null && a.remain_qty.is_blank);
  EXPECT_TRUE(a.act_start_date.is_null && a.act_start_date.is_blank);
  // Derived values show 0 until computed.
  EXPECT_FALSE(a.act_cost.is_null || a.act_cost.is_blank);
  EXPECT_FALSE(a.act_qty.is_null || a.act_qty.is_blank);
  EXPECT_EQ(a.act_qty.display_kind, Work);
  EXPECT_TRUE(a.staffed_remain_qty.is_null);
  // The start date is not null although it holds 0 seconds, so a null check alone does not tell
  // whether it was computed.
  EXPECT_FALSE(a.start_date.is_null);
  EXPECT_EQ(a.start_date.seconds, 0);
  EXPECT_FALSE(a.remain_drtn_hr_cnt.is_null || a.remain_drtn_hr_cnt.is_blank);
  EXPECT_TRUE(a.data_date.is_null);
  EXPECT_FALSE(a.has_spread || a.manual_curve || a.added_in_update);
}

// FindPeriodValues only looks and returns null while nothing has been made; GetPeriodValues makes
// the values once and then returns the same object. Code that merely reads should use the first,
// or it allocates values for every assignment it visits.
TEST(AssignmentDefaults, PeriodValuesAreMadeOnFirstUseAsNonNullZeros) {
  AssignmentRecord a;
  EXPECT_EQ(a.FindPeriodValues(), nullptr);
  AssignmentPeriodValues& values = a.GetPeriodValues();
  EXPECT_EQ(&a.GetPeriodValues(), &values);
  for (const s_unit& u : values.period_units) EXPECT_FALSE(u.is_null || u.is_blank || u.value != 0);
  for (const s_unit& u : values.cumulative_units) EXPECT_FALSE(u.is_null || u.display_kind != Work);
  for (const s_cost& c : values.period_costs) EXPECT_FALSE(c.is_null || c.is_blank);
  for (const s_cost& c : values.cumulative_costs) EXPECT_FALSE(c.is_null);
}

// Several hundred thousand assignments must fit a desktop's memory.
TEST(RecordSizes, AssignmentsAndResourcesStayCompact) {
  EXPECT_LE(sizeof(AssignmentRecord), 2560u);
  EXPECT_LE(sizeof(ResourceRecord), 1536u);
  EXPECT_LE(sizeof(ResourceRateRecord), 384u);
}

}  // namespace
}  // namespace primavera::model
