// XER columns of the SCHEDOPTIONS table. The options are kept as the file
// spells them (P6 code words and Y/N), byte for byte.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/schedule_options_record.h"

namespace primavera::document {

namespace {

using model::ScheduleOptionsRecord;

// Apart from the two ids, every column goes through RawText, even the Y/N flags and
// max_multiple_longest_path, which holds a number. Code that uses an option has to compare or
// parse the text itself: sched_retained_logic is on when it reads "Y", not when it is merely
// filled. Changing an entry to Flag or Integer would lose the spelling of the file, and would need
// another type for the member.
constexpr XerColumn<ScheduleOptionsRecord> kScheduleOptionsColumns[] = {
    Id<&ScheduleOptionsRecord::schedoptions_id>("schedoptions_id"),
    Id<&ScheduleOptionsRecord::proj_id>("proj_id"),
    RawText<&ScheduleOptionsRecord::sched_outer_depend_type>("sched_outer_depend_type"),
    RawText<&ScheduleOptionsRecord::sched_open_critical_flag>("sched_open_critical_flag"),
    RawText<&ScheduleOptionsRecord::sched_retained_logic>("sched_retained_logic"),
    RawText<&ScheduleOptionsRecord::sched_progress_override>("sched_progress_override"),
    RawText<&ScheduleOptionsRecord::sched_lag_early_start_flag>("sched_lag_early_start_flag"),
    RawText<&ScheduleOptionsRecord::sched_float_type>("sched_float_type"),
    RawText<&ScheduleOptionsRecord::sched_calendar_on_relationship_lag>("sched_calendar_on_relationship_lag"),
    RawText<&ScheduleOptionsRecord::enable_multiple_longest_path_calc>("enable_multiple_longest_path_calc"),
    RawText<&ScheduleOptionsRecord::sched_use_expect_end_flag>("sched_use_expect_end_flag"),
    RawText<&ScheduleOptionsRecord::use_total_float_multiple_longest_paths>("use_total_float_multiple_longest_paths"),
    RawText<&ScheduleOptionsRecord::max_multiple_longest_path>("max_multiple_longest_path"),
};

}  // namespace

void xer_parser::read_schedoptions(const xer_file& file, xer_table& table, Document& document,
                                   const XerReadContext& context) {
  // proj_id ties a row of options to its project; the columns here write to the options record and
  // not to the project.
  ReadXerRows<ScheduleOptionsRecord>(file, table, kScheduleOptionsColumns, document, context);
}

}  // namespace primavera::document
