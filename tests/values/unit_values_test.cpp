/*
 * Checks how stored hours, quantities, rates, prices and durations become display text, and how
 * display numbers become stored hours again. Values are held in hours; the display settings pick
 * the unit of time and a decimals code, and the calendar factors (8 hours a day, 40 a week, 172 a
 * month by default) do the conversion. The settings are shared state that the cases change between
 * expectations, so one object can print differently from one line to the next. Order within a case
 * therefore matters: each expectation depends on the assignments above it.
 */
#include "values/unit_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/english_texts.h"
#include "values/display_settings.h"

namespace primavera {
namespace {

// Unit of time day, one decimal code 1 (none), labels off, default factors
// and currency texts, unless a case says otherwise.
class UnitValues : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  DisplaySettings& in_use() { return SettingsInUse(); }
  // GoogleTest builds a new fixture for each case, so this member is constructed before each body
  // and destroyed after it. Cases rely on that and leave changed settings behind.
  ScopedDisplaySettings settings_;
};

TEST_F(UnitValues, WorkIsShownInTheUnitOfTimeInUse) {
  EXPECT_EQ(s_unit(16, Work).to_text(), L"2");
  EXPECT_EQ(s_unit(4, Work).to_text(), L"1");  // half a day rounds away from zero
  EXPECT_EQ(s_unit(-4, Work).to_text(), L"-1");
  in_use().unit_ShowDurationLabel = true;
  EXPECT_EQ(s_unit(16, Work).to_text(), L"2d");
  in_use().unit_ShowDurationLabel = false;

  // The code is one more than the number of decimals: 2 gives one place, 3 gives two. 12 hours / 8
  // = 1.5 days.
  in_use().unit_Decimals = 2;
  EXPECT_EQ(s_unit(12, Work).to_text(), L"1.5");
  in_use().unit_Decimals = 3;
  EXPECT_EQ(s_unit(12, Work).to_text(), L"1.50");

  // Free: converted to the unit like the rounded forms (work is held in
  // hours), unrounded, and the letter always follows.
  in_use().unit_Decimals = 0;
  EXPECT_EQ(s_unit(20, Work).to_text(), L"2.5d");
  EXPECT_EQ(s_unit(20, Work).to_number_text(), L"2.5");
  EXPECT_EQ(s_unit(7, Work).to_text(), L"0.875d");
  s_unit t_per_day(2.5, Quantity);
  t_per_day.set_unit_label(L"t");
  EXPECT_EQ(t_per_day.to_text(), L"2.5d");  // a quantity is not converted

  in_use().unit_Decimals = 1;
  in_use().unit_UnitOfTime = 0;
  EXPECT_EQ(s_unit(12, Work).to_text(), L"12");
  in_use().unit_UnitOfTime = 7;  // no such unit: no number
  EXPECT_EQ(s_unit(12, Work).to_text(), L"");
  // An unknown decimals code blanks the text just as an unknown unit does, even though the unit is
  // valid again by the next line.
  in_use().unit_Decimals = 9;
  in_use().unit_UnitOfTime = 1;
  EXPECT_EQ(s_unit(12, Work).to_text(), L"");
}

TEST_F(UnitValues, WorkConvertsWithTheRecordsCalendar) {
  s_unit work(15, Work);
  // The record's own factors replace the defaults: 15 / 7.5 = 2 days, and below 15 / 37.5 = 0.40
  // weeks. With the default 8 hours the first would be 1.875.
  work.set_calendar_factors({7.5, 37.5, 160, 1800});
  EXPECT_TRUE(work.calendar_factors_set);
  EXPECT_EQ(work.to_text(), L"2");
  in_use().unit_UnitOfTime = 2;
  in_use().unit_Decimals = 3;
  EXPECT_EQ(work.to_text(), L"0.40");

  const s_unit copy = work;  // the shared factors travel with copies
  EXPECT_EQ(copy.factors().hours_per_week, 37.5);
  s_unit zero_hours(8, Work);
  zero_hours.set_calendar_factors({0, 0, 0, 0});
  in_use().unit_UnitOfTime = 1;
  EXPECT_EQ(zero_hours.to_text(), L"");  // a calendar without hours shows no number
}

TEST_F(UnitValues, QuantitiesAreNeverConverted) {
  in_use().unit_ShowDurationLabel = true;
  s_unit quantity(5, Quantity);
  quantity.set_unit_label(L"t");
  for (int unit = 0; unit <= 4; ++unit) {
    in_use().unit_UnitOfTime = unit;
    EXPECT_EQ(quantity.to_text(), L"5t") << unit;
  }
}

TEST_F(UnitValues, RatesPerTimeUseBothUnitsOfTime) {
  // The stored rate is hours per hour. The unit setting divides the amount and the duration
  // setting multiplies the time: 1 hour per hour times 8 hours a day is 8.00 a day.
  in_use().unit_UnitOfTime = 0;
  in_use().duration_UnitOfTime = 1;
  in_use().unit_Decimals = 3;
  const s_unit rate(1, WorkPerTime);
  EXPECT_EQ(rate.to_text(), L"8.00/d");
  EXPECT_EQ(rate.to_number_text(), L"8.00");
  in_use().unit_ShowDurationLabel = true;
  EXPECT_EQ(rate.to_text(), L"8.00h/d");

  in_use().unit_ShowDurationLabel = false;
  // Now the amount is in months and the time in hours: 172 / 172 = 1.00. The time letter stays
  // even with labels off.
  in_use().unit_UnitOfTime = 3;
  in_use().duration_UnitOfTime = 0;
  EXPECT_EQ(s_unit(172, WorkPerTime).to_text(), L"1.00/h");

  in_use().unit_UnitOfTime = 1;
  in_use().duration_UnitOfTime = 1;
  in_use().unit_Decimals = 2;
  // Only the time part of a quantity rate is converted: 0.5 an hour times 8 is 4.0 a day, whatever
  // the unit for work is.
  s_unit per_day(0.5, QuantityPerTime);
  EXPECT_EQ(per_day.to_text(), L"4.0/d");
  per_day.set_unit_label(L"t");
  in_use().unit_ShowDurationLabel = true;
  EXPECT_EQ(per_day.to_text(), L"4.0t/d");

  in_use().unit_Decimals = 0;
  EXPECT_EQ(per_day.to_text(), L"0.5/d");
}

TEST_F(UnitValues, PricesUseTheCurrencyTexts) {
  // The decimals code is 1 (none) here, yet two places appear: rounded prices take their decimals
  // from the currency texts.
  EXPECT_EQ(s_unit(45.5, PricePerHour).to_text(), L"$45.50/h");
  EXPECT_EQ(s_unit(45.5, PricePerHour).to_number_text(), L"45.50");
  s_unit per_unit(12, PricePerUnit);
  EXPECT_EQ(per_unit.to_text(), L"$12.00/unit");
  per_unit.set_unit_label(L"m3");
  EXPECT_EQ(per_unit.to_text(), L"$12.00/m3");

  // In the free form a price keeps its thousands separators but shows a fraction only when it has
  // one. The minus sign follows the currency symbol.
  in_use().unit_Decimals = 0;
  EXPECT_EQ(s_unit(1234567.25, PricePerHour).to_text(), L"$1,234,567.25/h");
  EXPECT_EQ(s_unit(123456, PricePerHour).to_text(), L"$123,456/h");
  EXPECT_EQ(s_unit(-1234, PricePerHour).to_text(), L"$-1,234/h");
}

TEST_F(UnitValues, BlankValuesShowNothingButNotApplicableShowsDashes) {
  const s_unit empty;
  EXPECT_TRUE(empty.is_null);
  EXPECT_EQ(empty.to_text(), L"");
  EXPECT_EQ(s_unit(L"", PricePerHour).to_text(), L"");
  // The same empty text gives dashes instead of nothing once the kind is NotApplicable, so the
  // kind is tested before blankness shows.
  s_unit not_applicable(L"", NotApplicable);
  EXPECT_TRUE(not_applicable.is_blank);
  EXPECT_EQ(not_applicable.to_text(), L"---");
  // Text is read as stored hours, not as display units: 24 / 8 = 3 days.
  EXPECT_EQ(s_unit(L"24", Work).to_text(), L"3");
}

TEST_F(UnitValues, DisplayValuesConvertBackToStoredHours) {
  s_unit work(0, Work);
  // The inverse of to_text: 2 days times 8 is stored as 16 hours.
  work.set_display_value(2);
  EXPECT_DOUBLE_EQ(work.value, 16);

  in_use().unit_UnitOfTime = 2;
  in_use().duration_UnitOfTime = 2;
  // Weeks per week cancel out: 2 * 40 / 40 = 2. With hours per day below, 8 / 8 is stored as 1.
  s_unit rate(0, WorkPerTime);
  rate.set_display_value(2);
  EXPECT_DOUBLE_EQ(rate.value, 2);

  in_use().unit_UnitOfTime = 0;
  in_use().duration_UnitOfTime = 1;
  rate.set_display_value(8);
  EXPECT_DOUBLE_EQ(rate.value, 1);
  EXPECT_EQ(rate.to_text(), L"8/d");

  s_unit per_time(0, QuantityPerTime);
  per_time.set_display_value(4);
  EXPECT_DOUBLE_EQ(per_time.value, 0.5);

  // The setter must leave the 16 from the first step alone, since there is no factor to multiply
  // by.
  in_use().unit_UnitOfTime = 9;
  work.set_display_value(5);
  EXPECT_DOUBLE_EQ(work.value, 16);  // no such unit: unchanged
}

TEST_F(UnitValues, DurationsUseTheDurationSettingsAndFixedLetters) {
  in_use().duration_UnitOfTime = 2;
  in_use().duration_Decimals = 2;
  const s_dur week(40);
  EXPECT_EQ(week.to_text(), L"1.0");
  in_use().duration_ShowDurationLabel = true;
  EXPECT_EQ(week.to_text(), L"1.0w");
  EXPECT_EQ(week.to_number_text(), L"1.0");

  Translator::GetInstance().language = Translator::kGerman;  // letters of durations are not translated
  EXPECT_EQ(week.to_text(), L"1.0w");
  // The translator is one shared instance, not part of the display settings, so the language is
  // put back by hand.
  Translator::GetInstance().language = Translator::kEnglish;

  // Free: hours converted to the unit, unrounded (a one-day activity of a
  // day-unit spreadsheet shows 1d, not 8d).
  in_use().duration_Decimals = 0;
  EXPECT_EQ(s_dur(490).to_text(), L"12.25w");
  in_use().duration_UnitOfTime = 1;
  EXPECT_EQ(s_dur(8).to_text(), L"1d");
  EXPECT_EQ(s_dur(-12).to_text(), L"-1.5d");
  in_use().duration_UnitOfTime = 0;
  EXPECT_EQ(s_dur(12.25).to_text(), L"12.25h");
  in_use().duration_UnitOfTime = -1;
  EXPECT_EQ(week.to_text(), L"");
  EXPECT_EQ(s_dur().to_text(), L"");
}

TEST_F(UnitValues, BlankDurationsSortLast) {
  // The default-constructed duration is blank but still holds 0 hours, so ordering must look at
  // the blank flag or it would sort first.
  std::vector<s_dur> values{s_dur(5), s_dur(), s_dur(3)};
  std::sort(values.begin(), values.end(), [](const s_dur& a, const s_dur& b) { return a.less(b); });
  EXPECT_EQ(values[0].value, 3);
  EXPECT_EQ(values[1].value, 5);
  EXPECT_TRUE(values[2].is_blank);

  const s_dur blank_zero, zero(0);
  EXPECT_TRUE(zero.less(blank_zero));
  EXPECT_TRUE(zero.less_equal(blank_zero));
  EXPECT_FALSE(zero.greater(blank_zero));
  EXPECT_TRUE(blank_zero.greater_equal(zero));
  EXPECT_TRUE(blank_zero.equals(zero));  // equality reads the hours only
  EXPECT_FALSE(blank_zero.not_equals(zero));
}

TEST_F(UnitValues, UnitsCompareWithinTheMoneyTolerance) {
  // A difference of 0.001 counts as equal and one of 0.01 does not. The last check shows that a
  // unit and a duration differ even when both hold 1.
  EXPECT_TRUE(s_unit(10.001, Work).equals(s_unit(10.0, Work)));
  EXPECT_TRUE(s_unit(10.01, Work).not_equals(s_unit(10.0, Work)));
  EXPECT_TRUE(s_unit(1, Work).less(s_unit(2, Work)));
  EXPECT_FALSE(s_unit(1, Work).equals(s_dur(1)));
}

TEST_F(UnitValues, ClonesKeepLabelsFactorsAndFlags) {
  s_unit value(3, Quantity);
  value.set_unit_label(L"kg");
  value.set_calendar_factors({10, 50, 200, 2400});
  // The clone comes back through the base type, so the cast below is valid only because clone
  // keeps the concrete class, which is_unit confirms.
  value_ptr copy(value.clone());
  const auto& cloned = static_cast<const s_unit&>(*copy);
  EXPECT_EQ(cloned.unit_label(), L"kg");
  EXPECT_EQ(cloned.factors().hours_per_day, 10);
  EXPECT_TRUE(cloned.calendar_factors_set);
  EXPECT_EQ(cloned.display_kind, Quantity);
  EXPECT_TRUE(copy->is_unit());
  EXPECT_EQ(GetUnitOfTimeAbbreviation(4), L"y");
  EXPECT_EQ(GetUnitOfTimeAbbreviation(5), L"");
}

}  // namespace
}  // namespace primavera
