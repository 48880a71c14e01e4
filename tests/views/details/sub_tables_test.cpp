// The sub-tables of the selected item and the text panes beside them, on the
// demo schedule: the rows each table makes, sorting by a header press,
// moving and resizing layout columns, the text copied, the selection kept
// across the rebuilds the pane window makes, and the texts and cards of the
// text panes.

#include <gtest/gtest.h>

#include <algorithm>

#include "detail_fixture.h"
#include "model/records.h"
#include "viewmodel/layout_kinds.h"
#include "views/details/activity_sub_tables.h"
#include "views/details/fixed_sub_tables.h"
#include "views/details/text_panes.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using testing::Demo;
using testing::FindText;
using testing::OneRowPartner;

// Drives the tables and text panes through a partner that holds one row, whose record stands for
// the user's selection. Rebuild turns that record into rows, painting gives header cells and grips
// their rectangles, and presses at those rectangles sort, move or resize. Such a press writes to
// the layout, and the row order follows only at the next Rebuild. The records belong to the demo
// schedule behind Demo(), so a test that alters one puts the old value back. FirstActivityWith
// picks activities by what they contain, in list order, and gives null when none fits.
model::ActivityRecord* FirstActivityWith(bool (*test)(const model::ActivityRecord&)) {
  for (const auto& a : Demo().task_list)
    if (test(*a)) return a.get();
  return nullptr;
}

// The relationship fields: the other activity's ID and name, the
// relationship type and lag.
std::unique_ptr<ActivityLayout> RelationshipLayout() {
  auto layout = ActivityLayout::Create(&Demo());
  // The successor table's ids are the predecessor table's plus 28.
  for (const int32_t field : {622, 623, 629, 619}) {
    layout->AddTaskPredColumn(field, 100, L"", false, 0);
    layout->AddTaskSuccColumn(field + 28, 100, L"", false, 0);
  }
  return layout;
}

// Gives the activity of each row in the order shown; for a relationship table that is the activity
// at the other end of the link.
std::vector<model::ActivityRecord*> RowActivities(View& table) {
  std::vector<model::ActivityRecord*> out;
  RowList& rows = *table.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) out.push_back(rows.GetRow(i)->GetActivity());
  return out;
}

// The predecessor table of an activity over RelationshipLayout, painted
// once so that its header cells and rows have their rectangles.
struct PaintedPredecessors {
  // The table needs its layout before Rebuild, or it makes no rows, and it is painted last so that
  // the rows are there. It is also declared last, so it is destroyed before the partner and the
  // layout it points to.
  explicit PaintedPredecessors(model::ActivityRecord* activity)
      : partner(ActivityRow::Create(activity)), layout(RelationshipLayout()),
        table(RelationshipTableView::kPredecessors, &partner, &Demo()) {
    table.SetLayout(layout.get());
    table.Rebuild();
    Repaint();
  }
  // The recording is thrown away; what counts is the rectangles the table keeps from painting.
  // Call this again after columns move, before using header cells or grips.
  void Repaint() {
    RecordingSurface surface;
    testing::Paint(table, surface, 600, 300);
  }
  OneRowPartner partner;
  std::unique_ptr<ActivityLayout> layout;
  RelationshipTableView table;
};

