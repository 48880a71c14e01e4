/*
 * Holds the field descriptors in one table per CatalogTable value and answers lookups by id, P6
 * name, title or position. The constructor fills the tables from the constant built-in rows; the
 * Add functions put further fields behind them through Append. Activity and WBS lookups by id use
 * a sorted index that points into the table, so building and appending mark it stale, and lookups
 * scan the table until it is rebuilt. Where several fields match, the first in table order wins.
 * Returned pointers hold until their table is built again, which clears it.
 */
#include "catalog/field_catalog.h"

#include <algorithm>
#include <iterator>

#include "catalog/builtin_fields.h"
#include "values/translator.h"

namespace primavera {

namespace {

// The tables whose flags ClearAvailableFlags clears.
constexpr CatalogTable kFlaggedTables[] = {
    CatalogTable::kActivity,     CatalogTable::kProject,     CatalogTable::kWBS,       CatalogTable::kResource,
    CatalogTable::kRelationship, CatalogTable::kPredecessor, CatalogTable::kSuccessor, CatalogTable::kAssignment,
};

// Field codes a P6 XML file never carries, and the tables holding them.
constexpr int32_t kP6XmlMissingCodes[] = {
    89,  136, 137, 142, 143, 145, 167, 168, 210, 211, 212, 213, 216, 218, 233, 234, 235,
    236, 239, 241, 256, 257, 258, 259, 264, 265, 266, 267, 559, 695, 696, 705, 706,
};
// Guards the length only: adding or dropping a code means changing this number too, while a code
// swapped for another passes unnoticed.
static_assert(std::size(kP6XmlMissingCodes) == 33);
// The tables walked for the codes above; resource, relationship and the others keep their flags
// even where a code matches.
constexpr CatalogTable kP6XmlTables[] = {
    CatalogTable::kActivity,
    CatalogTable::kWBS,
    CatalogTable::kProject,
    CatalogTable::kAssignment,
};

// Scans from the front and stops at the first match, so table order settles ties between equal
// ids, names or titles. The result points into the table itself, not to a copy; it stays good
// across appends but not across a rebuild of the table.
template <typename Match>
const FieldDescriptor* FindFirst(const FieldCatalog::Table& table, Match match) {
  const auto it = std::find_if(table.begin(), table.end(), match);
  return it == table.end() ? nullptr : &*it;
}

const FieldDescriptor* FindByName(const FieldCatalog::Table& table, std::wstring_view name) {
  return FindFirst(table, [name](const FieldDescriptor& field) { return MatchFieldNameIgnoringCase(field, name); });
}

const FieldDescriptor* FindAvailableByName(const FieldCatalog::Table& table, std::wstring_view name) {
  return FindFirst(table,
                   [name](const FieldDescriptor& field) { return MatchAvailableFieldNameIgnoringCase(field, name); });
}

const FieldDescriptor* FindAvailableByTitle(const FieldCatalog::Table& table, std::wstring_view title) {
  return FindFirst(table, [title](const FieldDescriptor& field) { return MatchAvailableFieldTitle(field, title); });
}

// Turns a position past the end into null, where plain indexing would be undefined. With 3 fields,
// positions 0 to 2 give a field and 3 gives null.
const FieldDescriptor* At(const FieldCatalog::Table& table, size_t position) {
  return position < table.size() ? &table[position] : nullptr;
}

}  // namespace

// ---- Index ------------------------------------------------------------------

void FieldCatalog::IdIndex::Rebuild(const Table& table) {
  entries_.clear();
  entries_.reserve(table.size());
  // Ids are compared as unsigned numbers, so a negative id sorts behind the positive ones: -1
  // becomes 4294967295. Find makes the same cast, and the two must stay alike. Each entry holds
  // the descriptor's address, which appending to a deque does not change.
  for (const FieldDescriptor& field : table) entries_.emplace_back(static_cast<uint32_t>(field.field_id), &field);
  // A stable sort keeps equal ids in table order, so the first of each run is
  // the descriptor appended first.
  std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // std::unique keeps the first entry of each run and needs equal ids side by side, hence the sort
  // before it. With ids 7, 3, 7 in the table, sorting gives 3, 7, 7 and the 7 appended first
  // survives, the same one a scan of the table would return.
  entries_.erase(
      std::unique(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
      entries_.end());
  built_ = true;
}

// Takes the entries as they stand and does not check built_. After a rebuild of the table, entries
// of a stale index may point at destroyed descriptors, so callers ask built() first.
const FieldDescriptor* FieldCatalog::IdIndex::Find(int32_t field_id) const {
  const auto key = static_cast<uint32_t>(field_id);
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const auto& entry, uint32_t id) { return entry.first < id; });
  // lower_bound also stops at the next larger id: looking for 5 among 3 and 7 lands on 7, so the
  // id must be compared before the descriptor is returned. The end test comes first, since the end
  // cannot be dereferenced.
  return it != entries_.end() && it->first == key ? it->second : nullptr;
}

