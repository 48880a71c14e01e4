// plandeck-load [--threads N] [--dcma] [--dump KIND [N]] FILE: how long loading a
// schedule takes, next to the cost of merely reading and splitting the same
// file. Prints "name: value" lines, and a "skipped TABLE: N rows" line for
// every table an XER load passed over; load_cpu_ms is the process's CPU time
// (user and system) spent in the open, and --threads caps the threads the
// load uses (1: all on the calling thread; a P6 XML export is then read in
// one pass, else a large one in pieces side by side, their number printed as
// "pieces"). A file the program refuses (a folder, an empty file, no export
// of a known kind, a P6 XML file its test finds unreadable) gives one line
// on stderr and exit code 1. With --dump (KIND activity, wbs, project,
// relationship, resource or assignment) it then prints the display text of every field of
// the document's catalogue for that kind (built-in, user-defined, code and
// financial-period fields) of the first N records (all without N), tab-separated
// under a header of field ids: the tool for checking loaded values against a
// file by hand. Relationships show their predecessor's fields, then their
// successor's. A P6 XML export is timed against parse_ms, a bare xmlTextReader
// pass; a spreadsheet export (.xls) against cells_ms, a bare pass of FreeXL
// over every cell of every sheet, and workbook_ms, the same pass over the
// reader's own cell tables. reports_ms is the build of the report engine
// (counts and the DCMA 14 assessment) of an XER or P6 XML schedule; --dcma
// then prints one line per criterion (see BuildReports). peak_rss_kb, printed
// last, is the high-water mark of the whole open, the report build included.

#include <freexl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalog/builtin_fields.h"
#include "catalog/field_catalog.h"
#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_parser.h"
#include "import/xer/document_xer.h"
#include "import/xls/document_xls.h"
#include "import/xls/xls_workbook.h"
#include "import/xer/xer_file.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "reports/report_engine.h"
#include "values/translator.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The baseline: read the file and find every line and cell with memchr.
// Only for a file that passed the file test.
size_t SplitOnly(const char* path, size_t size) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  std::vector<char> data(size);
  const size_t got = std::fread(data.data(), 1, data.size(), f);
  std::fclose(f);
  size_t cells = 0;
  const char* p = data.data();
  const char* end = p + got;
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    for (const char* q = p; q < eol; ++cells) {
      const char* tab = static_cast<const char*>(std::memchr(q, '\t', static_cast<size_t>(eol - q)));
      q = tab ? tab + 1 : eol;
    }
    p = eol + 1;
  }
  return cells;
}

// The floor of any P6 XML reader: one bare xmlTextReader pass over every
// node, with the reader's options.
size_t ParseOnly(const char* path) {
  std::string errors;
  xmlTextReaderPtr reader = primavera::document::OpenXmlFileReader(path, errors);
  if (!reader) return 0;
  size_t nodes = 0;
  while (xmlTextReaderRead(reader) == 1) ++nodes;
  xmlFreeTextReader(reader);
  return nodes;
}

// ".xml" in any case, and the P6 XML file test passes; `reason` says why a
// file the test finds unreadable is refused.
bool IsXmlPath(const char* path, std::string& reason) {
  const std::string_view name = path;
  if (name.size() < 4) return false;
  std::string ending(name.substr(name.size() - 4));
  for (char& c : ending) c = static_cast<char>(c | 0x20);
  if (ending != ".xml") return false;
  const auto test = primavera::document::TestP6XmlFileUtf8(path, reason);
  if (test != primavera::document::P6XmlFileTest::kUnreadable) reason.clear();
  return test == primavera::document::P6XmlFileTest::kExport;
}

// User and system time of the whole process so far.
double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}


// The row of weekly planned units of every assignment over the span of the
// document's projects, as a time-phased column shows them; the sum keeps the
// work from being optimised away.
double WeeklyPeriodRows(const primavera::document::Document& document) {
  constexpr int32_t kPlannedUnitsPerPeriod = 767;
  constexpr int32_t kWeeks = 4;
  constexpr int64_t kWeekSeconds = 7 * 86400;
  const primavera::s_date first = document.GetEarliestProjectStart();
  const primavera::s_date last = document.GetLatestProjectFinish();
  const int64_t span = std::max<int64_t>(0, last.seconds - first.seconds);
  std::vector<double> row(static_cast<size_t>(span / kWeekSeconds + 2));
  double total = 0;
  for (const auto& assignment : document.taskrsrc_list) {
    assignment->ComputePeriodRow(kPlannedUnitsPerPeriod, first, kWeeks, row);
    for (const double value : row) total += value;
  }
  return total;
}

