// The project store: records and their indexes, the field tests, and
// reading the workbooks back into records.
#include "progress/store/project_update_store.h"

#include <algorithm>
#include <cwchar>
#include <optional>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"
#include "progress/store/progress_update_manager.h"
#include "progress/store/update_sheet.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/number_text.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera::progress {

namespace fields = update_fields;

// The unit separator between the parts keeps "A1" + "23" apart from "A12" + "3", which plain
// joining would merge. The type goes in as its number, so two links between the same activities
// with different types have different keys. RebuildRecordIndexes, the lookup and the add must all
// build the key here, or a record is not found.
std::wstring RelationshipKey(const std::wstring& predecessor, const std::wstring& successor, int32_t type) {
  std::wstring key = predecessor;
  key += L'\x1F';
  key += successor;
  key += L'\x1F';
  key += std::to_wstring(type);
  return key;
}

// A resource takes precedence: the role counts only when there is no resource. The letters R and O
// keep a resource and a role with the same ID apart, so activity A100 with resource X and A100
// with role X give two keys. An empty result means that the assignment cannot be named, and the
// callers neither index it nor look it up.
std::wstring AssignmentKey(const std::wstring& activity_id, const std::wstring& resource_id,
                           const std::wstring& role_id) {
  if (!resource_id.empty()) return activity_id + L"\x1FR" + resource_id;
  if (!role_id.empty()) return activity_id + L"\x1FO" + role_id;
  return std::wstring();
}

// The manager may be null; the field tests check it before they ask for layout columns.
ProjectUpdateStore::ProjectUpdateStore(uint32_t project_id, document::Document* document,
                                       ProgressUpdateManager* manager)
    : document_(document), project_id_(project_id), manager_(manager) {}

ProjectUpdateStore::~ProjectUpdateStore() = default;

bool ProjectUpdateStore::HasEdits() const {
  const auto edited = [](const auto& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& r) { return r->HasEdits(); });
  };
  return edited(activities_) || edited(relationships_) || edited(assignments_);
}

bool ProjectUpdateStore::HasSavedValues() const {
  const auto saved = [](const auto& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& r) { return r->HasSavedValues(); });
  };
  return saved(activities_) || saved(relationships_) || saved(assignments_);
}

// Destroys every record, so pointers and references handed out earlier no longer hold. The indexes
// keep plain pointers into the lists and must be emptied in the same step. The workbook path,
// column maps and date format stay.
void ProjectUpdateStore::Clear() {
  activities_.clear();
  relationships_.clear();
  assignments_.clear();
  RebuildRecordIndexes();
}

// Points the store at another pair of workbooks and carries over only what the user has edited.
// Saved values came from the earlier pair, so they go, and so does everything learned about the
// layout of its files.
void ProjectUpdateStore::TakePair(std::filesystem::path xls) {
  workbook_path_ = std::move(xls);
  const auto keep_edits = [](auto& records) {
    // A record without edits held only what the earlier pair said, so it is dropped. Those that
    // stay lose their saved values and no longer count as read from a workbook.
    std::erase_if(records, [](const auto& record) { return !record->HasEdits(); });
    for (const auto& record : records) {
      record->ClearSavedValues();
      record->read_from_workbook = false;
    }
  };
  keep_edits(activities_);
  keep_edits(relationships_);
  keep_edits(assignments_);
  // The erased records are still in the indexes at this point, so the indexes are rebuilt before
  // anyone can look one up.
  RebuildRecordIndexes();
  // Column numbers, row numbers and the date format belong to the earlier files; kept, they would
  // send values to the wrong cells of the new pair.
  for (ColumnMap& map : maps_) map.clear();
  for (auto& index : row_index_) index.clear();
  date_format_.clear();
}

namespace {

// Null entries in the column list are passed over. An empty list holds no field, so a layout that
// was found but names no columns makes nothing editable.
bool InLayout(const std::vector<const FieldDescriptor*>& columns, uint32_t field) {
  return std::any_of(columns.begin(), columns.end(),
                     [&](const FieldDescriptor* d) { return d && static_cast<uint32_t>(d->field_id) == field; });
}

}  // namespace

