// Saving change records into the update workbook pair and reading them
// back, checked by independent readers of both files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/field_catalog.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/compound_file.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"
#include "progress/store/progress_update_manager.h"
#include "progress/store/update_sheet.h"
#include "settings/app_settings.h"
#include "support/allocation_counter.h"
#include "support/english_texts.h"
#include "progress/store/workbook_prefetch.h"
#include "support/independent_reader.h"
#include "support/samples.h"
#include "support/temp_folder.h"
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

// Binary mode keeps the bytes as they are on the disk, so two results can be compared for an
// untouched file. A path that cannot be opened gives an empty string, not an error, so a missing
// file and an empty one look the same here.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The demo copied into a fresh folder, loaded, with its change store; the
// workbooks go beside the copy.
class UpdateWorkbooksTest : public ::testing::Test {
 protected:
  // The settings are put in place before Open, so the document, the manager and its stores are
  // made under them. The texts expected in the cells further down, such as "3" for a duration,
  // hold under these values.
  void SetUp() override {
    testing::UseEnglishTexts();
    SettingsInUse().duration_UnitOfTime = 1;
    SettingsInUse().dateFormat_TimeFormat = 1;  // dates with their times
    schedule_ = folder_.path() / "demo.xer";
    fs::copy_file(testing::DemoSchedule(), schedule_);
    Open();
  }
  // Stands for closing and opening the schedule again. The manager holds a plain pointer to the
  // document, so it goes first; replacing document_ while the old manager lived would leave it
  // pointing at a destroyed one. Record pointers taken before the call dangle after it, which is
  // why tests keep activity codes as text and look them up again. A failed ASSERT_TRUE here leaves
  // only this function, with manager_ null.
  void Open() {
    manager_.reset();
    document_ = std::make_unique<document::Document_xer>(nullptr);
    ASSERT_TRUE(document_->LoadFromPath(schedule_.wstring()));
    manager_ = std::make_unique<ProgressUpdateManager>(document_.get());
    manager_->Load(schedule_);
    // One attempt and a sleep that does nothing, so a test that runs into a locked file fails at
    // once. Tests about waiting set a policy of their own after Open, and the next Open puts this
    // one back.
    RetryPolicy once;
    once.attempts = 1;
    once.sleep = [](std::chrono::milliseconds) {};
    manager_->SetRetryPolicy(once);
  }
  // Fetched at each call because Open replaces the manager it is taken from; do not keep the
  // reference across an Open. The at(0) throws if the loaded schedule gave no store.
  ProjectUpdateStore& Store() { return *manager_->Stores().at(0); }
  // A percentage of an activity in progress, saved; the activity's id.
  std::wstring SavePercent(double percent) {
    // Takes the first activity in progress, the same one FindActivity gives a test that asks
    // without a skip. The check below is an EXPECT because the ASSERT macros return without a
    // value and so cannot stand in a function that returns one.
    model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
    manager_->SetActivityValue(active, f::kActivityPercent, s_percent(percent));
    EXPECT_TRUE(manager_->SaveAll().failed.empty());
    return active->task_code.to_text();
  }
  // The skip count goes down only for activities that pass the two tests before it, since && stops
  // at the first false. With skip 1 the first match sees 1 and lowers it to 0, and the second
  // match sees 0 and is returned. Activities added by an update are passed over, and null comes
  // back when too few match.
  model::ActivityRecord* FindActivity(int32_t status, int skip = 0) {
    for (const auto& a : document_->task_list)
      if (a->status_code.code == status && !a->added_in_progress_update && skip-- == 0) return a.get();
    return nullptr;
  }
  // Unlike FindActivity this also finds activities added by an update, so it tells whether NEW-1
  // is in the document at the moment. The first activity with the code wins, and null means none
  // has it.
  model::ActivityRecord* FindByCode(const std::wstring& code) {
    for (const auto& a : document_->task_list)
      if (a->task_code.to_text() == code) return a.get();
    return nullptr;
  }
  // Row texts of a sheet as the independent reader sees it, by the first
  // column's text.
  static std::map<std::string, std::map<int, std::string>> RowsOf(const testing::IndependentView& view, int sheet) {
    // Keys and cell texts carry the reader's kind in front, as in "text:NEW-1", so look rows up
    // with that prefix. Sheets go by position: 0 is TASK, 1 TASKPRED, 2 TASKRSRC and 3 USERDATA,
    // the order the first test checks.
    return testing::RowsByFirstCell(view, sheet);
  }
  static int ColumnOf(const testing::IndependentView& view, int sheet, const std::string& name) {
    return testing::ColumnNamed(view, sheet, name);
  }

  // Members are destroyed from the last to the first, so this order matters: the manager goes
  // before the document it points to, both go before the folder that holds the schedule, and the
  // settings go last.
  settings::ScopedAppSettings settings_;
  testing::TempFolder folder_;
  fs::path schedule_;
  std::unique_ptr<document::Document_xer> document_;
  std::unique_ptr<ProgressUpdateManager> manager_;
};

