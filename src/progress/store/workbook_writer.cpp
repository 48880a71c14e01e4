// Writing the change records into the sheets of both workbooks: rows found
// by their key texts are rewritten in their writable columns, the others
// appended after the last row.
#include <algorithm>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"
#include "progress/store/project_update_store.h"
#include "progress/store/update_sheet.h"
#include "values/enum_values.h"

namespace primavera::progress {

namespace fields = update_fields;

// One value serves all the record sheets of a WriteAllSheets call. WriteRows resets next_row and
// sheet_result for each sheet, but nothing clears unreachable, so a single refused cell makes the
// whole call return false although the remaining cells are still written.
struct ProjectUpdateStore::WritePass {
  int next_row = 0;
  // Turns false at the first record that needs a new row while a needed column is missing. From
  // then on nothing is appended to this sheet, but records found in the index are still rewritten.
  bool sheet_result = true;
  // A cell the file cannot hold (an .xls past row 65,535 or column 255).
  bool unreachable = false;
};

namespace {

bool HasAll(const ColumnMap& map, std::initializer_list<uint32_t> ids) {
  return std::all_of(ids.begin(), ids.end(), [&](uint32_t id) { return map.count(id) != 0; });
}

// The columns an appended row gets from the record's identity.
bool IsKeyColumn(SheetKind kind, uint32_t field) {
  // FillCell skips these on an appended row because put_keys has already written them. The task
  // sheet's status is left out on purpose of the order in WriteRows: a status the record holds as
  // edited or saved replaces the word put there first.
  switch (kind) {
    case SheetKind::kTask:
      return field == fields::kActivityId || field == fields::kActivityName || field == fields::kWbsCode;
    case SheetKind::kTaskPred:
      return field == fields::kPredecessorId || field == fields::kSuccessorId || field == fields::kRelationshipType;
    case SheetKind::kTaskRsrc:
      return field == fields::kAssignmentActivityId || field == fields::kAssignmentStatus ||
             field == fields::kResourceId || field == fields::kCostAccountId || field == fields::kRoleId;
  }
  return false;
}

// The catalogs are asked in a fixed order and the first hit wins: a task field is sought among
// activities, then relationships, then assignments, while an assignment field goes straight to the
// last. An id found nowhere is written as a string.
ValueType TypeOfField(const FieldCatalog& catalog, SheetKind kind, uint32_t field) {
  const auto id = static_cast<int32_t>(field);
  const FieldDescriptor* d = nullptr;
  if (kind == SheetKind::kTask) d = catalog.FindActivityField(id);
  if (!d && kind != SheetKind::kTaskRsrc) d = catalog.FindRelationshipField(id);
  if (!d) d = catalog.FindAssignmentField(id);
  return d ? d->value_type : ValueType::kString;
}

}  // namespace

// Maps each row's key text to its row number for WriteRows. BuildColumnMap must have run for this
// sheet first, since the column numbers come from maps_. emplace keeps the first row of a key, so
// a duplicate further down is not indexed and not rewritten. Without the key columns no row is
// indexed.
void ProjectUpdateStore::IndexRows(SheetKind kind, const UpdateSheet& sheet) {
  const ColumnMap& map = maps_[static_cast<int>(kind)];
  std::map<std::wstring, int>& index = row_index_[static_cast<int>(kind)];
  // map.at throws for a field without a column, which is why each case checks its key columns
  // before reading any text.
  const auto text = [&](int row, uint32_t field) { return sheet.Text(row, map.at(field).column); };
  const int rows = sheet.RowCount();
  switch (kind) {
    case SheetKind::kTask:
      if (!map.count(fields::kActivityId)) return;
      // Rows 0 and 1 are never indexed, so a text standing there cannot be taken for a record's
      // key.
      for (int row = 2; row < rows; ++row)
        if (auto id = text(row, fields::kActivityId)) index.emplace(*id, row);
      return;
    case SheetKind::kTaskPred:
      if (!HasAll(map, {fields::kPredecessorId, fields::kSuccessorId, fields::kRelationshipType})) return;
      for (int row = 2; row < rows; ++row) {
        auto p = text(row, fields::kPredecessorId), s = text(row, fields::kSuccessorId),
             t = text(row, fields::kRelationshipType);
        // The type is compared as the type it names: "SS", "PR_SS" and the
        // type's name in any language find the same row.
        if (p && s && t) index.emplace(RelationshipKey(*p, *s, s_relationship_type(std::wstring_view(*t)).code), row);
      }
      return;
    case SheetKind::kTaskRsrc:
      if (!HasAll(map, {fields::kAssignmentActivityId, fields::kResourceId, fields::kRoleId})) return;
      for (int row = 2; row < rows; ++row) {
        auto a = text(row, fields::kAssignmentActivityId);
        if (!a) continue;
        // Only the activity is required. A missing resource or role counts as an empty text, so an
        // assignment that names just one of the two can still be keyed.
        const std::wstring key = AssignmentKey(*a, text(row, fields::kResourceId).value_or(std::wstring()),
                                               text(row, fields::kRoleId).value_or(std::wstring()));
        if (!key.empty()) index.emplace(key, row);
      }
      return;
  }
}

// Writes one field of a record into current_sheet_, which WriteRows must have set. An edited value
// wins over a saved one, and a null value stands in when there is neither. For example, a field
// saved as 5 and edited to 8 is written as 8.
void ProjectUpdateStore::FillCell(const ColumnEntry& entry, uint32_t field, const ChangeRecord& record, SheetKind kind,
                                  int row, bool existing, WritePass& pass) {
  // An existing row is changed only in its writable columns, whereas a new row takes every mapped
  // column except the keys.
  if (existing && !entry.writable) return;
  if (!existing && IsKeyColumn(kind, field)) return;
  // A new row takes the saved values too: a record read from a pair that
  // was since set aside keeps them in the new pair. The user and date tell
  // who made the record's edits and when, so an edit made without them
  // takes the saved ones away.
  const bool stamp = field == kUserNameField || field == kUpdateDateField;
  const bool saved = record.HasSavedValue(field) && !(stamp && record.HasEdits());
  const s_val* value = record.HasEditedValue(field) ? record.GetEditedValue(field)
                       : saved                      ? record.GetSavedValue(field)
                                                    : s_val::get_null_value();
  std::wstring text;
  if (field == kDeleteRowField)
    text = !value->is_null && value->as_bool() ? L"d" : L"";
  else
    text = FormatUpdateCellValue(*value, TypeOfField(*document_->field_catalog, kind, field));
  // An empty text normally leaves the cell as it is. The delete mark and the user and date stamp
  // are emptied instead, so that a withdrawn mark or an outdated stamp does not stay in the file.
  if (!text.empty()) {
    if (!current_sheet_->Put(row, entry.column, text)) pass.unreachable = true;
  } else if (field == kDeleteRowField || stamp) {
    current_sheet_->Empty(row, entry.column);
  }
}

// Needs the column map and row index of this same sheet. Returns false only when a record had to
// be appended and a needed column was missing; cells the file refuses are reported through
// pass.unreachable instead.
bool ProjectUpdateStore::WriteRows(SheetKind kind, UpdateSheet& sheet, WritePass& pass) {
  current_sheet_ = &sheet;
  // Read once before anything is written and then counted by hand: with 10 rows in the sheet the
  // first appended record goes to row 10 and the next to row 11.
  pass.next_row = sheet.RowCount();
  pass.sheet_result = true;
  const ColumnMap& map = maps_[static_cast<int>(kind)];
  const std::map<std::wstring, int>& index = row_index_[static_cast<int>(kind)];
  // Each field that a put_keys function passes here must also be in the needed list of its case,
  // because map.at throws when the column is absent.
  const auto put = [&](int row, uint32_t field, const std::wstring& text) {
    if (!text.empty() && !sheet.Put(row, map.at(field).column, text)) pass.unreachable = true;
  };
  // Rewrites the row of `key`, or appends one when the key columns are there.
  const auto write = [&](const ChangeRecord& record, const std::wstring& key, std::initializer_list<uint32_t> needed,
                         const std::function<void(int)>& put_keys) {
    if (const auto it = index.find(key); it != index.end()) {
      for (const auto& [field, entry] : map) FillCell(entry, field, record, kind, it->second, true, pass);
      return;
    }
    // The needed columns matter only for appending, so this check comes after the lookup and a
    // sheet lacking some of them can still have its found rows rewritten.
    if (!HasAll(map, needed)) pass.sheet_result = false;
    if (!pass.sheet_result) return;
    const int row = pass.next_row++;
    // The keys go in before the other fields, so that FillCell can still replace the task status
    // with the record's own value.
    put_keys(row);
    for (const auto& [field, entry] : map) FillCell(entry, field, record, kind, row, false, pass);
  };
  switch (kind) {
    case SheetKind::kTask:
      for (const auto& r : activities_)
        write(*r, r->GetActivityId(), {fields::kActivityId, fields::kStatus, fields::kWbsCode, fields::kActivityName},
              [&](int row) {
                put(row, fields::kActivityId, r->GetActivityId());
                put(row, fields::kWbsCode, r->GetWbsCode());
                put(row, fields::kStatus, StatusWord(r->GetStatus()));
                put(row, fields::kActivityName, r->GetActivityName());
              });
      break;
    case SheetKind::kTaskPred:
      for (const auto& r : relationships_)
        write(*r, RelationshipKey(r->GetPredecessorId(), r->GetSuccessorId(), r->GetType()),
              {fields::kPredecessorId, fields::kSuccessorId, fields::kRelationshipType}, [&](int row) {
                put(row, fields::kPredecessorId, r->GetPredecessorId());
                put(row, fields::kSuccessorId, r->GetSuccessorId());
                put(row, fields::kRelationshipType, RelationshipTypeWord(r->GetType()));
              });
      break;
    case SheetKind::kTaskRsrc:
      for (const auto& r : assignments_)
        write(*r, AssignmentKey(r->GetActivityId(), r->GetResourceId(), r->GetRoleId()),
              {fields::kAssignmentActivityId, fields::kAssignmentStatus, fields::kResourceId, fields::kRoleId,
               fields::kCostAccountId},
              [&](int row) {
                put(row, fields::kAssignmentActivityId, r->GetActivityId());
                put(row, fields::kAssignmentStatus, StatusWord(r->GetStatus()));
                put(row, fields::kResourceId, r->GetResourceId());
                put(row, fields::kRoleId, r->GetRoleId());
                put(row, fields::kCostAccountId, r->GetCostAccountId());
              });
      break;
  }
  current_sheet_ = nullptr;
  return pass.sheet_result;
}

// Writes as much as it can: a missing sheet or a failed one makes the result false, but the sheets
// after it are still handled. A false return therefore does not mean that the workbook is
// unchanged. For each sheet the column map comes first, then the index that reads through it, then
// the rows.
bool ProjectUpdateStore::WriteAllSheets(const std::function<UpdateSheet*(std::string_view)>& sheet_of) {
  if (document_ == nullptr || document_->field_catalog == nullptr) return false;
  static const std::pair<const char*, SheetKind> kSheets[] = {
      {kTaskSheet, SheetKind::kTask}, {kTaskPredSheet, SheetKind::kTaskPred}, {kTaskRsrcSheet, SheetKind::kTaskRsrc}};
  bool result = true;
  WritePass pass;
  for (const auto& [name, kind] : kSheets) {
    UpdateSheet* sheet = sheet_of(name);
    if (sheet == nullptr) {
      result = false;
      continue;
    }
    BuildColumnMap(kind, *sheet);
    IndexRows(kind, *sheet);
    // WriteRows stands to the left of && so that it runs even when an earlier sheet has already
    // failed.
    result = WriteRows(kind, *sheet, pass) && result;
  }
  UpdateSheet* user = sheet_of(kUserDataSheet);
  // The old result comes last here for the same reason: the settings text is written whatever
  // happened to the record sheets.
  result = user != nullptr && user->Put(2, 0, UserSettingsText(*document_)) && result;
  return result && !pass.unreachable;
}

bool ProjectUpdateStore::WriteEditsToXls(XlsBiff::ExcelWorkbook& workbook) {
  if (workbook.GetWorksheetCount() == 0) return false;
  const uint16_t xf = UpdateCellFormat(workbook);
  // Owns the sheet adapters while WriteAllSheets uses the bare pointers. Holding them by
  // unique_ptr keeps their addresses valid when the vector grows.
  std::vector<std::unique_ptr<XlsUpdateSheet>> views;
  return WriteAllSheets([&](std::string_view name) -> UpdateSheet* {
    // The name is widened character by character, which is right only for plain ASCII sheet names.
    XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(std::wstring(name.begin(), name.end()));
    if (sheet == nullptr) return nullptr;
    views.push_back(std::make_unique<XlsUpdateSheet>(*sheet));
    views.back()->SetCellFormat(xf);
    return views.back().get();
  });
}

// Works like WriteEditsToXls, with the adapters kept alive in the same way, but looks the sheet up
// by its narrow name and sets no cell format.
bool ProjectUpdateStore::WriteEditsToXlsx(platform::xlsx::Workbook& workbook) {
  std::vector<std::unique_ptr<XlsxUpdateSheet>> views;
  return WriteAllSheets([&](std::string_view name) -> UpdateSheet* {
    platform::xlsx::Worksheet* sheet = workbook.GetSheet(name);
    if (sheet == nullptr) return nullptr;
    views.push_back(std::make_unique<XlsxUpdateSheet>(*sheet));
    return views.back().get();
  });
}

uint16_t UpdateCellFormat(XlsBiff::ExcelWorkbook& workbook) {
  XlsBiff::CellFormatManager formats(workbook);
  XlsBiff::FontSpec font;
  font.name = L"Arial";
  font.height = 200;
  font.weight = 0;
  font.colour = 0x7FFF;
  XlsBiff::CellFormatSpec format;
  // The font has to be found or added first, because the cell format refers to it by the value
  // returned here.
  format.font = formats.FindOrAddFont(font);
  format.format = 0;
  format.alignment = 0x20;
  format.fill = 0x20C0;
  return formats.FindOrAddFormat(format);
}

}  // namespace primavera::progress
