// The program's start on an X display that names no hinting (a bare X
// server, as the gui tests get): GTK's settings and the resources of the
// display connection take the system's hint style, and a grid cell in the
// report views' font shows "35.13" with its full stop on the baseline. A
// binary of its own: what the start sets stays for the process. Needs a
// display (xvfb-run).

#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/screen_hinting.h"
#include "platform/draw/wx/system_hinting.h"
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

// What the system's font configuration says, asked here on its own.
std::optional<HintStyle> SystemStyle() {
  FcPattern* pattern = FcPatternCreate();
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcBool hinting = FcTrue;
  int style = 0;
  const FcResult hinted = FcPatternGetBool(pattern, FC_HINTING, 0, &hinting);
  const FcResult styled = FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &style);
  FcPatternDestroy(pattern);
  if (hinted == FcResultMatch && !hinting) return HintStyle::kNone;
  if (styled != FcResultMatch) return std::nullopt;
  return static_cast<HintStyle>(style);
}

bool DisplayNamesHinting(Display* x) {
  return XGetDefault(x, "Xft", "hintstyle") != nullptr || XGetDefault(x, "Xft", "hinting") != nullptr ||
         XGetSelectionOwner(x, XInternAtom(x, "_XSETTINGS_S0", False)) != None;
}

// Pixel heights of the report views' grid font ("Calibri" at 18, and
// others as zoomed), one grid row each: at all but the last, full hinting
// puts the full stop below the baseline.
constexpr int kFontHeights[] = {18, 15, 20, 21, 17};

TEST(SystemHinting, ABareDisplayTakesTheSystemsHintStyleAndTheGridsStopStaysOnTheBaseline) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) GTEST_SKIP() << "not an X display";
  Display* x = gdk_x11_display_get_xdisplay(display);
  if (DisplayNamesHinting(x)) GTEST_SKIP() << "the display names its own hinting";
  const std::optional<HintStyle> system = SystemStyle();
  if (!system) GTEST_SKIP() << "the font configuration names no hint style";
  const std::string name(HintStyleName(*system));

  AdoptSystemHinting();

  gint hinting = -1;
  gchar* style = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-xft-hinting", &hinting, "gtk-xft-hintstyle", &style, nullptr);
  EXPECT_EQ(std::string(style != nullptr ? style : ""), name);
  EXPECT_EQ(hinting, *system == HintStyle::kNone ? 0 : 1);
  g_free(style);
  const char* resource = XGetDefault(x, "Xft", "hintstyle");
  EXPECT_EQ(std::string(resource != nullptr ? resource : ""), name);
  // Full hinting may well put the stop low; that is the system's choice.
  if (*system != HintStyle::kNone && *system != HintStyle::kSlight) return;

  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(400, 400));
  auto* grid = new wxGrid(frame, wxID_ANY);
  grid->CreateGrid(static_cast<int>(std::size(kFontHeights)), 2);
  grid->SetDefaultRowSize(44, true);
  grid->SetDefaultColSize(110, true);
  grid->SetCellHighlightPenWidth(0);
  for (size_t i = 0; i < std::size(kFontHeights); ++i) {
    const int row = static_cast<int>(i);
    grid->SetCellFont(row, 1, wxFont(wxFontInfo(wxSize(0, kFontHeights[i])).FaceName("Calibri")));
    grid->SetCellValue(row, 1, "35.13");
  }
  frame->Show();
  Settle();
  for (size_t i = 0; i < std::size(kFontHeights); ++i) {
    wxRect cell = grid->CellToRect(static_cast<int>(i), 1);
    cell.SetPosition(grid->CalcScrolledPosition(cell.GetPosition()));
    cell.Deflate(2);  // not the grid lines
    const std::vector<uint8_t> greys = ScreenGreys(*grid->GetGridWindow(), cell);
    const auto place = PlaceOfStop(greys, cell.width, 2);
    ASSERT_EQ(place.glyphs, 5) << "font height " << kFontHeights[i];
    EXPECT_EQ(place.inkBelow, 0) << "font height " << kFontHeights[i]
                                 << ": the stop hangs below the digits' bottom row " << place.digitsBottom;
  }
  frame->Destroy();
  Settle();
}

}  // namespace
}  // namespace platform::draw
