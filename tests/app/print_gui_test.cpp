// Printing the frame's arrangement to PDF (xvfb-run), read back by poppler
// (pdfinfo, pdftoppm) as an independent reader: the page counts and a
// rendered page that is not blank, in the Activities, WBS, Projects and
// Resources categories of the demo and of sample-8.2.xer, and the messages
// of a print scale of 0 and of a column wider than the page.
//
// PLANDECK_SHOT_DIR, when set, receives the first page of each as a PNG.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/main_frame.h"
#include "frame_test_environment.h"
#include "pdf_pages.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "views/print/print_pagination.h"

namespace {

namespace view = primavera::view;
namespace app = primavera::app;
using primavera::testing::HavePoppler;
using primavera::testing::InkedShare;
using primavera::testing::PdfPages;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
bool ToolkitReady() { return environment.toolkit() != nullptr && environment.toolkit()->IsReady(); }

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
  int Print(const std::string& name) {
    const std::filesystem::path pdf = folder.path() / (name + ".pdf");
    const app::PdfResult result = frame->PrintToPdf(pdf.wstring());
    EXPECT_TRUE(result.written) << name;
    const int pages = PdfPages(pdf);
    EXPECT_EQ(pages, result.pages) << name;
    last_pdf = pdf;
    return pages;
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
  const struct {
    int category;
    const char* name;
  } categories[] = {{app::kActivitiesCategory, "activities"},
                    {app::kWBSCategory, "wbs"},
                    {app::kProjectsCategory, "projects"},
                    {app::kResourcesCategory, "resources"}};
  for (const auto& c : categories) {
    frame->SelectCategory(c.category);
    primavera::testing::Settle(100);
    ASSERT_NE(PageSettings(), nullptr) << c.name;
    // One page wide, as schedules are sent round.
    PageSettings()->use_scale = false;
    PageSettings()->use_fit_to = true;
    PageSettings()->fit_to_x = 1;
    PageSettings()->fit_to_y = 500;
    const int pages = Print(std::string("demo-") + c.name);
    EXPECT_GE(pages, 1) << c.name;
    EXPECT_GT(InkedShare(last_pdf, 1, std::string("print-demo-") + c.name), 0.01) << c.name;
  }
}

TEST_F(PrintToPdfTest, FitToOnePageWideKeepsEveryRowPage) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kActivitiesCategory);
  primavera::testing::Settle(100);
  view::PageSetup* setup = PageSettings();
  ASSERT_NE(setup, nullptr);
  setup->use_scale = false;
  setup->use_fit_to = true;
  setup->fit_to_x = 1;
  setup->fit_to_y = 500;
  const int fitted = Print("demo-fitted");
  EXPECT_GE(fitted, 1);
  EXPECT_FALSE(HasMessage(view::kStrPrintManyPages)) << fitted;
  EXPECT_GT(InkedShare(last_pdf, 1, "print-demo-fitted"), 0.01);
  EXPECT_GT(InkedShare(last_pdf, fitted, "print-demo-fitted-last"), 0.001);
}

TEST_F(PrintToPdfTest, ScaleOfZeroIsSaidAndPrintsAtFullScale) {
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kProjectsCategory);
  primavera::testing::Settle(100);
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
  primavera::testing::Settle(100);
  view::Layout* layout = frame->GetCurrentLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_GT(layout->GetColumnCount(), 0u);
  const float width = layout->GetColumn(0)->width;
  layout->GetColumn(0)->width = 5000;
  EXPECT_EQ(Print("resources-wide"), 1);
  EXPECT_TRUE(HasMessage(view::kStrPrintColumnTooWide));
  layout->GetColumn(0)->width = width;
}

TEST_F(PrintToPdfTest, SampleExportPrints) {
  if (!primavera::testing::SharedSamplesPresent()) GTEST_SKIP() << primavera::testing::MissingSamplesReason();
  ASSERT_TRUE(Open({}));
  for (const int category : {app::kActivitiesCategory, app::kWBSCategory}) {
    frame->SelectCategory(category);
    primavera::testing::Settle(100);
    if (PageSettings() == nullptr) continue;
    const int pages = Print("sample-" + std::to_string(category));
    EXPECT_GE(pages, 1);
    EXPECT_GT(InkedShare(last_pdf, 1, "print-sample-" + std::to_string(category)), 0.01);
  }
}

}  // namespace