// A press at the middle of a rectangle, in client coordinates unscrolled.
FloatPoint Middle(const FloatRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

TEST(RelationshipTables, EachKindListsTheOtherSide) {
  testing::ScopedTableSettings settings;
  // Two or more predecessors make the order of the rows count, and a successor keeps the second
  // table from being empty.
  model::ActivityRecord* activity = FirstActivityWith([](const model::ActivityRecord& a) {
    return a.predecessors.size() >= 2 && !a.successors.empty();
  });
  ASSERT_NE(activity, nullptr);
  OneRowPartner partner(ActivityRow::Create(activity));
  auto layout = RelationshipLayout();
  RelationshipTableView predecessors(RelationshipTableView::kPredecessors, &partner, &Demo());
  RelationshipTableView successors(RelationshipTableView::kSuccessors, &partner, &Demo());
  // Without a layout there are no columns and no rows.
  predecessors.Rebuild();
  EXPECT_EQ(predecessors.GetVisibleRows()->GetRowCount(), 0u);
  EXPECT_FLOAT_EQ(predecessors.GetContentWidth(), 0);
  predecessors.SetLayout(layout.get());
  successors.SetLayout(layout.get());
  predecessors.Rebuild();
  successors.Rebuild();
  // With no sort key in the layout, the rows keep the order of the activity's own lists.
  std::vector<model::ActivityRecord*> expected;
  for (auto* r : activity->predecessors) expected.push_back(r->predecessor);
  EXPECT_EQ(RowActivities(predecessors), expected);
  expected.clear();
  for (auto* r : activity->successors) expected.push_back(r->successor);
  EXPECT_EQ(RowActivities(successors), expected);
  EXPECT_FLOAT_EQ(predecessors.GetContentWidth(), 400);
}

TEST(RelationshipTables, HeaderPressSortsOnlyItsOwnList) {
  testing::ScopedTableSettings settings;
  // Both sides of the header press are tested on three or more rows, so that sorting has something
  // to arrange.
  model::ActivityRecord* activity =
      FirstActivityWith([](const model::ActivityRecord& a) { return a.predecessors.size() >= 3; });
  ASSERT_NE(activity, nullptr);
  PaintedPredecessors painted(activity);
  RelationshipTableView& table = painted.table;
  ActivityLayout* layout = painted.layout.get();
  ASSERT_EQ(table.GetHeaderCells().size(), 4u);
  // Name column: ascending, then descending on a second press.
  EXPECT_TRUE(table.OnLButtonDown(kMouseLeftButton, Middle(table.GetHeaderCells()[1])));
  table.OnLButtonUp(0, Middle(table.GetHeaderCells()[1]));
  ASSERT_EQ(layout->GetPredSortKeyCount(), 1u);
  EXPECT_EQ(layout->GetPredSortKey(0)->field_id, 623);
  EXPECT_FALSE(layout->GetPredSortKey(0)->IsDescending());
  // Both lists share one layout but have separate keys, so sorting predecessors leaves the
  // successors alone.
  EXPECT_EQ(layout->GetSuccSortKeyCount(), 0u);
  // Releasing on the header that was pressed moves nothing, and the index reported is the column's
  // own.
  EXPECT_EQ(table.GetMovedColumnIndex(), 1);
  // The press changed only the key; the rows are put in order here.
  table.Rebuild();
  auto names = [&] {
    std::vector<std::wstring> out;
    for (model::ActivityRecord* a : RowActivities(table)) out.push_back(a->task_name.to_text());
    return out;
  };
  std::vector<std::wstring> ascending = names();
  // Names are compared with s_string's less, not with wstring's own operator, as the two need not
  // agree on the order.
  EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end(), [](const std::wstring& a, const std::wstring& b) {
    return s_string(a).less(s_string(b));
  }));
  // The key turns at once on the press, so it can be checked without a Rebuild.
  table.OnLButtonDown(kMouseLeftButton, Middle(table.GetHeaderCells()[1]));
  EXPECT_TRUE(layout->GetPredSortKey(0)->IsDescending());
  // The triangle of the sorted column points up now.
  RecordingSurface sorted;
  testing::Paint(table, sorted, 600, 300);
  EXPECT_TRUE(std::any_of(sorted.Primitives().begin(), sorted.Primitives().end(),
                          [](const RecordedPrimitive& p) { return p.kind == RecordedPrimitive::Kind::kPolygon; }));
  // Another header makes that column the only key, ascending.
  table.OnLButtonDown(kMouseLeftButton, Middle(table.GetHeaderCells()[0]));
  ASSERT_EQ(layout->GetPredSortKeyCount(), 1u);
  EXPECT_EQ(layout->GetPredSortKey(0)->field_id, 622);
  EXPECT_FALSE(layout->GetPredSortKey(0)->IsDescending());
}

