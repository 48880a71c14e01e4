#pragma once
// The toolkit and the scratch home that every frame test file of the gui
// binary shares: one display connection per process, and one home whose
// data folder the frame and the tests both see. Each test file registers it;
// the first registration wins.

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/frame_settle_probe.h"
#include "app/main_frame.h"
#include "app/ribbon_lists.h"
#include "platform/draw/wx/headless_wx.h"
#include "platform/utf8.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/wx_settle.h"

namespace primavera::testing {

class FrameTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Nothing a test does may reach the user's own folders.
    home_ = new TempFolder;
    setenv("XDG_DATA_HOME", (home_->path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_->path() / "config").c_str(), 1);
    toolkit_ = new platform::draw::HeadlessWx(&MakeTimerNotingApp);
  }
  void TearDown() override {
    delete toolkit_;
    delete home_;
    toolkit_ = nullptr;
    home_ = nullptr;
  }
  platform::draw::HeadlessWx* toolkit() const { return toolkit_; }
  TempFolder* home() const { return home_; }

 private:
  platform::draw::HeadlessWx* toolkit_ = nullptr;
  TempFolder* home_ = nullptr;
};

inline FrameTestEnvironment& RegisterFrameTestEnvironment() {
  static FrameTestEnvironment* const environment = [] {
    auto* made = new FrameTestEnvironment;
    ::testing::AddGlobalTestEnvironment(made);
    return made;
  }();
  return *environment;
}

// A new frame with quiet messages, shown at 1600 x 1000 and settled.
inline ::CMainFrame* ShowTestFrame() {
  auto* frame = new ::CMainFrame();
  frame->SetQuietMessages(true);
  frame->SetSize(wxSize(1600, 1000));
  frame->Show();
  Settle();
  return frame;
}

// Sends the command through the frame's command map; false when its update
// handler disabled it (it then did not run). `value` is what a combo (its
// picked position) or a slider (its position) puts into the event.
inline bool RunFrameCommand(::CMainFrame& frame, int id, int value = 0) {
  wxUpdateUIEvent state(id);
  frame.ProcessWindowEvent(state);
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetInt(value);
  frame.ProcessWindowEvent(command);
  return frame.GetLastRoutedCommand() == id && (!state.GetSetEnabled() || state.GetEnabled());
}
inline wxUpdateUIEvent FrameCommandState(::CMainFrame& frame, int id) {
  wxUpdateUIEvent state(id);
  frame.ProcessWindowEvent(state);
  return state;
}
// Enabled as the ribbon shows it: an update handler that says nothing of the
// state leaves the element enabled.
inline bool FrameCommandEnabled(::CMainFrame& frame, int id) {
  const wxUpdateUIEvent state = FrameCommandState(frame, id);
  return !state.GetSetEnabled() || state.GetEnabled();
}

// The bottom row of the Activities panes opened by its toggle, when closed.
inline void OpenBottomRow(::CMainFrame& frame) {
  if (frame.GetOuterSplitter()->GetRowCount() < 2 || frame.GetPane(2)->GetClientSize().y <= 0)
    RunFrameCommand(frame, 1404);  // Bottom View
}

// The bottom view of that choice (0 Details, 1 Trace Logic, 2 Resource Usage
// Profile, 8 Stacked Histogram) picked in the Bottom View combo, the bottom
// row opened first. False when the combo offers no such view.
inline bool ShowBottomView(::CMainFrame& frame, int choice) {
  OpenBottomRow(frame);
  const int position =
      primavera::app::FindComboValue(frame.GetRuntimeCombo(primavera::app::kBottomViewCombo), choice);
  if (position < 0) return false;
  RunFrameCommand(frame, primavera::app::kBottomViewCombo, position);
  return true;
}

// A click of the ribbon, or of one of its button bars, at `at`, the pointer
// moved there first (the ribbon marks its help button by the pointer's moves).
inline void ClickRibbonAt(wxWindow& ribbon, wxPoint at) {
  for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent click(type);
    click.SetPosition(at);
    click.SetLeftDown(type == wxEVT_LEFT_DOWN);
    click.SetEventObject(&ribbon);
    ribbon.ProcessWindowEvent(click);
  }
}

// The button bar of the ribbon that holds the button `id`, or null.
inline wxRibbonButtonBar* RibbonBarHolding(wxWindow& root, int id) {
  for (wxWindow* child : root.GetChildren()) {
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar != nullptr && bar->GetItemById(id) != nullptr)
      return bar;
    if (wxRibbonButtonBar* found = RibbonBarHolding(*child, id)) return found;
  }
  return nullptr;
}

// A click on the ribbon tab of `category`, the way the user opens it: the
// tab row is clicked along, left of the help button, until that category is
// the current one. False when no click reached it. The context tabs beside
// Activities go when another tab is clicked, and the tabs right of them move
// left past the clicks of a sweep to the right: the way back to the left
// meets them.
inline bool ClickRibbonTab(::CMainFrame& frame, int category) {
  wxRibbonBar* ribbon = frame.GetRibbon();
  const int end = ribbon->GetArtProvider()->GetRibbonHelpButtonArea(ribbon->GetSize()).GetLeft();
  const auto reached = [&] { return frame.GetCurrentCategory() == category; };
  for (int y = 6; y <= 18 && !reached(); y += 6) {
    for (int x = 2; x < end && !reached(); x += 4) ClickRibbonAt(*ribbon, wxPoint(x, y));
    for (int x = end - 2; x > 0 && !reached(); x -= 4) ClickRibbonAt(*ribbon, wxPoint(x, y));
  }
  Settle();
  return reached();
}

// A shown 1600 x 1000 frame with sample-8.2.xer open, inside an active event
// loop: panes paint and get their scroll ranges only there.
class SampleFrame {
 public:
  // Opens the shared P6 export, or `file` when one is given.
  ::testing::AssertionResult Open(const std::filesystem::path& file = {}) {
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = ShowTestFrame();
    const auto sample = file.empty() ? SamplesFolder() / "xer" / "sample-8.2.xer" : file;
    if (!frame_->OpenFile(::platform::Utf8ToWide(sample.string())))
      return ::testing::AssertionFailure() << ::platform::WideToUtf8(frame_->GetLastMessage());
    Settle();
    return ::testing::AssertionSuccess();
  }
  void Close(bool toolkit_ready) {
    if (frame_ != nullptr) frame_->Destroy();
    frame_ = nullptr;
    if (toolkit_ready) Settle();
    activator_.reset();
    loop_.reset();
  }
  ::CMainFrame* frame() const { return frame_; }

 private:
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
};

}  // namespace primavera::testing
