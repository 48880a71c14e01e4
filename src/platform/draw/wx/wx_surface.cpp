#include "platform/draw/wx/wx_surface.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/fontutil.h>
#include <wx/pen.h>

#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/draw/drawing_records.h"
#include "platform/draw/font_faces.h"
#include "platform/draw/hatch_patterns.h"
#include "platform/draw/path_geometry.h"
#include "platform/draw/text_layout.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/utf8.h"

namespace platform::draw {

using primavera::ColourToArgb;

struct WxSurface::Font {
  wxFont font;
  int lineHeight = 0;
};

namespace {

// A counted hold on a Cairo font.
class ScaledFontRef {
 public:
  ScaledFontRef() = default;
  explicit ScaledFontRef(cairo_scaled_font_t* font) : font_(font ? cairo_scaled_font_reference(font) : nullptr) {}
  ScaledFontRef(const ScaledFontRef& o) : ScaledFontRef(o.font_) {}
  ScaledFontRef(ScaledFontRef&& o) noexcept : font_(std::exchange(o.font_, nullptr)) {}
  ScaledFontRef& operator=(ScaledFontRef o) noexcept {
    std::swap(font_, o.font_);
    return *this;
  }
  ~ScaledFontRef() {
    if (font_) cairo_scaled_font_destroy(font_);
  }
  cairo_scaled_font_t* get() const { return font_; }
  bool operator==(const ScaledFontRef& o) const { return font_ == o.font_; }

 private:
  cairo_scaled_font_t* font_ = nullptr;
};

}  // namespace

struct WxSurface::PaperRun {
  // Boxes filled, lines stroked, closed figures filled (and outlined), or
  // glyphs of one font shown.
  enum class Kind { kFill, kStroke, kFigure, kText };
  Kind kind = Kind::kFill;
  RgbaColour colour;
  std::vector<double> dashes;
  double phase = 0;
  std::optional<RgbaColour> outline;  // of figures
  bool alone = false;  // nothing joins it
  std::vector<std::vector<CoverBox>> shapes;  // a path each; of text, the lines' glyph boxes
  std::vector<std::vector<DevicePoint>> lines;  // subpaths of one path
  // Of text: the glyphs placed on the page, with their characters.
  ScaledFontRef font;
  bool backward = false;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string utf8;

