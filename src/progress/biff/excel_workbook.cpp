/*
 * Turns the BIFF8 records of a workbook into an editable model of cells and back into a stream.
 * Loading parses the stream into globals and worksheets, then builds one sparse grid per
 * worksheet, its rows holding cells sorted by column. Saving runs the other way: records and
 * shared strings are rebuilt from the grids, then stream positions are filled in, then the bytes
 * are written, and each step relies on the sizes settled before it. Sheet directory, worksheet
 * records and models belong together by position. Cells refer to formats, and formats to fonts, by
 * numbers the format manager hands out.
 */
#include "progress/biff/excel_workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "platform/biff8.h"
#include "platform/files.h"

namespace XlsBiff {

namespace b8 = platform::biff8;
using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;
using RowBlock = Worksheet::CellTable::RowBlock;

namespace {

constexpr int kMaxRow = 65535;
constexpr int kMaxColumn = 255;
constexpr const char* kStreamName = "Workbook";

// Integers of the 30-bit RK range.
bool FitsRkInteger(int64_t n) { return n >= -(int64_t{1} << 29) && n < (int64_t{1} << 29); }

// trunc toward zero into 32 bits; false when the value does not fit.
bool Trunc32(double value, int64_t& out) {
  // The bounds are those of the truncated result, so -2147483648.5 still passes and becomes
  // -2147483648. The test comes before the cast because converting an out-of-range double or a NaN
  // to int32_t is undefined.
  if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return false;
  out = static_cast<int64_t>(static_cast<int32_t>(value));
  return true;
}

// Lossy above 0xFF: such characters become '?', one for one, so the length stays the same.
std::string NarrowFromWide(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t ch : text) out.push_back(static_cast<uint32_t>(ch) < 0x100 ? static_cast<char>(ch) : '?');
  return out;
}

// The step through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9 instead of
// a sign-extended value.
std::wstring WideFromNarrow(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  for (size_t k = 0; k < bytes.size(); ++k) out[k] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[k]));
  return out;
}

// Decodes an RK value into the cell: integers stay integers.
void SetFromRk(ExcelCell& cell, uint32_t rk) {
  // Bit 2 marks an integer in the upper 30 bits, and the signed shift keeps its sign. Bit 1 asks
  // for a division by 100: n = 12500 gives the integer 125, while n = 1234 gives the double 12.34.
  if (rk & 2) {
    const int32_t n = static_cast<int32_t>(rk) >> 2;
    if (!(rk & 1)) {
      cell.SetInteger(n);
    } else if (n % 100 == 0) {
      cell.SetInteger(n / 100);
    } else {
      cell.SetDouble(n / 100.0);
    }
    return;
  }
  cell.SetDouble(b8::DecodeRk(rk));
}

}  // namespace

// Keeps the upper 30 bits of a double and uses bit 1 to say that the value was multiplied by 100
// first. 3.0 has whole 3 and scaled 300, so it is stored as it is; 1.25 has 1 and 125, so 125.0 is
// stored with the bit set. The result is exact only for values IsShortDouble accepts, so callers
// ask that first. Bit 2 stays clear, which makes SetFromRk read the value back as a double.
uint32_t RkFromDouble(double value) {
  int64_t whole = 0, scaled = 0;
  const bool plain = Trunc32(value, whole) && Trunc32(value * 100, scaled) && whole * 100 == scaled;
  const double y = plain ? value : value * 100;
  uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  return (static_cast<uint32_t>(bits >> 32) & 0xFFFFFFFCu) | (plain ? 0u : 1u);
}

// True when an RK holds the value exactly. The scaled comparison turns away values with a third or
// fourth decimal: 1.255 gives 125 and 12550. Because value * 10000 must fit 32 bits, 300000.0 is
// refused too and goes out as a NUMBER.
bool IsShortDouble(double value) {
  int64_t scaled = 0, scaled2 = 0;
  if (!Trunc32(value * 100, scaled) || !Trunc32(value * 10000, scaled2)) return false;
  if (scaled * 100 != scaled2) return false;
  // The decimals test alone would let 0.00001 through, since both scaled values truncate to 0.
  // Only the round trip shows that its low mantissa bits would be lost.
  return b8::DecodeRk(RkFromDouble(value)) == value;
}

// ---- Cell ----------------------------------------------------------------------

ExcelCell& ExcelCell::operator=(const ExcelCell& other) {
  // Without this check a self-assignment would free the text below before copying it.
  if (this == &other) return *this;
  type_ = other.type_;
  xf_ = other.xf_;
  integer_ = other.integer_;
  double_ = other.double_;
  merged_rows = other.merged_rows;
  merged_columns = other.merged_columns;
  // The formula data is shared between the copies, whereas text is duplicated into a buffer of its
  // own. A cell never has both, as SetText and AttachFormula each drop the other.
  formula_ = other.formula_;
  text_.reset();
  if (other.text_) SetText(other.type_, other.Text());
  return *this;
}