// Puts a changed value, a delete mark, a new activity, a new relationship and an assignment value
// through one save, then checks three views of it: the manager's state, the cells of both files,
// and the records a fresh document gets back.
TEST_F(UpdateWorkbooksTest, ASaveWritesBothFilesAlikeAndTheNextOpenReadsEveryChangeBack) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  model::ActivityRecord* waiting = FindActivity(s_activity_status::kNotStarted);
  model::ActivityRecord* doomed = FindActivity(s_activity_status::kNotStarted, 1);
  ASSERT_TRUE(active && waiting && doomed);
  // Kept as text because the records themselves are gone after the Open further down.
  const std::wstring active_id = active->task_code.to_text(), waiting_id = waiting->task_code.to_text(),
                     doomed_id = doomed->task_code.to_text();
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  // As the editor stores it: the activity's own duration, in its calendar's days.
  s_dur remaining = *same_class<s_dur>(*active->GetFieldValue(f::kRemainingDuration));
  // The value is held in hours while the cell shows days: on a calendar of 8 hours a day this is
  // 24, written as "3" and read back as 24. Taking the hours from the activity's own duration
  // keeps the test right for another calendar.
  remaining.value = 3 * remaining.factors().hours_per_day;
  manager_->SetActivityValue(active, f::kRemainingDuration, remaining);
  manager_->SetActivityValue(waiting, f::kActualStart, s_date(2026, 4, 7, 8, 0));
  manager_->SetActivityValue(doomed, kDeleteRowField, s_bool(true));
  // The loop keeps the last assignment that has a resource, not the first. The search after the
  // reopening does the same among those with this resource's short name. Assignments without a
  // resource would give no name to search by.
  model::AssignmentRecord* assignment = nullptr;
  for (model::AssignmentRecord* t : active->assignments)
    if (t->resource) assignment = t;
  ASSERT_NE(assignment, nullptr);
  const std::wstring resource_id = assignment->resource->rsrc_short_name.to_text();
  manager_->SetAssignmentValue(assignment, f::kAssignmentUnitsPercent, s_percent(30));
  // The name begins with an equals sign on purpose: it must reach both files as plain text and not
  // turn into a formula. The checks on the name cell and its style below depend on it.
  model::ActivityRecord* added = document_->AddNewActivity(active->wbs, L"=SUM(A1)", L"NEW-1");
  manager_->SetActivityValue(added, f::kActivityName, s_string(L"=SUM(A1)"));
  // Code 1 is the type written as "FS" in the links sheet. The lag of 16 is in hours and appears
  // there as "2", which is 16 divided by 8 hours a day.
  s_relationship_type fs_type;
  fs_type.code = 1;
  model::RelationshipRecord* link = document_->AddNewRelationship(active, added, fs_type, s_dur(16));
  manager_->SetRelationshipValue(link, f::kLag, s_dur(16));

  const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
  ASSERT_TRUE(outcome.folder_writable);
  EXPECT_TRUE(outcome.failed.empty());
  // Seven values were set above, yet the count is 1: it does not count values or records, and the
  // two files of the pair do not count apart.
  EXPECT_EQ(outcome.saved, 1);
  // A save turns edits into saved values: nothing is left to write, but the changes are still
  // known to the manager.
  EXPECT_FALSE(manager_->HasEdits());
  EXPECT_TRUE(manager_->HasSavedValues());
  const fs::path xls = Store().GetWorkbookPath();
  EXPECT_EQ(xls, folder_.path() / "demo" / "Riverside Medical Campus.xls");
  ASSERT_TRUE(fs::exists(xls));
  ASSERT_TRUE(fs::exists(Store().GetXlsxPath()));

  // Both readers see the same sheets and the same texts.
  std::string why;
  // A missing view means the independent reader could not be used here, so the test is skipped
  // with its reason, and the read-back part below does not run either. A view together with a
  // reason is a failure, which the next assertion catches.
  const auto xls_view = testing::ReadWithIndependentReader("xls", xls, why);
  if (!xls_view) GTEST_SKIP() << why;
  ASSERT_TRUE(why.empty()) << why;
  const auto xlsx_view = testing::ReadWithIndependentReader("xlsx", Store().GetXlsxPath(), why);
  if (!xlsx_view) GTEST_SKIP() << why;
  ASSERT_TRUE(why.empty()) << why;
  EXPECT_EQ(xls_view->sheets, (std::vector<std::string>{"TASK", "TASKPRED", "TASKRSRC", "USERDATA"}));
  EXPECT_EQ(xls_view->sheets, xlsx_view->sheets);
  // The maps are keyed by sheet, row and column, so equality asks for the same filled cells in the
  // same places, not just the same set of texts.
  EXPECT_EQ(xls_view->cells, xlsx_view->cells);
  // The search backwards from position 0 can match only at the very start, so this is a prefix
  // test. Numbers, dates and percentages must be stored as text cells too; the reading side passes
  // over a numeric cell, as a later test shows.
  for (const auto& [key, value] : xls_view->cells) EXPECT_EQ(value.rfind("text:", 0), 0u) << value;

  const auto tasks = RowsOf(*xls_view, 0);
  const std::string a = "text:" + ::platform::WideToUtf8(active_id);
  ASSERT_TRUE(tasks.count(a));
  EXPECT_EQ(tasks.at(a).at(ColumnOf(*xls_view, 0, "complete_pct")), "text:45");
  EXPECT_EQ(tasks.at(a).at(ColumnOf(*xls_view, 0, "remain_drtn_hr_cnt")), "text:3");
  EXPECT_EQ(tasks.at(a).at(ColumnOf(*xls_view, 0, "status_code")), "text:In Progress");
  EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(doomed_id)).at(ColumnOf(*xls_view, 0, "delete_record_flag")),
            "text:d");
  ASSERT_TRUE(tasks.count("text:NEW-1"));
  const int name_column = ColumnOf(*xls_view, 0, "task_name");
  EXPECT_EQ(tasks.at("text:NEW-1").at(name_column), "text:=SUM(A1)");
  // Styles are looked up by row number, which the rows keyed by first cell do not give, so the row
  // is searched for in sheet 0. If it is not found, the -1 makes the at() below throw instead of
  // reading some other cell's style.
  int new_row = -1;
  for (const auto& [key, value] : xlsx_view->cells)
    if (std::get<0>(key) == 0 && value == "text:NEW-1") new_row = std::get<1>(key);
  // A text cell alone is not enough for a name that looks like a formula: the reader must also
  // report the quote mark in the cell's style.
  EXPECT_EQ(xlsx_view->styles.at({0, new_row, name_column}), "text quote");
  const auto links = RowsOf(*xls_view, 1);
  ASSERT_TRUE(links.count(a));
  // The links sheet is read by fixed position: column 0 is the predecessor, by which the row was
  // found, then the successor, the type and the lag.
  EXPECT_EQ(links.at(a).at(1), "text:NEW-1");
  EXPECT_EQ(links.at(a).at(2), "text:FS");
  EXPECT_EQ(links.at(a).at(3), "text:2");
  const auto user = RowsOf(*xls_view, 3);
  ASSERT_TRUE(user.count("text:user_data"));

  // The next open of the schedule: read back when the mode goes on.
  Open();
  // The added activity lives in the workbooks and not in the schedule file, so a freshly loaded
  // document lacks it until the read-back creates it.
  EXPECT_EQ(FindByCode(L"NEW-1"), nullptr);
  manager_->ReadAllBack();
  model::ActivityRecord* reopened = FindByCode(active_id);
  ASSERT_NE(reopened, nullptr);
  const ActivityChange* record = manager_->FindActivityChange(reopened);
  ASSERT_NE(record, nullptr);
  // Values from the workbook arrive as saved values and not as edits. If they counted as edits,
  // simply opening a schedule would leave something to save.
  EXPECT_TRUE(record->read_from_workbook);
  EXPECT_FALSE(record->HasEdits());
  EXPECT_DOUBLE_EQ(record->GetSavedValue(f::kActivityPercent)->as_double(), 45);
  EXPECT_DOUBLE_EQ(record->GetSavedValue(f::kRemainingDuration)->as_double(), remaining.value);
  const ActivityChange* started = manager_->FindActivityChange(FindByCode(waiting_id));
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->GetSavedValue(f::kActualStart)->as_time(), s_date(2026, 4, 7, 8, 0).as_time());
  // A delete mark does not take the activity out of the document. It is still found by its code,
  // and only its change record says it is to be deleted.
  EXPECT_TRUE(manager_->IsActivityDeleted(FindByCode(doomed_id)));
  model::ActivityRecord* recreated = FindByCode(L"NEW-1");
  ASSERT_NE(recreated, nullptr);
  EXPECT_TRUE(recreated->added_in_progress_update);
  EXPECT_EQ(recreated->task_name.to_text(), L"=SUM(A1)");
  // The relationship was in the workbook alone as well, so it has to be built again between an
  // activity of the schedule and one that this same read-back created.
  ASSERT_EQ(recreated->predecessors.size(), 1u);
  EXPECT_TRUE(recreated->predecessors[0]->added_in_update);
  EXPECT_DOUBLE_EQ(recreated->predecessors[0]->lag_hr_cnt.value, 16);
  model::AssignmentRecord* reopened_assignment = nullptr;
  for (model::AssignmentRecord* t : reopened->assignments)
    if (t->resource && t->resource->rsrc_short_name.to_text() == resource_id)
      reopened_assignment = t;
  ASSERT_NE(reopened_assignment, nullptr);
  const AssignmentChange* assignment_record = manager_->FindAssignmentChange(reopened_assignment);
  ASSERT_NE(assignment_record, nullptr);
  EXPECT_DOUBLE_EQ(assignment_record->GetSavedValue(f::kAssignmentUnitsPercent)->as_double(), 30);
  // Takes the items created from the workbook out of the document again. The pointer to the
  // recreated activity must not be used after this.
  manager_->RemoveAddedItems();
  EXPECT_EQ(FindByCode(L"NEW-1"), nullptr);
}

