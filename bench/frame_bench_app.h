#pragma once
// What the window benchmarks share: the main frame at 1600 x 1000 in an
// event loop, a schedule opened in a category chosen by its caption (timed
// as open_ms), and the exit with a status. Each tool parses its arguments,
// calls Start and measures in Measure. The dialogs are installed as the
// program installs them, so the commands that open them work (and are not
// greyed in shots). Needs a display (xvfb-run).

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frame_settle_probe.h"
#include "app/main_frame.h"
#include "app/resource_strings.h"
#include "dialogs/install.h"
#include "platform/draw/wx/system_hinting.h"
#include "support/wx_events.h"

namespace primavera::bench {

class FrameBenchApp : public wxApp {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameBenchApp(const char* tool) : tool_(tool) {}
  // The tool's status is the process's: wxEntry gives what OnRun gives.
  int OnRun() override {
    wxApp::OnRun();
    return status_;
  }
  // The timers noted, so that its waits see them as the tests' do.
  wxAppTraits* CreateTraits() override { return new testing::TimerNotingTraits; }

  // Runs `app` as the program; without a display says so rather than crash.
  static int Main(int argc, char** argv, FrameBenchApp* app) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      std::fprintf(stderr, "%s: no display (run it under xvfb-run)\n", app->tool_);
      delete app;
      return 1;
    }
    wxApp::SetInstance(app);
    return wxEntry(argc, argv);
  }

 protected:
  // From OnInit: shows the frame; Measure runs once the loop is going.
  bool Start(std::wstring file, std::wstring category_name) {
    file_ = std::move(file);
    category_name_ = std::move(category_name);
    // Toolkit messages to the terminal, not to message boxes that wait.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    platform::draw::AdoptSystemHinting();  // as the program starts
    wxInitAllImageHandlers();
    dialogs::InstallDialogs();
    CallAfter([this] { Run(); });
    frame_ = new CMainFrame();
    frame_->SetQuietMessages(true);
    frame_->SetSize(wxSize(1600, 1000));
    frame_->Show();
    return true;
  }
  bool Refuse(const char* usage) {
    std::fprintf(stderr, "usage: %s %s\n", tool_, usage);
    status_ = 2;
    return false;
  }

  // Called with the file open in its category and painted; ends with Finish.
  virtual void Measure() = 0;

  // Runs events until the windows are settled, as the tests do; past the
  // cap it says what it still waited for, goes on, and the tool fails.
  void Settle() {
    const std::string awaited = testing::WaitForWindows();
    if (awaited.empty()) return;
    std::fprintf(stderr, "%s: still waiting for %s\n", tool_, awaited.c_str());
    unsettled_ = true;
  }
  // Ends the tool: with `status`, or 1 when a wait came to nothing.
  void Finish(int status) {
    status_ = status == 0 && unsettled_ ? 1 : status;
    std::fflush(stdout);
    frame_->Destroy();
    ExitMainLoop();
  }

  const char* tool_;
  CMainFrame* frame_ = nullptr;

 private:
  // A category by its caption in the interface language; without one, the
  // Activities category, whatever the language.
  static int CategoryByCaption(const std::wstring& caption) {
    constexpr int32_t kActivitiesCaption = 61001;
    for (const auto& category : app::CategoryTable()) {
      if (caption.empty() ? category.caption == kActivitiesCaption : app::ResourceString(category.caption) == caption)
        return category.index;
    }
    return -1;
  }

  void Run() {
    Settle();
    const int category = CategoryByCaption(category_name_);
    if (category < 0) {
      std::fprintf(stderr, "%s: no category named %ls\n", tool_, category_name_.c_str());
      Finish(2);
      return;
    }
    const auto start = Clock::now();
    const bool opened = frame_->OpenFile(file_);
    frame_->SelectCategory(category);
    frame_->Refresh();
    frame_->Update();
    const double open_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!opened) {
      std::fprintf(stderr, "%s: %ls\n", tool_, frame_->GetLastMessage().c_str());
      Finish(1);
      return;
    }
    std::printf("open_ms: %.1f\n", open_ms);
    Measure();
  }

  std::wstring file_;
  std::wstring category_name_;
  int status_ = 0;
  bool unsettled_ = false;
};

}  // namespace primavera::bench
