/*
 * Backs the dialogs that record progress updates: one model adds or edits an activity, one fills
 * the pickers, one holds the settings. The add-activity model loads its lists from the change
 * store when it is built, lets the dialog edit them as plain entries, and on Apply writes them to
 * the document and the store together. Apply builds on Check and then ApplyEntries, and for an
 * edited activity it first clears the unsaved items so that the lists can recreate them. Delete
 * and Restore look up the matching document item and change it straight away. The picker rebuilds
 * its rows whenever the filter changes, and the settings model turns field names into list
 * positions and back.
 */
#include "dialogs/model/progress_update_models.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "progress/store/progress_update_manager.h"
#include "settings/app_settings.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/text_conversions.h"
#include "values/translator.h"
#include "values/typed_date.h"

namespace primavera::dialogs {

namespace fields = progress::update_fields;

// Reads the text from both ends: the unit letter comes off the back, the sign off the front, and
// what remains may hold only digits and one point. With no calendar "2d" gives 2 * 8 = 16 hours;
// with a 40-hour week "-1.5w" gives -60.
std::optional<s_dur> ParseLagText(std::wstring_view text, const model::CalendarRecord* calendar) {
  HourFactors factors;
  if (calendar != nullptr)
    factors = HourFactors{calendar->day_hr_cnt.value, calendar->week_hr_cnt.value, calendar->month_hr_cnt.value,
                          calendar->year_hr_cnt.value};
  // The lag is kept in hours, so it carries the factors it was converted with.
  const auto make = [&](double hours) {
    s_dur lag(hours);
    lag.set_calendar_factors(factors);
    return lag;
  };
  // Nothing typed: one hour, by the default hours whatever the calendar.
  if (text.empty()) return s_dur(1.0);
  if (std::count(text.begin(), text.end(), L'.') > 1) return std::nullopt;
  int unit = SettingsInUse().duration_UnitOfTime;
  // A letter's position is its unit number: h is 0, d 1, w 2, m 3, y 4. The duration setting and
  // HoursIn use the same numbering, so the order of the letters must not change.
  static constexpr std::wstring_view kUnits = L"hdwmy";
  if (const size_t at = kUnits.find(text.back()); at != std::wstring_view::npos) {
    unit = static_cast<int>(at);
    text.remove_suffix(1);
  }
  bool negative = false;
  if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
    negative = text.front() == L'-';
    text.remove_prefix(1);
  }
  // The sign has been removed by now, so a second one, as in "--1", is refused here along with
  // spaces and other letters.
  if (text.find_first_not_of(L".0123456789") != std::wstring_view::npos) return std::nullopt;
  // "." is the point whatever the decimal separator in use.
  double number = 0;
  // Zero means the point has not been read yet; after it, scale is the place value of the latest
  // digit. For "2.25" number goes 2, then 2 + 2 * 0.1, then 2.2 + 5 * 0.01.
  double scale = 0;
  for (wchar_t c : text) {
    if (c == L'.') {
      scale = 1;
      continue;
    }
    const double digit = c - L'0';
    if (scale == 0) {
      number = number * 10 + digit;
    } else {
      scale /= 10;
      number += digit * scale;
    }
  }
  if (negative) number = -number;
  const double hours = unit == 0 ? number : number * factors.HoursIn(unit);
  // A very long run of digits can overflow to infinity, and infinity times a zero factor is not a
  // number. That would pass both comparisons, so finiteness is tested first.
  if (!std::isfinite(hours) || hours > 1'000'000 || hours < -1'000'000) return std::nullopt;
  return make(hours);
}

// --- Add activity ---

namespace {

std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Finds the activity field a setting names. An empty setting or a document without a catalog gives
// null, and the dialog's dates then have no field to go to.
const FieldDescriptor* SettingField(const document::Document& document, const std::wstring& name) {
  if (name.empty() || document.field_catalog == nullptr) return nullptr;
  return document.field_catalog->FindActivityFieldByName(name);
}

// Works from midnight in seconds, so an hour of 24, which a day working until midnight yields,
// becomes 00:00 of the next day.
s_date TodayAt(int hour) {
  const s_date today = s_date::make_today();
  const s_date midnight(today.get_year(), today.get_month(), today.get_day());
  return s_date(midnight.seconds + int64_t{hour} * 3600);
}

// Field numbers, as Project::GetFieldValue takes them.
constexpr int32_t kProjectStart = 334, kProjectFinish = 326;
// "FF", then "FS", "SF" and "SS": the type codes in order.
constexpr int32_t kTypeTextFF = 1462;

// A missing project, a missing value and a null value all come back as a null date, so callers
// test only is_null.
s_date ProjectDate(model::Project* project, int32_t field) {
  const s_val* value = project ? project->GetFieldValue(field) : nullptr;
  return value && !value->is_null ? s_date(value->as_time()) : s_date();
}

}  // namespace

