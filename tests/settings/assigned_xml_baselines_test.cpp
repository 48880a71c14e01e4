// The assigned baselines of a P6 XML schedule: per project, the baseline
// projects of the file that fill its slots, kept in the data folder's file
// and applied again when the schedule is opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "platform/files.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace {
namespace fs = std::filesystem;
using primavera::document::Document_xml;
using primavera::document::PrimaryBaseline;
using primavera::document::ProjectBaseline;

// Builds the content shared by Project and BaselineProject elements. The other object ids are
// derived from the project's: project 9 gets WBS 90 and activity 900, so they don't collide in the
// schedule below. The activity code A100 is the same everywhere, so a project and its baseline
// have the code in common but not the object id.
std::string ProjectBody(int id, const std::string& name, const std::string& start) {
  const std::string wbs = std::to_string(id * 10);
  return "<ObjectId>" + std::to_string(id) + "</ObjectId><Id>" + name + "</Id><Name>" + name + "</Name><WBSObjectId>" +
         wbs + "</WBSObjectId><DataDate>2024-01-01T08:00:00</DataDate><Activity><ObjectId>" +
         std::to_string(id * 100) + "</ObjectId><ProjectObjectId>" + std::to_string(id) +
         "</ProjectObjectId><WBSObjectId>" + wbs +
         "</WBSObjectId><Id>A100</Id><CalendarObjectId>5</CalendarObjectId><StartDate>" + start +
         "</StartDate><FinishDate>2024-02-01T17:00:00</FinishDate></Activity>";
}

// NORTH (1) has no baseline project; SOUTH (2) has one, number 9, which points back through
// OriginalProjectObjectId. The baseline starts on 3 January and the current activities on 8
// January, so a date taken from the wrong side is noticed.
std::string Schedule() {
  return "<APIBusinessObjects><Calendar><ObjectId>5</ObjectId><StandardWorkWeek/></Calendar><Project>" +
         ProjectBody(1, "NORTH", "2024-01-08T08:00:00") + "</Project><Project>" +
         ProjectBody(2, "SOUTH", "2024-01-08T08:00:00") + "</Project><BaselineProject>" +
         ProjectBody(9, "SOUTH-B1", "2024-01-03T08:00:00") +
         "<OriginalProjectObjectId>2</OriginalProjectObjectId></BaselineProject></APIBusinessObjects>";
}

class XmlBaselines : public ::testing::Test {
 protected:
  void SetUp() override {
    primavera::testing::UseEnglishTexts();
    schedule_ = folder_.path() / "Tower B.xml";
    std::ofstream(schedule_, std::ios::binary) << Schedule();
  }

  // Each call builds a new context and reads the schedule again, as reopening it would, so only
  // what was stored on disk carries over. The baselines path is built last, once the context holds
  // its document. The load is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  std::unique_ptr<DocumentContext> Open() {
    auto context = std::make_unique<DocumentContext>();
    auto document = std::make_unique<Document_xml>(context.get());
    EXPECT_TRUE(document->LoadFromPath(platform::WideFromPath(schedule_))) << document->load_error();
    context->SetDocument(std::move(document));
    context->BuildAssignedBaselinesPath();
    return context;
  }

  // The cast holds because Open() puts nothing but a Document_xml into the context.
  static Document_xml& Xml(const DocumentContext& context) {
    return static_cast<Document_xml&>(*context.GetDocument());
  }
  // In this schedule index 0 is the activity of NORTH and index 1 that of SOUTH.
  static const primavera::model::ActivityRecord& Activity(const DocumentContext& context, size_t k) {
    return *context.GetDocument()->task_list[k];
  }

  fs::path BaselinesFile(const DocumentContext& context) {
    return platform::PathFromWide(context.GetAssignedBaselinesPath());
  }

  // The schedule and the stored assignments live in two separate temporary folders. data_ must
  // stay declared before data_folder_, which takes its path from it.
  primavera::ScopedDisplaySettings display_;
  primavera::testing::TempFolder folder_;
  primavera::testing::TempFolder data_;
  primavera::settings::ScopedDataFolder data_folder_{data_.path()};
  fs::path schedule_;
};

