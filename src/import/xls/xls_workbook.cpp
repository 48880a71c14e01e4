/*
 * Turns the records of a BIFF8 workbook stream into sheets whose cells can be asked for as text.
 * Opening reads the shared part of the stream once: the string table, the date system, the number
 * kind of the XF records and the list of worksheets with their offsets. A sheet is parsed from its
 * offset when first requested, then sorted and indexed by row so that a lookup is two binary
 * searches. Numbers stay as doubles and become text at lookup, where the cell's XF index decides
 * between plain number, date and time. Sheets and columns hold plain pointers back to their owner,
 * so the workbook must stay open while they are in use.
 */
#include "import/xls/xls_workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <unordered_map>

#include "platform/biff8.h"
#include "platform/compound_file.h"
#include "values/date_value.h"

namespace primavera::document {

namespace {

namespace b8 = platform::biff8;
using b8::kBlank;
using b8::kBof;
using b8::kBoundSheet;
using b8::kContinue;
using b8::kDateMode;
using b8::kDimensions;
using b8::kEof;
using b8::kFilePass;
using b8::kFormat;
using b8::kFormula;
using b8::kLabel;
using b8::kLabelSst;
using b8::kMaxColumns;
using b8::kMaxRows;
using b8::kMulBlank;
using b8::kMulRk;
using b8::kNumber;
using b8::kRk;
using b8::kRString;
using b8::kSst;
using b8::kString;
using b8::kXf;
using b8::DecodeRk;

// Stored in Cell::kind. kNumberCell is 0, the default of that field, and CellText treats a kind it
// has no case for as a number.
enum CellKind : uint8_t { kNumberCell, kSharedText, kOwnText, kBlankCell };

// These helpers get a bare pointer and cannot check a length, so callers test the size of the
// record before reading a field.
uint16_t U16(const uint8_t* p) { return b8::ReadU16(p); }
uint32_t U32(const uint8_t* p) { return b8::ReadU32(p); }
double F64(const uint8_t* p) { return b8::ReadF64(p); }

// A string of a cell or a name as UTF-8 (8-bit characters are ISO 8859-1).
bool ReadUnicodeString(b8::RecordParts& in, bool short_count, std::string& out) {
  b8::BiffString text;
  // A failed read returns before anything is appended, so `out` keeps what it held. Callers that
  // ignore the result therefore go on with an empty text.
  if (!b8::ReadBiffString(in, short_count, text)) return false;
  b8::AppendUtf8(out, text.units);
  return true;
}

bool ReadRecordString(std::span<const uint8_t> data, size_t offset, bool short_count, std::string& out) {
  // Taking a subspan that starts past the end is undefined, so this test has to come first. An
  // offset equal to the size passes and gives an empty span.
  if (offset > data.size()) return false;
  b8::RecordParts in({data.subspan(offset)});
  return ReadUnicodeString(in, short_count, out);
}

struct Record {
  uint16_t type = 0;
  std::span<const uint8_t> data;
};

// Walks the stream record by record: two bytes of type, two bytes of size, then the data. Records
// are views into the stream, not copies, so the vector must outlive them and stay unchanged.
class RecordReader {
 public:
  RecordReader(const std::vector<uint8_t>& stream, size_t offset) : stream_(stream), pos_(offset) {}
  bool Next(Record& record) {
    // The start offset can come from the file and may lie past the end. Testing that first keeps
    // the unsigned subtraction from wrapping to a huge value.
    if (pos_ > stream_.size() || stream_.size() - pos_ < 4) return false;
    const uint16_t type = U16(&stream_[pos_]);
    const uint16_t size = U16(&stream_[pos_ + 2]);
    // A record that claims more data than is left ends the walk, with `record` and the position
    // unchanged.
    if (stream_.size() - pos_ - 4 < size) return false;
    record.type = type;
    record.data = std::span<const uint8_t>(stream_.data() + pos_ + 4, size);
    pos_ += 4 + size;
    return true;
  }
  // Looks at the type only. Next can still fail after a successful Peek when the data of that
  // record is cut short, so callers need both results.
  bool Peek(uint16_t& type) const {
    if (pos_ > stream_.size() || stream_.size() - pos_ < 4) return false;
    type = U16(&stream_[pos_]);
    return true;
  }

