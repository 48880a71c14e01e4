/*
 * Checks the lists behind the DCMA14 criteria against small schedules built record by record in
 * each test. The fixture turns a criterion's items into short strings, so the selection tests can
 * compare contents and order at once. Other tests read the titles, columns and list text directly,
 * and the last one runs the engine and searches the whole report text. Dates matter in relation to
 * the schedule's data date, which the expectations need to lie from April 1 to before July 1,
 * 2024.
 */
#include "reports/dcma14_details.h"

#include <gtest/gtest.h>

#include "reports/report_engine.h"
#include "reports/report_schedule.h"
#include "values/display_settings.h"

namespace primavera::reports {
namespace {

using testing::ReportSchedule;

class DetailsTest : public ::testing::Test {
 protected:
  // An item with an activity gives its code; without one its relationship is dereferenced and
  // gives "predecessor>successor", so each item must carry one of the two.
  std::vector<std::wstring> Listed(int32_t criterion) {
    std::vector<std::wstring> codes;
    for (const auto& item : DCMA14LogicDetails(&s_.doc, criterion).CollectItems())
      codes.push_back(item.activity != nullptr ? item.activity->task_code.to_text()
                                               : item.relationship->predecessor->task_code.to_text() + L">" +
                                                     item.relationship->successor->task_code.to_text());
    return codes;
  }

  // Declared before the schedule, so it is constructed first and destroyed last.
  ScopedDisplaySettings settings_;
  ReportSchedule s_;
};

using Codes = std::vector<std::wstring>;

TEST_F(DetailsTest, ListsHoldWhatTheCountsCount) {
  auto* done = s_.Activity(L"DONE");
  // With this status the past early finish on the next line does not make DONE an invalid
  // forecast.
  done->status_code.code = 1;
  done->early_end_date = s_date(2024, 1, 1);
  auto* open = s_.Activity(L"OPEN");
  open->early_start_date = s_date(2024, 1, 1);
  open->late_start_date = s_date(2024, 2, 1);
  auto* future = s_.Activity(L"FUTURE");
  future->act_start_date = s_date(2024, 7, 1);
  future->act_end_date = s_date(2024, 8, 1);
  s_.Link(done, open, -8.0);
  // Type 3 with a positive lag: this link counts as a lag but stays out of the relationship list,
  // which holds the two links of the default type.
  s_.Link(open, future, 16.0, 3);
  s_.Link(done, future);

  EXPECT_EQ(Listed(criterion_invalid_forecast_dates), Codes{L"OPEN"});
  EXPECT_EQ(Listed(criterion_invalid_actual_dates), Codes{L"FUTURE"});  // once, for two dates
  EXPECT_EQ(Listed(criterion_leads), Codes{L"DONE>OPEN"});
  EXPECT_EQ(Listed(criterion_lags), Codes{L"OPEN>FUTURE"});
  EXPECT_EQ(Listed(criterion_relationship), (Codes{L"DONE>OPEN", L"DONE>FUTURE"}));
  // DONE has no predecessor and FUTURE no successor; OPEN has both and is left out. The
  // parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(Listed(criterion_logic), (Codes{L"DONE", L"FUTURE"}));
  for (const int32_t criterion : {criterion_critical_path, criterion_cpli, criterion_bei}) {
    EXPECT_TRUE(Listed(criterion).empty());
    EXPECT_EQ(DCMA14LogicDetails(&s_.doc, criterion).GetListText(), L"");
  }

  // The count goes by dates, the list by activities: FUTURE's start and finish both fail, giving 2
  // here against one listed code.
  const DCMA14Report limits;
  const ScheduleMetrics judged(s_.doc, &limits);
  EXPECT_EQ(judged.GetResult(criterion_invalid_actual_dates)->failing_count.value, 2);
}

TEST_F(DetailsTest, MissedTasksListOnlyTheirPopulation) {
  auto* late = s_.Activity(L"LATE");
  ReportSchedule::SetBaselineFinish(late, s_date(2024, 3, 1));
  late->act_end_date = s_date(2024, 3, 5);
  // Finished four days after its baseline just like LATE, but the baseline finish lies beyond the
  // data date, so it is not yet part of the population. NOBL stays out for having no baseline
  // finish.
  auto* future = s_.Activity(L"FUTURE");
  ReportSchedule::SetBaselineFinish(future, s_date(2024, 9, 1));
  future->act_end_date = s_date(2024, 9, 5);
  s_.Activity(L"NOBL")->act_end_date = s_date(2024, 1, 5);
  // Due and not finished: missed as well.
  ReportSchedule::SetBaselineFinish(s_.Activity(L"OPEN"), s_date(2024, 4, 1));
  EXPECT_EQ(Listed(criterion_missed_tasks), (Codes{L"LATE", L"OPEN"}));
}

TEST_F(DetailsTest, TitleColumnsAndTexts) {
  auto* a = s_.Activity(L"A1");
  auto* b = s_.Activity(L"B1");
  s_.Link(a, b, 16.0);
  const DCMA14LogicDetails lags(&s_.doc, criterion_lags);
  EXPECT_TRUE(lags.ListsRelationships());
  EXPECT_EQ(lags.GetTitle(), L"DCMA14 Criterion 3 - Lags: Total tasks with a lag.");
  EXPECT_EQ(lags.GetIntroduction(), L"The following relationships does not satisfy the required parameters:");
  EXPECT_EQ(lags.GetHeaderText(),
            L"Predecessor ID\tPredecessor Name\tSuccessor ID\tSuccessor Name\tRelationship Type\tLag\n");
  const std::wstring line = lags.GetListText();
  // The 4 is the length of the searched text, so the comparison ends after the type's tab and
  // leaves the lag text out. Were the type missing, npos + 4 would wrap to 3 and the short prefix
  // would fail.
  EXPECT_EQ(line.substr(0, line.find(L"\tFS\t") + 4), L"A1\tName of A1\tB1\tName of B1\tFS\t");
  EXPECT_EQ(line.back(), L'\n');

  // A criterion that lists nothing still has a title and the activity columns.
  const DCMA14LogicDetails bei(&s_.doc, criterion_bei);
  EXPECT_FALSE(bei.ListsRelationships());
  EXPECT_EQ(bei.GetHeaderText(), L"WBS\tActivity ID\tActivity Name\tStart\tFinish\n");
  EXPECT_EQ(bei.GetTitle(), L"DCMA14 Criterion 14 - BEI: Baseline Execution Index.");
  EXPECT_EQ(bei.GetColumns()[2].width, 280);
  EXPECT_TRUE(DCMA14LogicDetails(nullptr, criterion_logic).CollectItems().empty());
}

// The list shows the lag on the predecessor's calendar (10 hours a day
// here), but only its text: the record's value keeps its own factors, so
// what other views show of it is not changed by opening the list.
TEST_F(DetailsTest, ListedLagIsConvertedForDisplayOnly) {
  auto* ten_hours = s_.doc.CreateCalendar();
  ten_hours->day_hr_cnt = s_double(10.0);
  auto* a = s_.Activity(L"A1");
  a->calendar = ten_hours;
  auto* b = s_.Activity(L"B1");
  model::RelationshipRecord* lag = s_.Link(a, b, 40.0);
  // No calendar is assigned to this predecessor, which makes its lag the fallback case: 40 h / 8 =
  // 5 days, against 40 h / 10 = 4 for A1.
  auto* c = s_.Activity(L"C1", false);
  model::RelationshipRecord* without_calendar = s_.Link(c, b, 40.0);

  const DCMA14LogicDetails lags(&s_.doc, criterion_lags);
  const auto items = lags.CollectItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].cells[5], L"4");  // 40 h at 10 h a day
  EXPECT_EQ(items[1].cells[5], L"5");  // the value's own 8 h a day
  // Building the text must leave the records alone too, so it runs before the flags are checked.
  lags.GetListText();
  EXPECT_FALSE(lag->lag_hr_cnt.calendar_factors_set);
  EXPECT_FALSE(without_calendar->lag_hr_cnt.calendar_factors_set);
}

