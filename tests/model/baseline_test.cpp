/*
 * Checks how baseline schedules are matched to a current schedule and how the differences are
 * worked out. Most tests build two small in-memory projects, hand the baseline one over to a slot,
 * and then read the derived values straight from the current project's records. Baseline records
 * have to be added before that handover, because it moves the document out of its builder. The
 * remaining tests call the path, matching and code alignment functions directly, without a slot.
 * Variances are baseline minus current throughout, so a baseline that is later or larger gives a
 * positive number.
 */
#include "model/baseline_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/document.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"

namespace primavera::document {
namespace {

using model::ActivityRecord;
using model::CalendarRecord;
using model::WBSRecord;

using testing::TestDocument;

// 2024-01-08 is a Monday.
s_date At(int day, int hour) { return s_date(2024, 1, day, hour, 0); }

// One project with a project-level element, a Monday-to-Friday calendar of
// 8 hours a day, and activities and elements added by code.
class Schedule {
 public:
  explicit Schedule(const std::wstring& project_code) : doc_(std::make_unique<TestDocument>()) {
    calendar = doc_->CreateCalendar();
    // Weekdays are numbered so that Monday is 2 and Friday is 6. The periods are minutes from
    // midnight: 480 to 720 is 8:00 to 12:00 and 780 to 1020 is 13:00 to 17:00, which leaves an
    // unpaid hour at noon and 8 working hours.
    for (int weekday = 2; weekday <= 6; ++weekday) {
      calendar->GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
      calendar->GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
    }
    calendar->PrepareWorkingTime();
    project = doc_->CreateProject();
    project->proj_id = s_unsigned_long(1);
    project->proj_short_name = s_string(project_code);
    // AddWBS reads both the calendar and project members, so the two must be set before the root
    // element is created.
    root = AddWBS(nullptr, project_code);
    project->root_wbs = root;
  }

  // A null parent makes a project-level element. The name is always "Name " plus the code, which
  // the tests use to tell where a copied baseline name came from.
  WBSRecord* AddWBS(WBSRecord* parent, const std::wstring& code) {
    WBSRecord* e = doc_->CreateWBS();
    e->wbs_short_name = s_string(code);
    e->wbs_name = s_string(L"Name " + code);
    e->project = project;
    e->calendar = calendar;
    if (parent) e->SetParent(parent);
    // The code texts depend on the short name and the position in the tree, so they are derived
    // only after both are set.
    e->DeriveCodeTexts();
    project->AddWBS(e);
    return e;
  }

  // Costs and units are given as a multiple of `amount` so a variance is easy to read.
  ActivityRecord* AddActivity(const std::wstring& code, s_date start, s_date end, double amount,
                              WBSRecord* wbs = nullptr) {
    ActivityRecord* a = doc_->CreateActivity();
    a->task_code = s_string(code);
    a->start_date = start;
    a->end_date = end;
    // The start carries a marker so that a test can see whether copying the date into a baseline
    // drops it.
    a->start_date.marker = 1;
    a->calendar = calendar;
    a->total_drtn_hr_cnt = s_dur(amount);
    // Totals agree with their parts: work is 1 actual plus 1 remaining, equipment is 1 actual plus
    // 2 remaining.
    a->total_work_qty = s_unit(2 * amount, Work);
    a->total_equip_qty = s_unit(3 * amount, Work);
    a->act_work_qty = s_unit(amount, Work);
    a->remain_work_qty = s_unit(amount, Work);
    a->act_equip_qty = s_unit(amount, Work);
    a->remain_equip_qty = s_unit(2 * amount, Work);
    a->total_expense_cost = s_cost(4 * amount);
    a->total_work_cost = s_cost(5 * amount);
    a->total_mat_cost = s_cost(6 * amount);
    a->total_equip_cost = s_cost(7 * amount);
    // The total is the sum of the four costs above, 4 + 5 + 6 + 7 = 22. An amount of 10 costs 220
    // and one of 15 costs 330, hence the 110 variance expected in several tests.
    a->total_cost = s_cost(22 * amount);
    a->act_cost = s_cost(amount);
    a->project = project;
    project->AddActivity(a);
    // Without an element the activity is known to the project alone; with one, the link is set in
    // both directions so that the element can total its activities.
    if (wbs) {
      a->wbs = wbs;
      wbs->AddActivity(a);
    }
    return a;
  }

