#pragma once
// Test support: lets shown wx windows run their queued events, layout, idle
// handlers, paints and the background work they wait for, as the main loop
// would, until they are settled (see wx_events.h) or a condition the test
// names holds. Past the cap the test fails naming what it waited for.

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/window.h>

#include <functional>
#include <string>

#include "support/wx_events.h"

namespace primavera::testing {

// The failures name the caller's line.
inline bool Settle(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const std::string awaited = WaitForWindows();
  if (awaited.empty()) return true;
  ADD_FAILURE_AT(file, line)
      << "the windows did not settle in " << kSettleCap.count() << " s: still waiting for " << awaited;
  return false;
}

// Runs events until `condition` holds; false (and a failure) when it did
// not within the cap.
inline bool SettleUntil(const std::function<bool()>& condition, const std::string& what,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (WaitForWindows(condition, what).empty()) return true;
  ADD_FAILURE_AT(file, line)
      << "waited " << kSettleCap.count() << " s for " << what;
  return false;
}

// A key pressed on `window` as the toolkit reports it, then the windows
// settled.
inline void PressKeyOn(wxWindow* window, int code, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = code;
  event.SetEventObject(window);
  window->ProcessWindowEvent(event);
  Settle(file, line);
}

}  // namespace primavera::testing
