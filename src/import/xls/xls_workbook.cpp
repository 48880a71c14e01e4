#include "import/xls/xls_workbook.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <span>
#include <unordered_map>

#include "values/date_value.h"

namespace primavera::document {

namespace {

// BIFF8 record types.
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kDateMode = 0x0022;
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kLabelSst = 0x00FD;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kRString = 0x00D6;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kRk = 0x027E;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kBiff8 = 0x0600;

constexpr uint32_t kMaxRows = 65536;
constexpr uint32_t kMaxColumns = 256;

enum CellKind : uint8_t { kNumberCell, kSharedText, kOwnText };

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }
double F64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int k = 7; k >= 0; --k) bits = bits << 8 | p[k];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double DecodeRk(uint32_t rk) {
  double value;
  if (rk & 2) {
    value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t{rk & 0xFFFFFFFCu} << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 1) ? value / 100 : value;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The bytes of a record and of the CONTINUE records after it, read as one
// run: a string's characters that go on in the next part start there with a
// fresh option byte. Every read fails at the end rather than reading past it.
class Segments {
 public:
  explicit Segments(std::vector<std::span<const uint8_t>> parts) : parts_(std::move(parts)) {}

  bool Byte(uint8_t& value) {
    if (!Settle()) return false;
    value = parts_[part_][pos_++];
    return true;
  }
  bool Word(uint16_t& value) {
    uint8_t a, b;
    if (!Byte(a) || !Byte(b)) return false;
    value = static_cast<uint16_t>(a | b << 8);
    return true;
  }
  bool Long(uint32_t& value) {
    uint16_t a, b;
    if (!Word(a) || !Word(b)) return false;
    value = uint32_t{a} | uint32_t{b} << 16;
    return true;
  }
  bool Skip(uint64_t count) {
    while (count > 0) {
      if (!Settle()) return false;
      const uint64_t here = std::min<uint64_t>(count, parts_[part_].size() - pos_);
      pos_ += static_cast<size_t>(here);
      count -= here;
    }
    return true;
  }
  // `count` characters, one or two bytes each, as UTF-8.
  bool Chars(uint32_t count, bool wide, std::string& out) {
    uint32_t pending_high = 0;
    for (uint32_t k = 0; k < count; ++k) {
      if (pos_ == Current().size()) {
        // Characters go on in the next part, after its own option byte.
        if (part_ + 1 >= parts_.size()) return false;
        ++part_;
        pos_ = 0;
        if (Current().empty()) return false;
        wide = (Current()[pos_++] & 1) != 0;
      }
      uint32_t unit = Current()[pos_++];
      if (wide) {
        if (pos_ == Current().size()) return false;
        unit |= uint32_t{Current()[pos_++]} << 8;
      }
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (pending_high) AppendUtf8(out, 0xFFFD);
        pending_high = unit;
        continue;
      }
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(out, pending_high ? 0x10000 + ((pending_high - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD);
        pending_high = 0;
        continue;
      }
      if (pending_high) AppendUtf8(out, 0xFFFD);
      pending_high = 0;
      AppendUtf8(out, unit);
    }
    if (pending_high) AppendUtf8(out, 0xFFFD);
    return true;
  }
  bool AtEnd() { return !Settle(); }

 private:
  std::span<const uint8_t> Current() const { return parts_[part_]; }
  // Moves past exhausted parts; false at the end of the last.
  bool Settle() {
    while (part_ < parts_.size() && pos_ == parts_[part_].size()) {
      ++part_;
      pos_ = 0;
    }
    return part_ < parts_.size();
  }

  std::vector<std::span<const uint8_t>> parts_;
  size_t part_ = 0;
  size_t pos_ = 0;
};

// A string of a cell or a name: count (8 or 16 bits), option byte, rich-text
// and phonetic blocks, characters.
bool ReadUnicodeString(Segments& in, bool short_count, std::string& out) {
  uint32_t count = 0;
  if (short_count) {
    uint8_t c;
    if (!in.Byte(c)) return false;
    count = c;
  } else {
    uint16_t c;
    if (!in.Word(c)) return false;
    count = c;
  }
  uint8_t options;
  if (!in.Byte(options)) return false;
  uint16_t runs = 0;
  uint32_t extended = 0;
  if ((options & 0x08) && !in.Word(runs)) return false;
  if ((options & 0x04) && !in.Long(extended)) return false;
  return in.Chars(count, (options & 1) != 0, out) && in.Skip(uint64_t{runs} * 4) && in.Skip(extended);
}

bool ReadRecordString(std::span<const uint8_t> data, size_t offset, bool short_count, std::string& out) {
  if (offset > data.size()) return false;
  Segments in({data.subspan(offset)});
  return ReadUnicodeString(in, short_count, out);
}

struct Record {
  uint16_t type = 0;
  std::span<const uint8_t> data;
};

class RecordReader {
 public:
  RecordReader(const std::vector<uint8_t>& stream, size_t offset) : stream_(stream), pos_(offset) {}
  bool Next(Record& record) {
    if (pos_ > stream_.size() || stream_.size() - pos_ < 4) return false;
    const uint16_t type = U16(&stream_[pos_]);
    const uint16_t size = U16(&stream_[pos_ + 2]);
    if (stream_.size() - pos_ - 4 < size) return false;
    record.type = type;
    record.data = std::span<const uint8_t>(stream_.data() + pos_ + 4, size);
    pos_ += 4 + size;
    return true;
  }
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
      k = format.find('"', k + 1);
      if (k == std::string_view::npos) break;
    } else if (c == '\\' || c == '_' || c == '*') {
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
      const char lower = static_cast<char>(c | 0x20);
      if (lower == 'd' || lower == 'y') date = true;
      if (lower == 'h' || lower == 's') time = true;
      if (lower == 'm') month_or_minute = true;
    }
  }
  if (date || (month_or_minute && !time && !digits)) return XlsWorkbook::NumberKind::kDate;
  if (time) return XlsWorkbook::NumberKind::kTime;
  return XlsWorkbook::NumberKind::kNumber;
}