// First checks that reading ahead changes nothing in the result, then that copies read ahead are
// dropped once the files have been written again.
TEST_F(UpdateWorkbooksTest, WorkbooksReadAheadGiveTheSameRecordsAndAChangedFileIsReadAgain) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  model::ActivityRecord* other = FindActivity(s_activity_status::kInProgress, 1);
  ASSERT_NE(active, nullptr);
  ASSERT_NE(other, nullptr);
  const std::wstring active_id = active->task_code.to_text(), other_id = other->task_code.to_text();
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  model::ActivityRecord* added = document_->AddNewActivity(active->wbs, L"Site check", L"NEW-1");
  manager_->SetActivityValue(added, f::kActivityName, s_string(L"Site check"));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  // Every saved value of every activity record, as text.
  const auto saved_texts = [this] {
    // The key joins the activity id and the field number, so the fields of one activity do not
    // overwrite each other. The store is fetched inside the lambda, so each call reads the manager
    // open at that moment and the same lambda serves before and after Open.
    std::map<std::wstring, std::wstring> texts;
    for (const auto& record : Store().ActivityChanges())
      for (uint32_t field : {f::kActivityPercent, f::kActivityName, f::kStatus})
        if (record->HasSavedValue(field))
          texts[record->GetActivityId() + L"/" + std::to_wstring(field)] = record->GetSavedValue(field)->to_text();
    return texts;
  };

  Open();
  manager_->ReadAllBack();
  const auto from_disk = saved_texts();
  // Without this check two empty maps would compare equal below and the test would pass with
  // nothing read.
  ASSERT_FALSE(from_disk.empty());
  Open();
  {
    // There is no Wait before the read-back here: both files must be taken from the prefetch even
    // if its reading has not finished when the manager asks for them.
    WorkbookPrefetch prefetch(schedule_);
    manager_->ReadAllBack(&prefetch);
    EXPECT_EQ(prefetch.Taken(), 2u);  // both files of the pair
  }
  EXPECT_EQ(saved_texts(), from_disk);
  EXPECT_NE(FindByCode(L"NEW-1"), nullptr);

  // Files written after they were read ahead are read from the disk.
  Open();
  WorkbookPrefetch early(schedule_);
  // Makes sure the old contents have been read before the files change below. Without it the
  // prefetch could still pick up the new files, and the check for outdated copies would test
  // nothing.
  early.Wait();
  {
    // A second document with its own manager plays another running program on the same schedule.
    // It reads the pair back before it edits, and it must be given records of its own document, so
    // the activity is searched for in that list.
    auto writer = std::make_unique<document::Document_xer>(nullptr);
    ASSERT_TRUE(writer->LoadFromPath(schedule_.wstring()));
    ProgressUpdateManager other_manager(writer.get());
    other_manager.Load(schedule_);
    other_manager.ReadAllBack();
    model::ActivityRecord* again = nullptr;
    for (const auto& a : writer->task_list)
      if (a->task_code.to_text() == other_id) again = a.get();
    ASSERT_NE(again, nullptr);
    other_manager.SetActivityValue(again, f::kActivityPercent, s_percent(70));
    ASSERT_TRUE(other_manager.SaveAll().failed.empty());
  }
  manager_->ReadAllBack(&early);
  // Both files were written again, so neither copy read ahead may be used; the 70 below can only
  // have come from the disk.
  EXPECT_EQ(early.Taken(), 0u);
  const ActivityChange* record = manager_->FindActivityChange(FindByCode(other_id));
  ASSERT_NE(record, nullptr);
  EXPECT_DOUBLE_EQ(record->GetSavedValue(f::kActivityPercent)->as_double(), 70);
  // The other manager's save changed one activity. The value saved earlier for this one must still
  // be in the files.
  EXPECT_DOUBLE_EQ(manager_->FindActivityChange(FindByCode(active_id))->GetSavedValue(f::kActivityPercent)->as_double(),
                   45);
}

TEST_F(UpdateWorkbooksTest, SavingAgainRewritesTheRowsAndClearsADeleteMark) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  ASSERT_NE(active, nullptr);
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  manager_->SetActivityValue(active, kDeleteRowField, s_bool(true));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(60));
  // Setting the mark to false is an edit of its own and must empty the cell in the file; a mark
  // left there would delete the activity again at the next reading.
  manager_->SetActivityValue(active, kDeleteRowField, s_bool(false));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());

  XlsBiff::ExcelWorkbook workbook;
  ASSERT_TRUE(workbook.Load(Store().GetWorkbookPath()));
  XlsUpdateSheet task(*workbook.GetWorksheet(std::wstring_view(L"TASK")));
  EXPECT_EQ(task.RowCount(), 3);  // the two header rows and one data row
  const ColumnMap& map = Store().GetColumnMap(SheetKind::kTask);
  // Row indexes start at 0 and the header rows are 0 and 1, so 2 is the first data row. The column
  // comes from the store's map of fields, and Text gives no value at all for an empty cell.
  EXPECT_EQ(task.Text(2, map.at(f::kActivityPercent).column), L"60");
  EXPECT_FALSE(task.Text(2, map.at(kDeleteRowField).column));
  EXPECT_FALSE(manager_->IsActivityDeleted(active));
}

TEST_F(UpdateWorkbooksTest, AWorkbookThatCannotBeReadIsKeptAndTheEditsStay) {
  // Writing through a stream creates no folders, so the workbook folder has to be there before the
  // two false files are put in it.
  fs::create_directories(Store().GetWorkbookPath().parent_path());
  { std::ofstream(Store().GetWorkbookPath(), std::ios::binary) << "not a workbook"; }
  { std::ofstream(Store().GetXlsxPath(), std::ios::binary) << "not a package either"; }
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
  // There is one failure for the project, not one for each file. Both files are named within it,
  // the .xls first, and the comparison depends on that order.
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].project, L"Riverside Medical Campus");
  EXPECT_EQ(outcome.failed[0].why, SaveFailure::kUnreadable);
  EXPECT_EQ(outcome.failed[0].files,
            (std::vector<WorkbookProblem>{{Store().GetWorkbookPath(), WorkbookTrouble::kNotAWorkbook},
                                          {Store().GetXlsxPath(), WorkbookTrouble::kNotAWorkbook}}));
  EXPECT_EQ(FileBytes(Store().GetWorkbookPath()), "not a workbook");
  EXPECT_EQ(FileBytes(Store().GetXlsxPath()), "not a package either");
  EXPECT_TRUE(manager_->HasEdits());
}

