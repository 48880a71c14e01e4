// The record layer and the globals and worksheet records on their own: how
// records are cut into CONTINUE parts, the two string forms, the layout of
// the shared strings, merged ranges and row blocks.

#include "progress/biff/biff_records.h"

#include <gtest/gtest.h>

#include "platform/biff8.h"
#include "progress/biff/biff_test_support.h"

namespace XlsBiff {
namespace {

namespace b8 = platform::biff8;
using testing::ListRecords;

// Write's count has to match GetRecordSize, because callers size their buffer by it. The 16 spare
// bytes give a slightly long write room inside the vector, so it shows up as a failed comparison;
// the result is then trimmed to the bytes reported.
std::vector<uint8_t> Written(Record& record) {
  std::vector<uint8_t> out(record.GetRecordSize() + 16, 0xEE);
  const uint32_t n = record.Write(out.data());
  EXPECT_EQ(n, record.GetRecordSize());
  out.resize(n);
  return out;
}

TEST(BiffRecordTest, LongDataIsCutIntoPartsOf8224Bytes) {
  // Empty data still makes one record with a bare header, and an exact multiple of 8224 gets no
  // empty CONTINUE after it. For 20000 bytes, two full parts take 16448 and leave 3552.
  const struct {
    uint32_t data;
    std::vector<uint16_t> parts;
  } cases[] = {{0, {0}}, {8224, {8224}}, {8225, {8224, 1}}, {8224 * 2, {8224, 8224}}, {20000, {8224, 8224, 3552}}};
  for (const auto& c : cases) {
    Record record(0x1234);
    record.data.assign(c.data, 0x5A);
    const std::vector<uint8_t> out = Written(record);
    const auto records = ListRecords(out);
    ASSERT_EQ(records.size(), c.parts.size()) << c.data;
    for (size_t k = 0; k < records.size(); ++k) {
      // Only the first part carries the record's own code; the later ones are all CONTINUE.
      EXPECT_EQ(records[k].code, k == 0 ? 0x1234 : b8::kContinue);
      EXPECT_EQ(records[k].data.size(), c.parts[k]);
    }
  }
  // One byte over the limit costs a second header: 8225 bytes of data and 2 * 4 of headers make
  // 8233.
  Record record(0x1234);
  record.data.assign(8225, 1);
  EXPECT_EQ(record.GetRecordSize(), 8233u);
}

TEST(BiffRecordTest, ContinuePartsAreReadIntoOneRecordAndWrittenBackAsTheyWere) {
  std::vector<uint8_t> bytes;
  // Builds a header by hand, code then size with the low byte first, followed by size copies of
  // fill. A different fill for each part makes swapped or lost parts show in the byte comparison.
  auto part = [&](uint16_t code, size_t size, uint8_t fill) {
    bytes.push_back(static_cast<uint8_t>(code));
    bytes.push_back(static_cast<uint8_t>(code >> 8));
    bytes.push_back(static_cast<uint8_t>(size));
    bytes.push_back(static_cast<uint8_t>(size >> 8));
    bytes.insert(bytes.end(), size, fill);
  };
  // These parts are far shorter than 8224 bytes, so cutting afresh at the limit would merge them
  // into one. Writing them back alike depends on the offsets kept from reading.
  part(0x00EB, 200, 1);
  part(b8::kContinue, 100, 2);
  part(b8::kContinue, 50, 3);
  const size_t whole = bytes.size();
  // A record that is not a CONTINUE ends the joining, so Read has to stop in front of this one and
  // leave it out of its count.
  part(b8::kEof, 0, 0);
  Record record;
  EXPECT_EQ(record.Read(bytes), whole);
  // The data is 200 + 100 + 50 = 350 bytes and three headers add 12. The offsets count data only,
  // without headers, so the second CONTINUE begins at 300.
  EXPECT_EQ(record.GetDataSize(), 350u);
  EXPECT_EQ(record.GetRecordSize(), 362u);
  EXPECT_EQ(record.continue_offsets, (std::vector<uint32_t>{200, 300}));
  EXPECT_EQ(Written(record), std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(whole)));
}

TEST(BiffRecordTest, RecordsThatRunPastTheirBytesAreNotRead) {
  // A length past the end, a CONTINUE past the end, a header cut short.
  const std::vector<std::vector<uint8_t>> damaged = {
      {0x31, 0x00, 0x10, 0x00, 1, 2, 3},
      {0x31, 0x00, 0x01, 0x00, 9, 0x3C, 0x00, 0x08, 0x00, 1},
      {0x31, 0x00, 0x01},
      {},
  };
  // Zero is the refusal value, for the plain record and for a typed one alike. In the second case
  // the first part is whole, yet the CONTINUE claims 8 bytes and has 1, so the entire record is
  // refused.
  for (const auto& bytes : damaged) {
    Record record;
    EXPECT_EQ(record.Read(bytes), 0u);
    Workbook::Font font;
    EXPECT_EQ(font.Read(bytes), 0u);
  }
  // A FONT whose name says more characters than the record holds.
  const std::vector<uint8_t> font_bytes = {0x31, 0x00, 0x10, 0x00, 0xC8, 0, 0, 0, 0xFF, 0x7F, 0x90, 0x01,
                                           0,    0,    0,    0,    0,    0, 9, 1};
  // The header's length of 16 agrees with the bytes here. It is the name that does not fit: 9
  // characters of 16 bits need 18 bytes and none follow the option byte.
  Workbook::Font font;
  EXPECT_EQ(font.Read(font_bytes), 0u);
}

TEST(BiffRecordTest, FontNamesKeepTheFormTheyAreHeldIn) {
  Workbook::Font font;
  const std::vector<uint8_t> out = Written(font);
  // Header, 14 bytes of fields, count 5, option 1, "Arial" in UTF-16LE.
  ASSERT_EQ(out.size(), 4u + 14 + 2 + 10);
  // The name's count sits at 18, after the 4-byte header and 14 bytes of fields. It counts
  // characters, so 5 stands for 10 bytes.
  EXPECT_EQ(out[18], 5);
  EXPECT_EQ(out[19], 1);
  EXPECT_EQ(out[20], 'A');
  EXPECT_EQ(out[21], 0);
  Workbook::Font read;
  ASSERT_EQ(read.Read(out), out.size());
  EXPECT_TRUE(read.name.IsWide());
  EXPECT_EQ(read.name.wide, L"Arial");
  EXPECT_EQ(read.height, 200);
  EXPECT_EQ(read.weight, 400);
  EXPECT_EQ(read.colour, 0x7FFF);

  Workbook::BoundSheet sheet;
  // A narrow name keeps one byte per character: option byte 0 at offset 11, then 4 bytes. Reading
  // it back must not turn it wide, or the record would change size when written again.
  sheet.name.SetNarrow("Caf\xE9");
  const std::vector<uint8_t> narrow = Written(sheet);
  ASSERT_EQ(narrow.size(), 4u + 6 + 2 + 4);
  EXPECT_EQ(narrow[10], 4);
  EXPECT_EQ(narrow[11], 0);
  Workbook::BoundSheet back;
  ASSERT_EQ(back.Read(narrow), narrow.size());
  EXPECT_FALSE(back.name.IsWide());
  // Compressed characters are ISO 8859-1, whatever the locale.
  EXPECT_EQ(back.name.Widened(), L"Caf\u00E9");
}

TEST(BiffRecordTest, BofMadeInMemoryAndBofReadFromAFile) {
  BOF bof(0x0010);
  std::vector<uint8_t> out = Written(bof);
  ASSERT_EQ(out.size(), 20u);
  EXPECT_EQ(b8::ReadU16(&out[4]), 0x0600);
  EXPECT_EQ(b8::ReadU16(&out[6]), 0x0010);
  EXPECT_EQ(b8::ReadU16(&out[8]), 0x19A0);
  EXPECT_EQ(b8::ReadU16(&out[10]), 0x07CD);
  for (size_t k = 12; k < 20; ++k) EXPECT_EQ(out[k], 0) << k;
  // Bytes the class does not model stay as read.
  for (size_t k = 12; k < 20; ++k) out[k] = static_cast<uint8_t>(k);
  // The marked bytes 12 to 19 must come through a read and a write unchanged, while the type is
  // still taken from its own field.
  BOF read;
  ASSERT_EQ(read.Read(out), 20u);
  EXPECT_EQ(read.type, 0x0010);
  EXPECT_EQ(Written(read), out);
}

// The data offsets at which CONTINUE parts of a written SST begin.
std::vector<uint32_t> ContinueOffsets(const std::vector<uint8_t>& out) {
  std::vector<uint32_t> offsets;
  // Sums data sizes without headers, and an offset is noted before its own part is added. Parts of
  // 8224, 8224 and 100 bytes therefore give 8224 and 16448.
  uint32_t data = 0;
  for (const auto& r : ListRecords(out)) {
    if (r.code == b8::kContinue) offsets.push_back(data);
    data += static_cast<uint32_t>(r.data.size());
  }
  return offsets;
}

TEST(BiffSharedStringsTest, NarrowStringsFillPartsAndStartNewOnesWhole) {
  Workbook::SharedStringTable sst;
  EXPECT_EQ(sst.GetDataSize(), 8u);
  EXPECT_EQ(sst.GetRecordSize(), 12u);
  // Each string takes 4 bytes: a 2-byte count, an option byte and one character. With the 8 bytes
  // of totals that makes 8 + 9000 * 4 = 36008. The first part holds 8 + 2054 * 4 = 8224 exactly,
  // so every part limit falls between two strings.
  for (int k = 0; k < 9000; ++k) sst.strings.emplace_back().SetNarrow(std::string(1, static_cast<char>('a' + k % 26)));
  sst.total = sst.unique = 9000;
  EXPECT_EQ(sst.GetDataSize(), 36008u);
  const std::vector<uint8_t> out = Written(sst);
  EXPECT_EQ(ContinueOffsets(out), (std::vector<uint32_t>{8224, 16448, 24672, 32896}));
  // Each part starts with a string's header: no option byte was inserted.
  for (const auto& r : ListRecords(out))
    if (r.code == b8::kContinue) {
      EXPECT_EQ(r.data[0], 1) << "count of one character";
    }

  Workbook::SharedStringTable read;
  ASSERT_EQ(read.Read(out), out.size());
  ASSERT_EQ(read.strings.size(), 9000u);
  EXPECT_EQ(read.strings[8999].narrow, std::string(1, static_cast<char>('a' + 8999 % 26)));
}

TEST(BiffSharedStringsTest, AWideStringIsSplitBetweenCharactersWithItsOptionByteInTheNextPart) {
  Workbook::SharedStringTable sst;
  std::wstring text;
  // These characters lie above 0xFF, so they cannot be stored in 8 bits.
  for (int k = 0; k < 5000; ++k) text.push_back(static_cast<wchar_t>(0x3042 + k % 80));
  sst.strings.emplace_back().SetWide(text);
  sst.total = sst.unique = 1;
  // 8 bytes of totals, 3 of string header and 10000 of characters make 10011; the option byte
  // repeated in the next part is counted too.
  EXPECT_EQ(sst.GetDataSize(), 10012u);
  const std::vector<uint8_t> out = Written(sst);
  const auto records = ListRecords(out);
  ASSERT_EQ(records.size(), 2u);
  // After 11 bytes of totals and string header, 4106 characters reach 8223. The one byte left
  // cannot hold half a character, so the part ends short. The other 894 take 1788 bytes behind the
  // option byte.
  EXPECT_EQ(records[0].data.size(), 8223u);
  EXPECT_EQ(records[1].data.size(), 1789u);
  EXPECT_EQ(records[1].data[0], 1);
  Workbook::SharedStringTable read;
  ASSERT_EQ(read.Read(out), out.size());
  ASSERT_EQ(read.strings.size(), 1u);
  EXPECT_EQ(read.strings[0].wide, text);
}

TEST(BiffSharedStringsTest, CharactersOfEitherWidthAcrossPartsReadWithoutLoss) {
  // A string stored 8-bit whose characters go on 16-bit in the next part
  // (as other programs write them): held wide, no character lost.
  std::vector<uint8_t> bytes = {0xFC, 0x00, 0x0D, 0x00, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 'a', 0xE9};
  // The leading 1 is the new option byte: the two characters after it, 0x3042 and 0x62, are
  // 16-bit, while the two before the break were 8-bit.
  const std::vector<uint8_t> more = {0x3C, 0x00, 0x05, 0x00, 1, 0x42, 0x30, 0x62, 0x00};
  bytes.insert(bytes.end(), more.begin(), more.end());
  Workbook::SharedStringTable read;
  ASSERT_EQ(read.Read(bytes), bytes.size());
  ASSERT_EQ(read.strings.size(), 1u);
  EXPECT_EQ(read.strings[0].Widened(), L"a\u00E9\u3042b");
  // A count beyond the data gives the strings that are whole.
  bytes[8] = 7;
  // Offset 8 is the low byte of the number of unique strings, offset 12 that of the first string's
  // character count. Claiming 200 characters where 4 exist leaves no whole string, yet the
  // record's full length still counts as read.
  bytes[12] = 200;
  Workbook::SharedStringTable damaged;
  EXPECT_EQ(damaged.Read(bytes), bytes.size());
  EXPECT_TRUE(damaged.strings.empty());
}

TEST(BiffWorksheetTest, ManyMergedRangesAreWrittenAsSeveralRecords) {
  Worksheet sheet;
  // A range takes 8 bytes after a 2-byte count, so 1027 of them fill 8218 bytes and one more would
  // pass 8224. 2100 ranges split into 1027, 1027 and 46, each record with its own count, and
  // reading joins them into one list.
  for (int k = 0; k < 2100; ++k)
    sheet.merged.ranges.push_back({static_cast<uint16_t>(k), static_cast<uint16_t>(k), 0, 1});
  std::vector<uint8_t> out(sheet.GetSize());
  ASSERT_EQ(sheet.Write(out.data()), out.size());
  std::vector<size_t> counts;
  for (const auto& r : ListRecords(out))
    if (r.code == b8::kMergedCells) counts.push_back(b8::ReadU16(r.data.data()));
  EXPECT_EQ(counts, (std::vector<size_t>{1027, 1027, 46}));
  Worksheet read;
  EXPECT_EQ(read.Read(out), out.size());
  EXPECT_EQ(read.merged.ranges.size(), 2100u);
}

TEST(BiffWorksheetTest, ADefaultWorksheetIsItsFrameOnly) {
  Worksheet sheet;
  std::vector<uint8_t> out(sheet.GetSize());
  ASSERT_EQ(sheet.Write(out.data()), out.size());
  std::vector<uint16_t> codes;
  for (const auto& r : ListRecords(out)) codes.push_back(r.code);
  EXPECT_EQ(codes, (std::vector<uint16_t>{b8::kBof, b8::kIndex, b8::kDimensions, b8::kWindow2, b8::kEof}));
  EXPECT_EQ(ListRecords(out)[1].data.size(), 20u);
}

// Appends one record (header and data) to a stream being built.
void AppendRecord(std::vector<uint8_t>& bytes, uint16_t code, const std::vector<uint8_t>& data) {
  bytes.push_back(static_cast<uint8_t>(code));
  bytes.push_back(static_cast<uint8_t>(code >> 8));
  // The size field has two bytes and nothing is cut into CONTINUE parts here, so data has to be
  // short enough for a single record.
  bytes.push_back(static_cast<uint8_t>(data.size()));
  bytes.push_back(static_cast<uint8_t>(data.size() >> 8));
  bytes.insert(bytes.end(), data.begin(), data.end());
}

TEST(BiffWorksheetTest, AFormulaWithItsStringIsOneCell) {
  // ROW, FORMULA with a text result, STRING, DBCELL, EOF.
  std::vector<uint8_t> bytes;
  auto record = [&](uint16_t code, const std::vector<uint8_t>& data) { AppendRecord(bytes, code, data); };
  record(b8::kBof, {0x00, 0x06, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  record(b8::kRow, std::vector<uint8_t>(16, 0));
  // Taken after the ROW and before the FORMULA, so that cell_end - cell_at spans the FORMULA and
  // STRING records with both headers.
  const size_t cell_at = bytes.size();
  // The 0xFFFF closing the 8-byte result marks it as no number, and the 0 at its start says the
  // text follows in a STRING record.
  record(b8::kFormula, {0, 0, 1, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 8, 0, 0, 0, 0, 0, 3, 0, 0x17, 0x61, 0x00});
  record(b8::kString, {2, 0, 0, 'o', 'k'});
  const size_t cell_end = bytes.size();
  record(b8::kDbCell, {0, 0, 0, 0});
  record(b8::kEof, {});
  Worksheet sheet;
  ASSERT_EQ(sheet.Read(bytes), bytes.size());
  ASSERT_EQ(sheet.cells.blocks.size(), 1u);
  ASSERT_EQ(sheet.cells.blocks[0].cells.size(), 1u);
  // The cast is unchecked: it holds because the FORMULA is the only cell put in the stream.
  auto& formula = static_cast<Worksheet::CellTable::RowBlock::CellBlock::Formula&>(*sheet.cells.blocks[0].cells[0].record);
  EXPECT_EQ(formula.GetRecordSize(), cell_end - cell_at);
  EXPECT_EQ(formula.string.text, L"ok");
  // The 2-byte token length is kept along with the 3 token bytes, hence 5.
  EXPECT_EQ(formula.tokens.size(), 5u);
  std::vector<uint8_t> out(formula.GetRecordSize());
  ASSERT_EQ(formula.Write(out.data()), out.size());
  const auto written = ListRecords(out);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].code, b8::kFormula);
  EXPECT_EQ(written[1].code, b8::kString);
}

TEST(BiffWorksheetTest, CellsWithoutRowRecordsAndBlocksCutShortReadAsFarAsTheyGo) {
  std::vector<uint8_t> bytes;
  auto record = [&](uint16_t code, const std::vector<uint8_t>& data) { AppendRecord(bytes, code, data); };
  record(b8::kBof, {0x00, 0x06, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  record(b8::kLabelSst, {0, 0, 0, 0, 15, 0, 0, 0, 0, 0});
  record(b8::kEof, {});
  Worksheet loose;
  EXPECT_EQ(loose.Read(bytes), bytes.size());
  // The loose cell is passed over, not refused: no ROW opened a block for it, but the bytes up to
  // the EOF still count as read.
  EXPECT_TRUE(loose.cells.blocks.empty());
  // A block that runs into the EOF without its DBCELL ends the sheet.
  bytes.resize(bytes.size() - 4);
  record(b8::kRow, std::vector<uint8_t>(16, 0));
  record(b8::kLabelSst, {0, 0, 0, 0, 15, 0, 0, 0, 0, 0});
  record(b8::kEof, {});
  record(b8::kBof, {0x00, 0x06, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Worksheet block;
  // Reading ends with the EOF record, so the next sheet's 20-byte BOF (4 of header, 16 of data) is
  // left unread.
  EXPECT_EQ(block.Read(bytes), bytes.size() - 20);
  ASSERT_EQ(block.cells.blocks.size(), 1u);
  // One cell, although the stream has two: the first LABELSST comes before the ROW and belongs to
  // no block.
  EXPECT_EQ(block.cells.blocks[0].cells.size(), 1u);
  // Every prefix of it reads without going past its end.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // The cuts fall inside headers, inside data and between records, and the empty prefix is tried
    // as well.
    Worksheet part;
    EXPECT_LE(part.Read(std::span<const uint8_t>(bytes.data(), n)), n);
  }
}

}  // namespace
}  // namespace XlsBiff
