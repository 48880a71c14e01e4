#pragma once
// The catalogue of a document's fields: thirteen tables of descriptors, one
// per kind of record, filled with the built-in fields when the catalogue is
// made; the readers then append the fields the loaded file defines and set
// the available flags. Everything else names a field by its field id and
// asks the catalogue for the descriptor.
//
// Lookups never fail loudly: nothing found, a table kind outside 0..10 or a
// position past the end give nullptr. Duplicate field ids are allowed; every
// lookup, indexed or linear, finds the one appended first. No lookup by id
// tests the available flag.
//
// Lifetime: descriptors live in stable storage. A pointer handed out stays
// valid while fields are appended to any table; only rebuilding a table
// (its Build...Table, or BuildTables) destroys that table's descriptors.
// Callers may change a descriptor's flags and texts (through Editable) but
// never its field_id, which the id indexes key on.
//
// Threads: the const lookups never write, so any number may run side by
// side while nothing is appended or rebuilt. The activity and WBS tables keep
// an id index, built with the table and again by their Rebuild...Index (the
// loaders call it once the catalogue is complete); between an append and the
// rebuild their lookups search the table as it stands.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/field_descriptor.h"
#include "catalog/field_types.h"

namespace primavera {

class FieldCatalog {
 public:
  using Table = std::deque<FieldDescriptor>;

  // Builds the thirteen tables with their built-in fields, translating every
  // title once in the current UI language.
  FieldCatalog();
  ~FieldCatalog();
  FieldCatalog(const FieldCatalog&) = delete;
  FieldCatalog& operator=(const FieldCatalog&) = delete;

  // Building. Each builder empties its table (destroying its descriptors,
  // load-time ones included) and appends its built-in rows in build order.
  // BuildTables runs the thirteen in table order.
  void BuildTables();
  void BuildActivityTable();
  void BuildProjectTable();
  void BuildWBSTable();
  void BuildResourceTable();
  void BuildRelationshipTable();
  void BuildPredecessorTable();
  void BuildSuccessorTable();
  void BuildAssignmentTable();
  void BuildUsageTable();
  void BuildRoleTable();
  void BuildActivityCodeTable();
  void BuildStepTable();
  void BuildExpenseTable();

  // Appending. Each appends one descriptor at the end of its table and
  // returns it. The field code is set to the field id; a non-zero text id
  // replaces the given title by its translation.
  FieldDescriptor& AddActivityField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                    ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                    SummaryKind summary_kind, std::wstring_view field_name,
                                    std::wstring_view sheet_column_name, bool available);
  FieldDescriptor& AddProjectField(int32_t field_id, int32_t text_id, std::wstring_view title, ColumnGroup column_group,
                                   ValueType value_type, FieldTableKind table_kind, SummaryKind summary_kind,
                                   std::wstring_view field_name, std::wstring_view sheet_column_name, bool available);
  FieldDescriptor& AddResourceField(int32_t field_id, int32_t text_id, std::wstring_view title,
                                    ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                    SummaryKind summary_kind, std::wstring_view field_name,
                                    std::wstring_view sheet_column_name, bool available);
  FieldDescriptor& AddUsageField(int32_t field_id, int32_t text_id, std::wstring_view title, ColumnGroup column_group,
                                 ValueType value_type, FieldTableKind table_kind, SummaryKind summary_kind,
                                 std::wstring_view field_name, std::wstring_view sheet_column_name, bool available);
  // Role and expense fields are always available.
  FieldDescriptor& AddRoleField(int32_t field_id, int32_t text_id, std::wstring_view title, ColumnGroup column_group,
                                ValueType value_type, FieldTableKind table_kind, SummaryKind summary_kind,
                                std::wstring_view field_name, std::wstring_view sheet_column_name);
  FieldDescriptor& AddExpenseField(int32_t field_id, int32_t text_id, std::wstring_view title, ColumnGroup column_group,
                                   ValueType value_type, FieldTableKind table_kind, SummaryKind summary_kind,
                                   std::wstring_view field_name, std::wstring_view sheet_column_name);
  // A field with its own field code (the financial-period fields): text id 0,
  // the title as given, always available.
  FieldDescriptor& AddActivityFieldWithId(int32_t field_code, int32_t field_id, std::wstring_view title,
                                          ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                          SummaryKind summary_kind, std::wstring_view field_name,
                                          std::wstring_view sheet_column_name);
  FieldDescriptor& AddAssignmentFieldWithId(int32_t field_code, int32_t field_id, std::wstring_view title,
                                            ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                            SummaryKind summary_kind, std::wstring_view field_name,
                                            std::wstring_view sheet_column_name);
  // A copy of a descriptor made by the caller, as it is (the load-time fields
  // of load_time_fields.h).
  FieldDescriptor& AppendField(CatalogTable table, FieldDescriptor field);

