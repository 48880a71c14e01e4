#pragma once
// Text orders the dialog models share.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/letter_case.h"

namespace primavera::dialogs {

// Before, ignoring letter case (field pick lists, title orders): the titles
// are interface texts, so every letter of the user's language folds.
inline bool LessIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return platform::LessIgnoringLetterCase(a, b);
}

// The texts sorted ignoring case; equal ones keep their order.
inline std::vector<std::wstring> SortedIgnoringCase(std::vector<std::wstring> texts) {
  std::stable_sort(texts.begin(), texts.end(), LessIgnoringCase);
  return texts;
}

}  // namespace primavera::dialogs