  TestDocument& doc() { return *doc_; }
  // Gives up ownership. Afterwards doc() would dereference null, and the calendar, project and
  // root pointers stay valid only as long as the new owner keeps the document.
  std::unique_ptr<Document> Release() { return std::move(doc_); }

  // Borrowed pointers to records created through the document, not owned here.
  CalendarRecord* calendar;
  model::Project* project;
  WBSRecord* root;

 private:
  std::unique_ptr<TestDocument> doc_;
};

// Empties the given Schedule through Release, so nothing more can be added to it afterwards.
std::unique_ptr<BaselineDocument> Holder(Schedule& baseline, const std::wstring& path) {
  return std::make_unique<BaselineDocument>(baseline.Release(), path);
}

class Baseline : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
};

TEST_F(Baseline, DateVariancesAreSignedWorkingHoursFromTheCurrentDate) {
  struct Case {
    const char* what;
    s_date baseline_start;
    double hours;
  };
  // The current start is Monday the 8th at 8:00. A baseline start on Friday the 5th at 8:00 is
  // only 8 hours earlier because the weekend has no working time, and from 13:00 that Friday just
  // the 4 afternoon hours count. A week later is five days of 8 hours, 40.
  const Case cases[] = {
      {"same start", At(8, 8), 0},
      {"one working day later", At(9, 8), 8},
      {"one working day earlier, over the weekend", At(5, 8), -8},
      {"a week later", At(15, 8), 40},
      {"half a day earlier", At(5, 13), -4},
  };
  for (const Case& c : cases) {
    Schedule current(L"P"), baseline(L"P");
    ActivityRecord* a = current.AddActivity(L"A100", At(8, 8), At(10, 17), 10);
    baseline.AddActivity(L"A100", c.baseline_start, At(11, 17), 10);
    BaselineSlots slots;
    slots.Assign(current.doc(), ProjectBaseline, Holder(baseline, L"/b.xer"));
    const model::ActivityBaseline& bl = a->project_baseline.get();
    EXPECT_DOUBLE_EQ(bl.var_start_date_drtn_hr_cnt.value, c.hours) << c.what;
    EXPECT_FALSE(bl.var_start_date_drtn_hr_cnt.is_null) << c.what;
    // The finish moves from the 10th at 17:00 to the 11th at 17:00 in each case, one working day,
    // whatever the start does.
    EXPECT_DOUBLE_EQ(bl.var_end_date_drtn_hr_cnt.value, 8) << c.what;
    // The copied dates lose the actual-start marker.
    EXPECT_EQ(bl.base_start_date.seconds, c.baseline_start.seconds) << c.what;
    EXPECT_EQ(bl.base_start_date.marker, 0) << c.what;
  }
}

TEST_F(Baseline, ActivitiesMatchByTaskCodeAndDeriveTheirVariances) {
  // The project codes differ on purpose: activities are paired by task code alone.
  Schedule current(L"P"), baseline(L"Q");
  ActivityRecord* matched = current.AddActivity(L"A100", At(8, 8), At(10, 17), 10);
  ActivityRecord* unmatched = current.AddActivity(L"A999", At(8, 8), At(10, 17), 10);
  ActivityRecord* no_calendar = current.AddActivity(L"A200", At(8, 8), At(10, 17), 10);
  no_calendar->calendar = nullptr;
  ActivityRecord* null_duration = current.AddActivity(L"A300", At(8, 8), At(10, 17), 10);
  baseline.AddActivity(L"A100", At(8, 8), At(10, 17), 15);
  baseline.AddActivity(L"A100", At(8, 8), At(10, 17), 99);  // a later duplicate is never used
  baseline.AddActivity(L"A200", At(9, 8), At(10, 17), 15);
  // A default-constructed duration is null, while the other quantities of this activity stay set.
  baseline.AddActivity(L"A300", At(8, 8), At(10, 17), 10)->total_drtn_hr_cnt = s_dur();

  BaselineSlots slots;
  slots.Assign(current.doc(), ProjectBaseline, Holder(baseline, L"/b.xer"));
  const model::ActivityBaseline& bl = matched->project_baseline.get();
  EXPECT_DOUBLE_EQ(bl.base_drtn_hr_cnt.value, 15);
  // Amounts of 15 against 10 differ by 5, so each variance below is 5 times the field's multiple
  // in AddActivity, such as 7 * 5 = 35 for equipment cost. Had the duplicate with 99 been used,
  // the duration variance would be 89.
  EXPECT_DOUBLE_EQ(bl.var_drtn_hr_cnt.value, 5);
  EXPECT_DOUBLE_EQ(bl.var_work_qty.value, 10);
  EXPECT_DOUBLE_EQ(bl.var_equip_qty.value, 15);
  EXPECT_DOUBLE_EQ(bl.var_expense_cost.value, 20);
  EXPECT_DOUBLE_EQ(bl.var_work_cost.value, 25);
  EXPECT_DOUBLE_EQ(bl.var_mat_cost.value, 30);
  EXPECT_DOUBLE_EQ(bl.var_equip_cost.value, 35);
  EXPECT_DOUBLE_EQ(bl.var_cost.value, 110);
  EXPECT_DOUBLE_EQ(bl.act_cost.value, 15);
  EXPECT_FALSE(bl.var_cost.is_null);

  // An activity without a match gets no baseline storage, yet reading through the empty holder
  // still yields null values, so readers need no check first.
  EXPECT_FALSE(unmatched->project_baseline.allocated());
  EXPECT_TRUE(unmatched->project_baseline->var_cost.is_null);

  // Without a calendar only the dates give no variance.
  EXPECT_TRUE(no_calendar->project_baseline->var_start_date_drtn_hr_cnt.is_null);
  EXPECT_TRUE(no_calendar->project_baseline->var_end_date_drtn_hr_cnt.is_null);
  EXPECT_DOUBLE_EQ(no_calendar->project_baseline->var_cost.value, 110);

  EXPECT_TRUE(null_duration->project_baseline->var_drtn_hr_cnt.is_null);
  EXPECT_FALSE(null_duration->project_baseline->var_cost.is_null);
}

TEST_F(Baseline, PrimarySlotCountsANullDurationAsZero) {
  Schedule current(L"P"), baseline(L"P");
  ActivityRecord* a = current.AddActivity(L"A300", At(8, 8), At(10, 17), 10);
  baseline.AddActivity(L"A300", At(9, 8), At(10, 17), 10)->total_drtn_hr_cnt = s_dur();
  BaselineSlots slots;
  slots.Assign(current.doc(), PrimaryBaseline, Holder(baseline, L"/b.xer"));
  // The null baseline duration counts as 0, giving 0 - 10 = -10. The project slot leaves the same
  // variance null, so the two slots cannot share one rule.
  EXPECT_DOUBLE_EQ(a->primary_baseline->var_drtn_hr_cnt.value, -10);
  EXPECT_FALSE(a->primary_baseline->var_drtn_hr_cnt.is_null);
  EXPECT_DOUBLE_EQ(a->primary_baseline->var_start_date_drtn_hr_cnt.value, 8);
  EXPECT_FALSE(a->project_baseline.allocated());
}

TEST_F(Baseline, WBSElementsMatchByTheirPathBelowTheProjectLevel) {
  Schedule current(L"CUR"), baseline(L"OLD");
  WBSRecord* current_a = current.AddWBS(current.root, L"A");
  WBSRecord* current_ab = current.AddWBS(current_a, L"B");
  WBSRecord* current_x = current.AddWBS(current.root, L"X");
  WBSRecord* baseline_a = baseline.AddWBS(baseline.root, L"A");
  WBSRecord* baseline_ab = baseline.AddWBS(baseline_a, L"B");
  baseline.AddWBS(baseline.root, L"B");  // path "B", not "A.B"

  // The baseline document stays with its Schedule here, so the matcher's results can be compared
  // with the pointers AddWBS returned.
  BaselineMatcher matcher(baseline.doc());
  EXPECT_EQ(matcher.FindWBS(*current_a), baseline_a);
  EXPECT_EQ(matcher.FindWBS(*current_ab), baseline_ab);
  EXPECT_EQ(matcher.FindWBS(*current_x), nullptr);
  // The project level is named differently; it takes the baseline's project level.
  EXPECT_EQ(matcher.FindWBS(*current.root), nullptr);
  EXPECT_EQ(matcher.FirstProjectRoot(), baseline.root);
}

TEST_F(Baseline, WBSValuesComeFromTheMatchedBaselineElement) {
  Schedule current(L"CUR"), baseline(L"OLD");
  WBSRecord* current_a = current.AddWBS(current.root, L"A");
  current.AddActivity(L"A100", At(8, 8), At(10, 17), 10, current_a);
  WBSRecord* baseline_a = baseline.AddWBS(baseline.root, L"A");
  baseline.AddActivity(L"A100", At(9, 8), At(12, 17), 15, baseline_a);
  BaselineSlots slots;
  slots.Assign(current.doc(), ProjectBaseline, Holder(baseline, L"/b.xer"));

  // The element's cost is that of its single activity, 22 * 15 = 330, against 220 in the current
  // project. Work is 2 * 15 = 30 against 20.
  EXPECT_DOUBLE_EQ(current_a->base_cost.value, 330);
  EXPECT_DOUBLE_EQ(current_a->var_cost.value, 110);
  EXPECT_DOUBLE_EQ(current_a->base_work_qty.value, 30);
  EXPECT_DOUBLE_EQ(current_a->var_work_qty.value, 10);
  EXPECT_EQ(current_a->base_start_date.seconds, At(9, 8).seconds);
  EXPECT_EQ(current_a->base_end_date.seconds, At(12, 17).seconds);
  // The project-level element caches the baseline's sub-tree total.
  ASSERT_NE(current.root->FindCachedValue(465), nullptr);
  EXPECT_DOUBLE_EQ(current.root->FindCachedValue(465)->as_double(), 330);
  EXPECT_DOUBLE_EQ(current.project->base_cost.value, 330);
  // The baseline name is the name of the baseline's project-level element, not its code.
  EXPECT_EQ(current.project->baseline_name.text, L"Name OLD");
}

// A start milestone shows no finish of its own, but as the last activity of
// the baseline element its date is the element's baseline finish.
TEST_F(Baseline, AMilestoneLastInTheBaselineElementGivesItsBaselineFinish) {
  Schedule current(L"CUR"), baseline(L"OLD");
  WBSRecord* current_a = current.AddWBS(current.root, L"A");
  WBSRecord* baseline_a = baseline.AddWBS(baseline.root, L"A");
  baseline.AddActivity(L"A100", At(9, 8), At(12, 17), 15, baseline_a);
  ActivityRecord* milestone = baseline.AddActivity(L"A110", At(16, 8), At(16, 8), 0, baseline_a);
  // The date keeps its value and is only marked as not to be shown, so the element can still take
  // its finish from it.
  milestone->end_date.is_blank = true;
  BaselineSlots slots;
  slots.Assign(current.doc(), ProjectBaseline, Holder(baseline, L"/b.xer"));

  const s_val* finish = current_a->FindCachedValue(480);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->as_time(), At(16, 8).seconds);
  // The expected date is rebuilt from the seconds alone and so has no blank mark. The element's
  // finish must show as text even though the milestone's own does not; the next check rules out
  // two empty texts being equal.
  EXPECT_EQ(finish->to_text(), s_date(At(16, 8).seconds).to_text());
  EXPECT_FALSE(finish->to_text().empty());
}

