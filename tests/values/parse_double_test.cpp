/*
 * Checks the functions that turn text into numbers and numbers into text. Tables of fixed cases
 * cover the decimal separator, the ends of the numeric ranges and the rounding of each form. A
 * long random test then holds ParseDoubleNarrow to the exact bits of ParseDouble. Parsing depends
 * on the shared XerDecimalComma setting, so the tests that parse doubles keep a
 * ScopedDisplaySettings alive while they run.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "values/display_settings.h"

namespace primavera {
namespace {

struct ParseCase {
  const wchar_t* text;
  int decimal_comma;
  double expected;
};

// Spaces between digits are skipped, so "1 234,5" reads as 1234.5 when the comma is the separator.
// Any other character that does not fit ends the number and what came before it counts: "12,5"
// gives 12 under a decimal point. Text without a leading number gives 0, so the result alone
// cannot tell a bad field from a zero.
TEST(ParseDouble, ReadsTheLeadingNumberOfFileText) {
  const ParseCase cases[] = {
      {L"", 0, 0},
      {L"-", 0, 0},
      {L"abc", 0, 0},
      {L"-0.25", 0, -0.25},
      {L"+3.5", 0, 3.5},
      {L"1 234,5", 1, 1234.5},
      {L"1 234.5", 0, 1234.5},
      {L"12,5", 0, 12},      // a comma is no separator unless the file says so
      {L"12.5", 1, 12},      // and a point is none when it does
      {L"12.5.0", 0, 12.5},  // the number ends at the second separator
      {L"1.5e3", 0, 1500},
      {L"2,5E-2", 1, 0.025},
      {L"7e", 0, 7},         // an exponent without digits is not part of the number
      {L"8x9", 0, 8},
      {L".5", 0, 0.5},
      {L"5.", 0, 5},
      {L"123456789012345", 0, 123456789012345.0},
      {L"1234567890123456.5", 0, 1234567890123456.5},
      {L"1234567890123456,25", 1, 1234567890123456.25},
      {L"\t5", 0, 0},        // only spaces are ignored
  };
  for (const auto& c : cases) {
    // Declared inside the loop and ahead of the change to XerDecimalComma, so each case has its
    // own settings object around its change.
    ScopedDisplaySettings settings;
    XerDecimalComma() = c.decimal_comma;
    EXPECT_DOUBLE_EQ(ParseDouble(c.text), c.expected) << "text [" << c.text << "] comma " << c.decimal_comma;
    const std::wstring wide(c.text);
    // Copying character by character is a valid narrowing only because the texts are plain ASCII.
    const std::string narrow(wide.begin(), wide.end());
    EXPECT_DOUBLE_EQ(ParseDoubleNarrow(narrow), c.expected) << "narrow [" << narrow << "]";
  }
}

// Too large and too small both read as 0, never as infinity, so a sum over parsed values stays
// clear of infinities from this source. The limit is the range and not the length: 1e308 is kept
// and 1e309 is not.
TEST(ParseDouble, NumbersPastTheRangeOfADoubleAreNoNumber) {
  ScopedDisplaySettings settings;
  const std::pair<std::wstring, double> cases[] = {
      {L"1e999", 0.0},
      {L"-1e999", 0.0},
      {L"1e309", 0.0},
      {L"1e-999", 0.0},
      {std::wstring(400, L'9'), 0.0},
      {L"0." + std::wstring(400, L'0') + L"1", 0.0},
      // The edge itself is still a number.
      {L"1e308", 1e308},
      {L"-1.7976931348623157e308", -1.7976931348623157e308},
  };
  for (const auto& [text, expected] : cases) {
    // Only the first 30 characters go into the message, since some of the texts run to 400 digits
    // and more.
    EXPECT_EQ(ParseDouble(text), expected) << std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), 30));
    EXPECT_TRUE(std::isfinite(ParseDoubleNarrow(std::string(text.begin(), text.end()))));
  }
}

TEST(ParseLong, ReadsLikeTheCLibraryAndClampsTo32Bits) {
  EXPECT_EQ(ParseLong(L"  -42abc"), -42);
  EXPECT_EQ(ParseLong(L"+7"), 7);
  EXPECT_EQ(ParseLong(L"x1"), 0);
  EXPECT_EQ(ParseLong(L"99999999999999999999"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(ParseLong(L"-99999999999999999999"), -2147483647 - 1);
  EXPECT_EQ(ParseUnsignedLong(L"4294967295"), 4294967295u);
  EXPECT_EQ(ParseUnsignedLong(L"4294967296"), 4294967295u);
  // Same result as the line above for another reason: a minus sign wraps the value round modulo
  // 2^32, whereas 4294967296 is clamped.
  EXPECT_EQ(ParseUnsignedLongNarrow("-1"), 4294967295u);
}

struct FormatCase {
  double x;
  const wchar_t* free_form;
  const wchar_t* whole;
  const wchar_t* one_decimal;
  const wchar_t* two_decimals;
};

// Ties go away from zero in the whole form: 0.5 gives 1 and -0.5 gives -1. A negative value that
// rounds to zero loses its sign there, so -0.3 shows as 0. The one-decimal form rounds as well:
// 2.25 becomes 2.3.
TEST(NumberFormatting, FreeRoundedAndCutForms) {
  const FormatCase cases[] = {
      {12.5, L"12.5", L"13", L"12.5", L"12.50"},
      {50, L"50", L"50", L"50.0", L"50.00"},
      {1.5, L"1.5", L"2", L"1.5", L"1.50"},
      {0.5, L"0.5", L"1", L"0.5", L"0.50"},
      {-0.5, L"-0.5", L"-1", L"-0.5", L"-0.50"},
      {-0.3, L"-0.3", L"0", L"-0.3", L"-0.30"},
      {2.25, L"2.25", L"2", L"2.3", L"2.25"},
      {1.0 / 3, L"0.333333", L"0", L"0.3", L"0.33"},
      {1e20, L"100000000000000000000", L"100000000000000000000", L"100000000000000000000.0",
       L"100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFreeNumber(c.x), c.free_form) << c.x;
    EXPECT_EQ(FormatRoundedWhole(c.x), c.whole) << c.x;
    EXPECT_EQ(FormatCutOneDecimal(c.x), c.one_decimal) << c.x;
    EXPECT_EQ(FormatCutTwoDecimals(c.x), c.two_decimals) << c.x;
  }
}

// The second argument is the decimal separator and the third the group separator; swapping them
// still gives text that looks like an amount. The digits carry no currency sign.
TEST(NumberFormatting, MoneyDigitsGroupAndKeepTwoDecimals) {
  EXPECT_EQ(FormatMoneyDigits(0, L".", L","), L"0.00");
  EXPECT_EQ(FormatMoneyDigits(0.05, L".", L","), L"0.05");
  EXPECT_EQ(FormatMoneyDigits(1234567.891, L".", L","), L"1,234,567.89");
  EXPECT_EQ(FormatMoneyDigits(1234567.891, L",", L"."), L"1.234.567,89");
  EXPECT_EQ(FormatMoneyDigits(123456, L".", L"'"), L"123'456.00");
  // Amounts beyond 2^64 cents keep their digits instead of wrapping.
  EXPECT_EQ(FormatMoneyDigits(1e18, L".", L","), L"1,000,000,000,000,000,000.00");
  // Not-a-number shows as a zero amount, so it cannot be told from a real zero in the output.
  EXPECT_EQ(FormatMoneyDigits(std::nan(""), L".", L","), L"0.00");
}

// File text is read by a shortcut when it is plain digits; whatever the
// text, the narrow reader gives the bits the wide one does.
TEST(ParseDouble, NarrowTextReadsAsItsWideForm) {
  ScopedDisplaySettings settings;
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(13);
  // Zeros and nines appear four times each among the 22 characters, which makes leading zeros and
  // long runs of nines more frequent.
  const std::string alphabet = "0123456789000999.-+ e,";
  // Many of these sit on either side of 15 digits, where a double stops holding every decimal
  // exactly. The last, 9007199254740993, is 2^53 + 1 and has no exact double, so both readers must
  // round it the same way.
  const std::string fixed[] = {"0",       "-0",  "5.",
                               "007",     "123456789012345",        "1234567890123456",
                               "99999999999999999999",               "-12.50",
                               "0.1",     "3.14159265358979323846", "1e400",
                               "-1e-400", "1" + std::string(400, '0'),
                               "-0.0",    "123456789012345.",       "12345678901234.5",
                               "0.000000000000001",                  "0.0000000000000001",
                               "123456789012345.6",                  "9007199254740993.0"};
  // The generator is not reseeded between the two passes, so each separator setting meets
  // different random texts.
  for (int decimal_comma = 0; decimal_comma < 2; ++decimal_comma) {
    XerDecimalComma() = decimal_comma;
    auto check = [](const std::string& text) {
      const std::wstring wide(text.begin(), text.end());
      // Comparing bits is stricter than ==, which would accept 0.0 for -0.0.
      ASSERT_EQ(std::bit_cast<uint64_t>(ParseDoubleNarrow(text)), std::bit_cast<uint64_t>(ParseDouble(wide))) << text;
    };
    // A failed ASSERT inside the lambda leaves only the lambda. The wrapper is what stops the test
    // at the first bad text instead of reporting thousands.
    for (const std::string& text : fixed) ASSERT_NO_FATAL_FAILURE(check(text));
    for (int k = 0; k < 20000; ++k) {
      // Lengths run from 0 to 19, so empty text is among them.
      std::string text(random() % 20, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      ASSERT_NO_FATAL_FAILURE(check(text));
    }
    // Plain decimals, as exports write them, about the 15 digits the
    // shortcut reads exactly.
    for (int k = 0; k < 20000; ++k) {
      std::string text = random() % 4 == 0 ? "-" : "";
      // One to 17 whole digits and 0 to 18 decimals, so the total falls on both sides of 15 and a
      // text may end in its point.
      const size_t whole = 1 + random() % 17, fraction = random() % 19;
      for (size_t d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
      text += '.';
      for (size_t d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
      ASSERT_NO_FATAL_FAILURE(check(text));
    }
  }
}

// A plain cast of a double outside the int range is undefined in C++, so the limits have to be
// tested before casting. Not-a-number fails every ordered comparison and needs its own answer,
// here 0.
TEST(NumberFormatting, TruncationToInt32IsDefinedForEveryDouble) {
  EXPECT_EQ(TruncateToInt32(-2.9), -2);
  EXPECT_EQ(TruncateToInt32(1e12), 2147483647);
  EXPECT_EQ(TruncateToInt32(-1e12), -2147483647 - 1);
  EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
  EXPECT_EQ(TruncateToInt32(std::numeric_limits<double>::infinity()), 2147483647);
}

}  // namespace
}  // namespace primavera
