/*
 * Turns wide or 8-bit field text into the stored form of a text value and answers the order and
 * search tests on it. Input is decoded or recoded to wide text first, then doubled quotes are
 * collapsed, then the result is packed into a `CompactText`; collapsing comes after decoding
 * because it works on characters, not bytes. Order and the contains, starts and ends tests go
 * through `WithBothTexts`, which rejects the shared null value and lends both texts as views for
 * the length of one call. The equality tests skip that path and accept only another s_string.
 */
#include "values/string_value.h"

#include <algorithm>
#include <cstdint>

#include "platform/codepage.h"

namespace primavera {

namespace {

// The Windows-1252 characters of the bytes 0x80..0x9F.
const std::wstring& Windows1252HighCharacters() {
  // Built once, on first use. The character at index i stands for the byte 0x80 + i;
  // `RecodeWithCodePage` relies on this in both directions.
  static const std::wstring table = [] {
    std::string bytes;
    for (int b = 0x80; b <= 0x9F; ++b) bytes.push_back(static_cast<char>(b));
    return platform::DecodeCodePage(bytes, 1252);
  }();
  return table;
}

// Code pages whose bytes 0x00..0x7F are ASCII, so ASCII-only text needs no
// converter (most file text is ASCII).
bool IsAsciiCompatible(int code_page) {
  switch (code_page) {
    case 0: case 874: case 932: case 936: case 949: case 950: case 20127: case 65001:
      return true;
    default:
      return (code_page >= 1250 && code_page <= 1258) || (code_page >= 28591 && code_page <= 28606);
  }
}

bool IsAscii(std::string_view bytes) {
  // All bytes are merged and the top bit is tested once at the end, so the loop has no branch per
  // byte.
  unsigned char any = 0;
  for (const char c : bytes) any |= static_cast<unsigned char>(c);
  return (any & 0x80) == 0;
}

// Works in place, from left to right, on whole pairs: three quotes in a row become two, and four
// also become two.
void CollapseDoubledQuotes(std::wstring& text) {
  const size_t first = text.find(L"\"\"");
  if (first == std::wstring::npos) return;
  // The quote at `first` stays where it is and its partner is skipped. From here `write` stays
  // behind `read`, so no unread character is overwritten.
  size_t write = first + 1;
  for (size_t read = first + 2; read < text.size();) {
    if (text[read] == L'"' && read + 1 < text.size() && text[read + 1] == L'"') {
      text[write++] = L'"';
      read += 2;
    } else {
      text[write++] = text[read++];
    }
  }
  text.resize(write);
}

uint32_t FoldLower(wchar_t c) {
  // wchar_t is signed on some platforms; the unsigned form keeps the order of code points the same
  // everywhere.
  const auto u = static_cast<uint32_t>(c);
  return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
}

bool EqualFolded(wchar_t a, wchar_t b) { return FoldLower(a) == FoldLower(b); }

bool EqualFolded(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return EqualFolded(x, y);
         });
}

// <0, 0 or >0 as `a` comes before, with or after `b`, ASCII case ignored.
int CompareFolded(std::wstring_view a, std::wstring_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const uint32_t x = FoldLower(a[i]), y = FoldLower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool IsSharedNull(const s_val& value) { return &value == s_val::get_null_value(); }

// Calls `f` with the other value's display text, without copying the text of
// another s_string.
template <typename F>
bool WithDisplayText(const s_val& other, F f) {
  if (const s_string* p = same_class<s_string>(other)) return p->text.Read(f);
  // The temporary lives until `f` returns, so `f` must not keep the view.
  const std::wstring text = other.to_text();
  return f(std::wstring_view(text));
}

// Calls `f` with this text and the other value's display text; false
// against the shared null value.
template <typename F>
bool WithBothTexts(const CompactText& text, const s_val& other, F f) {
  // The null value's display text is empty, so without this test it would count as contained in
  // every text and sort after every non-empty one.
  if (IsSharedNull(other)) return false;
  return text.Read([&](std::wstring_view t) { return WithDisplayText(other, [&](std::wstring_view o) { return f(t, o); }); });
}

// Order with empty texts last: <0, 0 or >0.
int CompareForOrder(std::wstring_view t, std::wstring_view o) {
  // Two empty texts tie. An empty `t` against "a" gives 1, the reverse of what the plain
  // comparison below would give.
  if (t.empty() || o.empty()) return t.empty() == o.empty() ? 0 : (t.empty() ? 1 : -1);
  return CompareFolded(t, o);
}

}  // namespace

void DecodeWithCodePage(std::string_view bytes, std::wstring& wide, int code_page) {
  // Cut before the ASCII test, so that bytes after the zero cannot force the slower converter
  // path.
  const size_t end = bytes.find('\0');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  if (IsAscii(bytes) && IsAsciiCompatible(code_page)) {
    // Widened in place: assigning the byte range would build a temporary
    // string first, a heap block per cell even when the buffer has room.
    wide.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), wide.begin());
    return;
  }
  // An unknown code page still gives readable text rather than none.
  const bool windows_1252 = code_page == 0 || code_page == 1252 || !platform::IsCodePageSupported(code_page);
  wide = platform::DecodeCodePage(bytes, windows_1252 ? 1252 : code_page);
}

