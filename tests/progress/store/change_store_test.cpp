// Change records, the workbook paths and layout, and the editing rules of
// the change store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "catalog/field_catalog.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/clock.h"
#include "platform/utf8.h"
#include "progress/store/progress_update_manager.h"
#include "progress/store/update_layout.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/test_document.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera::progress {
namespace {

namespace fs = std::filesystem;
namespace f = update_fields;

class ChangeStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  settings::ScopedAppSettings settings_;
};

TEST_F(ChangeStoreTest, RecordsOwnTheirValuesAndStampEditsAsTheSettingsSay) {
  ActivityChange record(L"A1", L"P.1", s_activity_status::kInProgress, L"Pour");
  // A field without an edit gives the shared null value, not a null pointer, so callers can ask
  // is_null without checking the pointer first. Such reads do not count as edits.
  EXPECT_TRUE(record.GetEditedValue(f::kActualStart)->is_null);
  EXPECT_EQ(record.GetEditedValue(f::kActualStart), s_val::get_null_value());
  EXPECT_FALSE(record.HasEdits());

  settings::GetAppSettings().ProgressUpdateInsertUser = true;
  settings::GetAppSettings().ProgressUpdateUsername.clear();
  // Both values are temporaries gone at the end of their statement, so the record must keep a copy
  // of its own. The second edit replaces the first: 45 remains.
  record.SetValue(f::kActivityPercent, s_percent(40));
  record.SetValue(f::kActivityPercent, s_percent(45));
  EXPECT_EQ(record.GetEditedValue(f::kActivityPercent)->as_double(), 45);
  // The stamp is there even with an empty user name: HasEditedValue is true while the value is
  // null, so the two are different questions.
  ASSERT_TRUE(record.HasEditedValue(kUserNameField));
  EXPECT_TRUE(record.GetEditedValue(kUserNameField)->is_null);  // empty name: a null text
  ASSERT_TRUE(record.HasEditedValue(kUpdateDateField));
  EXPECT_FALSE(record.GetEditedValue(kUpdateDateField)->to_text().empty());

  ActivityChange untouched(L"A2", L"P.1", 3, L"");
  untouched.SetValue(f::kActualStart, s_date(2024, 3, 5));
  settings::GetAppSettings().ProgressUpdateInsertUser = false;
  record.SetValue(f::kRemainingDuration, s_dur(8));
  // With the option off, the next edit of a record takes its old stamps away. The other record was
  // not edited since and keeps its date, so the option reaches a record only when that record
  // changes.
  EXPECT_FALSE(record.HasEditedValue(kUserNameField));
  EXPECT_FALSE(record.HasEditedValue(kUpdateDateField));
  EXPECT_TRUE(untouched.HasEditedValue(kUpdateDateField));

  // A saved value beside an edited one: both kept, the edited one wins.
  record.SetSavedValue(f::kActivityPercent, s_percent(10));
  EXPECT_EQ(record.GetSavedValue(f::kActivityPercent)->as_double(), 10);
  EXPECT_EQ(record.FindUpdatedValue(f::kActivityPercent)->as_double(), 45);
  record.RemoveEditedValue(f::kActivityPercent);
  EXPECT_EQ(record.FindUpdatedValue(f::kActivityPercent)->as_double(), 10);
}

TEST_F(ChangeStoreTest, TheStampIsYearMonthDayHourMinute) {
  // Only the month goes without a leading zero: 3 stays 3, while day 5, hour 9 and minute 7 become
  // 05, 09 and 07.
  EXPECT_EQ(UpdateStampText(s_date(2024, 3, 5, 9, 7)), L"2024/3/05 09:07");
}

TEST_F(ChangeStoreTest, DeleteMarksAreEditedThenSavedThenFalse) {
  RelationshipChange record(L"A1", L"A2", 1);
  EXPECT_FALSE(record.IsDeleted());
  record.SetSavedValue(kDeleteRowField, s_bool(true));
  EXPECT_TRUE(record.IsDeleted());
  // An edited false outweighs a saved true. Taking the edit as absent because it is false would
  // leave the row marked, with no way to withdraw the mark.
  record.SetValue(kDeleteRowField, s_bool(false));
  EXPECT_FALSE(record.IsDeleted());
}