// ---- Building ---------------------------------------------------------------

FieldCatalog::FieldCatalog() { BuildTables(); }

FieldCatalog::~FieldCatalog() = default;

void FieldCatalog::BuildTables() {
  // Walks the enum by number, so the CatalogTable values must run from 0 to kCatalogTableCount - 1
  // without gaps.
  for (int table = 0; table < kCatalogTableCount; ++table) BuildTable(static_cast<CatalogTable>(table));
}

// Resets one table to its built-in rows: fields appended earlier are dropped, cleared flags return
// to the row's value and titles are fetched from the translator afresh. Pointers to descriptors of
// this table become invalid, so a caller that keeps some must look them up again.
void FieldCatalog::BuildTable(CatalogTable table) {
  Table& fields = TableOf(table);
  fields.clear();
  // Marked before the refill, so that if the refill throws part way, a lookup scans the table
  // instead of following pointers to destroyed descriptors.
  if (table == CatalogTable::kActivity) activity_index_.MarkStale();
  if (table == CatalogTable::kWBS) wbs_index_.MarkStale();

  const Translator& translator = Translator::GetInstance();
  const FieldTableKind kind = BuiltinTableKind(table);
  for (const BuiltinFieldRow& row : BuiltinFieldRows(table)) {
    FieldDescriptor& field = fields.emplace_back();
    field.title = translator.GetText(row.text_id);
    field.text_id = row.text_id;
    // A built-in row has one number for both. Fields added later may have a code apart from their
    // id, and ClearP6XmlMissingFlags goes by the code while the id lookups go by the id.
    field.field_code = row.field_id;
    field.field_id = row.field_id;
    field.value_type = row.value_type;
    field.table_kind = kind;
    field.summary_kind = row.summary_kind;
    field.available = row.available;
    field.field_name = row.field_name;
    field.sheet_column_name = row.sheet_column_name;
    field.column_group = row.column_group;
  }
  // Rebuilt only once the table is full, as the index would miss rows added after it. The other
  // tables are scanned by id and have no index to renew.
  if (table == CatalogTable::kActivity) activity_index_.Rebuild(fields);
  if (table == CatalogTable::kWBS) wbs_index_.Rebuild(fields);
}

void FieldCatalog::BuildActivityTable() { BuildTable(CatalogTable::kActivity); }
void FieldCatalog::BuildProjectTable() { BuildTable(CatalogTable::kProject); }
void FieldCatalog::BuildWBSTable() { BuildTable(CatalogTable::kWBS); }
void FieldCatalog::BuildResourceTable() { BuildTable(CatalogTable::kResource); }
void FieldCatalog::BuildRelationshipTable() { BuildTable(CatalogTable::kRelationship); }
void FieldCatalog::BuildPredecessorTable() { BuildTable(CatalogTable::kPredecessor); }
void FieldCatalog::BuildSuccessorTable() { BuildTable(CatalogTable::kSuccessor); }
void FieldCatalog::BuildAssignmentTable() { BuildTable(CatalogTable::kAssignment); }
void FieldCatalog::BuildUsageTable() { BuildTable(CatalogTable::kUsage); }
void FieldCatalog::BuildRoleTable() { BuildTable(CatalogTable::kRole); }
void FieldCatalog::BuildActivityCodeTable() { BuildTable(CatalogTable::kActivityCode); }
void FieldCatalog::BuildStepTable() { BuildTable(CatalogTable::kStep); }
void FieldCatalog::BuildExpenseTable() { BuildTable(CatalogTable::kExpense); }

