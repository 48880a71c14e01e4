// The .xlsx workbook layer: sheets and cells, what a save writes (read back
// by openpyxl and by the layer itself), and packages made elsewhere or
// damaged.

#include "platform/xlsx/xlsx_workbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/xml_guard.h"
#include "support/allocation_counter.h"
#include "support/hostile_texts.h"
#include "support/hostile_xlsx.h"
#include "support/independent_reader.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace platform::xlsx {
namespace {

// Two tests compare this sentence whole with the error of a refused load, one for a single
// oversized part and one for parts oversized together, so a change of wording in the workbook
// layer has to be made here too.
constexpr const char* kTooLargeReason =
    "A part of the workbook unpacks to far more than its package; the file is damaged or made to exhaust memory.";

TEST(XlsxWorkbookTest, ANewWorkbookHasOneSheetAndSheetsAreFoundByTitle) {
  Workbook workbook;
  ASSERT_EQ(workbook.GetSheetCount(), 1u);
  Worksheet* first = workbook.GetSheet(0);
  EXPECT_EQ(first->GetTitle(), "Sheet1");
  first->SetTitle("TASK");
  EXPECT_TRUE(workbook.HasSheet("TASK"));
  // Titles are matched by case: once the sheet is renamed to "TASK", "task" finds nothing.
  EXPECT_FALSE(workbook.HasSheet("task"));
  ASSERT_NE(workbook.CreateSheet("TASKPRED"), nullptr);
  // A title already taken gives null, not the sheet that has it, so callers cannot use CreateSheet
  // as a lookup.
  EXPECT_EQ(workbook.CreateSheet("TASKPRED"), nullptr);
  // Each title breaks one rule: empty, a slash, square brackets, a question mark, and a length of
  // 34 characters where Excel allows 31.
  for (const char* bad : {"", "a/b", "a[1]", "what?", "0123456789012345678901234567890123"})
    EXPECT_EQ(workbook.CreateSheet(bad), nullptr) << bad;
  // Both lookups must give the same object, and the refused titles must not have moved TASKPRED
  // from index 1.
  EXPECT_EQ(workbook.GetSheet("TASKPRED"), workbook.GetSheet(1));
  EXPECT_EQ(workbook.GetSheet("USERDATA"), nullptr);
}

TEST(XlsxWorkbookTest, CellsByColumnAndRowAndTheUsedRange) {
  Worksheet sheet("TASK");
  EXPECT_EQ(sheet.GetLastRow(), 0u);
  EXPECT_EQ(sheet.GetLastColumn(), 0u);
  // Columns and rows count from 1, so 0 is out of range at the low end and one past kMaxColumns or
  // kMaxRows at the high end. GetCell, which otherwise makes the cell it is asked for, answers
  // null for these four.
  EXPECT_EQ(sheet.GetCell(0, 1), nullptr);
  EXPECT_EQ(sheet.GetCell(1, 0), nullptr);
  EXPECT_EQ(sheet.GetCell(kMaxColumns + 1, 1), nullptr);
  EXPECT_EQ(sheet.GetCell(1, kMaxRows + 1), nullptr);
  sheet.GetCell(3, 2)->SetText("c2");
  sheet.GetCell(1, 2)->SetText("a2");
  // B5 lies below every cell with a value. The used range counts values and not formats, so the
  // last row stays 2 although FindCell does find a cell in row 5.
  sheet.GetCell(2, 5)->SetTextFormat(true);  // formatted, no value
  EXPECT_EQ(sheet.GetLastRow(), 2u);
  EXPECT_EQ(sheet.GetLastColumn(), 3u);
  EXPECT_EQ(sheet.FindCell(1, 2)->GetText(), "a2");
  // FindCell makes no cell: B2 lies between A2 and C2 and was never asked for through GetCell, so
  // it is still null.
  EXPECT_EQ(sheet.FindCell(2, 2), nullptr);
  EXPECT_FALSE(sheet.FindCell(2, 5)->HasValue());
  // An empty text takes the value away but leaves the cell in place. With C2 emptied, A2 is the
  // last cell holding a value, so the last column falls from 3 to 1; the used range can shrink as
  // well as grow.
  sheet.GetCell(3, 2)->SetText("");
  EXPECT_FALSE(sheet.FindCell(3, 2)->HasValue());
  EXPECT_EQ(sheet.GetLastColumn(), 1u);
}

TEST(XlsxWorkbookTest, CellReferencesBothWays) {
  // Column letters count in base 26 without a zero, so the cases sit where the number of letters
  // changes: 26 is Z and 27 is AA, 702 (26 * 26 + 26) is ZZ and 703 is AAA. The last case is the
  // far corner of a sheet: XFD is 24 * 676 + 6 * 26 + 4 = 16384.
  const struct {
    uint32_t column, row;
    const char* text;
  } cases[] = {{1, 1, "A1"}, {26, 9, "Z9"}, {27, 10, "AA10"}, {702, 1, "ZZ1"}, {703, 2, "AAA2"},
               {16384, 1048576, "XFD1048576"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CellReference(c.column, c.row), c.text);
    uint32_t column = 0, row = 0;
    ASSERT_TRUE(ParseCellReference(c.text, column, row)) << c.text;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  uint32_t column, row;
  // Near misses of the accepted form: no letters or no digits, row 0, a small letter, one column
  // past XFD, one row past 1048576, four letters, and something left over after the row.
  for (const char* bad : {"", "A", "1", "A0", "a1", "XFE1", "A1048577", "AAAA1", "A1x"})
    EXPECT_FALSE(ParseCellReference(bad, column, row)) << bad;
}

// Fill picks from these by position and leaves out indexes 8 and 9, the control character and the
// literal escape, when `portable` is set, so keep the order and the count of 12 in step with it.
// The control character is written in octal because a hex escape would run on into the "c" of
// "char".
const char* const kTexts[] = {"A1000", "Pour \"concrete\" & <cure>", "Z\xC3\xBCrich \xE2\x82\xAC", "\xE6\x97\xA5\xE6\x9C\xAC",
                              "tab\there", "line\nbreak", "  lead and trail  ", "\xF0\x9F\x98\x80",
                              "ctrl\001char", "literal _x0041_ escape", "'quoted", "=1+2"};

// Control characters and literal "_xHHHH_" sequences are escaped as the
// format says; openpyxl shows the escapes undecoded, so its check leaves
// them out (`portable`).
void Fill(Workbook& workbook, bool portable = false) {
  Worksheet* task = workbook.GetSheet(0);
  task->SetTitle("TASK");
  for (uint32_t c = 1; c <= 12; ++c) {
    Cell* cell = task->GetCell(c, 1);
    cell->SetText("field" + std::to_string(c));
    cell->SetTextFormat(true);
    // Even columns of the header row get the quote prefix and odd ones do not, so a reader that
    // mixes up the two flags or applies one style to the whole row shows up.
    cell->SetQuotePrefix(c % 2 == 0);
  }
  for (uint32_t r = 2; r <= 200; ++r)
    for (uint32_t c = 1; c <= 12; ++c) {
      Cell* cell = task->GetCell(c, r);
      // Twelve columns against twelve texts: each row holds every text once, shifted by one column
      // from the row above. Cell A2 gets k = 3, B2 gets k = 4 and so on, wrapping to 0 at J2.
      const size_t k = (r + c) % 12;
      // The row number at the end makes the texts of a column differ where the pattern comes round
      // again, as in rows 2 and 14, so a row read into the wrong place is noticed.
      cell->SetText(std::string(portable && (k == 8 || k == 9) ? "plain" : kTexts[k]) + std::to_string(r));
      cell->SetTextFormat(true);
    }
  // The one number among the texts, in a row of its own, so the kind of a cell is compared as well
  // as its text.
  task->GetCell(1, 201)->SetNumberText("2.5");
  // The title holds an ampersand and letters beyond ASCII, which have to be escaped and encoded in
  // the workbook part. Its single cell at column 30, row 3 leaves empty rows and columns before
  // it, and the sheet after it has no cells at all.
  Worksheet* other = workbook.CreateSheet("R&D \xC3\xA9t\xC3\xA9");
  other->GetCell(30, 3)->SetText("far");
  workbook.CreateSheet("Empty");
}

TEST(XlsxWorkbookTest, SavedWorkbooksLoadBackWithTheSameCellsAndFormats) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "update.xlsx";
  Workbook written;
  Fill(written);
  ASSERT_TRUE(written.Save(path));
  // Nothing but the workbook is left in the folder.
  size_t files = 0;
  // Adds one for each entry of the folder, so a temporary file left behind by the save would make
  // the count 2.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.exists();
  EXPECT_EQ(files, 1u);

  Workbook read;
  std::string error;
  ASSERT_TRUE(read.Load(path, &error)) << error;
  ASSERT_EQ(read.GetSheetCount(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    const Worksheet& a = *written.GetSheet(s);
    const Worksheet& b = *read.GetSheet(s);
    EXPECT_EQ(a.GetTitle(), b.GetTitle());
    EXPECT_EQ(a.GetLastRow(), b.GetLastRow());
    EXPECT_EQ(a.GetLastColumn(), b.GetLastColumn());
    for (uint32_t r = 1; r <= a.GetLastRow(); ++r) {
      for (uint32_t c = 1; c <= a.GetLastColumn(); ++c) {
        const Cell* x = a.FindCell(c, r);
        const Cell* y = b.FindCell(c, r);
        // Absence has to match too: most positions in the used range of the second sheet hold no
        // cell, and a load that filled them in would be caught here. The assertion also makes it
        // enough to test x alone before both are used.
        ASSERT_EQ(x == nullptr, y == nullptr) << r << "," << c;
        if (!x) continue;
        EXPECT_EQ(x->GetText(), y->GetText()) << r << "," << c;
        EXPECT_EQ(x->GetKind(), y->GetKind()) << r << "," << c;
        EXPECT_EQ(x->HasTextFormat(), y->HasTextFormat()) << r << "," << c;
        EXPECT_EQ(x->HasQuotePrefix(), y->HasQuotePrefix()) << r << "," << c;
      }
    }
  }
}

TEST(XlsxWorkbookTest, OpenpyxlReadsTheSameSheetsCellsAndFormats) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "update.xlsx";
  Workbook workbook;
  Fill(workbook, true);
  ASSERT_TRUE(workbook.Save(path));
  std::string why;
  const auto view = primavera::testing::ReadWithIndependentReader("xlsx", path, why);
  // No view means the independent reader could not be run, which skips the test with the reason. A
  // view that comes with a reason is a failure of the reading itself and fails on the next line.
  if (!view) GTEST_SKIP() << why;
  ASSERT_TRUE(why.empty()) << why;
  EXPECT_EQ(view->sheets, (std::vector<std::string>{"TASK", "R&D \xC3\xA9t\xC3\xA9", "Empty"}));
  size_t expected_cells = 0;
  for (size_t s = 0; s < workbook.GetSheetCount(); ++s) {
    const Worksheet& sheet = *workbook.GetSheet(s);
    for (uint32_t r = 1; r <= sheet.GetLastRow(); ++r) {
      for (const auto& e : sheet.GetRows()[r - 1]) {
        if (!e.cell.HasValue()) continue;
        ++expected_cells;
        // The reader's view counts sheets, rows and columns from 0, while the workbook counts rows
        // and columns from 1, hence the two subtractions: C2 of the first sheet is {0, 1, 2}.
        const std::tuple<int, int, int> key{static_cast<int>(s), static_cast<int>(r - 1), static_cast<int>(e.column - 1)};
        const auto it = view->cells.find(key);
        ASSERT_NE(it, view->cells.end()) << s << " " << r << " " << e.column;
        if (e.cell.GetKind() == Cell::Kind::kNumber) {
          EXPECT_EQ(it->second, "number:" + e.cell.GetText());
        } else {
          EXPECT_EQ(it->second, "text:" + e.cell.GetText());
        }
        const auto style = view->styles.find(key);
        // Spelled as the reader spells styles: "text", "text quote" or nothing. A cell missing
        // from the view's styles counts as having neither flag.
        const std::string wanted = std::string(e.cell.HasTextFormat() ? "text" : "") +
                                   (e.cell.HasQuotePrefix() ? " quote" : "");
        EXPECT_EQ(style == view->styles.end() ? std::string() : style->second, wanted) << r << " " << e.column;
      }
    }
  }
  // The loop proves that every cell written was read; equal counts prove that the reader saw no
  // cells beyond those.
  EXPECT_EQ(view->cells.size(), expected_cells);
}

// A zip package of the given parts.
std::vector<uint8_t> Package(const std::map<std::string, std::string>& parts) {
  std::map<std::string, primavera::testing::ZipPart> zip;
  for (const auto& [path, text] : parts) zip[path] = {text};
  return primavera::testing::ZipPackage(zip);
}

// A valid package laid out unlike the usual one, with `sheet` placed as raw XML inside sheetData.
// The main part is found through the root relationships, a chart sheet stands before TASK, and one
// target goes through "..". Style 1 is text by a custom format with the code "@", style 2 by the
// built-in format 49 and with a quote prefix.
std::map<std::string, std::string> OtherProgramsParts(const std::string& sheet) {
  return {
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"/book/main.xml\"/></Relationships>"},
      {"book/main.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"Chart\" sheetId=\"2\" r:id=\"c\"/><sheet name=\"TASK\" sheetId=\"1\" r:id=\"s\"/></sheets></workbook>"},
      {"book/_rels/main.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"s\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"sheets/../sheets/one.xml\"/>"
       "<Relationship Id=\"c\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet\" Target=\"chart.xml\"/>"
       "<Relationship Id=\"t\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"strings.xml\"/>"
       "<Relationship Id=\"y\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"looks.xml\"/>"
       "</Relationships>"},
      {"book/strings.xml",
       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<si><t>plain</t></si>"
       "<si><r><t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r><rPh><t>ignored</t></rPh></si></sst>"},
      {"book/looks.xml",
       "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<numFmts><numFmt numFmtId=\"170\" formatCode=\"@\"/></numFmts><cellXfs>"
       "<xf numFmtId=\"0\"/><xf numFmtId=\"170\"/><xf numFmtId=\"49\" quotePrefix=\"1\"/></cellXfs></styleSheet>"},
      {"book/sheets/one.xml",
       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheet +
           "</sheetData></worksheet>"},
  };
}

