// What the Format tab's commands change, without a window.

#include "app/format_commands.h"

#include <gtest/gtest.h>

#include "support/test_document.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"

namespace {

using namespace primavera::app;

// The limit is compared with the zoom as it stands, not with the result. Zooming in from 290 is
// allowed because 290 is below 300, and gives 315; from 300 it is refused. Zooming out from 30
// gives 5, while 25 and 5 are refused, which also keeps the unsigned value from wrapping below
// zero.
TEST(FormatCommands, TraceZoomStepsAreTestedBeforeTheStep) {
  const struct {
    uint32_t from;
    bool in;
    bool changed;
    uint32_t to;
  } cases[] = {{100, true, true, 125}, {290, true, true, 315}, {300, true, false, 300}, {315, true, false, 315},
               {100, false, true, 75}, {30, false, true, 5},   {25, false, false, 25},  {5, false, false, 5},
               {0, true, true, 25}};
  for (const auto& c : cases) {
    uint32_t zoom = c.from;
    EXPECT_EQ(c.in ? ZoomTraceLogicIn(zoom) : ZoomTraceLogicOut(zoom), c.changed) << c.from << c.in;
    EXPECT_EQ(zoom, c.to) << c.from << c.in;
  }
  // From the default the zoom runs between 25 and 300 in steps of 25.
  uint32_t zoom = 100;
  // Ends because a refused step returns false: eight steps up from 100 to 300, then eleven down to
  // 25.
  while (ZoomTraceLogicIn(zoom)) {}
  EXPECT_EQ(zoom, 300U);
  while (ZoomTraceLogicOut(zoom)) {}
  EXPECT_EQ(zoom, 25U);
}

TEST(FormatCommands, LevelEditsKeepDigitsAndCommitWithinTheSpinRange) {
  // KeepDigits drops other characters without reading a number, so "-4.5x" becomes 45, sign and
  // point lost.
  EXPECT_EQ(KeepDigits(L"12a3"), L"123");
  EXPECT_EQ(KeepDigits(L" -4.5x"), L"45");
  EXPECT_EQ(KeepDigits(L"abc"), L"");
  EXPECT_EQ(KeepDigits(L"\u0663"), L"");  // digits of other scripts are not decimal digits here

  // Committing reads the leading digits and stops at the first other character: "12a3" gives 12
  // and "x9" gives 0. Results are capped at 100, even for twenty digits. Only empty text falls
  // back to the setting, itself capped (250 gives 100), and asks for it to be shown.
  const struct {
    const wchar_t* text;
    uint32_t setting;
    uint32_t value;
    bool show_setting;
  } cases[] = {{L"007", 3, 7, false},  {L"250", 3, 100, false}, {L"100", 3, 100, false},
               {L"0", 3, 0, false},    {L"x9", 3, 0, false},    {L"12a3", 3, 12, false},
               {L"", 3, 3, true},      {L"", 250, 100, true},   {L"-5", 3, 0, false},
               {L"99999999999999999999", 3, 100, false}};
  for (const auto& c : cases) {
    const LevelCommit commit = CommitTraceLevel(c.text, c.setting);
    EXPECT_EQ(commit.value, c.value) << c.text;
    EXPECT_EQ(commit.show_setting, c.show_setting) << c.text;
  }
}

// A refused style returns false and leaves the old one, so 5 is still there after 6 and -1.
TEST(FormatCommands, BoxStyleTakesOnlyTheSixStyles) {
  int style = 1;
  EXPECT_TRUE(SetTraceLogicBoxStyle(style, 5));
  EXPECT_EQ(style, 5);
  EXPECT_FALSE(SetTraceLogicBoxStyle(style, 6));
  EXPECT_FALSE(SetTraceLogicBoxStyle(style, -1));
  EXPECT_EQ(style, 5);
}

// The option is kept in two records that must agree: 7 by role and 3 by resource.
TEST(FormatCommands, UsageChartOptionSetsBothRecordsOfTheLayout) {
  primavera::testing::TestDocument document;
  auto layout = primavera::view::ActivityLayout::Create(&document);
  ASSERT_NE(layout->GetHistogramSettings(), nullptr);
  ASSERT_NE(layout->GetTaskRsrcFilterView(), nullptr);
  EXPECT_TRUE(SetUsageChartOption(layout.get(), kUsageByRole));
  EXPECT_EQ(layout->GetHistogramSettings()->rup_option, 7);
  EXPECT_EQ(layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption, 7);
  EXPECT_TRUE(UsageChartOptionIs(layout.get(), kUsageByRole));
  EXPECT_FALSE(UsageChartOptionIs(layout.get(), kUsageByResource));
  EXPECT_TRUE(SetUsageChartOption(layout.get(), kUsageByResource));
  EXPECT_EQ(layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption, 3);

  EXPECT_EQ(UsageOptionsOf(layout.get()), UsageOptions::kUsageProfile);
  // The mode alone decides which options apply: 0 means the stacked histogram, 2 means none.
  layout->GetHistogramSettings()->histogram_mode = 0;
  EXPECT_EQ(UsageOptionsOf(layout.get()), UsageOptions::kStackedHistogram);
  layout->GetHistogramSettings()->histogram_mode = 2;
  EXPECT_EQ(UsageOptionsOf(layout.get()), UsageOptions::kNone);

  // A layout kind without histogram settings changes nothing.
  auto wbs = primavera::view::WBSLayout::Create(&document);
  EXPECT_FALSE(SetUsageChartOption(wbs.get(), kUsageByRole));
  // A null layout is accepted and answered with false or kNone.
  EXPECT_FALSE(SetUsageChartOption(nullptr, kUsageByRole));
  EXPECT_EQ(UsageOptionsOf(nullptr), UsageOptions::kNone);
}

}  // namespace
