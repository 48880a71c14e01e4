// Paints the Gantt chart of the demo schedule on the wxWidgets surface into a
// bitmap and checks pixels where bars, the data-date line and the header
// fall. Needs a display (xvfb-run). PLANDECK_GANTT_PNG names a file to save
// the picture to, for looking at it.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "import/xer/document_xer.h"
#include "support/wx_toolkit.h"
#include "platform/draw/wx/wx_surface.h"
#include "support/samples.h"
#include "views/charts/gantt_fixture.h"

namespace primavera::view {
namespace {

[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

TEST(GanttOnBitmap, DemoScheduleBarsDataDateAndHeader) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  constexpr int kWidth = 1400, kHeight = 700;
  settings::ScopedAppSettings settings;
  primavera::testing::UseEnglishTexts();
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromNarrowPath(primavera::testing::DemoSchedule().string()));
  auto layout = ActivityLayout::Create(&document);
  chart_test::StatusBars bars(*layout->GetGanttBars());
  layout->GetDateRange()->base_cell_width = 30;
  chart_test::PartnerTable partner;
  GanttView gantt(&document);
  gantt.SetLayout(layout.get());
  gantt.SetPartner(&partner);
  // The activities of the demo around its data date, in file order.
  std::vector<model::ActivityRecord*> shown;
  for (const auto& activity : document.task_list)
    if (shown.size() < 34 && activity->status_code.code == 2) shown.push_back(activity.get());
  for (const auto& activity : document.task_list)
    if (shown.size() < 34 && activity->status_code.code == 3) shown.push_back(activity.get());
  for (model::ActivityRecord* a : shown) partner.AddActivity(a);
  partner.Rebuild();
  gantt.Rebuild();
  ASSERT_FALSE(shown.empty());

  // Scrolled so that the data date stands a third into the picture.
  const auto hscroll = static_cast<int32_t>(std::max(0.0f, gantt.DateToX(gantt.GetDataDate()) - kWidth / 3.0f));
  wxBitmap bitmap(kWidth, kHeight, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    platform::draw::WxSurface surface(dc, nullptr);
    gantt.GetCanvas().SetOffsets(hscroll, 0);
    ViewCanvas::Pass pass(gantt.GetCanvas(), surface);
    gantt.Draw({0, 0, kWidth, kHeight});
  }
  const wxImage image = bitmap.ConvertToImage();
  if (const char* path = std::getenv("PLANDECK_GANTT_PNG")) image.SaveFile(path, wxBITMAP_TYPE_PNG);

  auto colour_at = [&](int x, int y) {
    return MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  // The data-date line, below the header.
  const int line_x = static_cast<int>(std::trunc(gantt.DateToX(gantt.GetDataDate()))) - hscroll;
  ASSERT_GT(line_x, 0);
  ASSERT_LT(line_x, kWidth);
  EXPECT_EQ(colour_at(line_x, 36 + 18 * 10 + 3), ColourSelectionBlue());
  // The longest remaining bar: inside its strip, 5 to 13 pixels into the row.
  size_t longest = 0;
  auto length = [&](size_t j) { return shown[j]->reend_date.seconds - shown[j]->restart_date.seconds; };
  for (size_t j = 0; j < shown.size(); ++j)
    if (!shown[j]->restart_date.is_null && !shown[j]->reend_date.is_null && length(j) > length(longest)) longest = j;
  const int left = static_cast<int>(gantt.DateToX(shown[longest]->restart_date)) - hscroll;
  const int right = static_cast<int>(gantt.DateToX(shown[longest]->reend_date)) - hscroll;
  const int row_top = 36 + 18 * static_cast<int>(longest);
  ASSERT_GT(right - left, 4);
  ASSERT_GT(left, 0);
  ASSERT_LT(right, kWidth);
  EXPECT_EQ(colour_at((left + right) / 2, row_top + 9), MakeColour(0, 200, 0));
  EXPECT_EQ(colour_at((left + right) / 2, row_top + 3), ColourWhite());
  // The header's lower tier border.
  EXPECT_EQ(colour_at(kWidth / 2, 36), ColourGrey100());
}

}  // namespace
}  // namespace primavera::view
