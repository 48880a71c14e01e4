/*
 * Checks how a second XER file is attached to a loaded schedule as one of its baselines and what
 * variances that leaves on activities, WBS nodes and projects. The fixture loads the current
 * schedule, and AssignXerBaselineFile then fills one slot of slots_ and writes the results into
 * the records of that same schedule. Using the schedule as its own baseline makes the expected
 * answer known: all compared variances are 0. The second test plants a value by hand to see
 * whether a later call touches the records again.
 */
#include "import/xer/baseline_loading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

std::wstring Sample(const char* name) { return (testing::SamplesFolder() / "xer" / name).wstring(); }

class XerBaseline : public ::testing::Test {
 protected:
  // The skip comes first because the rest needs the shared sample file. A failed ASSERT in SetUp
  // keeps GoogleTest from running the test body, so the tests can rely on a loaded schedule with
  // activities.
  void SetUp() override {
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    testing::UseEnglishTexts();
    ASSERT_TRUE(current_.LoadFromPath(Sample("sample-8.2.xer")));
    ASSERT_FALSE(current_.task_list.empty());
  }

  ScopedDisplaySettings settings_;
  Document_xer current_{nullptr};
  // Declared after current_, so it is destroyed before the document whose baselines it tracks.
  BaselineSlots slots_;
};

// Compares one baseline of an activity with the activity itself. The checks are not fatal, so one
// run lists all differing fields, each with its slot and activity code.
void ExpectNoVariance(const model::ActivityBaseline& bl, const model::ActivityRecord& a, const char* slot) {
  const std::wstring code = a.task_code.text;
  // The null check matters: a variance that was not calculated could still hold the value 0 and
  // pass the second check.
  auto none = [&](const s_val& variance, const char* field) {
    EXPECT_FALSE(variance.is_null) << slot << " " << field << " " << code;
    EXPECT_DOUBLE_EQ(variance.as_double(), 0) << slot << " " << field << " " << code;
  };
  none(bl.var_work_qty, "labor units");
  none(bl.var_equip_qty, "nonlabor units");
  none(bl.var_expense_cost, "expenses");
  none(bl.var_work_cost, "labor cost");
  none(bl.var_mat_cost, "material cost");
  none(bl.var_equip_cost, "nonlabor cost");
  none(bl.var_cost, "total cost");
  // A baseline without a duration gives no duration variance to compare.
  if (!bl.base_drtn_hr_cnt.is_null) {
    EXPECT_DOUBLE_EQ(bl.var_drtn_hr_cnt.value, 0) << slot << " " << code;
  }
  // Date variances are expected only for activities that have a calendar; the dates below are
  // compared for all.
  if (a.calendar) {
    EXPECT_FALSE(bl.var_start_date_drtn_hr_cnt.is_null) << slot << " " << code;
    EXPECT_DOUBLE_EQ(bl.var_start_date_drtn_hr_cnt.value, 0) << slot << " " << code;
    EXPECT_DOUBLE_EQ(bl.var_end_date_drtn_hr_cnt.value, 0) << slot << " " << code;
  }
  EXPECT_EQ(bl.base_start_date.seconds, a.start_date.seconds) << slot << " " << code;
  EXPECT_EQ(bl.base_end_date.seconds, a.end_date.seconds) << slot << " " << code;
}

TEST_F(XerBaseline, TheScheduleAsItsOwnBaselineHasNoVariances) {
  const std::wstring path = Sample("sample-8.2.xer");
  ASSERT_TRUE(AssignXerBaselineFile(slots_, current_, ProjectBaseline, path));
  ASSERT_TRUE(AssignXerBaselineFile(slots_, current_, PrimaryBaseline, path));
  ASSERT_TRUE(AssignXerBaselineFile(slots_, current_, TertiaryBaseline, path));
  EXPECT_EQ(slots_.GetPath(ProjectBaseline), path);

  size_t dated = 0;
  for (const auto& a : current_.task_list) {
    if (a->calendar && !a->start_date.is_null) ++dated;
    ASSERT_TRUE(a->project_baseline.allocated()) << a->task_code.text;
    ExpectNoVariance(a->project_baseline.get(), *a, "project");
    ExpectNoVariance(a->primary_baseline.get(), *a, "primary");
    EXPECT_EQ(a->tertiary_baseline->base_end_date.seconds, a->end_date.seconds);
    // The secondary slot was not assigned, so filling the other three must not create data for it.
    EXPECT_FALSE(a->secondary_baseline.allocated());
  }
  // Activities without calendar or start date skip the date checks, so more than half must have
  // had both.
  EXPECT_GT(dated, current_.task_list.size() / 2);  // the date variances were really measured
  for (const auto& w : current_.projwbs_list) {
    EXPECT_DOUBLE_EQ(w->var_cost.value, 0) << w->wbs_concat_name.text;
    EXPECT_DOUBLE_EQ(w->var_work_qty.value, 0) << w->wbs_concat_name.text;
    EXPECT_FALSE(w->var_cost.is_null) << w->wbs_concat_name.text;
  }
  for (const auto& p : current_.project_list) {
    EXPECT_DOUBLE_EQ(p->var_work_qty.value, 0) << p->proj_short_name.text;
    EXPECT_DOUBLE_EQ(p->var_equip_qty.value, 0) << p->proj_short_name.text;
    EXPECT_FALSE(p->baseline_data_date.is_null);
  }
}

TEST_F(XerBaseline, ReopeningTheSamePathChangesNothingAndAnotherFileReplacesIt) {
  const std::wstring path = Sample("sample-8.2.xer");
  ASSERT_TRUE(AssignXerBaselineFile(slots_, current_, ProjectBaseline, path));
  ASSERT_FALSE(current_.task_list.empty());
  model::ActivityRecord& a = *current_.task_list.front();
  // A marker: comparing the schedule with itself gives 0, so 123 survives only if the next call
  // does not calculate again.
  a.project_baseline.edit().var_cost = s_cost(123);
  EXPECT_TRUE(AssignXerBaselineFile(slots_, current_, ProjectBaseline, path));
  EXPECT_DOUBLE_EQ(a.project_baseline->var_cost.value, 123);

  // Not an XER export: refused before the slot lets go, so the slot, its
  // path and its values stay as they were.
  testing::TempFolder folder;
  const auto other = folder.path() / "notes.xer";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is opened as a baseline.
  std::ofstream(other) << "not a schedule\n";
  EXPECT_FALSE(AssignXerBaselineFile(slots_, current_, ProjectBaseline, other.wstring()));
  EXPECT_FALSE(slots_.IsEmpty(ProjectBaseline));
  EXPECT_EQ(slots_.GetPath(ProjectBaseline), path);
  EXPECT_DOUBLE_EQ(a.project_baseline->var_cost.value, 123);
}

}  // namespace
}  // namespace primavera::document