std::vector<std::wstring> RelationshipTypeTexts() {
  return {GetText(kTypeTextFF), GetText(kTypeTextFF + 1), GetText(kTypeTextFF + 2), GetText(kTypeTextFF + 3)};
}

// The translated texts are compared first and exactly, because they are what the cells offer;
// their position in the list is the type code. Only a text that matches none of them is left to
// the type's own parser.
int32_t RelationshipTypeOfText(const std::wstring& text) {
  const std::vector<std::wstring> texts = RelationshipTypeTexts();
  for (size_t code = 0; code < texts.size(); ++code)
    if (texts[code] == text) return static_cast<int32_t>(code);
  return s_relationship_type(std::wstring_view(text)).code;
}

// Takes the first and last period as they are stored, so the periods must be in time order.
// Minutes are dropped: a day from 7:30 (450 minutes) to 16:30 (990 minutes) gives 7 and 16.
std::pair<int, int> FirstWorkingDayHours(const model::CalendarRecord* calendar) {
  if (calendar == nullptr) return {0, 0};
  // Weekdays run 1 (Sunday) to 7 (Saturday).
  for (const int weekday : {2, 3, 4, 5, 6, 7, 1}) {
    const model::CalendarDay* day = calendar->GetWeekday(weekday);
    if (day == nullptr || day->periods.empty()) continue;
    return {static_cast<int>(day->periods.front().start.minutes / 60),
            static_cast<int>(day->periods.back().finish.minutes / 60)};
  }
  return {0, 0};
}

// Sets today's dates first and then, when editing, replaces them with what the store has recorded.
// The default hours must be known before TodayAt is called.
AddActivityModel::AddActivityModel(document::Document& document, progress::ProgressUpdateManager& store,
                                   model::WBSRecord& wbs, model::ActivityRecord* activity)
    : document_(document), store_(store), wbs_(wbs), activity_(activity) {
  const settings::AppSettings& settings = settings::GetAppSettings();
  start_field_ = SettingField(document, settings.ProgressUpdateStart);
  finish_field_ = SettingField(document, settings.ProgressUpdateFinish);
  std::tie(start_hour_, finish_hour_) =
      FirstWorkingDayHours(wbs_.project ? wbs_.project->default_calendar : nullptr);
  start = WithinRange(TodayAt(start_hour_));
  finish = WithinRange(TodayAt(finish_hour_));
  if (activity_ == nullptr) {
    // A new activity starts with a generated id, which the user may overwrite; Check still
    // compares it with the ids in use.
    activity_id = CreateGuidText();
    return;
  }
  activity_id = activity_->task_code.to_text();
  activity_name = activity_->task_name.to_text();
  if (const progress::ActivityChange* record = store_.FindActivityChange(activity_)) {
    // The name in the change record wins over the document's, unless it is empty.
    if (const s_val* name = record->FindUpdatedValue(fields::kActivityName); name && !name->to_text().empty())
      activity_name = name->to_text();
    // Leaves the default date in place when there is no field, no recorded value or a null one.
    const auto date_of = [&](const FieldDescriptor* field, s_date& date) {
      if (field == nullptr) return;
      const s_val* value = record->FindUpdatedValue(static_cast<uint32_t>(field->field_id));
      if (value == nullptr || value->is_null) return;
      // Never before the project's start, and within the range the pickers
      // offer.
      const s_date project_start = RangeStart();
      date = WithinRange(
          s_date(project_start.is_null ? value->as_time() : std::max(value->as_time(), project_start.seconds)));
    };
    date_of(start_field_, start);
    date_of(finish_field_, finish);
  }
  // Copies a document relationship into an entry. The activity at the other end is passed in,
  // since it is the predecessor in one list and the successor in the other.
  const auto relationship_entry = [&](model::RelationshipRecord* r, model::ActivityRecord* other) {
    const progress::RelationshipChange* record = store_.FindRelationshipChange(r);
    RelationshipEntry entry;
    entry.activity = other;
    entry.type = r->pred_type.code;
    entry.lag = r->lag_hr_cnt;
    entry.saved = record && record->read_from_workbook;
    entry.deleted = record && record->IsDeleted();
    return entry;
  };
  // Only relationships with a record in the change store are listed; the others do not appear in
  // the dialog, so it cannot edit or delete them.
  for (model::RelationshipRecord* r : activity_->predecessors)
    if (r->predecessor && store_.FindRelationshipChange(r)) predecessors_.push_back(relationship_entry(r, r->predecessor));
  for (model::RelationshipRecord* r : activity_->successors)
    if (r->successor && store_.FindRelationshipChange(r)) successors_.push_back(relationship_entry(r, r->successor));
  for (model::AssignmentRecord* t : activity_->assignments) {
    const progress::AssignmentChange* record = store_.FindAssignmentChange(t);
    if (record == nullptr) continue;
    AssignmentEntry entry;
    entry.saved = record->read_from_workbook;
    entry.deleted = record->IsDeleted();
    // An assignment that has both a resource and a role is listed under resources only, so it is
    // not shown twice.
    if (t->resource) {
      entry.resource = t->resource;
      resources_.push_back(entry);
    } else if (t->role) {
      entry.role = t->role;
      roles_.push_back(entry);
    }
  }
}

