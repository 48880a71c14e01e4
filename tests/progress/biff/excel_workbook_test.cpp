// The workbook, sheet and cell classes: what New and Save write, how cells
// become records and records cells, the cell format manager, the compound
// file on disk, and what independent readers see of the files written.

#include "progress/biff/excel_workbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "import/xls/xls_workbook.h"
#include "platform/biff8.h"
#include "platform/utf8.h"
#include "progress/biff/biff_test_support.h"
#include "support/allocation_counter.h"
#include "support/hostile_xls.h"
#include "support/independent_reader.h"
#include "support/temp_folder.h"

namespace XlsBiff {
namespace {

namespace b8 = platform::biff8;
using testing::CountRecords;
using testing::ListRecords;
using testing::StreamRecord;

// The records of one worksheet substream (the n-th BOF of type 0x10 to its EOF).
std::vector<StreamRecord> SheetRecords(const std::vector<StreamRecord>& all, int n) {
  // The copied records still view the bytes of the saved stream through their spans, so callers
  // keep that stream in a named local while they read records. An n past the last worksheet gives
  // an empty list.
  std::vector<StreamRecord> out;
  int seen = -1;
  bool in = false;
  for (const auto& r : all) {
    // The kind of a substream stands two bytes into the BOF data, after the version. seen goes up
    // only for type 0x10, since && stops before ++seen for other types. The BOF of the globals
    // therefore does not shift the numbers, and the first worksheet is 0.
    if (r.code == b8::kBof) {
      in = b8::ReadU16(&r.data[2]) == 0x10 && ++seen == n;
    }
    if (in) out.push_back(r);
    if (r.code == b8::kEof) in = false;
  }
  return out;
}

std::vector<StreamRecord> Globals(const std::vector<StreamRecord>& all) {
  std::vector<StreamRecord> out;
  for (const auto& r : all) {
    out.push_back(r);
    if (r.code == b8::kEof) break;
  }
  return out;
}

TEST(ExcelWorkbookTest, NewThenSaveGivesFourOneCellSheetsAndTheDefaultGlobals) {
  ExcelWorkbook workbook;
  workbook.New();
  ASSERT_EQ(workbook.GetWorksheetCount(), 4);
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  const auto all = ListRecords(stream);
  const auto globals = Globals(all);
  EXPECT_EQ(CountRecords(globals, b8::kFont), 1u);
  // The 21 default XFs take the indexes 0 to 20, which is why the first format added in the next
  // test gets 21. Likewise the one default font is number 0.
  EXPECT_EQ(CountRecords(globals, b8::kXf), 21u);
  EXPECT_EQ(CountRecords(globals, b8::kStyle), 6u);
  EXPECT_EQ(CountRecords(globals, b8::kBoundSheet), 4u);
  EXPECT_EQ(CountRecords(globals, b8::kFormat), 0u);
  for (int s = 0; s < 4; ++s) {
    const auto sheet = SheetRecords(all, s);
    EXPECT_EQ(CountRecords(sheet, b8::kRow), 1u) << s;
    EXPECT_EQ(CountRecords(sheet, b8::kBlank), 1u) << s;
    EXPECT_EQ(CountRecords(sheet, b8::kDbCell), 1u) << s;
    EXPECT_EQ(workbook.GetWorksheet(s)->GetRowCount(), 1);
    EXPECT_EQ(workbook.GetWorksheet(s)->GetColumnCount(), 1);
    EXPECT_EQ(workbook.GetWorksheet(s)->GetName(), L"Sheet" + std::to_wstring(s + 1));
    // Only the first sheet is selected.
    for (const auto& r : sheet)
      if (r.code == b8::kWindow2) {
        EXPECT_EQ((b8::ReadU16(r.data.data()) & 0x0200) != 0, s == 0) << s;
      }
  }
  // Each BOUNDSHEET points at its sheet's BOF.
  int s = 0;
  // s moves on only for BOUNDSHEET records, so the n-th of them is held against the n-th worksheet
  // substream. Its first four bytes are a position from the start of the stream, the same base as
  // StreamRecord::offset.
  for (const auto& r : globals) {
    if (r.code != b8::kBoundSheet) continue;
    EXPECT_EQ(b8::ReadU32(r.data.data()), SheetRecords(all, s++)[0].offset);
  }
  // The SST of a workbook without strings: counts 0 and 0.
  for (const auto& r : globals)
    if (r.code == b8::kSst) {
      EXPECT_EQ(r.data.size(), 8u);
    }
}

TEST(ExcelWorkbookTest, HeaderFormatsAddTheirFontAndXf) {
  ExcelWorkbook workbook;
  workbook.New();
  CellFormatManager formats(workbook);
  FontSpec font{L"Arial", 200, 0, 0, 0x7FFF, 0, 0, 0, 0};
  EXPECT_EQ(formats.FindOrAddFont(font), 1);
  EXPECT_EQ(formats.FindOrAddFont(font), 1);
  CellFormatSpec spec;
  spec.font = 1;
  spec.format = 0;
  spec.alignment = 0x20;
  spec.fill = 0x20C0;
  EXPECT_EQ(formats.FindOrAddFormat(spec), 21);
  EXPECT_EQ(formats.FindOrAddFormat(spec), 21);
  EXPECT_EQ(workbook.globals.xfs[21].type_protection, 0x0078);
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  const auto globals = Globals(ListRecords(stream));
  EXPECT_EQ(CountRecords(globals, b8::kFont), 2u);
  EXPECT_EQ(CountRecords(globals, b8::kXf), 22u);

  // Fonts are numbered without 4; high character sets are found again.
  for (uint16_t h = 1; h <= 2; ++h) formats.FindOrAddFont({L"Arial", static_cast<uint16_t>(200 + h), 400, 0, 0x7FFF, 0, 0, 0, 0});
  // The default font, the first Arial and the two of the loop hold the numbers 0 to 3. The next
  // font stands at place 4 of the vector but is called 5, because BIFF skips number 4; hence a
  // size of 5 beside an index of 5.
  const FontSpec fifth{L"Arial", 300, 700, 0, 0x7FFF, 0, 0, 0, 0xEE};
  EXPECT_EQ(formats.FindOrAddFont(fifth), 5);
  // 0xEE has its top bit set, so comparing it as a signed byte with an unsigned one would miss the
  // stored font and add a sixth.
  EXPECT_EQ(formats.FindOrAddFont(fifth), 5);
  EXPECT_EQ(workbook.globals.fonts.size(), 5u);
}

TEST(ExcelWorkbookTest, RowBlocksCarryTheirDbcellOffsetsAndTheIndexPointsAtThem) {
  ExcelWorkbook workbook;
  workbook.New();
  ExcelWorksheet* sheet = workbook.GetWorksheet(0);
  // A row block holds up to 32 rows, so 33 rows make one full block and a second with row 32
  // alone. Both have two cells in each row.
  for (int r = 0; r < 33; ++r)
    for (int c = 0; c < 2; ++c) sheet->Cell(r, c)->SetWString(L"t" + std::to_wstring(r * 2 + c));
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  const auto records = SheetRecords(ListRecords(stream), 0);
  EXPECT_EQ(CountRecords(records, b8::kRow), 33u);
  EXPECT_EQ(CountRecords(records, b8::kLabelSst), 66u);
  std::vector<StreamRecord> dbcells;
  for (const auto& r : records)
    if (r.code == b8::kDbCell) dbcells.push_back(r);
  ASSERT_EQ(dbcells.size(), 2u);
  // One 20-byte ROW and two 14-byte LABELSST records before the second.
  ASSERT_EQ(dbcells[1].data.size(), 6u);
  // With their headers a ROW takes 4 + 16 bytes and a LABELSST 4 + 10, so the way back from this
  // DBCELL to its ROW is 20 + 2 * 14 = 48. The data is 6 bytes long: this distance and one 2-byte
  // offset for the one row.
  EXPECT_EQ(b8::ReadU32(dbcells[1].data.data()), 48u);
  // A block's first offset counts from the end of its first ROW to the first cell. With one ROW
  // the cells follow at once, which gives 0; with 32 rows, 31 more ROWs lie between, which gives
  // 620 below. Later offsets count from the previous row's first cell, two records of 14 bytes.
  EXPECT_EQ(b8::ReadU16(dbcells[1].data.data() + 4), 0);
  // The first: 32 rows back to the first ROW; its row offsets.
  EXPECT_EQ(b8::ReadU32(dbcells[0].data.data()), 32u * 20 + 64 * 14);
  EXPECT_EQ(b8::ReadU16(dbcells[0].data.data() + 4), 31u * 20);
  EXPECT_EQ(b8::ReadU16(dbcells[0].data.data() + 6), 28u);
  for (const auto& r : records) {
    if (r.code != b8::kIndex) continue;
    // An INDEX has 16 fixed bytes and then a 4-byte stream position for each row block, here two.
    // The value at byte 8 is one past the last row, so 33 for rows 0 to 32.
    ASSERT_EQ(r.data.size(), 24u);
    EXPECT_EQ(b8::ReadU32(r.data.data() + 8), 33u);
    EXPECT_EQ(b8::ReadU32(r.data.data() + 16), dbcells[0].offset);
    EXPECT_EQ(b8::ReadU32(r.data.data() + 20), dbcells[1].offset);
  }
  // The first-row offsets lead back to each block's first ROW.
  for (const auto& d : dbcells) {
    const uint32_t first_row = d.offset - b8::ReadU32(d.data.data());
    EXPECT_EQ(b8::ReadU16(&stream[first_row]), b8::kRow);
  }
}

// One value to save, the code of the record it must become, and the expected RK bits. For the
// kNumber cases rk is 0 and is not compared.
struct NumberCase {
  double value;
  uint16_t code;
  uint32_t rk;
};

TEST(ExcelWorkbookTest, NumbersBecomeRkWhenTheFormKeepsThemExactlyElseNumber) {
  // The RK's x100 bit is its bit 0; its floating form the double's high bits.
  auto rk_of = [](double y, bool x100) {
    uint64_t bits;
    std::memcpy(&bits, &y, 8);
    // An RK keeps the upper 32 bits of the double and gives up the lowest two of them for flags.
    // 3.0 is 0x4008000000000000 and becomes 0x40080000; 0.5 is stored as 50.0 with the x100 bit,
    // 0x40490001. Bit 1, which marks the integer form, stays clear here.
    return (static_cast<uint32_t>(bits >> 32) & ~3u) | (x100 ? 1u : 0u);
  };
  // The floating form has 18 fraction bits. 500025 needs just 18, so 5000.25 fits with x100.
  // 12345.67 times 100 is about 1234567, which needs 20, so a NUMBER is expected although the
  // integer form could hold it. 0.5 would fit as it stands, yet the x100 form is expected.
  const NumberCase cases[] = {
      {0.5, b8::kRk, rk_of(50.0, true)},         {3.0, b8::kRk, rk_of(3.0, false)},
      {1.005, b8::kNumber, 0},                   {5000.25, b8::kRk, rk_of(500025.0, true)},
      {12345.67, b8::kNumber, 0},                {-0.25, b8::kRk, rk_of(-25.0, true)},
      {1e300, b8::kNumber, 0},                   {0.1, b8::kRk, rk_of(10.0, true)},
  };
  for (const NumberCase& c : cases) {
    ExcelWorkbook workbook;
    workbook.New();
    workbook.GetWorksheet(0)->Cell(0, 0)->SetDouble(c.value);
    const std::vector<uint8_t> stream = workbook.SaveToStream();
    const auto sheet = SheetRecords(ListRecords(stream), 0);
    bool found = false;
    for (const auto& r : sheet) {
      if (r.code == b8::kRk) {
        found = true;
        EXPECT_EQ(c.code, b8::kRk) << c.value;
        EXPECT_EQ(b8::ReadU32(r.data.data() + 6), c.rk) << c.value;
      } else if (r.code == b8::kNumber) {
        found = true;
        EXPECT_EQ(c.code, b8::kNumber) << c.value;
        EXPECT_EQ(b8::ReadF64(r.data.data() + 6), c.value);
      }
    }
    EXPECT_TRUE(found) << c.value;
    // Read back, the value is exact.
    ExcelWorkbook back;
    back.LoadStream(stream);
    const ExcelCell* cell = back.GetWorksheet(0)->FindCell(0, 0);
    ASSERT_NE(cell, nullptr);
    // A whole number may come back as an integer cell, so the getter is chosen by the type found.
    // The comparison is exact, so an RK that dropped even the last bit of the value fails.
    const double read = cell->GetType() == ExcelCell::kInteger ? cell->GetInteger() : cell->GetDouble();
    EXPECT_EQ(read, c.value);
  }
}

TEST(ExcelWorkbookTest, RunsOfNumbersShareAMulrk) {
  ExcelWorkbook workbook;
  workbook.New();
  ExcelWorksheet* sheet = workbook.GetWorksheet(0);
  sheet->Cell(0, 0)->SetInteger(7);
  sheet->Cell(0, 1)->SetInteger(-8);
  sheet->Cell(1, 0)->SetInteger(1);
  sheet->Cell(1, 1)->SetDouble(2.5);
  sheet->Cell(1, 2)->SetDouble(1.005);
  sheet->Cell(2, 0)->SetDouble(0.5);
  sheet->Cell(2, 1)->SetDouble(0.75);
  sheet->Cell(2, 2)->SetWString(L"x");
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  std::vector<uint16_t> cells;
  for (const auto& r : SheetRecords(ListRecords(stream), 0))
    if (IsCellRecordCode(r.code)) cells.push_back(r.code);
  // Row 0 joins its two integers and fills the third column with a BLANK. Row 1 keeps two RKs, an
  // integer next to a double, and 1.005 has no RK form. Row 2 joins its two doubles. The nine
  // cells become seven records.
  EXPECT_EQ(cells, (std::vector<uint16_t>{b8::kMulRk, b8::kBlank, b8::kRk, b8::kRk, b8::kNumber, b8::kMulRk,
                                          b8::kLabelSst}));
  ExcelWorkbook back;
  back.LoadStream(stream);
  ExcelWorksheet* read = back.GetWorksheet(0);
  EXPECT_EQ(read->FindCell(0, 1)->GetInteger(), -8);
  EXPECT_EQ(read->FindCell(1, 2)->GetDouble(), 1.005);
  EXPECT_EQ(read->FindCell(2, 1)->GetDouble(), 0.75);
  EXPECT_EQ(read->GetColumnCount(), 3);
}

TEST(ExcelWorkbookTest, EqualTextsShareOneStringOfTheirForm) {
  ExcelWorkbook workbook;
  workbook.New();
  ExcelWorksheet* sheet = workbook.GetWorksheet(0);
  sheet->Cell(0, 0)->SetWString(L"same");
  sheet->Cell(0, 1)->SetWString(L"same");
  sheet->Cell(1, 0)->SetString("same");
  workbook.SaveToStream();
  // The total counts the cells that use a string, the unique count the entries kept. Wide and
  // narrow texts are not merged even when their letters agree, so three cells give two entries.
  EXPECT_EQ(workbook.globals.strings.total, 3u);
  EXPECT_EQ(workbook.globals.strings.unique, 2u);
  ASSERT_EQ(workbook.globals.strings.strings.size(), 2u);
  EXPECT_TRUE(workbook.globals.strings.strings[0].IsWide());
  EXPECT_FALSE(workbook.globals.strings.strings[1].IsWide());
}

TEST(ExcelWorkbookTest, SheetsCellsAndNamesFollowTheirRules) {
  ExcelWorkbook workbook;
  workbook.New();
  EXPECT_EQ(workbook.AddWorksheet("Sheet1"), nullptr);
  ExcelWorksheet* first = workbook.GetWorksheet(0);
  EXPECT_TRUE(first->Rename(L"TASK"));
  EXPECT_FALSE(workbook.GetWorksheet(1)->Rename(L"TASK"));
  EXPECT_FALSE(first->Rename(L"TASK"));
  EXPECT_EQ(workbook.GetWorksheet(L"TASK"), first);
  // Narrow names are found as well (files re-saved elsewhere hold them).
  EXPECT_EQ(workbook.GetWorksheet(L"Sheet2"), workbook.GetWorksheet(1));
  ExcelWorkbook large;
  large.New();
  ExcelWorksheet* grown = large.GetWorksheet(0);
  // A BIFF8 sheet ends at row 65535 and column 255; one step beyond either, or a negative index,
  // gives null. The last valid cell grows the grid to its full size, in a workbook of its own that
  // is not the one saved below.
  EXPECT_EQ(grown->Cell(65536, 0), nullptr);
  EXPECT_EQ(grown->Cell(0, 256), nullptr);
  EXPECT_EQ(grown->Cell(-1, 0), nullptr);
  ASSERT_NE(grown->Cell(65535, 255), nullptr);
  EXPECT_EQ(grown->GetRowCount(), 65536);
  EXPECT_EQ(grown->GetColumnCount(), 256);
  // An empty text turns a cell undefined; it keeps its XF.
  ExcelCell* cell = workbook.GetWorksheet(1)->Cell(0, 0);
  // The index is set before the text comes and goes, and the BLANK written in the end must still
  // carry 15, found at byte 4 after row and column.
  cell->SetXFIndex(15);
  cell->SetWString(L"x");
  cell->SetWString(L"");
  EXPECT_EQ(cell->GetType(), ExcelCell::kUndefined);
  EXPECT_EQ(cell->GetWString(), nullptr);
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  const auto sheet = SheetRecords(ListRecords(stream), 1);
  for (const auto& r : sheet)
    if (r.code == b8::kBlank) {
      EXPECT_EQ(b8::ReadU16(r.data.data() + 4), 15);
    }
}

TEST(ExcelWorkbookTest, MergedRangesAndColumnInformationSurviveASave) {
  ExcelWorkbook workbook;
  workbook.New();
  ExcelWorksheet* sheet = workbook.GetWorksheet(0);
  ExcelCell* cell = sheet->Cell(4, 1);
  cell->SetWString(L"merged");
  // The extent is kept on the top left cell as counts and written as an inclusive range: rows 4 to
  // 4 + 2 - 1 = 5, columns 1 to 1 + 3 - 1 = 3. Loading turns the range back into counts on the
  // same cell.
  cell->merged_rows = 2;
  cell->merged_columns = 3;
  Worksheet::ColInfo info;
  info.first_column = 0;
  info.last_column = 2;
  info.width = 4000;
  sheet->column_info.push_back(info);
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  ASSERT_EQ(workbook.worksheets[0].merged.ranges.size(), 1u);
  const auto range = workbook.worksheets[0].merged.ranges[0];
  EXPECT_EQ(range.first_row, 4);
  EXPECT_EQ(range.last_row, 5);
  EXPECT_EQ(range.first_column, 1);
  EXPECT_EQ(range.last_column, 3);
  ExcelWorkbook back;
  back.LoadStream(stream);
  const ExcelCell* read = back.GetWorksheet(0)->FindCell(4, 1);
  EXPECT_EQ(read->merged_rows, 2);
  EXPECT_EQ(read->merged_columns, 3);
  ASSERT_EQ(back.GetWorksheet(0)->column_info.size(), 1u);
  EXPECT_EQ(back.GetWorksheet(0)->column_info[0].width, 4000);
}

TEST(ExcelWorkbookTest, NarrowCellsAndNamesReadAsIso8859OneWhateverTheLocale) {
  ExcelWorkbook workbook;
  workbook.New();
  // The escape ends before the r, which is no hex digit, so it is the one byte 0xFC. In ISO 8859-1
  // a byte's value is its code point, so it must read as U+00FC.
  workbook.GetWorksheet(0)->Cell(0, 0)->SetString("Z\xFCrich");
  workbook.AddWorksheet("Caf\xE9");
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  ExcelWorkbook back;
  back.LoadStream(stream);
  const ExcelCell* cell = back.GetWorksheet(0)->FindCell(0, 0);
  ASSERT_EQ(cell->GetType(), ExcelCell::kNarrow);
  EXPECT_STREQ(cell->GetWString(), L"Z\u00FCrich");
  EXPECT_EQ(cell->GetString(), "Z\xFCrich");
  ASSERT_NE(back.GetWorksheet(L"Caf\u00E9"), nullptr);
  EXPECT_EQ(back.GetWorksheet(L"Caf\u00E9")->GetSheetIndex(), 4);
}

TEST(ExcelWorkbookTest, ParsingStopsAtTheFirstSubstreamOfAnotherKind) {
  ExcelWorkbook workbook;
  workbook.New();
  std::vector<uint8_t> stream = workbook.SaveToStream();
  // Put a chart BOF (type 0x20) after the first worksheet.
  const auto all = ListRecords(stream);
  // Only the offset is used once the stream changes: inserting may move the vector's storage, and
  // the spans of these records would then point at freed bytes.
  const auto second = SheetRecords(all, 1);
  // A BOF made by hand, in little-endian order: code 0x0809, size 16, version 0x0600, type 0x20,
  // the rest zero. That is 4 + 16 = 20 bytes.
  std::vector<uint8_t> chart = {0x09, 0x08, 16, 0, 0x00, 0x06, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  stream.insert(stream.begin() + second[0].offset, chart.begin(), chart.end());
  ExcelWorkbook back;
  back.LoadStream(stream);
  // The three worksheets after the chart are dropped, and the sheet count follows what was read,
  // not the four BOUNDSHEETs still in the globals.
  EXPECT_EQ(back.worksheets.size(), 1u);
  EXPECT_EQ(back.GetWorksheetCount(), 1);
}

TEST(ExcelWorkbookTest, EveryPrefixAndDamagedByteOfAStreamReadsWithoutOverrun) {
  ExcelWorkbook workbook;
  workbook.New();
  ExcelWorksheet* sheet = workbook.GetWorksheet(0);
  sheet->Cell(0, 0)->SetWString(L"text");
  sheet->Cell(1, 1)->SetDouble(2.5);
  sheet->Cell(2, 0)->SetInteger(3);
  sheet->Cell(2, 1)->SetInteger(4);
  sheet->Cell(0, 2)->merged_columns = 2;
  const std::vector<uint8_t> stream = workbook.SaveToStream();
  // No result is expected of a cut or damaged stream; the test holds when no call crashes, throws
  // or hangs. n starts at 0, the empty stream, and saving what was read must work for half-built
  // workbooks too.
  for (size_t n = 0; n < stream.size(); n += 3) {
    ExcelWorkbook part;
    part.LoadStream(std::span<const uint8_t>(stream.data(), n));
    part.SaveToStream();
  }
  for (size_t at = 0; at < stream.size(); ++at) {
    std::vector<uint8_t> damaged = stream;
    damaged[at] ^= 0xFF;
    ExcelWorkbook part;
    part.LoadStream(damaged);
  }
}

TEST(ExcelWorkbookTest, SavedFilesLoadBackWithTheSameCellsAndHoldALockWhileOpen) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "update.xls";
  {
    ExcelWorkbook workbook;
    workbook.New();
    workbook.storage = platform::CompoundFile::Create(path);
    ASSERT_NE(workbook.storage, nullptr);
    ASSERT_EQ(workbook.CreateWorkbookStream(), 1);
    workbook.GetWorksheet(0)->Rename(L"TASK");
    workbook.GetWorksheet(0)->Cell(2, 3)->SetWString(L"\u65E5\u672C \U0001F600");
    ASSERT_TRUE(workbook.Save());
  }
  ExcelWorkbook workbook;
  ASSERT_TRUE(workbook.Load(path));
  ASSERT_NE(workbook.GetWorksheet(L"TASK"), nullptr);
  EXPECT_STREQ(workbook.GetWorksheet(L"TASK")->FindCell(2, 3)->GetWString(), L"\u65E5\u672C \U0001F600");
  // A second writer is refused while the first holds the file, also after a save.
  platform::CompoundFile::OpenError error;
  EXPECT_EQ(platform::CompoundFile::OpenForWriting(path, &error), nullptr);
  EXPECT_EQ(error, platform::CompoundFile::OpenError::kLocked);
  workbook.GetWorksheet(0)->Cell(0, 0)->SetWString(L"edited");
  ASSERT_TRUE(workbook.Save());
  // Asked again after the save, because a save that puts a new file in place of the old one could
  // lose a lock held on the old one.
  EXPECT_EQ(platform::CompoundFile::OpenForWriting(path, &error), nullptr);
  EXPECT_EQ(error, platform::CompoundFile::OpenError::kLocked);
  // Nothing but the workbook is left in the folder.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.exists();
  EXPECT_EQ(files, 1u);
  workbook.Close();
  ExcelWorkbook again;
  ASSERT_TRUE(again.Load(path));
  EXPECT_STREQ(again.GetWorksheet(0)->FindCell(0, 0)->GetWString(), L"edited");
  // Missing files and other files are refused.
  ExcelWorkbook other;
  EXPECT_FALSE(other.Load(folder.path() / "missing.xls"));
  std::ofstream(folder.path() / "text.xls") << "not a workbook";
  EXPECT_FALSE(other.Load(folder.path() / "text.xls"));
  EXPECT_FALSE(other.Save());
}

TEST(ExcelWorkbookTest, AFailedSaveLeavesTheOldFileWhole) {
  primavera::testing::TempFolder folder;
  ExcelWorkbook workbook;
  workbook.New();
  // A folder that does not exist: nothing can be written there.
  workbook.storage = platform::CompoundFile::Create(folder.path() / "gone" / "update.xls");
  ASSERT_NE(workbook.storage, nullptr);
  // Create gives an object although the folder is missing, so its result says nothing about the
  // disk. The failure shows first here, and Save then reports it too.
  EXPECT_EQ(workbook.CreateWorkbookStream(), -1);
  EXPECT_FALSE(workbook.Save());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "gone"));
}

