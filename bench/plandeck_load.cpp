// plandeck-load [--threads N] [--dump KIND [N]] FILE: how long loading a
// schedule takes, next to the cost of merely reading and splitting the same
// file. Prints "name: value" lines; load_cpu_ms is the process's CPU time
// (user and system) spent in the open, and --threads caps the threads the
// load uses (1: all on the calling thread). With --dump (KIND activity, wbs or project) it then
// prints the display text of every built-in field of the first N records of
// that kind (all without N), tab-separated under a header of field ids: the
// tool for checking loaded values against a file by hand. A spreadsheet
// export (.xls) is timed against cells_ms, a bare pass of FreeXL over every
// cell of every sheet, and workbook_ms, the same pass over the reader's own
// cell tables.

#include <freexl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalog/builtin_fields.h"
#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_parser.h"
#include "import/xer/document_xer.h"
#include "import/xls/document_xls.h"
#include "import/xls/xls_workbook.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "values/translator.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The baseline: read the file and find every line and cell with memchr.
size_t SplitOnly(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::vector<char> data(static_cast<size_t>(size > 0 ? size : 0));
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

// ".xml" in any case, and the P6 XML file test passes.
bool IsXmlPath(const char* path) {
  const std::string_view name = path;
  if (name.size() < 4) return false;
  std::string ending(name.substr(name.size() - 4));
  for (char& c : ending) c = static_cast<char>(c | 0x20);
  return ending == ".xml" && primavera::document::IsP6XmlFileUtf8(path);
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

// One line of a dump: tabs and line ends inside a text become spaces.
std::string DumpCell(const primavera::s_val* value) {
  std::string text = platform::WideToUtf8(value->to_text());
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

template <typename List>
void Dump(const List& list, primavera::CatalogTable table, size_t count) {
  std::vector<uint32_t> ids;
  for (const primavera::BuiltinFieldRow& row : primavera::BuiltinFieldRows(table))
    ids.push_back(static_cast<uint32_t>(row.field_id));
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

bool DumpRecords(const primavera::document::Document& document, const Options& options) {
  const std::string_view kind = options.dump_kind;
  if (kind == "activity") {
    Dump(document.task_list, primavera::CatalogTable::kActivity, options.dump_count);
  } else if (kind == "wbs") {
    Dump(document.projwbs_list, primavera::CatalogTable::kWBS, options.dump_count);
  } else if (kind == "project") {
    Dump(document.project_list, primavera::CatalogTable::kProject, options.dump_count);
  } else {
    return false;
  }
  return true;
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
  for (const auto& sheet : workbook.sheets)
    for (uint32_t r = 0; r < sheet->row_count; ++r)
      for (uint32_t c = 0; c < sheet->column_count; ++c)
        if (!sheet->CellText(r, c, scratch).empty()) ++filled;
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
int LoadSpreadsheet(const char* path, const Options& options) {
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
  if (options.dump_kind && !DumpRecords(document, options)) {
    std::fprintf(stderr, "plandeck-load: unknown kind %s (activity, wbs or project)\n", options.dump_kind);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: plandeck-load [--threads N] [--dump activity|wbs|project [N]] FILE\n");
    return 2;
  }
  const char* path = options.path;
  std::ifstream probe(path, std::ios::binary | std::ios::ate);
  if (!probe) {
    std::fprintf(stderr, "plandeck-load: cannot open %s\n", path);
    return 1;
  }
  std::printf("file_bytes: %lld\n", static_cast<long long>(probe.tellg()));
  // The English texts, as the program starts with them.
  primavera::Translator& translator = primavera::Translator::GetInstance();
  translator.language = primavera::Translator::kEnglish;
  primavera::LoadEnglishTexts(*translator.TableOfLanguage(primavera::Translator::kEnglish));

  if (IsSpreadsheet(path)) return LoadSpreadsheet(path, options);

  platform::SetThreadLimit(options.threads);
  auto start = Clock::now();
  size_t cells = 0;
  std::unique_ptr<primavera::document::Document> loaded;
  if (IsXmlPath(path)) {
    cells = ParseOnly(path);
    std::printf("parse_ms: %.1f\n", MillisecondsSince(start));
    start = Clock::now();
    const double cpu_start = CpuMilliseconds();
    auto xml = std::make_unique<primavera::document::Document_xml>(nullptr);
    if (!xml->LoadFromNarrowPath(path)) {
      std::fprintf(stderr, "plandeck-load: cannot read %s: %s\n", path, xml->load_error().c_str());
      return 1;
    }
    std::printf("load_ms: %.1f\n", MillisecondsSince(start));
    std::printf("load_cpu_ms: %.1f\n", CpuMilliseconds() - cpu_start);
    loaded = std::move(xml);
  } else {
    cells = SplitOnly(path);
    std::printf("split_ms: %.1f\n", MillisecondsSince(start));
    start = Clock::now();
    const double cpu_start = CpuMilliseconds();
    auto xer = std::make_unique<primavera::document::Document_xer>(nullptr);
    if (!xer->ReadTables(path)) {
      std::fprintf(stderr, "plandeck-load: cannot read %s\n", path);
      return 1;
    }
    std::printf("read_ms: %.1f\n", MillisecondsSince(start));
    xer->CompleteLoad();
    std::printf("load_ms: %.1f\n", MillisecondsSince(start));
    std::printf("load_cpu_ms: %.1f\n", CpuMilliseconds() - cpu_start);
    loaded = std::move(xer);
  }
  std::printf("helper_threads: %zu\n", platform::HelperThreadsStarted());
  primavera::document::Document& document = *loaded;

  start = Clock::now();
  document.StartBackgroundComputation();
  document.WaitForBackgroundComputation();
  std::printf("background_ms: %.1f\n", MillisecondsSince(start));

  start = Clock::now();
  const double weekly_total = WeeklyPeriodRows(document);
  std::printf("periods_ms: %.1f\n", MillisecondsSince(start));
  std::printf("peak_rss_kb: %ld\n", PeakRssKb());
  for (const std::string_view table : primavera::document::Document::TableNames())
    if (const size_t count = document.RecordCount(table))
      std::printf("count %.*s: %zu\n", static_cast<int>(table.size()), table.data(), count);
  (void)cells;
  (void)weekly_total;
  if (options.dump_kind && !DumpRecords(document, options)) {
    std::fprintf(stderr, "plandeck-load: unknown kind %s (activity, wbs or project)\n", options.dump_kind);
    return 2;
  }
  return 0;
}
