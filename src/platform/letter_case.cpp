#include "platform/letter_case.h"

#include <glib.h>

#include <algorithm>

namespace platform {

wchar_t FoldLetterCase(wchar_t c) {
  // ASCII without a call: most titles and keys are English.
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
  // GLib's own Unicode tables: the simple lowercase mapping, one code point
  // for one, whatever the process locale.
  return static_cast<wchar_t>(g_unichar_tolower(static_cast<gunichar>(c)));
}

std::wstring FoldedLetterCase(std::wstring_view text) {
  std::wstring folded(text);
  for (wchar_t& c : folded) c = FoldLetterCase(c);
  return folded;
}

bool LessIgnoringLetterCase(std::wstring_view a, std::wstring_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) { return FoldLetterCase(x) < FoldLetterCase(y); });
}

}  // namespace platform
