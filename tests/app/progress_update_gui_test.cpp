// Progress update in the main window, on a copy of the demo: the mode goes
// on, actual dates, remaining durations and percentages are typed into the
// activity and assignment tables, an activity is added with a relationship
// and another one deleted, the updates are saved; the schedule is closed,
// opened again, and every change comes back with the mode.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/progress_update.h"
#include "app/resource_strings.h"
#include "catalog/field_descriptor.h"
#include "dialogs/progress/progress_update_dialogs.h"
#include "frame_shot.h"
#include "frame_test_environment.h"
#include "model/baseline_slots.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "progress/store/progress_update_manager.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "support/independent_reader.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"
#include "support/wx_settle.h"
#include "texts/language_step.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/translator.h"
#include "values/unit_values.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/layout_table_view.h"

namespace {

namespace fs = std::filesystem;
namespace f = primavera::progress::update_fields;
using namespace primavera;
using primavera::app::PrimaveraView;
using primavera::testing::Settle;

// Bound during static initialisation, so the environment is registered with GoogleTest before any
// test starts. toolkit() may still be null or not ready, which is why SetUp and TearDown both ask
// before they touch a window.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

// Command() sends these as menu ids. kModeCommand is a toggle: the same id turns update mode on
// and turns it off again, so a test has to know the current state before it sends it.
constexpr int kModeCommand = 1387, kSaveCommand = 1391, kDeleteCommand = 1579, kHighlightCommand = 2316,
              kAddCommand = 1578;
// The added activity's dates are checked under these two field ids, because the first test points
// the ProgressUpdateStart and ProgressUpdateFinish settings at the planned dates before it opens
// the schedule.
constexpr int32_t kPlannedStart = 77, kPlannedFinish = 76;

// Each test gets its own event loop, main frame and temporary folder with a copy of the schedule.
// Tests work through the frame (commands, keys, rows) and read results back from Store(), from the
// last message or from the saved workbooks.
class ProgressUpdateFrameTest : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp at this point, but GoogleTest still calls TearDown. The frame is
  // then null and the toolkit may be missing, and TearDown has to cope with both.
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    // The loop is made and marked active before the frame appears, so that wxWidgets code asking
    // for the active event loop while windows are shown or events are settled finds this one.
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame = primavera::testing::ShowTestFrame();
    // The messages in the program's numbered strings, as the program shows them.
    uikit::SetStringSource([](int32_t id) { return app::ResourceString(id); });
    // The tests open this copy, not the demo itself, so whatever is saved for the schedule lands
    // in the temporary folder and the next test starts from an unchanged demo.
    schedule_ = folder_.path() / "demo.xer";
    fs::copy_file(fs::path(PLANDECK_DEMO_DIR) / "demo.xer", schedule_);
  }
  // The hooks go first: they are process-wide, and the drivers set by tests capture locals of a
  // test body that has already returned. A dialog opened during the rest of the teardown would
  // otherwise call into dead variables.
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    uikit::SetStringSource(nullptr);
    CMainFrame::SetCommandDialogRunner(nullptr);
    // Destroy() on a top-level window only queues it for deletion. The Settle() that follows lets
    // the queue run while the event loop still exists. The frame is null after a skipped SetUp and
    // after the test that ends the program.
    if (frame != nullptr) frame->Destroy();
    if (environment.toolkit() != nullptr && environment.toolkit()->IsReady()) Settle();
    // The activator goes before the loop, since its destructor puts the previously active loop
    // back. In the opposite order the active loop would for a moment be a deleted object.
    activator_.reset();
    loop_.reset();
  }
  PrimaveraView* TablePane() const { return dynamic_cast<PrimaveraView*>(frame->GetPane(0)); }
  // Looked up again at each call, because SelectCategory changes what the pane hosts: 12 shows the
  // activity table, 11 the assignment table. Null means that no view is hosted or that it is not a
  // layout table; that check is also what makes the static_cast valid.
  view::LayoutTableView* Table() {
    view::View* shown = app::HostedView(frame->GetPane(0));
    return shown != nullptr && shown->IsLayoutTableView() ? static_cast<view::LayoutTableView*>(shown) : nullptr;
  }
  // Refresh only marks the window as dirty, Update paints it at once, and Settle runs the events
  // that follow from it. Helpers end with this so that rows, columns and editors are in their
  // final state when the next step reads them.
  void Repaint() {
    frame->Refresh();
    frame->Update();
    Settle();
  }
  // The handlers run synchronously inside ProcessWindowEvent, so a dialog opened by the command is
  // over when this returns. The repaint then uses the frame, so the frame must survive the
  // command.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    frame->ProcessWindowEvent(event);
    Repaint();
  }
  // The schedule open in update mode, its first activity's actual start
  // updated and not saved.
  ::testing::AssertionResult OpenWithAnUnsavedUpdate() {
    // The failure is returned rather than asserted here: an ASSERT in a helper leaves only the
    // helper, while the caller's ASSERT_TRUE on this result stops the test itself.
    if (!frame->OpenFile(::platform::Utf8ToWide(schedule_.string()))) return ::testing::AssertionFailure() << "no open";
    frame->SelectCategory(12);
    Repaint();
    Command(kModeCommand);
    model::ActivityRecord* first = frame->GetContext()->GetDocument()->task_list.front().get();
    // The value goes straight into the store without an editor. That is enough for the store to
    // have unsaved edits, which is the state the questions before opening another file and before
    // exit depend on.
    Store().SetActivityValue(first, f::kActualStart, s_date(2026, 4, 7));
    return ::testing::AssertionSuccess();
  }
  // When Enter is sent to an editor, the editor closes during this call. Callers therefore ask
  // GetOpenEditorControl() afterwards and do not use the old control pointer again.
  void Key(wxWindow* window, int code) {
    primavera::testing::PressKeyOn(window, code);
    Repaint();
  }
  // The table's column of the field, added near the front when the layout
  // lacks it (which moves the columns after it).
  int ColumnOf(int32_t field) {
    // A missing column is appended and then moved to index 2, so the layout needs at least two
    // columns. With ten columns the new one goes from index 10 to 2, and the former 2 to 9 become
    // 3 to 10. Column numbers obtained earlier can be wrong after such a call.
    view::Layout* layout = Table()->GetLayout();
    for (size_t c = 0; c < layout->GetColumnCount(); ++c)
      if (layout->GetColumn(c)->field_id == field) return static_cast<int>(c);
    layout->AddColumn(field, 90, L"", false, 0);
    layout->MoveColumn(layout->GetColumnCount() - 1, 2);
    Table()->Rebuild();
    Repaint();
    return 2;
  }
  template <class Accept>
  int RowWhere(Accept accept) {
    // Returns the first visible row that the predicate accepts, or -1. The list also holds group
    // rows, for which GetActivity() is null, so predicates test the record before they read it.
    // The index holds only until the rows are rebuilt.
    view::RowList& rows = *Table()->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i)
      if (accept(*rows.GetRow(i))) return static_cast<int>(i);
    return -1;
  }
  // Types `text` into the cell as the user does: a key opens the editor,
  // Enter commits.
  void Type(int column, int row, const std::wstring& text) {
    // The cell cursor decides which cell the key acts on, and the repaint lets the move take
    // effect before Enter is sent to the pane. Without the cursor step the editor would open on
    // whichever cell was current before.
    Table()->GetCellCursor()->SetPosition(column, row);
    Repaint();
    Key(TablePane(), WXK_RETURN);
    auto* editor = dynamic_cast<wxTextCtrl*>(PrimaveraView::GetOpenEditorControl());
    // This ASSERT leaves only Type(), not the calling test. The caller carries on, and its own
    // checks on the store are what show that nothing was typed.
    ASSERT_NE(editor, nullptr) << "no editor on column " << column << " row " << row;
    // ChangeValue replaces the text without sending a text-changed event. Only the Enter that
    // follows commits it, through the editor's key handling.
    editor->ChangeValue(wxString(text));
    Key(editor, WXK_RETURN);
    // The editor is expected to close for a refused value too: the test with "-5" comes through
    // here, gets its message and still must find no open editor.
    EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  }
  // The position is in the unit of the row height, not in rows. Callers pass a row minus 4 to keep
  // some context above it; a negative result is clamped to the top. With a height of 24, row 6
  // gives 144 and row -2 gives 0.
  void ScrollTo(int row) {
    TablePane()->SetScrollPosition(wxVERTICAL, static_cast<int32_t>(Table()->GetRowHeight() * std::max(row, 0)));
    Repaint();
  }
  // GetProgressUpdate() is dereferenced without a check, so a schedule has to be open before this
  // is used.
  progress::ProgressUpdateManager& Store() { return frame->GetProgressUpdate()->Manager(); }
  // Null means that the document has no such activity, which the tests use as proof that NEW-1 is
  // absent. After a file is opened again, records have to be fetched through this once more,
  // because the document owns them and the old pointers went with the old document.
  model::ActivityRecord* ByCode(const std::wstring& code) {
    for (const auto& a : frame->GetContext()->GetDocument()->task_list)
      if (a->task_code.to_text() == code) return a.get();
    return nullptr;
  }

  // One expected cell: the activity's code picks the row, `column` is the heading, and `text` is
  // the plain content. The reader's "text:" prefix is added in the comparison, so "45" here is
  // matched against "text:45".
  struct CellWanted {
    std::wstring activity;
    std::string column, text;
  };
  // What two independent readers find in the saved workbooks: the same
  // cells in both, the activity cells wanted, the relationship from
  // `predecessor` to the added activity and the assignment's 30 percent.
  static void ExpectWorkbooksHold(const fs::path& xls, const fs::path& xlsx, const std::vector<CellWanted>& wanted,
                                  const std::wstring& predecessor, const std::wstring& assignment_activity) {
    std::string why;
    const auto xls_view = primavera::testing::ReadWithIndependentReader("xls", xls, why);
    // No result from the first reader counts as "cannot be compared here" and ends the check with
    // a printed note, not a failure. Once this reader has given a result, a non-empty `why` is an
    // error and the xlsx reader must deliver as well.
    if (!xls_view) {
      std::cout << "[ SKIPPED  ] workbook cells not compared: " << why << "\n";
      return;
    }
    ASSERT_TRUE(why.empty()) << why;
    const auto xlsx_view = primavera::testing::ReadWithIndependentReader("xlsx", xlsx, why);
    ASSERT_TRUE(xlsx_view.has_value()) << why;
    ASSERT_TRUE(why.empty()) << why;
    // The whole cell maps are compared, so the two files must agree in every cell of every sheet
    // read. That is why the checks below look at the xls result only.
    EXPECT_EQ(xls_view->cells, xlsx_view->cells);
    // Sheet 0 holds the activities, sheet 1 the relationships and sheet 2 the assignments. Rows
    // are found by the text of their first cell, which is an activity code in each of them.
    const auto tasks = primavera::testing::RowsByFirstCell(*xls_view, 0);
    for (const CellWanted& w : wanted) {
      const std::string key = "text:" + ::platform::WideToUtf8(w.activity);
      // The key is tested before it is used, because at() on a missing key would throw and end the
      // test with an exception that doesn't say which activity was wanted.
      ASSERT_TRUE(tasks.count(key)) << key;
      const int column = primavera::testing::ColumnNamed(*xls_view, 0, w.column);
      ASSERT_GE(column, 0) << w.column;
      const auto& cells = tasks.at(key);
      EXPECT_TRUE(cells.count(column) && cells.at(column) == "text:" + w.text) << key << " " << w.column;
    }
    const auto links = primavera::testing::RowsByFirstCell(*xls_view, 1);
    const std::string from = "text:" + ::platform::WideToUtf8(predecessor);
    ASSERT_TRUE(links.count(from));
    // In the relationship row the first cell is the predecessor, the second the activity that
    // follows it and the third the type of link.
    EXPECT_EQ(links.at(from).at(1), "text:NEW-1");
    EXPECT_EQ(links.at(from).at(2), "text:FS");
    // An activity may have several assignment rows: one of them holds it.
    const std::string of = "text:" + ::platform::WideToUtf8(assignment_activity);
    const int percent = primavera::testing::ColumnNamed(*xls_view, 2, "effort_complete_pct");
    ASSERT_GE(percent, 0);
    bool found = false;
    // The cells are keyed by sheet, row and column. A cell in column 0 of sheet 2 that holds the
    // activity's code gives the row, and the percentage is looked up in that same row: a code at
    // {2, 5, 0} leads to {2, 5, percent}. One matching row is enough, and later rows cannot undo
    // it.
    for (const auto& [key, value] : xls_view->cells) {
      if (std::get<0>(key) != 2 || std::get<2>(key) != 0 || value != of) continue;
      const auto cell = xls_view->cells.find({2, std::get<1>(key), percent});
      found = found || (cell != xls_view->cells.end() && cell->second == "text:30");
    }
    EXPECT_TRUE(found);
  }

  // A raw pointer, because wxWidgets deletes the window after Destroy(). A test that makes the
  // program end must set this to null, or TearDown would destroy the frame a second time.
  CMainFrame* frame = nullptr;
  primavera::testing::TempFolder folder_;
  fs::path schedule_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
};

