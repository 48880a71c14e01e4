/*
 * Turns text into other forms: bytes to wide characters and back, GUIDs to hexadecimal, escapes to
 * characters, and free text to identifiers and file names. UTF-8 conversion is left to the
 * platform layer. Unique file names build on the safe ones, shortening them and adding a hash
 * where the extension leaves no room. New ids come from a GUID source, backed by a seed and
 * counter that live as long as the process.
 */
#include "values/text_conversions.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/utf8.h"

namespace primavera {

namespace {

// The unsigned cast sends a negative wchar_t above 0x10FFFF, so the one upper bound rejects it
// too.
bool IsScalarValue(wchar_t c) {
  const auto cp = static_cast<uint32_t>(c);
  return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

int HexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Writes the highest digit first and drops bits above the width: 0x2A in 4 digits takes shifts 12,
// 8, 4, 0 and gives "002a". `digits` must not exceed 8, as shifting a 32-bit value by 32 or more
// is undefined.
void AppendHex(std::wstring& out, uint32_t value, int digits) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

std::wstring FormatGuid(const platform::Guid& guid) {
  std::wstring out;
  out.reserve(36);
  AppendHex(out, guid.data1, 8);
  out.push_back(L'-');
  AppendHex(out, guid.data2, 4);
  out.push_back(L'-');
  AppendHex(out, guid.data3, 4);
  out.push_back(L'-');
  for (size_t i = 0; i < guid.data4.size(); ++i) {
    if (i == 2) out.push_back(L'-');
    AppendHex(out, guid.data4[i], 2);
  }
  return out;
}

uint64_t SplitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Used only when the random source fails: the seed keeps the ids of different
// runs apart in practice, the counter keeps those of one run apart for sure.
platform::Guid FallbackGuid() {
  static const uint64_t seed = [] {
    const auto wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix64(wall ^ SplitMix64(steady ^ (static_cast<uint64_t>(getpid()) << 32)));
  }();
  static std::atomic<uint64_t> counter{0};
  // fetch_add gives concurrent callers different numbers; relaxed order is enough because no other
  // data is published through the counter.
  const uint64_t n = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t more = SplitMix64(seed);

  platform::Guid guid;
  guid.data1 = static_cast<uint32_t>(seed >> 32);
  guid.data2 = static_cast<uint16_t>(seed >> 16);
  // Version 4 and the RFC 4122 variant, so the text looks like any other id.
  guid.data3 = static_cast<uint16_t>(0x4000 | (seed & 0x0FFF));
  guid.data4[0] = static_cast<uint8_t>(0x80 | (more & 0x3F));
  guid.data4[1] = static_cast<uint8_t>(more >> 8);
  // The low 48 bits of the counter, highest byte first: n = 258 ends the id in 000000000102.
  for (int i = 0; i < 6; ++i) guid.data4[2 + i] = static_cast<uint8_t>(n >> (8 * (5 - i)));
  return guid;
}

}  // namespace

std::wstring WidenBytes(std::string_view bytes) {
  const size_t end = bytes.find('\0');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  std::wstring out(bytes.size(), L'\0');
  // Without the cast, a byte such as 0xE9 in a signed char would widen to a negative value instead
  // of U+00E9.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::string ConvertToUtf8(std::wstring_view text) { return platform::WideToUtf8(text); }

std::string ConvertWideToUtf8(std::wstring_view text) { return platform::WideToUtf8(text); }

std::wstring ConvertUtf8ToWide(std::string_view bytes) { return platform::Utf8ToWide(bytes); }

std::wstring MakeIdentifierText(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    if (c == L' ' || c == L'_' || c == L'-' || c == L'+') {
      // Looking at the last character written folds mixed runs: "a - b" gives "a_b". The empty
      // test must come first, since back() on an empty string is undefined.
      if (out.empty() || out.back() != L'_') out.push_back(L'_');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::wstring RemoveSpecialCharacters(std::wstring_view text) {
  static constexpr std::wstring_view kSpecial = L"!@#$%^&*()=[]\\|:\"'<,>.?;`/";
  std::wstring out;
  out.reserve(text.size());
  for (const wchar_t c : text)
    if (kSpecial.find(c) == std::wstring_view::npos) out.push_back(c);
  return out;
}

std::wstring CreateGuidText() { return CreateGuidText(&platform::CreateGuid); }

std::wstring CreateGuidText(GuidSource source) {
  platform::Guid guid;
  for (int attempt = 0; attempt < 3; ++attempt)
    if (source(guid)) return FormatGuid(guid);
  return FormatGuid(FallbackGuid());
}

std::wstring DecodeBackslashEscapes(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    wchar_t c = text[i];
    // More than two characters left, the backslash included, means both digits exist, so the reads
    // below stay inside the text.
    if (c == L'\\' && n - i > 2) {
      const int high = HexDigitValue(text[i + 1]);
      const int low = HexDigitValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        c = static_cast<wchar_t>(high * 16 + low);
        // Skips the digits, and the loop's own step passes the backslash: "\41" becomes 4 * 16 + 1
        // = 65, "A". A backslash decoded from "\5c" is not scanned again, so it starts no new
        // escape.
        i += 2;
      }
    }
    // A NUL would cut the text short wherever it is handed on as a C string.
    if (c != L'\0') out.push_back(c);
  }
  return out;
}

std::wstring MakeSafeFileName(std::wstring_view name) {
  constexpr size_t kMaxBytes = 255;
  std::wstring out;
  out.reserve(name.size());
  size_t bytes = 0;
  for (wchar_t c : name) {
    const auto cp = static_cast<uint32_t>(c);
    if (c == L'/' || c == L'\\' || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || !IsScalarValue(c)) c = L'_';
    bytes += platform::Utf8Length(c);
    if (bytes > kMaxBytes) break;
    out.push_back(c);
  }
  if (out.empty() || out == L"." || out == L"..") return L"_";
  return out;
}

std::wstring MakeUniqueFileName(std::wstring_view name, std::wstring_view extension) {
  constexpr size_t kMaxBytes = 255;
  constexpr size_t kHashBytes = 9;  // "~" and eight hexadecimal digits
  const size_t extension_bytes = ConvertWideToUtf8(extension).size();
  std::wstring safe = MakeSafeFileName(name);
  size_t bytes = ConvertWideToUtf8(safe).size();
  if (bytes + extension_bytes <= kMaxBytes) return safe + std::wstring(extension);
  // Makes room for the hash as well. With ".xml", 255 one-byte characters shrink to 242, as 242 +
  // 9 + 4 = 255.
  while (!safe.empty() && bytes + kHashBytes + extension_bytes > kMaxBytes) {
    bytes -= platform::Utf8Length(safe.back());
    safe.pop_back();
  }
  // FNV-1a over the whole name's UTF-8, folded to 32 bits.
  uint64_t hash = 14695981039346656037ull;
  // Hashes the original name, not `safe`, so characters lost to the cut or to "_" still affect the
  // digits.
  for (const char byte : ConvertWideToUtf8(name)) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  safe.push_back(L'~');
  AppendHex(safe, static_cast<uint32_t>(hash ^ (hash >> 32)), 8);
  return safe + std::wstring(extension);
}

}  // namespace primavera
