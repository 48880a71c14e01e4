/*
 * Turns a numeric field id into a pointer to the value it stands for, and creates the block of
 * time-phased results on demand. GetFieldValue first tries the id ranges that need a lookup in the
 * document: user-defined fields, activity codes, resource codes and financial periods. The
 * remaining ids go to a switch over this record and the records linked to it. A missing link,
 * record or id ends in the shared null value rather than a nullptr. The pointers lead into live
 * records, so what they show changes with those records.
 */
#include "model/records/assignment_record.h"

#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/code_records.h"
#include "model/records/field_id_ranges.h"
#include "model/records/financial_records.h"
#include "model/records/project_record.h"
#include "model/records/reference_records.h"
#include "model/records/resource_records.h"
#include "model/records/role_records.h"
#include "model/records/udf_records.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

namespace {

// A default-constructed s_unit is what ComputeSpreadValue stores for an empty result, so a real 0
// has to be filled in explicitly.
std::array<s_unit, 7> ZeroUnits() {
  std::array<s_unit, 7> units;
  units.fill(s_unit(0.0, Work));
  return units;
}

}  // namespace

AssignmentPeriodValues::AssignmentPeriodValues() : period_units(ZeroUnits()), cumulative_units(ZeroUnits()) {}

AssignmentRecord::AssignmentRecord() = default;

AssignmentRecord::~AssignmentRecord() = default;

AssignmentPeriodValues& AssignmentRecord::GetPeriodValues() {
  // The block is made once and then kept, so the pointers GetSpreadValue hands out into it stay
  // valid across later calls.
  if (!period_values_) period_values_ = std::make_unique<AssignmentPeriodValues>();
  return *period_values_;
}

