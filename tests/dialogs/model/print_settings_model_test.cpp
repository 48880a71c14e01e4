/*
 * Exercises the models behind the print settings pages without opening a window. The page tests
 * mostly build a page setup, make a model from it, act on the model as a user would, and then read
 * the model's texts and ticks. The models hold their changes until Apply carries them into the
 * setup, so several tests look at the setup both before and after that call. The chart's kind and
 * date range come in separately through a source, which decides what the options page enables and
 * which dates it accepts. The page counter at the end works without a setup.
 */
#include "dialogs/model/print_settings_model.h"

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "values/display_settings.h"

namespace primavera::dialogs {
namespace {

using Options = PrintOptionsModel;

// The range runs from 1,000,000 s (day 11, 13:46:40) to 9,000,000 s (day 104, 04:00). Neither end
// falls on midnight, so a limit taken from the chart can be told apart from a picked day, which is
// cut to 00:00.
PrintOptionsSource GanttSource() {
  PrintOptionsSource source;
  source.chart = PrintOptionsSource::Chart::kGantt;
  source.chart_ready = true;
  source.first = s_date(int64_t{1'000'000});
  source.last = s_date(int64_t{9'000'000});
  return source;
}

// The typed percentage becomes a factor on Apply. "750" is capped to 500, stored as 5.0, and the
// box is rewritten. "5x0" loses its letter and counts as 50. Zero and empty text store 1.0 and
// report a message, but the box keeps what was typed.
TEST(PrintOptionsPage, ScalePercentOnApply) {
  struct Case {
    const wchar_t* typed;
    float scale;
    const wchar_t* shown;
    bool message;
  } cases[] = {{L"750", 5.0f, L"500", false}, {L"0", 1.0f, L"0", true}, {L"", 1.0f, L"", true},
               {L"35", 0.35f, L"35", false}, {L"5x0", 0.5f, L"50", false}};
  for (const Case& c : cases) {
    view::PageSetup setup;
    Options options(setup, GanttSource());
    options.SetText(Options::kScale, c.typed);
    std::vector<int32_t> messages;
    options.Apply(setup, messages);
    EXPECT_FLOAT_EQ(setup.scale, c.scale) << c.typed;
    EXPECT_EQ(options.Text(Options::kScale), c.shown) << c.typed;
    // The whole list is compared, so a case with a message expects exactly that one and nothing
    // beside it.
    EXPECT_EQ(messages == std::vector<int32_t>{kStrPrintScaleReset}, c.message) << c.typed;
  }
}

TEST(PrintOptionsPage, FitCountsAreCappedAt500) {
  view::PageSetup setup;
  Options options(setup, GanttSource());
  options.SetText(Options::kFitX, L"900");
  options.SetText(Options::kFitY, L"7");
  std::vector<int32_t> messages;
  options.Apply(setup, messages);
  EXPECT_EQ(setup.fit_to_x, 500);
  EXPECT_EQ(setup.fit_to_y, 7);
  // The box is corrected together with the setup, so the page does not go on showing 900 after 500
  // was stored.
  EXPECT_EQ(options.Text(Options::kFitX), L"500");
}

TEST(PrintOptionsPage, FixedScaleWinsOverFitToPages) {
  view::PageSetup setup;
  setup.use_scale = true;
  setup.use_fit_to = true;
  // Both flags are set in the setup, a state the page cannot show, so the constructor has to
  // settle it in favour of the scale.
  Options options(setup, GanttSource());
  EXPECT_TRUE(options.Ticked(Options::kUseScale));
  EXPECT_FALSE(options.Ticked(Options::kUseFitTo));
  EXPECT_TRUE(options.EditEnabled(Options::kScale));
  EXPECT_FALSE(options.EditEnabled(Options::kFitX));
  options.Click(Options::kUseFitTo);
  EXPECT_FALSE(options.EditEnabled(Options::kScale));
  EXPECT_TRUE(options.EditEnabled(Options::kFitY));
}

// The fixed scale and the fit to pages are one choice: printing takes the
// scale while it is ticked, so choosing the fit clears it, and the page
// opens again with what OK wrote.
TEST(PrintOptionsPage, ChoosingScaleOrFitClearsTheOtherAndIsKept) {
  struct Case {
    bool use_scale, use_fit_to;
    Options::Check clicked;
    bool scale_after, fit_after;
  } cases[] = {
      {true, false, Options::kUseFitTo, false, true},  {false, true, Options::kUseScale, true, false},
      {true, true, Options::kUseFitTo, false, true},   {false, false, Options::kUseFitTo, false, true},
      {true, false, Options::kUseScale, false, false},  // neither: 100 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.use_scale << c.use_fit_to << " click " << c.clicked);
    view::PageSetup setup;
    setup.use_scale = c.use_scale;
    setup.use_fit_to = c.use_fit_to;
    Options options(setup, GanttSource());
    options.Click(c.clicked);
    // Runs twice per case, on the page that was clicked and on a new page built from the applied
    // setup, so a state that shows correctly but is not stored fails the second time.
    const auto expect_choice = [&c](const Options& page) {
      EXPECT_EQ(page.Ticked(Options::kUseScale), c.scale_after);
      EXPECT_EQ(page.Ticked(Options::kUseFitTo), c.fit_after);
      // A box is disabled by the other choice, not enabled by its own: with neither ticked, the
      // scale and both fit counts can be edited.
      EXPECT_EQ(page.EditEnabled(Options::kScale), !c.fit_after);
      EXPECT_EQ(page.EditEnabled(Options::kFitX), !c.scale_after);
      EXPECT_EQ(page.EditEnabled(Options::kFitY), !c.scale_after);
    };
    expect_choice(options);
    std::vector<int32_t> messages;
    options.Apply(setup, messages);
    EXPECT_EQ(setup.use_scale, c.scale_after);
    EXPECT_EQ(setup.use_fit_to, c.fit_after);
    expect_choice(Options(setup, GanttSource()));
  }
}

TEST(PrintOptionsPage, WhatIsEnabledFollowsTheWindow) {
  view::PageSetup setup;
  // A source left at its defaults stands for a window without a chart, so the chart, legend, date
  // and trace choices are all expected to be off.
  PrintOptionsSource none;
  Options without(setup, none);
  EXPECT_FALSE(without.Enabled(Options::kShowGantt));
  EXPECT_FALSE(without.Enabled(Options::kBottomChart));
  EXPECT_FALSE(without.Enabled(Options::kLegend));
  EXPECT_FALSE(without.DatesEnabled());
  EXPECT_FALSE(without.Enabled(Options::kTrace));
  EXPECT_FALSE(without.Ticked(Options::kTrace)) << "cleared without a trace diagram";
  PrintOptionsSource sheet = GanttSource();
  sheet.chart = PrintOptionsSource::Chart::kSpreadsheet;
  Options spreadsheet(setup, sheet);
  EXPECT_TRUE(spreadsheet.DatesEnabled());
  EXPECT_FALSE(spreadsheet.Enabled(Options::kLegend));
  Options gantt(setup, GanttSource());
  EXPECT_TRUE(gantt.Enabled(Options::kLegend));
  // This click clears the tick; the legend was enabled just above because the chart starts out as
  // printed.
  gantt.Click(Options::kShowGantt);
  EXPECT_FALSE(gantt.Enabled(Options::kLegend)) << "no chart printed, no legend";
  gantt.Click(Options::kShowTable);
  EXPECT_FALSE(gantt.Enabled(Options::kAllColumns));
}

TEST(PrintOptionsPage, PrintDatesStayInsideTheChart) {
  view::PageSetup setup;  // an empty end and a start before the chart
  Options options(setup, GanttSource());
  EXPECT_EQ(options.Start().seconds, 1'000'000);
  EXPECT_EQ(options.End().seconds, 9'000'000);
  EXPECT_EQ(setup.end_date.seconds, 0) << "the page setup waits for OK";
  // Before the first date while the calendar is open: nothing until it closes.
  options.SetCalendarOpen(true, true);
  EXPECT_FALSE(options.PickStart(s_date(int64_t{500})));
  const auto refused = options.CloseCalendar(true);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->id, kStrStartBeforeFirst);
  EXPECT_EQ(refused->date->seconds, 1'000'000);
  EXPECT_EQ(options.Start().seconds, 1'000'000) << "back to the stored start";

