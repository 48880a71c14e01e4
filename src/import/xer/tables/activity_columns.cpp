// XER columns of the TASK table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/activity_record.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<ActivityRecord> kActivityRecordColumns[] = {
    Id<&ActivityRecord::task_id>("task_id"),
    Id<&ActivityRecord::proj_id>("proj_id"),
    Id<&ActivityRecord::wbs_id>("wbs_id"),
    Id<&ActivityRecord::clndr_id>("clndr_id"),
};

}  // namespace

void xer_parser::read_task(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityRecord>(file, table, kActivityRecordColumns, [&] { return document.CreateActivity(); }, context);
}

}  // namespace primavera::document
