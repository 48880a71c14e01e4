/*
 * Holds one store of change records per project of the loaded schedule and routes edits of
 * activities, relationships and assignments to them. Load creates the stores and gives them
 * workbook paths; ReadAllBack then reads the workbooks and adds to the document the items that it
 * lacks. An edit finds its store by project id and its record by the item's ID texts. SaveAll
 * writes the stores that have edits, clears them and reads them back. The user settings are copied
 * in by the constructor and written back when they are applied or when a loaded manager is
 * destroyed.
 */
#include "progress/store/progress_update_manager.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "catalog/field_catalog.h"
#include "import/xer/property_text.h"
#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "values/enum_values.h"
#include "values/unit_values.h"

namespace primavera::progress {

namespace fs = std::filesystem;
namespace fields = update_fields;

std::wstring ActivityIdOf(const model::ActivityRecord& activity) { return activity.task_code.to_text(); }
std::wstring ResourceIdOf(const model::AssignmentRecord& assignment) {
  return assignment.resource ? assignment.resource->rsrc_short_name.to_text() : std::wstring();
}
std::wstring RoleIdOf(const model::AssignmentRecord& assignment) {
  return assignment.role ? assignment.role->role_short_name.to_text() : std::wstring();
}

// Tries the short name first and the numeric key second, so an account whose short name is "1200"
// wins over one whose key is 1200. Gives null for empty text, and for text that matches no short
// name and is not a usable key.
model::CostAccountRecord* FindCostAccountByText(const document::Document& document, std::wstring_view text) {
  if (text.empty()) return nullptr;
  for (const auto& account : document.account_list)
    if (account->acct_short_name.text == text) return account.get();
  // Workbooks written before the ID was written hold the account's key.
  uint32_t key = 0;
  // Narrowing can mangle a character outside ASCII, but the next test runs on the wide text and
  // returns before such digits are used.
  const std::string digits(text.begin(), text.end());
  if (!std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) return nullptr;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), key);
  // "4294967296" does not fit 32 bits and ends here with a range error; "0" ends here too, as 0
  // stands for no account.
  if (error != std::errc() || end != digits.data() + digits.size() || key == 0) return nullptr;
  return document.FindCostAccountById(key);
}

// Brings an old key text and a short name to the same spelling, so that two texts for one account
// compare equal. A text that finds no account comes back unchanged.
std::wstring CostAccountIdOfText(const document::Document& document, const std::wstring& text) {
  const model::CostAccountRecord* account = FindCostAccountByText(document, text);
  return account ? account->acct_short_name.to_text() : text;
}

