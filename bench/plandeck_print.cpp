// plandeck-print FILE OUT.pdf [CATEGORY]: builds the main frame at 1600 x 1000,
// opens FILE, switches to CATEGORY (a ribbon category caption, default
// Activities) and prints that arrangement to OUT.pdf through the program's
// printing path, without its dialogs: the layout's page setup on landscape
// A4. Prints print_ms (from the start of the print to the PDF written),
// pages, and the peak resident memory after the open and after the print
// (open_peak_kb, print_peak_kb). Needs a display (xvfb-run).

#include <sys/resource.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_frame.h"
#include "app/resource_strings.h"

namespace {

using Clock = std::chrono::steady_clock;

// A category by its caption in the interface language; without one, the
// Activities category, whatever the language.
int CategoryByCaption(const std::wstring& caption) {
  constexpr int32_t kActivitiesCaption = 61001;
  for (const auto& category : primavera::app::CategoryTable()) {
    if (caption.empty() ? category.caption == kActivitiesCaption
                        : primavera::app::ResourceString(category.caption) == caption)
      return category.index;
  }
  return -1;
}

long PeakKilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class PrintApp : public wxApp {
 public:
  bool OnInit() override {
    const int first = 1;
    if (argc - first < 2) {
      std::fprintf(stderr, "usage: plandeck-print FILE OUT.pdf [CATEGORY]\n");
      status_ = 2;
      return false;
    }
    file_ = argv[first].ToStdWstring();
    out_ = argv[first + 1].ToStdWstring();
    if (argc - first > 2) category_name_ = argv[first + 2].ToStdWstring();
    wxInitAllImageHandlers();
    CallAfter([this] { Run(); });
    frame_ = new CMainFrame();
    frame_->SetQuietMessages(true);
    frame_->SetSize(wxSize(1600, 1000));
    frame_->Show();
    return true;
  }

  int OnExit() override { return status_; }

 private:
  void Settle(int milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < until) {
      while (Pending()) Dispatch();
      ProcessPendingEvents();
      ProcessIdle();
      wxMilliSleep(10);
    }
  }

  void Run() {
    Settle(400);
    const int category = CategoryByCaption(category_name_);
    if (category < 0) {
      std::fprintf(stderr, "plandeck-print: no category named %ls\n", category_name_.c_str());
      Finish(2);
      return;
    }
    const auto start = Clock::now();
    const bool opened = frame_->OpenFile(file_);
    frame_->SelectCategory(category);
    frame_->Refresh();
    frame_->Update();
    const double open_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!opened) {
      std::fprintf(stderr, "plandeck-print: %ls\n", frame_->GetLastMessage().c_str());
      Finish(1);
      return;
    }
    std::printf("open_ms: %.1f\n", open_ms);
    std::printf("open_peak_kb: %ld\n", PeakKilobytes());
    Settle(600);

    const auto print_start = Clock::now();
    const primavera::app::PdfResult result = frame_->PrintToPdf(out_);
    const double print_ms = std::chrono::duration<double, std::milli>(Clock::now() - print_start).count();
    for (const auto& message : result.messages)
      std::fprintf(stderr, "plandeck-print: %ls\n", primavera::app::FormatPrintMessage(message).c_str());
    if (!result.written) {
      std::fprintf(stderr, "plandeck-print: cannot write %ls\n", out_.c_str());
      Finish(1);
      return;
    }
    std::printf("print_ms: %.1f\n", print_ms);
    std::printf("pages: %d\n", result.pages);
    std::printf("print_peak_kb: %ld\n", PeakKilobytes());
    Finish(0);
  }

  void Finish(int status) {
    status_ = status;
    std::fflush(stdout);
    frame_->Destroy();
    ExitMainLoop();
  }

  CMainFrame* frame_ = nullptr;
  std::wstring file_;
  std::wstring out_;
  std::wstring category_name_;
  int status_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // wxEntry fails without a display; say so rather than crash.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::fprintf(stderr, "plandeck-print: no display (run it under xvfb-run)\n");
    return 1;
  }
  wxApp::SetInstance(new PrintApp);
  const int status = wxEntry(argc, argv);
  return status;
}
