#pragma once
// The progress-update dialogs' models: adding (or editing) an activity with
// its relationships and assignments, the activity, resource and role
// pickers, the legend of the update colours and the settings. Each edits a
// copy and Apply changes the document and the change store; only Delete and
// Restore of an edited activity's relationships and assignments reach them
// at once, and Cancel keeps those. Threads: UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/draw/drawing_records.h"
#include "values/date_value.h"
#include "values/unit_values.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class Document;
}
namespace primavera::model {
class ActivityRecord;
class AssignmentRecord;
class CalendarRecord;
class Project;
class RelationshipRecord;
class ResourceRecord;
class RoleRecord;
class WBSRecord;
}  // namespace primavera::model
namespace primavera::progress {
class ProgressUpdateManager;
}

namespace primavera::dialogs {

// A lag typed into the add-activity dialog: a number with an optional sign
// and one unit letter (h, d, w, m, y; without one the duration unit in use),
// "." the decimal point whatever the settings; days and longer by the
// calendar's hours, else 8, 40, 172 and 2,000. An empty text is 1 hour (by
// the default hours). Nothing when the text is no duration or beyond a
// million hours.
std::optional<s_dur> ParseLagText(std::wstring_view text, const model::CalendarRecord* calendar);

// The working hours of the first weekday, Monday first and Sunday last, that
// has work periods: the first period's start hour and the last period's
// finish hour (24 for a day that works until midnight); {0, 0} for none.
std::pair<int, int> FirstWorkingDayHours(const model::CalendarRecord* calendar);

// The relationship types as the type cells offer them, in code order (FF,
// FS, SF, SS, translated), and the type a cell's text stands for: one of
// those, else a type's P6 code, English short form or name; FS otherwise.
std::vector<std::wstring> RelationshipTypeTexts();
int32_t RelationshipTypeOfText(const std::wstring& text);

class AddActivityModel {
 public:
  struct RelationshipEntry {
    model::ActivityRecord* activity = nullptr;  // the other end
    int32_t type = 1;                           // 0 FF, 1 FS, 2 SF, 3 SS
    s_dur lag{0.0};
    bool saved = false;  // its record came from the workbook
    bool deleted = false;
  };
  struct AssignmentEntry {
    model::ResourceRecord* resource = nullptr;
    model::RoleRecord* role = nullptr;
    bool saved = false;
    bool deleted = false;
  };
  enum class List { kPredecessors, kSuccessors, kResources, kRoles };
  // Why OK is refused.
  enum class Refusal { kNone, kEmptyId, kDuplicateId };

  // A new activity in `wbs`, or (with `activity`) the added activity edited.
  AddActivityModel(document::Document& document, progress::ProgressUpdateManager& store, model::WBSRecord& wbs,
                   model::ActivityRecord* activity);

  bool IsEditing() const { return activity_ != nullptr; }
  const model::ActivityRecord* Edited() const { return activity_; }
  // The project of the WBS element, whose activities the picker offers.
  const model::Project* Project() const;
  std::wstring ProjectName() const;
  std::wstring WbsName() const;
  std::wstring activity_id;
  std::wstring activity_name;
  // The fields the two dates go to (the settings' start and finish user
  // fields); null when a setting names no field of the schedule.
  const FieldDescriptor* StartField() const { return start_field_; }
  const FieldDescriptor* FinishField() const { return finish_field_; }
  bool DatesEnabled() const { return start_field_ && finish_field_; }
  // Today at the project calendar's working hours, or (editing) the
  // recorded dates, never before the project's start.
  s_date start, finish;
  // The hours of the first working weekday of the project's default
  // calendar, Monday first: the first period's start and the last one's
  // finish; 0 and 0 without calendar or work periods.
  int DefaultStartHour() const { return start_hour_; }
  int DefaultFinishHour() const { return finish_hour_; }
  // The project's start and finish, the range the two dates may take; null
  // when the project has no such dates.
  s_date RangeStart() const;
  s_date RangeFinish() const;
  // A picked date, kept within the project's range when it has one.
  void PickStart(const s_date& date) { start = WithinRange(date); }
  void PickFinish(const s_date& date) { finish = WithinRange(date); }
  // A date as the program shows dates (its date format), and a typed text
  // read in that format and kept within the range: false, the date kept, for
  // a text that is no date of it. A format without time keeps the time of day.
  std::wstring DateText(bool start_date) const { return (start_date ? start : finish).to_text(); }
  bool SetDateText(bool start_date, std::wstring_view text);

  const std::vector<RelationshipEntry>& Predecessors() const { return predecessors_; }
  const std::vector<RelationshipEntry>& Successors() const { return successors_; }
  const std::vector<AssignmentEntry>& Resources() const { return resources_; }
  const std::vector<AssignmentEntry>& Roles() const { return roles_; }
  size_t Count(List list) const;
  bool IsDeleted(List list, size_t index) const;
  bool IsSaved(List list, size_t index) const;