TEST_F(ChangeStoreTest, WorkbookPathsAreCleanedAndNeverShared) {
  struct Case {
    const wchar_t* project;
    uint32_t id;
    bool shared, with_user;
    const wchar_t* user;
    const char* expected;
  };
  // Each character a file name cannot hold becomes one underscore, so q and seven such characters
  // give q and seven underscores. The id comes in only for shared names, the user only when asked
  // for and not empty. A user of ../../etc/x loses its slashes but keeps its dots, so the file
  // stays in the folder named after the schedule.
  const Case cases[] = {
      {L"Phase 1: Civil", 7, false, true, L"crew2", "/plans/Tower/Phase 1_ Civil_crew2.xls"},
      {L"A/B:C*D", 7, false, false, L"crew2", "/plans/Tower/A_B_C_D.xls"},
      {L"A/B:C*D", 7, false, true, L"", "/plans/Tower/A_B_C_D.xls"},
      {L"Phase 1", 42, true, false, L"", "/plans/Tower/Phase 1_42.xls"},
      {L"Site", 7, false, true, L"../../etc/x", "/plans/Tower/Site_.._.._etc_x.xls"},
      {L"..", 7, false, false, L"", "/plans/Tower/_.xls"},
      {L"q?\"<>|;\x01", 7, false, false, L"", "/plans/Tower/q_______.xls"},
      // Letters of any script, whatever the locale.
      {L"Корпус А", 7, false, true, L"бригада2", "/plans/Tower/Корпус А_бригада2.xls"},
  };
  for (const Case& c : cases) {
    const fs::path path = UpdateWorkbookPath("/plans/Tower.xer", c.project, c.id, c.shared, c.with_user, c.user);
    EXPECT_EQ(path.string(), c.expected) << c.expected;
  }
  EXPECT_EQ(XlsxTwinOf("/plans/Tower/A_B_C_D.xls").string(), "/plans/Tower/A_B_C_D.xlsx");
}

// A name read through the default code page takes two bytes a letter or
// more; P6 allows 100 letters of a project's name, and a user name has no
// limit. Every name a save makes beside the pair must still be a file name.
TEST_F(ChangeStoreTest, WorkbookNamesPastAFileNameAreCutAtALetterKeepingIdAndUser) {
  // Length counts in UTF-8 bytes, not letters: 130 umlauts take 260, past the 255 that common file
  // systems allow, while 100 Cyrillic letters take 200.
  const std::wstring umlauts(130, L'\u00e4'), wide(300, L'W'), user300(300, L'u'), russian(100, L'\u0436');
  struct Case {
    std::wstring project;
    bool shared;
    std::wstring user;
    std::wstring kept_end;  // what the name ends with
    bool cut;
  };
  const Case cases[] = {
      {umlauts, false, L"crew2", L"_crew2", true},
      {russian, false, L"crew2", russian + L"_crew2", false},  // 206 bytes: whole
      {wide, true, L"crew2", L"_42_crew2", true},
      {L"Site", false, user300, L"", true},
      {wide, true, user300, L"", true},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    const fs::path path = UpdateWorkbookPath(folder.path() / "Tower.xer", c.project, 42, c.shared, true, c.user);
    const std::string stem = path.stem().string();
    SCOPED_TRACE(stem);
    EXPECT_LE(stem.size(), kWorkbookNameBytes);
    // Cut at a letter: the name is whole UTF-8, the project's first letters.
    const std::wstring name = platform::Utf8ToWide(stem);
    // A cut inside a letter would leave bytes that do not survive the way to wide text and back.
    EXPECT_EQ(platform::WideToUtf8(name), stem);
    EXPECT_EQ(name.compare(0, 4, c.project, 0, 4), 0);
    EXPECT_TRUE(name.ends_with(c.kept_end));
    EXPECT_EQ(name.find(L'~') != std::wstring::npos, c.cut);
    if (c.shared) EXPECT_NE(name.find(L"_42"), std::wstring::npos);
    // The longest name a save makes beside the pair is a file name: the
    // temporary file the twin's side file is written through.
    fs::create_directories(path.parent_path());
    // Around the stem go two dots, .xlsx, the number, .saving and six letters: 2 + 5 + 8 + 7 + 7 =
    // 29 bytes. Where a name may have 255, that leaves 226 for the stem. Creating the files lets
    // the file system itself judge.
    const fs::path saving = path.parent_path() / (".." + XlsxTwinOf(path).filename().string() + ".4194304.saving.XXXXXX");
    EXPECT_TRUE(std::ofstream(XlsxTwinOf(path)).good());
    EXPECT_TRUE(std::ofstream(saving).good()) << saving.filename().string().size() << " bytes";
  }
  // Names cut alike are no pair of one: the digest tells them apart; and
  // the case, which the folder may not tell, does not.
  const auto path_of = [](const std::wstring& project, const std::wstring& user) {
    return UpdateWorkbookPath("/plans/Tower.xer", project, 7, false, true, user);
  };
  // The projects differ only in their 301st letter, which the cut removes, so the difference has
  // to come from the digest. The same input must give the same name again, or saved updates would
  // not be found at the next start.
  EXPECT_NE(path_of(wide + L"1", L"crew2"), path_of(wide + L"2", L"crew2"));
  EXPECT_NE(path_of(L"Site", user300 + L"1"), path_of(L"Site", user300 + L"2"));
  EXPECT_EQ(path_of(wide + L"1", L"crew2"), path_of(wide + L"1", L"crew2"));
  const std::string lower = path_of(std::wstring(300, L'w'), L"crew2").filename().string();
  std::string upper = path_of(wide, L"crew2").filename().string();
  // Only W is lowered, so a difference elsewhere in the names, above all in the digest, would
  // still show.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char ch) { return ch == 'W' ? 'w' : ch; });
  EXPECT_EQ(lower, upper);
}