 private:
  const std::vector<uint8_t>& stream_;
  size_t pos_;
};

// Whether a number format shows a date or a time: its letters outside quoted
// text, escapes and bracketed parts (colours, conditions; elapsed [h] is a time).
XlsWorkbook::NumberKind KindOfFormatText(std::string_view format) {
  bool date = false, time = false, month_or_minute = false, digits = false;
  for (size_t k = 0; k < format.size(); ++k) {
    const char c = format[k];
    if (c == '"') {
      // Jumps to the closing quote, so in #,##0 "days" the d, y and s inside the quotes do not
      // count. An unclosed quote ends the scan with what was found so far.
      k = format.find('"', k + 1);
      if (k == std::string_view::npos) break;
    } else if (c == '\\' || c == '_' || c == '*') {
      // The character after one of these is a literal, a width or a fill character and not a
      // format letter, so it is skipped too.
      ++k;
    } else if (c == '[') {
      const size_t end = format.find(']', k);
      if (end == std::string_view::npos) break;
      const char first = end > k + 1 ? static_cast<char>(format[k + 1] | 0x20) : 0;
      if (first == 'h' || first == 'm' || first == 's') time = true;
      k = end;
    } else if (c == '0' || c == '#' || c == '?') {
      digits = true;
    } else {
      // Setting bit 0x20 turns an ASCII capital into its small letter, so one comparison serves
      // both cases.
      const char lower = static_cast<char>(c | 0x20);
      if (lower == 'd' || lower == 'y') date = true;
      if (lower == 'h' || lower == 's') time = true;
      if (lower == 'm') month_or_minute = true;
    }
  }
  // The letter m means month or minute, so it is settled last. "mm:ss" has an s and is a time,
  // "mmmm" alone is a date, and "0 m" has a digit placeholder and stays a number. A format with
  // both, such as "m/d/yyyy h:mm", is a date because d and y are tested first.
  if (date || (month_or_minute && !time && !digits)) return XlsWorkbook::NumberKind::kDate;
  if (time) return XlsWorkbook::NumberKind::kTime;
  return XlsWorkbook::NumberKind::kNumber;
}

// Used for format numbers the workbook has no FORMAT record for.
XlsWorkbook::NumberKind KindOfBuiltInFormat(uint16_t format) {
  if ((format >= 14 && format <= 17) || format == 22) return XlsWorkbook::NumberKind::kDate;
  if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47)) return XlsWorkbook::NumberKind::kTime;
  return XlsWorkbook::NumberKind::kNumber;
}

