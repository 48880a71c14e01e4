// plandeck-paint [--frames N] [--png FILE]: how long one screen of a table
// with a Gantt chart takes to draw through the view canvas: 60 rows of 20 text
// cells, 60 bars and 100 relationship lines. Prints "name: value" lines:
// record_ms (the recording surface, no pixels) and bitmap_ms (the wxWidgets
// surface into a 1920 x 1240 bitmap; needs a display, e.g. xvfb-run), each
// the mean time of one frame, and first_bitmap_ms, the first frame alone, with
// no font made and no text shaped yet, and new_text_ms, frames whose texts
// were never drawn before (as after scrolling by a screen). --png writes a
// bitmap frame.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/draw/recording_surface.h"
#include "platform/draw/wx/headless_wx.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "views/canvas/view_canvas.h"

namespace {

using Clock = std::chrono::steady_clock;
using primavera::FloatPoint;
using primavera::FloatRect;
using primavera::FontDescriptor;
using primavera::view::ViewCanvas;

constexpr int kWidth = 1920;
constexpr int kHeight = 1240;
constexpr int kRows = 60;
constexpr int kColumns = 20;
constexpr float kRowHeight = 20;
constexpr float kHeader = 40;
constexpr float kColumnWidth = 70;
constexpr float kGanttLeft = kColumns * kColumnWidth;

// The texts of the table, made once: the benchmark measures drawing only.
struct Table {
  std::vector<std::wstring> cells;
  std::vector<std::wstring> captions;
  // A seed other than 0 gives every cell a text of its own, never drawn before.
  explicit Table(int seed = 0) {
    const wchar_t* names[] = {L"Excavate foundations", L"Pour slab", L"Erect steel", L"Roof", L"Fit-out & finish"};
    for (int c = 0; c < kColumns; ++c) captions.push_back(L"Column caption " + std::to_wstring(c + 1));
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        if (c == 0) {
          cells.push_back(L"A" + std::to_wstring(1000 + r * 10));
        } else if (c == 1) {
          cells.push_back(names[r % 5]);
        } else if (c % 3 == 0) {
          cells.push_back(std::to_wstring(10 + (r * 7 + c) % 90) + L"d");
        } else {
          cells.push_back(std::to_wstring(1 + (r + c) % 28) + L"-Mar-27");
        }
        if (seed != 0) cells.back() += L" " + std::to_wstring(seed);
      }
    }
  }
};

void DrawFrame(ViewCanvas& canvas, const Table& table, FontDescriptor& font, FontDescriptor& header) {
  using namespace primavera;
  const FloatRect none;
  // Header band.
  canvas.FillRect({0, 0, kWidth, kHeader}, ColourGrey240(), none);
  for (int c = 0; c < kColumns; ++c) {
    const float x = c * kColumnWidth;
    canvas.DrawTextInFontColour(table.captions[static_cast<size_t>(c)], header, {x + 5, 0, kColumnWidth - 7, kHeader},
                                262177);
    canvas.DrawLine({x + kColumnWidth, 0}, {x + kColumnWidth, kHeader}, 0, 1, ColourGrey200());
  }
  // Rows: a selected row, cells, column and row lines.
  for (int r = 0; r < kRows; ++r) {
    const float y = kHeader + r * kRowHeight;
    const bool selected = r == 7;
    if (selected) canvas.FillRect({0, y, kGanttLeft, kRowHeight}, ColourSelectionBlue(), none);
    for (int c = 0; c < kColumns; ++c) {
      const float x = c * kColumnWidth;
      const unsigned flags = c == 0 ? 36u : c == 1 ? 36u | 0x40000u : c % 3 == 0 ? 38u : 37u;
      canvas.DrawText(table.cells[static_cast<size_t>(r * kColumns + c)], font,
                      {x + 5, y, kColumnWidth - 5, kRowHeight}, selected ? ColourWhite() : ColourBlack(), flags);
      canvas.DrawLine({x + kColumnWidth, y}, {x + kColumnWidth, y + kRowHeight}, 0, 1, ColourGrey200());
    }
    canvas.DrawLine({0, y + kRowHeight}, {static_cast<float>(kWidth), y + kRowHeight}, 0, 1, ColourGrey200());
  }
  // Bars, one a row, and relationship lines between them.
  auto barLeft = [](int r) { return kGanttLeft + 10 + static_cast<float>((r * 37) % 300); };
  auto barWidth = [](int r) { return 40 + static_cast<float>((r * 13) % 120); };
  for (int r = 0; r < kRows; ++r) {
    const float y = kHeader + r * kRowHeight;
    if (r % 4 == 3) {
      canvas.FillRectHatched({barLeft(r), y + 5, barWidth(r), kRowHeight - 10}, ColourWhite(), ColourRed(), 20);
    } else {
      canvas.FillRect({barLeft(r), y + 5, barWidth(r), kRowHeight - 10}, ColourLightBlue(), none);
    }
    canvas.FrameRect({barLeft(r), y + 5, barWidth(r), kRowHeight - 10}, 1, ColourGrey100(), none);
  }
  for (int i = 0; i < 100; ++i) {
    const int from = i % kRows;
    const int to = (from + 1 + i % 3) % kRows;
    const float py = kHeader + from * kRowHeight + kRowHeight / 2;
    const float sy = kHeader + to * kRowHeight + kRowHeight / 2;
    const int type = i % 4;
    const float px = (type == 2 || type == 3) ? barLeft(from) : barLeft(from) + barWidth(from);
    const float sx = (type == 0 || type == 2) ? barLeft(to) + barWidth(to) : barLeft(to);
    canvas.DrawRelationshipLine({px, py}, {sx, sy}, type, i % 5 == 0 ? 2 : 0,
                                i % 7 == 0 ? ColourRed() : ColourGrey50(), 1);
  }
  // The data-date line.
  canvas.DrawLine({kGanttLeft + 200, kHeader}, {kGanttLeft + 200, static_cast<float>(kHeight)}, 0, 2,
                  ColourSelectionBlue());
}

