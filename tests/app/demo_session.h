#pragma once
// The demo schedule opened as the frame opens it, in a home of its own: the
// data and config folders are fresh temporary ones, the data folder holds
// the shipped files. For test suites that read the demo's workspace.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/schedule_open.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/shipped_files.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"

namespace primavera::testing {

class DemoSession {
 public:
  DemoSession() {
    UseEnglishTexts();
    setenv("XDG_DATA_HOME", (home_.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
    // The folders as the frame sets them. An open copies the shipped files
    // once a process, so they are copied here for this home.
    settings::SetDataFolderPath(::platform::PathFromWide(settings::GetUserDataFolder()));
    settings::SetProgramFolderPath(::platform::PathFromWide(settings::GetProgramFolder()));
    settings::CopyShippedDataFiles();
    app::ScheduleLoad load = app::LoadScheduleSession(::platform::Utf8ToWide(DemoSchedule().string()));
    EXPECT_TRUE(load.ok()) << ::platform::WideToUtf8(load.reason);
    context_ = std::move(load.context);
  }
  ~DemoSession() {
    context_.reset();
    settings::SetDataFolderPath({});
  }
  DemoSession(const DemoSession&) = delete;
  DemoSession& operator=(const DemoSession&) = delete;

  // Null when the demo did not open.
  DocumentContext* context() const { return context_.get(); }

 private:
  TempFolder home_;
  std::unique_ptr<DocumentContext> context_;
};

// A test suite over one demo session: opened before the first test, closed
// after the last.
class DemoSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { demo_ = new DemoSession; }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(Context(), nullptr); }
  static DocumentContext* Context() { return demo_ != nullptr ? demo_->context() : nullptr; }

 private:
  static inline DemoSession* demo_ = nullptr;
};

}  // namespace primavera::testing