// Element 0 of the buffer is the length and the characters start at element 1, so the view needs
// no search for a terminator. It is valid until the cell's text is next replaced.
std::wstring_view ExcelCell::Text() const {
  if (!text_) return {};
  return std::wstring_view(text_.get() + 1, static_cast<size_t>(text_[0]));
}

// Empty text makes the cell undefined, so it is later written as a BLANK, still with its format.
// The view must not point into this cell's own text, because the old buffer is released before the
// copy.
void ExcelCell::SetText(Type type, std::wstring_view text) {
  text_.reset();
  formula_.reset();
  if (text.empty()) {
    type_ = kUndefined;
    return;
  }
  // BIFF8 strings hold at most 65,535 characters.
  text = text.substr(0, 65535);
  // Two elements more than the text: the length in front and a terminator behind. "abc" takes five
  // elements: 3, 'a', 'b', 'c', 0. The cut above keeps the length within a 16-bit wchar_t.
  text_ = std::make_unique_for_overwrite<wchar_t[]>(text.size() + 2);
  text_[0] = static_cast<wchar_t>(text.size());
  std::copy(text.begin(), text.end(), text_.get() + 1);
  text_[text.size() + 1] = L'\0';
  type_ = type;
}

// Text cells return a pointer into their buffer and formula cells their text result, possibly
// empty. Undefined and numeric cells return null, so callers check the type or the pointer first.
// The cell keeps ownership.
const wchar_t* ExcelCell::GetWString() const {
  switch (type_) {
    case kWide:
    case kNarrow:
      return text_ ? text_.get() + 1 : L"";
    case kFormula:
      return formula_ ? formula_->string_result.c_str() : L"";
    default:
      return nullptr;
  }
}

std::string ExcelCell::GetString() const {
  if (type_ != kNarrow) return {};
  return NarrowFromWide(Text());
}

void ExcelCell::SetWString(std::wstring_view text) { SetText(kWide, text); }

void ExcelCell::SetString(std::string_view bytes) { SetText(kNarrow, WideFromNarrow(bytes)); }

// Format and merge extent stay as they were; only the content is replaced. The setters drop text
// and formula so that type_ alone decides which member counts.
void ExcelCell::SetInteger(int32_t value) {
  text_.reset();
  formula_.reset();
  type_ = kInteger;
  integer_ = value;
}

void ExcelCell::SetDouble(double value) {
  text_.reset();
  formula_.reset();
  type_ = kDouble;
  double_ = value;
}

// Copies what is needed to write the formula again, since the records are thrown away on saving.
// TABLE and ARRAY companions are kept as raw data bytes, a shared formula as separate fields.
// FillFormulaRecord is the counterpart, and a field added here has to be added there.
void ExcelCell::AttachFormula(const CellBlock::Formula& record) {
  text_.reset();
  auto data = std::make_shared<FormulaData>();
  data->companion = record.companion;
  data->tokens = record.tokens;
  std::memcpy(data->result, record.result, 8);
  data->string_result = record.string.text;
  data->narrow_result = NarrowFromWide(record.string.text);
  if (record.companion == b8::kTable) data->companion_data = record.table.data;
  if (record.companion == b8::kArray) data->companion_data = record.array.data;
  if (record.companion == b8::kShrFmla || record.companion == b8::kShrFmla1) {
    data->shared_first_row = record.shared.first_row;
    data->shared_last_row = record.shared.last_row;
    data->shared_first_column = record.shared.first_column;
    data->shared_last_column = record.shared.last_column;
    data->shared_use_count = record.shared.use_count;
    data->shared_tokens = record.shared.tokens;
  }
  formula_ = std::move(data);
  type_ = kFormula;
}

// Returns false and leaves the record alone when the cell holds no formula. The option word is not
// part of the stored formula data, so it is written as 0.
bool ExcelCell::FillFormulaRecord(CellBlock::Formula& record) const {
  if (type_ != kFormula || !formula_) return false;
  const FormulaData& f = *formula_;
  record.companion = f.companion;
  std::memcpy(record.result, f.result, 8);
  record.tokens = f.tokens;
  record.options = 0;
  record.table.data.clear();
  record.array.data.clear();
  if (f.companion == b8::kTable) record.table.data = f.companion_data;
  if (f.companion == b8::kArray) record.array.data = f.companion_data;
  // A fresh record clears whatever the old one held and carries the right code, because a shared
  // formula can come under either of two codes.
  record.shared = CellBlock::Formula::ShrFmla(f.companion == b8::kShrFmla ? b8::kShrFmla : b8::kShrFmla1);
  if (f.companion == b8::kShrFmla1 || f.companion == b8::kShrFmla) {
    record.shared.first_row = f.shared_first_row;
    record.shared.last_row = f.shared_last_row;
    record.shared.first_column = f.shared_first_column;
    record.shared.last_column = f.shared_last_column;
    record.shared.use_count = f.shared_use_count;
    record.shared.tokens = f.shared_tokens;
  }
  record.string.text = f.string_result;
  // One character above 0xFF makes the whole result wide; otherwise one byte per character is
  // enough.
  record.string.options = std::any_of(f.string_result.begin(), f.string_result.end(),
                                      [](wchar_t c) { return static_cast<uint32_t>(c) > 0xFF; })
                              ? 1
                              : 0;
  return true;
}

