/*
 * Builds the simple number-like field values from text and turns them back into display text. Most
 * text constructors hand the text to shared number parsers; flags are matched against a fixed word
 * list, and times are split at the colon first. The payload then sits in one public field, which
 * the comparisons read directly. Where a class keeps a blank flag, its `to_text` tests that flag
 * first and shows nothing. Flags and money fetch their words and symbols at the moment of display,
 * so none are stored with the value.
 */
#include "values/numeric_values.h"

#include <algorithm>
#include <cmath>

#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/translator.h"

namespace primavera {

namespace {

constexpr int32_t kTextYes = 1419;
constexpr int32_t kTextNo = 1046;

template <typename Char>
bool IsTrueWord(std::basic_string_view<Char> text) {
  static constexpr const char* kWords[] = {"Y", "1", "Yes", "Oui", "true"};
  for (const char* word : kWords) {
    const std::string_view w(word);
    if (w.size() == text.size() && std::equal(w.begin(), w.end(), text.begin(),
                                              [](char a, Char b) { return Char(a) == b; }))
      return true;
  }
  return false;
}

// "h", "h:m" or ":m" (which reads as midnight).
template <typename Char>
uint32_t ParseTimeOfDay(std::basic_string_view<Char> text) {
  auto number = [](std::basic_string_view<Char> part) -> uint32_t {
    if constexpr (sizeof(Char) == 1) return ParseUnsignedLongNarrow(part);
    else return ParseUnsignedLong(part);
  };
  const size_t colon = text.find(Char(':'));
  if (colon == text.npos) return 60u * number(text);
  if (colon == 0) return 0;
  // "8:30" gives 60 * 8 + 30 = 510. The minute part is not held below 60, so "1:75" gives 135,
  // which shows as 02:15.
  return 60u * number(text.substr(0, colon)) + number(text.substr(colon + 1));
}

std::wstring TwoDigits(uint32_t n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }

}  // namespace

// A gap of exactly 0.009, or a NaN on either side, makes both tests false, so neither is the exact
// negation of the other.
bool NearlyEqual(double a, double b) { return std::fabs(a - b) < 0.009; }
bool ClearlyDifferent(double a, double b) { return std::fabs(a - b) > 0.009; }

s_double::s_double(std::wstring_view text) : is_blank(text.empty()), value(ParseDouble(text)) {
  is_null = text.empty();
}

int32_t s_double::as_int() const { return TruncateToInt32(value); }

std::wstring s_double::to_text() const { return is_blank ? std::wstring() : FormatFixed(value, 2); }

s_int::s_int(std::wstring_view text) : is_blank(text.empty()), value(ParseLong(text)) { is_null = text.empty(); }

std::wstring s_int::to_text() const { return is_blank ? std::wstring() : std::to_wstring(value); }

int32_t s_long::as_int() const {
  // Clamped while still 64 bits wide: 3000000000 becomes 2147483647, where a bare cast would turn
  // it negative.
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

s_unsigned_long::s_unsigned_long(std::wstring_view text) : value(static_cast<uint32_t>(ParseLong(text))) {}

s_bool::s_bool(std::wstring_view text) : value(IsTrueWord(text)) {}
s_bool::s_bool(std::string_view text) : value(IsTrueWord(text)) {}

std::wstring s_bool::to_text() const { return GetText(value ? kTextYes : kTextNo); }

s_percent::s_percent(std::wstring_view text) : value(ParseDouble(text)) {}

int32_t s_percent::as_int() const { return TruncateToInt32(value); }

std::wstring s_percent::to_text() const {
  // A value that is no finite number shows no number at all.
  if (is_null || !std::isfinite(value)) return std::wstring();
  // Half up for positive values; negative values are cut toward zero. A value
  // whose hundredfold is past a double has no fraction to round.
  double whole = 0;
  // 12.375 gives 1237.5, whose fraction 0.5 lifts 1237 to 1238 and so the result to 12.38; -12.375
  // has the fraction -0.5 and becomes -12.37.
  const double fraction = std::modf(value * 100.0, &whole);
  const double rounded = std::isfinite(whole) ? (fraction >= 0.5 ? whole + 1 : whole) / 100.0 : value;
  return FormatFreeNumber(rounded) + L"%";
}

s_cost::s_cost(std::wstring_view text) : value(ParseDouble(text)) {}

std::wstring s_cost::to_text() const {
  if (is_blank) return std::wstring();
  const CurrencyTexts& texts = CostDisplaySymbols();
  const std::wstring digits =
      FormatMoneyDigits(std::fabs(value), texts.decimal_symbol, texts.digit_group_symbol);
  if (value < 0) return L"(" + texts.currency_symbol + digits + L")";
  return texts.currency_symbol + digits;
}

s_hour::s_hour(std::wstring_view text) : minutes(ParseTimeOfDay(text)) {}
s_hour::s_hour(std::string_view text) : minutes(ParseTimeOfDay(text)) {}

// Hours are not wrapped at a day: 1500 minutes show as 25:00.
std::wstring s_hour::to_text() const { return TwoDigits(minutes / 60) + L":" + TwoDigits(minutes % 60); }

}  // namespace primavera
