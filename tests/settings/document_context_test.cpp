/*
 * Takes a document context through opening baselines into its slots and through saving, loading
 * and deleting the XML file that remembers them for a schedule. The fixture writes small schedules
 * to one temporary folder and points the data folder at another, so the baselines file lands
 * there. Open makes a context with its document loaded and the path of that file worked out. A
 * second Open of the same schedule stands for a later session, which can learn the assignments
 * only from the file.
 */
#include "settings/document_context.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/files.h"
#include "settings/assigned_baselines.h"
#include "settings/data_folders.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"
#include "values/text_conversions.h"

namespace {
namespace fs = std::filesystem;
using primavera::document::Document_xer;
using primavera::settings::xml_assigned_baselines_parser;

// A one-activity schedule whose activity starts on `start`.
std::string SmallXer(const std::string& start) {
  // In this tab-separated format %T opens a table, %F names its fields, %R is a row and %E ends
  // the file. The ids link the rows: activity 100 lies in WBS 10, which belongs to project 1. The
  // given start fills both the target and the early start, while both ends stay fixed.
  return "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
         "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tlast_recalc_date\n%R\t1\tTOWER\t2024-01-01 08:00\n"
         "%T\tPROJWBS\n%F\twbs_id\tproj_id\tproj_node_flag\twbs_short_name\tparent_wbs_id\n"
         "%R\t10\t1\tY\tTOWER\t\n"
         "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\ttask_code\ttask_name\ttarget_start_date\ttarget_end_date\t"
         "early_start_date\tearly_end_date\n"
         "%R\t100\t1\t10\tA100\tPour\t" +
         start + "\t2024-02-01 17:00\t" + start + "\t2024-02-01 17:00\n%E\n";
}

// GoogleTest builds a new fixture for each test, so no files or settings carry over from one to
// the next.
class Context : public ::testing::Test {
 protected:
  void SetUp() override {
    primavera::testing::UseEnglishTexts();
    Write("Tower A.xer", SmallXer("2024-01-08 08:00"));
    Write("rev1.xer", SmallXer("2024-01-03 08:00"));
    Write("not-a-schedule.xer", "hello\n");
  }

  // Binary mode keeps the line ends as given. The returned path lets a test name the new file as a
  // baseline.
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::unique_ptr<DocumentContext> Open(const std::string& name) {
    auto context = std::make_unique<DocumentContext>();
    // The document takes a raw pointer to its context, so the context has to exist first.
    auto document = std::make_unique<Document_xer>(context.get());
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(document->LoadFromPath(platform::WideFromPath(folder_.path() / name)));
    context->SetDocument(std::move(document));
    // Comes last because the file name is derived from the schedule now held by the context.
    context->BuildAssignedBaselinesPath();
    return context;
  }

  const primavera::model::ActivityRecord& Activity(const DocumentContext& context) {
    // Needs a loaded document with at least one activity; SmallXer gives exactly one.
    return *context.GetDocument()->task_list.front();
  }

