#pragma once
// Test support for binaries that draw on the wxWidgets surface: the toolkit
// started once for the whole binary (a GoogleTest environment) and stopped
// after the last test. Without a display ToolkitReady() answers false and the
// tests skip.

#include <gtest/gtest.h>

#include "platform/draw/wx/headless_wx.h"

namespace primavera::testing {

inline platform::draw::HeadlessWx*& Toolkit() {
  static platform::draw::HeadlessWx* toolkit = nullptr;
  return toolkit;
}

class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { Toolkit() = new platform::draw::HeadlessWx; }
  void TearDown() override {
    delete Toolkit();
    Toolkit() = nullptr;
  }
};

inline bool ToolkitReady() { return Toolkit() && Toolkit()->IsReady(); }

[[maybe_unused]] inline ::testing::Environment* const kToolkitEnvironment =
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace primavera::testing
