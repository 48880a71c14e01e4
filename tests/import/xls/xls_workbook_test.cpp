// The cell tables of a workbook: which files open, and the text of each kind
// of cell.

#include "import/xls/xls_workbook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "import/xls/xls_reader.h"
#include "support/temp_folder.h"

namespace primavera::document {
namespace {

std::string Fixture(const std::string& name) { return std::string(PLANDECK_XLS_FIXTURES) + "/" + name; }

TEST(XlsWorkbookTest, OnlyFilesWithTheCompoundFileSignaturePassTheFileTest) {
  testing::TempFolder folder;
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    return (folder.path() / name).string();
  };
  EXPECT_FALSE(IsXlsFile(write("empty.xls", "")));
  EXPECT_FALSE(IsXlsFile(write("one.xls", "\xD0")));
  EXPECT_FALSE(IsXlsFile(write("zip.xls", "PK\x03\x04")));
  EXPECT_TRUE(IsXlsFile(write("two.xls", "\xD0\xCF")));
  EXPECT_FALSE(IsXlsFile((folder.path() / "missing.xls").string()));
  EXPECT_TRUE(IsXlsFile(Fixture("units.xls")));
}

TEST(XlsWorkbookTest, DamagedAndProtectedFilesAreRefusedWithTheirReason) {
  const struct {
    const char* file;
    XlsOpenResult result;
  } cases[] = {
      {"not_a_workbook.xls", XlsOpenResult::kNotAWorkbook}, {"truncated.xls", XlsOpenResult::kUnreadable},
      {"corrupted.xls", XlsOpenResult::kUnreadable},        {"encrypted.xls", XlsOpenResult::kEncrypted},
      {"no_such_file.xls", XlsOpenResult::kNotAWorkbook},   {"units.xls", XlsOpenResult::kOpen},
  };
  for (const auto& c : cases) {
    XlsWorkbook workbook;
    EXPECT_EQ(workbook.Open(Fixture(c.file)), c.result) << c.file;
    EXPECT_EQ(workbook.sheets.empty(), c.result != XlsOpenResult::kOpen) << c.file;
  }
  EXPECT_NE(DescribeXlsOpenResult(XlsOpenResult::kEncrypted).find("password"), std::string::npos);
}

TEST(XlsWorkbookTest, NumbersBecomeTheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.25, "1.25"}, {7, "7"},    {-8, "-8"},        {0.1, "0.1"},
               {1234.56, "1234.56"}, {1e21, "1e+21"}, {123456789.123, "123456789.123"}};
  for (const auto& c : cases) {
    XlsCellScratch scratch;
    EXPECT_EQ(FormatXlsNumber(c.value, scratch), c.text);
  }
}

TEST(XlsWorkbookTest, DateSerialsBecomeDatesToTheMinuteInEitherDateSystem) {
  const struct {
    double serial;
    bool date_1904;
    bool time_only;
    const char* text;
  } cases[] = {
      {43835.333333333, false, false, "1/5/2020 08:00"},  // 07:59:59.99 is 08:00
      {43835.0, false, false, "1/5/2020 00:00"},
      {42373.75, true, false, "1/5/2020 18:00"},
      {0.5, false, true, "12:00:00"},
      {60, false, false, ""},          // the day that never was, and earlier days
      {3e9, false, false, ""},         // beyond the year 9999
      {-1, false, false, ""},
  };
  for (const auto& c : cases) {
    XlsCellScratch scratch;
    EXPECT_EQ(FormatXlsSerial(c.serial, c.date_1904, c.time_only, scratch), c.text) << c.serial;
  }
}

TEST(XlsWorkbookTest, CellsGiveTheirTextsByKind) {
  XlsWorkbook workbook;
  ASSERT_EQ(workbook.Open(Fixture("cell_kinds.xls")), XlsOpenResult::kOpen);
  const XlsSheet* task = workbook.FindSheet("TASK");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetCellText(2, 0), "1.25");                      // a number, not truncated
  EXPECT_EQ(task->GetCellText(2, 2), "Café 中文 €");                // UTF-8 as it is
  EXPECT_EQ(task->GetCellText(2, 3), "1/5/2020 08:00");            // a date cell
  EXPECT_EQ(task->GetCellText(3, 3), "3/7/2021 00:01");
  EXPECT_EQ(task->GetCellText(3, 2).size(), 12000u);  // a long text whole
  EXPECT_EQ(task->GetCellText(3, 0), "");                          // an empty cell
  EXPECT_EQ(task->GetCellText(99, 0), "");                         // outside the sheet
  EXPECT_EQ(task->GetCellText(0, 99), "");
  EXPECT_EQ(task->columns[0].title, "Original Duration(h)");
  // Two columns of one header: the leftmost is found.
  ASSERT_NE(task->FindColumnByHeader("task_name"), nullptr);
  EXPECT_EQ(task->FindColumnByHeader("task_name")->GetIndex(), 2);
  EXPECT_EQ(task->FindColumnByHeader("TASK_NAME"), nullptr);
  EXPECT_EQ(workbook.FindSheet("task"), nullptr);
}

TEST(XlsWorkbookTest, ASheetAsLongAsTheFormatAllowsIsRead) {
  XlsWorkbook workbook;
  ASSERT_EQ(workbook.Open(Fixture("long_sheet.xls")), XlsOpenResult::kOpen);
  const XlsSheet* task = workbook.FindSheet("TASK");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->row_count, 65536u);
  EXPECT_EQ(task->GetCellText(65535, 0), "LAST");
  EXPECT_EQ(task->GetCellText(65536, 0), "");
  EXPECT_NE(task->GetRow(65535), nullptr);
  EXPECT_EQ(task->GetRow(65536), nullptr);
}

TEST(XlsReaderTextTest, SplitTextDropsEmptyPiecesAndTrimsBlanksThenCarriageReturns) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitText("a, ,b", ","), (V{"a", "", "b"}));
  EXPECT_EQ(SplitText("A, B,,C", ","), (V{"A", "B", "C"}));
  EXPECT_EQ(SplitText(",,", ","), V{});
  EXPECT_EQ(SplitText("", ","), V{});
  EXPECT_EQ(SplitText("x\r\ny \r\n", "\n"), (V{"x", "y"}));
  EXPECT_EQ(SplitText(" \r a \r ", "\n"), (V{"a"}));
  EXPECT_EQ(SplitText("PRJ..A.", "."), (V{"PRJ", "A"}));
}

TEST(XlsReaderTextTest, LeadingNumbersReadAsTheCLibraryReadsThem) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12.75 USD", 12.75}, {"1,5", 1},   {"  -8", -8}, {"+3", 3}, {"abc", 0},
               {"", 0},              {"1e3x", 1000}, {"inf", 0},  {"nan", 0}, {".5", 0.5}};
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace primavera::document
