#pragma once
// Test and bench support: Workbook streams of one sheet whose cell records
// are written by hand, for streams a reader must read in memory linear in
// their size: the globals of a new workbook, the sheet's BOF, the records
// given, the sheet's EOF.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/biff8.h"
#include "progress/biff/excel_workbook.h"

namespace primavera::testing {

// Appends one record of that code and data size; the data is left zero for
// the caller to fill through the returned pointer.
inline uint8_t* AppendBiffRecord(std::vector<uint8_t>& out, uint16_t code, uint16_t size) {
  const size_t at = out.size();
  out.resize(at + 4 + size, 0);
  platform::biff8::WriteU16(&out[at], code);
  platform::biff8::WriteU16(&out[at + 2], size);
  return &out[at + 4];
}

inline void AppendRowRecord(std::vector<uint8_t>& out, uint16_t row, uint16_t last_column_plus_1) {
  uint8_t* data = AppendBiffRecord(out, platform::biff8::kRow, 16);
  platform::biff8::WriteU16(data, row);
  platform::biff8::WriteU16(data + 4, last_column_plus_1);
  platform::biff8::WriteU16(data + 6, 0x00FF);
  platform::biff8::WriteU32(data + 12, 0x100);
}

inline void AppendNumberRecord(std::vector<uint8_t>& out, uint16_t row, uint16_t column, double value) {
  uint8_t* data = AppendBiffRecord(out, platform::biff8::kNumber, 14);
  platform::biff8::WriteU16(data, row);
  platform::biff8::WriteU16(data + 2, column);
  platform::biff8::WriteF64(data + 6, value);
}

inline void AppendDbCellRecord(std::vector<uint8_t>& out) { AppendBiffRecord(out, platform::biff8::kDbCell, 4); }

// The stream of a new workbook cut after its first sheet's BOF, then
// `records`, then the EOF that ends the sheet.
inline std::vector<uint8_t> OneSheetStream(const std::vector<uint8_t>& records) {
  XlsBiff::ExcelWorkbook workbook;
  workbook.New();
  const std::vector<uint8_t> fresh = workbook.SaveToStream();
  std::vector<uint8_t> out;
  size_t pos = 0;
  int bofs = 0;
  while (fresh.size() - pos >= 4) {
    const uint16_t code = platform::biff8::ReadU16(&fresh[pos]);
    const size_t end = pos + 4 + platform::biff8::ReadU16(&fresh[pos + 2]);
    out.insert(out.end(), fresh.begin() + static_cast<std::ptrdiff_t>(pos),
               fresh.begin() + static_cast<std::ptrdiff_t>(end));
    pos = end;
    if (code == platform::biff8::kBof && ++bofs == 2) break;
  }
  out.insert(out.end(), records.begin(), records.end());
  AppendBiffRecord(out, platform::biff8::kEof, 0);
  return out;
}

// A sheet of `rows` rows, each a ROW record and one number at `column`,
// a DBCELL after every 32 rows.
inline std::vector<uint8_t> FarCellStream(uint32_t rows, uint16_t column) {
  std::vector<uint8_t> records;
  for (uint32_t r = 0; r < rows; ++r) {
    AppendRowRecord(records, static_cast<uint16_t>(r), static_cast<uint16_t>(column + 1));
    AppendNumberRecord(records, static_cast<uint16_t>(r), column, r + 0.5);
    if (r % 32 == 31) AppendDbCellRecord(records);
  }
  return OneSheetStream(records);
}

// A sheet of `pairs` ROW records each followed by a DBCELL, without cells.
inline std::vector<uint8_t> RowDbCellStream(uint32_t pairs) {
  std::vector<uint8_t> records;
  for (uint32_t k = 0; k < pairs; ++k) {
    AppendRowRecord(records, static_cast<uint16_t>(k), 1);
    AppendDbCellRecord(records);
  }
  return OneSheetStream(records);
}

}  // namespace primavera::testing
