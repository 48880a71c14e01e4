// The expense detail pane: without a partner it draws nothing; with the
// expense table as partner it draws its section list over any selection,
// expenses without a cost account or activity included.

#include <gtest/gtest.h>

#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "support/test_document.h"
#include "values/translator.h"
#include "viewmodel/layout_kinds.h"
#include "views/details/project_cost_detail_view.h"
#include "views/tables/project_cost_table_view.h"
#include "views/tables/table_fixture.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using testing::DrawnTexts;

// Each test builds the pane over a document, two of them with a partner table, then draws into a
// recording surface and compares what was recorded. Paint keeps a canvas pass open around one Draw
// call of 900 by 300. The partner has to be set before painting, since it decides whether anything
// is drawn. Clicks go straight to OnLButtonUp and change the current section without a paint in
// between.
void Paint(View& view, RecordingSurface& surface) {
  const ViewCanvas::Pass pass(view.GetCanvas(), surface);
  view.Draw({0, 0, 900, 300});
}

// As the frame makes it: "General", "Details", "Costs", "Notes".
void AddSections(ProjectCostDetailView& pane) {
  // The order of the ids becomes the order of the rows in the list, which the clicks further down
  // count on.
  for (const int32_t id : {51632, 50615, 2842, 51636}) pane.AppendSectionCaption(GetText(id));
  pane.SetCurrentSection(GetText(51632));
}

TEST(ProjectCostDetail, DrawsNothingWithoutAPartner) {
  testing::ScopedTableSettings settings;
  auto document = testing::LoadXer(PLANDECK_FIXTURES_DIR "/obs_tree.xer");
  ASSERT_NE(document, nullptr);
  ProjectCostDetailView pane(document.get());
  AddSections(pane);
  EXPECT_TRUE(pane.IsProjectCostDetailView());
  // Nine rows of 24 make 216, although only four captions were added.
  EXPECT_FLOAT_EQ(pane.GetContentHeight(), 9 * 24.0F);
  EXPECT_EQ(pane.GetSectionCaptions(), (std::vector<std::wstring>{L"General", L"Details", L"Costs", L"Notes"}));
  RecordingSurface surface;
  Paint(pane, surface);
  EXPECT_TRUE(surface.Primitives().empty());
}

TEST(ProjectCostDetail, DrawsItsSectionsOverAnyExpense) {
  testing::ScopedTableSettings settings;
  auto document = testing::LoadXer(PLANDECK_FIXTURES_DIR "/obs_tree.xer");
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->projcost_list.size(), 2u);
  EXPECT_EQ(document->projcost_list[0]->account, nullptr);
  EXPECT_EQ(document->projcost_list[1]->account, nullptr);
  auto layout = ProjectCostLayout::Create(document.get());
  // The layout is declared before the table, so the table that is given its raw pointer is
  // destroyed first.
  layout->AddColumn(819, 100, L"", false, 0);
  ProjectCostTableView table(document.get());
  table.SetLayout(layout.get());
  ASSERT_EQ(table.GetVisibleRows()->GetRowCount(), 2u);
  ProjectCostDetailView pane(document.get());
  pane.SetPartner(&table);
  AddSections(pane);
  // Index -1 matches no row, so the first pass has no selection. Each pass sets both flags, which
  // clears the previous choice.
  for (const int selected : {-1, 0, 1}) {
    for (size_t i = 0; i < 2; ++i) table.GetVisibleRows()->GetRow(i)->selected = static_cast<int>(i) == selected;
    RecordingSurface surface;
    Paint(pane, surface);
    std::vector<std::wstring> texts = DrawnTexts(surface);
    std::erase(texts, L"");
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"General", L"Details", L"Costs", L"Notes"})) << selected;
  }
  // List rows are 24 high: y 36 is the middle of the second row, Details, and y 84 that of the
  // fourth, Notes.
  pane.OnLButtonUp(0, {20, 24 + 12});
  EXPECT_EQ(pane.GetCurrentSection(), L"Details");
  pane.OnLButtonUp(0, {20, 3 * 24 + 12});
  EXPECT_EQ(pane.GetCurrentSection(), L"Notes");
}

TEST(ProjectCostDetail, EmptyDocumentDrawsTheList) {
  testing::ScopedTableSettings settings;
  primavera::testing::TestDocument document;
  auto layout = ProjectCostLayout::Create(&document);
  ProjectCostTableView table(&document);
  table.SetLayout(layout.get());
  ProjectCostDetailView pane(&document);
  pane.SetPartner(&table);
  AddSections(pane);
  RecordingSurface surface;
  Paint(pane, surface);
  // The partner is set, so the list appears even though there is no expense to select.
  EXPECT_FALSE(surface.Primitives().empty());
  EXPECT_EQ(table.GetSelectedRow(), nullptr);
}

}  // namespace
}  // namespace primavera::view
