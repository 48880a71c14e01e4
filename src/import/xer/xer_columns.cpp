#include "import/xer/xer_columns.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace primavera::document::xer_detail {

bool IsHtmlPlaceholder(std::string_view cell) {
  return cell == "\xEF\xBB\xBF" || cell == "\xEF\xBB\x3F" || cell == "?<HTML><BODY></BODY></HTML>";
}

s_string DecodeText(std::string_view cell, int code_page) {
  return cell.empty() ? s_string() : s_string(cell, code_page);
}

s_string RawBytesText(std::string_view cell) {
  // ASCII without NUL (GUIDs) decodes to the same characters in the code
  // page that reads ASCII as it stands, through the decoder's buffer: one
  // block per text, no string in between.
  if (cell.empty()) return s_string();
  if (std::all_of(cell.begin(), cell.end(), [](char c) { return c > 0; })) return s_string(cell, 1252);
  return s_string(std::wstring(WidenBytes(cell)));
}

namespace {

constexpr bool IsCellEnd(char c) { return c == '\t' || c == '\n' || c == '\r'; }

// Bit k set when p[k] ends a cell (TAB, CR or LF), for the `n` (<= 16) bytes
// from `p`.
inline uint32_t CellEnds(const char* p, size_t n) {
#if defined(__SSE2__)
  if (n == 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
    return static_cast<uint32_t>(_mm_movemask_epi8(ends));
  }
#endif
  uint32_t mask = 0;
  for (size_t k = 0; k < n; ++k)
    if (IsCellEnd(p[k])) mask |= uint32_t{1} << k;
  return mask;
}

}  // namespace

size_t SplitRowCells(std::string_view data, size_t start, size_t limit, std::string_view* cells) {
  // Cells are found sixteen bytes at a time: most are a few bytes long.
  const char* const end = data.data() + data.size();
  const char* p = data.data() + std::min(start, data.size());
  const char* token = p;
  size_t count = 0;
  while (p < end) {
    const size_t n = std::min<size_t>(16, static_cast<size_t>(end - p));
    for (uint32_t mask = CellEnds(p, n); mask; mask &= mask - 1) {
      const char* at = p + __builtin_ctz(mask);
      cells[count++] = std::string_view(token, static_cast<size_t>(at - token));
      if (*at != '\t' || count >= limit) return count;
      token = at + 1;
    }
    p += n;
  }
  cells[count++] = std::string_view(token, static_cast<size_t>(end - token));
  return count;
}

}  // namespace primavera::document::xer_detail
