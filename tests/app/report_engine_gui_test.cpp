// The main frame's report engine: built for an XER or P6 XML schedule once
// the window has painted after the open, replaced by the next open, and
// absent for a spreadsheet export.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "reports/report_engine.h"
#include "settings/document_context.h"

namespace {

namespace fs = std::filesystem;
using primavera::testing::Settle;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

std::wstring Demo(const char* name) { return ::platform::Utf8ToWide((fs::path(PLANDECK_DEMO_DIR) / name).string()); }

class ReportEngineFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    frame = new CMainFrame();
    frame->SetQuietMessages(true);
    frame->SetSize(wxSize(1600, 1000));
    frame->Show();
    Settle();
  }
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
    if (environment.toolkit() != nullptr && environment.toolkit()->IsReady()) Settle();
  }
  CMainFrame* frame = nullptr;
};

TEST_F(ReportEngineFrameTest, EachScheduleGetsItsOwnEngineAndSpreadsheetsNone) {
  EXPECT_EQ(frame->GetReportEngine(), nullptr);
  ASSERT_TRUE(frame->OpenFile(Demo("demo.xer")));
  Settle();
  primavera::reports::ReportEngine* engine = frame->GetReportEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->GetDocument(), frame->GetContext()->GetDocument());
  // The shipped DCMA14 report gives the fifteen criteria.
  EXPECT_EQ(engine->GetMetrics()->GetResults().size(), 15u);

  ASSERT_TRUE(frame->OpenFile(Demo("demo.xml")));
  primavera::reports::ReportEngine* second = frame->GetReportEngine();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetDocument(), frame->GetContext()->GetDocument());
  EXPECT_EQ(second->GetMetrics()->activity_counters[0].value,
            static_cast<int64_t>(frame->GetContext()->GetDocument()->task_list.size()));

  ASSERT_TRUE(frame->OpenFile(Demo("demo.xls")));
  Settle();
  EXPECT_EQ(frame->GetReportEngine(), nullptr);
}

}  // namespace
