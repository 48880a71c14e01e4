// plandeck-print [--fit ACROSSxDOWN] FILE OUT.pdf [CATEGORY]: builds the main
// frame at 1600 x 1000, opens FILE, switches to CATEGORY (a ribbon category
// caption, default Activities) and prints that arrangement to OUT.pdf through
// the program's printing path, without its dialogs: the layout's page setup
// on landscape A4, or with --fit that setup fitted to ACROSS pages wide and
// DOWN pages tall (--fit 1x500: one page wide). Prints print_ms (from the start of the print to the PDF written),
// print_cpu_ms (the processor time of the process over the same span, which
// a busy machine inflates less), print_main_cpu_ms (that of the drawing
// thread alone), pages, and the peak resident memory after the open and after the print
// (open_peak_kb, print_peak_kb). Needs a display (xvfb-run).

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <string>

#include "frame_bench_app.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace {

using primavera::bench::FrameBenchApp;

double CpuMilliseconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long PeakKilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class PrintApp : public FrameBenchApp {
 public:
  PrintApp() : FrameBenchApp("plandeck-print") {}

  bool OnInit() override {
    int first = 1;
    if (argc > 2 && argv[1] == "--fit") {
      if (std::sscanf(argv[2].utf8_str().data(), "%dx%d", &fit_across_, &fit_down_) != 2 || fit_across_ < 1 ||
          fit_down_ < 1)
        return Refuse(kUsage);
      first = 3;
    }
    if (argc < first + 2) return Refuse(kUsage);
    out_ = argv[first + 1].ToStdWstring();
    return Start(argv[first].ToStdWstring(), argc > first + 2 ? argv[first + 2].ToStdWstring() : std::wstring());
  }

 private:
  void Measure() override {
    std::printf("open_peak_kb: %ld\n", PeakKilobytes());
    Settle();
    if (fit_across_ > 0) {
      primavera::view::Layout* layout = frame_->GetCurrentLayout();
      primavera::view::PageSetup* setup = layout != nullptr ? layout->GetPageSetup() : nullptr;
      if (setup == nullptr) {
        std::fprintf(stderr, "plandeck-print: the arrangement has no page setup to fit\n");
        Finish(1);
        return;
      }
      setup->use_scale = false;
      setup->use_fit_to = true;
      setup->fit_to_x = fit_across_;
      setup->fit_to_y = fit_down_;
    }

    const auto print_start = Clock::now();
    const double cpu_start = CpuMilliseconds();
    const double main_cpu_start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const primavera::app::PdfResult result = frame_->PrintToPdf(out_);
    const double print_ms = std::chrono::duration<double, std::milli>(Clock::now() - print_start).count();
    const double print_cpu_ms = CpuMilliseconds() - cpu_start;
    const double print_main_cpu_ms = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - main_cpu_start;
    for (const auto& message : result.messages)
      std::fprintf(stderr, "plandeck-print: %ls\n", primavera::app::FormatPrintMessage(message).c_str());
    if (!result.written) {
      std::fprintf(stderr, "plandeck-print: cannot write %ls\n", out_.c_str());
      Finish(1);
      return;
    }
    std::printf("print_ms: %.1f\n", print_ms);
    std::printf("print_cpu_ms: %.1f\n", print_cpu_ms);
    std::printf("print_main_cpu_ms: %.1f\n", print_main_cpu_ms);
    std::printf("pages: %d\n", result.pages);
    std::printf("print_peak_kb: %ld\n", PeakKilobytes());
    Finish(0);
  }

  static constexpr const char* kUsage = "[--fit ACROSSxDOWN] FILE OUT.pdf [CATEGORY]";
  std::wstring out_;
  int fit_across_ = 0;
  int fit_down_ = 0;
};

}  // namespace

int main(int argc, char** argv) { return FrameBenchApp::Main(argc, argv, new PrintApp); }
