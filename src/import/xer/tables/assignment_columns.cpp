// XER columns of the TASKRSRC table, in the order of the record's members
// (cells are matched by column name, so the order of the file plays no part).

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/assignment_record.h"

namespace primavera::document {

namespace {

using namespace model;

// Only the level is taken: the value keeps its null flag.
constexpr XerColumn<AssignmentRecord> SkillLevel(std::string_view name) {
  // The lambda captures nothing, which lets the column be built in a constant expression and stand
  // in the constexpr array below. The name is a view that does not own its characters, so pass a
  // literal, as the one call does.
  return Custom<AssignmentRecord>(name, [](AssignmentRecord& r, std::string_view cell, const XerReadContext&) {
    // A temporary level is built from the cell and only its code is copied; assigning the whole
    // object would overwrite the null flag as well. There is no test for an empty cell, so that
    // too replaces the code with whatever the temporary holds. Code that looks at the flag
    // afterwards sees the state it had before this column was read.
    r.skill_level.code = s_proficiency_level(cell).code;
  });
}

// The reader cannot be told from the column name alone. cost_per_qty goes through Quantity with
// Work while the cost columns after it go through Cost, and the pending and prior timesheet
// quantities go through Number while the other quantities use Quantity. The three curve columns
// use RawText, the same reader as guid. Look at an existing entry of the same kind before adding
// or changing one.
constexpr XerColumn<AssignmentRecord> kAssignmentColumns[] = {
    Id<&AssignmentRecord::taskrsrc_id>("taskrsrc_id"),
    Id<&AssignmentRecord::task_id>("task_id"),
    Id<&AssignmentRecord::proj_id>("proj_id"),
    Id<&AssignmentRecord::role_id>("role_id"),
    Id<&AssignmentRecord::acct_id>("acct_id"),
    Id<&AssignmentRecord::rsrc_id>("rsrc_id"),
    Id<&AssignmentRecord::curv_id>("curv_id"),
    Enum<&AssignmentRecord::rsrc_type>("rsrc_type"),
    Flag<&AssignmentRecord::cost_qty_link_flag>("cost_qty_link_flag"),
    SkillLevel("skill_level"),
    Number<&AssignmentRecord::pend_complete_pct>("pend_complete_pct"),
    Quantity<&AssignmentRecord::remain_qty, Work>("remain_qty"),
    Quantity<&AssignmentRecord::target_qty, Work>("target_qty"),
    Quantity<&AssignmentRecord::remain_qty_per_hr, Work>("remain_qty_per_hr"),
    Number<&AssignmentRecord::pend_act_reg_qty>("pend_act_reg_qty"),
    Hours<&AssignmentRecord::target_lag_drtn_hr_cnt>("target_lag_drtn_hr_cnt"),
    Quantity<&AssignmentRecord::target_qty_per_hr, Work>("target_qty_per_hr"),
    Quantity<&AssignmentRecord::act_ot_qty, Work>("act_ot_qty"),
    Number<&AssignmentRecord::pend_act_ot_qty>("pend_act_ot_qty"),
    Quantity<&AssignmentRecord::act_reg_qty, Work>("act_reg_qty"),
    Hours<&AssignmentRecord::relag_drtn_hr_cnt>("relag_drtn_hr_cnt"),
    Number<&AssignmentRecord::ot_factor>("ot_factor"),
    Quantity<&AssignmentRecord::cost_per_qty, Work>("cost_per_qty"),
    Cost<&AssignmentRecord::target_cost>("target_cost"),
    Cost<&AssignmentRecord::act_reg_cost>("act_reg_cost"),
    Cost<&AssignmentRecord::act_ot_cost>("act_ot_cost"),
    Cost<&AssignmentRecord::remain_cost>("remain_cost"),
    Date<&AssignmentRecord::act_start_date>("act_start_date"),
    Date<&AssignmentRecord::act_end_date>("act_end_date"),
    Date<&AssignmentRecord::restart_date>("restart_date"),
    Date<&AssignmentRecord::reend_date>("reend_date"),
    Date<&AssignmentRecord::target_start_date>("target_start_date"),
    Date<&AssignmentRecord::target_end_date>("target_end_date"),
    Date<&AssignmentRecord::rem_late_start_date>("rem_late_start_date"),
    Date<&AssignmentRecord::rem_late_end_date>("rem_late_end_date"),
    RawText<&AssignmentRecord::guid>("guid"),
    Enum<&AssignmentRecord::rate_type>("rate_type"),
    Cost<&AssignmentRecord::act_this_per_cost>("act_this_per_cost"),
    Quantity<&AssignmentRecord::act_this_per_qty, Work>("act_this_per_qty"),
    Flag<&AssignmentRecord::rollup_dates_flag>("rollup_dates_flag"),
    Enum<&AssignmentRecord::cost_per_qty_source_type>("cost_per_qty_source_type"),
    RawText<&AssignmentRecord::remain_crv>("remain_crv"),
    RawText<&AssignmentRecord::target_crv>("target_crv"),
    RawText<&AssignmentRecord::actual_crv>("actual_crv"),
    Flag<&AssignmentRecord::ts_pend_act_end_flag>("ts_pend_act_end_flag"),
    Number<&AssignmentRecord::prior_ts_act_reg_qty>("prior_ts_act_reg_qty"),
    Number<&AssignmentRecord::prior_ts_act_ot_qty>("prior_ts_act_ot_qty"),
    Date<&AssignmentRecord::create_date>("create_date"),
    Text<&AssignmentRecord::create_user>("create_user"),
};

}  // namespace

// TASKRSRC rows become AssignmentRecord objects, so a search for the table name leads here and a
// search for the record leads to the array above. The context parameter is needed by the shared
// signature of the handlers, although SkillLevel itself makes no use of it.
void xer_parser::read_taskrsrc(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  // Array and template argument must name the same record type. The array is constant and shared
  // by every call, so anything that differs from one file to the next has to come in through the
  // context.
  ReadXerRows<AssignmentRecord>(file, table, kAssignmentColumns, document, context);
}

}  // namespace primavera::document
