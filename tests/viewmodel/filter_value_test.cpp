// Filter arguments: parsing by value type and form, relative dates and
// offsets, the editor's texts.

#include <gtest/gtest.h>

#include "catalog/field_descriptor.h"
#include "model/records.h"
#include "platform/clock.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "support/test_fields.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"
#include "viewmodel/filter_value.h"

namespace primavera::view {
namespace {

using testing::At;

using testing::Field;

class FilterValueTest : public ::testing::Test {
 protected:
  FilterValueTest() { testing::UseEnglishTexts(); }

  std::unique_ptr<FilterValue> Entered(std::wstring_view text, ValueType type) {
    // The field descriptor is a temporary that is gone when the call returns, so the resulting
    // argument must not depend on it later.
    return FilterValue::ParseArgument(text, Field(type), &document_, kEnteredForm);
  }
  std::unique_ptr<FilterValue> Stored(std::wstring_view text, ValueType type) {
    return FilterValue::ParseArgument(text, Field(type), &document_, kStoredForm);
  }
  int64_t DateOf(std::wstring_view text, int form = kStoredForm) {
    auto argument = FilterValue::ParseArgument(text, Field(ValueType::kDate), &document_, form);
    // Returns -1 when parsing gives no argument, so a refused text shows up as a failed comparison
    // and not as a null dereference.
    return argument ? argument->GetFirstValue()->as_time() : -1;
  }

