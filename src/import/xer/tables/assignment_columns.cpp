// XER columns of the TASKRSRC table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/assignment_record.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<AssignmentRecord> kAssignmentRecordColumns[] = {
    Id<&AssignmentRecord::taskrsrc_id>("taskrsrc_id"),
    Id<&AssignmentRecord::task_id>("task_id"),
    Id<&AssignmentRecord::rsrc_id>("rsrc_id"),
};

}  // namespace

void xer_parser::read_taskrsrc(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<AssignmentRecord>(file, table, kAssignmentRecordColumns, [&] { return document.CreateAssignment(); }, context);
}

}  // namespace primavera::document
