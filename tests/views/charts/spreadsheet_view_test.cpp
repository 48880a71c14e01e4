// The time-phased spreadsheet: its period range from the assignments and the
// data date, the periods of every date scale, and what it draws beside the
// demo's assignment table (lines per field, captions, selection, the
// documents it draws nothing for).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "views/charts/gantt_fixture.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/timescale.h"
#include "views/tables/assignment_table_view.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;
using chart_test::ChartDocument;
using chart_test::Day;
using chart_test::PartnerTable;

// A SpreadsheetView is driven here in two set-ups: a hand-built document for the range and period
// rules, and the demo schedule beside a real assignment table for what Draw records. The view
// holds plain pointers to a layout and a partner, both set before Rebuild turns the date range
// into period dates. Tests change the date scale through the shared layout, so a new scale shows
// in the period list only after another Rebuild. Drawing is checked by replaying nothing: the
// recorded primitives are filtered by kind, text and position.
constexpr int32_t kPeriodBudgetedUnits = 767, kPeriodRemainingUnits = 768, kActivityId = 668;

// A hand-built document: the range rules only read its lists.
class RangeFixture : public ::testing::Test {
 protected:
  RangeFixture() : layout(AssignmentLayout::Create(&document)), spreadsheet(&document) {
    primavera::testing::UseEnglishTexts();
    spreadsheet.SetLayout(layout.get());
    spreadsheet.SetPartner(&partner);
  }
  // Adds a dated assignment to the document and hands back the record, so a test can set further
  // flags on it in the same statement.
  model::AssignmentRecord* Assignment(const s_date& start, const s_date& finish) {
    model::AssignmentRecord* a = document.CreateAssignment();
    a->document = &document;
    a->start_date = start;
    a->end_date = finish;
    return a;
  }

  // Declaration order matters: the document must exist before the layout and the view that take
  // its address, and the view is destroyed before the layout and partner it points to.
  settings::ScopedAppSettings settings_guard;
  ChartDocument document;
  std::unique_ptr<AssignmentLayout> layout;
  PartnerTable partner;
  SpreadsheetView spreadsheet;
};

TEST_F(RangeFixture, AssignmentsAddedInProgressUpdateDoNotWidenTheRange) {
  Assignment(Day(2024, 3, 4), Day(2024, 3, 29));
  // This span encloses the first one on both sides, so counting it would move both ends of the
  // range, not just one.
  Assignment(Day(2024, 1, 8), Day(2024, 12, 20))->added_in_update = true;
  EXPECT_EQ(spreadsheet.GetRangeStart().seconds, Day(2024, 3, 4).seconds);
  EXPECT_EQ(spreadsheet.GetRangeFinish().seconds, Day(2024, 3, 29).seconds);
}

TEST_F(RangeFixture, AnEarlierDataDateMovesTheFirstPeriodBack) {
  Assignment(Day(2024, 3, 4), Day(2024, 3, 29));
  model::Project* project = document.CreateProject();
  project->document = &document;
  // 14 February lies before the first assignment's start on 4 March, so the data date becomes the
  // start of the range.
  project->last_recalc_date = Day(2024, 2, 14);
  EXPECT_EQ(spreadsheet.GetRangeStart().seconds, Day(2024, 2, 14).seconds);
  layout->GetDateRange()->date_scale = 4;
  // Worked through: 14 February less 35 days is Wednesday 10 January, and the Sunday on or before
  // that is 7 January.
  spreadsheet.Rebuild();
  // The Sunday on or before five weeks ahead of the data date.
  EXPECT_EQ(spreadsheet.GetFirstPeriodDate().seconds, Day(2024, 1, 7).seconds);
}

TEST_F(RangeFixture, WeeksStartOnSundaysAndShowDayNumbers) {
  Assignment(Day(2024, 3, 6), Day(2024, 3, 29));
  layout->GetDateRange()->date_scale = 4;
  // In the Gantt chart this setting moves weeks to Monday and labels them by week number. The
  // spreadsheet keeps Sundays (weekday 1) and day numbers in spite of it.
  layout->GetDateRange()->timescale_type = 1;
  spreadsheet.Rebuild();
  for (const s_date& d : spreadsheet.GetPeriodDates()) EXPECT_EQ(d.get_weekday(), 1) << d.to_text();
  EXPECT_EQ(SpreadsheetView::FormatPeriodLabel(Day(2024, 3, 3), 4, true), L"03");
}