  // A relationship to `activity` with the first type of FS, FF, SS, SF the
  // list does not hold for it; false when it holds all four.
  bool AddRelationship(List list, model::ActivityRecord& activity);
  // False when the list holds the record already.
  bool AddResource(model::ResourceRecord& resource);
  bool AddRole(model::RoleRecord& role);
  // An entry not yet saved goes; a saved one is marked and stays listed.
  // Editing, both reach the document and the store at once (Cancel keeps
  // them): the unsaved item is taken out of both, the saved one marked
  // deleted in the store; Restore takes the mark back.
  void Delete(List list, size_t index);
  void Restore(List list, size_t index);
  // Delete and Restore for the list's current row (-1: none).
  struct EntryButtons {
    bool remove = false, restore = false;
  };
  EntryButtons ButtonsFor(List list, int row) const;
  // True once Delete or Restore changed the document or the store.
  bool ChangedAtOnce() const { return changed_at_once_; }
  // False (the entry keeps its type) when the list holds the same activity
  // with that type already.
  bool SetType(List list, size_t index, int32_t type);
  // False (the entry keeps its lag) for a text that is no duration.
  bool SetLagText(List list, size_t index, std::wstring_view text);

  Refusal Check() const;
  // OK: the activity, its relationships and assignments in the document,
  // every one recorded in the change store. Nothing when Check refuses.
  model::ActivityRecord* Apply();

 private:
  std::vector<RelationshipEntry>& Relationships(List list) {
    return list == List::kPredecessors ? predecessors_ : successors_;
  }
  std::vector<AssignmentEntry>& Assignments(List list) { return list == List::kResources ? resources_ : roles_; }
  void ApplyEntries(model::ActivityRecord& activity);
  s_date WithinRange(const s_date& date) const;
  // The edited activity's item an entry stands for; null when creating or
  // when the document has none.
  model::RelationshipRecord* DocumentItem(List list, const RelationshipEntry& entry) const;
  model::AssignmentRecord* DocumentItem(const AssignmentEntry& entry) const;
  // Delete at once: the store's deletion mark, or the item out of the
  // store and the document.
  template <typename Entry, typename Item>
  void DeleteEntry(std::vector<Entry>& entries, size_t index, Item* item);
  template <typename Entry, typename Item>
  void RestoreEntry(Entry& entry, Item* item);
  void MarkDeleted(model::RelationshipRecord* r, bool deleted);
  void MarkDeleted(model::AssignmentRecord* t, bool deleted);
  void Drop(model::RelationshipRecord* r);
  void Drop(model::AssignmentRecord* t);

  document::Document& document_;
  progress::ProgressUpdateManager& store_;
  model::WBSRecord& wbs_;
  model::ActivityRecord* activity_;
  const FieldDescriptor* start_field_ = nullptr;
  const FieldDescriptor* finish_field_ = nullptr;
  int start_hour_ = 0, finish_hour_ = 0;
  std::vector<RelationshipEntry> predecessors_, successors_;
  std::vector<AssignmentEntry> resources_, roles_;
  bool changed_at_once_ = false;
};

// The activity (of one project, without the activity being edited),
// resource and role pickers: a tree whose rows begin with the filter text
// in their id or name (case ignored for single-byte letters); resources and
// roles are listed when they or one below them match, WBS rows always.
class UpdatePickerModel {
 public:
  enum class Kind { kActivity, kResource, kRole };
  struct Row {
    int level = 0;
    std::wstring id, name;
    model::ActivityRecord* activity = nullptr;
    model::ResourceRecord* resource = nullptr;
    model::RoleRecord* role = nullptr;
    bool pickable = false;
  };
  UpdatePickerModel(const document::Document& document, Kind kind, const model::Project* project = nullptr,
                    const model::ActivityRecord* left_out = nullptr);
  void SetFilter(std::wstring text);
  const std::vector<Row>& Rows() const { return rows_; }
  // False for a row that cannot be picked (a WBS row).
  bool Pick(size_t row);
  const Row* Picked() const { return picked_ ? &*picked_ : nullptr; }

 private:
  void Refill();
  const document::Document& document_;
  Kind kind_;
  const model::Project* project_;
  const model::ActivityRecord* left_out_;
  std::wstring filter_;
  std::vector<Row> rows_;
  std::optional<Row> picked_;
};

bool PickerFilterMatches(std::wstring_view filter, std::wstring_view id, std::wstring_view name);

// The legend: the colours with which the views mark updates, each with the
// number of its caption.
struct LegendRow {
  RgbaColour colour;
  int32_t caption;
};
std::vector<LegendRow> UpdateLegendRows();

// The settings dialog: the user fields that take an added activity's dates
// (empty entry first), the user name and the two options of the store.
class UpdateSettingsModel {
 public:
  UpdateSettingsModel(const document::Document& document, progress::ProgressUpdateManager& store);
  // Entry 0 is empty (no field).
  const std::vector<const FieldDescriptor*>& StartChoices() const { return start_choices_; }
  const std::vector<const FieldDescriptor*>& FinishChoices() const { return finish_choices_; }
  // -1 when the setting names no field of the schedule: OK then keeps it.
  int start_choice = -1, finish_choice = -1;
  std::wstring user_name;
  bool insert_user = false, user_in_workbook_name = false;
  // Writes the settings and the store's copies, which take effect at once
  // (ProgressUpdateManager::ApplyUserSettings), and saves the settings file.
  void Apply();
  // The settings file when the last Apply could not save it, with the
  // system's reason; the settings stay in force all the same.
  platform::WriteFailures not_saved;

 private:
  progress::ProgressUpdateManager& store_;
  std::vector<const FieldDescriptor*> start_choices_, finish_choices_;
};

}  // namespace primavera::dialogs