TEST_F(UpdateWorkbooksTest, AFailedPassLeavesBothFilesAsTheyWere) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  // An .xlsx without USERDATA: its pass fails, so neither file is written.
  {
    platform::xlsx::Workbook xlsx;
    ASSERT_TRUE(xlsx.Load(Store().GetXlsxPath()));
    // A new workbook already has one sheet, so that one is renamed and only two more are created.
    // The result is a package that loads properly and lacks just USERDATA, so the save must fail
    // on the layout and not on reading the file.
    platform::xlsx::Workbook without;
    without.GetSheet(size_t{0})->SetTitle("TASK");
    without.CreateSheet("TASKPRED");
    without.CreateSheet("TASKRSRC");
    for (const char* title : {"TASK", "TASKPRED", "TASKRSRC"}) {
      // Copies the header rows and the data rows text by text. Empty cells give no text and are
      // left out, so they stay empty in the copy.
      XlsxUpdateSheet from(*xlsx.GetSheet(std::string_view(title)));
      XlsxUpdateSheet to(*without.GetSheet(std::string_view(title)));
      for (int r = 0; r < from.RowCount(); ++r)
        for (int c = 0; c < from.ColumnCount(); ++c)
          if (auto text = from.Text(r, c)) to.Put(r, c, *text);
    }
    ASSERT_TRUE(without.Save(Store().GetXlsxPath()));
  }
  const std::string xls_before = FileBytes(Store().GetWorkbookPath());
  const std::string xlsx_before = FileBytes(Store().GetXlsxPath());
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(80));
  const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].why, SaveFailure::kLayout);
  // Only the .xlsx is at fault, yet the .xls must stay unwritten too: both passes have to succeed
  // before either file is replaced, or the pair would disagree.
  EXPECT_EQ(outcome.failed[0].files,
            (std::vector<WorkbookProblem>{{Store().GetXlsxPath(), WorkbookTrouble::kLayout}}));
  EXPECT_EQ(FileBytes(Store().GetWorkbookPath()), xls_before);
  EXPECT_EQ(FileBytes(Store().GetXlsxPath()), xlsx_before);
  EXPECT_TRUE(manager_->HasEdits());
  // Two files is the pair itself. A temporary file left behind by the failed save would raise the
  // count.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(Store().GetWorkbookPath().parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2u);  // no file left from the attempt
}

// A write of either file that fails on the disk names that file with the
// system's reason; both files stay as they were and the edits stay.
TEST_F(UpdateWorkbooksTest, AWriteThatFailsNamesTheFileAndTheReasonAndKeepsBoth) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  // A save writes under a temporary name that continues after the file's own, such as the name, a
  // dot, the process id and ".saving". The dot at the end of ".xls." therefore matters: it does
  // not occur in the name made for the .xlsx, so each case hits one file.
  const struct {
    const char* written;  // what the failing write's file name holds
    fs::path file;
    int error;
  } cases[] = {{".xls.", Store().GetWorkbookPath(), ENOSPC}, {".xlsx.", Store().GetXlsxPath(), EDQUOT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string xls_before = FileBytes(Store().GetWorkbookPath());
    const std::string xlsx_before = FileBytes(Store().GetXlsxPath());
    manager_->SetActivityValue(active, f::kActivityPercent, s_percent(80));
    // The callback is asked about a path and returns the error number to fail with, or 0 to let
    // the write go on. It refers to the loop variable, so it must not outlive this round of the
    // loop.
    platform::SetWriteFault([&](const fs::path& path) {
      return path.filename().string().find(c.written) != std::string::npos ? c.error : 0;
    });
    const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
    // Removed right after the save and before any assertion. A failed ASSERT leaves the test, and
    // the fault would otherwise stay set for later tests while referring to variables that are
    // gone.
    platform::SetWriteFault(nullptr);
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].why, SaveFailure::kWrite);
    EXPECT_EQ(outcome.failed[0].files, (std::vector<WorkbookProblem>{{c.file, WorkbookTrouble::kNotWritten, c.error}}));
    // In the second case the .xls can be written and only the .xlsx fails, so this checks that a
    // good first half is not left in place without its twin.
    EXPECT_EQ(FileBytes(Store().GetWorkbookPath()), xls_before);
    EXPECT_EQ(FileBytes(Store().GetXlsxPath()), xlsx_before);
    EXPECT_TRUE(manager_->HasEdits());
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Store().GetWorkbookPath().parent_path())) ++files;
    EXPECT_EQ(files, 2u);  // no file left from the attempt
  }
}

// What a save cut off by a crash left beside the pair is removed by the next
// save of that pair: its files of a process that no longer runs, or of this
// one. A running process's, another pair's and the user's own stay.
TEST_F(UpdateWorkbooksTest, TheNextSaveOfAPairRemovesWhatASaveCutOffLeft) {
  // The first save creates the folder and the pair, so that the leftovers can be put beside real
  // files.
  SavePercent(45);
  const fs::path folder = Store().GetWorkbookPath().parent_path();
  const std::string xls = Store().GetWorkbookPath().filename().string();
  const std::string xlsx = Store().GetXlsxPath().filename().string();
  // Pids run below pid_max: that one is no process.
  std::ifstream limit("/proc/sys/kernel/pid_max");
  long pid_max = 0;
  limit >> pid_max;
  // If the limit cannot be read the value stays 0, and the made-up process id would not be one
  // that is sure to be unused.
  ASSERT_GT(pid_max, 1);
  const std::string gone = std::to_string(pid_max), mine = std::to_string(::getpid());
  // The names cover both files of the pair, both endings, and the form with two leading dots and
  // six more characters at the end. The last one carries this process's own id, which counts as
  // left over although the process runs.
  const std::vector<std::string> leftovers = {
      "." + xls + "." + gone + ".saving",        "." + xlsx + "." + gone + ".saving",
      "." + xls + "." + gone + ".kept",          ".." + xls + "." + gone + ".saving.Ab12Cd",
      ".." + xlsx + "." + gone + ".saving.zZ9yY8", "." + xlsx + "." + mine + ".saving",
  };
  // Each name differs from a leftover in one respect: a running process, another file name, no
  // process id, or something after the ending. The last one holds a dead process's id and is still
  // kept, so a match on the beginning of the name alone would delete too much.
  const std::vector<std::string> kept = {
      "." + xls + ".1.saving",             // pid 1 runs
      ".other.xls." + gone + ".saving",    // another pair's
      "." + xls + ".notes",                // the user's
      "." + xls + "." + gone + ".saving.bak",
  };
  for (const auto& names : {leftovers, kept})
    for (const std::string& name : names) std::ofstream(folder / name) << "x";
  SavePercent(50);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

TEST_F(UpdateWorkbooksTest, ALockedWorkbookIsTriedAgainThenTheSaveFailsKeepingTheEdits) {
  model::ActivityRecord* active = FindActivity(s_activity_status::kInProgress);
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(45));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  // Holds the .xls open for writing from within the test, which is enough for the save to find it
  // locked.
  auto held = platform::CompoundFile::OpenForWriting(Store().GetWorkbookPath());
  ASSERT_NE(held, nullptr);
  int sleeps = 0;
  RetryPolicy policy;
  policy.attempts = 3;
  // Counts the waits instead of waiting. The delay of 500 ms is the policy's default, as only the
  // number of attempts is set here.
  policy.sleep = [&](std::chrono::milliseconds delay) {
    EXPECT_EQ(delay.count(), 500);
    ++sleeps;
  };
  manager_->SetRetryPolicy(policy);
  manager_->SetActivityValue(active, f::kActivityPercent, s_percent(50));
  const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].why, SaveFailure::kLocked);
  EXPECT_EQ(outcome.failed[0].files,
            (std::vector<WorkbookProblem>{{Store().GetWorkbookPath(), WorkbookTrouble::kLocked}}));
  // Three attempts have two waits between them; there is none after the last attempt, as nothing
  // would follow it.
  EXPECT_EQ(sleeps, 2);
  EXPECT_TRUE(manager_->HasEdits());
  // With the file released, the edit that the failed save kept is written by a plain second save,
  // without being set again.
  held.reset();
  EXPECT_TRUE(manager_->SaveAll().failed.empty());
}