TEST(XlsxWorkbookTest, PackagesOfOtherProgramsRead) {
  // Cells without references follow the one before; strings inline, shared
  // (rich text without its phonetic part), formula results and numbers.
  const auto bytes = Package(OtherProgramsParts(
      "<row r=\"2\"><c t=\"s\"><v>0</v></c><c t=\"s\" s=\"1\"><v>1</v></c><c t=\"inlineStr\" s=\"2\"><is><t>in</t></is></c></row>"
      "<row><c r=\"E3\"><v>4.5</v></c><c t=\"str\"><f>A1</f><v>formula</v></c><c t=\"b\"><v>1</v></c>"
      "<c t=\"s\"><v>99</v></c></row>"));
  Workbook workbook;
  std::string error;
  ASSERT_TRUE(workbook.LoadBytes(bytes, &error)) << error;
  // The package names two sheets, but the chart sheet holds no cells and is not counted, so TASK
  // is the only one.
  ASSERT_EQ(workbook.GetSheetCount(), 1u);
  const Worksheet* sheet = workbook.GetSheet("TASK");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->FindCell(1, 2)->GetText(), "plain");
  EXPECT_EQ(sheet->FindCell(2, 2)->GetText(), "rich");
  EXPECT_TRUE(sheet->FindCell(2, 2)->HasTextFormat());
  EXPECT_FALSE(sheet->FindCell(2, 2)->HasQuotePrefix());
  EXPECT_EQ(sheet->FindCell(3, 2)->GetText(), "in");
  EXPECT_TRUE(sheet->FindCell(3, 2)->HasQuotePrefix());
  // The second row has no number and follows row 2, so it is row 3. Its first cell names E3, and
  // the ones after it without a reference take F, G and H.
  EXPECT_EQ(sheet->FindCell(5, 3)->GetText(), "4.5");
  EXPECT_EQ(sheet->FindCell(5, 3)->GetKind(), Cell::Kind::kNumber);
  EXPECT_EQ(sheet->FindCell(6, 3)->GetText(), "formula");
  EXPECT_EQ(sheet->FindCell(7, 3)->GetKind(), Cell::Kind::kBoolean);
  // A shared-string index beyond the table leaves the cell empty.
  EXPECT_EQ(sheet->FindCell(8, 3), nullptr);
  EXPECT_EQ(sheet->GetLastRow(), 3u);
  // G is the last column with a value, as the cell at H got none.
  EXPECT_EQ(sheet->GetLastColumn(), 7u);
}

