#pragma once
// The frame's side of progress update: the change store of the open
// schedule as the pane's editors, the activity and assignment tables and
// the Progress Update commands see it. The commands' work is here, without a
// window, so that tests run it; the frame adds the questions, the messages
// and the repaints.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/pane/progress_edit_store.h"
#include "progress/store/progress_update_manager.h"
#include "progress/store/workbook_prefetch.h"
#include "views/tables/activity_updates.h"
#include "views/tables/assignment_updates.h"

namespace primavera::app {

// The ribbon's Filter and Highlight switches: the process's, kept from one
// schedule to the next.
struct ProgressUpdateSwitches {
  bool filter = false;
  bool highlight = false;
};
ProgressUpdateSwitches& GetProgressUpdateSwitches();

class ProgressUpdateSession {
 public:
  // The store of `document`, loaded for the schedule at `schedule`; the
  // workbooks `prefetch` read ahead serve the first read back.
  ProgressUpdateSession(document::Document& document, const std::filesystem::path& schedule,
                        std::unique_ptr<progress::WorkbookPrefetch> prefetch = nullptr);
  ~ProgressUpdateSession();
  ProgressUpdateSession(const ProgressUpdateSession&) = delete;
  ProgressUpdateSession& operator=(const ProgressUpdateSession&) = delete;

  progress::ProgressUpdateManager& Manager() { return manager_; }
  const progress::ProgressUpdateManager& Manager() const { return manager_; }
  ProgressEditStore& EditStore();
  const view::ActivityUpdates& ActivityUpdates() const { return *activity_updates_; }
  const view::AssignmentUpdates& AssignmentUpdates() const { return *assignment_updates_; }

  bool IsModeOn() const { return manager_.mode_on; }
  // On: false (and the mode stays off) when the update folder cannot be
  // written; the workbooks are read back and the items they add put in the
  // document. Off: the added items leave the document, the records stay.
  bool SetMode(bool on);

  // --- Commands on the selected activity or assignment ---
  // Discard Row: the record's edits go; an item added and never saved goes
  // with its record (and, for an activity, its relationships and
  // assignments). True when the document lost an item.
  bool DiscardActivityRow(model::ActivityRecord& activity);
  bool DiscardAssignmentRow(model::AssignmentRecord& assignment);
  bool CanDiscardActivityRow(const model::ActivityRecord& activity) const;
  bool CanDiscardAssignmentRow(const model::AssignmentRecord& assignment) const;
  // Delete Activity: marks it deleted; a saved added activity marks its
  // relationships and assignments too; one added and never saved leaves
  // the document. True when the document lost it.
  bool DeleteActivity(model::ActivityRecord& activity);
  void RestoreActivity(model::ActivityRecord& activity);
  bool IsActivityDeleted(const model::ActivityRecord& activity) const;
  // Discard All: every record goes, the added items with them, and the
  // saved workbooks are read back.
  void DiscardAll();
  bool CanDiscardAll() const;
  bool CanHideUpdates() const;

 private:
  class EditAdapter;
  class TableAdapter;

  bool IsAddedAndUnsaved(const model::ActivityRecord& activity) const;
  void RemoveAddedActivity(model::ActivityRecord& activity);

  document::Document* document_;
  progress::ProgressUpdateManager manager_;
  std::unique_ptr<EditAdapter> edit_store_;
  std::unique_ptr<TableAdapter> table_adapter_;
  std::unique_ptr<progress::WorkbookPrefetch> prefetch_;
  const view::ActivityUpdates* activity_updates_ = nullptr;
  const view::AssignmentUpdates* assignment_updates_ = nullptr;
};

}  // namespace primavera::app
