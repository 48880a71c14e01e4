/*
 * Runs progress update for one open schedule: it turns the commands into calls on a change manager
 * and on the document. Change records live in the manager and added items in the document, so
 * taking out an added item means clearing both, the manager's record first. Two adapters share
 * that one manager: the editors' one reads and writes values, the tables' one only reads. Loading
 * happens on construction, while the workbooks are read back only when the mode is switched on.
 */
#include "app/progress_update.h"

#include <algorithm>

#include "model/document.h"
#include "model/records.h"
#include "values/numeric_values.h"

namespace primavera::app {

namespace {

using progress::kDeleteRowField;

// A change record as the tables read it: null for a field without value.
class RecordView final : public view::AssignmentChange {
 public:
  explicit RecordView(const progress::ChangeRecord* record) : record_(record) {}
  const s_val* GetEditedValue(int32_t field) const override {
    const auto id = static_cast<uint32_t>(field);
    return record_->HasEditedValue(id) ? record_->GetEditedValue(id) : nullptr;
  }
  const s_val* GetSavedValue(int32_t field) const override {
    const auto id = static_cast<uint32_t>(field);
    return record_->HasSavedValue(id) ? record_->GetSavedValue(id) : nullptr;
  }
  bool HasEditedValues() const override { return record_->HasEdits(); }
  bool HasSavedValues() const override { return record_->HasSavedValues(); }

 private:
  // Not owned: the view forwards each call to this address, so it may be used only while a record
  // lives there.
  const progress::ChangeRecord* record_;
};

}  // namespace

// Created at the first call and shared by all sessions. The table adapter asks for it on each
// query, so a flipped switch takes effect without anyone telling the session.
ProgressUpdateSwitches& GetProgressUpdateSwitches() {
  static ProgressUpdateSwitches switches;
  return switches;
}

// The pane's editors: what they show and where their values go.
class ProgressUpdateSession::EditAdapter final : public ProgressEditStore {
 public:
  explicit EditAdapter(progress::ProgressUpdateManager& manager) : manager_(manager) {}
  bool IsProgressUpdateMode() const override { return manager_.mode_on; }
  // Null has two meanings here: the activity has no updated value for the field, or updates are
  // hidden at the moment. The record itself is left as it is while hidden.
  const s_val* FindActivityChangeValue(model::ActivityRecord& activity, int32_t field) override {
    const progress::ActivityChange* record = manager_.FindActivityChange(&activity);
    return record && !manager_.hide_updates ? record->FindUpdatedValue(static_cast<uint32_t>(field)) : nullptr;
  }
  const s_val* FindAssignmentChangeValue(model::AssignmentRecord& assignment, int32_t field) override {
    const progress::AssignmentChange* record = manager_.FindAssignmentChange(&assignment);
    return record && !manager_.hide_updates ? record->FindUpdatedValue(static_cast<uint32_t>(field)) : nullptr;
  }
  void SetActivityValue(model::ActivityRecord& activity, int32_t field, const s_val& value) override {
    manager_.SetActivityValue(&activity, static_cast<uint32_t>(field), value);
  }
  void SetAssignmentValue(model::AssignmentRecord& assignment, int32_t field, const s_val& value) override {
    manager_.SetAssignmentValue(&assignment, static_cast<uint32_t>(field), value);
  }
  // An activity without a record has nothing to remove, so none is made for it.
  void RemoveActivityEditedValue(model::ActivityRecord& activity, int32_t field) override {
    if (progress::ActivityChange* record = manager_.FindActivityChange(&activity))
      record->RemoveEditedValue(static_cast<uint32_t>(field));
  }
  void RemoveAssignmentEditedValue(model::AssignmentRecord& assignment, int32_t field) override {
    if (progress::AssignmentChange* record = manager_.FindAssignmentChange(&assignment))
      record->RemoveEditedValue(static_cast<uint32_t>(field));
  }
  // The test for a positive field must come before the cast: the manager takes unsigned ids, and
  // -1 would reach it as 4294967295.
  bool IsActivityFieldEditable(model::ActivityRecord& activity, int32_t field) override {
    return field > 0 && manager_.IsActivityFieldEditable(&activity, static_cast<uint32_t>(field));
  }
  bool IsAssignmentFieldEditable(model::AssignmentRecord& assignment, int32_t field) override {
    return field > 0 && manager_.IsAssignmentFieldEditable(&assignment, static_cast<uint32_t>(field));
  }
  int32_t GetActivityStatus(model::ActivityRecord& activity) override { return manager_.GetActivityStatus(&activity); }