TEST_F(RangeFixture, EveryDateScaleGivesPeriodsThatEnd) {
  Assignment(Day(2024, 3, 4), Day(2024, 6, 28));
  // The loop runs past both ends of the scales in use and over 7. Values such as 0, 7 and 13 have
  // no step of their own, yet must still give a list that ends.
  for (int32_t scale = -1; scale <= 14; ++scale) {
    SCOPED_TRACE(scale);
    layout->GetDateRange()->date_scale = scale;
    spreadsheet.Rebuild();
    const auto& periods = spreadsheet.GetPeriodDates();
    // Fatal on purpose, since front() and back() below need a filled list. The upper bound lets
    // the list hold one entry more than kMaxTimescaleUnits.
    ASSERT_GE(periods.size(), 2u);
    EXPECT_LT(periods.size(), kMaxTimescaleUnits + 2);
    EXPECT_TRUE(std::is_sorted(periods.begin(), periods.end(),
                               [](const s_date& a, const s_date& b) { return a.seconds < b.seconds; }));
    EXPECT_LE(periods.front().seconds, Day(2024, 3, 4).seconds);
    EXPECT_GE(periods.back().seconds, Day(2024, 6, 28).seconds);
  }
}

TEST_F(RangeFixture, WithoutAssignmentsThereAreNoPeriods) {
  spreadsheet.Rebuild();
  EXPECT_TRUE(spreadsheet.GetPeriodDates().empty());
  EXPECT_TRUE(spreadsheet.GetFirstPeriodDate().is_null);
  // The width does not drop to zero without periods; 250 remains.
  EXPECT_FLOAT_EQ(spreadsheet.GetContentWidth(), 250);
  EXPECT_EQ(spreadsheet.DateToX(Day(2024, 3, 4)), 0);
}

// Beside the demo's assignment table.
class DemoSpreadsheet : public ::testing::Test {
 protected:
  void SetUp() override {
    primavera::testing::UseEnglishTexts();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // half-loaded schedule.
    ASSERT_TRUE(document.LoadFromNarrowPath(primavera::testing::DemoSchedule().string()));
    document.StartBackgroundComputation();
    // Waiting here keeps the table and the view from being set up while the computation still
    // works on the document.
    document.WaitForBackgroundComputation();
    layout = AssignmentLayout::Create(&document);
    layout->AddColumn(kActivityId, 110, L"", false, 0);
    // The two date grid fields give every row two lines; the tests of height and captions below
    // depend on there being exactly two.
    layout->AddDateGridColumn(kPeriodBudgetedUnits, 80, L"", false, 2);
    layout->AddDateGridColumn(kPeriodRemainingUnits, 80, L"", false, 2);
    layout->GetDateRange()->date_scale = 4;
    table.SetLayout(layout.get());
    spreadsheet.SetLayout(layout.get());
    spreadsheet.SetPartner(&table);
    spreadsheet.Rebuild();
  }
  // Draws one 1600 by 800 screen and returns what was recorded. The inner braces end the canvas
  // pass before the primitives are read, and the result is a vector of its own that outlives the
  // local surface.
  std::vector<RecordedPrimitive> DrawScreen() {
    RecordingSurface surface;
    {
      ViewCanvas::Pass pass(spreadsheet.GetCanvas(), surface);
      spreadsheet.Draw({0, 0, 1600, 800});
    }
    return surface.Primitives();
  }

  settings::ScopedAppSettings settings_guard;
  document::Document_xer document{nullptr};
  std::unique_ptr<AssignmentLayout> layout;
  AssignmentTableView table{&document};
  SpreadsheetView spreadsheet{&document};
};

TEST_F(DemoSpreadsheet, SharesTheTablesRowsAndShowsOneLinePerField) {
  ASSERT_GT(table.GetVisibleRows()->GetRowCount(), 0u);
  // Compared by identity, not by content: the view works on the table's own rows and cursor, so
  // scrolling and selection cannot drift apart.
  EXPECT_EQ(spreadsheet.GetVisibleRows(), table.GetVisibleRows());
  EXPECT_EQ(spreadsheet.GetCellCursor(), table.GetCellCursor());
  EXPECT_FLOAT_EQ(spreadsheet.GetContentHeight(), table.GetContentHeight());
  const std::wstring budgeted = layout->GetDateGridColumn(0)->GetCaption(FieldTableKind::kResourceUsage);
  const std::wstring remaining = layout->GetDateGridColumn(1)->GetCaption(FieldTableKind::kResourceUsage);
  const auto drawn = DrawScreen();
  const float line = table.GetRowHeight();
  const float header = table.GetHeaderHeight();
  // The first row's captions, one line apart.
  std::vector<int> caption_tops;
  // The first row covers the two lines below the header, so captions of the second row start at or
  // beyond header + 2 * line and are left out.
  for (const auto& p : drawn)
    if (p.kind == Kind::kText && (p.text == budgeted || p.text == remaining) && p.rect.top < header + 2 * line)
      caption_tops.push_back(p.rect.top);
  ASSERT_EQ(caption_tops.size(), 2u);
  EXPECT_EQ(caption_tops[1] - caption_tops[0], static_cast<int>(line));
  // The first row's spreadsheet rectangle is two lines high.
  const FloatRect rect = table.GetVisibleRows()->GetRow(0)->GetSpreadsheetRect();
  // One pixel is taken off the row's lines: with a line of 20, two fields give a height of 39.
  EXPECT_FLOAT_EQ(rect.height, 2 * line - 1);
  // The table's clipboard text lists the same weeks.
  EXPECT_NE(table.GetClipboardText().find(spreadsheet.GetPeriodDates()[5].to_text()), std::wstring::npos);
}

