#pragma once
// The spreadsheet reader: the frame that reads an export's sheets into a
// document, and the sheet readers it calls. Internal to import/xls; the
// document class (document_xls.h) is the entry point.
//
// The state the readers share lives in one XlsLoad per load: the maps from
// column names to catalogue fields, the names of the columns met (whose
// fields become available when the load ends), the TASK headers, the units of
// the export and the activity of every TASK data row.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/xls/xls_workbook.h"

namespace primavera {
class FieldCatalog;
struct FieldDescriptor;
}  // namespace primavera

namespace primavera::model {
class ActivityCodeRecord;
class ActivityCodeTypeRecord;
class ActivityRecord;
class CurrencyRecord;
class UDFTypeRecord;
class Project;
}  // namespace primavera::model

namespace primavera::document {

class Document;

// The five catalogue tables the sheets feed, in the order of the maps.
enum class XlsTable { kActivity = 0, kProject = 1, kWBS = 2, kResource = 3, kAssignment = 4 };

struct XlsLoad {
  explicit XlsLoad(Document& d);

  Document& document;
  FieldCatalog& catalog;
  model::Project* project = nullptr;
  // Column name (UTF-8) to the first field of the table that carries it.
  std::array<std::unordered_map<std::string, const FieldDescriptor*>, 5> column_maps;
  // Column names met, by table.
  std::array<std::set<std::string, std::less<>>, 5> presence;
  std::vector<std::string> task_headers;
  // Hours in one unit of the export's durations and of its work units: the
  // USERDATA sheet names them; hours when it does not.
  double duration_hours = 1.0;
  double unit_hours = 1.0;
  // The activity made for each data row of the TASK sheet, in row order.
  std::vector<model::ActivityRecord*> task_rows;
  // The code values of each activity-code column by their short name (UTF-8).
  std::unordered_map<const model::ActivityCodeTypeRecord*, std::unordered_map<std::string, model::ActivityCodeRecord*>>
      code_values;

  void Record(XlsTable table, std::string_view name) { presence[static_cast<size_t>(table)].emplace(name); }
  // The field of `table` whose column is `header`, or nullptr.
  const FieldDescriptor* FieldOfColumn(XlsTable table, std::string_view header) const;
  // The currency with id 1 (the id maps are built only after the sheets).
  model::CurrencyRecord* DefaultCurrency() const;
};

// Reads an opened workbook into the document: the project and its default
// currency first, then the sheets. False when the project cannot be made.
bool ReadXlsWorkbook(Document& document, XlsWorkbook& workbook);

// Pieces of `text` between any of the delimiters, empty pieces dropped, each
// trimmed of blanks and carriage returns (a piece of blanks stays, as an
// empty text).
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiters);

// The number a text begins with, read as the C library's strtod reads it in
// the "C" locale (leading white space, "." as the decimal point, reading
// stops at the first character that cannot continue it); 0 when no number
// starts the text, and for infinities and NaN.
double ReadLeadingNumber(std::string_view text);
// Cell text as wide text, decoded as UTF-8.
std::wstring WidenXlsText(std::string_view text);
// The index of the leftmost column headed `header`, or -1.
int32_t XlsColumnIndex(const XlsSheet& sheet, std::string_view header);

// The user-field type `number` of a sheet's table ("TASK" or "RSRC"): the
// two sheets' fields of one number are different fields. Create makes a
// text type.
model::UDFTypeRecord* FindXlsUDFType(const Document& document, std::wstring_view table, int32_t number);
model::UDFTypeRecord* CreateXlsUDFType(Document& document, std::wstring_view table, int32_t number);

// The sheet readers, in the order the frame calls them.
bool ReadXlsUserData(XlsLoad& load, const XlsSheet& sheet);
bool RegisterXlsTaskUserFieldsAndCodes(XlsLoad& load, const XlsSheet& sheet);
bool ReadXlsTaskActivities(XlsLoad& load, const XlsSheet& sheet);
bool BuildXlsTaskWBS(XlsLoad& load, const XlsSheet& sheet);
void ReadXlsCurrencySymbol(XlsLoad& load, const XlsSheet& sheet);
bool ReadXlsRelationships(XlsLoad& load, const XlsSheet& sheet);
bool ReadXlsRoles(XlsLoad& load, const XlsSheet& sheet);
bool ReadXlsResources(XlsLoad& load, const XlsSheet& sheet);
bool LinkXlsResourcePrimaryRoles(XlsLoad& load, const XlsSheet& sheet);
bool LinkXlsResourceParents(XlsLoad& load, const XlsSheet& sheet);
bool ReadXlsAssignments(XlsLoad& load, const XlsSheet& sheet);

}  // namespace primavera::document