// ---- Appending --------------------------------------------------------------

FieldDescriptor& FieldCatalog::Append(CatalogTable table, FieldDescriptor field) {
  // An index built before the append does not know the new field, so it may not be used until a
  // rebuild. Marking it here instead of rebuilding spares a sort for each field when many are
  // appended in a row.
  if (table == CatalogTable::kActivity) activity_index_.MarkStale();
  if (table == CatalogTable::kWBS) wbs_index_.MarkStale();
  // A deque keeps every earlier descriptor in place when it grows.
  return TableOf(table).emplace_back(std::move(field));
}

// Takes a finished descriptor as it is: no title is looked up and no code, id or flag is filled
// in, so the caller must have set them.
FieldDescriptor& FieldCatalog::AppendField(CatalogTable table, FieldDescriptor field) {
  return Append(table, std::move(field));
}

// Adds a field whose code and id are the same number. The returned reference allows later changes,
// but a new field_id set after the index was rebuilt would leave the field filed under the old
// one.
FieldDescriptor& FieldCatalog::AddTranslated(CatalogTable table, int32_t field_id, int32_t text_id,
                                             std::wstring_view title, ColumnGroup column_group, ValueType value_type,
                                             FieldTableKind table_kind, SummaryKind summary_kind,
                                             std::wstring_view field_name, std::wstring_view sheet_column_name,
                                             bool available) {
  FieldDescriptor field;
  // A text id other than 0 wins and the title passed in is ignored; with 0 the title is taken as
  // given, for a field without a text of its own in the tables.
  field.title = text_id != 0 ? GetText(text_id) : std::wstring(title);
  field.text_id = text_id;
  field.field_code = field_id;
  field.field_id = field_id;
  field.value_type = value_type;
  field.table_kind = table_kind;
  field.summary_kind = summary_kind;
  field.available = available;
  field.field_name = field_name;
  field.sheet_column_name = sheet_column_name;
  field.column_group = column_group;
  return Append(table, std::move(field));
}

// Adds a field whose id may differ from its code, so several fields can share one code while
// lookups by id tell them apart. The title is used as given, text_id keeps the descriptor's
// default, and the field starts out available.
FieldDescriptor& FieldCatalog::AddWithCode(CatalogTable table, int32_t field_code, int32_t field_id,
                                           std::wstring_view title, ColumnGroup column_group, ValueType value_type,
                                           FieldTableKind table_kind, SummaryKind summary_kind,
                                           std::wstring_view field_name, std::wstring_view sheet_column_name) {
  FieldDescriptor field;
  field.title = title;
  field.field_code = field_code;
  field.field_id = field_id;
  field.value_type = value_type;
  field.table_kind = table_kind;
  field.summary_kind = summary_kind;
  field.available = true;
  field.field_name = field_name;
  field.sheet_column_name = sheet_column_name;
  field.column_group = column_group;
  return Append(table, std::move(field));
}

// The functions from here to AddExpenseField only fix the table; AddTranslated does the work.
// table_kind is still the caller's to pass and is not checked against the table.
FieldDescriptor& FieldCatalog::AddActivityField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                                ColumnGroup column_group, ValueType value_type,
                                                FieldTableKind table_kind, SummaryKind summary_kind,
                                                std::wstring_view field_name, std::wstring_view sheet_column_name,
                                                bool available) {
  return AddTranslated(CatalogTable::kActivity, field_id, text_id, title, column_group, value_type, table_kind,
                       summary_kind, field_name, sheet_column_name, available);
}

FieldDescriptor& FieldCatalog::AddProjectField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                               ColumnGroup column_group, ValueType value_type,
                                               FieldTableKind table_kind, SummaryKind summary_kind,
                                               std::wstring_view field_name, std::wstring_view sheet_column_name,
                                               bool available) {
  return AddTranslated(CatalogTable::kProject, field_id, text_id, title, column_group, value_type, table_kind,
                       summary_kind, field_name, sheet_column_name, available);
}

FieldDescriptor& FieldCatalog::AddResourceField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                                ColumnGroup column_group, ValueType value_type,
                                                FieldTableKind table_kind, SummaryKind summary_kind,
                                                std::wstring_view field_name, std::wstring_view sheet_column_name,
                                                bool available) {
  return AddTranslated(CatalogTable::kResource, field_id, text_id, title, column_group, value_type, table_kind,
                       summary_kind, field_name, sheet_column_name, available);
}

