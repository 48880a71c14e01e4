// plandeck-shot [--require-content] FILE OUT.png [CATEGORY]: builds the main
// frame at 1600 x 1000, opens FILE, switches to CATEGORY (a ribbon category
// caption, default Activities), lets the window paint and writes it as a PNG.
// Prints open_ms: from the open command to the first complete paint of the
// window. Needs a display (xvfb-run). With --require-content the exit status
// is 1 when the picture is one flat colour.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <cstdio>
#include <set>
#include <string>

#include "frame_bench_app.h"

namespace {

using primavera::bench::FrameBenchApp;

bool HasContent(const wxImage& image) {
  std::set<uint32_t> colours;
  const unsigned char* data = image.GetData();
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
  for (size_t i = 0; i < pixels && colours.size() < 3; i += 7)
    colours.insert(static_cast<uint32_t>(data[3 * i]) << 16 | static_cast<uint32_t>(data[3 * i + 1]) << 8 |
                   data[3 * i + 2]);
  return colours.size() >= 3;
}

class ShotApp : public FrameBenchApp {
 public:
  ShotApp() : FrameBenchApp("plandeck-shot") {}

  bool OnInit() override {
    int first = 1;
    if (argc > 1 && argv[1] == "--require-content") {
      require_content_ = true;
      first = 2;
    }
    if (argc - first < 2) return Refuse("[--require-content] FILE OUT.png [CATEGORY]");
    out_ = argv[first + 1];
    return Start(argv[first].ToStdWstring(), argc - first > 2 ? argv[first + 2].ToStdWstring() : std::wstring());
  }

 private:
  void Measure() override {
    Settle();

    const wxRect rect = frame_->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
      wxMemoryDC memory(bitmap);
      wxScreenDC screen;
      memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.SaveFile(out_, wxBITMAP_TYPE_PNG)) {
      std::fprintf(stderr, "plandeck-shot: cannot write %s\n", static_cast<const char*>(out_.utf8_str()));
      Finish(1);
      return;
    }
    Finish(require_content_ && !HasContent(image) ? 1 : 0);
  }

  wxString out_;
  bool require_content_ = false;
};

}  // namespace

int main(int argc, char** argv) { return FrameBenchApp::Main(argc, argv, new ShotApp); }
