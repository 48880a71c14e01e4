// Printing the frame's arrangement to PDF (xvfb-run), read back by poppler
// (pdfinfo, pdftoppm) as an independent reader: the page counts and a
// rendered page that is not blank, in the Activities, WBS, Projects and
// Resources categories of the demo and of sample-8.2.xer, and the messages
// of a print scale of 0 and of a column wider than the page, and the usage
// charts below the rows with their legend pages, and the activity ids of a
// many-page print as pdftotext reads them, every one on a page in row order,
// and a PDF that cannot be written; and printing from the File tab as a
// user does: the preview window's pages and the PDF of the category shown
// before the tab, a fixed report's selected rows, the DCMA 14 report
// printed through the toolkit's printer to a PDF, and Ctrl+P.
//
// PLANDECK_SHOT_DIR, when set, receives the first page of each as a PNG.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/gtk/print.h>
#include <wx/print.h>
#include <wx/ribbon/bar.h>
#include <wx/slider.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "frame_test_environment.h"
#include "model/records/activity_record.h"
#include "model/records/resource_records.h"
#include "pdf_pages.h"
#include "platform/utf8.h"
#include "reports/views/dcma14_view.h"
#include "reports/views/fixed_report_family.h"
#include "reports/views/table_grid_control.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/print/print_job.h"
#include "views/print/print_pagination.h"

namespace {

namespace view = primavera::view;
namespace app = primavera::app;
using primavera::testing::HavePoppler;
using primavera::testing::InkedShare;
using primavera::testing::PdfPages;
using primavera::testing::PdfPageRaster;
using primavera::testing::PdfPageTexts;
using primavera::testing::RenderedPage;
using primavera::testing::ShareOfPixels;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
bool ToolkitReady() { return environment.toolkit() != nullptr && environment.toolkit()->IsReady(); }

// Small print spreads the letters of a word apart: a text without its spaces.
std::string WithoutSpaces(const std::string& text) {
  std::string kept;
  for (const char c : text)
    if (std::isspace(static_cast<unsigned char>(c)) == 0) kept += c;
  return kept;
}

class PrintToPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ToolkitReady()) GTEST_SKIP() << "no display";
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed";
  }
  void TearDown() override { sample_frame.Close(ToolkitReady()); }

  ::testing::AssertionResult Open(const std::filesystem::path& file) {
    if (!sample_frame.Open(file)) return ::testing::AssertionFailure() << "cannot open " << file.string();
    frame = sample_frame.frame();
    return ::testing::AssertionSuccess();
  }
  view::PageSetup* PageSettings() {
    view::Layout* layout = frame->GetCurrentLayout();
    return layout != nullptr ? layout->GetPageSetup() : nullptr;
  }
  // Prints the current arrangement; the page count of the PDF.
  int Print(const std::string& name, int32_t writers = 0) {
    const std::filesystem::path pdf = folder.path() / (name + ".pdf");
    const app::PdfResult result = frame->PrintToPdf(pdf.wstring(), writers);
    EXPECT_TRUE(result.written) << name;
    const int pages = PdfPages(pdf);
    EXPECT_EQ(pages, result.pages) << name;
    last_pdf = pdf;
    return pages;
  }
  // The demo's Activities arrangement fitted `across` pages wide.
  ::testing::AssertionResult FitDemoActivities(int across) {
    if (::testing::AssertionResult opened = Open(primavera::testing::DemoSchedule()); !opened) return opened;
    frame->SelectCategory(app::kActivitiesCategory);
    primavera::testing::Settle();
    view::PageSetup* setup = PageSettings();
    if (setup == nullptr) return ::testing::AssertionFailure() << "no page setup";
    setup->use_scale = false;
    setup->use_fit_to = true;
    setup->fit_to_x = across;
    setup->fit_to_y = 500;
    return ::testing::AssertionSuccess();
  }
  // The File tab as the user opens it: a click on its tab, the ribbon's
  // first.
  void ClickFileTab() { primavera::testing::ClickRibbonTab(*frame, app::kFileCategory); }
  bool Enabled(int id) {
    const wxUpdateUIEvent state = primavera::testing::FrameCommandState(*frame, id);
    return !state.GetSetEnabled() || state.GetEnabled();
  }
  bool HasMessage(int32_t id) const {
    for (const view::PrintMessage& message : frame->GetLastPrintMessages())
      if (message.id == id) return true;
    return false;
  }

  primavera::testing::SampleFrame sample_frame;
  primavera::testing::TempFolder folder;
  ::CMainFrame* frame = nullptr;
  std::filesystem::path last_pdf;
};

