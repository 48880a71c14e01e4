#include "plf/plf_text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_set>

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

// Replaces every occurrence, the search resuming one past each replacement's
// start (a replacement is at most one character). The text is built anew in
// one pass: replacing in place would move the rest of the text at each
// occurrence, quadratic in a long title of escapes.
void ReplaceEscape(const std::wstring& key, const std::wstring& replacement, std::wstring& text) {
  size_t at = text.find(key);
  if (at == std::wstring::npos) return;
  std::wstring out;
  out.reserve(text.size());
  size_t from = 0;
  while (at != std::wstring::npos) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + key.size();
    // One past the replacement's start: after it, or one character into
    // the rest when it is empty.
    const size_t resume = replacement.empty() ? from + 1 : from;
    at = resume < text.size() ? text.find(key, resume) : std::wstring::npos;
  }
  out.append(text, from, std::wstring::npos);
  text = std::move(out);
}

// The table's keys of that length that the text holds.
std::unordered_set<const std::wstring*> KeysHeld(const std::wstring& text, size_t length) {
  std::unordered_set<const std::wstring*> held;
  const EscapeTable& table = Escapes();
  const std::wstring_view view(text);
  for (size_t at = view.find(L'%'); at != std::wstring_view::npos && at + length <= view.size();
       at = view.find(L'%', at + 1)) {
    const auto it = table.find(view.substr(at, length));
    if (it != table.end()) held.insert(&it->first);
  }
  return held;
}

// A replacement that can complete an escape of a later key: a percent sign,
// a hexadecimal digit, or nothing (which joins its neighbours).
bool MayMakeEscapes(const std::wstring& replacement) {
  if (replacement.empty()) return true;
  const wchar_t c = replacement.front();
  return c == L'%' || (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
}

}  // namespace

void DecodePercentEscapes(std::wstring& text) {
  // Longer escapes first, so a UTF-8 sequence becomes one character before
  // its bytes could be taken one by one; within a length, in key order. Each
  // key the text holds costs one look through it, whatever the number of
  // its escapes; keys it does not hold cost nothing.
  for (const size_t length : {size_t{9}, size_t{6}, size_t{3}}) {
    std::unordered_set<const std::wstring*> held = KeysHeld(text, length);
    for (const auto& [key, replacement] : Escapes()) {
      if (key.size() != length || !held.count(&key)) continue;
      ReplaceEscape(key, replacement, text);
      if (MayMakeEscapes(replacement)) held = KeysHeld(text, length);
    }
  }
}

bool IsValidDateScale(int32_t code) { return (code >= 1 && code <= 6) || (code >= 8 && code <= 12); }

}  // namespace primavera::plf
