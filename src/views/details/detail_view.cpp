#include "views/details/detail_view.h"

#include <algorithm>
#include <cmath>

#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view {

namespace {

using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};

std::unique_ptr<FontDescriptor> MakeFont(float zoom) {
  auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  font->SetHeight(static_cast<int32_t>(15.0F * zoom));
  return font;
}

}  // namespace

float DetailView::Zoom() {
  const float z = ZoomFactor();
  return std::isfinite(z) && z > 0 && z <= 64.0F ? z : 1.0F;
}

DetailView::DetailView(document::Document* document) : View(nullptr, document) {
  const float z = Zoom();
  caption_font_ = MakeFont(z);
  label_font_ = MakeFont(z);
  value_font_ = MakeFont(z);
  value_font_->SetBold();
  current_caption_font_ = MakeFont(z);
  current_caption_font_->SetBold();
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
