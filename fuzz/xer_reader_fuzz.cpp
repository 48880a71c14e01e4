// Any bytes as an XER export: index, split every table and read every
// CALENDAR row's working time. Nothing may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "import/xer/xer_calendar.h"
#include "import/xer/xer_file.h"
#include "model/calendar_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace primavera;
  document::xer_file file;
  file.load_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  document::DetectXerDecimalComma(file);
  std::vector<std::string_view> cells;
  for (document::xer_table& table : file.tables()) {
    file.split_field_names(table);
    for (const document::xer_row& row : table.rows) {
      file.row_cells(row, table.field_names.size(), cells);
      if (table.name == "CALENDAR" && !cells.empty()) {
        model::CalendarRecord calendar;
        document::ParseXerCalendarData(calendar, cells.back());
        calendar.PrepareWorkingTime();
        calendar.GetWorkingMinutes(s_date(2020, 1, 1), s_date(2021, 1, 1));
        calendar.AddWorkingHours(s_date(2020, 1, 1), s_dur(100));
      }
    }
  }
  return 0;
}
