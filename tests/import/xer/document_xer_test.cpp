/*
 * Checks what loading an XER export leaves in a Document_xer, using sample files and small texts
 * written to a temporary folder. Row counts from a separate plain scan of each sample are compared
 * with the document's own record counts, so a row lost by the reader shows up. Other cases follow
 * the header, calendars and currency into the document, and keep its decimal and money settings
 * apart from the process-wide ones that are in use. The rest covers the table registry, the title
 * taken from a path, and a load that fails.
 */
#include "import/xer/document_xer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>

#include "import/xer/xer_parser.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

namespace fs = std::filesystem;

fs::path Samples() { return testing::SamplesFolder() / "xer"; }

// Number of "%R" lines of each table in the file, counted independently of the reader.
std::map<std::string, size_t> CountRows(const fs::path& path) {
  // A file that cannot be opened gives an empty map. Binary mode leaves line ends as they are, so
  // a carriage return is removed by hand below.
  std::ifstream in(path, std::ios::binary);
  std::map<std::string, size_t> rows;
  std::string line, table;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The prefix is three characters long, so "%T\tTASK" gives "TASK", and the rows that follow
    // count for that table until the next "%T" line.
    if (line.rfind("%T\t", 0) == 0) table = line.substr(3);
    // Matches on "%R" without the tab, so a row with no cells is counted too.
    if (line.rfind("%R", 0) == 0) ++rows[table];
  }
  return rows;
}

class XerLoad : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

TEST_F(XerLoad, EverySampleLoadsWithOneRecordPerRow) {
  int files = 0;
  for (const fs::path& path : testing::XerSampleFiles()) {
    ++files;
    ASSERT_TRUE(IsXerFile(path)) << path;
    Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring())) << path;
    for (const auto& [table, rows] : CountRows(path)) {
      if (xer_parser::find_reader(table) == nullptr) continue;  // a table the program does not hold
      EXPECT_EQ(doc.RecordCount(table), rows) << path.filename() << " " << table;
    }
    EXPECT_EQ(doc.GetFileTitle().text, path.stem().wstring());
    // Every linked relationship got its derived values.
    for (const auto& relationship : doc.taskpred_list) {
      // A relationship with an unlinked end, or whose predecessor has no calendar, is not expected
      // to have the value.
      if (!relationship->predecessor || !relationship->successor || !relationship->predecessor->calendar) continue;
      EXPECT_FALSE(relationship->rff.is_null) << path.filename() << " " << relationship->task_pred_id.value;
    }
  }
  // Keeps the test from passing on an empty or shortened sample list.
  EXPECT_GE(files, testing::SharedSamplesPresent() ? 9 : 2);
}

TEST_F(XerLoad, HeaderCalendarsAndCurrencyOfASample) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromPath((Samples() / "sample-8.2.xer").wstring()));
  EXPECT_EQ(doc.GetXerVersion().text, L"8.2");
  EXPECT_FALSE(doc.GetExportDate().is_null);
  EXPECT_FALSE(doc.GetCurrencyName().text.empty());
  ASSERT_FALSE(doc.calendar_list.empty());
  const model::CalendarRecord& calendar = *doc.calendar_list[0];
  EXPECT_FALSE(calendar.clndr_name.text.empty());
  // A weekly pattern or the standard week was read: some weekday works.
  uint32_t minutes = 0;
  // Weekdays are numbered from 1 to 7. A period from minute 480 to minute 960 adds 480 to the sum.
  for (int d = 1; d <= 7; ++d)
    for (const auto& p : calendar.GetWeekday(d)->periods) minutes += p.finish.minutes - p.start.minutes;
  EXPECT_GT(minutes, 0u);
  // Its header names a currency ("EP") that no CURRTYPE row has: it has no
  // money texts of its own, and the ones in use stay.
  EXPECT_TRUE(doc.header_texts[3].text.empty());
  EXPECT_FALSE(doc.display_state.money_texts);
  doc.ApplyDisplayState();
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"$");

  // The opposite case: this file's header currency does have its symbols, so the same header slot
  // that was empty above is filled.
  Document_xer dollars(nullptr);
  ASSERT_TRUE(dollars.LoadFromPath((Samples() / "resource-rates-test.xer").wstring()));
  EXPECT_EQ(dollars.GetCurrencyName().text, L"USD");
  EXPECT_EQ(dollars.header_texts[3].text, L"$");
  EXPECT_EQ(dollars.header_texts[7].text, L".");
}

