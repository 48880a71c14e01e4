#include "views/details/detail_view.h"

#include <algorithm>

#include "views/tables/table_common.h"

namespace primavera::view {

namespace {

using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};

}  // namespace

float DetailView::Zoom() { return TableZoom(); }

DetailView::DetailView(document::Document* document) : View(nullptr, document) {
  const float z = Zoom();
  caption_font_ = MakeCalibriFont(z, false);
  label_font_ = MakeCalibriFont(z, false);
  value_font_ = MakeCalibriFont(z, true);
  current_caption_font_ = MakeCalibriFont(z, true);
  current_caption_font_->colour = ColourWhite();
  list_width_ = 250.0F * z;
  caption_height_ = 24.0F * z;
}

DetailView::~DetailView() = default;

void DetailView::DrawSectionList(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  caption_rects_.clear();
  const float L = list_width_, d = caption_height_;
  const float h = std::max(client.height, static_cast<float>(section_captions_.size()) * d);
  canvas.FillRect({0, 0, L, h}, ColourGrey240(), kNoClip);
  const auto lx = static_cast<float>(static_cast<int32_t>(L));
  canvas.DrawLine({lx, 0}, {lx, static_cast<float>(static_cast<int32_t>(h))}, 0, 1, ColourGrey100());
  float y = 0;
  for (const std::wstring& caption : section_captions_) {
    caption_rects_.push_back({0, y, L, d});
    const FloatRect text{10, y, L - 10, d};
    if (caption == current_section_) {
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
  GetCanvas().DrawTextInFontColour(text + L":", *label_font_, rect, kTextSingleLine | kTextVCentre | kTextRight);
}

void DetailView::DrawValue(const std::wstring& text, const FloatRect& rect) {
  GetCanvas().DrawTextInFontColour(text, *value_font_, rect, kTextSingleLine | kTextVCentre | kTextWordEllipsis);
}

void DetailView::DrawHeaderSeparator(float left, const FloatRect& client) {
  const float z = Zoom();
  GetCanvas().DrawLine({left, 24 * z}, {client.x + client.width - 30 * z, 24 * z}, 0, 1, ColourGrey200());
}

void DetailView::DrawLabelledPair(const FloatRect& client, float label_width, const std::wstring& first_label,
                                  const std::wstring& first_value, const std::wstring& second_label,
                                  const std::wstring& second_value) {
  const float z = Zoom();
  const float left = list_width_ + 30 * z, label = label_width * z, value = 200 * z, row = 24 * z;
  const float first_value_x = left + label + 10 * z;
  const float second_label_x = first_value_x + value + 20 * z;
  DrawHeaderSeparator(left, client);
  DrawLabel(first_label, {left, 0, label, row});
  DrawLabel(second_label, {second_label_x, 0, label, row});
  DrawValue(first_value, {first_value_x, 0, value, row});
  DrawValue(second_value, {second_label_x + label + 10 * z, 0, value, row});
}

bool DetailView::OnLButtonUp(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                     point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  // The rectangles are those of the last paint; before it nothing is hit.
  const size_t count = std::min(caption_rects_.size(), section_captions_.size());
  for (size_t i = 0; i < count; ++i)
    if (caption_rects_[i].Contains(p, 0)) {
      current_section_ = section_captions_[i];
      break;
    }
  return false;
}

}  // namespace primavera::view
