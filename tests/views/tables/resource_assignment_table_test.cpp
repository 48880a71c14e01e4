// The resource and assignment tables: header metrics, the clipboard with
// period values, and progress-update changes shown in their rows.

#include <gtest/gtest.h>

#include <map>

#include "model/records.h"
#include "support/samples.h"
#include "table_fixture.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/obs_table_view.h"
#include "views/tables/resource_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;

// A freshly set layout, with no zoom set here, must give a 20-pixel header, and the first row
// starts at y 21, one pixel below it.
TEST(ResourceTable, HeaderIs20PixelsAtZoomOne) {
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  auto layout = ResourceLayout::Create(document.get());
  layout->AddColumn(layout->GetColumnCount() ? 0 : 0, 100, L"", false, 0);
  ResourceTableView view(document.get());
  view.SetLayout(layout.get());
  EXPECT_FLOAT_EQ(view.GetHeaderHeight(), 20.0F);
  ASSERT_GT(view.GetVisibleRows()->GetRowCount(), 0u);
  EXPECT_FLOAT_EQ(view.GetVisibleRows()->GetRow(0)->GetTableRect().y, 21.0F);
}

// The resource table keeps its own header and auto-fit rules: captions in
// {x + 5, top, w - 5, h} (no sort mark), and 20 px a level added to the
// first column's widest text, as its rows indent.
TEST(ResourceTable, CaptionRectangleAndAutoFitFollowItsOwnIndent) {
  ScopedTableSettings settings;
  document::Document_xer document(nullptr);
  // Three resources in one chain: 2 names 1 as its parent and 3 names 2, so the tree has a single
  // branch and its last row is the most indented one.
  ASSERT_TRUE(document.LoadFromBytes(
      "ERMHDR\t8.2\t2024-01-05\tProject\tu\tU\tdb\tPM\tUSD\n"
      "%T\tRSRC\n%F\trsrc_id\tparent_rsrc_id\trsrc_seq_num\trsrc_name\trsrc_short_name\n"
      "%R\t1\t\t0\tCrews\tC\n%R\t2\t1\t0\tCarpenters\tC1\n%R\t3\t2\t0\tFormwork\tC2\n%E\n"));
  auto layout = ResourceLayout::Create(&document);
  layout->AddColumn(599, 100, L"Name", true, 0);  // "Resource Name"
  ResourceTableView view(&document);
  view.SetLayout(layout.get());
  // The auto-fit below depends on the deepest visible level, so the whole chain has to be open
  // before that level is read.
  view.ExpandAll();
  platform::draw::RecordingSurface screen;
  Paint(view, screen, 800, 600);
  const platform::draw::RecordedPrimitive* caption = FindText(screen, L"Name");
  ASSERT_NE(caption, nullptr);
  // The column starts at x 0 and is 100 wide, so the caption begins at 0 + 5 and keeps 100 - 5 =
  // 95 pixels.
  EXPECT_EQ(caption->rect.left, 5);
  EXPECT_EQ(caption->rect.Width(), 95);

  const size_t deepest = view.GetVisibleRows()->GetDeepestLevel();
  ASSERT_GE(deepest, 1u);
  const FloatRect grip = view.GetGrips()[0];
  FixedWidthSurface hundred(100);
  {
    // The pass makes the canvas use this surface only within the block, so the double-click that
    // fits the column has to happen while it is alive.
    const ViewCanvas::Pass pass(view.GetCanvas(), hundred);
    // The click lands just inside the column's grip. The call returns false even though the width
    // changes, so the result does not tell whether a fit took place.
    EXPECT_FALSE(view.OnLButtonDblClk(0, {grip.x + 2, grip.y + 5}));
  }
  // Text width 100, then 20 a level, then a fixed 20 on top: a deepest level of 3 would give 100 +
  // 60 + 20 = 180. The level is read from the rows, so the check holds for whatever depth they
  // report.
  EXPECT_EQ(layout->GetColumn(0)->width, 100.0F + 20.0F * static_cast<float>(deepest) + 20.0F);
}

// A change whose edited values are set directly by the test. A lookup returns a pointer into the
// map, which stays valid until that entry is erased, and null for a field without an edit; saved
// values are always absent.
struct FakeChange : AssignmentChange {
  std::map<int32_t, s_string> edited;
  const s_val* GetEditedValue(int32_t id) const override {
    const auto it = edited.find(id);
    return it == edited.end() ? nullptr : &it->second;
  }
  const s_val* GetSavedValue(int32_t) const override { return nullptr; }
  bool HasEditedValues() const override { return !edited.empty(); }
  bool HasSavedValues() const override { return false; }
};

