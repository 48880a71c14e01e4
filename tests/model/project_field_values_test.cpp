/*
 * Tests the values that projects, WBS elements and relationships answer for numeric field ids. A
 * project rolls its summaries up through its root element, keeps the result in its own field and
 * shares it with the root's cache under a different id. The first tests build small projects in
 * memory, where the expected numbers can be worked out by hand. The later ones load sample files
 * and compare the answers with known values or with a second way to the same total.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalog/field_catalog.h"
#include "import/xer/document_xer.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/test_document.h"
#include "values/display_settings.h"

namespace primavera::model {
namespace {

using testing::TestDocument;

// 2024-01-08 is a Monday.
s_date At(int day, int hour) { return s_date(2024, 1, day, hour, 0); }

// The one shared null value. Tests compare against its address, which tells a field that answers
// nothing from a field whose own value is null.
const s_val* Null() { return s_val::get_null_value(); }

// A project with its root element on a Monday-to-Friday calendar of two
// four-hour periods a day, in an in-memory document.
class ProjectValues : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    doc_.field_catalog->Editable(doc_.field_catalog->FindActivityField(139))->available = true;
    calendar_ = doc_.CreateCalendar();
    calendar_->clndr_name = s_string(L"Standard 5 Day Workweek");
    // This count comes back below as the hours per month in the factors of the baseline duration.
    calendar_->month_hr_cnt = s_double(160);
    // Weekday 1 is Sunday, so 2 to 6 are Monday to Friday. The periods 08:00 to 12:00 and 13:00 to
    // 17:00 make 8 hours a day.
    for (int weekday = 2; weekday <= 6; ++weekday) {
      calendar_->GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
      calendar_->GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
    }
    calendar_->PrepareWorkingTime();
  }

  // The id is the size of the table after the insertion, so the projects count up from 1. Without
  // a root, root_wbs stays null and the summaries have nothing to roll up.
  Project* NewProject(bool with_root = true) {
    Project* p = doc_.CreateProject();
    p->proj_id = s_unsigned_long(static_cast<uint32_t>(doc_.project_list.size()));
    if (with_root) {
      WBSRecord* root = doc_.CreateWBS();
      root->project = p;
      root->calendar = calendar_;
      root->wbs_name = s_string(L"Tower");
      p->root_wbs = root;
      p->AddWBS(root);
    }
    return p;
  }

  // Adds the activity to both the element's and the project's list. Dates, status and amounts are
  // left for the test to set.
  ActivityRecord* Activity(Project* p, WBSRecord* wbs) {
    ActivityRecord* a = doc_.CreateActivity();
    a->project = p;
    a->wbs = wbs;
    a->calendar = calendar_;
    wbs->AddActivity(a);
    p->AddActivity(a);
    return a;
  }

  // Declared before the document, so it is constructed first and destroyed last.
  ScopedDisplaySettings settings_;
  TestDocument doc_;
  CalendarRecord* calendar_ = nullptr;
};

TEST_F(ProjectValues, BaselineDurationAndItsVarianceOnTheRootsCalendar) {
  struct Case {
    s_date start, finish;
    bool is_null;
    double hours;
  };
  const Case cases[] = {
      {At(8, 8), At(12, 17), false, 40},  // Monday 08:00 to Friday 17:00
      {At(8, 8), At(8, 12), false, 4},
      {At(12, 17), At(8, 8), false, 0},  // a finish before the start
      {s_date(), At(12, 17), true, 0},
      {At(8, 8), s_date(), true, 0},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh project, because a value that has been rolled up once is kept.
    Project* p = NewProject();
    p->base_start_date = c.start;
    p->base_end_date = c.finish;
    const s_val* duration = p->GetFieldValue(337);
    ASSERT_TRUE(duration->is_duration());
    EXPECT_EQ(duration->is_null, c.is_null) << c.hours;
    // Five days of 8 hours make 40, and a Monday morning makes 4. A reversed range is 0 hours and
    // not negative, and a null duration also reads as 0.
    EXPECT_DOUBLE_EQ(duration->as_double(), c.hours);
    if (!c.is_null) {
      EXPECT_DOUBLE_EQ(static_cast<const s_dur*>(duration)->factors().hours_per_month, 160);
      // The same duration is left in the root's cache, where it has id 498 in place of the
      // project's 337.
      ASSERT_NE(p->root_wbs->FindCachedValue(498), nullptr);
      EXPECT_DOUBLE_EQ(p->root_wbs->FindCachedValue(498)->as_double(), c.hours);
    }
    // The variance is null while the baseline duration is; the at
    // completion duration of an empty tree is 0 hours.
    const s_val* variance = p->GetFieldValue(341);
    EXPECT_EQ(variance->is_null, c.is_null);
    if (!c.is_null) {
      // The variance is baseline minus at completion. With no activities the latter is 0, so the
      // first case gives 40 - 0 = 40.
      EXPECT_DOUBLE_EQ(variance->as_double(), c.hours - p->GetFieldValue(336)->as_double());
    }
  }
}

// The cost sits on an activity of a child element, so the project's total of 120 has to come up
// through the tree. It is then kept in the project and cached on the root as field 448.
TEST_F(ProjectValues, ASummaryIsRolledUpOnceAndSharedWithTheRoot) {
  Project* p = NewProject();
  WBSRecord* child = doc_.CreateWBS();
  ASSERT_TRUE(child->SetParent(p->root_wbs));
  ActivityRecord* a = Activity(p, child);
  a->act_expense_cost = s_cost(120);
  a->act_work_qty = s_unit(6, Work);

  EXPECT_DOUBLE_EQ(p->GetFieldValue(285)->as_double(), 120);
  ASSERT_NE(p->root_wbs->FindCachedValue(448), nullptr);
  EXPECT_DOUBLE_EQ(p->root_wbs->FindCachedValue(448)->as_double(), 120);
  // Later changes below do not reach the kept value.
  a->act_expense_cost = s_cost(999);
  child->act_expense_cost = s_cost(999);
  // The answer is the project's own member, so the second request returns the kept value and does
  // not compute a new one.
  EXPECT_EQ(p->GetFieldValue(285), &p->act_expense_cost);
  EXPECT_DOUBLE_EQ(p->GetFieldValue(285)->as_double(), 120);

  // A value the WBS rows cached first is taken as it is.
  p->root_wbs->CacheFieldValue(449, new s_cost(7));
  EXPECT_DOUBLE_EQ(p->GetFieldValue(286)->as_double(), 7);

  const s_val* units = p->GetFieldValue(420);
  ASSERT_TRUE(units->is_unit());
  EXPECT_DOUBLE_EQ(units->as_double(), 6);
  // The unit value also gets calendar factors on its way to the caller.
  EXPECT_TRUE(static_cast<const s_unit*>(units)->calendar_factors_set);
  EXPECT_EQ(p->GetFieldValue(402)->as_int(), 1);
}

// One activity has a finish and the other has none, so the project is not finished. The null that
// comes back is still a date and not the shared null value.
TEST_F(ProjectValues, ActualFinishIsNullWhileAnActivityIsUnfinished) {
  Project* p = NewProject();
  ActivityRecord* done = Activity(p, p->root_wbs);
  done->act_end_date = At(9, 17);
  Activity(p, p->root_wbs);
  EXPECT_TRUE(p->GetFieldValue(313)->is_null);
  EXPECT_TRUE(p->GetFieldValue(313)->is_date());
}

TEST_F(ProjectValues, WithoutARootElementNothingIsRolledUp) {
  Project* p = NewProject(false);
  // These fields answer with the shared null value itself, hence the comparison by address. The
  // four below are checked only for being null.
  for (uint32_t id : {276u, 315u, 316u, 386u, 387u, 391u}) EXPECT_EQ(p->GetFieldValue(id), Null()) << id;
  EXPECT_TRUE(p->GetFieldValue(285)->is_null);
  EXPECT_TRUE(p->GetFieldValue(313)->is_null);
  EXPECT_TRUE(p->GetFieldValue(337)->is_null);
  EXPECT_TRUE(p->GetFieldValue(402)->is_null);
  // Ids the table does not name.
  for (uint32_t id : {271u, 340u, 419u, 433u, 0u}) EXPECT_EQ(p->GetFieldValue(id), Null()) << id;
}

// Each percent is the actual work divided by actual plus remaining: 10 / (10 + 30) is 25 percent.
// A tiny actual gives a plain 0, while a tiny total gives null, since the total is the divisor.
TEST_F(ProjectValues, PercentsNeverDivideByNearlyNothing) {
  struct Case {
    double actual, remaining;
    bool is_null;
    double percent;
  };
  const Case cases[] = {
      {0.0005, 10, false, 0},      // too little done: 0
      {10, -9.9996, true, 0},      // at completion 0.0004: null
      {10, 30, false, 25},
  };
  for (const Case& c : cases) {
    Project* p = NewProject();
    ActivityRecord* a = Activity(p, p->root_wbs);
    a->act_work_qty = s_unit(c.actual, Work);
    a->remain_work_qty = s_unit(c.remaining, Work);
    // Computes the percent from the activities, so the quantities have to be set before it.
    p->PostLoadXER();
    EXPECT_EQ(p->effort_complete_pct.is_null, c.is_null) << c.actual;
    EXPECT_NEAR(p->effort_complete_pct.value, c.percent, 1e-9);
  }

  Project* p = NewProject();
  p->target_drtn_hr_cnt = s_dur(40);
  p->remain_drtn_hr_cnt = s_dur(10);
  // 40 hours planned with 10 remaining leaves 30 done, and 30 / 40 is 75 percent.
  EXPECT_NEAR(p->ComputeDurationPercentComplete().value, 75, 1e-9);
  // Performance waits for a project baseline.
  p->PostLoadXER();
  EXPECT_TRUE(p->GetFieldValue(413)->is_null);
}

TEST_F(ProjectValues, UserDefinedValuesOfTheProject) {
  Project* p = NewProject();
  UDFTypeRecord* type = doc_.CreateUDFType();
  type->udf_type_id = s_unsigned_long(7);
  type->table_name = s_string(L"PROJECT");
  type->logical_data_type.code = UDFTypeRecord::kText;
  UDFValueRecord* value = doc_.CreateUDFValue();
  value->udf_type_id = s_unsigned_long(7);
  // The value finds its project through this id and its field through the type id.
  value->fk_id = p->proj_id;
  value->udf_text = s_string(L"North site");
  value->SetType(type);
  doc_.BuildIdMaps();

  // The field id is 1,000,000 plus the type id, so type 7 is 1,000,007. There is no type 8, and
  // 3,000,002 lies outside that range; both give the shared null value.
  EXPECT_EQ(p->GetFieldValue(1'000'007)->to_text(), L"North site");
  EXPECT_EQ(p->GetFieldValue(1'000'008), Null());
  EXPECT_EQ(p->GetFieldValue(3'000'002), Null());
}

TEST_F(ProjectValues, RelationshipFieldsAnswerForEitherActivity) {
  Project* p = NewProject();
  p->proj_short_name = s_string(L"PRJ");
  p->root_wbs->code_and_name = s_string(L"T Tower");
  // Differs from the lag's 8 hours, so a day of 10 in the factors can only come from this
  // calendar.
  calendar_->day_hr_cnt = s_double(10);
  ActivityRecord* pred = Activity(p, p->root_wbs);
  pred->task_code = s_string(L"A100");
  ActivityRecord* succ = Activity(p, p->root_wbs);
  succ->task_code = s_string(L"A200");
  // Lives on the stack and is not listed at either activity; the field values need just its two
  // pointers.
  RelationshipRecord r;
  r.predecessor = pred;
  r.successor = succ;
  r.lag_hr_cnt = s_dur(8);

  EXPECT_EQ(r.GetFieldValue(622)->to_text(), L"A100");
  EXPECT_EQ(r.GetFieldValue(650)->to_text(), L"A200");
  EXPECT_EQ(r.GetFieldValue(628)->to_text(), L"PRJ");
  EXPECT_EQ(r.GetFieldValue(658)->to_text(), L"T Tower");
  // The lag under both ids, with the predecessor calendar's day.
  EXPECT_EQ(r.GetFieldValue(619), &r.lag_hr_cnt);
  EXPECT_EQ(r.GetFieldValue(647), &r.lag_hr_cnt);
  EXPECT_DOUBLE_EQ(r.lag_hr_cnt.factors().hours_per_day, 10);
  for (uint32_t id : {608u, 611u, 636u, 637u, 664u, 665u, 668u}) EXPECT_EQ(r.GetFieldValue(id), Null()) << id;

  // A missing activity answers nothing of its own; the link's values stay.
  r.successor = nullptr;
  EXPECT_EQ(r.GetFieldValue(650), Null());
  // The driving flag belongs to the link and still answers, although its id lies among those of
  // the successor's side.
  EXPECT_EQ(r.GetFieldValue(654), &r.driving_flag);
}

// The first sample read by hand: project 368 "TAKT", its root element 3680
// and five level elements of five activities each, all not started and on
// the calendar "Standard 5 Day Workweek"; one activity of level 1 has 48
// budgeted labor units.
class SampleValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first, so that without the sample folder the test is skipped before anything is
    // loaded.
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    testing::UseEnglishTexts();
    // A failed assertion in SetUp keeps GoogleTest from running the test body, so the tests can
    // use project_ without a check.
    ASSERT_TRUE(doc_.LoadFromPath((testing::SamplesFolder() / "xer" / "sample-8.2.xer").wstring()));
    ASSERT_EQ(doc_.project_list.size(), 1u);
    project_ = doc_.project_list.front().get();
  }

  ScopedDisplaySettings settings_;
  document::Document_xer doc_{nullptr};
  Project* project_ = nullptr;
};

TEST_F(SampleValues, ProjectAndWBSValuesMatchTheFile) {
  EXPECT_EQ(project_->GetFieldValue(384)->to_text(), L"TAKT");
  EXPECT_EQ(project_->GetFieldValue(386)->to_text(), L"TAKT Building Example");
  // Five elements of five activities make 25. The next two lines split that count by status: 25
  // not started and 0 in the state of field 396.
  EXPECT_EQ(project_->GetFieldValue(402)->as_int(), 25);
  EXPECT_EQ(project_->GetFieldValue(398)->as_int(), 25);
  EXPECT_EQ(project_->GetFieldValue(396)->as_int(), 0);
  EXPECT_DOUBLE_EQ(project_->GetFieldValue(426)->as_double(), 48);
  // Nothing has been finished in this project, so there is no actual finish.
  EXPECT_TRUE(project_->GetFieldValue(313)->is_null);
  EXPECT_TRUE(project_->GetFieldValue(418)->is_null);
  EXPECT_EQ(project_->GetFieldValue(332)->as_time(), s_date(2021, 11, 30).seconds);

  WBSRecord* level1 = doc_.FindWBSById(4081);
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->GetFieldValue(433)->to_text(), L"TAKT.L1");
  EXPECT_EQ(level1->GetFieldValue(537)->to_text(), L"L1");
  EXPECT_EQ(level1->GetFieldValue(574)->to_text(), L"Level 1");
  EXPECT_EQ(level1->GetFieldValue(560)->to_text(), L"TAKT");
  EXPECT_EQ(level1->GetFieldValue(436)->as_int(), 5);
  EXPECT_EQ(level1->GetFieldValue(541)->as_int(), 5);
  EXPECT_EQ(level1->GetFieldValue(492)->as_time(), s_date(2021, 11, 30, 8, 0).seconds);
  EXPECT_EQ(level1->GetFieldValue(491)->as_time(), s_date(2022, 1, 12, 17, 0).seconds);
  EXPECT_DOUBLE_EQ(level1->GetFieldValue(567)->as_double(), 48);
  // The 48 units belong to level 1, so its neighbour must show 0 and not the project's total.
  EXPECT_DOUBLE_EQ(doc_.FindWBSById(4082)->GetFieldValue(567)->as_double(), 0);
  ASSERT_NE(level1->calendar, nullptr);
  EXPECT_EQ(level1->calendar->clndr_name.text, L"Standard 5 Day Workweek");

  WBSRecord* root = doc_.FindWBSById(3680);
  ASSERT_EQ(project_->root_wbs, root);
  EXPECT_EQ(root->node_type.code, 2);
  EXPECT_EQ(level1->node_type.code, 1);
  // Field 436 counts the activities directly on an element. The root has none of its own, while
  // the project's field 402 counts all 25.
  EXPECT_EQ(root->GetFieldValue(436)->as_int(), 0);
  EXPECT_EQ(root->RollUpEarliestDate(492)->as_time(), s_date(2021, 11, 30, 8, 0).seconds);
  // The roll-up goes through the levels below: the project ends on 21 February, well after level 1
  // on 12 January.
  EXPECT_EQ(root->RollUpDate(491)->as_time(), s_date(2022, 2, 21, 17, 0).seconds);
}

// Runs over a range of ids that is wider than the fields in use, to show that an unused id still
// gives a valid pointer. The totals are then reached in two ways that have to agree.
TEST(SampleFiles, EveryFieldIdAnswersAndTheRootTotalsAreTheProjects) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  for (const auto& path : testing::XerSampleFiles()) {
    const std::string file = path.filename().string();
    document::Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring())) << file;
    for (const auto& e : doc.projwbs_list)
      for (uint32_t id = 400; id <= 600; ++id) {
        // Stops at the first null pointer, because the next line calls through it. The text is
        // thrown away; the conversion merely has to work for each value in each sample.
        ASSERT_NE(e->GetFieldValue(id), nullptr) << file << " " << id;
        (void)e->GetFieldValue(id)->to_text();
      }
    for (const auto& p : doc.project_list) {
      for (uint32_t id = 260; id <= 440; ++id) {
        ASSERT_NE(p->GetFieldValue(id), nullptr) << file << " " << id;
        (void)p->GetFieldValue(id)->to_text();
      }
      // A project without a root has no rolled-up values to compare.
      if (p->root_wbs == nullptr) continue;
      EXPECT_EQ(static_cast<size_t>(p->GetFieldValue(402)->as_int()), p->activities.size()) << file;
      // The project's budgeted labor units must equal the sum rolled up from the root over field
      // 567, within a small tolerance because the amounts are floating point.
      EXPECT_NEAR(p->GetFieldValue(426)->as_double(), p->root_wbs->RollUpTotal(567), 1e-6) << file;
    }
  }
}

}  // namespace
}  // namespace primavera::model