TEST_F(Baseline, AProjectStartOfZeroIsNoStartButAFinishOfZeroIsKept) {
  Schedule current(L"P"), baseline(L"P");
  baseline.project->start_date = s_date(0);
  baseline.project->end_date = s_date(0);
  baseline.project->last_recalc_date = At(8, 8);
  BaselineSlots slots;
  slots.Assign(current.doc(), ProjectBaseline, Holder(baseline, L"/b.xer"));
  // The same zero date is null as a start but kept as a finish, so the two fields need separate
  // handling when copied.
  EXPECT_TRUE(current.project->base_start_date.is_null);
  EXPECT_FALSE(current.project->base_end_date.is_null);
  EXPECT_EQ(current.project->baseline_data_date.seconds, At(8, 8).seconds);
}

TEST_F(Baseline, TheMatchingPathIsTheShownWBSPathAndSurvivesALoop) {
  // A project code may contain the path separator or be empty, so the project level cannot be
  // found by splitting the path text at its first dot.
  for (const std::wstring top : {L"P", L"P.Q", L""}) {
    Schedule s(top);
    WBSRecord* child = s.AddWBS(s.root, L"X");
    WBSRecord* grandchild = s.AddWBS(child, L"Y");
    for (WBSRecord* e : {s.root, child, grandchild}) EXPECT_EQ(BaselineWBSPath(*e), e->wbs_path.text) << top;
  }
  WBSRecord a, b;
  a.wbs_short_name = s_string(L"A");
  b.wbs_short_name = s_string(L"B");
  // Two elements that are each other's parent: the upward walk has to end, and the result holds A
  // once, without B.
  a.parent = &b;
  b.parent = &a;
  EXPECT_EQ(BaselineWBSPath(a), L"A");
}

