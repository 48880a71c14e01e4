// Progress update's settings in the main window, on a copy of the demo: the
// user name and both options count from OK on. An edit after OK is stamped
// with the name and the time in both workbooks, as independent readers see
// them; with the option off the next edit carries no stamp; the user name
// in the workbook name renames the pair at once, and the updates saved
// before are read from it.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dialog_frame_fixture.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/progress_update.h"
#include "app/primavera_app.h"
#include "app/resource_strings.h"
#include "dialogs/install.h"
#include "dialogs/progress/progress_update_dialogs.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/progress_update_manager.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "support/independent_reader.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "texts/language_step.h"
#include "uikit/dialog_kit.h"
#include "values/enum_values.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/layout_table_view.h"

namespace primavera::dialogs {
namespace {

class UpdateSettingsInFrame : public DemoCopyFrameTest<::testing::TestWithParam<std::wstring>> {
 protected:
  static constexpr int kModeCommand = 1387, kSaveCommand = 1391, kSettingsCommand = 1580, kSavedMessage = 362;
  static constexpr uint32_t kRemainingDuration = progress::update_fields::kRemainingDuration;

  void SetUp() override {
    // What OK writes into the settings file goes back after the test: the
    // frames of the later tests read it.
    settings_ = settings::GetAppSettings();
    settings_file_ = platform::ReadWholeFile(settings::SettingsFilePath());
    SelectLanguage(GetParam().c_str());
    DemoCopyFrameTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    frame_->SelectCategory(12);
    Settle();
    Command(kModeCommand);
    ASSERT_TRUE(frame_->GetProgressUpdate() && frame_->GetProgressUpdate()->IsModeOn());
  }
  void TearDown() override {
    DemoCopyFrameTest::TearDown();
    settings::GetAppSettings() = settings_;
    std::error_code ignored;
    if (settings_file_)
      platform::WriteFileAtomically(settings::SettingsFilePath(), *settings_file_);
    else
      fs::remove(settings::SettingsFilePath(), ignored);
  }
  progress::ProgressUpdateManager& Store() { return frame_->GetProgressUpdate()->Manager(); }
  view::LayoutTableView* Table() {
    view::View* shown = app::HostedView(frame_->GetPane(0));
    return shown != nullptr && shown->IsLayoutTableView() ? static_cast<view::LayoutTableView*>(shown) : nullptr;
  }

