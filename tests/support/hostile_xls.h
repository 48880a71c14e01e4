#pragma once
// Test and bench support: Workbook streams whose records are written by
// hand, for streams a reader must read in memory linear in their size. An
// update workbook: the globals of a new workbook, the sheet's BOF, the
// records given, the sheet's EOF. A spreadsheet export: bare globals naming
// the sheets, then each sheet's substream.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/compound_file.h"

#include "platform/biff8.h"
#include "progress/biff/excel_workbook.h"

namespace primavera::testing {

// Appends one record of that code and data size; the data is left zero for
// the caller to fill through the returned pointer.
inline uint8_t* AppendBiffRecord(std::vector<uint8_t>& out, uint16_t code, uint16_t size) {
  const size_t at = out.size();
  out.resize(at + 4 + size, 0);
  platform::biff8::WriteU16(&out[at], code);
  platform::biff8::WriteU16(&out[at + 2], size);
  return &out[at + 4];
}

inline void AppendRowRecord(std::vector<uint8_t>& out, uint16_t row, uint16_t last_column_plus_1) {
  uint8_t* data = AppendBiffRecord(out, platform::biff8::kRow, 16);
  platform::biff8::WriteU16(data, row);
  platform::biff8::WriteU16(data + 4, last_column_plus_1);
  platform::biff8::WriteU16(data + 6, 0x00FF);
  platform::biff8::WriteU32(data + 12, 0x100);
}

inline void AppendNumberRecord(std::vector<uint8_t>& out, uint16_t row, uint16_t column, double value) {
  uint8_t* data = AppendBiffRecord(out, platform::biff8::kNumber, 14);
  platform::biff8::WriteU16(data, row);
  platform::biff8::WriteU16(data + 2, column);
  platform::biff8::WriteF64(data + 6, value);
}

inline void AppendDbCellRecord(std::vector<uint8_t>& out) { AppendBiffRecord(out, platform::biff8::kDbCell, 4); }

// The stream of a new workbook cut after its first sheet's BOF, then
// `records`, then the EOF that ends the sheet.
inline std::vector<uint8_t> OneSheetStream(const std::vector<uint8_t>& records) {
  XlsBiff::ExcelWorkbook workbook;
  workbook.New();
  const std::vector<uint8_t> fresh = workbook.SaveToStream();
  std::vector<uint8_t> out;
  size_t pos = 0;
  int bofs = 0;
  while (fresh.size() - pos >= 4) {
    const uint16_t code = platform::biff8::ReadU16(&fresh[pos]);
    const size_t end = pos + 4 + platform::biff8::ReadU16(&fresh[pos + 2]);
    out.insert(out.end(), fresh.begin() + static_cast<std::ptrdiff_t>(pos),
               fresh.begin() + static_cast<std::ptrdiff_t>(end));
    pos = end;
    if (code == platform::biff8::kBof && ++bofs == 2) break;
  }
  out.insert(out.end(), records.begin(), records.end());
  AppendBiffRecord(out, platform::biff8::kEof, 0);
  return out;
}

// A sheet of `rows` rows, each a ROW record and one number at `column`,
// a DBCELL after every 32 rows.
inline std::vector<uint8_t> FarCellStream(uint32_t rows, uint16_t column) {
  std::vector<uint8_t> records;
  for (uint32_t r = 0; r < rows; ++r) {
    AppendRowRecord(records, static_cast<uint16_t>(r), static_cast<uint16_t>(column + 1));
    AppendNumberRecord(records, static_cast<uint16_t>(r), column, r + 0.5);
    if (r % 32 == 31) AppendDbCellRecord(records);
  }
  return OneSheetStream(records);
}

// A sheet of `pairs` ROW records each followed by a DBCELL, without cells.
inline std::vector<uint8_t> RowDbCellStream(uint32_t pairs) {
  std::vector<uint8_t> records;
  for (uint32_t k = 0; k < pairs; ++k) {
    AppendRowRecord(records, static_cast<uint16_t>(k), 1);
    AppendDbCellRecord(records);
  }
  return OneSheetStream(records);
}

// ---- Spreadsheet exports ---------------------------------------------------

// A text cell of 8-bit characters (LABEL).
inline void AppendLabelRecord(std::vector<uint8_t>& out, uint16_t row, uint16_t column, std::string_view text) {
  uint8_t* data = AppendBiffRecord(out, platform::biff8::kLabel, static_cast<uint16_t>(9 + text.size()));
  platform::biff8::WriteU16(data, row);
  platform::biff8::WriteU16(data + 2, column);
  platform::biff8::WriteU16(data + 6, static_cast<uint16_t>(text.size()));
  std::memcpy(data + 9, text.data(), text.size());
}

// The size a sheet declares: rows 0 to rows - 1, columns 0 to columns - 1.
inline void AppendDimensionsRecord(std::vector<uint8_t>& out, uint32_t rows, uint16_t columns) {
  uint8_t* data = AppendBiffRecord(out, platform::biff8::kDimensions, 14);
  platform::biff8::WriteU32(data + 4, rows);
  platform::biff8::WriteU16(data + 10, columns);
}

// Texts in one row from column 0 on.
inline void AppendLabelRow(std::vector<uint8_t>& out, uint16_t row, const std::vector<std::string>& texts) {
  for (size_t c = 0; c < texts.size(); ++c) AppendLabelRecord(out, row, static_cast<uint16_t>(c), texts[c]);
}

// A sheet of an export: its name and the records between its BOF and EOF.
// With `same_as` set, the entry names the substream of that earlier sheet
// again and has none of its own.
struct ExportSheet {
  std::string name;
  std::vector<uint8_t> records;
  int same_as = -1;
};

inline std::vector<uint8_t> ExportStream(const std::vector<ExportSheet>& sheets) {
  namespace b8 = platform::biff8;
  auto bof = [](std::vector<uint8_t>& out, uint16_t kind) {
    uint8_t* data = AppendBiffRecord(out, b8::kBof, 16);
    b8::WriteU16(data, b8::kBiff8);
    b8::WriteU16(data + 2, kind);
  };
  std::vector<uint8_t> out;
  bof(out, b8::kGlobalsSubstream);
  std::vector<size_t> offset_at;
  for (const ExportSheet& sheet : sheets) {
    uint8_t* data = AppendBiffRecord(out, b8::kBoundSheet, static_cast<uint16_t>(8 + sheet.name.size()));
    data[6] = static_cast<uint8_t>(sheet.name.size());
    std::memcpy(data + 8, sheet.name.data(), sheet.name.size());
    offset_at.push_back(static_cast<size_t>(data - out.data()));
  }
  AppendBiffRecord(out, b8::kEof, 0);
  std::vector<uint32_t> offsets;
  for (size_t k = 0; k < sheets.size(); ++k) {
    if (sheets[k].same_as >= 0) {
      offsets.push_back(offsets[static_cast<size_t>(sheets[k].same_as)]);
    } else {
      offsets.push_back(static_cast<uint32_t>(out.size()));
      bof(out, b8::kWorksheetSubstream);
      out.insert(out.end(), sheets[k].records.begin(), sheets[k].records.end());
      AppendBiffRecord(out, b8::kEof, 0);
    }
    b8::WriteU32(&out[offset_at[k]], offsets.back());
  }
  return out;
}

// The compound file that holds `stream` as its workbook, written at `path`.
inline bool WriteExportFile(const std::filesystem::path& path, const std::vector<uint8_t>& stream) {
  const auto file = platform::CompoundFile::Create(path);
  return file && file->WriteStream("Workbook", stream);
}

// The same, as the file's bytes (written through `scratch_path`).
inline std::string ExportFileBytes(const std::filesystem::path& scratch_path, const std::vector<uint8_t>& stream) {
  if (!WriteExportFile(scratch_path, stream)) return {};
  std::ifstream in(scratch_path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(scratch_path);
  return bytes;
}

// The sheet that makes a workbook an export: the exporting user's units.
inline ExportSheet UserDataSheet() {
  ExportSheet sheet{"USERDATA", {}};
  AppendLabelRow(sheet.records, 0, {"user_data"});
  AppendLabelRow(sheet.records, 1, {"User Data"});
  AppendLabelRow(sheet.records, 2, {"DurationQtyType=QT_Hour"});
  return sheet;
}

// The export sheets of a schedule whose only data rows stand at `row`, with
// its four linked sheets: an activity "LAST", a resource "R", an assignment
// of R to LAST and LAST as its own predecessor. With `declared_rows`, every
// sheet also declares that many rows and 256 columns.
inline std::vector<ExportSheet> ExportSheetsWithRowAt(uint16_t row, uint32_t declared_rows = 0) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
      {"TASK", {"task_code", "task_name", "user_field_1"}},
      {"RSRC", {"rsrc_short_name", "rsrc_name", "clndr_id", "user_field_2"}},
      {"TASKRSRC", {"task_id", "rsrc_id"}},
      {"TASKPRED", {"pred_task_id", "task_id"}},
  };
  const std::vector<std::vector<std::string>> data = {
      {"LAST", "Last activity", "u"}, {"R", "Resource", "Standard", "v"}, {"LAST", "R"}, {"LAST", "LAST"}};
  std::vector<ExportSheet> sheets{UserDataSheet()};
  for (size_t k = 0; k < tables.size(); ++k) {
    ExportSheet sheet{tables[k].first, {}};
    if (declared_rows > 0) AppendDimensionsRecord(sheet.records, declared_rows, 256);
    AppendLabelRow(sheet.records, 0, tables[k].second);
    AppendLabelRow(sheet.records, 1, tables[k].second);
    if (row >= 2) AppendLabelRow(sheet.records, row, data[k]);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

// `letter` followed by the number (built without operator+, which GCC 12
// warns of wrongly here).
inline std::string NumberedName(char letter, uint32_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%u", letter, number);
  return name;
}

// A TASK sheet of `rows` activities named by `names` sheet entries in all.
inline std::vector<ExportSheet> ExportTaskSheetNamedOften(uint32_t rows, uint32_t names) {
  std::vector<ExportSheet> sheets{UserDataSheet(), {"TASK", {}}};
  AppendLabelRow(sheets[1].records, 0, {"task_code", "task_name"});
  AppendLabelRow(sheets[1].records, 1, {"Activity ID", "Activity Name"});
  for (uint32_t r = 0; r < rows; ++r)
    AppendLabelRow(sheets[1].records, static_cast<uint16_t>(r + 2), {NumberedName('A', r), "Name"});
  for (uint32_t k = 1; k < names; ++k) sheets.push_back({NumberedName('S', k), {}, 1});
  return sheets;
}

// A TASK sheet of `columns` user-field and activity-code columns, half each,
// and `rows` data rows of one cell each.
inline std::vector<ExportSheet> ExportWideTaskSheet(uint16_t columns, uint32_t rows) {
  std::vector<ExportSheet> sheets{UserDataSheet(), {"TASK", {}}};
  std::vector<std::string> headers{"task_code"};
  for (uint16_t c = 1; c < columns; ++c)
    headers.push_back(c % 2 ? "user_field_" + std::to_string(c) : "actv_code_" + std::to_string(c));
  AppendLabelRow(sheets[1].records, 0, headers);
  AppendLabelRow(sheets[1].records, 1, headers);
  for (uint32_t r = 0; r < rows; ++r) AppendLabelRecord(sheets[1].records, static_cast<uint16_t>(r + 2), 0, "A");
  return sheets;
}

// `count` further sheets, each declaring the largest size the format has.
inline void AddLargeDeclaredSheets(std::vector<ExportSheet>& sheets, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) {
    ExportSheet sheet{NumberedName('D', k), {}};
    AppendDimensionsRecord(sheet.records, platform::biff8::kMaxRows, 256);
    sheets.push_back(std::move(sheet));
  }
}


// ---- Compound-file directories ---------------------------------------------

// How the directory entries of HostileCompoundFile hang from the root: each
// the left sibling, the right sibling or the only child (a storage) of the
// one before, or a balanced tree of siblings.
enum class DirectoryShape { kLeftChain, kRightChain, kChildChain, kBalanced };

// A compound file of 4,096-byte sectors written by hand: the root and
// `entries` entries named "S0000000" and on, shaped as `shape`. Each stream
// entry names one and the same chain of `stream_bytes` (0: no chain).
inline std::string HostileCompoundFile(uint32_t entries, DirectoryShape shape, uint32_t stream_bytes = 0) {
  namespace b8 = platform::biff8;
  constexpr size_t kSector = 4096, kPerFatSector = kSector / 4;
  constexpr uint32_t kEnd = 0xFFFFFFFEu, kFree = 0xFFFFFFFFu, kFatSector = 0xFFFFFFFDu;
  const size_t directory = (entries + 1 + kSector / 128 - 1) / (kSector / 128);
  const size_t data = (stream_bytes + kSector - 1) / kSector;
  size_t fat = 1;
  while (fat * kPerFatSector < fat + directory + data) ++fat;
  if (fat > 109) return {};
  std::string file((1 + fat + directory + data) * kSector, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(file.data());
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(bytes, signature, 8);
  b8::WriteU16(bytes + 0x18, 0x3E);
  b8::WriteU16(bytes + 0x1A, 4);
  b8::WriteU16(bytes + 0x1C, 0xFFFE);
  b8::WriteU16(bytes + 0x1E, 12);
  b8::WriteU16(bytes + 0x20, 6);
  b8::WriteU32(bytes + 0x28, static_cast<uint32_t>(directory));
  b8::WriteU32(bytes + 0x2C, static_cast<uint32_t>(fat));
  b8::WriteU32(bytes + 0x30, static_cast<uint32_t>(fat));
  b8::WriteU32(bytes + 0x38, 4096);
  b8::WriteU32(bytes + 0x3C, kEnd);
  b8::WriteU32(bytes + 0x44, kEnd);
  for (size_t k = 0; k < 109; ++k) b8::WriteU32(bytes + 0x4C + 4 * k, k < fat ? static_cast<uint32_t>(k) : kFree);
  auto sector = [&](size_t n) { return bytes + (n + 1) * kSector; };
  for (size_t k = 0; k < fat * kPerFatSector; ++k) {
    uint32_t next = kFree;
    if (k < fat) next = kFatSector;
    else if (k < fat + directory + data) next = k + 1 == fat + directory || k + 1 == fat + directory + data
                                                    ? kEnd : static_cast<uint32_t>(k + 1);
    b8::WriteU32(sector(0) + 4 * k, next);
  }
  uint8_t* const table = sector(fat);
  auto entry = [&](uint32_t id) { return table + 128 * size_t{id}; };
  for (size_t id = 0; id < directory * kSector / 128; ++id)
    for (const size_t link : {0x44, 0x48, 0x4C}) b8::WriteU32(entry(static_cast<uint32_t>(id)) + link, kFree);
  auto name = [&](uint32_t id, const std::string& text, uint8_t type) {
    uint8_t* e = entry(id);
    for (size_t c = 0; c < text.size(); ++c) e[2 * c] = static_cast<uint8_t>(text[c]);
    b8::WriteU16(e + 0x40, static_cast<uint16_t>(2 * (text.size() + 1)));
    e[0x42] = type;
    e[0x43] = 1;  // black
    b8::WriteU32(e + 0x74, kEnd);
  };
  name(0, "Root Entry", 5);
  for (uint32_t id = 1; id <= entries; ++id) {
    char text[16];
    std::snprintf(text, sizeof text, "S%07u", id);
    name(id, text, shape == DirectoryShape::kChildChain ? 1 : 2);
    if (shape != DirectoryShape::kChildChain && data > 0) {
      b8::WriteU32(entry(id) + 0x74, static_cast<uint32_t>(fat + directory));
      b8::WriteU32(entry(id) + 0x78, stream_bytes);
    }
  }
  if (entries == 0) return file;
  if (shape == DirectoryShape::kBalanced) {
    // Each range of ids hangs its middle from the entry above it.
    struct Range {
      uint32_t first, last, parent, link;
    };
    std::vector<Range> pending{{1, entries, 0, 0x4C}};
    while (!pending.empty()) {
      const Range r = pending.back();
      pending.pop_back();
      const uint32_t middle = r.first + (r.last - r.first) / 2;
      b8::WriteU32(entry(r.parent) + r.link, middle);
      if (r.first < middle) pending.push_back({r.first, middle - 1, middle, 0x44});
      if (middle < r.last) pending.push_back({middle + 1, r.last, middle, 0x48});
    }
  } else {
    const size_t link = shape == DirectoryShape::kLeftChain ? 0x44 : shape == DirectoryShape::kRightChain ? 0x48 : 0x4C;
    b8::WriteU32(entry(0) + 0x4C, 1);
    for (uint32_t id = 1; id < entries; ++id) b8::WriteU32(entry(id) + link, id + 1);
  }
  return file;
}

}  // namespace primavera::testing