  // No calendar is open for the end date, so the refusal comes back at once: 9,900,000 lies past
  // the last date, and 86,400 lies before the start of 1,000,000. value_or turns a missing refusal
  // into a failed comparison instead of reading an empty optional.
  EXPECT_EQ(options.PickEnd(s_date(int64_t{9'900'000})).value_or(DateRefusal{}).id, kStrEndAfterLast);
  EXPECT_EQ(options.PickEnd(s_date(int64_t{86'400})).value_or(DateRefusal{}).id, kStrEndBeforeStart);
  // 50 days and one hour is 4,323,600 s; the hour is dropped and 4,320,000 s is kept. An empty
  // result means the date was accepted.
  EXPECT_FALSE(options.PickEnd(s_date(int64_t{86'400 * 50 + 3'600})));
  EXPECT_EQ(options.End().seconds, 86'400 * 50) << "the picked day at 00:00";
}

// The pickers show and read the dates as the date display settings show
// them (dd-Mon-yy by default), whatever the desktop's own date format.
TEST(PrintOptionsPage, DatesShowAndAreTypedAsTheDateSettingsShowThem) {
  struct Case {
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*settings)(DisplaySettings&);
    const wchar_t* start;
    const wchar_t* end;
  } cases[] = {
      {[](DisplaySettings&) {}, L"26-Jan-25", L"31-Mar-25"},
      {[](DisplaySettings& s) {
         s.dateFormat_DateFormat = 2;
         s.dateFormat_FourDigitYear = true;
         s.dateFormat_MonthName = false;
         s.dateFormat_DateSeparator = L"/";
       },
       L"2025/01/26", L"2025/03/31"},
      // The time of day has a box of its own: the day is shown alone.
      {[](DisplaySettings& s) { s.dateFormat_TimeFormat = 1; }, L"26-Jan-25", L"31-Mar-25"},
      {[](DisplaySettings& s) {
         s.dateFormat_DateFormat = 0;
         s.dateFormat_TimeFormat = 0;
         s.dateFormat_FourDigitYear = true;
         s.dateFormat_MonthName = false;
         s.dateFormat_LeadingZeroes = false;
         s.dateFormat_DateSeparator = L".";
       },
       L"1.26.2025", L"3.31.2025"},
  };
  testing::UseEnglishTexts();
  PrintOptionsSource source = GanttSource();
  source.first = s_date(2025, 1, 1);
  source.last = s_date(2025, 12, 31);
  for (const Case& c : cases) {
    // Scoped to one pass of the loop: the third case changes only the time format and expects the
    // default day form again, which holds only if the second case's settings are gone.
    ScopedDisplaySettings scoped;
    c.settings(SettingsInUse());
    view::PageSetup setup;
    // The 08:30 must not show in the box, even in the case that turns the time format on.
    setup.start_date = s_date(2025, 1, 26, 8, 30);
    setup.end_date = s_date(2025, 3, 31);
    Options options(setup, source);
    EXPECT_EQ(options.DateText(true), c.start);
    EXPECT_EQ(options.DateText(false), c.end);
  }
  ScopedDisplaySettings scoped;
  view::PageSetup setup;
  setup.start_date = s_date(2025, 1, 26, 8, 30);
  setup.end_date = s_date(2025, 3, 31);
  Options options(setup, source);
  // A typed day keeps the time of day the format does not show.
  EXPECT_FALSE(options.EnterDate(true, L" 03-Feb-25 "));
  EXPECT_EQ(options.Start().seconds, s_date(2025, 2, 3, 8, 30).seconds);
  // Text in another format also returns nothing, so the returned value alone does not tell whether
  // the date was taken; the unchanged box on the next line does.
  EXPECT_FALSE(options.EnterDate(true, L"02/03/2025")) << "not the program's format";
  EXPECT_EQ(options.DateText(true), L"03-Feb-25");
  // This date is readable but lies before the chart's first day, so it is refused. The box then
  // goes back to the setup's 26 January and not to the 3 February typed before, as that was never
  // applied.
  const auto refused = options.EnterDate(true, L"01-Dec-24");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->id, kStrStartBeforeFirst);
  EXPECT_EQ(options.DateText(true), L"26-Jan-25") << "back to the page setup's start";
  EXPECT_EQ(options.EnterDate(false, L"20-Jan-25").value_or(DateRefusal{}).id, kStrEndBeforeStart);
  // Where the settings show times, the box still reads the day alone.
  for (const int time_format : {0, 1}) {
    SettingsInUse().dateFormat_TimeFormat = time_format;
    EXPECT_FALSE(options.EnterDate(true, L"04-Feb-25")) << time_format;
    EXPECT_EQ(options.Start().seconds, s_date(2025, 2, 4, 8, 30).seconds) << time_format;
    EXPECT_EQ(options.DateText(true), L"04-Feb-25") << time_format;
    EXPECT_FALSE(options.EnterDate(true, L"05-Feb-25 13:15")) << time_format;
    EXPECT_EQ(options.DateText(true), L"04-Feb-25") << "a time is not the box's form";
  }
}

TEST(PrintMarginsPage, StepsStayInTheirRange) {
  view::PageSetup setup;
  setup.max_vertical_margin = 0.3f;
  setup.max_horizontal_margin = 1.0f;
  PrintMarginsModel margins(setup);
  EXPECT_EQ(margins.Text(PrintMarginsModel::kTop), L"0.2");
  // One step is 0.1, from 0.2 to the limit of 0.3. Spin returns true when the value moved, so the
  // same step at the limit returns false and leaves the text alone.
  EXPECT_TRUE(margins.Spin(PrintMarginsModel::kTop, 1));
  EXPECT_EQ(margins.Text(PrintMarginsModel::kTop), L"0.3");
  EXPECT_FALSE(margins.Spin(PrintMarginsModel::kTop, 1));
  EXPECT_EQ(margins.Text(PrintMarginsModel::kTop), L"0.3");
  EXPECT_FALSE(margins.Spin(PrintMarginsModel::kLeft, -3));
  // 0.75 lies between two steps and must reach the setup unrounded.
  margins.SetText(PrintMarginsModel::kRight, L"0.75");
  margins.Apply(setup);
  EXPECT_FLOAT_EQ(setup.top_margin, 0.3f);
  EXPECT_FLOAT_EQ(setup.right_margin, 0.75f) << "typed values as they stand";
  EXPECT_EQ(PrintMarginsModel::PreviewSize(11, 8.5f), (std::pair{147, 104}));
  EXPECT_EQ(PrintMarginsModel::PreviewInset(1, 147, 0), 0) << "no paper size yet";
}

TEST(PrintBandPage, HeightStepsAndSectionCounts) {
  view::PageSetup setup;
  setup.max_vertical_margin = 2.2f;
  // The height starts at its maximum, so the step up is refused and the step down gives 2.1.
  setup.header_height = 2.2f;
  PrintBandModel header(setup, true);
  EXPECT_FALSE(header.SpinHeight(1));
  EXPECT_TRUE(header.SpinHeight(-1));
  EXPECT_EQ(header.HeightText(), L"2.1");
  header.SetCountText(L"2");
  // There are three sections whatever the count; those in use share 100 percent evenly and the
  // rest get width 0, so a count of 2 gives 50, 50 and 0. The assert stops the test before the
  // indexing below could run past the end.
  ASSERT_EQ(header.Sections().size(), 3u);
  EXPECT_FLOAT_EQ(header.Sections()[0].width_percent, 50);
  EXPECT_FLOAT_EQ(header.Sections()[1].width_percent, 50);
  EXPECT_FLOAT_EQ(header.Sections()[2].width_percent, 0);
  header.SetType(1, 0);
  header.SetText(1, L"Weekly report");
  header.Apply(setup);
  EXPECT_EQ(setup.header_section_count, 2);
  EXPECT_FLOAT_EQ(setup.header_sections[0]->width_percent, 50);
  EXPECT_FLOAT_EQ(setup.header_sections[1]->width_percent, 50);
  EXPECT_FLOAT_EQ(setup.header_sections[2]->width_percent, 0);
  EXPECT_EQ(setup.header_sections[1]->section_text, L"Weekly report");
  EXPECT_FLOAT_EQ(setup.header_height, 2.1f);
  // Counts are held to what the layout files hold; 0 leaves no section.
  header.SetCountText(L"7");
  EXPECT_EQ(header.Count(), 3);
  header.SetCountText(L"0");
  EXPECT_EQ(header.Count(), 0);
  for (const auto& section : header.Sections()) EXPECT_FLOAT_EQ(section.width_percent, 0);
  header.SetCountText(L"");
  EXPECT_EQ(header.Count(), 0) << "an empty count changes nothing";
  // The preview never divides by a paper width of 0.
  EXPECT_EQ(PrintBandModel::PreviewScale(240, 0.0f), 20);
  // 240 / 11.7 is about 20.5, which comes out as the whole number 20; a width of 0 gives the same
  // 20.
  EXPECT_EQ(PrintBandModel::PreviewScale(240, 11.7f), 20);
}

TEST(PrintSettingsPage, ReportsHaveNoOptionsAndCancelChangesNothing) {
  view::PageSetup setup;
  // Without a source there is no options page, so Options() is null and callers have to check it
  // before use.
  PrintSettingsModel report(setup, nullptr);
  EXPECT_EQ(report.Tabs(), (std::vector<int32_t>{kStrMarginsTab, kStrHeaderTab, kStrFooterTab}));
  EXPECT_EQ(report.Options(), nullptr);
  const PrintOptionsSource source = GanttSource();
  PrintSettingsModel layout(setup, &source);
  EXPECT_EQ(layout.Tabs().front(), kStrOptionsTab);
  // Changes two different pages, so the single Apply below has to carry both into the setup,
  // turning 40 percent into 0.4.
  layout.Options()->SetText(PrintOptionsModel::kScale, L"40");
  layout.Footer().SetCountText(L"3");
  // Nothing reaches the page setup before Apply.
  EXPECT_FLOAT_EQ(setup.scale, 1.0f);
  EXPECT_EQ(setup.footer_section_count, 1);
  EXPECT_TRUE(layout.Apply(setup).empty());
  EXPECT_FLOAT_EQ(setup.scale, 0.4f);
  EXPECT_EQ(setup.footer_section_count, 3);
}

// The page buttons stay inside the printout, and a printout drawn again
// keeps the page shown while it has it.
TEST(PrintPage, PagesStayInsideThePrintout) {
  // The fields are in the order the loop uses them: set the count, press Next, press Back, then
  // set the count again. With {5, 4, 0, 2} the model goes from page 1 to 5, and the new count of 2
  // pulls it back to page 2.
  const struct {
    int32_t count;
    int32_t nexts;
    int32_t backs;
    int32_t recount;
    int32_t page;
    bool back;
    bool next;
  } cases[] = {
      {1, 3, 0, 1, 1, false, false},   // one page: nowhere to go
      {5, 2, 0, 5, 3, true, true},     // in the middle
      {5, 9, 0, 5, 5, true, false},    // Next stops at the last
      {5, 2, 9, 5, 1, false, true},    // Back stops at the first
      {5, 4, 0, 2, 2, true, false},    // fewer pages now: the last shows
      {0, 1, 0, -3, 1, false, false},  // no pages reads as one
  };
  for (const auto& c : cases) {
    PrintPageModel model;
    model.SetPageCount(c.count);
    for (int32_t i = 0; i < c.nexts; ++i) model.Next();
    for (int32_t i = 0; i < c.backs; ++i) model.Back();
    // The second count must keep the current page where it still exists: in the case with 5 pages
    // and two presses of Next, page 3 stays. Counts below one, such as 0 and -3, leave page 1 with
    // both buttons off.
    model.SetPageCount(c.recount);
    EXPECT_EQ(model.Page(), c.page) << c.count << " " << c.nexts;
    EXPECT_EQ(model.CanGoBack(), c.back) << c.count << " " << c.nexts;
    EXPECT_EQ(model.CanGoNext(), c.next) << c.count << " " << c.nexts;
  }
}

}  // namespace
}  // namespace primavera::dialogs