TEST_F(PrintToPdfTest, DemoArrangementsPrintPagesWithContent) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  // The demo has one project: its page holds one row at a fit of a few
  // percent, and is mostly paper.
  const struct {
    int category;
    const char* name;
    double ink;
  } categories[] = {{app::kActivitiesCategory, "activities", 0.01},
                    {app::kWBSCategory, "wbs", 0.01},
                    {app::kProjectsCategory, "projects", 0.005},
                    {app::kResourcesCategory, "resources", 0.01}};
  for (const auto& c : categories) {
    frame->SelectCategory(c.category);
    primavera::testing::Settle();
    ASSERT_NE(PageSettings(), nullptr) << c.name;
    // One page wide, as schedules are sent round.
    PageSettings()->use_scale = false;
    PageSettings()->use_fit_to = true;
    PageSettings()->fit_to_x = 1;
    PageSettings()->fit_to_y = 500;
    const int pages = Print(std::string("demo-") + c.name);
    EXPECT_GE(pages, 1) << c.name;
    EXPECT_GT(InkedShare(last_pdf, 1, std::string("print-demo-") + c.name), c.ink) << c.name;
  }
}

TEST_F(PrintToPdfTest, FitToOnePageWideKeepsEveryRowPage) {
  ASSERT_TRUE(FitDemoActivities(1));
  const int fitted = Print("demo-fitted");
  EXPECT_GE(fitted, 1);
  EXPECT_FALSE(HasMessage(view::kStrPrintManyPages)) << fitted;
  EXPECT_GT(InkedShare(last_pdf, 1, "print-demo-fitted"), 0.01);
  EXPECT_GT(InkedShare(last_pdf, fitted, "print-demo-fitted-last"), 0.001);
}

// Pages are drawn while earlier ones are written: every row still prints as
// text, on its own page, and the pages come in order.
TEST_F(PrintToPdfTest, ManyPagesKeepEveryActivityIdInRowOrder) {
  // Two pages wide keeps the text large enough to read back.
  ASSERT_TRUE(FitDemoActivities(2));
  const int pages = Print("demo-many");
  ASSERT_GE(pages, 9);
  const std::vector<std::string> texts = PdfPageTexts(last_pdf);
  ASSERT_EQ(static_cast<int>(texts.size()), pages);
  // Small print spreads the letters of a word apart: the text without spaces.
  std::vector<std::string> joined(texts.size());
  for (size_t page = 0; page < texts.size(); ++page)
    for (const char c : texts[page])
      if (std::isspace(static_cast<unsigned char>(c)) == 0) joined[page] += c;
  view::View* table = app::HostedView(frame->GetPane(0));
  ASSERT_NE(table, nullptr);
  view::RowList& rows = *table->GetVisibleRows();
  size_t page = 0, ids = 0;
  std::set<size_t> pages_with_ids;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    const primavera::model::ActivityRecord* activity = rows.GetRow(i)->GetActivity();
    if (activity == nullptr) continue;
    const std::string id = ::platform::WideToUtf8(activity->task_code.to_text());
    // From the page of the row before: a later row never prints earlier. An
    // ID wider than its column prints as its start and an ellipsis.
    const auto holds = [&](const std::string& text) {
      if (text.find(id) != std::string::npos) return true;
      for (size_t shown = id.size() - 1; shown >= 4 && shown < id.size(); --shown)
        if (text.find(id.substr(0, shown) + "...") != std::string::npos) return true;
      return false;
    };
    size_t at = page;
    while (at < joined.size() && !holds(joined[at])) ++at;
    ASSERT_LT(at, joined.size()) << id << " is on no page from " << page + 1;
    page = at;
    pages_with_ids.insert(at);
    ++ids;
  }
  EXPECT_GT(ids, 1000u);
  EXPECT_GE(pages_with_ids.size(), 3u);
}