// Not const, because id 716 may write calendar factors into the resource's rate record.
const s_val* AssignmentRecord::GetFieldValue(uint32_t id) {
  const s_val* const null = s_val::get_null_value();
  if (InFieldBlock(id, kUserDefinedFieldBase)) {
    // Keyed by taskrsrc_id, so the value belongs to this assignment alone. The two code lookups
    // below use task_id and rsrc_id, so assignments of the same activity or resource share their
    // answer.
    const UDFValueRecord* value =
        document ? document->FindUDFValue(taskrsrc_id.value, IdInBlock(id, kUserDefinedFieldBase)) : nullptr;
    const s_val* shown = value ? value->GetShownValue(true) : nullptr;
    return shown ? shown : null;
  }
  if (InFieldBlock(id, kActivityCodeFieldBase)) {
    // Always the short name: the assignment table has no room for the description.
    const ActivityCodeAssignmentRecord* code =
        document ? document->FindActivityCodeAssignment(task_id.value, IdInBlock(id, kActivityCodeFieldBase)) : nullptr;
    // An assignment record can exist without a linked code value, hence the second test.
    return code && code->code_value ? &code->code_value->short_name : null;
  }
  if (InFieldBlock(id, kResourceCodeFieldBase)) {
    const ResourceCodeAssignmentRecord* code =
        document ? document->FindResourceCodeAssignment(rsrc_id.value, IdInBlock(id, kResourceCodeFieldBase)) : nullptr;
    return code && code->code_value ? &code->code_value->rsrc_catg_short_name : null;
  }
  // This test has no upper limit, so it has to follow the block tests above, or it could take ids
  // meant for them.
  if (id > static_cast<uint32_t>(kFinancialPeriodFieldBase)) {
    // The last decimal digit selects the value and the rest selects the period: an id ending in 47
    // is rounded down to one ending in 40 for the period lookup, and 7 goes to GetPeriodValue.
    const uint32_t period_id = IdInBlock(id / 10 * 10, kFinancialPeriodFieldBase);
    const AssignmentPeriodActualRecord* actual =
        document ? document->FindAssignmentPeriodActual(taskrsrc_id.value, period_id) : nullptr;
    const s_val* value = actual ? actual->GetPeriodValue(static_cast<int32_t>(id % 10)) : nullptr;
    return value ? value : null;
  }
  if (id >= static_cast<uint32_t>(kUserDefinedFieldBase)) return null;

  // Each of these links may be null, so the cases below test them before taking a member's
  // address.
  ActivityRecord* const a = activity;
  ResourceRecord* const r = resource;
  const WBSRecord* const wbs = a ? a->wbs : nullptr;
  switch (id) {
    case 668: return a ? &a->task_code : null;
    case 669: return a ? &a->status_code : null;
    case 670: return &resource_id_name;
    case 671: return r ? &r->rsrc_short_name : null;
    case 672: return &acct_id;
    case 673: return &curve_text;
    case 674: return role ? &role->role_name : null;
    case 675: return role ? &role->role_short_name : null;
    case 676: return &act_cost;
    case 677: return &act_ot_cost;
    case 678: return &act_reg_cost;
    case 679: return &act_this_per_cost;
    case 680: return &total_cost;
    case 681: return &target_cost;
    case 682: return &remain_cost;
    case 683: return &staffed_remain_cost;
    case 684: return &unstaffed_remain_cost;
    case 685: return &end_date;
    case 686: return &start_date;
    // The activity's own dates; 685 and 686 above give the assignment's.
    case 687: return a ? &a->end_date : null;
    case 688: return a ? &a->start_date : null;
    case 689: return &act_end_date;
    case 690: return &act_start_date;
    case 691: return &target_end_date;
    case 692: return &target_start_date;
    case 693: return &reend_date;
    case 694: return &restart_date;
    case 695: return &rem_late_end_date;
    case 696: return &rem_late_start_date;
    case 697: return &act_drtn_hr_cnt;
    case 698: return &total_drtn_hr_cnt;
    case 699: return &target_drtn_hr_cnt;
    case 700: return &target_lag_drtn_hr_cnt;
    case 701: return &remain_drtn_hr_cnt;
    case 702: return &relag_drtn_hr_cnt;
    case 703: return r ? &r->active_flag : null;
    case 704: return a ? &a->task_name : null;
    case 705: return &create_user;
    case 706: return &create_date;
    case 707: return a ? &a->auto_compute_act_flag : null;
    case 708: return r ? &r->auto_compute_act_flag : null;
    case 709: return &target_qty_per_hr;
    case 710: return &cost_qty_link_flag;
    // The calendar of the resource, not this record's `calendar` link.
    case 711: return r && r->calendar ? &r->calendar->clndr_name : null;
    case 712: return r ? &r->def_qty_per_hr : null;
    case 713: return &rollup_dates_flag;
    case 714: return r ? &r->email_addr : null;
    case 715: return r ? &r->employee_code : null;
    case 716: {
      ResourceRateRecord* rate = r ? r->GetCurrentRate() : nullptr;
      if (!rate) return null;
      // Factors are filled in on first request and left alone once set. Without a resource
      // calendar the rate goes out as it is.
      if (r->calendar && !rate->max_qty_per_hr.calendar_factors_set)
        rate->max_qty_per_hr.set_calendar_factors(r->calendar->GetHourFactors());
      return &rate->max_qty_per_hr;
    }
    case 717: return r ? &r->office_phone : null;
    case 718: return r ? &r->other_phone : null;
    case 720: return &ot_factor;
    case 721: return &cost_per_qty;
    case 723: return &skill_level;
    case 724: return a && a->project ? &a->project->proj_short_name : null;
    case 725: return &cost_per_qty_source_type;
    case 726: return &rate_type;
    case 727: return &remain_qty_per_hr;
    case 729: return r ? &r->rsrc_name : null;
    // Read from the assignment itself, so it also answers when no resource is linked.
    case 730: return &rsrc_type;
    case 732: return role ? &role->role_name : null;
    case 734: return wbs ? &wbs->wbs_concat_name : null;
    case 735: return wbs ? &wbs->wbs_name : null;
    case 736: return wbs ? &wbs->wbs_path : null;
    case 737: return &effort_complete_pct;
    case 739: return &act_ot_qty;
    case 740: return &act_reg_qty;
    case 741: return &act_this_per_qty;
    case 742: return &act_qty;
    case 743: return &total_qty;
    case 744: return &target_qty;
    case 745: return &remain_qty;
    case 746: return &staffed_remain_qty;
    case 747: return &unstaffed_remain_qty;
    // The time-phased ids from 748 on also end here, since they need a period and a scale;
    // GetSpreadValue answers those.
    default: return null;
  }
}

}  // namespace primavera::model