  size_t Size() const { return shapes.size() + lines.size(); }
  bool Joins(const PaperRun& o) const {
    return !alone && !o.alone && kind == o.kind && colour == o.colour && dashes == o.dashes && phase == o.phase &&
           outline == o.outline && font == o.font && backward == o.backward;
  }
  // Whether both paint in one opaque colour only: then which of them is
  // written first does not matter.
  bool SameOpaqueColour(const PaperRun& o) const {
    return colour.alpha == 255 && colour == o.colour && outline.value_or(colour) == colour &&
           o.outline.value_or(colour) == colour;
  }
  // Whether what is held back may touch the box: what it does not touch
  // may be written after what is drawn later over the box.
  bool Meets(const CoverBox& box) const;
};

namespace {

wxColour ToWx(RgbaColour c) { return wxColour(c.red, c.green, c.blue, c.alpha); }

wxString ToWx(std::wstring_view text) { return wxString(text.data(), text.size()); }

wxRect ToWx(const DeviceRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

// Cell height of a font; a negative height is an em height, 0 the default.
int CellHeight(int height) {
  if (height > 0) return height;
  if (height < 0) return -height * 5 / 4;
  return 12;
}

using FontKey = std::tuple<std::wstring, int, bool, bool, bool, bool>;

// Device fonts for the whole process: fonts are shared toolkit objects and
// making one (with its metrics) costs far more than drawing with it.
std::map<FontKey, WxSurface::Font>& FontCache() {
  static std::map<FontKey, WxSurface::Font> cache;
  return cache;
}

// Whether Cairo's dashes draw the pattern exactly as it is cut here: for
// one-pixel pens with no empty entry (a zero entry is skipped when cut).
bool NativeDashes(const Pen& pen) {
  if (pen.width > 1) return false;
  const auto entries = pen.dashes.Entries();
  return !entries.empty() && std::none_of(entries.begin(), entries.end(), [](uint8_t e) { return e == 0; });
}

wxPen SolidWxPen(const Pen& pen) {
  wxPen p(ToWx(pen.colour), std::max(1, pen.width), wxPENSTYLE_SOLID);
  // Wide geometric pens end round, as device pens do; one-pixel lines end
  // where they end.
  p.SetCap(pen.width > 1 ? wxCAP_ROUND : wxCAP_BUTT);
  p.SetJoin(pen.width > 1 ? wxJOIN_ROUND : wxJOIN_MITER);
  return p;
}

class DcMetrics : public TextMetrics {
 public:
  DcMetrics(wxDC& dc, int lineHeight) : dc_(dc), lineHeight_(lineHeight) {}
  int LineHeight() const override { return lineHeight_; }
  int Width(std::wstring_view text) const override {
    if (text.empty()) return 0;
    wxCoord w = 0, h = 0;
    dc_.GetTextExtent(ToWx(text), &w, &h);
    return w;
  }

 private:
  wxDC& dc_;
  int lineHeight_;
};

// A text shaped in one font: its measures, and where possible its glyphs
// placed from the top left of the text, so that drawing it hands them
// straight to Cairo.
struct ShapedText {
  struct Run {
    ScaledFontRef font;
    double x, y;  // of the run's baseline origin
    size_t firstGlyph, glyphCount, firstCluster, clusterCount;
    int textOffset, textLength;  // bytes of the layout's text
    bool backward;
  };

  const void* font = nullptr;
  std::wstring text;
  PangoLayout* layout = nullptr;
  int width = 0, height = 0;  // logical, in pixels
  PangoRectangle ink{};       // in pixels, from the top left
  bool placed = false;        // else the toolkit draws the layout
  std::vector<Run> runs;
  std::vector<cairo_glyph_t> glyphs;  // from the run's origin
  std::vector<cairo_text_cluster_t> clusters;

  ShapedText() = default;
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;
  ~ShapedText() {
    if (layout) g_object_unref(layout);
  }
};

// Places the glyphs of a one-line layout as the toolkit's renderer would
// (no attributes are set, so no rise, spacing or shapes): false when the
// text needs the renderer (several lines, missing glyphs drawn as boxes,
// fonts that failed).
bool PlaceGlyphs(ShapedText& t) {
  if (pango_layout_get_line_count(t.layout) != 1) return false;
  PangoLayoutIter* iter = pango_layout_get_iter(t.layout);
  PangoRectangle line;
  pango_layout_iter_get_line_extents(iter, nullptr, &line);
  const int baseline = pango_layout_iter_get_baseline(iter);
  pango_layout_iter_free(iter);
  PangoLayoutLine* layoutLine = pango_layout_get_line_readonly(t.layout, 0);
  const char* text = pango_layout_get_text(t.layout);
  // In 64 bits: a text of some millions of pixels runs past 32 bits of
  // Pango units.
  int64_t runX = line.x;
  for (GSList* l = layoutLine->runs; l; l = l->next) {
    auto* run = static_cast<PangoGlyphItem*>(l->data);
    PangoFont* font = run->item->analysis.font;
    if (!font || !PANGO_IS_CAIRO_FONT(font)) return false;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return false;
    runX += run->start_x_offset;
    ShapedText::Run placed{ScaledFontRef(scaled),
                           double(runX) / PANGO_SCALE,
                           double(baseline + run->y_offset) / PANGO_SCALE,
                           t.glyphs.size(),
                           0,
                           t.clusters.size(),
                           0,
                           run->item->offset,
                           run->item->length,
                           (run->item->analysis.level & 1) != 0};
    t.runs.push_back(std::move(placed));
    ShapedText::Run& r = t.runs.back();
    const PangoGlyphString* glyphs = run->glyphs;
    int64_t position = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& g = glyphs->glyphs[i];
      if (g.glyph != PANGO_GLYPH_EMPTY) {
        if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
          if (g.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) return false;
        } else {
          t.glyphs.push_back({g.glyph, double(position + g.geometry.x_offset) / PANGO_SCALE,
                              double(g.geometry.y_offset) / PANGO_SCALE});
        }
      }
      position += g.geometry.width;
    }
    r.glyphCount = t.glyphs.size() - r.firstGlyph;
    // Clusters tie the glyphs to their characters, for text taken from
    // the page (a ligature is two letters).
    PangoGlyphItemIter cluster;
    for (bool more = pango_glyph_item_iter_init_start(&cluster, run, text); more;
         more = pango_glyph_item_iter_next_cluster(&cluster)) {
      const int first = std::min(cluster.start_glyph, cluster.end_glyph + 1);
      const int last = std::max(cluster.start_glyph + 1, cluster.end_glyph);
      int count = 0;
      for (int i = first; i < last; ++i) {
        const PangoGlyph g = glyphs->glyphs[i].glyph;
        if (g != PANGO_GLYPH_EMPTY && !(g & PANGO_GLYPH_UNKNOWN_FLAG)) ++count;
      }
      t.clusters.push_back({cluster.end_index - cluster.start_index, count});
    }
    r.clusterCount = t.clusters.size() - r.firstCluster;
    runX += pango_glyph_string_get_width(run->glyphs) + run->end_x_offset;
  }
  return true;
}

// Shaped text by font and text, for the whole process. Shaping (font
// choice, glyphs, positions) is most of what text costs, and a pane repaints
// the same texts again and again; a text is shaped once and then measured
// and drawn as often as asked. Bounded: when full, what was not asked for
// since the cache last filled is let go.
class ShapedTextCache {
 public:
  // On paper glyphs stand where the font puts them: rounded to whole
  // pixels of a page scaled down, every glyph would be written with a
  // correction of its own.
  static ShapedTextCache& Get(bool paper) {
    // Never destroyed: the toolkit's font map may be gone at exit.
    static ShapedTextCache* screen = new ShapedTextCache(false);
    static ShapedTextCache* printed = new ShapedTextCache(true);
    return paper ? *printed : *screen;
  }

  // Brings the shared context in line with the target's transformation and
  // font options, with the screen's over them when given (a window); texts
  // shaped for another target are shaped again. The toolkit counts every
  // update as a change, so one that changes nothing (the next page of a
  // printout) is not passed on.
  void Update(cairo_t* cr, const cairo_font_options_t* screen) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const std::array<double, 4> linear{m.xx, m.yx, m.xy, m.yy};
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    if (screen) cairo_font_options_merge(options, screen);
    if (targetOptions_ && linear == targetLinear_ && cairo_font_options_equal(options, targetOptions_)) {
      cairo_font_options_destroy(options);
      return;
    }
    if (targetOptions_) cairo_font_options_destroy(targetOptions_);
    targetOptions_ = options;
    targetLinear_ = linear;
    // The context merges its own options over the target's, as the
    // toolkit's widgets merge the screen's.
    pango_cairo_context_set_font_options(context_, screen);
    pango_cairo_update_context(cr, context_);
    Clear();
  }

  // The text shaped; valid until the next call.
  const ShapedText& Shape(const WxSurface::Font& font, std::wstring_view text) {
    // A text is measured, then drawn: the last one is asked for again.
    if (last_ && last_->font == &font && last_->text == text) return *last_;
    key_.font = &font;
    key_.text.assign(text);
    if (auto it = recent_.find(key_); it != recent_.end()) return *(last_ = it->second.get());
    std::unique_ptr<ShapedText> shaped;
    if (auto it = older_.find(key_); it != older_.end()) {
      shaped = std::move(it->second);
      older_.erase(it);
    } else {
      shaped = Make(font, text);
    }
    if (recent_.size() >= kMaxTexts) {
      older_ = std::move(recent_);
      recent_.clear();
    }
    last_ = shaped.get();
    recent_.emplace(key_, std::move(shaped));
    return *last_;
  }

 private:
  static constexpr size_t kMaxTexts = 8192;  // in each generation