namespace {

std::wstring AssignmentActivityId(const model::AssignmentRecord& assignment) {
  return assignment.activity ? ActivityIdOf(*assignment.activity) : std::wstring();
}

std::wstring FieldText(model::ActivityRecord& activity, uint32_t field) {
  const s_val* value = activity.GetFieldValue(field);
  return value ? value->to_text() : std::wstring();
}

// The account's ID as a user sees it, which is what P6's import looks an
// account up by; empty for an assignment without account (id 0 or none)
// and for one whose account the schedule does not hold.
std::wstring CostAccountIdOf(const document::Document& document, const model::AssignmentRecord& assignment) {
  if (assignment.acct_id.is_null || assignment.acct_id.value == 0) return std::wstring();
  const model::CostAccountRecord* account = document.FindCostAccountById(assignment.acct_id.value);
  return account ? account->acct_short_name.to_text() : std::wstring();
}

// A status value's code; any other value read as the status its text names.
int32_t StatusCodeOf(const s_val& value) {
  if (const s_activity_status* status = same_class<s_activity_status>(value)) return status->code;
  return s_activity_status(std::wstring_view(value.to_text())).code;
}

// For comparing only, not for showing. towlower follows the C locale in force, so that decides
// which letters outside ASCII are folded.
std::wstring Folded(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// The companion file's text, each byte one character; empty when it does
// not open.
std::wstring ReadBytesWidened(const fs::path& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  if (!found) return std::wstring();
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring text;
  text.reserve(bytes.size());
  // The step through unsigned char keeps bytes from 0x80 up in the range 128 to 255; where char is
  // signed, 0xE9 would otherwise become a negative number and then a wrong character.
  for (char c : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return text;
}

// The suffix replaces the extension: "plans/site.xer" with "_activity.plf" gives
// "plans/site_activity.plf". += appends without a separator, where / would start a new path
// component.
fs::path CompanionPath(const fs::path& schedule, const char* suffix) {
  fs::path path = schedule.parent_path() / schedule.stem();
  path += suffix;
  return path;
}

}  // namespace

ProgressUpdateManager::ProgressUpdateManager(document::Document* document) : document_(document) {
  const settings::AppSettings& settings = settings::GetAppSettings();
  user_name = settings.ProgressUpdateUsername;
  insert_user = settings.ProgressUpdateInsertUser;
  user_in_workbook_name = settings.ProgressUpdateUserExcel;
}

ProgressUpdateManager::~ProgressUpdateManager() {
  // A manager that never loaded a schedule leaves the settings alone, so building and dropping one
  // cannot overwrite what was changed elsewhere in the meantime.
  if (loaded_) WriteBackSettings();
}

void ProgressUpdateManager::WriteBackSettings() const {
  settings::AppSettings& settings = settings::GetAppSettings();
  settings.ProgressUpdateUsername = user_name;
  settings.ProgressUpdateInsertUser = insert_user;
  settings.ProgressUpdateUserExcel = user_in_workbook_name;
}

// Prepares the stores and layout columns but reads no workbook, so saved values appear only after
// a later read such as ReadAllBack. Calling it again drops the former stores with their records.
// With no document it just notes the path and leaves the list of stores empty.
void ProgressUpdateManager::Load(const fs::path& schedule) {
  document_path_ = schedule;
  loaded_ = true;
  stores_.clear();
  if (document_ == nullptr) return;
  const settings::AppSettings& settings = settings::GetAppSettings();
  const std::vector<fs::path> paths =
      WorkbookPaths(settings.ProgressUpdateUserExcel, settings.ProgressUpdateUsername);
  // WorkbookPaths walks the same project list, so k names the same project in both.
  // ApplyUserSettings pairs stores with paths by index as well and needs stores_ to keep this
  // order.
  for (size_t k = 0; k < document_->project_list.size(); ++k) {
    auto store = ProjectUpdateStore::Create(document_->project_list[k]->proj_id.value, document_, this);
    store->SetWorkbookPath(paths[k]);
    stores_.push_back(std::move(store));
  }
  ReadActivityLayoutColumns();
  ReadAssignmentLayoutColumns();
}

std::vector<fs::path> ProgressUpdateManager::WorkbookPaths(bool with_user, std::wstring_view user) const {
  std::vector<fs::path> paths;
  if (document_ == nullptr) return paths;
  // Projects whose names clean to the same file name share its pair, as
  // they do in P6's exports. Rows are found by activity ID, so a project
  // with an activity ID of a project already in the pair would write into
  // that project's rows: it gets its id in the file name instead. Names are
  // compared without letter case, for the folder may not tell them apart.
  std::unordered_map<std::wstring, std::unordered_set<std::wstring>> ids_in_pair;
  for (const auto& project : document_->project_list) {
    const s_val* name_value = project->GetFieldValue(fields::kProjectName);
    const std::wstring name = name_value ? name_value->to_text() : std::wstring();
    std::unordered_set<std::wstring>& taken = ids_in_pair[Folded(CleanFileNamePart(name))];
    // Say three projects are named "Site", "Site" and "SITE", with activities A100 and A110, then
    // A200, then A110. The second shares the first one's pair and the set grows to three IDs. The
    // third finds A110 taken and gets its id in the file name; its IDs are not added, as its rows
    // go elsewhere. The result depends on the order of the projects.
    const bool overlaps = std::any_of(project->activities.begin(), project->activities.end(),
                                      [&](const model::ActivityRecord* a) { return taken.count(ActivityIdOf(*a)); });
    if (!overlaps)
      for (const model::ActivityRecord* a : project->activities) taken.insert(ActivityIdOf(*a));
    paths.push_back(UpdateWorkbookPath(document_path_, name, project->proj_id.value, overlaps, with_user, user));
  }
  return paths;
}

// Publishes the user settings, then brings each store to the path its new name gives, either by
// moving its pair there or by taking over the pair that already lies there. When the mode is on
// and a pair was taken over, the added items in the document are rebuilt from the stores. Before
// Load only the settings are written.
void ProgressUpdateManager::ApplyUserSettings() {
  WriteBackSettings();
  if (!loaded_) return;
  // The pairs go with their names, so that what was saved under the old
  // name is what is read and written under the new one.
  const std::vector<fs::path> paths = WorkbookPaths(user_in_workbook_name, user_name);
  std::map<fs::path, fs::path> moved;  // a pair that projects share moves once
  std::vector<ProjectUpdateStore*> taken;
  for (size_t k = 0; k < stores_.size() && k < paths.size(); ++k) {
    ProjectUpdateStore& store = *stores_[k];
    const fs::path from = store.GetWorkbookPath();
    // Another project sharing this pair has already moved the files, so this store just follows to
    // the new path. The target is compared too: a store that shared the old pair but now gets a
    // different path goes on to a move of its own.
    if (const auto it = moved.find(from); it != moved.end() && it->second == paths[k]) {
      store.SetWorkbookPath(paths[k]);
      continue;
    }
    const ProjectUpdateStore::PairMove move = store.MoveWorkbooks(paths[k]);
    if (move.result == ProjectUpdateStore::PairMove::kMoved) moved.emplace(from, paths[k]);
    // Without a pair of its own so far, a project takes the one of the new
    // name without a word.
    const auto new_pair_exists = [&] {
      std::error_code ec;
      return fs::exists(paths[k], ec) || fs::exists(XlsxTwinOf(paths[k]), ec);
    };
    // A store whose path stays the same never counts as quiet, so the pair it already uses is not
    // mistaken for one to take over.
    const bool quietly = move.result == ProjectUpdateStore::PairMove::kNothingToMove && from != paths[k];
    if (!move.Refused() && !(quietly && new_pair_exists())) continue;
    // Noted before TakePair, so that HasEdits speaks of the records the store held under its old
    // name.
    if (move.Refused()) pairs_left_behind_.push_back({ProjectNameOf(store), paths[k], from, move, store.HasEdits()});
    store.TakePair(paths[k]);
    taken.push_back(&store);
  }
  // With the mode off the stores keep their new paths, and neither the workbooks nor the
  // document's items are touched here.
  if (taken.empty() || !mode_on) return;
  // The items the old pairs added leave the document, those of the new come.
  RemoveAddedItems();
  for (ProjectUpdateStore* store : taken) {
    store->ReadWorkbooks();
    if (!store->GetReadReport().problems.empty())
      read_troubles_.push_back({ProjectNameOf(*store), store->GetReadReport()});
  }
  // RemoveAddedItems is not limited to the taken stores, so the restore walks the others too and
  // brings their items back.
  RestoreAddedItems();
}

// Looks up the children of the Columns node by name in the field catalog and keeps their order.
// The list stays empty when the file does not open, has another view type or lacks the nodes, and
// a column whose field is unknown or not available is left out silently. activity_layout_found_
// says that the file opened, not that it held columns. document_ must not be null, which Load
// checks before calling.
void ProgressUpdateManager::ReadActivityLayoutColumns() {
  activity_columns_.clear();
  const std::wstring text = ReadBytesWidened(CompanionPath(document_path_, "_activity.plf"), activity_layout_found_);
  if (!activity_layout_found_ || document_->field_catalog == nullptr) return;
  document::data_parser parser(text);
  document::data_node root(parser);
  root.parse();
  const document::data_props* type = root.find_prop(L"view_type");
  if (type == nullptr || type->value() != L"VP_ACT") return;
  const document::data_node* view = root.find_child(L"TaskView");
  const document::data_node* columns = view ? view->find_child(L"Columns") : nullptr;
  if (columns == nullptr) return;
  for (uint32_t k = 0; k < columns->child_count(); ++k) {
    const FieldDescriptor* field = document_->field_catalog->FindActivityFieldByName(columns->child_at(k)->name());
    if (field && field->available) activity_columns_.push_back(field);
  }
}

// Takes the same steps as the activity layout, except that the Columns node is looked for directly
// below the root and not inside a TaskView node.
void ProgressUpdateManager::ReadAssignmentLayoutColumns() {
  assignment_columns_.clear();
  const std::wstring text =
      ReadBytesWidened(CompanionPath(document_path_, "_assignment.plf"), assignment_layout_found_);
  if (!assignment_layout_found_ || document_->field_catalog == nullptr) return;
  document::data_parser parser(text);
  document::data_node root(parser);
  root.parse();
  const document::data_props* type = root.find_prop(L"view_type");
  if (type == nullptr || type->value() != L"VP_ASSGN") return;
  const document::data_node* columns = root.find_child(L"Columns");
  if (columns == nullptr) return;
  for (uint32_t k = 0; k < columns->child_count(); ++k) {
    const FieldDescriptor* field = document_->field_catalog->FindAssignmentFieldByName(columns->child_at(k)->name());
    if (field && field->available) assignment_columns_.push_back(field);
  }
}

ProjectUpdateStore* ProgressUpdateManager::FindProjectStore(uint32_t project_id) const {
  for (const auto& store : stores_)
    if (store->GetProjectId() == project_id) return store.get();
  return nullptr;
}

bool ProgressUpdateManager::HasEdits() const {
  return std::any_of(stores_.begin(), stores_.end(), [](const auto& s) { return s->HasEdits(); });
}
bool ProgressUpdateManager::HasSavedValues() const {
  return std::any_of(stores_.begin(), stores_.end(), [](const auto& s) { return s->HasSavedValues(); });
}

// --- Activities ---

ProjectUpdateStore* ProgressUpdateManager::StoreOf(const model::ActivityRecord* activity) const {
  // Null means that the activity can have no change record: it is null itself, has no project id,
  // or belongs to a project without a store. The activity and assignment methods below pass that
  // on as null, false or no action.
  if (activity == nullptr || activity->proj_id.is_null) return nullptr;
  return FindProjectStore(activity->proj_id.value);
}

// The record is found by the activity's ID text, so it is found only while the activity keeps the
// ID under which the record was made.
ActivityChange* ProgressUpdateManager::FindActivityChange(const model::ActivityRecord* activity) const {
  ProjectUpdateStore* store = StoreOf(activity);
  return store ? store->FindActivityChange(ActivityIdOf(*activity)) : nullptr;
}

// The first edit makes the record and copies the WBS code, status and name as they are at that
// moment; later edits reuse it and leave those three alone. RestoreAddedItems needs the WBS code
// to put an added activity back under its element. Without a store the value is dropped and null
// returned.
ActivityChange* ProgressUpdateManager::SetActivityValue(model::ActivityRecord* activity, uint32_t field,
                                                        const s_val& value) {
  ProjectUpdateStore* store = StoreOf(activity);
  if (store == nullptr) return nullptr;
  ActivityChange* record = store->FindActivityChange(ActivityIdOf(*activity));
  if (record == nullptr)
    record = &store->AddActivityChange(ActivityChange::Create(ActivityIdOf(*activity),
                                                              FieldText(*activity, fields::kWbsCode),
                                                              activity->status_code.code,
                                                              FieldText(*activity, fields::kActivityName)));
  record->SetValue(field, value);
  return record;
}

void ProgressUpdateManager::RemoveActivityChange(const model::ActivityRecord* activity) {
  if (ProjectUpdateStore* store = StoreOf(activity))
    store->RemoveActivityChange(store->FindActivityChange(ActivityIdOf(*activity)));
}

bool ProgressUpdateManager::IsActivityDeleted(const model::ActivityRecord* activity) const {
  const ActivityChange* record = FindActivityChange(activity);
  return record && record->IsDeleted();
}

// Takes the edited status first, then the saved one, then the status kept when the record was
// made. An edited value that gives code 0 goes straight to the record's own status, without a look
// at the saved one. An activity without a record answers with the document's status.
int32_t ProgressUpdateManager::GetActivityStatus(const model::ActivityRecord* activity) const {
  if (activity == nullptr) return 0;
  const ActivityChange* record = FindActivityChange(activity);
  if (record == nullptr) return activity->status_code.code;
  if (record->HasEditedValue(fields::kStatus)) {
    const int32_t code = StatusCodeOf(*record->GetEditedValue(fields::kStatus));
    if (code != 0) return code;
  } else if (record->HasSavedValue(fields::kStatus)) {
    return StatusCodeOf(*record->GetSavedValue(fields::kStatus));
  }
  return record->GetStatus();
}

// The store must allow the field first. A user-defined field is then judged by its data type
// alone, money and indicator being closed. What is left depends on the status, with changes
// counted in, and on the percent type.
bool ProgressUpdateManager::IsActivityFieldEditable(const model::ActivityRecord* activity, uint32_t field) const {
  ProjectUpdateStore* store = StoreOf(activity);
  if (store == nullptr || !store->IsActivityFieldEditable(field)) return false;
  if (field >= fields::kUserDefinedFirst && field <= fields::kUserDefinedLast) {
    // The type's id is the field id less 1,000,000, so field 1000042 asks for type 42. A field
    // whose type is not found counts as editable.
    const model::UDFTypeRecord* type = document_->FindUDFTypeById(field - 1'000'000);
    if (type == nullptr) return true;
    const int32_t data = type->logical_data_type.code;
    return data != model::UDFTypeRecord::kMoney && data != model::UDFTypeRecord::kIndicator;
  }
  const int32_t status = GetActivityStatus(activity);
  const int32_t percent_type = activity->complete_pct_type.code;
  const ActivityChange* record = FindActivityChange(activity);
  const auto edited = [&](uint32_t f) { return record && record->HasEditedValue(f); };
  const bool completed = status == s_activity_status::kCompleted;
  // Neither completed nor not started. The four percent cases below all require it, so they are
  // closed until the activity has started and again once it is completed.
  const bool open = !completed && status != s_activity_status::kNotStarted;
  switch (field) {
    // With percent type 2, remaining duration and activity percent shut each other out: an edit of
    // one closes the other until that edit is removed. Only edits count here; a saved value closes
    // nothing.
    case fields::kRemainingDuration: return !completed && !(percent_type == 2 && edited(fields::kActivityPercent));
    case fields::kActivityName: return activity->added_in_progress_update;
    case fields::kActivityPercent: return open && !(percent_type == 2 && edited(fields::kRemainingDuration));
    // Percent type 1 leaves only the physical percent of these three open, type 2 only the
    // duration percent and type 3 only the units percent. Any other code closes none of them by
    // type.
    case fields::kDurationPercent:
      return open && percent_type != 1 && percent_type != 3 && !edited(fields::kRemainingDuration);
    case fields::kPhysicalPercent: return open && percent_type != 2 && percent_type != 3;
    case fields::kUnitsPercent: return open && percent_type != 1 && percent_type != 2;
    default: return true;
  }
}

// --- Relationships ---

namespace {

std::wstring PredecessorIdOf(const model::RelationshipRecord& r) {
  return r.predecessor ? ActivityIdOf(*r.predecessor) : std::wstring();
}
std::wstring SuccessorIdOf(const model::RelationshipRecord& r) {
  return r.successor ? ActivityIdOf(*r.successor) : std::wstring();
}

}  // namespace

// The record lies in the store of the project named by pred_proj_id, so a relationship between two
// projects has one place to look. Both IDs and the type make up the key, which lets an FS and an
// SS between the same activities have separate records.
RelationshipChange* ProgressUpdateManager::FindRelationshipChange(
    const model::RelationshipRecord* relationship) const {
  if (relationship == nullptr || relationship->pred_proj_id.is_null) return nullptr;
  ProjectUpdateStore* store = FindProjectStore(relationship->pred_proj_id.value);
  return store ? store->FindRelationshipChange(PredecessorIdOf(*relationship), SuccessorIdOf(*relationship),
                                               relationship->pred_type.code)
               : nullptr;
}

RelationshipChange* ProgressUpdateManager::SetRelationshipValue(model::RelationshipRecord* relationship,
                                                                uint32_t field, const s_val& value) {
  if (relationship == nullptr || relationship->pred_proj_id.is_null) return nullptr;
  ProjectUpdateStore* store = FindProjectStore(relationship->pred_proj_id.value);
  if (store == nullptr) return nullptr;
  RelationshipChange* record = FindRelationshipChange(relationship);
  if (record == nullptr)
    record = &store->AddRelationshipChange(RelationshipChange::Create(
        PredecessorIdOf(*relationship), SuccessorIdOf(*relationship), relationship->pred_type.code));
  record->SetValue(field, value);
  return record;
}

// False is stored as an edited value too and not removed, because it has to override a delete mark
// that was saved in the workbook.
void ProgressUpdateManager::SetRelationshipDeleted(model::RelationshipRecord* relationship, bool deleted) {
  SetRelationshipValue(relationship, kDeleteRowField, s_bool(deleted));
}

bool ProgressUpdateManager::IsRelationshipDeleted(const model::RelationshipRecord* relationship) const {
  const RelationshipChange* record = FindRelationshipChange(relationship);
  return record && record->IsDeleted();
}

void ProgressUpdateManager::RemoveRelationshipChange(const model::RelationshipRecord* relationship) {
  if (relationship == nullptr || relationship->pred_proj_id.is_null) return;
  if (ProjectUpdateStore* store = FindProjectStore(relationship->pred_proj_id.value))
    store->RemoveRelationshipChange(FindRelationshipChange(relationship));
}

// --- Assignments ---

AssignmentChange* ProgressUpdateManager::FindAssignmentChange(const model::AssignmentRecord* assignment) const {
  if (assignment == nullptr) return nullptr;
  ProjectUpdateStore* store = StoreOf(assignment->activity);
  if (store == nullptr) return nullptr;
  // A role assignment finds only a record without resource.
  return store->FindAssignmentChange(AssignmentActivityId(*assignment), ResourceIdOf(*assignment),
                                     assignment->resource ? std::wstring() : RoleIdOf(*assignment));
}

// Makes the record on the first edit, like SetActivityValue. The role's text is kept even when
// there is a resource, although FindAssignmentChange then searches by activity and resource alone.
// The cost account is kept as its short name, which RestoreAddedItems turns back into an account.
AssignmentChange* ProgressUpdateManager::SetAssignmentValue(model::AssignmentRecord* assignment, uint32_t field,
                                                            const s_val& value) {
  if (assignment == nullptr) return nullptr;
  ProjectUpdateStore* store = StoreOf(assignment->activity);
  if (store == nullptr) return nullptr;
  AssignmentChange* record = FindAssignmentChange(assignment);
  if (record == nullptr) {
    const s_val* status = assignment->GetFieldValue(fields::kAssignmentStatus);
    record = &store->AddAssignmentChange(AssignmentChange::Create(
        AssignmentActivityId(*assignment), status ? status->as_int() : 0, ResourceIdOf(*assignment),
        RoleIdOf(*assignment), CostAccountIdOf(*document_, *assignment)));
  }
  record->SetValue(field, value);
  return record;
}

bool ProgressUpdateManager::IsAssignmentDeleted(const model::AssignmentRecord* assignment) const {
  const AssignmentChange* record = FindAssignmentChange(assignment);
  return record && record->IsDeleted();
}

bool ProgressUpdateManager::IsAssignmentFieldEditable(const model::AssignmentRecord* assignment,
                                                      uint32_t field) const {
  if (assignment == nullptr) return false;
  ProjectUpdateStore* store = StoreOf(assignment->activity);
  if (store == nullptr || !store->IsAssignmentFieldEditable(field)) return false;
  if (field >= fields::kUserDefinedFirst && field <= fields::kUserDefinedLast) {
    const model::UDFTypeRecord* type = document_->FindUDFTypeById(field - 1'000'000);
    if (type == nullptr) return true;
    const int32_t data = type->logical_data_type.code;
    return data != model::UDFTypeRecord::kMoney && data != model::UDFTypeRecord::kIndicator;
  }
  const AssignmentChange* record = FindAssignmentChange(assignment);
  // Unlike the check for activities, this counts saved values as well as edits. A value for
  // remaining units thus closes units per time, and the other way round, even after it was saved
  // and read back.
  const auto updated = [&](uint32_t f) { return record && record->FindUpdatedValue(f) != nullptr; };
  switch (field) {
    case fields::kRemainingUnitsPerTime: return !assignment->added_in_update && !updated(fields::kRemainingUnits);
    case fields::kRemainingUnits: return !assignment->added_in_update && !updated(fields::kRemainingUnitsPerTime);
    default: return true;
  }
}

void ProgressUpdateManager::RemoveAssignmentChange(const model::AssignmentRecord* assignment) {
  if (assignment == nullptr) return;
  if (ProjectUpdateStore* store = StoreOf(assignment->activity))
    store->RemoveAssignmentChange(FindAssignmentChange(assignment));
}

// --- Mode and files ---

bool ProgressUpdateManager::IsUpdateFolderWritable() const {
  if (document_path_.empty()) return false;
  const fs::path folder = UpdateFolderOf(document_path_);
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Reaches just the stores that exist now. Load makes new ones, so the policy has to be set again
// after it.
void ProgressUpdateManager::SetRetryPolicy(const RetryPolicy& policy) {
  for (const auto& store : stores_) store->SetRetryPolicy(policy);
}

std::wstring ProgressUpdateManager::ProjectNameOf(const ProjectUpdateStore& store) const {
  model::Project* project = document_ ? document_->FindProjectById(store.GetProjectId()) : nullptr;
  const s_val* name = project ? project->GetFieldValue(fields::kProjectName) : nullptr;
  return name ? name->to_text() : std::wstring();
}

// Starts a fresh list of read troubles, whereas ApplyUserSettings appends to it. Items already in
// the document are not removed first; RestoreAddedItems skips those it finds, so a second call
// does not double them.
void ProgressUpdateManager::ReadAllBack(WorkbookPrefetch* prefetch) {
  read_troubles_.clear();
  for (const auto& store : stores_) {
    store->ReadWorkbooks(prefetch);
    if (!store->GetReadReport().problems.empty())
      read_troubles_.push_back({ProjectNameOf(*store), store->GetReadReport()});
  }
  RestoreAddedItems();
}

void ProgressUpdateManager::RemoveAddedItems() {
  if (document_ == nullptr) return;
  // Assignments and relationships refer to activities, so they are taken out while those
  // activities still exist.
  document_->RemoveAddedAssignments();
  document_->RemoveAddedRelationships();
  document_->RemoveAddedActivities();
}

// Adds what the records describe and the document lacks. Activities come first, for the
// relationships and assignments find their ends in the map that this pass completes. A record
// whose WBS element, activity, resource or role is not found is passed over. Items already there
// are left as they are, which makes repeated calls harmless.
void ProgressUpdateManager::RestoreAddedItems() {
  if (document_ == nullptr) return;
  for (const auto& store : stores_) {
    const uint32_t project = store->GetProjectId();
    std::unordered_map<std::wstring, model::ActivityRecord*> activities;
    std::unordered_map<std::wstring, model::WBSRecord*> wbs;
    // The project's own lists: a schedule of many projects is not walked once per project.
    model::Project* owner = document_->FindProjectById(project);
    if (owner == nullptr) continue;
    for (model::ActivityRecord* a : owner->activities) activities.emplace(ActivityIdOf(*a), a);
    for (model::WBSRecord* w : owner->wbs_elements)
      if (const s_val* code = w->GetFieldValue(fields::kWbsConcatName)) wbs.emplace(code->to_text(), w);
    for (const auto& record : store->ActivityChanges()) {
      if (activities.count(record->GetActivityId())) continue;
      const auto element = wbs.find(record->GetWbsCode());
      if (element == wbs.end()) continue;
      // The record's own name is the one from its creation; a name edited or saved since then
      // takes its place.
      const s_val* name = record->FindUpdatedValue(fields::kActivityName);
      model::ActivityRecord* added = document_->AddNewActivity(
          element->second, name ? name->to_text() : record->GetActivityName(), record->GetActivityId());
      // Entered at once, so that a second record with the same ID adds nothing and the loops below
      // can link to the new activity.
      activities.emplace(record->GetActivityId(), added);
    }
    const auto find = [&](const std::wstring& id) -> model::ActivityRecord* {
      const auto it = activities.find(id);
      return it == activities.end() ? nullptr : it->second;
    };
    for (const auto& record : store->RelationshipChanges()) {
      model::ActivityRecord* predecessor = find(record->GetPredecessorId());
      model::ActivityRecord* successor = find(record->GetSuccessorId());
      if (!predecessor || !successor) continue;
      const bool present = std::any_of(predecessor->successors.begin(), predecessor->successors.end(),
                                       [&](const model::RelationshipRecord* r) {
                                         // The type is part of the test: an FS already in place
                                         // does not stop an SS between the same two activities
                                         // from being added.
                                         return r->successor == successor && r->pred_type.code == record->GetType();
                                       });
      if (present) continue;
      const s_val* lag = record->FindUpdatedValue(fields::kLag);
      s_relationship_type type;
      type.code = record->GetType();
      document_->AddNewRelationship(predecessor, successor, type, s_dur(lag ? lag->as_double() : 0.0));
    }
    for (const auto& record : store->AssignmentChanges()) {
      model::ActivityRecord* activity = find(record->GetActivityId());
      if (activity == nullptr) continue;
      const bool present = std::any_of(activity->assignments.begin(), activity->assignments.end(),
                                       [&](const model::AssignmentRecord* t) {
                                         // The same rule as in FindAssignmentChange: a record with
                                         // a resource matches on the resource whatever the role,
                                         // and one without matches only an assignment that has no
                                         // resource and the same role.
                                         return record->GetResourceId().empty()
                                                    ? !t->resource && RoleIdOf(*t) == record->GetRoleId()
                                                    : ResourceIdOf(*t) == record->GetResourceId();
                                       });
      if (present) continue;
      model::ResourceRecord* resource = nullptr;
      model::RoleRecord* role = nullptr;
      if (!record->GetResourceId().empty()) {
        for (const auto& r : document_->rsrc_list)
          if (r->rsrc_short_name.to_text() == record->GetResourceId()) {
            resource = r.get();
            break;
          }
        if (resource == nullptr) continue;
      } else {
        role = document_->FindRoleByShortName(record->GetRoleId());
        if (role == nullptr) continue;
      }
      // From here the assignment is linked in by hand, so a computation still running in the
      // background has to end before the document's objects change.
      document_->WaitForBackgroundComputation();
      model::AssignmentRecord* assignment = document_->CreateAssignment();
      // IsAssignmentFieldEditable reads this flag to close remaining units and units per time.
      assignment->added_in_update = true;
      assignment->activity = activity;
      assignment->task_id = activity->task_id;
      assignment->proj_id = activity->proj_id;
      activity->AddAssignment(assignment);
      if (resource) {
        assignment->resource = resource;
        assignment->rsrc_id = resource->rsrc_id;
        resource->AddAssignment(assignment);
      } else {
        assignment->role = role;
        assignment->role_id = role->role_id;
      }
      // Accepts a short name or an old numeric key. A text that finds no account leaves acct_id as
      // CreateAssignment set it.
      if (const model::CostAccountRecord* account = FindCostAccountByText(*document_, record->GetCostAccountId()))
        assignment->acct_id = account->acct_id;
    }
  }
}

// Goes on to the next project after a failure, so the outcome can hold saved and failed projects
// together. A folder that cannot be written ends the call before any store is touched.
ProgressUpdateManager::SaveOutcome ProgressUpdateManager::SaveAll() {
  SaveOutcome outcome;
  outcome.folder_writable = IsUpdateFolderWritable();
  if (!outcome.folder_writable) return outcome;
  for (const auto& store : stores_) {
    if (!store->HasEdits()) continue;
    if (store->SaveWorkbooks()) {
      // Cleared only once the save has succeeded, when the workbooks hold what the records did;
      // the read then fills the store again from the files. A store that failed is not cleared, so
      // its edits can be tried again.
      store->Clear();
      store->ReadWorkbooks();
      ++outcome.saved;
    } else {
      outcome.failed.push_back(
          {ProjectNameOf(*store), store->GetLastSaveFailure(), store->GetLastSaveProblems(), store->GetProjectId()});
    }
  }
  RestoreAddedItems();
  return outcome;
}

bool ProgressUpdateManager::SaveOutcome::Failed::CanSetAside() const {
  // The test for an empty list is needed because all_of is true for an empty range. A single file
  // with any other trouble is enough to answer false.
  if (why != SaveFailure::kUnreadable || files.empty()) return false;
  return std::all_of(files.begin(), files.end(), [](const WorkbookProblem& file) {
    return file.trouble == WorkbookTrouble::kDamaged || file.trouble == WorkbookTrouble::kEmpty ||
           file.trouble == WorkbookTrouble::kNotAWorkbook;
  });
}

ProgressUpdateManager::SetAsideOutcome ProgressUpdateManager::SetAsideAndSave(uint32_t project_id) {
  SetAsideOutcome outcome;
  ProjectUpdateStore* store = FindProjectStore(project_id);
  if (store == nullptr) return outcome;
  // Reads the store's failure at the moment of the call, so it reports whichever step has just
  // failed. outcome.moved keeps what SetAsideWorkbooks put there, even when the save after it
  // fails.
  const auto failed = [&] {
    outcome.failed = {ProjectNameOf(*store), store->GetLastSaveFailure(), store->GetLastSaveProblems(), project_id};
    return outcome;
  };
  if (!store->SetAsideWorkbooks(outcome.moved)) return failed();
  if (!store->SaveWorkbooks()) return failed();
  store->Clear();
  store->ReadWorkbooks();
  RestoreAddedItems();
  outcome.saved = true;
  return outcome;
}

// The added items leave the document before the read, so that the restore at its end brings back
// those the workbooks describe and not those that existed only as unsaved edits.
void ProgressUpdateManager::DiscardAll() {
  for (const auto& store : stores_) store->Clear();
  RemoveAddedItems();
  ReadAllBack();
}

}  // namespace primavera::progress
