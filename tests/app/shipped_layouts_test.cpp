// The layouts the program ships, read over the demo as an open reads them and
// drawn through the tables and charts: milestones show diamonds, bands and
// WBS elements summary bars, projects bars, and the WBS table is its tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "demo_session.h"
#include "platform/draw/recording_surface.h"
#include "settings/document_context.h"
#include "viewmodel/band_summaries.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace {

using primavera::view::GanttView;
using primavera::view::View;
using platform::draw::RecordedPrimitive;
using Kind = RecordedPrimitive::Kind;

class ShippedLayoutsTest : public primavera::testing::DemoSessionTest {
 protected:
  // The table with the kind's current layout and the chart beside it, the
  // whole chart drawn.
  std::vector<RecordedPrimitive> DrawChart(View& table, int kind) {
    primavera::view::Layout* layout = Context()->GetCurrentLayout(kind);
    EXPECT_NE(layout, nullptr);
    table.SetLayout(layout);
    table.Rebuild();
    GanttView chart(Context()->GetDocument());
    chart.SetPartner(&table);
    chart.SetLayout(layout);
    chart.Rebuild();
    platform::draw::RecordingSurface surface;
    {
      primavera::view::ViewCanvas::Pass pass(chart.GetCanvas(), surface);
      chart.Draw({0, 0, chart.GetContentWidth(), chart.GetContentHeight()});
    }
    return surface.Primitives();
  }
  static size_t Count(const std::vector<RecordedPrimitive>& drawn, Kind kind, primavera::RgbaColour fill,
                      size_t points = 0) {
    return static_cast<size_t>(std::count_if(drawn.begin(), drawn.end(), [&](const RecordedPrimitive& p) {
      return p.kind == kind && p.fill == fill && (points == 0 || p.points.size() == points);
    }));
  }

};

TEST_F(ShippedLayoutsTest, ActivityChartShowsMilestoneDiamondsAndSummaryBarsOnBands) {
  primavera::view::ActivityTableView table(Context()->GetDocument());
  const auto drawn = DrawChart(table, DocumentContext::ActivityLayouts);
  // Diamonds: filled four-point polygons, black for milestones and red for
  // critical ones; the demo has both.
  EXPECT_GT(Count(drawn, Kind::kPolygon, primavera::ColourBlack(), 4), 0U);
  EXPECT_GT(Count(drawn, Kind::kPolygon, primavera::MakeColour(255, 0, 0), 4), 0U);
  // Summary bars: a black strip for every band of the WBS grouping, with a
  // pentagon at each end, also once every band is collapsed.
  size_t bands = 0;
  for (size_t i = 0; i < table.GetVisibleRows()->GetRowCount(); ++i)
    bands += table.GetVisibleRows()->GetRow(i)->IsGroupRow() ? 1 : 0;
  ASSERT_GT(bands, 10U);
  EXPECT_GE(Count(drawn, Kind::kFillRect, primavera::ColourBlack()), bands / 2);
  table.CollapseAll();
  const auto collapsed = DrawChart(table, DocumentContext::ActivityLayouts);
  EXPECT_GE(Count(collapsed, Kind::kFillRect, primavera::ColourBlack()), 1U);
  EXPECT_GE(Count(collapsed, Kind::kPolygon, primavera::ColourBlack(), 5), 2U);
}