TEST_F(UpdateWorkbooksTest, AMissingTwinIsMadeFromTheOtherFileWithItsRows) {
  model::ActivityRecord* first = FindActivity(s_activity_status::kInProgress);
  model::ActivityRecord* second = FindActivity(s_activity_status::kNotStarted);
  manager_->SetActivityValue(first, f::kActivityPercent, s_percent(45));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  // Only the .xls is left, so the next save has no .xlsx to add rows to and must build one from
  // its twin.
  fs::remove(Store().GetXlsxPath());
  manager_->SetActivityValue(second, f::kActualStart, s_date(2026, 4, 7));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  std::string why;
  const auto xls_view = testing::ReadWithIndependentReader("xls", Store().GetWorkbookPath(), why);
  if (!xls_view) GTEST_SKIP() << why;
  const auto xlsx_view = testing::ReadWithIndependentReader("xlsx", Store().GetXlsxPath(), why);
  if (!xlsx_view) GTEST_SKIP() << why;
  EXPECT_EQ(xls_view->cells, xlsx_view->cells);
  // The first activity was not edited in the second save, so its row can be in the new .xlsx only
  // if the older rows were carried over.
  EXPECT_EQ(RowsOf(*xlsx_view, 0).count("text:" + ::platform::WideToUtf8(first->task_code.to_text())), 1u);
}

TEST_F(UpdateWorkbooksTest, AnOfficeLockFileBesideEitherFileIsWaitedForThenTheSaveFailsKeepingTheEdits) {
  model::ActivityRecord* active = FindByCode(SavePercent(45));
  for (const fs::path& held : {Store().GetWorkbookPath(), Store().GetXlsxPath()}) {
    // The name an office program gives its lock file: ".~lock.", the full file name and "#", in
    // the same folder. The store's own function must arrive at the same path.
    const fs::path lock = held.parent_path() / (".~lock." + held.filename().string() + "#");
    EXPECT_EQ(OfficeLockFileOf(held), lock);
    { std::ofstream(lock) << ",someone,desk,16.12.2026 21:00,file:///home/someone/.config/office;"; }
    const std::string xls_before = FileBytes(Store().GetWorkbookPath());
    const std::string xlsx_before = FileBytes(Store().GetXlsxPath());
    std::vector<int64_t> sleeps;
    // The default policy is used apart from the sleep, so the nine waits checked below are its ten
    // attempts less one. The recorder belongs to this round of the loop, and the next round sets a
    // new policy before it saves.
    RetryPolicy policy;  // ten attempts, 500 ms apart
    policy.sleep = [&](std::chrono::milliseconds delay) { sleeps.push_back(delay.count()); };
    manager_->SetRetryPolicy(policy);
    // In the second round 50 is already the saved value, and the test still expects an edit
    // afterwards: setting a value counts as an edit even when it equals the saved one.
    manager_->SetActivityValue(active, f::kActivityPercent, s_percent(50));
    const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
    ASSERT_EQ(outcome.failed.size(), 1u) << held;
    EXPECT_EQ(outcome.failed[0].why, SaveFailure::kLocked);
    EXPECT_EQ(outcome.failed[0].files, (std::vector<WorkbookProblem>{{held, WorkbookTrouble::kLocked}}));
    EXPECT_EQ(sleeps, std::vector<int64_t>(9, 500));
    EXPECT_TRUE(manager_->HasEdits());
    EXPECT_DOUBLE_EQ(manager_->FindActivityChange(active)->GetEditedValue(f::kActivityPercent)->as_double(), 50);
    EXPECT_EQ(FileBytes(Store().GetWorkbookPath()), xls_before);
    EXPECT_EQ(FileBytes(Store().GetXlsxPath()), xlsx_before);
    // Once the other program lets go, the save goes through.
    fs::remove(lock);
    EXPECT_TRUE(manager_->SaveAll().failed.empty());
    EXPECT_FALSE(manager_->HasEdits());
  }
}

TEST_F(UpdateWorkbooksTest, ADamagedFileIsReadFromItsWholeTwinAndTheNextSaveWritesBothWhole) {
  model::ActivityRecord* first = FindActivity(s_activity_status::kInProgress);
  model::ActivityRecord* second = FindActivity(s_activity_status::kInProgress, 1);
  ASSERT_TRUE(first && second);
  const std::wstring first_id = first->task_code.to_text(), second_id = second->task_code.to_text();
  manager_->SetActivityValue(first, f::kActivityPercent, s_percent(45));
  model::ActivityRecord* added = document_->AddNewActivity(first->wbs, L"Site check", L"NEW-1");
  manager_->SetActivityValue(added, f::kActivityName, s_string(L"Site check"));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  const fs::path xls = Store().GetWorkbookPath(), xlsx = Store().GetXlsxPath();
  // Both files are remembered whole, because each case starts from them and ends with a save that
  // rewrites the pair.
  const std::string xls_whole = FileBytes(xls), xlsx_whole = FileBytes(xlsx);

  struct Case {
    const char* what;
    fs::path damaged, twin;
    std::optional<std::string> bytes;  // of the damaged file; none: removed
    WorkbookTrouble trouble;
  };
  // A file cut in half still begins like a workbook and is reported as damaged, while plain text
  // is not a workbook at all. An empty string and no value differ: the first leaves a file of no
  // bytes, the second removes the file.
  const Case cases[] = {
      {"xls cut short", xls, xlsx, xls_whole.substr(0, xls_whole.size() / 2), WorkbookTrouble::kDamaged},
      {"xlsx cut short", xlsx, xls, xlsx_whole.substr(0, xlsx_whole.size() / 2), WorkbookTrouble::kDamaged},
      {"xls emptied", xls, xlsx, "", WorkbookTrouble::kEmpty},
      {"xls overwritten", xls, xlsx, "plain text", WorkbookTrouble::kNotAWorkbook},
      {"xls removed", xls, xlsx, std::nullopt, WorkbookTrouble::kMissing},
      {"xlsx removed", xlsx, xls, std::nullopt, WorkbookTrouble::kMissing},
  };
  // Each round first writes both files back whole. The round before saved 70 for the second
  // activity, which would otherwise still be in the twin.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(xls, std::ios::binary) << xls_whole; }
    { std::ofstream(xlsx, std::ios::binary) << xlsx_whole; }
    if (c.bytes)
      std::ofstream(c.damaged, std::ios::binary | std::ios::trunc) << *c.bytes;
    else
      fs::remove(c.damaged);
    Open();
    manager_->ReadAllBack();
    // The troubles are handed over once: after this call the list is empty, so the same check
    // after the save shows that the save added none.
    const auto troubles = manager_->TakeReadTroubles();
    ASSERT_EQ(troubles.size(), 1u);
    EXPECT_EQ(troubles[0].project, L"Riverside Medical Campus");
    EXPECT_EQ(troubles[0].report.problems, (std::vector<WorkbookProblem>{{c.damaged, c.trouble}}));
    // The report names the file that was read instead, so a user can be told that the values come
    // from the other one of the pair.
    EXPECT_EQ(troubles[0].report.read_from, c.twin);
    const ActivityChange* record = manager_->FindActivityChange(FindByCode(first_id));
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->GetSavedValue(f::kActivityPercent)->as_double(), 45);
    ASSERT_NE(FindByCode(L"NEW-1"), nullptr);

    // A save makes the damaged file again from the twin, with the new edit.
    manager_->SetActivityValue(FindByCode(second_id), f::kActivityPercent, s_percent(70));
    const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
    ASSERT_TRUE(outcome.failed.empty());
    EXPECT_TRUE(manager_->TakeReadTroubles().empty());
    std::string why;
    const auto xls_view = testing::ReadWithIndependentReader("xls", xls, why);
    if (!xls_view) GTEST_SKIP() << why;
    ASSERT_TRUE(why.empty()) << why;
    const auto xlsx_view = testing::ReadWithIndependentReader("xlsx", xlsx, why);
    // An assertion and not a skip: the reader has just worked for the .xls, so a missing view of
    // the .xlsx is a fault of that file.
    ASSERT_TRUE(xlsx_view.has_value());
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_EQ(xls_view->cells, xlsx_view->cells);
    const auto tasks = RowsOf(*xls_view, 0);
    const int percent = ColumnOf(*xls_view, 0, "complete_pct");
    // The 45 and the added activity come from the undamaged twin and the 70 from the new edit, so
    // all three in the file show that it was rebuilt and not started afresh.
    EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(first_id)).at(percent), "text:45");
    EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(second_id)).at(percent), "text:70");
    EXPECT_EQ(tasks.count("text:NEW-1"), 1u);
  }
}