// The cells of a grid as the independent reader shows them.
std::map<std::tuple<int, int, int>, std::string> ExpectedCells(ExcelWorkbook& workbook) {
  // Keys are sheet, row and column. Undefined cells get no entry, which lets the number of entries
  // be compared with the cells the reader lists. FindCell needs no null check here, because each
  // index stays below the sheet's own counts.
  std::map<std::tuple<int, int, int>, std::string> out;
  for (int s = 0; s < workbook.GetWorksheetCount(); ++s) {
    ExcelWorksheet* sheet = workbook.GetWorksheet(s);
    for (int r = 0; r < sheet->GetRowCount(); ++r) {
      for (int c = 0; c < sheet->GetColumnCount(); ++c) {
        const ExcelCell* cell = sheet->FindCell(r, c);
        switch (cell->GetType()) {
          case ExcelCell::kNarrow:
          case ExcelCell::kWide:
            out[{s, r, c}] = "text:" + platform::WideToUtf8(cell->GetWString());
            break;
          case ExcelCell::kInteger: {
            std::ostringstream text;
            // The global locale could group digits, as in 1,000; the classic one does not. The .0
            // is added because xls numbers are floating point and the reader shows a whole one
            // that way.
            text.imbue(std::locale::classic());
            text << cell->GetInteger() << ".0";
            out[{s, r, c}] = "number:" + text.str();
            break;
          }
          case ExcelCell::kDouble: {
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", cell->GetDouble());
            out[{s, r, c}] = std::string("number:") + text;
            break;
          }
          default:
            break;
        }
      }
    }
  }
  return out;
}

