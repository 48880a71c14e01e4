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

// The WBS id is the project's id times ten, the same rule ProjectBody uses for its own WBS node,
// so activity and node meet: project 7 gives 70 in both. Planned, current and remaining early
// dates all take the same start and finish, while duration and units stay at 16 whatever the dates
// are.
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

// Returns only the content of a project, so the caller can wrap it as a Project or a
// BaselineProject and append the source project's id. Activity ids come from the project's id, 701
// and 702 for project 7, and so differ between projects, while the codes A1 and A2 repeat in each.
// Only A1 takes the given dates; A2 is the same everywhere.
std::string ProjectBody(int object_id, const char* id, const char* start, const char* finish) {
  return std::string("<ObjectId>") + std::to_string(object_id) + "</ObjectId><Id>" + id + "</Id><Name>" + id +
         "</Name><WBSObjectId>" + std::to_string(object_id * 10) +
         "</WBSObjectId><DataDate>2021-03-01T08:00:00</DataDate>"
         "<ActivityNote><ObjectId>1</ObjectId><ActivityObjectId>1</ActivityObjectId><Note>n</Note></ActivityNote>" +
         Activity("A1", object_id * 100 + 1, object_id, start, finish) +
         Activity("A2", object_id * 100 + 2, object_id, "2021-03-10T08:00:00", "2021-03-11T17:00:00");
}

// Stands at the top level of the export, outside any project, because the activities of current
// and baseline projects alike refer to calendar 5.
const std::string kCalendar = "<Calendar><ObjectId>5</ObjectId><StandardWorkWeek/></Calendar>";

// A1 starts on a different day in each of the four projects, which shows which one was read: 1
// March in Early, 3 March in Plant, 2 March in the first BL1 and 1 February in the second. The
// second BL1 shares its name with the first, so a lookup that ignored the source id could be
// caught by its date.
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

// Each test gets its own export on disk and a document loaded from that path, not from bytes,
// because an assignment goes back to the file. Tests may therefore change or delete the file
// without touching one another.
class BaselineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare refusal reasons word for word, so the language is fixed before anything is
    // loaded.
    testing::UseEnglishTexts();
    path = folder.path() / "plant.xml";
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the load on the next line opens it.
    std::ofstream(path, std::ios::binary) << WithBaselines();
    ASSERT_TRUE(document.LoadFromPath(path.wstring())) << document.load_error();
  }

  // Declared first because the path is built from it, and because members are destroyed in reverse
  // order: the document is gone before its folder is.
  testing::TempFolder folder;
  std::filesystem::path path;
  Document_xml document{nullptr};
};

TEST_F(BaselineTest, BaselineProjectsAreListedByTheirProject) {
  // Only the project is read; a baseline listed before its project counts
  // too; a source id written "01" names no project.
  ASSERT_EQ(document.project_list.size(), 1u);
  // These are Plant's A1 and A2. Reading the three baseline projects as well would give eight
  // activities.
  ASSERT_EQ(document.task_list.size(), 2u);
  // The names come in file order, Early from before the project and BL1 from after it. BL1 appears
  // once, since project 8 is left out.
  EXPECT_EQ(document.GetBaselineProjectNames(1), (std::vector<std::wstring>{L"Early", L"BL1"}));
  EXPECT_TRUE(document.GetBaselineProjectNames(2).empty());
  // True here means that baselines are there to assign and none is assigned yet. It is not the
  // plain opposite of having assignments: the empty export below, with no baseline to offer,
  // answers false.
  EXPECT_TRUE(document.HasNoAssignedBaselines());
  EXPECT_EQ(document.FindAssignedBaselines(2), nullptr);
  Document_xml empty(nullptr);
  ASSERT_TRUE(empty.LoadFromBytes("<APIBusinessObjects/>"));
  EXPECT_FALSE(empty.HasNoAssignedBaselines());
}