TEST_F(UpdateWorkbooksTest, WithBothFilesDamagedNothingIsReadAndTheSaveKeepsThemNamingBoth) {
  const std::wstring id = SavePercent(45);
  const fs::path xls = Store().GetWorkbookPath(), xlsx = Store().GetXlsxPath();
  for (const fs::path& path : {xls, xlsx}) {
    // The contents are read in full first, since opening the stream on the next line empties the
    // file. A third is kept, enough for the file to count as damaged and not as empty or foreign.
    const std::string whole = FileBytes(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 3);
  }
  const std::string xls_before = FileBytes(xls), xlsx_before = FileBytes(xlsx);
  Open();
  manager_->ReadAllBack();
  const auto troubles = manager_->TakeReadTroubles();
  ASSERT_EQ(troubles.size(), 1u);
  const std::vector<WorkbookProblem> both{{xls, WorkbookTrouble::kDamaged}, {xlsx, WorkbookTrouble::kDamaged}};
  EXPECT_EQ(troubles[0].report.problems, both);
  // An empty path means that neither file could serve as the source, so no change record exists
  // for the activity saved before.
  EXPECT_TRUE(troubles[0].report.read_from.empty());
  EXPECT_EQ(manager_->FindActivityChange(FindByCode(id)), nullptr);
  manager_->SetActivityValue(FindActivity(s_activity_status::kNotStarted), f::kActualStart, s_date(2026, 4, 7));
  const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].why, SaveFailure::kUnreadable);
  EXPECT_EQ(outcome.failed[0].files, both);
  // Although the edit could be written to a new pair at once, the save must not replace files it
  // cannot read; they may still hold changes someone can recover.
  EXPECT_EQ(FileBytes(xls), xls_before);
  EXPECT_EQ(FileBytes(xlsx), xlsx_before);
  EXPECT_TRUE(manager_->HasEdits());

  // The way on: the pair renamed beside itself, to a name no file has, and
  // a new pair written with the edit.
  ASSERT_TRUE(outcome.failed[0].CanSetAside());
  const fs::path folder = xls.parent_path();
  { std::ofstream(folder / "Riverside Medical Campus.damaged.xlsx") << "someone's"; }
  const ProgressUpdateManager::SetAsideOutcome set_aside = manager_->SetAsideAndSave(outcome.failed[0].project_id);
  ASSERT_TRUE(set_aside.saved);
  // The first choice, ".damaged", is taken by the .xlsx put there above. The .xls could have had
  // it, but both move on to "-2" so that the pair keeps one common name and the stranger's file is
  // not overwritten.
  const fs::path xls_aside = folder / "Riverside Medical Campus.damaged-2.xls";
  const fs::path xlsx_aside = folder / "Riverside Medical Campus.damaged-2.xlsx";
  EXPECT_EQ(set_aside.moved, (ProjectUpdateStore::MovedFiles{{xls, xls_aside}, {xlsx, xlsx_aside}}));
  EXPECT_EQ(FileBytes(xls_aside), xls_before);
  EXPECT_EQ(FileBytes(xlsx_aside), xlsx_before);
  EXPECT_EQ(FileBytes(folder / "Riverside Medical Campus.damaged.xlsx"), "someone's");
  EXPECT_FALSE(manager_->HasEdits());
  ASSERT_TRUE(manager_->FindActivityChange(FindActivity(s_activity_status::kNotStarted)) != nullptr);
  // Troubles other than damage are no reason to set files aside.
  for (const WorkbookTrouble trouble : {WorkbookTrouble::kLocked, WorkbookTrouble::kUnreadable,
                                        WorkbookTrouble::kLayout, WorkbookTrouble::kMissing}) {
    // Only the last file's trouble is changed and the first stays damaged, so a single trouble of
    // another kind is enough to refuse setting the pair aside.
    ProgressUpdateManager::SaveOutcome::Failed other = outcome.failed[0];
    other.files.back().trouble = trouble;
    EXPECT_FALSE(other.CanSetAside()) << static_cast<int>(trouble);
  }
}

// Unlike the test before, the schedule is not opened again after the damage, so the manager still
// holds the saved 45 in memory. The new pair has to be written from that as well as from the edit.
TEST_F(UpdateWorkbooksTest, APairSetAsideAfterItWasReadKeepsItsSavedValuesInTheNewPair) {
  const std::wstring id = SavePercent(45);
  const fs::path xls = Store().GetWorkbookPath(), xlsx = Store().GetXlsxPath();
  for (const fs::path& path : {xls, xlsx}) {
    const std::string whole = FileBytes(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 3);
  }
  model::ActivityRecord* other = FindActivity(s_activity_status::kNotStarted);
  // This edit gives the save something to write; the save then fails because neither file can be
  // read, and that failure supplies the project id for setting the pair aside.
  manager_->SetActivityValue(other, f::kActivityPercent, s_percent(70));
  const ProgressUpdateManager::SaveOutcome outcome = manager_->SaveAll();
  ASSERT_EQ(outcome.failed.size(), 1u);
  ASSERT_TRUE(manager_->SetAsideAndSave(outcome.failed[0].project_id).saved);
  for (const char* kind : {"xls", "xlsx"}) {
    std::string why;
    const auto view = testing::ReadWithIndependentReader(kind, std::string(kind) == "xls" ? xls : xlsx, why);
    if (!view) GTEST_SKIP() << why;
    ASSERT_TRUE(why.empty()) << why;
    const auto tasks = RowsOf(*view, 0);
    const int percent = ColumnOf(*view, 0, "complete_pct");
    EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(id)).at(percent), "text:45") << kind;
    EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(other->task_code.to_text())).at(percent), "text:70") << kind;
  }
}

// An account of the schedule, 9001 inside and "CA-100" to a user.
model::CostAccountRecord& AddAccount(document::Document& document) {
  // The document owns the account and the schedule file does not contain it, so a test that opens
  // the schedule again must add it again.
  model::CostAccountRecord& account = *document.CreateCostAccount();
  account.acct_id = s_unsigned_long(9001);
  account.acct_short_name = s_string(L"CA-100");
  return account;
}