// ---- Sheet ---------------------------------------------------------------------

std::wstring ExcelWorksheet::GetName() const {
  const auto& sheets = workbook_->globals.sheets;
  if (sheet_index_ < 0 || static_cast<size_t>(sheet_index_) >= sheets.size()) return {};
  return sheets[static_cast<size_t>(sheet_index_)].name.Widened();
}

bool ExcelWorksheet::Rename(std::wstring_view name) {
  auto& sheets = workbook_->globals.sheets;
  if (sheet_index_ < 0 || static_cast<size_t>(sheet_index_) >= sheets.size()) return false;
  // The scan includes this sheet, so renaming it to its present name returns false as well. The
  // comparison is exact, including case.
  for (const auto& sheet : sheets)
    if (sheet.name.Widened() == name) return false;
  sheets[static_cast<size_t>(sheet_index_)].name.SetWide(name);
  return true;
}

// Returns the cell at a position, creating it when absent, and keeps the row sorted by column,
// which the binary searches here and in InRow depend on. The row must already exist in rows_. An
// insertion may move the other cells of the row, so earlier pointers into it must not be used
// afterwards.
ExcelCell* ExcelWorksheet::Slot(int row, int column) {
  std::vector<RowCell>& cells = rows_[static_cast<size_t>(row)];
  // Files list a row's cells by column: the new one comes last.
  if (cells.empty() || cells.back().column < column) return &cells.emplace_back(RowCell{column, ExcelCell()}).cell;
  // Reached when the column is not past the last one. With cells at 2, 5 and 9, a request for 5
  // finds its cell and one for 7 inserts before 9.
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const RowCell& c, int wanted) { return c.column < wanted; });
  if (it != cells.end() && it->column == column) return &it->cell;
  return &cells.insert(it, RowCell{column, ExcelCell()})->cell;
}

const ExcelCell* ExcelWorksheet::InRow(const std::vector<RowCell>& cells, int column) {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const RowCell& c, int wanted) { return c.column < wanted; });
  return it != cells.end() && it->column == column ? &it->cell : nullptr;
}

// Grows the grid to include the position, so even a mere look through this method enlarges what is
// saved: asking a 1 by 1 sheet for row 10, column 3 makes it 11 rows by 4 columns. FindCell looks
// without growing. Positions outside the sheet limits return null.
ExcelCell* ExcelWorksheet::Cell(int row, int column) {
  if (row < 0 || column < 0 || row > kMaxRow || column > kMaxColumn) return nullptr;
  if (column >= column_count_) column_count_ = column + 1;
  if (row >= row_count_) {
    row_count_ = row + 1;
    // Slot indexes rows_ without a check, so the rows have to exist before it is called.
    rows_.resize(static_cast<size_t>(row_count_));
  }
  return Slot(row, column);
}

// Null means outside the grid. A position inside it that has no cell of its own yields one shared
// empty cell, so callers can read it like the others.
const ExcelCell* ExcelWorksheet::FindCell(int row, int column) const {
  static const ExcelCell kNew;
  if (row < 0 || column < 0 || row >= row_count_ || column >= column_count_) return nullptr;
  const ExcelCell* cell = InRow(rows_[static_cast<size_t>(row)], column);
  return cell ? cell : &kNew;
}