TEST_F(Baseline, ClearingASlotResetsItsValuesAndEmptiesIt) {
  Schedule current(L"P"), baseline(L"P");
  ActivityRecord* a = current.AddActivity(L"A100", At(8, 8), At(10, 17), 10);
  baseline.AddActivity(L"A100", At(9, 8), At(10, 17), 15);
  BaselineSlots slots;
  slots.Assign(current.doc(), ProjectBaseline, Holder(baseline, L"/b.xer"));
  // Set by hand after the assignment, so that clearing has known values to reset or to keep.
  a->bac = s_cost(5);
  a->cpi = s_double(1.2);
  a->perfm_complete_pct = s_percent(40);
  ASSERT_TRUE(a->project_baseline.allocated());
  EXPECT_TRUE(slots.HoldsPath(ProjectBaseline, L"/b.xer"));
  // Paths are compared with regard to case.
  EXPECT_FALSE(slots.HoldsPath(ProjectBaseline, L"/B.xer"));
  EXPECT_EQ(current.project->baseline_name.text, L"Name P");

  slots.Clear(current.doc(), ProjectBaseline);
  EXPECT_TRUE(slots.IsEmpty(ProjectBaseline));
  EXPECT_EQ(slots.GetPath(ProjectBaseline), L"");
  EXPECT_FALSE(a->project_baseline.allocated());
  EXPECT_TRUE(a->bac.is_null);
  EXPECT_TRUE(a->cpi.is_null);
  EXPECT_DOUBLE_EQ(a->perfm_complete_pct.value, 40);  // does not depend on the baseline
  EXPECT_TRUE(current.project->baseline_name.text.empty());
  EXPECT_TRUE(current.project->var_work_qty.is_null);
  EXPECT_TRUE(current.project->base_cost.is_null);
  EXPECT_EQ(current.root->FindCachedValue(465), nullptr);
  // Nothing measured against the removed baseline is left showing.
  EXPECT_TRUE(current.root->bac.is_null);
  EXPECT_TRUE(current.project->bac.is_null);
  // Unlike the activity's own value, which stays at 40, the project's percentage is null after
  // clearing.
  EXPECT_TRUE(current.project->perfm_complete_pct.is_null);
}