TEST_F(ChangeStoreTest, ProjectsWhoseNamesCleanAlikeShareAPairUnlessTheirActivityIdsMeet) {
  testing::TestDocument document;
  document.field_catalog = std::make_unique<FieldCatalog>();
  struct Case {
    const wchar_t* name;
    std::vector<const wchar_t*> activities;
    const char* expected;
  };
  // The ids count up from 10 in this order. The third project meets A1 of the first, so its id 12
  // goes into the name. The fourth meets B1 of the second, as names that differ only in case count
  // as one, and gets 13. The fifth shares no activity id. Roads also has A1, but under another
  // name that does not matter.
  const Case cases[] = {
      {L"Phase 1: Civil", {L"A1", L"A2"}, "Phase 1_ Civil.xls"},
      {L"Phase 1/ Civil", {L"B1"}, "Phase 1_ Civil.xls"},       // no row of the other: one pair
      {L"Phase 1| Civil", {L"B2", L"A1"}, "Phase 1_ Civil_12.xls"},  // A1 would share a row
      {L"PHASE 1: CIVIL", {L"B1"}, "PHASE 1_ CIVIL_13.xls"},    // the folder may not tell the case
      {L"phase 1: civil", {L"C1"}, "phase 1_ civil.xls"},
      {L"Roads", {L"A1"}, "Roads.xls"},
  };
  uint32_t id = 10;
  for (const Case& c : cases) {
    model::Project* project = document.CreateProject();
    project->proj_id = s_unsigned_long(id++);
    model::WBSRecord* root = document.CreateWBS();
    // The project's name is taken from its root WBS; the project itself gets only an id and
    // activities.
    root->wbs_name = c.name;
    project->root_wbs = root;
    for (const wchar_t* code : c.activities) {
      model::ActivityRecord* activity = document.CreateActivity();
      activity->task_code = s_string(code);
      project->AddActivity(activity);
    }
  }
  ProgressUpdateManager manager(&document);
  manager.Load("/plans/Tower.xer");
  ASSERT_EQ(manager.Stores().size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(manager.Stores()[k]->GetWorkbookPath().filename(), cases[k].expected) << k;
}

TEST_F(ChangeStoreTest, SettingsTextFollowsTheDateAndUnitSettings) {
  DisplaySettings& s = SettingsInUse();
  s.dateFormat_DateFormat = 2;
  s.dateFormat_LeadingZeroes = false;
  s.dateFormat_MonthName = false;
  s.dateFormat_FourDigitYear = false;
  s.dateFormat_DateSeparator = L"/";
  // The separator stands in quotes, as a literal. Order 2 puts the year first and order 1 the day.
  // The other settings turn d into dd, m into mmm and y into yyyy.
  EXPECT_EQ(settings_text::DateFormat(), L"y'/'m'/'d");
  s.dateFormat_DateFormat = 1;
  s.dateFormat_LeadingZeroes = true;
  s.dateFormat_MonthName = true;
  s.dateFormat_FourDigitYear = true;
  s.dateFormat_DateSeparator = L"-";
  EXPECT_EQ(settings_text::DateFormat(), L"dd'-'mmm'-'yyyy");
  s.duration_UnitOfTime = 1;
  EXPECT_EQ(RemainingDurationLabel(), L"Remaining Duration(d)");
  EXPECT_EQ(settings_text::DurationQtyType(), L"QT_Day");
  // A unit of 7 has no text here: the label loses its bracket and the type is empty, rather than
  // falling back to days.
  s.duration_UnitOfTime = 7;
  EXPECT_EQ(RemainingDurationLabel(), L"Remaining Duration");
  EXPECT_EQ(settings_text::DurationQtyType(), L"");
}

TEST_F(ChangeStoreTest, CellTextsAreTextWithoutUnitsOrPercentSigns) {
  EXPECT_EQ(FormatUpdateCellValue(s_percent(45), ValueType::kPercent), L"45");
  EXPECT_EQ(FormatUpdateCellValue(s_date(), ValueType::kDate), L"");
  // Cost and yes/no values have no cell text here and give an empty one, just as a null date does,
  // so an empty cell does not tell which it was.
  EXPECT_EQ(FormatUpdateCellValue(s_cost(12.5), ValueType::kCost), L"");
  EXPECT_EQ(FormatUpdateCellValue(s_bool(true), ValueType::kBool), L"");
  s_activity_status completed;
  completed.code = s_activity_status::kCompleted;
  EXPECT_EQ(FormatUpdateCellValue(completed, ValueType::kActivityStatus), L"Completed");
  EXPECT_EQ(FormatUpdateCellValue(s_string(L"=SUM(A1)"), ValueType::kString), L"=SUM(A1)");
  EXPECT_TRUE(IsUpdateWorkbookField(f::kLag));
  EXPECT_TRUE(IsUpdateWorkbookField(1'000'005));
  EXPECT_FALSE(IsUpdateWorkbookField(f::kActivityId));
  EXPECT_FALSE(IsUpdateWorkbookField(3'000'001));
}

// The demo loaded, with its one project's store.
class DemoStoreTest : public ChangeStoreTest {
 protected:
  // The demo is loaded before the manager, whose Load builds the stores from the document's
  // projects. The path is made up, so no saved updates are expected there. A failed ASSERT here
  // keeps the test body from running.
  void SetUp() override {
    ChangeStoreTest::SetUp();
    ASSERT_TRUE(document_.LoadFromPath(testing::DemoSchedule().wstring()));
    manager_ = std::make_unique<ProgressUpdateManager>(&document_);
    manager_->Load("/nowhere/demo.xer");
  }
  // Gives the first match in list order; -1 accepts all percent types. The document owns the
  // record, and null means the demo has none, which the callers assert against.
  model::ActivityRecord* FindActivity(int32_t status, int32_t percent_type = -1) {
    for (const auto& a : document_.task_list)
      if (a->status_code.code == status && (percent_type < 0 || a->complete_pct_type.code == percent_type))
        return a.get();
    return nullptr;
  }
  // Declared before the manager, which holds a pointer to it: members are destroyed in reverse
  // order, so the manager goes first.
  document::Document_xer document_{nullptr};
  std::unique_ptr<ProgressUpdateManager> manager_;
};

TEST_F(DemoStoreTest, NewSheetsHaveTheFixedOptionalAndTrailingColumns) {
  ASSERT_EQ(manager_->Stores().size(), 1u);
  SettingsInUse().duration_UnitOfTime = 1;
  const ProjectUpdateStore& store = *manager_->Stores()[0];
  std::vector<std::wstring> names;
  // The second condition leaves out editable ids from 1'000'000 up, so the expected list does not
  // depend on them.
  for (const UpdateColumn& c : TaskColumns(*document_.field_catalog, [&](uint32_t id) {
         return store.IsActivityFieldEditable(id) && id < 1'000'000;
       }))
    names.push_back(c.name);
  const std::vector<std::wstring> expected = {
      L"task_code",         L"status_code",         L"wbs_id",        L"act_start_date",
      L"act_end_date",      L"remain_drtn_hr_cnt",  L"task_name",     L"complete_pct",
      L"drtn_complete_pct", L"calc_phys_complete_pct", L"effort_complete_pct", L"delete_record_flag",
      L"username",          L"updatedate"};
  // Sets ignore order, which is checked here only for the first and last column, and they also
  // hide duplicates; the count of 14 catches those.
  EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()),
            std::set<std::wstring>(expected.begin(), expected.end()));
  EXPECT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), L"task_code");
  EXPECT_EQ(names.back(), L"updatedate");
  const UpdateColumns rsrc = TaskRsrcColumns(*document_.field_catalog, [&](uint32_t id) {
    return store.IsAssignmentFieldEditable(id);
  });
  ASSERT_GE(rsrc.size(), 8u);
  EXPECT_EQ(rsrc[1].caption, L"(*)Activity Status");
  for (const UpdateColumn& c : TaskColumns(*document_.field_catalog, [&](uint32_t id) {
         return store.IsActivityFieldEditable(id);
       }))
    if (c.name == L"remain_drtn_hr_cnt") {
      EXPECT_EQ(c.caption, L"Remaining Duration(d)");
    }
}

