/*
 * Paints the caption list at the left edge of a detail pane and gives concrete panes the geometry
 * and text drawing for labels and values beside it. Sections are appended first, then one is made
 * current by its caption text. Painting rebuilds the caption rectangles, and a later mouse release
 * is tested against them to change the current section. Label widths are handled unzoomed and
 * multiplied by the zoom just before drawing, while the list width, caption height and fonts are
 * set once in the constructor.
 */
#include "views/details/detail_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalog/field_catalog.h"
#include "catalog/field_descriptor.h"
#include "model/document.h"
#include "values/english_texts.h"
#include "values/translator.h"
#include "views/tables/table_common.h"

namespace primavera::view {

namespace {

using platform::draw::kTextBottom;
using platform::draw::kTextEndEllipsis;
using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};

}  // namespace

float DetailLabelWidth(DetailPaneKind pane) {
  // Per language 1 to 9: the longer wordings get wider labels.
  static constexpr float kWidths[5][9] = {
      {120, 150, 200, 160, 200, 120, 120, 150, 120},  // activity
      {120, 150, 120, 160, 120, 120, 120, 120, 120},  // WBS
      {120, 150, 120, 160, 120, 120, 120, 150, 120},  // project
      {120, 120, 120, 120, 120, 120, 120, 150, 120},  // resource
      {120, 150, 150, 170, 160, 120, 120, 160, 120},  // assignment
  };
  // The rows follow the order of DetailPaneKind, so a new pane kind needs its row at the same
  // position. Language 3 with the assignment pane reads column 2 and gives 150. The range test
  // must come before the index, and a language outside 1 to 9 gets 120.
  const int32_t language = Translator::GetInstance().language;
  if (language < 1 || language > 9) return 120;
  return kWidths[static_cast<size_t>(pane)][static_cast<size_t>(language - 1)];
}

float DetailView::Zoom() { return TableZoom(); }

DetailView::DetailView(document::Document* document) : View(nullptr, document) {
  const float z = Zoom();
  caption_font_ = MakeCalibriFont(z, false);
  label_font_ = MakeCalibriFont(z, false);
  value_font_ = MakeCalibriFont(z, true);
  current_caption_font_ = MakeCalibriFont(z, true);
  // White, because this caption is drawn on the blue selection fill.
  current_caption_font_->colour = ColourWhite();
  list_width_ = 250.0F * z;
  caption_height_ = 24.0F * z;
}

DetailView::~DetailView() = default;

void DetailView::DrawSectionList(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  caption_rects_.clear();
  const float L = list_width_, d = caption_height_;
  // The background covers whichever is taller, the client area or the captions: 10 captions of 24
  // need 240 even in a client 200 high.
  const float h = std::max(client.height, static_cast<float>(section_captions_.size()) * d);
  canvas.FillRect({0, 0, L, h}, ColourGrey240(), kNoClip);
  const auto lx = static_cast<float>(static_cast<int32_t>(L));
  canvas.DrawLine({lx, 0}, {lx, static_cast<float>(static_cast<int32_t>(h))}, 0, 1, ColourGrey100());
  float y = 0;
  for (const std::wstring& caption : section_captions_) {
    // Recorded in caption order, so index i here is index i in section_captions_; OnLButtonUp
    // relies on that.
    caption_rects_.push_back({0, y, L, d});
    const FloatRect text{10, y, L - 10, d};
    if (caption == current_section_) {
      // The fill starts one unit down, so the line drawn under the previous caption stays visible.
      canvas.FillRect({0, y + 1, L, d - 1}, ColourSelectionBlue(), kNoClip);
      canvas.DrawTextInFontColour(caption, *current_caption_font_, text, kTextSingleLine | kTextVCentre);
    } else {
      canvas.DrawTextInFontColour(caption, *caption_font_, text, kTextSingleLine | kTextVCentre);
    }
    const auto under = static_cast<float>(static_cast<int32_t>(y + d));
    canvas.DrawLine({0, under}, {lx, under}, 0, 1, ColourGrey100());
    y += d;
  }
}

void DetailView::DrawLabel(const std::wstring& text, const FloatRect& rect) {
  // A label wider than its column ends in an ellipsis rather than losing its start.
  GetCanvas().DrawTextInFontColour(text + L":", *label_font_, rect,
                                   kTextSingleLine | kTextVCentre | kTextRight | kTextEndEllipsis);
}

void DetailView::DrawValue(const std::wstring& text, const FloatRect& rect) {
  GetCanvas().DrawTextInFontColour(text, *value_font_, rect, kTextSingleLine | kTextVCentre | kTextWordEllipsis);
}

void DetailView::DrawHeaderSeparator(float left, const FloatRect& client, float y) {
  const float z = Zoom();
  // A negative y, which is the default, stands for the bottom of a header row: 36 at zoom 1.5.
  if (y < 0) y = 24 * z;
  GetCanvas().DrawLine({left, y}, {client.x + client.width - 30 * z, y}, 0, 1, ColourGrey200());
}

DetailView::Grid DetailView::GridOf(float label_width) const {
  const float z = Zoom();
  // At zoom 1 with a label width of 120, left is 250 + 30 = 280. Column 0 then has its value at
  // 410, and column 1 has its label at 630 and its value at 760.
  return {list_width_ + 30 * z, label_width * z, z};
}

