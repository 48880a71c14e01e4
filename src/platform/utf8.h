#pragma once
// UTF-8 at the edges of the program (files, wxWidgets) and UTF-32 wide text
// inside. Both directions accept any input: what cannot be decoded or encoded
// becomes U+FFFD, so outside text never throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::wstring Utf8ToWide(std::string_view bytes);
std::string WideToUtf8(std::wstring_view text);
// Appends one code point (U+FFFD for what is not a scalar value).
void AppendCodePointUtf8(std::string& out, char32_t code_point);
// The bytes one wide character takes in UTF-8.
inline size_t Utf8Length(wchar_t c) {
  const auto code = static_cast<uint32_t>(c);
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

}  // namespace platform