TEST_F(DemoStoreTest, ACompletedActivityRefusesRemainingAndPercentsButNotActualsOrStatus) {
  model::ActivityRecord* done = FindActivity(s_activity_status::kCompleted);
  ASSERT_NE(done, nullptr);
  for (uint32_t field : {f::kRemainingDuration, f::kActivityPercent, f::kDurationPercent, f::kPhysicalPercent,
                         f::kUnitsPercent, f::kActivityName})
    EXPECT_FALSE(manager_->IsActivityFieldEditable(done, field)) << field;
  for (uint32_t field : {f::kActualStart, f::kActualFinish, f::kStatus})
    EXPECT_TRUE(manager_->IsActivityFieldEditable(done, field)) << field;
  EXPECT_FALSE(manager_->IsActivityFieldEditable(done, f::kActivityId));
}

TEST_F(DemoStoreTest, ForADurationTypeActivityRemainingDurationAndPercentExcludeEachOther) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress, 2);
  ASSERT_NE(active, nullptr);
  EXPECT_TRUE(manager_->IsActivityFieldEditable(active, f::kActivityPercent));
  EXPECT_TRUE(manager_->IsActivityFieldEditable(active, f::kDurationPercent));
  EXPECT_FALSE(manager_->IsActivityFieldEditable(active, f::kPhysicalPercent));
  EXPECT_FALSE(manager_->IsActivityFieldEditable(active, f::kUnitsPercent));
  // An edit of one side shuts the other: both percents were open until the remaining duration got
  // a value. Entered together they could contradict each other.
  manager_->SetActivityValue(active, f::kRemainingDuration, s_dur(16));
  EXPECT_FALSE(manager_->IsActivityFieldEditable(active, f::kActivityPercent));
  EXPECT_FALSE(manager_->IsActivityFieldEditable(active, f::kDurationPercent));
  EXPECT_TRUE(manager_->HasEdits());
}