// Two tests in turn: the field must be one that updates can carry at all, and, if a companion
// layout was found, it must also be among that layout's columns. The layout can only narrow the
// set, never add to it.
bool ProjectUpdateStore::IsActivityFieldEditable(uint32_t field) const {
  const bool known = IsActivityUpdateField(field);
  if (!known) return false;
  if (manager_ && manager_->ActivityLayoutFound()) return InLayout(manager_->ActivityLayoutColumns(), field);
  return true;
}

// Works like the activity test, but the permitted fields are listed here. The user-defined range
// includes both its ends.
bool ProjectUpdateStore::IsAssignmentFieldEditable(uint32_t field) const {
  using namespace fields;
  const bool known = field == kAssignmentActualFinish || field == kAssignmentActualStart ||
                     field == kRemainingUnitsPerTime || field == kAssignmentUnitsPercent ||
                     field == kRemainingUnits || (field >= kUserDefinedFirst && field <= kUserDefinedLast);
  if (!known) return false;
  if (manager_ && manager_->AssignmentLayoutFound()) return InLayout(manager_->AssignmentLayoutColumns(), field);
  return true;
}

// --- Records ---

void ProjectUpdateStore::RebuildRecordIndexes() {
  activity_index_.clear();
  relationship_index_.clear();
  assignment_index_.clear();
  for (const auto& r : activities_) activity_index_.emplace(r->GetActivityId(), r.get());
  for (const auto& r : relationships_)
    relationship_index_.emplace(RelationshipKey(r->GetPredecessorId(), r->GetSuccessorId(), r->GetType()), r.get());
  for (const auto& r : assignments_) {
    const std::wstring key = AssignmentKey(r->GetActivityId(), r->GetResourceId(), r->GetRoleId());
    // A record with neither resource nor role stays in the list, and so still counts in HasEdits,
    // but no lookup by key finds it.
    if (!key.empty()) assignment_index_.emplace(key, r.get());
  }
}

ActivityChange* ProjectUpdateStore::FindActivityChange(const std::wstring& activity_id) const {
  const auto it = activity_index_.find(activity_id);
  return it == activity_index_.end() ? nullptr : it->second;
}

RelationshipChange* ProjectUpdateStore::FindRelationshipChange(const std::wstring& predecessor,
                                                               const std::wstring& successor, int32_t type) const {
  const auto it = relationship_index_.find(RelationshipKey(predecessor, successor, type));
  return it == relationship_index_.end() ? nullptr : it->second;
}

// When a resource is given the role is ignored, as in AssignmentKey. With neither there is no key,
// and the answer is null without a search.
AssignmentChange* ProjectUpdateStore::FindAssignmentChange(const std::wstring& activity_id,
                                                           const std::wstring& resource_id,
                                                           const std::wstring& role_id) const {
  const std::wstring key = AssignmentKey(activity_id, resource_id, role_id);
  if (key.empty()) return nullptr;
  const auto it = assignment_index_.find(key);
  return it == assignment_index_.end() ? nullptr : it->second;
}

// Takes ownership. The returned reference and the pointer in the index stay good while the list
// grows, because the vector moves the owning pointers and not the records; they end when the
// record is removed.
ActivityChange& ProjectUpdateStore::AddActivityChange(std::unique_ptr<ActivityChange> record) {
  activities_.push_back(std::move(record));
  // The ID must be read through the stored record, since the argument was moved from on the line
  // before.
  ActivityChange& added = *activities_.back();
  activity_index_.emplace(added.GetActivityId(), &added);
  return added;
}

RelationshipChange& ProjectUpdateStore::AddRelationshipChange(std::unique_ptr<RelationshipChange> record) {
  relationships_.push_back(std::move(record));
  RelationshipChange& added = *relationships_.back();
  relationship_index_.emplace(
      RelationshipKey(added.GetPredecessorId(), added.GetSuccessorId(), added.GetType()), &added);
  return added;
}