// Empty when the WBS element has no project or the project has no name value.
std::wstring AddActivityModel::ProjectName() const {
  model::Project* project = wbs_.project;
  const s_val* name = project ? project->GetFieldValue(fields::kProjectName) : nullptr;
  return name ? name->to_text() : std::wstring();
}

const model::Project* AddActivityModel::Project() const { return wbs_.project; }

s_date AddActivityModel::RangeStart() const { return ProjectDate(wbs_.project, kProjectStart); }

s_date AddActivityModel::RangeFinish() const { return ProjectDate(wbs_.project, kProjectFinish); }

// Moves a date outside the project's span to the nearer end. With a project from 1 March to 30
// June, 15 July becomes 30 June.
s_date AddActivityModel::WithinRange(const s_date& date) const {
  const s_date from = RangeStart(), to = RangeFinish();
  // Without both ends there is no range to apply. A finish before the start is left out as well,
  // because std::clamp requires its lower bound not to exceed the upper one.
  if (from.is_null || to.is_null || to.seconds < from.seconds) return date;
  return s_date(std::clamp(date.seconds, from.seconds, to.seconds));
}

// Refuses a text that is no valid date before anything changes. A valid date outside the project's
// range is accepted and moved into it, so the dialog should show DateText again after a true
// result.
bool AddActivityModel::SetDateText(bool start_date, std::wstring_view text) {
  const std::wstring trimmed = Trimmed(std::wstring(text));
  if (!IsValidDateText(trimmed)) return false;
  s_date typed(trimmed, s_date::kDisplayForm);
  if (typed.is_null) return false;
  const s_date& before = start_date ? start : finish;
  // The format in use has no time here, so the typed date would lose the hour. The hour and minute
  // come from the date being replaced, which is why this happens before PickStart or PickFinish
  // overwrites it.
  if (SettingsInUse().dateFormat_TimeFormat == 2 && !before.is_null)
    typed = s_date(typed.get_year(), typed.get_month(), typed.get_day(), before.get_hour(), before.get_minute());
  if (start_date)
    PickStart(typed);
  else
    PickFinish(typed);
  return true;
}

std::wstring AddActivityModel::WbsName() const { return wbs_.wbs_name.to_text(); }

size_t AddActivityModel::Count(List list) const {
  switch (list) {
    case List::kPredecessors: return predecessors_.size();
    case List::kSuccessors: return successors_.size();
    case List::kResources: return resources_.size();
    case List::kRoles: return roles_.size();
  }
  return 0;
}

// An index past the end counts as not deleted. The cast is needed only because the list accessors
// are not const; nothing is modified through it.
bool AddActivityModel::IsDeleted(List list, size_t index) const {
  if (index >= Count(list)) return false;
  auto& self = const_cast<AddActivityModel&>(*this);
  return list == List::kPredecessors || list == List::kSuccessors ? self.Relationships(list)[index].deleted
                                                                  : self.Assignments(list)[index].deleted;
}

