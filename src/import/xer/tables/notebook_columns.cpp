// XER columns of the MEMOTYPE, TASKMEMO, WBSMEMO, TASKNOTE and TASKFDBK tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/notebook_records.h"

namespace primavera::document {

namespace {

using namespace model;

// The four flags are stored side by side and independently, so one topic can have several of them
// set; nothing here makes them exclude each other.
constexpr XerColumn<NotebookTopicRecord> kNotebookTopicColumns[] = {
    Id<&NotebookTopicRecord::memo_type_id>("memo_type_id"),
    Integer<&NotebookTopicRecord::seq_num>("seq_num"),
    Flag<&NotebookTopicRecord::eps_flag>("eps_flag"),
    Flag<&NotebookTopicRecord::proj_flag>("proj_flag"),
    Flag<&NotebookTopicRecord::wbs_flag>("wbs_flag"),
    Flag<&NotebookTopicRecord::task_flag>("task_flag"),
    Text<&NotebookTopicRecord::memo_type>("memo_type"),
};

// Notebook texts are HTML; they are kept as plain text.
constexpr XerColumn<TaskMemoRecord> kTaskMemoColumns[] = {
    Id<&TaskMemoRecord::memo_id>("memo_id"),
    Id<&TaskMemoRecord::task_id>("task_id"),
    Id<&TaskMemoRecord::memo_type_id>("memo_type_id"),
    Id<&TaskMemoRecord::proj_id>("proj_id"),
    HtmlText<&TaskMemoRecord::task_memo>("task_memo"),
};

// Differs from the activity memos in its owner, wbs_id in place of task_id. The topic is again
// held as an id that leads to a MEMOTYPE row.
constexpr XerColumn<WBSMemoRecord> kWBSMemoColumns[] = {
    Id<&WBSMemoRecord::wbs_memo_id>("wbs_memo_id"),
    Id<&WBSMemoRecord::proj_id>("proj_id"),
    Id<&WBSMemoRecord::wbs_id>("wbs_id"),
    Id<&WBSMemoRecord::memo_type_id>("memo_type_id"),
    HtmlText<&WBSMemoRecord::wbs_memo>("wbs_memo"),
};

// There is neither a note id nor a topic here, so a row is told apart only by its activity and
// project.
constexpr XerColumn<ActivityNoteRecord> kActivityNoteColumns[] = {
    Id<&ActivityNoteRecord::task_id>("task_id"),
    Id<&ActivityNoteRecord::proj_id>("proj_id"),
    HtmlText<&ActivityNoteRecord::task_notes>("task_notes"),
};

// The entries are split as soon as the text is stored.
void StoreFeedback(ActivityFeedbackRecord& r, std::string_view cell, const XerReadContext& context) {
  // Unlike the update_user handler of the activities, this one does not skip an empty cell, so an
  // empty cell replaces earlier text.
  r.task_fdbk = xer_detail::DecodeText(cell, context.code_page);
  // Has to stay after the assignment: the call gets no text as an argument, so what it splits must
  // already be in the record.
  r.ParseFeedbackText();
}

// The feedback goes through its own handler and plain decoding, while the notes of the previous
// array use HtmlText.
constexpr XerColumn<ActivityFeedbackRecord> kActivityFeedbackColumns[] = {
    Id<&ActivityFeedbackRecord::task_id>("task_id"),
    Id<&ActivityFeedbackRecord::proj_id>("proj_id"),
    Custom<ActivityFeedbackRecord>("task_fdbk", StoreFeedback),
};

}  // namespace

// Topics are what the activity and WBS memos point to through memo_type_id; notes and feedback do
// not use them.
void xer_parser::read_memotype(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<NotebookTopicRecord>(file, table, kNotebookTopicColumns, document, context);
}

void xer_parser::read_taskmemo(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<TaskMemoRecord>(file, table, kTaskMemoColumns, document, context);
}

void xer_parser::read_wbsmemo(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<WBSMemoRecord>(file, table, kWBSMemoColumns, document, context);
}

void xer_parser::read_tasknote(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ActivityNoteRecord>(file, table, kActivityNoteColumns, document, context);
}

// The splitting of the entries happens inside the column handler, so no extra step is needed after
// this call.
void xer_parser::read_taskfdbk(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ActivityFeedbackRecord>(file, table, kActivityFeedbackColumns, document, context);
}

}  // namespace primavera::document
