// XER columns of the FINDATES, TASKFIN, TRSRCFIN tables.

#include <algorithm>
#include <limits>

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/financial_records.h"

namespace primavera::document {

namespace {

using namespace model;

// The stored period id: the cell read as though a "0" followed it, so ten
// times the file's id. Clamped to the 32-bit range as every id read is; an id
// too large to store ends as a number that is no multiple of ten, which the
// catalogue refuses, rather than as a smaller id another period may own.
template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> PeriodId(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            int64_t stored = int64_t{ParseLongNarrow(cell)} * 10;
            stored = std::clamp<int64_t>(stored, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max());
            auto& f = r.*Member;
            f.value = static_cast<uint32_t>(static_cast<int32_t>(stored));
            f.is_null = false;
          }};
}

// Actual hours: blank when empty, never null.
template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> ActualQuantity(std::string_view name) {
  return Quantity<Member, Work>(name);
}

constexpr XerColumn<FinancialPeriodRecord> kFinancialPeriodRecordColumns[] = {
    PeriodId<&FinancialPeriodRecord::fin_dates_id>("fin_dates_id"),
    Text<&FinancialPeriodRecord::fin_dates_name>("fin_dates_name"),
    Date<&FinancialPeriodRecord::start_date>("start_date"),
    Date<&FinancialPeriodRecord::end_date>("end_date"),
};

constexpr XerColumn<ActivityPeriodActualRecord> kActivityPeriodActualRecordColumns[] = {
    PeriodId<&ActivityPeriodActualRecord::fin_dates_id>("fin_dates_id"),
    Id<&ActivityPeriodActualRecord::task_id>("task_id"),
    Id<&ActivityPeriodActualRecord::proj_id>("proj_id"),
    ActualQuantity<&ActivityPeriodActualRecord::act_work_qty>("act_work_qty"),
    Cost<&ActivityPeriodActualRecord::act_work_cost>("act_work_cost"),
    ActualQuantity<&ActivityPeriodActualRecord::act_equip_qty>("act_equip_qty"),
    Cost<&ActivityPeriodActualRecord::act_equip_cost>("act_equip_cost"),
    Cost<&ActivityPeriodActualRecord::act_mat_cost>("act_mat_cost"),
    Cost<&ActivityPeriodActualRecord::act_expense_cost>("act_expense_cost"),
    ActualQuantity<&ActivityPeriodActualRecord::perfm_work_qty>("perfm_work_qty"),
    Cost<&ActivityPeriodActualRecord::bcwp>("bcwp"),
    ActualQuantity<&ActivityPeriodActualRecord::sched_work_qty>("sched_work_qty"),
    Cost<&ActivityPeriodActualRecord::bcws>("bcws"),
};

constexpr XerColumn<AssignmentPeriodActualRecord> kAssignmentPeriodActualRecordColumns[] = {
    PeriodId<&AssignmentPeriodActualRecord::fin_dates_id>("fin_dates_id"),
    Id<&AssignmentPeriodActualRecord::taskrsrc_id>("taskrsrc_id"),
    Id<&AssignmentPeriodActualRecord::task_id>("task_id"),
    Id<&AssignmentPeriodActualRecord::proj_id>("proj_id"),
    ActualQuantity<&AssignmentPeriodActualRecord::act_qty>("act_qty"),
    Cost<&AssignmentPeriodActualRecord::act_cost>("act_cost"),
};

}  // namespace

void xer_parser::read_findates(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<FinancialPeriodRecord>(file, table, kFinancialPeriodRecordColumns, document, context);
}

void xer_parser::read_taskfin(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityPeriodActualRecord>(file, table, kActivityPeriodActualRecordColumns, document, context);
}

void xer_parser::read_trsrcfin(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<AssignmentPeriodActualRecord>(file, table, kAssignmentPeriodActualRecordColumns, document, context);
}

}  // namespace primavera::document