FieldDescriptor& FieldCatalog::AddUsageField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                             ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                             SummaryKind summary_kind, std::wstring_view field_name,
                                             std::wstring_view sheet_column_name, bool available) {
  return AddTranslated(CatalogTable::kUsage, field_id, text_id, title, column_group, value_type, table_kind,
                       summary_kind, field_name, sheet_column_name, available);
}

FieldDescriptor& FieldCatalog::AddRoleField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                            ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                            SummaryKind summary_kind, std::wstring_view field_name,
                                            std::wstring_view sheet_column_name) {
  return AddTranslated(CatalogTable::kRole, field_id, text_id, title, column_group, value_type, table_kind,
                       summary_kind, field_name, sheet_column_name, true);
}

FieldDescriptor& FieldCatalog::AddExpenseField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                               ColumnGroup column_group, ValueType value_type,
                                               FieldTableKind table_kind, SummaryKind summary_kind,
                                               std::wstring_view field_name, std::wstring_view sheet_column_name) {
  // Neither flag-clearing function below walks the role or expense table, so fields added to them
  // here start out available and keep the flag through both.
  return AddTranslated(CatalogTable::kExpense, field_id, text_id, title, column_group, value_type, table_kind,
                       summary_kind, field_name, sheet_column_name, true);
}

// For a field whose id is not its code: FindActivityField finds it by field_id,
// ClearP6XmlMissingFlags by field_code.
FieldDescriptor& FieldCatalog::AddActivityFieldWithId(int32_t field_code, int32_t field_id, std::wstring_view title,
                                                      ColumnGroup column_group, ValueType value_type,
                                                      FieldTableKind table_kind, SummaryKind summary_kind,
                                                      std::wstring_view field_name,
                                                      std::wstring_view sheet_column_name) {
  return AddWithCode(CatalogTable::kActivity, field_code, field_id, title, column_group, value_type, table_kind,
                     summary_kind, field_name, sheet_column_name);
}

FieldDescriptor& FieldCatalog::AddAssignmentFieldWithId(int32_t field_code, int32_t field_id, std::wstring_view title,
                                                        ColumnGroup column_group, ValueType value_type,
                                                        FieldTableKind table_kind, SummaryKind summary_kind,
                                                        std::wstring_view field_name,
                                                        std::wstring_view sheet_column_name) {
  return AddWithCode(CatalogTable::kAssignment, field_code, field_id, title, column_group, value_type, table_kind,
                     summary_kind, field_name, sheet_column_name);
}

// ---- Lookups by id ----------------------------------------------------------

const FieldDescriptor* FieldCatalog::FindLinear(CatalogTable table, int32_t field_id) const {
  return FindFirst(Fields(table), [field_id](const FieldDescriptor& field) { return field.field_id == field_id; });
}

// Searches the tables in the order of the enum and returns the first hit, so an id present in two
// tables resolves to the one with the lower CatalogTable value; FindFieldInTable is the way to ask
// for a certain table. A miss costs a scan of each table without an index.
const FieldDescriptor* FieldCatalog::FindField(int32_t field_id) const {
  for (int table = 0; table < kCatalogTableCount; ++table) {
    const auto which = static_cast<CatalogTable>(table);
    const FieldDescriptor* field = which == CatalogTable::kActivity ? FindActivityField(field_id)
                                   : which == CatalogTable::kWBS    ? FindWBSField(field_id)
                                                                    : FindLinear(which, field_id);
    if (field) return field;
  }
  return nullptr;
}

