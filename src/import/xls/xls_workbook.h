#pragma once
// The cell tables of a P6 spreadsheet export (Excel 97-2003 .xls), as the
// sheet readers see them: sheets by name, and the text of any cell by row and
// column or by column header. The export puts the P6 field names in row 0,
// the column titles in row 1 and the data from row 2 on.
//
// The cells come from FreeXL. Every text handed out is UTF-8: the library's
// strings as they are, numbers as the shortest text that reads back to the
// same number, dates as "month/day/year hour:minute" on the 24-hour clock.
// A cell outside the sheet, a blank cell and a cell of any other kind give the
// empty text, never an error.
//
// Lifetime: the sheets, rows and columns belong to the workbook and live until
// it is closed; a text view handed out lives until the workbook closes or the
// scratch buffer it was written into is reused. One thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace primavera::document {

class XlsSheet;
class XlsWorkbook;

// A buffer a number or date cell is written into.
struct XlsCellScratch {
  char text[48];
};

class XlsRow {
 public:
  XlsRow(const XlsSheet* sheet, int32_t index) : sheet_(sheet), index_(index) {}
  int32_t GetIndex() const { return index_; }
  // Row-0 and row-1 texts of a column of the row's sheet; empty outside it.
  std::string GetHeaderName(uint32_t column) const;
  std::string GetHeaderTitle(uint32_t column) const;

 private:
  const XlsSheet* sheet_;
  int32_t index_;
};

class XlsColumn {
 public:
  XlsColumn(const XlsSheet* sheet, int32_t index, std::string row1_text)
      : sheet_(sheet), index_(index), title(std::move(row1_text)) {}
  int32_t GetIndex() const { return index_; }
  std::string GetText(uint32_t row) const { return GetCellText(row); }
  std::string GetCellText(uint32_t row) const;
  std::string_view CellText(uint32_t row, XlsCellScratch& scratch) const;
  std::string GetHeaderName() const;
  std::string GetHeaderTitle() const { return title; }

 private:
  const XlsSheet* sheet_;
  int32_t index_;

 public:
  // The row-1 text, taken when the column is built.
  std::string title;
};

class XlsSheet {
 public:
  XlsSheet(XlsWorkbook& workbook, uint16_t index, std::string name);
  XlsSheet(const XlsSheet&) = delete;
  XlsSheet& operator=(const XlsSheet&) = delete;

  // The text of a cell (empty outside the sheet): into `scratch` for numbers
  // and dates, else a view of the library's string.
  std::string_view CellText(uint32_t row, uint32_t column, XlsCellScratch& scratch) const;
  std::string GetCellText(uint32_t row, uint32_t column) const;
  const XlsRow* GetRow(uint32_t index) const { return index < rows.size() ? &rows[index] : nullptr; }
  // The leftmost column whose row-0 text equals `header` exactly.
  const XlsColumn* FindColumnByHeader(std::string_view header) const;

  std::string name;
  uint32_t row_count = 0;
  uint32_t column_count = 0;
  std::vector<XlsRow> rows;
  std::vector<XlsColumn> columns;

 private:
  XlsWorkbook* workbook_;
  uint16_t index_;
};

// Why a file gives no workbook.
enum class XlsOpenResult {
  kOpen = 0,
  kNotAWorkbook = 1,   // cannot be opened, or not a compound file
  kUnreadable = 2,     // a compound file the library cannot read as a workbook
  kEncrypted = 3,      // protected by a password
};

class XlsWorkbook {
 public:
  XlsWorkbook() = default;
  ~XlsWorkbook() { Close(); }
  XlsWorkbook(const XlsWorkbook&) = delete;
  XlsWorkbook& operator=(const XlsWorkbook&) = delete;

  // Opens the file (a UTF-8 path) and builds one sheet per worksheet.
  XlsOpenResult Open(const std::string& path);
  void Close();
  // The first sheet of that name (exact, case-sensitive), or nullptr.
  XlsSheet* FindSheet(std::string_view name) const;
  int32_t sheet_count = 0;
  std::vector<std::unique_ptr<XlsSheet>> sheets;

  // The library's handle, with `sheet` made its active sheet.
  const void* Select(uint16_t sheet);

 private:
  void LoadSheets();
  const void* handle_ = nullptr;
  int32_t active_ = -1;
};

// The file begins with the two bytes of the compound-file signature.
bool IsXlsFile(const std::string& path);

// A sentence for the user on why a file was not opened; empty for kOpen.
std::string DescribeXlsOpenResult(XlsOpenResult result);

// The text of a number cell: the shortest form that reads back to the same
// double ("1.25", "7", "-8", "1e+21"); written into `scratch`.
std::string_view FormatXlsNumber(double value, XlsCellScratch& scratch);

// A bare pass of the library over every cell of every sheet: open, read each
// cell's value, close. The number of cells that hold something; -1 when the
// file cannot be read. The benchmark's yardstick.
long long CountXlsCells(const std::string& path);

}  // namespace primavera::document
