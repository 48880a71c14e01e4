#include "catalog/field_types.h"

#include <iterator>

#include "values/translator.h"

namespace primavera {

std::wstring ColumnGroupCaption(ColumnGroup group) {
  // Text ids of the caption, by group; a second id joins with " - ".
  struct Caption {
    int32_t first;
    int32_t second;
  };
  static constexpr Caption kCaptions[] = {
      {0, 0},         // kNone: no caption
      {2864, 0},      // "Activity Codes"
      {4239, 0},      // "Activity Codes - Global"
      {4240, 0},      // "Activity Codes - EPS"
      {4241, 0},      // "Activity Codes - Project"
      {2865, 0},      // "Project Codes"
      {2866, 0},      // "Resource Codes"
      {2855, 0},      // "User Defined"
      {5898, 0},      // "Financial Period Value"
      {50627, 0},     // "Activity Steps"
      {2842, 0},      // "Costs"
      {2839, 0},      // "Dates"
      {2840, 0},      // "Durations"
      {2845, 0},      // "Earned Value"
      {2862, 0},      // "Feedback"
      {51632, 0},     // "General"
      {2863, 0},      // "Lists"
      {4320, 0},      // "Multiple Float Paths"
      {2844, 0},      // "Number of Activities"
      {2843, 0},      // "Percent Completes"
      {51491, 0},     // "Units"
      {2860, 0},      // "Budget"
      {2858, 0},      // "Summary"
      {90137, 0},     // "Baseline"
      {4188, 51491},  // "Cumulative" - "Units"
      {4188, 5898},   // "Cumulative" - "Financial Period Value"
      {4188, 2842},   // "Cumulative" - "Costs"
      {4190, 51491},  // "Time Interval" - "Units"
      {4190, 5898},   // "Time Interval" - "Financial Period Value"
      {4190, 2842},   // "Time Interval" - "Costs"
  };
  const auto index = static_cast<int32_t>(group);
  if (index <= 0 || index >= static_cast<int32_t>(std::size(kCaptions))) return std::wstring();
  const Caption& caption = kCaptions[index];
  std::wstring text = GetText(caption.first);
  if (caption.second != 0) {
    text += L" - ";
    text += GetText(caption.second);
  }
  return text;
}

}  // namespace primavera
