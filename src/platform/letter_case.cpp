#include "platform/letter_case.h"

#include <algorithm>

namespace platform {

namespace {

// Blocks where capital and small letter alternate, the capital first
// (`capital_even`) or second on an even code point.
struct Alternating {
  wchar_t first;
  wchar_t last;
  bool capital_even;
};

constexpr Alternating kAlternating[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x0182, 0x0185, true},  {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},
    {0x01F8, 0x021F, true},  {0x0222, 0x0233, true},  {0x03D8, 0x03EF, true},  {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

}  // namespace

wchar_t FoldLetterCase(wchar_t c) {
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
  // Latin-1 capitals but the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 0x20);
  if (c == 0x0178) return 0x00FF;  // Ÿ
  if (c == 0x0130) return L'i';    // İ
  // Greek: the accented capitals, then the plain ones (no capital at U+03A2).
  if (c == 0x0386) return 0x03AC;
  if (c >= 0x0388 && c <= 0x038A) return static_cast<wchar_t>(c + 0x25);
  if (c == 0x038C) return 0x03CC;
  if (c == 0x038E || c == 0x038F) return static_cast<wchar_t>(c + 0x3F);
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<wchar_t>(c + 0x20);
  // Cyrillic: Ѐ..Џ, then А..Я.
  if (c >= 0x0400 && c <= 0x040F) return static_cast<wchar_t>(c + 0x50);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<wchar_t>(c + 0x20);
  if (c == 0x04C0) return 0x04CF;
  if (c == 0x1E9E) return 0x00DF;  // capital sharp s
  // Full-width Latin of the Chinese, Japanese and Korean texts.
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<wchar_t>(c + 0x20);
  for (const Alternating& block : kAlternating) {
    if (c < block.first) break;
    if (c > block.last) continue;
    const bool even = (c & 1) == 0;
    return even == block.capital_even ? static_cast<wchar_t>(c + 1) : c;
  }
  return c;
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