TEST_F(BaselineTest, AssignedBaselineCompareLikeTheSameScheduleAsABaselineFile) {
  // Counted before the first assignment, so that notes or user values carried over from the
  // baseline would show up as a difference afterwards.
  const size_t memos = document.taskmemo_list.size();
  const size_t udfs = document.udfvalue_list.size();
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(1, L"BL1", ProjectBaseline, reason)) << reason;
  EXPECT_EQ(document.GetAssignedBaselineName(1, ProjectBaseline), L"BL1");
  EXPECT_FALSE(document.HasNoAssignedBaselines());
  // The baseline project lives only during the assignment.
  EXPECT_EQ(document.FindBaselineProject(1, ProjectBaseline), nullptr);
  // Nothing of the baseline enters the document, however often it is read.
  ASSERT_TRUE(document.AssignBaselineProject(1, L"BL1", ProjectBaseline, reason)) << reason;
  EXPECT_EQ(document.task_list.size(), 2u);
  EXPECT_EQ(document.taskmemo_list.size(), memos);
  EXPECT_EQ(document.udfvalue_list.size(), udfs);
  const model::ActivityRecord& a1 = *document.task_list[0];
  // 2 March is A1's start in project 7. Plant's own start of 3 March would mean that the current
  // schedule had been copied into the slot.
  EXPECT_EQ(a1.project_baseline->base_start_date.seconds, s_date(2021, 3, 2, 8, 0).seconds);

  // The same baseline given as a file of its own.
  const std::filesystem::path own = folder.path() / "bl1.xml";
  // The same body as project 7 in the fixture's file, but wrapped as an ordinary Project and
  // without a source project id, so it loads as a normal document.
  std::ofstream(own, std::ios::binary) << "<APIBusinessObjects>" + kCalendar + "<Project>" +
                                              ProjectBody(7, "BL1", "2021-03-02T08:00:00", "2021-03-03T17:00:00") +
                                              "</Project></APIBusinessObjects>";
  Document_xml twin(nullptr);
  // The twin opens the same export as the fixture, so both hold the same current schedule in the
  // same order. Any difference found below can only come from the way the baseline reached the
  // slot.
  ASSERT_TRUE(twin.LoadFromPath(path.wstring()));
  auto baseline = std::make_unique<Document_xml>(nullptr);
  ASSERT_TRUE(baseline->LoadFromPath(own.wstring()));
  BaselineSlots twin_slots;
  // The slots take ownership of the baseline document, so it must not be used through the local
  // pointer after this call.
  twin_slots.Assign(twin, ProjectBaseline, std::make_unique<BaselineDocument>(std::move(baseline), own.wstring()));
  // Rows are paired by index, which works because both documents were read from one file. Going
  // through the whole built-in catalogue as text also covers fields calculated from the baseline,
  // not just the copied dates.
  for (size_t r = 0; r < document.task_list.size(); ++r)
    for (const BuiltinFieldRow& row : BuiltinFieldRows(CatalogTable::kActivity)) {
      const auto id = static_cast<uint32_t>(row.field_id);
      EXPECT_EQ(document.task_list[r]->GetFieldValue(id)->to_text(), twin.task_list[r]->GetFieldValue(id)->to_text())
          << "activity " << r << " field " << row.field_id;
    }
  for (size_t r = 0; r < document.projwbs_list.size(); ++r)
    for (const BuiltinFieldRow& row : BuiltinFieldRows(CatalogTable::kWBS)) {
      const auto id = static_cast<uint32_t>(row.field_id);
      EXPECT_EQ(document.projwbs_list[r]->GetFieldValue(id)->to_text(),
                twin.projwbs_list[r]->GetFieldValue(id)->to_text())
          << "wbs " << r << " field " << row.field_id;
    }
}

