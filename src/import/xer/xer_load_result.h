#pragma once
// What an XER load tells its caller: whether the file was read or why it was
// refused, and what of it was passed over. A refused file leaves the document
// as it was (apart from its title); what was passed over never stops a load.
// The shell shows the refusal with the file name, and the skipped tables in
// the load's report.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace primavera::document {

// Why a file was not loaded; kNone when it was.
enum class XerRefusal {
  kNone,
  kCannotOpen,      // missing, or no permission to read
  kNotRegularFile,  // a folder, device, pipe or socket
  kTooLarge,        // positions in the file are 32-bit
  kCannotRead,      // a read failed part way
  kEmpty,
  kNoErmHeader,  // the first line is not an ERMHDR header with a line end
};

// The reason as one line of English for tools and logs, e.g. "not a regular
// file". The user interface words its own message from the code.
std::string_view XerRefusalText(XerRefusal refusal);

// A table whose rows were not read.
struct XerSkippedTable {
  enum class Reason {
    kUnknownTable,    // no reader holds a table of that name
    kNoKnownColumns,  // its "%F" line names none of the reader's columns (or it has none)
  };
  std::string name;  // as in the file, byte for byte
  size_t rows = 0;
  Reason reason = Reason::kUnknownTable;
};

// Columns of a read table that its reader does not know: their cells are
// passed over.
struct XerSkippedColumns {
  std::string table;
  std::vector<std::string> columns;
  size_t rows = 0;
};

struct XerLoadResult {
  XerRefusal refusal = XerRefusal::kNone;
  // The system's error number for kCannotOpen and kCannotRead, else 0.
  int error_number = 0;
  // In file order; a table that occurs twice is listed twice.
  std::vector<XerSkippedTable> skipped_tables;
  std::vector<XerSkippedColumns> skipped_columns;
  // "%R" lines before the first "%T": rows of no table.
  size_t rows_outside_tables = 0;
  // The file ends inside a table or without its "%E" line: it may have been
  // cut short, and what was read may be only part of the schedule.
  bool cut_short = false;

  bool loaded() const { return refusal == XerRefusal::kNone; }
  // The refusal's text, with the system's reason where there is one:
  // "cannot open the file (No such file or directory)".
  std::string RefusalMessage() const;
};

}  // namespace primavera::document
