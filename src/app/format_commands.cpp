/*
 * Applies the Format tab's edits to plain values and to the layout passed in. The trace-logic
 * functions check a limit or range and write through a reference or return the committed value,
 * while the usage functions read and write the layout's histogram settings and do nothing useful
 * without them.
 */
#include "app/format_commands.h"

#include <algorithm>
#include <cwctype>

#include "app/ribbon_lists.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace primavera::app {

bool ZoomTraceLogicIn(uint32_t& zoom) {
  if (zoom >= kTraceZoomInLimit) return false;
  zoom += kTraceZoomStep;
  return true;
}

bool ZoomTraceLogicOut(uint32_t& zoom) {
  if (zoom <= kTraceZoomOutLimit) return false;
  zoom -= kTraceZoomStep;
  return true;
}

// Only the ASCII digits 0 to 9 pass, so "1a2" becomes "12" and "-5" becomes "5".
std::wstring KeepDigits(std::wstring_view text) {
  std::wstring digits;
  for (wchar_t c : text)
    if (c >= L'0' && c <= L'9') digits += c;
  return digits;
}

// "  42abc" gives 42 and "-7" gives 0. Blanks alone are not an empty text: they give 0 and do not
// bring the setting back.
LevelCommit CommitTraceLevel(std::wstring_view text, uint32_t setting) {
  if (text.empty()) return {std::min<uint32_t>(setting, kTraceLevelMax), true};
  // The leading number after blanks, as a C conversion reads it; a sign
  // gives a level below the range, held to 0.
  size_t at = 0;
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  uint32_t value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    // Stopping once the value passes 100 also keeps a long digit string from overflowing: "250"
    // breaks off at 101 and is held to 100 below.
    value = value * 10 + static_cast<uint32_t>(text[at] - L'0');
    // Past the range the rest cannot bring it back.
    if (value > kTraceLevelMax) {
      value = kTraceLevelMax + 1;
      break;
    }
  }
  if (negative) value = 0;
  return {std::min<uint32_t>(value, kTraceLevelMax), false};
}

bool SetTraceLogicBoxStyle(int& box_style, int position) {
  if (position < 0 || position > 5) return false;
  box_style = position;
  return true;
}

bool SetUsageChartOption(view::Layout* layout, int32_t option) {
  if (layout == nullptr || layout->GetHistogramSettings() == nullptr) return false;
  // The histogram settings were checked first, so a refusal leaves both options as they were. A
  // missing usage view is no failure; only the histogram option is then set.
  if (view::TaskRsrcFilterView* usage = layout->GetTaskRsrcFilterView()) usage->ResourceUsageProfileOption = option;
  layout->GetHistogramSettings()->rup_option = option;
  return true;
}

bool UsageChartOptionIs(view::Layout* layout, int32_t option) {
  return layout != nullptr && layout->GetHistogramSettings() != nullptr &&
         layout->GetHistogramSettings()->rup_option == option;
}

UsageOptions UsageOptionsOf(view::Layout* layout) {
  if (layout == nullptr || layout->GetHistogramSettings() == nullptr) return UsageOptions::kNone;
  switch (layout->GetHistogramSettings()->histogram_mode) {
    case 1: return UsageOptions::kUsageProfile;
    case 0: return UsageOptions::kStackedHistogram;
    default: return UsageOptions::kNone;
  }
}

}  // namespace primavera::app