bool AddActivityModel::IsSaved(List list, size_t index) const {
  if (index >= Count(list)) return false;
  auto& self = const_cast<AddActivityModel&>(*this);
  return list == List::kPredecessors || list == List::kSuccessors ? self.Relationships(list)[index].saved
                                                                  : self.Assignments(list)[index].saved;
}

// Tries the types in the order FS, FF, SS, SF. If the list already holds FS to this activity, the
// new entry is FF. Entries marked deleted still occupy their type. The document is not touched
// until Apply.
bool AddActivityModel::AddRelationship(List list, model::ActivityRecord& activity) {
  if (list != List::kPredecessors && list != List::kSuccessors) return false;
  std::vector<RelationshipEntry>& entries = Relationships(list);
  const auto held = [&](int32_t type) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const RelationshipEntry& e) { return e.activity == &activity && e.type == type; });
  };
  for (int32_t type : {1, 0, 3, 2}) {
    if (held(type)) continue;
    RelationshipEntry entry;
    entry.activity = &activity;
    entry.type = type;
    entries.push_back(entry);
    return true;
  }
  return false;
}

// A resource whose entry is marked deleted still counts as held, so it comes back through Restore
// and not by being added again.
bool AddActivityModel::AddResource(model::ResourceRecord& resource) {
  if (std::any_of(resources_.begin(), resources_.end(), [&](const AssignmentEntry& e) { return e.resource == &resource; }))
    return false;
  AssignmentEntry entry;
  entry.resource = &resource;
  resources_.push_back(entry);
  return true;
}

bool AddActivityModel::AddRole(model::RoleRecord& role) {
  if (std::any_of(roles_.begin(), roles_.end(), [&](const AssignmentEntry& e) { return e.role == &role; }))
    return false;
  AssignmentEntry entry;
  entry.role = &role;
  roles_.push_back(entry);
  return true;
}

// Finds the relationship by the other activity and the type together, since two activities may be
// linked by several types. An entry added in this dialog normally has no item before Apply, and
// then only the list changes.
model::RelationshipRecord* AddActivityModel::DocumentItem(List list, const RelationshipEntry& entry) const {
  if (activity_ == nullptr) return nullptr;
  const bool predecessors = list == List::kPredecessors;
  for (model::RelationshipRecord* r : predecessors ? activity_->predecessors : activity_->successors)
    if ((predecessors ? r->predecessor : r->successor) == entry.activity && r->pred_type.code == entry.type) return r;
  return nullptr;
}

// An entry has either a resource or a role set, and only the one that is set is compared, so a
// null role never matches an assignment without a role.
model::AssignmentRecord* AddActivityModel::DocumentItem(const AssignmentEntry& entry) const {
  if (activity_ == nullptr) return nullptr;
  for (model::AssignmentRecord* t : activity_->assignments)
    if ((entry.resource && t->resource == entry.resource) || (entry.role && t->role == entry.role)) return t;
  return nullptr;
}

void AddActivityModel::MarkDeleted(model::RelationshipRecord* r, bool deleted) {
  store_.SetRelationshipDeleted(r, deleted);
}

// An assignment's deletion mark is an ordinary recorded value, so false has to be written to take
// it back.
void AddActivityModel::MarkDeleted(model::AssignmentRecord* t, bool deleted) {
  store_.SetAssignmentValue(t, progress::kDeleteRowField, s_bool(deleted));
}

// The store finds its record through the item, so the record goes first, while the item is still
// in the document.
void AddActivityModel::Drop(model::RelationshipRecord* r) {
  store_.RemoveRelationshipChange(r);
  document_.RemoveRelationship(r);
}

void AddActivityModel::Drop(model::AssignmentRecord* t) {
  store_.RemoveAssignmentChange(t);
  document_.RemoveAssignment(t);
}

