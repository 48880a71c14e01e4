// The activity table's rows: grouped, filtered and sorted as the layout says,
// on real schedules and on documents made for one case.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <unordered_map>

#include "model/records.h"
#include "support/samples.h"
#include "support/test_document.h"
#include "table_fixture.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/filters.h"
#include "viewmodel/row_order.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;

// Not completed.
std::unique_ptr<FilterDefinition> OpenActivities() {
  auto definition = FilterDefinition::Create(L"Open");
  auto root = FilterGroup::Create(kCombineAll);
  auto status = FilterEntry::WithKey(kStatus, kFilterNotEqual);
  status->AddValue(FilterValue::Create(s_activity_status(std::wstring_view(L"TK_Complete"))));
  root->AddChild(std::move(status));
  definition->SetRoot(std::move(root));
  return definition;
}

struct Table {
  std::unique_ptr<ActivityLayout> layout;
  std::unique_ptr<ActivityTableView> view;
};

Table MakeTable(document::Document& document, std::initializer_list<int32_t> columns) {
  Table t;
  t.layout = ActivityLayout::Create(&document);
  for (const int32_t field : columns) t.layout->AddColumn(field, 100, L"", false, 0);
  t.view = std::make_unique<ActivityTableView>(&document);
  return t;
}

// Activity ID and start, grouped by WBS.
Table GroupedByWBS(document::Document& document) {
  Table t = MakeTable(document, {kTaskCode, kStart});
  GroupBy* level = t.layout->GetGroupSortBy()->AddGroupBy(kWBS);
  level->groupby_type = true;
  level->document = &document;
  t.view->SetLayout(t.layout.get());
  return t;
}

// Checks the orders the table promises on every level of the tree: activity
// rows before bands, activity rows by the sort keys (ties by load order),
// WBS bands of a level by seq_num then load order.
void ExpectOrdered(const Row& row, const GroupSortBy& record) {
  bool seen_band = false;
  const Row* previous_activity = nullptr;
  const model::WBSRecord* previous_wbs = nullptr;
  for (const auto& child : row.children) {
    if (child->IsGroupRow()) {
      seen_band = true;
      const GroupItem* group = child->GetGroupItem();
      const model::WBSRecord* wbs =
          group->IsActivityGroup() ? static_cast<const ActivityGroupItem*>(group)->wbs : nullptr;
      if (wbs && previous_wbs) {
        EXPECT_TRUE(std::make_pair(previous_wbs->seq_num.value, previous_wbs->load_index.value) <
                    std::make_pair(wbs->seq_num.value, wbs->load_index.value));
      }
      previous_wbs = wbs;
      ExpectOrdered(*child, record);
      continue;
    }
    EXPECT_FALSE(seen_band) << "an activity row after a band";
    EXPECT_EQ(child->level, row.IsRootRow() ? 1u : row.level);
    if (previous_activity) {
      Row& a = const_cast<Row&>(*previous_activity);
      Row& b = *child;
      EXPECT_FALSE(PrecedesBySortBys(b, a, record));
      if (!PrecedesBySortBys(a, b, record)) {
        EXPECT_LT(a.GetActivity()->load_index.value, b.GetActivity()->load_index.value) << "ties keep load order";
      }
    }
    previous_activity = child.get();
  }
}

void ExpectWBSGroupingOf(document::Document& document) {
  Table t = MakeTable(document, {kTaskCode, kStart, kFinish, kTotalCost});
  GroupSortBy& record = *t.layout->GetGroupSortBy();
  GroupBy* level = record.AddGroupBy(kWBS);
  level->groupby_type = true;
  level->include_all = false;
  level->document = &document;
  record.AddSortBy(kStart, 0);
  const auto filter = OpenActivities();
  t.layout->SetFilters(FilterSelection::Create(kCombineAll));
  t.layout->GetFilters()->AddFilter(filter.get());
  t.view->SetLayout(t.layout.get());

  ASSERT_NE(t.view->GetRoot(), nullptr);
  ExpectOrdered(*t.view->GetRoot(), record);
  // Every open activity under a project's WBS tree has exactly one row; no
  // completed activity has one; every band holds an activity somewhere.
  std::set<const model::ActivityRecord*> shown;
  RowList& rows = *t.view->GetVisibleRows();
  size_t bands = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    Row* row = rows.GetRow(i);
    EXPECT_EQ(row->position, static_cast<int32_t>(i));
    if (row->IsGroupRow()) {
      ++bands;
      continue;
    }
    EXPECT_TRUE(shown.insert(row->GetActivity()).second);
  }
  size_t expected = 0;
  for (const auto& activity : document.task_list) {
    const bool complete = activity->GetFieldValue(kStatus)->to_text() == L"Completed";
    if (complete) { EXPECT_FALSE(shown.contains(activity.get())) << activity->task_code.to_text(); }
    if (!complete && activity->wbs && activity->project && activity->project->root_wbs) ++expected;
  }
  EXPECT_EQ(shown.size(), expected);
  EXPECT_GT(bands, 0u);
  // A band's level is its depth in the WBS tree under the project.
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (Row* row = rows.GetRow(i); row->IsGroupRow()) {
      const model::WBSRecord* wbs = static_cast<const ActivityGroupItem*>(row->GetGroupItem())->wbs;
      uint32_t depth = 1;
      for (const model::WBSRecord* w = wbs; w && w->parent && w != wbs->project->root_wbs; w = w->parent) ++depth;
      EXPECT_EQ(row->level, depth);
    }
}

