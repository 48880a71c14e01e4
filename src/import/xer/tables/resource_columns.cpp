// XER columns of the RSRC, RSRCRATE and RSRCROLE tables, each in the order of
// its record's members (cells are matched by column name).

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/resource_records.h"

namespace primavera::document {

namespace {

using namespace model;

// RSRC's xfer_complete_day_cnt and xfer_notstart_day_cnt are not kept.
constexpr XerColumn<ResourceRecord> kResourceColumns[] = {
    Id<&ResourceRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceRecord::clndr_id>("clndr_id"),
    Id<&ResourceRecord::parent_rsrc_id>("parent_rsrc_id"),
    Id<&ResourceRecord::ts_approve_user_id>("ts_approve_user_id"),
    Id<&ResourceRecord::user_id>("user_id"),
    Id<&ResourceRecord::role_id>("role_id"),
    Id<&ResourceRecord::curr_id>("curr_id"),
    Id<&ResourceRecord::shift_id>("shift_id"),
    Id<&ResourceRecord::unit_id>("unit_id"),
    Integer<&ResourceRecord::rsrc_seq_num>("rsrc_seq_num"),
    Flag<&ResourceRecord::timesheet_flag>("timesheet_flag"),
    Flag<&ResourceRecord::active_flag>("active_flag"),
    Enum<&ResourceRecord::rsrc_type>("rsrc_type"),
    Flag<&ResourceRecord::auto_compute_act_flag>("auto_compute_act_flag"),
    Flag<&ResourceRecord::ot_flag>("ot_flag"),
    Flag<&ResourceRecord::def_cost_qty_link_flag>("def_cost_qty_link_flag"),
    Text<&ResourceRecord::rsrc_short_name>("rsrc_short_name"),
    Text<&ResourceRecord::rsrc_name>("rsrc_name"),
    Number<&ResourceRecord::ot_factor>("ot_factor"),
    Quantity<&ResourceRecord::def_qty_per_hr, WorkPerTime>("def_qty_per_hr"),
    RawText<&ResourceRecord::guid>("guid"),
    RawText<&ResourceRecord::cost_qty_type>("cost_qty_type"),
    Text<&ResourceRecord::office_phone>("office_phone"),
    Text<&ResourceRecord::other_phone>("other_phone"),
    Text<&ResourceRecord::employee_code>("employee_code"),
    Text<&ResourceRecord::rsrc_title_name>("rsrc_title_name"),
    Text<&ResourceRecord::email_addr>("email_addr"),
    HtmlText<&ResourceRecord::rsrc_notes>("rsrc_notes"),
};

// The second template argument of Quantity names the unit, as the cell itself holds a bare number:
// max_qty_per_hr is work per time, the five prices are per hour. Giving a price the unit of work
// would compile and change only its meaning. A resource can have several rows here, each in force
// from its start_date, so rsrc_id alone does not identify a rate.
constexpr XerColumn<ResourceRateRecord> kResourceRateColumns[] = {
    Id<&ResourceRateRecord::rsrc_rate_id>("rsrc_rate_id"),
    Id<&ResourceRateRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceRateRecord::shift_period_id>("shift_period_id"),
    Date<&ResourceRateRecord::start_date>("start_date"),
    Quantity<&ResourceRateRecord::max_qty_per_hr, WorkPerTime>("max_qty_per_hr"),
    Quantity<&ResourceRateRecord::cost_per_qty, PricePerHour>("cost_per_qty"),
    Quantity<&ResourceRateRecord::cost_per_qty2, PricePerHour>("cost_per_qty2"),
    Quantity<&ResourceRateRecord::cost_per_qty3, PricePerHour>("cost_per_qty3"),
    Quantity<&ResourceRateRecord::cost_per_qty4, PricePerHour>("cost_per_qty4"),
    Quantity<&ResourceRateRecord::cost_per_qty5, PricePerHour>("cost_per_qty5"),
};

// Only the level is taken: the value keeps its null flag.
constexpr XerColumn<ResourceRoleRecord> SkillLevel(std::string_view name) {
  // Custom takes a hand-written setter, needed here because just one part of the member is
  // assigned. The member is fixed inside the lambda, so the name passed in selects the column in
  // the file and not the place where the level is stored.
  return Custom<ResourceRoleRecord>(name, [](ResourceRoleRecord& r, std::string_view cell, const XerReadContext&) {
    // The cell is parsed into a temporary and only its code is copied. Assigning the whole
    // temporary would also overwrite the null flag of skill_level. Code that uses the level must
    // therefore look at code, since the null flag does not tell whether a cell was read.
    r.skill_level.code = s_proficiency_level(cell).code;
  });
}

// Links a resource to a role through rsrc_id and role_id. The short and full names repeat what the
// RSRC and ROLES tables hold for those ids, so they are copies, and the ids are what joins the
// tables.
constexpr XerColumn<ResourceRoleRecord> kResourceRoleColumns[] = {
    Id<&ResourceRoleRecord::rsrc_role_id>("rsrc_role_id"),
    Id<&ResourceRoleRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceRoleRecord::role_id>("role_id"),
    Enum<&ResourceRoleRecord::rsrc_type>("rsrc_type"),
    Text<&ResourceRoleRecord::rsrc_short_name>("rsrc_short_name"),
    Text<&ResourceRoleRecord::rsrc_name>("rsrc_name"),
    Text<&ResourceRoleRecord::role_short_name>("role_short_name"),
    Text<&ResourceRoleRecord::role_name>("role_name"),
    SkillLevel("skill_level"),
};

}  // namespace

void xer_parser::read_rsrc(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context) {
  ReadXerRows<ResourceRecord>(file, table, kResourceColumns, document, context);
}

void xer_parser::read_rsrcrate(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  // Rates are kept as records of their own and are joined to their resource through rsrc_id; the
  // columns of this table write nothing to a ResourceRecord.
  ReadXerRows<ResourceRateRecord>(file, table, kResourceRateColumns, document, context);
}

void xer_parser::read_rsrcrole(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ResourceRoleRecord>(file, table, kResourceRoleColumns, document, context);
}

}  // namespace primavera::document
