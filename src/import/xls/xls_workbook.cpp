#include "import/xls/xls_workbook.h"

#include <freexl.h>

#include <charconv>
#include <cstdio>

#include "values/date_value.h"

namespace primavera::document {

namespace {

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as the library writes date cells, in
// the form the readers take ("month/day/year hour:minute"). The library
// derives the time from a fraction of a day, so the seconds are rounded into
// the minute rather than dropped: 07:59:59 is 08:00.
std::string_view FormatDateCell(std::string_view text, XlsCellScratch& scratch) {
  int parts[6] = {};
  size_t k = 0;
  for (size_t i = 0; i < text.size() && k < 6;) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    int value = 0;
    for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (++digits <= 6) value = value * 10 + (text[i] - '0');
    parts[k++] = value;
  }
  if (k < 3) return {};
  int64_t count = s_date(parts[0], parts[1], parts[2], parts[3], parts[4]).seconds;
  if (parts[5] >= 30) count += 60;
  const platform::CivilTime t = s_date(count).get_calendar_parts();
  const int n = std::snprintf(scratch.text, sizeof scratch.text, "%d/%d/%lld %02d:%02d", t.month, t.day,
                              static_cast<long long>(t.year), t.hour, t.minute);
  return n > 0 ? std::string_view(scratch.text, std::min<size_t>(static_cast<size_t>(n), sizeof scratch.text - 1))
               : std::string_view();
}

}  // namespace

std::string_view FormatXlsNumber(double value, XlsCellScratch& scratch) {
  const auto [end, error] = std::to_chars(scratch.text, scratch.text + sizeof scratch.text, value);
  if (error != std::errc()) return {};
  return std::string_view(scratch.text, static_cast<size_t>(end - scratch.text));
}

bool IsXlsFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char bytes[2] = {};
  const size_t got = std::fread(bytes, 1, 2, file);
  std::fclose(file);
  return got == 2 && bytes[0] == 0xD0 && bytes[1] == 0xCF;
}

std::string DescribeXlsOpenResult(XlsOpenResult result) {
  switch (result) {
    case XlsOpenResult::kOpen:
      return {};
    case XlsOpenResult::kNotAWorkbook:
      return "The file is not an Excel 97-2003 workbook (.xls).";
    case XlsOpenResult::kUnreadable:
      return "The workbook is damaged or incomplete and cannot be read.";
    case XlsOpenResult::kEncrypted:
      return "The workbook is protected by a password; save it without one and open it again.";
  }
  return {};
}

// ---- Workbook ---------------------------------------------------------------

XlsOpenResult XlsWorkbook::Open(const std::string& path) {
  Close();
  if (!IsXlsFile(path)) return XlsOpenResult::kNotAWorkbook;
  const void* handle = nullptr;
  const int opened = freexl_open(path.c_str(), &handle);
  if (opened != FREEXL_OK) {
    // The library wants its handle closed after a failed open too.
    if (handle) freexl_close(handle);
    return XlsOpenResult::kUnreadable;
  }
  handle_ = handle;
  unsigned int password = FREEXL_UNKNOWN;
  if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK || password != FREEXL_BIFF_PLAIN) {
    Close();
    return password == FREEXL_BIFF_OBFUSCATED ? XlsOpenResult::kEncrypted : XlsOpenResult::kUnreadable;
  }
  LoadSheets();
  return XlsOpenResult::kOpen;
}

void XlsWorkbook::LoadSheets() {
  unsigned int count = 0;
  if (!handle_ || freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return;
  // Sheet indexes are 16-bit in the library.
  if (count > 0xFFFF) count = 0xFFFF;
  for (unsigned int k = 0; k < count; ++k) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle_, static_cast<uint16_t>(k), &name) != FREEXL_OK) continue;
    sheets.push_back(std::make_unique<XlsSheet>(*this, static_cast<uint16_t>(k), name ? name : ""));
  }
  sheet_count = static_cast<int32_t>(sheets.size());
}

