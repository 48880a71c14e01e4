// Text the drawing surface puts on a window is hinted as the toolkit's own
// text on the screen is, by the screen's font options over the window's:
// here the toolkit's settings say slight hinting, as a desktop's settings
// manager would, while the window's surface says full, as on an X server
// with no Xft resources. Text drawn into a bitmap keeps the bitmap's own
// options. Needs a display (xvfb-run).

#include <gtk/gtk.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/wx/wx_surface.h"
#include "support/stop_on_baseline.h"
#include "support/wx_settle.h"
#include "support/wx_toolkit.h"

namespace platform::draw {
namespace {

using primavera::testing::PlaceOfStop;
using primavera::testing::ScreenGreys;
using primavera::testing::Settle;

[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

constexpr int kWidth = 120, kRow = 40;
// Cell heights of the Calibri stand-in: at the first four full hinting
// puts the full stop below the baseline, at the last it does not.
constexpr int kHeights[] = {18, 21, 22, 26, 24};

void DrawNumbers(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  WxSurface surface(dc, nullptr);
  for (size_t i = 0; i < std::size(kHeights); ++i) {
    const int top = static_cast<int>(i) * kRow;
    surface.DrawText(L"35.13", FontSpec{.face = L"Calibri", .height = kHeights[i]}, {4, top + 4, kWidth - 4, top + kRow},
                     primavera::MakeColour(0, 0, 0), kTextSingleLine | kTextNoPrefix);
  }
}

class NumbersWindow final : public wxWindow {
 public:
  explicit NumbersWindow(wxWindow* parent)
      : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kRow * static_cast<int>(std::size(kHeights)))) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      DrawNumbers(dc);
    });
  }
};

class ScreenText : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    settings_ = gtk_settings_get_default();
    gchar* style = nullptr;
    g_object_get(settings_, "gtk-xft-hinting", &hinting_, "gtk-xft-hintstyle", &style, nullptr);
    style_ = style != nullptr ? style : "";
    g_free(style);
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
  }
  void TearDown() override {
    if (settings_ == nullptr) return;
    if (frame_ != nullptr) frame_->Destroy();
    Settle();
    g_object_set(settings_, "gtk-xft-hinting", hinting_, "gtk-xft-hintstyle", style_.empty() ? nullptr : style_.c_str(),
                 nullptr);
    activator_.reset();
    loop_.reset();
  }
  void ScreenSays(const char* style) {
    g_object_set(settings_, "gtk-xft-hinting", 1, "gtk-xft-hintstyle", style, nullptr);
  }
  // The numbers as painted on a shown window, read back from the server.
  std::vector<uint8_t> OnWindow() {
    if (frame_ != nullptr) frame_->Destroy();
    frame_ = new wxFrame(nullptr, wxID_ANY, "numbers", wxDefaultPosition, wxSize(kWidth + 40, 260));
    window_ = new NumbersWindow(frame_);
    frame_->Show();
    Settle();
    return ScreenGreys(*window_, wxRect(0, 0, kWidth, kRow * static_cast<int>(std::size(kHeights))));
  }
  static std::vector<uint8_t> OnBitmap() {
    wxBitmap bitmap(kWidth, kRow * static_cast<int>(std::size(kHeights)), 24);
    {
      wxMemoryDC dc(bitmap);
      DrawNumbers(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetData(), image.GetData() + static_cast<ptrdiff_t>(image.GetWidth()) * image.GetHeight() * 3};
  }

  GtkSettings* settings_ = nullptr;
  gint hinting_ = -1;
  std::string style_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  wxFrame* frame_ = nullptr;
  NumbersWindow* window_ = nullptr;
};

TEST_F(ScreenText, TheFullStopStaysOnTheBaselineWhenTheScreenSaysSlightHinting) {
  ScreenSays("hintslight");
  const std::vector<uint8_t> greys = OnWindow();
  ASSERT_EQ(greys.size(), static_cast<size_t>(kWidth * kRow * static_cast<int>(std::size(kHeights))));
  for (size_t i = 0; i < std::size(kHeights); ++i) {
    const auto first = greys.begin() + static_cast<ptrdiff_t>(i * kWidth * kRow);
    const auto place = PlaceOfStop({first, first + kWidth * kRow}, kWidth, 2);
    ASSERT_EQ(place.glyphs, 5) << "height " << kHeights[i];
    EXPECT_EQ(place.inkBelow, 0) << "height " << kHeights[i] << ": the stop hangs below the digits' bottom row "
                                 << place.digitsBottom;
  }
}

TEST_F(ScreenText, BitmapsKeepTheirOwnOptionsWhateverTheScreenSays) {
  ScreenSays("hintfull");
  const std::vector<uint8_t> before = OnBitmap();
  OnWindow();
  ScreenSays("hintslight");
  OnWindow();
  EXPECT_TRUE(OnBitmap() == before) << "the bitmap changed with the screen's slight hinting";
  ScreenSays("hintnone");
  EXPECT_TRUE(OnBitmap() == before) << "the bitmap changed with the screen's lack of hinting";
}

}  // namespace
}  // namespace platform::draw