XlsWorkbook::NumberKind KindOfBuiltInFormat(uint16_t format) {
  if ((format >= 14 && format <= 17) || format == 22) return XlsWorkbook::NumberKind::kDate;
  if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47)) return XlsWorkbook::NumberKind::kTime;
  return XlsWorkbook::NumberKind::kNumber;
}

struct SheetEntry {
  uint32_t offset = 0;
  uint8_t type = 0;
  std::string name;
};

// The cells of the worksheet substream at `offset`, and its declared size.
void ReadWorksheet(const std::vector<uint8_t>& stream, uint32_t offset, std::vector<XlsSheet::Cell>& cells,
                   std::vector<std::string>& texts, uint32_t& rows, uint32_t& columns) {
  RecordReader reader(stream, offset);
  Record record;
  if (!reader.Next(record) || record.type != kBof) return;
  int depth = 0;
  bool formula_string = false;
  XlsSheet::Cell pending;
  auto add = [&](uint32_t row, uint32_t column, uint16_t xf, uint8_t kind, uint32_t text, double number) {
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
          rows = std::min(U32(&d[4]), kMaxRows);
          columns = std::min<uint32_t>(U16(&d[10]), kMaxColumns);
        }
        break;
      case kLabelSst:
        if (d.size() >= 10) add(U16(&d[0]), U16(&d[2]), U16(&d[4]), kSharedText, U32(&d[6]), 0);
        break;
      case kLabel:
      case kRString:
        if (d.size() >= 9) {
          std::string text;
          ReadRecordString(d, 6, false, text);
          add_text(U16(&d[0]), U16(&d[2]), U16(&d[4]), std::move(text));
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
          for (size_t at = 4; at + 6 <= d.size() - 2; at += 6, ++column)
            add(row, column, U16(&d[at]), kNumberCell, 0, DecodeRk(U32(&d[at + 2])));
        }
        break;
      case kFormula:
        if (d.size() >= 14) {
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

// The compound-file library logs what it finds wrong with a damaged file;
// the reader reports that itself, once, as the reason the file is refused.
void QuietenCompoundFileLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_log_set_handler("libgsf:msole", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL),
                      [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  });
}

}  // namespace

std::string_view FormatXlsNumber(double value, XlsCellScratch& scratch) {
  const auto [end, error] = std::to_chars(scratch.text, scratch.text + sizeof scratch.text, value);
  if (error != std::errc()) return {};
  return std::string_view(scratch.text, static_cast<size_t>(end - scratch.text));
}

