#pragma once
// The main window on a real schedule for the dialog tests: the demo always
// (and its linear project), sample-8.2.xer when the shared samples are there. Dialogs are opened the
// way the user opens them and driven through the kit's modal driver; with
// PLANDECK_SHOT_DIR set, Shot writes a window there as a PNG drawn by GTK.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/resource_strings.h"
#include "dialogs/filters/filter_editor_dialog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/install.h"
#include "platform/utf8.h"
#include "settings/document_context.h"
#include "texts/language_step.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"
#include "uikit/dialog_kit.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/tables/view.h"

namespace primavera::dialogs {

namespace fs = std::filesystem;
using primavera::testing::Settle;

inline const testing::FrameTestEnvironment& environment = testing::RegisterFrameTestEnvironment();

// The schedules the dialogs are opened on: the demo always, the shared
// sample when it is there.
inline fs::path ScheduleOf(const std::string& name) {
  if (name == "linear") return testing::DemoLinearSchedule();
  return name == "demo" ? testing::DemoSchedule() : testing::SamplesFolder() / "xer" / "sample-8.2.xer";
}

class FrameDialogTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    const fs::path schedule = ScheduleOf(GetParam());
    if (!fs::exists(schedule)) GTEST_SKIP() << testing::MissingSamplesReason();
    InstallDialogs();
    uikit::SetMessageSink([this](int32_t id) { messages_.push_back(id); });
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = new ::CMainFrame();
    frame_->SetQuietMessages(true);
    frame_->SetSize(wxSize(1600, 1000));
    frame_->Show();
    Settle();
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule.string())));
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
  }
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    uikit::SetMessageSink(nullptr);
    if (frame_) frame_->Destroy();
    frame_ = nullptr;
    if (environment.toolkit() && environment.toolkit()->IsReady()) Settle();
    activator_.reset();
    loop_.reset();
  }

  DocumentContext& Context() { return *frame_->GetContext(); }
  // The activity rows the activity table lets through, bands left out.
  size_t VisibleActivityRows() {
    size_t count = 0;
    const view::RowList* rows = frame_->GetActivityTable()->GetVisibleRows();
    for (size_t i = 0; i < rows->GetRowCount(); ++i) count += rows->GetRow(i)->IsActivityRow() ? 1 : 0;
    return count;
  }
  view::Layout& ActivityLayout() { return *Context().GetCurrentActivityLayout(); }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(event);
  }
  // Drives every modal dialog the test opens: the handler of its class.
  void Drive(std::function<void(wxDialog&)> handler) {
    uikit::SetModalDriver([handler](wxDialog& dialog) {
      handler(dialog);
      return dialog.GetReturnCode();
    });
  }
  // Filters (command 1269), then New, as the user opens a new filter's
  // editor: `body` drives the editor, shown on the screen, and the Filters
  // dialog is cancelled after it. False when no editor came.
  bool DriveNewFilterEditor(const std::function<void(FilterEditorDialog&)>& body) {
    bool driven = false;
    Drive([&](wxDialog& dialog) {
      if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
        filters->NewFilter();
        filters->PressCancel();
        return;
      }
      auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog);
      ASSERT_NE(editor, nullptr);
      editor->Show();
      Settle();
      driven = true;
      body(*editor);
    });
    Command(1269);
    uikit::SetModalDriver(nullptr);
    return driven;
  }
  // The window drawn by the toolkit into an image of its own, so what lies
  // on the screen around or over it does not matter; written to `name` in
  // the shot folder when one is set. The answer is the image's pixels
  // (0x00RRGGBB), row by row.
  std::vector<uint32_t> Picture(wxWindow& window, const std::string& name = {}) {
    const char* folder = std::getenv("PLANDECK_SHOT_DIR");
    const bool write = folder != nullptr && *folder != '\0' && !name.empty();
    return testing::WidgetPixels(window, write ? fs::path(folder) / (GetParam() + "-" + name) : fs::path());
  }
  // A dialog's picture, only when there is a shot folder.
  void Shot(wxWindow& window, const std::string& name) {
    const char* folder = std::getenv("PLANDECK_SHOT_DIR");
    if (folder != nullptr && *folder != '\0') Picture(window, name);
  }

  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
  std::vector<int32_t> messages_;
};

// The main window on a copy of the demo, for tests that write beside the
// schedule (the update mode's folder and workbooks), with the dialogs
// installed. TearDown puts the interface back in English.
template <class Base = ::testing::Test>
class DemoCopyFrameTest : public Base {
 protected:
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    InstallDialogs();
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    schedule_ = folder_.path() / "demo.xer";
    fs::copy_file(testing::DemoSchedule(), schedule_);
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string())));
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
  }
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    SelectLanguage(L"ENU");
    if (frame_) frame_->Destroy();
    frame_ = nullptr;
    if (environment.toolkit() && environment.toolkit()->IsReady()) Settle();
    activator_.reset();
    loop_.reset();
  }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    frame_->GetEventHandler()->ProcessEvent(event);
    Settle();
  }
  static void SelectLanguage(const wchar_t* code) {
    SelectInterfaceLanguage(Translator::GetInstance(), code, 0);
    app::LoadResourceStrings(code);
  }

  testing::TempFolder folder_;
  fs::path schedule_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
};

}  // namespace primavera::dialogs