TEST(ActivityTableRows, DemoGroupedByWBSFilteredAndSorted) {
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  ExpectWBSGroupingOf(*document);
}

TEST(ActivityTableRows, SampleGroupedByWBSFilteredAndSorted) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer");
  ASSERT_NE(document, nullptr);
  ExpectWBSGroupingOf(*document);
}

TEST(ActivityTableRows, SampleGroupedByResourceCodeAndStartMonth) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer");
  ASSERT_NE(document, nullptr);
  std::vector<int32_t> fields{kStart, 148};
  if (!document->actvtype_list.empty())
    fields.push_back(static_cast<int32_t>(2'000'000 + document->actvtype_list.front()->actv_code_type_id.value));
  for (const int32_t field : fields) {
    Table t = MakeTable(*document, {kTaskCode, kStart});
    GroupBy* level = t.layout->GetGroupSortBy()->AddGroupBy(field);
    level->document = document.get();
    if (field == kStart) level->date_unit = kBandByMonth;
    t.layout->GetGroupSortBy()->AddSortBy(kTaskCode, 1);
    t.view->SetLayout(t.layout.get());
    ExpectOrdered(*t.view->GetRoot(), *t.layout->GetGroupSortBy());
    // Every activity once: neither grouping drops any.
    size_t activities = 0;
    RowList& rows = *t.view->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) activities += rows.GetRow(i)->IsActivityRow();
    EXPECT_EQ(activities, document->task_list.size()) << field;
    if (field == kStart) {
      // Month bands ascending by their first activity's start, empty starts first.
      const s_val* previous = nullptr;
      for (const auto& band : t.view->GetRoot()->children) {
        const auto* item = static_cast<const ActivityGroupItem*>(band->GetGroupItem());
        const s_val* start = item->first_activity->GetFieldValue(kStart);
        if (previous && !previous->is_null) { EXPECT_FALSE(start->is_null || start->less(*previous)); }
        previous = start;
      }
    }
  }
}

TEST(ActivityTableRows, FlatTableKeepsDocumentOrderForEqualKeys) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument document;
  for (int i = 0; i < 6; ++i) {
    model::ActivityRecord* a = document.CreateActivity();
    a->task_code = s_string(i % 2 ? L"B" : L"A");
  }
  Table t = MakeTable(document, {kTaskCode});
  t.layout->GetGroupSortBy()->AddSortBy(kTaskCode, 0);
  t.view->SetLayout(t.layout.get());
  RowList& rows = *t.view->GetVisibleRows();
  ASSERT_EQ(rows.GetRowCount(), 6u);
  const int expected[] = {0, 2, 4, 1, 3, 5};
  for (size_t i = 0; i < 6; ++i) { EXPECT_EQ(rows.GetRow(i)->GetActivity()->load_index.value, expected[i]); }
}