TEST_F(Baseline, AFileThatDidNotLoadStillClearsTheSlot) {
  Schedule current(L"P"), baseline(L"P");
  ActivityRecord* a = current.AddActivity(L"A100", At(8, 8), At(10, 17), 10);
  baseline.AddActivity(L"A100", At(9, 8), At(10, 17), 15);
  BaselineSlots slots;
  slots.Assign(current.doc(), SecondaryBaseline, Holder(baseline, L"/b.xer"));
  EXPECT_EQ(a->secondary_baseline->base_start_date.seconds, At(9, 8).seconds);
  EXPECT_FALSE(current.project->secondary_base_start_date.is_null);

  // A default-constructed holder stands for a failed load. Assigning it removes the earlier
  // baseline and its values instead of keeping them.
  slots.Assign(current.doc(), SecondaryBaseline, std::make_unique<BaselineDocument>());
  EXPECT_TRUE(slots.IsEmpty(SecondaryBaseline));
  EXPECT_FALSE(a->secondary_baseline.allocated());
  EXPECT_TRUE(current.project->secondary_base_start_date.is_null);
  // Other slots and out-of-range numbers are left alone.
  slots.Clear(current.doc(), 7);
  EXPECT_STREQ(BaselineSlotName(7), L"");
  EXPECT_STREQ(BaselineSlotName(TertiaryBaseline), L"TertiaryBaseline");
}

