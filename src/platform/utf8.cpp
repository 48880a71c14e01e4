/*
 * Converts between UTF-8 and UTF-32 with the utf8cpp library. Input is checked or repaired first,
 * because the library's unchecked calls that do the conversion rely on it being valid.
 */
#include "platform/utf8.h"

#include <utf8.h>

#include <iterator>

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Surrogates, 0xD800 to 0xDFFF, lie in range but are no scalar values, so a lone one is written as
// U+FFFD.
bool IsScalar(uint32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }
}  // namespace

std::wstring Utf8ToWide(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  if (utf8::find_invalid(bytes.begin(), bytes.end()) == bytes.end()) {
    utf8::unchecked::utf8to32(bytes.begin(), bytes.end(), std::back_inserter(out));
    return out;
  }
  std::string repaired;
  // One bad byte can become three, so the 8 spare bytes cover four of them.
  repaired.reserve(bytes.size() + 8);
  utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(repaired), kReplacement);
  utf8::unchecked::utf8to32(repaired.begin(), repaired.end(), std::back_inserter(out));
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  auto sink = std::back_inserter(out);
  for (const wchar_t c : text) {
    const auto cp = static_cast<uint32_t>(c);
    sink = utf8::unchecked::append(IsScalar(cp) ? cp : kReplacement, sink);
  }
  return out;
}

void AppendCodePointUtf8(std::string& out, char32_t code_point) {
  const auto cp = static_cast<uint32_t>(code_point);
  utf8::unchecked::append(IsScalar(cp) ? cp : kReplacement, std::back_inserter(out));
}

}  // namespace platform