// Several slots assigned with one reading of the file get what assigning
// them one by one gives; an assignment that cannot be made says why and
// leaves the others made.
TEST_F(BaselineTest, SeveralAssignmentsShareOneReadingOfTheFile) {
  // The reference document: the three assignments that can be made, one call each. It never
  // touches the secondary slot, so the comparison at the end also shows that the failed request
  // left nothing there.
  Document_xml single(nullptr);
  ASSERT_TRUE(single.LoadFromPath(path.wstring()));
  std::string reason;
  ASSERT_TRUE(single.AssignBaselineProject(1, L"BL1", ProjectBaseline, reason)) << reason;
  ASSERT_TRUE(single.AssignBaselineProject(1, L"Early", PrimaryBaseline, reason)) << reason;
  ASSERT_TRUE(single.AssignBaselineProject(1, L"BL1", TertiaryBaseline, reason)) << reason;

  std::vector<std::string> reasons;
  // The result is false as soon as one request fails, even though three of the five are made. The
  // failing ones stand between and after good ones, to show that a failure does not stop the
  // requests behind it.
  EXPECT_FALSE(document.AssignBaselineProjects({{1, L"BL1", ProjectBaseline},
                                                {1, L"Early", PrimaryBaseline},
                                                {1, L"missing", SecondaryBaseline},
                                                {1, L"BL1", TertiaryBaseline},
                                                {2, L"BL1", PrimaryBaseline}},
                                               reasons));
  // One entry for each request, in the order of the requests, with an empty text for those that
  // were made.
  ASSERT_EQ(reasons.size(), 5u);
  EXPECT_EQ(reasons[0], "");
  EXPECT_EQ(reasons[1], "");
  EXPECT_EQ(reasons[2], "the file holds no baseline project of that name for the project");
  EXPECT_EQ(reasons[3], "");
  // The missing project is reported ahead of the name: BL1 exists in the file, but project 2 does
  // not.
  EXPECT_EQ(reasons[4], "the file holds no such project");
  EXPECT_EQ(document.GetAssignedBaselineName(1, PrimaryBaseline), L"Early");
  EXPECT_EQ(document.GetAssignedBaselineName(1, SecondaryBaseline), L"");
  for (size_t r = 0; r < document.task_list.size(); ++r)
    for (const BuiltinFieldRow& row : BuiltinFieldRows(CatalogTable::kActivity)) {
      const auto id = static_cast<uint32_t>(row.field_id);
      EXPECT_EQ(document.task_list[r]->GetFieldValue(id)->to_text(), single.task_list[r]->GetFieldValue(id)->to_text())
          << "activity " << r << " field " << row.field_id;
    }
  EXPECT_EQ(document.task_list.size(), 2u);
}

TEST_F(BaselineTest, UnreadableBaselinesAreRefusedAndLeaveTheSlot) {
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(1, L"BL1", PrimaryBaseline, reason)) << reason;
  const model::ActivityRecord& a1 = *document.task_list[0];
  // Copied as a number, not held by reference, so that later calls cannot move the expected value
  // along with the slot.
  const int64_t start = a1.primary_baseline->base_start_date.seconds;
  // Run after the refusals to check that the slot keeps both its name and its values, and that no
  // baseline project stays loaded behind it.
  auto unchanged = [&] {
    EXPECT_EQ(document.GetAssignedBaselineName(1, PrimaryBaseline), L"BL1");
    EXPECT_EQ(a1.primary_baseline->base_start_date.seconds, start);
    EXPECT_EQ(document.FindBaselineProject(1, PrimaryBaseline), nullptr);
  };
  EXPECT_FALSE(document.AssignBaselineProject(1, L"missing", PrimaryBaseline, reason));
  EXPECT_FALSE(reason.empty());
  unchanged();
  EXPECT_FALSE(document.AssignBaselineProject(2, L"BL1", PrimaryBaseline, reason));
  // Project and name are both good here, so the refusal is due to the slot number alone.
  EXPECT_FALSE(document.AssignBaselineProject(1, L"BL1", 4, reason));
  unchanged();
  // The file changed since it was opened.
  std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
  // Emptied so that the text searched below can only come from this call. The appended line break
  // leaves the XML well formed, so it is the change to the file that is refused, not its content.
  reason.clear();
  EXPECT_FALSE(document.AssignBaselineProject(1, L"BL1", PrimaryBaseline, reason));
  EXPECT_NE(reason.find("changed"), std::string::npos) << reason;
  unchanged();
  std::filesystem::remove(path);
  EXPECT_FALSE(document.AssignBaselineProject(1, L"BL1", PrimaryBaseline, reason));
  unchanged();
}

TEST_F(BaselineTest, ClearingASlotEmptiesItsValuesAndName) {
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(1, L"BL1", SecondaryBaseline, reason)) << reason;
  // Shows that the slot was filled first; otherwise the null check after clearing would pass
  // without proving anything.
  ASSERT_FALSE(document.task_list[0]->secondary_baseline->base_start_date.is_null);
  document.ClearBaselineProject(1, SecondaryBaseline);
  EXPECT_TRUE(document.task_list[0]->secondary_baseline->base_start_date.is_null);
  EXPECT_EQ(document.GetAssignedBaselineName(1, SecondaryBaseline), L"");
  EXPECT_TRUE(document.HasNoAssignedBaselines());
}

