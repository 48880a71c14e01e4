// XER columns of the TASKPRED table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/relationship_record.h"

namespace primavera::document {

namespace {

using namespace model;

// A row links two activities: pred_task_id is the predecessor and task_id the successor. Each end
// has its own project column, and in a link between projects pred_proj_id differs from proj_id.
// Swapping the two pairs would turn the logic of the schedule round without any error. The lag can
// be negative, which makes it a lead.
constexpr XerColumn<RelationshipRecord> kRelationshipRecordColumns[] = {
    Id<&RelationshipRecord::task_pred_id>("task_pred_id"),
    Id<&RelationshipRecord::task_id>("task_id"),
    Id<&RelationshipRecord::pred_task_id>("pred_task_id"),
    Id<&RelationshipRecord::proj_id>("proj_id"),
    Id<&RelationshipRecord::pred_proj_id>("pred_proj_id"),
    Enum<&RelationshipRecord::pred_type>("pred_type"),
    // An empty lag is 0 hours, not null.
    Hours<&RelationshipRecord::lag_hr_cnt>("lag_hr_cnt"),
    Date<&RelationshipRecord::aref>("aref"),
    Date<&RelationshipRecord::arls>("arls"),
};

}  // namespace

void xer_parser::read_taskpred(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<RelationshipRecord>(file, table, kRelationshipRecordColumns, document, context);
}

}  // namespace primavera::document