TEST(XlsxWorkbookTest, DamagedPackagesAreRefusedWithoutCrashing) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "update.xlsx";
  Workbook workbook;
  Fill(workbook);
  ASSERT_TRUE(workbook.Save(path));
  const auto text = ReadWholeFile(path);
  ASSERT_TRUE(text);
  const std::vector<uint8_t> good(text->begin(), text->end());

  Workbook read;
  std::string error;
  EXPECT_FALSE(read.LoadBytes(std::vector<uint8_t>{'P', 'K', 3, 4}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(read.Load(folder.path() / "missing.xlsx", &error));
  // What was held stays when a load fails.
  EXPECT_EQ(read.GetSheet(0)->GetTitle(), "Sheet1");
  // The cell is never closed, so the sheet part is not well-formed although the zip package around
  // it is sound.
  auto parts = OtherProgramsParts("<row><c><v>1</v></row>");
  EXPECT_FALSE(read.LoadBytes(Package(parts), &error)) << "not well-formed";
  parts.erase("book/_rels/main.xml.rels");
  EXPECT_FALSE(read.LoadBytes(Package(parts), &error)) << "no relationships";
  // Cuts the file at every 211th byte, beginning with no bytes at all. The results are ignored:
  // what counts is that no cut crashes the load.
  for (size_t n = 0; n < good.size(); n += 211) read.LoadBytes(std::span<const uint8_t>(good.data(), n));
  for (size_t at = 0; at < good.size(); at += 53) {
    std::vector<uint8_t> damaged = good;
    // Flips four bits of one byte, which always changes it. Some changes may fall where they do no
    // harm, so whether the load succeeds is not checked.
    damaged[at] ^= 0x55;
    read.LoadBytes(damaged);
  }
}

TEST(XlsxWorkbookTest, APartThatUnpacksFarBeyondItsPackageIsRefused) {
  // 80 MB of white space packs into a few hundred kilobytes.
  auto parts = OtherProgramsParts("");
  // The blanks stand between the opening tag and sheetData, where XML allows them, so the part is
  // well-formed and its size is the one reason to refuse it.
  parts["book/sheets/one.xml"] = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                                 std::string(80u << 20, ' ') + "<sheetData/></worksheet>";
  const auto bytes = Package(parts);
  ASSERT_LT(bytes.size(), 1u << 20);
  Workbook workbook;
  std::string error;
  // The part's directory entry gives it away: nothing of it is unpacked.
  const primavera::testing::AllocationCounter counter;
  EXPECT_FALSE(workbook.LoadBytes(bytes, &error));
  EXPECT_LT(counter.Bytes(), 4l << 20);
  EXPECT_EQ(error, kTooLargeReason);
}

// Parts each within the bound add up past it: the bound is the package's.
TEST(XlsxWorkbookTest, PartsThatUnpackFarBeyondThePackageTogetherAreRefused) {
  auto parts = primavera::testing::WorkbookParts("");
  for (const char* path : {"book/strings.xml", "book/sheets/one.xml"}) {
    auto& part = parts[path];
    // Splits the part right after its first tag: the tag stays as the head, the rest becomes the
    // tail, and the filler goes between them. The tail has to be copied before the head is cut
    // short, or it would be lost.
    const size_t open = part.text.find('>') + 1;
    part.tail = part.text.substr(open);
    part.text.resize(open);
    // 40 MB in each of the two parts, half of what the single part above holds, so 80 MB together.
    part.repeats = 40u << 20;
  }
  std::string error;
  Workbook workbook;
  EXPECT_FALSE(workbook.LoadBytes(primavera::testing::ZipPackage(parts), &error));
  EXPECT_EQ(error, kTooLargeReason);
}

// A shared string is held once by the sheet, whatever the cells that name
// it; copied into each, these 10,000 cells would take 100 MB.
TEST(XlsxWorkbookTest, ASharedStringIsHeldOnceForAllTheCellsThatNameIt) {
  const std::string text(10000, 's');
  const auto bytes = primavera::testing::ZipPackage(
      primavera::testing::WorkbookParts(primavera::testing::SharedStringRows(200, 50), "<si><t>" + text + "</t></si>"));
  Workbook workbook;
  std::string error;
  const primavera::testing::AllocationCounter counter;
  ASSERT_TRUE(workbook.LoadBytes(bytes, &error)) << error;
  EXPECT_LT(counter.Bytes(), 8l << 20);
  const Worksheet* sheet = workbook.GetSheet("TASK");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetLastRow(), 200u);
  EXPECT_EQ(sheet->GetLastColumn(), 50u);
  EXPECT_EQ(sheet->FindCell(50, 200)->GetText(), text);
  // The same address, not just equal text: both cells refer to one string held by the sheet.
  EXPECT_EQ(&sheet->FindCell(1, 1)->GetText(), &sheet->FindCell(50, 200)->GetText());
  // A cell given a text of its own lets go of the shared one.
  Cell* cell = workbook.GetSheet("TASK")->GetCell(1, 1);
  cell->SetText("own");
  EXPECT_EQ(cell->GetText(), "own");
  // Setting the text of A1 must not write through to the string it shared, or B1 and all the other
  // cells would change with it.
  EXPECT_EQ(sheet->FindCell(2, 1)->GetText(), text);
}