TEST(BaselineProjects, OfTwoWithOneIdTheFirstInTheFileIsRead) {
  testing::UseEnglishTexts();
  Document_xml document(nullptr);
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "twice.xml";
  std::ofstream(path, std::ios::binary)
      << "<APIBusinessObjects>" + kCalendar + "<Project>" +
             ProjectBody(1, "Plant", "2021-03-03T08:00:00", "2021-03-04T17:00:00") + "</Project><BaselineProject>" +
             ProjectBody(7, "BL", "2021-03-02T08:00:00", "2021-03-03T17:00:00") +
             "<OriginalProjectObjectId>1</OriginalProjectObjectId></BaselineProject><BaselineProject>" +
             ProjectBody(8, "BL", "2021-03-05T08:00:00", "2021-03-08T17:00:00") +
             "<OriginalProjectObjectId>1</OriginalProjectObjectId></BaselineProject></APIBusinessObjects>";
  ASSERT_TRUE(document.LoadFromPath(path.wstring())) << document.load_error();
  // Both entries are listed, so equal names are not merged, though an assignment by name can reach
  // only one of them.
  EXPECT_EQ(document.GetBaselineProjectNames(1), (std::vector<std::wstring>{L"BL", L"BL"}));
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(1, L"BL", TertiaryBaseline, reason)) << reason;
  EXPECT_EQ(document.task_list[0]->tertiary_baseline->base_start_date.seconds, s_date(2021, 3, 2, 8, 0).seconds);
  // The project's own dates for the slot are filled too. 2 March is the start of A1, the earlier
  // of the two activities, as A2 starts on 10 March.
  EXPECT_EQ(document.FindProjectById(1)->tertiary_base_start_date.seconds, s_date(2021, 3, 2, 8, 0).seconds);
}

TEST(BaselineProjects, AnAssignmentReachesOnlyItsOwnProject) {
  testing::UseEnglishTexts();
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "two.xml";
  std::ofstream(path, std::ios::binary)
      << "<APIBusinessObjects>" + kCalendar + "<Project>" +
             ProjectBody(1, "North", "2021-03-03T08:00:00", "2021-03-04T17:00:00") + "</Project><Project>" +
             ProjectBody(2, "South", "2021-03-03T08:00:00", "2021-03-04T17:00:00") +
             "</Project><BaselineProject>" + ProjectBody(9, "BL", "2021-03-02T08:00:00", "2021-03-03T17:00:00") +
             "<OriginalProjectObjectId>2</OriginalProjectObjectId></BaselineProject></APIBusinessObjects>";
  Document_xml document(nullptr);
  ASSERT_TRUE(document.LoadFromPath(path.wstring())) << document.load_error();
  ASSERT_EQ(document.task_list.size(), 4u);
  std::string reason;
  ASSERT_TRUE(document.AssignBaselineProject(2, L"BL", ProjectBaseline, reason)) << reason;
  for (const auto& a : document.task_list) {
    // Both projects have activities coded A1 and A2, so matching by code alone would fill North's
    // as well. The owning project has to decide.
    const bool south = a->proj_id.value == 2;
    EXPECT_EQ(a->project_baseline->base_start_date.is_null, !south) << a->task_code.to_text();
  }
  // The baseline's WBS elements are matched under the current project's
  // short name, though the baseline is called "BL".
  for (const auto& w : document.projwbs_list) EXPECT_EQ(w->base_end_date.is_null, w->proj_id.value != 2);
  const model::Project& south = *document.FindProjectById(2);
  EXPECT_FALSE(south.base_end_date.is_null);
  EXPECT_TRUE(document.FindProjectById(1)->base_end_date.is_null);
  EXPECT_EQ(document.GetAssignedBaselineName(1, ProjectBaseline), L"");

  // A baseline project held in another export is read the same way;
  // a file that is no export, or lacks the project, is refused.
  const std::filesystem::path other = folder.path() / "other.xml";
  std::filesystem::copy_file(path, other);
  EXPECT_NE(document.LoadBaselineProjectFile(other.string(), 2, L"BL", reason), nullptr) << reason;
  // Project 1 is in this file, but its only baseline belongs to project 2, so the name alone is
  // not enough.
  EXPECT_EQ(document.LoadBaselineProjectFile(other.string(), 1, L"BL", reason), nullptr);
  // Well-formed XML with a different root element, so the refusal rests on what the file is and
  // not on a parse error.
  std::ofstream(other, std::ios::binary | std::ios::trunc) << "<Other/>";
  EXPECT_EQ(document.LoadBaselineProjectFile(other.string(), 2, L"BL", reason), nullptr);
  EXPECT_NE(reason.find("not a P6 XML export"), std::string::npos) << reason;
}

}  // namespace
}  // namespace primavera::document