// Works in two passes: the first finds the extent of the grid, the second fills it. The maxima
// start at 0, so a sheet without records still becomes a 1 by 1 grid, and RebuildWorksheetRecords
// relies on there being at least one row.
void ExcelWorksheet::FillFromRecords(const Worksheet& sheet, const Workbook::SharedStringTable& strings) {
  int largest_row = 0, largest_column = 0;
  for (const RowBlock& block : sheet.cells.blocks) {
    for (const CellBlock& c : block.cells) {
      // Blank records do not extend the grid. With values down to row 10 and formatted blanks down
      // to row 65535 the sheet gets 11 rows, and the blanks below are dropped in the second pass.
      if (!c.record || c.record->code == b8::kBlank || c.record->code == b8::kMulBlank) continue;
      largest_row = std::max<int>(largest_row, c.record->row);
      largest_column = std::max<int>(largest_column, c.record->LastColumn());
    }
  }
  // A sheet is at most 65,536 by 256 cells whatever the records say.
  row_count_ = std::min(largest_row, kMaxRow) + 1;
  column_count_ = std::min(largest_column, kMaxColumn) + 1;
  rows_.assign(static_cast<size_t>(row_count_), {});
  for (const RowBlock& block : sheet.cells.blocks) {
    for (const CellBlock& c : block.cells) {
      if (!c.record) continue;
      const CellRecord& r = *c.record;
      if (r.row >= row_count_ || r.column >= column_count_) continue;
      switch (r.code) {
        case b8::kFormula: {
          ExcelCell* cell = Slot(r.row, r.column);
          cell->AttachFormula(static_cast<const CellBlock::Formula&>(r));
          cell->SetXFIndex(r.xf);
          break;
        }
        case b8::kMulRk: {
          const auto& m = static_cast<const CellBlock::MulRK&>(r);
          for (size_t k = 0; k < m.entries.size(); ++k) {
            const size_t column = r.column + k;
            if (column >= static_cast<size_t>(column_count_)) break;
            ExcelCell* cell = Slot(r.row, static_cast<int>(column));
            SetFromRk(*cell, m.entries[k].rk);
            cell->SetXFIndex(m.entries[k].xf);
          }
          break;
        }
        case b8::kMulBlank: {
          const auto& m = static_cast<const CellBlock::MulBlank&>(r);
          for (size_t k = 0; k < m.xfs.size(); ++k) {
            const size_t column = r.column + k;
            // The limit is the sheet's, not the grid's, so a row may keep formats to the right of
            // the grid. In a grid of 5 columns, six formats from column 3 fill columns 3 to 8;
            // those from 5 on are written only if Cell later widens the grid.
            if (column > static_cast<size_t>(kMaxColumn)) break;
            Slot(r.row, static_cast<int>(column))->SetXFIndex(m.xfs[k]);
          }
          break;
        }
        case b8::kLabelSst: {
          const auto& l = static_cast<const CellBlock::LabelSST&>(r);
          ExcelCell* cell = Slot(r.row, r.column);
          // An index past the end of the table leaves the cell without text but with its format.
          if (l.sst_index < strings.strings.size()) {
            const LongText& text = strings.strings[l.sst_index];
            if (text.IsWide()) {
              cell->SetWString(text.wide);
            } else {
              cell->SetString(text.narrow);
            }
          }
          cell->SetXFIndex(r.xf);
          break;
        }
        case b8::kBlank:
          Slot(r.row, r.column)->SetXFIndex(r.xf);
          break;
        case b8::kNumber: {
          ExcelCell* cell = Slot(r.row, r.column);
          cell->SetDouble(static_cast<const CellBlock::Number&>(r).value);
          cell->SetXFIndex(r.xf);
          break;
        }
        case b8::kBoolErr: {
          const auto& b = static_cast<const CellBlock::BoolErr&>(r);
          ExcelCell* cell = Slot(r.row, r.column);
          // Booleans become the integers 0 and 1 and are therefore saved as RK values. A nonzero
          // error byte leaves the cell undefined, with only its format.
          if (b.error == 0) cell->SetInteger(b.value);
          cell->SetXFIndex(r.xf);
          break;
        }
        case b8::kRk: {
          ExcelCell* cell = Slot(r.row, r.column);
          SetFromRk(*cell, static_cast<const CellBlock::RK&>(r).rk);
          cell->SetXFIndex(r.xf);
          break;
        }
        default:
          break;
      }
    }
  }
  for (const Worksheet::MergedCells::MergedCell& range : sheet.merged.ranges) {
    if (range.first_row >= row_count_) continue;
    const std::vector<RowCell>& cells = rows_[range.first_row];
    // Within the row's cells (a row shorter than the grid holds new cells
    // after its end, which the range may also start on).
    const int row_end = cells.empty() ? 0 : cells.back().column + 1;
    if (range.first_column >= column_count_ && range.first_column >= row_end) continue;
    ExcelCell* cell = Slot(range.first_row, range.first_column);
    // The first cell of a range carries its extent: rows 2 to 4 give 3. RebuildWorksheetRecords
    // turns it back into a range.
    cell->merged_rows = static_cast<uint16_t>(range.last_row - range.first_row + 1);
    cell->merged_columns = static_cast<uint16_t>(range.last_column - range.first_column + 1);
  }
  column_info = sheet.column_info;
}

// ---- Workbook ------------------------------------------------------------------

bool ExcelWorkbook::Load(const std::wstring& path) { return Load(platform::PathFromWide(path)); }

// True says that the file was opened, not that it held sheets: a stream that does not begin with a
// BOF leaves the workbook without any. When opening fails, the storage is gone but globals and
// worksheets are still the earlier ones.
bool ExcelWorkbook::Load(const std::filesystem::path& path) {
  storage.reset();
  storage = platform::CompoundFile::OpenForWriting(path);
  if (!storage) return false;
  globals = Workbook();
  worksheets.clear();
  std::vector<uint8_t> stream;
  ReadWorkbookStream(stream);
  Parse(stream);
  BuildSheetModels();
  return true;
}

// Leaves storage as it is, so a later Save writes to whatever file was opened before, or returns
// false when there is none.
void ExcelWorkbook::LoadStream(std::span<const uint8_t> stream) {
  globals = Workbook();
  worksheets.clear();
  Parse(stream);
  BuildSheetModels();
}

