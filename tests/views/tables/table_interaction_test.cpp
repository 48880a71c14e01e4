// Header, mouse and clipboard of the layout tables.

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "model/records.h"
#include "support/samples.h"
#include "support/test_document.h"
#include "table_fixture.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;
using platform::draw::RecordedPrimitive;

// An activity table over the demo schedule with columns 100, 200 and 90 px wide. At zoom 1 their
// right edges are at 100, 300 and 390, and the x values in the tests below rely on that. SetUp
// paints once, so each test starts from a table that has been laid out.
class ActivityInteraction : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = LoadXer(primavera::testing::DemoSchedule());
    ASSERT_NE(document_, nullptr);
    task_name_ = ActivityField(*document_, L"task_name");
    layout_ = ActivityLayout::Create(document_.get());
    layout_->AddColumn(kTaskCode, 100, L"", false, 0);
    layout_->AddColumn(task_name_, 200, L"", false, 0);
    layout_->AddColumn(kStart, 90, L"", false, 2);
    table_ = std::make_unique<ActivityTableView>(document_.get());
    table_->SetLayout(layout_.get());
    Paint(*table_, surface_, 800, 600);
  }
  // A client point one pixel below the top of the k-th row band, for an unscrolled table. The
  // default x of 50 falls in the first column.
  FloatPoint RowPoint(size_t k, float x = 50) const {
    return {x, table_->GetHeaderHeight() + static_cast<float>(k) * table_->GetRowHeight() + 1};
  }

  // The order matters: members are destroyed in reverse, so the table goes before the layout and
  // the document it was given pointers to, and zoom is restored last.
  ScopedTableSettings settings_;
  std::unique_ptr<document::Document_xer> document_;
  int32_t task_name_ = 0;
  std::unique_ptr<ActivityLayout> layout_;
  std::unique_ptr<ActivityTableView> table_;
  platform::draw::RecordingSurface surface_;
};

// A cell too narrow for its text shows where it is cut: an ID or a date
// ends in an ellipsis, never in a clean cut that reads as a whole value.
TEST_F(ActivityInteraction, CellTextsTooWideForTheirColumnEndInAnEllipsis) {
  layout_->GetColumn(0)->width = 40;
  layout_->GetColumn(2)->width = 40;
  // FindText returns the first match, so without this it would find the cells SetUp painted at
  // full width.
  surface_.Clear();
  Paint(*table_, surface_, 800, 600);
  Row& first = *table_->GetVisibleRows()->GetRow(0);
  for (const int32_t field : {kTaskCode, kStart}) {
    const std::wstring whole = first.GetValue(field)->to_text();
    // The primitive keeps the whole text and its lines hold what was fitted, which is why the cell
    // can be looked up by its uncut value.
    const RecordedPrimitive* cell = FindText(surface_, whole);
    ASSERT_NE(cell, nullptr) << field;
    ASSERT_EQ(cell->lines.size(), 1u);
    EXPECT_TRUE(cell->lines[0].text.ends_with(L"...")) << field;
    EXPECT_LE(cell->lines[0].width, cell->rect.Width()) << field;
    EXPECT_EQ(cell->lines[0].text.front(), whole.front()) << field;
  }
}

TEST_F(ActivityInteraction, SortTriangleSitsLeftOfTheFilterButton) {
  document_->SetAutoFilterOn(0, true);
  layout_->GetGroupSortBy()->AddSortBy(task_name_, 0);
  surface_.Clear();
  Paint(*table_, surface_, 800, 600);
  std::vector<const RecordedPrimitive*> triangles;
  for (const auto& p : surface_.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kPolygon) triangles.push_back(&p);
  // Only the sorted column may add a polygon, so a second one here would mean a triangle in the
  // wrong column.
  ASSERT_EQ(triangles.size(), 1u);
  const int right = 300;  // the name column's right edge
  int lo = 10'000, hi = -1;
  for (const auto& point : triangles[0]->points) {
    lo = std::min(lo, point.x);
    hi = std::max(hi, point.x);
  }
  // The triangle spans x 268 to 276, which leaves 4 px before the filter button's left edge at
  // 280.
  EXPECT_EQ(lo, right - 32);
  EXPECT_EQ(hi, right - 24);
  // Ascending points down: the tip is the lowest point.
  EXPECT_GT(triangles[0]->points[2].y, triangles[0]->points[0].y);
  // The filter button of the column answers inside, not on its left edge.
  const float top = table_->GetHeaderHeight() / 2;
  // The hit test answers 1 for no button and the column's field id otherwise. Here x 280 is still
  // outside and 281 is inside.
  EXPECT_EQ(table_->HitTestFilterButton({right - 20.0F, top}), 1);
  EXPECT_EQ(table_->HitTestFilterButton({right - 19.0F, top}), task_name_);
  // Without the auto-filter row, and while printing, there are no buttons.
  document_->SetAutoFilterOn(0, false);
  Paint(*table_, surface_, 800, 600);
  EXPECT_EQ(table_->HitTestFilterButton({right - 10.0F, top}), 1);
  document_->SetAutoFilterOn(0, true);
  surface_.SetPrinting(true);
  Paint(*table_, surface_, 800, 600);
  EXPECT_EQ(table_->HitTestFilterButton({right - 10.0F, top}), 1);
}