TEST_F(ProgressUpdateFrameTest, TypedUpdatesAreSavedAndComeBackWhenTheScheduleOpensAgain) {
  ScopedDisplaySettings display;
  // With this unit the typed remaining duration and the saved cell show the same number: "3" goes
  // into the table and "3" is expected under remain_drtn_hr_cnt.
  SettingsInUse().duration_UnitOfTime = 1;
  settings::ScopedAppSettings app_settings;
  // The added activity's dates go to its planned dates.
  settings::GetAppSettings().ProgressUpdateStart = L"target_start_date";
  settings::GetAppSettings().ProgressUpdateFinish = L"target_end_date";
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())))
      << ::platform::WideToUtf8(frame->GetLastMessage());
  ASSERT_NE(frame->GetProgressUpdate(), nullptr);
  frame->SelectCategory(12);
  Repaint();
  Command(kModeCommand);
  ASSERT_TRUE(frame->GetProgressUpdate()->IsModeOn());
  ASSERT_NE(Table(), nullptr);
  ASSERT_TRUE(Table()->IsActivityTableView());

  // Actuals, a remaining duration and a percentage in the activity table.
  for (int32_t field : {f::kActivityPercent, f::kRemainingDuration, f::kActualStart}) ColumnOf(field);
  // The columns are looked up again only after all three exist, since each insertion at index 2
  // pushes the earlier ones to the right. If none was in the layout, the activity percentage ends
  // at 4, the remaining duration at 3 and the actual start at 2.
  const int percent = ColumnOf(f::kActivityPercent);
  const int remaining = ColumnOf(f::kRemainingDuration);
  const int start = ColumnOf(f::kActualStart);
  const int active_row = RowWhere([](view::Row& r) {
    return r.GetActivity() && r.GetActivity()->status_code.code == s_activity_status::kInProgress;
  });
  const int waiting_row = RowWhere([](view::Row& r) {
    return r.GetActivity() && r.GetActivity()->status_code.code == s_activity_status::kNotStarted;
  });
  // For a Duration-type activity percentage and remaining duration exclude
  // each other: the remaining duration goes to another activity in progress.
  const int second_row = RowWhere([&](view::Row& r) {
    return r.GetActivity() && r.position != active_row &&
           r.GetActivity()->status_code.code == s_activity_status::kInProgress;
  });
  // These checks must come before the casts below: -1 cast to size_t would become a huge row
  // index.
  ASSERT_GE(active_row, 0);
  ASSERT_GE(waiting_row, 0);
  ASSERT_GE(second_row, 0);
  // The records are held by pointer from here on, because row indexes shift once an activity is
  // added and the table is rebuilt. The pointers stay good until another file is opened.
  model::ActivityRecord* active = Table()->GetVisibleRows()->GetRow(static_cast<size_t>(active_row))->GetActivity();
  model::ActivityRecord* waiting = Table()->GetVisibleRows()->GetRow(static_cast<size_t>(waiting_row))->GetActivity();
  model::ActivityRecord* second = Table()->GetVisibleRows()->GetRow(static_cast<size_t>(second_row))->GetActivity();
  // The codes are copied as text for the second half of the test. After reopening, the records are
  // new objects, and the code is what finds the same activity again.
  const std::wstring active_id = active->task_code.to_text(), waiting_id = waiting->task_code.to_text(),
                     second_id = second->task_code.to_text();
  Type(percent, active_row, L"45");
  Type(remaining, second_row, L"3");
  // The date is turned into text by the program's own formatting, so what is typed has the form in
  // which the table shows dates, whatever date format is set.
  Type(start, waiting_row, s_date(2026, 4, 7, 8, 0).to_text());
  const progress::ActivityChange* edited = Store().FindActivityChange(active);
  ASSERT_NE(edited, nullptr);
  // A change record keeps edited and saved values apart. Before the save the 45 is read as an
  // edited value; after saving and reopening the same 45 is read as a saved value.
  EXPECT_DOUBLE_EQ(edited->GetEditedValue(f::kActivityPercent)->as_double(), 45);
  ASSERT_NE(Store().FindActivityChange(second), nullptr);
  ASSERT_TRUE(Store().FindActivityChange(second)->HasEditedValue(f::kRemainingDuration));
  ASSERT_NE(Store().FindActivityChange(waiting), nullptr);
  // Only the actual start was typed on this activity. The store is expected to derive the status
  // from it, so that an activity with an actual start no longer counts as not started.
  EXPECT_EQ(Store().FindActivityChange(waiting)->GetEditedValue(f::kStatus)->as_int(), s_activity_status::kInProgress);

  // An activity added to the first one's WBS band through the add-activity
  // dialog, with a relationship from the first; a first run cancelled keeps
  // nothing.
  const int band_row = RowWhere([&](view::Row& r) {
    // The cast to ActivityGroupItem is valid only after IsActivityGroup() has confirmed the kind.
    // The WBS is compared by pointer, so the band found is the one that `active` itself belongs
    // to.
    const view::GroupItem* item = r.IsGroupRow() ? r.GetGroupItem() : nullptr;
    return item != nullptr && item->IsActivityGroup() &&
           static_cast<const view::ActivityGroupItem*>(item)->wbs == active->wbs;
  });
  ASSERT_GE(band_row, 0);
  Table()->GetVisibleRows()->GetRow(static_cast<size_t>(band_row))->selected = true;
  const size_t activities_before = frame->GetContext()->GetDocument()->task_list.size();
  const s_date new_start(2026, 4, 8, 9, 30), new_finish(2026, 4, 10, 16, 0);
  // Both flags are captured by reference in the driver below. One driver thus serves two runs:
  // with cancelled_run set it fills the dialog in and cancels it, then the test clears the flag
  // and the same steps end with OK.
  bool cancelled_run = true, dialog_ran = false;
  // The add-activity dialog as the program opens it on the ribbon command,
  // with the program's numbered strings.
  uikit::SetStringSource([](int32_t id) { return app::ResourceString(id); });
  // This runner takes the place of the program's own way of opening command dialogs. The && chain
  // returns false for another command or when no WBS is selected, and no dialog is opened then;
  // otherwise the result is whether the dialog was accepted.
  CMainFrame::SetCommandDialogRunner([](CMainFrame& shown, int command) {
    model::WBSRecord* wbs = shown.SelectedUpdateWbs();
    return command == kAddCommand && wbs != nullptr &&
           dialogs::RunAddActivityDialog(&shown, *shown.GetContext()->GetDocument(),
                                         shown.GetProgressUpdate()->Manager(), *wbs, nullptr);
  });
  // The driver is called for each modal dialog instead of waiting for a user, and its return value
  // is the dialog's result. It is entered again from within itself: add->Add() opens the activity
  // picker while the add-activity dialog is still being handled.
  uikit::SetModalDriver([&](wxDialog& dialog) {
    if (auto* picker = dynamic_cast<dialogs::UpdatePickerDialog*>(&dialog)) {
      // The activity picker: narrowed to the first activity's id, which is picked.
      picker->Filter()->SetValue(wxString(active_id));
      const auto& rows = picker->Model().Rows();
      // The filter works on text and may leave several rows, for instance codes that contain the
      // wanted one, so the row to pick is found by comparing the record. Rows() is read after the
      // filter is set, which keeps the indexes in step with the grid.
      for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k].activity == active) picker->Grid()->SelectKitRow(static_cast<int>(k));
      picker->PressOk();
      return dialog.GetReturnCode();
    }
    auto* add = dynamic_cast<dialogs::AddActivityDialog*>(&dialog);
    // EXPECT and an explicit return are used here because ASSERT macros need a function returning
    // void, and this lambda returns the dialog's code.
    EXPECT_NE(add, nullptr);
    if (add == nullptr) return static_cast<int>(wxID_CANCEL);
    dialog_ran = true;
    EXPECT_TRUE(add->StartPickers().date->IsEnabled());
    add->ActivityId()->ChangeValue(L"NEW-1");
    add->ActivityName()->ChangeValue(L"Site check");
    add->PickDates(new_start, new_finish);
    add->Add(dialogs::AddActivityModel::List::kPredecessors);
    using Lists = dialogs::AddActivityModel::List;
    EXPECT_EQ(add->Grid(Lists::kPredecessors)->GetKitRowCount(), 1);
    // Delete and Restore follow the current row's entry: one not deleted.
    add->Grid(Lists::kPredecessors)->SelectKitRow(0);
    EXPECT_TRUE(add->DeleteButton(Lists::kPredecessors)->IsEnabled());
    EXPECT_FALSE(add->RestoreButton(Lists::kPredecessors)->IsEnabled());
    // The resource and role grids each have headers of their own.
    EXPECT_NE(add->Grid(Lists::kResources)->GetColLabelValue(0), add->Grid(Lists::kRoles)->GetColLabelValue(0));
    // The date fields carry the titles of their fields and the dates in
    // the program's date format.
    EXPECT_NE(add->Model().StartField(), nullptr);
    if (add->Model().StartField() != nullptr) {
      EXPECT_EQ(add->StartPickers().field->GetValue().ToStdWstring(), add->Model().StartField()->GetTitle());
    }
    EXPECT_EQ(add->StartPickers().date->GetValue().ToStdWstring(), add->Model().start.to_text());
    EXPECT_EQ(add->FinishPickers().date->GetValue().ToStdWstring(), add->Model().finish.to_text());
    // The dialog may have moved the picked start into the project's limits. The literal 9:30 is
    // therefore checked only if the model still holds the picked moment; the comparisons above
    // with the model's own text hold in both cases.
    if (add->Model().start.seconds == new_start.seconds) {
      // The pickers show the picked dates as they are.
      EXPECT_EQ(add->StartPickers().date->GetValue().ToStdWstring(), new_start.to_text());
      EXPECT_EQ(add->StartPickers().time->GetValue().GetHour(), 9);
      EXPECT_EQ(add->StartPickers().time->GetValue().GetMinute(), 30);
    }
    // A picture is written only on request through the environment variable and only on the
    // accepted run. The pointer is tested before its first character is, since getenv returns null
    // for an unset variable.
    if (const char* shots = std::getenv("PLANDECK_SHOT_DIR"); shots && *shots && !cancelled_run)
      primavera::testing::WriteWidgetPng(dialog, fs::path(shots) / "progress-update-add-activity.png");
    if (cancelled_run)
      add->PressCancel();
    else
      add->PressOk();
    return dialog.GetReturnCode();
  });
  Command(kAddCommand);
  EXPECT_TRUE(dialog_ran);
  EXPECT_EQ(frame->GetContext()->GetDocument()->task_list.size(), activities_before);
  EXPECT_EQ(ByCode(L"NEW-1"), nullptr);
  cancelled_run = false;
  // The band is selected again because the runner takes the WBS from the selection. The row index
  // can be reused, as the cancelled run added nothing to the table.
  Table()->GetVisibleRows()->GetRow(static_cast<size_t>(band_row))->selected = true;
  Command(kAddCommand);
  uikit::SetModalDriver(nullptr);
  CMainFrame::SetCommandDialogRunner(nullptr);
  model::ActivityRecord* added = ByCode(L"NEW-1");
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->added_in_progress_update);
  EXPECT_EQ(added->wbs, active->wbs);
  ASSERT_EQ(added->predecessors.size(), 1u);
  EXPECT_EQ(added->predecessors[0]->predecessor, active);
  const progress::ActivityChange* added_record = Store().FindActivityChange(added);
  ASSERT_NE(added_record, nullptr);
  EXPECT_EQ(added_record->GetEditedValue(f::kActivityName)->to_text(), L"Site check");
  model::Project& project = *active->wbs->project;
  // Repeats the limits the dialog applies: a date is moved into the range between two project
  // dates. The upper end is never taken below the lower one, because std::clamp is undefined for a
  // reversed range. With limits 100 and 200 a value of 250 becomes 200; with limits 100 and 50
  // everything becomes 100.
  const auto within = [&](const s_date& d) {
    const s_val* from = project.GetFieldValue(334);
    const s_val* to = project.GetFieldValue(326);
    return std::clamp(d.seconds, from->as_time(), std::max(from->as_time(), to->as_time()));
  };
  EXPECT_EQ(added_record->GetEditedValue(kPlannedStart)->as_time(), within(new_start));
  EXPECT_EQ(added_record->GetEditedValue(kPlannedFinish)->as_time(), within(new_finish));
  // The relationship is stored as a change of its own, separate from the change record of the
  // activity it leads to. Both are needed for the link to come back after reopening.
  EXPECT_NE(Store().FindRelationshipChange(added->predecessors[0]), nullptr);
  // The row tree is dropped and built again so that the added activity is part of it. Row numbers
  // may have shifted, so the next search excludes the edited activities by record pointer and not
  // by their earlier indexes.
  Table()->DropRowTree();
  Table()->Rebuild();
  const int doomed_row = RowWhere([&](view::Row& r) {
    // The activity to delete must be none of the three that were edited, nor the added one.
    // Otherwise the deletion would mix with the values that are checked in the workbooks and after
    // reopening.
    return r.GetActivity() && r.GetActivity() != active && r.GetActivity() != waiting && r.GetActivity() != second &&
           !r.GetActivity()->added_in_progress_update;
  });
  ASSERT_GE(doomed_row, 0);
  view::Row* doomed = Table()->GetVisibleRows()->GetRow(static_cast<size_t>(doomed_row));
  const std::wstring doomed_id = doomed->GetActivity()->task_code.to_text();
  doomed->selected = true;
  Command(kDeleteCommand);
  // Deleting only marks the activity in the store. The record stays in the document and can still
  // be found by its code, and the save writes the mark as "d" under delete_record_flag.
  EXPECT_TRUE(Store().IsActivityDeleted(ByCode(doomed_id)));
  Command(kHighlightCommand);
  ScrollTo(active_row - 4);
  primavera::testing::ShotOfPanes(*frame, "progress-update-activities.png");

  // A percentage in the assignment table.
  frame->SelectCategory(11);
  Repaint();
  ASSERT_TRUE(Table() && Table()->IsAssignmentTableView());
  const int units = ColumnOf(f::kAssignmentUnitsPercent);
  // Only a row with a resource will do, because the resource's short name is needed below to
  // recognise the assignment after reopening.
  const int assignment_row = RowWhere([](view::Row& r) { return r.GetAssignment() && r.GetAssignment()->resource; });
  ASSERT_GE(assignment_row, 0);
  model::AssignmentRecord* assignment =
      Table()->GetVisibleRows()->GetRow(static_cast<size_t>(assignment_row))->GetAssignment();
  const std::wstring assignment_activity = assignment->activity->task_code.to_text();
  // An activity can have several assignments, so activity code and resource short name are kept
  // together as the key to find this one again.
  const std::wstring assignment_resource = assignment->resource->rsrc_short_name.to_text();
  Type(units, assignment_row, L"30");
  ASSERT_NE(Store().FindAssignmentChange(assignment), nullptr);
  primavera::testing::ShotOfPanes(*frame, "progress-update-assignments.png");

  Command(kSaveCommand);
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(362));
  // After a successful save the edits have become saved values, so nothing is left that a later
  // exit or opening of a file would have to ask about.
  EXPECT_FALSE(Store().HasEdits());
  const fs::path workbook = Store().Stores().at(0)->GetWorkbookPath();
  EXPECT_TRUE(fs::exists(workbook));
  EXPECT_TRUE(fs::exists(Store().Stores().at(0)->GetXlsxPath()));
  ExpectWorkbooksHold(workbook, Store().Stores().at(0)->GetXlsxPath(),
                      {{active_id, "complete_pct", "45"},
                       {doomed_id, "delete_record_flag", "d"},
                       {L"NEW-1", "task_name", "Site check"},
                       {second_id, "remain_drtn_hr_cnt", "3"}},
                      active_id, assignment_activity);

  // Another file, then the schedule again: the updates come back with the mode.
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide((fs::path(PLANDECK_DEMO_DIR) / "demo.xml").string())));
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
  frame->SelectCategory(12);
  Repaint();
  // The added activity is not part of the schedule file. It is absent after opening and appears
  // only when the mode is turned on and the saved updates are read, which the lookup further down
  // confirms.
  EXPECT_EQ(ByCode(L"NEW-1"), nullptr);
  Command(kModeCommand);
  ASSERT_TRUE(frame->GetProgressUpdate()->IsModeOn());
  const progress::ActivityChange* saved = Store().FindActivityChange(ByCode(active_id));
  ASSERT_NE(saved, nullptr);
  EXPECT_DOUBLE_EQ(saved->GetSavedValue(f::kActivityPercent)->as_double(), 45);
  ASSERT_NE(Store().FindActivityChange(ByCode(second_id)), nullptr);
  EXPECT_TRUE(Store().FindActivityChange(ByCode(second_id))->HasSavedValue(f::kRemainingDuration));
  const progress::ActivityChange* started = Store().FindActivityChange(ByCode(waiting_id));
  ASSERT_NE(started, nullptr);
  EXPECT_FALSE(started->GetSavedValue(f::kActualStart)->is_null);
  EXPECT_TRUE(Store().IsActivityDeleted(ByCode(doomed_id)));
  model::ActivityRecord* back = ByCode(L"NEW-1");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->task_name.to_text(), L"Site check");
  ASSERT_EQ(back->predecessors.size(), 1u);
  EXPECT_EQ(back->predecessors[0]->predecessor, ByCode(active_id));
  // The table shows the saved values: the activity's row has its change.
  const int shown_row = RowWhere([&](view::Row& r) { return r.GetActivity() == ByCode(active_id); });
  ASSERT_GE(shown_row, 0);
  // The table's own view of the updates is checked apart from the store: the store could have the
  // value while the table still showed the schedule's original one.
  EXPECT_NE(frame->GetProgressUpdate()->ActivityUpdates().FindActivityChange(*ByCode(active_id)), nullptr);
  ScrollTo(shown_row - 4);
  primavera::testing::ShotOfPanes(*frame, "progress-update-reopened.png");
  model::AssignmentRecord* reopened = nullptr;
  for (model::AssignmentRecord* t : ByCode(assignment_activity)->assignments)
    if (t->resource && t->resource->rsrc_short_name.to_text() == assignment_resource) reopened = t;
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(Store().FindAssignmentChange(reopened), nullptr);
  EXPECT_DOUBLE_EQ(Store().FindAssignmentChange(reopened)->GetSavedValue(f::kAssignmentUnitsPercent)->as_double(), 30);

  // Leaving the mode takes the added activity out again.
  Command(kModeCommand);
  EXPECT_EQ(ByCode(L"NEW-1"), nullptr);
}