TEST(ExcelWorkbookTest, XlrdReadsTheSameSheetsAndCells) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "cells.xls";
  ExcelWorkbook workbook;
  workbook.New();
  workbook.storage = platform::CompoundFile::Create(path);
  ASSERT_EQ(workbook.CreateWorkbookStream(), 1);
  const wchar_t* names[] = {L"TASK", L"TASKPRED", L"RSRC", L"\u00C9t\u00E9 \u65E5"};
  for (int s = 0; s < 4; ++s) ASSERT_TRUE(workbook.GetWorksheet(s)->Rename(names[s]));
  CellFormatManager formats(workbook);
  CellFormatSpec header;
  header.font = formats.FindOrAddFont({L"Arial", 200, 700, 0, 0x7FFF, 0, 0, 0, 0});
  const uint16_t header_xf = formats.FindOrAddFormat(header);
  ExcelWorksheet* task = workbook.GetWorksheet(0);
  const wchar_t* texts[] = {L"A1000", L"Pour \"concrete\" & cure", L"Z\u00FCrich \u20AC", L"\u65E5\u672C\u8A9E",
                            L"tab\there", L"line\nbreak", L" lead", L"\U0001F600"};
  for (int c = 0; c < 8; ++c) {
    task->Cell(0, c)->SetWString(L"field" + std::to_wstring(c));
    task->Cell(0, c)->SetXFIndex(header_xf);
    task->Cell(1, c)->SetWString(L"Title " + std::to_wstring(c));
    task->Cell(1, c)->SetXFIndex(header_xf);
  }
  // These are 298 rows of 8 cells. The sum r + c shifts the texts by one from row to row, and the
  // row number makes each of the 2,384 strings different. That is more than one SST record of at
  // most 8,224 bytes can hold, so CONTINUE records are needed.
  for (int r = 2; r < 300; ++r)
    for (int c = 0; c < 8; ++c) task->Cell(r, c)->SetWString(texts[(r + c) % 8] + std::to_wstring(r));
  task->Cell(300, 0)->SetString("narrow \xE9");
  ExcelWorksheet* numbers = workbook.GetWorksheet(1);
  const double values[] = {0.5, 3, 1.005, 5000.25, 12345.67, -7.25, 1e-300, 123456789.0};
  for (int c = 0; c < 8; ++c) numbers->Cell(0, c)->SetDouble(values[c]);
  for (int c = 0; c < 5; ++c) numbers->Cell(1, c)->SetInteger(c * 1000 - 2000);
  std::wstring long_text;
  // 9,000 letters at one byte each, and below 6,000 letters that need two, are each longer than a
  // record's 8,224 bytes, so a single string has to be split across records.
  for (int k = 0; k < 9000; ++k) long_text.push_back(static_cast<wchar_t>(L'a' + k % 26));
  workbook.GetWorksheet(2)->Cell(0, 0)->SetWString(long_text);
  workbook.GetWorksheet(2)->Cell(1, 0)->SetWString(std::wstring(6000, L'\u3042'));
  ASSERT_TRUE(workbook.Save());

  std::string why;
  const auto view = primavera::testing::ReadWithIndependentReader("xls", path, why);
  if (!view) GTEST_SKIP() << why;
  ASSERT_TRUE(why.empty()) << why;
  EXPECT_EQ(view->sheets, (std::vector<std::string>{"TASK", "TASKPRED", "RSRC", "\xC3\x89t\xC3\xA9 \xE6\x97\xA5"}));
  const auto expected = ExpectedCells(workbook);
  for (const auto& [key, text] : expected) {
    const auto it = view->cells.find(key);
    ASSERT_NE(it, view->cells.end()) << std::get<0>(key) << "," << std::get<1>(key) << "," << std::get<2>(key);
    // Numbers are compared as doubles, because the two sides may spell one value differently, such
    // as 3 and 3.0. The 7 skips the prefix "number:" before the digits.
    if (text.rfind("number:", 0) == 0) {
      EXPECT_EQ(std::strtod(it->second.c_str() + 7, nullptr), std::strtod(text.c_str() + 7, nullptr)) << text;
    } else {
      EXPECT_EQ(it->second, text);
    }
  }
  EXPECT_EQ(view->cells.size(), expected.size());
}