// The rows each vertical grid line covers, per x, with touching stretches joined.
std::map<int, std::vector<std::pair<int, int>>> GridCover(const platform::draw::RecordingSurface& surface) {
  std::map<int, std::vector<std::pair<int, int>>> spans;
  for (const auto& p : surface.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kPolyline && p.pen && p.pen->colour == ColourGrey200() &&
        p.points.size() == 2 && p.points[0].x == p.points[1].x)
      spans[p.points[0].x].push_back(std::minmax(p.points[0].y, p.points[1].y));
  // Sorting first lets each stretch be compared with the last joined one alone. For example
  // (0,20), (20,40), (60,80) becomes (0,40), (60,80), so a line drawn in pieces equals the same
  // line drawn in one stroke.
  for (auto& [x, list] : spans) {
    std::sort(list.begin(), list.end());
    std::vector<std::pair<int, int>> joined;
    for (const auto& s : list) {
      if (!joined.empty() && s.first <= joined.back().second)
        joined.back().second = std::max(joined.back().second, s.second);
      else
        joined.push_back(s);
    }
    list = std::move(joined);
  }
  return spans;
}

TEST_F(ActivityInteraction, OnPaperTheGridLinesOfAGroupedTableCoverWhatTheyCoverOnScreen) {
  GroupBy* level = layout_->GetGroupSortBy()->AddGroupBy(kWBS);
  level->groupby_type = true;
  level->document = document_.get();
  // A layout set anew builds its rows afresh.
  table_->SetLayout(nullptr);
  table_->SetLayout(layout_.get());
  platform::draw::RecordingSurface screen, paper;
  paper.SetPrinting(true);
  Paint(*table_, screen, 800, 600);
  Paint(*table_, paper, 800, 600);
  // Band rows break the column lines: a column has runs, not one line.
  const auto cover = GridCover(screen);
  ASSERT_GT(cover.size(), 3u);
  // x 100 is the right edge of the first column.
  EXPECT_GT(cover.at(100).size(), 1u);
  EXPECT_EQ(GridCover(paper), cover);
  // GridCover joins touching strokes and so cannot tell how many were drawn. The lower count is
  // what requires paper to reach the same cover with fewer primitives.
  EXPECT_LT(paper.Primitives().size(), screen.Primitives().size());
}

TEST_F(ActivityInteraction, HeaderClickLeavesOneKeyAndFlipsIt) {
  GroupSortBy& record = *layout_->GetGroupSortBy();
  record.AddSortBy(kStart, 0);
  record.AddSortBy(kTaskCode, 0);
  const float y = table_->GetHeaderHeight() / 2;
  // x 50 is in the task code column, whose key was added last with type 0. The click has to drop
  // the start key and turn the type to 1.
  table_->OnLButtonDown(0, {50, y});  // the last key's column: flipped, the others dropped
  table_->OnLButtonUp(0, {50, y});
  ASSERT_EQ(record.sort_bys.size(), 1u);
  EXPECT_EQ(record.sort_bys[0]->field_id, kTaskCode);
  EXPECT_EQ(record.sort_bys[0]->type, 1);
  // A press and release without a move reports the clicked column's own index.
  EXPECT_EQ(table_->GetMovedColumnIndex(), 0);
  // x 150 is in the name column, which had no key, so it starts at type 0. There is no release
  // before the checks: the press alone sets the sort.
  table_->OnLButtonDown(0, {150, y});
  ASSERT_EQ(record.sort_bys.size(), 1u);
  EXPECT_EQ(record.sort_bys[0]->field_id, task_name_);
  EXPECT_EQ(record.sort_bys[0]->type, 0);
}