  // Settings (the ribbon's button), filled in and OK'd on screen; the text
  // of a message box it shows goes into `message`, when given.
  ::testing::AssertionResult Settings(const std::wstring& user, bool insert, bool in_name,
                                      std::wstring* message = nullptr) {
    bool shown = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
      if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog); box != nullptr && message != nullptr) {
        *message = box->GetMessage().ToStdWstring();
        return static_cast<int>(wxID_OK);
      }
      auto* settings = dynamic_cast<UpdateSettingsDialog*>(&dialog);
      if (settings == nullptr) return static_cast<int>(wxID_CANCEL);
      shown = true;
      dialog.Show();
      Settle();
      settings->UserName()->ChangeValue(wxString(user));
      settings->InsertUser()->SetValue(insert);
      settings->UserInWorkbookName()->SetValue(in_name);
      settings->PressOk();
      return dialog.GetReturnCode();
    });
    Command(kSettingsCommand);
    uikit::SetModalDriver(nullptr);
    if (!shown) return ::testing::AssertionFailure() << "Settings opened no settings dialog";
    return ::testing::AssertionSuccess();
  }

  // The n-th activity in progress of the table; its row.
  int RowInProgress(int n) {
    const view::RowList& rows = *Table()->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      const model::ActivityRecord* a = rows.GetRow(i)->GetActivity();
      if (a && a->status_code.code == s_activity_status::kInProgress && n-- == 0) return static_cast<int>(i);
    }
    return -1;
  }
  // Types `text` into the Remaining Duration cell of `row` as the user does:
  // the cursor on the cell, Enter opens the editor, Enter commits.
  model::ActivityRecord* TypeRemaining(int row, const std::wstring& text) {
    view::Layout* layout = Table()->GetLayout();
    int column = -1;
    for (size_t c = 0; c < layout->GetColumnCount() && column < 0; ++c)
      if (layout->GetColumn(c)->field_id == static_cast<int32_t>(kRemainingDuration)) column = static_cast<int>(c);
    EXPECT_GE(column, 0) << "the update layout has no Remaining Duration column";
    EXPECT_GE(row, 0) << "no such activity in progress";
    if (column < 0 || row < 0) return nullptr;
    Table()->GetCellCursor()->SetPosition(column, row);
    frame_->Refresh();
    Settle();
    auto* pane = frame_->GetPane(0);
    testing::PressKeyOn(pane, WXK_RETURN);
    auto* editor = dynamic_cast<wxTextCtrl*>(app::PrimaveraView::GetOpenEditorControl());
    EXPECT_NE(editor, nullptr) << "no editor on the Remaining Duration cell";
    if (editor == nullptr) return nullptr;
    editor->ChangeValue(wxString(text));
    testing::PressKeyOn(editor, WXK_RETURN);
    EXPECT_EQ(app::PrimaveraView::GetOpenEditorControl(), nullptr);
    return Table()->GetVisibleRows()->GetRow(static_cast<size_t>(row))->GetActivity();
  }
  void Save() {
    Command(kSaveCommand);
    EXPECT_EQ(frame_->GetLastMessage(), app::ResourceString(kSavedMessage));
  }

  // The user name and update date cells of the activity's TASK row, in the
  // .xls and in the .xlsx, as independent readers see them.
  struct Stamp {
    std::string user, date;
  };
  static std::optional<std::pair<Stamp, Stamp>> StampsOf(const fs::path& xls, const std::wstring& activity) {
    std::pair<Stamp, Stamp> found;
    for (const bool twin : {false, true}) {
      std::string why;
      const auto view = testing::ReadWithIndependentReader(twin ? "xlsx" : "xls", twin ? progress::XlsxTwinOf(xls) : xls, why);
      if (!view) return std::nullopt;
      EXPECT_TRUE(why.empty()) << why;
      const auto tasks = testing::RowsByFirstCell(*view, 0);
      const std::string key = "text:" + platform::WideToUtf8(activity);
      EXPECT_TRUE(tasks.count(key)) << key << " has no row in " << (twin ? "the .xlsx" : "the .xls");
      if (!tasks.count(key)) continue;
      const auto cell = [&](const char* name) {
        const int column = testing::ColumnNamed(*view, 0, name);
        EXPECT_GE(column, 0) << name;
        const auto& cells = tasks.at(key);
        return cells.count(column) ? cells.at(column) : std::string();
      };
      (twin ? found.second : found.first) = {cell("username"), cell("updatedate")};
    }
    return found;
  }

  settings::AppSettings settings_;
  std::optional<std::string> settings_file_;
};

