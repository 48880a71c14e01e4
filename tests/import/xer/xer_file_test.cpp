#include "import/xer/xer_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using Cells = std::vector<std::string_view>;

std::string WithLineEnds(std::string text, const std::string& eol) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += eol;
    else out += c;
  }
  return out;
}

const char* const kSmallFile =
    "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tadmin\tAdmin User\tdb\tProject Management\tUSD\n"
    "%T\tPROJECT\n"
    "%F\tproj_id\tproj_short_name\n"
    "%R\t1\tP-1\n"
    "%T\tTASK\n"
    "%F\ttask_id\ttask_name\ttask_code\n"
    "%R\t10\tCut 10%Rework\tA100\n"
    "%R\t11\t\tA110\n"
    "%R\t12\n"
    "%R\t13\tx\tA130\textra\tmore\n"
    "%E\n";

TEST(XerFile, LineEndsOfEveryKindReadAlike) {
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    xer_file file;
    file.load_bytes(WithLineEnds(kSmallFile, eol));
    ASSERT_EQ(file.tables().size(), 2u) << eol.size();
    EXPECT_EQ(file.header_tokens().size(), 9u);
    EXPECT_TRUE(file.has_erm_header());
    EXPECT_EQ(file.header_tokens()[8], "USD");
    xer_table& tasks = *file.find_table("TASK");
    EXPECT_EQ(tasks.index, 1);
    ASSERT_TRUE(file.split_rows(tasks));
    EXPECT_EQ(tasks.field_names, (Cells{"task_id", "task_name", "task_code"}));
    ASSERT_EQ(tasks.rows.size(), 4u);  // "%R" inside a cell makes no row
    EXPECT_EQ(tasks.rows[0].cells, (Cells{"10", "Cut 10%Rework", "A100"}));
    EXPECT_EQ(tasks.rows[1].cells, (Cells{"11", "", "A110"}));
    EXPECT_EQ(tasks.rows[2].cells, (Cells{"12"}));
    EXPECT_EQ(tasks.rows[3].cells, (Cells{"13", "x", "A130"}));
    EXPECT_GT(file.end_offset(), 0u);
  }
}

// A file of many megabytes is indexed by stretches side by side; the index
// must equal a plain scan whatever the line ends and wherever a stretch
// boundary falls (inside a long line included).
TEST(XerFile, BigFilesIndexLikeAPlainScan) {
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    std::string text = "ERMHDR\t8.2" + eol;
    std::vector<size_t> expected_rows[2];
    for (int t = 0; t < 2; ++t) {
      text += "%T\tT" + std::to_string(t) + eol + "%F\ta\tb" + eol;
      for (int r = 0; r < 150'000; ++r) {
        expected_rows[t].push_back(text.size());
        text += "%R\t" + std::to_string(r) + "\t" + std::string(r % 97 == 0 ? 3000 : 40, 'x') + eol;
        if (r == 70'000) text += std::string(17 << 20, 'y') + eol;  // a line over two stretches
      }
    }
    text += "%E" + eol;
    SCOPED_TRACE(::testing::PrintToString(eol));
    xer_file file;
    file.load_bytes(text);
    ASSERT_EQ(file.tables().size(), 2u);
    for (int t = 0; t < 2; ++t) {
      const xer_table& table = file.tables()[t];
      EXPECT_EQ(table.name, "T" + std::to_string(t));
      ASSERT_EQ(table.rows.size(), expected_rows[t].size());
      for (size_t r = 0; r < table.rows.size(); ++r) {
        ASSERT_EQ(table.rows[r].row_offset, expected_rows[t][r]) << r;
        ASSERT_EQ(table.rows[r].index, static_cast<int32_t>(r));
      }
    }
    EXPECT_EQ(file.end_offset(), text.size() - 2 - eol.size());
  }
}

TEST(XerFile, MarkersCountOnlyAtTheStartOfALine) {
  xer_file file;
  file.load_bytes("ERMHDR\t8.2\n%R\t0\n%T\tA\t\n%F\ta\tb\n%R\t1\t2\t\n%R\t%T\t%E\n%T\tA\n%F\tx\n%R\t9");
  ASSERT_EQ(file.tables().size(), 2u);
  EXPECT_EQ(file.tables()[0].name, "A\t");  // a TAB before the line end stays in the name
  EXPECT_EQ(file.find_table("A"), &file.tables()[1]);
  xer_table& first = file.tables()[0];
  file.split_rows(first);
  ASSERT_EQ(first.rows.size(), 2u);
  EXPECT_EQ(first.rows[0].cells, (Cells{"1", "2"}));
  EXPECT_EQ(first.rows[1].cells, (Cells{"%T", "%E"}));
  xer_table& second = file.tables()[1];
  file.split_rows(second);
  EXPECT_EQ(second.rows.at(0).cells, (Cells{"9"}));  // the last line ends at the end of the data
}

TEST(XerFile, TablesWithoutFieldLinesYieldNoCells) {
  xer_file file;
  file.load_bytes("ERMHDR\n%T\tX\n%R\t1\t2\n");
  xer_table& table = file.tables().at(0);
  file.split_rows(table);
  EXPECT_TRUE(table.field_names.empty());
  EXPECT_TRUE(table.rows.at(0).cells.empty());

  xer_file empty;
  empty.load_bytes("");
  EXPECT_EQ(empty.header_tokens(), (Cells{""}));
  EXPECT_TRUE(empty.tables().empty());

  // A default view has no buffer at all.
  xer_file none;
  none.load_bytes(std::string_view{});
  EXPECT_TRUE(none.tables().empty());
}

