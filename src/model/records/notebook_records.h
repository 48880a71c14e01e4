#pragma once
// Notebook topics, notebooks, notes and feedback.

#include "model/record_base.h"

namespace primavera::model {

class NotebookTopicRecord {
 public:
  virtual ~NotebookTopicRecord() = default;

  s_unsigned_long memo_type_id = NullId();
};

class TaskMemoRecord {
 public:
  virtual ~TaskMemoRecord() = default;

  s_unsigned_long memo_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long memo_type_id = NullId();
};

class WBSMemoRecord {
 public:
  virtual ~WBSMemoRecord() = default;

  s_unsigned_long wbs_memo_id = NullId();
  s_unsigned_long wbs_id = NullId();
  s_unsigned_long memo_type_id = NullId();
};

class ActivityNoteRecord {
 public:
  virtual ~ActivityNoteRecord() = default;

  s_unsigned_long task_id = NullId();
};

class ActivityFeedbackRecord {
 public:
  virtual ~ActivityFeedbackRecord() = default;

  s_unsigned_long task_id = NullId();
};

}  // namespace primavera::model
