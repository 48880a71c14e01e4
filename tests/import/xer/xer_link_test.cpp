#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <utility>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

// Two projects' worth of rows: WBS 10 and 11 without parents in the file,
// activity 100 resource dependent, 101 task dependent, 102 in no project.
const char* const kLinkedFile =
    "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
    "%T\tCALENDAR\n%F\tclndr_id\tclndr_name\n%R\t1\tActivity days\n%R\t2\tResource days\n"
    "%T\tPROJECT\n%F\tproj_id\tclndr_id\n%R\t5\t1\n"
    "%T\tPROJWBS\n%F\twbs_id\tproj_id\tparent_wbs_id\n%R\t10\t5\t99\n%R\t11\t5\t98\n%R\t12\t5\t12\n"
    "%T\tRSRC\n%F\trsrc_id\tclndr_id\n%R\t7\t2\n"
    "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\n"
    "%R\t100\t5\t10\t1\tTT_Rsrc\n%R\t101\t5\t11\t1\tTT_Task\n%R\t102\t6\t11\t1\tTT_Task\n"
    "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tcurv_id\n"
    "%R\t1000\t100\t5\t7\t9\n%R\t1001\t101\t5\t7\t\n%R\t1002\t555\t5\t7\t\n%R\t1003\t102\t5\t7\t\n"
    "%T\tTASKPRED\n%F\ttask_pred_id\ttask_id\tpred_task_id\n%R\t1\t777\t100\n%R\t2\t101\t100\n"
    "%E\n";

class XerLink : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    doc_.LoadFromBytes(kLinkedFile);
    // The tests and Activity() dereference these records: they must be there.
    for (uint32_t id : {100u, 101u, 102u}) ASSERT_NE(doc_.FindActivityById(id), nullptr) << id;
    for (uint32_t id : {1000u, 1001u}) ASSERT_NE(doc_.FindAssignmentById(id), nullptr) << id;
    ASSERT_NE(doc_.FindResourceById(7), nullptr);
    ASSERT_NE(doc_.FindProjectById(5), nullptr);
    for (uint32_t id : {11u, 12u}) ASSERT_NE(doc_.FindWBSById(id), nullptr) << id;
  }
  model::ActivityRecord& Activity(uint32_t id) { return *doc_.FindActivityById(id); }
  ScopedDisplaySettings settings_;
  Document_xer doc_{nullptr};
};

TEST_F(XerLink, AssignmentsWithoutTheirActivityAreDroppedBeforeAnythingLinksToThem) {
  ASSERT_EQ(doc_.taskrsrc_list.size(), 2u);  // 555 is unknown, 102 is in another project
  EXPECT_EQ(doc_.FindAssignmentById(1002), nullptr);
  EXPECT_EQ(doc_.FindResourceById(7)->assignments.size(), 2u);
}

// Orphans between kept rows: the kept ones stay in file order, each linked to
// its activity and found by its id.
TEST(XerLinkOrphans, KeptAssignmentsKeepTheirOrderActivityAndId) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromBytes(
      "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
      "%T\tPROJECT\n%F\tproj_id\n%R\t5\n"
      "%T\tTASK\n%F\ttask_id\tproj_id\n%R\t100\t5\n%R\t101\t5\n"
      "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\n"
      "%R\t1\t555\t5\n%R\t2\t101\t5\n%R\t3\t100\t6\n%R\t4\t100\t5\n%R\t5\t556\t5\n%R\t6\t101\t5\n"
      "%E\n"));
  const std::pair<uint32_t, uint32_t> kept[] = {{2, 101}, {4, 100}, {6, 101}};
  ASSERT_EQ(doc.taskrsrc_list.size(), std::size(kept));
  for (size_t k = 0; k < std::size(kept); ++k) {
    const model::AssignmentRecord& assignment = *doc.taskrsrc_list[k];
    EXPECT_EQ(assignment.taskrsrc_id.value, kept[k].first);
    EXPECT_EQ(assignment.activity, doc.FindActivityById(kept[k].second));
    EXPECT_EQ(doc.FindAssignmentById(kept[k].first), &assignment);
  }
  for (const uint32_t dropped : {1u, 3u, 5u}) EXPECT_EQ(doc.FindAssignmentById(dropped), nullptr);
  EXPECT_EQ(doc.FindActivityById(101)->assignments.size(), 2u);
}

TEST_F(XerLink, AssignmentCalendarsFollowTheActivityTypeAndCurve9IsManual) {
  const model::AssignmentRecord& dependent = *doc_.FindAssignmentById(1000);
  const model::AssignmentRecord& task = *doc_.FindAssignmentById(1001);
  EXPECT_EQ(dependent.calendar, doc_.FindCalendarById(2));  // keeps the resource's
  EXPECT_EQ(task.calendar, doc_.FindCalendarById(1));       // takes the activity's
  EXPECT_TRUE(dependent.manual_curve);
  EXPECT_FALSE(task.manual_curve);
  EXPECT_EQ(Activity(100).assignments.size(), 1u);
}

TEST_F(XerLink, RelationshipsLinkWhicheverEndIsInTheFile) {
  const model::ActivityRecord& first = Activity(100);
  EXPECT_EQ(first.successors.size(), 2u);
  EXPECT_TRUE(first.predecessors.empty());
  ASSERT_FALSE(doc_.taskpred_list.empty());
  EXPECT_EQ(doc_.taskpred_list[0]->successor, nullptr);
  EXPECT_EQ(Activity(101).predecessors.size(), 1u);
}

TEST_F(XerLink, ProjectsWBSAndActivitiesLink) {
  const model::Project& project = *doc_.FindProjectById(5);
  EXPECT_EQ(project.wbs_elements.size(), 3u);
  EXPECT_EQ(project.root_wbs, doc_.FindWBSById(11));  // the last element without a parent in the file
  EXPECT_EQ(project.default_calendar, doc_.FindCalendarById(1));
  EXPECT_EQ(doc_.FindWBSById(12)->parent, nullptr);   // its own parent is refused
  EXPECT_EQ(Activity(102).project, nullptr);           // no such project, but still in its WBS
  EXPECT_EQ(Activity(102).wbs, doc_.FindWBSById(11));
  EXPECT_EQ(doc_.FindWBSById(11)->activities.size(), 2u);
  EXPECT_EQ(project.activities.size(), 2u);
}

}  // namespace
}  // namespace primavera::document