AssignmentChange& ProjectUpdateStore::AddAssignmentChange(std::unique_ptr<AssignmentChange> record) {
  assignments_.push_back(std::move(record));
  AssignmentChange& added = *assignments_.back();
  const std::wstring key = AssignmentKey(added.GetActivityId(), added.GetResourceId(), added.GetRoleId());
  if (!key.empty()) assignment_index_.emplace(key, &added);
  return added;
}

namespace {

// Finds the record by address, not by content, and destroys it; the caller's pointer is dead
// afterwards. For a pointer that is not in the list it returns false and changes nothing, which
// lets the callers skip the rebuild.
template <typename Record>
bool EraseRecord(std::vector<std::unique_ptr<Record>>& list, const Record* record) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

// The index still points at the destroyed record, hence the rebuild. It walks all three lists, so
// each removal costs time in proportion to all records of the store.
void ProjectUpdateStore::RemoveActivityChange(const ActivityChange* record) {
  if (EraseRecord(activities_, record)) RebuildRecordIndexes();
}
void ProjectUpdateStore::RemoveRelationshipChange(const RelationshipChange* record) {
  if (EraseRecord(relationships_, record)) RebuildRecordIndexes();
}
void ProjectUpdateStore::RemoveAssignmentChange(const AssignmentChange* record) {
  if (EraseRecord(assignments_, record)) RebuildRecordIndexes();
}

// --- Column maps and USERDATA ---

namespace {

// Returns the address of the catalog's own table. BuildColumnMap uses the result without a null
// test, so a new sheet kind needs its case here.
const FieldCatalog::Table* TableOfSheet(const FieldCatalog& catalog, SheetKind kind) {
  switch (kind) {
    case SheetKind::kTask: return &catalog.Fields(CatalogTable::kActivity);
    case SheetKind::kTaskPred: return &catalog.Fields(CatalogTable::kRelationship);
    case SheetKind::kTaskRsrc: return &catalog.Fields(CatalogTable::kAssignment);
  }
  return nullptr;
}

// Tries the fields in table order and takes the first that matches the column name; null when none
// does.
const FieldDescriptor* FindBySheetColumn(const FieldCatalog::Table& table, std::wstring_view name) {
  for (const FieldDescriptor& field : table)
    if (MatchSheetColumnName(field, name)) return &field;
  return nullptr;
}

}  // namespace

// Learns from the first two rows which column holds which field: row 0 has the column names, row 1
// the captions. With fewer than two rows, or without a document or catalog, it returns before the
// clearing, so the earlier map stays. It must run before the sheet's rows are read, because the
// readers find their cells only through this map.
void ProjectUpdateStore::BuildColumnMap(SheetKind kind, const UpdateSheet& sheet) {
  if (document_ == nullptr || document_->field_catalog == nullptr || sheet.RowCount() < 2) return;
  const FieldCatalog::Table& table = *TableOfSheet(*document_->field_catalog, kind);
  ColumnMap& map = maps_[static_cast<int>(kind)];
  map.clear();
  const int columns = sheet.ColumnCount();
  for (int c = 0; c < columns; ++c) {
    const std::optional<std::wstring> header = sheet.Text(0, c);
    if (!header) continue;
    // A column headed wbs_id is looked up as _wbs_id; every other name is used as it stands.
    const std::wstring lookup = *header == L"wbs_id" ? L"_wbs_id" : *header;
    if (const FieldDescriptor* field = FindBySheetColumn(table, lookup)) {
      const auto id = static_cast<uint32_t>(field->field_id);
      const std::optional<std::wstring> caption = sheet.Text(1, c);
      // A caption that begins with "(*)" marks a column whose cells are not taken as values, and
      // so does a missing caption. A caption shorter than three characters compares unequal and
      // passes this part of the test.
      const bool writable = caption && caption->compare(0, 3, L"(*)") != 0 && IsUpdateWorkbookField(id);
      // Columns that are not writable are mapped too, since the readers take the IDs and names
      // that identify a row from them. If two columns match the same field, the first one stays,
      // as emplace does not replace an entry.
      map.emplace(id, ColumnEntry{c, writable});
    } else if (lookup == L"delete_record_flag") {
      // This column and the next two are not found in the catalog, so they go under ids of their
      // own and are writable whatever their caption says.
      map.emplace(kDeleteRowField, ColumnEntry{c, true});
    } else if (lookup == L"username") {
      map.emplace(kUserNameField, ColumnEntry{c, true});
    } else if (lookup == L"updatedate") {
      map.emplace(kUpdateDateField, ColumnEntry{c, true});
    }
  }
}

// Expects exactly one column and three rows, with the settings text in the third row. On false the
// date format stays as it was. A text without a DateFormat entry is accepted, but it clears the
// format, and ReadCell then records every date as empty.
bool ProjectUpdateStore::ReadUserData(const UpdateSheet& sheet) {
  if (sheet.ColumnCount() != 1 || sheet.RowCount() != 3) return false;
  const std::optional<std::wstring> text = sheet.Text(2, 0);
  if (!text) return false;
  const std::wstring key = L"DateFormat=";
  const size_t at = text->find(key);
  if (at == std::wstring::npos) {
    date_format_.clear();
    return true;
  }
  // The format runs from behind the key to the end of its line, or to the end of the text. For
  // "DateFormat=dd-MM-yy" followed by a newline, the key has 11 characters, so from is 11, end is
  // 19 and the 8 characters between are kept.
  const size_t from = at + key.size();
  const size_t end = text->find(L'\n', from);
  date_format_ = text->substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
  return true;
}

// --- Reading the sheets ---

// What the readers look up in the document, built once per sheet: the
// project's activities by id, from the project's own list.
struct ProjectUpdateStore::DocumentIndex {
  std::unordered_map<std::wstring, model::ActivityRecord*> activities;

