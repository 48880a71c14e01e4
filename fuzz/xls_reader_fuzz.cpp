// Any bytes as a spreadsheet export: the cell library reads from a file, so
// the bytes go to a temporary file first; then the whole load. Nothing may
// crash, hang or read out of bounds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "import/xls/document_xls.h"
#include "model/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/plandeck-xls-fuzz-" + std::to_string(::getpid()) + ".xls";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  primavera::document::Document_xls document(nullptr);
  document.LoadFromNarrowPath(path);
  std::remove(path.c_str());
  for (const auto& activity : document.task_list) activity->GetFieldValue(1'000'001);
  return 0;
}