void RecodeWithCodePage(std::wstring& text, int code_page) {
  const std::wstring& high = Windows1252HighCharacters();
  if (code_page == 0 || code_page == 1252) {
    // Characters above U+00FF are left alone, so text already decoded as Windows-1252 passes
    // unchanged. A zero does not end the text on this path.
    for (wchar_t& c : text) {
      const auto u = static_cast<uint32_t>(c);
      if (u >= 0x80 && u <= 0x9F) c = high[u - 0x80];
    }
    return;
  }
  // A zero character fails this test on purpose: such text must go on to the loop below, which
  // cuts it there.
  if (IsAsciiCompatible(code_page) && std::all_of(text.begin(), text.end(), [](wchar_t c) {
        return c > 0 && c < 0x80;
      }))
    return;
  std::string bytes;
  bytes.reserve(text.size());
  for (const wchar_t c : text) {
    const auto u = static_cast<uint32_t>(c);
    if (u == 0) break;
    if (u <= 0xFF) {
      bytes.push_back(static_cast<char>(u));
    } else {
      // The euro sign is at index 0 and gives back the byte 0x80.
      const size_t at = high.find(c);
      bytes.push_back(at == std::wstring::npos ? '?' : static_cast<char>(0x80 + at));
    }
  }
  DecodeWithCodePage(bytes, text, code_page);
}

namespace {

// The stored text: quote pairs collapsed, in one block of its own.
CompactText Stored(std::wstring text) {
  CollapseDoubledQuotes(text);
  return CompactText(text);
}

// Decoding goes through one reused buffer per thread, so a cell costs only
// the block of its text.
CompactText Decoded(std::string_view bytes, int code_page) {
  thread_local std::wstring buffer;
  DecodeWithCodePage(bytes, buffer, code_page);
  CollapseDoubledQuotes(buffer);
  return CompactText(buffer);
}

}  // namespace

s_string::s_string(const wchar_t* given) : text(Stored(given ? given : L"")) { is_null = text.empty(); }

s_string::s_string(std::wstring given) : text(Stored(std::move(given))) { is_null = text.empty(); }

s_string::s_string(std::string_view bytes) : s_string(bytes, 0) {}

s_string::s_string(std::string_view bytes, int code_page) : text(Decoded(bytes, code_page)) {
  // Judged by the bytes, not the decoded text: input that starts with a zero byte has an empty
  // text but is not null.
  is_null = bytes.empty();
}

s_string::s_string(std::wstring byte_values, int code_page) {
  // Taken before recoding, which rewrites `byte_values` in place and can leave it empty when it
  // starts with a zero.
  is_null = byte_values.empty();
  RecodeWithCodePage(byte_values, code_page);
  text = Stored(std::move(byte_values));
}

s_string::~s_string() = default;

s_string& s_string::operator=(const wchar_t* given) {
  text = Stored(given ? given : L"");
  is_null = text.empty();
  return *this;
}

s_string& s_string::operator=(std::wstring given) {
  text = Stored(std::move(given));
  is_null = text.empty();
  return *this;
}

bool s_string::less(const s_val& other) const {
  return WithBothTexts(text, other, [](std::wstring_view t, std::wstring_view o) { return CompareForOrder(t, o) < 0; });
}

bool s_string::greater(const s_val& other) const {
  return WithBothTexts(text, other, [](std::wstring_view t, std::wstring_view o) { return CompareForOrder(t, o) > 0; });
}

bool s_string::less_equal(const s_val& other) const {
  return WithBothTexts(text, other,
                       [](std::wstring_view t, std::wstring_view o) { return CompareForOrder(t, o) <= 0; });
}

bool s_string::greater_equal(const s_val& other) const {
  return WithBothTexts(text, other,
                       [](std::wstring_view t, std::wstring_view o) { return CompareForOrder(t, o) >= 0; });
}

// No display text is used here: the text "5" does not equal an s_int of 5, although `less_equal`
// and `greater_equal` are both true for that pair.
bool s_string::equals(const s_val& other) const {
  const s_string* p = same_class<s_string>(other);
  return p && text == p->text;
}

bool s_string::not_equals(const s_val& other) const {
  const s_string* p = same_class<s_string>(other);
  return p && text != p->text;
}

bool s_string::contains_text(const s_val& other) const {
  return WithBothTexts(text, other, [](std::wstring_view t, std::wstring_view o) {
    // Searching for an empty text returns the start, which is also the end when `t` is empty; the
    // extra `o.empty()` makes that case true as well.
    return std::search(t.begin(), t.end(), o.begin(), o.end(), [](wchar_t a, wchar_t b) { return EqualFolded(a, b); }) !=
               t.end() ||
           o.empty();
  });
}

bool s_string::starts_with_text(const s_val& other) const {
  return WithBothTexts(text, other, [](std::wstring_view t, std::wstring_view o) {
    return !o.empty() && o.size() <= t.size() && EqualFolded(t.substr(0, o.size()), o);
  });
}

bool s_string::ends_with_text(const s_val& other) const {
  return WithBothTexts(text, other, [](std::wstring_view t, std::wstring_view o) {
    // The size test must come before the subtraction, which would wrap around for a longer `o` and
    // make `substr` throw. For "A100" and "00" the tail starts at 4 - 2 = 2.
    return !o.empty() && o.size() <= t.size() && EqualFolded(t.substr(t.size() - o.size()), o);
  });
}

bool s_string::equals_ignore_case(const s_val& other) const {
  const s_string* p = same_class<s_string>(other);
  // Folding maps one character to one character, so texts of different sizes cannot match and
  // neither needs to be read.
  return p && text.size() == p->text.size() && text.Read([&](std::wstring_view t) {
    return p->text.Read([&](std::wstring_view o) { return EqualFolded(t, o); });
  });
}

}  // namespace primavera
