// The value axis of the report charts: money, units and durations with
// their decimals, digit groups and millions.

#include "views/reports/chart_axis.h"

#include <gtest/gtest.h>

#include "reports/report_definition.h"
#include "support/english_texts.h"
#include "values/display_settings.h"
#include "values/numeric_values.h"

namespace primavera::view {
namespace {

// One axis setup with the exact label it must give. The kind selects the format: 4 puts a dollar
// sign in front, 5 follows the unit settings, and 2 stands for the plain kinds.
struct LabelCase {
  int32_t kind;
  // Adds " M" only; the value is not divided, so 12.5 is already a count of millions.
  bool millions;
  int unit_decimals;
  bool show_label;
  double value;
  const wchar_t* expected;
};

TEST(ChartCustomAxisTest, LabelsFollowKindDecimalsAndMillions) {
  testing::UseEnglishTexts();
  const LabelCase cases[] = {
      {4, true, 1, false, 12.5, L"$12.50 M"},
      {4, false, 1, false, 1234.5, L"$1,234.50"},
      {4, false, 1, false, -1234.5, L"$-1,234.50"},
      {4, false, 1, false, -123.5, L"$-123.50"},
      {4, false, 1, false, 1234567.0, L"$1,234,567.00"},
      // Units: decimals 0 (free) format with two decimals, 1 with none.
      {5, false, 0, true, 1234.5, L"1,234.50d"},
      {5, false, 1, true, 1234.4, L"1234d"},
      {5, false, 2, true, 1234.44, L"1,234.4d"},
      {5, false, 1, false, 1234.4, L"1234"},
      // Other kinds: plain numbers with two decimals.
      {2, false, 1, false, 1234.5, L"1,234.50"},
  };
  for (const LabelCase& c : cases) {
    // Declared inside the loop, so each case changes the settings within a scope of its own.
    ScopedDisplaySettings settings;
    SettingsInUse().unit_UnitOfTime = 1;
    SettingsInUse().unit_Decimals = c.unit_decimals;
    SettingsInUse().unit_ShowDurationLabel = c.show_label;
    ChartCustomAxis axis;
    axis.value_kind = c.kind;
    axis.millions = c.millions;
    EXPECT_EQ(axis.LabelText(c.value), c.expected) << c.value;
  }
}

TEST(ChartCustomAxisTest, DurationsTakeTheirOwnSettings) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  // The unit settings are left alone here; kind 7 must read the duration ones. Unit 2 gives the
  // "w", and a decimals setting of 2 gives one decimal, as it does for units.
  SettingsInUse().duration_UnitOfTime = 2;
  SettingsInUse().duration_Decimals = 2;
  SettingsInUse().duration_ShowDurationLabel = true;
  ChartCustomAxis axis;
  axis.value_kind = 7;
  // 12.25 is an exact half in binary, and the expected text rounds it to the even digit, 12.2 and
  // not 12.3.
  EXPECT_EQ(axis.LabelText(12.25), L"12.2w");
  // A unit code outside the table keeps the hour letter.
  SettingsInUse().duration_UnitOfTime = 9;
  EXPECT_EQ(axis.LabelText(3.0), L"3.0h");
}

TEST(ChartCustomAxisTest, GroupDigitsOnlyLeftOfThePoint) {
  EXPECT_EQ(GroupDigits(L"1234567.5", L","), L"1,234,567.5");
  // The separator may equal the decimal point: only the digits before the point are grouped, and
  // the minus sign does not count as a digit.
  EXPECT_EQ(GroupDigits(L"-123456.00", L"."), L"-123.456.00");
  EXPECT_EQ(GroupDigits(L"123.00", L","), L"123.00");
  // Without a point nothing is grouped.
  EXPECT_EQ(GroupDigits(L"1234567", L","), L"1234567");
}

TEST(ChartCustomAxisTest, MillionsFromTheRowsThirdCellOn) {
  struct Case {
    std::vector<double> values;
    bool millions;
  };
  // The limit is ten million by magnitude and is itself excluded: -10,000,000 keeps plain values,
  // while 10,000,001 or -12,000,000 switches to millions.
  const Case cases[] = {
      {{0, 0, 9'000'000, -12'000'000}, true},
      {{0, 0, 9'999'999, -10'000'000}, false},
      {{0, 0, 10'000'001}, true},
      // The first two cells do not count.
      {{50'000'000, -50'000'000, 1}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    reports::ReportRow row;
    std::vector<s_double> values;
    values.reserve(c.values.size());
    for (double v : c.values) values.emplace_back(v);
    // Cells are created from the address of each value, so the vector is filled completely first;
    // growing it later could move the elements.
    for (const s_double& value : values) row.AddCell(reports::ReportCell::Create(&value, L""));
    ChartCustomAxis axis;
    // Starts from the opposite of the expected flag, so an update that leaves it untouched fails.
    axis.millions = !c.millions;
    axis.UpdateMillionsFromRow(&row);
    EXPECT_EQ(axis.millions, c.millions) << c.values.size();
  }
  ChartCustomAxis axis;
  axis.millions = true;
  axis.UpdateMillionsFromRow(nullptr);
  EXPECT_FALSE(axis.millions);
}

TEST(ChartCustomAxisTest, UnitOfTimeCaptionsByNumberedString) {
  // Returns the id itself as text, so the expected captions show which string number each unit
  // asks for. The numbers do not rise with the unit, and units outside 0 to 4 give an empty
  // caption.
  const auto strings = [](int32_t id) { return std::to_wstring(id); };
  EXPECT_EQ(GetUnitOfTimeCaption(0, strings), L"253");
  EXPECT_EQ(GetUnitOfTimeCaption(3, strings), L"249");
  EXPECT_EQ(GetUnitOfTimeCaption(4, strings), L"260");
  EXPECT_EQ(GetUnitOfTimeCaption(5, strings), L"");
  EXPECT_EQ(GetUnitOfTimeCaption(-1, strings), L"");
}

}  // namespace
}  // namespace primavera::view
