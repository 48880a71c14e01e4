#pragma once
// Text orders the dialog models share.

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace primavera::dialogs {

// Before, ignoring letter case (field pick lists, title orders).
inline bool LessIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
    return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
  });
}

// The texts sorted ignoring case; equal ones keep their order.
inline std::vector<std::wstring> SortedIgnoringCase(std::vector<std::wstring> texts) {
  std::stable_sort(texts.begin(), texts.end(), LessIgnoringCase);
  return texts;
}

}  // namespace primavera::dialogs
