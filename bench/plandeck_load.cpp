// plandeck-load FILE: how long loading a schedule takes, next to the cost of
// merely reading and splitting the same file. Prints "name: value" lines.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"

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

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plandeck-load FILE\n");
    return 2;
  }
  const char* path = argv[1];
  std::ifstream probe(path, std::ios::binary | std::ios::ate);
  if (!probe) {
    std::fprintf(stderr, "plandeck-load: cannot open %s\n", path);
    return 1;
  }
  std::printf("file_bytes: %lld\n", static_cast<long long>(probe.tellg()));

  auto start = Clock::now();
  const size_t cells = SplitOnly(path);
  std::printf("split_ms: %.1f\n", MillisecondsSince(start));

  start = Clock::now();
  primavera::document::Document_xer document(nullptr);
  if (!document.LoadFromNarrowPath(path)) {
    std::fprintf(stderr, "plandeck-load: cannot read %s\n", path);
    return 1;
  }
  std::printf("read_ms: %.1f\n", MillisecondsSince(start));
  std::printf("peak_rss_kb: %ld\n", PeakRssKb());
  for (const std::string_view table : primavera::document::Document::TableNames())
    if (const size_t count = document.RecordCount(table))
      std::printf("count %.*s: %zu\n", static_cast<int>(table.size()), table.data(), count);
  (void)cells;
  return 0;
}
