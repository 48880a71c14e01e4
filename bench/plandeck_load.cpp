// plandeck-load [--dump KIND [N]] FILE: how long loading a schedule takes,
// next to the cost of merely reading and splitting the same file. Prints
// "name: value" lines, and a "skipped TABLE: N rows" line for every table
// the load passed over. A file the program refuses (a folder, an empty file,
// no XER export) gives one line on stderr and exit code 1. With --dump (KIND
// activity, wbs, project, relationship, resource or assignment) it then
// prints the display text of every built-in field of the first N records of
// that kind (all without N), tab-separated under a header of field ids: the
// tool for checking loaded values against a file by hand. Relationships show
// their predecessor's fields, then their successor's.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <iterator>
#include <string>
#include <vector>

#include "catalog/builtin_fields.h"
#include "import/xer/document_xer.h"
#include "import/xer/xer_file.h"
#include "model/records.h"
#include "platform/utf8.h"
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
};

bool ParseOptions(int argc, char** argv, Options& options) {
  int k = 1;
  if (k < argc && std::strcmp(argv[k], "--dump") == 0) {
    if (++k >= argc) return false;
    options.dump_kind = argv[k++];
    if (k + 1 < argc) {
      char* end = nullptr;
      const unsigned long long n = std::strtoull(argv[k], &end, 10);
      if (end == argv[k] || *end) return false;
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
void Dump(const List& list, std::initializer_list<primavera::CatalogTable> tables, size_t count) {
  std::vector<uint32_t> ids;
  for (const primavera::CatalogTable table : tables)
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

using primavera::document::Document;

struct DumpKind {
  std::string_view name;
  void (*dump)(const Document& document, size_t count);
};

constexpr DumpKind kDumpKinds[] = {
    {"activity", [](const Document& d, size_t n) { Dump(d.task_list, {primavera::CatalogTable::kActivity}, n); }},
    {"wbs", [](const Document& d, size_t n) { Dump(d.projwbs_list, {primavera::CatalogTable::kWBS}, n); }},
    {"project", [](const Document& d, size_t n) { Dump(d.project_list, {primavera::CatalogTable::kProject}, n); }},
    {"relationship",
     [](const Document& d, size_t n) {
       Dump(d.taskpred_list, {primavera::CatalogTable::kPredecessor, primavera::CatalogTable::kSuccessor}, n);
     }},
    {"resource", [](const Document& d, size_t n) { Dump(d.rsrc_list, {primavera::CatalogTable::kResource}, n); }},
    {"assignment",
     [](const Document& d, size_t n) { Dump(d.taskrsrc_list, {primavera::CatalogTable::kAssignment}, n); }},
};

const DumpKind* FindDumpKind(std::string_view name) {
  for (const DumpKind& kind : kDumpKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

// "activity|wbs|..." for the usage line.
std::string DumpKindNames() {
  std::string names;
  for (const DumpKind& kind : kDumpKinds) names += (names.empty() ? "" : "|") + std::string(kind.name);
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

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: plandeck-load [--dump %s [N]] FILE\n", DumpKindNames().c_str());
    return 2;
  }
  const DumpKind* dump = options.dump_kind ? FindDumpKind(options.dump_kind) : nullptr;
  if (options.dump_kind && !dump) {
    std::fprintf(stderr, "plandeck-load: unknown kind %s (%s)\n", options.dump_kind, DumpKindNames().c_str());
    return 2;
  }
  const char* path = options.path;
  // The program's own file test first: nothing below touches a file it refuses.
  primavera::document::XerLoadResult test;
  test.refusal = primavera::document::TestXerFile(path, &test.error_number);
  if (!test.loaded()) {
    std::fprintf(stderr, "plandeck-load: %s: %s\n", path, test.RefusalMessage().c_str());
    return 1;
  }
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::printf("file_bytes: %ju\n", error ? uintmax_t{0} : size);
  // The English texts, as the program starts with them.
  primavera::Translator& translator = primavera::Translator::GetInstance();
  translator.language = primavera::Translator::kEnglish;
  primavera::LoadEnglishTexts(*translator.TableOfLanguage(primavera::Translator::kEnglish));

  auto start = Clock::now();
  const size_t cells = SplitOnly(path, error ? 0 : static_cast<size_t>(size));
  std::printf("split_ms: %.1f\n", MillisecondsSince(start));

  start = Clock::now();
  primavera::document::Document_xer document(nullptr);
  if (!document.ReadTables(path)) {
    // The file changed since the test.
    std::fprintf(stderr, "plandeck-load: %s: %s\n", path, document.GetLoadResult().RefusalMessage().c_str());
    return 1;
  }
  std::printf("read_ms: %.1f\n", MillisecondsSince(start));
  document.CompleteLoad();
  std::printf("load_ms: %.1f\n", MillisecondsSince(start));
  // Shown as the active document.
  document.ApplyDisplayState();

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
  PrintSkipped(document.GetLoadResult());
  (void)cells;
  (void)weekly_total;
  if (dump) dump->dump(document, options.dump_count);
  return 0;
}
