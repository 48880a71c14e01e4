#pragma once
// Test support: one headless wxWidgets toolkit for the whole test binary,
// made before the first test and ended after the last. Tests that draw on
// wx surfaces skip when WxToolkitReady() is false (no display).

#include <gtest/gtest.h>

#include "platform/draw/wx/headless_wx.h"
#include "support/wx_events.h"

namespace primavera::testing {

inline platform::draw::HeadlessWx*& WxToolkit() {
  static platform::draw::HeadlessWx* toolkit = nullptr;
  return toolkit;
}

inline bool WxToolkitReady() { return WxToolkit() && WxToolkit()->IsReady(); }

class WxToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { WxToolkit() = new platform::draw::HeadlessWx(&MakeTimerNotingApp); }
  void TearDown() override {
    delete WxToolkit();
    WxToolkit() = nullptr;
  }
};

}  // namespace primavera::testing
