// The window-free rules of in-place editing: editors per field type, keys
// that open them, initial texts, reading edited texts (refusing what does
// not read), and the fields a stored value changes as well.

#include "app/pane/cell_edit_rules.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <ostream>
#include <type_traits>

#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"

namespace primavera::app {
namespace {

using namespace edit_fields;

// An EditKey pairs the kind of key with its character. The character is 0 where the kind alone
// settles the text: kMinus gives "-" and kPeriod, a numpad decimal key with no character of its
// own, gives ".".
constexpr EditKey kEnter{EditKeyKind::kEnter, 0};
constexpr EditKey kFive{EditKeyKind::kDigit, L'5'};
constexpr EditKey kLetterA{EditKeyKind::kLetter, L'A'};
constexpr EditKey kMinus{EditKeyKind::kMinus, 0};
constexpr EditKey kPeriod{EditKeyKind::kNumpadDecimal, 0};

// The cast is unchecked, so pass a store whose value really is an s_activity_status, such as one
// for kStatus.
int32_t StatusOf(const FieldStore& store) { return static_cast<const s_activity_status&>(*store.value).code; }

}  // namespace

// googletest finds PrintTo by argument-dependent lookup, which does not look into an unnamed
// namespace. That is why the unnamed namespace is closed before this function and opened again
// after it; moved inside, failures would print the refusal as raw bytes.
void PrintTo(const EditRefusal& refusal, std::ostream* out) {
  *out << refusal.text;
  // Wide characters are narrowed one by one, which is readable for ASCII only. This affects
  // failure messages, not what is compared.
  for (const std::wstring& text : refusal.named) *out << " \"" << std::string(text.begin(), text.end()) << "\"";
}

namespace {

TEST(EditorKindFor, FollowsTheTableAndTheValueType) {
  EXPECT_EQ(EditorKindFor(EditTable::kActivity, ValueType::kInt, 0), EditorKind::kWholeNumber);
  // For strings the field code decides as well as the type: on activities 4 gives the list of
  // codes and 55 free text, while on assignments 4 gives no editor.
  EXPECT_EQ(EditorKindFor(EditTable::kActivity, ValueType::kString, 4), EditorKind::kCodeChoice);
  EXPECT_EQ(EditorKindFor(EditTable::kAssignment, ValueType::kString, 4), EditorKind::kNone);
  EXPECT_EQ(EditorKindFor(EditTable::kActivity, ValueType::kString, 55), EditorKind::kText);
  // Units and durations mirror each other: units can be edited on assignments but not on
  // activities, durations on activities but not on assignments.
  EXPECT_EQ(EditorKindFor(EditTable::kActivity, ValueType::kUnit, 0), EditorKind::kNone);
  EXPECT_EQ(EditorKindFor(EditTable::kAssignment, ValueType::kUnit, 0), EditorKind::kUnits);
  EXPECT_EQ(EditorKindFor(EditTable::kAssignment, ValueType::kDuration, 0), EditorKind::kNone);
  EXPECT_EQ(EditorKindFor(EditTable::kAssignment, ValueType::kActivityStatus, 0), EditorKind::kNone);
  EXPECT_EQ(EditorKindFor(EditTable::kActivity, ValueType::kCost, 0), EditorKind::kNone);
}

TEST(KeyStartsEdit, KeysAcceptedPerValueType) {
  // Field code 0 makes a string here a plain text cell. Code cells need their own field code, so
  // they call KeyStartsEdit directly further down.
  const auto starts = [](ValueType type, const EditKey& key, EditTable table = EditTable::kActivity) {
    return KeyStartsEdit(table, type, 0, key);
  };
  EXPECT_TRUE(starts(ValueType::kInt, kFive));
  EXPECT_TRUE(starts(ValueType::kInt, kMinus));
  EXPECT_TRUE(starts(ValueType::kInt, kPeriod));
  EXPECT_TRUE(starts(ValueType::kDouble, kPeriod));
  EXPECT_TRUE(starts(ValueType::kString, kLetterA));
  EXPECT_TRUE(starts(ValueType::kPercent, kMinus));
  EXPECT_TRUE(starts(ValueType::kPercent, kFive));
  EXPECT_TRUE(starts(ValueType::kDuration, kMinus));
  EXPECT_TRUE(starts(ValueType::kDuration, kPeriod));
  // A digit opens no date cell because the date editor has no initial text to put it in; Enter
  // opens it on the stored date.
  EXPECT_FALSE(starts(ValueType::kDate, kFive));
  EXPECT_TRUE(starts(ValueType::kDate, kEnter));
  EXPECT_FALSE(starts(ValueType::kActivityStatus, kFive));
  EXPECT_TRUE(starts(ValueType::kActivityStatus, kEnter));
  EXPECT_FALSE(starts(ValueType::kActivityStatus, kEnter, EditTable::kAssignment));
  // The field code outranks the string type: the letter that opens a text cell is refused here,
  // since a code is picked and not typed.
  EXPECT_FALSE(KeyStartsEdit(EditTable::kActivity, ValueType::kString, kActivityCodeFieldCode, kLetterA));
  EXPECT_TRUE(KeyStartsEdit(EditTable::kActivity, ValueType::kString, kActivityCodeFieldCode, kEnter));
  EXPECT_FALSE(starts(ValueType::kCost, kEnter));
}

// The result is optional. A text replaces what the editor would show, and nullopt tells the caller
// to show the stored value instead.
TEST(KeyInitialText, TypedKeysStartTheTextAndEnterShowsTheValue) {
  // The letter arrives as a small "a" and starts the text as a capital.
  EXPECT_EQ(KeyInitialText(EditorKind::kText, {EditKeyKind::kLetter, L'a'}), L"A");
  EXPECT_EQ(KeyInitialText(EditorKind::kWholeNumber, kFive), L"5");
  EXPECT_EQ(KeyInitialText(EditorKind::kDecimal, kMinus), L"-");
  EXPECT_EQ(KeyInitialText(EditorKind::kDuration, kPeriod), L".");
  EXPECT_EQ(KeyInitialText(EditorKind::kWholeNumber, kEnter), std::nullopt);
  // Even a digit yields nullopt for a date, so a typed key can never become the start of a date
  // text.
  EXPECT_EQ(KeyInitialText(EditorKind::kDate, kFive), std::nullopt);
}

// Which key opens which editor with what text, for every kind of cell:
// nullptr where the key opens nothing, "*" where the editor shows the cell's
// value, all of it selected. A minus or separator that opens an editor is
// kept in it, so a typed "-5" or ",5" never becomes 5.
TEST(KeyStartsEdit, EveryKeyOnEveryKindOfCell) {
  // The order of these keys is the order of the columns in Case::opens, so a key inserted here
  // shifts the meaning of the columns after it. The numpad decimal key appears twice because its
  // character, none or a comma, decides whether the text starts with "." or ",".
  const EditKey keys[] = {kEnter,
                          kFive,
                          {EditKeyKind::kLetter, L'a'},
                          kMinus,
                          {EditKeyKind::kNumpadMinus, 0},
                          {EditKeyKind::kPeriod, L'.'},
                          kPeriod,
                          {EditKeyKind::kComma, L','},
                          {EditKeyKind::kNumpadDecimal, L','}};
  // A short name for nullptr keeps the columns of the table below readable.
  constexpr const wchar_t* no = nullptr;
  // The array takes its length from keys, so a row with too many entries does not compile. A row
  // with too few does: the missing entries become nullptr and read as "opens nothing", so a new
  // key needs a new column in each row.
  struct Case {
    const char* what;
    EditTable table;
    ValueType type;
    int32_t fieldCode;
    // Enter, 5, a, -, numpad -, ., numpad ., ",", numpad ","
    const wchar_t* opens[std::extent_v<decltype(keys)>];
  };
  constexpr EditTable act = EditTable::kActivity, asg = EditTable::kAssignment;
  const Case cases[] = {
      {"whole number", act, ValueType::kInt, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"whole number, assignment", asg, ValueType::kInt, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"decimal", act, ValueType::kDouble, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"duration", act, ValueType::kDuration, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"duration, assignment", asg, ValueType::kDuration, 0, {no, no, no, no, no, no, no, no, no}},
      {"units, assignment", asg, ValueType::kUnit, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"units, activity", act, ValueType::kUnit, 0, {no, no, no, no, no, no, no, no, no}},
      {"percent", act, ValueType::kPercent, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"percent, assignment", asg, ValueType::kPercent, 0, {L"*", L"5", no, L"-", L"-", L".", L".", L",", L","}},
      {"text", act, ValueType::kString, 55, {L"*", L"5", L"A", L"-", L"-", L".", L".", L",", L","}},
      {"text, assignment", asg, ValueType::kString, 55, {L"*", L"5", L"A", L"-", L"-", L".", L".", L",", L","}},
      {"activity code", act, ValueType::kString, kActivityCodeFieldCode, {L"*", no, no, no, no, no, no, no, no}},
      {"date", act, ValueType::kDate, 0, {L"*", no, no, no, no, no, no, no, no}},
      {"date, assignment", asg, ValueType::kDate, 0, {L"*", no, no, no, no, no, no, no, no}},
      {"status", act, ValueType::kActivityStatus, 0, {L"*", no, no, no, no, no, no, no, no}},
      {"status, assignment", asg, ValueType::kActivityStatus, 0, {no, no, no, no, no, no, no, no, no}},
      {"cost", act, ValueType::kCost, 0, {no, no, no, no, no, no, no, no, no}},
  };
  for (const Case& c : cases) {
    for (size_t k = 0; k < std::size(keys); ++k) {
      // The trace gives the row and the key's index, counted from 0: key 0 is Enter and key 8 the
      // numpad comma.
      SCOPED_TRACE(::testing::Message() << c.what << ", key " << k);
      const bool starts = KeyStartsEdit(c.table, c.type, c.fieldCode, keys[k]);
      EXPECT_EQ(starts, c.opens[k] != nullptr);
      // A key that opens nothing has no initial text to compare.
      if (!starts) continue;
      const EditorKind kind = EditorKindFor(c.table, c.type, c.fieldCode);
      // The star stands in for nullopt. Enter on a date cell gives nullopt, which becomes "*" and
      // matches its column, while 5 on a whole number gives "5" and is compared as it is.
      EXPECT_EQ(KeyInitialText(kind, keys[k]).value_or(L"*"), c.opens[k]);
    }
  }
}

TEST(EditorValueText, DecimalsShowWholeNumbersAndDurationsTheirDisplayNumber) {
  ScopedDisplaySettings settings;
  // EditorValueText gets no settings as an argument but reads the ones in use, so the unit and the
  // decimals have to be set before it is called.
  SettingsInUse().duration_UnitOfTime = 1;
  SettingsInUse().duration_Decimals = 2;
  // The decimal editor opens without the fraction, although ParseDecimalText accepts one when the
  // text is read back.
  EXPECT_EQ(EditorValueText(EditorKind::kDecimal, s_double(2.5)), L"2");
  EXPECT_EQ(EditorValueText(EditorKind::kWholeNumber, s_int(-7)), L"-7");
  EXPECT_EQ(EditorValueText(EditorKind::kPercent, s_percent(40)), L"40");
  // 2.5 days of an eight-hour calendar.
  EXPECT_EQ(EditorValueText(EditorKind::kDuration, s_dur(20.0)), s_dur(20.0).to_number_text());
  // The line before only proves that editor and display agree. This literal pins the number
  // itself, 20 hours / 8 = 2.5, so a mistake shared by both would still show.
  EXPECT_EQ(EditorValueText(EditorKind::kDuration, s_dur(20.0)), L"2.5");
}

TEST(EditorRectangle, CutsToWholePixelsAndTakesTheScrollOff) {
  // The rectangle is x, y, width and height, followed by the horizontal and vertical scroll. Left
  // is 100.6 cut to 100, less 30, which is 70; top is 40.2 cut to 40, less 10, which is 30.
  const EditorBounds bounds = EditorRectangle(FloatRect{100.6F, 40.2F, 80.0F, 18.0F}, 30, 10);
  EXPECT_EQ(bounds.left, 70);
  EXPECT_EQ(bounds.top, 30);
  EXPECT_EQ(bounds.right, 150);  // (int)180.6 - 30
  EXPECT_EQ(bounds.bottom, 48);  // (int)58.2 - 10
}

TEST(ParseEditedNumbers, RefusesTextThatIsNoNumber) {
  // Blanks around the number are passed over.
  EXPECT_EQ(ParseWholeNumberText(L" 42 "), 42);
  EXPECT_EQ(ParseWholeNumberText(L"-5"), -5);
  // A real zero must stay distinct from text that does not read: "00" gives 0, while the empty
  // text in the next line gives nullopt.
  EXPECT_EQ(ParseWholeNumberText(L"00"), 0);
  EXPECT_EQ(ParseWholeNumberText(L""), std::nullopt);
  EXPECT_EQ(ParseWholeNumberText(L"-"), std::nullopt);
  EXPECT_EQ(ParseWholeNumberText(L"12abc"), std::nullopt);
  EXPECT_EQ(ParseWholeNumberText(L"1.5"), std::nullopt);
  // One sign at most may stand before the digits.
  EXPECT_EQ(ParseWholeNumberText(L"+-5"), std::nullopt);
  // U+0661 is the Arabic-Indic digit one. Unicode calls it a digit, but only the ASCII digits
  // count here.
  EXPECT_EQ(ParseWholeNumberText(L"\u0661"), std::nullopt);
  EXPECT_EQ(ParseDecimalText(L"2.5"), 2.5);
  // Digits on one side of the separator are enough; a separator with none at all, as in "." below,
  // is refused.
  EXPECT_EQ(ParseDecimalText(L"-.5"), -0.5);
  EXPECT_EQ(ParseDecimalText(L"1.2.3"), std::nullopt);
  EXPECT_EQ(ParseDecimalText(L"2,5"), 2.5);
  // Point and comma are the same separator, and a number may hold one of them. The comma is
  // therefore never taken as a thousands mark.
  EXPECT_EQ(ParseDecimalText(L"1,2.3"), std::nullopt);
  EXPECT_EQ(ParseDecimalText(L"."), std::nullopt);
  // Exponents are refused, although the standard library's floating-point conversions would read
  // this as 100000.
  EXPECT_EQ(ParseDecimalText(L"1e5"), std::nullopt);
}

TEST(ReadEditedText, PercentagesAreClampedAndBadTextIsRefused) {
  // Returns the percentage stored, or -1 when nothing was stored. Clamped values lie between 0 and
  // 100, so -1 cannot pass for a result, and the check for empty keeps front() off an empty list.
  // EXPECT is used because ASSERT does not compile in a function that returns a value.
  const auto percentOf = [](const wchar_t* text) {
    const EditOutcome outcome = ReadEditedText(EditorKind::kPercent, kActivityPercentComplete, text, s_percent());
    EXPECT_FALSE(outcome.Refused()) << ::testing::PrintToString(outcome.refusal);
    return outcome.stores.empty() ? -1.0 : outcome.stores.front().value->as_double();
  };
  EXPECT_EQ(percentOf(L"150"), 100);
  EXPECT_EQ(percentOf(L"-5"), 0);
  EXPECT_EQ(percentOf(L"0"), 0);
  // Twenty nines do not fit even in 64 bits. The percentage must still clamp to 100, not wrap
  // around or be refused.
  EXPECT_EQ(percentOf(L"99999999999999999999"), 100);
  for (const auto kind : {EditorKind::kWholeNumber, EditorKind::kDecimal, EditorKind::kPercent}) {
    // The arguments are the editor kind, the field to store to, the typed text and the cell's own
    // value. That value, 7, must not be replaced when the text is refused.
    const EditOutcome outcome = ReadEditedText(kind, 10, L"abc", s_int(7));
    EXPECT_TRUE(outcome.Refused());
    EXPECT_TRUE(outcome.stores.empty()) << "nothing is stored, least of all 0";
    EXPECT_EQ(outcome.refusal.named, std::vector<std::wstring>{L"abc"});
  }
  // Whole numbers are not clamped as percentages are: 3000000000 lies above the 32-bit maximum of
  // 2147483647 and is refused.
  EXPECT_TRUE(ReadEditedText(EditorKind::kWholeNumber, 10, L"3000000000", s_int()).Refused());
  // The editor kind, not the type of the cell's own value, decides how the text is read: with an
  // s_int as own value, the text editor still stores "abc".
  const EditOutcome text = ReadEditedText(EditorKind::kText, 10, L"abc", s_int());
  ASSERT_EQ(text.stores.size(), 1U);
  EXPECT_EQ(text.stores.front().value->to_text(), L"abc");
}

TEST(ReadEditedText, DurationsConvertFromTheDisplayUnitWithTheValuesCalendar) {
  ScopedDisplaySettings settings;
  SettingsInUse().duration_UnitOfTime = 1;  // days
  s_dur own(8.0);
  HourFactors factors;
  // Ten hours a day differs from the eight used in the other duration tests, so the result shows
  // which calendar was applied: 2.5 days are 25 hours here and would be 20 with eight.
  factors.hours_per_day = 10;
  own.set_calendar_factors(factors);
  const EditOutcome outcome = ReadEditedText(EditorKind::kDuration, 100, L"2.5", own);
  ASSERT_EQ(outcome.stores.size(), 1U);
  EXPECT_DOUBLE_EQ(outcome.stores.front().value->as_double(), 25.0);
  EXPECT_TRUE(ReadEditedText(EditorKind::kDuration, 100, L"x", own).Refused());
}

// The value is what counts, not the minus sign: "-0.5" is refused, while "-0" equals zero and is
// taken.
TEST(ReadEditedText, NegativeDurationsAndUnitsAreRefusedAndZeroIsTaken) {
  ScopedDisplaySettings settings;
  SettingsInUse().duration_UnitOfTime = 1;
  s_unit units;
  units.value = 8;
  const s_dur duration(8.0);
  struct Case {
    EditorKind kind;
    const wchar_t* text;
    bool refused;
  };
  const Case cases[] = {
      {EditorKind::kDuration, L"-5", true},   {EditorKind::kDuration, L"-0.5", true},
      {EditorKind::kDuration, L"0", false},   {EditorKind::kDuration, L"-0", false},
      {EditorKind::kDuration, L"3", false},   {EditorKind::kUnits, L"-1", true},
      {EditorKind::kUnits, L"0", false},      {EditorKind::kUnits, L"12.5", false},
  };
  for (const Case& c : cases) {
    // The two operands have unrelated types, so one is cast to the common base to let the
    // conditional compile. Both stay references, and no value is copied or sliced.
    const s_val& own = c.kind == EditorKind::kDuration ? static_cast<const s_val&>(duration) : units;
    const EditOutcome outcome = ReadEditedText(c.kind, 100, c.text, own);
    EXPECT_EQ(outcome.Refused(), c.refused) << c.text;
    // An outcome either stores or refuses: the list of stores has to be empty exactly when the
    // text is refused.
    EXPECT_EQ(outcome.stores.empty(), c.refused) << c.text;
    if (c.refused) {
      EXPECT_EQ(outcome.refusal.named, std::vector<std::wstring>{c.text}) << ::testing::PrintToString(outcome.refusal);
    }
  }
}

// "2,5" is two and a half in every number cell, with either keyboard layout
// and in every language: the comma reads as the decimal separator, and where
// no fraction may stand the text is refused as one, never read as 25.
TEST(ReadEditedText, ACommaIsTheDecimalSeparatorAndNeverPassedOver) {
  ScopedDisplaySettings settings;
  SettingsInUse().duration_UnitOfTime = 1;  // days of eight hours
  s_unit units;
  units.value = 8;
  units.display_kind = Quantity;
  units.is_null = units.is_blank = false;
  const s_dur duration(8.0);
  // Here refusal holds the number of the expected message, so a row checks the reason as well as
  // the fact. The stored column is not looked at when a refusal is expected.
  struct Case {
    EditorKind kind;
    const wchar_t* text;
    double stored;       // the value stored, as_double
    int32_t refusal;     // 0 when taken
  };
  using namespace edit_texts;
  // Durations are typed in days and stored in hours: "2,5" is 2.5 * 8 = 20 and ",5" is 0.5 * 8 =
  // 4. "-2,5" reads as a number first and is then refused for its sign, so it gets
  // kNegativeDuration and not kNotDuration. Whole numbers and percentages likewise tell a readable
  // fraction, kNoFraction, from text that is no number at all.
  const Case cases[] = {
      {EditorKind::kDuration, L"2,5", 20.0, 0},
      {EditorKind::kDuration, L"2.5", 20.0, 0},
      {EditorKind::kDuration, L" 2,5 ", 20.0, 0},
      {EditorKind::kDuration, L",5", 4.0, 0},
      {EditorKind::kDuration, L"1,2,3", 0, kNotDuration},
      {EditorKind::kDuration, L"1.2,3", 0, kNotDuration},
      {EditorKind::kDuration, L"-2,5", 0, kNegativeDuration},
      {EditorKind::kDecimal, L"2,5", 2.5, 0},
      {EditorKind::kDecimal, L"2,5.0", 0, kNotNumber},
      {EditorKind::kUnits, L"2,5", 2.5, 0},
      {EditorKind::kWholeNumber, L"2,5", 0, kNoFraction},
      {EditorKind::kWholeNumber, L".5", 0, kNoFraction},
      {EditorKind::kWholeNumber, L"abc", 0, kNotWholeNumber},
      {EditorKind::kPercent, L"2,5", 0, kNoFraction},
      {EditorKind::kPercent, L"2.5", 0, kNoFraction},
      {EditorKind::kPercent, L"x", 0, kNotPercentage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    // The duration serves as own value for decimals, whole numbers and percentages too, since
    // their text is read by editor kind.
    const s_val& own = c.kind == EditorKind::kUnits ? static_cast<const s_val&>(units) : duration;
    const EditOutcome outcome = ReadEditedText(c.kind, 100, c.text, own);
    EXPECT_EQ(outcome.refusal.text, c.refusal) << ::testing::PrintToString(outcome.refusal);
    if (c.refusal != 0) {
      EXPECT_TRUE(outcome.stores.empty());
      // The refusal names the text as typed, with its comma and not a point put in its place.
      EXPECT_EQ(outcome.refusal.named, std::vector<std::wstring>{c.text});
    } else {
      // ASSERT leaves the whole test, not just this row, which keeps front() from being called on
      // an empty list.
      ASSERT_EQ(outcome.stores.size(), 1U);
      EXPECT_DOUBLE_EQ(outcome.stores.front().value->as_double(), c.stored);
    }
  }
}

// A refusal is worded by its numbered string, the texts it names filled in
// once each, in order.
TEST(WordRefusal, FillsTheNamedTextsIntoTheNumberedString) {
  // Stands in for the table of strings: one number has a wording, any other gives an empty text.
  const auto strings = [](int32_t id) {
    return id == edit_texts::kFinishBeforeStart ? std::wstring(L"finish %s before start %s") : std::wstring();
  };
  // The first named text is itself "%s". Filling must go on after the text just inserted; starting
  // again from the front would give "finish 1-Apr before start %s".
  EXPECT_EQ(WordRefusal({edit_texts::kFinishBeforeStart, {L"%s", L"1-Apr"}}, strings), L"finish %s before start 1-Apr");
  // A refusal that refuses nothing is worded as an empty text.
  EXPECT_EQ(WordRefusal({}, strings), L"");
}

TEST(ActualDateOrderRefusal, AFinishBeforeItsStartIsRefusedWhereverEitherDateComesFrom) {
  // A default s_date stands for a date that is not set. A missing start or finish leaves nothing
  // to compare, so it never causes a refusal.
  const s_date none, day1(2026, 4, 1), day5(2026, 4, 5), day9(2026, 4, 9);
  // Builds the list of pending stores. Each one gets its own clone, so the dates above can be used
  // in several rows.
  const auto stores = [](std::initializer_list<std::pair<int32_t, const s_date*>> dates) {
    FieldStores out;
    for (const auto& [field, date] : dates) out.push_back({field, value_ptr(date->clone())});
    return out;
  };
  // The start and finish members are the dates the row holds before the edit. A date in stores for
  // the same field takes their place in the comparison.
  struct Case {
    const char* what;
    EditTable table;
    FieldStores stores;
    const s_date* start;
    const s_date* finish;
    bool refused;
  };
  // In "start typed after the finish" the pending start of 9 April replaces the old 1 April and is
  // compared with the finish of 5 April, hence the refusal. Equal dates are allowed. The last row
  // passes because assignments have their own finish field, and kActualFinish is not looked at for
  // them.
  Case cases[] = {
      {"finish typed before the start", EditTable::kActivity, stores({{kActualFinish, &day1}}), &day5, &none, true},
      {"finish typed after the start", EditTable::kActivity, stores({{kActualFinish, &day9}}), &day5, &none, false},
      {"finish on the start", EditTable::kActivity, stores({{kActualFinish, &day5}}), &day5, &none, false},
      {"start typed after the finish", EditTable::kActivity, stores({{kActualStart, &day9}}), &day1, &day5, true},
      {"start moved, no finish", EditTable::kActivity, stores({{kActualStart, &day9}}), &day1, &none, false},
      // A finish on a not-started activity brings its start along.
      {"finish with the start it implies", EditTable::kActivity,
       stores({{kActualFinish, &day1}, {kActualStart, &day5}}), &none, &none, true},
      {"assignment finish before its start", EditTable::kAssignment,
       stores({{kAssignmentActualFinish, &day1}}), &day5, &none, true},
      {"activity dates do not bind an assignment", EditTable::kAssignment, stores({{kActualFinish, &day1}}), &day5,
       &none, false},
  };
  for (const Case& c : cases) {
    const EditRefusal refusal = ActualDateOrderRefusal(c.table, c.stores, *c.start, *c.finish);
    EXPECT_EQ(!refusal.empty(), c.refused) << c.what;
    if (c.refused) EXPECT_EQ(refusal.text, edit_texts::kFinishBeforeStart) << c.what;
  }
}

TEST(ActivityPercentStores, ActivityPercentOnANotStartedDurationActivity) {
  // The typed field comes first, then the status, then the percentage that the percent type
  // selects. 40 on a not-started activity means that work has begun, so the status moves to in
  // progress. The checks go by index, so this order is part of what callers get.
  const FieldStores stores =
      ActivityPercentStores(kActivityPercentComplete, 40, s_activity_status::kNotStarted, kDurationPercentType);
  ASSERT_EQ(stores.size(), 3U);
  EXPECT_EQ(stores[0].field, kActivityPercentComplete);
  EXPECT_EQ(stores[0].value->as_double(), 40);
  EXPECT_EQ(stores[1].field, kStatus);
  EXPECT_EQ(StatusOf(stores[1]), s_activity_status::kInProgress);
  EXPECT_EQ(stores[2].field, kDurationPercentComplete);
  EXPECT_EQ(stores[2].value->as_double(), 40);
}

// Zero is no progress, so there is no status store, only the typed field and its copy, which goes
// to the physical percentage because of the percent type. A typed units percentage is copied the
// other way, to the activity percentage, and adds no status store even at 30.
TEST(ActivityPercentStores, ZeroKeepsTheStatusAndTypedPercentagesCopyToTheActivityPercent) {
  const FieldStores zero =
      ActivityPercentStores(kActivityPercentComplete, 0, s_activity_status::kNotStarted, kPhysicalPercentType);
  ASSERT_EQ(zero.size(), 2U);
  EXPECT_EQ(zero[1].field, kPhysicalPercentComplete);
  const FieldStores units =
      ActivityPercentStores(kUnitsPercentComplete, 30, s_activity_status::kNotStarted, kDurationPercentType);
  ASSERT_EQ(units.size(), 2U);
  EXPECT_EQ(units[1].field, kActivityPercentComplete);
  EXPECT_EQ(units[1].value->as_double(), 30);
}

TEST(ActivityStatusStores, ActualDatesFollowTheNewStatus) {
  const s_date start(1000), finish(2000);
  // The new status comes before the old one in the arguments. Both dates are taken from the caller
  // and stored ahead of the status.
  const FieldStores completed =
      ActivityStatusStores(kStatus, s_activity_status::kCompleted, s_activity_status::kNotStarted, start, finish);
  ASSERT_EQ(completed.size(), 3U);
  EXPECT_EQ(completed[0].field, kActualStart);
  EXPECT_EQ(completed[0].value->as_time(), 1000);
  EXPECT_EQ(completed[1].field, kActualFinish);
  EXPECT_EQ(completed[1].value->as_time(), 2000);
  EXPECT_EQ(StatusOf(completed[2]), s_activity_status::kCompleted);
  const FieldStores notStarted =
      ActivityStatusStores(kStatus, s_activity_status::kNotStarted, s_activity_status::kCompleted, start, finish);
  ASSERT_EQ(notStarted.size(), 3U);
  // Going back to not started stores null dates. Leaving the two stores out instead would keep the
  // old dates in the row.
  EXPECT_TRUE(notStarted[0].value->is_null);
  EXPECT_TRUE(notStarted[1].value->is_null);
}

TEST(ActivityDateStores, ActualFinishOnANotStartedActivityCompletesIt) {
  // A finish needs a start, and a not-started activity has none, so the date passed last fills it:
  // finish 5000, start 1000, status completed.
  const FieldStores stores = ActivityDateStores(kActualFinish, 5000, s_activity_status::kNotStarted, s_date(1000));
  ASSERT_EQ(stores.size(), 3U);
  EXPECT_EQ(stores[0].value->as_time(), 5000);
  EXPECT_EQ(stores[1].field, kActualStart);
  EXPECT_EQ(stores[1].value->as_time(), 1000);
  EXPECT_EQ(StatusOf(stores[2]), s_activity_status::kCompleted);
  const FieldStores started = ActivityDateStores(kActualStart, 5000, s_activity_status::kNotStarted, s_date(1000));
  // Typing a start needs no second date, so the 1000 passed in is not stored and the status moves
  // only as far as in progress.
  ASSERT_EQ(started.size(), 2U);
  EXPECT_EQ(StatusOf(started[1]), s_activity_status::kInProgress);
}

TEST(ReadEditedDate, AcceptsTheDisplayFormOnlyAndKeepsTheBounds) {
  ScopedDisplaySettings settings;
  SettingsInUse().dateFormat_DateFormat = 1;
  SettingsInUse().dateFormat_MonthName = false;
  SettingsInUse().dateFormat_TimeFormat = 2;
  const s_date day(2024, 3, 5);
  // The text comes from the value's own display form under the settings above, so the test holds
  // whatever that form looks like.
  const std::wstring shown = day.to_text();
  const EditOutcome outcome = ReadEditedDate(kActualStart, shown, 0, 0);
  ASSERT_FALSE(outcome.Refused()) << ::testing::PrintToString(outcome.refusal);
  EXPECT_EQ(outcome.stores.front().value->as_time(), day.as_time());
  // The same day in ISO form is refused: only the form on display is read.
  EXPECT_TRUE(ReadEditedDate(kActualStart, L"2024-03-05", 0, 0).Refused());
  // An empty text is refused too; it does not clear the date.
  EXPECT_TRUE(ReadEditedDate(kActualStart, L"", 0, 0).Refused());
  // The third argument is the earliest time allowed and the fourth the latest, with 0 meaning no
  // limit. A lower limit one past the day refuses it, as does an upper limit one before it in the
  // next line.
  EXPECT_TRUE(ReadEditedDate(kActualFinish, shown, day.as_time() + 1, 0).Refused());
  EXPECT_TRUE(ReadEditedDate(kActualStart, shown, 0, day.as_time() - 1).Refused());
}

TEST(BuildDateTimePickerFormat, FollowsTheDateSettings) {
  ScopedDisplaySettings settings;
  // A reference, not a copy: BuildDateTimePickerFormat takes no arguments and reads the settings
  // in use, so the later assignments have to reach them.
  DisplaySettings& s = SettingsInUse();
  s.dateFormat_DateFormat = 1;
  s.dateFormat_DateSeparator = L"-";
  s.dateFormat_FourDigitYear = false;
  s.dateFormat_MonthName = false;
  s.dateFormat_LeadingZeroes = true;
  s.dateFormat_TimeFormat = 1;
  s.dateFormat_ShowMinutes = true;
  // The blank after the minutes stands in 24-hour form too; in 12-hour form the "tt" marker
  // follows it.
  EXPECT_EQ(BuildDateTimePickerFormat(), L"dd-MM-yy HH:mm ");
  s.dateFormat_DateFormat = 0;
  s.dateFormat_TimeFormat = 0;
  s.dateFormat_LeadingZeroes = false;
  s.dateFormat_MonthName = true;
  s.dateFormat_FourDigitYear = true;
  s.dateFormat_DateSeparator = L"/";
  // Without leading zeroes day, hour and minute shrink to single letters, the month name turns the
  // month into "MMM", and the 12-hour form uses "h" with "tt". Minutes still show because
  // ShowMinutes is left on from the first half.
  EXPECT_EQ(BuildDateTimePickerFormat(), L"MMM/d/yyyy h:m tt");
  s.dateFormat_DateFormat = 7;
  // A date order that is not known gives an empty format, not one with the time alone.
  EXPECT_EQ(BuildDateTimePickerFormat(), L"");
}

}  // namespace
}  // namespace primavera::app