TEST(ExcelWorkbookTest, SpreadsheetExportsReadTheSameAsTheExportReaderReadsThem) {
  const std::string fixtures = std::string(PLANDECK_TESTS_DIR) + "/fixtures/xls";
  for (const char* name : {"units.xls", "cell_kinds.xls", "relationships.xls", "huge_text.xls"}) {
    const std::string path = fixtures + "/" + name;
    primavera::document::XlsWorkbook reference;
    ASSERT_EQ(reference.Open(path), primavera::document::XlsOpenResult::kOpen) << name;
    auto file = platform::CompoundFile::OpenReadOnly(path);
    ASSERT_NE(file, nullptr) << name;
    std::vector<uint8_t> stream;
    ASSERT_EQ(file->ReadStream("Workbook", stream), platform::CompoundFile::StreamResult::kOk);
    ExcelWorkbook workbook;
    workbook.LoadStream(stream);
    ASSERT_EQ(workbook.GetWorksheetCount(), reference.sheet_count) << name;
    for (int s = 0; s < reference.sheet_count; ++s) {
      const auto& ref = *reference.GetSheet(s);
      ExcelWorksheet* sheet = workbook.GetWorksheet(platform::Utf8ToWide(ref.name));
      ASSERT_NE(sheet, nullptr) << name << " " << ref.name;
      for (uint32_t r = 0; r < ref.row_count; ++r) {
        for (uint32_t c = 0; c < ref.column_count; ++c) {
          const ExcelCell* cell = sheet->FindCell(static_cast<int>(r), static_cast<int>(c));
          if (!cell || (cell->GetType() != ExcelCell::kNarrow && cell->GetType() != ExcelCell::kWide)) continue;
          EXPECT_EQ(platform::WideToUtf8(cell->GetWString()), ref.GetCellText(r, c)) << name << " " << r << "," << c;
        }
      }
    }
  }
}