TEST_P(UpdateSettingsInFrame, TheUserStampAndTheWorkbookNameCountFromOk) {
  ASSERT_TRUE(Settings(L"crew2", true, false));
  const std::wstring stamped = TypeRemaining(RowInProgress(0), L"4")->task_code.to_text();
  Save();
  const fs::path plain = Store().Stores().at(0)->GetWorkbookPath();
  const auto stamps = StampsOf(plain, stamped);
  if (!stamps) GTEST_SKIP() << "no independent workbook reader";
  const std::regex date("text:20[0-9]{2}/[1-9][0-2]?/[0-3][0-9] [0-2][0-9]:[0-5][0-9]");
  for (const Stamp& stamp : {stamps->first, stamps->second}) {
    EXPECT_EQ(stamp.user, "text:crew2");
    EXPECT_TRUE(std::regex_match(stamp.date, date)) << stamp.date;
  }
  // The settings file has them too, for a program that ends without closing.
  settings::GetAppSettings() = settings::AppSettings();
  settings::LoadAppSettings();
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateUsername, L"crew2");
  EXPECT_TRUE(settings::GetAppSettings().ProgressUpdateInsertUser);

  // Off: the next edit of the same activity takes its stamp away, in the
  // workbooks too, and another activity's row is saved without one.
  ASSERT_TRUE(Settings(L"crew2", false, false));
  model::ActivityRecord* again = TypeRemaining(RowInProgress(0), L"5");
  ASSERT_NE(again, nullptr);
  const progress::ActivityChange* record = Store().FindActivityChange(again);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->HasEditedValue(kRemainingDuration));
  EXPECT_FALSE(record->HasEditedValue(progress::kUserNameField));
  EXPECT_FALSE(record->HasEditedValue(progress::kUpdateDateField));
  const std::wstring unstamped = TypeRemaining(RowInProgress(1), L"6")->task_code.to_text();
  Save();
  for (const std::wstring& activity : {stamped, unstamped}) {
    const auto bare = StampsOf(plain, activity);
    ASSERT_TRUE(bare);
    for (const Stamp& stamp : {bare->first, bare->second}) {
      EXPECT_EQ(stamp.user, "") << platform::WideToUtf8(activity);
      EXPECT_EQ(stamp.date, "") << platform::WideToUtf8(activity);
    }
  }

  // The user name in the workbook name: the pair takes the name at OK, and
  // what was saved under the plain one is read from it.
  ASSERT_TRUE(Settings(L"crew2", false, true));
  const fs::path named = Store().Stores().at(0)->GetWorkbookPath();
  EXPECT_EQ(named.filename().string(), plain.stem().string() + "_crew2.xls");
  EXPECT_FALSE(fs::exists(plain));
  EXPECT_TRUE(fs::exists(named));
  EXPECT_TRUE(fs::exists(progress::XlsxTwinOf(named)));
  TypeRemaining(RowInProgress(2), L"7");
  Save();
  Command(kModeCommand);
  Command(kModeCommand);
  ASSERT_TRUE(frame_->GetProgressUpdate()->IsModeOn());
  for (int n = 0; n < 3; ++n) {
    const progress::ActivityChange* saved =
        Store().FindActivityChange(Table()->GetVisibleRows()->GetRow(static_cast<size_t>(RowInProgress(n)))->GetActivity());
    ASSERT_NE(saved, nullptr) << n;
    EXPECT_TRUE(saved->HasSavedValue(kRemainingDuration)) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateSettingsInFrame, ::testing::Values(L"ENU", L"FRA"),
                         [](const ::testing::TestParamInfo<std::wstring>& info) {
                           return platform::WideToUtf8(info.param);
                         });

// The program's own files on a full disk, in the window's language: every
// write fails as the system fails it there.
class SavesOnAFullDisk : public UpdateSettingsInFrame {
 protected:
  void SetUp() override {
    UpdateSettingsInFrame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The frame read its strings at start; the window's language from here.
    SelectLanguage(GetParam().c_str());
    platform::SetWriteFault([this](const fs::path&) { return full_ ? ENOSPC : 0; });
  }
  void TearDown() override {
    platform::SetWriteFault(nullptr);
    UpdateSettingsInFrame::TearDown();
  }
  // The system's reason as the window's language words it.
  std::wstring Reason() const {
    return GetParam() == L"RUS" ? L"На устройстве не осталось свободного места" : L"No space left on device";
  }
  // The message names `file` on a line of its own, with the reason.
  ::testing::AssertionResult Names(const std::wstring& message, const fs::path& file) const {
    const std::wstring line = L"\n" + platform::WideFromPath(file) + L": " + Reason();
    if (message.find(line + L"\n") != std::wstring::npos || message.ends_with(line))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << platform::WideToUtf8(line.substr(1)) << "\" in\n"
                                         << platform::WideToUtf8(message);
  }
  bool full_ = true;
};

// Settings OK says that Settings.cfg could not be saved, and why; the name
// stays in force, and the next OK saves it.
TEST_P(SavesOnAFullDisk, SettingsOkSaysTheSettingsFileWasNotSavedAndKeepsTheName) {
  const std::optional<std::string> before = platform::ReadWholeFile(settings::SettingsFilePath());
  std::wstring message;
  ASSERT_TRUE(Settings(L"crew2", true, false, &message));
  EXPECT_TRUE(Names(message, settings::SettingsFilePath()));
  EXPECT_EQ(platform::ReadWholeFile(settings::SettingsFilePath()), before);
  EXPECT_EQ(Store().user_name, L"crew2");
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateUsername, L"crew2");
  // The dialog opens with it, and OK with room on the disk saves it.
  full_ = false;
  message.clear();
  bool shown_with_name = false;
  uikit::SetModalDriver([&](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) message = box->GetMessage().ToStdWstring();
    auto* settings = dynamic_cast<UpdateSettingsDialog*>(&dialog);
    if (settings == nullptr) return static_cast<int>(wxID_OK);
    shown_with_name = settings->UserName()->GetValue() == L"crew2";
    settings->PressOk();
    return dialog.GetReturnCode();
  });
  Command(kSettingsCommand);
  uikit::SetModalDriver(nullptr);
  EXPECT_TRUE(shown_with_name);
  EXPECT_EQ(message, L"");
  settings::GetAppSettings() = settings::AppSettings();
  settings::LoadAppSettings();
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateUsername, L"crew2");
}