// Measures in the label font, which is already zoomed, and divides by the zoom because callers
// expect an unzoomed width. At zoom 2 a label 301 wide gives 150.5, rounded up to 151, plus 2 is
// 153; a minimum of 160 would win over it.
float DetailView::WidestLabel(float minimum, const std::vector<std::wstring>& labels) {
  float widest = 0;
  for (const std::wstring& label : labels)
    widest = std::max(widest, GetCanvas().MeasureText(label + L":", *label_font_).x);
  // Pixels to spare, so rounding never cuts the first letter.
  return std::max(minimum, std::ceil(widest / Zoom()) + 2);
}

float DetailView::FitLabelWidth(DetailPaneKind pane, const std::vector<int32_t>& label_texts) {
  std::vector<std::wstring> labels;
  for (const int32_t id : label_texts) labels.push_back(GetText(id));
  return WidestLabel(DetailLabelWidth(pane), labels);
}

void DetailView::DrawGridEntry(const Grid& grid, int column, float y, int32_t label_text, const std::wstring* value,
                               float height) {
  const float h = height > 0 ? height : 24 * grid.zoom;
  DrawLabel(GetText(label_text), {grid.LabelX(column), y, grid.label, h});
  // A null pointer leaves the value area untouched, which lets a pane draw something else there.
  if (value) DrawValue(*value, {grid.ValueX(column), y, 200 * grid.zoom, h});
}

void DetailView::DrawGroupTitle(const std::wstring& text, const FloatRect& rect) {
  GetCanvas().DrawTextInFontColour(text, *value_font_, rect, kTextSingleLine | kTextBottom | kTextRight);
}

void DetailView::DrawGreyLine(FloatPoint from, FloatPoint to) { GetCanvas().DrawLine(from, to, 0, 1, ColourGrey200()); }

bool DetailView::IsFieldAvailable(FieldFinder find, int32_t field_id) const {
  const document::Document* document = GetDocument();
  if (!document || !document->field_catalog) return false;
  // The look-up is a pointer to a member function, so the same test serves every kind of record. A
  // field the catalogue does not know counts as unavailable.
  const FieldDescriptor* field = ((*document->field_catalog).*find)(field_id);
  return field && field->available;
}

void DetailView::DrawHeaderRow(const FloatRect& client, float label_width, int32_t first_label,
                               const std::wstring& first_value, int32_t second_label,
                               const std::wstring& second_value) {
  const Grid grid = GridOf(label_width);
  // With no y given, the separator falls at 24 × zoom, the lower edge of the row drawn at 0.
  DrawHeaderSeparator(grid.left, client);
  DrawGridEntry(grid, 0, 0, first_label, &first_value);
  DrawGridEntry(grid, 1, 0, second_label, &second_value);
}

void DetailView::DrawLabelledPair(const FloatRect& client, float label_width, const std::wstring& first_label,
                                  const std::wstring& first_value, const std::wstring& second_label,
                                  const std::wstring& second_value) {
  const float z = Zoom();
  const float left = list_width_ + 30 * z, value = 200 * z, row = 24 * z;
  // Both labels are measured together, so the two columns share one width and a long second label
  // also moves the first value right.
  const float label = WidestLabel(label_width, {first_label, second_label}) * z;
  const float first_value_x = left + label + 10 * z;
  const float second_label_x = first_value_x + value + 20 * z;
  DrawHeaderSeparator(left, client);
  DrawLabel(first_label, {left, 0, label, row});
  DrawLabel(second_label, {second_label_x, 0, label, row});
  DrawValue(first_value, {first_value_x, 0, value, row});
  DrawValue(second_value, {second_label_x + label + 10 * z, 0, value, row});
}

void DetailView::AppendSection(int32_t caption_text) {
  section_captions_.push_back(GetText(caption_text));
  // The two vectors run in parallel: every append must push to both, or OpenStoredSection pairs a
  // caption with the wrong text id.
  section_texts_.push_back(caption_text);
}

void DetailView::OpenStoredSection(const std::wstring& tab) {
  constexpr int32_t kGeneralText = 51632;
  const size_t count = section_captions_.size();
  auto first_of = [&](auto&& matches) {
    for (size_t i = 0; i < count; ++i)
      if (matches(i)) return std::optional<size_t>(i);
    // Spelled out as an optional so that both returns of the lambda deduce the same type.
    return std::optional<size_t>();
  };
  // Each pass covers the whole list before the next one starts, so a caption match in the current
  // language wins over an English match that stands earlier. Among equal captions the first is
  // taken.
  std::optional<size_t> found = first_of([&](size_t i) { return section_captions_[i] == tab; });
  if (!found)
    found = first_of([&](size_t i) { return section_texts_[i] != 0 && EnglishText(section_texts_[i]) == tab; });
  if (!found) found = first_of([&](size_t i) { return section_texts_[i] == kGeneralText; });
  if (!found && count > 0) found = 0;
  // With no sections at all nothing is found, and the current section stays as it was.
  if (found) current_section_ = section_captions_[*found];
}

bool DetailView::OnLButtonUp(uint32_t /*flags*/, FloatPoint point) {
  // The rectangles are in content coordinates, so the scroll offsets are added to the mouse
  // position: a click at y 10 with a vertical offset of 48 is tested at 58.
  const FloatPoint p{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                     point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  // The rectangles are those of the last paint; before it nothing is hit.
  const size_t count = std::min(caption_rects_.size(), section_captions_.size());
  for (size_t i = 0; i < count; ++i)
    if (caption_rects_[i].Contains(p, 0)) {
      // A release outside the captions never gets here and keeps the current section.
      current_section_ = section_captions_[i];
      break;
    }
  return false;
}

}  // namespace primavera::view