std::string_view FormatXlsSerial(double serial, bool date_1904, bool time_only, XlsCellScratch& scratch) {
  // Day 25569 of the 1900 system is 1970-01-01 (its day 60 is the 29
  // February 1900 that never was, so earlier days are one off and refused).
  const double days = date_1904 ? serial + 1462 : serial;
  if (!std::isfinite(days) || days < (time_only ? 0 : 61) || days >= 2958466) return {};
  // To the nearest minute: the serial is a fraction of a day.
  const int64_t minutes = static_cast<int64_t>(std::llround((days - 25569) * 1440));
  const platform::CivilTime t = s_date(minutes * 60).get_calendar_parts();
  const int n = time_only ? std::snprintf(scratch.text, sizeof scratch.text, "%02d:%02d:00", t.hour, t.minute)
                          : std::snprintf(scratch.text, sizeof scratch.text, "%d/%d/%lld %02d:%02d", t.month, t.day,
                                          static_cast<long long>(t.year), t.hour, t.minute);
  if (n <= 0) return {};
  return std::string_view(scratch.text, std::min<size_t>(static_cast<size_t>(n), sizeof scratch.text - 1));
}

bool IsXlsFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char bytes[2] = {};
  const size_t got = std::fread(bytes, 1, 2, file);
  std::fclose(file);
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
  }
  return {};
}

// ---- Workbook ---------------------------------------------------------------

XlsOpenResult XlsWorkbook::Open(const std::string& path) {
  Close();
  if (!IsXlsFile(path)) return XlsOpenResult::kNotAWorkbook;
  QuietenCompoundFileLog();
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) {
    g_clear_error(&error);
    return XlsOpenResult::kNotAWorkbook;
  }
  GsfInfile* compound = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!compound) {
    g_clear_error(&error);
    return XlsOpenResult::kUnreadable;
  }
  GsfInput* stream = gsf_infile_child_by_name(compound, "Workbook");
  std::vector<uint8_t> bytes;
  bool read = false;
  if (stream) {
    const gsf_off_t size = gsf_input_size(stream);
    // A workbook stream is never larger than the file that holds it.
    constexpr gsf_off_t kLargest = gsf_off_t{1} << 31;
    if (size > 0 && size < kLargest) {
      bytes.resize(static_cast<size_t>(size));
      read = gsf_input_read(stream, bytes.size(), bytes.data()) != nullptr;
    }
    g_object_unref(stream);
  }
  g_object_unref(compound);
  if (!read) return XlsOpenResult::kUnreadable;
  return OpenStream(bytes);
}

