// XER columns of the PROJWBS table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/wbs_record.h"

namespace primavera::document {

namespace {

using namespace model;

// parent_wbs_id names another row of this table and builds the WBS tree, while obs_id and phase_id
// point into the OBS and PHASE tables. proj_node_flag marks the element that stands for the
// project itself. The two earned value codes are kept differently: ev_compute_type becomes an
// Enum, but ev_etc_compute_type stays text, so they cannot be compared in the same way.
// ann_dscnt_rate_pct is listed only so that its name is known; its cell is dropped.
constexpr XerColumn<WBSRecord> kWBSRecordColumns[] = {
    Id<&WBSRecord::wbs_id>("wbs_id"),
    Id<&WBSRecord::proj_id>("proj_id"),
    Id<&WBSRecord::obs_id>("obs_id"),
    Integer<&WBSRecord::seq_num>("seq_num"),
    Number<&WBSRecord::est_wt>("est_wt"),
    Flag<&WBSRecord::proj_node_flag>("proj_node_flag"),
    Flag<&WBSRecord::sum_data_flag>("sum_data_flag"),
    Enum<&WBSRecord::status_code>("status_code"),
    Text<&WBSRecord::wbs_short_name>("wbs_short_name"),
    Text<&WBSRecord::wbs_name>("wbs_name"),
    Id<&WBSRecord::phase_id>("phase_id"),
    Id<&WBSRecord::parent_wbs_id>("parent_wbs_id"),
    Percent<&WBSRecord::ev_user_pct>("ev_user_pct"),
    Number<&WBSRecord::ev_etc_user_value>("ev_etc_user_value"),
    Cost<&WBSRecord::orig_cost>("orig_cost"),
    Cost<&WBSRecord::indep_remain_total_cost>("indep_remain_total_cost"),
    Ignored<WBSRecord>("ann_dscnt_rate_pct"),
    RawText<&WBSRecord::dscnt_period_type>("dscnt_period_type"),
    Quantity<&WBSRecord::indep_remain_work_qty, 0>("indep_remain_work_qty"),
    Date<&WBSRecord::anticip_start_date>("anticip_start_date"),
    Date<&WBSRecord::anticip_end_date>("anticip_end_date"),
    Enum<&WBSRecord::ev_compute_type>("ev_compute_type"),
    RawText<&WBSRecord::ev_etc_compute_type>("ev_etc_compute_type"),
    RawText<&WBSRecord::guid>("guid"),
    RawText<&WBSRecord::tmpl_guid>("tmpl_guid"),
};

}  // namespace

void xer_parser::read_projwbs(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<WBSRecord>(file, table, kWBSRecordColumns, document, context);
}

}  // namespace primavera::document