TEST(RelationshipTables, DragMovesAndGripResizesLayoutColumns) {
  testing::ScopedTableSettings settings;
  model::ActivityRecord* activity =
      FirstActivityWith([](const model::ActivityRecord& a) { return !a.predecessors.empty(); });
  PaintedPredecessors painted(activity);
  RelationshipTableView& table = painted.table;
  ActivityLayout* layout = painted.layout.get();
  // The third header dropped on the first puts it first.
  table.OnLButtonDown(kMouseLeftButton, Middle(table.GetHeaderCells()[2]));
  // A drag takes a press, a move with the button held and a release. The fields go from 622, 623,
  // 629, 619 to 629, 622, 623, 619, and the moved index is the new place, 0.
  EXPECT_TRUE(table.OnMouseMove(kMouseLeftButton, Middle(table.GetHeaderCells()[0])));
  table.OnLButtonUp(0, Middle(table.GetHeaderCells()[0]));
  EXPECT_EQ(layout->GetTaskPredColumn(0)->field_id, 629);
  EXPECT_EQ(table.GetMovedColumnIndex(), 0);
  // Past the right end it goes last.
  painted.Repaint();
  table.OnLButtonDown(kMouseLeftButton, Middle(table.GetHeaderCells()[0]));
  // The four columns end at 400, so x 450 is past them all and the order becomes 622, 623, 619,
  // 629. The y of 9 is the middle of the 18 high header.
  table.OnMouseMove(kMouseLeftButton, {450, 9});
  table.OnLButtonUp(0, {450, 9});
  EXPECT_EQ(layout->GetTaskPredColumn(3)->field_id, 629);
  EXPECT_EQ(table.GetMovedColumnIndex(), 3);
  // A resize never goes below 30 pixels.
  painted.Repaint();
  EXPECT_TRUE(table.OnLButtonDown(kMouseLeftButton, Middle(table.GetGrips()[1])));
  // Column 1 starts at 100, so x 105 would leave it 5 wide and the lower limit of 30 applies.
  // Going on to x 260 in the same drag gives 160, so reaching the limit does not end the resize.
  EXPECT_TRUE(table.OnMouseMove(kMouseLeftButton, {105, 9}));
  EXPECT_FLOAT_EQ(layout->GetTaskPredColumn(1)->width, 30);
  table.OnMouseMove(kMouseLeftButton, {260, 9});
  EXPECT_FLOAT_EQ(layout->GetTaskPredColumn(1)->width, 160);
  table.OnLButtonUp(0, {260, 9});
  // Once the button is released, a move no longer has a column to resize and returns false.
  EXPECT_FALSE(table.OnMouseMove(0, {500, 200}));
}

TEST(RelationshipTables, SelectionOutlivesRebuildsForTheSameActivity) {
  testing::ScopedTableSettings settings;
  model::ActivityRecord* activity =
      FirstActivityWith([](const model::ActivityRecord& a) { return a.predecessors.size() >= 2; });
  PaintedPredecessors painted(activity);
  RelationshipTableView& table = painted.table;
  OneRowPartner& partner = painted.partner;
  // The middle of the second row, which shows the activity's predecessor at index 1.
  const float second_row = table.GetHeaderHeight() + 1.5F * table.GetRowHeight();
  EXPECT_FALSE(table.OnLButtonDown(kMouseLeftButton, {50, second_row}));
  ASSERT_NE(table.GetSelectedRow(), nullptr);
  // The activity is remembered and not the row, because the check after Rebuild is about which
  // activity is selected, whichever row object then shows it.
  model::ActivityRecord* picked = table.GetSelectedRow()->GetActivity();
  EXPECT_EQ(picked, activity->predecessors[1]->predecessor);
  table.Rebuild();
  ASSERT_NE(table.GetSelectedRow(), nullptr);
  EXPECT_EQ(table.GetSelectedRow()->GetActivity(), picked);
  // Another activity in the partner: nothing is selected.
  partner.Select(ActivityRow::Create(FirstActivityWith([](const model::ActivityRecord& a) {
    return !a.predecessors.empty() && a.predecessors.size() < 2;
  })));
  table.Rebuild();
  EXPECT_EQ(table.GetSelectedRow(), nullptr);
}

TEST(RelationshipTables, ClipboardHasCaptionsThenRows) {
  testing::ScopedTableSettings settings;
  model::ActivityRecord* activity =
      FirstActivityWith([](const model::ActivityRecord& a) { return a.predecessors.size() == 1; });
  ASSERT_NE(activity, nullptr);
  OneRowPartner partner(ActivityRow::Create(activity));
  auto layout = ActivityLayout::Create(&Demo());
  // These captions are given to the columns with the flag set to true, and they are the words the
  // copied text starts with.
  layout->AddTaskPredColumn(622, 100, L"ID", true, 0);
  layout->AddTaskPredColumn(623, 100, L"Name", true, 0);
  RelationshipTableView table(RelationshipTableView::kPredecessors, &partner, &Demo());
  table.SetLayout(layout.get());
  table.Rebuild();
  const model::ActivityRecord& other = *activity->predecessors[0]->predecessor;
  // The caption line has a tab after each caption and ends in a line break. The row has tabs only
  // between its cells and nothing after the last one.
  EXPECT_EQ(table.GetClipboardText(),
            L"ID\tName\t\n" + other.task_code.to_text() + L"\t" + other.task_name.to_text());
  // A partner without a row leaves the table empty, and the caption line is copied alone.
  partner.Select(nullptr);
  table.Rebuild();
  EXPECT_EQ(table.GetClipboardText(), L"ID\tName\t\n");
}