// Reads substreams one after another and returns the bytes consumed. It ends at the first place
// without a BOF, at a substream of another type, of which only the BOF is counted, or at one that
// cannot be read.
uint32_t ExcelWorkbook::Parse(std::span<const uint8_t> stream) {
  size_t pos = 0;
  while (pos < stream.size() && PeekCode(stream.subspan(pos)) == b8::kBof) {
    const std::span<const uint8_t> here = stream.subspan(pos);
    BOF bof;
    // This BOF is read only to learn the type; the substream's own Read starts again at the same
    // position.
    const uint32_t bof_size = bof.Read(here);
    if (bof_size == 0) break;
    uint32_t used = 0;
    if (bof.type == b8::kGlobalsSubstream) {
      used = globals.Read(here);
    } else if (bof.type == b8::kWorksheetSubstream) {
      used = worksheets.emplace_back().Read(here);
    } else {
      pos += bof_size;
      break;
    }
    if (used == 0) break;
    pos += used;
  }
  return static_cast<uint32_t>(std::min(pos, stream.size()));
}

void ExcelWorkbook::BuildSheetModels() {
  sheet_models.clear();
  for (size_t i = 0; i < worksheets.size(); ++i) {
    // The model keeps a pointer to this workbook and the position i, which also selects its name
    // in the sheet directory, so the order of the lists must not change on one side alone.
    auto model = std::make_shared<ExcelWorksheet>(this, static_cast<int>(i));
    model->FillFromRecords(worksheets[i], globals.strings);
    sheet_models.push_back(std::move(model));
  }
}

void ExcelWorkbook::New() {
  globals = Workbook();
  globals.fonts.resize(1);
  globals.xfs.resize(21);
  globals.styles.resize(6);
  globals.sheets.resize(1);
  worksheets.clear();
  worksheets.emplace_back();
  BuildSheetModels();
  for (int k = 0; k < 3; ++k) {
    // Numbering starts after the sheets present and moves on while a name is taken. With one sheet
    // there, the first names tried are Sheet2, Sheet3 and Sheet4.
    for (int n = static_cast<int>(sheet_models.size()) + 1;; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "Sheet%d", n);
      if (AddWorksheet(name)) break;
    }
  }
}

void ExcelWorkbook::Close() {
  storage.reset();
  sheet_models.clear();
  worksheets.clear();
  globals = Workbook();
}

// Adds one entry each to the sheet directory, the worksheet records and the models, which have to
// grow together. A name already in use returns null before anything is changed. The returned sheet
// belongs to the workbook.
ExcelWorksheet* ExcelWorkbook::AddWorksheet(std::string_view narrow_name) {
  const std::wstring wide = WideFromNarrow(narrow_name);
  for (const auto& sheet : globals.sheets)
    if (sheet.name.Widened() == wide) return nullptr;
  globals.sheets.emplace_back();
  worksheets.emplace_back();
  auto model = std::make_shared<ExcelWorksheet>(this, static_cast<int>(worksheets.size()) - 1);
  model->FillFromRecords(worksheets.back(), globals.strings);
  sheet_models.push_back(model);
  // The directory stores the name with an 8-bit count, hence the cut at 255.
  globals.sheets.back().name.SetNarrow(narrow_name.substr(0, 255));
  worksheets.back().window.words[0] &= static_cast<uint16_t>(~0x0200);
  return model.get();
}

ExcelWorksheet* ExcelWorkbook::GetWorksheet(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sheet_models.size()) return nullptr;
  return sheet_models[static_cast<size_t>(index)].get();
}

ExcelWorksheet* ExcelWorkbook::GetWorksheet(std::wstring_view name) const {
  for (const auto& model : sheet_models)
    if (model->GetName() == name) return model.get();
  return nullptr;
}

int ExcelWorkbook::CreateWorkbookStream() {
  if (!storage) return -1;
  return storage->CreateStream(kStreamName) ? 1 : -1;
}

// Returns 1 on success, -6 when the stream is too large and -1 for other failures, including no
// open file.
int ExcelWorkbook::ReadWorkbookStream(std::vector<uint8_t>& out) {
  out.clear();
  if (!storage) return -1;
  switch (storage->ReadStream(kStreamName, out)) {
    case platform::CompoundFile::StreamResult::kOk:
      return 1;
    case platform::CompoundFile::StreamResult::kTooLarge:
      return -6;
    default:
      return -1;
  }
}

int ExcelWorkbook::WriteWorkbookStream(std::span<const uint8_t> bytes) {
  if (!storage) return -1;
  return storage->WriteStream(kStreamName, bytes) ? 1 : -1;
}