  struct Key {
    const void* font = nullptr;
    std::wstring text;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::wstring>()(k.text) ^ (std::hash<const void*>()(k.font) * 31);
    }
  };
  using Texts = std::unordered_map<Key, std::unique_ptr<ShapedText>, KeyHash>;

  explicit ShapedTextCache(bool paper)
      : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    if (paper) pango_context_set_round_glyph_positions(context_, FALSE);
  }

  std::unique_ptr<ShapedText> Make(const WxSurface::Font& font, std::wstring_view text) {
    auto t = std::make_unique<ShapedText>();
    t->font = &font;
    t->text.assign(text);
    t->layout = pango_layout_new(context_);
    pango_layout_set_font_description(t->layout, font.font.GetNativeFontInfo()->description);
    const std::string utf8 = platform::WideToUtf8(text);
    pango_layout_set_text(t->layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_get_pixel_size(t->layout, &t->width, &t->height);
    pango_layout_get_pixel_extents(t->layout, &t->ink, nullptr);
    t->placed = PlaceGlyphs(*t);
    return t;
  }

  void Clear() {
    last_ = nullptr;
    recent_.clear();
    older_.clear();
  }

  PangoContext* context_;
  cairo_font_options_t* targetOptions_ = nullptr;
  std::array<double, 4> targetLinear_{};
  Texts recent_, older_;
  ShapedText* last_ = nullptr;
  Key key_;  // reused for look-ups, so that a hit allocates nothing
};

// The screen's font options (the toolkit's settings, or the display's),
// which the toolkit's own text on a window takes over the window's; null
// when it has none. Bitmaps, printouts and PDF files go by their own.
const cairo_font_options_t* ScreenFontOptions() {
  GdkScreen* screen = gdk_screen_get_default();
  return screen ? gdk_screen_get_font_options(screen) : nullptr;
}

// Appends the glyphs of one of the text's runs, placed with the text's top
// left at (x, y).
void PlaceRun(const ShapedText& t, const ShapedText::Run& r, double x, double y, std::vector<cairo_glyph_t>& out) {
  const double baseX = x + r.x, baseY = y + r.y;
  for (size_t i = 0; i < r.glyphCount; ++i) {
    const cairo_glyph_t& g = t.glyphs[r.firstGlyph + i];
    out.push_back({g.index, baseX + g.x, baseY + g.y});
  }
}

// Shows glyphs of one font, with their characters where the target keeps
// text (a PDF).
void ShowGlyphs(cairo_t* cr, cairo_scaled_font_t* font, std::string_view utf8, std::span<const cairo_glyph_t> glyphs,
                std::span<const cairo_text_cluster_t> clusters, bool backward) {
  cairo_set_scaled_font(cr, font);
  const auto count = static_cast<int>(glyphs.size());
  if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), count, clusters.data(),
                           static_cast<int>(clusters.size()),
                           backward ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD : cairo_text_cluster_flags_t{});
  } else {
    cairo_show_glyphs(cr, glyphs.data(), count);
  }
}

// Draws shaped text with its top left at the current point, as the toolkit
// would (the glyphs' font stays set; nothing else reads it).
void ShowShaped(cairo_t* cr, const ShapedText& t) {
  if (!t.placed) {
    pango_cairo_show_layout(cr, t.layout);
    return;
  }
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  const char* text = pango_layout_get_text(t.layout);
  static thread_local std::vector<cairo_glyph_t> glyphs;
  for (const ShapedText::Run& r : t.runs) {
    glyphs.clear();
    PlaceRun(t, r, x, y, glyphs);
    ShowGlyphs(cr, r.font.get(), {text + r.textOffset, static_cast<size_t>(r.textLength)}, glyphs,
               std::span(t.clusters).subspan(r.firstCluster, r.clusterCount), r.backward);
  }
}

class PangoMetrics : public TextMetrics {
 public:
  PangoMetrics(const WxSurface::Font& font, ShapedTextCache& texts) : font_(font), texts_(texts) {}
  int LineHeight() const override { return font_.lineHeight; }
  int Width(std::wstring_view text) const override { return text.empty() ? 0 : texts_.Shape(font_, text).width; }

 private:
  const WxSurface::Font& font_;
  ShapedTextCache& texts_;
};

// Pango counts widths in 32 bits of 1/1024 pixel: a text that may reach
// 2^21 pixels can come back as 0 wide, or any width, and is not taken to fit.
// No glyph advances by more than twice the line height.
bool WidthCanBeTrusted(std::wstring_view text, const WxSurface::Font& font) {
  constexpr double kCountedPixels = double(1 << 21);
  return double(text.size()) * 2 * std::max(1, font.lineHeight) < kCountedPixels;
}

