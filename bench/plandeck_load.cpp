// plandeck-load [--threads N] [--dump KIND [N]] FILE: how long loading a
// schedule takes, next to the cost of merely reading and splitting the same
// file. Prints "name: value" lines; load_cpu_ms is the process's CPU time
// (user and system) spent in the open, and --threads caps the threads the
// load uses (1: all on the calling thread). With --dump (KIND activity, wbs or project) it then
// prints the display text of every built-in field of the first N records of
// that kind (all without N), tab-separated under a header of field ids: the
// tool for checking loaded values against a file by hand.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalog/builtin_fields.h"
#include "import/xer/document_xer.h"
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

  auto start = Clock::now();
  const size_t cells = SplitOnly(path);
  std::printf("split_ms: %.1f\n", MillisecondsSince(start));

  platform::SetThreadLimit(options.threads);
  start = Clock::now();
  const double cpu_start = CpuMilliseconds();
  primavera::document::Document_xer document(nullptr);
  if (!document.ReadTables(path)) {
    std::fprintf(stderr, "plandeck-load: cannot read %s\n", path);
    return 1;
  }
  std::printf("read_ms: %.1f\n", MillisecondsSince(start));
  document.CompleteLoad();
  std::printf("load_ms: %.1f\n", MillisecondsSince(start));
  std::printf("load_cpu_ms: %.1f\n", CpuMilliseconds() - cpu_start);
  std::printf("helper_threads: %zu\n", platform::HelperThreadsStarted());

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
