#pragma once
// A BIFF8 workbook as the update-workbook code sees it: `ExcelWorkbook` (one
// file: its globals, its worksheets and a grid model per sheet),
// `ExcelWorksheet` (one sheet as a grid of typed cells) and `ExcelCell`.
// Callers read and write cells; every Save rebuilds the worksheet records and
// the shared-string table from the grids and writes the whole "Workbook"
// stream of the compound file.
//
// Texts: a wide text is any text; a narrow text is ISO 8859-1 bytes (as the
// file's compressed strings are). Cells and sheet names read from a file
// keep the form they were stored in; reading them as wide text widens narrow
// ones byte for byte, so that workbooks re-saved by other programs (which
// store compressed strings) read the same.
//
// Lifetime: the sheets belong to the workbook; a sheet pointer stays valid
// until the next Load, New or Close, a cell pointer until its sheet grows.
// One thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/compound_file.h"
#include "progress/biff/biff_records.h"

namespace XlsBiff {

class ExcelWorkbook;

// What a formula cell keeps of its FORMULA record and the records after it.
struct FormulaData {
  int companion = -1;  // -1 none, 54 TABLE, 188 or 1212 shared formula, 545 ARRAY
  std::vector<uint8_t> tokens;
  uint8_t result[8] = {};
  std::wstring string_result;
  std::string narrow_result;  // ISO 8859-1, "?" for what does not fit
  // The companion record as read (TABLE and ARRAY) or its fields (shared).
  std::vector<uint8_t> companion_data;
  uint16_t shared_first_row = 0;
  uint16_t shared_last_row = 0;
  uint8_t shared_first_column = 0;
  uint8_t shared_last_column = 0;
  uint16_t shared_use_count = 0;
  std::vector<uint8_t> shared_tokens;
  // A cached result is a number unless its bytes 6 and 7 are both 0xFF.
  bool IsNumberResult() const { return !(result[6] == 0xFF && result[7] == 0xFF); }
};

class ExcelCell {
 public:
  enum Type : uint8_t { kUndefined = 0, kInteger = 1, kDouble = 2, kNarrow = 3, kWide = 4, kFormula = 5 };

  ExcelCell() = default;
  ExcelCell(const ExcelCell& other) { *this = other; }
  ExcelCell& operator=(const ExcelCell& other);
  ExcelCell(ExcelCell&&) noexcept = default;
  ExcelCell& operator=(ExcelCell&&) noexcept = default;

  Type GetType() const { return type_; }
  // The wide text (type 4), the widened narrow text (type 3), the formula's
  // string result (type 5, empty when it has none); null otherwise. Owned
  // by the cell until it changes.
  const wchar_t* GetWString() const;
  // The narrow text of a type-3 cell; empty otherwise.
  std::string GetString() const;
  // An empty text makes the cell undefined; else type 4 (wide) or 3 (narrow).
  void SetWString(std::wstring_view text);
  void SetString(std::string_view bytes);
  void SetInteger(int32_t value);
  void SetDouble(double value);
  int32_t GetInteger() const { return integer_; }
  double GetDouble() const { return double_; }
  // Type 5 with the formula of the record (companions included).
  void AttachFormula(const Worksheet::CellTable::RowBlock::CellBlock::Formula& record);
  const FormulaData* GetFormula() const { return formula_.get(); }
  // A new FORMULA record of the cell's formula; false for other cells.
  bool FillFormulaRecord(Worksheet::CellTable::RowBlock::CellBlock::Formula& record) const;

  uint16_t GetXFIndex() const { return xf_; }
  void SetXFIndex(uint16_t xf) { xf_ = xf; }
  uint16_t merged_rows = 1;
  uint16_t merged_columns = 1;

 private:
  void SetText(Type type, std::wstring_view text);
  std::wstring_view Text() const;

  Type type_ = kUndefined;
  uint16_t xf_ = 0;
  int32_t integer_ = 0;
  double double_ = 0;
  // Length, then the characters and a terminating zero; null when empty.
  std::unique_ptr<wchar_t[]> text_;
  std::shared_ptr<FormulaData> formula_;
};

class ExcelWorksheet {
 public:
  ExcelWorksheet(ExcelWorkbook* workbook, int sheet_index) : workbook_(workbook), sheet_index_(sheet_index) {}

  // The sheet's name as wide text (a narrow one widened byte for byte).
  std::wstring GetName() const;
  // False when any sheet (this one too) already has that name.
  bool Rename(std::wstring_view name);
  int GetRowCount() const { return row_count_; }
  int GetColumnCount() const { return column_count_; }
  int GetSheetIndex() const { return sheet_index_; }
  // The cell, growing the grid to hold it; null outside 65,536 rows by 256
  // columns.
  ExcelCell* Cell(int row, int column);
  // The cell without growing; null outside the grid.
  const ExcelCell* FindCell(int row, int column) const;