// Pages written by several threads into PDFs of their own and joined read
// and look as the pages written one by one into one PDF.
TEST_F(PrintToPdfTest, PagesWrittenAtOnceAreThoseWrittenOneByOne) {
  ASSERT_TRUE(FitDemoActivities(2));
  const int pages = Print("demo-one", 1);
  const std::filesystem::path one = last_pdf;
  ASSERT_GE(pages, 9);
  ASSERT_EQ(Print("demo-three", 3), pages);
  const std::vector<std::string> texts = PdfPageTexts(one);
  EXPECT_EQ(static_cast<int>(texts.size()), pages);
  EXPECT_EQ(PdfPageTexts(last_pdf), texts);
  // One page of each writer, and the last.
  for (const int page : {1, 2, 3, pages}) {
    const std::string raster = PdfPageRaster(one, page, 40);
    EXPECT_FALSE(raster.empty()) << page;
    EXPECT_TRUE(raster == PdfPageRaster(last_pdf, page, 40)) << "page " << page << " looks different";
  }
}

// A PDF that cannot be made, or not put in its place, is not written and
// leaves no partial file behind.
TEST_F(PrintToPdfTest, UnwritablePlaceWritesNothing) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kActivitiesCategory);
  primavera::testing::Settle();
  const std::filesystem::path taken = folder.path() / "taken.pdf";
  std::filesystem::create_directories(taken / "inside");
  for (const std::filesystem::path& pdf : {folder.path() / "missing" / "out.pdf", taken}) {
    const app::PdfResult result = frame->PrintToPdf(pdf.wstring());
    EXPECT_FALSE(result.written) << pdf;
    EXPECT_EQ(result.pages, 0) << pdf;
    std::filesystem::path part = pdf;
    part += ".part";
    EXPECT_FALSE(std::filesystem::exists(part)) << pdf;
  }
  EXPECT_TRUE(std::filesystem::is_directory(taken / "inside"));
}

TEST_F(PrintToPdfTest, ScaleOfZeroIsSaidAndPrintsAtFullScale) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kProjectsCategory);
  primavera::testing::Settle();
  view::PageSetup* setup = PageSettings();
  ASSERT_NE(setup, nullptr);
  const int at_full_scale = Print("projects-full");
  setup->scale = 0;
  EXPECT_EQ(Print("projects-zero"), at_full_scale);
  EXPECT_TRUE(HasMessage(view::kStrPrintScaleSmall));
  EXPECT_TRUE(HasMessage(view::kStrPrintScaleZero));
  EXPECT_FLOAT_EQ(setup->scale, 0.0f) << "the page setup keeps what the user set";
}

TEST_F(PrintToPdfTest, ColumnWiderThanThePageIsSaidAndPrintsOnePage) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kResourcesCategory);
  primavera::testing::Settle();
  view::Layout* layout = frame->GetCurrentLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_GT(layout->GetColumnCount(), 0u);
  const float width = layout->GetColumn(0)->width;
  layout->GetColumn(0)->width = 5000;
  EXPECT_EQ(Print("resources-wide"), 1);
  EXPECT_TRUE(HasMessage(view::kStrPrintColumnTooWide));
  layout->GetColumn(0)->width = width;
}