double MeanMs(Clock::duration total, int frames) {
  return std::chrono::duration<double, std::milli>(total).count() / std::max(1, frames);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 50;
  const char* png = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      png = argv[++i];
    } else {
      std::fprintf(stderr, "usage: plandeck-paint [--frames N] [--png FILE]\n");
      return 2;
    }
  }
  const Table table;
  auto font = FontDescriptor::Create(primavera::ColourBlack(), 14, L"Calibri");
  auto header = FontDescriptor::Create(primavera::ColourBlack(), 14, L"Calibri");
  header->SetBold();
  ViewCanvas canvas;
  canvas.SetOffsets(0, 0);

  platform::draw::RecordingSurface recording;
  size_t primitives = 0;
  Clock::duration recorded{};
  for (int f = 0; f < frames; ++f) {
    recording.Clear();
    const auto start = Clock::now();
    {
      ViewCanvas::Pass pass(canvas, recording);
      DrawFrame(canvas, table, *font, *header);
    }
    recorded += Clock::now() - start;
    primitives = recording.Primitives().size();
  }
  std::printf("frames: %d\nprimitives: %zu\nrecord_ms: %.3f\n", frames, primitives, MeanMs(recorded, frames));

  platform::draw::HeadlessWx toolkit;
  if (!toolkit.IsReady()) {
    std::printf("bitmap_ms: skipped (no display; run under xvfb-run)\n");
    return 0;
  }
  platform::draw::WxBitmapStore bitmaps({PLANDECK_RESOURCES_DIR "/bitmaps"});
  wxBitmap bitmap(kWidth, kHeight, 24);
  // One paint as a pane does it: a fresh dc on the buffer, filled white.
  auto paint = [&](const Table& shown) {
    const auto start = Clock::now();
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      platform::draw::WxSurface surface(dc, &bitmaps);
      ViewCanvas::Pass pass(canvas, surface);
      DrawFrame(canvas, shown, *font, *header);
    }
    return Clock::now() - start;
  };
  const Clock::duration first = paint(table);
  paint(table);  // two more frames to settle the caches
  paint(table);
  Clock::duration painted{};
  for (int f = 0; f < frames; ++f) painted += paint(table);
  Clock::duration fresh{};
  constexpr int kFreshFrames = 10;
  for (int f = 1; f <= kFreshFrames; ++f) {
    const Table unseen(f);
    fresh += paint(unseen);
  }
  std::printf("first_bitmap_ms: %.3f\nbitmap_ms: %.3f\nnew_text_ms: %.3f\n", MeanMs(first, 1),
              MeanMs(painted, frames), MeanMs(fresh, kFreshFrames));
  paint(table);
  if (png && !bitmap.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG)) {
    std::fprintf(stderr, "cannot write %s\n", png);
    return 1;
  }
  return 0;
}
