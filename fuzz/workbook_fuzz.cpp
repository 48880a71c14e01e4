// Any bytes as an update workbook: as a compound file holding a Workbook
// stream, as the Workbook stream itself, and as an .xlsx package. Nothing may
// crash, hang, leak or read out of bounds; what reads is saved again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/compound_file.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"

namespace {

void ReadStream(std::span<const uint8_t> stream) {
  XlsBiff::ExcelWorkbook workbook;
  workbook.LoadStream(stream);
  size_t cells = 0;
  for (int s = 0; s < workbook.GetWorksheetCount(); ++s) {
    const XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(s);
    cells += static_cast<size_t>(sheet->GetRowCount()) * static_cast<size_t>(sheet->GetColumnCount());
    sheet->GetName();
  }
  // A save writes every cell of each grid; a grid a few bytes can declare
  // (65,536 by 256) would spend the run on one input.
  if (cells <= 100000) workbook.SaveToStream();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto file = platform::CompoundFile::OpenBytes(bytes)) {
    std::vector<uint8_t> stream;
    if (file->ReadStream("Workbook", stream) == platform::CompoundFile::StreamResult::kOk) ReadStream(stream);
  }
  ReadStream(bytes);
  platform::xlsx::Workbook xlsx;
  if (xlsx.LoadBytes(bytes)) {
    for (size_t s = 0; s < xlsx.GetSheetCount(); ++s) {
      const platform::xlsx::Worksheet* sheet = xlsx.GetSheet(s);
      sheet->GetLastRow();
      sheet->GetLastColumn();
    }
  }
  return 0;
}
