#pragma once
// Notebook topics (MEMOTYPE), the notebooks of activities and WBS elements
// (TASKMEMO, WBSMEMO), notes to resources (TASKNOTE) and resource feedback
// (TASKFDBK).
//
// Notebook and note texts arrive as HTML and are kept as plain text. A
// feedback text packs several entries into one text; the record splits it
// into entries when it is read and owns them. Links are set once by the
// document's link step and point into the same document; they own nothing.

#include <memory>
#include <string_view>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord;
class Project;
class WBSRecord;
class ActivityFeedbackRecord;

class NotebookTopicRecord {
 public:
  virtual ~NotebookTopicRecord() = default;

  s_unsigned_long memo_type_id = NullId();
  s_int seq_num = NullInteger();
  s_bool eps_flag;
  s_bool proj_flag;
  s_bool wbs_flag;
  s_bool task_flag;
  s_string memo_type;
};

class TaskMemoRecord {
 public:
  virtual ~TaskMemoRecord() = default;

  s_unsigned_long memo_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long memo_type_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_string task_memo;
  ActivityRecord* activity = nullptr;
  Project* project = nullptr;
  NotebookTopicRecord* notebook_topic = nullptr;
};

class WBSMemoRecord {
 public:
  virtual ~WBSMemoRecord() = default;

  s_unsigned_long wbs_memo_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long wbs_id = NullId();
  s_unsigned_long memo_type_id = NullId();
  s_string wbs_memo;
  WBSRecord* wbs = nullptr;
  Project* project = nullptr;
  NotebookTopicRecord* notebook_topic = nullptr;
};

class ActivityNoteRecord {
 public:
  virtual ~ActivityNoteRecord() = default;

  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_string task_notes;
};

// One entry of a feedback text: who gave it, when, and what they said.
class ActivityFeedbackEntry {
 public:
  // The date is parsed from `date_text` in the display form of the date
  // settings in use at the time of the call.
  static std::unique_ptr<ActivityFeedbackEntry> Create(const ActivityFeedbackRecord& owner, std::wstring_view sender,
                                                       std::wstring_view date_text, std::wstring_view message);

  explicit ActivityFeedbackEntry(const ActivityFeedbackRecord& entry_owner) : owner(&entry_owner) {}

  // The record whose text the entry came from; never null.
  const ActivityFeedbackRecord* owner;
  s_string sender;
  s_string date_text;
  s_date date;
  s_string message;
};

class ActivityFeedbackRecord {
 public:
  ActivityFeedbackRecord() = default;
  // Entries point back to their record, so a record is never copied.
  ActivityFeedbackRecord(const ActivityFeedbackRecord&) = delete;
  ActivityFeedbackRecord& operator=(const ActivityFeedbackRecord&) = delete;
  virtual ~ActivityFeedbackRecord() = default;

  // Replaces `entries` with the entries of `task_fdbk` as an XER file packs
  // them (DEL characters between entries), or as a P6 XML file does (blank
  // lines between entries).
  void ParseFeedbackText();
  void ParseFeedbackTextXML();

  // `task_fdbk` with every DEL character shown as a space.
  s_string GetPlainText() const;

  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_string task_fdbk;
  // In text order.
  std::vector<std::unique_ptr<ActivityFeedbackEntry>> entries;

 private:
  void SplitEntries(wchar_t mark, size_t separator_length);
};

}  // namespace primavera::model