CoverBox Union(const CoverBox& a, const CoverBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The box the glyphs of a line cover, a pixel more each way for their
// smoothed edges.
DeviceRect LineInk(const LaidOutLine& line, const ShapedText& shaped) {
  const PangoRectangle& r = shaped.ink;
  return {line.x + r.x - 1, line.y + r.y - 1, line.x + r.x + r.width + 1, line.y + r.y + r.height + 1};
}

CoverBox ToCover(const DeviceRect& r) { return {double(r.left), double(r.top), double(r.right), double(r.bottom)}; }

// The box the glyphs of the laid out text cover, when all of them lie
// within the bound.
std::optional<CoverBox> InkWithin(const TextLayout& layout, const WxSurface::Font& font, ShapedTextCache& texts,
                                  const DeviceRect& bound) {
  if (font.font.GetUnderlined() || font.font.GetStrikethrough()) return std::nullopt;
  std::optional<CoverBox> ink;
  for (const LaidOutLine& line : layout.lines) {
    if (line.text.empty()) continue;
    const DeviceRect r = LineInk(line, texts.Shape(font, line.text));
    if (r.left < bound.left || r.top < bound.top || r.right > bound.right || r.bottom > bound.bottom) {
      return std::nullopt;
    }
    ink = ink ? Union(*ink, ToCover(r)) : ToCover(r);
  }
  return ink ? ink : CoverBox{};
}

// What a one-pixel stroke along the points may cover: their box and the
// reach of a miter join.
CoverBox LineExtent(std::span<const DevicePoint> line) {
  constexpr double kMiterReach = 5;
  CoverBox b{double(line[0].x), double(line[0].y), double(line[0].x), double(line[0].y)};
  for (const DevicePoint& p : line) b = Union(b, {double(p.x), double(p.y), double(p.x), double(p.y)});
  return {b.left - kMiterReach, b.top - kMiterReach, b.right + kMiterReach, b.bottom + kMiterReach};
}

bool Overlap(const CoverBox& a, const CoverBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Covers(const CoverBox& outer, const CoverBox& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The box both make when they share a whole side.
std::optional<CoverBox> Joined(const CoverBox& a, const CoverBox& b) {
  const bool column = a.left == b.left && a.right == b.right;
  const bool row = a.top == b.top && a.bottom == b.bottom;
  if ((column && (a.bottom == b.top || b.bottom == a.top)) || (row && (a.right == b.left || b.right == a.left))) {
    return CoverBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
  }
  return std::nullopt;
}

// Whether a one-pixel line along the points stays inside the bound with
// its joins: a miter reaches at most five pixels past a corner.
bool WellInside(std::span<const DevicePoint> points, const DeviceRect& bound) {
  constexpr int kMiterReach = 5;
  return std::all_of(points.begin(), points.end(), [&](const DevicePoint& p) {
    return p.x - kMiterReach >= bound.left && p.x + kMiterReach <= bound.right && p.y - kMiterReach >= bound.top &&
           p.y + kMiterReach <= bound.bottom;
  });
}

}  // namespace

bool WxSurface::PaperRun::Meets(const CoverBox& box) const {
  return std::any_of(shapes.begin(), shapes.end(),
                     [&](const std::vector<CoverBox>& shape) {
                       return std::any_of(shape.begin(), shape.end(),
                                          [&](const CoverBox& b) { return Overlap(b, box); });
                     }) ||
         std::any_of(lines.begin(), lines.end(),
                     [&](const std::vector<DevicePoint>& line) { return Overlap(LineExtent(line), box); });
}

namespace {

void SetSource(cairo_t* cr, RgbaColour c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// Half a pixel: device pixels are centred on whole coordinates for the smooth
// primitives, as the panes expect, and on half coordinates in Cairo.
constexpr double kPixelCentre = 0.5;

wxGraphicsPath SmoothPath(wxGraphicsContext& gc, std::span<const FloatPoint> points, bool closed) {
  wxGraphicsPath path = gc.CreatePath();
  path.MoveToPoint(points[0].x + kPixelCentre, points[0].y + kPixelCentre);
  for (size_t i = 1; i < points.size(); ++i) {
    path.AddLineToPoint(points[i].x + kPixelCentre, points[i].y + kPixelCentre);
  }
  if (closed) path.CloseSubpath();
  return path;
}

}  // namespace

WxSurface::WxSurface(wxDC& dc, WxBitmapStore* bitmaps, bool printing)
    : dc_(dc),
      bitmaps_(bitmaps),
      printing_(printing),
      gc_(dc.GetGraphicsContext()),
      held_(std::make_unique<std::vector<PaperRun>>()) {
  if (gc_ && gc_->GetRenderer() && gc_->GetRenderer()->GetName() == wxS("cairo")) {
    cairo_ = static_cast<cairo_t*>(gc_->GetNativeContext());
  }
  if (cairo_) {
    gc_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const bool window = !printing_ && dc.GetWindow() != nullptr;
    ShapedTextCache::Get(OnPaper()).Update(cairo_, window ? ScreenFontOptions() : nullptr);
  }
  if (gc_) gc_->SetAntialiasMode(wxANTIALIAS_NONE);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

WxSurface::~WxSurface() {
  FlushRun();
  if (dcClip_) dc_.DestroyClippingRegion();
  if (gc_) gc_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
}

void WxSurface::UseClip() {
  FlushRun();
  const std::optional<DeviceRect> want = clips_.empty() ? std::nullopt : std::optional<DeviceRect>(clips_.back());
  if (want == dcClip_) return;
  dc_.DestroyClippingRegion();
  if (want && !want->IsEmpty()) dc_.SetClippingRegion(ToWx(*want));
  dcClip_ = want;
}

void WxSurface::UseNoClip() {
  if (!dcClip_) return;
  dc_.DestroyClippingRegion();
  dcClip_.reset();
}

bool WxSurface::OnPaper() const { return printing_ && cairo_ && !gc_->OffsetEnabled(); }

DeviceRect WxSurface::CutBound() const {
  // The page in drawing units, as the dc clips to it when it has no clip.
  wxCoord w = 0, h = 0;
  dc_.GetSize(&w, &h);
  const DeviceRect page{dc_.DeviceToLogicalX(0), dc_.DeviceToLogicalY(0), dc_.DeviceToLogicalX(w),
                        dc_.DeviceToLogicalY(h)};
  return clips_.empty() ? page : Intersect(clips_.back(), page);
}

void WxSurface::PushClip(const DeviceRect& rect) {
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void WxSurface::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  // With no clip left the dc is left unclipped at once: callers draw on it
  // directly between passes.
  if (clips_.empty()) {
    FlushRun();
    UseNoClip();
  }
}

void WxSurface::FillRect(const DeviceRect& rect, RgbaColour colour) {
  if (rect.IsEmpty() || ClippedAway()) return;
  if (OnPaper()) {
    const DeviceRect r = Intersect(rect, CutBound());
    if (r.IsEmpty()) return;
    const CoverBox box{double(r.left), double(r.top), double(r.right), double(r.bottom)};
    AddFills({&box, 1}, colour);
    return;
  }
  UseClip();
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(ToWx(colour)));
  dc_.DrawRectangle(ToWx(rect));
}

void WxSurface::FrameRect(const DeviceRect& rect, RgbaColour colour) {
  if (rect.IsEmpty() || ClippedAway()) return;
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  FillRect({l, t, r, t + 1}, colour);
  FillRect({l, b - 1, r, b}, colour);
  FillRect({l, t + 1, l + 1, b - 1}, colour);
  FillRect({r - 1, t + 1, r, b - 1}, colour);
}

bool WxSurface::FillLineOnPaper(std::span<const DevicePoint> points, const Pen& pen) {
  if (!OnPaper() || !pen.dashes.IsSolid() || pen.width > 1) return false;
  const DeviceRect bound = CutBound();
  std::vector<CoverBox> boxes;
  if (!RectilinearLineCover(points, bound, boxes)) return false;
  // A straight line is one box; a line with corners is fewer figures as a
  // stroke (in page units, see EmitRun) than as its boxes.
  std::vector<LinePiece> pieces;
  if (boxes.size() > 1 && CutRectilinearLine(points, bound, pieces)) {
    for (LinePiece& piece : pieces) AddStroke(std::move(piece.points), pen.colour, {}, 0);
    return true;
  }
  AddFills(boxes, pen.colour);
  return true;
}

WxSurface::PaperRun& WxSurface::Hold(PaperRun like, const CoverBox& extent) {
  std::vector<PaperRun>& runs = *held_;
  // Bounded, since whatever is drawn is checked against all of it.
  constexpr size_t kMaxHeld = 64;
  size_t held = 0;
  for (const PaperRun& run : runs) held += run.Size();
  if (held >= kMaxHeld) FlushRun();
  if (!like.alone) {
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      if (it->Joins(like)) return *it;
      if (!it->SameOpaqueColour(like) && it->Meets(extent)) break;
    }
  }
  runs.push_back(std::move(like));
  return runs.back();
}

void WxSurface::AddFills(std::span<const CoverBox> boxes, RgbaColour colour) {
  if (boxes.empty()) return;
  if (boxes.size() == 1 && colour.alpha == 255) {
    AddFill(boxes[0], colour);
    return;
  }
  CoverBox extent = boxes[0];
  for (const CoverBox& b : boxes) extent = Union(extent, b);
  // Translucent shapes would show where they overlap.
  Hold({.kind = PaperRun::Kind::kFill, .colour = colour, .alone = colour.alpha != 255}, extent)
      .shapes.emplace_back(boxes.begin(), boxes.end());
}

void WxSurface::AddFill(const CoverBox& box, RgbaColour colour) {
  std::vector<PaperRun>& runs = *held_;
  // What the box covers of the shapes held back would never be seen.
  for (PaperRun& run : runs) {
    if (run.kind != PaperRun::Kind::kFill || run.colour == colour) continue;
    std::erase_if(run.shapes, [&](const std::vector<CoverBox>& shape) {
      return std::all_of(shape.begin(), shape.end(), [&](const CoverBox& b) { return Covers(box, b); });
    });
  }
  std::erase_if(runs, [](const PaperRun& run) { return run.Size() == 0; });
  PaperRun& run = Hold({.kind = PaperRun::Kind::kFill, .colour = colour}, box);
  if (!run.shapes.empty() && run.shapes.back().size() == 1) {
    CoverBox& last = run.shapes.back()[0];
    if (Covers(last, box)) return;
    if (Covers(box, last)) {
      last = box;
      return;
    }
    if (const auto joined = Joined(last, box)) {
      last = *joined;
      return;
    }
  }
  run.shapes.push_back({box});
}

void WxSurface::AddStroke(std::vector<DevicePoint> line, RgbaColour colour, const std::vector<double>& dashes,
                          double phase) {
  const CoverBox extent = LineExtent(line);
  // Overlapping translucent lines would show where they cross.
  Hold({.kind = PaperRun::Kind::kStroke,
        .colour = colour,
        .dashes = dashes,
        .phase = phase,
        .alone = colour.alpha != 255},
       extent)
      .lines.push_back(std::move(line));
}

void WxSurface::FlushRun(size_t count) {
  std::vector<PaperRun>& runs = *held_;
  count = std::min(count, runs.size());
  if (count == 0) return;
  UseNoClip();
  for (size_t i = 0; i < count; ++i) EmitRun(runs[i]);
  runs.erase(runs.begin(), runs.begin() + static_cast<ptrdiff_t>(count));
}

void WxSurface::EmitRun(const PaperRun& run) {
  // No save and restore of the whole drawing state: what is set here the
  // toolkit sets afresh for every figure of its own.
  SetSource(cairo_, run.colour);
  if (run.kind == PaperRun::Kind::kText) {
    ShowGlyphs(cairo_, run.font.get(), run.utf8, run.glyphs, run.clusters, run.backward);
    return;
  }
  if (run.kind == PaperRun::Kind::kFill) {
    // One path per shape: a reader snaps a lone rectangle to its pixels,
    // and the colour is written once for all of them.
    cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_WINDING);
    for (const std::vector<CoverBox>& shape : run.shapes) {
      cairo_new_path(cairo_);
      for (const CoverBox& b : shape) cairo_rectangle(cairo_, b.left, b.top, b.right - b.left, b.bottom - b.top);
      cairo_fill(cairo_);
    }
    return;
  }
  // Stroked in page units when the drawing units are only scaled evenly:
  // a stroke under a transformation is written with one of its own.
  cairo_matrix_t m;
  cairo_get_matrix(cairo_, &m);
  const bool even = m.xy == 0 && m.yx == 0 && m.xx == m.yy && m.xx > 0;
  const double scale = even ? m.xx : 1.0;
  const auto at = [&](const DevicePoint& p) {
    return even ? std::pair{m.xx * p.x + m.x0, m.yy * p.y + m.y0} : std::pair{double(p.x), double(p.y)};
  };
  if (even) cairo_identity_matrix(cairo_);
  cairo_new_path(cairo_);
  for (const std::vector<DevicePoint>& line : run.lines) {
    const auto [x, y] = at(line[0]);
    cairo_move_to(cairo_, x, y);
    for (size_t i = 1; i < line.size(); ++i) {
      const auto [lx, ly] = at(line[i]);
      cairo_line_to(cairo_, lx, ly);
    }
    if (run.kind == PaperRun::Kind::kFigure) cairo_close_path(cairo_);
  }
  if (run.kind == PaperRun::Kind::kFigure) {
    // The figures all turn the same way: where they overlap, they add up.
    cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_WINDING);
    if (!run.outline) {
      cairo_fill(cairo_);
      cairo_set_matrix(cairo_, &m);
      return;
    }
    cairo_fill_preserve(cairo_);
    SetSource(cairo_, *run.outline);
  }
  std::vector<double> dashes = run.dashes;
  for (double& d : dashes) d *= scale;
  cairo_set_line_width(cairo_, scale);
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_MITER);
  // Each subpath starts the pattern afresh at the phase.
  cairo_set_dash(cairo_, dashes.data(), static_cast<int>(dashes.size()), run.phase * scale);
  cairo_stroke(cairo_);
  cairo_set_dash(cairo_, nullptr, 0, 0);
  cairo_set_matrix(cairo_, &m);
}