TEST(XerFile, TheFileTestWantsERMHDRAndALineEnd) {
  primavera::testing::TempFolder folder;
  const std::string full = "ERMHDR\t8.2\t2024-01-05\tProject\tu\tU\tdb\tPM\tUSD";
  std::string spaces = full;
  std::replace(spaces.begin(), spaces.end(), '\t', ' ');
  const std::pair<std::string, XerRefusal> cases[] = {
      {full + "\r\n", XerRefusal::kNone},
      {full + "\n%T", XerRefusal::kNone},
      {full + "\t\t\n", XerRefusal::kNone},
      {full, XerRefusal::kNoErmHeader},  // the first line never ends
      {"", XerRefusal::kEmpty},
      // A short header is a header.
      {"ERMHDR\r\n", XerRefusal::kNone},
      {"ERMHDR\t8.2\t2024\n%T", XerRefusal::kNone},
      {spaces + "\n", XerRefusal::kNoErmHeader},  // tabs replaced by spaces
      {"ermhdr\t8.2\n", XerRefusal::kNoErmHeader},
      {"ERMHDR \t8.2\n", XerRefusal::kNoErmHeader},
      // A UTF-8 byte-order mark is passed over; part of one is not.
      {"\xEF\xBB\xBF" "ERMHDR\n", XerRefusal::kNone},
      {"\xEF\xBB\xBF" + full + "\r\n", XerRefusal::kNone},
      {"\xEF\xBB" "ERMHDR\n", XerRefusal::kNoErmHeader},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "ERMHDR\n", XerRefusal::kNoErmHeader},
      {"\xEF\xBB\xBF", XerRefusal::kEmpty},
      {"\nERMHDR\n", XerRefusal::kNoErmHeader},
      {"ERMHDRX\t\n", XerRefusal::kNoErmHeader},
      {std::string("\x7F" "ELF\x02\x01\x01\0\0\0\n", 12), XerRefusal::kNoErmHeader},
  };
  int n = 0;
  for (const auto& [bytes, expected] : cases) {
    const auto path = folder.path() / ("f" + std::to_string(n++) + ".xer");
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(TestXerFile(path), expected) << bytes;
    EXPECT_EQ(TestXerBytes(bytes), expected) << bytes;
    EXPECT_EQ(IsXerFile(path), expected == XerRefusal::kNone) << bytes;
  }
}

TEST(XerFile, WhatIsNoRegularFileIsRefusedUnread) {
  primavera::testing::TempFolder folder;
  const auto pipe = folder.path() / "pipe.xer";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A pipe with no writer must not hang the test or the load.
  EXPECT_EQ(TestXerFile(pipe), XerRefusal::kNotRegularFile);
  EXPECT_EQ(TestXerFile(folder.path()), XerRefusal::kNotRegularFile);
  EXPECT_EQ(TestXerFile(folder.path() / "missing.xer"), XerRefusal::kCannotOpen);
  xer_file file;
  EXPECT_EQ(file.load(folder.path() / "missing.xer"), XerRefusal::kCannotOpen);
  EXPECT_EQ(file.load_error(), ENOENT);
  EXPECT_EQ(file.load(folder.path()), XerRefusal::kNotRegularFile);
  EXPECT_EQ(file.load(pipe), XerRefusal::kNotRegularFile);
}

TEST(XerFile, EachLoadDecidesItsOwnDecimalSeparator) {
  ScopedDisplaySettings settings;
  const std::string header = "ERMHDR\t8.2\t2024-01-05\tProject\tu\tU\tdb\tPM\tEUR\n";
  const std::string currencies =
      "%T\tCURRTYPE\n%F\tcurr_id\tdecimal_symbol\tcurr_short_name\n%R\t1\t.\tUSD\n%R\t2\t,\tEUR\n";
  xer_file comma;
  comma.load_bytes(header + currencies);
  EXPECT_EQ(DetectXerDecimalComma(comma), 1);
  EXPECT_TRUE(comma.find_table("CURRTYPE")->field_names.empty());  // its reader splits afresh

  xer_file no_currencies;
  no_currencies.load_bytes(header + "%T\tTASK\n");
  EXPECT_EQ(DetectXerDecimalComma(no_currencies), 0);

  xer_file later_row_wins;
  later_row_wins.load_bytes(header + currencies + "%R\t3\t.\tEUR\n");
  EXPECT_EQ(DetectXerDecimalComma(later_row_wins), 0);

  xer_file short_header;
  short_header.load_bytes("ERMHDR\t8.2\n" + currencies);
  EXPECT_EQ(DetectXerDecimalComma(short_header), 0);
  EXPECT_EQ(XerDecimalComma(), 0);  // the scan sets no process-wide flag
}

TEST(XerFile, SamplesIndexEveryRow) {
  for (const std::filesystem::path& path : primavera::testing::XerSampleFiles()) {
    ASSERT_TRUE(IsXerFile(path)) << path;
    xer_file file;
    ASSERT_EQ(file.load(path), XerRefusal::kNone) << path;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t rows = 0;
    while (std::getline(in, line)) rows += line.rfind("%R", 0) == 0;
    size_t indexed = 0;
    for (const xer_table& table : file.tables()) indexed += table.rows.size();
    EXPECT_EQ(indexed, rows) << path;
    EXPECT_NE(file.find_table("TASK"), nullptr) << path;
  }
}

}  // namespace
}  // namespace primavera::document