const FieldDescriptor* FieldCatalog::FindFieldInTable(int32_t field_id, FieldTableKind table_kind) const {
  switch (table_kind) {
    case FieldTableKind::kActivity:
      return FindActivityField(field_id);
    case FieldTableKind::kProject:
      return FindProjectField(field_id);
    case FieldTableKind::kWBS:
      return FindWBSField(field_id);
    case FieldTableKind::kResource:
      return FindResourceField(field_id);
    case FieldTableKind::kRelationship:
      // One kind stands for three tables, tried in turn: an id in both the relationship and the
      // predecessor table gives the relationship field.
      if (const FieldDescriptor* field = FindRelationshipField(field_id)) return field;
      if (const FieldDescriptor* field = FindPredecessorField(field_id)) return field;
      return FindSuccessorField(field_id);
    case FieldTableKind::kAssignment:
      return FindAssignmentField(field_id);
    case FieldTableKind::kResourceUsage:
      return FindUsageField(field_id);
    case FieldTableKind::kRole:
      return FindRoleField(field_id);
    case FieldTableKind::kActivityCode:
      return FindActivityCodeField(field_id);
    case FieldTableKind::kStep:
      return FindStepField(field_id);
    case FieldTableKind::kExpense:
      return FindExpenseField(field_id);
  }
  // Reached only with a value outside the cases above; the switch has no default, so a compiler
  // can warn about an enumerator added later.
  return nullptr;
}

// Between an append and the rebuild the table is searched as it stands:
// a lookup never writes, so lookups may run side by side.
const FieldDescriptor* FieldCatalog::FindActivityField(int32_t field_id) const {
  return activity_index_.built() ? activity_index_.Find(field_id) : FindLinear(CatalogTable::kActivity, field_id);
}

const FieldDescriptor* FieldCatalog::FindWBSField(int32_t field_id) const {
  return wbs_index_.built() ? wbs_index_.Find(field_id) : FindLinear(CatalogTable::kWBS, field_id);
}

// This lookup and the ones by id below scan their tables, so the cost grows with the number of
// fields.
const FieldDescriptor* FieldCatalog::FindProjectField(int32_t field_id) const {
  return FindLinear(CatalogTable::kProject, field_id);
}
const FieldDescriptor* FieldCatalog::FindResourceField(int32_t field_id) const {
  return FindLinear(CatalogTable::kResource, field_id);
}
const FieldDescriptor* FieldCatalog::FindRelationshipField(int32_t field_id) const {
  return FindLinear(CatalogTable::kRelationship, field_id);
}
const FieldDescriptor* FieldCatalog::FindPredecessorField(int32_t field_id) const {
  return FindLinear(CatalogTable::kPredecessor, field_id);
}
const FieldDescriptor* FieldCatalog::FindSuccessorField(int32_t field_id) const {
  return FindLinear(CatalogTable::kSuccessor, field_id);
}
const FieldDescriptor* FieldCatalog::FindAssignmentField(int32_t field_id) const {
  return FindLinear(CatalogTable::kAssignment, field_id);
}
const FieldDescriptor* FieldCatalog::FindUsageField(int32_t field_id) const {
  return FindLinear(CatalogTable::kUsage, field_id);
}
const FieldDescriptor* FieldCatalog::FindRoleField(int32_t field_id) const {
  return FindLinear(CatalogTable::kRole, field_id);
}
const FieldDescriptor* FieldCatalog::FindActivityCodeField(int32_t field_id) const {
  return FindLinear(CatalogTable::kActivityCode, field_id);
}
const FieldDescriptor* FieldCatalog::FindStepField(int32_t field_id) const {
  return FindLinear(CatalogTable::kStep, field_id);
}
const FieldDescriptor* FieldCatalog::FindExpenseField(int32_t field_id) const {
  return FindLinear(CatalogTable::kExpense, field_id);
}

// ---- Lookups by P6 name -----------------------------------------------------

const FieldDescriptor* FieldCatalog::FindActivityFieldByName(std::wstring_view name) const {
  return FindByName(Fields(CatalogTable::kActivity), name);
}
const FieldDescriptor* FieldCatalog::FindProjectFieldByName(std::wstring_view name) const {
  return FindByName(Fields(CatalogTable::kProject), name);
}
const FieldDescriptor* FieldCatalog::FindWBSFieldByName(std::wstring_view name) const {
  return FindByName(Fields(CatalogTable::kWBS), name);
}
const FieldDescriptor* FieldCatalog::FindResourceFieldByName(std::wstring_view name) const {
  return FindByName(Fields(CatalogTable::kResource), name);
}
const FieldDescriptor* FieldCatalog::FindPredecessorFieldByName(std::wstring_view name) const {
  return FindAvailableByName(Fields(CatalogTable::kPredecessor), name);
}
const FieldDescriptor* FieldCatalog::FindSuccessorFieldByName(std::wstring_view name) const {
  return FindAvailableByName(Fields(CatalogTable::kSuccessor), name);
}
const FieldDescriptor* FieldCatalog::FindAssignmentFieldByName(std::wstring_view name) const {
  return FindAvailableByName(Fields(CatalogTable::kAssignment), name);
}
const FieldDescriptor* FieldCatalog::FindUsageFieldByName(std::wstring_view name) const {
  return FindAvailableByName(Fields(CatalogTable::kUsage), name);
}
const FieldDescriptor* FieldCatalog::FindRoleFieldByName(std::wstring_view name) const {
  return FindAvailableByName(Fields(CatalogTable::kRole), name);
}
const FieldDescriptor* FieldCatalog::FindExpenseFieldByName(std::wstring_view name) const {
  return FindAvailableByName(Fields(CatalogTable::kExpense), name);
}