TEST_F(XerLoad, ColumnsMatchByNameInAnyOrderAndDecimalCommaIsPerFile) {
  testing::TempFolder folder;
  const std::string header = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tEUR\n";
  // The columns are deliberately out of order, with an unknown one among them: matching by
  // position would put "Day" or "x" into the wrong field. Byte 0x80 is the euro sign in
  // Windows-1252 and must arrive as U+20AC.
  const std::string comma_file = header +
      "%T\tCURRTYPE\n%F\tcurr_short_name\tdecimal_symbol\tcurr_id\tcurr_symbol\n%R\tEUR\t,\t7\t\x80\n"
      "%T\tCALENDAR\n%F\tclndr_name\tunknown\tclndr_id\tday_hr_cnt\n%R\tDay\tx\t12\t7,5\n%R\t\n%E\n";
  const fs::path comma_path = folder.path() / "comma.xer";
  std::ofstream(comma_path, std::ios::binary) << comma_file;
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromPath(comma_path.wstring()));
  // The second "%R" line has only an empty cell, yet it still makes a record.
  ASSERT_EQ(doc.calendar_list.size(), 2u);
  EXPECT_EQ(doc.calendar_list[0]->clndr_id.value, 12u);
  EXPECT_EQ(doc.calendar_list[0]->clndr_name.text, L"Day");
  EXPECT_DOUBLE_EQ(doc.calendar_list[0]->day_hr_cnt.value, 7.5);
  EXPECT_EQ(doc.calendar_list[1]->clndr_name.text, L"");  // a row without cells keeps its defaults
  ASSERT_TRUE(doc.display_state.money_texts);
  EXPECT_EQ(doc.display_state.money_texts->currency_symbol, L"\u20AC");
  EXPECT_EQ(doc.display_state.money_texts->decimal_symbol, L",");
  EXPECT_EQ(doc.display_state.decimal_comma, 1);
  // Loading records the comma in the document's display_state but must leave the shared flag
  // alone, or opening one file would change how another document's numbers are handled.
  EXPECT_EQ(XerDecimalComma(), 0);  // the process-wide flag is the active document's

  const fs::path point_path = folder.path() / "point.xer";
  // This file has no CURRTYPE table, so nothing in it asks for a decimal comma.
  std::ofstream(point_path, std::ios::binary) << header << "%T\tCALENDAR\n%F\tday_hr_cnt\n%R\t7.5\n";
  XerDecimalComma() = 1;  // as if the comma document were active
  Document_xer next(nullptr);
  ASSERT_TRUE(next.LoadFromPath(point_path.wstring()));
  ASSERT_FALSE(next.calendar_list.empty());
  EXPECT_DOUBLE_EQ(next.calendar_list[0]->day_hr_cnt.value, 7.5);  // not read with the last file's comma
}

// Checks both directions, because a table without a reader and a reader without a table are
// separate mistakes. Adding a table means extending both lists and raising both counts.
TEST(XerTables, EveryHeldTableHasAReaderAndEveryReaderATable) {
  const auto names = Document::TableNames();
  EXPECT_EQ(names.size(), 44u);
  for (const auto name : names) EXPECT_NE(xer_parser::find_reader(name), nullptr) << name;
  EXPECT_EQ(xer_parser::tables().size(), 44u);
  for (const auto& entry : xer_parser::tables())
    EXPECT_NE(std::find(names.begin(), names.end(), entry.name), names.end()) << entry.name;
}

TEST(XerTitle, TheTitleIsTheFileNameWithoutFolderOrExtension) {
  // Only the last dot after the last separator starts an extension: "plan.b.xer" keeps "plan.b",
  // while the dot in "dir.x" belongs to a folder and is ignored. Both slash styles count as
  // separators.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\data\\plan.b.xer", L"plan.b"}, {L"C:\\data\\plan", L"plan"}, {L"plan.xer", L"plan"},
      {L"C:\\dir.x\\plan", L"plan"},        {L"/home/u/big plan.xer", L"big plan"}, {L"/a/b.c/d", L"d"},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(XerDocumentTitle(path), title) << path;
}

TEST(XerLoadFailure, AFileThatCannotBeReadLoadsNothing) {
  Document_xer doc(nullptr);
  EXPECT_FALSE(doc.LoadFromPath(L"/nonexistent/plan.xer"));
  // The title comes from the path, so it is set even when the load returns false.
  EXPECT_EQ(doc.GetFileTitle().text, L"plan");
  EXPECT_TRUE(doc.task_list.empty());
}

}  // namespace
}  // namespace primavera::document
