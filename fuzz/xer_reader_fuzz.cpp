// Any bytes as an XER export: the whole load, then the working time of every
// calendar it read. Nothing may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/xer/document_xer.h"
#include "model/calendar_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace primavera;
  document::Document_xer doc(nullptr);
  doc.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& calendar : doc.calendar_list) {
    calendar->GetWorkingMinutes(s_date(2020, 1, 1), s_date(2021, 1, 1));
    calendar->AddWorkingHours(s_date(2020, 1, 1), s_dur(100));
    calendar->SubtractWorkingHours(s_date(2020, 1, 1), s_dur(100));
  }
  return 0;
}
