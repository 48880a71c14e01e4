// Paints the trace logic (every box style), the linear schedule and the
// missing-fields panel, and the assignment spreadsheet at three date scales
// on the wxWidgets surface, from the repository's demo files, and checks
// pixels where boxes, lines and cells fall. Needs a display (xvfb-run).
// PLANDECK_CHART_PNGS names a folder to save the pictures to, for looking
// at them.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "import/xer/document_xer.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/wx_toolkit.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/row.h"
#include "views/charts/chart_bitmap.h"
#include "views/charts/gantt_fixture.h"
#include "views/charts/linear_schedule_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/trace_logic_view.h"
#include "views/tables/assignment_table_view.h"

namespace primavera::view {
namespace {

using chart_test::At;
using chart_test::Paint;

// The toolkit is the one gantt_gui_test.cpp registers for this binary.

TEST(ChartViewsOnBitmap, TraceLogicInEveryBoxStyle) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  settings::ScopedAppSettings settings;
  primavera::testing::UseEnglishTexts();
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromNarrowPath(primavera::testing::DemoSchedule().string()));
  // An activity of the demo with two predecessors and two successors or more.
  model::ActivityRecord* root = nullptr;
  for (const auto& a : document.task_list)
    if (a->predecessors.size() >= 2 && a->successors.size() >= 2) {
      root = a.get();
      break;
    }
  ASSERT_NE(root, nullptr);
  chart_test::SelectingTable table;
  const std::unique_ptr<Row> row = ActivityRow::Create(root);
  table.selected = row.get();
  TraceLogicView trace(&table, &document);
  settings::GetAppSettings().TraceLogicNumberOfPredecessorsLevel = 2;
  settings::GetAppSettings().TraceLogicNumberOfSuccessorsLevel = 2;
  for (int style = 0; style <= 5; ++style) {
    SCOPED_TRACE(style);
    settings::GetAppSettings().TraceLogicBoxStyle = style;
    trace.Rebuild();
    const int width = static_cast<int>(trace.GetContentWidth()) + 40;
    const int height = std::min(1200, static_cast<int>(trace.GetContentHeight()) + 20);
    const wxImage image = Paint(trace, width, height, "trace-style-" + std::to_string(style));
    // The root box: its fill right of the activity ID, its thick frame on
    // the top edge, away from the links.
    const FloatRect box = trace.GetRoot()->box;
    EXPECT_EQ(At(image, static_cast<int>(box.x + box.width - 8), static_cast<int>(box.y + 7)),
              root->added_in_progress_update ? ColourGrey200() : ColourGrey250());
    bool framed = false;
    for (int dy = -1; dy <= 1; ++dy) {
      const RgbaColour edge = At(image, static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y) + dy);
      framed = framed || edge == ColourSelectionBlue() || edge == ColourRed();
    }
    EXPECT_TRUE(framed);
  }
}