TEST_F(DemoStoreTest, EffectiveStatusTakesTheEditedThenSavedThenOwnStatus) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(manager_->GetActivityStatus(active), s_activity_status::kInProgress);
  ActivityChange* record = manager_->SetActivityValue(active, f::kActualFinish, s_date(2026, 1, 5));
  ASSERT_NE(record, nullptr);
  s_activity_status not_started;
  not_started.code = s_activity_status::kNotStarted;
  record->SetSavedValue(f::kStatus, not_started);
  EXPECT_EQ(manager_->GetActivityStatus(active), s_activity_status::kNotStarted);
  // An edited status naming no status falls through to the record's own.
  record->SetValue(f::kStatus, s_string(L"nonsense"));
  EXPECT_EQ(manager_->GetActivityStatus(active), s_activity_status::kInProgress);
  manager_->RemoveActivityChange(active);
  EXPECT_EQ(manager_->FindActivityChange(active), nullptr);
}

// The user options count from the moment they change: the next edit is
// stamped by them, and each pair is renamed with its name, so that the
// updates saved under the old name are still read; a pair that already has
// the new name is never written over.
TEST_F(DemoStoreTest, UserOptionsStampTheNextEditAndTheirPairGoesWithTheWorkbookName) {
  testing::TempFolder folder;
  // This test moves real files, so it uses a manager on a temporary folder instead of the one of
  // the fixture, over the same document.
  ProgressUpdateManager manager(&document_);
  manager.Load(folder.path() / "demo.xer");
  ASSERT_EQ(manager.Stores().size(), 1u);
  ProjectUpdateStore& store = *manager.Stores()[0];
  const fs::path plain = store.GetWorkbookPath();
  const auto write = [](const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  };
  const auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // The contents are mere markers: a renamed pair must keep its bytes, and the markers tell the
  // two files apart afterwards.
  write(plain, "xls rows");
  write(XlsxTwinOf(plain), "xlsx rows");

  manager.user_name = L"crew2";
  manager.insert_user = true;
  manager.user_in_workbook_name = true;
  // The options set on the manager take effect with this call, which copies them to the settings
  // and renames the pairs.
  manager.ApplyUserSettings();
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateUsername, L"crew2");
  EXPECT_TRUE(settings::GetAppSettings().ProgressUpdateInsertUser);
  EXPECT_TRUE(settings::GetAppSettings().ProgressUpdateUserExcel);
  const fs::path named = store.GetWorkbookPath();
  EXPECT_EQ(named.filename().string(), plain.stem().string() + "_crew2.xls");
  EXPECT_FALSE(fs::exists(plain));
  EXPECT_FALSE(fs::exists(XlsxTwinOf(plain)));
  EXPECT_EQ(bytes(named), "xls rows");
  EXPECT_EQ(bytes(XlsxTwinOf(named)), "xlsx rows");

  model::ActivityRecord* activity = FindActivity(s_activity_status::kInProgress);
  ASSERT_NE(activity, nullptr);
  ActivityChange* record = manager.SetActivityValue(activity, f::kRemainingDuration, s_dur(4));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetEditedValue(kUserNameField)->to_text(), L"crew2");
  EXPECT_FALSE(record->GetEditedValue(kUpdateDateField)->to_text().empty());
  manager.insert_user = false;
  manager.ApplyUserSettings();
  manager.SetActivityValue(activity, f::kRemainingDuration, s_dur(5));
  EXPECT_FALSE(record->HasEditedValue(kUserNameField));
  EXPECT_FALSE(record->HasEditedValue(kUpdateDateField));

  EXPECT_TRUE(manager.TakePairsLeftBehind().empty());

  // Back to the plain name, which a pair of its own has taken meanwhile:
  // neither pair changes, and the store takes the plain one, which the
  // settings name for the next start, with the edit not saved yet.
  write(XlsxTwinOf(plain), "another pair");
  // This stands for a value read from the old pair. The store now reads the plain pair instead, so
  // the saved value has to go, while the unsaved edit of 5 and the record itself stay.
  record->SetSavedValue(f::kActivityPercent, s_percent(10));
  manager.user_in_workbook_name = false;
  manager.ApplyUserSettings();
  EXPECT_FALSE(settings::GetAppSettings().ProgressUpdateUserExcel);
  EXPECT_EQ(store.GetWorkbookPath(), plain);
  EXPECT_EQ(bytes(named), "xls rows");
  EXPECT_EQ(bytes(XlsxTwinOf(named)), "xlsx rows");
  EXPECT_EQ(bytes(XlsxTwinOf(plain)), "another pair");
  EXPECT_FALSE(fs::exists(plain));
  const auto left = manager.TakePairsLeftBehind();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].now_read, plain);
  EXPECT_EQ(left[0].earlier, named);
  EXPECT_EQ(left[0].why.result, ProjectUpdateStore::PairMove::kNameTaken);
  EXPECT_TRUE(left[0].edits_carried);
  ASSERT_EQ(manager.FindActivityChange(activity), record);
  EXPECT_EQ(record->GetEditedValue(f::kRemainingDuration)->as_double(), s_dur(5).as_double());
  EXPECT_FALSE(record->HasSavedValue(f::kActivityPercent));

  // A name whose pair was never written takes the pair of the new name
  // without a word; once the name is free again the pair goes back, the
  // .xls alone when the twin is missing.
  fs::remove(XlsxTwinOf(plain));
  // Now nothing has the plain name and only the .xls has the user's. Switching to the user name
  // finds no pair to move and takes the file that is there; switching back moves that file alone.
  fs::remove(XlsxTwinOf(named));
  manager.user_in_workbook_name = true;
  manager.ApplyUserSettings();
  EXPECT_EQ(store.GetWorkbookPath(), named);
  manager.user_in_workbook_name = false;
  manager.ApplyUserSettings();
  // The list is empty although the first of the two switches met an existing file: with nothing
  // under the old name, no updates were left behind.
  EXPECT_TRUE(manager.TakePairsLeftBehind().empty());
  EXPECT_EQ(store.GetWorkbookPath(), plain);
  EXPECT_EQ(bytes(plain), "xls rows");
  EXPECT_FALSE(fs::exists(named));
  EXPECT_FALSE(fs::exists(XlsxTwinOf(plain)));
}

