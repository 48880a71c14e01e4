/*
 * Takes an indexed XER file into a document. Loads from a path and from memory meet in ReadFile,
 * which tests the bytes, stores the header, settles the code page and decimal separator, and then
 * runs the table readers. The readers are looked up by table name in kTables and run in parallel,
 * one job per reader. They mark the field names they know in each table, and ListSkipped turns
 * those marks into the report once they have run. The order matters, since the readers depend on
 * the settings made before them.
 */
#include "import/xer/xer_parser.h"

#include <algorithm>
#include <vector>

#include "model/document.h"
#include "platform/parallel.h"
#include "values/display_settings.h"
#include "values/translator.h"

namespace primavera::document {

namespace {

// A table is read only if its exact name stands here; without an entry its rows end up in the
// result as kUnknownTable. Each entry needs a reader of its own, because read_tables groups its
// work by reader.
constexpr xer_parser::TableEntry kTables[] = {
    {"ACTVCODE", 1, &xer_parser::read_actvcode},
    {"ACTVTYPE", 2, &xer_parser::read_actvtype},
    {"TASKACTV", 3, &xer_parser::read_taskactv},
    {"TASKPROC", 4, &xer_parser::read_taskproc},
    {"OBS", 5, &xer_parser::read_obs},
    {"PROJWBS", 6, &xer_parser::read_projwbs},
    {"TASK", 7, &xer_parser::read_task},
    {"PROJECT", 8, &xer_parser::read_project},
    {"RSRC", 9, &xer_parser::read_rsrc},
    {"RSRCRATE", 10, &xer_parser::read_rsrcrate},
    {"RCATVAL", 11, &xer_parser::read_rcatval},
    {"RCATTYPE", 12, &xer_parser::read_rcattype},
    {"RSRCRCAT", 13, &xer_parser::read_rsrcrcat},
    {"RSRCROLE", 14, &xer_parser::read_rsrcrole},
    {"TASKRSRC", 15, &xer_parser::read_taskrsrc},
    {"SHIFT", 16, &xer_parser::read_shift},
    {"SHIFTPER", 17, &xer_parser::read_shiftper},
    {"CALENDAR", 18, &xer_parser::read_calendar},
    {"ROLES", 19, &xer_parser::read_roles},
    {"ROLERATE", 20, &xer_parser::read_rolerate},
    {"ROLELIMIT", 21, &xer_parser::read_rolelimit},
    {"CURRTYPE", 22, &xer_parser::read_currtype},
    {"TASKPRED", 23, &xer_parser::read_taskpred},
    {"PCATVAL", 24, &xer_parser::read_pcatval},
    {"PCATTYPE", 25, &xer_parser::read_pcattype},
    {"PROJPCAT", 26, &xer_parser::read_projpcat},
    {"FINDATES", 27, &xer_parser::read_findates},
    {"TASKFIN", 28, &xer_parser::read_taskfin},
    {"TRSRCFIN", 29, &xer_parser::read_trsrcfin},
    {"UDFTYPE", 30, &xer_parser::read_udftype},
    {"UDFVALUE", 31, &xer_parser::read_udfvalue},
    {"MEMOTYPE", 32, &xer_parser::read_memotype},
    {"TASKMEMO", 33, &xer_parser::read_taskmemo},
    {"WBSMEMO", 34, &xer_parser::read_wbsmemo},
    {"WBSSTEP", 35, &xer_parser::read_wbsstep},
    {"RSRCCURVDATA", 36, &xer_parser::read_rsrccurvdata},
    {"UMEASURE", 37, &xer_parser::read_umeasure},
    {"PROJCOST", 38, &xer_parser::read_projcost},
    {"TASKFDBK", 39, &xer_parser::read_taskfdbk},
    {"TASKNOTE", 40, &xer_parser::read_tasknote},
    {"COSTTYPE", 41, &xer_parser::read_costtype},
    {"ACCOUNT", 42, &xer_parser::read_account},
    {"SCHEDOPTIONS", 43, &xer_parser::read_schedoptions},
    {"PHASE", 44, &xer_parser::read_phase},
};

}  // namespace

std::span<const xer_parser::TableEntry> xer_parser::tables() { return kTables; }

xer_parser::Reader xer_parser::find_reader(std::string_view table_name) {
  for (const TableEntry& entry : kTables)
    if (entry.name == table_name) return entry.read;
  return nullptr;
}

namespace {

// The steps after the file is in memory, the same for a path and for bytes.
XerLoadResult ReadFile(xer_file& file, Document& document) {
  XerLoadResult result;
  // The test comes before anything is stored, so a refused file leaves the document unchanged.
  result.refusal = TestXerBytes(file.data());
  if (!result.loaded()) return result;
  // The return value is dropped: a header of fewer than nine tokens costs the header texts, not
  // the load.
  xer_parser::read_header(file, document);
  // 65001 is the UTF-8 code page. It must be in place before read_tables, which builds the
  // readers' context from it.
  if (file.has_utf8_mark()) document.code_page = 65001;
  document.display_state.decimal_comma = DetectXerDecimalComma(file);
  // Has to be a named object that lives past read_tables; a temporary would put the old separator
  // back before a single number was read.
  const ScopedDecimalComma numbers(document.display_state.decimal_comma);
  xer_parser::read_tables(file, document, &result);
  result.rows_outside_tables = file.rows_outside_tables();
  result.cut_short = file.ends_short();
  return result;
}

}  // namespace

XerLoadResult xer_parser::load(Document& document, const std::filesystem::path& path) {
  xer_file file;
  XerLoadResult result;
  result.refusal = file.load(path);
  // Taken before the refusal check so that RefusalMessage can add the system's reason.
  result.error_number = file.load_error();
  if (!result.loaded()) return result;
  return ReadFile(file, document);
}

XerLoadResult xer_parser::load_bytes(Document& document, std::string_view bytes) {
  // The file and its buffer end with this function, so a reader must copy any cell text the
  // document is to keep.
  xer_file file;
  file.load_bytes(bytes);
  return ReadFile(file, document);
}

bool xer_parser::read_header(const xer_file& file, Document& document) {
  const auto& tokens = file.header_tokens();
  // Index 8 is the highest token used below, hence nine; checking first means a short header
  // stores nothing rather than a part.
  if (tokens.size() < 9) return false;
  auto widen = [](std::string_view bytes) { return s_string(WidenBytes(bytes)); };
  document.xer_version = widen(tokens[1]);
  document.export_date = s_date(tokens[2], s_date::kXerForm);
  document.header_texts[0] = widen(tokens[4]);
  document.header_texts[1] = widen(tokens[5]);
  document.header_texts[2] = widen(tokens[8]);
  return true;
}

namespace {

// Tables whose rows were not read, and the columns of read tables whose
// cells were passed over, in file order.
void ListSkipped(const xer_file& file, XerLoadResult& result) {
  using Reason = XerSkippedTable::Reason;
  for (const xer_table& table : file.tables()) {
    const std::string name(table.name);
    if (!xer_parser::find_reader(table.name)) {
      result.skipped_tables.push_back({name, table.rows.size(), Reason::kUnknownTable});
      continue;
    }
    size_t known = 0;
    // The flags are 0 or 1, so the sum counts the known columns. A table without a field line has
    // no flags and gives 0.
    for (const uint8_t k : table.field_known) known += k;
    if (known == 0) {
      result.skipped_tables.push_back({name, table.rows.size(), Reason::kNoKnownColumns});
      continue;
    }
    // Names beyond the end of field_known count as unknown too: with names A, B, C and flags 1, 0,
    // both B and C are listed.
    XerSkippedColumns unknown{name, {}, table.rows.size()};
    for (size_t k = 0; k < table.field_names.size(); ++k)
      if (k >= table.field_known.size() || !table.field_known[k]) unknown.columns.emplace_back(table.field_names[k]);
    if (!unknown.columns.empty()) result.skipped_columns.push_back(std::move(unknown));
  }
}

}  // namespace

void xer_parser::read_tables(xer_file& file, Document& document, XerLoadResult* result) {
  const XerReadContext context{document.code_page, &document};
  // A reader fills one list of its own and touches nothing else of the
  // document, so the tables are read side by side, largest first. Tables of
  // one reader (a file may repeat a table) stay on one thread, in file order.
  struct Job {
    Reader read = nullptr;
    // These point into the file's table vector, so no table may be added or removed while the jobs
    // exist.
    std::vector<xer_table*> tables;
    size_t rows = 0;
  };
  std::vector<Job> jobs;
  for (xer_table& table : file.tables()) {
    const Reader read = find_reader(table.name);
    if (!read) continue;
    // A repeated table name finds the same reader and joins its job. TASK with 10 rows, TASKPRED
    // with 50 and TASK with 45 make two jobs, of 55 and 50 rows, and TASK starts first.
    auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.read == read; });
    if (job == jobs.end()) job = jobs.insert(jobs.end(), Job{read, {}, 0});
    job->tables.push_back(&table);
    job->rows += table.rows.size();
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.rows > b.rows; });

  platform::ParallelFor(jobs.size(), [&](size_t k) {
    // Tables within a job run one after another, so two threads never append to the same list and
    // repeated tables keep their row order.
    for (xer_table* table : jobs[k].tables) jobs[k].read(file, *table, document, context);
  });
  // Must follow the readers, because it judges each table by the field_known flags they set.
  if (result) ListSkipped(file, *result);
}

// The folder is cut first, so a dot in a folder name does no harm. "a.b/plan.v2.xer" gives
// "plan.v2", and ".xer" stays whole because its only dot is at position 0. A path that ends in a
// slash gives an empty title.
std::wstring XerDocumentTitle(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"/\\");
  const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  return std::wstring(dot == std::wstring_view::npos || dot == 0 ? name : name.substr(0, dot));
}

}  // namespace primavera::document