TEST(FixedSubTables, RowsOfTheSelectedRecord) {
  testing::ScopedTableSettings settings;
  document::Document_xer& demo = Demo();
  // One layout serves both tables: the codes table makes no rows without it, and the steps table
  // keeps its sort keys in it.
  auto layout = ActivityLayout::Create(&demo);
  // Codes: one row per assignment whose type gives the activity a value.
  model::ActivityRecord* coded =
      FirstActivityWith([](const model::ActivityRecord& a) { return a.code_assignments.size() >= 2; });
  ASSERT_NE(coded, nullptr);
  OneRowPartner partner(ActivityRow::Create(coded));
  ActivityCodeTableView codes(&partner, &demo);
  codes.Rebuild();
  EXPECT_EQ(codes.GetVisibleRows()->GetRowCount(), 0u) << "needs a layout";
  codes.SetLayout(layout.get());
  codes.Rebuild();
  EXPECT_EQ(codes.GetVisibleRows()->GetRowCount(), coded->code_assignments.size());
  // The columns of this table are its own: the layout was given none, and the width is still 600.
  EXPECT_FLOAT_EQ(codes.GetContentWidth(), 600);
  RecordingSurface surface;
  testing::Paint(codes, surface, 800, 300);
  EXPECT_NE(FindText(surface, coded->code_assignments[0]->code_value->actv_code_name.to_text()), nullptr);
  EXPECT_NE(FindText(surface, L"Code Value"), nullptr);
  // A type that gives the activity no value shows no row.
  model::ActivityCodeAssignmentRecord& first = *coded->code_assignments[0];
  // The changed id makes one assignment point to a type without a value for this activity, so one
  // row fewer is expected.
  const s_unsigned_long saved = first.actv_code_type_id;
  first.actv_code_type_id = s_unsigned_long(987654u);
  codes.Rebuild();
  EXPECT_EQ(codes.GetVisibleRows()->GetRowCount(), coded->code_assignments.size() - 1);
  // The record is part of the demo schedule, so the old id has to return before anything else
  // reads it.
  first.actv_code_type_id = saved;

  // Steps sort by the pressed header; a second press reverses.
  model::ActivityRecord* stepped =
      FirstActivityWith([](const model::ActivityRecord& a) { return a.steps.size() >= 2; });
  ASSERT_NE(stepped, nullptr);
  partner.Select(ActivityRow::Create(stepped));
  ActivityStepTableView steps(&partner, &demo);
  steps.SetLayout(layout.get());
  steps.Rebuild();
  testing::Paint(steps, surface, 1300, 300);
  // The header at index 2 is the one for field 815, whose rows are checked below by their
  // percentage complete.
  EXPECT_TRUE(steps.OnLButtonDown(kMouseLeftButton, Middle(steps.GetHeaderCells()[2])));
  ASSERT_EQ(layout->GetStepSortKeyCount(), 1u);
  EXPECT_EQ(layout->GetStepSortKey(0)->field_id, 815);
  steps.Rebuild();
  auto percents = [&] {
    std::vector<double> out;
    RowList& rows = *steps.GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) out.push_back(rows.GetRow(i)->GetActivityStep()->complete_pct.value);
    return out;
  };
  // Equal percentages pass both this check and the reversed one, so steps that all have the same
  // value would not show a wrong order.
  const std::vector<double> up = percents();
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
  // Painted again after the Rebuild so that the second press uses current rectangles.
  testing::Paint(steps, surface, 1300, 300);
  steps.OnLButtonDown(kMouseLeftButton, Middle(steps.GetHeaderCells()[2]));
  steps.Rebuild();
  const std::vector<double> down = percents();
  // Reading from the end, a descending list must look ascending.
  EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));

  // Notebook entries: an entry without a topic gives an empty, selectable row.
  model::ActivityRecord* noted =
      FirstActivityWith([](const model::ActivityRecord& a) { return !a.notebooks.empty(); });
  ASSERT_NE(noted, nullptr);
  partner.Select(ActivityRow::Create(noted));
  TaskMemoTableView memos(&partner, &demo);
  memos.Rebuild();
  ASSERT_EQ(memos.GetVisibleRows()->GetRowCount(), noted->notebooks.size());
  model::NotebookTopicRecord* topic = noted->notebooks[0]->notebook_topic;
  // The topic is taken away after Rebuild, so the row already exists and both the painting and the
  // press have to cope with the missing topic.
  noted->notebooks[0]->notebook_topic = nullptr;
  RecordingSurface memo_surface;
  testing::Paint(memos, memo_surface, 600, 300);
  // Half a row below the header is the middle of the first row. As in the other tables, pressing a
  // row returns false.
  EXPECT_FALSE(memos.OnLButtonDown(kMouseLeftButton, {50, memos.GetHeaderHeight() + memos.GetRowHeight() / 2}));
  EXPECT_NE(memos.GetSelectedRow(), nullptr);
  EXPECT_TRUE(memos.GetHeaderCells().size() == 1u);
  // No sorting: a header press selects nothing and changes nothing.
  EXPECT_FALSE(memos.OnLButtonDown(kMouseLeftButton, Middle(memos.GetHeaderCells()[0])));
  EXPECT_EQ(memos.GetSelectedRow(), nullptr);
  // Puts the topic back, as the entry belongs to the demo schedule.
  noted->notebooks[0]->notebook_topic = topic;
}

