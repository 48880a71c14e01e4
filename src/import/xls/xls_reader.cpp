/*
 * Runs the whole workbook import and holds the helpers its sheet readers share. One XlsLoad
 * carries state from step to step: USERDATA sets the units, the catalogue maps tie headers to
 * fields, and the readers collect the column names they met. The order is fixed by what each step
 * looks up: units and maps come before the sheets that use them, activities before relationships,
 * and resources before assignments. At the end the collected names make their catalogue fields
 * available.
 */
#include "import/xls/xls_reader.h"

#include <charconv>
#include <cmath>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/utf8.h"

namespace primavera::document {

namespace {

// Must keep the order of XlsTable: the maps are filled by position here and read by enum value in
// FieldOfColumn.
constexpr std::array<CatalogTable, 5> kCatalogTables = {CatalogTable::kActivity, CatalogTable::kProject,
                                                        CatalogTable::kWBS, CatalogTable::kResource,
                                                        CatalogTable::kAssignment};

// Tests a fixed set of characters instead of calling isspace, so the result does not depend on the
// locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void CreateXlsDefaultCurrency(Document& document) {
  model::CurrencyRecord* currency = document.CreateCurrency();
  if (!currency) return;
  // DefaultCurrency looks for ID 1. The USERDATA sheet may later replace the type and a TASK cost
  // title the symbol; the other values stay.
  currency->curr_id = s_unsigned_long(1);
  currency->decimal_digit_cnt = s_int(2);
  currency->curr_symbol = s_string(L"$");
  currency->decimal_symbol = s_string(L".");
  currency->digit_group_symbol = s_string(L",");
  currency->pos_curr_fmt_type = s_string(L"#1.1");
  currency->neg_curr_fmt_type = s_string(L"(#1.1)");
  currency->curr_type = s_string(L"Dollar");
  currency->curr_short_name = s_string(L"USA");
  currency->group_digit_cnt = s_int(3);
  currency->base_exch_rate = s_double(1.0);
}

// Fills one map per table, from UTF-8 column name to field. The maps hold pointers into the
// catalogue, so its fields must not move while the load runs. When fields share a column name, the
// first one is kept.
void BuildXlsColumnMaps(XlsLoad& load) {
  for (size_t t = 0; t < kCatalogTables.size(); ++t) {
    auto& map = load.column_maps[t];
    map.clear();
    for (const FieldDescriptor& field : load.catalog.Fields(kCatalogTables[t]))
      if (!field.sheet_column_name.empty()) map.try_emplace(platform::WideToUtf8(field.sheet_column_name), &field);
  }
}

bool CollectXlsTaskHeaders(XlsLoad& load, const XlsSheet& sheet) {
  if (sheet.row_count < 2) return false;
  load.task_headers.clear();
  for (uint32_t c = 0; c < sheet.column_count; ++c) load.task_headers.push_back(sheet.GetCellText(0, c));
  return sheet.column_count > 0;
}

// A name that matches no field is ignored. The maps hold const pointers, so the change goes
// through the catalogue's Editable.
void MarkXlsColumnAvailable(XlsLoad& load, XlsTable table, std::string_view name) {
  if (const FieldDescriptor* field = load.FieldOfColumn(table, name)) load.catalog.Editable(field)->available = true;
}

// Hours in one unit of a USERDATA quantity type; 0 for a word it does not know.
double HoursOfQuantityType(std::string_view word) {
  if (word == "QT_Hour") return 1;
  if (word == "QT_Day") return 8;
  if (word == "QT_Week") return 40;
  if (word == "QT_Month") return 172;
  if (word == "QT_Year") return 2000;
  return 0;
}

void ApplyXlsUserDataLine(XlsLoad& load, std::string_view line) {
  constexpr std::string_view kDuration = "DurationQtyType=";
  constexpr std::string_view kUnits = "SmallScaleQtyType=";
  constexpr std::string_view kCurrency = "CurrencyFormat=";
  // The units say how the sheet's numbers are read; they are shown by the
  // display settings, as on every other road.
  if (line.starts_with(kDuration)) {
    // An unknown word gives 0, which fails the test and leaves the unit as it was.
    // "DurationQtyType=QT_Day" sets 8 hours.
    if (const double hours = HoursOfQuantityType(line.substr(kDuration.size()))) load.duration_hours = hours;
  } else if (line.starts_with(kUnits)) {
    if (const double hours = HoursOfQuantityType(line.substr(kUnits.size()))) load.unit_hours = hours;
  } else if (line.starts_with(kCurrency)) {
    if (model::CurrencyRecord* currency = load.DefaultCurrency())
      currency->curr_type = s_string(WidenXlsText(line.substr(kCurrency.size())));
  }
}

// The cost fields whose column title names the currency, in the order they
// are asked.
std::vector<int32_t> CurrencyTitleFields() {
  // The order matters, because the first available field supplies the title: 39 to 43 are asked
  // before 34 to 38.
  std::vector<int32_t> ids;
  for (int32_t id = 11; id <= 28; ++id) ids.push_back(id);
  for (int32_t id = 39; id <= 43; ++id) ids.push_back(id);
  for (int32_t id = 34; id <= 38; ++id) ids.push_back(id);
  for (int32_t id = 44; id <= 63; ++id) ids.push_back(id);
  return ids;
}

}  // namespace