// Saving the updates names the workbook that could not be written with the
// reason; the edit stays in the window.
TEST_P(SavesOnAFullDisk, SavingUpdatesNamesTheWorkbookAndTheReason) {
  model::ActivityRecord* edited = TypeRemaining(RowInProgress(0), L"4");
  ASSERT_NE(edited, nullptr);
  Command(kSaveCommand);
  const fs::path xls = Store().Stores().at(0)->GetWorkbookPath();
  const std::wstring path = platform::WideFromPath(xls);
  const std::wstring& message = frame_->GetLastMessage();
  EXPECT_NE(message.find(path + (GetParam() == L"RUS" ? L": " : L" could not be written: ") + Reason()),
            std::wstring::npos)
      << platform::WideToUtf8(message);
  EXPECT_TRUE(Store().HasEdits());
}

// A wxLog target that keeps the errors the toolkit would show in a box.
class ErrorsKept : public wxLog {
 public:
  std::vector<std::wstring> errors;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
    if (level <= wxLOG_Warning) errors.push_back(text.ToStdWstring());
  }
};

// Closing the window says which files could not be saved, each with the
// reason, in the window's own message; the toolkit shows no box of its own.
TEST_P(SavesOnAFullDisk, ClosingTellsEveryFileNotSavedInTheProgramsOwnMessage) {
  ErrorsKept kept;
  wxLog* const previous = wxLog::SetActiveTarget(&kept);
  std::vector<std::wstring> shown;
  uikit::SetModalDriver([&](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) shown.push_back(box->GetMessage().ToStdWstring());
    return static_cast<int>(wxID_OK);
  });
  const std::wstring data = settings::GetDataFolderPath();
  // The workspace file's folder is a plain file: its write fails for real,
  // whoever writes it.
  const fs::path workspace = platform::PathFromWide(app::WorkspaceFilePath().ToStdWstring());
  const fs::path config = workspace.parent_path(), aside = config.string() + ".aside";
  std::error_code ignored;
  fs::rename(config, aside, ignored);
  std::ofstream(config) << "in the way";
  frame_->SetQuietMessages(false);
  frame_->Close();
  frame_ = nullptr;
  Settle();
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previous);
  uikit::SetModalDriver(nullptr);
  fs::remove(config, ignored);
  fs::rename(aside, config, ignored);
  ASSERT_EQ(shown.size(), 1u);
  const std::wstring& message = shown[0];
  for (const fs::path& file : {settings::SettingsFilePath(), platform::PathFromWide(data + L"Filters/ActivityFilters.xml")})
    EXPECT_TRUE(Names(message, file));
  const std::wstring not_a_folder = GetParam() == L"RUS" ? L"Это не каталог" : L"Not a directory";
  EXPECT_NE(message.find(L"\n" + platform::WideFromPath(workspace) + L": " + not_a_folder), std::wstring::npos)
      << platform::WideToUtf8(message);
  // A line for every file, each with the reason: layouts and reports too.
  size_t lines = 0, layouts = 0, reports = 0;
  for (size_t at = message.find(L'\n'); at != std::wstring::npos; at = message.find(L'\n', at + 1)) {
    const std::wstring line = message.substr(at + 1, message.find(L'\n', at + 1) - at - 1);
    ++lines;
    EXPECT_TRUE(line.ends_with(L": " + Reason()) || line.ends_with(L": " + not_a_folder)) << platform::WideToUtf8(line);
    layouts += line.find(L"/Layouts/") != std::wstring::npos ? 1 : 0;
    reports += line.find(L"/Reports/") != std::wstring::npos ? 1 : 0;
  }
  EXPECT_GT(lines, 5u);
  EXPECT_GT(layouts, 0u);
  EXPECT_GT(reports, 0u);
  EXPECT_TRUE(kept.errors.empty()) << platform::WideToUtf8(kept.errors.front());
}

