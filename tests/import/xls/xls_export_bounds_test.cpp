// Spreadsheet exports that a small file could make huge: rows far below the
// titles, sheets declaring the largest size, one sheet substream named by
// many sheet entries, thousands of sheets. The load is bounded by the
// records the file holds: each case builds no more than its plain twin
// plus a few bytes per byte the hostile file adds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/xls/document_xls.h"
#include "import/xls/xls_workbook.h"
#include "platform/compound_file.h"
#include "model/records.h"
#include "support/allocation_counter.h"
#include "support/english_texts.h"
#include "support/hostile_xls.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

namespace t = primavera::testing;

struct ExportLoad {
  std::unique_ptr<Document_xls> document;
  long peak_bytes = 0;
  uintmax_t file_bytes = 0;
};

ExportLoad LoadExport(const std::filesystem::path& path, const std::vector<t::ExportSheet>& sheets) {
  EXPECT_TRUE(t::WriteExportFile(path, t::ExportStream(sheets)));
  ExportLoad load;
  load.file_bytes = std::filesystem::file_size(path);
  load.document = std::make_unique<Document_xls>(nullptr);
  const t::AllocationCounter counter;
  EXPECT_TRUE(load.document->LoadFromNarrowPath(path.string())) << load.document->GetLoadError();
  load.peak_bytes = counter.PeakBytes();
  return load;
}

TEST(XlsExportBoundsTest, WhatTheFileDoesNotHoldCostsNothing) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  testing::TempFolder folder;
  auto many_sheets = t::ExportSheetsWithRowAt(2);
  t::AddLargeDeclaredSheets(many_sheets, 300);
  const struct {
    const char* name;
    std::vector<t::ExportSheet> hostile;
    std::vector<t::ExportSheet> plain;
    size_t activities;
  } cases[] = {
      {"data rows at the last row of the format", t::ExportSheetsWithRowAt(65535), t::ExportSheetsWithRowAt(2), 1},
      {"sheets declaring 65,536 rows and 256 columns, titles only", t::ExportSheetsWithRowAt(0, 65536),
       t::ExportSheetsWithRowAt(0), 0},
      {"one TASK substream named by 2,000 sheet entries", t::ExportTaskSheetNamedOften(300, 2000),
       t::ExportTaskSheetNamedOften(300, 1), 300},
      {"300 further sheets declaring the largest size", many_sheets, t::ExportSheetsWithRowAt(2), 1},
  };
  for (const auto& c : cases) {
    const ExportLoad hostile = LoadExport(folder.path() / "hostile.xls", c.hostile);
    const ExportLoad plain = LoadExport(folder.path() / "plain.xls", c.plain);
    EXPECT_EQ(hostile.document->task_list.size(), c.activities) << c.name;
    EXPECT_EQ(hostile.document->task_list.size(), plain.document->task_list.size()) << c.name;
    EXPECT_EQ(hostile.document->rsrc_list.size(), plain.document->rsrc_list.size()) << c.name;
    EXPECT_EQ(hostile.document->taskrsrc_list.size(), plain.document->taskrsrc_list.size()) << c.name;
    EXPECT_EQ(hostile.document->taskpred_list.size(), plain.document->taskpred_list.size()) << c.name;
    const long added_file_bytes = static_cast<long>(hostile.file_bytes) - static_cast<long>(plain.file_bytes);
    EXPECT_LT(hostile.peak_bytes, plain.peak_bytes + (256 << 10) + 8 * std::max(0L, added_file_bytes))
        << c.name << ": " << hostile.peak_bytes << " bytes at the peak, " << plain.peak_bytes << " for its twin";
  }
}