void WxSurface::StrokeLines(std::span<const DevicePoint> points, const Pen& pen, bool closed) {
  if (points.size() < 2) return;
  std::vector<DevicePoint> ring;
  if (closed) {
    ring.assign(points.begin(), points.end());
    ring.push_back(points.front());
    points = ring;
  }
  if (FillLineOnPaper(points, pen)) return;
  if (OnPaper() && NativeDashes(pen)) {
    // On paper the pattern goes to the printer as a dash array: cut into
    // pieces, a dotted line is one path element per dot, and pages of dotted
    // relationship lines grow to megabytes the printer has to take in.
    const auto entries = pen.dashes.Entries();
    const std::vector<double> dashes(entries.begin(), entries.end());
    const DeviceRect bound = CutBound();
    std::vector<LinePiece> pieces;
    if (CutRectilinearLine(points, bound, pieces)) {
      // Cut here, the line needs no clip and joins the lines around it.
      double period = 0;
      for (double e : dashes) period += e;
      for (LinePiece& piece : pieces) {
        AddStroke(std::move(piece.points), pen.colour, dashes, std::fmod(piece.start, period));
      }
      return;
    }
    // Alone in its path otherwise: a reader snaps the dashes of a path to
    // its pixels only when all of the path is horizontal and vertical.
    PaperRun alone{.kind = PaperRun::Kind::kStroke, .colour = pen.colour, .dashes = dashes, .alone = true};
    alone.lines.emplace_back(points.begin(), points.end());
    if (WellInside(points, bound)) {
      Hold(std::move(alone), LineExtent(points));
    } else {
      UseClip();
      EmitRun(alone);
    }
    return;
  }
  UseClip();
  if (pen.dashes.IsSolid() || !gc_) {
    std::vector<wxPoint> pts;
    pts.reserve(points.size());
    for (const DevicePoint& p : points) pts.emplace_back(p.x, p.y);
    dc_.SetPen(SolidWxPen(pen));
    dc_.DrawLines(static_cast<int>(pts.size()), pts.data());
    return;
  }
  wxPen wp = SolidWxPen(pen);
  wp.SetCap(wxCAP_BUTT);
  // Dashes are cut here rather than by the toolkit, whose dash lengths grow
  // with the pen width; all of them go into one path and one stroke.
  gc_->SetPen(wp);
  wxGraphicsPath path = gc_->CreatePath();
  for (const Segment& s : DashSegments(points, pen.dashes)) {
    path.MoveToPoint(s.from.x, s.from.y);
    path.AddLineToPoint(s.to.x, s.to.y);
  }
  gc_->StrokePath(path);
}