// ---- Lookups by title -------------------------------------------------------

const FieldDescriptor* FieldCatalog::FindActivityFieldByTitle(std::wstring_view title) const {
  // Titles come from the translator or from the code that added the field, so what matches depends
  // on the interface language in force when the table was built.
  return FindAvailableByTitle(Fields(CatalogTable::kActivity), title);
}
const FieldDescriptor* FieldCatalog::FindWBSFieldByTitle(std::wstring_view title) const {
  return FindAvailableByTitle(Fields(CatalogTable::kWBS), title);
}
const FieldDescriptor* FieldCatalog::FindResourceFieldByTitle(std::wstring_view title) const {
  return FindAvailableByTitle(Fields(CatalogTable::kResource), title);
}
const FieldDescriptor* FieldCatalog::FindAssignmentFieldByTitle(std::wstring_view title) const {
  return FindAvailableByTitle(Fields(CatalogTable::kAssignment), title);
}
const FieldDescriptor* FieldCatalog::FindExpenseFieldByTitle(std::wstring_view title) const {
  return FindAvailableByTitle(Fields(CatalogTable::kExpense), title);
}

const FieldDescriptor* FieldCatalog::FindProjectFieldByTitle(std::wstring_view title) const {
  return FindFirst(Fields(CatalogTable::kProject),
                   [title](const FieldDescriptor& field) { return MatchProjectFieldTitle(field, title); });
}

// Searches the WBS table like FindWBSFieldByTitle, but with the project code matcher, so the two
// can return different fields for one title.
const FieldDescriptor* FieldCatalog::FindWBSCodeFieldByTitle(std::wstring_view title) const {
  return FindFirst(Fields(CatalogTable::kWBS),
                   [title](const FieldDescriptor& field) { return MatchProjectCodeFieldTitle(field, title); });
}

// ---- Positions and flags ----------------------------------------------------

const FieldDescriptor* FieldCatalog::ProjectFieldAt(size_t position) const {
  // Positions follow the build order with appended fields last; a caller can walk the table from 0
  // until null comes back.
  return At(Fields(CatalogTable::kProject), position);
}

const FieldDescriptor* FieldCatalog::WBSFieldAt(size_t position) const {
  return At(Fields(CatalogTable::kWBS), position);
}

// Turns the flag off in the eight listed tables and leaves usage, role, activity code, step and
// expense alone. Building a table again restores the values of its built-in rows. The indexes need
// no rebuild, because neither ids nor addresses change.
void FieldCatalog::ClearAvailableFlags() {
  for (const CatalogTable table : kFlaggedTables) {
    for (FieldDescriptor& field : TableOf(table)) field.available = false;
  }
}

// Only ever turns flags off, so a field that was already unavailable stays so and a second run
// changes nothing more.
void FieldCatalog::ClearP6XmlMissingFlags() {
  for (const CatalogTable table : kP6XmlTables) {
    for (FieldDescriptor& field : TableOf(table)) {
      // Goes by field_code, not field_id, so a field added with an id of its own is cleared as
      // well when its code is listed. Code 89 with id 5000 is switched off; code 90 with id 89 is
      // not.
      if (std::find(std::begin(kP6XmlMissingCodes), std::end(kP6XmlMissingCodes), field.field_code) !=
          std::end(kP6XmlMissingCodes)) {
        field.available = false;
      }
    }
  }
}

}  // namespace primavera