// Rows the file holds keep their place in the numbering and their links,
// wherever they stand; a row of blank cells is a row of the file, and an
// activity, as an empty row of text cells is.
TEST(XlsExportBoundsTest, RowsTheFileHoldsAreReadWhereverTheyStand) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  testing::TempFolder folder;
  std::vector<t::ExportSheet> sheets = t::ExportSheetsWithRowAt(40000);
  namespace b8 = platform::biff8;
  uint8_t* blank = t::AppendBiffRecord(sheets[1].records, b8::kBlank, 6);
  b8::WriteU16(blank, 7);  // row 7, column 0
  uint8_t* blanks = t::AppendBiffRecord(sheets[1].records, b8::kMulBlank, 10);
  b8::WriteU16(blanks, 9);      // row 9
  b8::WriteU16(blanks + 8, 1);  // columns 0 and 1
  const ExportLoad load = LoadExport(folder.path() / "rows.xls", sheets);
  const Document_xls& d = *load.document;
  ASSERT_EQ(d.task_list.size(), 3u);
  std::vector<uint32_t> ids;
  for (const auto& activity : d.task_list) ids.push_back(activity->task_id.value);
  EXPECT_EQ(ids, (std::vector<uint32_t>{6, 8, 39999}));
  const model::ActivityRecord& last = *d.task_list.back();
  EXPECT_EQ(std::wstring(last.task_code.text), L"LAST");
  EXPECT_TRUE(d.task_list.front()->task_code.is_null);
  ASSERT_EQ(d.rsrc_list.size(), 1u);
  EXPECT_EQ(d.rsrc_list[0]->rsrc_id.value, 39999u);
  ASSERT_EQ(d.taskrsrc_list.size(), 1u);
  EXPECT_EQ(d.taskrsrc_list[0]->activity, &last);
  ASSERT_EQ(d.taskpred_list.size(), 1u);
  EXPECT_EQ(d.taskpred_list[0]->predecessor, &last);
  // A user-field value for each data row of a user-field column.
  EXPECT_EQ(d.udfvalue_list.size(), 4u);
}


// A directory whose entries form one chain (libgsf's walk of it recursed once
// per entry: about 33,000 overflowed the stack) or whose streams all name
// one sector chain, or that holds far more entries than a workbook (libgsf
// lists them in a list it walks for each), is refused before libgsf reads
// it, with its reason; the reads cost no more than the file's size. A
// balanced directory of thousands of entries, and one stream named once, are
// read.
TEST(XlsExportBoundsTest, CompoundDirectoriesNoSoundWorkbookHasAreRefused) {
  testing::TempFolder folder;
  using Shape = t::DirectoryShape;
  const struct {
    const char* name;
    uint32_t entries;
    Shape shape;
    uint32_t stream_bytes;
    bool refused;
  } cases[] = {
      {"100,000 right siblings in a chain", 100000, Shape::kRightChain, 0, true},
      {"100,000 left siblings in a chain", 100000, Shape::kLeftChain, 0, true},
      {"100,000 storages each in the one before", 100000, Shape::kChildChain, 0, true},
      {"1,024 streams naming one 64 KB chain", 1024, Shape::kBalanced, 64 << 10, true},
      {"100,000 siblings in a balanced tree", 100000, Shape::kBalanced, 0, true},
      {"2,000 siblings in a balanced tree", 2000, Shape::kBalanced, 0, false},
      {"one stream of 64 KB", 1, Shape::kBalanced, 64 << 10, false},
      {"20 storages nested", 20, Shape::kChildChain, 0, false},
  };
  for (const auto& c : cases) {
    const std::string file = t::HostileCompoundFile(c.entries, c.shape, c.stream_bytes);
    ASSERT_FALSE(file.empty()) << c.name;
    const auto path = folder.path() / "directory.xls";
    std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    platform::CompoundFile::OpenError error = platform::CompoundFile::OpenError::kNone;
    const t::AllocationCounter counter;
    const auto compound = platform::CompoundFile::OpenReadOnly(path, &error);
    EXPECT_LT(counter.Bytes(), static_cast<long>(2 * file.size() + (64 << 10))) << c.name;
    if (c.refused) {
      EXPECT_EQ(compound, nullptr) << c.name;
      EXPECT_EQ(error, platform::CompoundFile::OpenError::kUnsoundDirectory) << c.name;
      XlsWorkbook workbook;
      EXPECT_EQ(workbook.Open(path.string()), XlsOpenResult::kUnsoundDirectory) << c.name;
    } else {
      EXPECT_NE(compound, nullptr) << c.name;
    }
  }
  EXPECT_NE(DescribeXlsOpenResult(XlsOpenResult::kUnsoundDirectory).find("directory"), std::string::npos);
}

}  // namespace
}  // namespace primavera::document