 private:
  progress::ProgressUpdateManager& manager_;
};

// The tables' view of the store.
class ProgressUpdateSession::TableAdapter final : public view::ActivityUpdates, public view::AssignmentUpdates {
 public:
  explicit TableAdapter(progress::ProgressUpdateManager& manager) : manager_(manager) {}
  bool IsUpdateMode() const override { return manager_.mode_on; }
  bool HidesUpdates() const override { return manager_.hide_updates; }
  bool IsChangeFilterOn() const override { return GetProgressUpdateSwitches().filter; }
  bool IsHighlightOn() const override { return GetProgressUpdateSwitches().highlight; }
  const view::AssignmentChange* FindActivityChange(const model::ActivityRecord& activity) const override {
    return ViewOf(manager_.FindActivityChange(&activity));
  }
  bool IsActivityFieldEditable(const model::ActivityRecord& activity, int32_t field) const override {
    return field > 0 && manager_.IsActivityFieldEditable(&activity, static_cast<uint32_t>(field));
  }
  bool IsRelationshipDeleted(const model::RelationshipRecord& relationship) const override {
    return manager_.IsRelationshipDeleted(&relationship);
  }
  const view::AssignmentChange* FindAssignmentChange(const model::AssignmentRecord& assignment) const override {
    return ViewOf(manager_.FindAssignmentChange(&assignment));
  }
  bool IsAssignmentFieldEditable(const model::AssignmentRecord& assignment, int32_t field) const override {
    return field > 0 && manager_.IsAssignmentFieldEditable(&assignment, static_cast<uint32_t>(field));
  }

 private:
  // One view per record address: a view only forwards to the record at its
  // address, so a record made later at a freed one's address is read right.
  const view::AssignmentChange* ViewOf(const progress::ChangeRecord* record) const {
    // No record must stay a null view, since the tables tell an unchanged row by it.
    if (record == nullptr) return nullptr;
    // The view is built only if the address is new; otherwise the existing one is returned.
    // Growing an unordered_map does not move its elements, so pointers handed out earlier stay
    // good as long as the adapter lives. Nothing is erased from the map.
    auto [it, added] = views_.try_emplace(record, record);
    return &it->second;
  }

