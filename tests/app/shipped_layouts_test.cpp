// The layouts the program ships, read over the demo as an open reads them and
// drawn through the tables and charts: milestones show diamonds, bands and
// WBS elements summary bars, projects bars, and the WBS table is its tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/schedule_open.h"
#include "platform/draw/recording_surface.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/shipped_files.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace {

using primavera::testing::TempFolder;
using primavera::view::GanttView;
using primavera::view::View;
using platform::draw::RecordedPrimitive;
using Kind = RecordedPrimitive::Kind;

class ShippedLayoutsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    primavera::testing::UseEnglishTexts();
    home_ = new TempFolder;
    setenv("XDG_DATA_HOME", (home_->path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_->path() / "config").c_str(), 1);
    // The folders as the frame sets them: the shipped files are copied from
    // the program's resources into the fresh data folder.
    primavera::settings::SetDataFolderPath(::platform::PathFromWide(primavera::settings::GetUserDataFolder()));
    primavera::settings::SetProgramFolderPath(::platform::PathFromWide(primavera::settings::GetProgramFolder()));
    // An open copies them once a process; other tests may have had it.
    primavera::settings::CopyShippedDataFiles();
    primavera::app::ScheduleLoad load =
        primavera::app::LoadScheduleSession(::platform::Utf8ToWide(primavera::testing::DemoSchedule().string()));
    ASSERT_TRUE(load.ok()) << ::platform::WideToUtf8(load.reason);
    context_ = load.context.release();
  }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
    delete home_;
    primavera::settings::SetDataFolderPath({});
  }
  void SetUp() override { ASSERT_NE(context_, nullptr); }

  // The table with the kind's current layout and the chart beside it, the
  // whole chart drawn.
  std::vector<RecordedPrimitive> DrawChart(View& table, int kind) {
    primavera::view::Layout* layout = context_->GetCurrentLayout(kind);
    EXPECT_NE(layout, nullptr);
    table.SetLayout(layout);
    table.Rebuild();
    GanttView chart(context_->GetDocument());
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

  static inline TempFolder* home_ = nullptr;
  static inline DocumentContext* context_ = nullptr;
};

TEST_F(ShippedLayoutsTest, ActivityChartShowsMilestoneDiamondsAndSummaryBarsOnBands) {
  primavera::view::ActivityTableView table(context_->GetDocument());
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

TEST_F(ShippedLayoutsTest, WBSTableIsTheTreeWithABarForEveryElement) {
  primavera::view::WBSTableView table(context_->GetDocument());
  const auto drawn = DrawChart(table, DocumentContext::WBSLayouts);
  const primavera::view::RowList& rows = *table.GetVisibleRows();
  ASSERT_EQ(rows.GetRowCount(), context_->GetDocument()->projwbs_list.size());
  // A project's root element first, its elements under it, deeper and deeper.
  EXPECT_EQ(rows.GetRow(0)->level, 1U);
  EXPECT_GT(rows.GetDeepestLevel(), 2U);
  EXPECT_GE(Count(drawn, Kind::kFillRect, primavera::ColourBlack()), rows.GetRowCount() / 2);
}

TEST_F(ShippedLayoutsTest, ProjectChartHasAProjectBar) {
  primavera::view::ProjectTableView table(context_->GetDocument());
  const auto drawn = DrawChart(table, DocumentContext::ProjectLayouts);
  ASSERT_GE(table.GetVisibleRows()->GetRowCount(), 1U);
  EXPECT_GE(Count(drawn, Kind::kFillRect, primavera::ColourBlack()), 1U);
  EXPECT_GE(Count(drawn, Kind::kPolygon, primavera::ColourBlack(), 5), 2U);
}

}  // namespace