// Items a few bytes each (here empty shared strings) past the package's
// count bound refuse the file before they exhaust memory.
TEST(XlsxWorkbookTest, MoreItemsThanThePackageCanHoldAreRefused) {
  std::string strings;
  // The loop runs to 2^21 inclusive and so makes 2,097,153 items, one more than the bound of 2^21.
  // The error expected below is the one about the count, which tells this refusal from the one for
  // unpacked size.
  for (size_t k = 0; k <= (size_t{1} << 21); ++k) strings += "<si/>";
  const auto bytes = primavera::testing::ZipPackage(primavera::testing::WorkbookParts("", strings));
  ASSERT_LT(bytes.size(), 1u << 20);
  Workbook workbook;
  std::string error;
  EXPECT_FALSE(workbook.LoadBytes(bytes, &error));
  EXPECT_EQ(error,
            "The workbook holds far more cells or texts than the size of the file allows; the file is damaged or made "
            "to exhaust memory.");
}

TEST(XlsxWorkbookTest, APartNamedByTwoSheetsOrDeclaringEntitiesIsRefused) {
  const std::string rows = primavera::testing::SharedStringRows(2, 2);
  std::string error;
  Workbook workbook;
  EXPECT_FALSE(workbook.LoadBytes(primavera::testing::ZipPackage(primavera::testing::WorkbookParts(rows, "<si/>", 2)),
                                  &error));
  EXPECT_EQ(error, "Two sheets of the workbook name the same part; the file is damaged.");
  // A part the guard refuses says the guard's reason, in any part, in any
  // encoding.
  const std::string sheet = primavera::testing::WorkbookParts(rows)["book/sheets/one.xml"].text;
  const struct {
    const char* part;
    std::string text;
    const char* reason;
  } refused[] = {
      {"book/strings.xml", "<!DOCTYPE sst [<!ENTITY e \"x\">]><sst><si><t>&e;</t></si></sst>", "declares XML entities"},
      {"book/sheets/one.xml", primavera::testing::CrowdedElementXml("UTF-8", "worksheet", 1001), "1000 attributes"},
      {"book/sheets/one.xml",
       primavera::testing::AsUtf16(primavera::testing::CrowdedElementXml("UTF-16", "worksheet", 20000), true, true),
       "UTF-16"},
      {"book/sheets/one.xml", primavera::testing::AsUtf16(sheet, false, true), "UTF-16"},
      {"book/main.xml", primavera::testing::AsUtf16(sheet, true, false), "UTF-16"},
  };
  for (const auto& r : refused) {
    auto parts = primavera::testing::WorkbookParts(rows, "<si/>");
    parts[r.part].text = r.text;
    EXPECT_FALSE(workbook.LoadBytes(primavera::testing::ZipPackage(parts), &error)) << r.part;
    EXPECT_TRUE(error.starts_with("A part of the workbook cannot be read: ")) << error;
    EXPECT_NE(error.find(r.reason), std::string::npos) << error;
  }
  // One sheet reads.
  ASSERT_TRUE(workbook.LoadBytes(primavera::testing::ZipPackage(primavera::testing::WorkbookParts(rows, "<si/>")),
                                 &error))
      << error;
  EXPECT_EQ(workbook.GetSheetCount(), 1u);
}