TEST(FixedSubTables, ProjectAndResourceCodes) {
  testing::ScopedTableSettings settings;
  document::Document_xer& demo = Demo();
  model::ResourceRecord* coded = nullptr;
  // The loop does not stop at a match, so it ends with the resource of the last assignment that
  // has one.
  for (const auto& a : demo.rsrcrcat_list)
    if (a->resource) coded = a->resource;
  ASSERT_NE(coded, nullptr);
  OneRowPartner partner(ResourceRow::Create(coded));
  ResourceCodeTableView resource_codes(&partner, &demo);
  resource_codes.Rebuild();
  size_t expected = 0;
  // Counts the assignments of that resource across the whole list, so the number does not depend
  // on the demo data.
  for (const auto& a : demo.rsrcrcat_list) expected += a->resource == coded ? 1 : 0;
  EXPECT_EQ(resource_codes.GetVisibleRows()->GetRowCount(), expected);
  // A project row in the partner gives the resource table nothing.
  partner.Select(ProjectRow::Create(demo.project_list.front().get()));
  resource_codes.Rebuild();
  EXPECT_EQ(resource_codes.GetVisibleRows()->GetRowCount(), 0u);
  ProjectCodeTableView project_codes(&partner, &demo);
  project_codes.Rebuild();
  EXPECT_EQ(project_codes.GetVisibleRows()->GetRowCount(), demo.project_list.front()->code_assignments.size());
}

TEST(TextPanes, TitlesAndTextsFollowThePartner) {
  testing::ScopedTableSettings settings;
  document::Document_xer& demo = Demo();
  model::ActivityRecord* noted = FirstActivityWith([](const model::ActivityRecord& a) {
    return !a.notebooks.empty() && a.notebooks[0]->notebook_topic;
  });
  ASSERT_NE(noted, nullptr);
  OneRowPartner activities(ActivityRow::Create(noted));
  activities.kind = ViewKind::kActivityTable;
  TaskMemoTableView memos(&activities, &demo);
  memos.Rebuild();
  // The notebook pane's partner is the table of entries, not the activity table: its title and
  // body come from the entry selected there.
  HTMLView notebook(&memos, &demo, HTMLView::kActivityNotebook);
  notebook.Rebuild();
  // There are entries but none is selected yet, so the title asks for one and the body is empty.
  EXPECT_EQ(notebook.GetTitle(), L"(No Notebook Topic selected)");
  EXPECT_EQ(notebook.GetBodyText(), L"");
  memos.GetVisibleRows()->GetRow(0)->selected = true;
  // Setting the flag alone does not change the pane; Rebuild reads the selection.
  notebook.Rebuild();
  EXPECT_EQ(notebook.GetTitle(), noted->notebooks[0]->notebook_topic->memo_type.to_text());
  EXPECT_EQ(notebook.GetBodyText(), noted->notebooks[0]->task_memo.to_text());
  // A kind whose partner is of another kind keeps the neutral title.
  HTMLView mismatched(&activities, &demo, HTMLView::kActivityNotebook);
  mismatched.Rebuild();
  EXPECT_EQ(mismatched.GetTitle(), L"No topic selected");

  // Notes to resources: HTML shown as text, the band 18 high.
  model::ActivityRecord* with_note = FirstActivityWith([](const model::ActivityRecord& a) { return a.note != nullptr; });
  ASSERT_NE(with_note, nullptr);
  activities.Select(ActivityRow::Create(with_note));
  HTMLView notes(&activities, &demo, HTMLView::kNotesToResources);
  notes.Rebuild();
  EXPECT_EQ(notes.GetTitle(), L"Notes to Resources");
  EXPECT_FLOAT_EQ(notes.GetHeaderHeight(), 18);
  // The words of the note have to stay while its paragraph tags go.
  EXPECT_NE(notes.GetBodyText().find(L"Pump truck"), std::wstring::npos);
  EXPECT_EQ(notes.GetBodyText().find(L"<P>"), std::wstring::npos);
  // With no activity selected, the text of the previous one must not remain.
  activities.Select(nullptr);
  notes.Rebuild();
  EXPECT_EQ(notes.GetBodyText(), L"");
}

