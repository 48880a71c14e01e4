// The report table grid over its own cell table: texts and attributes of
// band, record and indicator cells answered as the grid asks, a rebind that
// leaves nothing of the rows before, the selected and current rows, and a
// dragged width written back into the table's column.

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>
#include <vector>

#include "app/frame_test_environment.h"
#include "reports/report_engine.h"
#include "reports/report_schedule.h"
#include "reports/views/report_grid_table.h"
#include "reports/views/table_grid_control.h"

namespace {

namespace reports = primavera::reports;
namespace view = primavera::view;
using primavera::testing::Settle;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

// What wx draws a cell with, through its own attribute cache.
class ProbeGrid final : public reports::TableGridControl {
 public:
  using reports::TableGridControl::TableGridControl;
  using wxGrid::GetCellAttr;
};

bool IsBold(wxGridCellAttr* attr) { return attr->HasFont() && attr->GetFont().GetWeight() == wxFONTWEIGHT_BOLD; }

class TableGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    frame_ = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(640, 400));
    grid_ = new ProbeGrid(frame_);
    grid_->SetLayoutRect(wxRect(0, 0, 600, 360));
    frame_->Show();
    Settle();
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    Settle();
  }
  // Two elements of one activity each, grouped by WBS or flat; kept until
  // the grid has gone.
  reports::PrimaveraTableChart* StatusTable(int32_t hierarchy) {
    if (!engine_.IsBuilt()) {
      s_.project->root_wbs = s_.WBS(L"TOP", 0, nullptr);
      s_.ActivityIn(s_.WBS(L"W1", 1, s_.project->root_wbs), L"A1");
      s_.ActivityIn(s_.WBS(L"W2", 2, s_.project->root_wbs), L"B1");
      engine_.Build(s_.doc, nullptr);
    }
    auto table = reports::PrimaveraTableChart::Create(&s_.doc);
    table->record_kind = reports::object_activity;
    table->AddColumn(L"Activity ID", 0.3, 131, primavera::ValueType::kString);
    table->AddColumn(L"Activity Name", 0.5, 133, primavera::ValueType::kString);
    table->SetHierarchy(hierarchy);
    engine_.RebuildPrimaveraTable(table.get());
    return tables_.emplace_back(std::move(table)).get();
  }
  // The table's attribute of a cell (a reference the caller drops).
  wxGridCellAttr* AttrOf(int row, int col) { return grid_->GetTable()->GetAttr(row, col, wxGridCellAttr::Any); }

  primavera::testing::ReportSchedule s_;
  reports::ReportEngine engine_;
  std::vector<std::unique_ptr<reports::PrimaveraTableChart>> tables_;
  wxFrame* frame_ = nullptr;
  ProbeGrid* grid_ = nullptr;
};

TEST_F(TableGridTest, BandsAndRecordsAnswerTheirTextsAndAttributes) {
  auto table = StatusTable(reports::hierarchy_wbs);
  grid_->SetTable(table);
  // The root band, each element's band, its activity.
  ASSERT_EQ(grid_->GetNumberRows(), 5);
  ASSERT_TRUE(grid_->IsGroupRow(1));
  ASSERT_FALSE(grid_->IsGroupRow(2));
  // Drawn once, so wx holds an attribute of the band's row.
  grid_->Update();
  wxGridCellAttr* band = grid_->GetCellAttr(0, 1);
  EXPECT_TRUE(IsBold(band));
  band->DecRef();
  EXPECT_EQ(grid_->GetCellValue(2, 0), "A1");
  EXPECT_EQ(grid_->GetCellValue(2, 1), "Name of A1");
  EXPECT_EQ(grid_->GetKitCellText(4, 1), L"Name of B1");
  EXPECT_EQ(grid_->GetCellValue(1, 0).ToStdWstring(), grid_->GetReportGrid().Text(1, 0));
  EXPECT_EQ(grid_->GetKitRow(2).level, 2);
  EXPECT_TRUE(grid_->HasChildRows(1));

  struct Case {
    int row, col;
    bool bold;
  } cases[] = {{1, 0, true}, {1, 1, true}, {2, 0, false}, {2, 1, false}};
  for (const Case& c : cases) {
    wxGridCellAttr* attr = AttrOf(c.row, c.col);
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(IsBold(attr), c.bold) << c.row << "," << c.col;
    EXPECT_TRUE(attr->IsReadOnly());
    attr->DecRef();
  }
  // The first column draws the tree, the others plain text; one attribute
  // serves every record cell of a column.
  wxGridCellAttr* tree = AttrOf(2, 0);
  wxGridCellAttr* text = AttrOf(2, 1);
  wxGridCellAttr* other = AttrOf(4, 1);
  EXPECT_TRUE(tree->HasRenderer());
  EXPECT_FALSE(text->HasRenderer());
  EXPECT_EQ(text, other);
  for (wxGridCellAttr* attr : {tree, text, other}) attr->DecRef();

  // Flat again: row 0 is a record now, not the band it was.
  table->SetHierarchy(reports::hierarchy_none);
  engine_.RebuildPrimaveraTable(table);
  grid_->Rebuild();
  ASSERT_EQ(grid_->GetNumberRows(), 2);
  EXPECT_FALSE(grid_->IsGroupRow(0));
  EXPECT_EQ(grid_->GetCellValue(0, 0), "A1");
  wxGridCellAttr* first = grid_->GetCellAttr(0, 1);
  EXPECT_FALSE(IsBold(first));
  first->DecRef();
  EXPECT_EQ(grid_->GetCellValue(4, 0), "");
}