// A saved entry is marked and stays listed; any other goes, and with it the
// edited activity's item it stands for.
template <typename Entry, typename Item>
void AddActivityModel::DeleteEntry(std::vector<Entry>& entries, size_t index, Item* item) {
  // Read before the erase, because afterwards the index refers to the next entry or to none.
  const bool saved = entries[index].saved;
  if (saved)
    entries[index].deleted = true;
  else
    entries.erase(entries.begin() + static_cast<ptrdiff_t>(index));
  // Without a document item only the list has changed, which Cancel can discard, so
  // changed_at_once_ stays as it was.
  if (item == nullptr) return;
  if (saved)
    MarkDeleted(item, true);
  else
    Drop(item);
  changed_at_once_ = true;
}

template <typename Entry, typename Item>
void AddActivityModel::RestoreEntry(Entry& entry, Item* item) {
  entry.deleted = false;
  if (item == nullptr) return;
  MarkDeleted(item, false);
  changed_at_once_ = true;
}

// An entry already marked deleted is left alone. The document item is looked up while the entry
// still exists, since DeleteEntry may erase it.
void AddActivityModel::Delete(List list, size_t index) {
  if (index >= Count(list) || IsDeleted(list, index)) return;
  if (list == List::kPredecessors || list == List::kSuccessors) {
    std::vector<RelationshipEntry>& entries = Relationships(list);
    DeleteEntry(entries, index, DocumentItem(list, entries[index]));
  } else {
    std::vector<AssignmentEntry>& entries = Assignments(list);
    DeleteEntry(entries, index, DocumentItem(entries[index]));
  }
}

// Acts only on entries marked deleted, so restoring an ordinary row neither writes to the store
// nor sets changed_at_once_.
void AddActivityModel::Restore(List list, size_t index) {
  if (index >= Count(list) || !IsDeleted(list, index)) return;
  if (list == List::kPredecessors || list == List::kSuccessors) {
    RelationshipEntry& entry = Relationships(list)[index];
    RestoreEntry(entry, DocumentItem(list, entry));
  } else {
    AssignmentEntry& entry = Assignments(list)[index];
    RestoreEntry(entry, DocumentItem(entry));
  }
}

AddActivityModel::EntryButtons AddActivityModel::ButtonsFor(List list, int row) const {
  EntryButtons buttons;
  // The negative row is tested before the cast, which would turn -1 into a huge index. No current
  // row leaves both buttons off.
  if (row < 0 || static_cast<size_t>(row) >= Count(list)) return buttons;
  const bool deleted = IsDeleted(list, static_cast<size_t>(row));
  buttons.remove = !deleted;
  buttons.restore = deleted;
  return buttons;
}

// Keeps each pair of activity and type unique within a list, as AddRelationship does. The entry
// itself is skipped in the comparison, so choosing its present type again succeeds.
bool AddActivityModel::SetType(List list, size_t index, int32_t type) {
  if ((list != List::kPredecessors && list != List::kSuccessors) || index >= Count(list) || type < 0 || type > 3)
    return false;
  std::vector<RelationshipEntry>& entries = Relationships(list);
  RelationshipEntry& entry = entries[index];
  if (entry.saved) return false;  // a saved relationship's type is its key in the workbook
  for (size_t k = 0; k < entries.size(); ++k)
    if (k != index && entries[k].activity == entry.activity && entries[k].type == type) return false;
  entry.type = type;
  return true;
}

bool AddActivityModel::SetLagText(List list, size_t index, std::wstring_view text) {
  if ((list != List::kPredecessors && list != List::kSuccessors) || index >= Count(list)) return false;
  RelationshipEntry& entry = Relationships(list)[index];
  // A predecessor's lag is converted by that predecessor's calendar. For a successor no calendar
  // is passed, so the default hours apply and "1w" is 40 hours.
  const model::CalendarRecord* calendar = list == List::kPredecessors ? entry.activity->calendar : nullptr;
  const std::optional<s_dur> lag = ParseLagText(text, calendar);
  if (!lag) return false;
  entry.lag = *lag;
  return true;
}

// Works on the trimmed id, the same form Apply gives to the new activity, so " A100 " collides
// with an existing A100. Only activities of the same project are compared.
AddActivityModel::Refusal AddActivityModel::Check() const {
  const std::wstring id = Trimmed(activity_id);
  if (id.empty()) return Refusal::kEmptyId;
  if (activity_ != nullptr) return Refusal::kNone;  // an edited activity keeps its id
  const model::Project* project = wbs_.project;
  for (const auto& a : document_.task_list)
    if (a->project == project && a->task_code.to_text() == id) return Refusal::kDuplicateId;
  // The store can hold a change under this id as well, so its records for the project are searched
  // too.
  if (const auto* store = project ? store_.FindProjectStore(project->proj_id.value) : nullptr)
    if (store->FindActivityChange(id)) return Refusal::kDuplicateId;
  return Refusal::kNone;
}

