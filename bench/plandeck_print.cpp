// plandeck-print FILE OUT.pdf [CATEGORY]: builds the main frame at 1600 x 1000,
// opens FILE, switches to CATEGORY (a ribbon category caption, default
// Activities) and prints that arrangement to OUT.pdf through the program's
// printing path, without its dialogs: the layout's page setup on landscape
// A4. Prints print_ms (from the start of the print to the PDF written),
// pages, and the peak resident memory after the open and after the print
// (open_peak_kb, print_peak_kb). Needs a display (xvfb-run).

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "frame_bench_app.h"

namespace {

using primavera::bench::FrameBenchApp;

long PeakKilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class PrintApp : public FrameBenchApp {
 public:
  PrintApp() : FrameBenchApp("plandeck-print") {}

  bool OnInit() override {
    if (argc < 3) return Refuse("FILE OUT.pdf [CATEGORY]");
    out_ = argv[2].ToStdWstring();
    return Start(argv[1].ToStdWstring(), argc > 3 ? argv[3].ToStdWstring() : std::wstring());
  }

 private:
  void Measure() override {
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

  std::wstring out_;
};

}  // namespace

int main(int argc, char** argv) { return FrameBenchApp::Main(argc, argv, new PrintApp); }
