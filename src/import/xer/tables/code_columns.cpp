// XER columns of the ACTVTYPE, ACTVCODE, TASKACTV, PCATTYPE, PCATVAL, PROJPCAT, RCATTYPE, RCATVAL, RSRCRCAT tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/code_records.h"

namespace primavera::document {

namespace {

using namespace model;

// First of three families built alike: types, values and assignments, for activities, projects and
// resources in turn. Only the activity types carry a project id and a scope; the project and
// resource types below have neither, so the three type arrays cannot be merged into one as they
// stand.
constexpr XerColumn<ActivityCodeTypeRecord> kActivityCodeTypeRecordColumns[] = {
    Id<&ActivityCodeTypeRecord::actv_code_type_id>("actv_code_type_id"),
    Id<&ActivityCodeTypeRecord::proj_id>("proj_id"),
    Integer<&ActivityCodeTypeRecord::actv_short_len>("actv_short_len"),
    Integer<&ActivityCodeTypeRecord::seq_num>("seq_num"),
    Text<&ActivityCodeTypeRecord::actv_code_type>("actv_code_type"),
    Enum<&ActivityCodeTypeRecord::actv_code_type_scope>("actv_code_type_scope"),
    Flag<&ActivityCodeTypeRecord::super_flag>("super_flag"),
};

// parent_actv_code_id refers to another row of this same table, which makes the values of a type a
// tree. It is read with the same Id reader as the row's own key.
constexpr XerColumn<ActivityCodeRecord> kActivityCodeRecordColumns[] = {
    Id<&ActivityCodeRecord::actv_code_id>("actv_code_id"),
    Id<&ActivityCodeRecord::actv_code_type_id>("actv_code_type_id"),
    Integer<&ActivityCodeRecord::seq_num>("seq_num"),
    Text<&ActivityCodeRecord::short_name>("short_name"),
    Id<&ActivityCodeRecord::parent_actv_code_id>("parent_actv_code_id"),
    Text<&ActivityCodeRecord::actv_code_name>("actv_code_name"),
    // Recognised, but every value keeps the one colour.
    Custom<ActivityCodeRecord>("color",
                               [](ActivityCodeRecord& r, std::string_view, const XerReadContext&) {
                                 // The cell parameter is unnamed because it plays no part: a cell
                                 // of FF0000 and an empty one both end as kDefaultColor. To keep
                                 // real colours, this handler is the place to change.
                                 r.color = ActivityCodeRecord::kDefaultColor;
                               }),
};

// The row has no key of its own; it links an activity to a code value. The type id is stored
// beside the value id although the value's own row names its type too, and these columns do not
// compare the two.
constexpr XerColumn<ActivityCodeAssignmentRecord> kActivityCodeAssignmentRecordColumns[] = {
    Id<&ActivityCodeAssignmentRecord::task_id>("task_id"),
    Id<&ActivityCodeAssignmentRecord::actv_code_type_id>("actv_code_type_id"),
    Id<&ActivityCodeAssignmentRecord::actv_code_id>("actv_code_id"),
    Id<&ActivityCodeAssignmentRecord::proj_id>("proj_id"),
};

// Project codes are the only one of the three families with weights: two here on the type and one
// on each value below. They go through Number, whereas the sequence number and short length go
// through Integer.
constexpr XerColumn<ProjectCodeTypeRecord> kProjectCodeTypeRecordColumns[] = {
    Id<&ProjectCodeTypeRecord::proj_catg_type_id>("proj_catg_type_id"),
    Integer<&ProjectCodeTypeRecord::seq_num>("seq_num"),
    Integer<&ProjectCodeTypeRecord::proj_catg_short_len>("proj_catg_short_len"),
    Text<&ProjectCodeTypeRecord::proj_catg_type>("proj_catg_type"),
    Flag<&ProjectCodeTypeRecord::super_flag>("super_flag"),
    Number<&ProjectCodeTypeRecord::proj_catg_type_wt>("proj_catg_type_wt"),
    Number<&ProjectCodeTypeRecord::max_proj_catg_wt>("max_proj_catg_wt"),
};

// proj_catg_type_id leads to the type row and parent_proj_catg_id to another value of this table,
// so a row can hang below a second value as well as belong to a type.
constexpr XerColumn<ProjectCodeRecord> kProjectCodeRecordColumns[] = {
    Id<&ProjectCodeRecord::proj_catg_id>("proj_catg_id"),
    Id<&ProjectCodeRecord::proj_catg_type_id>("proj_catg_type_id"),
    Id<&ProjectCodeRecord::parent_proj_catg_id>("parent_proj_catg_id"),
    Integer<&ProjectCodeRecord::seq_num>("seq_num"),
    Text<&ProjectCodeRecord::proj_catg_short_name>("proj_catg_short_name"),
    Text<&ProjectCodeRecord::proj_catg_name>("proj_catg_name"),
    Number<&ProjectCodeRecord::proj_catg_wt>("proj_catg_wt"),
};

// Same shape as the activity assignments, with the project itself as the owner, so no separate
// project column is needed.
constexpr XerColumn<ProjectCodeAssignmentRecord> kProjectCodeAssignmentRecordColumns[] = {
    Id<&ProjectCodeAssignmentRecord::proj_id>("proj_id"),
    Id<&ProjectCodeAssignmentRecord::proj_catg_type_id>("proj_catg_type_id"),
    Id<&ProjectCodeAssignmentRecord::proj_catg_id>("proj_catg_id"),
};

// Matches the project code types without the two weight columns.
constexpr XerColumn<ResourceCodeTypeRecord> kResourceCodeTypeRecordColumns[] = {
    Id<&ResourceCodeTypeRecord::rsrc_catg_type_id>("rsrc_catg_type_id"),
    Integer<&ResourceCodeTypeRecord::seq_num>("seq_num"),
    Integer<&ResourceCodeTypeRecord::rsrc_catg_short_len>("rsrc_catg_short_len"),
    Text<&ResourceCodeTypeRecord::rsrc_catg_type>("rsrc_catg_type"),
    Flag<&ResourceCodeTypeRecord::super_flag>("super_flag"),
};

// The parent id comes last here but third in the project code array. That difference has no
// effect, as cells are found by column name.
constexpr XerColumn<ResourceCodeRecord> kResourceCodeRecordColumns[] = {
    Id<&ResourceCodeRecord::rsrc_catg_id>("rsrc_catg_id"),
    Id<&ResourceCodeRecord::rsrc_catg_type_id>("rsrc_catg_type_id"),
    Integer<&ResourceCodeRecord::seq_num>("seq_num"),
    Text<&ResourceCodeRecord::rsrc_catg_short_name>("rsrc_catg_short_name"),
    Text<&ResourceCodeRecord::rsrc_catg_name>("rsrc_catg_name"),
    Id<&ResourceCodeRecord::parent_rsrc_catg_id>("parent_rsrc_catg_id"),
};

// Three ids again, with the resource as the owner in place of the activity or project.
constexpr XerColumn<ResourceCodeAssignmentRecord> kResourceCodeAssignmentRecordColumns[] = {
    Id<&ResourceCodeAssignmentRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceCodeAssignmentRecord::rsrc_catg_type_id>("rsrc_catg_type_id"),
    Id<&ResourceCodeAssignmentRecord::rsrc_catg_id>("rsrc_catg_id"),
};

}  // namespace

// The nine readers from here on differ only in the record type and the array they pass. A new
// column needs just an entry in its array; a new table needs a record, an array and a reader
// declared in xer_parser.
void xer_parser::read_actvtype(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ActivityCodeTypeRecord>(file, table, kActivityCodeTypeRecordColumns, document, context);
}

void xer_parser::read_actvcode(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ActivityCodeRecord>(file, table, kActivityCodeRecordColumns, document, context);
}

void xer_parser::read_taskactv(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ActivityCodeAssignmentRecord>(file, table, kActivityCodeAssignmentRecordColumns, document, context);
}

// PCAT in the table names stands beside proj_catg in the columns and ProjectCode in the records:
// all three mean the same family.
void xer_parser::read_pcattype(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ProjectCodeTypeRecord>(file, table, kProjectCodeTypeRecordColumns, document, context);
}

void xer_parser::read_pcatval(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ProjectCodeRecord>(file, table, kProjectCodeRecordColumns, document, context);
}

void xer_parser::read_projpcat(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ProjectCodeAssignmentRecord>(file, table, kProjectCodeAssignmentRecordColumns, document, context);
}

// Likewise RCAT, rsrc_catg and ResourceCode belong together.
void xer_parser::read_rcattype(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ResourceCodeTypeRecord>(file, table, kResourceCodeTypeRecordColumns, document, context);
}

void xer_parser::read_rcatval(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceCodeRecord>(file, table, kResourceCodeRecordColumns, document, context);
}

// Keep the assignment array here: the type and value arrays of the family are built for other
// record types, and their handlers cannot take this one.
void xer_parser::read_rsrcrcat(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ResourceCodeAssignmentRecord>(file, table, kResourceCodeAssignmentRecordColumns, document, context);
}

}  // namespace primavera::document
