// Projects in phase and project-code bands, in the project table and the WBS
// table, on a small schedule made for it: three projects, three phases (one
// without a project), a code with a child value.

#include <gtest/gtest.h>

#include "model/records.h"
#include "support/english_texts.h"
#include "table_fixture.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/project_group_items.h"
#include "views/tables/project_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;

const char* const kCodedProjects =
    "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
    "%T\tPHASE\n%F\tphase_id\tseq_num\tphase_name\n%R\t70\t2\tDesign\n%R\t71\t1\tBuild\n%R\t72\t3\tClose\n"
    "%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1\tP1\n%R\t2\tP2\n%R\t3\tP3\n"
    "%T\tPROJWBS\n%F\twbs_id\tproj_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\tphase_id\tparent_wbs_id\n"
    "%R\t10\t1\tY\t1\tP1\tProject one\t70\t\n%R\t11\t1\tN\t2\tA\tAlpha\t\t10\n%R\t12\t1\tN\t1\tB\tBeta\t\t10\n"
    "%R\t20\t2\tY\t1\tP2\tProject two\t71\t\n%R\t30\t3\tY\t1\tP3\tProject three\t\t\n"
    "%T\tPCATTYPE\n%F\tproj_catg_type_id\tseq_num\tproj_catg_type\n%R\t50\t1\tRegion\n"
    "%T\tPCATVAL\n%F\tproj_catg_id\tproj_catg_type_id\tseq_num\tproj_catg_short_name\tparent_proj_catg_id\tproj_catg_name\n"
    "%R\t500\t50\t2\tA\t\tAlpha region\n%R\t501\t50\t1\tB\t\tBeta region\n%R\t502\t50\t1\tB1\t501\tBeta one\n"
    "%T\tPROJPCAT\n%F\tproj_id\tproj_catg_type_id\tproj_catg_id\n%R\t1\t50\t500\n%R\t2\t50\t502\n"
    "%E\n";

constexpr int32_t kProjectId = 384, kPhase = 395, kRegion = 3'000'050, kWBSCode = 433, kWBSName = 574;

class ProjectCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    primavera::testing::UseEnglishTexts();
    ASSERT_TRUE(document_.LoadFromBytes(kCodedProjects));
    ASSERT_EQ(document_.project_list.size(), 3u);
  }
  // Each visible row as its title (bands) or its first column's text, with its level.
  static std::vector<std::pair<std::wstring, uint32_t>> Shown(LayoutTableView& view, int32_t field) {
    std::vector<std::pair<std::wstring, uint32_t>> shown;
    RowList& rows = *view.GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      Row& row = *rows.GetRow(i);
      shown.emplace_back(row.IsGroupRow() ? L"[" + static_cast<GroupRow&>(row).GetTitle() + L"]"
                                          : row.GetValue(field)->to_text(),
                         row.level);
    }
    return shown;
  }
  ScopedTableSettings settings_;
  document::Document_xer document_{nullptr};
};

TEST_F(ProjectCodes, PhaseBandsInPhaseOrderWithTheProjectsWithoutAPhaseLast) {
  auto layout = ProjectLayout::Create(&document_);
  layout->AddColumn(kProjectId, 100, L"", false, 0);
  GroupBy* level = layout->GetGroupSortBy()->AddGroupBy(kPhase);
  level->document = &document_;
  level->include_all = true;
  ProjectTableView table(&document_);
  table.SetLayout(layout.get());
  auto shown = Shown(table, kProjectId);
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[1].first, L"P2");  // Build, seq 1
  EXPECT_EQ(shown[3].first, L"P1");  // Design, seq 2
  EXPECT_EQ(shown[6].first, L"P3");  // no phase, last
  EXPECT_TRUE(shown[4].first.starts_with(L"["));  // Close kept empty by include_all
  level->include_all = false;
  table.ExpandAll();
  EXPECT_EQ(Shown(table, kProjectId).size(), 6u);
}

