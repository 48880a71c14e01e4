// The focused cell: its indices, picked rows and rectangles.

#include <gtest/gtest.h>

#include "support/test_document.h"
#include "table_fixture.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/cell_cursor.h"

namespace primavera::view {
namespace {

using namespace testing;
using platform::draw::RecordedPrimitive;

// Checks the focused cell of an activity table with three activities and two columns, 100 and 80
// pixels wide. The tests reach the cursor through the table, set or toggle positions on it, and
// compare the rows, rectangles and painted frames that result. The table gets the layout as a raw
// pointer, so layout_ is declared before table_ and outlives it.
class CellCursorTest : public ::testing::Test {
 protected:
  CellCursorTest() {
    for (int i = 0; i < 3; ++i) document_.CreateActivity();
    layout_ = ActivityLayout::Create(&document_);
    layout_->AddColumn(kTaskCode, 100, L"", false, 0);
    layout_->AddColumn(kStart, 80, L"", false, 0);
    table_ = std::make_unique<ActivityTableView>(&document_);
    table_->SetLayout(layout_.get());
  }
  ScopedTableSettings settings_;
  primavera::testing::TestDocument document_;
  std::unique_ptr<ActivityLayout> layout_;
  std::unique_ptr<ActivityTableView> table_;
};

// Picks keep the order they were made in: 2, 7, 0 and then 7 again leave 2, 0. Adding 9, which no
// row has, gives a null in third place instead of a shorter list, so indices and rows still match
// by position.
TEST_F(CellCursorTest, PickedRowsToggleAndKeepTheirPlaceForRowsThatAreGone) {
  CellCursor& cursor = *table_->GetCellCursor();
  cursor.ToggleSelected(2);
  cursor.ToggleSelected(7);
  cursor.ToggleSelected(0);
  cursor.ToggleSelected(7);
  EXPECT_EQ(cursor.GetSelectedIndices(), (std::vector<uint32_t>{2, 0}));
  cursor.ToggleSelected(9);
  const std::vector<Row*> rows = cursor.GetSelectedRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], table_->GetVisibleRows()->GetRow(2));
  EXPECT_EQ(rows[2], nullptr);
}

TEST_F(CellCursorTest, NoCellGivesNullsAndAZeroRectangle) {
  CellCursor& cursor = *table_->GetCellCursor();
  cursor.SetPosition(-1, -1);
  EXPECT_EQ(cursor.GetRow(), nullptr);
  EXPECT_EQ(cursor.GetColumn(), nullptr);
  const FloatRect r = cursor.ComputeCellRect();
  EXPECT_EQ(r.x + r.y + r.width + r.height, 0.0F);
  EditableCell cell;
  EXPECT_FALSE(table_->GetEditableCell(cursor.GetPosition(), cell));
  // A row of -1 has all its bits set, so packing must keep them out of the column's part; both 3
  // and -1 have to come back unchanged.
  EXPECT_EQ(CellCursor::ColumnOf(CellCursor::Pack(3, -1)), 3);
  EXPECT_EQ(CellCursor::RowOf(CellCursor::Pack(3, -1)), -1);
}

// The cell (100, 40, 80, 18) of the second column: its focus frame starts at
// x 101 and is 79 wide; the editor goes to (102, 41, 77, 16).
TEST_F(CellCursorTest, FocusFrameAndEditorOfTheCell) {
  settings::GetAppSettings().TableRowHeight = 19;
  table_->UpdateMetrics();
  table_->Rebuild();
  table_->GetVisibleRows()->GetRow(1)->selected = true;
  table_->GetCellCursor()->SetPosition(1, 1);
  platform::draw::RecordingSurface surface;
  // Row 1's rectangle starts at 30 + 19 + 1 = 50 in content pixels; scrolled by 10.
  Paint(*table_, surface, 600, 400, 0, 10);
  const CellCursor& cursor = *table_->GetCellCursor();
  const FloatRect cell = cursor.ComputeCellRect();
  // The rectangle is in content pixels: x 100 is the width of the first column, and y stays 50
  // despite the scroll by 10. The frames below are in surface pixels, hence their top of 50 - 10 =
  // 40.
  EXPECT_EQ(cell.x, 100);
  EXPECT_EQ(cell.y, 50);
  EXPECT_EQ(cell.width, 80);
  EXPECT_EQ(cell.height, 18);
  std::vector<platform::draw::DeviceRect> frames;
  for (const auto& p : surface.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kFrameRect && p.fill == ColourRed()) frames.push_back(p.rect);
  // The focus frame is drawn first and the editor's second, one pixel further in on each side: 101
  // to 180 across holds 102 to 179, and 40 to 58 down holds 41 to 57.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].left, 101);
  EXPECT_EQ(frames[0].Width(), 79);
  EXPECT_EQ(frames[0].top, 40);
  EXPECT_EQ(frames[0].Height(), 18);
  EXPECT_EQ(frames[1].left, 102);
  EXPECT_EQ(frames[1].top, 41);
  EXPECT_EQ(frames[1].Width(), 77);
  EXPECT_EQ(frames[1].Height(), 16);
}

}  // namespace
}  // namespace primavera::view
