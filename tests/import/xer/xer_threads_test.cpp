// A load spread over the cores gives the records a load on one thread gives,
// and the row splitter of the table readers cuts cells as the file's own
// cell rule does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalog/builtin_fields.h"
#include "import/xer/document_xer.h"
#include "import/xer/xer_columns.h"
#include "import/xer/xer_file.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

// The tables of the rows a project owns, and their id columns: a copy with
// every id shifted is a project of its own.
const std::set<std::string> kCopiedTables = {"PROJECT", "PROJWBS", "TASK",     "TASKPRED",    "TASKRSRC",
                                             "TASKACTV", "PROJCOST", "TASKPROC", "SCHEDOPTIONS"};
const std::set<std::string> kIdColumns = {"proj_id", "pred_proj_id", "wbs_id",       "parent_wbs_id",
                                          "task_id", "pred_task_id", "task_pred_id", "taskrsrc_id",
                                          "cost_item_id", "proc_id", "schedoptions_id"};
constexpr uint64_t kIdShift = 10'000'000;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

// `text` with the projects' rows written `copies` times.
std::string Scaled(const std::string& text, int copies) {
  std::string out;
  std::istringstream in(text);
  bool copied = false;
  std::vector<bool> shifted;
  for (std::string line; std::getline(in, line);) {
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    const std::string end = cr ? "\r\n" : "\n";
    const std::vector<std::string> cells = Split(line);
    if (line.rfind("%T\t", 0) == 0) copied = cells.size() > 1 && kCopiedTables.count(cells[1]);
    if (line.rfind("%F\t", 0) == 0) {
      shifted.assign(cells.size(), false);
      for (size_t k = 1; k < cells.size(); ++k) shifted[k] = kIdColumns.count(cells[k]) > 0;
    }
    if (line.rfind("%R\t", 0) != 0 || !copied) {
      out += line + end;
      continue;
    }
    for (int copy = 0; copy < copies; ++copy) {
      std::string row = "%R";
      for (size_t k = 1; k < cells.size(); ++k) {
        std::string cell = cells[k];
        if (copy && k < shifted.size() && shifted[k] && !cell.empty() &&
            cell.find_first_not_of("0123456789") == std::string::npos)
          cell = std::to_string(std::stoull(cell) + copy * kIdShift);
        row += "\t" + cell;
      }
      out += row + end;
    }
  }
  return out;
}

template <typename List>
void AppendTexts(std::string& out, const List& list, CatalogTable table) {
  std::vector<uint32_t> ids;
  for (const BuiltinFieldRow& row : BuiltinFieldRows(table)) ids.push_back(static_cast<uint32_t>(row.field_id));
  for (const auto& record : list) {
    for (const uint32_t id : ids) out += platform::WideToUtf8(record->GetFieldValue(id)->to_text()) + '\t';
    out += '\n';
  }
}

// The text of every built-in field of every record the load made.
std::string FieldTexts(const std::filesystem::path& path) {
  Document_xer document(nullptr);
  EXPECT_TRUE(document.LoadFromNarrowPath(path.string()));
  std::string out;
  AppendTexts(out, document.task_list, CatalogTable::kActivity);
  AppendTexts(out, document.projwbs_list, CatalogTable::kWBS);
  AppendTexts(out, document.project_list, CatalogTable::kProject);
  AppendTexts(out, document.taskpred_list, CatalogTable::kRelationship);
  AppendTexts(out, document.taskrsrc_list, CatalogTable::kAssignment);
  return out;
}

// The first line where two texts differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string p, q;
  for (size_t line = 1;; ++line) {
    const bool more_x = static_cast<bool>(std::getline(x, p)), more_y = static_cast<bool>(std::getline(y, q));
    if (!more_x && !more_y) return "none";
    if (p != q || more_x != more_y) return "line " + std::to_string(line) + ":\n" + p + "\n" + q;
  }
}

TEST(XerThreads, AScaledScheduleLoadsTheSameOnOneThreadAsOnEveryCore) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  std::ifstream in(testing::DemoSchedule(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty()) << testing::DemoSchedule();
  testing::TempFolder folder;
  // About 12,000 activities, 15,000 assignments and 16,000 relationships:
  // tables in several chunks.
  const std::filesystem::path path = folder.path() / "scaled.xer";
  std::ofstream(path, std::ios::binary) << Scaled(text, 8);

  platform::SetThreadLimit(1);
  const std::string one = FieldTexts(path);
  platform::SetThreadLimit(0);
  const std::string all = FieldTexts(path);
  ASSERT_GT(one.size(), 1'000'000u);
  EXPECT_TRUE(one == all) << FirstDifference(one, all);
  // The load was large enough to be spread.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(platform::HelperThreadsStarted(), 0u);
  }
}

// The splitter against the file's cell rule, on rows of TABs, line ends and
// short cells at every place, the buffer's end included.
TEST(XerThreads, RowSplitterCutsCellsAsTheCellRule) {
  std::mt19937 random(7);
  const char alphabet[] = {'a', 'b', '\t', '\t', '\t', '\r', '\n', '%', ' ', '7'};
  for (int k = 0; k < 3000; ++k) {
    std::string bytes = "ERMHDR\t8.2\n%T\tT\n%F\ta\n%R\t";
    const size_t row_offset = bytes.size() - 3;
    const size_t length = random() % 70;
    for (size_t i = 0; i < length; ++i) bytes += alphabet[random() % sizeof alphabet];
    xer_file file;
    file.load_bytes(bytes);
    xer_row row;
    row.row_offset = static_cast<uint32_t>(row_offset);
    for (const size_t limit : {size_t{1}, size_t{3}, size_t{50}}) {
      std::vector<std::string_view> expected;
      file.row_cells(row, limit, expected);
      std::vector<std::string_view> cells(limit);
      const size_t count = xer_detail::SplitRowCells(file.data(), row_offset + 3, limit, cells.data());
      cells.resize(count);
      ASSERT_EQ(cells, expected) << "row " << k << ", limit " << limit;
    }
  }
}

}  // namespace
}  // namespace primavera::document