// "Hide if empty" is on in every grouping level the program ships: a filter
// that keeps a few activities shows them under their bands and no other band.
TEST_F(ShippedLayoutsTest, ActivityBandsAFilterEmptiesAreHidden) {
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind)
    for (const auto& layout : Context()->GetLayouts(kind)) {
      const primavera::view::GroupSortBy* record = layout->GetGroupSortBy();
      if (record == nullptr) continue;
      for (const auto& level : record->group_bys) EXPECT_FALSE(level->include_all) << kind;
    }

  primavera::view::Layout* layout = Context()->GetCurrentLayout(DocumentContext::ActivityLayouts);
  ASSERT_NE(layout, nullptr);
  auto selection = primavera::view::FilterSelection::Create(primavera::view::kCombineAll);
  selection->AddFilter(Context()->FindActivityFilterById(L"-8"));  // Negative Float
  layout->SetFilters(std::move(selection));
  primavera::view::ActivityTableView table(Context()->GetDocument());
  table.SetLayout(layout);
  table.Rebuild();
  layout->SetFilters(primavera::view::FilterSelection::Create(primavera::view::kCombineAll));
  const primavera::view::RowList& rows = *table.GetVisibleRows();
  size_t activities = 0, bands = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    const primavera::view::Row* row = rows.GetRow(i);
    if (row->IsActivityRow()) ++activities;
    if (!row->IsGroupRow()) continue;
    ++bands;
    EXPECT_FALSE(primavera::view::IsEmptyBand(*row)) << i;
  }
  EXPECT_GT(activities, 0U);
  EXPECT_GT(bands, 0U);
  EXPECT_LT(bands, activities);
}

TEST_F(ShippedLayoutsTest, WBSTableIsTheTreeWithABarForEveryElement) {
  primavera::view::WBSTableView table(Context()->GetDocument());
  const auto drawn = DrawChart(table, DocumentContext::WBSLayouts);
  const primavera::view::RowList& rows = *table.GetVisibleRows();
  ASSERT_EQ(rows.GetRowCount(), Context()->GetDocument()->projwbs_list.size());
  // A project's root element first, its elements under it, deeper and deeper.
  EXPECT_EQ(rows.GetRow(0)->level, 1U);
  EXPECT_GT(rows.GetDeepestLevel(), 2U);
  EXPECT_GE(Count(drawn, Kind::kFillRect, primavera::ColourBlack()), rows.GetRowCount() / 2);
}

TEST_F(ShippedLayoutsTest, ProjectChartHasAProjectBar) {
  primavera::view::ProjectTableView table(Context()->GetDocument());
  const auto drawn = DrawChart(table, DocumentContext::ProjectLayouts);
  ASSERT_GE(table.GetVisibleRows()->GetRowCount(), 1U);
  EXPECT_GE(Count(drawn, Kind::kFillRect, primavera::ColourBlack()), 1U);
  EXPECT_GE(Count(drawn, Kind::kPolygon, primavera::ColourBlack(), 5), 2U);
}

// The spreadsheet beside the assignments opens with the units a scheduler
// reads there, so its periods show values before any field is added.
TEST_F(ShippedLayoutsTest, AssignmentSpreadsheetShowsBudgetedActualAndRemainingUnits) {
  primavera::document::Document* document = Context()->GetDocument();
  document->StartBackgroundComputation();
  document->WaitForBackgroundComputation();
  primavera::view::Layout* layout = Context()->GetCurrentLayout(DocumentContext::AssignmentLayouts);
  ASSERT_NE(layout, nullptr);
  std::vector<int32_t> fields;
  for (size_t i = 0; i < layout->GetDateGridColumnCount(); ++i) fields.push_back(layout->GetDateGridColumn(i)->field_id);
  EXPECT_EQ(fields, (std::vector<int32_t>{767, 763, 768}));  // budgeted, actual, remaining early units
  primavera::view::AssignmentTableView table(document);
  table.SetLayout(layout);
  primavera::view::SpreadsheetView spreadsheet(document);
  spreadsheet.SetLayout(layout);
  spreadsheet.SetPartner(&table);
  spreadsheet.Rebuild();
  ASSERT_GT(table.GetVisibleRows()->GetRowCount(), 0U);
  platform::draw::RecordingSurface surface;
  {
    primavera::view::ViewCanvas::Pass pass(spreadsheet.GetCanvas(), surface);
    spreadsheet.Draw({0, 0, 1600, 800});  // a screen from the first period
  }
  const auto drawn = surface.Primitives();
  const size_t values = static_cast<size_t>(std::count_if(drawn.begin(), drawn.end(), [&](const RecordedPrimitive& p) {
    return p.kind == Kind::kText && p.rect.top >= table.GetHeaderHeight();
  }));
  EXPECT_GT(values, 0U);
}

}  // namespace