TEST_F(ProgressUpdateFrameTest, UnsavedUpdatesAreOfferedForSavingBeforeAnotherFileOpens) {
  ASSERT_TRUE(OpenWithAnUnsavedUpdate());
  // Answers the question about unsaved updates with No and without a box on screen. The question's
  // text is then still available through GetLastMessage().
  frame->SetQuietAnswer(false);
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide((fs::path(PLANDECK_DEMO_DIR) / "demo.xml").string())));
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(358));
  // A save would have left a workbook in a folder named after the schedule file, next to it. Its
  // absence shows that No really dropped the updates.
  EXPECT_FALSE(fs::exists(folder_.path() / "demo" / "Riverside Medical Campus.xls"));
  // Each schedule opens with the mode off.
  ASSERT_NE(frame->GetProgressUpdate(), nullptr);
  EXPECT_FALSE(frame->GetProgressUpdate()->IsModeOn());
}

// The question on exit asks in the interface language, its three buttons
// included; Cancel keeps the program and the edit.
TEST_F(ProgressUpdateFrameTest, TheQuestionOnExitHasTheButtonsOfTheInterfaceLanguage) {
  ASSERT_TRUE(OpenWithAnUnsavedUpdate());
  uikit::SetStringSource([](int32_t id) { return app::ResourceString(id); });
  // With quiet messages on, the frame answers its questions itself. They are turned off so that a
  // real message box is created and its labels can be read in the modal driver.
  frame->SetQuietMessages(false);
  const struct {
    const wchar_t* code;
    const char *yes, *no, *cancel;
  } languages[] = {{L"ENU", "Yes", "No", "Cancel"},   {L"DEU", "Ja", "Nein", "Abbrechen"},
                   {L"FRA", "Oui", "Non", "Annuler"}, {L"ESP", "Sí", "No", "Cancelar"},
                   {L"RUS", "Да", "Нет", "Отмена"},   {L"CHS", "是", "否", "取消"},
                   {L"JPN", "はい", "いいえ", "キャンセル"}, {L"ITA", "Sì", "No", "Annulla"},
                   {L"KOR", "예", "아니요", "취소"}};
  for (const auto& language : languages) {
    // The strings are loaded anew for each language while the frame stays the same, so the
    // question has to take its texts at the moment it is asked. The message is compared with the
    // loaded string, the button labels with fixed words from the table.
    app::LoadResourceStrings(language.code);
    int boxes = 0;
    wxString message, yes, no, cancel;
    uikit::SetModalDriver([&](wxDialog& dialog) {
      // A cast to a reference throws if the dialog is of another kind, so an unexpected dialog
      // cannot pass as the question.
      auto& box = dynamic_cast<wxMessageDialog&>(dialog);
      ++boxes;
      message = box.GetMessage();
      yes = box.GetYesLabel();
      no = box.GetNoLabel();
      cancel = box.GetCancelLabel();
      // Cancel leaves the frame open and the edit unsaved, which is also the starting state for
      // the next language in the loop.
      return wxID_CANCEL;
    });
    constexpr int kExitCommand = 57665;
    Command(kExitCommand);
    uikit::SetModalDriver(nullptr);
    const std::string code = ::platform::WideToUtf8(language.code);
    EXPECT_EQ(boxes, 1) << code;
    EXPECT_EQ(message.ToStdWstring(), app::ResourceString(358)) << code;
    EXPECT_EQ(yes.utf8_string(), language.yes) << code;
    EXPECT_EQ(no.utf8_string(), language.no) << code;
    EXPECT_EQ(cancel.utf8_string(), language.cancel) << code;
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame)) << code;
    EXPECT_TRUE(Store().HasEdits()) << code;
  }
  // The loaded strings are process-wide and the last pass leaves the Korean ones behind. English
  // is restored so that later tests start with the usual texts.
  app::LoadResourceStrings(L"ENU");
  frame->SetQuietMessages(true);
}

