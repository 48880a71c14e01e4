// Progress update's settings in the main window, on a copy of the demo: the
// user name and both options count from OK on. An edit after OK is stamped
// with the name and the time in both workbooks, as independent readers see
// them; with the option off the next edit carries no stamp; the user name
// in the workbook name renames the pair at once, and the updates saved
// before are read from it.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "dialog_frame_fixture.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/progress_update.h"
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

  // Settings (the ribbon's button), filled in and OK'd on screen.
  ::testing::AssertionResult Settings(const std::wstring& user, bool insert, bool in_name) {
    bool shown = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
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

}  // namespace
}  // namespace primavera::dialogs
