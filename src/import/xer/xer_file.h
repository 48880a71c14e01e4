#pragma once
// The lexical layer of XER exports: the file test, the index of a file's
// "%T", "%F", "%R" and "%E" lines, and the cell rule the table readers use.
//
// Markers count only at the start of a line, so a cell text such as
// "Cut 10%Rework" stays a cell. Every text handed out is a view into the
// file's buffer, byte for byte: no code-page conversion, trimming or
// unquoting. Views live as long as their `xer_file`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/xer/xer_load_result.h"

namespace primavera::document {

struct xer_row {
  uint32_t row_offset = 0;  // position of the "%" of its "%R"
  int32_t index = -1;
  std::vector<std::string_view> cells;  // filled only by xer_file::split_rows
};

struct xer_table {
  uint32_t table_offset = 0;  // position of the "%" of its "%T"
  uint32_t field_offset = 0;  // position of the "%" of its "%F"; 0 when there is none
  std::vector<std::string_view> field_names;
  // Set by the table's reader: 1 for each field name it has a column for.
  std::vector<uint8_t> field_known;
  std::vector<xer_row> rows;
  std::string_view name;
  int32_t index = -1;
};

// The UTF-8 byte-order mark some editors put before the header.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file test: kNone when `path` is a regular file whose first line, up to
// its first TAB, is exactly "ERMHDR" (after a UTF-8 byte-order mark, if there
// is one) and ends with a line end. Otherwise why not (a folder is kNotRegularFile, an
// empty file kEmpty). Reads no further than the first line end; a pipe or
// device is refused without being read. `error_number`, when given, gets the
// system's reason of kCannotOpen and kCannotRead (else 0).
XerRefusal TestXerFile(const std::filesystem::path& path, int* error_number = nullptr);
// True when the file passes that test.
bool IsXerFile(const std::filesystem::path& path);
// The same test on bytes in memory (the start of a file, or all of it).
XerRefusal TestXerBytes(std::string_view bytes);

class xer_file {
 public:
  xer_file() = default;
  xer_file(const xer_file&) = delete;
  xer_file& operator=(const xer_file&) = delete;
  ~xer_file() { free_data(); }

  // Reads the whole file and indexes it. kCannotOpen, kNotRegularFile,
  // kTooLarge (32-bit positions) or kCannotRead when it cannot; an empty
  // file or one that is no XER export is read all the same (the file test
  // is the caller's).
  XerRefusal load(const std::filesystem::path& path);
  XerRefusal load_narrow(const std::string& path) { return load(std::filesystem::path(path)); }
  // The system's error number of a failed load, else 0.
  int load_error() const { return load_error_; }
  // Indexes bytes already in memory (tests, fuzzing).
  void load_bytes(std::string_view bytes);

  // True when the file begins with a UTF-8 byte-order mark: its texts are
  // UTF-8 then.
  bool has_utf8_mark() const { return std::string_view(data_, size_).starts_with(kUtf8Mark); }
  // The TAB-separated tokens of the first line, after the mark.
  const std::vector<std::string_view>& header_tokens() const { return header_tokens_; }
  bool has_erm_header() const { return !header_tokens_.empty() && header_tokens_[0] == "ERMHDR"; }

  const std::vector<xer_table>& tables() const { return tables_; }
  std::vector<xer_table>& tables() { return tables_; }
  // The first table of that exact name, or nullptr.
  xer_table* find_table(std::string_view name);
  uint32_t end_offset() const { return end_offset_; }
  // No "%E" line after the last table (or none at all): the file ends inside
  // a table or without its end marker.
  bool ends_short() const { return end_offset_ == 0 || (!tables_.empty() && end_offset_ < tables_.back().table_offset); }
  // "%R" lines before the first "%T", which belong to no table.
  size_t rows_outside_tables() const { return rows_outside_tables_; }

  // Appends the names of the table's "%F" line to its field names.
  bool split_field_names(xer_table& table) const;
  // Splits the field names, then the cells of every row.
  bool split_rows(xer_table& table) const;

  // The cells of one row by the cell rule: up to `field_count` TAB-separated
  // tokens from three bytes after the marker to the line end. `cells` is
  // cleared first; a short row gives fewer cells.
  void row_cells(const xer_row& row, size_t field_count, std::vector<std::string_view>& cells) const;

  std::string_view data() const { return {data_, size_}; }

  // Gives the memory of the table's rows `begin_row` to `end_row` (not
  // included) back to the system once a reader has kept what it needs of
  // them. The bytes stay readable (a mapped file reads them again); only the
  // whole pages inside those rows go.
  void release_rows(const xer_table& table, size_t begin_row, size_t end_row) const;

 private:
  void index_markers();
  // Tokens from `start` to the end of its line (at least one, maybe empty).
  void tokens_of_line(size_t start, size_t limit, std::vector<std::string_view>& out) const;

  void free_data();

  // The file mapped read-only, or a heap copy (load_bytes, or a file that
  // cannot be mapped).
  const char* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<char[]> copy_;  // the heap copy data_ points into, if any
  std::vector<xer_table> tables_;
  std::vector<std::string_view> header_tokens_;
  uint32_t end_offset_ = 0;
  size_t rows_outside_tables_ = 0;
  int load_error_ = 0;
};

// The decimal-comma flag of this file: 1 when the CURRTYPE row of the
// header's currency has the decimal symbol ",", else 0. Each XER load decides
// for itself; a file never inherits the previous file's separator. The load
// keeps it in its document and reads the file's numbers with it.
int DetectXerDecimalComma(xer_file& file);

}  // namespace primavera::document
