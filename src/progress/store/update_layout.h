#pragma once
// The layout of an update workbook, the pair of files (.xls and .xlsx with
// the same contents) in which progress updates are kept for P6's
// spreadsheet import: sheets TASK, TASKPRED, TASKRSRC and USERDATA; in each
// data sheet a row of field names, a row of captions (a caption beginning
// with "(*)" marks a column that is never read back nor rewritten), then one
// row per item. Every cell written is text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/field_types.h"
#include "values/s_val.h"

namespace primavera {
class FieldCatalog;
namespace document {
class Document;
}
}  // namespace primavera

namespace primavera::progress {

class UpdateSheet;

// Field ids of the workbook columns.
namespace update_fields {
inline constexpr uint32_t kActualFinish = 64;
inline constexpr uint32_t kActualStart = 65;
inline constexpr uint32_t kRemainingDuration = 91;
inline constexpr uint32_t kActivityId = 131;
inline constexpr uint32_t kActivityName = 133;
inline constexpr uint32_t kStatus = 134;
inline constexpr uint32_t kWbsCode = 153;
inline constexpr uint32_t kActivityPercent = 174;
inline constexpr uint32_t kDurationPercent = 177;
inline constexpr uint32_t kPhysicalPercent = 187;
inline constexpr uint32_t kUnitsPercent = 189;
inline constexpr uint32_t kProjectName = 386;
inline constexpr uint32_t kWbsConcatName = 433;
inline constexpr uint32_t kPredecessorId = 608;
inline constexpr uint32_t kSuccessorId = 609;
inline constexpr uint32_t kRelationshipType = 610;
inline constexpr uint32_t kLag = 611;
inline constexpr uint32_t kAssignmentActivityId = 668;
inline constexpr uint32_t kAssignmentStatus = 669;
inline constexpr uint32_t kResourceId = 671;
inline constexpr uint32_t kCostAccountId = 672;
inline constexpr uint32_t kRoleId = 674;
inline constexpr uint32_t kRoleShortName = 675;
inline constexpr uint32_t kAssignmentActualFinish = 689;
inline constexpr uint32_t kAssignmentActualStart = 690;
inline constexpr uint32_t kRemainingUnitsPerTime = 727;
inline constexpr uint32_t kAssignmentUnitsPercent = 737;
inline constexpr uint32_t kRemainingUnits = 745;
inline constexpr uint32_t kUserDefinedFirst = 1'000'001;
inline constexpr uint32_t kUserDefinedLast = 1'999'999;
inline constexpr uint32_t kActivityCodeFirst = 2'000'001;
inline constexpr uint32_t kActivityCodeLast = 2'999'999;
}  // namespace update_fields

inline constexpr const char* kTaskSheet = "TASK";
inline constexpr const char* kTaskPredSheet = "TASKPRED";
inline constexpr const char* kTaskRsrcSheet = "TASKRSRC";
inline constexpr const char* kUserDataSheet = "USERDATA";

enum class SheetKind { kTask, kTaskPred, kTaskRsrc };

// One column of a new workbook: row 0, row 1 and the field it holds.
struct UpdateColumn {
  std::wstring name;
  std::wstring caption;
  uint32_t field = 0;
};
using UpdateColumns = std::vector<UpdateColumn>;

// The columns of a new sheet: the fixed ones, then every field of the
// catalogue's table that `accepts` takes (built-in fields only when the
// sheet has a caption for them), then the delete, user and date columns.
using FieldTest = std::function<bool(uint32_t field)>;
UpdateColumns TaskColumns(const FieldCatalog& catalog, const FieldTest& accepts);
UpdateColumns TaskPredColumns();
UpdateColumns TaskRsrcColumns(const FieldCatalog& catalog, const FieldTest& accepts);
// Row 0 the names, row 1 the captions; false when a cell cannot be written.
bool WriteHeaderRows(UpdateSheet& sheet, const UpdateColumns& columns);

// "Remaining Duration(d)" and the like, by the duration unit in use.
std::wstring RemainingDurationLabel();
namespace settings_text {
std::wstring DurationQtyType();
std::wstring UnitsQtyType();
std::wstring DateFormat();
// The curr_type of the document's currency; empty when none matches.
std::wstring CurrencyFormat(const document::Document& document);
}  // namespace settings_text
// The USERDATA A3 text: five lines joined by line feeds.
std::wstring UserSettingsText(const document::Document& document);
// USERDATA of a new workbook: "user_data", "UserSettings Do Not Edit" and
// the settings text in column 0.
bool WriteUserData(UpdateSheet& sheet, const document::Document& document);

// The cell text of a value of that type: the display text without units,
// labels or "%", English month names for dates; empty for null values,
// costs, booleans and types the workbook does not carry.
std::wstring FormatUpdateCellValue(const s_val& value, ValueType type);
// "Completed", "In Progress", "Not Started"; empty for other codes.
std::wstring StatusWord(int32_t status);
// "FF", "FS", "SF", "SS" for codes 0 to 3.
std::wstring RelationshipTypeWord(int32_t type);

// The columns read back and rewritten (besides the delete, user and date
// columns, which always are).
bool IsUpdateWorkbookField(uint32_t field);
// The activity fields progress update may change: actual dates, remaining
// duration, name, status, the four percentages, user fields and codes.
bool IsActivityUpdateField(uint32_t field);

// --- Paths ---

// A text made fit to be part of a file name: \ / : * ? " < > | ; and control
// characters become "_"; an empty text or one of dots only becomes "_".
std::wstring CleanFileNamePart(std::wstring_view text);
// The folder of the schedule's workbooks: the schedule's path without its
// extension (".../Tower.xer" gives ".../Tower").
std::filesystem::path UpdateFolderOf(const std::filesystem::path& schedule);
// The most bytes of a workbook's name before ".xls": what a file name may
// hold (255) less the longest name a save makes beside the pair: the
// temporary file "..NAME.xlsx.PID.saving.XXXXXX" that the twin is written
// through, whole, so the next save knows its leftovers by their names.
inline constexpr size_t kWorkbookNameBytes = 255 - 29;
// The .xls path of a project's pair. `project_id` is appended ("_" and the
// id) when `name_shared`: the pair of its cleaned name already holds
// another project with one of its activity IDs. The user name (cleaned)
// follows when `with_user` and it is not empty. A name longer than
// kWorkbookNameBytes in UTF-8 is cut at a character, the project's name
// first, and marked with a digest of what was cut, so that names cut alike
// still give two pairs.
std::filesystem::path UpdateWorkbookPath(const std::filesystem::path& schedule, std::wstring_view project_name,
                                         uint32_t project_id, bool name_shared, bool with_user,
                                         std::wstring_view user_name);
// The .xlsx twin: the .xls path followed by "x".
std::filesystem::path XlsxTwinOf(const std::filesystem::path& xls);

}  // namespace primavera::progress