void ExcelWorkbook::RebuildWorksheetRecords() {
  // Records start from their defaults, so what the models do not carry, such as window settings
  // that were read, is not carried over.
  worksheets.assign(sheet_models.size(), Worksheet());
  // One sheet directory entry per sheet: entries without a worksheet (chart
  // or macro sheets of a file written elsewhere) would point at nothing.
  while (globals.sheets.size() > sheet_models.size()) globals.sheets.pop_back();
  while (globals.sheets.size() < sheet_models.size()) {
    char name[32];
    std::snprintf(name, sizeof name, "Sheet%zu", globals.sheets.size() + 1);
    globals.sheets.emplace_back().name.SetNarrow(name);
  }
  Workbook::SharedStringTable& sst = globals.strings;
  sst.strings.clear();
  sst.total = sst.unique = 0;
  // The keys are views into the texts of the model cells, so those cells must not change while
  // this method runs. With two maps, equal narrow and wide texts get separate entries: "a" twice
  // narrow and once wide gives a total of 3 and 2 unique.
  std::unordered_map<std::wstring_view, uint32_t> narrow_index, wide_index;
  static const ExcelCell kNew;

  for (size_t s = 0; s < sheet_models.size(); ++s) {
    ExcelWorksheet& model = *sheet_models[s];
    Worksheet& sheet = worksheets[s];
    const uint32_t rows = static_cast<uint32_t>(model.row_count_);
    const uint32_t columns = static_cast<uint32_t>(model.column_count_);
    sheet.index.first_row = 0;
    sheet.index.last_row_plus_1 = rows;
    // One position per block of 32 rows, matching the block count below: 32 rows give 1 and 33
    // give 2. With 0 rows the subtraction would wrap around.
    sheet.index.positions.assign((rows - 1) / 32 + 1, 0);
    sheet.dimensions.first_row = 0;
    sheet.dimensions.last_row_plus_1 = rows;
    sheet.dimensions.first_column = 0;
    sheet.dimensions.last_column_plus_1 = static_cast<uint16_t>(columns);
    sheet.column_info = model.column_info;
    if (s > 0) sheet.window.words[0] &= static_cast<uint16_t>(~0x0200);
    sheet.cells.blocks.assign((rows + 31) / 32, RowBlock());

    auto cell_at = [&](uint32_t r, uint32_t c) -> const ExcelCell& {
      const ExcelCell* cell = ExcelWorksheet::InRow(model.rows_[r], static_cast<int>(c));
      return cell ? *cell : kNew;
    };
    for (uint32_t r = 0; r < rows; ++r) {
      RowBlock& block = sheet.cells.blocks[r / 32];
      if (block.cells.capacity() == 0) block.cells.reserve(std::min<size_t>(32 * size_t{columns}, 1000));
      RowBlock::Row& row = block.rows.emplace_back();
      row.row = static_cast<uint16_t>(r);
      row.first_column = 0;
      row.last_column_plus_1 = static_cast<uint16_t>(columns);
      // Only a placeholder, but it must be there now: SaveToStream takes the sheet sizes before
      // the offsets are computed, and a DBCELL grows by 2 bytes per row.
      block.dbcell.offsets.push_back(0);
      // There is no step in the loop header, so each case has to advance c itself; a run written
      // as one record skips all its columns. Positions without a cell become BLANK records.
      for (uint32_t c = 0; c < columns;) {
        const ExcelCell& cell = cell_at(r, c);
        CellBlock& out = block.cells.emplace_back();
        auto base = [&](CellRecord& record, uint32_t column, uint16_t xf) {
          record.row = static_cast<uint16_t>(r);
          record.column = static_cast<uint16_t>(column);
          record.xf = xf;
        };
        switch (cell.GetType()) {
          case ExcelCell::kUndefined:
            out.SetCode(b8::kBlank);
            base(*out.record, c, cell.GetXFIndex());
            ++c;
            break;
          case ExcelCell::kInteger: {
            // Collects the following integers that also fit. For 1, 2, 3 and 536870912 the first
            // three become one MULRK and the last a NUMBER.
            uint32_t end = c + 1;
            while (end < columns && cell_at(r, end).GetType() == ExcelCell::kInteger &&
                   FitsRkInteger(cell_at(r, end).GetInteger()))
              ++end;
            if (!FitsRkInteger(cell.GetInteger())) {
              // Beyond the RK integers: the exact value as a NUMBER.
              out.SetCode(b8::kNumber);
              base(*out.record, c, cell.GetXFIndex());
              static_cast<CellBlock::Number&>(*out.record).value = cell.GetInteger();
              ++c;
            } else if (end - c >= 2) {
              out.SetCode(b8::kMulRk);
              base(*out.record, c, cell.GetXFIndex());
              auto& m = static_cast<CellBlock::MulRK&>(*out.record);
              // Times 4 plus 2 shifts the integer into the upper 30 bits and sets the integer bit:
              // 5 becomes 22. The unsigned arithmetic wraps as wanted for negatives, -1 becoming
              // 0xFFFFFFFE.
              for (uint32_t k = c; k < end; ++k)
                m.entries.push_back({cell_at(r, k).GetXFIndex(),
                                     static_cast<uint32_t>(cell_at(r, k).GetInteger()) * 4u + 2u});
              c = end;
            } else {
              out.SetCode(b8::kRk);
              base(*out.record, c, cell.GetXFIndex());
              static_cast<CellBlock::RK&>(*out.record).rk = static_cast<uint32_t>(cell.GetInteger()) * 4u + 2u;
              ++c;
            }
            break;
          }
          case ExcelCell::kDouble: {
            const bool short_value = IsShortDouble(cell.GetDouble());
            if (!short_value) {
              out.SetCode(b8::kNumber);
              base(*out.record, c, cell.GetXFIndex());
              static_cast<CellBlock::Number&>(*out.record).value = cell.GetDouble();
              ++c;
              break;
            }
            // A double never joins a run of integers, even when it is whole, so each cell has the
            // same type when read back.
            uint32_t end = c + 1;
            while (end < columns && cell_at(r, end).GetType() == ExcelCell::kDouble &&
                   IsShortDouble(cell_at(r, end).GetDouble()))
              ++end;
            if (end - c >= 2) {
              out.SetCode(b8::kMulRk);
              base(*out.record, c, cell.GetXFIndex());
              auto& m = static_cast<CellBlock::MulRK&>(*out.record);
              for (uint32_t k = c; k < end; ++k)
                m.entries.push_back({cell_at(r, k).GetXFIndex(), RkFromDouble(cell_at(r, k).GetDouble())});
              c = end;
            } else {
              out.SetCode(b8::kRk);
              base(*out.record, c, cell.GetXFIndex());
              static_cast<CellBlock::RK&>(*out.record).rk = RkFromDouble(cell.GetDouble());
              ++c;
            }
            break;
          }
          case ExcelCell::kNarrow:
          case ExcelCell::kWide: {
            out.SetCode(b8::kLabelSst);
            base(*out.record, c, cell.GetXFIndex());
            const bool wide = cell.GetType() == ExcelCell::kWide;
            const std::wstring_view text(cell.GetWString());
            auto& index = wide ? wide_index : narrow_index;
            ++sst.total;
            // Both maps take the next index from the one string table, so an index is unique
            // across them. A text already known keeps its first index and only raises the total.
            auto [it, added] = index.try_emplace(text, static_cast<uint32_t>(sst.strings.size()));
            if (added) {
              LongText& entry = sst.strings.emplace_back();
              if (wide) {
                entry.SetWide(text);
              } else {
                entry.SetNarrow(NarrowFromWide(text));
              }
              ++sst.unique;
            }
            static_cast<CellBlock::LabelSST&>(*out.record).sst_index = it->second;
            ++c;
            break;
          }
          case ExcelCell::kFormula: {
            out.SetCode(b8::kFormula);
            base(*out.record, c, cell.GetXFIndex());
            cell.FillFormulaRecord(static_cast<CellBlock::Formula&>(*out.record));
            ++c;
            break;
          }
        }
      }
    }
    for (uint32_t r = 0; r < rows; ++r) {
      for (const auto& [column, cell] : model.rows_[r]) {
        // The cells are sorted by column, so the first one past the grid ends the row.
        if (static_cast<uint32_t>(column) >= columns) break;
        const uint32_t c = static_cast<uint32_t>(column);
        if (cell.merged_rows > 1 || cell.merged_columns > 1)
          sheet.merged.ranges.push_back({static_cast<uint16_t>(r), static_cast<uint16_t>(r + cell.merged_rows - 1),
                                         static_cast<uint16_t>(c),
                                         static_cast<uint16_t>(c + cell.merged_columns - 1)});
      }
    }
  }
}

