// The project and WBS tables: their arrangements, band values and headers.

#include <gtest/gtest.h>

#include <cmath>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "support/samples.h"
#include "support/test_document.h"
#include "table_fixture.h"
#include "viewmodel/project_group_items.h"
#include "views/tables/project_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;
using platform::draw::RecordedPrimitive;

// The first available field of the table whose bands total it.
int32_t TotalledField(document::Document& document, CatalogTable table) {
  for (const FieldDescriptor& f : document.field_catalog->Fields(table))
    if (f.summary_kind == SummaryKind::kTotal && f.available) return f.field_id;
  return 0;
}

// The band row's summary is drawn in its column and is the total of the rows in the band.
void ExpectBandTotals(LayoutTableView& view, int32_t total_field, size_t total_column) {
  platform::draw::RecordingSurface surface;
  Paint(view, surface, 1600, 1000);
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  RowList& rows = *view.GetVisibleRows();
  size_t bands = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    Row& band = *rows.GetRow(i);
    if (!band.IsGroupRow()) continue;
    ++bands;
    double sum = 0;
    for (const auto& child : band.children)
      if (!child->IsGroupRow()) sum += child->GetValue(total_field)->as_double();
    const s_val* value = band.GetValue(total_field);
    EXPECT_NEAR(value->as_double(), sum, 0.01) << static_cast<GroupRow&>(band).GetTitle();
    // Bands on the screen show it.
    if (view.GetHeaderHeight() + static_cast<float>(i + 1) * view.GetRowHeight() < 1000) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), value->to_text()), texts.end()) << value->to_text();
    }
  }
  EXPECT_GT(bands, 0u);
  (void)total_column;
}

TEST(ProjectTable, ValueBandsShowTheirProjectsTotals) {
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  const int32_t total = TotalledField(*document, CatalogTable::kProject);
  const int32_t id = 384;  // Project ID
  ASSERT_NE(total, 0);
  ASSERT_NE(id, 0);
  auto layout = ProjectLayout::Create(document.get());
  layout->AddColumn(id, 150, L"", false, 0);
  layout->AddColumn(total, 120, L"", false, 2);
  layout->GetGroupSortBy()->AddGroupBy(id)->document = document.get();
  ProjectTableView table(document.get());
  table.SetLayout(layout.get());
  ASSERT_EQ(table.GetVisibleRows()->GetRowCount(), 2 * document->project_list.size());
  ExpectBandTotals(table, total, 1);
  // Clipboard: the band's title first, its total after.
  const std::wstring text = table.GetClipboardText();
  Row& band = *table.GetVisibleRows()->GetRow(0);
  EXPECT_NE(text.find(static_cast<GroupRow&>(band).GetTitle() + L"\t" + band.GetValue(total)->to_text()),
            std::wstring::npos);
  // The header toggle of the project table flips the first key and keeps the others.
  GroupSortBy& record = *layout->GetGroupSortBy();
  record.AddSortBy(id, 0);
  record.AddSortBy(total, 0);
  table.OnLButtonDown(0, {20, 15});
  ASSERT_EQ(record.sort_bys.size(), 2u);
  EXPECT_EQ(record.sort_bys[0]->type, 1);
}