  // Lookups by field id. FindField searches the thirteen tables in table
  // order. FindFieldInTable takes the table kind: 4 searches the
  // relationship, predecessor and successor tables in that order, 5 the
  // assignment table only, 6 the usage table; other kinds give nullptr.
  const FieldDescriptor* FindField(int32_t field_id) const;
  const FieldDescriptor* FindFieldInTable(int32_t field_id, FieldTableKind table_kind) const;
  const FieldDescriptor* FindActivityField(int32_t field_id) const;  // through the activity index
  const FieldDescriptor* FindProjectField(int32_t field_id) const;
  const FieldDescriptor* FindWBSField(int32_t field_id) const;  // through the WBS index
  const FieldDescriptor* FindResourceField(int32_t field_id) const;
  const FieldDescriptor* FindRelationshipField(int32_t field_id) const;
  const FieldDescriptor* FindPredecessorField(int32_t field_id) const;
  const FieldDescriptor* FindSuccessorField(int32_t field_id) const;
  const FieldDescriptor* FindAssignmentField(int32_t field_id) const;
  const FieldDescriptor* FindUsageField(int32_t field_id) const;
  const FieldDescriptor* FindRoleField(int32_t field_id) const;
  const FieldDescriptor* FindActivityCodeField(int32_t field_id) const;
  const FieldDescriptor* FindStepField(int32_t field_id) const;
  const FieldDescriptor* FindExpenseField(int32_t field_id) const;

  // Lookups by P6 field name, A-Z folded; an empty name finds nothing.
  // Any field (MatchFieldNameIgnoringCase):
  const FieldDescriptor* FindActivityFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindProjectFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindWBSFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindResourceFieldByName(std::wstring_view name) const;
  // Available fields only (MatchAvailableFieldNameIgnoringCase):
  const FieldDescriptor* FindPredecessorFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindSuccessorFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindAssignmentFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindUsageFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindRoleFieldByName(std::wstring_view name) const;
  const FieldDescriptor* FindExpenseFieldByName(std::wstring_view name) const;

  // Lookups by the whole title, case-sensitive; an empty title finds nothing.
  // Available fields only (MatchAvailableFieldTitle):
  const FieldDescriptor* FindActivityFieldByTitle(std::wstring_view title) const;
  const FieldDescriptor* FindWBSFieldByTitle(std::wstring_view title) const;
  const FieldDescriptor* FindResourceFieldByTitle(std::wstring_view title) const;
  const FieldDescriptor* FindAssignmentFieldByTitle(std::wstring_view title) const;
  const FieldDescriptor* FindExpenseFieldByTitle(std::wstring_view title) const;
  // Available fields and field 395 (MatchProjectFieldTitle).
  const FieldDescriptor* FindProjectFieldByTitle(std::wstring_view title) const;
  // The available project-code field of the WBS table with that title
  // (MatchProjectCodeFieldTitle).
  const FieldDescriptor* FindWBSCodeFieldByTitle(std::wstring_view title) const;

  // Walking a table in its order.
  const Table& Fields(CatalogTable table) const { return tables_[static_cast<size_t>(table)]; }
  size_t ProjectFieldCount() const { return Fields(CatalogTable::kProject).size(); }
  const FieldDescriptor* ProjectFieldAt(size_t position) const;
  size_t WBSFieldCount() const { return Fields(CatalogTable::kWBS).size(); }
  const FieldDescriptor* WBSFieldAt(size_t position) const;

  // Write access to a descriptor found through this catalogue (nullptr stays
  // nullptr); the readers use it to set available flags. The field id must
  // not be changed.
  FieldDescriptor* Editable(const FieldDescriptor* field) { return const_cast<FieldDescriptor*>(field); }

  // Index and availability maintenance.
  void RebuildActivityIndex() { activity_index_.Rebuild(Fields(CatalogTable::kActivity)); }
  void RebuildWBSIndex() { wbs_index_.Rebuild(Fields(CatalogTable::kWBS)); }
  // Clears the flag of every field of the activity, project, WBS, resource,
  // relationship, predecessor, successor and assignment tables; the usage,
  // role, activity-code, step and expense tables keep theirs. The spreadsheet
  // loader calls it before it marks the columns a workbook has.
  void ClearAvailableFlags();
  // Clears the flag of the 33 activity, WBS, project and assignment fields
  // (by field code) that a P6 XML file never carries: free float, added and
  // modified by and date, longest path, float paths, the early and late dates
  // and floats of the project and first three baselines, the WBS summary-data
  // flag and the assignments' remaining late dates and assigned by and date.
  void ClearP6XmlMissingFlags();

 private:
  // Field id -> first descriptor of that id, built when asked.
  class IdIndex {
   public:
    void Rebuild(const Table& table);
    void MarkStale() { built_ = false; }
    bool built() const { return built_; }
    const FieldDescriptor* Find(int32_t field_id) const;

   private:
    std::vector<std::pair<uint32_t, const FieldDescriptor*>> entries_;
    bool built_ = false;
  };

  Table& TableOf(CatalogTable table) { return tables_[static_cast<size_t>(table)]; }
  void BuildTable(CatalogTable table);
  FieldDescriptor& Append(CatalogTable table, FieldDescriptor field);
  FieldDescriptor& AddTranslated(CatalogTable table, int32_t field_id, int32_t text_id, std::wstring_view title,
                                 ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                                 SummaryKind summary_kind, std::wstring_view field_name,
                                 std::wstring_view sheet_column_name, bool available);
  FieldDescriptor& AddWithCode(CatalogTable table, int32_t field_code, int32_t field_id, std::wstring_view title,
                               ColumnGroup column_group, ValueType value_type, FieldTableKind table_kind,
                               SummaryKind summary_kind, std::wstring_view field_name,
                               std::wstring_view sheet_column_name);
  const FieldDescriptor* FindLinear(CatalogTable table, int32_t field_id) const;

  std::array<Table, kCatalogTableCount> tables_;
  IdIndex activity_index_;
  IdIndex wbs_index_;
};

}  // namespace primavera