TEST_F(ProjectCodes, CodeBandsByValueOrderTreeOrFlat) {
  auto layout = ProjectLayout::Create(&document_);
  layout->AddColumn(kProjectId, 100, L"", false, 0);
  GroupBy* level = layout->GetGroupSortBy()->AddGroupBy(kRegion);
  level->document = &document_;
  level->include_all = false;
  level->groupby_type = true;
  ProjectTableView table(&document_);
  table.SetLayout(layout.get());
  // Tree: B (seq 1) over B1 with P2; A (seq 2) with P1; the no-value band with P3 last.
  auto shown = Shown(table, kProjectId);
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[0].second, 1u);
  EXPECT_EQ(shown[1].second, 2u);  // B1 under B
  EXPECT_EQ(shown[2].first, L"P2");
  EXPECT_EQ(shown[4].first, L"P1");
  EXPECT_EQ(shown[6].first, L"P3");
  // Flat ("R"): B holds only its child band and is not shown.
  level->groupby_type = false;
  table.ExpandAll();
  shown = Shown(table, kProjectId);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[1].first, L"P2");
  EXPECT_EQ(shown[0].second, 1u);
}

TEST_F(ProjectCodes, WBSTableTreesUnderCodeBandsCarryTheDeepestValueName) {
  auto layout = WBSLayout::Create(&document_);
  layout->AddColumn(kWBSCode, 150, L"", false, 0);
  layout->AddColumn(kWBSName, 150, L"", false, 0);
  GroupBy* level = layout->GetGroupSortBy()->AddGroupBy(kRegion);
  level->document = &document_;
  WBSTableView table(&document_);
  table.SetLayout(layout.get());
  RowList& rows = *table.GetVisibleRows();
  // B (seq 1) first, then A, then the no-value band; B's one child value
  // gives it its band text.
  std::vector<const ProjectCodeGroupItem*> bands;
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (rows.GetRow(i)->IsGroupRow() && rows.GetRow(i)->level == 1)
      bands.push_back(static_cast<const ProjectCodeGroupItem*>(rows.GetRow(i)->GetGroupItem()));
  ASSERT_EQ(bands.size(), 3u);
  ASSERT_NE(bands[0]->code_value, nullptr);
  EXPECT_EQ(bands[0]->code_value->proj_catg_id.value, 501u);
  EXPECT_EQ(bands[0]->band_text, L"Beta one");
  EXPECT_EQ(bands[1]->band_text, L"Alpha region");
  EXPECT_EQ(bands[2]->code_value, nullptr);
  // Project one's WBS tree sits under A with its elements below its root.
  size_t wbs_rows = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) wbs_rows += rows.GetRow(i)->IsWBSRow();
  EXPECT_EQ(wbs_rows, 5u);
  platform::draw::RecordingSurface surface;
  Paint(table, surface, 800, 400);
  EXPECT_FALSE(DrawnTexts(surface).empty());
}

TEST_F(ProjectCodes, WBSHierarchySortedByTheFirstKey) {
  auto layout = WBSLayout::Create(&document_);
  layout->AddColumn(kWBSName, 150, L"", false, 0);
  layout->GetGroupSortBy()->AddGroupBy(kWBSCode)->document = &document_;
  layout->GetGroupSortBy()->AddSortBy(kWBSName, 0);
  WBSTableView table(&document_);
  table.SetLayout(layout.get());
  const auto shown = Shown(table, kWBSName);
  const std::vector<std::pair<std::wstring, uint32_t>> expected{
      {L"Project one", 1}, {L"Alpha", 2}, {L"Beta", 2}, {L"Project three", 1}, {L"Project two", 1}};
  EXPECT_EQ(shown, expected);
  // Collapsing the first project by its outline box hides its elements.
  platform::draw::RecordingSurface surface;
  Paint(table, surface, 800, 400);
  const FloatRect box = table.GetVisibleRows()->GetRow(0)->GetToggleRect();
  EXPECT_TRUE(table.OnLButtonUp(0, {box.x + 2, box.y + 2}));
  table.Rebuild();
  EXPECT_EQ(table.GetVisibleRows()->GetRowCount(), 3u);
}

}  // namespace
}  // namespace primavera::view
