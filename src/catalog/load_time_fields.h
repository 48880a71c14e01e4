#pragma once
// The fields a schedule file brings: user-defined fields, activity, project
// and resource codes and financial-period values. The XER, P6 XML and
// spreadsheet readers append them to the document's catalogue behind the
// built-in fields, through the functions here, so that all three number and
// name them alike.
//
// Field ids. Each kind has a block of its own, so that the rest of the
// program can tell the kind from the id alone: user-defined fields
// 1,000,000 + UDF type id, activity codes 2,000,000 + code type id, project
// codes 3,000,000 + code type id, resource codes 4,000,000 + code type id,
// financial-period values 5,000,000 + stored period id + k (k = 0..9 names the
// quantity). Layouts and filters store these ids, so a field whose id would
// leave its block or could not be decoded back is refused rather than given
// an id another field may own: type ids must lie in 1..999,999, and stored
// period ids must be positive multiples of ten (the readers store ten times
// the file's period id) whose ten ids fit in 32 bits.
//
// Every load-time field has text id 0, a title from the file (financial
// periods add a translated quantity name), summary kind none (financial
// periods: total) and is available.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalog/field_catalog.h"
#include "catalog/field_types.h"

namespace primavera {

// Field codes that mark the kind of a load-time field.
inline constexpr int32_t kUserDefinedFieldCode = 2;
inline constexpr int32_t kFinancialPeriodFieldCode = 3;
inline constexpr int32_t kActivityCodeFieldCode = 4;
inline constexpr int32_t kProjectCodeFieldCode = 5;
inline constexpr int32_t kResourceCodeFieldCode = 6;

// Bases of the field-id blocks.
inline constexpr int32_t kUserDefinedFieldBase = 1'000'000;
inline constexpr int32_t kActivityCodeFieldBase = 2'000'000;
inline constexpr int32_t kProjectCodeFieldBase = 3'000'000;
inline constexpr int32_t kResourceCodeFieldBase = 4'000'000;
inline constexpr int32_t kFinancialPeriodFieldBase = 5'000'000;
// The largest UDF or code type id whose field stays inside its block.
inline constexpr int32_t kLargestTypeId = 999'999;

// ---- Field ids ----------------------------------------------------------------

// The field id of a type id, or nullopt when the id is outside 1..999,999.
std::optional<int32_t> UserDefinedFieldId(int64_t udf_type_id);
std::optional<int32_t> ActivityCodeFieldId(int64_t code_type_id);
std::optional<int32_t> ProjectCodeFieldId(int64_t code_type_id);
std::optional<int32_t> ResourceCodeFieldId(int64_t code_type_id);
// The field id of quantity k of a financial period, or nullopt when the stored
// period id is not a positive multiple of ten, k is outside 0..9 or the id
// would not fit in 32 bits.
std::optional<int32_t> FinancialPeriodFieldId(int64_t stored_period_id, int32_t k);

enum class FieldIdKind {
  kNone,     // 0, negative, or exactly a block's base
  kBuiltIn,  // 1..999,999 (whether a field has it is the catalogue's answer)
  kUserDefined,
  kActivityCode,
  kProjectCode,
  kResourceCode,
  kFinancialPeriod,
};

struct DecodedFieldId {
  FieldIdKind kind = FieldIdKind::kNone;
  // The UDF or code type id, or the stored period id; 0 otherwise.
  int32_t type_id = 0;
  // Financial periods only: which quantity (the id's last decimal digit).
  int32_t k = 0;
};

// The kind of a field id and the type or period it names. Ids above 5,000,000
// decode as k = the last decimal digit and stored period id = the id minus
// 5,000,000 minus k.
DecodedFieldId DecodeFieldId(int32_t field_id);

// ---- Names ------------------------------------------------------------------

enum class CodeFieldKind { kActivityCode, kProjectCode, kResourceCode };

// The column key of a code type, its field's P6 name: the prefix
// ("actv_code_", "proj_catg_", "res_code_"), the type name without special
// characters, runs of blanks, "-", "+" and "_" made one "_", A-Z lowered; an
// "x" when the key so far ends in "_" (also when nothing of the name is left);
// for an activity code type of a project (a non-zero project id) "_" and the
// project id; then "_id".
// "Resp. Dept" gives actv_code_resp_dept_id; a type "Area" of project 123
// gives actv_code_area_123_id.
std::wstring MakeCodeFieldName(CodeFieldKind kind, std::wstring_view code_type_name, uint32_t project_id = 0);

// The field name the P6 XML reader gives a UDF type: "user_field_" and the
// type id; empty for id 0.
std::wstring P6XmlUserDefinedFieldName(int64_t udf_type_id);

// The n of a spreadsheet column header "user_field_<n>" (decimal digits only,
// n not 0), or nullopt.
std::optional<int32_t> SpreadsheetUserFieldNumber(std::wstring_view header);

// ---- Fields -----------------------------------------------------------------

// Which reader registers a field; the two name some things differently.
enum class FieldSource { kXer, kP6Xml };

// The table a UDF type's fields go to, by the type's table name, compared
// exactly: "TASK", "PROJWBS", "PROJECT", "RSRC", "TASKRSRC", and from P6 XML
// also "Activity", "WBS", "Project", "Resource", "Resource Assignment".
// nullopt for any other table: such a type gets no field.
std::optional<CatalogTable> UserDefinedFieldTable(FieldSource source, std::wstring_view udf_table_name);

// The value type of a UDF by its logical data type code (0 start date,
// 1 finish date, 2 text, 3 double, 4 money, 5 integer, 6 indicator); any
// other code gives kString.
ValueType UserDefinedFieldValueType(int32_t logical_data_type);

// The column group of an activity code type by its scope code (0 global,
// 1 EPS, 2 project); an unknown scope counts as global.
ColumnGroup ActivityCodeColumnGroup(int32_t scope_code);

// Appends the field of a UDF type: title the label, both names the type's
// field name, except that the XER reader's project fields take
// "project\7C" before the P6 name. Returns nullptr, appending nothing, for
// a table that gets no field or a type id outside 1..999,999.
const FieldDescriptor* AddUserDefinedField(FieldCatalog& catalog, FieldSource source, std::wstring_view udf_table_name,
                                           int64_t udf_type_id, std::wstring_view label,
                                           std::wstring_view udf_field_name, int32_t logical_data_type);

// Appends the activity-code field of a code type (title the type name, both
// names the column key), in the column group of the type's scope; nullptr
// when the type id is out of range.
const FieldDescriptor* AddActivityCodeField(FieldCatalog& catalog, int64_t code_type_id,
                                            std::wstring_view code_type_name, std::wstring_view column_key,
                                            ColumnGroup column_group);

// Appends the three fields of a project code type, to the project, WBS and
// activity tables, each carrying table kind project; the XER reader's P6
// names take "project\7C" before the column key. Returns the project-table
// field, or nullptr (appending nothing) when the type id is out of range.
const FieldDescriptor* AddProjectCodeFields(FieldCatalog& catalog, FieldSource source, int64_t code_type_id,
                                            std::wstring_view code_type_name, std::wstring_view column_key);

// Appends the resource-code field of a code type; nullptr when the type id is
// out of range.
const FieldDescriptor* AddResourceCodeField(FieldCatalog& catalog, int64_t code_type_id,
                                            std::wstring_view code_type_name, std::wstring_view column_key);

// A column "user_field_<n>" of a spreadsheet's TASK sheet (activity table)
// or RSRC sheet (resource table): a text field with the header as both names
// and the caption as title. nullptr when the header is no user-field header,
// n is out of range or the table is neither of the two.
const FieldDescriptor* AddSpreadsheetUserField(FieldCatalog& catalog, CatalogTable table, std::wstring_view header,
                                               std::wstring_view caption);

// A column "actv_code_..." of a spreadsheet's TASK sheet, for the activity
// code type the reader made for it; nullptr when the type id is out of range.
const FieldDescriptor* AddSpreadsheetActivityCodeField(FieldCatalog& catalog, int64_t code_type_id,
                                                       std::wstring_view header, std::wstring_view caption);

// One quantity of a financial period.
struct FinancialPeriodQuantity {
  CatalogTable table;      // activity or assignment
  int32_t k;               // last digit of the field id
  std::wstring_view name;  // P6 name suffix
  ValueType value_type;    // unit or cost
  int32_t text_id;         // second part of the title
};

// The twelve quantities in the order they are appended: ten activity fields
// (k 0 to 5, 9, 6, 7, 8), then two assignment fields (k 0 and 1).
std::span<const FinancialPeriodQuantity> FinancialPeriodQuantities();

// Appends the twelve fields of a financial period: titles "<period name>: "
// and the quantity's translated name; both names "pf_", the stored period id
// without its last digit (the file's id), "_" and the suffix. Returns false,
// appending nothing, when the stored period id is refused.
bool AddFinancialPeriodFields(FieldCatalog& catalog, int64_t stored_period_id, std::wstring_view period_name);

}  // namespace primavera