// Creates a document item for each entry in the four lists, saved ones included, and records it in
// the store. For an edited activity the earlier added items must be gone first, which Apply sees
// to; otherwise they would be there twice.
void AddActivityModel::ApplyEntries(model::ActivityRecord& activity) {
  for (const RelationshipEntry& entry : predecessors_) {
    s_relationship_type type;
    type.code = entry.type;
    model::RelationshipRecord* r = document_.AddNewRelationship(entry.activity, &activity, type, entry.lag);
    // Writing the lag, even a zero one, is what gives the new relationship its record in the
    // store.
    store_.SetRelationshipValue(r, fields::kLag, entry.lag);
    // The item has just been made anew, so a saved entry's deletion mark has to be set on it
    // again.
    if (entry.saved) store_.SetRelationshipDeleted(r, entry.deleted);
  }
  for (const RelationshipEntry& entry : successors_) {
    s_relationship_type type;
    type.code = entry.type;
    model::RelationshipRecord* r = document_.AddNewRelationship(&activity, entry.activity, type, entry.lag);
    store_.SetRelationshipValue(r, fields::kLag, entry.lag);
    if (entry.saved) store_.SetRelationshipDeleted(r, entry.deleted);
  }
  for (const std::vector<AssignmentEntry>* list : {&resources_, &roles_})
    for (const AssignmentEntry& entry : *list) {
      // Assignments are linked by hand below, so a computation running in the background must
      // finish before the document changes under it.
      document_.WaitForBackgroundComputation();
      model::AssignmentRecord* t = document_.CreateAssignment();
      t->added_in_update = true;
      t->activity = &activity;
      t->task_id = activity.task_id;
      t->proj_id = activity.proj_id;
      // The links go both ways: the assignment points to the activity and the resource, and each
      // of them lists the assignment. The ids are copied beside the pointers so that the two
      // agree.
      activity.AddAssignment(t);
      if (entry.resource) {
        t->resource = entry.resource;
        t->rsrc_id = entry.resource->rsrc_id;
        entry.resource->AddAssignment(t);
      } else {
        t->role = entry.role;
        t->role_id = entry.role->role_id;
      }
      // The record that puts the assignment into the workbook.
      store_.SetAssignmentValue(t, progress::kDeleteRowField, s_bool(entry.saved && entry.deleted));
    }
}

// Checks again on its own, so a caller that skips Check still cannot create a duplicate. Null
// means that nothing was changed.
model::ActivityRecord* AddActivityModel::Apply() {
  if (Check() != Refusal::kNone) return nullptr;
  model::ActivityRecord* activity = activity_;
  if (activity == nullptr) {
    activity = document_.AddNewActivity(&wbs_, activity_name, Trimmed(activity_id));
  } else {
    // Only the name is taken over; the id of an edited activity stays, even if activity_id was
    // changed.
    activity->task_name = activity_name;
    // The unsaved relationships and assignments are made again from the lists.
    for (model::RelationshipRecord* r : activity->predecessors)
      if (const auto* record = store_.FindRelationshipChange(r); record && !record->read_from_workbook)
        store_.RemoveRelationshipChange(r);
    for (model::RelationshipRecord* r : activity->successors)
      if (const auto* record = store_.FindRelationshipChange(r); record && !record->read_from_workbook)
        store_.RemoveRelationshipChange(r);
    for (model::AssignmentRecord* t : activity->assignments)
      if (const auto* record = store_.FindAssignmentChange(t); record && !record->read_from_workbook)
        store_.RemoveAssignmentChange(t);
    // Comes after the three loops, which reach the store's records through the activity's own
    // lists. Were the items removed first, those records could no longer be found and would
    // remain.
    document_.RemoveAddedRelationshipsOf(activity);
    document_.RemoveAddedAssignmentsOf(activity);
  }
  // Each date is written only if its setting names a field, so one may be recorded without the
  // other.
  if (start_field_) store_.SetActivityValue(activity, static_cast<uint32_t>(start_field_->field_id), start);
  if (finish_field_) store_.SetActivityValue(activity, static_cast<uint32_t>(finish_field_->field_id), finish);
  store_.SetActivityValue(activity, fields::kActivityName, s_string(activity_name));
  ApplyEntries(*activity);
  return activity;
}

