// plandeck-workbook [ROWS [COLUMNS]] [FOLDER]: how long the update workbooks
// take on a TASK sheet of text cells (100,000 rows by 20 columns unless
// given): writing the .xls (BIFF8 records into a compound file) and the .xlsx
// (zip package), and reading each back with every cell touched. Each step
// runs in a process of its own so that its peak memory is its own. Prints
// "name: value" lines: xls_write_ms, xlsx_write_ms, xls_read_ms,
// xlsx_read_ms and the peak resident size of each step in MB. A BIFF8 sheet
// holds at most 65,536 rows: the .xls steps use that many when more are
// asked for (xls_rows says how many). The files go
// to FOLDER (default: a fresh folder under the temporary folder, removed at
// the end).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/compound_file.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"

namespace {

// The text of a TASK cell: ids, names, codes, dates and numbers as the
// update workbooks hold them, some unique per row and some repeated.
std::string CellText(int row, int column) {
  char text[64];
  switch (column % 5) {
    case 0:
      std::snprintf(text, sizeof text, "A%06d", row + 1000 * column);
      break;
    case 1:
      std::snprintf(text, sizeof text, "Activity %d of area %d", row, row % 97);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%02d-%s-26 08:00", 1 + row % 28, row % 2 ? "Mar" : "Apr");
      break;
    case 3:
      std::snprintf(text, sizeof text, "%d.%dd", row % 40, row % 10);
      break;
    default:
      std::snprintf(text, sizeof text, "%s", row % 3 ? "Not Started" : "In Progress");
      break;
  }
  return text;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Runs the step in a child process; prints its time and peak memory.
void Step(const char* name, const std::function<bool()>& step) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = step();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%s_ms: %lld\n%s_peak_mb: %ld\n", name, static_cast<long long>(ms), name, usage.ru_maxrss / 1024);
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", name);
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 100000, columns = 20;
  std::filesystem::path folder;
  int numbers = 0;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
      (numbers++ == 0 ? rows : columns) = std::atoi(arg.c_str());
    } else {
      folder = arg;
    }
  }
  const bool own_folder = folder.empty();
  if (own_folder) folder = std::filesystem::temp_directory_path() / ("plandeck-workbook-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto xls = folder / "TASK.xls";
  const auto xlsx = folder / "TASK.xlsx";
  // The most rows a BIFF8 sheet holds.
  const int xls_rows = std::min(rows, 65536);
  std::printf("rows: %d\ncolumns: %d\nxls_rows: %d\n", rows, columns, xls_rows);

  Step("xls_write", [&] {
    XlsBiff::ExcelWorkbook workbook;
    workbook.New();
    XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(0);
    sheet->Rename(L"TASK");
    for (int r = 0; r < xls_rows; ++r)
      for (int c = 0; c < columns; ++c) sheet->Cell(r, c)->SetWString(Wide(CellText(r, c)));
    workbook.storage = platform::CompoundFile::Create(xls);
    return workbook.storage && workbook.CreateWorkbookStream() == 1 && workbook.Save();
  });
  Step("xlsx_write", [&] {
    platform::xlsx::Workbook workbook;
    platform::xlsx::Worksheet* sheet = workbook.GetSheet(0);
    sheet->SetTitle("TASK");
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= columns; ++c) {
        platform::xlsx::Cell* cell = sheet->GetCell(static_cast<uint32_t>(c), static_cast<uint32_t>(r));
        cell->SetText(CellText(r - 1, c - 1));
        cell->SetTextFormat(true);
      }
    return workbook.Save(xlsx);
  });
  Step("xls_read", [&] {
    XlsBiff::ExcelWorkbook workbook;
    if (!workbook.Load(xls)) return false;
    const XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(L"TASK");
    if (!sheet) return false;
    size_t characters = 0;
    for (int r = 0; r < sheet->GetRowCount(); ++r)
      for (int c = 0; c < sheet->GetColumnCount(); ++c)
        if (const wchar_t* text = sheet->FindCell(r, c)->GetWString()) characters += std::wcslen(text);
    return characters > 0;
  });
  Step("xlsx_read", [&] {
    platform::xlsx::Workbook workbook;
    if (!workbook.Load(xlsx)) return false;
    const platform::xlsx::Worksheet* sheet = workbook.GetSheet("TASK");
    if (!sheet) return false;
    size_t characters = 0;
    const uint32_t last_row = sheet->GetLastRow(), last_column = sheet->GetLastColumn();
    for (uint32_t r = 1; r <= last_row; ++r)
      for (uint32_t c = 1; c <= last_column; ++c)
        if (const platform::xlsx::Cell* cell = sheet->FindCell(c, r)) characters += cell->GetText().size();
    return characters > 0;
  });
  std::printf("xls_file_kb: %lld\nxlsx_file_kb: %lld\n", static_cast<long long>(std::filesystem::file_size(xls) / 1024),
              static_cast<long long>(std::filesystem::file_size(xlsx) / 1024));
  if (own_folder) std::filesystem::remove_all(folder);
  return 0;
}
