#pragma once
// The toolkit and the scratch home that every frame test file of the gui
// binary shares: one display connection per process, and one home whose
// data folder the frame and the tests both see. Each test file registers it;
// the first registration wins.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/draw/wx/headless_wx.h"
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
    toolkit_ = new platform::draw::HeadlessWx;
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

}  // namespace primavera::testing
