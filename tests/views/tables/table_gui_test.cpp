// A screen of the activity table painted on the wxWidgets surface into a
// bitmap: the header band, band fills and row texts land where the recording
// surface says. Needs a display (xvfb-run). PLANDECK_TABLE_PNG saves the picture.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "support/wx_toolkit.h"
#include "support/samples.h"
#include "table_fixture.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;

[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

TEST(ActivityTableOnBitmap, GroupedScreenOfTheDemo) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  document->SetAutoFilterOn(0, true);
  auto layout = ActivityLayout::Create(document.get());
  layout->AddColumn(kTaskCode, 110, L"", false, 0);
  layout->AddColumn(ActivityField(*document, L"task_name"), 260, L"", false, 0);
  layout->AddColumn(kOriginalDuration, 90, L"", false, 2);
  layout->AddColumn(kStart, 100, L"", false, 1);
  layout->AddColumn(kFinish, 100, L"", false, 1);
  layout->AddColumn(kTotalCost, 110, L"", false, 2);
  GroupBy* level = layout->GetGroupSortBy()->AddGroupBy(kWBS);
  level->groupby_type = true;
  level->document = document.get();
  layout->GetGroupSortBy()->AddSortBy(kStart, 0);
  ActivityTableView table(document.get());
  table.SetLayout(layout.get());
  table.GetVisibleRows()->GetRow(4)->selected = true;
  table.GetCellCursor()->SetPosition(1, 4);

  constexpr int kWidth = 800, kHeight = 500;
  platform::draw::WxBitmapStore bitmaps(std::vector<std::filesystem::path>{PLANDECK_RESOURCES_DIR "/bitmaps"});
  wxBitmap bitmap(kWidth, kHeight, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    platform::draw::WxSurface surface(dc, &bitmaps);
    Paint(table, surface, kWidth, kHeight);  // paint twice: the focus frame needs the column bodies
    Paint(table, surface, kWidth, kHeight);
  }
  const wxImage image = bitmap.ConvertToImage();
  if (const char* path = std::getenv("PLANDECK_TABLE_PNG")) image.SaveFile(path, wxBITMAP_TYPE_PNG);
  // The selected row (index 4) is filled blue across the table; the first
  // band row carries the first level's fill right of its indent.
  const float y4 = table.GetHeaderHeight() + 4.5F * table.GetRowHeight();
  EXPECT_EQ(image.GetBlue(700, static_cast<int>(y4)), 255);
  const RgbaColour band = layout->GetGroupSortBy()->levels[0]->back_colour;
  const int yb = static_cast<int>(table.GetHeaderHeight() + 0.5F * table.GetRowHeight());
  EXPECT_EQ(image.GetRed(466, yb), band.red);
  EXPECT_EQ(image.GetGreen(466, yb), band.green);
}

// The WBS tree and the project table of the demo, painted the same way; the
// pictures go to PLANDECK_WBS_PNG and PLANDECK_PROJECT_PNG.
TEST(WBSAndProjectTablesOnBitmap, TreeAndBands) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ScopedTableSettings settings;
  auto document = LoadXer(primavera::testing::DemoSchedule());
  ASSERT_NE(document, nullptr);
  document->SetAutoFilterOn(2, true);
  auto wbs_layout = WBSLayout::Create(document.get());
  wbs_layout->AddColumn(433, 200, L"", false, 0);
  wbs_layout->AddColumn(574, 260, L"", false, 0);
  wbs_layout->GetGroupSortBy()->AddGroupBy(433)->document = document.get();
  WBSTableView wbs(document.get());
  wbs.SetLayout(wbs_layout.get());
  auto project_layout = ProjectLayout::Create(document.get());
  project_layout->AddColumn(384, 150, L"", false, 0);
  project_layout->AddColumn(385, 260, L"", false, 0);
  project_layout->GetGroupSortBy()->AddGroupBy(384)->document = document.get();
  project_layout->GetGroupSortBy()->AddSortBy(384, 0);
  ProjectTableView projects(document.get());
  projects.SetLayout(project_layout.get());
  platform::draw::WxBitmapStore bitmaps(std::vector<std::filesystem::path>{PLANDECK_RESOURCES_DIR "/bitmaps"});
  struct Case {
    LayoutTableView* view;
    const char* variable;
  } cases[] = {{&wbs, "PLANDECK_WBS_PNG"}, {&projects, "PLANDECK_PROJECT_PNG"}};
  for (const Case& c : cases) {
    wxBitmap bitmap(700, 300, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      platform::draw::WxSurface surface(dc, &bitmaps);
      Paint(*c.view, surface, 700, 300);
    }
    const wxImage image = bitmap.ConvertToImage();
    if (const char* path = std::getenv(c.variable)) image.SaveFile(path, wxBITMAP_TYPE_PNG);
    // The header band is white and the first row has ink.
    EXPECT_EQ(image.GetRed(300, 2), 255);
    int ink = 0;
    for (int x = 0; x < 400; ++x) ink += image.GetRed(x, 40) < 128;
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
}  // namespace primavera::view