TEST_F(DetailsTest, ReportTextHasEveryRowAndTheListsOfCountedCriteria) {
  auto* a = s_.Activity(L"A1");
  auto* b = s_.Activity(L"B1");
  s_.Link(a, b);
  const DCMA14Report limits;
  ReportEngine engine;
  engine.Build(s_.doc, &limits);
  const std::wstring text = DCMA14ReportText(engine);
  const std::wstring header = L"ID\tMetric\tPercent\tDetails\tPassed\t\n";
  ASSERT_TRUE(text.starts_with(header));
  // A1 lacks a predecessor and B1 a successor, so 2 of 2 activities fail: 100.00 means failure
  // here, while the same percentage passes for Relationship below.
  EXPECT_TRUE(text.starts_with(header + L"1\tLogic\t100.00\t2 act.\tNo\t\n\n"
                                        L"WBS\tActivity ID\tActivity Name\tStart\tFinish\n"));
  // The column header is repeated before each criterion's row, so counting headers counts rows.
  size_t rows = 0;
  for (size_t at = text.find(header); at != std::wstring::npos; at = text.find(header, at + 1)) ++rows;
  EXPECT_EQ(rows, 15u);
  // The one finish-to-start relationship, then its list.
  EXPECT_NE(text.find(L"4\tRelationship\t100.00\t1 rel.\tYes\t\n\nPredecessor ID\t"), std::wstring::npos);
  // A count of 0 gives no list.
  EXPECT_NE(text.find(L"2\tLeads\t0.00\t0 rel.\tYes\t\n\n" + header), std::wstring::npos);
  // A criterion that was not evaluated leaves percent and details empty instead of showing 0, and
  // has no list.
  EXPECT_NE(text.find(L"12\tCritical Path\t\t\tNot evaluated\t\n\n" + header), std::wstring::npos);
  EXPECT_TRUE(text.ends_with(L"\n\n\n"));
  EXPECT_EQ(DCMA14ReportText(ReportEngine()), L"");
}

}  // namespace
}  // namespace primavera::reports
