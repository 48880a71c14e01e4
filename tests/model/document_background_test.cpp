/*
 * Exercises two things a document derives from its records: the earliest and latest dates over its
 * projects, and the background computation that fills the calendars' day caches and spreads the
 * assignments' minutes. The date tests put dates into project records and compare three queries
 * with the expected results. The background tests share a fixture with two calendars, add
 * assignments, run the computation and typically wait for it before they read the results. The
 * last test leaves out that wait, because edits and destruction have to do it themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"

namespace primavera::document {
namespace {

using namespace std::chrono_literals;

using testing::TestDocument;

// The flag is set by hand because s_date(int64_t{0}) alone is a real date; the cases below expect
// exactly that value as a non-null result.
s_date Null() {
  s_date date(int64_t{0});
  date.is_null = true;
  return date;
}

// --- Project dates ---

struct ProjectDatesCase {
  const char* name;
  std::vector<std::optional<s_date>> dates;  // nullopt: a null date
  std::optional<s_date> earliest;            // nullopt: the null result
  std::optional<s_date> latest;
};

class ProjectDates : public ::testing::TestWithParam<ProjectDatesCase> {};

// An absent want demands a null result. Otherwise the date must be neither null nor blank and have
// the same seconds, so a want of 0 seconds means a real zero date and not a null one.
void ExpectDate(const s_date& got, const std::optional<s_date>& want, const char* what) {
  if (!want) {
    EXPECT_TRUE(got.is_null) << what;
    return;
  }
  EXPECT_FALSE(got.is_null) << what;
  EXPECT_FALSE(got.is_blank) << what;
  EXPECT_EQ(got.seconds, want->seconds) << what;
}

TEST_P(ProjectDates, EarliestAndLatestOfTheProjects) {
  TestDocument doc;
  // Each query reads its own field: the planned starts, data dates and
  // scheduled finishes all get the case's dates.
  for (const auto& date : GetParam().dates) {
    model::Project* project = doc.CreateProject();
    project->plan_start_date = project->last_recalc_date = project->scd_end_date = date ? *date : Null();
  }
  ExpectDate(doc.GetEarliestProjectStart(), GetParam().earliest, GetParam().name);
  ExpectDate(doc.GetEarliestDataDate(), GetParam().earliest, GetParam().name);
  ExpectDate(doc.GetLatestProjectFinish(), GetParam().latest, GetParam().name);
}

// In "one null" the null date wins the maximum, yet the latest comes back as 0 seconds with
// is_null false. "all null" gives that zero date at both ends, while a document without projects
// gives a null result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectDates,
    ::testing::Values(ProjectDatesCase{"none", {}, std::nullopt, std::nullopt},
                      ProjectDatesCase{"two",
                                       {s_date(2021, 1, 10), s_date(2021, 1, 5)},
                                       s_date(2021, 1, 5),
                                       s_date(2021, 1, 10)},
                      // A null date counts as later than every date.
                      ProjectDatesCase{"one null",
                                       {s_date(2021, 1, 10), std::nullopt},
                                       s_date(2021, 1, 10),
                                       s_date(int64_t{0})},
                      ProjectDatesCase{"all null", {std::nullopt, std::nullopt}, s_date(int64_t{0}),
                                       s_date(int64_t{0})}),
    [](const auto& test_info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "one null"
      // becomes "one_null".
      std::string name = test_info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(ProjectDates, EachQueryReadsItsOwnFieldAndDropsTheMarker) {
  TestDocument doc;
  model::Project* project = doc.CreateProject();
  project->plan_start_date = s_date(2021, 3, 1, 8, 0);
  // The marker belongs to the stored field and must not travel with the result: the query keeps
  // the 08:00 but answers with marker 0.
  project->plan_start_date.marker = 1;
  project->last_recalc_date = s_date(2021, 4, 1);
  project->scd_end_date = s_date(2021, 5, 1);
  // The planned finish is the latest date here, so a finish query that read it instead of
  // scd_end_date would answer 1 June and fail.
  project->plan_end_date = s_date(2021, 6, 1);
  EXPECT_EQ(doc.GetEarliestProjectStart().seconds, s_date(2021, 3, 1, 8, 0).seconds);
  EXPECT_EQ(doc.GetEarliestProjectStart().marker, 0);
  EXPECT_EQ(doc.GetEarliestDataDate().seconds, s_date(2021, 4, 1).seconds);
  EXPECT_EQ(doc.GetLatestProjectFinish().seconds, s_date(2021, 5, 1).seconds);
}

// --- The background computation ---

// Every day works 08:00 to 16:00, so each cached day reads 480.
void EveryDay(model::CalendarRecord& calendar) {
  // s_hour takes minutes from midnight, so the period is 960 - 480 = 480 minutes long.
  for (int weekday = 1; weekday <= 7; ++weekday) calendar.GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(960));
  calendar.PrepareWorkingTime();
}

class Background : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    // Loops over the addresses of the members, so the assignment through the pointer sets the
    // fixture's own fields.
    for (model::CalendarRecord** calendar : {&first_calendar_, &second_calendar_}) {
      *calendar = doc_.CreateCalendar();
      EveryDay(**calendar);
    }
  }

  // Leaves the target dates unset; a test that checks the spread sets them itself. The calendar
  // may be null.
  model::AssignmentRecord* Assignment(s_date start, s_date finish, model::CalendarRecord* calendar) {
    model::AssignmentRecord* t = doc_.CreateAssignment();
    t->start_date = start;
    t->end_date = finish;
    t->calendar = calendar;
    return t;
  }

  static uint32_t Cached(const model::CalendarRecord& calendar, int year, int month, int day) {
    return calendar.GetCachedDayMinutes(s_date(year, month, day));
  }

  TestDocument doc_;
  model::CalendarRecord* first_calendar_ = nullptr;
  model::CalendarRecord* second_calendar_ = nullptr;
};

// Without an assignment there is no date range to cover, so the caches stay unbuilt although both
// calendars have working time.
TEST_F(Background, WithoutAssignmentsNothingIsBuilt) {
  doc_.StartBackgroundComputation();
  doc_.WaitForBackgroundComputation();
  EXPECT_FALSE(doc_.IsBusy());
  EXPECT_FALSE(first_calendar_->IsDayCacheBuilt());
  EXPECT_FALSE(second_calendar_->IsDayCacheBuilt());
}

// The range runs from the earliest start to the latest finish of all assignments: 2 March less
// four days is 27 February, as 2020 has a 29 February, and 30 June plus four is 4 July. The days
// just outside read 0. The second calendar has no assignment of its own and still gets the whole
// range.
TEST_F(Background, EveryCalendarCoversTheAssignmentsWithFourDaysEachSide) {
  Assignment(s_date(2020, 4, 1, 8, 0), s_date(2020, 6, 30, 16, 0), first_calendar_);
  Assignment(s_date(2020, 3, 2, 8, 0), s_date(2020, 3, 20, 16, 0), first_calendar_);
  // A null start never widens the range.
  Assignment(Null(), s_date(2020, 5, 1, 16, 0), nullptr);
  doc_.StartBackgroundComputation();
  // The readers' wait: bounded, repeated until the results are there.
  while (!doc_.WaitForBackgroundComputation(100ms)) {
  }
  EXPECT_FALSE(doc_.IsBusy());
  for (const model::CalendarRecord* calendar : {first_calendar_, second_calendar_}) {
    ASSERT_TRUE(calendar->IsDayCacheBuilt());
    EXPECT_EQ(Cached(*calendar, 2020, 2, 26), 0u);
    EXPECT_EQ(Cached(*calendar, 2020, 2, 27), 480u);
    EXPECT_EQ(Cached(*calendar, 2020, 5, 15), 480u);
    EXPECT_EQ(Cached(*calendar, 2020, 7, 4), 480u);
    EXPECT_EQ(Cached(*calendar, 2020, 7, 5), 0u);
  }
}

// Four days before 2 January 1970 is 29 December 1969, which lies before the zero of the seconds
// count, so the cache is not built at all rather than cut short.
TEST_F(Background, RangesBeforeNineteenSeventyBuildNothing) {
  Assignment(s_date(1970, 1, 2), s_date(1970, 1, 20), first_calendar_);
  doc_.ComputeUsageSpreads();
  EXPECT_FALSE(first_calendar_->IsDayCacheBuilt());
  EXPECT_FALSE(doc_.IsBusy());
}

TEST_F(Background, OnlyAssignmentsWithACalendarAreDistributed) {
  model::AssignmentRecord* with = Assignment(s_date(2020, 3, 2, 8, 0), s_date(2020, 3, 6, 16, 0), first_calendar_);
  with->target_start_date = with->start_date;
  with->target_end_date = with->end_date;
  // Same dates as the first assignment, so the missing calendar is the sole difference between the
  // two.
  model::AssignmentRecord* without = Assignment(s_date(2020, 3, 2, 8, 0), s_date(2020, 3, 6, 16, 0), nullptr);
  without->target_start_date = without->start_date;
  without->target_end_date = without->end_date;
  doc_.StartBackgroundComputation();
  doc_.WaitForBackgroundComputation();
  EXPECT_TRUE(with->has_spread);
  // Monday 2 March to Friday 6 March is five days of 480 minutes, 2400 in all.
  EXPECT_EQ(with->kind_minutes[model::kSpreadPlanned], 5 * 480);
  EXPECT_FALSE(without->has_spread);
  EXPECT_EQ(without->kind_minutes[model::kSpreadPlanned], 0);
}

TEST_F(Background, RunsOncePerDocument) {
  model::AssignmentRecord* t = Assignment(s_date(2020, 3, 2, 8, 0), s_date(2020, 3, 20, 16, 0), first_calendar_);
  doc_.StartBackgroundComputation();
  doc_.WaitForBackgroundComputation();
  t->end_date = s_date(2020, 9, 1, 16, 0);
  doc_.StartBackgroundComputation();
  doc_.ComputeUsageSpreads();
  // The cache still ends at 20 March plus four days: neither the second start nor the direct call
  // took up the new finish of 1 September.
  EXPECT_EQ(Cached(*first_calendar_, 2020, 3, 24), 480u);
  EXPECT_EQ(Cached(*first_calendar_, 2020, 3, 25), 0u);
}

// Edits and destruction wait for the thread instead of racing with it; the
// thread sanitizer build checks that they do.
TEST_F(Background, EditsAndDestructionWaitForTheThread) {
  model::ActivityRecord* activity = doc_.CreateActivity();
  std::vector<model::AssignmentRecord*> added;
  for (int i = 0; i < 2000; ++i) {
    model::AssignmentRecord* t =
        Assignment(s_date(2020, 1, 1 + i % 300, 8, 0), s_date(2021, 1, 1 + i % 300, 16, 0), first_calendar_);
    t->activity = activity;
    // Half of the 2000 assignments are marked as added, which leaves 1000 after the removal below.
    t->added_in_update = i % 2 == 0;
    activity->AddAssignment(t);
  }
  doc_.StartBackgroundComputation();
  // Called without a wait, while the thread may still be reading the assignments that this call
  // takes out.
  doc_.RemoveAddedAssignments();
  EXPECT_FALSE(doc_.IsBusy());
  EXPECT_EQ(doc_.taskrsrc_list.size(), 1000u);
  EXPECT_EQ(activity->assignments.size(), 1000u);
  // A built cache shows that the computation was finished and not abandoned when the edit came.
  EXPECT_TRUE(first_calendar_->IsDayCacheBuilt());

  // Held by a pointer so that the destructor can run right after the start. There is nothing to
  // compare afterwards; reset() has to return without a crash or a reported race.
  auto other = std::make_unique<TestDocument>();
  model::CalendarRecord* calendar = other->CreateCalendar();
  EveryDay(*calendar);
  for (int i = 0; i < 2000; ++i) {
    model::AssignmentRecord* t = other->CreateAssignment();
    t->start_date = s_date(2020, 1, 1 + i % 300);
    t->end_date = s_date(2022, 1, 1);
    t->calendar = calendar;
  }
  other->StartBackgroundComputation();
  other.reset();
}

}  // namespace
}  // namespace primavera::document