// The bottom row's chart prints under the Gantt chart, below the last rows,
// with its legend or filter list on pages after the bar legend.
TEST_F(PrintToPdfTest, BottomUsageChartsPrintBelowTheRowsWithTheirLists) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kActivitiesCategory);
  primavera::testing::Settle();
  const auto command = [&](int id, int value) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(value);
    frame->ProcessWindowEvent(event);
    primavera::testing::Settle();
  };
  const auto choose_bottom = [&](int choice) {
    const int position = app::FindComboValue(frame->GetRuntimeCombo(1405), choice);
    ASSERT_GE(position, 0);
    if (auto* combo = dynamic_cast<wxChoice*>(frame->FindWindow(1405))) combo->SetSelection(position);
    command(1405, position);
    primavera::testing::Settle();
  };
  if (frame->GetPane(2)->GetClientSize().y <= 0) command(1404, 0);
  view::HistogramSettings& histogram = *frame->GetCurrentLayout()->GetHistogramSettings();
  view::StackedHistogramSettings& stacked = histogram.by_resource_stacked;
  for (const auto& entry : frame->GetContext()->GetResourceStackedFilters()) stacked.AddFilter(entry.get());
  stacked.stacked_histogram_display = 1;
  stacked.stacked_histogram_show = 0;
  view::PageSetup* setup = PageSettings();
  ASSERT_NE(setup, nullptr);
  setup->use_scale = true;
  setup->scale = 0.5f;
  setup->legend_mode = true;

  for (const int choice : {app::kBottomStackedHistogram, app::kBottomUsageProfile}) {
    const std::string name = choice == app::kBottomUsageProfile ? "profile" : "histogram";
    choose_bottom(choice);
    ASSERT_EQ(frame->bottom_view_choice, choice);
    view::View* list = app::HostedView(frame->GetPane(2));
    ASSERT_NE(list, nullptr) << name;
    if (choice == app::kBottomUsageProfile) {
      // The busiest resource charted, so its legend has entries.
      view::RowList& rows = *list->GetVisibleRows();
      ASSERT_GT(rows.GetRowCount(), 0u);
      size_t busiest = 0;
      for (size_t i = 0; i < rows.GetRowCount(); ++i)
        if (rows.GetRow(i)->GetResource()->assignments.size() > rows.GetRow(busiest)->GetResource()->assignments.size())
          busiest = i;
      const int y =
          static_cast<int>(list->GetHeaderHeight() + list->GetRowHeight() * (static_cast<float>(busiest) + 0.5F));
      wxWindow* pane = frame->GetPane(2);
      for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition(wxPoint(40, y));
        click.SetLeftDown(type == wxEVT_LEFT_DOWN);
        click.SetEventObject(pane);
        pane->ProcessWindowEvent(click);
      }
      frame->GetPane(3)->Update();
      primavera::testing::Settle();
      ASSERT_EQ(list->GetSelectedRow(), rows.GetRow(busiest));
    }
    setup->print_bottom_chart = false;
    const int without = Print("bottom-off-" + name);
    const std::filesystem::path without_pdf = last_pdf;
    setup->print_bottom_chart = true;
    view::PrintJob job(frame->MakePrintArrangement());
    const view::PrintJob::Begun begun = job.Begin(1122, 793, 11.69f, 8.27f);
    EXPECT_TRUE(job.Flags().bottom_chart) << name;
    const int list_pages = job.BottomListPages();
    EXPECT_GE(list_pages, 1) << name;
    const view::PrintGrid grid = job.Grid();
    job.End();
    const int with = Print("bottom-on-" + name);
    EXPECT_EQ(with, begun.max_page) << name;
    EXPECT_GE(with, without + list_pages) << name;
    // The chart fills the last page row under the Gantt chart: its densest
    // page is far darker than the same page without it.
    double densest = 0, before = 0;
    int densest_page = 0;
    for (int page = (grid.page_rows - 1) * grid.page_columns + 1; page <= grid.page_rows * grid.page_columns; ++page) {
      const double share = InkedShare(last_pdf, page, "print-bottom-page");
      if (share > densest) densest = share, densest_page = page;
    }
    ASSERT_GT(densest_page, 0) << name;
    InkedShare(last_pdf, densest_page, "print-bottom-" + name + "-chart");
    if (densest_page <= without) before = InkedShare(without_pdf, densest_page, "print-bottom-page");
    EXPECT_GT(densest, 0.08) << name << " page " << densest_page;
    EXPECT_GT(densest, 2 * before) << name << " page " << densest_page;
    // The legend or filter list stands on the last page.
    EXPECT_GT(InkedShare(last_pdf, with, "print-bottom-" + name + "-list"), 0) << name;
  }
}