// Cells listed out of order take their places; a cell given twice keeps its
// later value.
TEST(XlsxWorkbookTest, CellsListedOutOfOrderReadInColumnOrder) {
  // Row 1 gives C, A, B, then A and C again. The later values win, so A is 9 and C is 8, while B
  // keeps its 2. Row 2 repeats the check with 3000 cells.
  const std::string rows =
      "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"A1\"><v>9</v></c>"
      "<c r=\"C1\"><v>8</v></c></row>" +
      primavera::testing::SharedStringRows(1, 3000, true, 2);
  const auto bytes = primavera::testing::ZipPackage(primavera::testing::WorkbookParts(rows, "<si><t>s</t></si>"));
  Workbook workbook;
  std::string error;
  ASSERT_TRUE(workbook.LoadBytes(bytes, &error)) << error;
  const Worksheet* sheet = workbook.GetSheet("TASK");
  ASSERT_NE(sheet, nullptr);
  std::vector<std::pair<uint32_t, std::string>> first;
  for (const auto& entry : sheet->GetRows()[0]) first.emplace_back(entry.column, entry.cell.GetText());
  EXPECT_EQ(first, (std::vector<std::pair<uint32_t, std::string>>{{1, "9"}, {2, "2"}, {3, "8"}}));
  const auto& second = sheet->GetRows()[1];
  ASSERT_EQ(second.size(), 3000u);
  bool ordered = true;
  // Gathered into one flag, so a wrong order gives one failure and not thousands. Column k + 1 at
  // index k also rules out gaps and duplicates.
  for (size_t k = 0; k < second.size(); ++k) ordered = ordered && second[k].column == k + 1;
  EXPECT_TRUE(ordered);
  EXPECT_EQ(sheet->FindCell(3000, 2)->GetText(), "s");
}

