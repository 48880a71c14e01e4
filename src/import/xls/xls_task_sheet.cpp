// The TASK sheet: one activity per data row, and from its columns the WBS
// tree, the user-defined fields and the activity codes.

#include <unordered_map>

#include "catalog/field_catalog.h"
#include "catalog/load_time_fields.h"
#include "import/xls/xls_reader.h"
#include "model/document.h"
#include "model/records.h"
#include "values/number_text.h"

namespace primavera::document {

namespace {

using model::ActivityRecord;
// A function pointer is used because a member pointer could not reach a field behind slot.edit().
// The lambdas in the tables capture nothing, so they convert to it.
template <typename T>
using ActivityField = T& (*)(ActivityRecord&);

// Pairs a column header with the way to reach its field in an activity. The tables below hold one
// value type each, so a lookup also settles how the cell is to be converted.
template <typename T>
struct NamedField {
  std::string_view name;
  ActivityField<T> field;
};

// The header text is made from the member name itself, so renaming a member also changes the
// column header it answers to.
#define PLAIN(T, member) NamedField<T>{#member, [](ActivityRecord& a) -> T& { return a.member; }}
// For fields inside a baseline, where header and member names differ. edit() is called when the
// accessor runs, so a baseline is opened for editing only when a cell is stored in it.
#define SLOT(T, name, slot, member) NamedField<T>{name, [](ActivityRecord& a) -> T& { return a.slot.edit().member; }}

const NamedField<s_bool> kFlagColumns[] = {
    PLAIN(s_bool, rev_fdbk_flag),    PLAIN(s_bool, lock_plan_flag), PLAIN(s_bool, auto_compute_act_flag),
    PLAIN(s_bool, driving_path_flag), PLAIN(s_bool, critical_flag),
};

// Headers with base_ and var_ lead to project_baseline, those with primary_base_ and var_primary_
// to primary_baseline. Both slots use the same member names: "base_cost" and "primary_base_cost"
// each end at base_cost, in different slots.
const NamedField<s_cost> kCostColumns[] = {
    PLAIN(s_cost, act_work_cost), PLAIN(s_cost, act_equip_cost), PLAIN(s_cost, act_mat_cost),
    PLAIN(s_cost, act_expense_cost), PLAIN(s_cost, act_cost), PLAIN(s_cost, act_this_per_work_cost),
    PLAIN(s_cost, act_this_per_mat_cost), PLAIN(s_cost, act_this_per_equip_cost), PLAIN(s_cost, total_expense_cost),
    PLAIN(s_cost, total_work_cost), PLAIN(s_cost, total_mat_cost), PLAIN(s_cost, total_equip_cost),
    PLAIN(s_cost, total_cost),
    SLOT(s_cost, "base_expense_cost", project_baseline, base_expense_cost),
    SLOT(s_cost, "base_work_cost", project_baseline, base_work_cost),
    SLOT(s_cost, "base_mat_cost", project_baseline, base_mat_cost),
    SLOT(s_cost, "base_equip_cost", project_baseline, base_equip_cost),
    SLOT(s_cost, "base_cost", project_baseline, base_cost),
    SLOT(s_cost, "primary_base_expense_cost", primary_baseline, base_expense_cost),
    SLOT(s_cost, "primary_base_work_cost", primary_baseline, base_work_cost),
    SLOT(s_cost, "primary_base_mat_cost", primary_baseline, base_mat_cost),
    SLOT(s_cost, "primary_base_equip_cost", primary_baseline, base_equip_cost),
    SLOT(s_cost, "primary_base_cost", primary_baseline, base_cost),
    PLAIN(s_cost, target_expense_cost), PLAIN(s_cost, target_work_cost), PLAIN(s_cost, target_mat_cost),
    PLAIN(s_cost, target_equip_cost), PLAIN(s_cost, target_cost), PLAIN(s_cost, remain_expense_cost),
    PLAIN(s_cost, remain_work_cost), PLAIN(s_cost, remain_mat_cost), PLAIN(s_cost, remain_equip_cost),
    PLAIN(s_cost, remain_cost),
    SLOT(s_cost, "var_expense_cost", project_baseline, var_expense_cost),
    SLOT(s_cost, "var_work_cost", project_baseline, var_work_cost),
    SLOT(s_cost, "var_mat_cost", project_baseline, var_mat_cost),
    SLOT(s_cost, "var_equip_cost", project_baseline, var_equip_cost),
    SLOT(s_cost, "var_cost", project_baseline, var_cost),
    SLOT(s_cost, "var_primary_expense_cost", primary_baseline, var_expense_cost),
    SLOT(s_cost, "var_primary_work_cost", primary_baseline, var_work_cost),
    SLOT(s_cost, "var_primary_mat_cost", primary_baseline, var_mat_cost),
    SLOT(s_cost, "var_primary_equip_cost", primary_baseline, var_equip_cost),
    SLOT(s_cost, "var_primary_cost", primary_baseline, var_cost),
    PLAIN(s_cost, bcwp), PLAIN(s_cost, bcws), PLAIN(s_cost, av), PLAIN(s_cost, acwp), PLAIN(s_cost, bac),
    PLAIN(s_cost, cv), PLAIN(s_cost, eac), PLAIN(s_cost, etc), PLAIN(s_cost, sv), PLAIN(s_cost, vac),
};

// Cells of these columns are multiplied by load.unit_hours when they are stored, so a field that
// is not a quantity in that unit does not belong here.
const NamedField<s_unit> kQuantityColumns[] = {
    PLAIN(s_unit, act_work_qty), PLAIN(s_unit, act_equip_qty), PLAIN(s_unit, act_this_per_work_qty),
    PLAIN(s_unit, act_this_per_equip_qty), PLAIN(s_unit, remain_work_qty), PLAIN(s_unit, remain_equip_qty),
    PLAIN(s_unit, target_work_qty), PLAIN(s_unit, target_equip_qty), PLAIN(s_unit, total_work_qty),
    PLAIN(s_unit, total_equip_qty),
    SLOT(s_unit, "base_work_qty", project_baseline, base_work_qty),
    SLOT(s_unit, "base_equip_qty", project_baseline, base_equip_qty),
    SLOT(s_unit, "primary_base_work_qty", primary_baseline, base_work_qty),
    SLOT(s_unit, "primary_base_equip_qty", primary_baseline, base_equip_qty),
    SLOT(s_unit, "var_work_qty", project_baseline, var_work_qty),
    SLOT(s_unit, "var_equip_qty", project_baseline, var_equip_qty),
    SLOT(s_unit, "var_primary_work_qty", primary_baseline, var_work_qty),
    SLOT(s_unit, "var_primary_equip_qty", primary_baseline, var_equip_qty),
    PLAIN(s_unit, sched_work_qty), PLAIN(s_unit, perfm_work_qty),
};

// The only table that reaches the secondary and tertiary baselines, and there only their start and
// end dates.
const NamedField<s_date> kDateColumns[] = {
    PLAIN(s_date, act_start_date), PLAIN(s_date, act_end_date), PLAIN(s_date, early_start_date),
    PLAIN(s_date, early_end_date), PLAIN(s_date, late_start_date), PLAIN(s_date, late_end_date),
    PLAIN(s_date, expect_end_date), PLAIN(s_date, external_early_start_date), PLAIN(s_date, external_late_end_date),
    PLAIN(s_date, start_date), PLAIN(s_date, end_date), PLAIN(s_date, target_start_date),
    PLAIN(s_date, target_end_date), PLAIN(s_date, cstr_date), PLAIN(s_date, cstr_date2), PLAIN(s_date, restart_date),
    PLAIN(s_date, reend_date), PLAIN(s_date, rem_late_start_date), PLAIN(s_date, rem_late_end_date),
    PLAIN(s_date, suspend_date), PLAIN(s_date, resume_date), PLAIN(s_date, create_date), PLAIN(s_date, update_date),
    SLOT(s_date, "base_start_date", project_baseline, base_start_date),
    SLOT(s_date, "base_end_date", project_baseline, base_end_date),
    SLOT(s_date, "primary_base_start_date", primary_baseline, base_start_date),
    SLOT(s_date, "primary_base_end_date", primary_baseline, base_end_date),
    SLOT(s_date, "secondary_base_start_date", secondary_baseline, base_start_date),
    SLOT(s_date, "secondary_base_end_date", secondary_baseline, base_end_date),
    SLOT(s_date, "tertiary_base_start_date", tertiary_baseline, base_start_date),
    SLOT(s_date, "tertiary_base_end_date", tertiary_baseline, base_end_date),
};

// Cells of these columns are multiplied by load.duration_hours, not by the factor used for
// quantities.
const NamedField<s_dur> kDurationColumns[] = {
    PLAIN(s_dur, total_float_hr_cnt), PLAIN(s_dur, free_float_hr_cnt), PLAIN(s_dur, remain_float_hr_cnt),
    PLAIN(s_dur, act_drtn_hr_cnt), PLAIN(s_dur, total_drtn_hr_cnt), PLAIN(s_dur, target_drtn_hr_cnt),
    PLAIN(s_dur, remain_drtn_hr_cnt),
    SLOT(s_dur, "base_drtn_hr_cnt", project_baseline, base_drtn_hr_cnt),
    SLOT(s_dur, "primary_base_drtn_hr_cnt", primary_baseline, base_drtn_hr_cnt),
    SLOT(s_dur, "var_drtn_hr_cnt", project_baseline, var_drtn_hr_cnt),
    SLOT(s_dur, "var_start_date_drtn_hr_cnt", project_baseline, var_start_date_drtn_hr_cnt),
    SLOT(s_dur, "var_end_date_drtn_hr_cnt", project_baseline, var_end_date_drtn_hr_cnt),
    SLOT(s_dur, "var_primary_drtn_hr_cnt", primary_baseline, var_drtn_hr_cnt),
    SLOT(s_dur, "var_primary_start_date_drtn_hr_cnt", primary_baseline, var_start_date_drtn_hr_cnt),
    SLOT(s_dur, "var_primary_end_date_drtn_hr_cnt", primary_baseline, var_end_date_drtn_hr_cnt),
};

// The last entry is written out in full because its header, calc_phys_complete_pct, differs from
// its member, phys_complete_pct, which PLAIN cannot express.
const NamedField<s_percent> kPercentColumns[] = {
    PLAIN(s_percent, complete_pct), PLAIN(s_percent, cost_complete_pct), PLAIN(s_percent, act_pct_spent),
    PLAIN(s_percent, drtn_complete_pct), PLAIN(s_percent, drtn_pct_spent), PLAIN(s_percent, expense_complete_pct),
    PLAIN(s_percent, work_cost_complete_pct), PLAIN(s_percent, work_complete_pct),
    PLAIN(s_percent, mat_cost_complete_pct), PLAIN(s_percent, equip_cost_complete_pct),
    PLAIN(s_percent, equip_complete_pct), PLAIN(s_percent, perfm_complete_pct),
    PLAIN(s_percent, sched_complete_pct), PLAIN(s_percent, effort_complete_pct),
    NamedField<s_percent>{"calc_phys_complete_pct", [](ActivityRecord& a) -> s_percent& { return a.phys_complete_pct; }},
};

// Searched only for columns whose catalogue type is none of the six that ResolveTaskColumn handles
// first.
const NamedField<s_string> kTextColumns[] = {
    PLAIN(s_string, task_code), PLAIN(s_string, task_name), PLAIN(s_string, update_user),
    PLAIN(s_string, create_user),
};

#undef PLAIN
#undef SLOT

// The enumerations of the general columns.
enum class General {
  kTaskId,
  kRowCount,
  kCompletePctType,
  kTaskType,
  kDurationType,
  kStatusCode,
  kConstraintType,
  kConstraintType2,
  kPriorityType,
  kText,
};

struct GeneralColumn {
  std::string_view name;
  General kind;
};

// Columns that need a conversion of their own: ids, the row count and the enumerations. They are
// told apart by name because the catalogue's value type does not separate them.
constexpr GeneralColumn kGeneralColumns[] = {
    {"task_id", General::kTaskId},           {"row_count", General::kRowCount},
    {"complete_pct_type", General::kCompletePctType}, {"task_type", General::kTaskType},
    {"duration_type", General::kDurationType}, {"status_code", General::kStatusCode},
    {"cstr_type", General::kConstraintType}, {"cstr_type2", General::kConstraintType2},
    {"priority_type", General::kPriorityType},
};

// Taking the array by reference lets the compiler deduce its length. The result points into a
// table that lives as long as the program, so a TaskColumn may keep it; null means that the header
// is not in this table.
template <typename T, size_t N>
const NamedField<T>* FindNamed(const NamedField<T> (&table)[N], std::string_view name) {
  for (const NamedField<T>& entry : table)
    if (entry.name == name) return &entry;
  return nullptr;
}

// What one column of the sheet does with its cells, decided once from its
// header and the value type the catalogue gives it.
struct TaskColumn {
  // field has lost its type, and kind is the only record of which NamedField it points to. The two
  // must be set together, because the row loop casts field back according to kind and a mismatch
  // would be undefined behaviour.
  enum Kind { kSkip, kFlag, kCost, kQuantity, kDate, kDuration, kPercent, kGeneral, kText, kUserField, kCode, kProjectShortName };
  Kind kind = kSkip;
  const void* field = nullptr;  // the NamedField of the kind
  General general = General::kTaskId;
  model::UDFTypeRecord* udf_type = nullptr;
  model::ActivityCodeTypeRecord* code_type = nullptr;
};

template <typename Enum>
void SetEnum(Enum& target, std::string_view text) {
  // Only the code is taken from the parsed value, so anything else the target holds stays as it
  // was. The field counts as present afterwards, even for an empty cell.
  target.code = Enum(WidenXlsText(text)).code;
  target.is_null = false;
}

// Names of derived project, WBS and assignment fields a present TASK column
// makes meaningful.
void RecordDerivedPresence(XlsLoad& load, std::string_view header) {
  struct Derived {
    std::string_view column;
    std::string_view project_and_wbs;
    std::string_view assignment;
  };
  // An empty last entry means that there is no assignment name to record. For example,
  // "start_date" records _start_date for project and WBS and task__start_date for assignments,
  // while "act_start_date" records only the first two.
  static constexpr Derived kDerived[] = {
      {"act_start_date", "_act_start_date", ""},
      {"act_end_date", "_act_end_date", ""},
      {"start_date", "_start_date", "task__start_date"},
      {"end_date", "_end_date", "task__end_date"},
      {"act_work_qty", "_act_work_qty", ""},
      {"act_equip_qty", "_act_equip_qty", ""},
      {"act_this_per_work_qty", "_act_this_per_work_qty", ""},
      {"act_this_per_equip_qty", "_act_this_per_equip_qty", ""},
      {"remain_work_qty", "_remain_work_qty", ""},
      {"remain_equip_qty", "_remain_equip_qty", ""},
  };
  // One status column makes three counters meaningful, which does not fit the table's one name per
  // column, so it is handled apart and returns early.
  if (header == "status_code") {
    for (const std::string_view name : {"_complete_cnt", "_active_cnt", "_notstarted_cnt"}) {
      load.Record(XlsTable::kProject, name);
      load.Record(XlsTable::kWBS, name);
    }
    return;
  }
  for (const Derived& d : kDerived)
    if (d.column == header) {
      load.Record(XlsTable::kProject, d.project_and_wbs);
      load.Record(XlsTable::kWBS, d.project_and_wbs);
      if (!d.assignment.empty()) load.Record(XlsTable::kAssignment, d.assignment);
    }
}

// The catalogue's value type picks the table to search. A column of one of the six typed kinds
// returns at once, found or not, so a typed column missing from its table stays at kSkip and never
// reaches the name tests below.
TaskColumn ResolveTaskColumn(XlsLoad& load, const std::string& header) {
  TaskColumn column;
  const FieldDescriptor* field = load.FieldOfColumn(XlsTable::kActivity, header);
  // A header unknown to the catalogue is treated as an integer, which sends it to the name tests,
  // where user fields, activity codes and the project short name can still claim it.
  const ValueType type = field ? field->value_type : ValueType::kInt;
  // Sets kind and field together or neither, so a failed lookup leaves the column at kSkip.
  auto typed = [&](TaskColumn::Kind kind, const void* named) {
    if (named) {
      column.kind = kind;
      column.field = named;
    }
  };
  switch (type) {
    case ValueType::kBool:
      typed(TaskColumn::kFlag, FindNamed(kFlagColumns, header));
      return column;
    case ValueType::kCost:
      typed(TaskColumn::kCost, FindNamed(kCostColumns, header));
      return column;
    case ValueType::kUnit:
      typed(TaskColumn::kQuantity, FindNamed(kQuantityColumns, header));
      return column;
    case ValueType::kDate:
      typed(TaskColumn::kDate, FindNamed(kDateColumns, header));
      return column;
    case ValueType::kDuration:
      typed(TaskColumn::kDuration, FindNamed(kDurationColumns, header));
      return column;
    case ValueType::kPercent:
      typed(TaskColumn::kPercent, FindNamed(kPercentColumns, header));
      return column;
    default:
      break;
  }
  for (const GeneralColumn& general : kGeneralColumns)
    if (general.name == header) {
      column.kind = TaskColumn::kGeneral;
      column.general = general.kind;
      return column;
    }
  if (const auto* text = FindNamed(kTextColumns, header)) {
    column.kind = TaskColumn::kText;
    column.field = text;
    return column;
  }
  if (const auto number = SpreadsheetUserFieldNumber(WidenXlsText(header))) {
    // The type is only looked up here, not made: RegisterXlsTaskUserFieldsAndCodes has to run
    // first, or the column is skipped.
    if ((column.udf_type = FindXlsUDFType(load.document, L"TASK", *number))) column.kind = TaskColumn::kUserField;
    return column;
  }
  // The prefix is 10 characters long, so a length of 11 demands at least one character after it
  // and a bare "actv_code_" is refused.
  if (header.size() >= 11 && header.starts_with("actv_code_")) {
    // The key is the header text, which RegisterXlsTaskUserFieldsAndCodes stores as column_key.
    // Without a registered type the column is skipped.
    if ((column.code_type = load.document.FindActivityCodeTypeByKey(WidenXlsText(header))))
      column.kind = TaskColumn::kCode;
    return column;
  }
  if (header == "project__proj_short_name") column.kind = TaskColumn::kProjectShortName;
  return column;
}

using CodeValues = std::unordered_map<std::string, model::ActivityCodeRecord*>;

}  // namespace

// Has to run before ReadXlsTaskActivities, which looks up the user-field and code types made here
// and reads the code values collected in load. Fewer than two rows means that the header or title
// row is absent, and nothing is registered.
bool RegisterXlsTaskUserFieldsAndCodes(XlsLoad& load, const XlsSheet& sheet) {
  if (sheet.row_count < 2) return false;
  Document& document = load.document;
  XlsCellScratch scratch;
  for (const XlsColumn& column : sheet.columns) {
    const std::string header = column.GetHeaderName();
    const std::wstring wide_header = WidenXlsText(header);
    if (const auto number = SpreadsheetUserFieldNumber(wide_header)) {
      // The document type is made only when the catalogue has taken the field, so the two stay in
      // step.
      if (AddSpreadsheetUserField(load.catalog, CatalogTable::kActivity, wide_header, WidenXlsText(column.title)))
        CreateXlsUDFType(document, L"TASK", *number);
    }
    if (header.size() >= 11 && header.starts_with("actv_code_")) {
      model::ActivityCodeTypeRecord* type = document.CreateActivityCodeType();
      // The number is the size of the list after the create call, so the order of these two
      // statements matters. It serves both as the type's id and as its number in the catalogue.
      const uint32_t k = static_cast<uint32_t>(document.actvtype_list.size());
      type->actv_code_type_id = s_unsigned_long(k);
      type->actv_code_type = s_string(WidenXlsText(column.title));
      type->column_key = s_string(wide_header);
      type->proj_id = s_unsigned_long(1);
      AddSpreadsheetActivityCodeField(load.catalog, k, wide_header, type->actv_code_type.text);
      // Keyed by the type record, so equal texts in two code columns remain separate codes.
      CodeValues& values = load.code_values[type];
      for (const uint32_t r : sheet.DataRows()) {
        const std::string_view cell = column.CellText(r, scratch);
        // The slot is claimed with null first, so one lookup both detects a repeat and reserves
        // the place. Cells "A", "B", "A" make two codes, and the third cell is passed over. An
        // empty cell is not filtered out and counts as a text of its own.
        auto [it, added] = values.try_emplace(std::string(cell), nullptr);
        if (!added) continue;
        model::ActivityCodeRecord* code = document.CreateActivityCode();
        code->actv_code_id = s_unsigned_long(static_cast<uint32_t>(document.actvcode_list.size()));
        code->actv_code_type_id = s_unsigned_long(k);
        code->actv_code_name = s_string();
        // The cell text becomes the short name, and the code's full name is left at its default.
        code->short_name = s_string(WidenXlsText(cell));
        code->code_type = type;
        // Fills the claimed slot; ReadXlsTaskActivities makes assignments only from slots that
        // hold a record.
        it->second = code;
      }
    }
  }
  return true;
}

// Resolves each column once and then applies the result to every data row. Afterwards
// load.task_rows holds the activities in sheet order, which BuildXlsTaskWBS depends on.
bool ReadXlsTaskActivities(XlsLoad& load, const XlsSheet& sheet) {
  Document& document = load.document;
  model::Project* project = load.project;
  if (!project) return false;
  std::vector<TaskColumn> columns;
  columns.reserve(sheet.column_count);
  // Without data rows no column counts as present, so nothing is recorded, yet the call still
  // succeeds.
  const bool has_rows = !sheet.DataRows().empty();
  for (uint32_t c = 0; c < sheet.column_count; ++c) {
    const std::string header = sheet.GetCellText(0, c);
    columns.push_back(ResolveTaskColumn(load, header));
    if (has_rows) {
      RecordDerivedPresence(load, header);
      if (columns.back().kind == TaskColumn::kProjectShortName) load.Record(XlsTable::kProject, "project_short_name");
    }
  }
  if (!has_rows) return true;
  auto& code_values = load.code_values;
  // Records made for the current row, held back until its final task_id is known and emptied at
  // the start of each row.
  std::vector<model::UDFValueRecord*> row_values;
  std::vector<model::ActivityCodeAssignmentRecord*> row_codes;
  XlsCellScratch scratch;
  load.task_rows.reserve(sheet.DataRows().size());
  for (const uint32_t r : sheet.DataRows()) {
    // A provisional id from the position in the sheet, so row 2 gets 1. A task_id column replaces
    // it later in the same row.
    const uint32_t k = r - 1;
    ActivityRecord* activity = document.CreateActivity();
    activity->project = project;
    activity->proj_id = s_unsigned_long(1);
    activity->task_id = s_unsigned_long(k);
    row_values.clear();
    row_codes.clear();
    for (uint32_t c = 0; c < sheet.column_count; ++c) {
      const TaskColumn& column = columns[c];
      if (column.kind == TaskColumn::kSkip) continue;
      const std::string_view text = sheet.CellText(r, c, scratch);
      switch (column.kind) {
        case TaskColumn::kFlag: {
          // The cast relies on ResolveTaskColumn having paired kFlag with an entry of the s_bool
          // table; the cases below rely on the same pairing for their types.
          s_bool& f = static_cast<const NamedField<s_bool>*>(column.field)->field(*activity);
          f.value = s_bool(text).value;
          f.is_null = false;
          break;
        }
        case TaskColumn::kCost:
          // Unlike quantities, dates and durations, costs have no special case for an empty cell:
          // it is stored as whatever number ReadLeadingNumber gives for empty text.
          static_cast<const NamedField<s_cost>*>(column.field)->field(*activity) = s_cost(ReadLeadingNumber(text));
          break;
        case TaskColumn::kQuantity:
          // With unit_hours at 8, a cell "5" is stored as 40. An empty cell gives a default
          // s_unit, so a missing quantity does not pass for a measured one.
          static_cast<const NamedField<s_unit>*>(column.field)->field(*activity) =
              text.empty() ? s_unit() : s_unit(ReadLeadingNumber(text) * load.unit_hours, 0);
          break;
        case TaskColumn::kDate:
          static_cast<const NamedField<s_date>*>(column.field)->field(*activity) =
              text.empty() ? s_date() : s_date(text, s_date::kSpreadsheetForm);
          break;
        case TaskColumn::kDuration:
          // With duration_hours at 8, a cell "3" becomes 24. An empty cell leaves a default
          // duration.
          static_cast<const NamedField<s_dur>*>(column.field)->field(*activity) =
              text.empty() ? s_dur() : s_dur(ReadLeadingNumber(text) * load.duration_hours);
          break;
        case TaskColumn::kPercent: {
          s_percent& f = static_cast<const NamedField<s_percent>*>(column.field)->field(*activity);
          f = s_percent(ReadLeadingNumber(text));
          // A percentage always counts as present, even when its cell is empty.
          f.is_null = false;
          break;
        }
        case TaskColumn::kText:
          static_cast<const NamedField<s_string>*>(column.field)->field(*activity) = s_string(WidenXlsText(text));
          break;
        case TaskColumn::kGeneral:
          switch (column.general) {
            case General::kTaskId:
              activity->task_id = s_unsigned_long(ParseUnsignedLongNarrow(text));
              break;
            case General::kRowCount:
              // Each activity counts as one row, whatever number the cell holds.
              activity->row_count = s_int(1);
              break;
            case General::kCompletePctType:
              SetEnum(activity->complete_pct_type, text);
              break;
            case General::kTaskType:
              SetEnum(activity->task_type, text);
              break;
            case General::kDurationType:
              SetEnum(activity->duration_type, text);
              break;
            case General::kStatusCode:
              SetEnum(activity->status_code, text);
              break;
            case General::kConstraintType:
              SetEnum(activity->cstr_type, text);
              break;
            case General::kConstraintType2:
              SetEnum(activity->cstr_type2, text);
              break;
            case General::kPriorityType:
              SetEnum(activity->priority_type, text);
              break;
            case General::kText:
              break;
          }
          break;
        case TaskColumn::kUserField: {
          // fk_id is not set here, because a task_id column further right may still change the
          // activity's id.
          model::UDFValueRecord* value = document.CreateUDFValue();
          value->udf_type_id = column.udf_type->udf_type_id;
          value->udf_text = s_string(WidenXlsText(text));
          value->proj_id = s_unsigned_long(1);
          value->SetType(column.udf_type);
          row_values.push_back(value);
          break;
        }
        case TaskColumn::kCode: {
          const CodeValues& values = code_values[column.code_type];
          const auto it = values.find(std::string(text));
          // A text with no registered code leaves the activity without an assignment for this
          // type; the rest of the row goes on.
          if (it == values.end() || !it->second) break;
          model::ActivityCodeAssignmentRecord* assignment = document.CreateActivityCodeAssignment();
          assignment->actv_code_type_id = column.code_type->actv_code_type_id;
          assignment->actv_code_id = it->second->actv_code_id;
          assignment->proj_id = s_unsigned_long(1);
          assignment->code_type = column.code_type;
          // The assignment carries the ids as well as direct pointers to type, value, activity and
          // project. Only task_id is still open, until the end of the row.
          assignment->code_value = it->second;
          assignment->activity = activity;
          assignment->project = project;
          row_codes.push_back(assignment);
          break;
        }
        case TaskColumn::kProjectShortName:
          // Each row writes the same project field, so the last row's text stands until
          // BuildXlsTaskWBS makes a root and replaces it with the root's code.
          project->proj_short_name = s_string(WidenXlsText(text));
          break;
        case TaskColumn::kSkip:
          break;
      }
    }
    // The row's user-field values and code assignments name the activity by
    // the id it ends with, whichever side of them a task_id column stands.
    for (model::UDFValueRecord* value : row_values) value->fk_id = activity->task_id;
    for (model::ActivityCodeAssignmentRecord* assignment : row_codes) assignment->task_id = activity->task_id;
    // Exactly one entry per data row, in row order. Leaving one out would attach the activities
    // after it to the wrong WBS elements.
    load.task_rows.push_back(activity);
  }
  return true;
}

// ---- WBS ------------------------------------------------------------------

namespace {

model::WBSRecord* CreateXlsWBS(Document& document, model::WBSRecord* parent, std::string_view short_name,
                               std::string_view name, std::string_view status) {
  model::WBSRecord* wbs = document.CreateWBS();
  // With no project in the document the bare record is returned: no names, no status and no
  // parent.
  if (document.project_list.empty()) return wbs;
  model::Project* project = document.project_list.front().get();
  project->AddWBS(wbs);
  wbs->project = project;
  wbs->wbs_short_name = s_string(WidenXlsText(short_name));
  wbs->wbs_name = s_string(WidenXlsText(name));
  wbs->status_code = s_project_status(WidenXlsText(status));
  // The status counts as present even when the sheet has no status column and the text is empty.
  wbs->status_code.is_null = false;
  // A null parent leaves the element at the top, which is how the root is made.
  if (parent) wbs->SetParent(parent);
  return wbs;
}

// Sets the code directly instead of parsing text. The callers below use 2 for the root and 1 for
// the elements made under it.
void SetNodeType(model::WBSRecord& wbs, int32_t code) {
  wbs.node_type.code = code;
  wbs.node_type.is_null = false;
}

}  // namespace

// Runs after ReadXlsTaskActivities and on the same sheet, because rows and activities are matched
// by position. The result is true only if this call made the root, so a project that already had
// one gives false even when elements were added.
bool BuildXlsTaskWBS(XlsLoad& load, const XlsSheet& sheet) {
  Document& document = load.document;
  model::Project* project = load.project;
  if (!project) return false;
  const XlsColumn* path_column = sheet.FindColumnByHeader("wbs_id");
  const XlsColumn* status_column = sheet.FindColumnByHeader("projwbs__status_code");
  const XlsColumn* name_column = sheet.FindColumnByHeader("wbs_name");
  bool made_root = false;
  if (path_column) {
    // Maps each full dotted path to its element, so rows with a common leading path share the same
    // parents.
    std::unordered_map<std::string, model::WBSRecord*> by_path;
    // The path, name and status texts are in use at the same time, so each has a scratch of its
    // own.
    XlsCellScratch path_scratch, name_scratch, status_scratch;
    const std::span<const uint32_t> rows = sheet.DataRows();
    for (size_t at = 0; at < rows.size(); ++at) {
      const uint32_t r = rows[at];
      const std::string_view path = path_column->CellText(r, path_scratch);
      const std::string_view name = name_column ? name_column->CellText(r, name_scratch) : std::string_view();
      const std::string_view status = status_column ? status_column->CellText(r, status_scratch) : std::string_view();
      // The first row whose path has any parts supplies the root; later rows find root_wbs set and
      // pass this block.
      if (!project->root_wbs) {
        const std::vector<std::string> parts = SplitText(path, ".");
        if (!parts.empty()) {
          // Names come only from the rows whose path ends at an element
          // (below): an element the workbook names nowhere shows its code
          // alone, never the name of a row below it.
          model::WBSRecord* root = CreateXlsWBS(document, nullptr, parts[0], {}, status);
          // Entering the root here lets the search below find it for this same row, so its code is
          // not created twice.
          by_path.try_emplace(parts[0], root);
          project->root_wbs = root;
          project->proj_short_name = s_string(WidenXlsText(parts[0]));
          load.Record(XlsTable::kProject, "project_short_name");
          load.Record(XlsTable::kAssignment, "proj_id");
          SetNodeType(*root, 2);
          made_root = true;
        }
      }
      // The longest leading part of the path that names a known element.
      std::string_view known = path;
      model::WBSRecord* parent = nullptr;
      // With "A" and "A.B" known, the path "A.B.C" is tried whole, then as "A.B", which matches,
      // so only "C" remains to be made.
      while (!known.empty()) {
        if (const auto it = by_path.find(std::string(known)); it != by_path.end()) {
          parent = it->second;
          break;
        }
        // Cutting at the last dot removes whole parts: "A.BC" shortens to "A" and can never match
        // "A.B" by its letters alone.
        const size_t dot = known.rfind('.');
        known = dot == std::string_view::npos ? std::string_view() : known.substr(0, dot);
      }
      // The extra 1 steps over the dot after the known part. When the whole path is known, that
      // position lies past the end, and std::min keeps substr from throwing.
      const std::string_view rest = known.empty() ? path : path.substr(std::min(path.size(), known.size() + 1));
      std::string key(known);
      model::WBSRecord* node = parent;
      for (const std::string& part : SplitText(rest, ".")) {
        // Each new element hangs under the one before it and takes the status of the row that
        // first needed it; later rows do not change that status.
        node = CreateXlsWBS(document, node, part, {}, status);
        // The key grows along with the chain: from "A.B", part "C" gives "A.B.C", the form in
        // which later rows will look it up.
        key = key.empty() ? part : key + "." + part;
        by_path.try_emplace(key, node);
        SetNodeType(*node, 1);
      }
      // A path that yields no element, such as an empty one, leaves the row's activity without a
      // WBS.
      if (!node) continue;
      if (name_column) {
        const s_string row_name(WidenXlsText(name));
        // The name belongs to the element at the end of the row's path. If several rows end at the
        // same element with different names, the last one stands.
        if (node->wbs_name.text != row_name.text) node->wbs_name = row_name;
      }
      // The nth data row belongs to the nth activity. The bound covers a task_rows list that is
      // shorter than the sheet, for instance when no activities were read; the tree is still
      // built.
      if (at < load.task_rows.size()) {
        ActivityRecord* activity = load.task_rows[at];
        // The link is kept on both sides, activity to element and element to activity, so the two
        // calls belong together.
        activity->wbs = node;
        node->AddActivity(activity);
      }
    }
    // Recorded as soon as the wbs_id column exists, whether or not its rows produced any element.
    for (const std::string_view name : {"_wbs_id", "_wbs_path"}) load.Record(XlsTable::kActivity, name);
    load.Record(XlsTable::kProject, "_task_cnt");
    for (const std::string_view name : {"wbs_id", "_node_type", "_task_cnt", "wbs_path"}) load.Record(XlsTable::kWBS, name);
    for (const std::string_view name : {"task__wbs_id", "task__wbs_path"}) load.Record(XlsTable::kAssignment, name);
  }
  // The status and name columns are recorded on their own account, even when there is no path
  // column to build a tree from.
  if (status_column) {
    load.Record(XlsTable::kActivity, "_status_code");
    load.Record(XlsTable::kWBS, "projwbs__status_code");
  }
  if (name_column) {
    load.Record(XlsTable::kActivity, "wbs_name");
    load.Record(XlsTable::kActivity, "_project__proj_name");
    load.Record(XlsTable::kWBS, "wbs_name");
    load.Record(XlsTable::kAssignment, "task__wbs_name");
  }
  return made_root;
}

}  // namespace primavera::document
