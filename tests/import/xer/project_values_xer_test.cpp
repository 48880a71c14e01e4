// Project and WBS field values of the real sample exports, checked against
// the files read by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "import/xer/document_xer.h"
#include "model/calendar_record.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::model {
namespace {

// The first sample read by hand: project 368 "TAKT", its root element 3680
// and five level elements of five activities each, all not started and on
// the calendar "Standard 5 Day Workweek"; one activity of level 1 has 48
// budgeted labor units.
class SampleValues : public ::testing::Test {
 protected:
  void SetUp() override {
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    testing::UseEnglishTexts();
    ASSERT_TRUE(doc_.LoadFromPath((testing::SamplesFolder() / "xer" / "sample-8.2.xer").wstring()));
    ASSERT_EQ(doc_.project_list.size(), 1u);
    project_ = doc_.project_list.front().get();
  }

  ScopedDisplaySettings settings_;
  document::Document_xer doc_{nullptr};
  Project* project_ = nullptr;
};

TEST_F(SampleValues, ProjectAndWBSValuesMatchTheFile) {
  EXPECT_EQ(project_->GetFieldValue(384)->to_text(), L"TAKT");
  EXPECT_EQ(project_->GetFieldValue(386)->to_text(), L"TAKT Building Example");
  EXPECT_EQ(project_->GetFieldValue(402)->as_int(), 25);
  EXPECT_EQ(project_->GetFieldValue(398)->as_int(), 25);
  EXPECT_EQ(project_->GetFieldValue(396)->as_int(), 0);
  EXPECT_DOUBLE_EQ(project_->GetFieldValue(426)->as_double(), 48);
  EXPECT_TRUE(project_->GetFieldValue(313)->is_null);
  EXPECT_TRUE(project_->GetFieldValue(418)->is_null);
  EXPECT_EQ(project_->GetFieldValue(332)->as_time(), s_date(2021, 11, 30).seconds);

  WBSRecord* level1 = doc_.FindWBSById(4081);
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->GetFieldValue(433)->to_text(), L"TAKT.L1");
  EXPECT_EQ(level1->GetFieldValue(537)->to_text(), L"L1");
  EXPECT_EQ(level1->GetFieldValue(574)->to_text(), L"Level 1");
  EXPECT_EQ(level1->GetFieldValue(560)->to_text(), L"TAKT");
  EXPECT_EQ(level1->GetFieldValue(436)->as_int(), 5);
  EXPECT_EQ(level1->GetFieldValue(541)->as_int(), 5);
  EXPECT_EQ(level1->GetFieldValue(492)->as_time(), s_date(2021, 11, 30, 8, 0).seconds);
  EXPECT_EQ(level1->GetFieldValue(491)->as_time(), s_date(2022, 1, 12, 17, 0).seconds);
  EXPECT_DOUBLE_EQ(level1->GetFieldValue(567)->as_double(), 48);
  EXPECT_DOUBLE_EQ(doc_.FindWBSById(4082)->GetFieldValue(567)->as_double(), 0);
  ASSERT_NE(level1->calendar, nullptr);
  EXPECT_EQ(level1->calendar->clndr_name.text, L"Standard 5 Day Workweek");

  WBSRecord* root = doc_.FindWBSById(3680);
  ASSERT_EQ(project_->root_wbs, root);
  EXPECT_EQ(root->node_type.code, 2);
  EXPECT_EQ(level1->node_type.code, 1);
  EXPECT_EQ(root->GetFieldValue(436)->as_int(), 0);
  EXPECT_EQ(root->RollUpEarliestDate(492)->as_time(), s_date(2021, 11, 30, 8, 0).seconds);
  EXPECT_EQ(root->RollUpDate(491)->as_time(), s_date(2022, 2, 21, 17, 0).seconds);
}

// A project whose elements lie in more than one tree (B's element 21 sits
// under A's root) and one without elements are derived too, after the trees
// they read: A's roll-ups take in element 21, B's labor units its own two
// elements, and every project gets its node type and percents.
TEST(ProjectsAcrossTrees, AreDerivedFromTheFinishedTrees) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  const std::string file =
      "ERMHDR\t20.12\t2024-01-05\tProject\tu\tUser\tdb\tPM\tUSD\n"
      "%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t2\tB\n%R\t1\tA\n%R\t3\tC\n"
      "%T\tPROJWBS\n%F\twbs_id\tproj_id\twbs_short_name\tparent_wbs_id\n"
      "%R\t20\t2\tB\t\n%R\t21\t2\tB1\t10\n%R\t10\t1\tA\t\n%R\t11\t1\tA1\t10\n"
      "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\ttask_code\tact_work_qty\tremain_work_qty\ttarget_work_qty\n"
      "%R\t1\t1\t11\tA-1\t2\t6\t8\n%R\t2\t2\t21\tB-1\t4\t12\t16\n%R\t3\t2\t20\tB-2\t1\t1\t32\n";
  document::Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromBytes(file));
  ASSERT_EQ(doc.project_list.size(), 3u);
  const Project& b = *doc.project_list[0];
  const Project& a = *doc.project_list[1];
  const Project& c = *doc.project_list[2];
  for (const Project* p : {&a, &b, &c}) {
    EXPECT_FALSE(p->node_type.is_null) << p->proj_short_name.text;
    EXPECT_FALSE(p->target_work_qty.is_null) << p->proj_short_name.text;
  }
  EXPECT_DOUBLE_EQ(a.act_work_qty.value, 2 + 4);
  EXPECT_DOUBLE_EQ(a.total_work_qty.value, 8 + 16);
  EXPECT_NEAR(a.effort_complete_pct.value, 25, 1e-9);
  EXPECT_DOUBLE_EQ(b.target_work_qty.value, 16 + 32);
  EXPECT_DOUBLE_EQ(b.act_work_qty.value, 1);
  EXPECT_NEAR(b.effort_complete_pct.value, 50, 1e-9);
  EXPECT_EQ(c.root_wbs, nullptr);
  EXPECT_DOUBLE_EQ(c.target_work_qty.value, 0);
}

TEST(SampleFiles, EveryFieldIdAnswersAndTheRootTotalsAreTheProjects) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  for (const auto& path : testing::XerSampleFiles()) {
    const std::string file = path.filename().string();
    document::Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring())) << file;
    for (const auto& e : doc.projwbs_list)
      for (uint32_t id = 400; id <= 600; ++id) {
        ASSERT_NE(e->GetFieldValue(id), nullptr) << file << " " << id;
        (void)e->GetFieldValue(id)->to_text();
      }
    for (const auto& p : doc.project_list) {
      for (uint32_t id = 260; id <= 440; ++id) {
        ASSERT_NE(p->GetFieldValue(id), nullptr) << file << " " << id;
        (void)p->GetFieldValue(id)->to_text();
      }
      if (p->root_wbs == nullptr) continue;
      EXPECT_EQ(static_cast<size_t>(p->GetFieldValue(402)->as_int()), p->activities.size()) << file;
      EXPECT_NEAR(p->GetFieldValue(426)->as_double(), p->root_wbs->RollUpTotal(567), 1e-6) << file;
    }
  }
}

}  // namespace
}  // namespace primavera::model