XlsOpenResult XlsWorkbook::OpenStream(const std::vector<uint8_t>& stream) {
  Close();
  RecordReader reader(stream, 0);
  Record record;
  if (!reader.Next(record) || record.type != kBof || record.data.size() < 4 || U16(&record.data[0]) != kBiff8)
    return XlsOpenResult::kUnreadable;
  std::unordered_map<uint16_t, NumberKind> custom_formats;
  std::vector<uint16_t> xf_formats;
  std::vector<SheetEntry> entries;
  while (reader.Next(record)) {
    const std::span<const uint8_t> d = record.data;
    if (record.type == kEof) break;
    switch (record.type) {
      case kFilePass:
        Close();
        return XlsOpenResult::kEncrypted;
      case kDateMode:
        if (d.size() >= 2) date_1904 = U16(&d[0]) == 1;
        break;
      case kFormat:
        if (d.size() >= 2) {
          std::string text;
          ReadRecordString(d, 2, false, text);
          custom_formats[U16(&d[0])] = KindOfFormatText(text);
        }
        break;
      case kXf:
        if (d.size() >= 4) xf_formats.push_back(U16(&d[2]));
        break;
      case kBoundSheet:
        if (d.size() >= 8) {
          SheetEntry entry;
          entry.offset = U32(&d[0]);
          entry.type = d[5];
          ReadRecordString(d, 6, true, entry.name);
          entries.push_back(std::move(entry));
        }
        break;
      case kSst: {
        std::vector<std::span<const uint8_t>> parts{d.size() >= 8 ? d.subspan(8) : std::span<const uint8_t>()};
        const uint32_t unique = d.size() >= 8 ? U32(&d[4]) : 0;
        uint16_t next = 0;
        while (reader.Peek(next) && next == kContinue && reader.Next(record)) parts.push_back(record.data);
        Segments in(std::move(parts));
        // Every string takes at least three bytes, so the loop ends with the data.
        for (uint32_t k = 0; k < unique && !in.AtEnd(); ++k) {
          std::string text;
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
    const auto custom = custom_formats.find(format);
    xf_kinds_.push_back(custom != custom_formats.end() ? custom->second : KindOfBuiltInFormat(format));
  }
  for (SheetEntry& entry : entries) {
    if (entry.type != 0) continue;  // macro, chart and dialogue sheets hold no cell table
    std::vector<XlsSheet::Cell> cells;
    std::vector<std::string> texts;
    uint32_t rows = 0, columns = 0;
    ReadWorksheet(stream, entry.offset, cells, texts, rows, columns);
    sheets.push_back(std::make_unique<XlsSheet>(*this, std::move(entry.name), std::move(cells), std::move(texts),
                                                rows, columns));
  }
  sheet_count = static_cast<int32_t>(sheets.size());
  return XlsOpenResult::kOpen;
}

void XlsWorkbook::Close() {
  sheets.clear();
  sheet_count = 0;
  strings_.clear();
  xf_kinds_.clear();
  date_1904 = false;
}

XlsSheet* XlsWorkbook::FindSheet(std::string_view name) const {
  for (const auto& sheet : sheets)
    if (sheet->name == name) return sheet.get();
  return nullptr;
}

XlsWorkbook::NumberKind XlsWorkbook::KindOfFormat(uint16_t xf) const {
  return xf < xf_kinds_.size() ? xf_kinds_[xf] : NumberKind::kNumber;
}

const std::string& XlsWorkbook::SharedString(uint32_t index) const {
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
    row_count = std::max(row_count, cell.row + 1);
    column_count = std::max<uint32_t>(column_count, cell.column + 1u);
  }
  row_start_.assign(row_count + 1, 0);
  for (const Cell& cell : cells_) ++row_start_[cell.row + 1];
  for (uint32_t r = 0; r < row_count; ++r) row_start_[r + 1] += row_start_[r];
  rows.reserve(row_count);
  for (uint32_t r = 0; r < row_count; ++r) rows.emplace_back(this, static_cast<int32_t>(r));
  columns.reserve(column_count);
  for (uint32_t c = 0; c < column_count; ++c) columns.emplace_back(this, static_cast<int32_t>(c), GetCellText(1, c));
}

const XlsSheet::Cell* XlsSheet::FindCell(uint32_t row, uint32_t column) const {
  if (row >= row_count || column >= column_count) return nullptr;
  const auto first = cells_.begin() + row_start_[row];
  const auto last = cells_.begin() + row_start_[row + 1];
  const auto it = std::lower_bound(first, last, column, [](const Cell& c, uint32_t col) { return c.column < col; });
  return it != last && it->column == column ? &*it : nullptr;
}

std::string_view XlsSheet::CellText(uint32_t row, uint32_t column, XlsCellScratch& scratch) const {
  const Cell* cell = FindCell(row, column);
  if (!cell) return {};
  switch (cell->kind) {
    case kSharedText:
      return workbook_->SharedString(cell->text);
    case kOwnText:
      return cell->text < texts_.size() ? std::string_view(texts_[cell->text]) : std::string_view();
    default:
      break;
  }
  const XlsWorkbook::NumberKind kind = workbook_->KindOfFormat(cell->xf);
  if (kind != XlsWorkbook::NumberKind::kNumber) {
    const std::string_view text =
        FormatXlsSerial(cell->number, workbook_->date_1904, kind == XlsWorkbook::NumberKind::kTime, scratch);
    if (!text.empty()) return text;
  }
  return FormatXlsNumber(cell->number, scratch);
}

std::string XlsSheet::GetCellText(uint32_t row, uint32_t column) const {
  XlsCellScratch scratch;
  return std::string(CellText(row, column, scratch));
}

const XlsColumn* XlsSheet::FindColumnByHeader(std::string_view header) const {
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