// Update mode with at most one changed assignment. The record is matched by address, not by its id
// or contents, so a copy of it finds no change, and until the test sets the pointer no assignment
// has one.
struct FakeUpdates : AssignmentUpdates {
  const model::AssignmentRecord* changed = nullptr;
  FakeChange change;
  bool IsUpdateMode() const override { return true; }
  bool HidesUpdates() const override { return false; }
  bool IsChangeFilterOn() const override { return false; }
  bool IsHighlightOn() const override { return false; }
  const AssignmentChange* FindAssignmentChange(const model::AssignmentRecord& a) const override {
    return &a == changed ? &change : nullptr;
  }
  bool IsAssignmentFieldEditable(const model::AssignmentRecord&, int32_t) const override { return true; }
};

// Each test gets its own loaded schedule and a layout of two plain columns and two date-grid
// columns, but builds its own view. A failed assertion in the setup keeps the test body from
// running on a missing document.
class AssignmentTable : public ::testing::Test {
 protected:
  void SetUp() override {
    document = LoadXer(primavera::testing::DemoSchedule());
    ASSERT_NE(document, nullptr);
    ASSERT_GT(document->taskrsrc_list.size(), 0u);
    document->WaitForBackgroundComputation();
    layout = AssignmentLayout::Create(document.get());
    layout->AddColumn(kActivityId, 100, L"A", true, 0);
    layout->AddColumn(kResourceId, 100, L"B", true, 0);
    layout->AddDateGridColumn(kPlannedUnits, 80, L"G1", true, 0);
    layout->AddDateGridColumn(kActualUnits, 80, L"G2", true, 0);
  }
  static constexpr int32_t kActivityId = 668, kResourceId = 671, kPlannedUnits = 700, kActualUnits = 701;
  ScopedTableSettings settings;
  std::unique_ptr<document::Document_xer> document;
  // Declared after the document, so it is destroyed before the document it was created for.
  std::unique_ptr<Layout> layout;
};

TEST_F(AssignmentTable, ClipboardHasTwoLinesPerAssignmentAndThreePeriods) {
  AssignmentTableView view(document.get());
  view.SetLayout(layout.get());
  ASSERT_NE(layout->GetDateRange(), nullptr);
  layout->GetDateRange()->date_scale = 5;
  // At this scale the range gives one period a day and leaves out its end: 5 to 8 January yields
  // the 5th, 6th and 7th, as the header check spells out.
  const SpreadsheetPeriods periods{s_date(2026, 1, 5), s_date(2026, 1, 8), 0};
  view.SetSpreadsheetPeriods(&periods);
  const std::wstring text = view.GetClipboardText();
  const std::wstring header = text.substr(0, text.find(L'\n'));
  EXPECT_EQ(header, L"A\tB\tSpreadsheet Field\t" + s_date(2026, 1, 5).to_text() + L"\t" + s_date(2026, 1, 6).to_text() +
                        L"\t" + s_date(2026, 1, 7).to_text() + L"\t");
  // Lines are separated by newlines, not ended by them, hence the one added. The total is one
  // header line and two lines a row, one for each date-grid column.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')) + 1;
  EXPECT_EQ(lines, 1 + 2 * view.GetVisibleRows()->GetRowCount());
  // Cuts out the line after the header: it starts one past the header's newline, and its length is
  // the distance from there to the next newline.
  const std::wstring first = text.substr(header.size() + 1, text.find(L'\n', header.size() + 1) - header.size() - 1);
  // Two plain columns, the date-grid field's caption and three periods, each followed by a tab: 2
  // + 1 + 3 = 6.
  EXPECT_EQ(std::count(first.begin(), first.end(), L'\t'), 6);
  EXPECT_NE(first.find(L"\tG1\t"), std::wstring::npos);
  // Scales without calendar periods list none, and the text ends.
  for (int32_t scale : {7, 9, 10, 11, 12}) {
    layout->GetDateRange()->date_scale = scale;
    const std::wstring plain = view.GetClipboardText();
    EXPECT_EQ(plain.substr(0, plain.find(L'\n')), L"A\tB\tSpreadsheet Field\t") << scale;
  }
}

TEST_F(AssignmentTable, AnEditInUpdateModeShowsInItsRow) {
  AssignmentTableView view(document.get());
  FakeUpdates updates;
  view.SetUpdates(&updates);
  view.SetLayout(layout.get());
  Row* row = view.GetVisibleRows()->GetRow(0);
  ASSERT_NE(row, nullptr);
  // Takes the very record the row holds, since the lookup compares addresses. The edit is made
  // after the layout is set and the test calls no rebuild, so drawing has to pick it up.
  updates.changed = row->GetAssignment();
  updates.change.edited[kResourceId] = s_string(std::wstring(L"EDITED-42"));
  platform::draw::RecordingSurface surface;
  view.GetCanvas().SetOffsets(0, 0);
  {
    const ViewCanvas::Pass pass(view.GetCanvas(), surface);
    view.Draw({0, 0, 800, 600});
  }
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"EDITED-42"), texts.end());
}

}  // namespace
}  // namespace primavera::view