// A sheet of some megabytes is read in pieces on several threads; whatever
// the rows hold, what is read is what one whole parse reads.
TEST(XlsxWorkbookTest, ALargeSheetReadsTheSameAsOneWholeParse) {
  constexpr uint32_t kRows = 40000;
  // `text(r)` is the inline text of column A, `numbered(r)` whether row r
  // carries its number.
  const auto sheet_xml = [&](const std::function<std::string(uint32_t)>& text,
                             const std::function<bool(uint32_t)>& numbered, const std::string& last_rows) {
    std::string xml;
    for (uint32_t r = 1; r <= kRows; ++r) {
      const std::string n = std::to_string(r);
      xml += numbered(r) ? "<row r=\"" + n + "\">" : "<row>";
      xml += "<c t=\"inlineStr\"><is><t>" + text(r) + "</t></is></c><c r=\"C" + n + "\"><v>" + n + ".5</v></c></row>";
    }
    return xml + last_rows;
  };
  const auto plain = [](uint32_t r) { return "row " + std::to_string(r); };
  const auto all = [](uint32_t) { return true; };
  const struct {
    const char* name;
    std::string rows;
    std::string first_text;  // of row 1, column A
  } cases[] = {
      {"numbered rows", sheet_xml(plain, all, ""), "row 1"},
      {"rows that follow the one before", sheet_xml(plain, [](uint32_t r) { return r % 1000 == 1; }, ""), "row 1"},
      // Every row holds an end tag inside a CDATA section: no cut is clean.
      {"end tags in CDATA", sheet_xml([](uint32_t r) { return "<![CDATA[a</row>" + std::to_string(r) + "]]>"; }, all, ""),
       "a</row>1"},
      // A row given again at the end: its new cell is added, its old one replaced.
      {"a row given twice", sheet_xml(plain, all, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>again</t></is></c>"
                                                  "<c r=\"B1\"><v>7</v></c></row>"),
       "again"},
  };
  for (const auto& c : cases) {
    // Below a few megabytes the sheet would not be read in pieces, and the cases would no longer
    // test what they are for.
    ASSERT_GT(c.rows.size(), 3u << 20) << c.name;
    Workbook workbook;
    std::string error;
    ASSERT_TRUE(workbook.LoadBytes(Package(OtherProgramsParts(c.rows)), &error)) << c.name << ": " << error;
    const Worksheet* sheet = workbook.GetSheet("TASK");
    ASSERT_NE(sheet, nullptr) << c.name;
    EXPECT_EQ(sheet->GetLastRow(), kRows) << c.name;
    EXPECT_EQ(sheet->FindCell(1, 1)->GetText(), c.first_text) << c.name;
    size_t cells = 0;
    bool right = true;
    // Starts at row 2 because row 1 differs in the case that gives it twice; that row is checked
    // by its first text and by B1.
    for (uint32_t r = 2; r <= kRows; ++r) {
      const Cell* a = sheet->FindCell(1, r);
      const Cell* number = sheet->FindCell(3, r);
      right = right && a && number && number->GetText() == std::to_string(r) + ".5" &&
              a->GetText().find(std::to_string(r)) != std::string::npos;
      for (const auto& entry : sheet->GetRows()[r - 1]) cells += entry.cell.HasValue();
    }
    EXPECT_TRUE(right) << c.name;
    // Columns A and C of rows 2 to 40,000, so 2 * 39,999 = 79,998 cells. More would mean rows read
    // twice where pieces meet, fewer would mean rows lost.
    EXPECT_EQ(cells, 2u * (kRows - 1)) << c.name;
    EXPECT_EQ(sheet->FindCell(2, 1) != nullptr, c.first_text == "again") << c.name;
  }

  // Damage in the middle of the rows refuses the file as a whole parse does.
  std::string damaged = cases[0].rows;
  // Finds the first row that starts after the middle and puts an unclosed row and cell before it,
  // so the damage sits between two whole rows and well inside the text.
  damaged.insert(damaged.size() / 2 + damaged.substr(damaged.size() / 2).find("<row"), "<row r=\"9\"><c>");
  Workbook workbook;
  EXPECT_FALSE(workbook.LoadBytes(Package(OtherProgramsParts(damaged))));
}


