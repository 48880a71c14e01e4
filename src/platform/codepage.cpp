/*
 * Converts text between the bytes of a numbered code page and wide strings. Page 1252 uses a
 * built-in table and page 0 maps bytes straight to code points; other pages go through iconv
 * descriptors that are cached per thread. When iconv lacks a page, both directions fall back to
 * the page 0 mapping without reporting it, so a caller who needs to know asks IsCodePageSupported.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {

namespace {

// Windows-1252 at 0x80..0x9F; the rest of the page equals ISO 8859-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring WidenLatin1(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  // The cast stops a signed char from turning bytes of 0x80 and up into negative values.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::wstring DecodeCp1252(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = (b >= 0x80 && b <= 0x9F) ? static_cast<wchar_t>(kCp1252High[b - 0x80]) : b;
  }
  return out;
}

// Reverses DecodeCp1252 by searching the table, whose index plus 0x80 is the byte: 0x2026 sits at
// index 5 and gives 0x85. Characters outside the page become '?'.
char EncodeCp1252Char(wchar_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (static_cast<wchar_t>(kCp1252High[i]) == c) return static_cast<char>(0x80 + i);
  return '?';
}

std::string CharsetName(int code_page) {
  if (code_page == 65001) return "UTF-8";
  return "CP" + std::to_string(code_page);
}

// iconv descriptors are costly to open and not thread-safe to share; each
// thread keeps its own per code page and direction.
class IconvCache {
 public:
  // Runs when the owning thread ends, since Cache holds the object as thread_local. Failed opens
  // are stored as -1 and must not be closed.
  ~IconvCache() {
    for (auto& [key, cd] : open_)
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  // nullptr-equivalent (-1) when iconv does not know the code page.
  iconv_t Get(int code_page, bool to_wide) {
    const auto key = std::make_pair(code_page, to_wide);
    auto it = open_.find(key);
    if (it == open_.end()) {
      const std::string name = CharsetName(code_page);
      const std::string target = to_wide ? "UTF-32LE" : name;
      const std::string source = to_wide ? name : "UTF-32LE";
      // A failed open is stored as well, so an unknown page is not looked up in iconv again on
      // this thread.
      it = open_.emplace(key, iconv_open(target.c_str(), source.c_str())).first;
    }
    // The descriptor may have stopped in mid-conversion last time, so it goes back to its initial
    // state before reuse. The cache keeps ownership; callers must not close it.
    if (it->second != reinterpret_cast<iconv_t>(-1)) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }

 private:
  std::map<std::pair<int, bool>, iconv_t> open_;
};

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

IconvCache& Cache() {
  thread_local IconvCache cache;
  return cache;
}


std::wstring DecodeWithIconv(iconv_t cd, std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  char buffer[4 * 256];
  // iconv's signature wants a non-const pointer, though it only reads the input.
  char* in = const_cast<char*>(bytes.data());
  size_t in_left = bytes.size();
  auto flush = [&](size_t produced) {
    for (size_t i = 0; i + 4 <= produced; i += 4) {
      uint32_t cp;
      std::memcpy(&cp, buffer + i, 4);  // UTF-32LE on a little-endian host
      out.push_back(static_cast<wchar_t>(cp));
    }
  };
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
    // Output is collected before the result is checked, because iconv may have converted
    // characters before it stopped.
    flush(sizeof buffer - dst_left);
    if (r == static_cast<size_t>(-1)) {
      // The buffer was merely full; in and in_left have already advanced, so the next pass goes on
      // from there.
      if (errno == E2BIG) continue;
      // Invalid or incomplete sequence: one replacement for the bad byte.
      // Some converters report it after taking every byte already.
      out.push_back(L'\xFFFD');
      if (in_left == 0) break;
      // Dropping one byte guarantees progress and lets decoding resume at the next: in UTF-8, the
      // bytes 41 FF 42 give A, U+FFFD, B.
      ++in;
      --in_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

std::string EncodeWithIconv(iconv_t cd, std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  char buffer[16];
  // Converting one character at a time confines a failure to that character, which becomes a
  // single '?'.
  for (const wchar_t c : text) {
    uint32_t cp = static_cast<uint32_t>(c);
    char* in = reinterpret_cast<char*>(&cp);
    size_t in_left = 4;
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    if (iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      out.push_back('?');
    } else {
      out.append(buffer, sizeof buffer - dst_left);
    }
  }
  // Flush any shift state (stateful encodings).
  char* dst = buffer;
  size_t dst_left = sizeof buffer;
  // With no input but a real output buffer, iconv writes the bytes that return to the initial
  // state, which may be none.
  iconv(cd, nullptr, nullptr, &dst, &dst_left);
  out.append(buffer, sizeof buffer - dst_left);
  return out;
}

}  // namespace

std::wstring DecodeCodePage(std::string_view bytes, int code_page) {
  // Handled before the cache, so pages 1252 and 0 work whatever iconv offers.
  if (code_page == 1252) return DecodeCp1252(bytes);
  if (code_page == 0) return WidenLatin1(bytes);
  const iconv_t cd = Cache().Get(code_page, true);
  if (cd == kNoConverter) return WidenLatin1(bytes);
  return DecodeWithIconv(cd, bytes);
}

std::string EncodeCodePage(std::wstring_view text, int code_page) {
  if (code_page != 0 && code_page != 1252) {
    const iconv_t cd = Cache().Get(code_page, false);
    if (cd != kNoConverter) return EncodeWithIconv(cd, text);
  }
  std::string out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    // The unsigned cast sends negative wchar_t values to '?' as well.
    if (code_page == 1252) out.push_back(EncodeCp1252Char(c));
    else out.push_back(static_cast<unsigned>(c) <= 0xFF ? static_cast<char>(c) : '?');
  }
  return out;
}

bool IsCodePageSupported(int code_page) {
  // Only the decoding direction is tried, and the descriptor it opens stays cached for
  // DecodeCodePage.
  return code_page == 0 || code_page == 1252 || Cache().Get(code_page, true) != kNoConverter;
}

}  // namespace platform
