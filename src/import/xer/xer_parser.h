#pragma once
// The XER load: one xer_parser per load tests the file, reads the header and
// hands every table of the file, in file order, to the row reader of its
// name. A file that fails the test is refused and nothing of it stored.
// Tables the program does not hold, and tables whose field line names none
// of their reader's columns, are skipped and listed in the result; a table
// that occurs twice is read twice, its rows appended.
//
// The file's numbers are read with its own decimal separator, which the load
// keeps in the document's display state; the process-wide flag is set for
// the reading and put back afterwards.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "import/xer/xer_columns.h"
#include "import/xer/xer_file.h"
#include "import/xer/xer_load_result.h"

namespace primavera::document {

class Document;

class xer_parser {
 public:
  using Reader = void (*)(const xer_file&, xer_table&, Document&, const XerReadContext&);
  struct TableEntry {
    std::string_view name;
    int32_t id;
    Reader read;
  };

  // The tables the program reads, by XER table id (1..44).
  static std::span<const TableEntry> tables();
  // The reader of a table name (exact, case-sensitive), or nullptr.
  static Reader find_reader(std::string_view table_name);

  // Reads the file into the document, or says why it was refused.
  XerLoadResult load(Document& document, const std::filesystem::path& path);
  // The same for bytes already in memory (tests, fuzzing).
  XerLoadResult load_bytes(Document& document, std::string_view bytes);
  // Stores version, export date, user, user name and currency; false (and
  // nothing stored) with fewer than nine header tokens.
  static bool read_header(const xer_file& file, Document& document);
  // Runs the reader of every table; what was passed over goes to `result`.
  static void read_tables(xer_file& file, Document& document, XerLoadResult* result = nullptr);

  static void read_actvcode(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_actvtype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskactv(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskproc(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_obs(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_projwbs(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_task(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_project(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rsrc(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rsrcrate(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rcatval(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rcattype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rsrcrcat(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rsrcrole(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskrsrc(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_shift(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_shiftper(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_calendar(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_roles(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rolerate(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rolelimit(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_currtype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskpred(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_pcatval(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_pcattype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_projpcat(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_findates(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskfin(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_trsrcfin(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_udftype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_udfvalue(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_memotype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskmemo(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_wbsmemo(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_wbsstep(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_rsrccurvdata(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_umeasure(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_projcost(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_taskfdbk(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_tasknote(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_costtype(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_account(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_schedoptions(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
  static void read_phase(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context);
};

// The title of a document read from `path`: the file name without folder
// (after the last "/" or "\") and without its last extension.
std::wstring XerDocumentTitle(std::wstring_view path);

}  // namespace primavera::document