// A sheet part of hundreds of megabytes is parsed as it is unpacked: the
// part is never held whole, so one of blanks costs a few pieces, and one of
// number cells stops at the package's cell bound having read no more than
// it allows.
TEST(XlsxWorkbookTest, ALargeSheetPartIsParsedAsItIsUnpacked) {
  namespace t = primavera::testing;
  constexpr size_t kPartBytes = size_t{100} << 20;
  auto blanks = t::WorkbookParts("");
  blanks["book/sheets/one.xml"] = {"<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">",
                                   kPartBytes, "<sheetData><row r=\"3\"><c r=\"B3\"><v>5</v></c></row></sheetData></worksheet>"};
  // 16,384 cells of 15 bytes a row.
  auto cells = t::NumberCellRows(kPartBytes / (16384 * 15), 16384);
  const struct {
    const char* name;
    std::map<std::string, t::ZipPart> parts;
    bool read;
    long peak_bytes;
  } cases[] = {
      {"100 MB of blanks before the rows", blanks, true, 8l << 20},
      // The cells the bound lets the 1 MB package make: 2^21, 56 bytes each.
      {"100 MB of number cells", cells, false, 160l << 20},
  };
  for (const auto& c : cases) {
    auto parts = c.parts;
    // Random-like bytes that do not pack keep the package at about 1 MB. The bounds grow with the
    // size of the package, and without this the 100 MB of blanks would be refused for its size and
    // never parsed.
    parts["pad.bin"] = t::IncompressiblePart(1 << 20);
    const auto bytes = t::ZipPackage(parts);
    ASSERT_LT(bytes.size(), 2u << 20) << c.name;
    Workbook workbook;
    std::string error;
    const t::AllocationCounter counter;
    EXPECT_EQ(workbook.LoadBytes(bytes, &error), c.read) << c.name << ": " << error;
    // The peak is what matters here, not the sum of all allocations: pieces may come and go, but
    // the part must not be held whole. For the number cells, 2^21 * 56 bytes is 112 MB, which
    // leaves room under the 160 MB allowed.
    EXPECT_LT(counter.PeakBytes(), c.peak_bytes) << c.name;
    if (c.read) {
      ASSERT_NE(workbook.GetSheet("TASK"), nullptr);
      ASSERT_NE(workbook.GetSheet("TASK")->FindCell(2, 3), nullptr);
      EXPECT_EQ(workbook.GetSheet("TASK")->FindCell(2, 3)->GetText(), "5");
    } else {
      EXPECT_EQ(error,
                "The workbook holds far more cells or texts than the size of the file allows; the file is damaged or "
                "made to exhaust memory.");
    }
  }
}

