#pragma once
// Test and bench support without GoogleTest: runs the events of shown wx
// windows until the state a reader needs is there, never for a set time.
// Settled means: nothing left to dispatch after a round trip to the X
// server (so what it is about to send is seen), no window of GTK with a
// size still to allocate, no idle handler asking for more, every mapped
// window has drawn a frame since, no background work a registered probe
// reports and no timer of the program still to run. A queued call
// (CallAfter) is an event still to dispatch. A wait ends there, or when a
// condition holds, or at a cap.

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace primavera::testing {

// Far above what any settle takes on a loaded machine; reached only when
// the awaited state never comes.
inline constexpr std::chrono::seconds kSettleCap{30};

// Background work the windows wait for (a document's computation and the
// frame's polling of it): true while it runs. Probes stay for the process.
struct BusyProbe {
  std::string name;
  std::function<bool()> busy;
};
inline std::vector<BusyProbe>& BusyProbes() {
  static std::vector<BusyProbe> probes;
  return probes;
}
inline void AddBusyProbe(std::string name, std::function<bool()> busy) {
  for (const BusyProbe& probe : BusyProbes())
    if (probe.name == name) return;
  BusyProbes().push_back({std::move(name), std::move(busy)});
}

// Every timer the process makes, by the address of its toolkit part, which
// is the data of the GLib timeout source a started timer runs on. Only the
// addresses are kept, never read through: a timer gone leaves its address
// until a new timer takes it.
inline std::unordered_set<const void*>& TimerParts() {
  static std::unordered_set<const void*> parts;
  return parts;
}

// The toolkit's own application traits, noting each timer made.
class TimerNotingTraits : public wxGUIAppTraits {
 public:
  wxTimerImpl* CreateTimerImpl(wxTimer* timer) override {
    wxTimerImpl* part = wxGUIAppTraits::CreateTimerImpl(timer);
    TimerParts().insert(part);
    return part;
  }
};

// The application object of the gui tests and window benchmarks: a plain
// wxApp whose timers the waits see.
class TimerNotingApp : public wxApp {
 protected:
  wxAppTraits* CreateTraits() override { return new TimerNotingTraits; }
};
inline wxApp* MakeTimerNotingApp() { return new TimerNotingApp; }

namespace settle_detail {

using Clock = std::chrono::steady_clock;

// The timers started and not yet run (a repeating one until it stops).
inline size_t RunningTimers() {
  size_t running = 0;
  for (const void* part : TimerParts())
    if (g_main_context_find_source_by_funcs_user_data(nullptr, &g_timeout_funcs, const_cast<void*>(part)) != nullptr)
      ++running;
  return running;
}

inline std::vector<GtkWidget*> ShownGtkWindows() {
  std::vector<GtkWidget*> shown;
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != nullptr; item = item->next)
    if (gtk_widget_get_visible(GTK_WIDGET(item->data))) shown.push_back(GTK_WIDGET(item->data));
  g_list_free(all);
  return shown;
}

inline std::string WindowName(GtkWidget* window) {
  const char* title = GTK_IS_WINDOW(window) ? gtk_window_get_title(GTK_WINDOW(window)) : nullptr;
  return std::string(G_OBJECT_TYPE_NAME(window)) + (title != nullptr ? std::string(" \"") + title + "\"" : "");
}

// GTK allocates sizes in the layout phase of the window's frame clock. The
// window's sizer connects itself there, the window as its data, for exactly
// as long as a resize or allocation is pending; wxWidgets keeps handlers of
// its own on that phase.
inline bool LayoutPending(GtkWidget* window) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(window);
  if (clock == nullptr) return false;
  static const guint layout = g_signal_lookup("layout", GDK_TYPE_FRAME_CLOCK);
  const auto match = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA);
  return g_signal_handler_find(clock, match, layout, 0, nullptr, nullptr, window) != 0;
}

// Events are dispatched only through the active loop: a caller without
// one of its own gets one for the wait, as the program always runs one.
class ActiveLoop {
 public:
  ActiveLoop() {
    if (wxEventLoopBase::GetActive() != nullptr) return;
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
  }

 private:
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
};

inline void DispatchReady(Clock::time_point deadline) {
  while (wxTheApp->Pending() && Clock::now() < deadline) wxTheApp->Dispatch();
  wxTheApp->ProcessPendingEvents();
}

// Another thread may change what is awaited without posting an event: a
// wait for events looks again after this long at the most.
inline constexpr std::chrono::milliseconds kLookAgain{10};

// Blocks until the loop has an event (from the X server, a timer, a frame
// clock or another thread) and handles it; at most until `deadline`.
inline void AwaitEvent(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return;
  wxEventLoopBase::GetActive()->DispatchTimeout(static_cast<unsigned long>(std::min(left, kLookAgain).count()));
}

