// XER columns of the FINDATES, TASKFIN, TRSRCFIN tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/financial_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<FinancialPeriodRecord> kFinancialPeriodRecordColumns[] = {
    Id<&FinancialPeriodRecord::fin_dates_id>("fin_dates_id"),
};

constexpr XerColumn<ActivityPeriodActualRecord> kActivityPeriodActualRecordColumns[] = {
    Id<&ActivityPeriodActualRecord::task_id>("task_id"),
    Id<&ActivityPeriodActualRecord::fin_dates_id>("fin_dates_id"),
    Id<&ActivityPeriodActualRecord::proj_id>("proj_id"),
};

constexpr XerColumn<AssignmentPeriodActualRecord> kAssignmentPeriodActualRecordColumns[] = {
    Id<&AssignmentPeriodActualRecord::taskrsrc_id>("taskrsrc_id"),
    Id<&AssignmentPeriodActualRecord::fin_dates_id>("fin_dates_id"),
};

}  // namespace

void xer_parser::read_findates(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<FinancialPeriodRecord>(file, table, kFinancialPeriodRecordColumns, [&] { return document.CreateFinancialPeriod(); }, context);
}

void xer_parser::read_taskfin(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityPeriodActualRecord>(file, table, kActivityPeriodActualRecordColumns, [&] { return document.CreateActivityPeriodActual(); }, context);
}

void xer_parser::read_trsrcfin(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<AssignmentPeriodActualRecord>(file, table, kAssignmentPeriodActualRecordColumns, [&] { return document.CreateAssignmentPeriodActual(); }, context);
}

}  // namespace primavera::document