// The demo, and sample-8.2.xer when the shared samples are there.
std::vector<std::filesystem::path> DemoAndSample() {
  std::vector<std::filesystem::path> files{primavera::testing::DemoSchedule()};
  if (primavera::testing::SharedSamplesPresent())
    files.push_back(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer");
  return files;
}

// Below the last row a page is paper: the rule between the table and the
// chart ends with the rows, as the chart's own lines do.
TEST_F(PrintToPdfTest, BelowTheLastRowThePageIsBlank) {
  for (const std::filesystem::path& file : DemoAndSample()) {
    ASSERT_TRUE(Open(file));
    for (const int category : {app::kActivitiesCategory, app::kWBSCategory, app::kProjectsCategory,
                               app::kAssignmentsCategory}) {
      const std::string name = file.stem().string() + "-" + std::to_string(category);
      SCOPED_TRACE(name);
      frame->SelectCategory(category);
      primavera::testing::Settle();
      view::PageSetup* setup = PageSettings();
      if (setup == nullptr) continue;
      view::PrintGrid grid;
      view::PrintGeometry g;
      bool below_rows = false;
      const auto measure = [&] {
        view::PrintJob job(frame->MakePrintArrangement());
        job.PrepareDates();
        job.Begin(1122, 793, 11.69f, 8.27f);
        grid = job.Grid();
        g = job.Geometry();
        below_rows = job.Flags().bottom_chart || job.Flags().trace;
        job.End();
      };
      measure();
      // Hundreds of pages, two wide, as schedules are sent round.
      if (grid.page_columns * grid.page_rows > 40) {
        setup->use_scale = false;
        setup->use_fit_to = true;
        setup->fit_to_x = 2;
        setup->fit_to_y = 500;
        measure();
      }
      if (below_rows || !grid.valid) continue;
      Print("below-" + name);
      int checked = 0;
      for (const int32_t r : std::set<int32_t>{0, grid.page_rows - 1}) {
        const int32_t extent = view::SliceAt(grid.row_slices, r).extent;
        if (extent + 12 > g.height) continue;
        for (int32_t c = 0; c < grid.page_columns; ++c) {
          const int page = r * grid.page_columns + c + 1;
          const wxImage image = RenderedPage(last_pdf, page, "print-below-" + name + "-" + std::to_string(page), 96);
          ASSERT_TRUE(image.IsOk()) << page;
          const double k = image.GetWidth() / static_cast<double>(g.page_width);
          const auto at = [k](int32_t v) { return static_cast<int>(v * k); };
          const wxRect below(wxPoint(at(g.left + 3), at(g.top + g.header + extent + 4)),
                             wxPoint(at(g.left + g.width - 3), at(g.top + g.header + g.height - 3)));
          EXPECT_EQ(ShareOfPixels(image.GetSubImage(below), false), 0.0) << "page " << page;
          ++checked;
        }
      }
      EXPECT_GT(checked, 0) << "no page ends above its foot";
    }
    sample_frame.Close(true);
  }
}

// The print runs to the chart's dates: the units that filled the pane at
// the narrowest cells are not printed once the cells are wider.
TEST_F(PrintToPdfTest, WiderCellsPrintTheDatesTheyWouldAlone) {
  const auto command = [&](int id, int value) {
    if (auto* slider = dynamic_cast<wxSlider*>(frame->FindWindow(id))) slider->SetValue(value);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(value);
    frame->ProcessWindowEvent(event);
    primavera::testing::Settle();
  };
  // Month/Week, the slider at `positions` in turn; the print's pages and
  // last date.
  const auto print_after = [&](const std::filesystem::path& file, std::initializer_list<int> positions,
                               const std::string& name) {
    EXPECT_TRUE(Open(file));
    frame->SelectCategory(app::kActivitiesCategory);
    primavera::testing::Settle();
    const int month_week = app::FindComboValue(frame->GetRuntimeCombo(app::kActivityTimescaleCombo), 4);
    EXPECT_GE(month_week, 0);
    if (auto* combo = dynamic_cast<wxChoice*>(frame->FindWindow(app::kActivityTimescaleCombo)))
      combo->SetSelection(month_week);
    command(app::kActivityTimescaleCombo, month_week);
    for (const int position : positions) command(app::kActivityTimescaleSlider, position);
    const int pages = Print(name);
    const view::PageSetup* setup = PageSettings();
    const std::pair<int, int64_t> printed{pages, setup != nullptr ? setup->end_date.seconds : 0};
    sample_frame.Close(true);
    return printed;
  };
  for (const std::filesystem::path& file : DemoAndSample()) {
    SCOPED_TRACE(file.filename().string());
    const auto alone = print_after(file, {60}, "alone");
    const auto after = print_after(file, {app::kTimescaleSliderMin, 60}, "after-narrowest");
    EXPECT_EQ(after.first, alone.first) << "pages";
    EXPECT_EQ(after.second, alone.second) << "last printed date";
  }
}

TEST_F(PrintToPdfTest, SampleExportPrints) {
  if (!primavera::testing::SharedSamplesPresent()) GTEST_SKIP() << primavera::testing::MissingSamplesReason();
  ASSERT_TRUE(Open({}));
  for (const int category : {app::kActivitiesCategory, app::kWBSCategory}) {
    frame->SelectCategory(category);
    primavera::testing::Settle();
    if (PageSettings() == nullptr) continue;
    const int pages = Print("sample-" + std::to_string(category));
    EXPECT_GE(pages, 1);
    EXPECT_GT(InkedShare(last_pdf, 1, "print-sample-" + std::to_string(category)), 0.01);
  }
}

// The way a user prints: the category on screen, then the File tab, its
// Print Preview and a PDF. Both print what was on screen before the tab,
// page after page of rows and their bars.
TEST_F(PrintToPdfTest, FromTheFileTabThePreviewAndThePdfPrintTheCategoryShownBefore) {
  // One page wide, as schedules are sent round: every page has rows and
  // bars. The bar legend, drawn at that small scale, is left out here.
  ASSERT_TRUE(FitDemoActivities(1));
  view::PageSetup* setup = PageSettings();
  setup->legend_mode = false;
  ClickFileTab();
  ASSERT_EQ(frame->GetCurrentCategory(), app::kFileCategory);
  EXPECT_TRUE(frame->IsBackstageShown());
  EXPECT_EQ(frame->GetPrintedCategory(), app::kActivitiesCategory);
  EXPECT_EQ(frame->GetPrintPageSetup(), setup);
  for (const int id : {32872, 57607, 57609}) EXPECT_TRUE(Enabled(id)) << id;

  const float zoom = view::ZoomFactor();
  ASSERT_TRUE(primavera::testing::RunFrameCommand(*frame, 57609));
  primavera::testing::Settle();
  wxPreviewFrame* window = nullptr;
  for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext())
    if (auto* preview_frame = dynamic_cast<wxPreviewFrame*>(node->GetData())) window = preview_frame;
  ASSERT_NE(window, nullptr);
  wxPrintPreviewBase* preview = window->GetControlBar()->GetPrintPreview();
  ASSERT_TRUE(preview->RenderPage(1));
  const int previewed = preview->GetMaxPage();
  EXPECT_GT(previewed, 1);
  // Each page as the preview draws it, into a picture of our own.
  wxPrintout* printout = preview->GetPrintout();
  int page_w = 0, page_h = 0;
  printout->GetPageSizePixels(&page_w, &page_h);
  ASSERT_GT(page_w, 0);
  for (const int page : {1, 2, previewed}) {
    wxBitmap bitmap(800, 800 * page_h / page_w, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      printout->SetDC(&dc);
      printout->OnBeginPrinting();
      EXPECT_TRUE(printout->OnPrintPage(page));
      printout->OnEndPrinting();
      printout->SetDC(nullptr);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_GT(ShareOfPixels(image, false), 0.001) << "preview page " << page;
    EXPECT_GT(ShareOfPixels(image, true), 0.0001) << "preview page " << page << " shows no bars";
    // Between pages the screen keeps its zoom.
    EXPECT_FLOAT_EQ(view::ZoomFactor(), zoom);
  }
  window->Close(true);
  primavera::testing::Settle();

  const int pages = Print("file-tab-activities");
  EXPECT_GT(pages, 1);
  const std::vector<std::string> texts = PdfPageTexts(last_pdf);
  ASSERT_EQ(static_cast<int>(texts.size()), pages);
  for (int page = 1; page <= pages; ++page) {
    const std::string& text = texts[static_cast<size_t>(page - 1)];
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        << "page " << page << " has no text";
    const wxImage image = RenderedPage(last_pdf, page, "print-file-tab-" + std::to_string(page), 100);
    EXPECT_GT(ShareOfPixels(image, true), 0.0001) << "page " << page << " has no bars";
  }
  EXPECT_FLOAT_EQ(view::ZoomFactor(), zoom);
}

// The Options sheet's OK on the File tab builds every view again: the
// category under the tab is arranged again and prints as it did.
TEST_F(PrintToPdfTest, AfterTheOptionsTheFileTabStillPrintsTheCategoryBefore) {
  ASSERT_TRUE(FitDemoActivities(1));
  const int before = Print("before-options");
  ClickFileTab();
  ASSERT_EQ(frame->GetCurrentCategory(), app::kFileCategory);
  frame->AfterOptions(frame->GetContext()->GetDocument()->code_page);
  primavera::testing::Settle();
  EXPECT_TRUE(frame->IsBackstageShown());
  EXPECT_EQ(Print("after-options"), before);
  EXPECT_GT(InkedShare(last_pdf, 1, "print-after-options"), 0.01);
}

// The other tables and a report print from the File tab as they showed.
TEST_F(PrintToPdfTest, FromTheFileTabEachCategoryPrintsItsOwnArrangement) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  const struct {
    int category;
    int report_command;
    const char* name;
  } shown[] = {{app::kWBSCategory, 0, "wbs"},
               {app::kResourcesCategory, 0, "resources"},
               {app::kReportsCategory, 2464, "project-costs"}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.name);
    frame->SelectCategory(c.category);
    primavera::testing::Settle();
    if (c.report_command != 0) {
      ASSERT_TRUE(primavera::testing::RunFrameCommand(*frame, c.report_command));
    }
    primavera::testing::Settle();
    const view::PageSetup* setup = frame->GetPrintPageSetup();
    ASSERT_NE(setup, nullptr);
    ClickFileTab();
    ASSERT_EQ(frame->GetCurrentCategory(), app::kFileCategory);
    EXPECT_EQ(frame->GetPrintPageSetup(), setup);
    const int pages = Print(std::string("file-tab-") + c.name);
    EXPECT_GE(pages, 1);
    if (c.report_command != 0) {
      EXPECT_EQ(pages, 1);
    }
    EXPECT_GT(InkedShare(last_pdf, 1, std::string("print-file-tab-") + c.name), 0.01);
  }
}