TEST(ChartViewsOnBitmap, LinearScheduleOfTheRoadProject) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  settings::ScopedAppSettings settings;
  primavera::testing::UseEnglishTexts();
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromNarrowPath(primavera::testing::DemoLinearSchedule().string()));
  auto layout = LinearSchedulingLayout::Create(&document);
  layout->GetDateRange()->date_scale = 5;  // days under weeks
  LinearScheduleView linear(layout.get(), &document);
  // The legend as a user would set it up: each crew its colour and shape.
  const struct {
    const wchar_t* name;
    int32_t type;
    RgbaColour colour;
    int32_t start, end;
  } looks[] = {{L"Clearing", 0, MakeColour(120, 170, 60), 0, 11},
               {L"Earthworks", 1, MakeColour(190, 130, 60), 3, 3},
               {L"Drainage", 0, MakeColour(40, 110, 210), 1, 2},
               {L"Paving", 1, MakeColour(90, 90, 90), 10, 11},
               {L"Bridge", 2, MakeColour(230, 200, 90), 0, 0},
               {L"Inspection", 3, MakeColour(220, 40, 40), 0, 0}};
  for (const auto& look : looks) {
    LinearCode* code = FindLinearCodeByName(*layout->GetLinearCodes(), look.name);
    ASSERT_NE(code, nullptr);
    code->type = look.type;
    code->main_color = look.colour;
    code->border_color = ColourBlack();
    code->start_shape = look.start;
    code->end_shape = look.end;
  }
  linear.Rebuild();
  const int width = static_cast<int>(linear.GetContentWidth()) + 40;
  const int height = static_cast<int>(linear.GetContentHeight());
  const wxImage image = Paint(linear, width, height, "linear-road");
  // The bridge block's fill halfway along and across it.
  model::ActivityRecord* bridge = nullptr;
  for (const auto& a : document.task_list)
    if (a->task_code.to_text() == L"BRG") bridge = a.get();
  ASSERT_NE(bridge, nullptr);
  const float x = (linear.DateToX(bridge->start_date) + linear.DateToX(bridge->end_date)) / 2;
  const float y = linear.LocationToY(420) + 4;
  EXPECT_EQ(At(image, static_cast<int>(x), static_cast<int>(y)), MakeColour(230, 200, 90));
  // The location axis column is white with black edges; the header's top tier.
  EXPECT_EQ(At(image, 15, 300), ColourWhite());
  EXPECT_EQ(At(image, 0, 300), ColourBlack());

  MissingLinearFieldsView missing(nullptr, &document);
  const wxImage panel = Paint(missing, 800, 500, "linear-missing-fields");
  EXPECT_EQ(At(panel, 400 - 200 + 300, 250 + 100), MakeColour(242, 242, 242));
}

TEST(ChartViewsOnBitmap, SpreadsheetAtThreeDateScales) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  settings::ScopedAppSettings settings;
  primavera::testing::UseEnglishTexts();
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromNarrowPath(primavera::testing::DemoSchedule().string()));
  document.StartBackgroundComputation();
  document.WaitForBackgroundComputation();
  auto layout = AssignmentLayout::Create(&document);
  layout->AddColumn(668, 110, L"", false, 0);
  layout->AddDateGridColumn(767, 80, L"", false, 2);
  layout->AddDateGridColumn(768, 80, L"", false, 2);
  AssignmentTableView table(&document);
  table.SetLayout(layout.get());
  ASSERT_GT(table.GetVisibleRows()->GetRowCount(), 3u);
  table.GetVisibleRows()->GetRow(2)->selected = true;
  SpreadsheetView spreadsheet(&document);
  spreadsheet.SetLayout(layout.get());
  spreadsheet.SetPartner(&table);
  for (const int32_t scale : {2, 4, 5}) {
    SCOPED_TRACE(scale);
    layout->GetDateRange()->date_scale = scale;
    layout->GetDateRange()->cell_width = scale == 5 ? 40 : 60;
    spreadsheet.Rebuild();
    // Scrolled to the first assignment's start.
    const model::AssignmentRecord* first = table.GetVisibleRows()->GetRow(0)->GetAssignment();
    ASSERT_NE(first, nullptr);
    const auto hscroll = static_cast<int32_t>(std::max(0.0f, spreadsheet.DateToX(first->start_date) - 200));
    const wxImage image = Paint(spreadsheet, 1400, 500, "spreadsheet-scale-" + std::to_string(scale), hscroll);
    // The caption column stays white; the selected row is blue beside it.
    const FloatRect selected = table.GetVisibleRows()->GetRow(2)->GetSpreadsheetRect();
    EXPECT_EQ(At(image, 600, static_cast<int>(selected.y + selected.height / 2)), ColourSelectionBlue());
    EXPECT_EQ(At(image, 3, static_cast<int>(table.GetHeaderHeight()) + 4), ColourWhite());
  }
}

}  // namespace
}  // namespace primavera::view