TEST_F(UpdateWorkbooksTest, AnAssignmentsCostAccountIsWrittenAsTheIdAUserSeesAndNoAccountAsNone) {
  AddAccount(*document_);
  // Resource assignments of two activities: one without account, one given
  // the schedule's account.
  std::vector<model::AssignmentRecord*> assignments;
  // Picks two assignments of different activities because the rows are later looked up by activity
  // id, where two of one activity would share a key. A key of 0 counts as no account.
  for (const auto& a : document_->task_list)
    for (model::AssignmentRecord* t : a->assignments)
      if (assignments.size() < 2 && t->resource && t->acct_id.value == 0 &&
          (assignments.empty() || assignments[0]->activity != t->activity))
        assignments.push_back(t);
  ASSERT_EQ(assignments.size(), 2u);
  // Set on the record itself, as if the schedule had it, and not as an edit. The file must show
  // "CA-100" for it and not the inner key 9001.
  assignments[1]->acct_id = s_unsigned_long(9001);
  const std::optional<std::string> wanted[] = {std::nullopt, "text:CA-100"};
  for (model::AssignmentRecord* t : assignments)
    manager_->SetAssignmentValue(t, f::kAssignmentUnitsPercent, s_percent(30));
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  for (const char* kind : {"xls", "xlsx"}) {
    std::string why;
    const fs::path path = std::string(kind) == "xls" ? Store().GetWorkbookPath() : Store().GetXlsxPath();
    const auto view = testing::ReadWithIndependentReader(kind, path, why);
    if (!view) GTEST_SKIP() << why;
    ASSERT_TRUE(why.empty()) << why;
    const int account = ColumnOf(*view, 2, "acct_id");
    ASSERT_GE(account, 0);
    const auto rows = RowsOf(*view, 2);
    EXPECT_EQ(rows.size(), 4u) << kind;  // the two header rows and the two assignments
    for (size_t k = 0; k < assignments.size(); ++k) {
      const std::string id = "text:" + ::platform::WideToUtf8(assignments[k]->activity->task_code.to_text());
      ASSERT_TRUE(rows.count(id)) << kind << " " << id;
      const auto& cells = rows.at(id);
      const auto cell = cells.find(account);
      // No account must leave the cell out altogether; a cell with an empty text would not equal
      // the missing value expected here.
      EXPECT_EQ(cell == cells.end() ? std::nullopt : std::optional<std::string>(cell->second), wanted[k]) << kind;
    }
  }
}

TEST_F(UpdateWorkbooksTest, ACostAccountIsReadBackByItsIdAndByTheKeyEarlierWorkbooksHold) {
  // Rows of assignments the schedule lacks, one per form of the account.
  model::ActivityRecord* activity = FindActivity(s_activity_status::kInProgress);
  ASSERT_NE(activity, nullptr);
  const std::wstring id = activity->task_code.to_text();
  // Resources the activity does not have yet, so that the read-back must create assignments for
  // them. Three are needed, one for each case, so that each row can be told apart by its resource.
  std::vector<std::wstring> resources;
  for (const auto& r : document_->rsrc_list) {
    const bool assigned = std::any_of(activity->assignments.begin(), activity->assignments.end(),
                                      [&](const model::AssignmentRecord* t) { return t->resource == r.get(); });
    if (!assigned && resources.size() < 3) resources.push_back(r->rsrc_short_name.to_text());
  }
  ASSERT_EQ(resources.size(), 3u);
  struct Case {
    std::wstring written, read;
    uint32_t key;  // the added assignment's account, 0 for none
  };
  // An id the user sees is kept and resolved to its key. A number that is an account's key is
  // turned into that account's id, so "9001" reads as "CA-100". An unknown id keeps its text in
  // the record and gives the assignment no account.
  const Case cases[] = {{L"CA-100", L"CA-100", 9001}, {L"9001", L"CA-100", 9001}, {L"CA-999", L"CA-999", 0}};
  for (size_t k = 0; k < std::size(cases); ++k) {
    // The records go straight into the store because the document has no assignments to edit for
    // these resources. The text under test is handed over as the account of each record.
    AssignmentChange& record =
        Store().AddAssignmentChange(AssignmentChange::Create(id, 2, resources[k], L"", cases[k].written));
    record.SetValue(f::kAssignmentUnitsPercent, s_percent(30));
  }
  ASSERT_TRUE(manager_->SaveAll().failed.empty());
  Open();
  // Must come before the read-back, which looks the accounts up in the document; added later,
  // "9001" would have nothing to resolve to.
  AddAccount(*document_);
  manager_->ReadAllBack();
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(::platform::WideToUtf8(cases[k].written));
    const AssignmentChange* record = Store().FindAssignmentChange(id, resources[k], L"");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCostAccountId(), cases[k].read);
    const model::AssignmentRecord* added = nullptr;
    for (const model::AssignmentRecord* t : FindByCode(id)->assignments)
      if (t->resource && t->resource->rsrc_short_name.to_text() == resources[k]) added = t;
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->added_in_update);
    EXPECT_EQ(added->acct_id.is_null ? 0u : added->acct_id.value, cases[k].key);
  }
}

// Workbooks filled by hand and read back without files.
class ReadBackTest : public UpdateWorkbooksTest {
 protected:
  // A new .xls of the store with `rows` appended to a sheet, cells by column name.
  void Append(XlsBiff::ExcelWorkbook& workbook, const wchar_t* sheet_name,
              const std::vector<std::map<std::wstring, std::wstring>>& rows) {
    // Column names come from header row 0, so the tests do not depend on column positions. A name
    // the layout lacks makes the at() below throw.
    XlsUpdateSheet sheet(*workbook.GetWorksheet(std::wstring_view(sheet_name)));
    std::map<std::wstring, int> columns;
    for (int c = 0; c < sheet.ColumnCount(); ++c)
      if (auto name = sheet.Text(0, c)) columns[*name] = c;
    for (const auto& row : rows) {
      // Asked again for each row, so a new row lands after the one just written; in a new workbook
      // the first goes below the header rows.
      const int r = sheet.RowCount();
      for (const auto& [name, text] : row) sheet.Put(r, columns.at(name), text);
    }
  }
};

TEST_F(ReadBackTest, LagsDeleteMarksAndTypesReadAsTheLayoutSays) {
  model::ActivityRecord* a = FindActivity(s_activity_status::kInProgress);
  model::ActivityRecord* b = FindActivity(s_activity_status::kNotStarted);
  const std::wstring ida = a->task_code.to_text(), idb = b->task_code.to_text();
  // Built in memory and passed straight to the reading code, so no file or lock plays a part in
  // these tests.
  auto workbook = Store().NewXlsWorkbook();
  ASSERT_NE(workbook, nullptr);
  Append(*workbook, L"TASKPRED",
         {{{L"pred_task_id", ida}, {L"task_id", idb}, {L"pred_type", L"SS"}, {L"lag_hr_cnt", L"2"},
           {L"delete_record_flag", L"d"}},
          {{L"pred_task_id", ida}, {L"task_id", idb}, {L"pred_type", L"FF"}, {L"delete_record_flag", L"D"}},
          {{L"pred_task_id", idb}, {L"task_id", ida}, {L"delete_record_flag", L"x"}}});
  // A false result does not mean that nothing was read: the records checked below come from this
  // same call.
  EXPECT_TRUE(Store().ReadXlsSheets(*workbook) == false);  // TASKRSRC has no data row
  // The last argument is the type code: 3 for SS, 0 for FF and 1 for FS. The first two rows join
  // the same activities and stay two records because their types differ.
  const RelationshipChange* ss = Store().FindRelationshipChange(ida, idb, 3);
  ASSERT_NE(ss, nullptr);
  EXPECT_DOUBLE_EQ(ss->GetSavedValue(f::kLag)->as_double(), 16);  // 2 days of 8 hours
  EXPECT_TRUE(ss->IsDeleted());
  const RelationshipChange* ff = Store().FindRelationshipChange(ida, idb, 0);
  ASSERT_NE(ff, nullptr);
  // Only a small "d" marks a row as deleted; the "D" here and the "x" in the third row leave their
  // relationships alone.
  EXPECT_FALSE(ff->IsDeleted());
  const RelationshipChange* untyped = Store().FindRelationshipChange(idb, ida, 1);  // empty type: FS
  ASSERT_NE(untyped, nullptr);
  EXPECT_FALSE(untyped->IsDeleted());
  EXPECT_TRUE(untyped->read_from_workbook);
}

