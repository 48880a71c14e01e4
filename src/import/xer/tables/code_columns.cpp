// XER columns of the ACTVTYPE, ACTVCODE, TASKACTV, PCATTYPE, PCATVAL, PROJPCAT, RCATTYPE, RCATVAL, RSRCRCAT tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/code_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<ActivityCodeTypeRecord> kActivityCodeTypeRecordColumns[] = {
    Id<&ActivityCodeTypeRecord::actv_code_type_id>("actv_code_type_id"),
};

constexpr XerColumn<ActivityCodeRecord> kActivityCodeRecordColumns[] = {
    Id<&ActivityCodeRecord::actv_code_id>("actv_code_id"),
    Id<&ActivityCodeRecord::actv_code_type_id>("actv_code_type_id"),
};

constexpr XerColumn<ActivityCodeAssignmentRecord> kActivityCodeAssignmentRecordColumns[] = {
    Id<&ActivityCodeAssignmentRecord::task_id>("task_id"),
    Id<&ActivityCodeAssignmentRecord::actv_code_type_id>("actv_code_type_id"),
    Id<&ActivityCodeAssignmentRecord::actv_code_id>("actv_code_id"),
};

constexpr XerColumn<ProjectCodeTypeRecord> kProjectCodeTypeRecordColumns[] = {
    Id<&ProjectCodeTypeRecord::proj_catg_type_id>("proj_catg_type_id"),
};

constexpr XerColumn<ProjectCodeRecord> kProjectCodeRecordColumns[] = {
    Id<&ProjectCodeRecord::proj_catg_id>("proj_catg_id"),
    Id<&ProjectCodeRecord::proj_catg_type_id>("proj_catg_type_id"),
};

constexpr XerColumn<ProjectCodeAssignmentRecord> kProjectCodeAssignmentRecordColumns[] = {
    Id<&ProjectCodeAssignmentRecord::proj_id>("proj_id"),
    Id<&ProjectCodeAssignmentRecord::proj_catg_type_id>("proj_catg_type_id"),
    Id<&ProjectCodeAssignmentRecord::proj_catg_id>("proj_catg_id"),
};

constexpr XerColumn<ResourceCodeTypeRecord> kResourceCodeTypeRecordColumns[] = {
    Id<&ResourceCodeTypeRecord::rsrc_catg_type_id>("rsrc_catg_type_id"),
};

constexpr XerColumn<ResourceCodeRecord> kResourceCodeRecordColumns[] = {
    Id<&ResourceCodeRecord::rsrc_catg_id>("rsrc_catg_id"),
    Id<&ResourceCodeRecord::rsrc_catg_type_id>("rsrc_catg_type_id"),
};

constexpr XerColumn<ResourceCodeAssignmentRecord> kResourceCodeAssignmentRecordColumns[] = {
    Id<&ResourceCodeAssignmentRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceCodeAssignmentRecord::rsrc_catg_type_id>("rsrc_catg_type_id"),
    Id<&ResourceCodeAssignmentRecord::rsrc_catg_id>("rsrc_catg_id"),
};

}  // namespace

void xer_parser::read_actvtype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityCodeTypeRecord>(file, table, kActivityCodeTypeRecordColumns, [&] { return document.CreateActivityCodeType(); }, context);
}

void xer_parser::read_actvcode(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityCodeRecord>(file, table, kActivityCodeRecordColumns, [&] { return document.CreateActivityCode(); }, context);
}

void xer_parser::read_taskactv(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityCodeAssignmentRecord>(file, table, kActivityCodeAssignmentRecordColumns, [&] { return document.CreateActivityCodeAssignment(); }, context);
}

void xer_parser::read_pcattype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ProjectCodeTypeRecord>(file, table, kProjectCodeTypeRecordColumns, [&] { return document.CreateProjectCodeType(); }, context);
}

void xer_parser::read_pcatval(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ProjectCodeRecord>(file, table, kProjectCodeRecordColumns, [&] { return document.CreateProjectCode(); }, context);
}

void xer_parser::read_projpcat(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ProjectCodeAssignmentRecord>(file, table, kProjectCodeAssignmentRecordColumns, [&] { return document.CreateProjectCodeAssignment(); }, context);
}

void xer_parser::read_rcattype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceCodeTypeRecord>(file, table, kResourceCodeTypeRecordColumns, [&] { return document.CreateResourceCodeType(); }, context);
}

void xer_parser::read_rcatval(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceCodeRecord>(file, table, kResourceCodeRecordColumns, [&] { return document.CreateResourceCode(); }, context);
}

void xer_parser::read_rsrcrcat(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceCodeAssignmentRecord>(file, table, kResourceCodeAssignmentRecordColumns, [&] { return document.CreateResourceCodeAssignment(); }, context);
}

}  // namespace primavera::document
