#pragma once
// Settling waits for the background work of every open main window: the
// document's computation and the frame's polling for its end.

#include <wx/toplevel.h>

#include "app/main_frame.h"
#include "support/wx_events.h"

namespace primavera::testing {

inline const bool kFramesProbed = [] {
  AddBusyProbe("the background work of an open schedule", [] {
    for (const wxWindow* window : wxTopLevelWindows) {
      const auto* frame = dynamic_cast<const ::CMainFrame*>(window);
      if (frame != nullptr && !frame->IsBeingDeleted() && frame->AwaitsBackgroundWork()) return true;
    }
    return false;
  });
  return true;
}();

}  // namespace primavera::testing
