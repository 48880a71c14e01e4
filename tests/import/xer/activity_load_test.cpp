// Activities of the sample exports as the tables show them after loading:
// the values below were read off the files by hand.

#include <gtest/gtest.h>

#include <string>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using model::ActivityRecord;

class ActivityLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    testing::UseEnglishTexts();
  }

  void Load(const char* file) {
    ASSERT_TRUE(doc_.LoadFromPath((testing::SamplesFolder() / "xer" / file).wstring())) << file;
  }
  // The activity with this id; null (the caller asserts) when there is none.
  ActivityRecord* Activity(const wchar_t* code) {
    for (const auto& a : doc_.task_list)
      if (a->task_code.text == code) return a.get();
    return nullptr;
  }
  static std::wstring Shown(ActivityRecord& a, uint32_t field) { return a.GetFieldValue(field)->to_text(); }

  // Days without decimals, dates as dd-Mon-yy without time.
  ScopedDisplaySettings settings_;
  Document_xer doc_{nullptr};
};

enum : uint32_t {
  kOriginalDuration = 90, kRemainingDuration = 91, kActualDuration = 87, kTotalFloat = 93, kFinish = 73,
  kStart = 85, kActualProgress = 204, kCritical = 140, kCalendar = 139, kProjectId = 149, kProjectName = 150,
  kWBSCode = 153, kWBSPath = 156, kActualStart = 65, kActualFinish = 64, kEarlyStart = 69, kEarlyFinish = 68,
  kLateStart = 75, kLateFinish = 74, kPlannedStart = 77, kPlannedFinish = 76, kConstraint = 147,
  kConstraintDate = 78, kAtCompletionDuration = 88, kStatus = 134, kWBSName = 155, kResources = 162,
  kRoleIds = 163, kRoles = 164, kPrimaryResource = 148, kAtCompletionLaborUnits = 194, kAtCompletionCost = 23,
  kBudgetedCostOfLabor = 20, kActualCost = 18,
};
constexpr uint32_t kProjectDataDate = 325;

struct ShownValue {
  uint32_t field;
  const wchar_t* text;
};

TEST_F(ActivityLoad, InProgressActivityOnATenHourCalendar) {
  ASSERT_NO_FATAL_FAILURE(Load("wk2-8.2.xer"));
  ActivityRecord* const a_found = Activity(L"340");
  ASSERT_NE(a_found, nullptr) << "no activity " << L"340";
  ActivityRecord& a = *a_found;
  EXPECT_EQ(Shown(a, kStart), L"23-Feb-14 A");
  EXPECT_EQ(Shown(a, kFinish), L"11-Mar-14");
  // Its start lies after the data date, so progress stays at the remaining start.
  EXPECT_EQ(a.GetFieldValue(kActualProgress)->as_time(), a.restart_date.seconds);
  // 110 and 90 hours in days of 10 hours.
  EXPECT_EQ(Shown(a, kOriginalDuration), L"11");
  EXPECT_EQ(Shown(a, kRemainingDuration), L"11");
  EXPECT_EQ(Shown(a, kTotalFloat), L"9");
  EXPECT_FALSE(a.GetFieldValue(kCritical)->as_bool());
  EXPECT_EQ(Shown(a, 160), L"280, 160");
  EXPECT_EQ(Shown(a, 165), L"350, 1020");
  EXPECT_EQ(a.resource_list.text, L"MAISON, BRICK, WATER, SAND, CEMENT, MASION");
  EXPECT_EQ(a.primary_resource_text.text, L"L03.MAISON");
  EXPECT_EQ(a.taskrsrc_cnt.value, 6);
  EXPECT_EQ(Shown(a, kCalendar), L"test project");
  EXPECT_EQ(Shown(a, kProjectId), L"TP");
  EXPECT_EQ(Shown(a, kProjectName), L"TRIAL PROJECT");
  EXPECT_EQ(Shown(a, kWBSPath), L"TP");
  // Activity code "01 project": short name, or description.
  EXPECT_EQ(Shown(a, 2'001'734), L"project");
  const int saved = SettingsInUse().CodeDisplay;
  SettingsInUse().CodeDisplay = 0;
  EXPECT_EQ(Shown(a, 2'001'734), L"test project");
  SettingsInUse().CodeDisplay = saved;
  // Labor 8,096 and material 23,324 budgeted; in progress, so at completion
  // is spent plus remaining: 8,096 + 23,574.
  EXPECT_DOUBLE_EQ(a.target_cost.value, 31420);
  EXPECT_DOUBLE_EQ(a.total_cost.value, 31670);
  EXPECT_DOUBLE_EQ(a.total_work_qty.value, 8067);
}