TEST_F(ReadBackTest, ARejectedUserDataSheetGivesNullDatesAndNumbersAreNotRead) {
  model::ActivityRecord* a = FindActivity(s_activity_status::kNotStarted);
  const std::wstring id = a->task_code.to_text();
  auto workbook = Store().NewXlsWorkbook();
  Append(*workbook, L"TASK",
         {{{L"task_code", id}, {L"status_code", L"In Progress"}, {L"act_start_date", L"07-Apr-26"},
           {L"task_name", L"x"}, {L"wbs_id", L"W"}}});
  XlsUpdateSheet user(*workbook->GetWorksheet(std::wstring_view(L"USERDATA")));
  // Row index 3 makes a fourth row. With the user data refused, the date text in the TASK row has
  // no form to be read by.
  user.Put(3, 0, L"an extra row");  // four rows: refused
  XlsBiff::ExcelWorksheet& task = *workbook->GetWorksheet(std::wstring_view(L"TASK"));
  XlsUpdateSheet view(task);
  int percent_column = -1;
  for (int c = 0; c < view.ColumnCount(); ++c)
    if (view.Text(0, c) == L"complete_pct") percent_column = c;
  ASSERT_GE(percent_column, 0);
  // Index 2 is the row appended above. The cell is filled past the sheet view because Put would
  // store text, and here a real number is needed.
  task.Cell(2, percent_column)->SetDouble(50);  // a number, not the text "50"
  EXPECT_FALSE(Store().ReadXlsSheets(*workbook));
  const ActivityChange* record = Store().FindActivityChange(id);
  ASSERT_NE(record, nullptr);
  // The date is present but null, which is not the same as absent: a field with no saved value,
  // like the percentage below, says nothing, while a null one stands for an emptied date.
  ASSERT_TRUE(record->HasSavedValue(f::kActualStart));
  EXPECT_TRUE(record->GetSavedValue(f::kActualStart)->is_null);
  EXPECT_FALSE(record->HasSavedValue(f::kActivityPercent));
  EXPECT_EQ(record->GetSavedValue(f::kStatus)->as_int(), s_activity_status::kInProgress);
}

TEST_F(ReadBackTest, ANotStartedRowTakesTheActualDatesAwayAndTwoRowsOfOneIdMakeOneRecord) {
  model::ActivityRecord* a = FindActivity(s_activity_status::kInProgress);
  const std::wstring id = a->task_code.to_text();
  auto workbook = Store().NewXlsWorkbook();
  Append(*workbook, L"TASK",
         {{{L"task_code", id}, {L"status_code", L"In Progress"}, {L"complete_pct", L"10"}},
          {{L"task_code", id}, {L"status_code", L"Not Started"}, {L"complete_pct", L"20"}}});
  Store().ReadXlsSheets(*workbook);
  // The second row is merged into the record of the first, and its values win: 20 replaces 10.
  ASSERT_EQ(Store().ActivityChanges().size(), 1u);
  const ActivityChange& record = *Store().ActivityChanges()[0];
  EXPECT_DOUBLE_EQ(record.GetSavedValue(f::kActivityPercent)->as_double(), 20);
  // The rows hold no date cells, so the null dates come from the status "Not Started" in the
  // second row. They have to be present as saved values in order to clear the schedule's own
  // dates.
  ASSERT_TRUE(record.HasSavedValue(f::kActualStart));
  EXPECT_TRUE(record.GetSavedValue(f::kActualStart)->is_null);
  EXPECT_TRUE(record.GetSavedValue(f::kActualFinish)->is_null);
}

TEST_F(ReadBackTest, ACellOutOfTheXlsReachMakesThePassFail) {
  model::ActivityRecord* a = FindActivity(s_activity_status::kInProgress);
  manager_->SetActivityValue(a, f::kActivityPercent, s_percent(45));
  auto workbook = Store().NewXlsWorkbook();
  // An .xls sheet has 65536 rows, so index 65535 is the last one. The edit needs a new row after
  // it, at 65536, which the format cannot hold.
  XlsUpdateSheet(*workbook->GetWorksheet(std::wstring_view(L"TASK"))).Put(65535, 0, L"last row");
  EXPECT_FALSE(Store().WriteEditsToXls(*workbook));
  auto fresh = Store().NewXlsWorkbook();
  // The same edit goes into a fresh workbook, so the failure was due to the full sheet and the
  // failed pass did not use the edit up.
  EXPECT_TRUE(Store().WriteEditsToXls(*fresh));
}


// A pair too large for the memory left is reported by the file being read
// and read as none: no row of it is kept half read. With memory, the same
// pair reads whole.
TEST_F(UpdateWorkbooksTest, AWorkbookReadBackWithoutMemoryIsReportedAndLeavesNoRows) {
  const std::wstring code = SavePercent(50);
  bool any_refused = false;
  // Limits of 16 KiB, 128 KiB, 512 KiB and 2 MiB let the memory run out at different points of the
  // reading, from its start to well within a file.
  for (const long limit : {16l << 10, 128l << 10, 512l << 10, 2l << 20}) {
    Open();
    bool read = false, refused = false;
    {
      // The limit covers the reading alone: the schedule is loaded before it, and it ends with
      // this block, before the checks need memory for their messages.
      const testing::AllocationLimit memory(limit);
      read = Store().ReadWorkbooks();
      refused = memory.Refused();
    }
    // A limit that was not reached, or a refusal the reading got over, shows nothing about this
    // trouble and is passed over.
    if (!refused || read) continue;
    any_refused = true;
    ASSERT_EQ(Store().GetReadReport().problems.size(), 1u) << limit;
    const WorkbookProblem& problem = Store().GetReadReport().problems[0];
    EXPECT_EQ(problem.trouble, WorkbookTrouble::kOutOfMemory) << limit;
    EXPECT_TRUE(problem.path == Store().GetWorkbookPath() || problem.path == Store().GetXlsxPath()) << limit;
    EXPECT_TRUE(Store().ActivityChanges().empty()) << limit;
  }
  // Keeps the test from passing without having tested anything, should no limit have stopped the
  // reading.
  EXPECT_TRUE(any_refused);
  Open();
  Store().ReadWorkbooks();
  EXPECT_TRUE(Store().GetReadReport().problems.empty());
  EXPECT_NE(manager_->FindActivityChange(FindByCode(code)), nullptr);
}

}  // namespace
}  // namespace primavera::progress