// The first column's text starts after its row's indent, right of the band
// stripes and of the outline box, at any column width: a text the indent
// cuts ends in an ellipsis instead of moving left over the stripes and
// arrows, where deep rows of long codes would all read alike.
TEST(TableFirstColumn, DeepRowsKeepTheirIndentAndEndCutTextsInAnEllipsis) {
  constexpr int32_t kWBSCode = 433;
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  Table activities = GroupedByWBS(*document);
  auto wbs_layout = WBSLayout::Create(document.get());
  wbs_layout->AddColumn(kWBSCode, 100, L"", false, 0);
  wbs_layout->GetGroupSortBy()->AddGroupBy(kWBSCode)->document = document.get();
  WBSTableView wbs_table(document.get());
  wbs_table.SetLayout(wbs_layout.get());
  wbs_table.ExpandAll();
  struct Case {
    const char* name;
    LayoutTableView& view;
    Layout& layout;
    int32_t field;
    int indent_beyond_level;  // the text's start is 10 × level plus this
  };
  const Case cases[] = {
      {"activity table by WBS", *activities.view, *activities.layout, kTaskCode, 10},
      {"WBS tree", wbs_table, *wbs_layout, kWBSCode, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The deepest row that is no band; in the WBS tree, one with children.
    RowList& rows = *c.view.GetVisibleRows();
    std::optional<size_t> deepest;
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      Row& row = *rows.GetRow(i);
      if (row.IsGroupRow() || (c.field == kWBSCode && row.children.empty())) continue;
      if (!deepest || row.level > rows.GetRow(*deepest)->level) deepest = i;
    }
    ASSERT_TRUE(deepest.has_value());
    Row& row = *rows.GetRow(*deepest);
    ASSERT_GE(row.level, 2u);
    const std::wstring text = row.GetValue(c.field)->to_text();
    const int indent = static_cast<int>(10 * row.level) + c.indent_beyond_level;
    const float bottom = c.view.GetHeaderHeight() + c.view.GetRowHeight() * static_cast<float>(*deepest + 2);
    auto drawn = [&](float width) {
      c.layout.GetColumn(0)->width = width;
      platform::draw::RecordingSurface surface;
      Paint(c.view, surface, 800, bottom);
      const platform::draw::RecordedPrimitive* cell = FindText(surface, text);
      return cell != nullptr ? std::optional<platform::draw::RecordedPrimitive>(*cell) : std::nullopt;
    };
    const auto wide = drawn(400);
    ASSERT_TRUE(wide.has_value());
    ASSERT_EQ(wide->lines.size(), 1u);
    EXPECT_EQ(wide->lines[0].text, text);
    const float whole = static_cast<float>(wide->lines[0].width);
    // Wide, and so narrow that the indent cuts the text though the column
    // alone would hold it.
    for (const float width : {400.0F, whole + 8}) {
      const auto cell = drawn(width);
      ASSERT_TRUE(cell.has_value()) << width;
      ASSERT_EQ(cell->lines.size(), 1u);
      EXPECT_EQ(cell->rect.left, indent) << width;
      if (!row.children.empty()) {
        EXPECT_LT(row.toggle_rect.x + row.toggle_rect.width, cell->rect.left) << width;
      }
      if (width < static_cast<float>(indent) + whole) {
        EXPECT_TRUE(cell->lines[0].text.ends_with(L"...")) << width;
      }
    }
  }
}

// An activity name of any length is cut to its cell with an ellipsis, on the
// screen and in print, and the cells beside it keep their own texts; the
// paint measures about a cell's worth of it, not the whole name.
TEST(ActivityTableCells, ANameOfAnyLengthStaysInItsCell) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument document;
  std::wstring name;
  while (name.size() < 400'000) name += L"Pour the long foundation slab ";
  const wchar_t* const codes[] = {L"A1000", L"A1010", L"A1020"};
  for (const wchar_t* code : codes) {
    model::ActivityRecord* a = document.CreateActivity();
    a->task_code = s_string(code);
    a->task_name = s_string(code == codes[1] ? name : L"Survey");
  }
  const int32_t task_name = ActivityField(document, L"task_name");
  ASSERT_NE(task_name, 0);
  Table t = MakeTable(document, {kTaskCode, task_name, kStatus});
  t.view->SetLayout(t.layout.get());
  for (const bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printing" : "on screen");
    platform::draw::RecordingSurface surface;
    surface.SetPrinting(printing);
    Paint(*t.view, surface, 800, 600);
    const platform::draw::RecordedPrimitive* cell = FindText(surface, name);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rect.left, 105);  // the name column, after the ID's 100 pixels
    EXPECT_EQ(cell->rect.right, 200);
    ASSERT_EQ(cell->lines.size(), 1u);
    EXPECT_TRUE(cell->lines[0].text.ends_with(L"...")) << cell->lines[0].text;
    EXPECT_TRUE(name.starts_with(cell->lines[0].text.substr(0, cell->lines[0].text.size() - 3)));
    EXPECT_GE(cell->lines[0].x, cell->rect.left);
    EXPECT_LE(cell->lines[0].x + cell->lines[0].width, cell->rect.right);
    for (const wchar_t* code : codes) EXPECT_NE(FindText(surface, code), nullptr) << code;
    EXPECT_LT(surface.MeasuredCharacters(), 20'000u);
  }
}