TEST_F(DemoSpreadsheet, AClickSelectsTheRowUnderItAndTheSelectionIsBlue) {
  // The rectangle is copied after a draw, as the other tests here also read it only once the
  // screen has been drawn.
  const FloatRect second = [&] {
    DrawScreen();
    return table.GetVisibleRows()->GetRow(1)->GetSpreadsheetRect();
  }();
  EXPECT_FALSE(spreadsheet.OnLButtonDown(kMouseLeftButton, {400, second.y + 2}));
  EXPECT_EQ(spreadsheet.GetSelectedRow(), table.GetVisibleRows()->GetRow(1));
  const auto drawn = DrawScreen();
  // The fill begins one pixel above the row's rectangle, the same pixel by which that rectangle is
  // shorter than its lines.
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& p) {
    return p.kind == Kind::kFillRect && p.fill == ColourSelectionBlue() &&
           p.rect.top == static_cast<int>(second.y - 1);
  }));
}

TEST_F(DemoSpreadsheet, ValuesOnlyForThePeriodsInView) {
  const auto drawn = DrawScreen();
  const size_t texts = static_cast<size_t>(
      std::count_if(drawn.begin(), drawn.end(), [](const auto& p) { return p.kind == Kind::kText; }));
  // A screen of rows times two fields times the weeks 1600 pixels show.
  const size_t rows = static_cast<size_t>(800 / (2 * table.GetRowHeight())) + 2;
  // The two added to rows and to weeks allow for cells cut at either edge. With a line of 20 and a
  // cell of 80 that makes 22 rows and 22 weeks, so at most 22 * 46 + 44 + 20 = 1076 texts: two
  // values per week and two captions in each row, then the header.
  const size_t weeks = static_cast<size_t>(1600 / (layout->GetDateRange()->cell_width)) + 2;
  EXPECT_LE(texts, rows * (2 * weeks + 2) + 2 * weeks + 20);
  // The lower bound keeps an empty drawing from passing.
  EXPECT_GT(texts, rows);
}

TEST_F(DemoSpreadsheet, WithoutDateGridFieldsRowsKeepOneLineAndShowNoValues) {
  layout->GetDateGridColumns()->clear();
  // Passing null first makes the next call a real change of layout instead of the same pointer
  // again, after the columns were cleared behind the table's back.
  table.SetLayout(nullptr);
  table.SetLayout(layout.get());
  const auto drawn = DrawScreen();
  // Texts only in the header, none in the rows below it.
  for (const auto& p : drawn)
    if (p.kind == Kind::kText) {
      EXPECT_LT(p.rect.top, table.GetHeaderHeight()) << std::string(p.text.begin(), p.text.end());
    }
  // No fields still means one line, not none, so the row stays as high as a plain table row.
  EXPECT_FLOAT_EQ(table.GetVisibleRows()->GetRow(0)->GetSpreadsheetRect().height, table.GetRowHeight() - 1);
}

TEST(SpreadsheetDocuments, OnlyXerAndP6XmlDocumentsAreDrawn) {
  settings::ScopedAppSettings settings_guard;
  ChartDocument document;
  // The document still gets a dated assignment, a layout and a partner below, so the empty drawing
  // is down to its kind and not to a lack of data.
  document.xer = false;
  model::AssignmentRecord* a = document.CreateAssignment();
  a->start_date = Day(2024, 3, 4);
  a->end_date = Day(2024, 3, 29);
  auto layout = AssignmentLayout::Create(&document);
  PartnerTable partner;
  SpreadsheetView spreadsheet(&document);
  spreadsheet.SetLayout(layout.get());
  spreadsheet.SetPartner(&partner);
  spreadsheet.Rebuild();
  RecordingSurface surface;
  {
    ViewCanvas::Pass pass(spreadsheet.GetCanvas(), surface);
    spreadsheet.Draw({0, 0, 800, 600});
  }
  EXPECT_TRUE(surface.Primitives().empty());
}

}  // namespace
}  // namespace primavera::view
