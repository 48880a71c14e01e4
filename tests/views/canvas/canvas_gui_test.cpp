// Draws a fixed scene through the canvas on the wxWidgets surface into a
// bitmap and checks pixels at known places. Needs a display (xvfb-run).

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "support/wx_toolkit.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using platform::draw::DeviceRect;

// The initialiser runs before main, early enough for the environment to be set up before the first
// test. GoogleTest takes ownership of the object, so nothing here deletes it; the pointer itself
// is never read.
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Lets a failed EXPECT_EQ print the channels instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{51, 153, 255};
constexpr Rgb kRed{213, 0, 0};
constexpr Rgb kGreen{34, 177, 76};

// SetUp draws the scene anew for each test and leaves it in image_, so the tests only read pixels
// and do not depend on one another.
class CanvasOnBitmap : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so image_ is never read while it is
    // empty.
    if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    // The store must exist before the scene is drawn, because the surface receives a plain pointer
    // to it.
    bitmaps_ = std::make_unique<platform::draw::WxBitmapStore>(
        std::vector<std::filesystem::path>{PLANDECK_RESOURCES_DIR "/bitmaps"});
    DrawScene();
  }

  // The scene in content coordinates, scrolled by (10, 20).
  void DrawScene() {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      // The device context lives in an inner block so that it lets go of the bitmap before the
      // bitmap is converted to an image.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      platform::draw::WxSurface surface(dc, bitmaps_.get());
      ViewCanvas canvas;
      // The offsets are subtracted from content coordinates, so a box at (20, 30) lands on device
      // pixel (10, 10).
      canvas.SetOffsets(10, 20);
      ViewCanvas::Pass pass(canvas, surface);
      auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
      // A default rectangle is 0 by 0, which the canvas takes as no clip.
      const FloatRect none;

      canvas.FillRect({20, 30, 50, 40}, ColourSelectionBlue(), none);                 // device (10,10)-(60,50)
      canvas.DrawLine({10, 90}, {110, 90}, 1, 1, ColourBlack());                       // y 70, dashes 18, 6
      canvas.DrawRelationshipLine({20, 130}, {200, 160}, 1, 2, ColourBlack(), 1);      // dotted, y 110
      // Twenty wide letters cannot fit into 60 pixels, so the text has to be cut at the right
      // edge.
      canvas.DrawText(L"WWWWWWWWWWWWWWWWWWWW", *font, {20, 180, 60, 20}, ColourBlack(), 36);  // (10,160)-(70,180)
      canvas.DrawText(L"Activity Name", *font, {100, 180, 150, 20}, ColourBlack(), 37);

      // This clip goes straight to the surface and is in device pixels: no offset comes off,
      // unlike the clip passed to FillRect below.
      surface.PushClip({200, 10, 300, 60});
      canvas.FillRect({220, 30, 30, 30}, ColourRed(), {220, 30, 10, 10});   // clipped to (210,10)-(220,20)
      // The box covers device (190,40)-(390,140) and the outer clip leaves (200,40)-(300,60) of
      // it. It is drawn after the red box so that it shows which clip is in force once the inner
      // one is gone.
      canvas.FillRect({200, 60, 200, 100}, ColourGreen(), none);            // within the outer clip only
      surface.PopClip();

      canvas.FillRectHatched({20, 220, 40, 40}, ColourWhite(), ColourBlack(), 0);  // (10,200)-(50,240)
      canvas.DrawSmoothLine({220, 220}, {300, 280}, 2, ColourRed());
      canvas.DrawBitmap(176, {330, 220, 14, 14});                                  // (320,200)
      canvas.DrawBezierLink({{60, 270}, {100, 270}, {100, 300}, {160, 300}}, 1, 0, ColourGrey50(), 1);
      canvas.DrawVerticalText(L"Units", *font, {360, 20, 20, 100}, ColourBlack());
    }
    image_ = bitmap.ConvertToImage();
    // Set the variable to a file path to look at the scene. Each test draws it again and so
    // overwrites the file.
    if (const char* path = std::getenv("PLANDECK_SCENE_PNG")) image_.SaveFile(path, wxBITMAP_TYPE_PNG);
  }

  // Takes device pixels, which must lie inside the 400 by 300 image.
  Rgb At(int x, int y) const { return {image_.GetRed(x, y), image_.GetGreen(x, y), image_.GetBlue(x, y)}; }
  // Pixels in the rectangle that are not white.
  int Inked(const DeviceRect& r) const {
    // Right and bottom are exclusive, as in the device rectangles of the scene, so neighbouring
    // areas share no pixel.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += !(At(x, y) == kWhite);
    return n;
  }

  std::unique_ptr<platform::draw::WxBitmapStore> bitmaps_;
  wxImage image_;
};

