// XER columns of the PROJECT table. They all fill the ProjectBase part.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/project_record.h"

namespace primavera::document {

namespace {

using namespace model;

// An entry pairs the spelling of a column in the file with the member that takes its cell, so
// renaming a member must leave the quoted name alone. Ignored entries have a name but no member:
// the column is recognised and its cell dropped. Type codes such as def_duration_type and
// critical_path_type stay text through RawText; def_rate_type is the one code turned into an Enum.
// Of the text columns, proj_short_name and add_by_name go through Text, as people type them and
// they may hold letters outside ASCII.
constexpr XerColumn<ProjectBase> kProjectColumns[] = {
    Id<&ProjectBase::proj_id>("proj_id"),
    Id<&ProjectBase::acct_id>("acct_id"),
    Id<&ProjectBase::orig_proj_id>("orig_proj_id"),
    Id<&ProjectBase::source_proj_id>("source_proj_id"),
    Id<&ProjectBase::base_type_id>("base_type_id"),
    Id<&ProjectBase::clndr_id>("clndr_id"),
    Id<&ProjectBase::sum_base_proj_id>("sum_base_proj_id"),
    Id<&ProjectBase::rsrc_id>("rsrc_id"),
    Id<&ProjectBase::checkout_user_id>("checkout_user_id"),
    Id<&ProjectBase::last_fin_dates_id>("last_fin_dates_id"),
    Integer<&ProjectBase::fy_start_month_num>("fy_start_month_num"),
    Flag<&ProjectBase::chng_eff_cmp_pct_flag>("chng_eff_cmp_pct_flag"),
    Flag<&ProjectBase::rsrc_self_add_flag>("rsrc_self_add_flag"),
    Flag<&ProjectBase::allow_complete_flag>("allow_complete_flag"),
    Flag<&ProjectBase::rsrc_multi_assign_flag>("rsrc_multi_assign_flag"),
    Flag<&ProjectBase::checkout_flag>("checkout_flag"),
    Flag<&ProjectBase::project_flag>("project_flag"),
    Flag<&ProjectBase::step_complete_flag>("step_complete_flag"),
    Flag<&ProjectBase::cost_qty_recalc_flag>("cost_qty_recalc_flag"),
    Flag<&ProjectBase::sum_only_flag>("sum_only_flag"),
    Flag<&ProjectBase::batch_sum_flag>("batch_sum_flag"),
    RawText<&ProjectBase::name_sep_char>("name_sep_char"),
    RawText<&ProjectBase::def_complete_pct_type>("def_complete_pct_type"),
    Text<&ProjectBase::proj_short_name>("proj_short_name"),
    Integer<&ProjectBase::task_code_base>("task_code_base"),
    Integer<&ProjectBase::task_code_step>("task_code_step"),
    Integer<&ProjectBase::priority_num>("priority_num"),
    Integer<&ProjectBase::wbs_max_sum_level>("wbs_max_sum_level"),
    RawText<&ProjectBase::risk_level>("risk_level"),
    Integer<&ProjectBase::strgy_priority_num>("strgy_priority_num"),
    Integer<&ProjectBase::last_checksum>("last_checksum"),
    Number<&ProjectBase::def_cost_per_qty>("def_cost_per_qty"),
    Date<&ProjectBase::last_recalc_date>("last_recalc_date"),
    Date<&ProjectBase::plan_start_date>("plan_start_date"),
    Date<&ProjectBase::plan_end_date>("plan_end_date"),
    Date<&ProjectBase::scd_end_date>("scd_end_date"),
    Date<&ProjectBase::add_date>("add_date"),
    // Only P6 XML files give these two dates.
    Ignored<ProjectBase>("sum_data_date"),
    Ignored<ProjectBase>("last_tasksum_date"),
    Date<&ProjectBase::fcst_start_date>("fcst_start_date"),
    RawText<&ProjectBase::def_duration_type>("def_duration_type"),
    RawText<&ProjectBase::task_code_prefix>("task_code_prefix"),
    RawText<&ProjectBase::guid>("guid"),
    RawText<&ProjectBase::def_qty_type>("def_qty_type"),
    Text<&ProjectBase::add_by_name>("add_by_name"),
    RawText<&ProjectBase::web_local_root_path>("web_local_root_path"),
    RawText<&ProjectBase::proj_url>("proj_url"),
    Enum<&ProjectBase::def_rate_type>("def_rate_type"),
    Flag<&ProjectBase::act_this_per_link_flag>("act_this_per_link_flag"),
    RawText<&ProjectBase::def_task_type>("def_task_type"),
    Flag<&ProjectBase::act_pct_link_flag>("act_pct_link_flag"),
    Flag<&ProjectBase::add_act_remain_flag>("add_act_remain_flag"),
    // An empty cell is 0 hours, not null.
    Hours<&ProjectBase::critical_drtn_hr_cnt>("critical_drtn_hr_cnt"),
    RawText<&ProjectBase::critical_path_type>("critical_path_type"),
    Flag<&ProjectBase::task_code_prefix_flag>("task_code_prefix_flag"),
    Flag<&ProjectBase::def_rollup_dates_flag>("def_rollup_dates_flag"),
    Flag<&ProjectBase::rem_target_link_flag>("rem_target_link_flag"),
    Flag<&ProjectBase::reset_planned_flag>("reset_planned_flag"),
    Flag<&ProjectBase::allow_neg_act_flag>("allow_neg_act_flag"),
    Flag<&ProjectBase::msp_managed_flag>("msp_managed_flag"),
    Flag<&ProjectBase::msp_update_actuals_flag>("msp_update_actuals_flag"),
    Date<&ProjectBase::checkout_date>("checkout_date"),
    RawText<&ProjectBase::sum_assign_level>("sum_assign_level"),
    Flag<&ProjectBase::use_project_baseline_flag>("use_project_baseline_flag"),
    Flag<&ProjectBase::ts_rsrc_vw_compl_asgn_flag>("ts_rsrc_vw_compl_asgn_flag"),
    Flag<&ProjectBase::ts_rsrc_mark_act_finish_flag>("ts_rsrc_mark_act_finish_flag"),
    Flag<&ProjectBase::ts_rsrc_vw_inact_actv_flag>("ts_rsrc_vw_inact_actv_flag"),
    RawText<&ProjectBase::cr_external_key>("cr_external_key"),
    Date<&ProjectBase::apply_actuals_date>("apply_actuals_date"),
    RawText<&ProjectBase::intg_proj_type>("intg_proj_type"),
    // Known to the table, not read.
    Ignored<ProjectBase>("last_baseline_update_date"),
    Ignored<ProjectBase>("location_id"),
    Ignored<ProjectBase>("loaded_scope_level"),
    Ignored<ProjectBase>("export_flag"),
    Ignored<ProjectBase>("new_fin_dates_id"),
    Ignored<ProjectBase>("next_data_date"),
    Ignored<ProjectBase>("close_period_flag"),
    Ignored<ProjectBase>("sum_refresh_date"),
    Ignored<ProjectBase>("trsrcsum_loaded"),
};

// Guards the table against an entry lost or added by accident. The total takes in the Ignored
// entries: 68 columns that fill a member and 11 that are dropped make 79. A deliberate change to
// the table must change this number too, or the build stops. Only the count is checked, so a
// misspelt column name, or one entry replaced by a copy of another, still compiles.
static_assert(std::size(kProjectColumns) == 79);

}  // namespace

// Differs from the readers of the other tables in naming two types, because a project's columns
// belong to a base part and not to the whole object.
void xer_parser::read_project(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  // ProjectBase matches the element type of kProjectColumns, and Project is the full type whose
  // base part those columns fill. Members that Project has beyond ProjectBase get nothing from
  // this table. A new column therefore needs its member in ProjectBase; a member of Project itself
  // would not fit the table's type.
  ReadXerRows<ProjectBase, Project>(file, table, kProjectColumns, document, context);
}

}  // namespace primavera::document
