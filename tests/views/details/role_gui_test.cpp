// The role table above the role detail pane, painted on the wxWidgets surface
// into one bitmap per section, with the section's sub-table laid right of the
// list as the pane window places it. Needs a display (xvfb-run).
// PLANDECK_ROLE_PANES_PNG, a path without ".png", saves the pictures as
// PATH-1.png to PATH-4.png.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "model/records.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "support/role_schedule.h"
#include "support/wx_toolkit.h"
#include "values/translator.h"
#include "views/details/role_detail_view.h"
#include "views/details/role_sub_table_views.h"
#include "views/tables/role_table_view.h"
#include "views/tables/table_fixture.h"

namespace primavera::view {
namespace {

[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

TEST(RolePanesOnBitmap, EverySection) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  testing::ScopedTableSettings settings;
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromBytes(primavera::testing::kRoleSchedule));
  RoleTableView table(&document);
  table.Rebuild();
  RowList& rows = *table.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    rows.GetRow(i)->selected = rows.GetRow(i)->GetRole()->role_short_name.to_text() == L"CIV";
  RoleDetailView detail(&document);
  detail.SetPartner(&table);
  for (const int32_t caption : {51632, 50745, 57455, 57537}) detail.AppendSectionCaption(GetText(caption));
  ResourceRoleTableView resources(&table, &document);
  RoleRateTableView prices(&table, &document);
  RoleLimitTableView limits(&table, &document);

  platform::draw::WxBitmapStore bitmaps(std::vector<std::filesystem::path>{});
  constexpr int kWidth = 1000, kTableHeight = 240, kDetailHeight = 180;
  struct Case {
    int32_t section;
    View* sub;
  };
  int index = 0;
  for (const Case c : {Case{51632, nullptr}, Case{50745, &resources}, Case{57455, &prices}, Case{57537, &limits}}) {
    ++index;
    detail.SetCurrentSection(GetText(c.section));
    if (c.sub) c.sub->Rebuild();
    wxBitmap bitmap(kWidth, kTableHeight + kDetailHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      {
        platform::draw::WxSurface surface(dc, &bitmaps);
        const ViewCanvas::Pass pass(table.GetCanvas(), surface);
        table.Draw({0, 0, kWidth, kTableHeight});
      }
      dc.SetDeviceOrigin(0, kTableHeight);
      {
        platform::draw::WxSurface surface(dc, &bitmaps);
        const ViewCanvas::Pass pass(detail.GetCanvas(), surface);
        detail.Draw({0, 0, kWidth, kDetailHeight});
      }
      if (c.sub) {
        // Over the content area, right of the list.
        const auto left = static_cast<int>(detail.GetListWidth()) + 1;
        dc.SetDeviceOrigin(0, 0);
        dc.SetClippingRegion(left, kTableHeight, kWidth - left, kDetailHeight);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(left, kTableHeight, kWidth - left, kDetailHeight);
        dc.SetDeviceOrigin(left, kTableHeight);
        platform::draw::WxSurface sub(dc, &bitmaps);
        const ViewCanvas::Pass pass(c.sub->GetCanvas(), sub);
        c.sub->Draw({0, 0, static_cast<float>(kWidth - left), kDetailHeight});
      }
    }
    const wxImage image = bitmap.ConvertToImage();
    if (const char* path = std::getenv("PLANDECK_ROLE_PANES_PNG"))
      image.SaveFile(std::string(path) + "-" + std::to_string(index) + ".png", wxBITMAP_TYPE_PNG);
    // The selected role's row is blue across both columns of the table.
    const int y = static_cast<int>(table.GetHeaderHeight() + 3.5F * table.GetRowHeight());
    EXPECT_EQ(image.GetBlue(550, y), 255);
    EXPECT_EQ(image.GetRed(550, y), 51);
    // The list is grey below its captions.
    EXPECT_EQ(image.GetRed(200, kTableHeight + 150), 240);
  }
}

}  // namespace
}  // namespace primavera::view