// Follows the layout of the stream with a running position p, so its sums must agree with the
// order and sizes in which Worksheet::Write puts the records. It needs the rebuilt records with
// their final counts.
void ExcelWorkbook::ComputeCellIndexPositions() {
  uint32_t p = globals.GetSize();
  for (Worksheet& sheet : worksheets) {
    p += sheet.bof.GetRecordSize() + sheet.index.GetRecordSize() + sheet.dimensions.GetRecordSize();
    for (Worksheet::ColInfo& c : sheet.column_info) p += c.GetRecordSize();
    for (size_t k = 0; k < sheet.cells.blocks.size(); ++k) {
      RowBlock& block = sheet.cells.blocks[k];
      uint32_t row_bytes = 0;
      for (RowBlock::Row& row : block.rows) row_bytes += row.GetRecordSize();
      p += row_bytes;
      // The cell bytes of each row of the block, in row order.
      std::vector<uint32_t> per_row(block.rows.size(), 0);
      uint32_t cell_bytes = 0;
      const uint32_t first_row = block.rows.empty() ? 0 : block.rows[0].row;
      for (CellBlock& c : block.cells) {
        if (!c.record) continue;
        const uint32_t size = c.record->GetRecordSize();
        cell_bytes += size;
        // A row before the block's first one wraps to a large number and fails the test below as
        // well.
        const uint32_t g = c.record->row - first_row;
        if (g < per_row.size()) per_row[g] += size;
      }
      p += cell_bytes;
      // At this point p is past the rows and cells of the block, which is where its DBCELL begins.
      if (k < sheet.index.positions.size()) sheet.index.positions[k] = p;
      block.dbcell.first_row_offset = row_bytes + cell_bytes;
      block.dbcell.offsets.assign(block.rows.size(), 0);
      // The first offset runs from the end of the first ROW, 20 bytes long, to the first cell;
      // each later one is the cell size of the row before. Three rows with 100, 60 and 80 bytes of
      // cells give 40, 100 and 60, and a first row offset of 60 + 240 = 300.
      for (size_t g = 0; g < block.rows.size(); ++g)
        block.dbcell.offsets[g] = static_cast<uint16_t>(g == 0 ? row_bytes - 20 : per_row[g - 1]);
      p += block.dbcell.GetRecordSize();
    }
    p += sheet.window.GetRecordSize() + sheet.merged.GetSize() + sheet.eof.GetRecordSize();
  }
}