// An activity, project or WBS report prints the rows its chart plots.
TEST_F(PrintToPdfTest, AFixedReportPrintsItsSelectedRows) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kReportsCategory);
  for (const int command : {2064, 2066}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(primavera::testing::RunFrameCommand(*frame, command));
    primavera::testing::Settle();
    auto* view = dynamic_cast<primavera::reports::FixedReportFamilyView*>(frame->GetTopPaneReportView());
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->GetGrids().empty());
    primavera::reports::TableGridControl* grid = view->GetGrids().front();
    const int rows = grid->GetNumberRows();
    ASSERT_GE(rows, 6);
    // Rows 2 and 3 picked; their ids print, those of the others do not.
    grid->SelectBlock(2, 0, 3, grid->GetNumberCols() - 1, false);
    primavera::testing::Settle();
    ClickFileTab();
    EXPECT_EQ(Print("selected-" + std::to_string(command)), 1);
    std::string text;
    for (const std::string& page : PdfPageTexts(last_pdf)) text += WithoutSpaces(page);
    const auto id = [&](int row) {
      return WithoutSpaces(::platform::WideToUtf8(grid->GetReportGrid().Text(static_cast<size_t>(row), 0)));
    };
    for (const int row : {2, 3}) {
      ASSERT_FALSE(id(row).empty()) << row;
      EXPECT_NE(text.find(id(row)), std::string::npos) << id(row);
    }
    // An id inside a printed one (a parent's code) cannot tell.
    for (const int row : {0, rows - 1})
      if (id(2).find(id(row)) == std::string::npos && id(3).find(id(row)) == std::string::npos) {
        EXPECT_EQ(text.find(id(row)), std::string::npos) << id(row);
      }
    frame->SelectCategory(app::kReportsCategory);
  }
}