struct Options {
  const char* path = nullptr;
  const char* dump_kind = nullptr;
  size_t dump_count = SIZE_MAX;
  unsigned threads = 0;  // 0: one per core
  bool dcma = false;
};

bool ParseCount(const char* text, unsigned long long& n) {
  char* end = nullptr;
  n = std::strtoull(text, &end, 10);
  return end != text && !*end;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  int k = 1;
  unsigned long long n = 0;
  if (k < argc && std::strcmp(argv[k], "--threads") == 0) {
    if (++k >= argc || !ParseCount(argv[k++], n) || n == 0 || n > 1024) return false;
    options.threads = static_cast<unsigned>(n);
  }
  if (k < argc && std::strcmp(argv[k], "--dcma") == 0) {
    options.dcma = true;
    ++k;
  }
  if (k < argc && std::strcmp(argv[k], "--dump") == 0) {
    if (++k >= argc) return false;
    options.dump_kind = argv[k++];
    if (k + 1 < argc) {
      if (!ParseCount(argv[k], n)) return false;
      options.dump_count = static_cast<size_t>(n);
      ++k;
    }
  }
  if (k + 1 != argc) return false;
  options.path = argv[k];
  return true;
}

// The report engine under the default criteria limits, as the program builds
// it after an open; with `dcma` one line per criterion: id, population,
// count, percent and verdict, tab-separated ("-" where nothing was measured).
void BuildReports(primavera::document::Document& document, bool dcma) {
  const primavera::reports::DCMA14Report limits;
  primavera::reports::ReportEngine engine;
  const auto start = Clock::now();
  engine.Build(document, &limits);
  std::printf("reports_ms: %.1f\n", MillisecondsSince(start));
  if (!dcma) return;
  for (const auto& result : engine.GetMetrics()->GetResults()) {
    const std::string id = platform::WideToUtf8(result->id_text.to_text());
    if (!result->evaluated) {
      std::printf("%s\t-\t-\t-\tnot evaluated\n", id.c_str());
      continue;
    }
    std::printf("%s\t%lld\t%lld\t%.2f\t%s\n", id.c_str(), static_cast<long long>(result->population.value),
                static_cast<long long>(result->GetDetailCount().value), result->value.value,
                result->passed.value ? "yes" : "no");
  }
}

