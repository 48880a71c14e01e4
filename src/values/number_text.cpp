#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "values/display_settings.h"

namespace primavera {

namespace {

constexpr bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Collects the characters of a number in the narrow form std::from_chars
// reads, on the stack unless the number is absurdly long.
class NumberBuffer {
 public:
  void Push(char c) {
    if (size_ < sizeof stack_) stack_[size_] = c;
    else {
      if (heap_.empty()) heap_.assign(stack_, sizeof stack_);
      heap_.push_back(c);
    }
    ++size_;
  }
  const char* begin() const { return heap_.empty() ? stack_ : heap_.data(); }
  const char* end() const { return begin() + size_; }

 private:
  char stack_[64];
  size_t size_ = 0;
  std::string heap_;
};

// Plain digits with an optional "-" and at most one decimal point, as
// exports write numbers: read straight from the text. False for anything
// else, which the full reader takes.
bool ReadPlainNumber(std::string_view text, char separator, double& value) {
  size_t i = text.size() && text[0] == '-' ? 1 : 0;
  if (i == text.size() || !IsDigit(static_cast<unsigned char>(text[i]))) return false;
  int64_t whole = 0;
  const size_t first = i;
  for (; i < text.size() && IsDigit(static_cast<unsigned char>(text[i])); ++i)
    if (i - first < 15) whole = whole * 10 + (text[i] - '0');
  if (i == text.size() && i - first <= 15) {  // exact in a double
    value = text[0] == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
  }
  if (separator != '.' || (i < text.size() && text[i] != '.')) return false;
  if (i < text.size() && i - first <= 15) {
    // Up to 15 digits in all: the digits and the power of ten are exact in
    // a double, so the one rounding of the division gives what the full
    // reader gives.
    const size_t point = i;
    int64_t digits = whole;
    for (++i; i < text.size() && i - first <= 15; ++i) {
      if (!IsDigit(static_cast<unsigned char>(text[i]))) return false;
      digits = digits * 10 + (text[i] - '0');
    }
    if (i == text.size()) {
      static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
      const double magnitude = static_cast<double>(digits) / kPowers[i - point - 1];
      value = text[0] == '-' ? -magnitude : magnitude;
      return true;
    }
    --i;  // the rest from the last digit read, by the full reader
  }
  for (++i; i < text.size(); ++i)
    if (!IsDigit(static_cast<unsigned char>(text[i]))) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

template <typename Char>
double ParseNumber(std::basic_string_view<Char> text, char32_t separator) {
  if constexpr (sizeof(Char) == 1) {
    if (double value; ReadPlainNumber(text, static_cast<char>(separator), value)) return value;
  }
  size_t i = 0;
  auto skip_spaces = [&] {
    while (i < text.size() && text[i] == Char(' ')) ++i;
  };
  auto at = [&](size_t k) -> char32_t { return k < text.size() ? static_cast<char32_t>(text[k]) : 0; };

  NumberBuffer number;
  skip_spaces();
  bool negative = false;
  if (at(i) == U'-' || at(i) == U'+') {
    negative = at(i) == U'-';
    ++i;
    skip_spaces();
  }
  if (negative) number.Push('-');

  bool seen_digit = false;
  while (IsDigit(at(i))) {
    seen_digit = true;
    number.Push(static_cast<char>(at(i++)));
    skip_spaces();
  }
  if (at(i) == separator) {
    ++i;
    skip_spaces();
    number.Push('.');
    while (IsDigit(at(i))) {
      seen_digit = true;
      number.Push(static_cast<char>(at(i++)));
      skip_spaces();
    }
  }
  if (!seen_digit) return 0.0;

  if (at(i) == U'e' || at(i) == U'E') {
    size_t k = i + 1;
    while (at(k) == U' ') ++k;
    bool exponent_negative = false;
    if (at(k) == U'-' || at(k) == U'+') {
      exponent_negative = at(k) == U'-';
      ++k;
      while (at(k) == U' ') ++k;
    }
    if (IsDigit(at(k))) {
      number.Push('e');
      if (exponent_negative) number.Push('-');
      while (IsDigit(at(k))) {
        number.Push(static_cast<char>(at(k++)));
        while (at(k) == U' ') ++k;
      }
    }
  }

  double value = 0.0;
  const auto result = std::from_chars(number.begin(), number.end(), value, std::chars_format::general);
  // Past the range of a double no number of the file is meant: an infinity
  // would turn every sum and ratio it enters into one, or into NaN.
  if (result.ec != std::errc() || !std::isfinite(value)) value = 0.0;
  return value;
}

template <typename Char>
bool IsCSpace(Char c) {
  return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

// Sign and digits after leading white space; the magnitude saturates.
template <typename Char>
int64_t ParseWhole(std::basic_string_view<Char> text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == Char('-') || text[i] == Char('+'))) negative = text[i++] == Char('-');
  int64_t value = 0;
  for (; i < text.size() && text[i] >= Char('0') && text[i] <= Char('9'); ++i) {
    value = value * 10 + (text[i] - Char('0'));
    if (value > (int64_t{1} << 33)) value = int64_t{1} << 33;
  }
  return negative ? -value : value;
}

int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

uint32_t ClampToUint32(int64_t v) {
  constexpr int64_t kMax = std::numeric_limits<uint32_t>::max();
  if (v > kMax || v < -kMax) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(v);  // a negative number wraps, as strtoul does
}

std::wstring Widen(const char* begin, const char* end) { return std::wstring(begin, end); }

std::wstring CutAfterPoint(std::wstring text, size_t decimals) {
  const size_t point = text.find(L'.');
  if (point != std::wstring::npos && point + 1 + decimals < text.size()) text.resize(point + 1 + decimals);
  return text;
}

}  // namespace

double ParseDouble(std::wstring_view text) { return ParseNumber(text, XerDecimalComma() == 1 ? U',' : U'.'); }
double ParseDoubleNarrow(std::string_view text) { return ParseNumber(text, XerDecimalComma() == 1 ? U',' : U'.'); }
double ParseDoubleWithPoint(std::wstring_view text) { return ParseNumber(text, U'.'); }

int32_t ParseLong(std::wstring_view text) { return ClampToInt32(ParseWhole(text)); }
int32_t ParseLongNarrow(std::string_view text) { return ClampToInt32(ParseWhole(text)); }
uint32_t ParseUnsignedLong(std::wstring_view text) { return ClampToUint32(ParseWhole(text)); }
uint32_t ParseUnsignedLongNarrow(std::string_view text) { return ClampToUint32(ParseWhole(text)); }

std::wstring FormatFixed(double x, int decimals) {
  char buffer[400];  // enough for DBL_MAX in fixed notation
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  return Widen(buffer, result.ptr);
}

std::wstring FormatFreeNumber(double x) {
  std::wstring text = FormatFixed(x, 6);
  if (x - std::trunc(x) != 0) {
    while (!text.empty() && text.back() == L'0') text.pop_back();
  } else if (const size_t point = text.find(L'.'); point != std::wstring::npos) {
    text.resize(point);
  }
  return text;
}

std::wstring FormatMoneyDigits(double amount, const std::wstring& decimal_symbol, const std::wstring& group_symbol) {
  const double cents = amount * 100.0 + 0.5;
  std::wstring digits;
  if (!(cents >= 1.0)) {
    digits = L"0";  // also NaN and amounts below half a cent
  } else if (cents < 18446744073709551616.0) {
    digits = std::to_wstring(static_cast<uint64_t>(cents));
  } else {
    digits = FormatFixed(std::trunc(cents), 0);  // beyond 64 bits; infinity stays "inf"
    if (!IsDigit(digits.front())) return digits;
  }
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), L'0');

  std::wstring text;
  const size_t whole = digits.size() - 2;
  for (size_t k = 0; k < whole; ++k) {
    if (k > 0 && (whole - k) % 3 == 0) text += group_symbol;
    text += digits[k];
  }
  text += decimal_symbol;
  text.append(digits, whole, 2);
  return text;
}

std::wstring FormatRoundedWhole(double x) {
  double r = std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
  if (r == 0) r = 0.0;  // no "-0"
  return FormatFixed(r, 0);
}

std::wstring FormatCutOneDecimal(double x) { return CutAfterPoint(FormatFixed(x >= 0 ? x + 0.05 : x - 0.05, 6), 1); }
std::wstring FormatCutTwoDecimals(double x) { return CutAfterPoint(FormatFixed(x >= 0 ? x + 0.005 : x - 0.005, 6), 2); }

int32_t TruncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

}  // namespace primavera
