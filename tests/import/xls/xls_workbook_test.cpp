// The cell tables of a workbook: which files open, and the text of each kind
// of cell.

#include "import/xls/xls_workbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "import/xls/xls_reader.h"
#include "support/temp_folder.h"

namespace primavera::document {
namespace {

std::string Fixture(const std::string& name) { return std::string(PLANDECK_XLS_FIXTURES) + "/" + name; }

TEST(XlsWorkbookTest, OnlyFilesWithTheCompoundFileSignaturePassTheFileTest) {
  testing::TempFolder folder;
  // The stream is a temporary that dies at the end of its statement, so the file is written out
  // and closed before its path is handed to IsXlsFile.
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    return (folder.path() / name).string();
  };
  EXPECT_FALSE(IsXlsFile(write("empty.xls", "")));
  // The compound file signature is eight bytes long, but the test looks for its first two. One
  // byte is too short to decide, and D0 CF alone passes in the case of two.xls, so a true answer
  // does not promise that Open will succeed.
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
    // Each case gets a fresh workbook, so a sheet left from an earlier file cannot hide a failed
    // open.
    XlsWorkbook workbook;
    EXPECT_EQ(workbook.Open(Fixture(c.file)), c.result) << c.file;
    // Compares two truth values: there are sheets exactly when the file opened. A refused file
    // must leave none behind, even if it was partly read.
    EXPECT_EQ(workbook.sheet_count == 0, c.result != XlsOpenResult::kOpen) << c.file;
  }
  EXPECT_NE(DescribeXlsOpenResult(XlsOpenResult::kEncrypted).find("password"), std::string::npos);
}

TEST(XlsWorkbookTest, NumbersBecomeTheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.25, "1.25"}, {7, "7"},    {-8, "-8"},        {0.1, "0.1"},
               {1234.56, "1234.56"}, {1e21, "1e+21"}, {123456789.123, "123456789.123"}};
  // The expected texts are the shortest that give the same double back: 0.1 stays "0.1" rather
  // than seventeen digits, a whole number has no decimal point, and 1e21 goes over to an exponent.
  for (const auto& c : cases) {
    XlsCellScratch scratch;
    EXPECT_EQ(FormatXlsNumber(c.value, scratch), c.text);
  }
}

