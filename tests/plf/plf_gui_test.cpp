// The demo's layout file imported into the running frame through its
// document context (the backstage import dialog calls the same operation):
// the activity table takes its columns, grouping and bars. Writes
// plf-import.png into PLANDECK_SHOT_DIR for a look.

#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/category_commands.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "frame_shot.h"
#include "frame_test_environment.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "plf/plf_file.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/wx_settle.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
using primavera::testing::Settle;

TEST(PlfImportInFrame, TheActivityTableShowsTheImportedLayout) {
  if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
    GTEST_SKIP() << "no display (run under xvfb-run)";
  wxInitAllImageHandlers();
  wxGUIEventLoop loop;
  wxEventLoopActivator activator(&loop);
  auto* frame = new CMainFrame();
  frame->SetQuietMessages(true);
  frame->SetSize(wxSize(1600, 1000));
  frame->Show();
  Settle();
  ASSERT_TRUE(frame->OpenFile(platform::Utf8ToWide((primavera::testing::DemoFolder() / "demo.xer").string())));
  Settle();

  DocumentContext& context = *frame->GetContext();
  // The dialog's second text style: "+" stands for a blank in titles.
  context.plus_means_blank = true;
  // Written with a byte-order mark and a line break before the first group,
  // as P6 and text editors may write it.
  primavera::testing::TempFolder folder;
  const fs::path marked = folder.path() / "demo.plf";
  {
    const std::optional<std::string> bytes = platform::ReadWholeFile(primavera::testing::DemoFolder() / "demo.plf");
    ASSERT_TRUE(bytes);
    std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF\r\n" << *bytes;
  }
  primavera::plf::PlfRefusal why = primavera::plf::PlfRefusal::kNone;
  primavera::view::Layout* layout = context.ImportPlfLayout(platform::Utf8ToWide(marked.string()), &why);
  ASSERT_NE(layout, nullptr) << static_cast<int>(why);
  ASSERT_TRUE(primavera::app::SelectCurrentLayout(context, DocumentContext::ActivityLayouts, layout->GetName()));
  frame->ArrangeActivityPanes();
  primavera::view::View* table = primavera::app::HostedView(frame->GetPane(0));
  ASSERT_NE(table, nullptr);
  table->Rebuild();
  frame->Refresh();
  frame->Update();
  Settle();

  EXPECT_EQ(table->GetLayout(), layout);
  EXPECT_EQ(layout->GetName(), L"Demo Review");
  EXPECT_EQ(layout->GetColumnCount(), 6u);
  EXPECT_EQ(layout->GetColumn(0)->title, L"Activity ID");
  EXPECT_EQ(layout->GetColumn(1)->title, L"Activity Name");
  ASSERT_EQ(layout->GetGroupSortBy()->group_bys.size(), 1u);
  EXPECT_EQ(layout->GetGroupSortBy()->group_bys[0]->field_id, 153);
  EXPECT_EQ(layout->GetGanttBars()->GetBarCount(), 3u);
  EXPECT_GT(table->GetVisibleRows()->GetRowCount(), 10u);

  primavera::testing::ShotOfPanes(*frame, "plf-import.png");
  frame->Destroy();
  Settle();
}

}  // namespace