  progress::ProgressUpdateManager& manager_;
  // Mutable because the const lookups add a view the first time they meet a record.
  mutable std::unordered_map<const progress::ChangeRecord*, RecordView> views_;
};

// The adapters keep a reference to manager_, so it has to be declared before them: it is then
// built first and destroyed last. Both interface pointers lead to the same table adapter. The
// document is kept by pointer and must outlive the session.
ProgressUpdateSession::ProgressUpdateSession(document::Document& document, const std::filesystem::path& schedule,
                                             std::unique_ptr<progress::WorkbookPrefetch> prefetch)
    : document_(&document),
      manager_(&document),
      edit_store_(std::make_unique<EditAdapter>(manager_)),
      table_adapter_(std::make_unique<TableAdapter>(manager_)),
      prefetch_(std::move(prefetch)) {
  manager_.Load(schedule);
  activity_updates_ = table_adapter_.get();
  assignment_updates_ = table_adapter_.get();
}

// Defaulted here and not in the header, because the unique_ptrs can delete the two adapters only
// where their classes are complete.
ProgressUpdateSession::~ProgressUpdateSession() = default;

ProgressEditStore& ProgressUpdateSession::EditStore() { return *edit_store_; }

// Asking for the mode already set succeeds and does nothing, so a repeated "on" does not read the
// workbooks again.
bool ProgressUpdateSession::SetMode(bool on) {
  if (on == manager_.mode_on) return true;
  if (!on) {
    manager_.mode_on = false;
    manager_.RemoveAddedItems();
    return true;
  }
  // Tested before anything changes, so a refusal leaves the mode, the document and the prefetched
  // workbooks as they were, and a later try can still use them.
  if (!manager_.IsUpdateFolderWritable()) return false;
  manager_.mode_on = true;
  // What was read ahead serves once; later reads go to the disk.
  manager_.ReadAllBack(prefetch_.get());
  prefetch_.reset();
  return true;
}

// An added activity counts as unsaved until its record comes from a workbook; having no record at
// all counts as unsaved too.
bool ProgressUpdateSession::IsAddedAndUnsaved(const model::ActivityRecord& activity) const {
  const progress::ActivityChange* record = manager_.FindActivityChange(&activity);
  return activity.added_in_progress_update && (record == nullptr || !record->read_from_workbook);
}

// The change records go first, because the loops walk the activity's own lists and need the items
// in them still alive. The document then drops the relationships and assignments before the
// activity they hang on. Callers must not touch the activity afterwards; both return at once.
void ProgressUpdateSession::RemoveAddedActivity(model::ActivityRecord& activity) {
  for (model::RelationshipRecord* r : activity.predecessors) manager_.RemoveRelationshipChange(r);
  for (model::RelationshipRecord* r : activity.successors) manager_.RemoveRelationshipChange(r);
  for (model::AssignmentRecord* t : activity.assignments) manager_.RemoveAssignmentChange(t);
  manager_.RemoveActivityChange(&activity);
  document_->RemoveAddedRelationshipsOf(&activity);
  document_->RemoveAddedAssignmentsOf(&activity);
  document_->RemoveAddedActivity(&activity);
}

// Needs a record even for an added activity, as DiscardActivityRow does nothing without one.
bool ProgressUpdateSession::CanDiscardActivityRow(const model::ActivityRecord& activity) const {
  const progress::ActivityChange* record = manager_.FindActivityChange(&activity);
  return record && (record->HasEdits() || IsAddedAndUnsaved(activity));
}

// Edits are cleared in either case, so false means only that the row stays, not that nothing
// changed. The record pointer is dead once RemoveAddedActivity has run.
bool ProgressUpdateSession::DiscardActivityRow(model::ActivityRecord& activity) {
  progress::ActivityChange* record = manager_.FindActivityChange(&activity);
  if (record == nullptr) return false;
  record->ClearEditedValues();
  if (!IsAddedAndUnsaved(activity)) return false;
  RemoveAddedActivity(activity);
  return true;
}

bool ProgressUpdateSession::CanDiscardAssignmentRow(const model::AssignmentRecord& assignment) const {
  const progress::AssignmentChange* record = manager_.FindAssignmentChange(&assignment);
  return record && record->HasEdits();
}

bool ProgressUpdateSession::DiscardAssignmentRow(model::AssignmentRecord& assignment) {
  progress::AssignmentChange* record = manager_.FindAssignmentChange(&assignment);
  if (record == nullptr) return false;
  record->ClearEditedValues();
  // Read while the record still exists; the next call drops it.
  if (!assignment.added_in_update || record->read_from_workbook) return false;
  manager_.RemoveAssignmentChange(&assignment);
  document_->RemoveAssignment(&assignment);
  return true;
}

// Marks the row or removes it, depending on where the activity came from. One that was not added
// gets a single mark, and its relationships and assignments are not touched. A saved added one
// with 2 predecessors, 1 successor and 3 assignments gets 1 + 2 + 1 + 3 = 7 marks and stays in the
// document, hence false.
bool ProgressUpdateSession::DeleteActivity(model::ActivityRecord& activity) {
  if (!activity.added_in_progress_update) {
    manager_.SetActivityValue(&activity, kDeleteRowField, s_bool(true));
    return false;
  }
  const progress::ActivityChange* record = manager_.FindActivityChange(&activity);
  if (record == nullptr) return false;
  if (!record->read_from_workbook) {
    RemoveAddedActivity(activity);
    return true;
  }
  manager_.SetActivityValue(&activity, kDeleteRowField, s_bool(true));
  for (model::RelationshipRecord* r : activity.predecessors) manager_.SetRelationshipDeleted(r, true);
  for (model::RelationshipRecord* r : activity.successors) manager_.SetRelationshipDeleted(r, true);
  for (model::AssignmentRecord* t : activity.assignments) manager_.SetAssignmentValue(t, kDeleteRowField, s_bool(true));
  return false;
}

// Works only on marked rows: an activity for which DeleteActivity returned true has left the
// document and cannot be brought back here.
void ProgressUpdateSession::RestoreActivity(model::ActivityRecord& activity) {
  manager_.SetActivityValue(&activity, kDeleteRowField, s_bool(false));
}

bool ProgressUpdateSession::IsActivityDeleted(const model::ActivityRecord& activity) const {
  return manager_.IsActivityDeleted(&activity);
}

void ProgressUpdateSession::DiscardAll() { manager_.DiscardAll(); }

// Edits settle the question without a walk through the activities. The loop then finds added
// activities that have a record but no edits and were never saved, which would otherwise be
// missed.
bool ProgressUpdateSession::CanDiscardAll() const {
  if (manager_.HasEdits()) return true;
  for (const auto& a : document_->task_list)
    if (a->added_in_progress_update && IsAddedAndUnsaved(*a) && manager_.FindActivityChange(a.get())) return true;
  return false;
}

// Saved values count as well: with no edits pending, there are still updates on show that can be
// hidden.
bool ProgressUpdateSession::CanHideUpdates() const { return manager_.HasEdits() || manager_.HasSavedValues(); }

}  // namespace primavera::app
