// Tables big enough to be read in chunks side by side: the records must come
// out complete and in file order, whether the file is mapped or in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "import/xer/document_xer.h"
#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

constexpr int kRelationships = 3 * 8192 + 17;
constexpr int kActivities = 2 * 8192 + 3;

std::string BigXer() {
  std::string text = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n";
  text += "%T\tTASK\n%F\ttask_id\tproj_id\ttask_code\ttask_name\ttarget_start_date\n";
  for (int k = 0; k < kActivities; ++k)
    text += "%R\t" + std::to_string(1000 + k) + "\t1\tA" + std::to_string(k) + "\tName \"\"" + std::to_string(k) +
            "\"\"\t2024-01-" + std::to_string(1 + k % 28) + " 08:00\n";
  text += "%T\tTASKPRED\n%F\ttask_pred_id\ttask_id\tpred_task_id\tlag_hr_cnt\n";
  for (int k = 0; k < kRelationships; ++k)
    text += "%R\t" + std::to_string(k + 1) + "\t" + std::to_string(1000 + k % kActivities) + "\t" +
            std::to_string(1000 + (k + 1) % kActivities) + "\t" + std::to_string(k % 7) + "\n";
  return text + "%E\n";
}

void ExpectEveryRowInOrder(const Document& doc) {
  ASSERT_EQ(doc.task_list.size(), size_t{kActivities});
  for (int k = 0; k < kActivities; ++k) {
    const model::ActivityRecord& a = *doc.task_list[k];
    ASSERT_EQ(a.task_id.value, uint32_t(1000 + k)) << k;
    ASSERT_EQ(a.load_index.value, k);
    ASSERT_EQ(a.task_code.text, L"A" + std::to_wstring(k));
    ASSERT_EQ(a.task_name.text, L"Name \"" + std::to_wstring(k) + L"\"");
    ASSERT_EQ(a.target_start_date.seconds, s_date("2024-01-" + std::to_string(1 + k % 28) + " 08:00", s_date::kXerForm).seconds);
  }
  ASSERT_EQ(doc.taskpred_list.size(), size_t{kRelationships});
  for (int k = 0; k < kRelationships; ++k) {
    const model::RelationshipRecord& r = *doc.taskpred_list[k];
    ASSERT_EQ(r.task_pred_id.value, uint32_t(k + 1)) << k;
    ASSERT_EQ(r.pred_task_id.value, uint32_t(1000 + (k + 1) % kActivities));
    ASSERT_DOUBLE_EQ(r.lag_hr_cnt.value, k % 7);
  }
}

TEST(XerBigTables, ChunkedRowsKeepFileOrderFromAMappedFile) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  testing::TempFolder folder;
  const auto path = folder.path() / "big.xer";
  std::ofstream(path, std::ios::binary) << BigXer();
  Document_xer doc(nullptr);
  ASSERT_TRUE(xer_parser().load(doc, path).loaded());
  ExpectEveryRowInOrder(doc);
}

TEST(XerBigTables, ChunkedRowsKeepFileOrderFromMemory) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  Document_xer doc(nullptr);
  ASSERT_TRUE(xer_parser().load_bytes(doc, BigXer()).loaded());
  ExpectEveryRowInOrder(doc);
}

}  // namespace
}  // namespace primavera::document