  // Sizes and fills the grid from the worksheet's records.
  void FillFromRecords(const Worksheet& sheet, const Workbook::SharedStringTable& strings);

  Worksheet::ColInfos column_info;

 private:
  friend class ExcelWorkbook;
  // A cell a row holds, by its column.
  struct RowCell {
    int column;
    ExcelCell cell;
  };
  ExcelCell* Slot(int row, int column);
  // The cell the row holds at the column, or null.
  static const ExcelCell* InRow(const std::vector<RowCell>& cells, int column);

  ExcelWorkbook* workbook_;
  int sheet_index_;
  int row_count_ = 1;
  int column_count_ = 1;
  // A row holds the cells it was given so far, by column; the rest of it is
  // new cells. Rows are sparse: a file of one far cell per row costs one
  // cell a row, not the whole width of the grid.
  std::vector<std::vector<RowCell>> rows_{1};
};

class ExcelWorkbook {
 public:
  ExcelWorkbook() = default;
  ~ExcelWorkbook() { Close(); }
  ExcelWorkbook(const ExcelWorkbook&) = delete;
  ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

  // Opens the file for writing (holding its lock until Close) and reads it
  // whole; false when it cannot be opened as a compound file.
  bool Load(const std::wstring& path);
  bool Load(const std::filesystem::path& path);
  // Reads the bytes of a Workbook stream (no storage).
  void LoadStream(std::span<const uint8_t> stream);
  // Writes the whole workbook into the storage's "Workbook" stream.
  bool Save();
  // The bytes Save writes.
  std::vector<uint8_t> SaveToStream();
  // Four empty sheets, "Sheet1" to "Sheet4"; the storage stays as it is.
  void New();
  void Close();
  ExcelWorksheet* AddWorksheet(std::string_view narrow_name);
  // 1 on success, -1 on failure.
  int CreateWorkbookStream();
  // 1 (an empty buffer for an empty stream), -1 when the stream cannot be
  // read, -6 when it does not fit in 32 bits.
  int ReadWorkbookStream(std::vector<uint8_t>& out);
  int WriteWorkbookStream(std::span<const uint8_t> bytes);

  int GetWorksheetCount() const { return static_cast<int>(worksheets.size()); }
  ExcelWorksheet* GetWorksheet(int index) const;
  // The first sheet whose name, read as wide text, equals `name`.
  ExcelWorksheet* GetWorksheet(std::wstring_view name) const;

  // Parses the stream: the globals and the worksheets up to the first
  // substream of another kind; returns the bytes used.
  uint32_t Parse(std::span<const uint8_t> stream);
  void BuildSheetModels();
  void RebuildWorksheetRecords();
  void ComputeCellIndexPositions();

  std::unique_ptr<platform::CompoundFile> storage;
  Workbook globals;
  std::vector<Worksheet> worksheets;
  std::vector<std::shared_ptr<ExcelWorksheet>> sheet_models;
};

// The font and the cell format a caller wants.
struct FontSpec {
  std::wstring name;
  uint16_t height = 200;
  uint16_t weight = 400;
  uint16_t options = 0;
  uint16_t colour = 0x7FFF;
  uint16_t escapement = 0;
  uint8_t underline = 0;
  uint8_t family = 0;
  uint8_t charset = 0;
};

struct CellFormatSpec {
  uint16_t font = 0;
  uint16_t format = 0;
  uint8_t alignment = 0x20;
  uint8_t rotation = 0;
  uint8_t indent = 0;
  uint32_t border_lines = 0;
  uint32_t border_colours = 0;
  uint16_t fill = 0x20C0;
  // Where the caller keeps the XF index it got back.
  uint16_t xf_index = 0;
};

// Finds the FONT and XF records that match a spec, adding them when missing.
class CellFormatManager {
 public:
  explicit CellFormatManager(ExcelWorkbook& workbook) : workbook_(&workbook) {}
  // The font index (BIFF8 numbering: there is no font 4).
  uint16_t FindOrAddFont(const FontSpec& spec);
  uint16_t FindOrAddFormat(const CellFormatSpec& spec);

 private:
  ExcelWorkbook* workbook_;
};

// The RK form of a double, and whether it is short (written as RK rather than
// NUMBER): its two-decimal test and an exact round trip.
uint32_t RkFromDouble(double value);
bool IsShortDouble(double value);

}  // namespace XlsBiff
