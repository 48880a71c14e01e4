/*
 * Checks how WBS, project and relationship rows of an XER file become records. Three tests load
 * short tables written in the code and look at single cells: empty ones, filled ones and columns
 * that are absent. The last test loads the sample files and compares the records with the same
 * cells as read by Rows, a small separate reader, so a mistake in the importer is not repeated in
 * the expected values. Both sides are matched by row position, so the records must keep the order
 * of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

namespace fs = std::filesystem;

// A std::string rather than a literal, so that the table text can be joined to it with a plus
// sign. It ends with a line break, which the first %T line after it needs.
const std::string kHeader = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n";

// Holds no document, unlike the fixtures for other tables: each test creates its own and runs the
// full load on it. The display settings member lives as long as the test does.
class XerRecords : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

TEST_F(XerRecords, EmptyWBSCellsFollowTheirColumnRules) {
  Document_xer doc(nullptr);
  // In the literal, "\test_wt" is a tab followed by est_wt. The second PROJWBS block has its own
  // %F line with one column, so its row is read with that list and not with the longer one before
  // it.
  doc.LoadFromBytes(kHeader +
                    "%T\tPROJWBS\n"
                    "%F\twbs_id\tseq_num\test_wt\torig_cost\tindep_remain_total_cost\tev_user_pct\t"
                    "ev_etc_user_value\tann_dscnt_rate_pct\tanticip_start_date\tindep_remain_work_qty\tstatus_code\t"
                    "proj_node_flag\n"
                    "%R\t7\t\t\t\t\t\t\t\t\t\t\t\n"
                    "%R\t8\t3\t1.5\t100.25\t7\t40\t2\t12\t2024-02-01 08:00\t16\tWS_Open\tN\n"
                    "%T\tPROJWBS\n%F\twbs_id\n%R\t9\n");
  ASSERT_EQ(doc.projwbs_list.size(), 3u);
  const model::WBSRecord& empty = *doc.projwbs_list[0];
  EXPECT_TRUE(empty.seq_num.is_null && empty.seq_num.is_blank);
  EXPECT_TRUE(empty.est_wt.is_null && empty.est_wt.is_blank);
  EXPECT_TRUE(empty.ev_etc_user_value.is_null && empty.ev_etc_user_value.is_blank);
  // Money reads an empty cell as a plain 0, neither null nor blank, while the weight and the user
  // value above are both.
  EXPECT_FALSE(empty.orig_cost.is_null || empty.orig_cost.is_blank);
  EXPECT_DOUBLE_EQ(empty.orig_cost.value, 0);
  EXPECT_FALSE(empty.indep_remain_total_cost.is_null || empty.indep_remain_total_cost.is_blank);
  EXPECT_FALSE(empty.ev_user_pct.is_null);
  EXPECT_TRUE(empty.anticip_start_date.is_null);
  // An empty work quantity is tested for being blank; the filled row below must be neither null
  // nor blank.
  EXPECT_TRUE(empty.indep_remain_work_qty.is_blank);
  EXPECT_TRUE(empty.ann_dscnt_rate_pct.is_null);

  const model::WBSRecord& full = *doc.projwbs_list[1];
  EXPECT_EQ(full.seq_num.value, 3);
  EXPECT_DOUBLE_EQ(full.est_wt.value, 1.5);
  EXPECT_DOUBLE_EQ(full.orig_cost.value, 100.25);
  EXPECT_DOUBLE_EQ(full.ev_user_pct.value, 40);
  EXPECT_TRUE(full.ann_dscnt_rate_pct.is_null);  // the cell is never stored
  EXPECT_EQ(full.anticip_start_date.seconds, s_date(2024, 2, 1, 8, 0).seconds);
  EXPECT_DOUBLE_EQ(full.indep_remain_work_qty.value, 16);
  EXPECT_FALSE(full.indep_remain_work_qty.is_null || full.indep_remain_work_qty.is_blank);
  EXPECT_FALSE(full.status_code.is_null);
  EXPECT_NE(full.status_code.code, 5);
  EXPECT_FALSE(full.proj_node_flag.value);

  // Without the column the field keeps its default.
  const model::WBSRecord& bare = *doc.projwbs_list[2];
  // The default is 1 and not null, whereas an empty cell in the first row made the same field
  // null. A missing column therefore must not be handled as an empty cell.
  EXPECT_EQ(bare.seq_num.value, 1);
  EXPECT_FALSE(bare.seq_num.is_null);
  // The index runs on across the two PROJWBS blocks, so the only row of the second block is number
  // 2.
  EXPECT_EQ(bare.load_index.value, 2);
}

// The first four cells of the row are empty and the rest are filled, so empty and filled columns
// are checked on one record.
TEST_F(XerRecords, EmptyProjectCellsFollowTheirColumnRules) {
  Document_xer doc(nullptr);
  doc.LoadFromBytes(kHeader +
                    "%T\tPROJECT\n"
                    "%F\tproj_id\tfy_start_month_num\tcritical_drtn_hr_cnt\tdef_cost_per_qty\tlast_tasksum_date\t"
                    "sum_data_date\tproj_short_name\tdef_rate_type\tadd_act_remain_flag\tplan_start_date\n"
                    "%R\t\t\t\t\t2024-01-05 08:00\t2024-01-05 08:00\tPRJ-1\tCOST_PER_QTY\tY\t2024-01-08 08:00\n");
  ASSERT_EQ(doc.project_list.size(), 1u);
  const model::Project& p = *doc.project_list[0];
  EXPECT_EQ(p.proj_id.value, 0u);
  EXPECT_FALSE(p.proj_id.is_null);
  EXPECT_TRUE(p.fy_start_month_num.is_null && p.fy_start_month_num.is_blank);
  // An empty duration is 0 hours and not null, in contrast to the month number before it and the
  // price after it.
  EXPECT_FALSE(p.critical_drtn_hr_cnt.is_null);
  EXPECT_DOUBLE_EQ(p.critical_drtn_hr_cnt.value, 0);
  EXPECT_TRUE(p.def_cost_per_qty.is_null && p.def_cost_per_qty.is_blank);
  // The cells of this date and of sum_data_date are filled in, yet both fields stay null: the two
  // columns are not taken over. plan_start_date, further down, is.
  EXPECT_TRUE(p.last_tasksum_date.is_null);
  EXPECT_TRUE(p.sum_data_date.is_null);
  EXPECT_EQ(p.proj_short_name.text, L"PRJ-1");
  EXPECT_FALSE(p.def_rate_type.is_null);
  EXPECT_EQ(p.def_rate_type.code, 0);
  EXPECT_TRUE(p.add_act_remain_flag.value);
  EXPECT_FALSE(p.add_act_remain_flag.is_null);
  EXPECT_EQ(p.plan_start_date.seconds, s_date(2024, 1, 8, 8, 0).seconds);
  EXPECT_FALSE(p.IsBaselineProject());
}

// The two rows differ in type and in lag: one lag cell is empty and the other is negative, and the
// minus sign has to survive.
TEST_F(XerRecords, RelationshipRowsKeepTypeLagAndExportedDates) {
  Document_xer doc(nullptr);
  doc.LoadFromBytes(kHeader +
                    "%T\tTASKPRED\n"
                    "%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\t"
                    "float_path\taref\tarls\n"
                    "%R\t1\t20\t10\t5\t6\tPR_SS\t\t\t2024-01-09 17:00\t\n"
                    "%R\t2\t21\t11\t5\t5\tPR_FF\t-4\t\t\t\n");
  ASSERT_EQ(doc.taskpred_list.size(), 2u);
  const model::RelationshipRecord& r = *doc.taskpred_list[0];
  EXPECT_EQ(r.task_id.value, 20u);
  EXPECT_EQ(r.pred_task_id.value, 10u);
  EXPECT_EQ(r.pred_proj_id.value, 6u);
  EXPECT_EQ(r.pred_type.code, model::RelationshipRecord::kStartToStart);
  EXPECT_FALSE(r.lag_hr_cnt.is_null);  // an empty lag is 0 hours
  EXPECT_DOUBLE_EQ(r.lag_hr_cnt.value, 0);
  // The date comes from the row's own cell, while the empty arls cell next to it gives null.
  EXPECT_EQ(r.aref.seconds, s_date(2024, 1, 9, 17, 0).seconds);
  EXPECT_TRUE(r.arls.is_null);
  EXPECT_EQ(doc.taskpred_list[1]->pred_type.code, model::RelationshipRecord::kFinishToFinish);
  EXPECT_DOUBLE_EQ(doc.taskpred_list[1]->lag_hr_cnt.value, -4);
}

// The cells of one table's rows by column name, read apart from the reader.
std::vector<std::map<std::string, std::string>> Rows(const fs::path& path, const std::string& wanted) {
  // Opened in binary mode so that the bytes arrive unchanged on every platform; the carriage
  // return is removed by hand below.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::string> names;
  std::string line, table;
  auto split = [](const std::string& text) {
    std::vector<std::string> cells;
    std::stringstream stream(text);
    for (std::string cell; std::getline(stream, cell, '\t');) cells.push_back(cell);
    // std::getline yields nothing after a final tab, so the last empty cell is added here. For "7"
    // followed by two tabs the loop gives "7" and an empty cell, and this line adds the third.
    if (!text.empty() && text.back() == '\t') cells.emplace_back();
    return cells;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("%T\t", 0) == 0) table = line.substr(3);
    // Lines of other tables are skipped before their %F is looked at, so names holds only columns
    // of the wanted table.
    if (table != wanted) continue;
    // Replaces the earlier list, so a table that appears twice is read with the columns of its
    // latest header.
    if (line.rfind("%F\t", 0) == 0) names = split(line.substr(3));
    if (line.rfind("%R\t", 0) == 0) {
      const auto cells = split(line.substr(3));
      std::map<std::string, std::string> row;
      // Stops at the shorter of the two lists. A column that a short row does not reach is missing
      // from the map, and at() throws for it later.
      for (size_t k = 0; k < names.size() && k < cells.size(); ++k) row[names[k]] = cells[k];
      rows.push_back(row);
    }
  }
  return rows;
}

// Applies the importer's rule that an empty id is 0. The check is needed because std::stoul throws
// on an empty string.
uint32_t IdOf(const std::string& cell) { return cell.empty() ? 0u : static_cast<uint32_t>(std::stoul(cell)); }

TEST_F(XerRecords, SamplesFillTheColumnsTheyCarry) {
  // Counted so that the last line can tell a real pass from a loop that found no files.
  int files = 0;
  for (const fs::path& path : testing::XerSampleFiles()) {
    ++files;
    // Adds the file name to failure messages in this pass; otherwise they would not say which
    // sample was meant.
    SCOPED_TRACE(path.filename().string());
    Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring()));

    const auto projects = Rows(path, "PROJECT");
    // The sizes must agree before the loop, because one index is used for both lists. An assertion
    // that fails here ends the whole test, the remaining samples included.
    ASSERT_EQ(projects.size(), doc.project_list.size());
    for (size_t k = 0; k < projects.size(); ++k) {
      const model::Project& p = *doc.project_list[k];
      EXPECT_EQ(p.proj_id.value, IdOf(projects[k].at("proj_id")));
      EXPECT_EQ(p.clndr_id.value, IdOf(projects[k].at("clndr_id")));
      EXPECT_EQ(p.proj_short_name.is_null, projects[k].at("proj_short_name").empty());
      EXPECT_EQ(p.last_recalc_date.is_null, projects[k].at("last_recalc_date").empty());
      // Only the lengths are compared: the cell is a byte string and the field a wide one.
      EXPECT_EQ(p.def_task_type.text.size(), projects[k].at("def_task_type").size());
      EXPECT_EQ(p.batch_sum_flag.value, projects[k].at("batch_sum_flag") == "Y");
    }

    const auto elements = Rows(path, "PROJWBS");
    ASSERT_EQ(elements.size(), doc.projwbs_list.size());
    for (size_t k = 0; k < elements.size(); ++k) {
      const model::WBSRecord& w = *doc.projwbs_list[k];
      const auto& row = elements[k];
      EXPECT_EQ(w.wbs_id.value, IdOf(row.at("wbs_id")));
      EXPECT_EQ(w.parent_wbs_id.value, IdOf(row.at("parent_wbs_id")));
      EXPECT_EQ(w.seq_num.is_null, row.at("seq_num").empty());
      EXPECT_EQ(w.wbs_short_name.is_null, row.at("wbs_short_name").empty());
      EXPECT_EQ(w.proj_node_flag.value, row.at("proj_node_flag") == "Y");
      // GUIDs keep one character per byte, so the two lengths must match.
      EXPECT_EQ(w.guid.text.size(), row.at("guid").size());
      // Holds for rows with an empty cost cell too, since that reads as 0.
      EXPECT_FALSE(w.orig_cost.is_null);
    }

    const auto links = Rows(path, "TASKPRED");
    ASSERT_EQ(links.size(), doc.taskpred_list.size());
    for (size_t k = 0; k < links.size(); ++k) {
      const model::RelationshipRecord& r = *doc.taskpred_list[k];
      EXPECT_EQ(r.task_id.value, IdOf(links[k].at("task_id")));
      EXPECT_EQ(r.pred_task_id.value, IdOf(links[k].at("pred_task_id")));
      EXPECT_EQ(r.pred_type.is_null, false);
      // An empty lag is expected to be 0, and the test for it comes first because std::stod throws
      // on an empty string.
      EXPECT_NEAR(r.lag_hr_cnt.value, links[k].at("lag_hr_cnt").empty() ? 0 : std::stod(links[k].at("lag_hr_cnt")),
                  1e-9);
      EXPECT_EQ(r.aref.is_null, links[k].at("aref").empty());
    }
  }
  // Without the shared samples at least two files must still be found, and with them at least
  // nine.
  EXPECT_GE(files, testing::SharedSamplesPresent() ? 9 : 2);
}

}  // namespace
}  // namespace primavera::document