// Right and bottom edges are exclusive: the box (10,10)-(60,50) ends with pixel (59,49), and
// column 60 and row 50 stay white.
TEST_F(CanvasOnBitmap, FillsCoverExactlyTheirDevicePixels) {
  EXPECT_EQ(At(10, 10), kBlue);
  EXPECT_EQ(At(59, 49), kBlue);
  EXPECT_EQ(At(60, 30), kWhite);
  EXPECT_EQ(At(9, 30), kWhite);
  EXPECT_EQ(At(30, 50), kWhite);
  EXPECT_EQ(At(30, 9), kWhite);
}

TEST_F(CanvasOnBitmap, DashedLinesLeaveTheirGaps) {
  // Pen kind 1: 18 on, 6 off, one pixel high.
  for (int x : {0, 1, 17, 24, 41, 48}) EXPECT_EQ(At(x, 70), kBlack) << x;
  // The pattern repeats every 24 pixels from x 0: ink on 0 to 17, gap on 18 to 23, ink on 24 to
  // 41, gap on 42 to 47.
  for (int x : {18, 20, 23, 42, 47}) EXPECT_EQ(At(x, 70), kWhite) << x;
  EXPECT_EQ(At(5, 69), kWhite);
  EXPECT_EQ(At(5, 71), kWhite);
  // The dotted relationship line: one on, one off.
  EXPECT_EQ(At(10, 110), kBlack);
  EXPECT_EQ(At(11, 110), kWhite);
  EXPECT_EQ(At(12, 110), kBlack);
}

TEST_F(CanvasOnBitmap, ClippedTextStaysInsideItsRectangle) {
  // The minimum of 50 only proves that there is text, since the exact count depends on the
  // installed font.
  EXPECT_GT(Inked({10, 160, 70, 180}), 50);
  // The strip beside the rectangle also reaches 5 pixels above and below it, to catch ink that
  // spills past a corner.
  EXPECT_EQ(Inked({70, 155, 95, 185}), 0);
  EXPECT_GT(Inked({90, 160, 250, 180}), 50);  // the centred caption beside it
}

TEST_F(CanvasOnBitmap, RemovingAClipBringsBackTheOuterClip) {
  EXPECT_EQ(At(215, 15), kRed);
  // This pixel belongs to the red box, which reaches to x 240, but lies outside the inner clip
  // that ends at x 220.
  EXPECT_EQ(At(225, 15), kWhite);
  // Green here needs the inner clip to be gone; the three white pixels after it lie inside the
  // green box but outside the outer clip.
  EXPECT_EQ(At(250, 50), kGreen);
  EXPECT_EQ(At(250, 65), kWhite);
  EXPECT_EQ(At(195, 50), kWhite);
  EXPECT_EQ(At(305, 50), kWhite);
}

// The hatch lines fall on device rows divisible by 8, such as 200, 208 and 232, and leave row 201
// white. The last check shows that they stop at the box's right edge.
TEST_F(CanvasOnBitmap, HatchRepeatsFromTheDeviceOrigin) {
  EXPECT_EQ(At(20, 200), kBlack);
  EXPECT_EQ(At(20, 201), kWhite);
  EXPECT_EQ(At(20, 208), kBlack);
  EXPECT_EQ(At(49, 232), kBlack);
  EXPECT_EQ(At(50, 232), kWhite);
}

TEST_F(CanvasOnBitmap, SmoothLinesAreAntialiasedAndBitmapsDrawn) {
  // Counts pixels that are neither background nor full line colour. The area holds only the smooth
  // line from (210,200) to (290,260), so such blends can come only from its softened edges.
  int partial = 0;
  for (int y = 200; y < 262; ++y) {
    for (int x = 210; x < 292; ++x) {
      const Rgb c = At(x, y);
      partial += !(c == kWhite) && !(c == kRed);
    }
  }
  EXPECT_GT(partial, 20);
  // This is the middle of the 14 by 14 bitmap placed at (320,200). Only the dominance of green is
  // checked, not an exact shade.
  const Rgb disc = At(327, 207);
  EXPECT_GT(disc.g, disc.r);
  EXPECT_GT(disc.g, disc.b);
}

}  // namespace
}  // namespace primavera::view