TEST_F(Baseline, AligningReplacesOnlyTheLeadingProjectSegment) {
  struct Case {
    std::wstring code_path, old_name, aligned;
  };
  // Q replaces the old name only where that name is the entire first segment. In "A.P" the P comes
  // second, so the path stays, and an empty old name matches nothing.
  const Case cases[] = {
      {L"P.P1.AP", L"P", L"Q.P1.AP"},
      {L"P", L"P", L"Q"},
      {L"PX.P", L"P", L"PX.P"},  // a longer first segment is another code
      {L"A.P", L"P", L"A.P"},
      {L"P.P1", L"", L"P.P1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceLeadingCodeSegment(c.code_path, c.old_name, L"Q"), c.aligned);

  Schedule current(L"Q"), baseline(L"P");
  WBSRecord* child = baseline.AddWBS(baseline.root, L"P1");
  // The alignment finds the current project by its id, 1 from the Schedule constructor, so the id
  // maps are built first. The new leading segment, Q, is that project's short name.
  current.doc().BuildIdMaps();
  AlignBaselineWBSCodes(current.doc(), 1, s_string(L"P"), baseline.doc().projwbs_list);
  EXPECT_EQ(child->baseline_match_path.text, L"Q.P1");
  EXPECT_TRUE(child->baseline_match_path.is_null);  // the code path's null mark is kept
  EXPECT_TRUE(IsSameWBSCodePath(s_string(L"Q.P1"), *child));
  EXPECT_FALSE(IsSameWBSCodePath(s_string(L"q.P1"), *child));

  // No project of that id: nothing changes.
  WBSRecord* other = baseline.AddWBS(baseline.root, L"P2");
  AlignBaselineWBSCodes(current.doc(), 99, s_string(L"P"), baseline.doc().projwbs_list);
  EXPECT_TRUE(other->baseline_match_path.text.empty());
}

}  // namespace
}  // namespace primavera::document