TEST_F(XmlBaselines, AssignmentsRoundTripThroughTheirFile) {
  {
    // The inner scope destroys this context before the schedule is opened again, so the second
    // half can learn of the assignment only from the file.
    auto context = Open();
    EXPECT_NE(context->GetAssignedBaselinesPath().find(L"Baselines/xml/Tower B_Baselines.xml"), std::wstring::npos);
    context->keep_assigned_baselines = true;
    EXPECT_FALSE(context->SaveAssignedBaselines());  // nothing assigned yet
    std::string reason;
    ASSERT_TRUE(context->AssignBaselineProject(2, PrimaryBaseline, L"SOUTH-B1", &reason)) << reason;
    ASSERT_TRUE(context->SaveAssignedBaselines());
    std::ifstream in(BaselinesFile(*context));
    std::ostringstream text;
    text << in.rdbuf();
    // One element per project, the one without assignments with empty slots.
    EXPECT_NE(text.str().find("type=\"xml\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<BaselinesByProject proj_id=\"1\">"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<PrimaryBaseline>SOUTH-B1</PrimaryBaseline>"), std::string::npos) << text.str();
  }
  auto context = Open();
  ASSERT_TRUE(context->HasAssignedBaselinesFile());
  EXPECT_TRUE(context->LoadAssignedBaselines());
  EXPECT_EQ(Xml(*context).GetAssignedBaselineName(2, PrimaryBaseline), L"SOUTH-B1");
  EXPECT_EQ(Xml(*context).GetAssignedBaselineName(1, PrimaryBaseline), L"");
  // An activity without an assigned baseline still has the baseline record; its dates are null.
  // That is why the pointer is followed here without a check.
  EXPECT_TRUE(Activity(*context, 0).primary_baseline->base_start_date.is_null);
  // 3 January is the start in SOUTH-B1; 8 January would be the activity's own start.
  EXPECT_EQ(Activity(*context, 1).primary_baseline->base_start_date.seconds,
            primavera::s_date(2024, 1, 3, 8, 0).seconds);

  // Clearing the slot also takes the baseline dates off the activity at once, without another
  // load.
  context->ClearBaselineProject(2, PrimaryBaseline);
  EXPECT_TRUE(Activity(*context, 1).primary_baseline->base_start_date.is_null);
  EXPECT_FALSE(context->SaveAssignedBaselines());
}

TEST_F(XmlBaselines, ABaselineThatCannotBeReadAgainIsReported) {
  auto context = Open();
  const fs::path file = BaselinesFile(*context);
  // No save has run in this test, so the folder for the file has to be made by hand.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "<Baselines ver=\"4.0\" type=\"xml\">"
                         "<BaselinesByProject proj_id=\"7\"><ProjectBaseline>SOUTH-B1</ProjectBaseline>"
                         "</BaselinesByProject><BaselinesByProject><ProjectBaseline>SOUTH-B1</ProjectBaseline>"
                         "</BaselinesByProject><BaselinesByProject proj_id=\"2\"><PrimaryBaseline/>"
                         "</BaselinesByProject></Baselines>";
  // Projects the schedule does not have, and elements without an id, are skipped.
  EXPECT_TRUE(context->LoadAssignedBaselines());
  // The entry for project 2 is valid, but its slot is empty, so it assigns nothing either.
  EXPECT_TRUE(Xml(*context).HasNoAssignedBaselines());

  std::ofstream(file, std::ios::trunc) << "<Baselines ver=\"4.0\" type=\"xml\"><BaselinesByProject proj_id=\"2\">"
                                          "<ProjectBaseline>GONE</ProjectBaseline></BaselinesByProject></Baselines>";
  // Here the project exists but the baseline it names does not. Unlike the skipped entries above,
  // this makes the load return false, and the slot and its dates stay empty.
  EXPECT_FALSE(context->LoadAssignedBaselines());
  EXPECT_EQ(Xml(*context).GetAssignedBaselineName(2, ProjectBaseline), L"");
  EXPECT_TRUE(Activity(*context, 1).project_baseline->base_start_date.is_null);

  // The schedule file changed after it was opened: its baseline projects are
  // no longer those of the schedule shown.
  std::ofstream(schedule_, std::ios::binary | std::ios::app) << "\n";
  // One appended newline leaves the XML content as it was, and SOUTH-B1 is still in the file. The
  // refusal therefore comes from the file having changed, not from a missing baseline.
  std::string reason;
  EXPECT_FALSE(context->AssignBaselineProject(2, ProjectBaseline, L"SOUTH-B1", &reason));
  // The search is for an English word, so it depends on the texts chosen in SetUp().
  EXPECT_NE(reason.find("changed"), std::string::npos) << reason;
  EXPECT_TRUE(Activity(*context, 1).project_baseline->base_start_date.is_null);
}

}  // namespace
