#pragma once
// What the Format tab's commands change, without a window: the bar-label
// setting, the trace-logic levels, box style and zoom, and the usage
// charts' by-resource / by-role option of the activity layout.

#include <cstdint>
#include <string>
#include <string_view>

namespace primavera::view {
class Layout;
}

namespace primavera::app {

// Trace-logic zoom in percent, stepped by 25 from the default 100. The step
// is taken when the zoom is below 300 (in) or above 25 (out) before it, so
// 290 zooms in to 315 and 30 out to 5. False: at its limit, unchanged.
inline constexpr uint32_t kTraceZoomStep = 25, kTraceZoomInLimit = 300, kTraceZoomOutLimit = 25;
bool ZoomTraceLogicIn(uint32_t& zoom);
bool ZoomTraceLogicOut(uint32_t& zoom);

// The level edits take digits only: the text without any other character.
std::wstring KeepDigits(std::wstring_view text);

// A committed level edit. An empty text keeps the setting and shows it
// again; otherwise the leading decimal number (0 without one), held to the
// spin range 0 to 100.
struct LevelCommit {
  uint32_t value = 0;
  bool show_setting = false;  // the edit gets the setting's text back
};
LevelCommit CommitTraceLevel(std::wstring_view text, uint32_t setting);

// Box styles are 0 to 5; another position changes nothing (false).
bool SetTraceLogicBoxStyle(int& box_style, int position);

// The usage charts of the activity layout by resource (3) or by role (7):
// both the layout's usage option and its histogram option. False, nothing
// changed, without a layout or without its histogram settings.
inline constexpr int32_t kUsageByResource = 3, kUsageByRole = 7;
bool SetUsageChartOption(view::Layout* layout, int32_t option);
// True when the layout's histogram option is `option`.
bool UsageChartOptionIs(view::Layout* layout, int32_t option);

// Which options dialog the Options command opens for the layout.
enum class UsageOptions { kNone, kUsageProfile, kStackedHistogram };
UsageOptions UsageOptionsOf(view::Layout* layout);

}  // namespace primavera::app
