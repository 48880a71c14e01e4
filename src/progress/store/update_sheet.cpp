/*
 * Both adapters turn the row and column numbers from 0 of the shared sheet interface into calls on
 * a borrowed worksheet. The .xls side passes them through as they are, while the .xlsx side adds 1
 * to each, gives the column first and converts text to and from UTF-8.
 */
#include "progress/store/update_sheet.h"

#include "platform/utf8.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"

namespace primavera::progress {

int XlsUpdateSheet::RowCount() const { return sheet_->GetRowCount(); }
int XlsUpdateSheet::ColumnCount() const { return sheet_->GetColumnCount(); }

std::optional<std::wstring> XlsUpdateSheet::Text(int row, int column) const {
  const XlsBiff::ExcelCell* cell = sheet_->FindCell(row, column);
  if (cell == nullptr) return std::nullopt;
  if (cell->GetType() != XlsBiff::ExcelCell::kWide && cell->GetType() != XlsBiff::ExcelCell::kNarrow)
    return std::nullopt;
  // A text cell without a string reads as an empty text, since building a wstring from a null
  // pointer is undefined.
  const wchar_t* text = cell->GetWString();
  return std::wstring(text ? text : L"");
}

bool XlsUpdateSheet::Put(int row, int column, std::wstring_view text) {
  XlsBiff::ExcelCell* cell = sheet_->Cell(row, column);
  if (cell == nullptr) return false;
  // An empty text resets the whole cell, format included, instead of storing an empty string.
  if (text.empty()) {
    *cell = XlsBiff::ExcelCell();
    return true;
  }
  cell->SetWString(text);
  if (xf_ != 0) cell->SetXFIndex(xf_);
  return true;
}

void XlsUpdateSheet::Empty(int row, int column) {
  // Looking first leaves the sheet untouched where there is no cell.
  if (sheet_->FindCell(row, column) == nullptr) return;
  if (XlsBiff::ExcelCell* cell = sheet_->Cell(row, column)) *cell = XlsBiff::ExcelCell();
}

// Counted from 1, the last row equals the count from 0: with last row 5, the next append is row 5
// here and 6 in the sheet.
int XlsxUpdateSheet::RowCount() const { return static_cast<int>(sheet_->GetLastRow()); }
int XlsxUpdateSheet::ColumnCount() const { return static_cast<int>(sheet_->GetLastColumn()); }

std::optional<std::wstring> XlsxUpdateSheet::Text(int row, int column) const {
  if (row < 0 || column < 0) return std::nullopt;
  const platform::xlsx::Cell* cell =
      sheet_->FindCell(static_cast<uint32_t>(column) + 1, static_cast<uint32_t>(row) + 1);
  if (cell == nullptr || !cell->HasValue()) return std::nullopt;
  return ::platform::Utf8ToWide(cell->GetText());
}

bool XlsxUpdateSheet::Put(int row, int column, std::wstring_view text) {
  // Checked before the casts, as -1 would become 4294967295 and wrap to 0 when 1 is added.
  if (row < 0 || column < 0) return false;
  platform::xlsx::Cell* cell = sheet_->GetCell(static_cast<uint32_t>(column) + 1, static_cast<uint32_t>(row) + 1);
  if (cell == nullptr) return false;
  cell->SetText(::platform::WideToUtf8(text));
  cell->SetTextFormat(true);
  cell->SetQuotePrefix(true);
  return true;
}

void XlsxUpdateSheet::Empty(int row, int column) {
  if (row < 0 || column < 0) return;
  if (sheet_->FindCell(static_cast<uint32_t>(column) + 1, static_cast<uint32_t>(row) + 1) == nullptr) return;
  if (platform::xlsx::Cell* cell =
          sheet_->GetCell(static_cast<uint32_t>(column) + 1, static_cast<uint32_t>(row) + 1))
    cell->Clear();
}

}  // namespace primavera::progress