TEST(TextPanes, BodyIsMeasuredAtTheWidthItIsDrawn) {
  testing::ScopedTableSettings settings;
  model::ActivityRecord* with_note = FirstActivityWith([](const model::ActivityRecord& a) { return a.note != nullptr; });
  ASSERT_NE(with_note, nullptr);
  OneRowPartner activities(ActivityRow::Create(with_note));
  activities.kind = ViewKind::kActivityTable;
  HTMLView notes(&activities, &Demo(), HTMLView::kNotesToResources);
  notes.Rebuild();
  RecordingSurface surface;
  // The pass lasts to the end of the test, so both heights are asked for, and the drawing is done,
  // with the surface bound to the canvas.
  ViewCanvas::Pass pass(notes.GetCanvas(), surface);
  // Taken before the first Draw, when the pane does not yet know the width of 900. The text needs
  // more lines at the width it assumes, so this height is the larger one.
  const float narrow = notes.GetContentHeight();
  notes.Draw({0, 0, 900, 200});
  const float wide = notes.GetContentHeight();
  EXPECT_LT(wide, narrow);
  const RecordedPrimitive* body = FindText(surface, notes.GetBodyText());
  ASSERT_NE(body, nullptr);
  // Drawn in the height it was measured for.
  EXPECT_EQ(body->rect.Height(), static_cast<int>(wide - notes.GetHeaderHeight()));
}

TEST(TextPanes, FeedbackCards) {
  testing::ScopedTableSettings settings;
  model::ActivityRecord* activity =
      FirstActivityWith([](const model::ActivityRecord& a) { return a.feedback != nullptr; });
  ASSERT_NE(activity, nullptr);
  // The number of entries in the demo data is fixed here, because one card is expected for each
  // below.
  ASSERT_EQ(activity->feedback->entries.size(), 3u);
  OneRowPartner activities(ActivityRow::Create(activity));
  ActivityFeedbackFromResourcesView feedback(&activities, &Demo());
  RecordingSurface surface;
  testing::Paint(feedback, surface, 400, 600);
  std::vector<const RecordedPrimitive*> cards;
  // The cards are the only rounded rectangles expected, so they can be counted by kind.
  for (const auto& p : surface.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kRoundRect) cards.push_back(&p);
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->rect.left, 40);
  EXPECT_EQ(cards[0]->rect.Width(), 220);
  // The first card starts 20 below the 18 high title band, at 38, and the next one 20 below its
  // bottom edge.
  EXPECT_EQ(cards[0]->rect.top, 18 + 20);
  EXPECT_EQ(cards[1]->rect.top - cards[0]->rect.bottom, 20);
  const model::ActivityFeedbackEntry& first = *activity->feedback->entries[0];
  // The sender and the date form one text with a dash between them, so they are looked up
  // together.
  EXPECT_NE(FindText(surface, first.sender.to_text() + L" - " + first.date_text.to_text()), nullptr);
  EXPECT_NE(FindText(surface, L"Feedback from Resources"), nullptr);
}

}  // namespace
}  // namespace primavera::view