// File > Print on the DCMA 14 report, as the print dialog prints it to a
// PDF: the printout the dialog gets, drawn by the toolkit's printer on the
// GTK printer's dc. GTK finds no file printer without its dialog, so the
// print operation here exports to the file, which draws the same pages on
// the same PDF surface. The page holds what the preview shows: every
// criterion's row with its percentage, details and verdict, and the Passed
// column.
TEST_F(PrintToPdfTest, TheDcma14ReportPrintedThroughThePrinterHoldsEveryCriterion) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kReportsCategory);
  ASSERT_TRUE(primavera::testing::RunFrameCommand(*frame, 2018));
  primavera::testing::Settle();
  auto* shown = dynamic_cast<primavera::reports::CDCMA14View*>(frame->GetTopPaneReportView());
  ASSERT_NE(shown, nullptr);
  const primavera::uikit::KitGrid& grid = *shown->GetCriteriaGrid();
  ASSERT_EQ(grid.GetKitRowCount(), 15u);
  ClickFileTab();
  ASSERT_EQ(frame->GetCurrentCategory(), app::kFileCategory);

  const std::filesystem::path pdf = folder.path() / "dcma14-printer.pdf";
  {
    wxPrintDialogData data(frame->GetPrintData());
    data.GetPrintData().ConvertToNative();
    wxGtkPrinter printer(&data);
    std::unique_ptr<wxPrintout> printout(frame->MakePrintout());
    struct Job {
      wxGtkPrinter* printer;
      wxPrintout* printout;
    } job{&printer, printout.get()};
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(
        operation, static_cast<wxGtkPrintNativeData*>(data.GetPrintData().GetNativeData())->GetPrintConfig());
    gtk_print_operation_set_export_filename(operation, pdf.c_str());
    using Begin = void (*)(GtkPrintOperation*, GtkPrintContext*, Job*);
    using Draw = void (*)(GtkPrintOperation*, GtkPrintContext*, gint, Job*);
    using End = void (*)(GtkPrintOperation*, GtkPrintContext*, Job*);
    g_signal_connect(operation, "begin-print", G_CALLBACK(static_cast<Begin>([](GtkPrintOperation* o, GtkPrintContext* c, Job* j) {
                       j->printer->BeginPrint(j->printout, o, c);
                     })),
                     &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(static_cast<Draw>([](GtkPrintOperation* o, GtkPrintContext* c, gint page, Job* j) {
                       j->printer->DrawPage(j->printout, o, c, page);
                     })),
                     &job);
    g_signal_connect(operation, "end-print", G_CALLBACK(static_cast<End>([](GtkPrintOperation*, GtkPrintContext*, Job* j) {
                       j->printout->OnEndPrinting();
                     })),
                     &job);
    GError* error = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
    EXPECT_EQ(result, GTK_PRINT_OPERATION_RESULT_APPLY) << (error != nullptr ? error->message : "");
    if (error != nullptr) g_error_free(error);
    g_object_unref(operation);
    // The toolkit's printer leaves the dc it printed on to its printout.
    delete printout->GetDC();
    printout->SetDC(nullptr);
  }
  ASSERT_EQ(PdfPages(pdf), 1);
  RenderedPage(pdf, 1, "print-dcma14-printer", 100);
  const std::vector<std::string> texts = PdfPageTexts(pdf);
  ASSERT_EQ(texts.size(), 1u);
  const std::string page = WithoutSpaces(texts[0]);
  EXPECT_NE(page.find("Passed"), std::string::npos) << texts[0];
  for (size_t row = 0; row < grid.GetKitRowCount(); ++row) {
    for (const size_t column : {size_t{1}, size_t{2}, size_t{3}}) {
      const std::string cell = WithoutSpaces(::platform::WideToUtf8(grid.GetKitCellText(row, column)));
      EXPECT_NE(page.find(cell), std::string::npos) << "row " << row << " column " << column << ": " << cell;
    }
  }
  // A verdict in every row: Yes, No or not evaluated (cut to fit).
  size_t verdicts = 0;
  for (const std::string word : {"Yes", "No"})
    for (size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1)) ++verdicts;
  EXPECT_GE(verdicts, grid.GetKitRowCount()) << texts[0];
}

// Ctrl+P prints, from any category, while a schedule is open.
TEST_F(PrintToPdfTest, ControlPRunsThePrintCommand) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  int printed = 0;
  // In place of the print dialog.
  frame->Bind(wxEVT_MENU, [&printed](wxCommandEvent&) { ++printed; }, 57607);
  const auto control_p = [this] {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'P';
    key.m_controlDown = true;
    key.SetEventObject(frame);
    frame->ProcessWindowEvent(key);
    primavera::testing::Settle();
  };
  frame->SelectCategory(app::kWBSCategory);
  control_p();
  EXPECT_EQ(printed, 1);
  ClickFileTab();
  control_p();
  EXPECT_EQ(printed, 2);
}

}  // namespace
