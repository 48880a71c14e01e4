// The start and finish a WBS element shows in the WBS table, from both
// readers of the same schedule: the earliest start and the latest finish of
// its sub-tree, an unfinished activity's finish before any actual one, and
// the dates of milestones, whose unused side they do not show themselves.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "table_fixture.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;

constexpr int32_t kWBSName = 574, kStartField = 495, kFinishField = 488;
constexpr uint32_t kProjectStart = 334, kProjectFinish = 326;

std::unique_ptr<document::Document> Load(const std::string& reader) {
  if (reader == "xer") return LoadXer(primavera::testing::FixturesFolder() / "wbs_dates.xer");
  primavera::testing::UseEnglishTexts();
  auto document = std::make_unique<document::Document_xml>(nullptr);
  const std::filesystem::path path = primavera::testing::FixturesFolder() / "p6xml" / "wbs_dates.xml";
  if (!document->LoadFromNarrowPath(path.string())) return nullptr;
  return document;
}

class WBSDates : public ::testing::TestWithParam<std::string> {};

TEST_P(WBSDates, EachElementShowsTheStartAndFinishOfItsSubTree) {
  ScopedTableSettings settings;
  std::unique_ptr<document::Document> document = Load(GetParam());
  ASSERT_NE(document, nullptr);
  // The project rolls its dates up first (as the Projects table shows them)
  // and leaves them in its top element's cache, which that element's row
  // reads.
  ASSERT_EQ(document->project_list.size(), 1u);
  model::Project& project = *document->project_list.front();
  EXPECT_EQ(project.GetFieldValue(kProjectStart)->to_text(), L"14-Jul-17 A");
  EXPECT_EQ(project.GetFieldValue(kProjectFinish)->to_text(), L"05-Jun-18");
  auto layout = WBSLayout::Create(document.get());
  layout->AddColumn(kWBSName, 200, L"", false, 0);
  layout->AddColumn(kStartField, 110, L"", false, 0);
  layout->AddColumn(kFinishField, 110, L"", false, 0);
  layout->GetGroupSortBy()->AddGroupBy(433)->document = document.get();
  WBSTableView table(document.get());
  table.SetLayout(layout.get());
  table.ExpandAll();

  // Each parent has two children; the activities are done (actual start
  // 19 Jul 2017, actual finish 10 Aug 2017), done later (29 Sep 2017),
  // under way (finish 1 Mar 2018), under way with a "Finish On" constraint,
  // a start milestone not started (5 Jun 2018) and a finish milestone done
  // (14 Jul 2017).
  const struct {
    const wchar_t* element;
    const wchar_t* start;
    const wchar_t* finish;
  } cases[] = {
      {L"Land", L"14-Jul-17 A", L"05-Jun-18"},
      // done | under way, then the milestone
      {L"Land Access", L"19-Jul-17 A", L"05-Jun-18"},
      {L"Acquisition", L"19-Jul-17 A", L"10-Aug-17 A"},
      {L"Permits", L"01-Aug-17 A", L"05-Jun-18"},
      // done | under way: the unfinished work's finish, not the actual one
      {L"Open and actual", L"19-Jul-17 A", L"01-Mar-18"},
      // done | done later: the latest actual finish
      {L"All actual", L"19-Jul-17 A", L"29-Sep-17 A"},
      // the finish milestone | under way
      {L"Opened by a milestone", L"14-Jul-17 A", L"01-Mar-18"},
      {L"Kick-off", L"14-Jul-17 A", L"14-Jul-17 A"},
      // done | under way to a finish constraint
      {L"Constrained", L"19-Jul-17 A", L"01-Mar-18*"},
  };
  RowList& rows = *table.GetVisibleRows();
  platform::draw::RecordingSurface surface;
  Paint(table, surface, 1600, 1000);
  const std::vector<std::wstring> drawn = DrawnTexts(surface);
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.element));
    Row* row = nullptr;
    for (size_t i = 0; i < rows.GetRowCount() && row == nullptr; ++i)
      if (rows.GetRow(i)->GetValue(kWBSName)->to_text() == c.element) row = rows.GetRow(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetValue(kStartField)->to_text(), c.start);
    EXPECT_EQ(row->GetValue(kFinishField)->to_text(), c.finish);
  }
  // What the table draws: the element's dates in its columns.
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), L"05-Jun-18"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), L"01-Mar-18*"), drawn.end());
}

INSTANTIATE_TEST_SUITE_P(Readers, WBSDates, ::testing::Values("xer", "xml"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::view