// The shared strings are part of the globals, so the rebuild must come before the globals are
// measured. Filling in positions changes no sizes, as those fields have a fixed width, which is
// why the sizes taken earlier still hold when writing.
std::vector<uint8_t> ExcelWorkbook::SaveToStream() {
  RebuildWorksheetRecords();
  uint32_t position = globals.GetSize();
  for (size_t i = 0; i < globals.sheets.size() && i < worksheets.size(); ++i) {
    globals.sheets[i].position = position;
    position += worksheets[i].GetSize();
  }
  ComputeCellIndexPositions();
  uint64_t total = globals.GetSize();
  for (Worksheet& sheet : worksheets) total += sheet.GetSize();
  // Write is given no length, so the buffer has to hold the full size beforehand.
  std::vector<uint8_t> buffer(static_cast<size_t>(total), 0);
  uint8_t* p = buffer.data();
  p += globals.Write(p);
  for (Worksheet& sheet : worksheets) p += sheet.Write(p);
  buffer.resize(static_cast<size_t>(p - buffer.data()));
  return buffer;
}

bool ExcelWorkbook::Save() {
  if (!storage) return false;
  const std::vector<uint8_t> buffer = SaveToStream();
  return WriteWorkbookStream(buffer) == 1;
}

// ---- Format manager ------------------------------------------------------------

uint16_t CellFormatManager::FindOrAddFont(const FontSpec& spec) {
  auto& fonts = workbook_->globals.fonts;
  // Font numbers in BIFF8 leave out 4: the fonts at positions 0 to 3 keep their number, the one at
  // position 4 is number 5. The result is for the font field of a format and is not an index into
  // fonts.
  auto number = [](size_t p) { return static_cast<uint16_t>(p < 4 ? p : p + 1); };
  for (size_t p = 0; p < fonts.size(); ++p) {
    const Workbook::Font& f = fonts[p];
    if (f.name.Widened() == spec.name && f.height == spec.height && f.weight == spec.weight &&
        f.options == spec.options && f.colour == spec.colour && f.escapement == spec.escapement &&
        f.underline == spec.underline && f.family == spec.family && f.charset == spec.charset)
      return number(p);
  }
  Workbook::Font& f = fonts.emplace_back();
  f.height = spec.height;
  f.options = spec.options;
  f.colour = spec.colour;
  f.weight = spec.weight;
  f.escapement = spec.escapement;
  f.underline = spec.underline;
  f.family = spec.family;
  f.charset = spec.charset;
  f.name.SetWide(spec.name);
  return number(fonts.size() - 1);
}

// Returns the first XF equal in the compared fields, or appends one. The type and protection word
// and the used attributes are not compared. Unlike font numbers, the result is the plain position
// in the table, ready for a cell's XF index.
uint16_t CellFormatManager::FindOrAddFormat(const CellFormatSpec& spec) {
  auto& xfs = workbook_->globals.xfs;
  for (size_t p = 0; p < xfs.size(); ++p) {
    const Workbook::XF& x = xfs[p];
    if (x.font == spec.font && x.format == spec.format && x.alignment == spec.alignment &&
        x.rotation == spec.rotation && x.indent == spec.indent && x.border_lines == spec.border_lines &&
        x.border_colours == spec.border_colours && x.fill == spec.fill)
      return static_cast<uint16_t>(p);
  }
  Workbook::XF& x = xfs.emplace_back();
  x.font = spec.font;
  x.format = spec.format;
  x.alignment = spec.alignment;
  x.rotation = spec.rotation;
  x.indent = spec.indent;
  x.border_lines = spec.border_lines;
  x.border_colours = spec.border_colours;
  x.fill = spec.fill;
  x.type_protection = 0x0078;
  return static_cast<uint16_t>(xfs.size() - 1);
}

}  // namespace XlsBiff