// "-5" typed on a selected duration or units cell: the minus opens the
// editor and stays in it, so Enter refuses the value with the message the
// same text typed into an open editor gets, and nothing is stored.
TEST_F(ProgressUpdateFrameTest, AMinusTypedOnADurationOrUnitsCellIsKeptAndTheValueRefused) {
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
  std::vector<std::wstring> shown;
  // Collects the text of each message box and answers OK, so that the two ways of entering "-5"
  // can be compared by the messages they cause.
  uikit::SetModalDriver([&](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) shown.push_back(box->GetMessage().ToStdWstring());
    return static_cast<int>(wxID_OK);
  });
  const struct {
    int category;
    uint32_t field;
  } cells[] = {{12, f::kRemainingDuration}, {11, f::kRemainingUnits}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(::testing::Message() << "field " << cell.field);
    frame->SelectCategory(cell.category);
    Repaint();
    // The mode stays on from the first pass to the second. The command is a toggle, so sending it
    // without this test would switch the mode off for the second cell.
    if (!frame->GetProgressUpdate()->IsModeOn()) Command(kModeCommand);
    ASSERT_TRUE(frame->GetProgressUpdate()->IsModeOn());
    const int column = ColumnOf(cell.field);
    const bool assignments = Table()->IsAssignmentTableView();
    const int row = RowWhere([&](view::Row& r) {
      if (assignments) return r.GetAssignment() != nullptr && r.GetAssignment()->resource != nullptr;
      return r.GetActivity() != nullptr && r.GetActivity()->status_code.code == s_activity_status::kInProgress;
    });
    ASSERT_GE(row, 0);
    // Taken after ColumnOf(), because that call may rebuild the table and its rows.
    view::Row& target = *Table()->GetVisibleRows()->GetRow(static_cast<size_t>(row));
    // True only if the change record exists and has an edited value for this field. A record
    // without that value counts as nothing stored, just as no record does.
    const auto edited = [&] {
      if (assignments) {
        const progress::AssignmentChange* change = Store().FindAssignmentChange(target.GetAssignment());
        return change != nullptr && change->HasEditedValue(cell.field);
      }
      const progress::ActivityChange* change = Store().FindActivityChange(target.GetActivity());
      return change != nullptr && change->HasEditedValue(cell.field);
    };

    // The refusal of "-5" typed into the editor opened with Enter.
    shown.clear();
    Type(column, row, L"-5");
    ASSERT_EQ(shown.size(), 1U);
    const std::wstring refusal = shown.front();
    EXPECT_NE(refusal.find(L"-5"), std::wstring::npos) << ::platform::WideToUtf8(refusal);

    // The same typed on the selected cell.
    shown.clear();
    Table()->GetCellCursor()->SetPosition(column, row);
    Repaint();
    Key(TablePane(), '-');
    auto* editor = dynamic_cast<wxTextCtrl*>(PrimaveraView::GetOpenEditorControl());
    ASSERT_NE(editor, nullptr) << "the minus opened no editor";
    EXPECT_EQ(editor->GetValue().utf8_string(), "-");
    // The caret has to stand behind the minus. At position 0 the next character would give "5-",
    // and with the minus selected it would replace it and leave "5", a value that would be
    // accepted.
    EXPECT_EQ(editor->GetInsertionPoint(), 1);
    editor->WriteText("5");  // the 5 the control takes in at its caret
    EXPECT_EQ(editor->GetValue().utf8_string(), "-5");
    Key(editor, WXK_RETURN);
    EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
    // Exactly one message, equal to the one from the first way in. A second box or a different
    // wording would fail here.
    EXPECT_EQ(shown, std::vector<std::wstring>{refusal});
    EXPECT_FALSE(edited()) << "nothing is stored";
  }
}