// What a read builds grows with the stream, not with the grid the stream
// names: one far cell a row is one cell a row (a whole grid row of 256
// cells would take these 2,000 rows 24 MB), and a ROW record without cells
// sets no room aside for them.
TEST(ExcelWorkbookTest, AReadBuildsInProportionToTheStream) {
  const struct {
    const char* name;
    std::vector<uint8_t> stream;
    int rows;
    int columns;
  } cases[] = {
      {"a far cell in every row", ::primavera::testing::FarCellStream(2000, 255), 2000, 256},
      {"ROW and DBCELL pairs", ::primavera::testing::RowDbCellStream(20000), 1, 1},
  };
  for (const auto& c : cases) {
    ExcelWorkbook workbook;
    // Made after the workbook and before the load, so the peak covers what the load allocates. The
    // limit of 20 bytes for each stream byte grows with the input, and a full grid would go far
    // past it.
    const ::primavera::testing::AllocationCounter counter;
    workbook.LoadStream(c.stream);
    EXPECT_LT(counter.PeakBytes(), static_cast<long>(20 * c.stream.size())) << c.name;
    const ExcelWorksheet* sheet = workbook.GetWorksheet(0);
    ASSERT_NE(sheet, nullptr) << c.name;
    EXPECT_EQ(sheet->GetRowCount(), c.rows) << c.name;
    EXPECT_EQ(sheet->GetColumnCount(), c.columns) << c.name;
  }
  ExcelWorkbook workbook;
  workbook.LoadStream(cases[0].stream);
  const ExcelWorksheet* sheet = workbook.GetWorksheet(0);
  EXPECT_EQ(sheet->FindCell(1999, 255)->GetDouble(), 1999.5);
  // Column 254 lies inside the grid but had no record in the stream. It still gives a cell, of
  // undefined type, while a column past the count gives null.
  EXPECT_EQ(sheet->FindCell(1999, 254)->GetType(), ExcelCell::kUndefined);
  EXPECT_EQ(sheet->FindCell(1999, 256), nullptr);
}

}  // namespace
}  // namespace XlsBiff
