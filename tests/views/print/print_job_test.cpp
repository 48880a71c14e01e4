/*
 * Checks the layout arithmetic of printed pages and a print job that has nothing but a title to
 * print. The legend, section and image tests call free functions with plain sizes and compare the
 * rectangles and counts returned. The last test takes a PrintJob through Begin, the field texts,
 * DrawPage and End, in that order.
 */
#include "views/print/print_job.h"

#include <gtest/gtest.h>

#include "platform/draw/recording_surface.h"
#include "viewmodel/layout_settings.h"

namespace primavera::view {
namespace {

// Ids other than the page pattern come back as "#" and the number, so an unexpected lookup would
// show in a field text expected to be empty.
std::wstring TestStrings(int32_t id) { return id == kStrPrintPageNumber ? L"Page %d of %d" : L"#" + std::to_wstring(id); }

TEST(PrintLegend, CellsPagesAndTheFirstCellUsed) {
  // 2 cells across (720 / 360) and 28 down (700 / 25) at 100 %.
  const GanttLegendLayout legend = LayoutGanttLegend(720, 700, 1.0f, 10);
  EXPECT_EQ(legend.items_per_page, 56);
  EXPECT_EQ(legend.pages, 1);
  ASSERT_EQ(legend.cells.at(1).size(), 56u);
  // g = (56 - 10) / 2 = 23, made even: the first column of the twelfth row.
  EXPECT_EQ(FirstLegendCell(56, 10), 22);
  const FloatRect cell = legend.cells.at(1)[22];
  EXPECT_FLOAT_EQ(cell.x, 0.0f);
  EXPECT_FLOAT_EQ(cell.y, 25.0f * 11);
  EXPECT_FLOAT_EQ(cell.width, 350.0f);
  // More bars than cells would make (56 - 80) / 2 negative; the start stays at cell 0.
  EXPECT_EQ(FirstLegendCell(56, 80), 0);
  EXPECT_EQ(LayoutGanttLegend(720, 700, 1.0f, 57).pages, 2);
  // No shown bar, a page narrower than a cell or lower than a row: no page.
  EXPECT_EQ(LayoutGanttLegend(720, 700, 1.0f, 0).pages, 0);
  EXPECT_EQ(LayoutGanttLegend(359, 700, 1.0f, 5).pages, 0);
  EXPECT_EQ(LayoutGanttLegend(720, 24, 1.0f, 5).pages, 0);
  EXPECT_EQ(LayoutGanttLegend(720, 700, 0.0f, 5).pages, 0) << "a zoom of 0";
}

TEST(PrintBands, SectionsShareThePrintableWidth) {
  PageSetupSection a(1), b(2), c(3);
  a.width_percent = 33.3f;
  b.width_percent = 0;
  c.width_percent = 33.3f;
  // The section of 0 % is dropped from the result, so places[1] belongs to c and starts right
  // after a: 33.3 % of 900 is 299.7.
  const auto places = PlaceSections({&a, &b, &c}, 10, 900);
  ASSERT_EQ(places.size(), 2u) << "a section of 0 % takes no room";
  EXPECT_FLOAT_EQ(places[0].x, 10);
  EXPECT_NEAR(places[1].x, 10 + 299.7f, 0.01f);
  EXPECT_NEAR(places[1].width, 299.7f, 0.01f);
}

TEST(PrintBands, ImagesShrinkToFitButNeverGrow) {
  const FloatRect small = FitImageInSection(40, 20, {100, 0, 300, 50});
  EXPECT_FLOAT_EQ(small.width, 40);
  // Centred both ways: (300 - 40) / 2 = 130 and (50 - 20) / 2 = 15.
  EXPECT_FLOAT_EQ(small.x, 100 + 130);
  EXPECT_FLOAT_EQ(small.y, 15);
  const FloatRect large = FitImageInSection(600, 100, {0, 0, 300, 50});
  EXPECT_FLOAT_EQ(large.width, 300);
  EXPECT_FLOAT_EQ(large.height, 50);
  EXPECT_FLOAT_EQ(FitImageInSection(0, 100, {0, 0, 300, 50}).width, 0) << "an empty image";
}

TEST(PrintJobWithoutLayout, OnePageAndThePageCountOfOne) {
  PrintArrangement arrangement;
  arrangement.strings = TestStrings;
  arrangement.document_title = L"demo.xer";
  PrintJob job(arrangement);
  const PrintJob::Begun begun = job.Begin(1122, 794, 11.69f, 8.27f);
  EXPECT_EQ(begun.max_page, 1);
  EXPECT_TRUE(begun.messages.empty());
  EXPECT_EQ(job.GetPredefinedFieldText(1, 1), L"Page 1 of 1");
  EXPECT_EQ(job.GetPredefinedFieldText(0, 1), L"demo.xer");
  EXPECT_EQ(job.GetPredefinedFieldText(7, 1), L"") << "no document";
  EXPECT_EQ(job.GetPredefinedFieldText(11, 1), L"") << "no table";
  EXPECT_EQ(job.GetPredefinedFieldText(99, 1), L"");
  platform::draw::RecordingSurface surface;
  job.DrawPage(surface, 1);
  job.End();
}

}  // namespace
}  // namespace primavera::view
