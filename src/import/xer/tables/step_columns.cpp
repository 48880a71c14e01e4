// XER columns of the TASKPROC table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/step_record.h"

namespace primavera::document {

namespace {

using namespace model;

// complete_flag and complete_pct come from separate cells and are stored as they stand, so a step
// can be marked complete with a percentage below 100; no entry here brings the two into line.
// task_id ties the step to its activity, and seq_num gives its place among that activity's steps.
constexpr XerColumn<ActivityStepRecord> kActivityStepRecordColumns[] = {
    Id<&ActivityStepRecord::proc_id>("proc_id"),
    Id<&ActivityStepRecord::task_id>("task_id"),
    Id<&ActivityStepRecord::proj_id>("proj_id"),
    Integer<&ActivityStepRecord::seq_num>("seq_num"),
    Text<&ActivityStepRecord::proc_name>("proc_name"),
    Flag<&ActivityStepRecord::complete_flag>("complete_flag"),
    Number<&ActivityStepRecord::proc_wt>("proc_wt"),
    Percent<&ActivityStepRecord::complete_pct>("complete_pct"),
    HtmlText<&ActivityStepRecord::proc_descr>("proc_descr"),
};

}  // namespace

void xer_parser::read_taskproc(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityStepRecord>(file, table, kActivityStepRecordColumns, document, context);
}

}  // namespace primavera::document
