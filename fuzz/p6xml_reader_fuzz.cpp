// Any bytes as a P6 XML export: the whole load with its link step and
// derived values, then the working time of every calendar it read. Nothing
// may crash, hang or read out of bounds, and a refused input opens nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/p6xml/document_xml.h"
#include "model/calendar_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace primavera;
  if (size > (1u << 20)) return 0;
  document::Document_xml doc(nullptr);
  if (!doc.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (!doc.task_list.empty() || !doc.project_list.empty() || !doc.calendar_list.empty()) std::abort();
    return 0;
  }
  for (const auto& calendar : doc.calendar_list) {
    calendar->GetWorkingMinutes(s_date(2020, 1, 1), s_date(2021, 1, 1));
    calendar->AddWorkingHours(s_date(2020, 1, 1), s_dur(100));
    calendar->SubtractWorkingHours(s_date(2020, 1, 1), s_dur(100));
  }
  return 0;
}
