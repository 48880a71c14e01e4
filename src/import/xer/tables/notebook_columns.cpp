// XER columns of the MEMOTYPE, TASKMEMO, WBSMEMO, TASKNOTE, TASKFDBK tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/notebook_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<NotebookTopicRecord> kNotebookTopicRecordColumns[] = {
    Id<&NotebookTopicRecord::memo_type_id>("memo_type_id"),
};

constexpr XerColumn<TaskMemoRecord> kTaskMemoRecordColumns[] = {
    Id<&TaskMemoRecord::memo_id>("memo_id"),
    Id<&TaskMemoRecord::task_id>("task_id"),
    Id<&TaskMemoRecord::memo_type_id>("memo_type_id"),
};

constexpr XerColumn<WBSMemoRecord> kWBSMemoRecordColumns[] = {
    Id<&WBSMemoRecord::wbs_memo_id>("wbs_memo_id"),
    Id<&WBSMemoRecord::wbs_id>("wbs_id"),
    Id<&WBSMemoRecord::memo_type_id>("memo_type_id"),
};

constexpr XerColumn<ActivityNoteRecord> kActivityNoteRecordColumns[] = {
    Id<&ActivityNoteRecord::task_id>("task_id"),
};

constexpr XerColumn<ActivityFeedbackRecord> kActivityFeedbackRecordColumns[] = {
    Id<&ActivityFeedbackRecord::task_id>("task_id"),
};

}  // namespace

void xer_parser::read_memotype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<NotebookTopicRecord>(file, table, kNotebookTopicRecordColumns, [&] { return document.CreateNotebookTopic(); }, context);
}

void xer_parser::read_taskmemo(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<TaskMemoRecord>(file, table, kTaskMemoRecordColumns, [&] { return document.CreateTaskMemo(); }, context);
}

void xer_parser::read_wbsmemo(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<WBSMemoRecord>(file, table, kWBSMemoRecordColumns, [&] { return document.CreateWBSMemo(); }, context);
}

void xer_parser::read_tasknote(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityNoteRecord>(file, table, kActivityNoteRecordColumns, [&] { return document.CreateActivityNote(); }, context);
}

void xer_parser::read_taskfdbk(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ActivityFeedbackRecord>(file, table, kActivityFeedbackRecordColumns, [&] { return document.CreateActivityFeedback(); }, context);
}

}  // namespace primavera::document
