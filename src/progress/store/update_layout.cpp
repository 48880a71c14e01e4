#include "progress/store/update_layout.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <set>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/change_records.h"
#include "progress/store/update_sheet.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/unit_values.h"

namespace primavera::progress {

namespace fields = update_fields;

namespace {

struct Caption {
  std::wstring_view sheet_column;
  std::wstring_view caption;
};

// The built-in fields a sheet may carry beyond its fixed columns.
const Caption* FindCaption(std::span<const Caption> captions, std::wstring_view sheet_column) {
  for (const Caption& c : captions)
    if (c.sheet_column == sheet_column) return &c;
  return nullptr;
}

void AppendTrailingColumns(UpdateColumns& columns) {
  columns.push_back({L"delete_record_flag", L"Delete This Row", kDeleteRowField});
  columns.push_back({L"username", L"Username", kUserNameField});
  columns.push_back({L"updatedate", L"UpdateDate", kUpdateDateField});
}

void AppendOptionalColumns(UpdateColumns& columns, const FieldCatalog::Table& table, std::span<const Caption> captions,
                           const FieldTest& accepts) {
  std::set<uint32_t> taken;
  for (const UpdateColumn& c : columns) taken.insert(c.field);
  for (const FieldDescriptor& field : table) {
    const auto id = static_cast<uint32_t>(field.field_id);
    if (field.field_id <= 0 || id >= 3'000'000 || taken.count(id) || !accepts(id)) continue;
    if (id < 1'000'000) {
      const Caption* caption = FindCaption(captions, field.sheet_column_name);
      if (caption == nullptr) continue;
      columns.push_back({std::wstring(caption->sheet_column), std::wstring(caption->caption), id});
    } else {
      if (field.sheet_column_name.empty()) continue;
      columns.push_back({field.sheet_column_name, field.title, id});
    }
    taken.insert(id);
  }
}

std::wstring QuantityTypeWord(int unit) {
  switch (unit) {
    case 0: return L"QT_Hour";
    case 1: return L"QT_Day";
    case 2: return L"QT_Week";
    case 3: return L"QT_Month";
    case 4: return L"QT_Year";
    default: return std::wstring();
  }
}

bool IsCleanedAway(wchar_t c) {
  return c < 0x20 || c == 0x7F || std::wstring_view(L"\\/:*?\"<>|;").find(c) != std::wstring_view::npos;
}

}  // namespace

UpdateColumns TaskColumns(const FieldCatalog& catalog, const FieldTest& accepts) {
  static const Caption kCaptions[] = {
      {L"task_name", L"Activity Name"},
      {L"complete_pct", L"Activity % Complete(%)"},
      {L"act_start_date", L"Actual Start"},
      {L"act_end_date", L"Actual Finish"},
      {L"remain_drtn_hr_cnt", L""},
      {L"calc_phys_complete_pct", L"Physical % Complete(%)"},
      {L"drtn_complete_pct", L"Duration % Complete(%)"},
      {L"effort_complete_pct", L"Units % Complete(%)"},
  };
  UpdateColumns columns = {{L"task_code", L"Activity ID", fields::kActivityId},
                           {L"status_code", L"Activity Status", fields::kStatus},
                           {L"wbs_id", L"WBS Code", fields::kWbsCode}};
  AppendOptionalColumns(columns, catalog.Fields(CatalogTable::kActivity), kCaptions, accepts);
  for (UpdateColumn& c : columns)
    if (c.name == L"remain_drtn_hr_cnt") c.caption = RemainingDurationLabel();
  AppendTrailingColumns(columns);
  return columns;
}

UpdateColumns TaskPredColumns() {
  UpdateColumns columns = {{L"pred_task_id", L"Predecessor", fields::kPredecessorId},
                           {L"task_id", L"Successor", fields::kSuccessorId},
                           {L"pred_type", L"Relationship Type", fields::kRelationshipType},
                           {L"lag_hr_cnt", L"Lag", fields::kLag}};
  AppendTrailingColumns(columns);
  return columns;
}

UpdateColumns TaskRsrcColumns(const FieldCatalog& catalog, const FieldTest& accepts) {
  static const Caption kCaptions[] = {
      {L"act_start_date", L"Actual Start"},
      {L"act_end_date", L"Actual Finish"},
      {L"effort_complete_pct", L"Units % Complete"},
      {L"remain_qty_per_hr", L"Remaining Units / Time"},
      {L"remain_qty", L"Remaining Units"},
  };
  UpdateColumns columns = {{L"task_id", L"Activity ID", fields::kAssignmentActivityId},
                           {L"TASK__status_code", L"(*)Activity Status", fields::kAssignmentStatus},
                           {L"rsrc_id", L"Resource ID", fields::kResourceId},
                           {L"role_id", L"Role ID", fields::kRoleId},
                           {L"acct_id", L"Cost Account ID", fields::kCostAccountId}};
  AppendOptionalColumns(columns, catalog.Fields(CatalogTable::kAssignment), kCaptions, accepts);
  AppendTrailingColumns(columns);
  return columns;
}

bool WriteHeaderRows(UpdateSheet& sheet, const UpdateColumns& columns) {
  for (size_t k = 0; k < columns.size(); ++k) {
    const int column = static_cast<int>(k);
    if (!sheet.Put(0, column, columns[k].name) || !sheet.Put(1, column, columns[k].caption)) return false;
  }
  return true;
}

std::wstring RemainingDurationLabel() {
  static const wchar_t* const kLabels[] = {L"Remaining Duration(h)", L"Remaining Duration(d)",
                                           L"Remaining Duration(w)", L"Remaining Duration(m)",
                                           L"Remaining Duration(y)"};
  const int unit = SettingsInUse().duration_UnitOfTime;
  return unit >= 0 && unit <= 4 ? kLabels[unit] : L"Remaining Duration";
}

namespace settings_text {

std::wstring DurationQtyType() { return QuantityTypeWord(SettingsInUse().duration_UnitOfTime); }
std::wstring UnitsQtyType() { return QuantityTypeWord(SettingsInUse().unit_UnitOfTime); }

std::wstring DateFormat() {
  const DisplaySettings& s = SettingsInUse();
  const std::wstring day = s.dateFormat_LeadingZeroes ? L"dd" : L"d";
  const std::wstring month = s.dateFormat_MonthName ? L"mmm" : s.dateFormat_LeadingZeroes ? L"mm" : L"m";
  const std::wstring year = s.dateFormat_FourDigitYear ? L"yyyy" : s.dateFormat_LeadingZeroes ? L"yy" : L"y";
  std::wstring separator;
  if (s.dateFormat_DateSeparator == L"-" || s.dateFormat_DateSeparator == L"." ||
      s.dateFormat_DateSeparator == L"/")
    separator = L"'" + s.dateFormat_DateSeparator + L"'";
  switch (s.dateFormat_DateFormat) {
    case 0: return month + separator + day + separator + year;
    case 1: return day + separator + month + separator + year;
    case 2: return year + separator + month + separator + day;
    default: return std::wstring();
  }
}

std::wstring CurrencyFormat(const document::Document& document) {
  const std::wstring name = document.GetCurrencyName().to_text();
  for (const auto& currency : document.currtype_list)
    if (currency->curr_short_name.to_text() == name) return currency->curr_type.to_text();
  return std::wstring();
}

}  // namespace settings_text

std::wstring UserSettingsText(const document::Document& document) {
  return L"DurationQtyType=" + settings_text::DurationQtyType() + L"\nShowAsPercentage=0\nSmallScaleQtyType=" +
         settings_text::UnitsQtyType() + L"\nDateFormat=" + settings_text::DateFormat() + L"\nCurrencyFormat=" +
         settings_text::CurrencyFormat(document);
}

bool WriteUserData(UpdateSheet& sheet, const document::Document& document) {
  return sheet.Put(0, 0, L"user_data") && sheet.Put(1, 0, L"UserSettings Do Not Edit") &&
         sheet.Put(2, 0, UserSettingsText(document));
}

std::wstring StatusWord(int32_t status) {
  switch (status) {
    case s_activity_status::kCompleted: return L"Completed";
    case s_activity_status::kInProgress: return L"In Progress";
    case s_activity_status::kNotStarted: return L"Not Started";
    default: return std::wstring();
  }
}

std::wstring RelationshipTypeWord(int32_t type) {
  static const wchar_t* const kWords[] = {L"FF", L"FS", L"SF", L"SS"};
  return type >= 0 && type <= 3 ? kWords[type] : std::wstring();
}

std::wstring FormatUpdateCellValue(const s_val& value, ValueType type) {
  if (value.is_null) return std::wstring();
  switch (type) {
    case ValueType::kInt:
    case ValueType::kDouble:
    case ValueType::kString: return value.to_text();
    case ValueType::kUnit: {
      const s_unit* unit = same_class<s_unit>(value);
      return unit ? unit->to_number_text() : std::wstring();
    }
    case ValueType::kDate: {
      const s_date* date = same_class<s_date>(value);
      return date ? date->to_english_text() : std::wstring();
    }
    case ValueType::kDuration: {
      const s_dur* duration = same_class<s_dur>(value);
      return duration ? duration->to_number_text() : std::wstring();
    }
    case ValueType::kPercent: {
      std::wstring text = value.to_text();
      text.erase(std::remove(text.begin(), text.end(), L'%'), text.end());
      return text;
    }
    case ValueType::kActivityStatus: {
      const s_activity_status* status = same_class<s_activity_status>(value);
      return status ? StatusWord(status->code) : std::wstring();
    }
    default: return std::wstring();
  }
}

bool IsActivityUpdateField(uint32_t field) {
  using namespace update_fields;
  switch (field) {
    case kActualFinish:
    case kActualStart:
    case kRemainingDuration:
    case kActivityName:
    case kStatus:
    case kActivityPercent:
    case kDurationPercent:
    case kPhysicalPercent:
    case kUnitsPercent: return true;
    default:
      return (field >= kUserDefinedFirst && field <= kUserDefinedLast) ||
             (field >= kActivityCodeFirst && field <= kActivityCodeLast);
  }
}

bool IsUpdateWorkbookField(uint32_t field) {
  using namespace update_fields;
  if (IsActivityUpdateField(field)) return true;
  switch (field) {
    case kPredecessorId:
    case kSuccessorId:
    case kRelationshipType:
    case kLag:
    case kAssignmentActualFinish:
    case kAssignmentActualStart:
    case kRemainingUnitsPerTime:
    case kAssignmentUnitsPercent:
    case kRemainingUnits: return true;
    default: return field >= 1'000'000 && field <= 2'999'999;
  }
}

std::wstring CleanFileNamePart(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    if (IsCleanedAway(c)) c = L'_';
  if (out.find_first_not_of(L'.') == std::wstring::npos) return L"_";
  return out;
}

std::filesystem::path UpdateFolderOf(const std::filesystem::path& schedule) {
  return schedule.parent_path() / schedule.stem();
}

namespace {

size_t Utf8Bytes(std::wstring_view text) {
  size_t bytes = 0;
  for (wchar_t c : text) bytes += ::platform::Utf8Length(c);
  return bytes;
}

// `text` whole when it takes at most `budget` bytes; else cut at a
// character and marked with a digest of the whole text, without letter
// case, so that two texts cut alike still give two names, and two that
// only the case tells apart one, as they would whole.
std::wstring FitToBytes(std::wstring_view text, size_t budget) {
  if (Utf8Bytes(text) <= budget) return std::wstring(text);
  uint32_t digest = 2166136261u;  // FNV-1a
  for (wchar_t c : text) {
    digest ^= static_cast<uint32_t>(std::towlower(static_cast<wint_t>(c)));
    digest *= 16777619u;
  }
  wchar_t mark[16];
  std::swprintf(mark, std::size(mark), L"~%08x", digest);
  const size_t room = budget > std::wcslen(mark) ? budget - std::wcslen(mark) : 0;
  std::wstring cut;
  size_t bytes = 0;
  for (wchar_t c : text) {
    if (bytes + ::platform::Utf8Length(c) > room) break;
    bytes += ::platform::Utf8Length(c);
    cut.push_back(c);
  }
  return cut + mark;
}

}  // namespace

std::filesystem::path UpdateWorkbookPath(const std::filesystem::path& schedule, std::wstring_view project_name,
                                         uint32_t project_id, bool name_shared, bool with_user,
                                         std::wstring_view user_name) {
  const std::wstring id = name_shared ? L"_" + std::to_wstring(project_id) : std::wstring();
  std::wstring user = with_user && !user_name.empty() ? L"_" + CleanFileNamePart(user_name) : std::wstring();
  // The project's name gives way first; the user's only where it would
  // leave the project's too little.
  constexpr size_t kLeastForProject = 32;
  const size_t room = kWorkbookNameBytes - Utf8Bytes(id);
  if (Utf8Bytes(user) + kLeastForProject > room) user = FitToBytes(user, room - kLeastForProject);
  std::wstring name = FitToBytes(CleanFileNamePart(project_name), room - Utf8Bytes(user)) + id + user;
  // Through UTF-8: a name the locale's narrow encoding cannot hold (any
  // letter outside ASCII under the C locale) is still a file name.
  return UpdateFolderOf(schedule) / ::platform::PathFromWide(name + L".xls");
}

std::filesystem::path XlsxTwinOf(const std::filesystem::path& xls) {
  std::filesystem::path twin = xls;
  twin += "x";
  return twin;
}

}  // namespace primavera::progress
