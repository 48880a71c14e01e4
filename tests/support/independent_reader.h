#pragma once
// Test support: a workbook as an independent reader (python3-xlrd for .xls,
// python3-openpyxl for .xlsx, through support/read_workbook.py) sees it: the
// sheet names and the non-empty cells. Tests skip when python3 or the
// module is missing.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace primavera::testing {

struct IndependentView {
  std::vector<std::string> sheets;
  // (sheet, row, column) to "text:..." or "number:...".
  std::map<std::tuple<int, int, int>, std::string> cells;
  // (sheet, row, column) to "text", " quote" or "text quote" (.xlsx only).
  std::map<std::tuple<int, int, int>, std::string> styles;
};

inline std::string UnescapeReaderText(const std::string& text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\\' && k + 1 < text.size()) {
      const char next = text[++k];
      out.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next);
    } else {
      out.push_back(text[k]);
    }
  }
  return out;
}

// nullopt with `why` set when the reader is not installed; a failure of the
// reader on the file gives a view with `why` holding its status.
inline std::optional<IndependentView> ReadWithIndependentReader(const std::string& kind,
                                                                const std::filesystem::path& path, std::string& why) {
  const std::string script = std::string(PLANDECK_TESTS_DIR) + "/support/read_workbook.py";
  // The Debian modules belong to the system's Python, which another python3
  // earlier on the PATH may hide.
  std::string output;
  int status = -1;
  bool ran = false;
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(python) + " -c '' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) continue;
    ran = true;
    const std::string command = std::string(python) + " '" + script + "' " + kind + " '" + path.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) continue;
    output.clear();
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    status = ::pclose(pipe);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 3)) break;
  }
  if (!ran) {
    why = "python3 is not installed";
    return std::nullopt;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
    why = kind == "xls" ? "python3-xlrd is not installed" : "python3-openpyxl is not installed";
    return std::nullopt;
  }
  IndependentView view;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "the reader failed: " + output.substr(0, 2000);
    return view;
  }
  why.clear();
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    std::vector<std::string> fields;
    size_t from = 0;
    for (int k = 0; k < 5; ++k) {
      const size_t tab = line.find('\t', from);
      if (tab == std::string::npos) break;
      fields.push_back(line.substr(from, tab - from));
      from = tab + 1;
    }
    fields.push_back(line.substr(from));
    if (fields[0] == "sheet" && fields.size() == 2) {
      view.sheets.push_back(UnescapeReaderText(fields[1]));
    } else if (fields[0] == "cell" && fields.size() == 6) {
      view.cells[{std::stoi(fields[1]), std::stoi(fields[2]), std::stoi(fields[3])}] =
          fields[4] + ":" + UnescapeReaderText(fields[5]);
    } else if (fields[0] == "style" && fields.size() >= 5) {
      std::string rest = fields[4];
      for (size_t k = 5; k < fields.size(); ++k) rest += "\t" + fields[k];
      view.styles[{std::stoi(fields[1]), std::stoi(fields[2]), std::stoi(fields[3])}] = rest;
    }
  }
  return view;
}

// The rows of a sheet by the text of their first cell, each as its cells by
// column.
inline std::map<std::string, std::map<int, std::string>> RowsByFirstCell(const IndependentView& view, int sheet) {
  std::map<int, std::map<int, std::string>> rows;
  for (const auto& [key, value] : view.cells)
    if (std::get<0>(key) == sheet) rows[std::get<1>(key)][std::get<2>(key)] = value;
  std::map<std::string, std::map<int, std::string>> by_key;
  for (auto& [row, cells] : rows) by_key[cells[0]] = cells;
  return by_key;
}

// The column whose first-row cell holds the text `name`; -1 for none.
inline int ColumnNamed(const IndependentView& view, int sheet, const std::string& name) {
  for (const auto& [key, value] : view.cells)
    if (std::get<0>(key) == sheet && std::get<1>(key) == 0 && value == "text:" + name) return std::get<2>(key);
  return -1;
}

}  // namespace primavera::testing