TEST_F(ActivityLoad, StartMilestoneShowsNoFinish) {
  ASSERT_NO_FATAL_FAILURE(Load("wk2-8.2.xer"));
  ActivityRecord* const m_found = Activity(L"1400");
  ASSERT_NE(m_found, nullptr) << "no activity " << L"1400";
  ActivityRecord& m = *m_found;
  EXPECT_EQ(Shown(m, kStart), L"03-Aug-13");
  EXPECT_EQ(Shown(m, kFinish), L"");
  EXPECT_EQ(m.end_date.seconds, m.reend_date.seconds);
  EXPECT_FALSE(m.critical_flag.value);  // no total float in the file
}

TEST_F(ActivityLoad, CompleteActivityUnderAStartConstraintShowsActuals) {
  ASSERT_NO_FATAL_FAILURE(Load("PredecessorCalendar.xer"));
  ActivityRecord* const a_found = Activity(L"A1000");
  ASSERT_NE(a_found, nullptr) << "no activity " << L"A1000";
  ActivityRecord& a = *a_found;
  EXPECT_EQ(Shown(a, kStart), L"10-Jun-19 A");
  EXPECT_EQ(Shown(a, kFinish), L"12-Jun-19 A");
  EXPECT_EQ(a.act_progress_date.seconds, a.end_date.seconds);
  EXPECT_EQ(Shown(a, kActualDuration), L"3");
  EXPECT_EQ(a.complete_cnt.value, 1);
  EXPECT_FALSE(a.critical_flag.value);
  EXPECT_DOUBLE_EQ(a.complete_pct.value, 100);
}

TEST_F(ActivityLoad, CriticalFlagsUserFieldsAndWBSCodes) {
  ASSERT_NO_FATAL_FAILURE(Load("sample-8.2.xer"));
  // Total float 0 meets the project's threshold of 0; 64 hours does not.
  for (const wchar_t* code : {L"A1010", L"A1050", L"A1060", L"A1020"}) ASSERT_NE(Activity(code), nullptr) << code;
  EXPECT_TRUE(Activity(L"A1010")->critical_flag.value);
  EXPECT_FALSE(Activity(L"A1050")->critical_flag.value);
  ActivityRecord* const a_found = Activity(L"A1060");
  ASSERT_NE(a_found, nullptr) << "no activity " << L"A1060";
  ActivityRecord& a = *a_found;
  EXPECT_EQ(Shown(a, kStart), L"07-Dec-21");
  EXPECT_EQ(Shown(a, kOriginalDuration), L"5");
  EXPECT_EQ(Shown(a, 1'000'180), L"Studs");
  EXPECT_DOUBLE_EQ(a.GetFieldValue(1'000'178)->as_double(), 3000);
  EXPECT_EQ(Shown(a, kWBSCode), L"TAKT.L2");
  EXPECT_EQ(Shown(a, kWBSPath), L"L2");
  EXPECT_EQ(Activity(L"A1020")->resource_list.text, L"Van Haren");
}

// These exports differ only in the calendar their schedule options use for
// relationship lags; with no relationships the one activity loads the same.
class LagCalendarSample : public ActivityLoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(LagCalendarSample, CompleteActivityUnderStartOnOrAfter) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ASSERT_EQ(doc_.task_list.size(), 1u);
  ActivityRecord* const a_found = Activity(L"A1000");
  ASSERT_NE(a_found, nullptr) << "no activity " << L"A1000";
  ActivityRecord& a = *a_found;
  // Actual markers win over the "*" of the start constraint; early and late
  // dates stay as exported. 24 hours on the 8-hour "5 Day" calendar is 3 days,
  // and 10-Jun 08:00 to 12-Jun 17:00 is 3 working days.
  const ShownValue expected[] = {
      {kStart, L"10-Jun-19 A"},      {kFinish, L"12-Jun-19 A"},       {kActualStart, L"10-Jun-19"},
      {kActualFinish, L"12-Jun-19"}, {kPlannedStart, L"10-Jun-19"},   {kPlannedFinish, L"12-Jun-19"},
      {kEarlyStart, L"02-Oct-19"},   {kEarlyFinish, L"02-Oct-19"},    {kLateStart, L"30-Dec-20"},
      {kLateFinish, L"30-Dec-20"},   {kActualProgress, L"12-Jun-19"}, {kConstraint, L"Start On or After"},
      {kConstraintDate, L"10-Jun-19"}, {kOriginalDuration, L"3"},     {kRemainingDuration, L"0"},
      {kActualDuration, L"3"},       {kAtCompletionDuration, L"3"},   {kTotalFloat, L""},
      {kStatus, L"Completed"},       {kCalendar, L"5 Day"},           {kProjectId, L"TEST PROJECT"},
      {kProjectName, L"TEST PROJECT"}, {kWBSCode, L"TEST"},           {kWBSPath, L"TEST"},
      {kWBSName, L"TEST PROJECT"},
  };
  for (const auto& [field, text] : expected) EXPECT_EQ(Shown(a, field), text) << "field " << field;
  EXPECT_FALSE(a.GetFieldValue(kCritical)->as_bool());
  EXPECT_EQ(a.complete_cnt.value, 1);
  EXPECT_DOUBLE_EQ(a.complete_pct.value, 100);
}