void WxSurface::DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) {
  if (ClippedAway()) return;
  StrokeLines(points, pen, false);
}

void WxSurface::DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) {
  if (points.size() < 3 || ClippedAway()) return;
  if (HoldTriangle(points, fill, outline)) return;
  std::vector<wxPoint> pts;
  pts.reserve(points.size());
  for (const DevicePoint& p : points) pts.emplace_back(p.x, p.y);
  UseClip();
  dc_.SetBrush(wxBrush(ToWx(fill)));
  if (outline.dashes.IsSolid()) {
    dc_.SetPen(SolidWxPen(outline));
    dc_.DrawPolygon(static_cast<int>(pts.size()), pts.data(), 0, 0, wxODDEVEN_RULE);
    return;
  }
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.DrawPolygon(static_cast<int>(pts.size()), pts.data(), 0, 0, wxODDEVEN_RULE);
  StrokeLines(points, outline, true);
}

bool WxSurface::HoldTriangle(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) {
  // A triangle never crosses itself, so filled with others it covers the same.
  const bool solid = outline.dashes.IsSolid();
  if (!OnPaper() || points.size() != 3 || outline.width > 1 || fill.alpha != 255 || outline.colour.alpha != 255 ||
      !(solid || NativeDashes(outline)) || !WellInside(points, CutBound()))
    return false;
  std::vector<DevicePoint> figure(points.begin(), points.end());
  const int64_t turn = int64_t{figure[1].x - figure[0].x} * (figure[2].y - figure[0].y) -
                       int64_t{figure[1].y - figure[0].y} * (figure[2].x - figure[0].x);
  if (turn < 0) std::swap(figure[1], figure[2]);
  const CoverBox extent = LineExtent(figure);
  Hold({.kind = PaperRun::Kind::kFigure,
        .colour = fill,
        .outline = solid ? std::optional<RgbaColour>(outline.colour) : std::nullopt},
       extent)
      .lines.push_back(std::move(figure));
  if (!solid) StrokeLines(points, outline, true);
  return true;
}

void WxSurface::DrawRoundRect(const DeviceRect& rect, DeviceSize corner, std::optional<RgbaColour> fill,
                              const Pen& outline) {
  if (rect.IsEmpty() || ClippedAway()) return;
  UseClip();
  dc_.SetBrush(fill ? wxBrush(ToWx(*fill)) : *wxTRANSPARENT_BRUSH);
  dc_.SetPen(SolidWxPen(outline));
  const double radius = std::clamp(std::min(corner.width, corner.height) / 2.0, 0.0,
                                   std::min(rect.Width(), rect.Height()) / 2.0);
  dc_.DrawRoundedRectangle(ToWx(rect), radius);
}