TEST_F(DemoStoreTest, AnActivityNameIsEditableOnlyOnAddedActivities) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kNotStarted);
  ASSERT_NE(active, nullptr);
  EXPECT_FALSE(manager_->IsActivityFieldEditable(active, f::kActivityName));
  // The added activity has the same WBS as the first, so the difference lies in how it came into
  // the document.
  model::ActivityRecord* added = document_.AddNewActivity(active->wbs, L"New", L"NEW-1");
  EXPECT_TRUE(manager_->IsActivityFieldEditable(added, f::kActivityName));
}

TEST_F(DemoStoreTest, AssignmentRemainingUnitsAndUnitsPerTimeExcludeEachOther) {
  model::AssignmentRecord* assignment = nullptr;
  for (const auto& t : document_.taskrsrc_list)
    if (t->resource && t->activity) {
      assignment = t.get();
      break;
    }
  ASSERT_NE(assignment, nullptr);
  EXPECT_TRUE(manager_->IsAssignmentFieldEditable(assignment, f::kRemainingUnits));
  EXPECT_TRUE(manager_->IsAssignmentFieldEditable(assignment, f::kRemainingUnitsPerTime));
  // kActualStart is the activity's date field; assignments have kAssignmentActualStart, and the
  // check must not take one for the other.
  EXPECT_FALSE(manager_->IsAssignmentFieldEditable(assignment, f::kActualStart));
  manager_->SetAssignmentValue(assignment, f::kRemainingUnits, s_unit(10.0, 0));
  EXPECT_FALSE(manager_->IsAssignmentFieldEditable(assignment, f::kRemainingUnitsPerTime));
  EXPECT_TRUE(manager_->IsAssignmentFieldEditable(assignment, f::kAssignmentActualStart));
  EXPECT_NE(manager_->FindAssignmentChange(assignment), nullptr);
}

TEST_F(ChangeStoreTest, AnItemWithoutStoreRecordsNothing) {
  testing::TestDocument document;
  ProgressUpdateManager manager(&document);
  manager.Load("/plans/empty.xer");
  // The activity belongs to no project and the document has none, so there is no store to take the
  // edit. Setting a value then gives null and changes nothing, which callers of SetActivityValue
  // have to expect.
  model::ActivityRecord* orphan = document.CreateActivity();
  EXPECT_EQ(manager.SetActivityValue(orphan, f::kActualStart, s_date(2024, 1, 1)), nullptr);
  EXPECT_FALSE(manager.IsActivityFieldEditable(orphan, f::kActualStart));
  EXPECT_FALSE(manager.HasEdits());
  // A null activity is allowed and gives 0.
  EXPECT_EQ(manager.GetActivityStatus(nullptr), 0);
}

}  // namespace
}  // namespace primavera::progress