// --- Pickers ---

namespace {

// Characters from 256 up are left as they are, because the cast to unsigned char, which
// std::tolower needs, would turn them into different letters.
std::wstring LowerSingleByte(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    if (c < 256) c = static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Compares only the beginning of each text: "ab" finds "ABC" but not "CAB". An empty filter lets
// everything through.
bool PickerFilterMatches(std::wstring_view filter, std::wstring_view id, std::wstring_view name) {
  if (filter.empty()) return true;
  const std::wstring f = LowerSingleByte(filter);
  const auto begins = [&](std::wstring_view text) {
    return text.size() >= f.size() && LowerSingleByte(text.substr(0, f.size())) == f;
  };
  return begins(name) || begins(id);
}

UpdatePickerModel::UpdatePickerModel(const document::Document& document, Kind kind, const model::Project* project,
                                     const model::ActivityRecord* left_out)
    : document_(document), kind_(kind), project_(project), left_out_(left_out) {
  Refill();
}

void UpdatePickerModel::SetFilter(std::wstring text) {
  filter_ = std::move(text);
  Refill();
}

bool UpdatePickerModel::Pick(size_t row) {
  if (row >= rows_.size() || !rows_[row].pickable) return false;
  // Stored as a copy, so the pick survives a later SetFilter, which clears and refills the rows.
  picked_ = rows_[row];
  return true;
}

namespace {

// True when the record or a record below it matches, which keeps the path to a deep match visible.
// The depth limit ends the recursion should the children ever form a loop.
template <typename Record, typename Texts>
bool Passes(const Record& record, std::wstring_view filter, Texts texts, int depth = 0) {
  const auto [id, name] = texts(record);
  if (PickerFilterMatches(filter, id, name)) return true;
  if (depth > 256) return false;
  for (const Record* child : record.children)
    if (child && Passes(*child, filter, texts, depth + 1)) return true;
  return false;
}

}  // namespace

// Builds the rows depth first, with level as the indent. The inner functions are std::function
// objects because they call themselves.
void UpdatePickerModel::Refill() {
  rows_.clear();
  if (kind_ == Kind::kActivity) {
    if (project_ == nullptr || project_->root_wbs == nullptr) return;
    std::function<void(const model::WBSRecord&, int)> add = [&](const model::WBSRecord& wbs, int level) {
      if (level > 256) return;
      Row band;
      band.level = level;
      band.name = wbs.wbs_name.to_text();
      // Added before any filtering and with pickable left false: bands show where an activity
      // belongs but cannot be chosen. Child elements come next, so an element's own activities
      // follow all of its sub-elements.
      rows_.push_back(band);
      for (const model::WBSRecord* child : wbs.children)
        if (child) add(*child, level + 1);
      for (model::ActivityRecord* a : wbs.activities) {
        if (a == left_out_) continue;
        Row row;
        row.level = level + 1;
        row.id = a->task_code.to_text();
        row.name = a->task_name.to_text();
        if (!PickerFilterMatches(filter_, row.id, row.name)) continue;
        row.activity = a;
        row.pickable = true;
        rows_.push_back(row);
      }
    };
    add(*project_->root_wbs, 0);
    return;
  }
  if (kind_ == Kind::kResource) {
    const auto texts = [](const model::ResourceRecord& r) {
      return std::pair(r.rsrc_short_name.to_text(), r.rsrc_name.to_text());
    };
    std::function<void(model::ResourceRecord&, int)> add = [&](model::ResourceRecord& r, int level) {
      // A parent shown only for the sake of a match below it can be picked too. Its children are
      // tested one by one, so those that do not lead to a match stay hidden.
      if (level > 256 || !Passes(r, filter_, texts)) return;
      Row row;
      row.level = level;
      std::tie(row.id, row.name) = texts(r);
      row.resource = &r;
      row.pickable = true;
      rows_.push_back(row);
      for (model::ResourceRecord* child : r.children)
        if (child) add(*child, level + 1);
    };
    // Starts from the records without a parent; the rest are reached through their children, so
    // none is listed twice.
    for (const auto& r : document_.rsrc_list)
      if (r->parent == nullptr) add(*r, 0);
    return;
  }
  const auto texts = [](const model::RoleRecord& r) { return std::pair(r.role_short_name.to_text(), r.role_name.to_text()); };
  std::function<void(model::RoleRecord&, int)> add = [&](model::RoleRecord& r, int level) {
    if (level > 256 || !Passes(r, filter_, texts)) return;
    Row row;
    row.level = level;
    std::tie(row.id, row.name) = texts(r);
    row.role = &r;
    row.pickable = true;
    rows_.push_back(row);
    for (model::RoleRecord* child : r.children)
      if (child) add(*child, level + 1);
  };
  for (const auto& r : document_.roles_list)
    if (r->parent == nullptr) add(*r, 0);
}

// --- Legend and settings ---

std::vector<LegendRow> UpdateLegendRows() {
  return {{ColourWhite(), 520},    {ColourSkyBlue(), 521},   {ColourMintGreen(), 522}, {ColourCream(), 523},
          {ColourIceBlue(), 618},  {ColourPaleGreen(), 524}, {ColourPalePink(), 525}};
}

// Fills both choice lists before looking up the current settings in them, since the choices are
// positions in those lists.
UpdateSettingsModel::UpdateSettingsModel(const document::Document& document, progress::ProgressUpdateManager& store)
    : store_(store) {
  start_choices_.push_back(nullptr);
  finish_choices_.push_back(nullptr);
  if (document.field_catalog != nullptr)
    for (const auto& type : document.udftype_list) {
      // Only user fields holding a start or an end date are offered, each kind in its own list.
      const int32_t data = type->logical_data_type.code;
      if (data != model::UDFTypeRecord::kStartDate && data != model::UDFTypeRecord::kEndDate) continue;
      // A user field's number in the catalog is 1,000,000 plus its type id, so type 42 is field
      // 1,000,042. Types the catalog does not know are skipped.
      const FieldDescriptor* field =
          document.field_catalog->FindActivityField(static_cast<int32_t>(1'000'000 + type->udf_type_id.value));
      if (field == nullptr) continue;
      (data == model::UDFTypeRecord::kStartDate ? start_choices_ : finish_choices_).push_back(field);
    }
  const settings::AppSettings& settings = settings::GetAppSettings();
  // Starts at 1 because entry 0 is the null one and must not be dereferenced. A start setting that
  // names an end-date field gives -1, since only the start list is searched for it.
  const auto choice_of = [&](const std::vector<const FieldDescriptor*>& choices, const std::wstring& name) {
    if (name.empty()) return 0;
    for (size_t k = 1; k < choices.size(); ++k)
      if (MatchFieldNameIgnoringCase(*choices[k], name)) return static_cast<int>(k);
    return -1;
  };
  start_choice = choice_of(start_choices_, settings.ProgressUpdateStart);
  finish_choice = choice_of(finish_choices_, settings.ProgressUpdateFinish);
  user_name = store.user_name;
  insert_user = store.insert_user;
  user_in_workbook_name = store.user_in_workbook_name;
}

// Choice 0 writes an empty name, which turns the field off, while -1 fails the range test and
// leaves the setting unchanged.
void UpdateSettingsModel::Apply() {
  settings::AppSettings& settings = settings::GetAppSettings();
  const auto name_of = [](const std::vector<const FieldDescriptor*>& choices, int choice) {
    return choices[static_cast<size_t>(choice)] ? choices[static_cast<size_t>(choice)]->GetFieldName() : std::wstring();
  };
  if (start_choice >= 0 && static_cast<size_t>(start_choice) < start_choices_.size())
    settings.ProgressUpdateStart = name_of(start_choices_, start_choice);
  if (finish_choice >= 0 && static_cast<size_t>(finish_choice) < finish_choices_.size())
    settings.ProgressUpdateFinish = name_of(finish_choices_, finish_choice);
  store_.user_name = user_name;
  store_.insert_user = insert_user;
  store_.user_in_workbook_name = user_in_workbook_name;
  // Called after the three values are set, so that it works with the new ones.
  store_.ApplyUserSettings();
  // Cleared first, so that a failure from an earlier Apply is not reported again after a
  // successful save.
  not_saved.clear();
  settings::SaveAppSettings(&not_saved);
}

}  // namespace primavera::dialogs
