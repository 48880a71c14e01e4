#include "views/details/detail_metrics.h"

#include <cmath>

#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view {

float DetailZoom() {
  const float z = ZoomFactor();
  return std::isfinite(z) && z > 0 && z <= 64.0F ? z : 1.0F;
}

std::unique_ptr<FontDescriptor> MakeDetailFont(float zoom, bool bold) {
  auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  font->SetHeight(static_cast<int32_t>(15.0F * zoom));
  if (bold) font->SetBold();
  return font;
}

}  // namespace primavera::view