void WxSurface::DrawEllipse(const DeviceRect& bounds, RgbaColour fill, const Pen& outline) {
  if (bounds.IsEmpty() || ClippedAway()) return;
  UseClip();
  dc_.SetBrush(wxBrush(ToWx(fill)));
  dc_.SetPen(SolidWxPen(outline));
  dc_.DrawEllipse(ToWx(bounds));
}

void WxSurface::DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) {
  if (ClippedAway()) return;
  const std::vector<DevicePoint> line = FlattenBezier(points);
  StrokeLines(line, pen, false);
}

const WxSurface::Font& WxSurface::SelectFont(const FontSpec& spec) {
  // Most texts come in the font of the one before.
  if (lastFont_ && spec.face == lastFace_ && spec.height == lastSpec_.height && spec.bold == lastSpec_.bold &&
      spec.italic == lastSpec_.italic && spec.underline == lastSpec_.underline &&
      spec.strikeOut == lastSpec_.strikeOut) {
    UseFont(*lastFont_);
    return *lastFont_;
  }
  const int height = CellHeight(spec.height);
  FontKey key{std::wstring(DeviceFaceName(spec.face)), height, spec.bold, spec.italic, spec.underline,
              spec.strikeOut};
  auto [it, added] = FontCache().try_emplace(key);
  Font& f = it->second;
  if (added) {
    wxFontInfo info(wxSize(0, height));
    info.FaceName(ToWx(std::get<0>(key))).Family(wxFONTFAMILY_SWISS);
    info.Bold(spec.bold).Italic(spec.italic).Underlined(spec.underline).Strikethrough(spec.strikeOut);
    f.font = wxFont(info);
    f.lineHeight = height;
    // The toolkit sizes fonts by their em; the panes give the cell height
    // (ascent plus descent). Scale the em so the cell comes out as asked.
    dc_.SetFont(f.font);
    wxCoord w = 0, cell = 0;
    dc_.GetTextExtent(wxS("Xg"), &w, &cell);
    if (cell > 0 && cell != height) {
      const int em = std::max(1, static_cast<int>(std::lround(double(height) * height / cell)));
      f.font.SetPixelSize(wxSize(0, em));
    }
    selectedFont_ = nullptr;
  }
  lastFace_.assign(spec.face);
  lastSpec_ = spec;
  lastSpec_.face = {};
  lastFont_ = &f;
  UseFont(f);
  return f;
}

void WxSurface::UseFont(const Font& f) {
  if (selectedFont_ == &f) return;
  dc_.SetFont(f.font);
  selectedFont_ = &f;
  textColour_.reset();  // some dcs remake the font with the colour
}

void WxSurface::SetTextColour(RgbaColour colour) {
  if (textColour_ && *textColour_ == colour) return;
  dc_.SetTextForeground(ToWx(colour));
  textColour_ = colour;
}

DeviceSize WxSurface::MeasureText(std::wstring_view text, const FontSpec& font) {
  const Font& f = SelectFont(font);
  if (cairo_) return {PangoMetrics(f, ShapedTextCache::Get(OnPaper())).Width(text), f.lineHeight};
  return {DcMetrics(dc_, f.lineHeight).Width(text), f.lineHeight};
}

DeviceRect WxSurface::MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                                      unsigned flags) {
  const Font& f = SelectFont(font);
  if (cairo_) return LayoutText(text, flags, rect, PangoMetrics(f, ShapedTextCache::Get(OnPaper())), true).bounds;
  return LayoutText(text, flags, rect, DcMetrics(dc_, f.lineHeight), true).bounds;
}

void WxSurface::DrawText(std::wstring_view text, const FontSpec& font, const DeviceRect& rect, RgbaColour colour,
                         unsigned flags) {
  if (ClippedAway()) return;
  const Font& f = SelectFont(font);
  const bool turned = font.escapement % 3600 != 0;
  const bool direct = cairo_ && !turned;
  if (!direct) SetTextColour(colour);
  const DcMetrics dcMetrics(dc_, f.lineHeight);
  ShapedTextCache& texts = ShapedTextCache::Get(OnPaper());
  const PangoMetrics pangoMetrics(f, texts);
  const TextMetrics& metrics = direct ? static_cast<const TextMetrics&>(pangoMetrics) : dcMetrics;
  // Turned text is measured so that it can be centred as a whole; shaped
  // text is measured anyway (it is drawn from the same shaping), which
  // spares the clip of lines that fit.
  TextLayout layout = LayoutText(text, flags, rect, metrics, turned || direct);
  bool clip = layout.clipped;
  if (clip && !turned) {
    // Lines known to lie inside need no clip.
    clip = !std::all_of(layout.lines.begin(), layout.lines.end(), [&](const LaidOutLine& l) {
      return l.width >= 0 && WidthCanBeTrusted(l.text, f) && l.x >= rect.left && l.x + l.width <= rect.right &&
             l.y >= rect.top && l.y + f.lineHeight <= rect.bottom;
    });
  }
  if (clip) PushClip(rect);
  const std::optional<CoverBox> ink =
      direct && !clip && OnPaper() ? InkWithin(layout, f, texts, CutBound()) : std::nullopt;
  if (ink && HoldText(layout, f, colour)) return;
  if (ink) {
    // On paper, text whose glyphs lie within the clip needs none, and what
    // is held back and does not touch them stays held back.
    const std::vector<PaperRun>& runs = *held_;
    for (size_t i = runs.size(); i > 0; --i) {
      if (runs[i - 1].Meets(*ink)) {
        FlushRun(i);
        break;
      }
    }
    UseNoClip();
  } else {
    UseClip();
  }
  // Text is drawn smooth (greyscale), like the screen's other text; shaped
  // text is smooth by its font's own options.
  if (gc_ && !direct) gc_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  if (!ClippedAway()) {
    if (turned) {
      // Rotated about the centre of the rectangle: the text's own centre goes there.
      const double angle = font.escapement / 10.0;
      const double a = angle * M_PI / 180.0;
      for (const LaidOutLine& line : layout.lines) {
        const double w = line.width, h = f.lineHeight;
        const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
        const double rx = w / 2 * std::cos(a) + h / 2 * std::sin(a);
        const double ry = -w / 2 * std::sin(a) + h / 2 * std::cos(a);
        dc_.DrawRotatedText(ToWx(line.text), static_cast<int>(std::lround(cx - rx)),
                            static_cast<int>(std::lround(cy - ry)), angle);
      }
    } else if (direct) {
      SetSource(cairo_, colour);
      for (const LaidOutLine& line : layout.lines) {
        if (line.text.empty()) continue;
        cairo_move_to(cairo_, line.x, line.y);
        ShowShaped(cairo_, texts.Shape(f, line.text));
      }
    } else {
      for (const LaidOutLine& line : layout.lines) {
        if (!line.text.empty()) dc_.DrawText(ToWx(line.text), line.x, line.y);
      }
    }
  }
  if (gc_ && !direct) gc_->SetAntialiasMode(wxANTIALIAS_NONE);
  if (clip) PopClip();
}