  primavera::ScopedDisplaySettings display_;
  primavera::testing::TempFolder folder_;
  primavera::testing::TempFolder data_;
  // Declared after data_, whose path it needs while being constructed. Members are destroyed in
  // reverse order, so the redirection ends before the folder itself is removed.
  primavera::settings::ScopedDataFolder data_folder_{data_.path()};
};

TEST_F(Context, AFreshContextNamesTheDefaultLayouts) {
  DocumentContext context;
  EXPECT_EQ(context.GetCurrentActivityLayoutName(), L"Default Activities");
  EXPECT_EQ(context.GetCurrentWBSLayoutName(), L"Default WBS");
  EXPECT_EQ(context.GetCurrentProjectLayoutName(), L"All Projects");
  EXPECT_EQ(context.GetCurrentResourceLayoutName(), L"Default Resources");
  EXPECT_EQ(context.GetCurrentAssignmentLayoutName(), L"Default Resource Assignments");
  EXPECT_EQ(context.GetCurrentLinearSchedulingLayoutName(), L"");
  EXPECT_EQ(context.GetCurrentProjectCostLayoutName(), L"Default Project Expenses");
  EXPECT_EQ(context.GetDocument(), nullptr);
  // Without a document and with a path that does not exist, the result is a null pointer.
  EXPECT_EQ(context.OpenProjectBaselineFile(L"/nowhere.xer"), nullptr);
}

TEST_F(Context, TheAssignedBaselinesFileLiesUnderTheDataFolder) {
  auto context = Open("Tower A.xer");
  // The schedule's extension is dropped and _Baselines.xml added. GetDataFolderPath already ends
  // in a separator, so the rest is joined on directly.
  EXPECT_EQ(context->GetAssignedBaselinesPath(),
            primavera::settings::GetDataFolderPath() + L"Baselines/xer/Tower A_Baselines.xml");
  EXPECT_EQ(context->GetDocument()->owner, context.get());
}

TEST_F(Context, BaselineSlotsOpenOnceAndKeepTheirBaselineOnABadFile) {
  auto context = Open("Tower A.xer");
  const std::wstring rev1 = platform::WideFromPath(folder_.path() / "rev1.xer");
  const auto* first = context->OpenPrimaryBaselineFile(rev1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path, rev1);
  EXPECT_EQ(context->OpenPrimaryBaselineFile(rev1), first);  // the same path: nothing reloaded
  // Opening a baseline also links its dates to the document's own activities. Both schedules hold
  // activity A100, so its primary baseline now has a start.
  EXPECT_FALSE(Activity(*context).primary_baseline->base_start_date.is_null);

  EXPECT_EQ(context->OpenPrimaryBaselineFile(platform::WideFromPath(folder_.path() / "not-a-schedule.xer")), nullptr);
  // The bad file is refused before the slot lets go of rev1.
  EXPECT_EQ(context->GetBaselinePath(1), rev1);
  EXPECT_FALSE(Activity(*context).primary_baseline->base_start_date.is_null);
}

TEST_F(Context, AssignedBaselinesRoundTripThroughTheirFile) {
  const std::wstring rev1 = platform::WideFromPath(folder_.path() / "rev1.xer");
  {
    // This context is destroyed at the end of the block, so the paths found below can only have
    // come from the file.
    auto context = Open("Tower A.xer");
    ASSERT_NE(context->OpenPrimaryBaselineFile(rev1), nullptr);
    context->keep_assigned_baselines = true;
    ASSERT_TRUE(context->SaveAssignedBaselines());
  }
  auto context = Open("Tower A.xer");
  ASSERT_TRUE(context->HasAssignedBaselinesFile());
  EXPECT_TRUE(context->LoadAssignedBaselines());
  // An empty path marks a slot with no baseline. Slot 1 is the primary baseline and slot 3 the
  // tertiary one.
  EXPECT_EQ(context->GetBaselinePath(0), L"");
  EXPECT_EQ(context->GetBaselinePath(1), rev1);
  EXPECT_EQ(context->GetBaselinePath(2), L"");
  EXPECT_EQ(context->GetBaselinePath(3), L"");
}

TEST_F(Context, TheFileNamesAnyPathInUtf8) {
  // The two escaped bytes are one UTF-8 letter. The literal is split after them because the
  // following b and e are hex digits and would otherwise be read as part of the escape.
  const fs::path odd = Write("Bauabschnitt \xC3\x9C" "berbau.xer", SmallXer("2024-01-02 08:00"));
  auto context = Open("Tower A.xer");
  ASSERT_NE(context->OpenTertiaryBaselineFile(platform::WideFromPath(odd)), nullptr);
  context->keep_assigned_baselines = true;
  ASSERT_TRUE(context->SaveAssignedBaselines());
  auto reopened = Open("Tower A.xer");
  EXPECT_TRUE(reopened->LoadAssignedBaselines());
  EXPECT_EQ(reopened->GetBaselinePath(3), platform::WideFromPath(odd));
}

TEST_F(Context, AFileThatNamesAMissingScheduleReportsIt) {
  auto context = Open("Tower A.xer");
  const fs::path file = platform::PathFromWide(context->GetAssignedBaselinesPath());
  // An output stream creates no folders, so the parent has to be made before the file is written.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "<Baselines ver=\"4.0\" type=\"xer\"><ProjectBaseline>/nowhere/gone.xer</ProjectBaseline>"
                         "<PrimaryBaseline/></Baselines>";
  // False means that a schedule named by the file could not be opened. The empty PrimaryBaseline
  // element names none.
  EXPECT_FALSE(context->LoadAssignedBaselines());
  EXPECT_EQ(context->GetBaselinePath(0), L"");
  EXPECT_TRUE(fs::exists(file));  // a failed load never deletes the user's file
}

TEST_F(Context, FilesThatDoNotFitApplyNothing) {
  auto context = Open("Tower A.xer");
  const std::wstring rev1 = platform::WideFromPath(folder_.path() / "rev1.xer");
  // The cases are a wrong type, a wrong root, a missing type, a text that breaks off and an empty
  // file. The first three name rev1, which does open, so an empty slot shows that the baselines
  // file itself was turned down.
  const std::string wrong[] = {
      "<Baselines ver=\"4.0\" type=\"xml\"><ProjectBaseline>" + primavera::ConvertWideToUtf8(rev1) +
          "</ProjectBaseline></Baselines>",
      "<Other type=\"xer\"><ProjectBaseline>" + primavera::ConvertWideToUtf8(rev1) + "</ProjectBaseline></Other>",
      "<Baselines><ProjectBaseline>" + primavera::ConvertWideToUtf8(rev1) + "</ProjectBaseline></Baselines>",
      "<Baselines type=\"xer\"><ProjectBaseline>",
      "",
  };
  const fs::path file = platform::PathFromWide(context->GetAssignedBaselinesPath());
  fs::create_directories(file.parent_path());
  for (const std::string& text : wrong) {
    std::ofstream(file, std::ios::trunc) << text;
    // True here: a file that does not fit is passed over, unlike one that names a missing
    // schedule.
    EXPECT_TRUE(context->LoadAssignedBaselines()) << text;
    EXPECT_EQ(context->GetBaselinePath(0), L"") << text;
  }
  std::ofstream(file, std::ios::trunc) << "<Other/>";
  // The file exists, so the answer depends on its root element and not on its presence alone.
  EXPECT_FALSE(context->HasAssignedBaselinesFile());
}

TEST_F(Context, NothingToKeepDeletesTheFileAtTheWorkspaceSave) {
  auto context = Open("Tower A.xer");
  const fs::path file = platform::PathFromWide(context->GetAssignedBaselinesPath());
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "<Baselines ver=\"4.0\" type=\"xer\"/>";
  context->keep_assigned_baselines = true;
  // No slot holds a baseline, so there is nothing to write even with the keep flag set. The call
  // that follows then removes the file left from before.
  EXPECT_FALSE(context->SaveAssignedBaselines());
  context->SaveOrDeleteAssignedBaselines();
  EXPECT_FALSE(fs::exists(file));
}

// A file to keep that cannot be written again stays as it was, for what it
// names, and is told with the reason.
TEST_F(Context, AFileToKeepThatCannotBeWrittenStaysAndIsTold) {
  const std::wstring rev1 = platform::WideFromPath(folder_.path() / "rev1.xer");
  auto context = Open("Tower A.xer");
  ASSERT_NE(context->OpenPrimaryBaselineFile(rev1), nullptr);
  context->keep_assigned_baselines = true;
  ASSERT_TRUE(context->SaveAssignedBaselines());
  const fs::path file = platform::PathFromWide(context->GetAssignedBaselinesPath());
  const std::optional<std::string> before = platform::ReadWholeFile(file);
  // Makes writes fail with the read-only file system error, so the test needs no such disk.
  platform::SetWriteFault([](const fs::path&) { return EROFS; });
  platform::WriteFailures failures;
  context->SaveOrDeleteAssignedBaselines(&failures);
  // Cleared before the checks, as the hook is not tied to the fixture and would stay in force for
  // later tests.
  platform::SetWriteFault(nullptr);
  // Exactly one entry is expected, pairing the file with the error code that stopped it.
  EXPECT_EQ(failures, (platform::WriteFailures{{file, EROFS}}));
  EXPECT_EQ(platform::ReadWholeFile(file), before);
}

}  // namespace