// What is still awaited, or empty. `idle_more`: the last idle pass asked
// for another.
inline std::string Awaited(bool idle_more) {
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
  if (wxTheApp->Pending() || wxTheApp->HasPendingEvents()) return "events still to dispatch";
  for (GtkWidget* window : ShownGtkWindows())
    if (LayoutPending(window)) return "the layout of " + WindowName(window);
  if (idle_more) return "idle handlers asking for more";
  for (const BusyProbe& probe : BusyProbes())
    if (probe.busy()) return probe.name;
  if (dynamic_cast<TimerNotingTraits*>(wxTheApp->GetTraits()) == nullptr)
    return "timers that only a TimerNotingApp shows (the application object is another)";
  if (const size_t timers = RunningTimers(); timers > 0)
    return timers == 1 ? std::string("a timer still to run") : std::to_string(timers) + " timers still to run";
  return {};
}

struct FrameWait {
  GdkFrameClock* clock = nullptr;
  gulong handler = 0;
  std::string window;
  bool drawn = false;
};

inline void OnAfterPaint(GdkFrameClock* /*clock*/, gpointer wait) { static_cast<FrameWait*>(wait)->drawn = true; }

inline bool ClockShown(GdkFrameClock* clock) {
  for (GtkWidget* window : ShownGtkWindows())
    if (gtk_widget_get_mapped(window) && gtk_widget_get_frame_clock(window) == clock) return true;
  return false;
}

// Every mapped window draws one frame after all that was asked of it so
// far, so what the windows set up while painting is there. Empty when
// drawn; otherwise the window that never drew.
inline std::string DrawFrames(Clock::time_point deadline) {
  std::vector<std::unique_ptr<FrameWait>> waits;
  for (GtkWidget* window : ShownGtkWindows()) {
    GdkFrameClock* clock = gtk_widget_get_mapped(window) ? gtk_widget_get_frame_clock(window) : nullptr;
    if (clock == nullptr) continue;
    if (std::any_of(waits.begin(), waits.end(), [clock](const auto& wait) { return wait->clock == clock; })) continue;
    auto wait = std::make_unique<FrameWait>();
    wait->clock = GDK_FRAME_CLOCK(g_object_ref(clock));
    wait->window = WindowName(window);
    wait->handler = g_signal_connect(clock, "after-paint", G_CALLBACK(OnAfterPaint), wait.get());
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
    waits.push_back(std::move(wait));
  }
  std::string undrawn;
  for (;;) {
    undrawn.clear();
    for (const auto& wait : waits)
      // A window hidden or gone meanwhile draws no more.
      if (!wait->drawn && ClockShown(wait->clock)) undrawn = "a frame drawn by " + wait->window;
    if (undrawn.empty() || Clock::now() >= deadline) break;
    AwaitEvent(deadline);
  }
  for (const auto& wait : waits) {
    g_signal_handler_disconnect(wait->clock, wait->handler);
    g_object_unref(wait->clock);
  }
  return undrawn;
}

}  // namespace settle_detail

// Runs events until the windows are settled or, with a condition, until it
// holds; at most `cap`. Empty on success; otherwise what was still awaited
// at the cap (`what` for a condition).
inline std::string WaitForWindows(const std::function<bool()>& condition = {}, const std::string& what = {},
                                  std::chrono::milliseconds cap = kSettleCap) {
  using namespace settle_detail;
  const ActiveLoop loop;
  const Clock::time_point deadline = Clock::now() + cap;
  int frames = 0;
  for (;;) {
    DispatchReady(deadline);
    const bool idle_more = wxTheApp->ProcessIdle();
    std::string awaited;
    if (condition) {
      if (condition()) return {};
      awaited = what;
    } else {
      awaited = Awaited(idle_more);
      if (awaited.empty()) {
        awaited = DrawFrames(deadline);
        ++frames;
      }
      // Drawing may have asked for more.
      if (awaited.empty()) awaited = Awaited(wxTheApp->ProcessIdle());
      if (awaited.empty()) return {};
    }
    if (Clock::now() >= deadline) {
      if (frames > 1)
        return awaited + ", the windows never coming to rest (" + std::to_string(frames) +
               " frames drawn, each leaving more to do)";
      return awaited;
    }
    // Nothing ready yet: a timer, the X server or another thread is due.
    if (!wxTheApp->Pending() && !idle_more) AwaitEvent(deadline);
  }
}

// Runs events for a set time: only where the behaviour itself is timed.
inline void RunEventsFor(std::chrono::milliseconds span) {
  const settle_detail::ActiveLoop loop;
  const auto until = settle_detail::Clock::now() + span;
  while (settle_detail::Clock::now() < until) {
    settle_detail::DispatchReady(until);
    if (!wxTheApp->ProcessIdle()) settle_detail::AwaitEvent(until);
  }
}

}  // namespace primavera::testing
