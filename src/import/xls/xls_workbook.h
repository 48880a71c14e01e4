#pragma once
// The cell tables of a P6 spreadsheet export (Excel 97-2003 .xls), as the
// sheet readers see them: sheets by name, and the text of any cell by row and
// column or by column header. The export puts the P6 field names in row 0,
// the column titles in row 1 and the data from row 2 on.
//
// The workbook stream is read from the compound file (libgsf) and its BIFF8
// records are decoded here, every read bounded by its record. Every text
// handed out is UTF-8: strings as the file holds them (UTF-16 or Latin-1),
// numbers as the shortest text that reads back to the same number, cells of
// a date format as "month/day/year hour:minute" on the 24-hour clock, of a
// time format as "hour:minute:second". A cell outside the sheet, a blank cell
// and a cell of any other kind (booleans, errors) give the empty text, never
// an error. Sheets hold at most the format's 65,536 rows and 256 columns.
//
// What a sheet costs follows the records the file holds, not the size it
// declares: only rows that hold a cell are stored, and a sheet's cells are
// read when the sheet is first asked for, once, so sheet entries that name
// one substream many times, or thousands of sheets nobody reads, cost
// nothing.
//
// Lifetime: the sheets and columns belong to the workbook and live until it
// is closed; a text view handed out lives until the workbook closes or the
// scratch buffer it was written into is reused. One thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
  // One stored cell: a number (of the XF's kind), a text of the workbook's
  // string table or of the sheet's own list, or a blank.
  struct Cell {
    uint32_t row = 0;
    uint16_t column = 0;
    uint16_t xf = 0;
    uint8_t kind = 0;
    uint8_t unused = 0;
    uint32_t text = 0;
    double number = 0;
  };

  XlsSheet(const XlsWorkbook& workbook, std::string sheet_name, std::vector<Cell> cells,
           std::vector<std::string> texts, uint32_t declared_rows, uint32_t declared_columns);
  XlsSheet(const XlsSheet&) = delete;
  XlsSheet& operator=(const XlsSheet&) = delete;

  // The text of a cell (empty outside the sheet): into `scratch` for numbers
  // and dates, else a view of the library's string.
  std::string_view CellText(uint32_t row, uint32_t column, XlsCellScratch& scratch) const;
  std::string GetCellText(uint32_t row, uint32_t column) const;
  std::optional<XlsRow> GetRow(uint32_t index) const {
    return index < row_count ? std::optional<XlsRow>(XlsRow(this, static_cast<int32_t>(index))) : std::nullopt;
  }
  // The rows that hold at least one cell (a blank one included), ascending;
  // DataRows is those from row 2 on. A row the file holds nothing of is no
  // row of data.
  const std::vector<uint32_t>& StoredRows() const { return stored_rows_; }
  std::span<const uint32_t> DataRows() const;
  // The leftmost column whose row-0 text equals `header` exactly.
  const XlsColumn* FindColumnByHeader(std::string_view header) const;

  std::string name;
  uint32_t row_count = 0;
  uint32_t column_count = 0;
  std::vector<XlsColumn> columns;

 private:
  const Cell* FindCell(uint32_t row, uint32_t column) const;

  const XlsWorkbook* workbook_;
  // By row, then column; the cells of stored_rows_[k] begin at row_first_[k]
  // (one entry more, for the end).
  std::vector<Cell> cells_;
  std::vector<uint32_t> stored_rows_;
  std::vector<uint32_t> row_first_;
  std::vector<std::string> texts_;
};

// Why a file gives no workbook.
enum class XlsOpenResult {
  kOpen = 0,
  kNotAWorkbook = 1,   // cannot be opened, or not a compound file
  kUnreadable = 2,     // a compound file the library cannot read as a workbook
  kEncrypted = 3,      // protected by a password
  kUnsoundDirectory = 4,  // a directory no sound workbook of its size has
};

class XlsWorkbook {
 public:
  XlsWorkbook() = default;
  ~XlsWorkbook() { Close(); }
  XlsWorkbook(const XlsWorkbook&) = delete;
  XlsWorkbook& operator=(const XlsWorkbook&) = delete;

  // Opens the file (a UTF-8 path): its globals, and one sheet per worksheet.
  XlsOpenResult Open(const std::string& path);
  // The same for the bytes of a workbook stream (BIFF8 records).
  XlsOpenResult OpenStream(std::vector<uint8_t> stream);
  void Close();
  // The first sheet of that name (exact, case-sensitive), or nullptr.
  XlsSheet* FindSheet(std::string_view name) const;
  // Sheet `index` of the workbook's worksheets, 0 to sheet_count - 1.
  XlsSheet* GetSheet(int32_t index) const;
  int32_t sheet_count = 0;

  // What the workbook's shared tables say of a cell.
  enum class NumberKind : uint8_t { kNumber, kDate, kTime };
  NumberKind KindOfFormat(uint16_t xf) const;
  const std::string& SharedString(uint32_t index) const;
  bool date_1904 = false;

 private:
  struct SheetEntry {
    uint32_t offset = 0;
    std::string name;
    std::unique_ptr<XlsSheet> sheet;  // once read
  };

  std::vector<uint8_t> stream_;
  // The worksheets in workbook order; read on first use.
  mutable std::vector<SheetEntry> sheets_;
  std::vector<std::string> strings_;
  // The number kind of each XF record, in file order.
  std::vector<NumberKind> xf_kinds_;
};

// The file begins with the two bytes of the compound-file signature.
bool IsXlsFile(const std::string& path);

// A sentence for the user on why a file was not opened; empty for kOpen.
std::string DescribeXlsOpenResult(XlsOpenResult result);

// The text of a number cell: the shortest form that reads back to the same
// double ("1.25", "7", "-8", "1e+21"); written into `scratch`.
std::string_view FormatXlsNumber(double value, XlsCellScratch& scratch);

// The text of a date or time serial of the workbook's date system; empty
// for a serial outside the years 1900 to 9999.
std::string_view FormatXlsSerial(double serial, bool date_1904, bool time_only, XlsCellScratch& scratch);

}  // namespace primavera::document