// One line of a dump: tabs and line ends inside a text become spaces.
std::string DumpCell(const primavera::s_val* value) {
  std::string text = platform::WideToUtf8(value->to_text());
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

// Every field of the document's catalogue for the tables, in catalogue
// order: the built-in fields and those the file brought (user-defined, code
// and financial-period fields).
template <typename List>
void Dump(const primavera::document::Document& document, const List& list,
          std::initializer_list<primavera::CatalogTable> tables, size_t count) {
  std::vector<uint32_t> ids;
  for (const primavera::CatalogTable table : tables)
    for (const primavera::FieldDescriptor& field : document.field_catalog->Fields(table))
      ids.push_back(static_cast<uint32_t>(field.field_id));
  for (size_t k = 0; k < ids.size(); ++k) std::printf(k ? "\t%u" : "%u", ids[k]);
  std::printf("\n");
  for (size_t r = 0; r < list.size() && r < count; ++r) {
    for (size_t k = 0; k < ids.size(); ++k) {
      if (k) std::fputc('\t', stdout);
      std::fputs(DumpCell(list[r]->GetFieldValue(ids[k])).c_str(), stdout);
    }
    std::fputc('\n', stdout);
  }
}

using primavera::document::Document;

struct DumpKind {
  std::string_view name;
  void (*dump)(const Document& document, size_t count);
};

constexpr DumpKind kDumpKinds[] = {
    {"activity", [](const Document& d, size_t n) { Dump(d, d.task_list, {primavera::CatalogTable::kActivity}, n); }},
    {"wbs", [](const Document& d, size_t n) { Dump(d, d.projwbs_list, {primavera::CatalogTable::kWBS}, n); }},
    {"project", [](const Document& d, size_t n) { Dump(d, d.project_list, {primavera::CatalogTable::kProject}, n); }},
    {"relationship",
     [](const Document& d, size_t n) {
       Dump(d, d.taskpred_list, {primavera::CatalogTable::kPredecessor, primavera::CatalogTable::kSuccessor}, n);
     }},
    {"resource", [](const Document& d, size_t n) { Dump(d, d.rsrc_list, {primavera::CatalogTable::kResource}, n); }},
    {"assignment",
     [](const Document& d, size_t n) { Dump(d, d.taskrsrc_list, {primavera::CatalogTable::kAssignment}, n); }},
};

const DumpKind* FindDumpKind(std::string_view name) {
  for (const DumpKind& kind : kDumpKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

// "activity|wbs|..." for the usage line.
std::string DumpKindNames() {
  std::string names;
  for (const DumpKind& kind : kDumpKinds) {
    if (!names.empty()) names += '|';
    names += kind.name;
  }
  return names;
}

// What the load passed over, one line each.
void PrintSkipped(const primavera::document::XerLoadResult& result) {
  for (const auto& table : result.skipped_tables)
    std::printf("skipped %s: %zu rows\n", table.name.c_str(), table.rows);
  for (const auto& table : result.skipped_columns) {
    std::printf("skipped columns of %s (%zu rows):", table.table.c_str(), table.rows);
    for (const std::string& column : table.columns) std::printf(" %s", column.c_str());
    std::printf("\n");
  }
  if (result.rows_outside_tables) std::printf("skipped rows outside tables: %zu\n", result.rows_outside_tables);
}

// The yardstick of a spreadsheet load: a bare pass of FreeXL over every cell
// of every sheet (open, read each cell's value, close). The number of cells
// that hold something; -1 when the library cannot read the file.
long long CountXlsCells(const char* path) {
  const void* handle = nullptr;
  if (freexl_open(path, &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    return -1;
  }
  long long filled = 0;
  unsigned int sheets = 0;
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
  for (unsigned int s = 0; s < sheets && s <= 0xFFFF; ++s) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
      continue;
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue cell{};
        if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK && cell.type != FREEXL_CELL_NULL) ++filled;
      }
  }
  freexl_close(handle);
  return filled;
}

// The same pass over the reader's own cell tables: open, every cell's text.
long long CountWorkbookCells(const char* path) {
  primavera::document::XlsWorkbook workbook;
  if (workbook.Open(path) != primavera::document::XlsOpenResult::kOpen) return -1;
  long long filled = 0;
  primavera::document::XlsCellScratch scratch;
  for (int32_t s = 0; s < workbook.sheet_count; ++s) {
    const primavera::document::XlsSheet& sheet = *workbook.GetSheet(s);
    for (const uint32_t r : sheet.StoredRows())
      for (uint32_t c = 0; c < sheet.column_count; ++c)
        if (!sheet.CellText(r, c, scratch).empty()) ++filled;
  }
  return filled;
}

// A spreadsheet export: by its extension and its signature.
bool IsSpreadsheet(const char* path) {
  const std::string name(path);
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".xls" && primavera::document::IsXlsFile(name);
}

// The load of a spreadsheet beside a bare pass of the cell library over every
// cell of every sheet.
int LoadSpreadsheet(const char* path, const DumpKind* dump, size_t dump_count) {
  auto start = Clock::now();
  const long long cells = CountXlsCells(path);
  std::printf("cells_ms: %.1f\n", MillisecondsSince(start));
  std::printf("cells: %lld\n", cells);
  start = Clock::now();
  const long long workbook_cells = CountWorkbookCells(path);
  std::printf("workbook_ms: %.1f\n", MillisecondsSince(start));
  std::printf("workbook_cells: %lld\n", workbook_cells);
  start = Clock::now();
  primavera::document::Document_xls document(nullptr);
  if (!document.LoadFromNarrowPath(path)) {
    std::fprintf(stderr, "plandeck-load: cannot read %s: %s\n", path, document.GetLoadError().c_str());
    return 1;
  }
  std::printf("load_ms: %.1f\n", MillisecondsSince(start));
  std::printf("peak_rss_kb: %ld\n", PeakRssKb());
  for (const std::string_view table : primavera::document::Document::TableNames())
    if (const size_t count = document.RecordCount(table))
      std::printf("count %.*s: %zu\n", static_cast<int>(table.size()), table.data(), count);
  if (dump) dump->dump(document, dump_count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: plandeck-load [--threads N] [--dcma] [--dump %s [N]] FILE\n",
                 DumpKindNames().c_str());
    return 2;
  }
  const DumpKind* dump = options.dump_kind ? FindDumpKind(options.dump_kind) : nullptr;
  if (options.dump_kind && !dump) {
    std::fprintf(stderr, "plandeck-load: unknown kind %s (%s)\n", options.dump_kind, DumpKindNames().c_str());
    return 2;
  }
  const char* path = options.path;
  std::string unreadable;
  const bool xml_file = IsXmlPath(path, unreadable);
  if (!unreadable.empty()) {
    std::fprintf(stderr, "plandeck-load: %s: %s\n", path, unreadable.c_str());
    return 1;
  }
  // The program's own file test first: nothing below touches a file it refuses.
  if (!xml_file && !IsSpreadsheet(path)) {
    primavera::document::XerLoadResult test;
    test.refusal = primavera::document::TestXerFile(path, &test.error_number);
    if (!test.loaded()) {
      std::fprintf(stderr, "plandeck-load: %s: %s\n", path, test.RefusalMessage().c_str());
      return 1;
    }
  }
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::printf("file_bytes: %ju\n", error ? uintmax_t{0} : size);
  // The English texts, as the program starts with them.
  primavera::Translator& translator = primavera::Translator::GetInstance();
  translator.language = primavera::Translator::kEnglish;
  primavera::LoadEnglishTexts(*translator.TableOfLanguage(primavera::Translator::kEnglish));
  if (IsSpreadsheet(path)) return LoadSpreadsheet(path, dump, options.dump_count);

  platform::SetThreadLimit(options.threads);
  auto start = Clock::now();
  size_t cells = 0;
  std::unique_ptr<primavera::document::Document> loaded;
  const primavera::document::XerLoadResult* xer_result = nullptr;
  if (xml_file) {
    cells = ParseOnly(path);
    std::printf("parse_ms: %.1f\n", MillisecondsSince(start));
    start = Clock::now();
    const double cpu_start = CpuMilliseconds();
    auto xml = std::make_unique<primavera::document::Document_xml>(nullptr);
    if (!xml->LoadFromNarrowPath(path)) {
      std::fprintf(stderr, "plandeck-load: %s: %s\n", path, xml->load_error().c_str());
      return 1;
    }
    std::printf("load_ms: %.1f\n", MillisecondsSince(start));
    std::printf("load_cpu_ms: %.1f\n", CpuMilliseconds() - cpu_start);
    std::printf("pieces: %zu\n", xml->pieces_read());
    loaded = std::move(xml);
  } else {
    cells = SplitOnly(path, error ? 0 : static_cast<size_t>(size));
    std::printf("split_ms: %.1f\n", MillisecondsSince(start));
    start = Clock::now();
    const double cpu_start = CpuMilliseconds();
    auto xer = std::make_unique<primavera::document::Document_xer>(nullptr);
    // As the program's own open holds it over both steps.
    const platform::LargeHeapGrowth growth;
    if (!xer->ReadTables(path)) {
      // The file changed since the test.
      std::fprintf(stderr, "plandeck-load: %s: %s\n", path, xer->GetLoadResult().RefusalMessage().c_str());
      return 1;
    }
    std::printf("read_ms: %.1f\n", MillisecondsSince(start));
    xer->CompleteLoad();
    std::printf("load_ms: %.1f\n", MillisecondsSince(start));
    std::printf("load_cpu_ms: %.1f\n", CpuMilliseconds() - cpu_start);
    xer_result = &xer->GetLoadResult();
    loaded = std::move(xer);
  }
  std::printf("helper_threads: %zu\n", platform::HelperThreadsStarted());
  primavera::document::Document& document = *loaded;
  // Shown as the active document.
  document.ApplyDisplayState();

  start = Clock::now();
  document.StartBackgroundComputation();
  document.WaitForBackgroundComputation();
  std::printf("background_ms: %.1f\n", MillisecondsSince(start));

  start = Clock::now();
  const double weekly_total = WeeklyPeriodRows(document);
  std::printf("periods_ms: %.1f\n", MillisecondsSince(start));
  for (const std::string_view table : primavera::document::Document::TableNames())
    if (const size_t count = document.RecordCount(table))
      std::printf("count %.*s: %zu\n", static_cast<int>(table.size()), table.data(), count);
  if (xer_result) PrintSkipped(*xer_result);
  BuildReports(document, options.dcma);
  // The whole open's high-water mark, the report build included.
  std::printf("peak_rss_kb: %ld\n", PeakRssKb());
  (void)cells;
  (void)weekly_total;
  if (dump) dump->dump(document, options.dump_count);
  return 0;
}