// A comma typed in a remaining duration is its decimal separator in every
// interface language and from either keyboard layout (the Russian layout
// types it on the key of "/"): "2,5" is saved as two and a half, never as
// 25, into both workbooks.
TEST_F(ProgressUpdateFrameTest, ACommaTypedInARemainingDurationIsSavedAsItsDecimalSeparator) {
  ScopedDisplaySettings display;
  settings::ScopedAppSettings app_settings;
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
  frame->SelectCategory(12);
  Repaint();
  Command(kModeCommand);
  ASSERT_TRUE(frame->GetProgressUpdate()->IsModeOn());
  // Days with one decimal, so that the workbooks hold the half.
  SettingsInUse().duration_UnitOfTime = 1;
  SettingsInUse().duration_Decimals = 2;
  const int remaining = ColumnOf(f::kRemainingDuration);
  // Two activities in progress and one not started.
  std::vector<int> rows;
  for (const int32_t status : {s_activity_status::kInProgress, s_activity_status::kInProgress,
                               s_activity_status::kNotStarted}) {
    // Rows picked in earlier passes are skipped, so asking twice for an activity in progress
    // yields two different rows. Each language then types into an activity of its own.
    const int row = RowWhere([&](view::Row& r) {
      return r.GetActivity() != nullptr && r.GetActivity()->status_code.code == status &&
             std::find(rows.begin(), rows.end(), static_cast<int>(r.position)) == rows.end();
    });
    ASSERT_GE(row, 0);
    rows.push_back(row);
  }
  // The comma key as the toolkit reports it: the character it types, on the
  // key that has it in the layout.
  const auto comma = [](wxWindow* target, int code) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    event.m_uniChar = L',';
    event.SetEventObject(target);
    // The result is false when no handler consumed the event. For a key typed into a text control
    // that means the control itself would go on to insert the character.
    return target->ProcessWindowEvent(event);
  };
  const struct {
    const wchar_t* language;
    int key;  // of the comma
    wchar_t digit;
    // Each language has its own digit, so the expected values 2.5, 3.5 and 4.5 also show which
    // entry reached which row. A lost comma would give 25, 35 or 45.
    double days;
  } typed[] = {{L"ENU", ',', L'2', 2.5}, {L"RUS", '/', L'3', 3.5}, {L"ESP", ',', L'4', 4.5}};
  std::vector<std::wstring> ids;
  for (size_t i = 0; i < std::size(typed); ++i) {
    // Two sources of text are switched, the translator and the numbered resource strings, so that
    // the whole interface is in the language when the key is pressed.
    SelectInterfaceLanguage(Translator::GetInstance(), typed[i].language, 0);
    app::LoadResourceStrings(typed[i].language);
    Repaint();
    model::ActivityRecord* activity = Table()->GetVisibleRows()->GetRow(static_cast<size_t>(rows[i]))->GetActivity();
    ids.push_back(activity->task_code.to_text());
    Table()->GetCellCursor()->SetPosition(remaining, rows[i]);
    Repaint();
    // A digit typed on the selected cell opens the editor and becomes its first character. The
    // expected text "2,5" below depends on that digit being kept.
    Key(TablePane(), typed[i].digit);
    auto* editor = dynamic_cast<wxTextCtrl*>(PrimaveraView::GetOpenEditorControl());
    ASSERT_NE(editor, nullptr) << ::platform::WideToUtf8(typed[i].language);
    // Nothing between the key and the text takes the comma away.
    EXPECT_FALSE(comma(editor, typed[i].key)) << ::platform::WideToUtf8(typed[i].language);
    editor->WriteText(",5");  // the comma and the 5 the control takes in at its caret
    EXPECT_EQ(editor->GetValue(), wxString(typed[i].digit) + ",5");
    Key(editor, WXK_RETURN);
    EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
    const progress::ActivityChange* change = Store().FindActivityChange(activity);
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->HasEditedValue(f::kRemainingDuration));
  }
  // English is restored before the save, so the success message is compared in that language and
  // the workbooks are written under it.
  SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
  app::LoadResourceStrings(L"ENU");
  Command(kSaveCommand);
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(362));
  std::string why;
  for (const char* kind : {"xls", "xlsx"}) {
    const fs::path path = std::string(kind) == "xls" ? Store().Stores().at(0)->GetWorkbookPath()
                                                     : Store().Stores().at(0)->GetXlsxPath();
    const auto view = primavera::testing::ReadWithIndependentReader(kind, path, why);
    // GTEST_SKIP returns from the test at once. Without the reader the workbook cells stay
    // unchecked, though the typing and saving above have been tested.
    if (!view) GTEST_SKIP() << why;
    ASSERT_TRUE(why.empty()) << why;
    const auto tasks = primavera::testing::RowsByFirstCell(*view, 0);
    const int column = primavera::testing::ColumnNamed(*view, 0, "remain_drtn_hr_cnt");
    ASSERT_GE(column, 0);
    for (size_t i = 0; i < ids.size(); ++i) {
      const std::string key = "text:" + ::platform::WideToUtf8(ids[i]);
      ASSERT_TRUE(tasks.count(key) && tasks.at(key).count(column)) << kind << " " << key;
      std::string text = tasks.at(key).at(column);
      // rfind with position 0 looks only at the start, so this is a prefix test. The prefix has
      // five characters, and substr(5) leaves the number.
      ASSERT_EQ(text.rfind("text:", 0), 0U) << text;
      text = text.substr(5);
      // Either decimal separator is accepted in the cell: "2,5" becomes "2.5" and is read as 2.5.
      // If the comma had been dropped, the text would be "25" and the comparison would fail.
      std::replace(text.begin(), text.end(), ',', '.');
      EXPECT_DOUBLE_EQ(std::strtod(text.c_str(), nullptr), typed[i].days) << kind << " " << key << " " << text;
    }
  }
}