TEST_F(TableGridTest, IndicatorCellsDrawTheirPictureAndKeepTheColourName) {
  view::ReportGrid model;
  model.columns.push_back({L"Status", 100, false, 0});
  model.columns.push_back({L"Flag", 100, false, 1});
  for (const wchar_t* flag : {L"Red", L"Blue", L"Plain"}) {
    model.rows.emplace_back();
    view::ReportGridCells& row = model.cells.emplace_back();
    row.texts = {L"x", flag};
    row.indicators = {0, view::IndicatorBitmapOfText(flag)};
  }
  reports::ReportGridTable cells(&model, grid_->GetDefaultCellFont(), 1.0f);
  cells.AppendCols(2);
  cells.AppendRows(3);
  EXPECT_EQ(cells.GetValue(0, 1), "Red");
  EXPECT_EQ(cells.GetValue(3, 1), "");
  EXPECT_TRUE(cells.IsEmptyCell(0, 5));
  wxGridCellAttr* red = cells.GetAttr(0, 1, wxGridCellAttr::Any);
  wxGridCellAttr* blue = cells.GetAttr(1, 1, wxGridCellAttr::Any);
  wxGridCellAttr* plain = cells.GetAttr(2, 1, wxGridCellAttr::Any);
  EXPECT_TRUE(red->HasRenderer());
  EXPECT_NE(red, blue);
  // A text that names no colour stays text.
  EXPECT_FALSE(plain->HasRenderer());
  for (wxGridCellAttr* attr : {red, blue, plain}) attr->DecRef();
  EXPECT_EQ(cells.GetAttr(3, 1, wxGridCellAttr::Any), nullptr);
}

TEST_F(TableGridTest, SelectionFollowsTheRowsAndARebuildSelectsTheFirst) {
  auto table = StatusTable(reports::hierarchy_wbs);
  grid_->SetTable(table);
  EXPECT_EQ(grid_->GetCurrentRow(), 0);
  EXPECT_EQ(grid_->GetSelectedRows(), std::vector<int>{0});
  grid_->SelectKitRow(2);
  EXPECT_EQ(grid_->GetCurrentRow(), 2);
  EXPECT_EQ(grid_->GetGridCursorRow(), 2);
  grid_->SelectRow(4, true);
  EXPECT_EQ(grid_->GetSelectedRows(), (std::vector<int>{2, 4}));
  // Folding the second element's band hides its activity.
  grid_->SetRowExpanded(3, false);
  EXPECT_FALSE(grid_->IsRowShown(4));
  EXPECT_TRUE(grid_->IsRowShown(2));
  grid_->Rebuild();
  EXPECT_EQ(grid_->GetSelectedRows(), std::vector<int>{0});
  EXPECT_TRUE(grid_->IsRowShown(4));
  grid_->Unbind();
  EXPECT_EQ(grid_->GetNumberRows(), 0);
  EXPECT_TRUE(grid_->GetSelectedRows().empty());
}

TEST_F(TableGridTest, ADraggedWidthIsWrittenBackAsTheColumnsFraction) {
  auto table = StatusTable(reports::hierarchy_none);
  grid_->SetTable(table);
  grid_->LayoutColumns();
  const int before = grid_->GetColSize(0);
  ASSERT_GT(before, 0);
  const double fraction = table->columns[0]->width;
  grid_->SetColSize(0, before * 2);
  wxGridSizeEvent sized(grid_->GetId(), wxEVT_GRID_COL_SIZE, grid_, 0);
  grid_->GetEventHandler()->ProcessEvent(sized);
  EXPECT_NEAR(table->columns[0]->width, 2 * fraction, 0.01);
  EXPECT_EQ(grid_->GetColSize(0), before * 2);
}

}  // namespace
