/*
 * Turns the UTF-8 text of P6 XML value elements into numbers, ids, flags and dates. ContentOf
 * supplies a view into the node, and the readers parse such views without shared state, so they
 * can be called in any order. Numbers and ids are read from the front, and whatever follows them
 * is ignored. Out-of-range values part ways: an integer saturates, while an id becomes 0.
 */
#include "import/p6xml/p6xml_values.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/utf8.h"
#include "values/date_value.h"

namespace primavera::document::p6xml {

namespace {

// Written out instead of using isspace, which depends on the locale and is undefined for negative
// char values such as UTF-8 bytes above 0x7F.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimStart(std::string_view text) {
  size_t k = 0;
  while (k < text.size() && IsBlank(text[k])) ++k;
  return text.substr(k);
}

std::string_view Trim(std::string_view text) {
  text = TrimStart(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `max_digits` digits at `k`; false when there is none.
bool ReadDigits(std::string_view text, size_t& k, int max_digits, int& value) {
  const size_t start = k;
  value = 0;
  // Stopping at the limit leaves k on the next digit, so in "20245-01-01" the year takes 2024 and
  // the dash expected next is not found.
  while (k < text.size() && IsDigit(text[k]) && static_cast<int>(k - start) < max_digits)
    value = value * 10 + (text[k++] - '0');
  return k > start;
}

bool Expect(std::string_view text, size_t& k, char c) {
  if (k >= text.size() || text[k] != c) return false;
  ++k;
  return true;
}

}  // namespace

ElementText ContentOf(const xmlNode* element) {
  if (!element || !element->children) return {};
  const xmlNode* first = element->children;
  // A first child of another kind still counts as content, but with empty bytes. Only an element
  // with no child at all reports has_content as false.
  if ((first->type != XML_TEXT_NODE && first->type != XML_CDATA_SECTION_NODE) || !first->content)
    return {{}, true};
  const char* text = reinterpret_cast<const char*>(first->content);
  return {std::string_view(text, std::strlen(text)), true};
}

std::string GetElementText(const xmlNode* element) { return std::string(ContentOf(element).bytes); }

std::wstring GetElementWideText(const xmlNode* element) { return platform::Utf8ToWide(ContentOf(element).bytes); }

double ReadNumber(std::string_view text) {
  text = TrimStart(text);
  // std::from_chars accepts a minus sign but not a plus, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // Beyond the range of a double, "nan" or "inf": not a number of the file,
  // which would poison every sum and ratio it enters, so no number.
  return error == std::errc() && std::isfinite(value) ? value : 0;
}

double ReadFractionAsPercent(std::string_view text) {
  const double percent = ReadNumber(text) * 100;
  return std::isfinite(percent) ? percent : 0;
}

int32_t ReadInteger(std::string_view text) {
  text = TrimStart(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c - '0');
    // The limit is one past the largest int32_t so that "-2147483648" is read exactly. Stopping
    // there also keeps a long row of digits from overflowing int64_t before the clamping below.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

uint32_t ReadId(std::string_view text) {
  text = TrimStart(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  uint64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) break;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Tested after each digit, so the 64-bit value never wraps round to a small id.
    if (value > std::numeric_limits<uint32_t>::max()) return 0;
  }
  return static_cast<uint32_t>(value);
}

uint32_t StoredPeriodId(std::string_view text) {
  // Widened before multiplying: 429496729 gives 4294967290, which fits, and 429496730 gives 0.
  const uint64_t stored = uint64_t{ReadId(text)} * 10;
  return stored > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(stored);
}

bool ReadFlag(std::string_view text) {
  text = Trim(text);
  if (text == "1") return true;
  if (text.size() != 4) return false;
  constexpr std::string_view kTrue = "true";
  // Setting bit 0x20 turns an ASCII capital into its small letter; the size test above keeps the
  // index in range.
  for (size_t k = 0; k < 4; ++k)
    if ((text[k] | 0x20) != kTrue[k]) return false;
  return true;
}

std::optional<int64_t> ReadDateTime(std::string_view text) {
  text = Trim(text);
  if (text.size() == 2 && !IsDigit(text[0])) {
    // A relative code; any other two letters are no date.
    for (const std::string_view code : {"CD", "JC", "CW", "SC", "CM", "MC"})
      if (text == code) return s_date(std::wstring_view(platform::Utf8ToWide(text)), s_date::kIsoForm).seconds;
    return std::nullopt;
  }
  size_t k = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (!ReadDigits(text, k, 4, year) || !Expect(text, k, '-') || !ReadDigits(text, k, 2, month) ||
      !Expect(text, k, '-') || !ReadDigits(text, k, 2, day))
    return std::nullopt;
  // Nothing after the minutes is looked at, so "2024-03-05T08:30:59" gives 08:30.
  if (k < text.size()) {
    if (text[k] != 'T' && text[k] != ' ') return std::nullopt;
    ++k;
    if (!ReadDigits(text, k, 2, hour) || !Expect(text, k, ':') || !ReadDigits(text, k, 2, minute))
      return std::nullopt;
  }
  // The month is tested first, so GetDaysInMonth only sees 1 to 12. Hour 24 passes only as 24:00.
  if (month < 1 || month > 12 || day < 1 || day > GetDaysInMonth(year, month) || hour > 24 || minute > 59 ||
      (hour == 24 && minute != 0))
    return std::nullopt;
  return s_date(year, month, day, hour, minute).seconds;
}

}  // namespace primavera::document::p6xml
