// plandeck-shot [--require-content] FILE OUT.png [CATEGORY]: builds the main
// frame at 1600 x 1000, opens FILE, switches to CATEGORY (a ribbon category
// caption, default Activities), lets the window paint and writes it as a PNG.
// Prints open_ms: from the open command to the first complete paint of the
// window. Needs a display (xvfb-run). With --require-content the exit status
// is 1 when the picture is one flat colour.

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/ribbon/bar.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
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

bool HasContent(const wxImage& image) {
  std::set<uint32_t> colours;
  const unsigned char* data = image.GetData();
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
  for (size_t i = 0; i < pixels && colours.size() < 3; i += 7)
    colours.insert(static_cast<uint32_t>(data[3 * i]) << 16 | static_cast<uint32_t>(data[3 * i + 1]) << 8 |
                   data[3 * i + 2]);
  return colours.size() >= 3;
}

class ShotApp : public wxApp {
 public:
  bool OnInit() override {
    int first = 1;
    if (argc > 1 && argv[1] == "--require-content") {
      require_content_ = true;
      first = 2;
    }
    if (argc - first < 2) {
      std::fprintf(stderr, "usage: plandeck-shot [--require-content] FILE OUT.png [CATEGORY]\n");
      status_ = 2;
      return false;
    }
    file_ = argv[first].ToStdWstring();
    out_ = argv[first + 1];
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
      std::fprintf(stderr, "plandeck-shot: no category named %ls\n", category_name_.c_str());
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
      std::fprintf(stderr, "plandeck-shot: %ls\n", frame_->GetLastMessage().c_str());
      Finish(1);
      return;
    }
    std::printf("open_ms: %.1f\n", open_ms);
    Settle(600);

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

  void Finish(int status) {
    status_ = status;
    std::fflush(stdout);
    frame_->Destroy();
    ExitMainLoop();
  }

  CMainFrame* frame_ = nullptr;
  std::wstring file_;
  wxString out_;
  std::wstring category_name_;
  bool require_content_ = false;
  int status_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // wxEntry fails without a display; say so rather than crash.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::fprintf(stderr, "plandeck-shot: no display (run it under xvfb-run)\n");
    return 1;
  }
  wxApp::SetInstance(new ShotApp);
  const int status = wxEntry(argc, argv);
  return status;
}
