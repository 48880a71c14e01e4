#pragma once
// Test support for binaries that need the toolkit: one headless start of
// wxWidgets for the whole binary, made before the first test and shut down
// after the last (a display is needed: run under xvfb-run). Tests skip when
// GuiToolkitReady() answers false.

#include <gtest/gtest.h>

#include "platform/draw/wx/headless_wx.h"

namespace primavera::testing {

inline platform::draw::HeadlessWx*& GuiToolkit() {
  static platform::draw::HeadlessWx* toolkit = nullptr;
  return toolkit;
}

inline bool GuiToolkitReady() { return GuiToolkit() && GuiToolkit()->IsReady(); }

class GuiToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { GuiToolkit() = new platform::draw::HeadlessWx; }
  void TearDown() override {
    delete GuiToolkit();
    GuiToolkit() = nullptr;
  }
};

[[maybe_unused]] inline ::testing::Environment* const kGuiToolkit =
    ::testing::AddGlobalTestEnvironment(new GuiToolkitEnvironment);

}  // namespace primavera::testing