TEST(XlsWorkbookTest, DateSerialsBecomeDatesToTheMinuteInEitherDateSystem) {
  const struct {
    double serial;
    // The 1904 system counts from a day 1462 days later, so 42373 there is the same day as 43835
    // in the 1900 system: 42373 + 1462 = 43835. The fraction is the time of day, and 0.75 is
    // 18:00.
    bool date_1904;
    // A time alone is given with its seconds, "12:00:00" for 0.5, while a date stops at the
    // minute.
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
  // Cells are addressed by row and then column, both from 0.
  EXPECT_EQ(task->GetCellText(2, 0), "1.25");                      // a number, not truncated
  EXPECT_EQ(task->GetCellText(2, 2), "Café 中文 €");                // UTF-8 as it is
  EXPECT_EQ(task->GetCellText(2, 3), "1/5/2020 08:00");            // a date cell
  EXPECT_EQ(task->GetCellText(3, 3), "3/7/2021 00:01");
  // A BIFF8 record holds at most 8224 bytes of data, so a text of 12000 characters has to be put
  // together from several records.
  EXPECT_EQ(task->GetCellText(3, 2).size(), 12000u);  // a long text whole
  EXPECT_EQ(task->GetCellText(3, 0), "");                          // an empty cell
  // A place outside the sheet reads like an empty cell, so a caller cannot tell the two apart by
  // the text.
  EXPECT_EQ(task->GetCellText(99, 0), "");                         // outside the sheet
  EXPECT_EQ(task->GetCellText(0, 99), "");
  EXPECT_EQ(task->columns[0].title, "Original Duration(h)");
  // Two columns of one header: the leftmost is found.
  ASSERT_NE(task->FindColumnByHeader("task_name"), nullptr);
  EXPECT_EQ(task->FindColumnByHeader("task_name")->GetIndex(), 2);
  // Headers and sheet names are matched by exact case, here and in the lookup of "task" below.
  EXPECT_EQ(task->FindColumnByHeader("TASK_NAME"), nullptr);
  EXPECT_EQ(workbook.FindSheet("task"), nullptr);
}

TEST(XlsWorkbookTest, ASheetAsLongAsTheFormatAllowsIsRead) {
  XlsWorkbook workbook;
  ASSERT_EQ(workbook.Open(Fixture("long_sheet.xls")), XlsOpenResult::kOpen);
  const XlsSheet* task = workbook.FindSheet("TASK");
  ASSERT_NE(task, nullptr);
  // Row numbers in the file have 16 bits, so the last row is 65535 and the count, 65536, no longer
  // fits in 16 bits.
  EXPECT_EQ(task->row_count, 65536u);
  EXPECT_EQ(task->GetCellText(65535, 0), "LAST");
  // An index cut down to 16 bits would turn 65536 into 0 and answer from the title row.
  EXPECT_EQ(task->GetCellText(65536, 0), "");
  EXPECT_TRUE(task->GetRow(65535).has_value());
  EXPECT_FALSE(task->GetRow(65536).has_value());
  // Only the rows the file holds are stored: the titles and the last.
  EXPECT_EQ(task->StoredRows(), (std::vector<uint32_t>{0, 1, 65535}));
  EXPECT_EQ(std::vector<uint32_t>(task->DataRows().begin(), task->DataRows().end()), std::vector<uint32_t>{65535});
}

// A workbook stream built record by record.
class StreamBuilder {
 public:
  // Writes the four-byte record header, type and data length, and then the data. The length has 16
  // bits and nothing is split here, so a caller who wants a CONTINUE record adds it as a record of
  // its own.
  StreamBuilder& Record(uint16_t type, const std::vector<uint8_t>& data) {
    Word(type);
    Word(static_cast<uint16_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  void Word(uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  std::vector<uint8_t> bytes;
};

// Writes each value in little-endian order over width bytes: 0x0600 in two bytes is 00 06. Past
// the eighth byte it pads with zeros, since shifting a 64-bit value by 64 or more is undefined.
// That is how Le({0}, 16) gives sixteen zero bytes.
std::vector<uint8_t> Le(std::initializer_list<uint64_t> values, int width) {
  std::vector<uint8_t> out;
  for (const uint64_t v : values)
    for (int k = 0; k < width; ++k) out.push_back(k < 8 ? static_cast<uint8_t>(v >> (8 * k)) : 0);
  return out;
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Globals with a string table whose second string goes on, as UTF-16, in a
// CONTINUE record; one worksheet with a cell of each record kind.
std::vector<uint8_t> SmallStream() {
  const std::vector<uint8_t> bof = Cat({Le({0x0600, 0x0005}, 2), Le({0, 0}, 4)});
  StreamBuilder globals;
  // In the string table each string has a 16-bit length, a flag byte and its characters. The
  // second announces four characters but has two, one byte each, before the record ends. The
  // CONTINUE record opens with a new flag byte, 1, for two-byte characters, so a reader has to
  // change width in the middle of a string.
  globals.Record(0x0809, bof)
      .Record(0x00E0, Cat({Le({0, 0}, 2), Le({0}, 16)}))   // XF 0: General
      .Record(0x00E0, Cat({Le({0, 14}, 2), Le({0}, 16)}))  // XF 1: a date
      .Record(0x00FC, Cat({Le({2, 2}, 4), Le({3}, 2), {0}, Bytes("abc"), Le({4}, 2), {0}, Bytes("de")}))
      .Record(0x003C, Cat({{1}, Le({0x20AC, 0x4E2D}, 2)}));  // the rest of "de€中", two bytes each
  // The sheet's record starts with the stream position of the sheet's own BOF, which is not known
  // until the globals are complete. Its place is kept so that the four zero bytes after the record
  // header can be filled in below.
  const size_t sheet_record = globals.bytes.size();
  globals.Record(0x0085, Cat({Le({0}, 4), {0, 0}, {5, 0}, Bytes("SHEET")})).Record(0x000A, {});
  const uint32_t sheet_at = static_cast<uint32_t>(globals.bytes.size());
  for (int k = 0; k < 4; ++k) globals.bytes[sheet_record + 4 + k] = static_cast<uint8_t>(sheet_at >> (8 * k));
  StreamBuilder sheet;
  double number = 1.25;
  std::vector<uint8_t> number_bytes(8);
  std::memcpy(number_bytes.data(), &number, 8);
  // The compact numbers keep two flags in their low bits: 2 marks a whole number and 1 a division
  // by 100, so (12345 << 2) | 3 is 123.45. The formula in C3 has FF FF at the end of its result,
  // which says that the value is a text in the STRING record that follows. The dimensions name
  // four columns, though D has no cell.
  sheet.Record(0x0809, Cat({Le({0x0600, 0x0010}, 2), Le({0, 0}, 4)}))
      .Record(0x0200, Cat({Le({0, 3}, 4), Le({0, 4, 0}, 2)}))
      .Record(0x00FD, Cat({Le({0, 0, 0}, 2), Le({0}, 4)}))                         // A1 "abc"
      .Record(0x00FD, Cat({Le({0, 1, 0}, 2), Le({1}, 4)}))                         // B1 "de€中"
      .Record(0x0203, Cat({Le({1, 0, 0}, 2), number_bytes}))                       // A2 1.25
      .Record(0x027E, Cat({Le({1, 1, 1}, 2), Le({(43835u << 2) | 2u}, 4)}))        // B2 a date
      .Record(0x00BD, Cat({Le({2, 0}, 2), Le({0}, 2), Le({(7u << 2) | 2u}, 4), Le({0}, 2),
                           Le({(12345u << 2) | 3u}, 4), Le({1}, 2)}))              // A3 7, B3 123.45
      .Record(0x0006, Cat({Le({2, 2, 0}, 2), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, Le({0}, 6)}))
      .Record(0x0207, Cat({Le({2}, 2), {0}, Bytes("ok")}))                         // C3 "ok"
      .Record(0x000A, {});
  return Cat({globals.bytes, sheet.bytes});
}

TEST(XlsWorkbookTest, RecordsOfEveryCellKindAreDecoded) {
  XlsWorkbook workbook;
  // The stream goes in directly, without the compound file around it, so this tests the decoding
  // of records alone.
  ASSERT_EQ(workbook.OpenStream(SmallStream()), XlsOpenResult::kOpen);
  const XlsSheet* sheet = workbook.FindSheet("SHEET");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->row_count, 3u);
  EXPECT_EQ(sheet->column_count, 4u);
  EXPECT_EQ(sheet->GetCellText(0, 0), "abc");
  EXPECT_EQ(sheet->GetCellText(0, 1), "de€中");
  EXPECT_EQ(sheet->GetCellText(1, 0), "1.25");
  EXPECT_EQ(sheet->GetCellText(1, 1), "1/5/2020 00:00");
  EXPECT_EQ(sheet->GetCellText(2, 0), "7");
  EXPECT_EQ(sheet->GetCellText(2, 1), "123.45");
  EXPECT_EQ(sheet->GetCellText(2, 2), "ok");
  EXPECT_EQ(sheet->GetCellText(2, 3), "");
}

TEST(XlsWorkbookTest, EveryCutOfAStreamOpensOrIsRefusedWithoutReadingPastIt) {
  const std::vector<uint8_t> stream = SmallStream();
  for (size_t size = 0; size < stream.size(); ++size) {
    // The copy has exactly the cut's length, so a read past the end leaves the buffer, where a
    // memory checker can see it.
    const std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(size));
    XlsWorkbook workbook;
    const XlsOpenResult result = workbook.OpenStream(cut);
    // Whether a given cut opens is left open. If it does, each cell within the declared size is
    // read as well, because a cut may leave cells that point at strings which were lost.
    if (result == XlsOpenResult::kOpen)
      for (int32_t s = 0; s < workbook.sheet_count; ++s) {
        const XlsSheet* sheet = workbook.GetSheet(s);
        for (uint32_t r = 0; r < sheet->row_count; ++r)
          for (uint32_t c = 0; c < sheet->column_count; ++c) sheet->GetCellText(r, c);
      }
  }
  // A FILEPASS record among the globals: protected.
  std::vector<uint8_t> encrypted = SmallStream();
  const std::vector<uint8_t> filepass = {0x2F, 0x00, 0x06, 0x00, 0, 0, 0x34, 0x12, 0x78, 0x56};
  // The BOF takes 16 bytes, four of header and twelve of data. The insertion moves the sheet ten
  // bytes away from its recorded position, so the refusal must not depend on finding the sheet.
  encrypted.insert(encrypted.begin() + 16, filepass.begin(), filepass.end());  // after the BOF
  XlsWorkbook workbook;
  EXPECT_EQ(workbook.OpenStream(encrypted), XlsOpenResult::kEncrypted);
}

TEST(XlsReaderTextTest, SplitTextDropsEmptyPiecesAndTrimsBlanksThenCarriageReturns) {
  using V = std::vector<std::string>;
  // Empty pieces are dropped before trimming: the piece " " is not empty yet, so it stays and
  // becomes "", while the nothing between two commas in the next case disappears.
  EXPECT_EQ(SplitText("a, ,b", ","), (V{"a", "", "b"}));
  EXPECT_EQ(SplitText("A, B,,C", ","), (V{"A", "B", "C"}));
  EXPECT_EQ(SplitText(",,", ","), V{});
  EXPECT_EQ(SplitText("", ","), V{});
  EXPECT_EQ(SplitText("x\r\ny \r\n", "\n"), (V{"x", "y"}));
  // Blanks on both sides of the carriage returns go, so the trimming has to reach past a carriage
  // return to the blank behind it.
  EXPECT_EQ(SplitText(" \r a \r ", "\n"), (V{"a"}));
  EXPECT_EQ(SplitText("PRJ..A.", "."), (V{"PRJ", "A"}));
}

TEST(XlsReaderTextTest, LeadingNumbersReadAsTheCLibraryReadsThem) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12.75 USD", 12.75}, {"1,5", 1},   {"  -8", -8}, {"+3", 3}, {"abc", 0},
               {"", 0},              {"1e3x", 1000}, {"inf", 0},  {"nan", 0}, {".5", 0.5}};
  // Reading stops at the first character that does not fit, so "1,5" is 1. A text without a number
  // gives 0, the same as a real zero. "inf" and "nan", which strtod would accept, count as no
  // number here.
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace primavera::document
