// XER columns of the SCHEDOPTIONS table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/schedule_options_record.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<ScheduleOptionsRecord> kScheduleOptionsRecordColumns[] = {
    Id<&ScheduleOptionsRecord::schedoptions_id>("schedoptions_id"),
    Id<&ScheduleOptionsRecord::proj_id>("proj_id"),
};

}  // namespace

void xer_parser::read_schedoptions(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ScheduleOptionsRecord>(file, table, kScheduleOptionsRecordColumns, [&] { return document.CreateScheduleOptions(); }, context);
}

}  // namespace primavera::document