  ScopedDisplaySettings settings_;
  // Sunday 31 March 2024, 10:30.
  platform::FixedClock clock_{At(2024, 3, 31, 10, 30)};
  // Declared after clock_, so the clock exists before it is installed and is still there when the
  // override is undone. Relative dates in these tests would otherwise follow the real day.
  platform::ScopedClock scoped_clock_{clock_};
  testing::TestDocument document_;
};

TEST_F(FilterValueTest, DurationsAndUnitsKeepTheNumberAndTheUnitTheyWereGivenIn) {
  auto days = Entered(L"5d", ValueType::kDuration);
  ASSERT_NE(days, nullptr);
  EXPECT_TRUE(days->GetFirstValue()->is_duration());
  // The number stays 5 and is not turned into hours; the unit is kept beside it, since the hours
  // in a day depend on a calendar known only when a row is matched.
  EXPECT_DOUBLE_EQ(days->GetFirstValue()->as_double(), 5.0);
  EXPECT_EQ(days->GetFirstUnit(), kFilterUnitDays);
  EXPECT_FALSE(days->HasSecondValue());

  auto weeks = Stored(L"QT_Week=2.000000", ValueType::kUnit);
  ASSERT_NE(weeks, nullptr);
  EXPECT_TRUE(weeks->GetFirstValue()->is_unit());
  EXPECT_DOUBLE_EQ(weeks->GetFirstValue()->as_double(), 2.0);
  EXPECT_EQ(weeks->GetFirstUnit(), kFilterUnitWeeks);

  // The stored form needs its unit prefix, so a bare number is refused. The entered form below
  // takes the same kind of text and assumes hours.
  EXPECT_EQ(Stored(L"2.000000", ValueType::kDuration), nullptr);
  // A text without a unit letter is in hours.
  auto hours = Entered(L"12", ValueType::kDuration);
  EXPECT_DOUBLE_EQ(hours->GetFirstValue()->as_double(), 12.0);
  EXPECT_EQ(hours->GetFirstUnit(), kFilterUnitHours);
}

TEST_F(FilterValueTest, StoredNumbersAreReadWithAPointWhateverTheFileFlag) {
  // Set before either parse. "2.500000" still reads as 2.5 and "12.250000" as 12.25, with and
  // without a unit prefix.
  XerDecimalComma() = 1;
  auto stored = Stored(L"QT_Day=2.500000", ValueType::kDuration);
  EXPECT_DOUBLE_EQ(stored->GetFirstValue()->as_double(), 2.5);
  EXPECT_DOUBLE_EQ(Stored(L"12.250000", ValueType::kCost)->GetFirstValue()->as_double(), 12.25);
}

TEST_F(FilterValueTest, EnteredCostsAndPercents) {
  struct Case {
    const wchar_t* text;
    double amount;
  };
  // Parentheses and a leading minus both make the amount negative, and the currency and grouping
  // signs are dropped: "(1,234.56)" gives -1234.56. A text without a number becomes a real zero,
  // not null, as the last check in the loop requires.
  const Case costs[] = {{L"(1,234.56)", -1234.56}, {L"$99", 99.0}, {L"abc", 0.0}, {L"($1,234.50)", -1234.5},
                        {L"-$5", -5.0}};
  for (const Case& c : costs) {
    auto argument = Entered(c.text, ValueType::kCost);
    ASSERT_NE(argument, nullptr);
    EXPECT_TRUE(argument->GetFirstValue()->is_cost());
    EXPECT_NEAR(argument->GetFirstValue()->as_double(), c.amount, 1e-9) << c.text;
    EXPECT_FALSE(argument->GetFirstValue()->is_null);
  }
  // The sign is optional and does not scale the number: "50%" and "50" both give 50, not 0.5.
  EXPECT_DOUBLE_EQ(Entered(L"50%", ValueType::kPercent)->GetFirstValue()->as_double(), 50.0);
  EXPECT_DOUBLE_EQ(Entered(L"50", ValueType::kPercent)->GetFirstValue()->as_double(), 50.0);
  EXPECT_DOUBLE_EQ(Stored(L"12.5", ValueType::kPercent)->GetFirstValue()->as_double(), 12.5);
}

TEST_F(FilterValueTest, RelativeDatesAndOffsets) {
  const int64_t today = At(2024, 3, 31);
  // The clock says 10:30, but the current date means midnight, so the time of day is dropped.
  EXPECT_EQ(DateOf(L"CD"), today);
  EXPECT_EQ(DateOf(L"JC"), today);
  EXPECT_EQ(DateOf(L"CD+1D"), At(2024, 4, 1));
  // Unit letters in offsets are upper case. A small "d", or a letter without a number as in the
  // next check, is not an error: the offset is ignored and the base date stands.
  EXPECT_EQ(DateOf(L"CD+1d"), today);
  EXPECT_EQ(DateOf(L"CD+D"), today);
  EXPECT_EQ(DateOf(L"CD - Current Date"), today);
  EXPECT_EQ(DateOf(L"CD-2W"), At(2024, 3, 17));
  EXPECT_EQ(DateOf(L"CW"), today);  // a Sunday
  // The current month starts on 1 March; a month back is 1 February.
  EXPECT_EQ(DateOf(L"CM-1M"), At(2024, 2, 1));
  // From 31 March the day is clamped to the length of February.
  EXPECT_EQ(DateOf(L"CD-1M"), At(2024, 2, 29));
  // One month after 31 March would be 31 April, so the day is cut to 30. The entered form follows
  // the same rule as the stored one.
  EXPECT_EQ(DateOf(L"CD+1M", kEnteredForm), At(2024, 4, 30));
  // Hours are counted from midnight, not from the clock's 10:30, so the result is 10:00.
  EXPECT_EQ(DateOf(L"CD+10H"), At(2024, 3, 31, 10, 0));
}

TEST_F(FilterValueTest, ProjectDatesComeFromTheDocument) {
  model::Project* first = document_.CreateProject();
  first->plan_start_date = s_date(At(2023, 5, 10));
  first->last_recalc_date = s_date(At(2023, 6, 1));
  model::Project* second = document_.CreateProject();
  second->plan_start_date = s_date(At(2023, 4, 3));
  second->last_recalc_date = s_date(At(2023, 7, 1));
  // The earliest planned start wins, whichever project was created first: 3 April 2023 from the
  // second project, plus 14 days, is 17 April.
  EXPECT_EQ(DateOf(L"PS+2W"), At(2023, 4, 17));
  EXPECT_EQ(DateOf(L"DJ"), DateOf(L"DD"));
  // 1 June is both the first project's date and the earlier of the two, so this value does not
  // tell which of the two rules applies.
  EXPECT_EQ(DateOf(L"DD"), At(2023, 6, 1));
}

TEST_F(FilterValueTest, OffsetsOfYearsAndHours) {
  const s_date leap_day(At(2024, 2, 29, 8, 15));
  // 2025 has no 29 February, so the day is cut to 28 while 08:15 is kept. Four years on is a leap
  // year again, and the 29th survives.
  EXPECT_EQ(ApplyDateOffset(L"+1Y", leap_day).as_time(), At(2025, 2, 28, 8, 15));
  EXPECT_EQ(ApplyDateOffset(L"+4Y", leap_day).as_time(), At(2028, 2, 29, 8, 15));
  EXPECT_EQ(ApplyDateOffset(L"-1M", s_date(At(1960, 1, 15))).as_time(), At(1959, 12, 15));
  const s_date null_date;
  const s_date moved = ApplyDateOffset(L"+3H", null_date);
  EXPECT_FALSE(moved.is_null);
  // A null date counts as time 0, so three hours give 3 times 3600 = 10,800 seconds and the result
  // is no longer null.
  EXPECT_EQ(moved.as_time(), 10'800);
  // Unreadable offsets leave the date alone.
  for (const wchar_t* offset : {L"+1", L"1D", L"+-2D", L"+2X", L"", L" - Current Date"})
    EXPECT_EQ(ApplyDateOffset(offset, leap_day).as_time(), leap_day.as_time()) << offset;
  // Enormous counts end at once, far inside the calendar's range.
  const s_date far = ApplyDateOffset(L"+99999999999999Y", leap_day);
  // The exact date does not matter here. The result must still lie after the start, which an
  // overflow that wrapped round to a negative time would break.
  EXPECT_GT(far.as_time(), leap_day.as_time());
  EXPECT_GT(ApplyDateOffset(L"+2147483647M", leap_day).as_time(), leap_day.as_time());
  // Times before 1970 are negative, so a huge step back has to end below zero.
  EXPECT_LT(ApplyDateOffset(L"-2147483647D", leap_day).as_time(), 0);
}

TEST_F(FilterValueTest, StoredDatesAreOleDayNumbers) {
  // Day number 25569 is 1 January 1970. 45000 is 19,431 days later, which is 15 March 2023.
  EXPECT_EQ(DateOf(L"45000.000000"), At(2023, 3, 15));
  // 25569 maps to time 0 and is taken as no date, like smaller numbers and unreadable text. The
  // argument itself still exists and holds a null date, so callers must test the value, not only
  // the pointer.
  for (const wchar_t* empty : {L"25569", L"0", L"-5", L"nonsense"}) {
    auto argument = Stored(empty, ValueType::kDate);
    ASSERT_NE(argument, nullptr);
    EXPECT_TRUE(argument->GetFirstValue()->is_null) << empty;
  }
  // The second value of a date argument is a null date, not the shared null.
  auto argument = Stored(L"45000", ValueType::kDate);
  EXPECT_TRUE(argument->GetSecondValue()->is_date());
  EXPECT_TRUE(argument->GetSecondValue()->is_null);
}

TEST_F(FilterValueTest, RangesOfQuantitiesAndNumbers) {
  const FieldDescriptor duration = Field(ValueType::kDuration);
  auto range = FilterValue::ParseArguments(L"2d", L"3w", duration, &document_, kEnteredForm);
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->HasSecondValue());
  // Each bound keeps its own unit, so a range may run from days to weeks without either number
  // being converted.
  EXPECT_EQ(range->GetFirstUnit(), kFilterUnitDays);
  EXPECT_EQ(range->GetSecondUnit(), kFilterUnitWeeks);
  auto single = FilterValue::ParseArguments(L"2d", L"", duration, &document_, kEnteredForm);
  EXPECT_FALSE(single->HasSecondValue());
  EXPECT_EQ(FilterValue::ParseArguments(L"", L"3w", duration, &document_, kEnteredForm), nullptr);
  auto numbers = FilterValue::ParseArguments(L"1.5", L"4", Field(ValueType::kDouble), &document_, kEnteredForm);
  EXPECT_DOUBLE_EQ(numbers->GetSecondValue()->as_double(), 4.0);
  EXPECT_EQ(FilterValue::ParseArguments(L"a", L"b", Field(ValueType::kAccrualType), &document_, kEnteredForm),
            nullptr);
}

TEST_F(FilterValueTest, RecordNamesBecomeIdsOrStayTexts) {
  model::ActivityCodeRecord* code = document_.CreateActivityCode();
  code->actv_code_id = s_unsigned_long(77);
  code->short_name = s_string(L"ELEC");
  model::CalendarRecord* calendar = document_.CreateCalendar();
  calendar->clndr_id = s_unsigned_long(5);
  calendar->clndr_name = s_string(L"Five Day");
  // The ids and names are filled in first, so the maps are built from complete records. Building
  // them earlier would leave the lookups below without these ids.
  document_.BuildIdMaps();

  auto named = FilterValue::ParseArgument(L"ELEC", Field(ValueType::kString, 4), &document_, kEnteredForm);
  // For field 4 the name is turned into the record's id, while SetFromTexts below keeps "ELEC" as
  // the text to show. A name without a record stays a text, as "MECH" does.
  EXPECT_EQ(named->GetFirstValue()->to_text(), L"77");
  named->SetFromTexts(L"ELEC", L"", Field(ValueType::kString, 4), &document_);
  EXPECT_EQ(named->GetFirstText(), L"ELEC");
  auto unknown = FilterValue::ParseArgument(L"MECH", Field(ValueType::kString, 4), &document_, kEnteredForm);
  EXPECT_EQ(unknown->GetFirstValue()->to_text(), L"MECH");

  auto by_calendar = FilterValue::ParseArgument(L"5", Field(ValueType::kString, 139), &document_, kStoredForm);
  // Field 139 works the other way round: the stored id 5 becomes the calendar's name. An id
  // without a calendar, or no document to look it up in, gives no argument at all.
  EXPECT_EQ(by_calendar->GetFirstValue()->to_text(), L"Five Day");
  EXPECT_EQ(FilterValue::ParseArgument(L"6", Field(ValueType::kString, 139), &document_, kStoredForm), nullptr);
  EXPECT_EQ(FilterValue::ParseArgument(L"6", Field(ValueType::kString, 139), nullptr, kStoredForm), nullptr);
}

TEST_F(FilterValueTest, EditorTexts) {
  const FieldDescriptor flag = Field(ValueType::kBool);
  auto yes_no = FilterValue::ParseArguments(L"1", L"N", flag, &document_, kEnteredForm);
  // Parsing yields the values, and this second step fills the editor's texts from the same input.
  // For a flag, "1" is shown as "Yes" and "N" as "No".
  yes_no->SetFromTexts(L"1", L"N", flag, &document_);
  EXPECT_EQ(yes_no->GetFirstText(), L"Yes");
  EXPECT_EQ(yes_no->GetSecondText(), L"No");

  const FieldDescriptor duration = Field(ValueType::kDuration);
  auto days = FilterValue::ParseArgument(L"5d", duration, &document_, kEnteredForm);
  days->SetFromTexts(L"5d", L"", duration, &document_);
  EXPECT_EQ(days->GetFirstText(), L"5d");
  EXPECT_EQ(days->GetFirstTextValue().to_text(), L"5d");

  const FieldDescriptor date = Field(ValueType::kDate);
  auto label = FilterValue::ParseArgument(L"CD - Current Date", date, &document_, kStoredForm);
  label->SetFromTexts(L"CD - Current Date", L"", date, &document_);
  EXPECT_EQ(label->GetFirstText(), L"CD - Current Date");
  auto offset = FilterValue::ParseArgument(L"CD+2D", date, &document_, kStoredForm);
  offset->SetFromTexts(L"CD+2D", L"", date, &document_);
  EXPECT_EQ(offset->GetFirstText(), L"CD+2D");
  auto french = FilterValue::ParseArgument(L"JC", date, &document_, kStoredForm);
  french->SetFromTexts(L"JC", L"", date, &document_);
  // "CD+2D" and the long label are shown as they were typed, but this code is replaced by the date
  // it stood for, which under the fixed clock is 31 March 2024.
  EXPECT_EQ(french->GetFirstText(), s_date(At(2024, 3, 31)).to_text());

  auto type = FilterValue::ParseArgument(L"Nonlabor", Field(ValueType::kResourceType), &document_, kEnteredForm);
  EXPECT_EQ(type->GetFirstValue()->kind(), ValueKind::s_resource_type);
  // The caption the user sees and the stored code "RT_Equip" have to lead to the same enum code,
  // or a filter would stop matching after being saved and read again.
  EXPECT_EQ(static_cast<const s_resource_type*>(type->GetFirstValue())->code,
            s_resource_type(std::wstring_view(L"RT_Equip")).code);
}

TEST_F(FilterValueTest, UnitCodesAndGroupSymbols) {
  EXPECT_EQ(ParseFilterUnitCode(L"QT_Month="), kFilterUnitMonths);
  EXPECT_EQ(ParseFilterUnitCode(L"y"), kFilterUnitYears);
  // Unit letters are case-sensitive here: "y" means years, but a capital "D" is not recognised as
  // days and falls back to hours.
  EXPECT_EQ(ParseFilterUnitCode(L"D"), kFilterUnitHours);
  // Only the grouping commas go; the decimal point stays, so the result can be read as a number.
  EXPECT_EQ(RemoveCurrencyGroupSymbols(L"1,234,567.5"), L"1234567.5");
  CostDisplaySymbols().digit_group_symbol = L"";
  EXPECT_EQ(RemoveCurrencyGroupSymbols(L"1,234"), L"1,234");
}

}  // namespace
}  // namespace primavera::view