INSTANTIATE_TEST_SUITE_P(Samples, LagCalendarSample,
                         ::testing::Values("ProjectDefaultCalendar.xer", "SuccessorCalendar.xer",
                                           "TwentyFourHourCalendar.xer"));

TEST_F(ActivityLoad, NotStartedActivityWithFiveAssignmentsOfOneResource) {
  ASSERT_NO_FATAL_FAILURE(Load("resource-rates-test.xer"));
  ActivityRecord* const a_found = Activity(L"A1000");
  ASSERT_NE(a_found, nullptr) << "no activity " << L"A1000";
  ActivityRecord& a = *a_found;
  // No early dates in the file: the remaining early dates are shown.
  // 240 hours on an 8-hour calendar; 1,200 labor hours.
  const ShownValue expected[] = {
      {kStart, L"22-Aug-22"},          {kFinish, L"30-Sep-22"},          {kEarlyStart, L""},
      {kEarlyFinish, L""},             {kActualStart, L""},              {kActualProgress, L""},
      {kConstraint, L""},              {kOriginalDuration, L"30"},       {kRemainingDuration, L"30"},
      {kActualDuration, L"0"},         {kAtCompletionDuration, L"30"},   {kTotalFloat, L""},
      {kStatus, L"Not Started"},       {kCalendar, L"Standard 5 Day Workweek"},
      {kProjectId, L"NEWPROJ"},        {kProjectName, L"Resource Rates Test"},
      {kWBSPath, L"NEWPROJ"},          {kAtCompletionLaborUnits, L"150"},
      {kPrimaryResource, L"R1.Resource 1"},
      {kResources, L"Resource 1, Resource 1, Resource 1, Resource 1, Resource 1"},
      // Only the third and fourth assignments have the role; the others
      // leave a blank between the commas, except the first.
      {kRoles, L" ,Role 1,Role 1, "},  {kRoleIds, L" ,ROLE1,ROLE1, "},
      // Each assignment's own budget: 240 h at 1, 2, 6, 7 and 99.
      {kBudgetedCostOfLabor, L"$27,600.00"}, {kAtCompletionCost, L"$27,600.00"}, {kActualCost, L"$0.00"},
  };
  for (const auto& [field, text] : expected) EXPECT_EQ(Shown(a, field), text) << "field " << field;
  EXPECT_FALSE(a.GetFieldValue(kCritical)->as_bool());
  EXPECT_EQ(a.taskrsrc_cnt.value, 5);
  EXPECT_EQ(a.notstarted_cnt.value, 1);
  EXPECT_DOUBLE_EQ(a.target_cost.value, 27600);
  EXPECT_DOUBLE_EQ(a.total_work_qty.value, 1200);
}

struct SampleDataDate {
  const char* file;
  const wchar_t* activity;
  const wchar_t* data_date;
};

class DataDateSample : public ActivityLoad, public ::testing::WithParamInterface<SampleDataDate> {};

TEST_P(DataDateSample, ActivityProjectShowsTheLastRecalculation) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam().file));
  ActivityRecord* const a = Activity(GetParam().activity);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->project, nullptr);
  EXPECT_EQ(a->project->GetFieldValue(kProjectDataDate)->to_text(), GetParam().data_date);
}

INSTANTIATE_TEST_SUITE_P(Samples, DataDateSample,
                         ::testing::Values(SampleDataDate{"wk2-8.2.xer", L"340", L"03-Aug-13"},
                                           SampleDataDate{"sample-8.2.xer", L"A1060", L"30-Nov-21"},
                                           SampleDataDate{"PredecessorCalendar.xer", L"A1000", L"02-Oct-19"},
                                           SampleDataDate{"ProjectDefaultCalendar.xer", L"A1000", L"02-Oct-19"},
                                           SampleDataDate{"SuccessorCalendar.xer", L"A1000", L"02-Oct-19"},
                                           SampleDataDate{"TwentyFourHourCalendar.xer", L"A1000", L"02-Oct-19"},
                                           SampleDataDate{"resource-rates-test.xer", L"A1000", L"22-Aug-22"}));

}  // namespace
}  // namespace primavera::document
