#pragma once
// Starts wxWidgets without a main window, for tools and tests that draw into
// bitmaps. Needs a display (under xvfb-run in CI); without one IsReady()
// answers false and nothing may be drawn. One instance per process, on the
// main thread; the toolkit is shut down when it goes.

class wxApp;

namespace platform::draw {

class HeadlessWx {
 public:
  // `make_app` makes the application object; without it a plain wxApp.
  explicit HeadlessWx(wxApp* (*make_app)() = nullptr);
  ~HeadlessWx();
  HeadlessWx(const HeadlessWx&) = delete;
  HeadlessWx& operator=(const HeadlessWx&) = delete;

  bool IsReady() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace platform::draw