TEST(ActivityTableRows, CollapseKeepsStateAndFocusFollowsTheActivity) {
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  Table t = GroupedByWBS(*document);
  RowList& rows = *t.view->GetVisibleRows();
  const size_t all = rows.GetRowCount();
  // The focus follows its activity through a new tree, and stays on a row
  // that exists when rows go.
  CellCursor& cursor = *t.view->GetCellCursor();
  cursor.SetPosition(1, static_cast<int32_t>(all - 1));
  model::ActivityRecord* focused = cursor.GetRow()->GetActivity();
  ASSERT_NE(focused, nullptr);
  t.layout->GetGroupSortBy()->AddSortBy(kTaskCode, 1);
  t.view->ExpandAll();
  ASSERT_NE(cursor.GetRow(), nullptr);
  EXPECT_EQ(cursor.GetRow()->GetActivity(), focused);
  cursor.ToggleSelected(static_cast<uint32_t>(all - 1));
  t.view->CollapseAll();
  EXPECT_LT(rows.GetRowCount(), all);
  ASSERT_NE(cursor.GetRow(), nullptr);
  EXPECT_TRUE(cursor.GetSelectedIndices().empty());
  t.view->Rebuild();
  EXPECT_LT(rows.GetRowCount(), all) << "a rebuild keeps the collapsed bands";
  t.view->ExpandAll();
  EXPECT_EQ(rows.GetRowCount(), all);
  // CollapseToLevel(2) leaves the level-1 bands open.
  t.view->CollapseToLevel(2);
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (rows.GetRow(i)->IsGroupRow() && rows.GetRow(i)->level == 1) { EXPECT_TRUE(rows.GetRow(i)->expanded); }
}

// Documents without projects, WBS or fields; unknown columns and groupings;
// activities without WBS; one band of 100,000 activities.
TEST(ActivityTableRows, BadInputShowsWhatExists) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument empty;
  for (const int32_t grouping : {0, kWBS, 2'000'001, 3'000'001, 148, 999'999, kStart}) {
    Table t = MakeTable(empty, {kTaskCode, 999'999});
    if (grouping) t.layout->GetGroupSortBy()->AddGroupBy(grouping)->document = &empty;
    t.view->SetLayout(t.layout.get());
    platform::draw::RecordingSurface surface;
    Paint(*t.view, surface, 800, 600);
    EXPECT_EQ(t.view->GetVisibleRows()->GetRowCount(), 0u);
    EXPECT_EQ(t.view->GetClipboardText().back(), L'\n');
  }
  // A row height of 0 from a damaged settings file and a zoom that is no
  // number paint no rows and make no font of absurd size.
  {
    settings::GetAppSettings().TableRowHeight = 0;
    ZoomFactor() = std::numeric_limits<float>::quiet_NaN();
    primavera::testing::TestDocument few;
    for (int i = 0; i < 50; ++i) few.CreateActivity();
    Table t = MakeTable(few, {kTaskCode});
    t.view->SetLayout(t.layout.get());
    platform::draw::RecordingSurface surface;
    Paint(*t.view, surface, 800, 600);
    EXPECT_EQ(DrawnTexts(surface).size(), 1u);  // the caption only
    EXPECT_EQ(t.view->GetHeaderHeight(), 30.0F);
    settings::GetAppSettings().TableRowHeight = 18;
    ZoomFactor() = 1.0F;
  }
  primavera::testing::TestDocument many;
  for (int i = 0; i < 100'000; ++i) many.CreateActivity();
  for (const int32_t grouping : {kWBS, kStatus}) {
    Table t = MakeTable(many, {kTaskCode, kStatus, 999'999});
    t.layout->GetGroupSortBy()->AddGroupBy(grouping)->document = &many;
    t.view->SetLayout(t.layout.get());
    const size_t expected = grouping == kWBS ? 0u : 100'001u;  // no WBS: no WBS band holds them
    EXPECT_EQ(t.view->GetVisibleRows()->GetRowCount(), expected);
    platform::draw::RecordingSurface surface;
    Paint(*t.view, surface, 800, 600, 0, 900'000);
    // Only the rows on screen are drawn.
    EXPECT_LT(DrawnTexts(surface).size(), 200u);
  }
}

}  // namespace
}  // namespace primavera::view
