// The baseline projects a P6 XML file holds: listed by the project they were
// taken from, read again from the file into a slot, compared as a baseline
// file of the same schedule would be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/builtin_fields.h"
#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"

namespace primavera::document {
namespace {

std::string Activity(const char* id, int object_id, int project, const char* start, const char* finish) {
  return std::string("<Activity><ObjectId>") + std::to_string(object_id) + "</ObjectId><ProjectObjectId>" +
         std::to_string(project) + "</ProjectObjectId><WBSObjectId>" + std::to_string(project * 10) +
         "</WBSObjectId><Id>" + id + "</Id><CalendarObjectId>5</CalendarObjectId><Status>Not Started</Status>"
         "<PlannedStartDate>" + start + "</PlannedStartDate><PlannedFinishDate>" + finish +
         "</PlannedFinishDate><StartDate>" + start + "</StartDate><FinishDate>" + finish +
         "</FinishDate><RemainingEarlyStartDate>" + start + "</RemainingEarlyStartDate>"
         "<RemainingEarlyFinishDate>" + finish + "</RemainingEarlyFinishDate>"
         "<PlannedDuration>16</PlannedDuration><RemainingDuration>16</RemainingDuration>"
         "<PlannedLaborUnits>16</PlannedLaborUnits><RemainingLaborUnits>16</RemainingLaborUnits></Activity>";
}

std::string ProjectBody(int object_id, const char* id, const char* start, const char* finish) {
  return std::string("<ObjectId>") + std::to_string(object_id) + "</ObjectId><Id>" + id + "</Id><Name>" + id +
         "</Name><WBSObjectId>" + std::to_string(object_id * 10) +
         "</WBSObjectId><DataDate>2021-03-01T08:00:00</DataDate>"
         "<ActivityNote><ObjectId>1</ObjectId><ActivityObjectId>1</ActivityObjectId><Note>n</Note></ActivityNote>" +
         Activity("A1", object_id * 100 + 1, object_id, start, finish) +
         Activity("A2", object_id * 100 + 2, object_id, "2021-03-10T08:00:00", "2021-03-11T17:00:00");
}

const std::string kCalendar = "<Calendar><ObjectId>5</ObjectId><StandardWorkWeek/></Calendar>";

std::string WithBaselines() {
  return "<APIBusinessObjects>" + kCalendar +
         "<BaselineProject>" + ProjectBody(9, "Early", "2021-03-01T08:00:00", "2021-03-02T17:00:00") +
         "<OriginalProjectObjectId>1</OriginalProjectObjectId></BaselineProject>"
         "<Project>" + ProjectBody(1, "Plant", "2021-03-03T08:00:00", "2021-03-04T17:00:00") + "</Project>"
         "<BaselineProject>" + ProjectBody(7, "BL1", "2021-03-02T08:00:00", "2021-03-03T17:00:00") +
         "<OriginalProjectObjectId>1</OriginalProjectObjectId></BaselineProject>"
         "<BaselineProject>" + ProjectBody(8, "BL1", "2021-02-01T08:00:00", "2021-02-02T17:00:00") +
         "<OriginalProjectObjectId>01</OriginalProjectObjectId></BaselineProject>"
         "</APIBusinessObjects>";
}

class BaselineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    path = folder.path() / "plant.xml";
    std::ofstream(path, std::ios::binary) << WithBaselines();
    ASSERT_TRUE(document.LoadFromPath(path.wstring())) << document.load_error();
  }

  testing::TempFolder folder;
  std::filesystem::path path;
  Document_xml document{nullptr};
  BaselineSlots slots;
};

TEST_F(BaselineTest, BaselineProjectsAreListedByTheirProject) {
  // Only the project is read; a baseline listed before its project counts
  // too; a source id written "01" names no project.
  ASSERT_EQ(document.project_list.size(), 1u);
  ASSERT_EQ(document.task_list.size(), 2u);
  EXPECT_EQ(document.GetBaselineProjectNames(1), (std::vector<std::wstring>{L"Early", L"BL1"}));
  EXPECT_TRUE(document.GetBaselineProjectNames(2).empty());
}

TEST_F(BaselineTest, AssignedBaselineCompareLikeTheSameScheduleAsABaselineFile) {
  const size_t memos = document.taskmemo_list.size();
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(slots, ProjectBaseline, 1, L"BL1", reason)) << reason;
  EXPECT_FALSE(slots.IsEmpty(ProjectBaseline));
  // Nothing of the baseline enters the document.
  EXPECT_EQ(document.task_list.size(), 2u);
  EXPECT_EQ(document.taskmemo_list.size(), memos);
  const model::ActivityRecord& a1 = *document.task_list[0];
  EXPECT_EQ(a1.project_baseline->base_start_date.seconds, s_date(2021, 3, 2, 8, 0).seconds);

  // The same baseline given as a file of its own.
  const std::filesystem::path own = folder.path() / "bl1.xml";
  std::ofstream(own, std::ios::binary) << "<APIBusinessObjects>" + kCalendar + "<Project>" +
                                              ProjectBody(7, "BL1", "2021-03-02T08:00:00", "2021-03-03T17:00:00") +
                                              "</Project></APIBusinessObjects>";
  Document_xml twin(nullptr);
  ASSERT_TRUE(twin.LoadFromPath(path.wstring()));
  auto baseline = std::make_unique<Document_xml>(nullptr);
  ASSERT_TRUE(baseline->LoadFromPath(own.wstring()));
  BaselineSlots twin_slots;
  twin_slots.Assign(twin, ProjectBaseline, std::make_unique<BaselineDocument>(std::move(baseline), own.wstring()));
  for (size_t r = 0; r < document.task_list.size(); ++r)
    for (const BuiltinFieldRow& row : BuiltinFieldRows(CatalogTable::kActivity)) {
      const auto id = static_cast<uint32_t>(row.field_id);
      EXPECT_EQ(document.task_list[r]->GetFieldValue(id)->to_text(), twin.task_list[r]->GetFieldValue(id)->to_text())
          << "activity " << r << " field " << row.field_id;
    }
}

TEST_F(BaselineTest, UnreadableBaselinesAreRefusedAndLeaveTheSlot) {
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(slots, PrimaryBaseline, 1, L"BL1", reason)) << reason;
  EXPECT_FALSE(document.AssignBaselineProject(slots, PrimaryBaseline, 1, L"missing", reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(document.AssignBaselineProject(slots, PrimaryBaseline, 2, L"BL1", reason));
  EXPECT_FALSE(slots.IsEmpty(PrimaryBaseline));
  // The file changed since it was opened.
  std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
  reason.clear();
  EXPECT_FALSE(document.AssignBaselineProject(slots, PrimaryBaseline, 1, L"BL1", reason));
  EXPECT_NE(reason.find("changed"), std::string::npos) << reason;
  std::filesystem::remove(path);
  EXPECT_FALSE(document.AssignBaselineProject(slots, PrimaryBaseline, 1, L"BL1", reason));
  EXPECT_FALSE(slots.IsEmpty(PrimaryBaseline));
}

}  // namespace
}  // namespace primavera::document