// The schedule open with the mode on and one activity updated and saved
// through the ribbon; the updated activity's id.
class SavedUpdatesFrameTest : public ProgressUpdateFrameTest {
 protected:
  // EXPECT is used throughout because ASSERT macros cannot be used in a function that returns a
  // value. The code is returned as text so that it still identifies the activity after Reopen();
  // the workbook paths are left in xls_ and xlsx_.
  std::wstring SaveOneUpdate() {
    EXPECT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
    frame->SelectCategory(12);
    Repaint();
    Command(kModeCommand);
    EXPECT_TRUE(frame->GetProgressUpdate()->IsModeOn());
    model::ActivityRecord* first = frame->GetContext()->GetDocument()->task_list.front().get();
    Store().SetActivityValue(first, f::kActivityPercent, s_percent(45));
    Command(kSaveCommand);
    EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(362));
    xls_ = Store().Stores().at(0)->GetWorkbookPath();
    xlsx_ = Store().Stores().at(0)->GetXlsxPath();
    return first->task_code.to_text();
  }
  // Another file, then the schedule again, and the mode on.
  void Reopen() {
    // Opening another file in between discards the document in memory, so the values found
    // afterwards must have been read back from the workbooks. An ASSERT that fails here leaves
    // only this helper, not the test.
    ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide((fs::path(PLANDECK_DEMO_DIR) / "demo.xml").string())));
    ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
    frame->SelectCategory(12);
    Repaint();
    Command(kModeCommand);
    ASSERT_TRUE(frame->GetProgressUpdate()->IsModeOn());
  }
  // The retries run at once; `sleeps` counts them.
  void CountSleeps() {
    // Only the sleep function is replaced; number and length of the waits remain the policy's
    // defaults. The lambda holds `this`, so the store must not retry after the fixture is gone.
    progress::RetryPolicy policy;
    policy.sleep = [this](std::chrono::milliseconds delay) { sleeps.push_back(delay.count()); };
    Store().SetRetryPolicy(policy);
  }
  // Binary mode keeps the bytes as they are on disk, which the before-and-after comparisons need.
  // A file that cannot be opened gives an empty string.
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }
  static std::wstring Wide(const fs::path& path) { return ::platform::Utf8ToWide(path.string()); }
  // Replaces the first %s only and returns a format without one unchanged: "Cannot read %s." with
  // "a.xls" gives "Cannot read a.xls.".
  static std::wstring FormatText(std::wstring format, const std::wstring& text) {
    if (const size_t at = format.find(L"%s"); at != std::wstring::npos) format.replace(at, 2, text);
    return format;
  }
  // Cuts the not-saved message at its first %s and puts the project's name there. Tests compare
  // only this start, since the reason that follows differs from case to case.
  std::wstring NotSavedMessageStart() const {
    std::wstring text = app::ResourceString(361);
    return text.substr(0, text.find(L"%s")) + L"Riverside Medical Campus";
  }

  fs::path xls_, xlsx_;
  // The delays the retry policy asked for, in milliseconds and in order. An empty list means that
  // no retry was waited for.
  std::vector<int64_t> sleeps;
};