TEST_F(ActivityInteraction, ClicksSelectTheRowUnderThePointAndNothingElsewhere) {
  RowList& rows = *table_->GetVisibleRows();
  ASSERT_GT(rows.GetRowCount(), 5u);
  // Exactly on the top edge of row 3's rectangle.
  table_->OnLButtonDown(0, RowPoint(3));
  EXPECT_EQ(table_->GetSelectedRow(), rows.GetRow(3));
  EXPECT_EQ(table_->GetCellCursor()->GetRowIndex(), 3);
  EXPECT_EQ(table_->GetCellCursor()->GetColumnIndex(), 0);
  // Points left of, above, below and right of the table, then two that break careless arithmetic:
  // NaN makes ordered comparisons false, and 1e30 does not fit an int32_t row index.
  const FloatPoint outside[] = {{-5, -5}, {50, -1000}, RowPoint(rows.GetRowCount() + 2), {5000, 40},
                                {std::numeric_limits<float>::quiet_NaN(), 40}, {50, 1e30F}};
  // Row 3 is still selected when the first point is pressed, so that press has to clear the
  // selection. The following points check that no event, and no rebuild after it, brings one back.
  for (const FloatPoint p : outside) {
    EXPECT_FALSE(table_->OnLButtonDown(0, p));
    EXPECT_TRUE(table_->OnLButtonUp(0, p));
    EXPECT_FALSE(table_->OnLButtonDblClk(0, p));
    table_->OnMouseMove(0, p);
    table_->Rebuild();
    EXPECT_EQ(table_->GetSelectedRow(), nullptr);
    EXPECT_EQ(table_->GetCellCursor()->GetRow(), nullptr);
  }
  EditableCell cell;
  EXPECT_FALSE(table_->HitTestEditableCell({-5, -5}, cell));
  // A miss must leave the caller's cell without a row.
  EXPECT_EQ(cell.row, nullptr);
  // Scrolled down, the header covers rows: a press on it selects none of them.
  table_->GetCanvas().SetOffsets(0, 200);
  Paint(*table_, surface_, 800, 600, 0, 200);
  // With an offset of 200 this point corresponds to y 220 in the table, where a row lies hidden,
  // but the header does not scroll away and takes the press.
  table_->OnLButtonDown(0, {50, 20});
  EXPECT_EQ(table_->GetSelectedRow(), nullptr);
  table_->OnLButtonDown(0, {50, table_->GetHeaderHeight() + 1});
  ASSERT_NE(table_->GetSelectedRow(), nullptr);
  // The row's rectangle is in table coordinates, so the scroll offset is added to the header
  // height. Its bottom must lie below that line, or the press would have picked a row wholly under
  // the header.
  const FloatRect hit = table_->GetSelectedRow()->GetTableRect();
  EXPECT_GT(hit.y + hit.height, 200 + table_->GetHeaderHeight());
}

TEST_F(ActivityInteraction, ColumnsMoveByTheirCaptionsAndResizeByTheirGrips) {
  const float y = table_->GetHeaderHeight() / 2;
  struct Case {
    float from, to;
    int32_t moved;
  } cases[] = {{350, 50, 0}, {50, 350, 1}, {50, 5000, 2}};
  // Each case starts from the order the one before left. The first puts the start column in front.
  // The second drops it at 350, over the name column now at 190 to 390; it lands before that
  // column, at index 1 and not 2. The third drops beyond the last column, which means the end.
  for (const Case& c : cases) {
    size_t from = 0;
    for (size_t i = 0; i < table_->GetHeaderCells().size(); ++i)
      if (table_->GetHeaderCells()[i].x <= c.from && c.from <= table_->GetHeaderCells()[i].x + table_->GetHeaderCells()[i].width)
        from = i;
    // The field id is taken before the drag, because the index no longer identifies the column
    // afterwards.
    const int32_t dragged = layout_->GetColumn(from)->field_id;
    table_->OnLButtonDown(0, {c.from, y});
    table_->OnMouseMove(kMouseLeftButton, {c.to, y});
    table_->OnLButtonUp(0, {c.to, y});
    EXPECT_EQ(table_->GetMovedColumnIndex(), c.moved);
    EXPECT_EQ(layout_->GetColumn(static_cast<size_t>(c.moved))->field_id, dragged);
    // Painting again refreshes the header cells that the next case searches, and the grips read
    // after the loop.
    Paint(*table_, surface_, 800, 600);
  }
  // The first column's grip: never narrower than 30 + 20 x the deepest level.
  const FloatRect grip = table_->GetGrips()[0];
  table_->OnLButtonDown(0, {grip.x + 3, y});
  // Far left of the table, so the width would be negative without the lower limit. With a deepest
  // level of 2 the limit is 70.
  table_->OnMouseMove(kMouseLeftButton, {-400, y});
  table_->OnLButtonUp(0, {-400, y});
  EXPECT_EQ(layout_->GetColumn(0)->width, 30.0F + 20.0F * static_cast<float>(table_->GetVisibleRows()->GetDeepestLevel()));
}

