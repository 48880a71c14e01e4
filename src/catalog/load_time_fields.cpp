/*
 * Turns the user-defined fields, codes and financial periods of a schedule into catalogue field
 * descriptors. The Add functions first map the file's type or period id into the id block of its
 * kind; only with a valid id do they build a descriptor and append it, so a refused id leaves the
 * catalogue as it was. DecodeFieldId goes the other way, from a stored id back to its kind and
 * number. Nothing here keeps state between calls: the ids and names depend on the arguments alone,
 * and the catalogue passed in is what changes.
 */
#include "catalog/load_time_fields.h"

#include <iterator>
#include <limits>

#include "catalog/builtin_fields.h"
#include "values/text_conversions.h"
#include "values/translator.h"

namespace primavera {

namespace {

// "project" and the escaped vertical bar: the join of a project column.
constexpr std::wstring_view kProjectJoin = L"project\\7C";

// The k of a row becomes the last digit of its field id, so it must lie in 0..9 and be unique
// within its table. It does not follow the row's position: the seventh row has k 9. The activity
// and assignment rows with k 0 and 1 get equal ids for the same period and are told apart by their
// table.
constexpr FinancialPeriodQuantity kFinancialPeriodQuantities[] = {
    {CatalogTable::kActivity, 0, L"act_work_qty", ValueType::kUnit, 50693},      // "Actual Labor Units"
    {CatalogTable::kActivity, 1, L"act_work_cost", ValueType::kCost, 57351},     // "Actual Labor Cost"
    {CatalogTable::kActivity, 2, L"act_equip_qty", ValueType::kUnit, 50694},     // "Actual Nonlabor Units"
    {CatalogTable::kActivity, 3, L"act_equip_cost", ValueType::kCost, 57353},    // "Actual Nonlabor Cost"
    {CatalogTable::kActivity, 4, L"act_mat_cost", ValueType::kCost, 57354},      // "Actual Material Cost"
    {CatalogTable::kActivity, 5, L"act_expense_cost", ValueType::kCost, 57355},  // "Actual Expense Cost"
    {CatalogTable::kActivity, 9, L"perfm_work_qty", ValueType::kUnit, 3748},     // "Earned Value Labor Units"
    {CatalogTable::kActivity, 6, L"bcwp", ValueType::kCost, 50767},              // "Earned Value Cost"
    {CatalogTable::kActivity, 7, L"sched_work_qty", ValueType::kUnit, 3747},     // "Planned Value Labor Units"
    {CatalogTable::kActivity, 8, L"bcws", ValueType::kCost, 50766},              // "Planned Value Cost"
    {CatalogTable::kAssignment, 0, L"act_qty", ValueType::kUnit, 57001},         // "Actual Units"
    {CatalogTable::kAssignment, 1, L"act_cost", ValueType::kCost, 50764},        // "Actual Cost"
};

// Adds a type id to the base of its block. Type id 37 in the activity-code block gives 2,000,037,
// while 1,000,000 would land on 3,000,000, the base of the project codes, and is refused.
std::optional<int32_t> BlockFieldId(int32_t base, int64_t type_id) {
  // Tested on the 64-bit value, before the cast below, so that a huge id from a file cannot wrap
  // round into the block.
  if (type_id < 1 || type_id > kLargestTypeId) return std::nullopt;
  return base + static_cast<int32_t>(type_id);
}

// An available load-time field without a summary; the caller sets the rest.
FieldDescriptor LoadTimeField(int32_t field_code, int32_t field_id, std::wstring_view title, ValueType value_type,
                              FieldTableKind table_kind, std::wstring_view field_name,
                              std::wstring_view sheet_column_name, ColumnGroup column_group) {
  FieldDescriptor field;
  field.title = title;
  field.field_code = field_code;
  field.field_id = field_id;
  field.value_type = value_type;
  field.table_kind = table_kind;
  field.available = true;
  // The two names differ only for project fields of the XER reader, where the project join stands
  // before the first; the other callers here pass one text for both.
  field.field_name = field_name;
  field.sheet_column_name = sheet_column_name;
  field.column_group = column_group;
  return field;
}

std::wstring Joined(std::wstring_view join, std::wstring_view name) {
  std::wstring text(join);
  text += name;
  return text;
}

}  // namespace

// ---- Field ids ----------------------------------------------------------------

std::optional<int32_t> UserDefinedFieldId(int64_t udf_type_id) {
  return BlockFieldId(kUserDefinedFieldBase, udf_type_id);
}
std::optional<int32_t> ActivityCodeFieldId(int64_t code_type_id) {
  return BlockFieldId(kActivityCodeFieldBase, code_type_id);
}
std::optional<int32_t> ProjectCodeFieldId(int64_t code_type_id) {
  return BlockFieldId(kProjectCodeFieldBase, code_type_id);
}
std::optional<int32_t> ResourceCodeFieldId(int64_t code_type_id) {
  return BlockFieldId(kResourceCodeFieldBase, code_type_id);
}

std::optional<int32_t> FinancialPeriodFieldId(int64_t stored_period_id, int32_t k) {
  // Not a multiple of ten, the period's ids would run into the next period's
  // and the value side could not read the period back from the id.
  constexpr int64_t kLargestStoredPeriodId = std::numeric_limits<int32_t>::max() - kFinancialPeriodFieldBase - 9;
  // The limit leaves room for the digit 9, so whether a period is accepted does not depend on k.
  // It comes to 2,142,483,638, which makes 2,142,483,630 the largest period taken; with k 9 its id
  // is 2,147,483,639 and still fits.
  if (stored_period_id <= 0 || stored_period_id % 10 != 0 || stored_period_id > kLargestStoredPeriodId) {
    return std::nullopt;
  }
  if (k < 0 || k > 9) return std::nullopt;
  // The sum is worked out in 64 bits and the checks above make the cast lossless. Period 1230 with
  // k 4 gives 5,001,234.
  return static_cast<int32_t>(kFinancialPeriodFieldBase + stored_period_id + k);
}

DecodedFieldId DecodeFieldId(int32_t field_id) {
  // Must come before the block arithmetic, because period ids run far beyond 5,999,999 and a
  // division by a million would not recognise them. The base is itself a multiple of ten, so the
  // last digit of the whole id is k: 5,001,234 gives k 4 and period 1230.
  if (field_id > kFinancialPeriodFieldBase) {
    const int32_t k = field_id % 10;
    return {FieldIdKind::kFinancialPeriod, field_id - kFinancialPeriodFieldBase - k, k};
  }
  if (field_id <= 0) return {};
  if (field_id < kUserDefinedFieldBase) return {FieldIdKind::kBuiltIn, 0, 0};
  static constexpr FieldIdKind kBlocks[] = {FieldIdKind::kUserDefined, FieldIdKind::kActivityCode,
                                            FieldIdKind::kProjectCode, FieldIdKind::kResourceCode};
  const int32_t block = field_id / kUserDefinedFieldBase;  // 1..5: the bases are its multiples
  // 2,000,037 gives block 2 and type id 37, the reverse of BlockFieldId.
  const int32_t type_id = field_id % kUserDefinedFieldBase;
  if (type_id == 0 || block > 4) return {};  // a base itself, or 5,000,000
  return {kBlocks[block - 1], type_id, 0};
}

// ---- Names ------------------------------------------------------------------

std::wstring MakeCodeFieldName(CodeFieldKind kind, std::wstring_view code_type_name, uint32_t project_id) {
  // A kind other than the first two takes the resource prefix, so a new kind needs its own branch
  // here.
  std::wstring key = kind == CodeFieldKind::kActivityCode  ? L"actv_code_"
                     : kind == CodeFieldKind::kProjectCode ? L"proj_catg_"
                                                           : L"res_code_";
  // Only A-Z are lowered, by arithmetic and not by the locale, so the key comes out the same on
  // every machine. Other letters pass through this loop with their case unchanged.
  for (wchar_t c : MakeIdentifierText(RemoveSpecialCharacters(code_type_name))) {
    key.push_back(c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c);
  }
  // Tested on the whole key, so a name with nothing left still gets a
  // letter between the prefix and what follows.
  if (key.back() == L'_') key.push_back(L'x');
  // Comes after the "x" test, so an activity code of project 123 with nothing left of its name
  // gives actv_code_x_123_id. For project and resource codes the project id is ignored.
  if (kind == CodeFieldKind::kActivityCode && project_id != 0) {
    key.push_back(L'_');
    key += std::to_wstring(project_id);
  }
  key += L"_id";
  return key;
}

// For ids 1 to 999,999 this text is what SpreadsheetUserFieldNumber reads back.
std::wstring P6XmlUserDefinedFieldName(int64_t udf_type_id) {
  if (udf_type_id == 0) return std::wstring();
  return L"user_field_" + std::to_wstring(udf_type_id);
}

std::optional<int32_t> SpreadsheetUserFieldNumber(std::wstring_view header) {
  constexpr std::wstring_view kPrefix = L"user_field_";
  if (!header.starts_with(kPrefix) || header.size() == kPrefix.size()) return std::nullopt;
  int64_t n = 0;
  for (const wchar_t c : header.substr(kPrefix.size())) {
    if (c < L'0' || c > L'9') return std::nullopt;
    n = n * 10 + (c - L'0');
    if (n > kLargestTypeId) return std::nullopt;  // also keeps long digit runs from overflowing
  }
  // Leading zeros are accepted, so user_field_007 and user_field_7 both give 7, while
  // user_field_000 ends here.
  if (n == 0) return std::nullopt;
  return static_cast<int32_t>(n);
}

// ---- Fields -----------------------------------------------------------------

std::optional<CatalogTable> UserDefinedFieldTable(FieldSource source, std::wstring_view udf_table_name) {
  struct TableName {
    std::wstring_view xer;
    std::wstring_view p6_xml;
    CatalogTable table;
  };
  static constexpr TableName kTables[] = {
      {L"TASK", L"Activity", CatalogTable::kActivity},
      {L"PROJWBS", L"WBS", CatalogTable::kWBS},
      {L"PROJECT", L"Project", CatalogTable::kProject},
      {L"RSRC", L"Resource", CatalogTable::kResource},
      {L"TASKRSRC", L"Resource Assignment", CatalogTable::kAssignment},
  };
  for (const TableName& name : kTables) {
    if (udf_table_name == name.xer) return name.table;
    // The English names count only for P6 XML; the short names in the first column are accepted
    // from both sources.
    if (source == FieldSource::kP6Xml && udf_table_name == name.p6_xml) return name.table;
  }
  return std::nullopt;
}

// Code 2, text, has no case of its own and reaches the default. Start and finish dates become the
// same value type, so the field no longer tells which of the two it was.
ValueType UserDefinedFieldValueType(int32_t logical_data_type) {
  switch (logical_data_type) {
    case 0:  // FT_START_DATE
    case 1:  // FT_END_DATE
      return ValueType::kDate;
    case 3:  // FT_FLOAT_2_DECIMALS
      return ValueType::kDouble;
    case 4:  // FT_MONEY
      return ValueType::kCost;
    case 5:  // FT_INT
      return ValueType::kInt;
    case 6:  // FT_STATICTYPE
      return ValueType::kIndicator;
    default:  // FT_TEXT and anything else
      return ValueType::kString;
  }
}

ColumnGroup ActivityCodeColumnGroup(int32_t scope_code) {
  switch (scope_code) {
    case 1:
      return ColumnGroup::kActivityCodesEps;
    case 2:
      return ColumnGroup::kActivityCodesProject;
    default:
      return ColumnGroup::kActivityCodesGlobal;
  }
}

const FieldDescriptor* AddUserDefinedField(FieldCatalog& catalog, FieldSource source, std::wstring_view udf_table_name,
                                           int64_t udf_type_id, std::wstring_view label,
                                           std::wstring_view udf_field_name, int32_t logical_data_type) {
  const std::optional<CatalogTable> table = UserDefinedFieldTable(source, udf_table_name);
  const std::optional<int32_t> field_id = UserDefinedFieldId(udf_type_id);
  // Both results are needed before anything is built, so a failure of either leaves the catalogue
  // untouched.
  if (!table || !field_id) return nullptr;
  // With the join, a field name user_field_12 becomes project\7Cuser_field_12, while the sheet
  // column name stays user_field_12.
  const bool joined = source == FieldSource::kXer && *table == CatalogTable::kProject;
  const std::wstring field_name = joined ? Joined(kProjectJoin, udf_field_name) : std::wstring(udf_field_name);
  return &catalog.AppendField(
      *table, LoadTimeField(kUserDefinedFieldCode, *field_id, label, UserDefinedFieldValueType(logical_data_type),
                            BuiltinTableKind(*table), field_name, udf_field_name, ColumnGroup::kUserDefined));
}

// The column group is left to the caller because the spreadsheet path passes the plain
// kActivityCodes where a scope would give one of the other groups.
const FieldDescriptor* AddActivityCodeField(FieldCatalog& catalog, int64_t code_type_id,
                                            std::wstring_view code_type_name, std::wstring_view column_key,
                                            ColumnGroup column_group) {
  const std::optional<int32_t> field_id = ActivityCodeFieldId(code_type_id);
  if (!field_id) return nullptr;
  return &catalog.AppendField(CatalogTable::kActivity,
                              LoadTimeField(kActivityCodeFieldCode, *field_id, code_type_name, ValueType::kString,
                                            FieldTableKind::kActivity, column_key, column_key, column_group));
}

const FieldDescriptor* AddProjectCodeFields(FieldCatalog& catalog, FieldSource source, int64_t code_type_id,
                                            std::wstring_view code_type_name, std::wstring_view column_key) {
  const std::optional<int32_t> field_id = ProjectCodeFieldId(code_type_id);
  if (!field_id) return nullptr;
  const std::wstring field_name =
      source == FieldSource::kXer ? Joined(kProjectJoin, column_key) : std::wstring(column_key);
  // The WBS and activity tables offer the code of the row's project, so all
  // three carry the project kind.
  const FieldDescriptor field =
      LoadTimeField(kProjectCodeFieldCode, *field_id, code_type_name, ValueType::kString, FieldTableKind::kProject,
                    field_name, column_key, ColumnGroup::kProjectCodes);
  // This reference is returned after two more appends, so the catalogue must keep the project
  // table's descriptors in place while the WBS and activity tables grow.
  const FieldDescriptor& project_field = catalog.AppendField(CatalogTable::kProject, field);
  catalog.AppendField(CatalogTable::kWBS, field);
  catalog.AppendField(CatalogTable::kActivity, field);
  return &project_field;
}

const FieldDescriptor* AddResourceCodeField(FieldCatalog& catalog, int64_t code_type_id,
                                            std::wstring_view code_type_name, std::wstring_view column_key) {
  const std::optional<int32_t> field_id = ResourceCodeFieldId(code_type_id);
  if (!field_id) return nullptr;
  return &catalog.AppendField(
      CatalogTable::kResource,
      LoadTimeField(kResourceCodeFieldCode, *field_id, code_type_name, ValueType::kString, FieldTableKind::kResource,
                    column_key, column_key, ColumnGroup::kResourceCodes));
}

const FieldDescriptor* AddSpreadsheetUserField(FieldCatalog& catalog, CatalogTable table, std::wstring_view header,
                                               std::wstring_view caption) {
  if (table != CatalogTable::kActivity && table != CatalogTable::kResource) return nullptr;
  // The number is already limited to 1..999,999, so adding it to the base below stays inside the
  // block without a call to UserDefinedFieldId.
  const std::optional<int32_t> n = SpreadsheetUserFieldNumber(header);
  if (!n) return nullptr;
  return &catalog.AppendField(
      table, LoadTimeField(kUserDefinedFieldCode, kUserDefinedFieldBase + *n, caption, ValueType::kString,
                           BuiltinTableKind(table), header, header, ColumnGroup::kUserDefined));
}

// The sheet's header serves as the column key as it stands; it is not built anew with
// MakeCodeFieldName.
const FieldDescriptor* AddSpreadsheetActivityCodeField(FieldCatalog& catalog, int64_t code_type_id,
                                                       std::wstring_view header, std::wstring_view caption) {
  return AddActivityCodeField(catalog, code_type_id, caption, header, ColumnGroup::kActivityCodes);
}

std::span<const FinancialPeriodQuantity> FinancialPeriodQuantities() { return kFinancialPeriodQuantities; }

bool AddFinancialPeriodFields(FieldCatalog& catalog, int64_t stored_period_id, std::wstring_view period_name) {
  // Asking for k 9, the largest digit, settles the period for all ten digits. The untested
  // dereference in the loop relies on this and on the table keeping its k in 0..9.
  if (!FinancialPeriodFieldId(stored_period_id, 9)) return false;
  // Stored period 1230 gives the stem pf_123_ and so names such as pf_123_act_work_qty.
  const std::wstring stem = L"pf_" + std::to_wstring(stored_period_id / 10) + L"_";
  std::wstring title_prefix(period_name);
  title_prefix += L": ";
  for (const FinancialPeriodQuantity& quantity : kFinancialPeriodQuantities) {
    const int32_t field_id = *FinancialPeriodFieldId(stored_period_id, quantity.k);
    const std::wstring title = title_prefix + GetText(quantity.text_id);
    const std::wstring name = stem + std::wstring(quantity.name);
    const FieldTableKind kind = BuiltinTableKind(quantity.table);
    // The quantity table names only the activity and assignment tables. A row for a third table
    // would end up among the assignment fields, so it would need a branch of its own.
    if (quantity.table == CatalogTable::kActivity) {
      catalog.AddActivityFieldWithId(kFinancialPeriodFieldCode, field_id, title, ColumnGroup::kFinancialPeriodValue,
                                     quantity.value_type, kind, SummaryKind::kTotal, name, name);
    } else {
      catalog.AddAssignmentFieldWithId(kFinancialPeriodFieldCode, field_id, title, ColumnGroup::kFinancialPeriodValue,
                                       quantity.value_type, kind, SummaryKind::kTotal, name, name);
    }
  }
  return true;
}

}  // namespace primavera