TEST_F(SavedUpdatesFrameTest, ACutShortWorkbookIsNamedAndTheUpdatesComeFromItsTwin) {
  const std::wstring id = SaveOneUpdate();
  // The content is read in full before the file is opened with trunc, which empties it. The
  // writing stream is a temporary that closes at the end of its statement, so the shortened file
  // is on disk before Reopen() reads it.
  const std::string whole = Bytes(xls_);
  { std::ofstream(xls_, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2); }
  Reopen();
  const std::wstring message = frame->GetLastMessage();
  EXPECT_TRUE(Contains(message, Wide(xls_))) << ::platform::WideToUtf8(message);
  EXPECT_TRUE(Contains(message, Wide(xlsx_))) << ::platform::WideToUtf8(message);
  // The message must begin with the damaged xls. The checks above only show that both paths occur
  // somewhere in it.
  EXPECT_EQ(message.rfind(FormatText(app::ResourceString(60370), Wide(xls_)), 0), 0u);
  const progress::ActivityChange* record = Store().FindActivityChange(ByCode(id));
  ASSERT_NE(record, nullptr);
  EXPECT_DOUBLE_EQ(record->GetSavedValue(f::kActivityPercent)->as_double(), 45);

  // The next save writes both files whole again.
  model::ActivityRecord* other = frame->GetContext()->GetDocument()->task_list.back().get();
  // A new edit is needed so that there is something to save. It goes to the last activity, which
  // leaves the 45 on the first one to be checked as a value that is carried over.
  Store().SetActivityValue(other, f::kActivityPercent, s_percent(70));
  Command(kSaveCommand);
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(362));
  std::string why;
  const auto xls_view = primavera::testing::ReadWithIndependentReader("xls", xls_, why);
  if (!xls_view) GTEST_SKIP() << why;
  ASSERT_TRUE(why.empty()) << why;
  const auto xlsx_view = primavera::testing::ReadWithIndependentReader("xlsx", xlsx_, why);
  ASSERT_TRUE(xlsx_view.has_value());
  // Equal cells show that the xls has been written anew from complete data and no longer lacks the
  // part that was cut off.
  EXPECT_EQ(xls_view->cells, xlsx_view->cells);
  const auto tasks = primavera::testing::RowsByFirstCell(*xls_view, 0);
  const int percent = primavera::testing::ColumnNamed(*xls_view, 0, "complete_pct");
  EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(id)).at(percent), "text:45");
  EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(other->task_code.to_text())).at(percent), "text:70");
}

TEST_F(SavedUpdatesFrameTest, BothWorkbooksDamagedAreSetAsideOnYesAndANewPairHoldsTheUpdates) {
  const std::wstring id = SaveOneUpdate();
  model::ActivityRecord* other = frame->GetContext()->GetDocument()->task_list.back().get();
  // The edit is made before the files are damaged and stays unsaved, so both save attempts below
  // have something to write.
  Store().SetActivityValue(other, f::kActivityPercent, s_percent(70));
  for (const fs::path& path : {xls_, xlsx_}) {
    const std::string whole = Bytes(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 3);
  }
  // The damaged content is remembered to check two things: that No leaves both files byte for byte
  // as they are, and that Yes moves them aside without altering them.
  const std::string xls_damaged = Bytes(xls_), xlsx_damaged = Bytes(xlsx_);
  const fs::path xls_aside = xls_.parent_path() / "Riverside Medical Campus.damaged.xls";
  const fs::path xlsx_aside = xls_.parent_path() / "Riverside Medical Campus.damaged.xlsx";

  // No: both files named, the way on offered, nothing touched.
  frame->SetQuietAnswer(false);
  Command(kSaveCommand);
  const std::wstring question = frame->GetLastMessage();
  EXPECT_EQ(question.rfind(NotSavedMessageStart(), 0), 0u) << ::platform::WideToUtf8(question);
  EXPECT_TRUE(Contains(question, FormatText(app::ResourceString(60370), Wide(xls_))));
  EXPECT_TRUE(Contains(question, FormatText(app::ResourceString(60370), Wide(xlsx_))));
  EXPECT_TRUE(Contains(question, app::ResourceString(60766)));
  EXPECT_EQ(Bytes(xls_), xls_damaged);
  EXPECT_EQ(Bytes(xlsx_), xlsx_damaged);
  EXPECT_FALSE(fs::exists(xls_aside));
  // The refused save must not lose the edit, because the second attempt below writes this very
  // value.
  EXPECT_TRUE(Store().HasEdits());

  // Yes: the damaged pair kept under new names, the updates in a new pair.
  frame->SetQuietAnswer(true);
  Command(kSaveCommand);
  // The full message is compared: the success text, then one line for each file set aside, the xls
  // before the xlsx.
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(362) + L"\n" +
                                         FormatText(app::ResourceString(60767), Wide(xls_aside)) + L"\n" +
                                         FormatText(app::ResourceString(60767), Wide(xlsx_aside)));
  EXPECT_EQ(Bytes(xls_aside), xls_damaged);
  EXPECT_EQ(Bytes(xlsx_aside), xlsx_damaged);
  EXPECT_FALSE(Store().HasEdits());
  std::string why;
  const auto xls_view = primavera::testing::ReadWithIndependentReader("xls", xls_, why);
  if (!xls_view) GTEST_SKIP() << why;
  ASSERT_TRUE(why.empty()) << why;
  const auto xlsx_view = primavera::testing::ReadWithIndependentReader("xlsx", xlsx_, why);
  ASSERT_TRUE(xlsx_view.has_value()) << why;
  EXPECT_EQ(xls_view->cells, xlsx_view->cells);
  // The update saved before the damage comes along with the new one.
  const auto tasks = primavera::testing::RowsByFirstCell(*xls_view, 0);
  const int percent = primavera::testing::ColumnNamed(*xls_view, 0, "complete_pct");
  EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(id)).at(percent), "text:45");
  EXPECT_EQ(tasks.at("text:" + ::platform::WideToUtf8(other->task_code.to_text())).at(percent), "text:70");
}