INSTANTIATE_TEST_SUITE_P(Languages, SavesOnAFullDisk, ::testing::Values(L"ENU", L"RUS"),
                         [](const ::testing::TestParamInfo<std::wstring>& info) {
                           return platform::WideToUtf8(info.param);
                         });

// Settings OK when the pair cannot follow the new name, and when the name
// is long: the session goes on in the pair the next start reads.
class PairAfterSettings : public UpdateSettingsInFrame {
 protected:
  static constexpr int kNameTaken = 60900, kNowRead = 60902, kKeepsEarlier = 60903;

  // The activity IDs of the TASK rows of both files of the pair, as each
  // independent reader sees them; nullopt without a reader.
  static std::optional<std::set<std::string>> TaskRows(const fs::path& xls) {
    std::set<std::string> rows[2];
    for (const bool twin : {false, true}) {
      std::string why;
      const auto view =
          testing::ReadWithIndependentReader(twin ? "xlsx" : "xls", twin ? progress::XlsxTwinOf(xls) : xls, why);
      if (!view) return std::nullopt;
      EXPECT_TRUE(why.empty()) << why;
      // Below the rows of names and captions.
      for (const auto& [at, value] : view->cells)
        if (std::get<0>(at) == 0 && std::get<1>(at) >= 2 && std::get<2>(at) == 0 && value.starts_with("text:"))
          rows[twin].insert(value.substr(5));
    }
    EXPECT_EQ(rows[0], rows[1]) << "the files of " << xls.filename().string() << " differ";
    return rows[0];
  }
  static void CopyPair(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to);
    fs::copy_file(progress::XlsxTwinOf(from), progress::XlsxTwinOf(to));
  }
  std::wstring ProjectName() {
    const s_val* name =
        frame_->GetContext()->GetDocument()->project_list.at(0)->GetFieldValue(progress::update_fields::kProjectName);
    return name ? name->to_text() : std::wstring();
  }
  // A new window on the schedule as at the next start, with the settings
  // from the file; the mode on.
  void Restart() {
    frame_->Destroy();
    Settle();
    settings::GetAppSettings() = settings::AppSettings();
    settings::LoadAppSettings();
    frame_ = testing::ShowTestFrame();
    SelectLanguage(GetParam().c_str());
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string())));
    frame_->SelectCategory(12);
    Settle();
    Command(kModeCommand);
    ASSERT_TRUE(frame_->GetProgressUpdate() && frame_->GetProgressUpdate()->IsModeOn());
  }
  bool ShowsSaved(const std::string& activity) {
    for (model::ActivityRecord* a : frame_->GetContext()->GetDocument()->project_list.at(0)->activities)
      if (platform::WideToUtf8(a->task_code.to_text()) == activity) {
        const progress::ActivityChange* record = Store().FindActivityChange(a);
        return record != nullptr && record->HasSavedValue(kRemainingDuration);
      }
    return false;
  }
};

