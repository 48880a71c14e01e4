// XER columns of the TASK table, in the order of the record's members.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/activity_record.h"

namespace primavera::document {

namespace {

using namespace model;

// An empty cell leaves the last editor as it was; any other cell replaces it.
void StoreUpdateUser(ActivityRecord& r, std::string_view cell, const XerReadContext& context) {
  // The guard is the reason this column has a handler of its own: without it an empty cell would
  // be decoded and assigned over the name the record already holds. With "admin" in the record, an
  // empty cell leaves "admin" and a cell of "planner" gives "planner". The bytes are decoded with
  // the code page of the current read, so the context has to be passed on.
  if (!cell.empty()) r.update_user = xer_detail::DecodeText(cell, context.code_page);
}

// The review status is recognised and not read.
void IgnoreCell(ActivityRecord&, std::string_view, const XerReadContext&) {}

// Each entry ties a column name of the file to the code that stores its cell. The compiler checks
// the member but not the string, so a misspelt name still builds and the column is simply not
// matched; keep the two in step. The reader is chosen per member: the two float columns use
// HoursNullEmpty while the durations use Hours, and the equipment quantities take the same Work
// argument as the labour ones. review_type has an entry with a handler that does nothing, so its
// cell is accepted and leaves the record unchanged.
constexpr XerColumn<ActivityRecord> kActivityRecordColumns[] = {
    Id<&ActivityRecord::task_id>("task_id"),
    Id<&ActivityRecord::proj_id>("proj_id"),
    Id<&ActivityRecord::wbs_id>("wbs_id"),
    Id<&ActivityRecord::clndr_id>("clndr_id"),
    Number<&ActivityRecord::est_wt>("est_wt"),
    Percent<&ActivityRecord::phys_complete_pct>("phys_complete_pct"),
    Flag<&ActivityRecord::rev_fdbk_flag>("rev_fdbk_flag"),
    Flag<&ActivityRecord::lock_plan_flag>("lock_plan_flag"),
    Flag<&ActivityRecord::auto_compute_act_flag>("auto_compute_act_flag"),
    Enum<&ActivityRecord::complete_pct_type>("complete_pct_type"),
    Enum<&ActivityRecord::task_type>("task_type"),
    Enum<&ActivityRecord::duration_type>("duration_type"),
    Custom<ActivityRecord>("review_type", IgnoreCell),
    Enum<&ActivityRecord::status_code>("status_code"),
    Text<&ActivityRecord::task_code>("task_code"),
    Text<&ActivityRecord::task_name>("task_name"),
    Id<&ActivityRecord::rsrc_id>("rsrc_id"),
    HoursNullEmpty<&ActivityRecord::total_float_hr_cnt>("total_float_hr_cnt"),
    HoursNullEmpty<&ActivityRecord::free_float_hr_cnt>("free_float_hr_cnt"),
    Hours<&ActivityRecord::remain_drtn_hr_cnt>("remain_drtn_hr_cnt"),
    Quantity<&ActivityRecord::act_work_qty, Work>("act_work_qty"),
    Quantity<&ActivityRecord::remain_work_qty, Work>("remain_work_qty"),
    Quantity<&ActivityRecord::target_work_qty, Work>("target_work_qty"),
    Hours<&ActivityRecord::target_drtn_hr_cnt>("target_drtn_hr_cnt"),
    Quantity<&ActivityRecord::target_equip_qty, Work>("target_equip_qty"),
    Quantity<&ActivityRecord::act_equip_qty, Work>("act_equip_qty"),
    Quantity<&ActivityRecord::remain_equip_qty, Work>("remain_equip_qty"),
    Date<&ActivityRecord::cstr_date>("cstr_date"),
    Date<&ActivityRecord::act_start_date>("act_start_date"),
    Date<&ActivityRecord::act_end_date>("act_end_date"),
    Date<&ActivityRecord::late_start_date>("late_start_date"),
    Date<&ActivityRecord::late_end_date>("late_end_date"),
    Date<&ActivityRecord::expect_end_date>("expect_end_date"),
    Date<&ActivityRecord::early_start_date>("early_start_date"),
    Date<&ActivityRecord::early_end_date>("early_end_date"),
    Date<&ActivityRecord::restart_date>("restart_date"),
    Date<&ActivityRecord::reend_date>("reend_date"),
    Date<&ActivityRecord::target_start_date>("target_start_date"),
    Date<&ActivityRecord::target_end_date>("target_end_date"),
    Date<&ActivityRecord::review_end_date>("review_end_date"),
    Date<&ActivityRecord::rem_late_start_date>("rem_late_start_date"),
    Date<&ActivityRecord::rem_late_end_date>("rem_late_end_date"),
    Enum<&ActivityRecord::cstr_type>("cstr_type"),
    Enum<&ActivityRecord::priority_type>("priority_type"),
    RawText<&ActivityRecord::guid>("guid"),
    RawText<&ActivityRecord::tmpl_guid>("tmpl_guid"),
    Date<&ActivityRecord::cstr_date2>("cstr_date2"),
    Enum<&ActivityRecord::cstr_type2>("cstr_type2"),
    Integer<&ActivityRecord::float_path>("float_path"),
    Integer<&ActivityRecord::float_path_order>("float_path_order"),
    Quantity<&ActivityRecord::act_this_per_work_qty, Work>("act_this_per_work_qty"),
    Quantity<&ActivityRecord::act_this_per_equip_qty, Work>("act_this_per_equip_qty"),
    Flag<&ActivityRecord::driving_path_flag>("driving_path_flag"),
    Date<&ActivityRecord::suspend_date>("suspend_date"),
    Date<&ActivityRecord::resume_date>("resume_date"),
    Date<&ActivityRecord::external_early_start_date>("external_early_start_date"),
    Date<&ActivityRecord::external_late_end_date>("external_late_end_date"),
    Date<&ActivityRecord::update_date>("update_date"),
    Custom<ActivityRecord>("update_user", StoreUpdateUser),
    Date<&ActivityRecord::create_date>("create_date"),
    Text<&ActivityRecord::create_user>("create_user"),
};

}  // namespace

// Defined in this file because the column array has internal linkage and cannot be named from
// another source file. The function adds no logic of its own: a change to how one cell is stored
// belongs in the array or its handler, and a change made in ReadXerRows reaches the other tables
// too.
void xer_parser::read_task(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  // The record type given here has to be the one the array is built for, since its handlers take
  // an ActivityRecord by reference. The context goes along because handlers such as
  // StoreUpdateUser need its code page. Nothing is returned, so there is no status for the caller
  // to test.
  ReadXerRows<ActivityRecord>(file, table, kActivityRecordColumns, document, context);
}

}  // namespace primavera::document
