#pragma once
// One field of one kind of record: what the rest of the program needs to show,
// parse, summarise and store it. A plain value; a catalogue holds its
// descriptors by value.
//
// Built-in fields have field_code == field_id and a title translated once,
// when the catalogue was built. Fields a file brings (user-defined fields,
// codes, financial periods) carry a field code of 2 to 6 that names their
// kind (load_time_fields.h), text id 0 and a title taken from the file.
//
// P6 field names of values taken from a related record join the related
// table's qualifier and the column name with the three characters backslash,
// 7, C (the escaped vertical bar of P6 layout files): `project\7Cproj_short_name`.
// They are stored and compared in exactly that form; a bare vertical bar in
// its place names no field.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/field_types.h"

namespace primavera {

struct FieldDescriptor {
  // Caption of the field: the text of text_id in the UI language current when
  // the descriptor was made, or the caller's text when text_id is 0.
  std::wstring title;
  // UI text id of the title; 0 for fields added at load time.
  int32_t text_id = 0;
  // Equal to field_id for built-in fields; 2 to 6 for load-time fields.
  int32_t field_code = 0;
  // The key by which the rest of the program names the field.
  int32_t field_id = 0;
  ValueType value_type = ValueType::kBool;
  FieldTableKind table_kind = FieldTableKind::kActivity;
  SummaryKind summary_kind = SummaryKind::kNone;
  // The field has data in the loaded document and may be offered and shown.
  bool available = false;
  // P6 field name (XER column or layout-file name); may be empty.
  std::wstring field_name;
  // Header of the field's column in a P6 spreadsheet export; may be empty.
  std::wstring sheet_column_name;
  ColumnGroup column_group = ColumnGroup::kNone;

  std::wstring GetTitle() const { return title; }
  std::wstring GetFieldName() const { return field_name; }
  std::wstring GetSheetColumnName() const { return sheet_column_name; }

  // The field depends on the project baseline (BL Project): group bands drop
  // their cached summaries of it when the baseline changes. Tests the field
  // code, so load-time fields never qualify.
  bool IsBaselineField() const { return IsBaselineField(field_code); }
  static bool IsBaselineField(int32_t field_code);
  // The WBS field depends on any baseline (BL Project or BL1 to BL3); a WBS
  // row shows only cached summaries of it, never a roll-up.
  bool IsWBSBaselineField() const { return IsWBSBaselineField(field_code); }
  static bool IsWBSBaselineField(int32_t field_code);
};

// The matching rules of the catalogue's lookups, for callers that walk a
// table themselves. An empty key matches no descriptor: a field without a P6
// name, title or sheet column is never found by an empty one.

// P6 names equal when A-Z are folded to a-z (no other character is folded);
// availability is not tested.
bool MatchFieldNameIgnoringCase(const FieldDescriptor& field, std::wstring_view name);
// The same, and the field is available.
bool MatchAvailableFieldNameIgnoringCase(const FieldDescriptor& field, std::wstring_view name);
// The whole title equals exactly, and the field is available.
bool MatchAvailableFieldTitle(const FieldDescriptor& field, std::wstring_view title);
// The whole title equals exactly, and the field is available or is field 395
// ("WBS Categories"), which is built unavailable but must stay findable.
bool MatchProjectFieldTitle(const FieldDescriptor& field, std::wstring_view title);
// A project-code field (field code 5) whose title equals exactly and which is
// available.
bool MatchProjectCodeFieldTitle(const FieldDescriptor& field, std::wstring_view title);
// The sheet column name equals exactly (case-sensitive); availability is not
// tested.
bool MatchSheetColumnName(const FieldDescriptor& field, std::wstring_view sheet_column_name);

}  // namespace primavera