TEST_P(PairAfterSettings, TheSessionSavesWhereTheNextStartReads) {
  const std::wstring long_user(300, L'\u0431');
  struct Case {
    const char* what;
    std::wstring user;
    bool in_name;
    bool pair_there;  // a copy of the first pair waits under the new name
  };
  const Case cases[] = {
      {"two crews", L"crew9", true, true},
      {"the option off beside a plain pair", L"crew2", false, true},
      {"a user name of 300 letters", long_user, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(progress::UpdateFolderOf(schedule_), ignored);
    Restart();
    ASSERT_TRUE(Settings(L"crew2", false, true));
    const std::string first = platform::WideToUtf8(TypeRemaining(RowInProgress(0), L"4")->task_code.to_text());
    Save();
    const fs::path earlier = Store().Stores().at(0)->GetWorkbookPath();
    const fs::path next = progress::UpdateWorkbookPath(schedule_, ProjectName(), 0, false, c.in_name, c.user);
    EXPECT_LE(next.filename().string().size() + 1, 255u);
    if (c.pair_there) CopyPair(earlier, next);

    ASSERT_TRUE(Settings(c.user, false, c.in_name));
    EXPECT_EQ(Store().Stores().at(0)->GetWorkbookPath(), next);
    const std::wstring told = frame_->GetLastMessage();
    if (c.pair_there) {
      // Named: the pair now read and the one that keeps the earlier updates.
      std::wstring taken = app::ResourceString(kNameTaken);
      taken.replace(taken.find(L"%s"), 2, ProjectName());
      EXPECT_TRUE(told.starts_with(taken)) << platform::WideToUtf8(told);
      const size_t now_read = told.find(app::ResourceString(kNowRead) + L"\n" + platform::WideFromPath(next) + L"\n");
      const size_t kept = told.find(app::ResourceString(kKeepsEarlier) + L"\n" + platform::WideFromPath(earlier) + L"\n");
      EXPECT_NE(now_read, std::wstring::npos) << platform::WideToUtf8(told);
      EXPECT_NE(kept, std::wstring::npos) << platform::WideToUtf8(told);
      EXPECT_TRUE(fs::exists(earlier));
    } else {
      EXPECT_EQ(told, app::ResourceString(kSavedMessage)) << "a message where the pair followed";
      EXPECT_FALSE(fs::exists(earlier));
    }
    const std::string second = platform::WideToUtf8(TypeRemaining(RowInProgress(1), L"6")->task_code.to_text());
    Save();

    const auto rows_now = TaskRows(next);
    if (!rows_now) GTEST_SKIP() << "no independent workbook reader";
    EXPECT_EQ(*rows_now, (std::set<std::string>{first, second}));
    if (c.pair_there) EXPECT_EQ(TaskRows(earlier), (std::set<std::string>{first}));
    Restart();
    EXPECT_EQ(Store().Stores().at(0)->GetWorkbookPath(), next);
    EXPECT_TRUE(ShowsSaved(first));
    EXPECT_TRUE(ShowsSaved(second));
  }
}

// Shows the message box on the screen and answers it once GTK has laid it
// out; its width then, or -1 when no box came within the cap.
int ShownWidth(wxDialog& box) {
  int width = -1;
  const wxLongLong since = wxGetLocalTimeMillis();
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next)
      if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) shown = GTK_WIDGET(w->data);
    g_list_free(windows);
    const bool late = wxGetLocalTimeMillis() - since > 60000;
    if (shown == nullptr && !late) return;
    poll.Stop();
    if (shown == nullptr) return;
    width = gtk_widget_get_allocated_width(shown);
    gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_OK);
  });
  poll.Start(10);
  box.ShowModal();
  return width;
}

// The window names both pairs by their whole paths, a name of 300 letters
// among them: the box wraps them within the screen, and within the
// smallest screen the window is made for.
TEST_P(PairAfterSettings, AMessageNamingLongPathsStaysWithinTheScreen) {
  const std::wstring long_user(300, L'W');
  ASSERT_TRUE(Settings(L"crew2", false, true));
  TypeRemaining(RowInProgress(0), L"4");
  Save();
  const fs::path earlier = Store().Stores().at(0)->GetWorkbookPath();
  const fs::path next = progress::UpdateWorkbookPath(schedule_, ProjectName(), 0, false, true, long_user);
  CopyPair(earlier, next);

  frame_->SetQuietMessages(false);
  std::wstring message;
  int width = -2;
  uikit::SetModalDriver([&](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
      message = box->GetMessage().ToStdWstring();
      width = ShownWidth(dialog);
      return static_cast<int>(wxID_OK);
    }
    auto* settings = dynamic_cast<UpdateSettingsDialog*>(&dialog);
    if (settings == nullptr) return static_cast<int>(wxID_CANCEL);
    dialog.Show();
    Settle();
    settings->UserName()->ChangeValue(wxString(long_user));
    settings->PressOk();
    return dialog.GetReturnCode();
  });
  Command(kSettingsCommand);
  uikit::SetModalDriver(nullptr);
  frame_->SetQuietMessages(true);
  EXPECT_NE(message.find(platform::WideFromPath(next)), std::wstring::npos) << platform::WideToUtf8(message);
  ASSERT_NE(width, -2) << "no message box";
  ASSERT_NE(width, -1) << "the message box did not show within a minute";
  EXPECT_GT(width, 0);
  EXPECT_LE(width, std::min(wxGetDisplaySize().GetWidth(), 1024));
}

INSTANTIATE_TEST_SUITE_P(Languages, PairAfterSettings, ::testing::Values(L"ENU", L"RUS"),
                         [](const ::testing::TestParamInfo<std::wstring>& info) {
                           return platform::WideToUtf8(info.param);
                         });

}  // namespace
}  // namespace primavera::dialogs