namespace primavera::view {
namespace {

TEST(OBSTable, TopElementBoxAt6AndNameAt20TimesZoom) {
  testing::ScopedTableSettings settings;
  auto document = testing::LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  // The zoom is set before each view is built, and each turn uses a new view. At 1.5 the box is
  // expected at 6 * 1.5 = 9 and the name at 20 * 1.5 = 30.
  for (const float zoom : {1.0F, 1.5F}) {
    ZoomFactor() = zoom;
    OBSTableView view(document.get());
    view.Rebuild();
    ASSERT_GT(view.GetVisibleRows()->GetRowCount(), 0u);
    platform::draw::RecordingSurface surface;
    {
      const ViewCanvas::Pass pass(view.GetCanvas(), surface);
      view.Draw({0, 0, 800, 600});
    }
    Row& top = *view.GetVisibleRows()->GetRow(0);
    ASSERT_EQ(top.level, 1u);
    // The box position is checked only for an element with children; the name is checked either
    // way.
    if (!top.children.empty()) {
      EXPECT_FLOAT_EQ(top.GetToggleRect().x, 6 * zoom);
    }
    bool name_found = false;
    for (const auto& p : surface.Primitives())
      if (p.kind == platform::draw::RecordedPrimitive::Kind::kText && p.text == top.GetOBS()->obs_name.to_text()) {
        name_found = true;
        EXPECT_EQ(p.rect.left, static_cast<int>(20 * zoom));
      }
    EXPECT_TRUE(name_found);
  }
}

}  // namespace
}  // namespace primavera::view

namespace primavera::view {
namespace {

// Time-phased date-grid fields copy the model's weekly values once the
// background computation has distributed the work.
TEST(AssignmentTablePeriods, ClipboardCopiesTheWeeklyValuesOfTimePhasedFields) {
  testing::ScopedTableSettings settings;
  auto document = testing::LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  // The computation is started and then waited for before any value is read, because both the
  // clipboard and the expected text rely on its finished weekly values.
  document->StartBackgroundComputation();
  document->WaitForBackgroundComputation();
  constexpr int32_t kActivityId = 668, kPeriodBudgetedUnits = 767;
  auto layout = AssignmentLayout::Create(document.get());
  layout->AddColumn(kActivityId, 100, L"A", true, 0);
  layout->AddDateGridColumn(kPeriodBudgetedUnits, 80, L"G", true, 0);
  layout->GetDateRange()->date_scale = 4;
  AssignmentTableView view(document.get());
  view.SetLayout(layout.get());
  Row* row = view.GetVisibleRows()->GetRow(0);
  ASSERT_NE(row, nullptr);
  const model::AssignmentRecord& assignment = *row->GetAssignment();
  ASSERT_FALSE(assignment.target_start_date.is_null);
  // Eight weeks from the Monday before the planned start.
  const int64_t start = assignment.target_start_date.as_time();
  const int64_t day = start - start % 86'400;
  // Day 0 of the epoch was a Thursday, so adding 3 makes the remainder 0 on Mondays. For Wednesday
  // 7 January 2026, day 20460, (20460 + 3) % 7 = 2, which steps back two days to the 5th. This
  // holds for starts from 1970 on.
  const int64_t monday = day - ((day / 86'400 + 3) % 7) * 86'400;
  const SpreadsheetPeriods periods{s_date(monday), s_date(monday + 8 * 604'800), 0};
  view.SetSpreadsheetPeriods(&periods);
  const std::wstring text = view.GetClipboardText();
  const size_t line_start = text.find(L'\n') + 1;
  const std::wstring line = text.substr(line_start, text.find(L'\n', line_start) - line_start);
  std::wstring expected = row->GetValue(kActivityId)->to_text() + L"\tG\t";
  bool any = false;
  // Builds the line from the same row and the same scale, 4, that the layout was given; a
  // different scale here would list other dates than the clipboard does.
  for (const s_date& d : AssignmentTableView::PeriodDates(periods, 4)) {
    const std::wstring value = row->GetPeriodValue(kPeriodBudgetedUnits, d, 4)->to_text();
    any = any || !value.empty();
    expected += value + L"\t";
  }
  EXPECT_EQ(line, expected);
  // Without this check the comparison would also pass if each period were empty on both sides.
  EXPECT_TRUE(any) << "no weekly value in the weeks of the planned start";
}

}  // namespace
}  // namespace primavera::view
