// An activity's values by field id. Every cell of every activity row asks
// here while tables, bars, filters and reports are drawn, so the answer is a
// pointer into the records, found by one range test and, for the built-in
// ids, one index into a table built once.

#include <array>
#include <cstdint>

#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/code_records.h"
#include "model/records/field_id_ranges.h"
#include "model/records/financial_records.h"
#include "model/records/notebook_records.h"
#include "model/records/project_record.h"
#include "model/records/udf_records.h"
#include "model/records/wbs_record.h"
#include "values/display_settings.h"

namespace primavera::model {

namespace {

// Both bounds size the table: 584 - 7 + 1 gives 578 entries. An entry with an id outside them
// needs the bound moved first, because the table is indexed without a check while it is filled.
constexpr uint32_t kFirstBuiltinId = 7;
constexpr uint32_t kLastBuiltinId = 584;

// Used in place of nullptr wherever a record, a link or a table entry is missing, so callers can
// read the answer without testing the pointer.
const s_val* NullValue() { return s_val::get_null_value(); }

// Durations and units are shown in days, weeks, ... of the activity's own
// calendar. They take its figures on first request, not at load, because
// most of them are never shown.
template <typename Value>
const s_val* WithCalendarFactors(const CalendarRecord* calendar, Value& value) {
  // The flag keeps GetHourFactors() to one call per value, however often the cell is drawn. This
  // writes into the record during a read, which is why Getter takes a non-const ActivityRecord.
  // Without a calendar the value goes out with the factors it already holds.
  if (calendar && !value.calendar_factors_set) value.set_calendar_factors(calendar->GetHourFactors());
  return &value;
}

using Getter = const s_val* (*)(ActivityRecord&);
using FieldTable = std::array<Getter, kLastBuiltinId - kFirstBuiltinId + 1>;

// Captureless lambdas, so each entry is a plain function pointer.
#define OWN(id, member) \
  at(id) = [](ActivityRecord& a) -> const s_val* { return &a.member; }
// The arrow is LazyBlock's own, so an unfilled slot answers with the member of the shared default
// block and reading allocates nothing. A pointer taken before the slot is filled goes on pointing
// at those defaults, and one into a filled slot ends with reset().
#define SLOT(id, slot, member) \
  at(id) = [](ActivityRecord& a) -> const s_val* { return &a.slot->member; }
// For members whose class has calendar_factors_set and set_calendar_factors; others do not compile
// here. ComputeEarnedValue requests id 190 for this side effect alone and drops the result, so
// that entry has to stay a LAZY one.
#define LAZY(id, member) \
  at(id) = [](ActivityRecord& a) -> const s_val* { return WithCalendarFactors(a.calendar, a.member); }
// The link is tested on each request, so a record linked later shows without rebuilding the table.
// The answer points into the linked record, which other activities may share, as with a calendar.
#define LINKED(id, link, member) \
  at(id) = [](ActivityRecord& a) -> const s_val* { return a.link ? &a.link->member : NullValue(); }

// Maps each built-in id to the function that finds its value. The macros assign through the local
// name `at`, so they work only inside this function. Giving an id twice raises no error: the later
// entry replaces the earlier one.
FieldTable BuildFieldTable() {
  // The empty braces set every entry to null. GetFieldValue relies on this to recognise ids that
  // get no getter below, such as 66 and 67; without the braces those entries would hold
  // indeterminate pointers.
  FieldTable table{};
  // Id 7 lands at index 0 and id 584 at index 577. The explicit reference return type is needed so
  // that the assignment reaches the table and not a copy.
  const auto at = [&table](uint32_t id) -> Getter& { return table[id - kFirstBuiltinId]; };

  // Steps and costs.
  OWN(7, step_cnt), OWN(8, step_complete_cnt), OWN(9, step_active_cnt), OWN(10, step_notstarted_cnt);
  OWN(11, act_expense_cost), OWN(12, act_work_cost), OWN(13, act_mat_cost), OWN(14, act_equip_cost);
  OWN(15, act_this_per_work_cost), OWN(16, act_this_per_mat_cost), OWN(17, act_this_per_equip_cost);
  OWN(18, act_cost), OWN(19, total_expense_cost), OWN(20, total_work_cost), OWN(21, total_mat_cost);
  OWN(22, total_equip_cost), OWN(23, total_cost);
  SLOT(24, project_baseline, base_expense_cost), SLOT(25, project_baseline, base_work_cost);
  SLOT(26, project_baseline, base_mat_cost), SLOT(27, project_baseline, base_equip_cost);
  SLOT(28, project_baseline, base_cost), SLOT(29, project_baseline, act_expense_cost);
  SLOT(30, project_baseline, act_work_cost), SLOT(31, project_baseline, act_mat_cost);
  SLOT(32, project_baseline, act_equip_cost), SLOT(33, project_baseline, act_cost);
  SLOT(34, primary_baseline, act_expense_cost), SLOT(35, primary_baseline, act_work_cost);
  SLOT(36, primary_baseline, act_mat_cost), SLOT(37, primary_baseline, act_equip_cost);
  SLOT(38, primary_baseline, act_cost), SLOT(39, primary_baseline, base_expense_cost);
  SLOT(40, primary_baseline, base_work_cost), SLOT(41, primary_baseline, base_mat_cost);
  SLOT(42, primary_baseline, base_equip_cost), SLOT(43, primary_baseline, base_cost);
  OWN(44, target_expense_cost), OWN(45, target_work_cost), OWN(46, target_mat_cost);
  OWN(47, target_equip_cost), OWN(48, target_cost), OWN(49, remain_expense_cost), OWN(50, remain_work_cost);
  OWN(51, remain_mat_cost), OWN(52, remain_equip_cost), OWN(53, remain_cost);
  SLOT(54, project_baseline, var_expense_cost), SLOT(55, project_baseline, var_work_cost);
  SLOT(56, project_baseline, var_mat_cost), SLOT(57, project_baseline, var_equip_cost);
  SLOT(58, project_baseline, var_cost), SLOT(59, primary_baseline, var_expense_cost);
  SLOT(60, primary_baseline, var_work_cost), SLOT(61, primary_baseline, var_mat_cost);
  SLOT(62, primary_baseline, var_equip_cost), SLOT(63, primary_baseline, var_cost);

  // Dates and durations.
  OWN(64, act_end_date), OWN(65, act_start_date), OWN(68, early_end_date), OWN(69, early_start_date);
  OWN(70, expect_end_date), OWN(71, external_early_start_date), OWN(72, external_late_end_date);
  // Milestones need no case here. The load has already set is_blank on the dates of the side not
  // shown, and the getter hands out the same member with its seconds intact, so sorting still has
  // a value to use.
  OWN(73, end_date), OWN(74, late_end_date), OWN(75, late_start_date), OWN(76, target_end_date);
  OWN(77, target_start_date), OWN(78, cstr_date), OWN(79, reend_date), OWN(80, restart_date);
  OWN(81, rem_late_end_date), OWN(82, rem_late_start_date), OWN(83, resume_date), OWN(84, cstr_date2);
  OWN(85, start_date), OWN(86, suspend_date);
  LAZY(87, act_drtn_hr_cnt), LAZY(88, total_drtn_hr_cnt), LAZY(89, free_float_hr_cnt);
  LAZY(90, target_drtn_hr_cnt), LAZY(91, remain_drtn_hr_cnt), OWN(92, remain_float_hr_cnt);
  LAZY(93, total_float_hr_cnt);
  // An unfilled slot is the shared defaults, which are never written: it
  // shows empty whatever its factors.
  at(94) = [](ActivityRecord& a) -> const s_val* {
    if (!a.project_baseline.allocated()) return &a.project_baseline->var_drtn_hr_cnt;
    // edit() is called for its writable reference only: the test above has made sure the block
    // exists. Called on an unfilled slot it would allocate a block for every activity whose cell
    // is merely drawn.
    return WithCalendarFactors(a.calendar, a.project_baseline.edit().var_drtn_hr_cnt);
  };
  // SLOT reads through a const block, so these durations go out as stored, with no calendar
  // factors set on the way.
  SLOT(95, project_baseline, var_end_date_drtn_hr_cnt), SLOT(96, project_baseline, var_start_date_drtn_hr_cnt);
  SLOT(97, primary_baseline, var_drtn_hr_cnt), SLOT(98, primary_baseline, var_end_date_drtn_hr_cnt);
  SLOT(99, primary_baseline, var_start_date_drtn_hr_cnt);

  // Earned value.
  OWN(100, av), OWN(101, av_work), OWN(102, acwp), OWN(103, bac), OWN(104, bac_work), OWN(105, cpi);
  OWN(106, cpi_work), OWN(107, cv), OWN(108, cv_work), OWN(109, cvi), OWN(110, cvi_work), OWN(111, bcwp);
  // ComputeEarnedValue fills these at the end of the load. With a budget of 1000, 500 earned and
  // 600 spent, eac is 600 + 1000 - 500 = 1100, etc is 1100 - 600 = 500 and vac is 1000 - 1100 =
  // -100. It returns at once for an activity without a calendar, which leaves the members as they
  // were.
  OWN(112, perfm_work_qty), OWN(113, eac_work), OWN(114, eac), OWN(115, etc), OWN(116, etc_work_qty);
  OWN(117, bcws), OWN(118, sched_work_qty), OWN(119, spi), OWN(120, spi_work), OWN(121, sv);
  OWN(122, sv_work), OWN(123, svi), OWN(124, svi_work), OWN(125, tcpi), OWN(126, vac), OWN(127, vac_work);

  // Identity, settings, linked records and list texts.
  OWN(128, task_fdbk), OWN(129, rev_fdbk_flag), LINKED(130, note, task_notes), OWN(131, task_code);
  OWN(132, priority_type), OWN(133, task_name), OWN(134, status_code), OWN(135, task_type);
  OWN(136, create_user), OWN(137, create_date), OWN(138, auto_compute_act_flag), LINKED(139, calendar, clndr_name);
  OWN(140, critical_flag), OWN(141, duration_type), OWN(142, update_user), OWN(143, update_date);
  OWN(144, lock_plan_flag), OWN(145, driving_path_flag), OWN(147, cstr_type), OWN(148, primary_resource_text);
  LINKED(149, project, proj_short_name);
  at(150) = [](ActivityRecord& a) -> const s_val* {
    // Two links have to be tested in turn, project and then its root element, where LINKED tests
    // just one.
    return a.project && a.project->root_wbs ? &a.project->root_wbs->wbs_name : NullValue();
  };
  // The WBS element's own "Project Status", "WBS Code" and "WBS Path".
  at(151) = [](ActivityRecord& a) -> const s_val* { return a.wbs ? a.wbs->GetFieldValue(534) : NullValue(); };
  OWN(152, cstr_type2);
  // 433 is an id in the WBS element's own numbering, not in this table. Whatever the element
  // answers is passed on unchanged.
  at(153) = [](ActivityRecord& a) -> const s_val* { return a.wbs ? a.wbs->GetFieldValue(433) : NullValue(); };
  LINKED(155, wbs, wbs_name);
  at(156) = [](ActivityRecord& a) -> const s_val* { return a.wbs ? a.wbs->GetFieldValue(537) : NullValue(); };
  // The relationship values are built on first request.
  at(160) = [](ActivityRecord& a) -> const s_val* {
    // Must run before the list is read, since the load only notes which kind of file the values
    // will come from. Once they are built, a further request costs one atomic load.
    a.BuildRelationshipValues();
    return &a.pred_list;
  };
  at(165) = [](ActivityRecord& a) -> const s_val* {
    // One build fills both lists and has_lag, so whichever of ids 160, 165 and 268 is asked for
    // first pays for all three.
    a.BuildRelationshipValues();
    return &a.succ_list;
  };
  at(268) = [](ActivityRecord& a) -> const s_val* {
    // Without this, a filter on the lag alone would see the flag before any relationship was
    // looked at. After an XER load the build sets it for any lag other than 0, even where the
    // other activity is missing and so is left out of the lists. After an XML load the build
    // leaves it as it is.
    a.BuildRelationshipValues();
    return &a.has_lag;
  };
  // Unlike the relationship lists, these texts are finished during the load and need no build
  // step.
  OWN(162, resource_list), OWN(163, role_code_list), OWN(164, role_list);
  OWN(167, float_path), OWN(168, float_path_order);

  // Counters and percents.
  OWN(169, row_count), OWN(170, taskrsrc_cnt), OWN(171, complete_cnt), OWN(172, active_cnt);
  // complete_pct holds the percent that complete_pct_type selects, on a scale of 0 to 100. For an
  // activity in progress measured by units, 30 done out of 120 at completion gives 0.25, stored as
  // 25.
  OWN(173, notstarted_cnt), OWN(174, complete_pct), OWN(175, cost_complete_pct), OWN(176, act_pct_spent);
  OWN(177, drtn_complete_pct), OWN(178, drtn_pct_spent), OWN(179, expense_complete_pct);
  OWN(180, work_cost_complete_pct), OWN(181, work_complete_pct), OWN(182, mat_cost_complete_pct);
  OWN(183, equip_cost_complete_pct), OWN(184, equip_complete_pct), OWN(185, complete_pct_type);
  OWN(186, perfm_complete_pct), OWN(187, phys_complete_pct), OWN(188, sched_complete_pct);
  OWN(189, effort_complete_pct);

  // Units.
  LAZY(190, act_work_qty), LAZY(191, act_equip_qty), LAZY(192, act_this_per_work_qty);
  LAZY(193, act_this_per_equip_qty), LAZY(194, total_work_qty), LAZY(195, total_equip_qty);
  LAZY(196, target_work_qty), LAZY(197, target_equip_qty), LAZY(198, remain_work_qty);
  LAZY(199, remain_equip_qty);
  SLOT(200, project_baseline, var_work_qty), SLOT(201, project_baseline, var_equip_qty);
  SLOT(202, primary_baseline, var_work_qty), SLOT(203, primary_baseline, var_equip_qty);
  OWN(204, act_progress_date);

  // Baseline slots.
  SLOT(206, project_baseline, base_end_date), SLOT(207, project_baseline, base_start_date);
  SLOT(208, project_baseline, act_end_date), SLOT(209, project_baseline, act_start_date);
  SLOT(210, project_baseline, early_end_date), SLOT(211, project_baseline, early_start_date);
  SLOT(212, project_baseline, late_end_date), SLOT(213, project_baseline, late_start_date);
  SLOT(214, project_baseline, base_drtn_hr_cnt), SLOT(215, project_baseline, act_drtn_hr_cnt);
  SLOT(216, project_baseline, free_float_hr_cnt), SLOT(217, project_baseline, remain_drtn_hr_cnt);
  SLOT(218, project_baseline, total_float_hr_cnt), SLOT(219, project_baseline, status_code);
  SLOT(220, project_baseline, base_complete_cnt), SLOT(221, project_baseline, base_active_cnt);
  SLOT(222, project_baseline, base_notstarted_cnt), SLOT(223, project_baseline, complete_pct_type);
  SLOT(224, project_baseline, calc_phys_complete_pct), SLOT(225, project_baseline, base_work_qty);
  SLOT(226, project_baseline, base_equip_qty), SLOT(227, project_baseline, act_work_qty);
  SLOT(228, project_baseline, act_equip_qty);
  SLOT(229, primary_baseline, base_end_date), SLOT(230, primary_baseline, base_start_date);
  SLOT(231, primary_baseline, act_end_date), SLOT(232, primary_baseline, act_start_date);
  SLOT(233, primary_baseline, early_end_date), SLOT(234, primary_baseline, early_start_date);
  SLOT(235, primary_baseline, late_end_date), SLOT(236, primary_baseline, late_start_date);
  SLOT(237, primary_baseline, base_drtn_hr_cnt), SLOT(238, primary_baseline, act_drtn_hr_cnt);
  SLOT(239, primary_baseline, free_float_hr_cnt), SLOT(240, primary_baseline, remain_drtn_hr_cnt);
  SLOT(241, primary_baseline, total_float_hr_cnt), SLOT(242, primary_baseline, status_code);
  SLOT(243, primary_baseline, base_complete_cnt), SLOT(244, primary_baseline, base_active_cnt);
  SLOT(245, primary_baseline, base_notstarted_cnt), SLOT(246, primary_baseline, complete_pct_type);
  SLOT(247, primary_baseline, calc_phys_complete_pct), SLOT(248, primary_baseline, base_work_qty);
  SLOT(249, primary_baseline, base_equip_qty), SLOT(250, primary_baseline, act_work_qty);
  SLOT(251, primary_baseline, act_equip_qty);
  SLOT(252, secondary_baseline, base_end_date), SLOT(253, secondary_baseline, base_start_date);
  SLOT(254, secondary_baseline, act_end_date), SLOT(255, secondary_baseline, act_start_date);
  SLOT(256, secondary_baseline, early_end_date), SLOT(257, secondary_baseline, early_start_date);
  SLOT(258, secondary_baseline, late_end_date), SLOT(259, secondary_baseline, late_start_date);
  SLOT(260, tertiary_baseline, base_end_date), SLOT(261, tertiary_baseline, base_start_date);
  SLOT(262, tertiary_baseline, act_end_date), SLOT(263, tertiary_baseline, act_start_date);
  SLOT(264, tertiary_baseline, early_end_date), SLOT(265, tertiary_baseline, early_start_date);
  SLOT(266, tertiary_baseline, late_end_date), SLOT(267, tertiary_baseline, late_start_date);

  // Ids of the WBS and resource tables, for views that mix record kinds.
  OWN(476, act_end_date), OWN(477, act_start_date);
  // These ids repeat members listed above: 480 and 206 both give the project baseline's
  // base_end_date. A change to one getter has to be made to its twin as well, or the same value
  // would differ between views.
  SLOT(480, project_baseline, base_end_date), SLOT(481, project_baseline, base_start_date);
  SLOT(482, primary_baseline, base_end_date), SLOT(483, primary_baseline, base_start_date);
  SLOT(484, secondary_baseline, base_end_date), SLOT(485, secondary_baseline, base_start_date);
  SLOT(486, tertiary_baseline, base_end_date), SLOT(487, tertiary_baseline, base_start_date);
  OWN(488, end_date), OWN(491, target_end_date), OWN(492, target_start_date), OWN(493, reend_date);
  OWN(494, restart_date), OWN(495, start_date), OWN(508, bac), OWN(516, bcwp), OWN(576, act_progress_date);
  // The last entry of the table, at the id that kLastBuiltinId names.
  OWN(584, resource_email_list);
  return table;
}

#undef OWN
#undef SLOT
#undef LAZY
#undef LINKED

// The static is built by the first call, and C++ makes other threads wait until it is complete.
// After that the table is only read, so lookups need no lock.
const FieldTable& BuiltinFieldTable() {
  static const FieldTable table = BuildFieldTable();
  return table;
}

}  // namespace

// The id's range decides the source: document lookups for user-defined fields, codes and period
// actuals, the table for the rest. The order matters, because the financial test has no upper
// limit and, placed first, would also take any block lying above its base. The caller gets a
// pointer it does not own.
const s_val* ActivityRecord::GetFieldValue(uint32_t id) {
  if (InFieldBlock(id, kUserDefinedFieldBase)) {
    // These values are held by the document, not the activity, and are found by task id plus the
    // field's id within its block. An activity without a document therefore has none.
    const UDFValueRecord* value =
        document ? document->FindUDFValue(task_id.value, IdInBlock(id, kUserDefinedFieldBase)) : nullptr;
    // Activities show an indicator field as its colour.
    const s_val* shown = value ? value->GetShownValue(true) : nullptr;
    // Covers both a field with no value for this activity and a value that has nothing to show.
    return shown ? shown : NullValue();
  }
  if (InFieldBlock(id, kActivityCodeFieldBase)) {
    const ActivityCodeAssignmentRecord* assignment =
        document ? document->FindActivityCodeAssignment(task_id.value, IdInBlock(id, kActivityCodeFieldBase)) : nullptr;
    // An assignment can exist while its code_value link is null, so both are tested before the
    // reference below is formed.
    if (!assignment || !assignment->code_value) return NullValue();
    const ActivityCodeRecord& code = *assignment->code_value;
    // The setting is read on each request, not stored with the activity, so a change shows at the
    // next draw. 1 gives the short name, any other number the full one.
    return SettingsInUse().CodeDisplay == 1 ? &code.short_name : &code.actv_code_name;
  }
  if (InFieldBlock(id, kProjectCodeFieldBase)) {
    // Looked up by project id, so all activities of one project give the same answer for a given
    // code.
    const ProjectCodeAssignmentRecord* assignment =
        document ? document->FindProjectCodeAssignment(proj_id.value, IdInBlock(id, kProjectCodeFieldBase)) : nullptr;
    if (!assignment || !assignment->code_value) return NullValue();
    const ProjectCodeRecord& code = *assignment->code_value;
    return SettingsInUse().CodeDisplay == 1 ? &code.proj_catg_short_name : &code.proj_catg_name;
  }
  if (id > static_cast<uint32_t>(kFinancialPeriodFieldBase)) {
    // The ten ids of a period start at a multiple of ten; the last digit
    // picks the value.
    const uint32_t period_id = IdInBlock(id - id % 10, kFinancialPeriodFieldBase);
    // An id ending in 57 is looked up as the one ending in 50, and its digit 7 then picks the
    // value within that period.
    const ActivityPeriodActualRecord* actual =
        document ? document->FindActivityPeriodActual(task_id.value, period_id) : nullptr;
    const s_val* value = actual ? actual->GetPeriodValue(static_cast<int32_t>(id % 10)) : nullptr;
    // Null here means either no actuals for the period or a digit for which the record has no
    // value.
    return value ? value : NullValue();
  }
  // Has to come before the subtraction: the ids are unsigned, so 3 - 7 would wrap round to
  // 4294967292 and index far outside the table.
  if (id < kFirstBuiltinId || id > kLastBuiltinId) return NullValue();
  const Getter getter = BuiltinFieldTable()[id - kFirstBuiltinId];
  // An id inside the range may still have no getter, as 146 and 205 do, and calling a null
  // function pointer would be undefined.
  return getter ? getter(*this) : NullValue();
}

}  // namespace primavera::model