// A sheet part read as it is unpacked is looked at by the guard piece by
// piece; when it refuses one, the workbook's refusal says why, as it does
// for a part read whole.
TEST(XlsxWorkbookTest, AStreamedSheetPartTheGuardRefusesSaysWhy) {
  namespace t = primavera::testing;
  const std::string head = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  const std::string end = "</sheetData></worksheet>";
  // Past the first pieces, so that only the look at each piece finds it.
  const std::string blanks(size_t{3} << 20, ' ');
  // Cut from "<row" on when used below, since whatever comes before the element, such as an XML
  // declaration, may not stand in the middle of a part.
  const std::string crowded = t::CrowdedElementXml("UTF-8", "row", 1001);
  // The filler after the fault makes each part large enough to be read as it is unpacked. In
  // UTF-16 a blank is two bytes, the second of them zero, so that filler is built with its length;
  // from the literal alone the string would end before the zero.
  const struct {
    const char* name;
    t::ZipPart part;
    std::string reason;
  } cases[] = {
      {"saved as UTF-16",
       {t::AsUtf16(head, true, true), size_t{65} << 20, t::AsUtf16(end, true, false), std::string(" \0", 2)},
       "the file is saved as UTF-16 text, an encoding files of this kind never use"},
      {"an entity declared 3 MB in", {head + blanks + "<!ENTITY e \"x\">", size_t{65} << 20, end},
       std::string(kXmlEntityReason)},
      {"a row of 1001 attributes 3 MB in", {head + blanks + crowded.substr(crowded.find("<row")), size_t{65} << 20, end},
       std::string(kCrowdedXmlElementReason)},
  };
  for (const auto& c : cases) {
    auto parts = t::WorkbookParts("");
    parts["book/sheets/one.xml"] = c.part;
    parts["pad.bin"] = t::IncompressiblePart(1 << 20);
    Workbook workbook;
    std::string error;
    EXPECT_FALSE(workbook.LoadBytes(t::ZipPackage(parts), &error)) << c.name;
    // The whole message is compared: the prefix, the guard's own reason and the full stop added
    // after it.
    EXPECT_EQ(error, "A part of the workbook cannot be read: " + c.reason + ".") << c.name;
  }
}

// A part in an encoding that does not hold its bytes is refused, and what
// libxml2 says of it reaches no terminal, on the thread that first read a
// workbook or on one started afterwards.
TEST(XlsxWorkbookTest, APartItsEncodingCannotReadIsRefusedWithoutAWordOnTheTerminal) {
  auto parts = primavera::testing::WorkbookParts("", "<si><t>\xAA</t></si>");
  // An XML declaration counts only at the very start of a part, so it goes in at position 0. Byte
  // AA has no character in windows-1253, which makes the text unreadable in the encoding it
  // claims.
  parts["book/strings.xml"].text.insert(0, "<?xml version=\"1.0\" encoding=\"windows-1253\"?>\n");
  const auto bytes = primavera::testing::ZipPackage(parts);
  primavera::testing::StderrCapture errors;
  std::string here;
  EXPECT_FALSE(Workbook().LoadBytes(bytes, &here));
  std::string there;
  // A new thread, because libxml2 keeps its error handlers per thread, and silencing the first
  // thread does not silence this one. The join comes before `there` and the captured output are
  // read.
  std::thread([&] { EXPECT_FALSE(Workbook().LoadBytes(bytes, &there)); }).join();
  EXPECT_EQ(errors.Text(), "");
  EXPECT_EQ(here, "The shared strings are damaged.");
  EXPECT_EQ(there, here);
}

}  // namespace
}  // namespace platform::xlsx
