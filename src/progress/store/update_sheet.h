#pragma once
// One sheet of an update workbook as the reader and the writer see it, the
// same for both files of the pair: texts by row and column from 0 (row 0
// the field names, 1 the captions, 2 the first data row), whatever the file
// counts from.

#include <optional>
#include <string>
#include <string_view>

namespace XlsBiff {
class ExcelWorksheet;
}
namespace platform::xlsx {
class Worksheet;
}

namespace primavera::progress {

class UpdateSheet {
 public:
  virtual ~UpdateSheet() = default;
  // Rows and columns in use: the next appended row gets RowCount().
  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  // The cell's text when it holds one (numbers, formulas and empty cells do
  // not count).
  virtual std::optional<std::wstring> Text(int row, int column) const = 0;
  // Writes a text cell; false when the file cannot hold a cell there.
  virtual bool Put(int row, int column, std::wstring_view text) = 0;
  virtual void Empty(int row, int column) = 0;
};

// The .xls sheet: text cells of either width count (a sheet saved again by a
// spreadsheet program stores plain texts 8-bit); rows up to 65,536 and 256
// columns.
class XlsUpdateSheet final : public UpdateSheet {
 public:
  explicit XlsUpdateSheet(XlsBiff::ExcelWorksheet& sheet) : sheet_(&sheet) {}
  int RowCount() const override;
  int ColumnCount() const override;
  std::optional<std::wstring> Text(int row, int column) const override;
  bool Put(int row, int column, std::wstring_view text) override;
  void Empty(int row, int column) override;
  // Every text cell written gets this cell format (0: the default).
  void SetCellFormat(uint16_t xf) { xf_ = xf; }

 private:
  XlsBiff::ExcelWorksheet* sheet_;
  uint16_t xf_ = 0;
};

// The .xlsx sheet: cells with any value count; written cells are strings
// with the text number format and the quote prefix, so that a text
// beginning with "=" stays a text.
class XlsxUpdateSheet final : public UpdateSheet {
 public:
  explicit XlsxUpdateSheet(platform::xlsx::Worksheet& sheet) : sheet_(&sheet) {}
  int RowCount() const override;
  int ColumnCount() const override;
  std::optional<std::wstring> Text(int row, int column) const override;
  bool Put(int row, int column, std::wstring_view text) override;
  void Empty(int row, int column) override;

 private:
  platform::xlsx::Worksheet* sheet_;
};

}  // namespace primavera::progress