  // An unknown project leaves the index empty, and lookups then give null. If two activities share
  // an ID, the first in the project's list is kept. The pointers are the document's own, so the
  // index must not outlive the activities.
  DocumentIndex(document::Document& document, uint32_t project_id) {
    if (model::Project* project = document.FindProjectById(project_id))
      for (model::ActivityRecord* a : project->activities) activities.emplace(a->task_code.to_text(), a);
  }
  model::ActivityRecord* Activity(const std::wstring& id) const {
    const auto it = activities.find(id);
    return it == activities.end() ? nullptr : it->second;
  }
};

namespace {

// A missing column and a cell without text both come back as an empty string; use this only where
// that difference does not matter.
std::wstring TextOr(const UpdateSheet& sheet, int row, const ColumnMap& map, uint32_t field) {
  const auto it = map.find(field);
  if (it == map.end()) return std::wstring();
  return sheet.Text(row, it->second.column).value_or(std::wstring());
}

// Tests only that the columns exist, not that the cells in them are filled.
bool HasAll(const ColumnMap& map, std::initializer_list<uint32_t> ids) {
  return std::all_of(ids.begin(), ids.end(), [&](uint32_t id) { return map.count(id) != 0; });
}

// Gives code 0 when the column or the text is missing.
int32_t StatusOfText(const UpdateSheet& sheet, int row, const ColumnMap& map, uint32_t field) {
  const auto it = map.find(field);
  if (it == map.end()) return 0;
  const std::optional<std::wstring> text = sheet.Text(row, it->second.column);
  return text ? s_activity_status(std::wstring_view(*text)).code : 0;
}

// Hours in one unit of the duration unit in use, by the factors given.
double HoursPerUnit(const HourFactors& factors) {
  const int unit = SettingsInUse().duration_UnitOfTime;
  // Unit 0 stands for hours themselves, so no factor is asked for.
  return unit == 0 ? 1.0 : factors.HoursIn(unit);
}

}  // namespace

// A record already there keeps its identity: the WBS, status and name passed in are used only for
// a new one. Clearing its saved values first means that nothing from an earlier reading lingers.
// If an ID occurs in two rows of a sheet, the later row therefore replaces the saved values of the
// earlier one.
ActivityChange& ProjectUpdateStore::ReadOrAddActivityRecord(const std::wstring& id, const std::wstring& wbs,
                                                           int32_t status, const std::wstring& name) {
  if (ActivityChange* found = FindActivityChange(id)) {
    found->ClearSavedValues();
    return *found;
  }
  return AddActivityChange(ActivityChange::Create(id, wbs, status, name));
}

// Turns one cell into a saved value of the record, by the value type the catalog gives the field.
// True means a value was recorded, possibly an empty one; false leaves the record untouched. The
// field must be in the sheet's column map, as at() throws otherwise. The two IDs serve to find the
// activity and assignment in the document; for relationships they are passed but not used.
bool ProjectUpdateStore::ReadCell(ChangeRecord& record, SheetKind kind, const UpdateSheet& sheet, int row,
                                  uint32_t field, const DocumentIndex& index, const std::wstring& activity_id,
                                  const std::wstring& resource_id) {
  const ColumnEntry& entry = maps_[static_cast<int>(kind)].at(field);
  const std::optional<std::wstring> text = sheet.Text(row, entry.column);
  // A cell without text records nothing, whereas a cell with an empty text goes on and, for
  // numbers and dates, records a null value.
  if (!text) return false;
  if (field == kDeleteRowField) {
    // Only the exact text "d" marks the row as deleted; any other text records false.
    record.SetSavedValue(field, s_bool(*text == L"d"));
    return true;
  }
  if (field == kUserNameField || field == kUpdateDateField) {
    record.SetSavedValue(field, s_string(*text));
    return true;
  }
  const FieldCatalog& catalog = *document_->field_catalog;
  const FieldDescriptor* descriptor = kind == SheetKind::kTask       ? catalog.FindActivityField(field)
                                      : kind == SheetKind::kTaskPred ? catalog.FindRelationshipField(field)
                                                                     : catalog.FindAssignmentField(field);
  if (descriptor == nullptr) return false;
  const bool activity = kind == SheetKind::kTask, relationship = kind == SheetKind::kTaskPred,
             assignment = kind == SheetKind::kTaskRsrc;
  switch (descriptor->value_type) {
    case ValueType::kInt: {
      if (relationship) return false;
      // Reading stops at the first character that is not part of a whole number: "12.7" gives 12
      // and "abc" gives 0. Only an empty text becomes null.
      s_int value(text->empty() ? 0 : static_cast<int32_t>(std::wcstol(text->c_str(), nullptr, 10)));
      value.is_null = text->empty();
      record.SetSavedValue(field, value);
      return true;
    }
    case ValueType::kDouble: {
      if (relationship) return false;
      s_double value(text->empty() ? 0.0 : ParseDouble(*text));
      value.is_null = text->empty();
      record.SetSavedValue(field, value);
      return true;
    }
    case ValueType::kString: record.SetSavedValue(field, s_string(*text)); return true;
    case ValueType::kUnit: {
      // A unit value cannot be made from the text alone. It starts as a copy of the value the
      // assignment has in the document, and the number is then set as its displayed amount. If the
      // document lacks the activity or the assignment, nothing is recorded.
      if (!assignment) return false;
      model::ActivityRecord* a = index.Activity(activity_id);
      if (a == nullptr) return false;
      for (model::AssignmentRecord* held : a->assignments) {
        // The first assignment with this resource ID decides: if its field holds no unit value,
        // the search ends there.
        if (ResourceIdOf(*held) != resource_id) continue;
        const s_val* own = held->GetFieldValue(field);
        const s_unit* unit = own ? same_class<s_unit>(*own) : nullptr;
        if (unit == nullptr) return false;
        s_unit value = *unit;
        value.set_display_value(ParseDouble(*text));
        record.SetSavedValue(field, value);
        return true;
      }
      return false;
    }
    case ValueType::kDate: {
      if (relationship) return false;
      // A text that fails to read is still recorded, as an empty date, so it does count as a saved
      // value. Any result of zero seconds or less is treated as unreadable.
      const s_date date{std::wstring_view(*text), std::wstring_view(date_format_)};
      // A text that does not read with the workbook's format is no date,
      // never the start of 1970.
      record.SetSavedValue(field, text->empty() || date_format_.empty() || date.seconds <= 0 ? s_date() : date);
      return true;
    }
    case ValueType::kDuration: {
      if (assignment) return false;
      const double number = ParseDouble(*text);
      if (activity) {
        model::ActivityRecord* a = index.Activity(activity_id);
        const s_val* own = a ? a->GetFieldValue(field) : nullptr;
        const s_dur* duration = own ? same_class<s_dur>(*own) : nullptr;
        if (duration == nullptr) return false;
        // The copy keeps the hour factors of the activity's own duration, and the document's value
        // is not altered.
        s_dur value = *duration;
        // The cell holds the number in the duration unit in use, while the value is kept in hours:
        // with a factor of 8 hours per unit, 5 becomes 40.
        value.value = number * HoursPerUnit(value.factors());
        record.SetSavedValue(field, value);
        return true;
      }
      // The lag is not looked up in the document, so it is converted with default hour factors
      // rather than with those of an activity.
      s_dur lag(number * HoursPerUnit(HourFactors{}));
      record.SetSavedValue(field, lag);
      return true;
    }
    case ValueType::kPercent: {
      if (relationship) return false;
      record.SetSavedValue(field, s_percent(ParseDouble(*text)));
      return true;
    }
    case ValueType::kActivityStatus: {
      if (!activity) return false;
      model::ActivityRecord* a = index.Activity(activity_id);
      if (a == nullptr) return false;
      const s_activity_status status{std::wstring_view(*text)};
      // A status equal to the document's is not recorded. ReadTaskSheet relies on this: its
      // clearing of the actual dates runs only when the row changes the status to Not Started.
      if (status.code == a->status_code.code) return false;
      record.SetSavedValue(field, status);
      return true;
    }
    case ValueType::kRelationshipType: {
      if (!relationship) return false;
      record.SetSavedValue(field, s_relationship_type(std::wstring_view(*text)));
      return true;
    }
    case ValueType::kIndicator: {
      if (relationship) return false;
      record.SetSavedValue(field, s_custom_indicator(std::wstring_view(*text)));
      return true;
    }
    default: return false;
  }
}

// Reads the rows below the two heading rows into activity records. BuildColumnMap must have run
// for this sheet first. A sheet with headings only is valid and gives true with no records.
bool ProjectUpdateStore::ReadTaskSheet(const UpdateSheet* sheet) {
  if (sheet == nullptr || sheet->RowCount() < 2 || document_ == nullptr) return false;
  const ColumnMap& map = maps_[static_cast<int>(SheetKind::kTask)];
  // Without these columns a new record could not be named or described, so no row is read.
  if (!HasAll(map, {fields::kActivityId, fields::kActivityName, fields::kStatus, fields::kWbsCode})) return false;
  std::optional<DocumentIndex> own_index;
  // During ReadSheets the shared index is used; otherwise one is built here. The optional lives to
  // the end of the method, so the reference stays good through the loop.
  const DocumentIndex& index = read_index_ ? *read_index_ : own_index.emplace(*document_, project_id_);
  for (int row = 2; row < sheet->RowCount(); ++row) {
    const std::wstring id = TextOr(*sheet, row, map, fields::kActivityId);
    ActivityChange& record = ReadOrAddActivityRecord(id, TextOr(*sheet, row, map, fields::kWbsCode),
                                                     StatusOfText(*sheet, row, map, fields::kStatus),
                                                     TextOr(*sheet, row, map, fields::kActivityName));
    record.read_from_workbook = true;
    for (const auto& [field, entry] : map)
      if (entry.writable) ReadCell(record, SheetKind::kTask, *sheet, row, field, index, id, std::wstring());
    // A row that says Not Started takes the actual dates away.
    const s_val* status = record.HasSavedValue(fields::kStatus) ? record.GetSavedValue(fields::kStatus) : nullptr;
    if (status && status->as_int() == s_activity_status::kNotStarted) {
      // A date that this row recorded itself, even an empty one, is left as it is; only a date
      // with no saved value gets an empty one.
      for (uint32_t date : {fields::kActualStart, fields::kActualFinish})
        if (!record.HasSavedValue(date)) record.SetSavedValue(date, s_date());
    }
  }
  return true;
}

bool ProjectUpdateStore::ReadTaskPredSheet(const UpdateSheet* sheet) {
  if (sheet == nullptr || sheet->RowCount() < 2 || document_ == nullptr) return false;
  const ColumnMap& map = maps_[static_cast<int>(SheetKind::kTaskPred)];
  if (!HasAll(map, {fields::kPredecessorId, fields::kSuccessorId, fields::kRelationshipType})) return false;
  std::optional<DocumentIndex> own_index;
  const DocumentIndex& index = read_index_ ? *read_index_ : own_index.emplace(*document_, project_id_);
  for (int row = 2; row < sheet->RowCount(); ++row) {
    const std::wstring predecessor = TextOr(*sheet, row, map, fields::kPredecessorId);
    const std::wstring successor = TextOr(*sheet, row, map, fields::kSuccessorId);
    // The code is taken within the same expression because the view points into a temporary text
    // that is gone at the semicolon. The type is part of the record's key, so it has to be known
    // before the lookup.
    const int32_t type = s_relationship_type(std::wstring_view(TextOr(*sheet, row, map, fields::kRelationshipType))).code;
    RelationshipChange* record = FindRelationshipChange(predecessor, successor, type);
    if (record)
      record->ClearSavedValues();
    else
      record = &AddRelationshipChange(RelationshipChange::Create(predecessor, successor, type));
    record->read_from_workbook = true;
    for (const auto& [field, entry] : map)
      if (entry.writable) ReadCell(*record, SheetKind::kTaskPred, *sheet, row, field, index, predecessor, successor);
  }
  return true;
}

bool ProjectUpdateStore::ReadTaskRsrcSheet(const UpdateSheet* sheet) {
  if (sheet == nullptr || sheet->RowCount() <= 2 || document_ == nullptr) return false;
  const ColumnMap& map = maps_[static_cast<int>(SheetKind::kTaskRsrc)];
  // All five columns must be there, though a row may leave the resource or the role empty.
  if (!HasAll(map, {fields::kAssignmentActivityId, fields::kAssignmentStatus, fields::kResourceId,
                    fields::kCostAccountId, fields::kRoleId}))
    return false;
  std::optional<DocumentIndex> own_index;
  const DocumentIndex& index = read_index_ ? *read_index_ : own_index.emplace(*document_, project_id_);
  for (int row = 2; row < sheet->RowCount(); ++row) {
    const std::wstring activity = TextOr(*sheet, row, map, fields::kAssignmentActivityId);
    const std::wstring resource = TextOr(*sheet, row, map, fields::kResourceId);
    const std::wstring role = TextOr(*sheet, row, map, fields::kRoleId);
    AssignmentChange* record = FindAssignmentChange(activity, resource, role);
    // As with activities, a record already there is refreshed and keeps its status and account;
    // the row's own are used only to create one.
    if (record) {
      record->ClearSavedValues();
    } else {
      // The account by the ID a user sees, whichever form the row holds.
      const std::wstring account = CostAccountIdOfText(*document_, TextOr(*sheet, row, map, fields::kCostAccountId));
      record = &AddAssignmentChange(AssignmentChange::Create(
          activity, StatusOfText(*sheet, row, map, fields::kAssignmentStatus), resource, role, account));
    }
    record->read_from_workbook = true;
    for (const auto& [field, entry] : map)
      if (entry.writable) ReadCell(*record, SheetKind::kTaskRsrc, *sheet, row, field, index, activity, resource);
  }
  return true;
}

// Reads one workbook's sheets into the records. A sheet that fails makes the result false but does
// not stop the others, and a sheet that is absent does not count as a failure. The document must
// not be null here, because the index is built from it at once.
bool ProjectUpdateStore::ReadSheets(const std::vector<NamedSheet>& sheets) {
  bool result = true;
  // One index of the document for the three sheets.
  const DocumentIndex index(*document_, project_id_);
  read_index_ = &index;
  // Resets the shared pointer on every way out, exceptions included. The index is a local, and a
  // later reader would otherwise follow a dangling pointer. Being declared after the index, the
  // guard is destroyed before it.
  struct Forget {
    const DocumentIndex*& index;
    ~Forget() { index = nullptr; }
  } forget{read_index_};
  // USERDATA comes first, wherever it stands in the workbook, because ReadCell needs its date
  // format for the dates in the other sheets.
  for (const auto& [name, sheet] : sheets)
    if (name == L"USERDATA") {
      result = ReadUserData(*sheet);
      break;
    }
  for (const auto& [name, sheet] : sheets) {
    if (name == L"TASK") {
      BuildColumnMap(SheetKind::kTask, *sheet);
      // The reader stands to the left of && so that it runs even when an earlier sheet has failed.
      result = ReadTaskSheet(sheet) && result;
    } else if (name == L"TASKPRED") {
      BuildColumnMap(SheetKind::kTaskPred, *sheet);
      result = ReadTaskPredSheet(sheet) && result;
    } else if (name == L"TASKRSRC") {
      BuildColumnMap(SheetKind::kTaskRsrc, *sheet);
      result = ReadTaskRsrcSheet(sheet) && result;
    }
  }
  return result;
}

// Wraps each worksheet in the view the readers share with the .xlsx form. The views are held by
// pointer so that their addresses in the sheet list stay good while the vector grows, and they
// live until ReadSheets returns.
bool ProjectUpdateStore::ReadXlsSheets(XlsBiff::ExcelWorkbook& workbook) {
  std::vector<std::unique_ptr<XlsUpdateSheet>> views;
  std::vector<NamedSheet> sheets;
  for (int k = 0; k < workbook.GetWorksheetCount(); ++k)
    if (XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(k)) {
      views.push_back(std::make_unique<XlsUpdateSheet>(*sheet));
      sheets.emplace_back(sheet->GetName(), views.back().get());
    }
  return ReadSheets(sheets);
}

// Same as ReadXlsSheets for an .xlsx workbook; the titles are UTF-8 there and are widened to
// compare with the sheet names.
bool ProjectUpdateStore::ReadXlsxRows(platform::xlsx::Workbook& workbook) {
  std::vector<std::unique_ptr<XlsxUpdateSheet>> views;
  std::vector<NamedSheet> sheets;
  for (size_t k = 0; k < workbook.GetSheetCount(); ++k)
    if (platform::xlsx::Worksheet* sheet = workbook.GetSheet(k)) {
      views.push_back(std::make_unique<XlsxUpdateSheet>(*sheet));
      sheets.emplace_back(::platform::Utf8ToWide(sheet->GetTitle()), views.back().get());
    }
  return ReadSheets(sheets);
}

// Learns only the column positions and makes or changes no records. Each map found replaces the
// one held for that sheet kind, while a missing sheet leaves its map as it was. The result is
// always true. The temporary view is enough, as the map stores column numbers and nothing of the
// sheet itself.
bool ProjectUpdateStore::ReadXlsxSheets(platform::xlsx::Workbook& workbook) {
  static const std::pair<const char*, SheetKind> kSheets[] = {
      {kTaskSheet, SheetKind::kTask}, {kTaskPredSheet, SheetKind::kTaskPred}, {kTaskRsrcSheet, SheetKind::kTaskRsrc}};
  for (const auto& [title, kind] : kSheets)
    if (platform::xlsx::Worksheet* sheet = workbook.GetSheet(std::string_view(title)))
      BuildColumnMap(kind, XlsxUpdateSheet(*sheet));
  return true;
}

}  // namespace primavera::progress