// The catalogue is bound by reference from the document's pointer, so the document must already
// have one.
XlsLoad::XlsLoad(Document& d) : document(d), catalog(*d.field_catalog) {}

const FieldDescriptor* XlsLoad::FieldOfColumn(XlsTable table, std::string_view header) const {
  const auto& map = column_maps[static_cast<size_t>(table)];
  const auto it = map.find(std::string(header));
  return it == map.end() ? nullptr : it->second;
}

model::CurrencyRecord* XlsLoad::DefaultCurrency() const {
  for (const auto& currency : document.currtype_list)
    if (currency->curr_id.value == 1 && !currency->curr_id.is_null) return currency.get();
  return nullptr;
}

int32_t XlsColumnIndex(const XlsSheet& sheet, std::string_view header) {
  const XlsColumn* column = sheet.FindColumnByHeader(header);
  return column ? column->GetIndex() : -1;
}

model::UDFTypeRecord* FindXlsUDFType(const Document& document, std::wstring_view table, int32_t number) {
  for (const auto& type : document.udftype_list)
    if (type->udf_type_id.value == static_cast<uint32_t>(number) && type->table_name.text == table) return type.get();
  return nullptr;
}

// Does not look for an existing type of that number; FindXlsUDFType is the call for that.
model::UDFTypeRecord* CreateXlsUDFType(Document& document, std::wstring_view table, int32_t number) {
  model::UDFTypeRecord* type = document.CreateUDFType();
  type->udf_type_id = s_unsigned_long(static_cast<uint32_t>(number));
  type->table_name = s_string(std::wstring(table));
  type->logical_data_type = s_logical_data_type(std::wstring_view(L"FT_TEXT"));
  type->logical_data_type.is_null = false;
  return type;
}

std::wstring WidenXlsText(std::string_view text) {
  // ASCII, the bulk of an export's texts, needs no decoder.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return platform::Utf8ToWide(text);
  // Bytes below 0x80 have the same value as their code points, so copying them one by one is
  // already correct decoding.
  return std::wstring(text.begin(), text.end());
}

double ReadLeadingNumber(std::string_view text) {
  size_t k = 0;
  while (k < text.size() && IsBlank(text[k])) ++k;
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over by hand.
  // "+5" reads as 5, but the plus of "+-5" is left in place, so that text fails and gives 0.
  if (k < text.size() && text[k] == '+' && k + 1 < text.size() && text[k + 1] != '-') ++k;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + k, text.data() + text.size(), value);
  (void)end;
  // Trailing text is no error: "12.5h" gives 12.5. A value out of range, such as "1e999", is
  // reported as an error and gives 0.
  if (error != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> pieces;
  size_t k = 0;
  while (k < text.size()) {
    // Without a further delimiter find_first_of returns npos, and min turns that into the end of
    // the text. In "A..B" the second piece has end equal to k and is dropped.
    const size_t end = std::min(text.find_first_of(delimiters, k), text.size());
    if (end > k) {
      std::string_view piece = text.substr(k, end - k);
      // Blanks and carriage returns in any order: "QT_Day \r" of a CR LF text
      // is "QT_Day".
      while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\r')) piece.remove_prefix(1);
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\r')) piece.remove_suffix(1);
      pieces.emplace_back(piece);
    }
    k = end + 1;
  }
  return pieces;
}

