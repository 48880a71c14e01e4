// XER columns of the TASKPRED table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/relationship_record.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<RelationshipRecord> kRelationshipRecordColumns[] = {
    Id<&RelationshipRecord::task_pred_id>("task_pred_id"),
    Id<&RelationshipRecord::task_id>("task_id"),
    Id<&RelationshipRecord::pred_task_id>("pred_task_id"),
};

}  // namespace

void xer_parser::read_taskpred(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<RelationshipRecord>(file, table, kRelationshipRecordColumns, [&] { return document.CreateRelationship(); }, context);
}

}  // namespace primavera::document