TEST_F(SavedUpdatesFrameTest, AWorkbookOpenInAnotherProgramIsTriedAgainThenNamedAndTheEditsStay) {
  const std::wstring id = SaveOneUpdate();
  Store().SetActivityValue(ByCode(id), f::kActivityPercent, s_percent(60));
  const std::string xls_before = Bytes(xls_), xlsx_before = Bytes(xlsx_);
  // The lock file that LibreOffice puts beside an open document: ".~lock.", the full file name and
  // "#". For the xls this gives ".~lock.Riverside Medical Campus.xls#".
  const fs::path lock = xls_.parent_path() / (".~lock." + xls_.filename().string() + "#");
  { std::ofstream(lock) << ",someone,desk,16.12.2026 21:00,file:///home/someone/.config/office;"; }
  CountSleeps();
  Command(kSaveCommand);
  const std::wstring message = frame->GetLastMessage();
  EXPECT_EQ(message.rfind(NotSavedMessageStart(), 0), 0u) << ::platform::WideToUtf8(message);
  EXPECT_TRUE(Contains(message, FormatText(app::ResourceString(60365), Wide(xls_))));
  // Nine waits of 500 ms each are expected before the save gives up. That is 4.5 seconds in real
  // use, which the replaced sleep function spares the test.
  EXPECT_EQ(sleeps, std::vector<int64_t>(9, 500));
  EXPECT_TRUE(Store().HasEdits());
  EXPECT_DOUBLE_EQ(Store().FindActivityChange(ByCode(id))->GetEditedValue(f::kActivityPercent)->as_double(), 60);
  // Both files are compared although only the xls is locked: a failed save must not leave the xlsx
  // newer than its twin.
  EXPECT_EQ(Bytes(xls_), xls_before);
  EXPECT_EQ(Bytes(xlsx_), xlsx_before);
  // Once the other program lets go, Save writes the edit.
  fs::remove(lock);
  Command(kSaveCommand);
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(362));
  EXPECT_FALSE(Store().HasEdits());
}

TEST_F(SavedUpdatesFrameTest, ExitWithUpdatesThatCannotBeSavedKeepsTheProgramOpenWithThem) {
  const std::wstring id = SaveOneUpdate();
  Store().SetActivityValue(ByCode(id), f::kActivityPercent, s_percent(60));
  // Here the lock file's name comes from the program's own function, where the test before spells
  // out another program's name for it. Its path is kept so that it can be removed later to let the
  // save through.
  const fs::path lock = progress::OfficeLockFileOf(xls_);
  { std::ofstream(lock) << "held"; }
  CountSleeps();
  constexpr int kExitCommand = 57665;
  // Yes, and the save fails: the program stays, with the edit.
  frame->SetQuietAnswer(true);
  Command(kExitCommand);
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
  EXPECT_EQ(frame->GetLastMessage().rfind(NotSavedMessageStart(), 0), 0u);
  EXPECT_TRUE(Store().HasEdits());
  // Cancel: nothing is saved and the program stays.
  frame->SetQuietCancel();
  // Cleared so that the empty list checked below proves that Cancel did not even try to save; the
  // failed attempt before has already filled it.
  sleeps.clear();
  Command(kExitCommand);
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
  EXPECT_EQ(frame->GetLastMessage(), app::ResourceString(358));
  EXPECT_TRUE(sleeps.empty());
  EXPECT_TRUE(Store().HasEdits());
  // Cancel before another file opens keeps this schedule.
  ASSERT_FALSE(frame->OpenFile(::platform::Utf8ToWide((fs::path(PLANDECK_DEMO_DIR) / "demo.xml").string())));
  EXPECT_TRUE(Store().HasEdits());
  EXPECT_NE(ByCode(id), nullptr);
  // Once the file is free, Yes saves and the program ends.
  fs::remove(lock);
  frame->SetQuietAnswer(true);
  // Sent directly and not through Command(), whose repaint would use the frame after it has been
  // scheduled for destruction and might let it be deleted before the next check.
  wxCommandEvent exit(wxEVT_MENU, kExitCommand);
  frame->ProcessWindowEvent(exit);
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
  // The frame is already queued for deletion, and a null pointer keeps TearDown from destroying it
  // again.
  frame = nullptr;
  std::string why;
  const auto view = primavera::testing::ReadWithIndependentReader("xls", xls_, why);
  if (!view) GTEST_SKIP() << why;
  const int percent = primavera::testing::ColumnNamed(*view, 0, "complete_pct");
  EXPECT_EQ(primavera::testing::RowsByFirstCell(*view, 0).at("text:" + ::platform::WideToUtf8(id)).at(percent),
            "text:60");
}

TEST_F(ProgressUpdateFrameTest, RowHeightsOfEditingAndOfBaselinesOutliveRebuildsAndReopening) {
  settings::ScopedAppSettings app_settings;
  const float scale = settings::GetDpiScale();
  // Reads the heights from the frame's tables at each call and keeps no table pointer, because
  // AfterOptions() and opening a file make the views again.
  const auto heights = [&] {
    struct {
      float activity, wbs, project, assignment_line;
    } h{frame->GetActivityTable()->GetRowHeight(), frame->GetWBSTable()->GetRowHeight(),
        frame->GetProjectTable()->GetRowHeight(), frame->GetAssignmentTable()->GetRowHeight()};
    return h;
  };
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
  frame->SelectCategory(12);
  Repaint();
  // The editing rows of the mode, in the activity and assignment tables,
  // also once every view is made again (as after Options).
  Command(kModeCommand);
  ASSERT_TRUE(frame->GetProgressUpdate()->IsModeOn());
  // Each pass checks first and then makes the views again, so the second pass looks at rebuilt
  // tables. The expected height scales with the display: 24 at scale 1, 36 at scale 1.5.
  for (const char* when : {"mode on", "views made again"}) {
    SCOPED_TRACE(when);
    EXPECT_FLOAT_EQ(heights().activity, 24 * scale);
    EXPECT_FLOAT_EQ(heights().assignment_line, 24 * scale);
    frame->AfterOptions(frame->GetContext()->GetDocument()->code_page);
    Repaint();
  }
  Command(kModeCommand);
  ASSERT_FALSE(frame->GetProgressUpdate()->IsModeOn());

  // A baseline assigned and kept: the baseline rows, again when the views
  // are made anew and when the schedule opens again with it.
  ASSERT_NE(frame->GetContext()->OpenPrimaryBaselineFile(::platform::Utf8ToWide(
                (fs::path(PLANDECK_DEMO_DIR) / "demo-baseline.xer").string())),
            nullptr);
  // Set before the schedule is opened again, so that the assigned baseline is kept; the check for
  // HasAnyBaseline() in the loop depends on it.
  frame->GetContext()->keep_assigned_baselines = true;
  frame->AfterBaselineSlotChange(primavera::document::PrimaryBaseline);
  // The label names the state that is checked, and the end of each pass produces the next one:
  // after "assigned" the views are made again, after "views made again" the schedule is reopened.
  // The last pass only checks.
  for (const char* when : {"assigned", "views made again", "opened again"}) {
    SCOPED_TRACE(when);
    EXPECT_FLOAT_EQ(heights().activity, 30 * scale);
    EXPECT_FLOAT_EQ(heights().wbs, 30 * scale);
    EXPECT_FLOAT_EQ(heights().project, 30 * scale);
    if (std::string(when) == "assigned") {
      frame->AfterOptions(frame->GetContext()->GetDocument()->code_page);
    } else if (std::string(when) == "views made again") {
      ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(schedule_.string())));
      ASSERT_TRUE(frame->GetContext()->HasAnyBaseline());
    }
    Repaint();
  }
}

}  // namespace