void XlsWorkbook::Close() {
  sheets.clear();
  sheet_count = 0;
  if (handle_) freexl_close(handle_);
  handle_ = nullptr;
  active_ = -1;
}

XlsSheet* XlsWorkbook::FindSheet(std::string_view name) const {
  for (const auto& sheet : sheets)
    if (sheet->name == name) return sheet.get();
  return nullptr;
}

const void* XlsWorkbook::Select(uint16_t sheet) {
  if (!handle_) return nullptr;
  if (active_ != sheet) {
    if (freexl_select_active_worksheet(handle_, sheet) != FREEXL_OK) {
      active_ = -1;
      return nullptr;
    }
    active_ = sheet;
  }
  return handle_;
}

// ---- Sheet ------------------------------------------------------------------

XlsSheet::XlsSheet(XlsWorkbook& workbook, uint16_t index, std::string sheet_name)
    : name(std::move(sheet_name)), workbook_(&workbook), index_(index) {
  if (const void* handle = workbook.Select(index)) {
    unsigned int rows_in_sheet = 0;
    unsigned short columns_in_sheet = 0;
    if (freexl_worksheet_dimensions(handle, &rows_in_sheet, &columns_in_sheet) == FREEXL_OK) {
      row_count = rows_in_sheet;
      column_count = columns_in_sheet;
    }
  }
  rows.reserve(row_count);
  for (uint32_t r = 0; r < row_count; ++r) rows.emplace_back(this, static_cast<int32_t>(r));
  columns.reserve(column_count);
  for (uint32_t c = 0; c < column_count; ++c) columns.emplace_back(this, static_cast<int32_t>(c), GetCellText(1, c));
}

std::string_view XlsSheet::CellText(uint32_t row, uint32_t column, XlsCellScratch& scratch) const {
  if (row >= row_count || column >= column_count) return {};
  const void* handle = workbook_->Select(index_);
  FreeXL_CellValue cell{};
  if (!handle || freexl_get_cell_value(handle, row, static_cast<unsigned short>(column), &cell) != FREEXL_OK)
    return {};
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return FormatXlsNumber(cell.value.int_value, scratch);
    case FREEXL_CELL_DOUBLE:
      return FormatXlsNumber(cell.value.double_value, scratch);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? std::string_view(cell.value.text_value) : std::string_view();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      return cell.value.text_value ? FormatDateCell(cell.value.text_value, scratch) : std::string_view();
    default:
      return {};
  }
}

std::string XlsSheet::GetCellText(uint32_t row, uint32_t column) const {
  XlsCellScratch scratch;
  return std::string(CellText(row, column, scratch));
}

const XlsColumn* XlsSheet::FindColumnByHeader(std::string_view header) const {
  XlsCellScratch scratch;
  for (const XlsColumn& column : columns)
    if (CellText(0, static_cast<uint32_t>(column.GetIndex()), scratch) == header) return &column;
  return nullptr;
}

std::string XlsRow::GetHeaderName(uint32_t column) const { return sheet_->GetCellText(0, column); }

std::string XlsRow::GetHeaderTitle(uint32_t column) const { return sheet_->GetCellText(1, column); }

std::string XlsColumn::GetCellText(uint32_t row) const {
  return sheet_->GetCellText(row, static_cast<uint32_t>(index_));
}

std::string_view XlsColumn::CellText(uint32_t row, XlsCellScratch& scratch) const {
  return sheet_->CellText(row, static_cast<uint32_t>(index_), scratch);
}

std::string XlsColumn::GetHeaderName() const { return sheet_->GetCellText(0, static_cast<uint32_t>(index_)); }

long long CountXlsCells(const std::string& path) {
  const void* handle = nullptr;
  if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    return -1;
  }
  long long filled = 0;
  unsigned int sheets = 0;
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
  for (unsigned int s = 0; s < sheets && s <= 0xFFFF; ++s) {
    if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK) continue;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) continue;
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue cell{};
        if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK && cell.type != FREEXL_CELL_NULL) ++filled;
      }
  }
  freexl_close(handle);
  return filled;
}

}  // namespace primavera::document
