// The OBS detail pane painted on the wxWidgets surface into a bitmap, once
// with "General" current and once with "Responsibility" current and the
// responsibility table laid right of the list, as the pane window places it.
// Needs a display (xvfb-run). PLANDECK_OBS_DETAIL_PNG and
// PLANDECK_OBS_RESPONSIBILITY_PNG save the pictures.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "model/records.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "support/wx_toolkit.h"
#include "values/translator.h"
#include "views/details/obs_detail_view.h"
#include "views/details/obs_responsibility_table_view.h"
#include "views/tables/obs_table_view.h"
#include "views/tables/table_fixture.h"

namespace primavera::view {
namespace {

[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

TEST(OBSDetailOnBitmap, BothSections) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  testing::ScopedTableSettings settings;
  auto document = testing::LoadXer(PLANDECK_FIXTURES_DIR "/obs_tree.xer");
  ASSERT_NE(document, nullptr);
  OBSTableView table(document.get());
  table.Rebuild();
  RowList& rows = *table.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    rows.GetRow(i)->selected = rows.GetRow(i)->GetOBS()->obs_name.to_text() == L"Engineering";
  OBSDetailView detail(document.get());
  detail.SetPartner(&table);
  detail.AppendSectionCaption(GetText(51632));
  detail.AppendSectionCaption(GetText(30572));
  OBSResponsibilityTableView responsibility(&table, document.get());
  responsibility.Rebuild();
  responsibility.GetVisibleRows()->GetRow(1)->selected = true;

  platform::draw::WxBitmapStore bitmaps(std::vector<std::filesystem::path>{});
  constexpr int kWidth = 1000, kHeight = 220;
  struct Case {
    int section;
    const char* variable;
  };
  for (const Case c : {Case{51632, "PLANDECK_OBS_DETAIL_PNG"}, Case{30572, "PLANDECK_OBS_RESPONSIBILITY_PNG"}}) {
    detail.SetCurrentSection(GetText(c.section));
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      platform::draw::WxSurface surface(dc, &bitmaps);
      {
        const ViewCanvas::Pass pass(detail.GetCanvas(), surface);
        detail.Draw({0, 0, kWidth, kHeight});
      }
      if (c.section == 30572) {
        // Over the content area, right of the list.
        const auto left = static_cast<int>(detail.GetListWidth()) + 1;
        dc.SetClippingRegion(left, 0, kWidth - left, kHeight);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(left, 0, kWidth - left, kHeight);
        dc.SetDeviceOrigin(left, 0);
        platform::draw::WxSurface sub(dc, &bitmaps);
        const ViewCanvas::Pass pass(responsibility.GetCanvas(), sub);
        responsibility.Draw({0, 0, static_cast<float>(kWidth - left), kHeight});
      }
    }
    const wxImage image = bitmap.ConvertToImage();
    if (const char* path = std::getenv(c.variable)) image.SaveFile(path, wxBITMAP_TYPE_PNG);
    // The list is grey; the current caption is blue in its row.
    EXPECT_EQ(image.GetRed(200, 150), 240);
    const int current_y = c.section == 51632 ? 12 : 36;
    EXPECT_EQ(image.GetRed(240, current_y), 51);
    EXPECT_EQ(image.GetBlue(240, current_y), 255);
    if (c.section == 30572) {
      // The selected second responsibility row is blue across both columns.
      const int y = static_cast<int>(responsibility.GetHeaderHeight() + 1.5F * responsibility.GetRowHeight());
      EXPECT_EQ(image.GetBlue(251 + 590, y), 255);
      EXPECT_EQ(image.GetRed(251 + 590, y), 51);
    }
  }
}

}  // namespace
}  // namespace primavera::view
