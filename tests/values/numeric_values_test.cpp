/*
 * Checks the value classes for flags, numbers, percentages, money and times of day: how each reads
 * text, shows itself, compares and clones. Most tests build a value from text or a number and look
 * at to_text or the public fields, so they pin down where the classes differ on empty input,
 * rounding and equality. The fixture sets up English texts and holds the display settings, on
 * which the expected strings depend.
 */
#include "values/numeric_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "support/english_texts.h"
#include "values/display_settings.h"
#include "values/number_text.h"

namespace primavera {
namespace {

// The test framework builds a new fixture for each test, so settings_ is constructed before SetUp
// and lives until the test is over. The money test changes the currency symbols within that span.
class NumericValues : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

// The match is exact in case and spacing, so "yes" and " Y" are false, and so is empty text.
TEST_F(NumericValues, FlagIsTrueForExactlyFiveWords) {
  for (const wchar_t* yes : {L"Y", L"1", L"Yes", L"Oui", L"true"}) EXPECT_TRUE(s_bool(yes).value) << yes;
  for (const wchar_t* no : {L"N", L"yes", L"TRUE", L" Y", L"", L"Y "}) EXPECT_FALSE(s_bool(no).value) << no;
  EXPECT_TRUE(s_bool("Y").value);
  // A char pointer converts to bool more readily than to a string class, and a pointer to a
  // literal is never null. Without a constructor for narrow text, "N" would therefore read as
  // true.
  EXPECT_FALSE(s_bool("N").value);
  EXPECT_EQ(s_bool(true).to_text(), L"Yes");
  EXPECT_EQ(s_bool(false).to_text(), L"No");
}

// Empty text is null for s_double and s_int, but a plain zero for s_unsigned_long, s_percent and
// s_cost. Code that tests is_null to find a missing amount will not find one in the latter two.
TEST_F(NumericValues, EmptyTextMakesNullBlankNumbers) {
  const s_double empty_double(L"");
  EXPECT_TRUE(empty_double.is_null);
  EXPECT_TRUE(empty_double.is_blank);
  EXPECT_EQ(empty_double.to_text(), L"");
  EXPECT_EQ(s_double(L"0").to_text(), L"0.00");

  const s_int empty_int(L"");
  EXPECT_TRUE(empty_int.is_null);
  EXPECT_EQ(empty_int.to_text(), L"");
  // Leading spaces are skipped and reading stops at the first character that is no digit.
  EXPECT_EQ(s_int(L" -17 days").to_text(), L"-17");

  EXPECT_EQ(s_unsigned_long(L"").to_text(), L"0");
  EXPECT_EQ(s_unsigned_long(L"4711").as_unsigned_long(), 4711u);

  EXPECT_FALSE(s_percent(L"").is_null);
  EXPECT_EQ(s_percent(L"").to_text(), L"0%");
  EXPECT_EQ(s_cost(L"").to_text(), L"$0.00");
}

TEST_F(NumericValues, DoubleShowsTwoDecimalsInTheClassicForm) {
  EXPECT_EQ(s_double(1234.5).to_text(), L"1234.50");
  EXPECT_EQ(s_double(3).to_text(), L"3.00");
  // Rounding to zero keeps the sign.
  EXPECT_EQ(s_double(-0.004).to_text(), L"-0.00");
  // Conversion to a whole number cuts toward zero, and a value past the 32-bit range stops at its
  // limit instead of wrapping.
  EXPECT_EQ(s_double(-2.7).as_int(), -2);
  EXPECT_EQ(s_double(1e300).as_int(), 2147483647);
}

// Trailing zeros are dropped, unlike in s_double. The tie -12.345 shows -12.34, where rounding
// away from zero would give -12.35.
TEST_F(NumericValues, PercentRoundsToTwoDecimalsInTheFreeForm) {
  const std::pair<double, const wchar_t*> cases[] = {
      {50, L"50%"}, {12.5, L"12.5%"}, {66.666, L"66.67%"}, {33.333, L"33.33%"}, {-12.345, L"-12.34%"}, {0, L"0%"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(s_percent(value).to_text(), text) << value;
  s_percent null_percent(5);
  null_percent.is_null = true;
  EXPECT_EQ(null_percent.to_text(), L"");
}

// A value whose hundredfold is past a double has no fraction to round: it
// shows its own number, never "inf%"; a value that is no finite number
// shows no number.
TEST_F(NumericValues, PercentAtTheEdgeOfADoubleShowsItsNumber) {
  // Each of these overflows when multiplied by 100; even 2e306 would become 2e308, past the
  // largest double of about 1.8e308.
  for (const double edge : {1e308, -1e308, DBL_MAX, -DBL_MAX, 2e306}) {
    const std::wstring text = s_percent(edge).to_text();
    ASSERT_EQ(text.back(), L'%') << edge;
    // Reading the text back must give the very same double, so the digits shown may not lose
    // precision.
    EXPECT_EQ(ParseDouble(text.substr(0, text.size() - 1)), edge) << edge;
  }
  for (const double none : {HUGE_VAL, -HUGE_VAL, double{NAN}}) EXPECT_EQ(s_percent(none).to_text(), L"") << none;
}

// Negative money stands in parentheses without a minus sign, and the sign is taken from the value
// before rounding: -0.004 shows as ($0.00).
TEST_F(NumericValues, MoneyUsesTheCurrencyTextsInUse) {
  EXPECT_EQ(s_cost(1234.5).to_text(), L"$1,234.50");
  EXPECT_EQ(s_cost(-1234.5).to_text(), L"($1,234.50)");
  EXPECT_EQ(s_cost(0).to_text(), L"$0.00");
  EXPECT_EQ(s_cost(-0.004).to_text(), L"($0.00)");
  EXPECT_EQ(s_cost(-1e18).to_text(), L"($1,000,000,000,000,000,000.00)");  // past 2^64 cents

  // The order is decimal separator, group separator, currency sign, as the result shows.
  CostDisplaySymbols() = {L",", L".", L"\u20AC"};
  EXPECT_EQ(s_cost(1234.5).to_text(), L"\u20AC1.234,50");

  s_cost blank(5);
  blank.is_blank = true;
  EXPECT_EQ(blank.to_text(), L"");
  // Blank affects only what is shown. The sum still counts the 5 behind the blank operand, 1.25 +
  // 5 = 6.25, and is not blank itself.
  const s_cost sum = s_cost(1.25) + blank;
  EXPECT_DOUBLE_EQ(sum.value, 6.25);
  EXPECT_FALSE(sum.is_blank);
}

// Equality with a tolerance does not carry over from pair to pair: 10.000 equals 10.008 and that
// equals 10.016, but the first and last are unequal. Such values are unfit as keys that rely on
// equality.
TEST_F(NumericValues, MoneyPercentAndUnitsAreEqualWithinATolerance) {
  // Below 0.009 equal, above it unequal; plain doubles compare exactly.
  EXPECT_TRUE(s_cost(10.001).equals(s_cost(10.0)));
  EXPECT_FALSE(s_cost(10.001).not_equals(s_cost(10.0)));
  // One cent apart must stay unequal, so the tolerance has to remain under 0.01.
  EXPECT_TRUE(s_cost(10.01).not_equals(s_cost(10.0)));
  EXPECT_FALSE(s_cost(10.01).equals(s_cost(10.0)));
  EXPECT_TRUE(s_percent(10.001).equals(s_percent(10.0)));
  EXPECT_TRUE(s_percent(10.01).not_equals(s_percent(10.0)));
  EXPECT_FALSE(s_double(10.001).equals(s_double(10.0)));
  EXPECT_TRUE(s_double(10.001).not_equals(s_double(10.0)));
  EXPECT_TRUE(s_double(std::nan("")).not_equals(s_double(std::nan(""))));
}

// Each class's six comparisons agree with one another for every pair.
template <typename Value, typename Payload>
void ExpectConsistentOrder(Payload a, Payload b) {
  // The built-in operators on the payloads serve as the reference. That suits only classes that
  // compare exactly; one with a tolerance would disagree with == on 10.001 and 10.0.
  const Value x(a), y(b);
  EXPECT_EQ(x.less(y), a < b);
  EXPECT_EQ(x.less_equal(y), a <= b);
  EXPECT_EQ(x.greater(y), a > b);
  EXPECT_EQ(x.greater_equal(y), a >= b);
  EXPECT_EQ(x.equals(y), a == b);
  EXPECT_EQ(x.not_equals(y), a != b);
}

TEST_F(NumericValues, EveryClassAnswersAllSixComparisons) {
  // The pair 0 and 4294967295 fails if the values are compared as signed numbers or by a wrapped
  // difference.
  for (auto [a, b] : {std::pair{1u, 2u}, {2u, 1u}, {3u, 3u}, {0u, 4294967295u}}) {
    ExpectConsistentOrder<s_unsigned_long>(a, b);
    ExpectConsistentOrder<s_hour>(a, b);
  }
  for (auto [a, b] : {std::pair{-1, 2}, {2, -1}, {5, 5}}) ExpectConsistentOrder<s_int>(a, b);
  for (auto [a, b] : {std::pair{false, true}, {true, false}, {true, true}}) ExpectConsistentOrder<s_bool>(a, b);
  for (auto [a, b] : {std::pair{1.5, 2.0}, {2.0, 1.5}, {0.0, 0.0}}) ExpectConsistentOrder<s_double>(a, b);
}

TEST_F(NumericValues, ComparisonsWithAnotherClassAreAllFalse) {
  const s_int whole(1);
  const s_double number(1);
  const s_val* null_value = s_val::get_null_value();
  EXPECT_FALSE(whole.equals(number));
  // Both equals and not_equals are false across classes, so neither can be replaced by the
  // negation of the other.
  EXPECT_FALSE(whole.not_equals(number));
  EXPECT_FALSE(whole.less(*null_value));
  EXPECT_FALSE(null_value->equals(whole));
}

// Minutes count from midnight: "7:5" is 7 * 60 + 5 = 425. Without a digit before the colon the
// whole text reads as 0, so ":30" is not 30 minutes.
TEST_F(NumericValues, TimeOfDayReadsHoursAndMinutes) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"8", 480}, {"7:5", 425}, {"07:05", 425}, {"17:30", 1050}, {":30", 0}, {"", 0}, {"x", 0}, {"0:45", 45},
  };
  for (const auto& [text, minutes] : cases) {
    EXPECT_EQ(s_hour(text).minutes, minutes) << text;
    const std::string narrow(text);
    EXPECT_EQ(s_hour(std::wstring(narrow.begin(), narrow.end())).minutes, minutes) << text;
  }
  // Hours do not wrap at 24, so 6000 minutes show as 100:00. Both parts are padded to two digits.
  const std::pair<uint32_t, const wchar_t*> shown[] = {
      {480, L"08:00"}, {1050, L"17:30"}, {5, L"00:05"}, {6000, L"100:00"}, {425, L"07:05"}};
  for (const auto& [minutes, text] : shown) EXPECT_EQ(s_hour(minutes).to_text(), text);
}

// The null value is one shared object and clone hands back that same pointer, so a clone is not
// always a new object. Other values give a separate copy that carries the blank and null flags
// along.
TEST_F(NumericValues, ClonesAreEqualCopiesAndTheNullValueClonesToItself) {
  s_val* null_value = s_val::get_null_value();
  EXPECT_TRUE(null_value->is_null);
  EXPECT_EQ(null_value->clone(), null_value);
  EXPECT_EQ(s_val::get_null_value(), null_value);

  s_cost cost(12.5);
  cost.is_blank = true;
  cost.is_null = true;
  value_ptr copy(cost.clone());
  // The static_cast below checks nothing at run time, so the kind has to be asserted first.
  ASSERT_TRUE(copy->is_cost());
  const auto& cloned = static_cast<const s_cost&>(*copy);
  EXPECT_EQ(cloned.value, 12.5);
  EXPECT_TRUE(cloned.is_blank);
  EXPECT_TRUE(cloned.is_null);

  value_ptr hour(s_hour(425).clone());
  EXPECT_EQ(hour->to_text(), L"07:05");
}

TEST_F(NumericValues, EachKindTestNamesExactlyOneClass) {
  const s_double number;
  const s_int whole;
  const s_percent percent;
  const s_cost cost;
  EXPECT_TRUE(number.is_double());
  EXPECT_FALSE(percent.is_double());
  EXPECT_FALSE(cost.is_double());
  EXPECT_TRUE(whole.is_int());
  EXPECT_TRUE(percent.is_percent());
  EXPECT_TRUE(cost.is_cost());
  EXPECT_FALSE(number.is_cost());
  // An accessor of another class gives zero rather than converting, so a caller must know the kind
  // before reading.
  EXPECT_EQ(s_int(7).as_double(), 0.0);  // callers read the accessor of the class
  EXPECT_EQ(s_cost(7).as_int(), 0);
}

}  // namespace
}  // namespace primavera