bool WxSurface::HoldText(const TextLayout& layout, const Font& font, RgbaColour colour) {
  ShapedTextCache& texts = ShapedTextCache::Get(true);
  const bool oneRun = std::all_of(layout.lines.begin(), layout.lines.end(), [&](const LaidOutLine& line) {
    if (line.text.empty()) return true;
    const ShapedText& t = texts.Shape(font, line.text);
    return t.placed && t.runs.size() == 1;
  });
  if (!oneRun) return false;
  for (const LaidOutLine& line : layout.lines) {
    if (line.text.empty()) continue;
    const ShapedText& t = texts.Shape(font, line.text);
    const ShapedText::Run& r = t.runs[0];
    const CoverBox box = ToCover(LineInk(line, t));
    PaperRun& run = Hold({.kind = PaperRun::Kind::kText,
                          .colour = colour,
                          .font = r.font,
                          .backward = r.backward},
                         box);
    run.shapes.push_back({box});
    // Placed from the current point, as the toolkit places its text.
    double x = 0, y = 0;
    cairo_move_to(cairo_, line.x, line.y);
    cairo_get_current_point(cairo_, &x, &y);
    PlaceRun(t, r, x, y, run.glyphs);
    run.clusters.insert(run.clusters.end(), t.clusters.begin() + static_cast<ptrdiff_t>(r.firstCluster),
                        t.clusters.begin() + static_cast<ptrdiff_t>(r.firstCluster + r.clusterCount));
    run.utf8.append(pango_layout_get_text(t.layout) + r.textOffset, static_cast<size_t>(r.textLength));
  }
  return true;
}

void WxSurface::DrawBitmap(uint16_t id, const DeviceRect& dest, DeviceSize source) {
  if (!bitmaps_ || dest.IsEmpty() || ClippedAway()) return;
  UseClip();
  const wxBitmap* bitmap = bitmaps_->Find(id);
  if (!bitmap) return;
  // Only the part of the source that the bitmap has is copied.
  const int sw = std::min(source.width, bitmap->GetWidth());
  const int sh = std::min(source.height, bitmap->GetHeight());
  if (sw <= 0 || sh <= 0) return;
  if (dest.Width() == source.width && dest.Height() == source.height) {
    if (sw == bitmap->GetWidth() && sh == bitmap->GetHeight()) {
      dc_.DrawBitmap(*bitmap, dest.left, dest.top, true);
    } else {
      dc_.DrawBitmap(bitmap->GetSubBitmap(wxRect(0, 0, sw, sh)), dest.left, dest.top, true);
    }
    return;
  }
  // Stretched: the source's share of the destination, scaled smoothly.
  const int dw = static_cast<int>(int64_t{dest.Width()} * sw / std::max(1, source.width));
  const int dh = static_cast<int>(int64_t{dest.Height()} * sh / std::max(1, source.height));
  if (dw <= 0 || dh <= 0) return;
  const wxImage image = bitmap->GetSubBitmap(wxRect(0, 0, sw, sh)).ConvertToImage();
  dc_.DrawBitmap(wxBitmap(image.Scale(dw, dh, wxIMAGE_QUALITY_HIGH)), dest.left, dest.top, true);
}

wxGraphicsContext* WxSurface::SmoothContext() {
  if (gc_) return gc_;
  if (!ownGc_) ownGc_.reset(wxGraphicsContext::CreateFromUnknownDC(dc_));
  return ownGc_.get();
}

void WxSurface::StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width, RgbaColour colour) {
  wxGraphicsContext* gc = SmoothContext();
  if (!gc || points.size() < 2 || ClippedAway()) return;
  UseClip();
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc->DisableOffset();
  wxGraphicsPath path = SmoothPath(*gc, points, closed);
  gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(ToWx(colour), std::max(width, 1.0f))));
  gc->StrokePath(path);
  gc->EnableOffset();
  if (gc == gc_) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

void WxSurface::FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) {
  wxGraphicsContext* gc = SmoothContext();
  if (!gc || points.size() < 3 || ClippedAway()) return;
  UseClip();
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  wxGraphicsPath path = SmoothPath(*gc, points, true);
  gc->SetBrush(wxBrush(ToWx(colour)));
  gc->FillPath(path, wxODDEVEN_RULE);
  if (gc == gc_) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

void WxSurface::FillRectHatched(const DeviceRect& rect, RgbaColour back, RgbaColour fore, int style) {
  if (!IsHatchStyle(style) || rect.IsEmpty() || ClippedAway()) return;
  UseClip();
  wxBitmap& tile = hatches_[{ColourToArgb(fore), ColourToArgb(back), style}];
  if (!tile.IsOk()) {
    const HatchPattern& pattern = HatchPatternOf(style);
    wxImage image(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const RgbaColour c = HatchPixelSet(pattern, x, y) ? fore : back;
        image.SetRGB(x, y, c.red, c.green, c.blue);
      }
    }
    tile = wxBitmap(image);
  }
  // The stipple repeats from the device origin.
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(tile));
  dc_.DrawRectangle(ToWx(rect));
}

}  // namespace platform::draw