TEST_F(ActivityInteraction, ClipboardHasCaptionsThenRows) {
  const std::wstring text = table_->GetClipboardText();
  // The caption line has a tab after each caption, the last one included, while row values have
  // tabs only between them.
  std::wstring expected = layout_->GetColumn(0)->GetCaption(FieldTableKind::kActivity) + L"\t" +
                          layout_->GetColumn(1)->GetCaption(FieldTableKind::kActivity) + L"\t" +
                          layout_->GetColumn(2)->GetCaption(FieldTableKind::kActivity) + L"\t\n";
  RowList& rows = *table_->GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    // Line feeds go between rows, so the text does not end in one unless there are no rows.
    if (i) expected += L"\n";
    Row& row = *rows.GetRow(i);
    expected += row.GetValue(kTaskCode)->to_text() + L"\t" + row.GetValue(task_name_)->to_text() + L"\t" +
                row.GetValue(kStart)->to_text();
  }
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.back(), L'\n');
  // With no rows: the caption line and its line feed.
  primavera::testing::TestDocument empty;
  ActivityTableView none(&empty);
  auto layout = ActivityLayout::Create(&empty);
  layout->AddColumn(kTaskCode, 100, L"ID", true, 0);
  layout->AddColumn(kStart, 100, L"Start", true, 0);
  none.SetLayout(layout.get());
  EXPECT_EQ(none.GetClipboardText(), L"ID\tStart\t\n");
}

// Auto-fit by a double click on a grip: the widest text plus 40 px (20 px in
// the WBS table); never narrower than a column one can still grab.
TEST(TableAutoFit, WidestTextPlusRoom) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument document;
  auto activity_layout = ActivityLayout::Create(&document);
  auto project_layout = ProjectLayout::Create(&document);
  auto wbs_layout = WBSLayout::Create(&document);
  ActivityTableView activities(&document);
  ProjectTableView projects(&document);
  WBSTableView wbs(&document);
  struct Case {
    LayoutTableView* view;
    Layout* layout;
    float fitted;
  } cases[] = {{&activities, activity_layout.get(), 140}, {&projects, project_layout.get(), 140},
               {&wbs, wbs_layout.get(), 120}};
  // Both columns start at 60 px, and the second one is fitted through its own grip.
  for (const Case& c : cases) {
    c.layout->AddColumn(kTaskCode, 60, L"", false, 0);
    c.layout->AddColumn(kStart, 60, L"", false, 0);
    c.view->SetLayout(c.layout);
    platform::draw::RecordingSurface screen;
    Paint(*c.view, screen, 800, 600);
    const FloatRect grip = c.view->GetGrips()[1];
    const FloatPoint on_grip{grip.x + 2, grip.y + 5};
    FixedWidthSurface hundred(100);
    {
      // The pass only binds a surface to measure with; nothing is painted. Each text measures 100,
      // so the fit is 100 + 40 = 140, or 100 + 20 = 120 in the WBS table.
      const ViewCanvas::Pass pass(c.view->GetCanvas(), hundred);
      EXPECT_FALSE(c.view->OnLButtonDblClk(0, on_grip));
    }
    EXPECT_EQ(c.layout->GetColumn(1)->width, c.fitted);
    // With texts of no width the room alone would give 40, or 20 in the WBS table. Only the latter
    // is below 30, so that case tests the limit.
    FixedWidthSurface nothing(0);
    {
      const ViewCanvas::Pass pass(c.view->GetCanvas(), nothing);
      c.view->OnLButtonDblClk(0, on_grip);
    }
    EXPECT_GE(c.layout->GetColumn(1)->width, 30.0F);
    // Without a measuring surface the width stays.
    c.layout->GetColumn(1)->width = 77;
    // No pass is alive here. A width of 77 differs from all the fitted results above, so an
    // unwanted fit would show.
    c.view->OnLButtonDblClk(0, on_grip);
    EXPECT_EQ(c.layout->GetColumn(1)->width, 77);
  }
}

// The match is exact, including case: "verde" gives 0, the answer for a text that names no colour.
// The flag picks a different bitmap for the same name, as with 176 and 180 for "Verde".
TEST(TableIndicators, UserFieldTextsThatNameAColour) {
  EXPECT_EQ(IndicatorBitmap(L"Verde", false), 176);
  EXPECT_EQ(IndicatorBitmap(L"Verde", true), 180);
  EXPECT_EQ(IndicatorBitmap(L"verde", false), 0);
  EXPECT_EQ(IndicatorBitmap(L"UDF_G1", false), 174);
  EXPECT_EQ(IndicatorBitmap(L"파랑", true), 181);
  EXPECT_EQ(IndicatorBitmap(L"", false), 0);
}

}  // namespace
}  // namespace primavera::view
