/*
 * Reads leading digits, capping at `high` after each one so long runs cannot overflow; "250x" held
 * to 1..99 gives 99.
 */
#include "dialogs/model/numbered_text.h"

#include <algorithm>
#include <cwctype>

namespace primavera::dialogs {

int32_t LeadingNumberClamped(const std::wstring& text, int32_t low, int32_t high) {
  int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = std::min<int64_t>(value * 10 + (c - L'0'), high);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

}  // namespace primavera::dialogs