// Applies the settings only when the sheet has the exact shape of one column and three rows, with
// the text in the third; otherwise the load keeps its default units and currency.
bool ReadXlsUserData(XlsLoad& load, const XlsSheet& sheet) {
  const bool shaped = sheet.column_count == 1 && sheet.row_count == 3 && sheet.GetCellText(0, 0) == "user_data";
  if (shaped)
    for (const std::string& line : SplitText(sheet.GetCellText(2, 0), "\n")) ApplyXlsUserDataLine(load, line);
  return shaped;
}

void ReadXlsCurrencySymbol(XlsLoad& load, const XlsSheet& sheet) {
  const FieldDescriptor* field = nullptr;
  // Relies on the available flags, so it has to run after the TASK columns have been marked.
  for (const int32_t id : CurrencyTitleFields()) {
    const FieldDescriptor* candidate = load.catalog.FindActivityField(id);
    if (candidate && candidate->available) {
      field = candidate;
      break;
    }
  }
  if (!field) return;
  const XlsColumn* column = sheet.FindColumnByHeader(platform::WideToUtf8(field->sheet_column_name));
  model::CurrencyRecord* currency = load.DefaultCurrency();
  if (!column || !currency) return;
  const std::string& title = column->title;
  // Takes the last bracketed part of the title: in "Budgeted Cost($)" the brackets are at 13 and
  // 15, leaving the one character between them.
  const size_t open = title.rfind('(');
  const size_t close = title.rfind(')');
  if (open == std::string::npos || close == std::string::npos || open > close) return;
  currency->curr_symbol = s_string(WidenXlsText(std::string_view(title).substr(open + 1, close - open - 1)));
}

bool ReadXlsWorkbook(Document& document, XlsWorkbook& workbook) {
  model::Project* project = document.CreateProject();
  if (!project) return false;
  project->proj_id = s_unsigned_long(1);
  CreateXlsDefaultCurrency(document);
  // The sheets the export names; any other sheet (PROJCOST among them) is
  // not read.
  const XlsSheet* user_data = workbook.FindSheet("USERDATA");
  // Without USERDATA the workbook is not an export: nothing is read.
  if (!user_data) return true;
  const XlsSheet* task = workbook.FindSheet("TASK");
  const XlsSheet* relationships = workbook.FindSheet("TASKPRED");
  const XlsSheet* resources = workbook.FindSheet("RSRC");
  const XlsSheet* assignments = workbook.FindSheet("TASKRSRC");

  XlsLoad load(document);
  load.project = project;
  // Comes before the other sheets because durations and quantities are scaled by these units as
  // they are read.
  ReadXlsUserData(load, *user_data);
  if (task) RegisterXlsTaskUserFieldsAndCodes(load, *task);
  BuildXlsColumnMaps(load);
  if (task && CollectXlsTaskHeaders(load, *task)) {
    ReadXlsTaskActivities(load, *task);
    BuildXlsTaskWBS(load, *task);
    // Every activity field of a TASK column, also one that shares its column.
    const std::set<std::string, std::less<>> headers(load.task_headers.begin(), load.task_headers.end());
    for (const FieldDescriptor& field : load.catalog.Fields(CatalogTable::kActivity))
      if (!field.sheet_column_name.empty() && headers.contains(platform::WideToUtf8(field.sheet_column_name)))
        load.catalog.Editable(&field)->available = true;
    ReadXlsCurrencySymbol(load, *task);
  }
  if (relationships) ReadXlsRelationships(load, *relationships);
  if (resources) {
    ReadXlsRoles(load, *resources);
    ReadXlsResources(load, *resources);
    LinkXlsResourcePrimaryRoles(load, *resources);
  }
  if (assignments) {
    // Both calls look resources up by short name, which is why the RSRC sheet is read above.
    // Without it the lookups find nothing and no assignment is made.
    LinkXlsResourceParents(load, *assignments);
    ReadXlsAssignments(load, *assignments);
  }
  // Left to the end so that the names recorded by all readers are included. The index is cast to
  // XlsTable, which again relies on the shared table order.
  for (size_t t = 0; t < load.presence.size(); ++t)
    for (const std::string& name : load.presence[t]) MarkXlsColumnAvailable(load, static_cast<XlsTable>(t), name);
  return true;
}

}  // namespace primavera::document
