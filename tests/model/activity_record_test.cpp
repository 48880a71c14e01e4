/*
 * Checks an activity record, its baseline slots and its steps against the built-in field catalogue
 * and against figures worked out by hand. One static table links catalogue ids to small accessor
 * functions. The field tests walk that table to compare value classes with the catalogue,
 * addresses with GetFieldValue, and the marks of a new record with a list of expected defaults.
 * Separate tests cover how a slot moves between shared defaults and its own storage, how appended
 * steps are kept, and what DeriveStepValues writes to both the steps and the activity. The last
 * test puts an upper limit on the size of the activity and relationship records.
 */
#include "model/records/activity_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "catalog/builtin_fields.h"
#include "model/records/relationship_record.h"
#include "model/records/step_record.h"

namespace primavera::model {
namespace {

// The catalogue id of every activity field the record holds itself, with the
// member that answers it; baseline members are read from their slot.
using Member = const s_val& (*)(const ActivityRecord&);
// The lambda captures nothing, so it converts to the Member function pointer. The written return
// type is needed: without it the lambda would return a copy of the member's own class, which
// neither matches Member nor keeps the address that the field value test compares.
#define OWN(id, member) {id, [](const ActivityRecord& a) -> const s_val& { return a.member; }}
// Reads through the slot's arrow operator on a const record, so an accessor for an unfilled slot
// answers from the default object instead of giving the slot storage.
#define SLOT(id, slot, member) {id, [](const ActivityRecord& a) -> const s_val& { return a.slot->member; }}

// Built on the first call and then shared by the tests below. A std::map keeps the first of two
// equal keys and drops the second without a word, so an id entered twice here would leave one of
// its members unchecked. The smallest id, 7, and the largest, 268, are also the bounds used when
// the catalogue is searched for ids missing from this table.
const std::map<int32_t, Member>& MembersById() {
  static const std::map<int32_t, Member> members = {
      OWN(7, step_cnt), OWN(8, step_complete_cnt), OWN(9, step_active_cnt), OWN(10, step_notstarted_cnt),
      OWN(11, act_expense_cost), OWN(12, act_work_cost), OWN(13, act_mat_cost), OWN(14, act_equip_cost),
      OWN(15, act_this_per_work_cost), OWN(16, act_this_per_mat_cost), OWN(17, act_this_per_equip_cost),
      OWN(18, act_cost), OWN(19, total_expense_cost), OWN(20, total_work_cost), OWN(21, total_mat_cost),
      OWN(22, total_equip_cost), OWN(23, total_cost),
      SLOT(24, project_baseline, base_expense_cost), SLOT(25, project_baseline, base_work_cost),
      SLOT(26, project_baseline, base_mat_cost), SLOT(27, project_baseline, base_equip_cost),
      SLOT(28, project_baseline, base_cost), SLOT(29, project_baseline, act_expense_cost),
      SLOT(30, project_baseline, act_work_cost), SLOT(31, project_baseline, act_mat_cost),
      SLOT(32, project_baseline, act_equip_cost), SLOT(33, project_baseline, act_cost),
      SLOT(34, primary_baseline, act_expense_cost), SLOT(35, primary_baseline, act_work_cost),
      SLOT(36, primary_baseline, act_mat_cost), SLOT(37, primary_baseline, act_equip_cost),
      SLOT(38, primary_baseline, act_cost), SLOT(39, primary_baseline, base_expense_cost),
      SLOT(40, primary_baseline, base_work_cost), SLOT(41, primary_baseline, base_mat_cost),
      SLOT(42, primary_baseline, base_equip_cost), SLOT(43, primary_baseline, base_cost),
      OWN(44, target_expense_cost), OWN(45, target_work_cost), OWN(46, target_mat_cost),
      OWN(47, target_equip_cost), OWN(48, target_cost), OWN(49, remain_expense_cost), OWN(50, remain_work_cost),
      OWN(51, remain_mat_cost), OWN(52, remain_equip_cost), OWN(53, remain_cost),
      SLOT(54, project_baseline, var_expense_cost), SLOT(55, project_baseline, var_work_cost),
      SLOT(56, project_baseline, var_mat_cost), SLOT(57, project_baseline, var_equip_cost),
      SLOT(58, project_baseline, var_cost), SLOT(59, primary_baseline, var_expense_cost),
      SLOT(60, primary_baseline, var_work_cost), SLOT(61, primary_baseline, var_mat_cost),
      SLOT(62, primary_baseline, var_equip_cost), SLOT(63, primary_baseline, var_cost),
      OWN(64, act_end_date), OWN(65, act_start_date), OWN(68, early_end_date), OWN(69, early_start_date),
      OWN(70, expect_end_date), OWN(71, external_early_start_date), OWN(72, external_late_end_date),
      OWN(73, end_date), OWN(74, late_end_date), OWN(75, late_start_date), OWN(76, target_end_date),
      OWN(77, target_start_date), OWN(78, cstr_date), OWN(79, reend_date), OWN(80, restart_date),
      OWN(81, rem_late_end_date), OWN(82, rem_late_start_date), OWN(83, resume_date), OWN(84, cstr_date2),
      OWN(85, start_date), OWN(86, suspend_date), OWN(87, act_drtn_hr_cnt), OWN(88, total_drtn_hr_cnt),
      OWN(89, free_float_hr_cnt), OWN(90, target_drtn_hr_cnt), OWN(91, remain_drtn_hr_cnt),
      OWN(92, remain_float_hr_cnt), OWN(93, total_float_hr_cnt),
      SLOT(94, project_baseline, var_drtn_hr_cnt), SLOT(95, project_baseline, var_end_date_drtn_hr_cnt),
      SLOT(96, project_baseline, var_start_date_drtn_hr_cnt), SLOT(97, primary_baseline, var_drtn_hr_cnt),
      SLOT(98, primary_baseline, var_end_date_drtn_hr_cnt), SLOT(99, primary_baseline, var_start_date_drtn_hr_cnt),
      OWN(100, av), OWN(101, av_work), OWN(102, acwp), OWN(103, bac), OWN(104, bac_work), OWN(105, cpi),
      OWN(106, cpi_work), OWN(107, cv), OWN(108, cv_work), OWN(109, cvi), OWN(110, cvi_work), OWN(111, bcwp),
      OWN(112, perfm_work_qty), OWN(113, eac_work), OWN(114, eac), OWN(115, etc), OWN(116, etc_work_qty),
      OWN(117, bcws), OWN(118, sched_work_qty), OWN(119, spi), OWN(120, spi_work), OWN(121, sv),
      OWN(122, sv_work), OWN(123, svi), OWN(124, svi_work), OWN(125, tcpi), OWN(126, vac), OWN(127, vac_work),
      OWN(128, task_fdbk), OWN(129, rev_fdbk_flag), OWN(131, task_code), OWN(132, priority_type),
      OWN(133, task_name), OWN(134, status_code), OWN(135, task_type), OWN(136, create_user),
      OWN(137, create_date), OWN(138, auto_compute_act_flag), OWN(140, critical_flag), OWN(141, duration_type),
      OWN(142, update_user), OWN(143, update_date), OWN(144, lock_plan_flag), OWN(145, driving_path_flag),
      OWN(147, cstr_type), OWN(148, primary_resource_text), OWN(152, cstr_type2), OWN(160, pred_list),
      OWN(162, resource_list), OWN(163, role_code_list), OWN(164, role_list), OWN(165, succ_list),
      OWN(167, float_path), OWN(168, float_path_order), OWN(169, row_count), OWN(170, taskrsrc_cnt),
      OWN(171, complete_cnt), OWN(172, active_cnt), OWN(173, notstarted_cnt), OWN(174, complete_pct),
      OWN(175, cost_complete_pct), OWN(176, act_pct_spent), OWN(177, drtn_complete_pct), OWN(178, drtn_pct_spent),
      OWN(179, expense_complete_pct), OWN(180, work_cost_complete_pct), OWN(181, work_complete_pct),
      OWN(182, mat_cost_complete_pct), OWN(183, equip_cost_complete_pct), OWN(184, equip_complete_pct),
      OWN(185, complete_pct_type), OWN(186, perfm_complete_pct), OWN(187, phys_complete_pct),
      OWN(188, sched_complete_pct), OWN(189, effort_complete_pct), OWN(190, act_work_qty),
      OWN(191, act_equip_qty), OWN(192, act_this_per_work_qty), OWN(193, act_this_per_equip_qty),
      OWN(194, total_work_qty), OWN(195, total_equip_qty), OWN(196, target_work_qty), OWN(197, target_equip_qty),
      OWN(198, remain_work_qty), OWN(199, remain_equip_qty),
      SLOT(200, project_baseline, var_work_qty), SLOT(201, project_baseline, var_equip_qty),
      SLOT(202, primary_baseline, var_work_qty), SLOT(203, primary_baseline, var_equip_qty),
      OWN(204, act_progress_date),
      SLOT(206, project_baseline, base_end_date), SLOT(207, project_baseline, base_start_date),
      SLOT(208, project_baseline, act_end_date), SLOT(209, project_baseline, act_start_date),
      SLOT(210, project_baseline, early_end_date), SLOT(211, project_baseline, early_start_date),
      SLOT(212, project_baseline, late_end_date), SLOT(213, project_baseline, late_start_date),
      SLOT(214, project_baseline, base_drtn_hr_cnt), SLOT(215, project_baseline, act_drtn_hr_cnt),
      SLOT(216, project_baseline, free_float_hr_cnt), SLOT(217, project_baseline, remain_drtn_hr_cnt),
      SLOT(218, project_baseline, total_float_hr_cnt), SLOT(219, project_baseline, status_code),
      SLOT(220, project_baseline, base_complete_cnt), SLOT(221, project_baseline, base_active_cnt),
      SLOT(222, project_baseline, base_notstarted_cnt), SLOT(223, project_baseline, complete_pct_type),
      SLOT(224, project_baseline, calc_phys_complete_pct), SLOT(225, project_baseline, base_work_qty),
      SLOT(226, project_baseline, base_equip_qty), SLOT(227, project_baseline, act_work_qty),
      SLOT(228, project_baseline, act_equip_qty),
      SLOT(229, primary_baseline, base_end_date), SLOT(230, primary_baseline, base_start_date),
      SLOT(231, primary_baseline, act_end_date), SLOT(232, primary_baseline, act_start_date),
      SLOT(233, primary_baseline, early_end_date), SLOT(234, primary_baseline, early_start_date),
      SLOT(235, primary_baseline, late_end_date), SLOT(236, primary_baseline, late_start_date),
      SLOT(237, primary_baseline, base_drtn_hr_cnt), SLOT(238, primary_baseline, act_drtn_hr_cnt),
      SLOT(239, primary_baseline, free_float_hr_cnt), SLOT(240, primary_baseline, remain_drtn_hr_cnt),
      SLOT(241, primary_baseline, total_float_hr_cnt), SLOT(242, primary_baseline, status_code),
      SLOT(243, primary_baseline, base_complete_cnt), SLOT(244, primary_baseline, base_active_cnt),
      SLOT(245, primary_baseline, base_notstarted_cnt), SLOT(246, primary_baseline, complete_pct_type),
      SLOT(247, primary_baseline, calc_phys_complete_pct), SLOT(248, primary_baseline, base_work_qty),
      SLOT(249, primary_baseline, base_equip_qty), SLOT(250, primary_baseline, act_work_qty),
      SLOT(251, primary_baseline, act_equip_qty),
      SLOT(252, secondary_baseline, base_end_date), SLOT(253, secondary_baseline, base_start_date),
      SLOT(254, secondary_baseline, act_end_date), SLOT(255, secondary_baseline, act_start_date),
      SLOT(256, secondary_baseline, early_end_date), SLOT(257, secondary_baseline, early_start_date),
      SLOT(258, secondary_baseline, late_end_date), SLOT(259, secondary_baseline, late_start_date),
      SLOT(260, tertiary_baseline, base_end_date), SLOT(261, tertiary_baseline, base_start_date),
      SLOT(262, tertiary_baseline, act_end_date), SLOT(263, tertiary_baseline, act_start_date),
      SLOT(264, tertiary_baseline, early_end_date), SLOT(265, tertiary_baseline, early_start_date),
      SLOT(266, tertiary_baseline, late_end_date), SLOT(267, tertiary_baseline, late_start_date),
      OWN(268, has_lag),
  };
  return members;
}
#undef OWN
#undef SLOT

// The value class the catalogue gives a field's type.
ValueKind ClassOf(ValueType type) {
  // A catalogue type without a case here becomes kNull, so a field of a newly added type fails the
  // class comparison until its case is written. Several catalogue types stay apart although they
  // hold numbers: cost, unit, duration and percent each have their own value class.
  switch (type) {
    case ValueType::kBool: return ValueKind::s_bool;
    case ValueType::kInt: return ValueKind::s_int;
    case ValueType::kDouble: return ValueKind::s_double;
    case ValueType::kString: return ValueKind::s_string;
    case ValueType::kCost: return ValueKind::s_cost;
    case ValueType::kUnit: return ValueKind::s_unit;
    case ValueType::kDate: return ValueKind::s_date;
    case ValueType::kDuration: return ValueKind::s_dur;
    case ValueType::kPercent: return ValueKind::s_percent;
    case ValueType::kActivityStatus: return ValueKind::s_activity_status;
    case ValueType::kPercentCompleteType: return ValueKind::s_percent_comlete_type;
    case ValueType::kActivityType: return ValueKind::s_activity_type;
    case ValueType::kDurationType: return ValueKind::s_duration_type;
    case ValueType::kConstraintType: return ValueKind::s_constraint_type;
    case ValueType::kLevelingPriority: return ValueKind::s_leveling_priority;
    default: return ValueKind::kNull;
  }
}

// The check runs both ways. First the ids of the table must exist in the catalogue with the
// matching class, then the catalogue ids within the table's range must be in the table or among
// the listed exceptions.
TEST(ActivityRecordFields, EveryCatalogueIdOfTheRecordIsAMemberOfTheCataloguesClass) {
  // No slot is filled here, so the kinds of baseline members are read from the default baseline
  // object. That is enough, because the kind belongs to the member's class and not to its value.
  const ActivityRecord activity;
  std::map<int32_t, ValueType> catalogue;
  // Assignment through the index operator means that the last row wins if the catalogue holds the
  // same field id twice.
  for (const BuiltinFieldRow& row : BuiltinFieldRows(CatalogTable::kActivity)) catalogue[row.field_id] = row.value_type;
  for (const auto& [id, member] : MembersById()) {
    // Has to be an ASSERT: on a missing id the lookup in the next line would insert an entry with
    // a zero type, and the comparison would then report a wrong class where the id is in fact
    // absent.
    ASSERT_TRUE(catalogue.count(id)) << id;
    EXPECT_EQ(member(activity).kind(), ClassOf(catalogue[id])) << "field " << id;
  }
  // The ids the catalogue has from 7 to 268 that are not the record's own
  // values: linked records' fields, and fields answered empty.
  for (const auto& [id, type] : catalogue) {
    // Ids outside the table's range are not judged. A catalogue id 269, for example, is skipped
    // here, while taking id 200 out of the table makes the test fail at the next check.
    if (id < 7 || id > 268 || MembersById().count(id)) continue;
    // These 18 ids are the gaps of the table: 7 to 268 are 262 ids and the table holds 244. A new
    // member for one of them needs a row in the table, and its id can then leave this list.
    EXPECT_TRUE(id == 66 || id == 67 || id == 130 || id == 139 || id == 146 || (id >= 149 && id <= 151) ||
                (id >= 153 && id <= 159) || id == 161 || id == 166 || id == 205)
        << "field " << id << " has no member";
  }
}

// One row of the defaults test. The field text serves as a label in failure messages and is not
// looked up, so the accessor alone decides which member is read.
struct Expected {
  const char* field;
  Member member;
  bool is_null;
  bool is_blank;  // where the class has the mark
};

// Tries the six classes whose blank mark is compared here. Other classes, such as strings, flags,
// percents and the coded types, give false, which is why a null phys_complete_pct is expected as
// null but not blank.
bool IsBlank(const s_val& v) {
  if (auto p = same_class<s_double>(v)) return p->is_blank;
  if (auto p = same_class<s_int>(v)) return p->is_blank;
  if (auto p = same_class<s_cost>(v)) return p->is_blank;
  if (auto p = same_class<s_dur>(v)) return p->is_blank;
  if (auto p = same_class<s_unit>(v)) return p->is_blank;
  if (auto p = same_class<s_date>(v)) return p->is_blank;
  return false;
}

// Compares addresses, not values. Many members of a new record hold equal defaults, so a
// GetFieldValue that answered the wrong member or a copy would pass a comparison of values but
// fails this one.
TEST(ActivityRecordFields, FieldValuesAnswerTheRecordsOwnMembers) {
  ActivityRecord activity;
  // Gives the four slots storage of their own before the addresses are taken. The pointers
  // compared for ids such as 24 or 252 then belong to this activity and not to the defaults it
  // shares with others.
  activity.project_baseline.edit();
  activity.primary_baseline.edit();
  activity.secondary_baseline.edit();
  activity.tertiary_baseline.edit();
  for (const auto& [id, member] : MembersById())
    EXPECT_EQ(activity.GetFieldValue(static_cast<uint32_t>(id)), &member(activity)) << "field " << id;
}

TEST(ActivityRecordFields, ANewRecordHoldsTheDefaultsOfEachKind) {
  // Uses at(), which throws for an id that the table lacks. A mistyped id therefore fails the test
  // instead of putting a null function pointer into a case.
  const auto by_id = [](int32_t id) { return MembersById().at(id); };
  // The two flags are the expected null and blank marks, in that order. Defaults differ within one
  // class: act_cost starts as a real 0, while bac starts null and blank, so the marks cannot be
  // derived from the class alone.
  const Expected cases[] = {
      {"complete_pct_type", by_id(185), false, false},
      {"task_type", by_id(135), true, false},
      {"duration_type", by_id(141), true, false},
      {"status_code", by_id(134), true, false},
      {"priority_type", by_id(132), true, false},
      {"cstr_type", by_id(147), true, false},
      {"phys_complete_pct", by_id(187), true, false},
      {"perfm_complete_pct", by_id(186), false, false},
      {"complete_pct", by_id(174), true, false},
      {"rev_fdbk_flag", by_id(129), true, false},
      {"critical_flag", by_id(140), false, false},
      {"has_lag", by_id(268), false, false},
      {"float_path", by_id(167), true, true},
      {"row_count", by_id(169), false, false},
      {"step_cnt", by_id(7), false, false},
      {"act_drtn_hr_cnt", by_id(87), false, false},
      {"total_float_hr_cnt", by_id(93), true, true},
      {"act_work_qty", by_id(190), true, true},
      {"act_cost", by_id(18), false, false},
      {"target_work_cost", by_id(45), false, false},
      {"bac", by_id(103), true, true},
      {"cpi", by_id(105), true, true},
      {"act_start_date", by_id(65), true, true},
      {"task_name", by_id(133), true, false},
      {"base_cost", by_id(28), true, true},
      {"BL Project status_code", by_id(219), true, false},
      {"BL1 complete_pct_type", by_id(246), true, false},
      {"base_complete_cnt", by_id(220), true, true},
      {"BL3 late_start_date", by_id(267), true, true},
  };
  const ActivityRecord activity;
  for (const Expected& e : cases) {
    const s_val& v = e.member(activity);
    EXPECT_EQ(v.is_null, e.is_null) << e.field;
    EXPECT_EQ(IsBlank(v), e.is_blank) << e.field;
    // Holds for complete_pct_type too, although its code is checked as 2 further down. For such
    // coded values as_double is thus no substitute for reading the code.
    EXPECT_EQ(v.as_double(), 0) << e.field;
  }
  EXPECT_TRUE(activity.task_id.is_null);
  EXPECT_TRUE(activity.est_wt.is_null && activity.est_wt.is_blank);
  // A default code is independent of the null mark. The duration type is null and still carries
  // code 3, and the priority type is null with code 2, so a reader has to test is_null before
  // taking the code as an entered value.
  EXPECT_EQ(activity.complete_pct_type.code, 2);
  EXPECT_EQ(activity.task_type.code, 0);
  EXPECT_EQ(activity.duration_type.code, 3);
  EXPECT_EQ(activity.review_type.code, 1);
  EXPECT_TRUE(activity.review_type.is_null);
  EXPECT_EQ(activity.status_code.code, 0);
  EXPECT_EQ(activity.priority_type.code, 2);
  EXPECT_EQ(activity.cstr_type2.code, 0);
  // The baseline's own default code is 0, not the 2 of the activity, and its value is null where
  // the activity's is not.
  EXPECT_EQ(activity.project_baseline->complete_pct_type.code, 0);
  EXPECT_EQ(activity.act_work_qty.display_kind, Work);
  EXPECT_TRUE(activity.act_work_qty.unit_label().empty());
  EXPECT_EQ(activity.total_float_hr_cnt.factors(), HourFactors());
  EXPECT_EQ(activity.document, nullptr);
  EXPECT_EQ(activity.calendar, nullptr);
  EXPECT_TRUE(activity.assignments.empty());
  EXPECT_FALSE(activity.shown_despite_filters);
  EXPECT_FALSE(activity.added_in_progress_update);
}

// An unfilled slot has no storage and answers from one object common to activities. Calling edit()
// gives the slot its own copy to write to, and reset() takes it back to the common defaults.
TEST(ActivityBaselineSlots, AnUnfilledSlotReadsAsClearedAndAWrittenOneIsTheActivitysOwn) {
  ActivityRecord a, b;
  EXPECT_FALSE(a.primary_baseline.allocated());
  EXPECT_EQ(&a.primary_baseline.get(), &b.primary_baseline.get());  // the shared defaults

  // Writes one member in each of two different slots, so the checks below can tell a write that
  // leaks to another activity from one that leaks to another slot of the same activity.
  a.primary_baseline.edit().base_cost = s_cost(250);
  a.secondary_baseline.edit().late_end_date = s_date(2024, 3, 1);
  EXPECT_TRUE(a.primary_baseline.allocated());
  EXPECT_EQ(a.primary_baseline->base_cost.value, 250);
  EXPECT_FALSE(a.secondary_baseline->late_end_date.is_null);
  // Other activities and other slots are untouched.
  EXPECT_TRUE(b.primary_baseline->base_cost.is_null);
  EXPECT_TRUE(a.project_baseline->base_cost.is_null);
  EXPECT_TRUE(a.tertiary_baseline->late_end_date.is_null);

  a.primary_baseline.reset();
  // The 250 written above must be gone, with both marks back. The later edit() must not bring it
  // back either, so reset() may not merely hide the old contents.
  EXPECT_TRUE(a.primary_baseline->base_cost.is_null);
  EXPECT_TRUE(a.primary_baseline->base_cost.is_blank);
  EXPECT_TRUE(a.primary_baseline.edit().base_cost.is_null);  // written again from the defaults
}

// The list holds the caller's pointers, so one step can appear twice. The steps are local objects
// declared after the activity and are destroyed before it, which means the activity neither owns
// them nor may reach them in its destructor.
TEST(ActivityLists, AppendsKeepCallOrderAndDuplicates) {
  ActivityRecord activity;
  ActivityStepRecord s1, s2;
  activity.AddStep(&s2);
  activity.AddStep(&s1);
  activity.AddStep(&s2);
  ASSERT_EQ(activity.steps.size(), 3u);
  EXPECT_EQ(activity.steps[0], &s2);
  EXPECT_EQ(activity.steps[1], &s1);
  EXPECT_EQ(activity.steps[2], &s2);
}

// Inputs and expectations of one activity. The first four vectors run in parallel, one entry for
// each step, and the three counts add up to the number of steps.
struct StepCase {
  const char* name;
  std::vector<double> weights;  // NaN: an empty weight
  std::vector<bool> complete;
  std::vector<double> pct;
  std::vector<double> weight_percents;
  int complete_cnt, active_cnt, notstarted_cnt;
  double steps_pct;
};

// Shares are weight over the sum of weights: 3 and 1 give 75 and 25, and the steps' percent is
// 0.75 * 50 + 0.25 * 100 = 62.5. A step at 100 percent without its flag still counts as active. In
// the flag case the flagged step counts as complete, yet adds its own 0 percent, so the result is
// 0.5 * 0 + 0.5 * 40 = 20. A sum of 0, or one that overflows a double as 1e308 twice does, gives
// shares of 0.
TEST(ActivitySteps, WeightSharesCountsAndWeightedPercent) {
  const double kEmpty = std::numeric_limits<double>::quiet_NaN();
  const StepCase cases[] = {
      {"weighted", {3, 1}, {false, false}, {50, 100}, {75, 25}, 0, 2, 0, 62.5},
      {"empty weight counts 0", {kEmpty, 2}, {false, true}, {0, 0}, {0, 100}, 1, 0, 1, 0},
      {"all weights 0", {0, 0, kEmpty}, {false, false, false}, {10, 0, 40}, {0, 0, 0}, 0, 2, 1, 0},
      {"flag beats percent", {1, 1}, {true, false}, {0, 40}, {50, 50}, 1, 1, 0, 20},
      {"a weight too large to sum", {1e308, 1e308}, {false, false}, {0, 0}, {0, 0}, 0, 0, 2, 0},
      {"no steps", {}, {}, {}, {}, 0, 0, 0, 0},
  };
  for (const StepCase& c : cases) {
    ActivityRecord activity;
    std::vector<std::unique_ptr<ActivityStepRecord>> steps;
    for (size_t i = 0; i < c.weights.size(); ++i) {
      auto step = std::make_unique<ActivityStepRecord>();
      // An empty weight leaves proc_wt as the step was created, null and blank. Writing a 0
      // instead would test a different input.
      if (!std::isnan(c.weights[i])) step->proc_wt = s_double(c.weights[i]);
      step->complete_flag = s_bool(c.complete[i]);
      step->complete_pct = s_percent(c.pct[i]);
      activity.AddStep(step.get());
      // Moving the unique_ptr moves the pointer and not the step, so the address already handed to
      // AddStep stays valid while the vector grows.
      steps.push_back(std::move(step));
    }
    for (int run = 0; run < 2; ++run) {  // running again changes nothing
      activity.DeriveStepValues();
      for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_DOUBLE_EQ(steps[i]->weight_percent.value, c.weight_percents[i]) << c.name << " " << i;
        // A share of 0 is a computed result and must be shown as one, so both marks are cleared
        // even for steps without weight.
        EXPECT_FALSE(steps[i]->weight_percent.is_null || steps[i]->weight_percent.is_blank) << c.name;
      }
      EXPECT_EQ(activity.step_cnt.value, static_cast<int32_t>(steps.size())) << c.name;
      EXPECT_EQ(activity.step_complete_cnt.value, c.complete_cnt) << c.name;
      EXPECT_EQ(activity.step_active_cnt.value, c.active_cnt) << c.name;
      EXPECT_EQ(activity.step_notstarted_cnt.value, c.notstarted_cnt) << c.name;
      EXPECT_DOUBLE_EQ(activity.GetStepsPercentComplete(), c.steps_pct) << c.name;
    }
  }
}

// The complete flag is the one value here that starts as a real false. The others start null, so a
// step without a percent can be told from one entered as 0.
TEST(ActivitySteps, ANewStepHoldsItsDefaults) {
  const ActivityStepRecord step;
  EXPECT_TRUE(step.proc_id.is_null);
  EXPECT_TRUE(step.seq_num.is_null && step.seq_num.is_blank);
  EXPECT_FALSE(step.complete_flag.is_null);
  EXPECT_FALSE(step.complete_flag.value);
  EXPECT_TRUE(step.proc_wt.is_null && step.proc_wt.is_blank);
  EXPECT_TRUE(step.complete_pct.is_null);
  EXPECT_TRUE(step.weight_percent.is_null && step.weight_percent.is_blank);
  EXPECT_TRUE(step.proc_descr.is_null);
}

// Schedules of a hundred thousand activities and more must fit a desktop's
// memory: an activity stays well under 4 KB, a relationship a few cache lines.
TEST(RecordSizes, ActivitiesAndRelationshipsStayCompact) {
  // The size of the type leaves out memory it points to, such as list contents. At the limit of
  // 3072 bytes, 100,000 activities take about 307 MB before that memory is added, so a new member
  // here is multiplied by the whole schedule.
  EXPECT_LE(sizeof(ActivityRecord), 3072u);
  // 320 bytes are five cache lines of 64 bytes.
  EXPECT_LE(sizeof(RelationshipRecord), 320u);
}

}  // namespace
}  // namespace primavera::model
