#pragma once
// Test support: lets a shown wx window run its queued events, idle handlers
// and paints for a while, as the main loop would.

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

namespace primavera::testing {

inline void Settle(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  }
}

}  // namespace primavera::testing