// The cells of the worksheet substream at `offset`, and its declared size.
void ReadWorksheet(const std::vector<uint8_t>& stream, uint32_t offset, std::vector<XlsSheet::Cell>& cells,
                   std::vector<std::string>& texts, uint32_t& rows, uint32_t& columns) {
  RecordReader reader(stream, offset);
  Record record;
  // An offset that does not lead to a BOF record leaves all outputs as they were, which gives an
  // empty sheet and no error.
  if (!reader.Next(record) || record.type != kBof) return;
  // Counts the embedded substreams now open. Their records are skipped, and only an EOF met at
  // depth 0 ends the worksheet itself.
  int depth = 0;
  bool formula_string = false;
  XlsSheet::Cell pending;
  auto add = [&](uint32_t row, uint32_t column, uint16_t xf, uint8_t kind, uint32_t text, double number) {
    // Columns are read as 16-bit numbers, and the multi-cell records count upwards from their
    // first one, so a column can exceed the limit. Such cells are dropped before the value is
    // narrowed below.
    if (row >= kMaxRows || column >= kMaxColumns) return;
    XlsSheet::Cell cell;
    cell.row = row;
    cell.column = static_cast<uint16_t>(column);
    cell.unused = 0;
    cell.kind = kind;
    cell.xf = xf;
    cell.text = text;
    cell.number = number;
    cells.push_back(cell);
  };
  // Cells refer to their own texts by position in `texts`, so the text is pushed first and its
  // index is the new size less one.
  auto add_text = [&](uint32_t row, uint32_t column, uint16_t xf, std::string text) {
    texts.push_back(std::move(text));
    add(row, column, xf, kOwnText, static_cast<uint32_t>(texts.size() - 1), 0);
  };
  while (reader.Next(record)) {
    const std::span<const uint8_t> d = record.data;
    const uint16_t type = record.type;
    if (type == kBof) {
      ++depth;  // an embedded substream (a chart)
      continue;
    }
    if (type == kEof) {
      if (depth-- == 0) break;
      continue;
    }
    if (depth > 0) continue;
    if (type != kString) formula_string = false;
    switch (type) {
      case kDimensions:
        if (d.size() >= 14) {
          // The declared size is only a claim of the file. It is capped here because the sheet
          // later builds one XlsColumn for each column it counts.
          rows = std::min(U32(&d[4]), kMaxRows);
          columns = std::min<uint32_t>(U16(&d[10]), kMaxColumns);
        }
        break;
      case kLabelSst:
        // Only the index into the shared string table is kept. It is not checked here;
        // SharedString gives an empty text for an index past the table.
        if (d.size() >= 10) add(U16(&d[0]), U16(&d[2]), U16(&d[4]), kSharedText, U32(&d[6]), 0);
        break;
      case kLabel:
      case kRString:
        if (d.size() >= 9) {
          std::string text;
          // If the string cannot be read the text stays empty, but the cell is still added and its
          // row still counts as stored.
          ReadRecordString(d, 6, false, text);
          add_text(U16(&d[0]), U16(&d[2]), U16(&d[4]), std::move(text));
        }
        break;
      case kBlank:
        if (d.size() >= 6) add(U16(&d[0]), U16(&d[2]), U16(&d[4]), kBlankCell, 0, 0);
        break;
      case kMulBlank:
        if (d.size() >= 6) {
          const uint32_t row = U16(&d[0]);
          uint32_t column = U16(&d[2]);
          // The two-byte XF entries run from byte 4 up to the last two bytes, which hold the last
          // column and not an entry. A 10-byte record starting at column 3 gives blanks in columns
          // 3 and 4. The size test above keeps `d.size() - 2` from wrapping.
          for (size_t at = 4; at + 2 <= d.size() - 2; at += 2, ++column) add(row, column, U16(&d[at]), kBlankCell, 0, 0);
        }
        break;
      case kNumber:
        if (d.size() >= 14) add(U16(&d[0]), U16(&d[2]), U16(&d[4]), kNumberCell, 0, F64(&d[6]));
        break;
      case kRk:
        if (d.size() >= 10) add(U16(&d[0]), U16(&d[2]), U16(&d[4]), kNumberCell, 0, DecodeRk(U32(&d[6])));
        break;
      case kMulRk:
        if (d.size() >= 6) {
          const uint32_t row = U16(&d[0]);
          uint32_t column = U16(&d[2]);
          // Each entry is six bytes, an XF index and a packed number, and the last two bytes of
          // the record are again left out. An 18-byte record gives two cells, at 4 and 10.
          for (size_t at = 4; at + 6 <= d.size() - 2; at += 6, ++column)
            add(row, column, U16(&d[at]), kNumberCell, 0, DecodeRk(U32(&d[at + 2])));
        }
        break;
      case kFormula:
        if (d.size() >= 14) {
          // The eight bytes at 6 are the cached result. When the top two are 0xFFFF they are not a
          // double, and byte 6 tells the kind of result. Zero there means text; other values add
          // no cell.
          if (U16(&d[12]) != 0xFFFF) {
            add(U16(&d[0]), U16(&d[2]), U16(&d[4]), kNumberCell, 0, F64(&d[6]));
          } else if (d[6] == 0) {
            // The text result follows in a STRING record.
            formula_string = true;
            pending.row = U16(&d[0]);
            pending.column = U16(&d[2]);
            pending.xf = U16(&d[4]);
          }
        }
        break;
      case kString:
        // A STRING record has no position of its own, so it takes row, column and XF from the
        // formula before it. Without a waiting formula it is ignored.
        if (formula_string) {
          std::string text;
          ReadRecordString(d, 0, false, text);
          add_text(pending.row, pending.column, pending.xf, std::move(text));
          formula_string = false;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

// to_chars without a precision writes the shortest form that round-trips, at most 24 characters
// for a double, so the buffer is ample. It writes no terminating zero; the length comes from
// `end`.
std::string_view FormatXlsNumber(double value, XlsCellScratch& scratch) {
  const auto [end, error] = std::to_chars(scratch.text, scratch.text + sizeof scratch.text, value);
  if (error != std::errc()) return {};
  return std::string_view(scratch.text, static_cast<size_t>(end - scratch.text));
}

std::string_view FormatXlsSerial(double serial, bool date_1904, bool time_only, XlsCellScratch& scratch) {
  // Day 25569 of the 1900 system is 1970-01-01 (its day 60 is the 29
  // February 1900 that never was, so earlier days are one off and refused).
  const double days = date_1904 ? serial + 1462 : serial;
  // Infinities and NaN are refused before the rounding, which has no defined result for them. A
  // time may start at 0, since a bare time of day is a fraction below 1. Day 2958466 is the first
  // one after 9999-12-31.
  if (!std::isfinite(days) || days < (time_only ? 0 : 61) || days >= 2958466) return {};
  // To the nearest minute: the serial is a fraction of a day.
  const int64_t minutes = static_cast<int64_t>(std::llround((days - 25569) * 1440));
  // With serial 44197.5, 18628.5 days after 1970-01-01 make 26825040 minutes, and the text is
  // "1/1/2021 12:00". In the 1904 system the same moment is serial 42735.5.
  const platform::CivilTime t = s_date(minutes * 60).get_calendar_parts();
  // The seconds are a fixed 00 because the value has already been rounded to whole minutes.
  const int n = time_only ? std::snprintf(scratch.text, sizeof scratch.text, "%02d:%02d:00", t.hour, t.minute)
                          : std::snprintf(scratch.text, sizeof scratch.text, "%d/%d/%lld %02d:%02d", t.month, t.day,
                                          static_cast<long long>(t.year), t.hour, t.minute);
  if (n <= 0) return {};
  // snprintf returns the length it wanted to write, which may exceed the buffer, so the view is
  // capped at what was stored.
  return std::string_view(scratch.text, std::min<size_t>(static_cast<size_t>(n), sizeof scratch.text - 1));
}

// A cheap first test. Other kinds of compound file pass it as well, so a true result does not
// promise that Open succeeds.
bool IsXlsFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char bytes[2] = {};
  const size_t got = std::fread(bytes, 1, 2, file);
  std::fclose(file);
  // A file shorter than two bytes fails on the count.
  return got == 2 && bytes[0] == 0xD0 && bytes[1] == 0xCF;
}

std::string DescribeXlsOpenResult(XlsOpenResult result) {
  switch (result) {
    case XlsOpenResult::kOpen:
      return {};
    case XlsOpenResult::kNotAWorkbook:
      return "The file is not an Excel 97-2003 workbook (.xls).";
    case XlsOpenResult::kUnreadable:
      return "The workbook is damaged, incomplete or of an older Excel version, and cannot be read.";
    case XlsOpenResult::kEncrypted:
      return "The workbook is protected by a password; save it without one and open it again.";
    case XlsOpenResult::kUnsoundDirectory:
      return "The workbook's directory is damaged: its entries are more, or nest deeper, or its streams hold "
             "more, than in a sound workbook of its size, and it is not read.";
  }
  return {};
}

// ---- Workbook ---------------------------------------------------------------

XlsOpenResult XlsWorkbook::Open(const std::string& path) {
  // Closing first means a failed open leaves an empty workbook and not the previous one. Sheet
  // pointers from before the call are invalid either way.
  Close();
  if (!IsXlsFile(path)) return XlsOpenResult::kNotAWorkbook;
  platform::CompoundFile::OpenError error;
  const auto compound = platform::CompoundFile::OpenReadOnly(path, &error);
  if (!compound) {
    if (error == platform::CompoundFile::OpenError::kUnsoundDirectory) return XlsOpenResult::kUnsoundDirectory;
    return error == platform::CompoundFile::OpenError::kNotCompound ? XlsOpenResult::kUnreadable
                                                                    : XlsOpenResult::kNotAWorkbook;
  }
  std::vector<uint8_t> bytes;
  // A compound file of another kind gets past the signature test and ends here, because it has no
  // stream of this name.
  if (compound->ReadStream("Workbook", bytes) != platform::CompoundFile::StreamResult::kOk || bytes.empty())
    return XlsOpenResult::kUnreadable;
  return OpenStream(std::move(bytes));
}

XlsOpenResult XlsWorkbook::OpenStream(std::vector<uint8_t> stream) {
  Close();
  stream_ = std::move(stream);
  RecordReader reader(stream_, 0);
  Record record;
  // The first record must be a BOF of the BIFF8 version, because the field offsets used below hold
  // for that layout. On failure no sheet is listed and sheet_count stays 0.
  if (!reader.Next(record) || record.type != kBof || record.data.size() < 4 || U16(&record.data[0]) != b8::kBiff8)
    return XlsOpenResult::kUnreadable;
  // Formats and XF entries are gathered separately and joined after the loop, so the order of the
  // two record types does not matter.
  std::unordered_map<uint16_t, NumberKind> custom_formats;
  std::vector<uint16_t> xf_formats;
  while (reader.Next(record)) {
    const std::span<const uint8_t> d = record.data;
    if (record.type == kEof) break;
    switch (record.type) {
      case kFilePass:
        // The records that follow are encrypted, so what was gathered so far is dropped and the
        // workbook is left closed.
        Close();
        return XlsOpenResult::kEncrypted;
      case kDateMode:
        if (d.size() >= 2) date_1904 = U16(&d[0]) == 1;
        break;
      case kFormat:
        if (d.size() >= 2) {
          std::string text;
          ReadRecordString(d, 2, false, text);
          // A later FORMAT record with the same number replaces the earlier one.
          custom_formats[U16(&d[0])] = KindOfFormatText(text);
        }
        break;
      case kXf:
        if (d.size() >= 4) xf_formats.push_back(U16(&d[2]));
        break;
      case kBoundSheet:
        // Macro, chart and dialogue sheets hold no cell table.
        if (d.size() >= 8 && d[5] == 0) {
          SheetEntry entry;
          // Only the offset is noted. It is not checked here; RecordReader copes with one beyond
          // the stream when the sheet is read.
          entry.offset = U32(&d[0]);
          ReadRecordString(d, 6, true, entry.name);
          sheets_.push_back(std::move(entry));
        }
        break;
      case kSst: {
        // The strings start after the two 4-byte counts. The pieces stay separate and are not
        // joined, because a BIFF8 string split between records repeats its character-width flag at
        // the start of the next one.
        std::vector<std::span<const uint8_t>> parts{d.size() >= 8 ? d.subspan(8) : std::span<const uint8_t>()};
        const uint32_t unique = d.size() >= 8 ? U32(&d[4]) : 0;
        uint16_t next = 0;
        while (reader.Peek(next) && next == kContinue && reader.Next(record)) parts.push_back(record.data);
        b8::RecordParts in(std::move(parts));
        // Every string takes at least three bytes, so the loop ends with the data.
        for (uint32_t k = 0; k < unique && !in.AtEnd(); ++k) {
          std::string text;
          // Cells name strings by position, so skipping a bad one would shift all that follow.
          // Stopping keeps the earlier indexes right, and later ones resolve to an empty text.
          if (!ReadUnicodeString(in, false, text)) break;
          strings_.push_back(std::move(text));
        }
        break;
      }
      default:
        break;
    }
  }
  xf_kinds_.reserve(xf_formats.size());
  for (const uint16_t format : xf_formats) {
    // The workbook's own definition wins over the built-in meaning of the same format number.
    const auto custom = custom_formats.find(format);
    xf_kinds_.push_back(custom != custom_formats.end() ? custom->second : KindOfBuiltInFormat(format));
  }
  // Set only on success, so after a failed open the count is 0.
  sheet_count = static_cast<int32_t>(sheets_.size());
  return XlsOpenResult::kOpen;
}

// Destroys the sheets, and with them any XlsSheet or XlsColumn pointer handed out. Calling it
// again is harmless, which Open relies on when it closes and then calls OpenStream.
void XlsWorkbook::Close() {
  sheets_.clear();
  stream_.clear();
  sheet_count = 0;
  strings_.clear();
  xf_kinds_.clear();
  date_1904 = false;
}

// Compares names from the sheet list, so only the sheet that matches is parsed.
XlsSheet* XlsWorkbook::FindSheet(std::string_view name) const {
  for (size_t k = 0; k < sheets_.size(); ++k)
    if (sheets_[k].name == name) return GetSheet(static_cast<int32_t>(k));
  return nullptr;
}

XlsSheet* XlsWorkbook::GetSheet(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= sheets_.size()) return nullptr;
  SheetEntry& entry = sheets_[static_cast<size_t>(index)];
  // Parsing happens on the first request and the result is kept, even when it has no cells. This
  // changes the mutable sheet list inside a const method, so two threads must not call it at once.
  if (!entry.sheet) {
    std::vector<XlsSheet::Cell> cells;
    std::vector<std::string> texts;
    uint32_t rows = 0, columns = 0;
    ReadWorksheet(stream_, entry.offset, cells, texts, rows, columns);
    entry.sheet = std::make_unique<XlsSheet>(*this, entry.name, std::move(cells), std::move(texts), rows, columns);
  }
  return entry.sheet.get();
}

XlsWorkbook::NumberKind XlsWorkbook::KindOfFormat(uint16_t xf) const {
  // An XF index past the table is treated as a plain number, so the cell still shows its value.
  return xf < xf_kinds_.size() ? xf_kinds_[xf] : NumberKind::kNumber;
}

const std::string& XlsWorkbook::SharedString(uint32_t index) const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const std::string kNone;
  return index < strings_.size() ? strings_[index] : kNone;
}

// ---- Sheet ------------------------------------------------------------------

XlsSheet::XlsSheet(const XlsWorkbook& workbook, std::string sheet_name, std::vector<Cell> cells,
                   std::vector<std::string> texts, uint32_t declared_rows, uint32_t declared_columns)
    : name(std::move(sheet_name)), workbook_(&workbook), cells_(std::move(cells)), texts_(std::move(texts)) {
  // By row and column; of two records for one cell the later counts.
  std::stable_sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  // Removes duplicates in place: `kept` is the length of the finished part. The sort is stable, so
  // equal cells are still in file order and overwriting the last kept one leaves the later record.
  size_t kept = 0;
  for (size_t k = 0; k < cells_.size(); ++k) {
    if (kept > 0 && cells_[kept - 1].row == cells_[k].row && cells_[kept - 1].column == cells_[k].column) {
      cells_[kept - 1] = cells_[k];
    } else {
      cells_[kept++] = cells_[k];
    }
  }
  cells_.resize(kept);
  row_count = declared_rows;
  column_count = declared_columns;
  for (const Cell& cell : cells_) {
    // Cells outside the declared size enlarge it, because FindCell refuses anything beyond these
    // counts. With 10 rows declared and a cell in row 14, row_count becomes 15.
    row_count = std::max(row_count, cell.row + 1);
    column_count = std::max<uint32_t>(column_count, cell.column + 1u);
  }
  for (uint32_t k = 0; k < cells_.size(); ++k) {
    // The cells are sorted, so a new row starts wherever the row number changes. Cells in rows 0,
    // 0 and 2 give stored_rows_ {0, 2} and, with the end entry below, row_first_ {0, 2, 3}.
    if (stored_rows_.empty() || stored_rows_.back() != cells_[k].row) {
      stored_rows_.push_back(cells_[k].row);
      row_first_.push_back(k);
    }
  }
  // The closing entry lets FindCell take row_first_[k + 1] as the end for the last row too.
  row_first_.push_back(static_cast<uint32_t>(cells_.size()));
  columns.reserve(column_count);
  // Has to come last: reading the titles goes through FindCell, which needs the counts and the row
  // index built above.
  for (uint32_t c = 0; c < column_count; ++c) columns.emplace_back(this, static_cast<int32_t>(c), GetCellText(1, c));
}

const XlsSheet::Cell* XlsSheet::FindCell(uint32_t row, uint32_t column) const {
  if (row >= row_count || column >= column_count) return nullptr;
  // The first search finds the row among the stored ones, the second the column within that row's
  // slice of cells_. Both rely on the order set up in the constructor.
  const auto stored = std::lower_bound(stored_rows_.begin(), stored_rows_.end(), row);
  if (stored == stored_rows_.end() || *stored != row) return nullptr;
  const size_t k = static_cast<size_t>(stored - stored_rows_.begin());
  const auto first = cells_.begin() + row_first_[k];
  const auto last = cells_.begin() + row_first_[k + 1];
  const auto it = std::lower_bound(first, last, column, [](const Cell& c, uint32_t col) { return c.column < col; });
  return it != last && it->column == column ? &*it : nullptr;
}

// Text cells return a view of stored strings and leave `scratch` alone; numbers are written into
// it, so the next call with the same buffer overwrites them.
std::string_view XlsSheet::CellText(uint32_t row, uint32_t column, XlsCellScratch& scratch) const {
  const Cell* cell = FindCell(row, column);
  if (!cell) return {};
  switch (cell->kind) {
    case kSharedText:
      return workbook_->SharedString(cell->text);
    case kOwnText:
      return cell->text < texts_.size() ? std::string_view(texts_[cell->text]) : std::string_view();
    case kBlankCell:
      return {};
    default:
      break;
  }
  const XlsWorkbook::NumberKind kind = workbook_->KindOfFormat(cell->xf);
  if (kind != XlsWorkbook::NumberKind::kNumber) {
    const std::string_view text =
        FormatXlsSerial(cell->number, workbook_->date_1904, kind == XlsWorkbook::NumberKind::kTime, scratch);
    // A serial the date formatter refuses falls through to the plain number. Serial 60 in a date
    // format thus gives "60" and not an empty text.
    if (!text.empty()) return text;
  }
  return FormatXlsNumber(cell->number, scratch);
}

std::span<const uint32_t> XlsSheet::DataRows() const {
  // The stored rows ascend, so the data rows are a tail of that list: {0, 1, 2, 5} gives {2, 5}.
  // The span points into the sheet and is valid as long as the sheet.
  const auto first = std::lower_bound(stored_rows_.begin(), stored_rows_.end(), 2u);
  return std::span<const uint32_t>(stored_rows_).subspan(static_cast<size_t>(first - stored_rows_.begin()));
}

std::string XlsSheet::GetCellText(uint32_t row, uint32_t column) const {
  XlsCellScratch scratch;
  // The text may lie in the local buffer, so it is copied into a string before the buffer goes out
  // of scope.
  return std::string(CellText(row, column, scratch));
}

const XlsColumn* XlsSheet::FindColumnByHeader(std::string_view header) const {
  // One buffer serves all columns, since each text is compared before the next is written. Headers
  // stored as numbers are compared in their formatted form.
  XlsCellScratch scratch;
  for (const XlsColumn& column : columns)
    if (CellText(0, static_cast<uint32_t>(column.GetIndex()), scratch) == header) return &column;
  return nullptr;
}

std::string XlsRow::GetHeaderName(uint32_t column) const { return sheet_->GetCellText(0, column); }

std::string XlsRow::GetHeaderTitle(uint32_t column) const { return sheet_->GetCellText(1, column); }

std::string XlsColumn::GetCellText(uint32_t row) const {
  return sheet_->GetCellText(row, static_cast<uint32_t>(index_));
}

std::string_view XlsColumn::CellText(uint32_t row, XlsCellScratch& scratch) const {
  return sheet_->CellText(row, static_cast<uint32_t>(index_), scratch);
}

std::string XlsColumn::GetHeaderName() const { return sheet_->GetCellText(0, static_cast<uint32_t>(index_)); }

}  // namespace primavera::document
