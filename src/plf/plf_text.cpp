#include "plf/plf_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "import/xer/property_text.h"
#include "platform/codepage.h"
#include "values/number_text.h"
#include "values/string_value.h"
#include "values/text_conversions.h"
#include "values/translator.h"

namespace primavera::plf {

std::optional<std::wstring> Prop(const data_node& node, std::wstring_view name) {
  if (const document::data_props* prop = node.find_prop(name)) return prop->value();
  return std::nullopt;
}

bool HasProp(const data_node& node, std::wstring_view name) { return node.find_prop(name) != nullptr; }

std::wstring PropOr(const data_node& node, std::wstring_view name) { return Prop(node, name).value_or(L""); }

void ReadYesFlag(const data_node& node, std::wstring_view name, bool& flag) {
  if (const document::data_props* prop = node.find_prop(name)) flag = prop->value() == L"Y";
}

int32_t PlfInteger(std::wstring_view text) { return ParseLong(text); }

uint32_t PlfUnsigned(std::wstring_view text) { return ParseUnsignedLong(text); }

bool IsWhollyNumeric(std::wstring_view text) {
  if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

double PlfReal(std::wstring_view text) {
  const double value = ParseDoubleWithPoint(text);
  return std::isfinite(value) ? value : 0.0;
}

RgbaColour PlfColour(std::wstring_view text) { return MakeColourFromColorref(static_cast<uint32_t>(PlfInteger(text))); }

std::wstring PlfNameText(std::wstring_view text) {
  return s_string(DecodeBackslashEscapes(text), Translator::GetInstance().code_page).to_text();
}

std::wstring PlfTitleText(std::wstring_view text, bool plus_as_blank) {
  std::wstring title = PlfNameText(text);
  if (plus_as_blank) std::replace(title.begin(), title.end(), L'+', L' ');
  DecodePercentEscapes(title);
  return title;
}

namespace {

using EscapeTable = std::map<std::wstring, std::wstring, std::less<>>;

std::wstring HexEscapes(std::string_view bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring out;
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    out += L'%';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Every byte 0x20..0xFF but the five Windows-1252 leaves undefined and the
// no-break space: its own escape, and from 0x80 on the escapes of its
// character's UTF-8 form too.
EscapeTable BuildEscapeTable() {
  EscapeTable table;
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0xA0) continue;
    const std::string byte(1, static_cast<char>(b));
    const std::wstring character = platform::DecodeCodePage(byte, 1252);
    table[HexEscapes(byte)] = character;
    if (b >= 0x80) table[HexEscapes(ConvertToUtf8(character))] = character;
  }
  table[L"%7F"] = L" ";
  table[L"%AD"] = L"";
  table[L"%C2%AD"] = L" ";
  return table;
}

const EscapeTable& Escapes() {
  static const EscapeTable table = BuildEscapeTable();
  return table;
}

// Escapes of nine or six characters, in one scan. Their replacements are
// characters past ASCII or a blank, which neither start nor complete an
// escape, and two escapes of one length never overlap (a UTF-8 sequence's
// second and third bytes are no first bytes): so each escape the text holds
// is replaced once, whichever key's turn comes first, as the look through
// the text for each key in turn does.
void ReplaceLongEscapes(size_t length, std::wstring& text) {
  const EscapeTable& table = Escapes();
  const std::wstring_view view(text);
  std::wstring out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = view.find(L'%'); at != std::wstring_view::npos && at + length <= view.size();) {
    const auto it = table.find(view.substr(at, length));
    if (it == table.end()) {
      at = view.find(L'%', at + 1);
      continue;
    }
    out.append(view.substr(from, at - from));
    out += it->second;
    from = at + length;
    at = view.find(L'%', from);
  }
  if (from == 0) return;
  out.append(view.substr(from));
  text = std::move(out);
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// What each single-byte escape "%XY" gives, by the byte XY: kNoKey when
// the table has no such key, kRemoved when the escape is dropped.
constexpr int32_t kNoKey = -1;
constexpr int32_t kRemoved = -2;
const std::array<int32_t, 256>& SingleByteReplacements() {
  static const std::array<int32_t, 256> replacements = [] {
    std::array<int32_t, 256> r;
    r.fill(kNoKey);
    for (const auto& [key, replacement] : Escapes())
      if (key.size() == 3)
        r[static_cast<size_t>(HexValue(key[1]) * 16 + HexValue(key[2]))] =
            replacement.empty() ? kRemoved : static_cast<int32_t>(replacement[0]);
    return r;
  }();
  return replacements;
}

// The escapes of three characters. Keys sort as their bytes do ("%" and the
// upper-case digits in ASCII order), and a key's turn replaces what the text
// holds of it then, new escapes too that earlier replacements made ("%25"
// gives "%", the digits and "A" to "F" themselves, "%AD" joins its
// neighbours). The text is a list of its characters; each key keeps where
// its escapes start, and a replacement adds the escapes of later keys it
// makes around itself. Escapes of this length never overlap, so nothing else
// changes: a key's turn costs what it replaces, and the whole decoding what
// the text holds.
void ReplaceSingleByteEscapes(std::wstring& text) {
  const auto& replacements = SingleByteReplacements();
  constexpr uint32_t kNone = UINT32_MAX;
  const auto n = static_cast<uint32_t>(text.size());
  std::vector<uint32_t> next(n), previous(n);
  for (uint32_t k = 0; k < n; ++k) {
    next[k] = k + 1 < n ? k + 1 : kNone;
    previous[k] = k > 0 ? k - 1 : kNone;
  }
  // The key whose escape starts at node `at`, or kNoKey.
  const auto key_at = [&](uint32_t at) -> int32_t {
    if (at == kNone || text[at] != L'%') return kNoKey;
    const uint32_t first = next[at];
    const uint32_t second = first == kNone ? kNone : next[first];
    if (second == kNone) return kNoKey;
    const int high = HexValue(text[first]), low = HexValue(text[second]);
    if (high < 0 || low < 0) return kNoKey;
    const int byte = high * 16 + low;
    return replacements[static_cast<size_t>(byte)] == kNoKey ? kNoKey : byte;
  };
  const auto unlink = [&](uint32_t at) {
    if (previous[at] != kNone) next[previous[at]] = next[at];
    if (next[at] != kNone) previous[next[at]] = previous[at];
  };
  std::array<std::vector<uint32_t>, 256> starts;
  size_t found = 0;
  for (size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 1))
    if (const int32_t key = key_at(static_cast<uint32_t>(at)); key != kNoKey) {
      starts[static_cast<size_t>(key)].push_back(static_cast<uint32_t>(at));
      ++found;
    }
  if (found == 0) return;
  uint32_t head = 0;
  std::vector<char> removed(n, 0);
  for (int key = 0; key < 256; ++key) {
    std::vector<uint32_t>& list = starts[static_cast<size_t>(key)];
    if (list.empty()) continue;
    // Escapes the earlier keys made come after the text's own: in text
    // order again (the list's order is the nodes').
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    const int32_t replacement = replacements[static_cast<size_t>(key)];
    // After a removed escape the look resumes one character past the
    // first that follows it, so an escape starting there is passed over.
    uint32_t passed_over = kNone;
    for (const uint32_t at : list) {
      if (removed[at] || at == passed_over || key_at(at) != key) continue;
      const uint32_t first = next[at], second = next[first];
      const uint32_t before = previous[at];
      for (const uint32_t gone : {second, first}) {
        removed[gone] = 1;
        unlink(gone);
      }
      // Where an escape this replacement completes may start: at the new
      // character or up to two before it, or one or two before the gap.
      uint32_t last = at;
      if (replacement == kRemoved) {
        passed_over = next[at];
        removed[at] = 1;
        unlink(at);
        if (at == head) head = passed_over;
        last = before;
      } else {
        text[at] = static_cast<wchar_t>(replacement);
      }
      uint32_t candidate = last;
      for (int k = replacement == kRemoved ? 2 : 3; k > 0 && candidate != kNone; --k, candidate = previous[candidate])
        if (const int32_t made = key_at(candidate); made > key) starts[static_cast<size_t>(made)].push_back(candidate);
    }
    list = std::vector<uint32_t>();
  }
  std::wstring out;
  out.reserve(n);
  for (uint32_t at = head; at != kNone; at = next[at]) out += text[at];
  text = std::move(out);
}

}  // namespace

void DecodePercentEscapes(std::wstring& text) {
  // Longer escapes first, so a UTF-8 sequence becomes one character before
  // its bytes could be taken one by one; within a length, in key order.
  ReplaceLongEscapes(9, text);
  ReplaceLongEscapes(6, text);
  ReplaceSingleByteEscapes(text);
}

bool IsValidDateScale(int32_t code) { return (code >= 1 && code <= 6) || (code >= 8 && code <= 12); }

}  // namespace primavera::plf
