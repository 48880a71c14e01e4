#pragma once
// The drawing surface on a wxDC: screen (paint), bitmap (wxMemoryDC) and
// printer. Crisp primitives go through the device context with antialiasing
// off; the smooth ones through its graphics context (Cairo) with
// antialiasing on. Text is placed by the shared text layout with the font's
// real metrics. Fonts are made once per face, height and style and kept for
// the process.
//
// Text is shaped once per font and text and kept (a bounded process-wide
// cache), since a pane repaints the same texts again and again.
//
// The surface draws on `dc` and must not outlive it. It owns the dc's clip
// while it lives (a clip set on the dc before is not kept; use PushClip) and
// leaves the dc without one when it goes. UI thread only.

#include <wx/dc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/draw/surface.h"

class wxGraphicsContext;
typedef struct _cairo cairo_t;

namespace platform::draw {

class WxBitmapStore;
struct CoverBox;
struct TextLayout;

class WxSurface : public Surface {
 public:
  // `bitmaps` may be null (then no bitmap is drawn); it must outlive the surface.
  WxSurface(wxDC& dc, WxBitmapStore* bitmaps, bool printing = false);
  ~WxSurface() override;
  WxSurface(const WxSurface&) = delete;
  WxSurface& operator=(const WxSurface&) = delete;

  void PushClip(const DeviceRect& rect) override;
  void PopClip() override;
  void FillRect(const DeviceRect& rect, RgbaColour colour) override;
  void FrameRect(const DeviceRect& rect, RgbaColour colour) override;
  void DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) override;
  void DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) override;
  void DrawRoundRect(const DeviceRect& rect, DeviceSize corner, std::optional<RgbaColour> fill,
                     const Pen& outline) override;
  void DrawEllipse(const DeviceRect& bounds, RgbaColour fill, const Pen& outline) override;
  void DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) override;
  DeviceSize MeasureText(std::wstring_view text, const FontSpec& font) override;
  DeviceRect MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                             unsigned flags) override;
  void DrawText(std::wstring_view text, const FontSpec& font, const DeviceRect& rect, RgbaColour colour,
                unsigned flags) override;
  void DrawBitmap(uint16_t id, const DeviceRect& dest, DeviceSize source) override;
  void StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width, RgbaColour colour) override;
  void FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) override;
  void FillRectHatched(const DeviceRect& rect, RgbaColour back, RgbaColour fore, int style) override;
  bool IsPrinting() const override { return printing_; }
  void Flush() override { FlushRun(); }

  struct Font;  // a device font with its line height

 private:
  const Font& SelectFont(const FontSpec& spec);
  void UseFont(const Font& font);  // on the dc
  void SetTextColour(RgbaColour colour);
  // The clip goes to the dc only when a primitive needs it (UseClip); on
  // paper the primitives cut to it here (boxes, straight lines) draw with no
  // clip on the dc (UseNoClip), since Cairo writes every change of clip out
  // with the whole drawing state.
  void UseClip();
  void UseNoClip();
  bool ClippedAway() const { return !clips_.empty() && clips_.back().IsEmpty(); }
  // On paper: true while Cairo draws the vector page on whole pixels.
  bool OnPaper() const;
  // What a primitive cut here may cover: the clip in force within the page.
  DeviceRect CutBound() const;
  // A solid one-pixel line of horizontal and vertical segments filled as
  // its boxes, cut to the clip; false when it is not such a line.
  bool FillLineOnPaper(std::span<const DevicePoint> points, const Pen& pen);
  // Lines of a pen along the points: one stroke, dashes cut by the pattern.
  void StrokeLines(std::span<const DevicePoint> points, const Pen& pen, bool closed);
  // On paper, boxes of one colour, dashed lines of one pen and triangles
  // of one colour are held back in runs and each run written as one path:
  // Cairo writes every fill and stroke out with its colour, dashes and
  // transformation, and records all of its drawing state with each. A
  // figure joins an earlier run of its kind when nothing held back after
  // that run touches it (or all of that is of its one opaque colour), so
  // runs of one colour go on past figures of other colours. What an opaque
  // box covers of the boxes held back is dropped. Text within the clip is
  // held back too, as glyphs of one font and colour; text that is not such
  // writes out only the runs up to the last one it touches, and whatever
  // else is drawn writes them all out first (through UseClip).
  struct PaperRun;
  // The run held back that a figure like `like` over the extent joins: the
  // last of its kind when what is held back after it does not touch the
  // extent; else `like` held back after all.
  PaperRun& Hold(PaperRun like, const CoverBox& extent);
  // On paper, a triangle filled and outlined by a one-pixel pen within the
  // clip is held back with the others; false when it is not such a one.
  bool HoldTriangle(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline);
  // On paper, text of one font run per line laid out within the clip joins
  // what is held back as glyphs; false when it is not such a text.
  bool HoldText(const TextLayout& layout, const Font& font, RgbaColour colour);
  void AddFills(std::span<const CoverBox> boxes, RgbaColour colour);
  void AddFill(const CoverBox& box, RgbaColour colour);
  void AddStroke(std::vector<DevicePoint> line, RgbaColour colour, const std::vector<double>& dashes, double phase);
  // Writes out the first `count` runs held back.
  void FlushRun(size_t count = SIZE_MAX);
  void EmitRun(const PaperRun& run);  // on the clip the dc has now
  wxGraphicsContext* SmoothContext();

  wxDC& dc_;
  WxBitmapStore* bitmaps_;
  bool printing_;
  wxGraphicsContext* gc_;  // the dc's own graphics context; null for plain dcs
  cairo_t* cairo_ = nullptr;  // its Cairo context, for text shaped once and drawn often
  std::unique_ptr<wxGraphicsContext> ownGc_;
  std::vector<DeviceRect> clips_;
  std::optional<DeviceRect> dcClip_;  // the clip set on the dc now
  const Font* selectedFont_ = nullptr;
  // The font of the last spec asked for (fonts live for the process).
  const Font* lastFont_ = nullptr;
  std::wstring lastFace_;
  FontSpec lastSpec_;
  std::optional<RgbaColour> textColour_;
  std::unique_ptr<std::vector<PaperRun>> held_;  // in drawing order
  // 8 x 8 tiles by fore colour, back colour and style.
  std::map<std::tuple<uint32_t, uint32_t, int>, wxBitmap> hatches_;
};

}  // namespace platform::draw
