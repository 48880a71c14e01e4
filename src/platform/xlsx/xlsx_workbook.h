#pragma once
// A small .xlsx (Office Open XML) workbook: sheets by title, cells by column
// and row, their texts, the built-in text number format and the quote
// prefix; loaded from and saved to the zip package (libgsf) with its XML
// parts (libxml2 reads them).
//
// Columns and rows count from 1, as the file's cell references do ("B3" is
// column 2, row 3). Texts are UTF-8. A cell holds one value kept as its text:
// a string, or the text of a number, boolean or error as the file has it.
//
// Reading never crashes or hangs on a damaged package: the parts are read
// within a size bound, the cells within a count bound (both grow with the
// package), and a part that is not well-formed, declares XML entities or is
// named by two sheets refuses the file. Memory and work stay linear in the
// package: a shared string is held once whatever the cells that name it,
// and cells listed out of order are sorted once per row.
// Saving writes the whole package to a temporary file in the same folder
// and renames it over the old one.
//
// Lifetime: sheets belong to the workbook, a cell reference stays valid until
// its sheet gets another cell. One thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xlsx {

// The most rows and columns of a sheet.
inline constexpr uint32_t kMaxRows = 1048576;
inline constexpr uint32_t kMaxColumns = 16384;

class Cell {
 public:
  enum class Kind : uint8_t { kEmpty, kString, kNumber, kBoolean, kError };

  bool HasValue() const { return kind_ != Kind::kEmpty; }
  Kind GetKind() const { return kind_; }
  // The value as text; empty for an empty cell. A shared string read from the
  // file is the sheet's one copy: it lives as long as the sheet.
  const std::string& GetText() const { return shared_ ? *shared_ : text_; }
  // A string value; an empty text empties the cell.
  void SetText(std::string_view utf8);
  // A number value, written as given (a number's text in the C locale).
  void SetNumberText(std::string_view number);
  void Clear();
  // The built-in text number format (id 49, "@").
  bool HasTextFormat() const { return text_format_; }
  void SetTextFormat(bool on) { text_format_ = on; }
  bool HasQuotePrefix() const { return quote_prefix_; }
  void SetQuotePrefix(bool on) { quote_prefix_ = on; }

 private:
  friend class Worksheet;
  friend class SheetReader;
  std::string text_;
  // The file's shared string, held by the sheet, in place of text_.
  const std::string* shared_ = nullptr;
  Kind kind_ = Kind::kEmpty;
  bool text_format_ = false;
  bool quote_prefix_ = false;
};

class Worksheet {
 public:
  explicit Worksheet(std::string title) : title_(std::move(title)) {}
  const std::string& GetTitle() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The cell, made when missing; null outside the sheet's size (columns and
  // rows from 1).
  Cell* GetCell(uint32_t column, uint32_t row);
  // The cell when the sheet has it, else null.
  const Cell* FindCell(uint32_t column, uint32_t row) const;
  // The used range: the last row and the last column that hold a value; 0 for
  // a sheet without values.
  uint32_t GetLastRow() const;
  uint32_t GetLastColumn() const;

  struct Entry {
    uint32_t column;
    Cell cell;
  };
  // Rows by number (index 0 is row 1), each by column.
  const std::vector<std::vector<Entry>>& GetRows() const { return rows_; }

 private:
  friend class SheetReader;
  friend class Workbook;
  std::string title_;
  std::vector<std::vector<Entry>> rows_;
  // The file's shared strings its cells point to.
  std::shared_ptr<const std::vector<std::string>> strings_;
};

class Workbook {
 public:
  // A new workbook of one sheet, "Sheet1".
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  size_t GetSheetCount() const { return sheets_.size(); }
  Worksheet* GetSheet(size_t index) const { return index < sheets_.size() ? sheets_[index].get() : nullptr; }
  bool HasSheet(std::string_view title) const { return GetSheet(title) != nullptr; }
  // The first sheet of that title (exact), or null.
  Worksheet* GetSheet(std::string_view title) const;
  // Appends a sheet; null when one of that title exists.
  Worksheet* CreateSheet(std::string title);

  // Replaces everything held by the file's workbook; false (and a reason in
  // `error`) when it is not a readable .xlsx package.
  bool Load(const std::filesystem::path& path, std::string* error = nullptr);
  bool LoadBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // Written beside the old file and renamed; false with the system's error
  // number in `error` when given (platform::WriteFileAtomically).
  bool Save(const std::filesystem::path& path, int* error = nullptr) const;

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

// "A1" for column 1, row 1; "XFD1048576" for the last cell.
std::string CellReference(uint32_t column, uint32_t row);
// Column and row of a reference; false when it is not one.
bool ParseCellReference(std::string_view reference, uint32_t& column, uint32_t& row);

}  // namespace platform::xlsx