TEST(WBSTable, ArrangementsAndBandTotals) {
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  const int32_t code = 433;
  const int32_t total = TotalledField(*document, CatalogTable::kWBS);
  ASSERT_NE(code, 0);
  ASSERT_NE(total, 0);
  auto layout = WBSLayout::Create(document.get());
  layout->AddColumn(code, 150, L"", false, 0);
  layout->AddColumn(total, 120, L"", false, 2);
  WBSTableView table(document.get());
  table.SetLayout(layout.get());
  // Flat: every element at level 1.
  RowList& rows = *table.GetVisibleRows();
  EXPECT_EQ(rows.GetRowCount(), document->projwbs_list.size());
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    auto& row = static_cast<WBSRow&>(*rows.GetRow(i));
    EXPECT_EQ(row.level, 1u);
    // A parent element shows its sub-tree's values here too.
    const model::WBSRecord& wbs = *row.GetWBS();
    EXPECT_EQ(row.summary, !wbs.children.empty() || wbs.project->root_wbs == &wbs);
  }

  // The WBS tree: the project roots at level 1 with the summary flag, every
  // element once, parents before children; no sort triangle, no toggle.
  GroupSortBy& record = *layout->GetGroupSortBy();
  record.AddGroupBy(433)->document = document.get();
  record.AddSortBy(code, 0);
  table.ExpandAll();
  size_t roots = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    auto& row = static_cast<WBSRow&>(*rows.GetRow(i));
    ASSERT_TRUE(row.IsWBSRow());
    EXPECT_EQ(row.summary, row.level == 1 || !row.children.empty());
    roots += row.level == 1;
  }
  EXPECT_EQ(roots, document->project_list.size());
  platform::draw::RecordingSurface surface;
  Paint(table, surface, 1600, 1000);
  for (const auto& p : surface.Primitives()) EXPECT_NE(p.kind, RecordedPrimitive::Kind::kPolygon);
  table.OnLButtonDown(0, {20, 15});
  EXPECT_EQ(record.sort_bys[0]->type, 0);

  // WBS Path bands total their elements.
  record.ClearGroupBys();
  record.AddGroupBy(537)->document = document.get();
  table.ExpandAll();
  ExpectBandTotals(table, total, 1);
  // Responsible manager: OBS bands.
  record.ClearGroupBys();
  record.AddGroupBy(535)->document = document.get();
  table.ExpandAll();
  EXPECT_GT(rows.GetRowCount(), 0u);
  EXPECT_TRUE(rows.GetRow(0)->IsGroupRow());
  // Another code groups nothing.
  record.ClearGroupBys();
  record.AddGroupBy(total)->document = document.get();
  table.ExpandAll();
  EXPECT_EQ(rows.GetRowCount(), 0u);
}

TEST(WBSTable, ClipboardOfOneRow) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument document;
  model::WBSRecord* wbs = document.CreateWBS();
  wbs->wbs_short_name = s_string(L"A.1");
  wbs->wbs_name = s_string(L"Design");
  wbs->DeriveCodeTexts();
  const int32_t code = 433, name = 574;
  auto layout = WBSLayout::Create(&document);
  layout->AddColumn(code, 100, L"WBS Code", true, 0);
  layout->AddColumn(name, 100, L"WBS Name", true, 0);
  WBSTableView table(&document);
  table.SetLayout(layout.get());
  EXPECT_EQ(table.GetClipboardText(), L"WBS Code\tWBS Name\t\nA.1\tDesign");
}

// Empty documents, no projects, unknown fields: nothing to show, nothing breaks.
TEST(ProjectAndWBSTables, BadInputShowsWhatExists) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument empty;
  model::WBSRecord* orphan = empty.CreateWBS();
  (void)orphan;
  for (const int32_t grouping : {0, 395, 433, 535, 537, 3'000'001, 999'999}) {
    auto project_layout = ProjectLayout::Create(&empty);
    auto wbs_layout = WBSLayout::Create(&empty);
    ProjectTableView projects(&empty);
    WBSTableView wbs(&empty);
    for (Layout* layout : {static_cast<Layout*>(project_layout.get()), static_cast<Layout*>(wbs_layout.get())}) {
      layout->AddColumn(999'999, 100, L"", false, 0);
      layout->AddColumn(kStart, 100, L"", false, 0);
      if (grouping) layout->GetGroupSortBy()->AddGroupBy(grouping)->document = &empty;
    }
    for (LayoutTableView* view : {static_cast<LayoutTableView*>(&projects), static_cast<LayoutTableView*>(&wbs)}) {
      view->SetLayout(view == &projects ? static_cast<Layout*>(project_layout.get()) : wbs_layout.get());
      platform::draw::RecordingSurface surface;
      Paint(*view, surface, 800, 600);
      view->OnLButtonDown(0, {-1, -1});
      view->OnLButtonUp(0, {10, 500});
      view->CollapseToLevel(1);
      EXPECT_FALSE(view->GetClipboardText().empty());
    }
  }
}

}  // namespace
}  // namespace primavera::view
