// The waits of the gui tests: a window whose work is left to a timer or to
// queued calls is settled only once that work has run, and a timer that
// never stops is named at the cap. Needs a display (xvfb-run).

#include <wx/dialog.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/wx_settle.h"
#include "support/wx_toolkit.h"

// The toolkit is the one of this binary's environment (screen_text_gui_test.cpp).

namespace primavera::testing {
namespace {

class SettleWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    dialog_ = new wxDialog(nullptr, wxID_ANY, "settle");
    dialog_->Show();
  }
  void TearDown() override {
    if (dialog_ != nullptr) dialog_->Destroy();
    if (WxToolkitReady()) Settle();
  }

  wxDialog* dialog_ = nullptr;
};

// As a dialog might lay itself out once it has been on screen a while.
TEST_F(SettleWaits, ForAOneShotTimerOfTheWindow) {
  bool laid_out = false;
  wxTimer layout_timer(dialog_);
  dialog_->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    dialog_->SetClientSize(321, 123);
    laid_out = true;
  });
  layout_timer.StartOnce(300);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(laid_out);
  EXPECT_EQ(dialog_->GetClientSize(), wxSize(321, 123));
}

TEST_F(SettleWaits, ForCallsQueuedByQueuedCalls) {
  int ran = 0;
  std::function<void()> next = [&] {
    if (++ran < 50) dialog_->CallAfter(next);
  };
  dialog_->CallAfter(next);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ran, 50);
}

TEST_F(SettleWaits, NamesATimerThatNeverStops) {
  wxTimer ticking(dialog_);
  dialog_->Bind(wxEVT_TIMER, [](wxTimerEvent&) {});
  ticking.Start(20);
  EXPECT_EQ(WaitForWindows({}, {}, std::chrono::milliseconds(400)), "a timer still to run");
  ticking.Stop();
  EXPECT_EQ(WaitForWindows(), "");
}

}  // namespace
}  // namespace primavera::testing
