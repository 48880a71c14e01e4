// The main window driven as a scheduler uses it, on the demo: open, scroll,
// switch categories and back, drag a scroll bar, resize, toggle the Gantt
// chart and the bottom row, open a second file. After every step the table
// and the chart beside it show the same rows, the chart fills its pane and
// the bottom row is as the layout says.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "frame_test_environment.h"
#include "platform/utf8.h"
#include "settings/document_context.h"
#include "support/wx_settle.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
using primavera::app::PrimaveraView;
using primavera::testing::Settle;

// Drives one main frame with hand-made scroll, menu and key events and checks after the steps that
// the table and the chart beside it still agree. The fixture gives each test its own event loop
// and frame, and a test then opens a demo file itself. The helpers that act on the window end in a
// repaint, so that positions are read only after the panes have painted. The alignment check reads
// the live splitters and canvases and keeps no state, so it can follow any step once a file is
// open. The tests skip without a display.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

// The frame takes wide paths, so the joined path is converted from UTF-8.
std::wstring DemoFile(const char* name) { return ::platform::Utf8ToWide((fs::path(PLANDECK_DEMO_DIR) / name).string()); }

// Order matters here: the loop must be active before the frame is shown, and must stay active
// until the destroyed frame is gone.
class FrameUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The toolkit pointer is null until the environment's own SetUp has run. After a skip
    // googletest still calls TearDown, with the frame null and no loop made, which is why TearDown
    // tests both again.
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    // Panes paint, and so take their positions, only inside a running loop.
    loop_ = std::make_unique<wxGUIEventLoop>();
    // The activator works on the loop by raw pointer, so the loop has to outlive it.
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame = primavera::testing::ShowTestFrame();
  }
  void TearDown() override {
    // Destroy only schedules a top-level window for deletion. The Settle that follows lets the
    // deletion happen while the loop is still active; only then do the activator and the loop go,
    // in that order.
    if (frame != nullptr) frame->Destroy();
    if (environment.toolkit() != nullptr && environment.toolkit()->IsReady()) Settle();
    activator_.reset();
    loop_.reset();
  }

  // Index 0 is the table and 1 the chart. The cast gives null for a window of another type, and
  // the helpers use the result unchecked.
  PrimaveraView* Pane(int index) const { return dynamic_cast<PrimaveraView*>(frame->GetPane(index)); }
  void Repaint() {
    // Refresh only marks the window as dirty, Update paints what is marked, and Settle lets the
    // work that follows from painting finish.
    frame->Refresh();
    frame->Update();
    Settle();
  }
  // What the user does to a scroll bar: the toolkit's scroll event.
  void DragScrollBar(PrimaveraView* pane, int position) {
    // A drag is cut down to one tracking event and one release at the same position. They go to
    // the pane itself, so its own handlers must move the pane beside it.
    for (wxEventType type : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
      wxScrollWinEvent event(type, position, wxVERTICAL);
      event.SetEventObject(pane);
      pane->ProcessWindowEvent(event);
    }
    Repaint();
  }
  void Command(int id) {
    // The command is sent without asking its update handler first, so a test sees a disabled
    // command only by its missing effect.
    wxCommandEvent event(wxEVT_MENU, id);
    frame->ProcessWindowEvent(event);
    Repaint();
  }
  bool CommandEnabled(int id) {
    wxUpdateUIEvent update(id);
    frame->ProcessWindowEvent(update);
    // A handler that never calls Enable has set no state, and that counts as enabled. Only an
    // explicit Enable(false) gives false.
    return !update.GetSetEnabled() || update.GetEnabled();
  }
  // The event goes straight to the pane, so the keyboard focus plays no part.
  void Key(PrimaveraView* pane, int code, bool control) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.m_controlDown = control;
    event.SetEventObject(pane);
    pane->ProcessWindowEvent(event);
    Repaint();
  }

  // The three promises of the window, after the step named.
  void ExpectInLine(const std::string& step) {
    SCOPED_TRACE(step);
    PrimaveraView* table = Pane(0);
    PrimaveraView* chart = Pane(1);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_NE(table->GetView(), nullptr);
    CPrimSplitterWnd* top = frame->GetTopSplitter();
    if (top->GetColumnCount() == 2 && chart->GetView() != nullptr) {
      EXPECT_EQ(table->GetScrollPos(wxVERTICAL), chart->GetScrollPos(wxVERTICAL));
      // The scroll bar and the canvas offset are compared separately, because equal bars do not
      // prove that both views draw from the same row.
      EXPECT_EQ(table->GetView()->GetCanvas().GetVerticalOffset(), chart->GetView()->GetCanvas().GetVerticalOffset());
      EXPECT_EQ(table->GetClientSize().y, chart->GetClientSize().y);
      // The chart pane reaches the right and bottom edges of its row.
      const wxRect pane = chart->GetRect();
      // GetRight is the last pixel inside the rectangle: a pane at x 600 and 1000 wide gives 1599,
      // so 1 is added to reach the width of 1600.
      EXPECT_EQ(pane.GetRight() + 1, top->GetClientSize().x);
      EXPECT_EQ(pane.GetBottom() + 1, top->GetClientSize().y);
      EXPECT_GT(chart->GetClientSize().x, 0);
      // Its header and grid run to the pane's edge.
      EXPECT_GE(chart->GetView()->GetContentWidth(), static_cast<float>(chart->GetClientSize().x));
    } else {
      EXPECT_FALSE(chart->IsShown());
    }
    // The top row spans the window; the bottom row is open as the layout says.
    EXPECT_EQ(top->GetSize().x, frame->GetOuterSplitter()->GetClientSize().x);
    // Without a current layout there is nothing to compare the bottom row with.
    if (primavera::view::Layout* layout = frame->GetCurrentLayout()) {
      EXPECT_EQ(frame->GetOuterSplitter()->GetSecondSize() > 0, layout->show_bottom_pane);
    }
  }

  // Owned by the toolkit once made, so it is ended with Destroy and not with delete.
  CMainFrame* frame = nullptr;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
};

// The steps build on each other: scroll positions, the window size and the split carry over from
// one to the next, so their order cannot be changed freely.
TEST_F(FrameUseTest, TableAndChartStayInLineThroughADaysWork) {
  ASSERT_TRUE(frame->OpenFile(DemoFile("demo.xer"))) << ::platform::WideToUtf8(frame->GetLastMessage());
  Repaint();
  EXPECT_EQ(frame->GetTitle(), "demo.xer - Plandeck");
  EXPECT_EQ(frame->GetOuterSplitter()->GetSecondSize(), 0);
  ExpectInLine("open");
  // The chart opens a little before the data date.
  auto* gantt = static_cast<primavera::view::GanttView*>(Pane(1)->GetView());
  ASSERT_TRUE(gantt->IsGanttView());
  // DateToX counts from the start of the chart's content, not from the pane's edge. With a scroll
  // position of 1000 and a pane 900 wide, the data date must lie between 1000 and 1450, the left
  // half of what is visible.
  const int data_x = static_cast<int>(gantt->DateToX(gantt->GetDataDate()));
  EXPECT_GT(data_x, Pane(1)->GetScrollPos(wxHORIZONTAL));
  EXPECT_LT(data_x, Pane(1)->GetScrollPos(wxHORIZONTAL) + Pane(1)->GetClientSize().x / 2);

  DragScrollBar(Pane(0), 2000);
  // The position actually reached is kept and compared later, so the test does not depend on 2000
  // being reached exactly. The bound of 1000 makes sure that the later comparisons start well away
  // from the top.
  const int scrolled = Pane(0)->GetScrollPos(wxVERTICAL);
  EXPECT_GT(scrolled, 1000);
  ExpectInLine("scroll the table");

  for (int category : {primavera::app::kResourcesCategory, primavera::app::kWBSCategory,
                       primavera::app::kProjectsCategory, primavera::app::kOBSCategory}) {
    frame->SelectCategory(category);
    Repaint();
    frame->SelectCategory(primavera::app::kActivitiesCategory);
    Repaint();
    EXPECT_EQ(Pane(0)->GetScrollPos(wxVERTICAL), scrolled) << category;
    ExpectInLine("switch to category " + std::to_string(category) + " and back");
  }

  // The opposite direction: the event goes to the chart, and the table has to follow.
  DragScrollBar(Pane(1), 600);
  EXPECT_EQ(Pane(0)->GetScrollPos(wxVERTICAL), 600);
  ExpectInLine("drag the chart's scroll bar");

  for (const wxSize size : {wxSize(800, 500), wxSize(1900, 1150), wxSize(1280, 860)}) {
    frame->SetSize(size);
    Settle();
    Repaint();
    ExpectInLine("resize to " + std::to_string(size.x) + " x " + std::to_string(size.y));
  }

  // Taken after the last resize, so that the split before and after hiding the chart belongs to
  // the same window size.
  const int split = frame->GetTopSplitter()->GetFirstSize();
  // The same command hides the chart and, sent again, brings it back.
  Command(1134);
  EXPECT_EQ(frame->GetTopSplitter()->GetColumnCount(), 1);
  ExpectInLine("Gantt off");
  Command(1134);
  EXPECT_EQ(frame->GetTopSplitter()->GetFirstSize(), split);
  ExpectInLine("Gantt on");

  Command(1404);
  EXPECT_GT(frame->GetOuterSplitter()->GetSecondSize(), 0);
  ExpectInLine("Bottom View on");
  frame->SelectCategory(primavera::app::kResourcesCategory);
  Repaint();
  frame->SelectCategory(primavera::app::kActivitiesCategory);
  Repaint();
  EXPECT_GT(frame->GetOuterSplitter()->GetSecondSize(), 0);
  ExpectInLine("Bottom View on after a switch");
  Command(1404);
  EXPECT_EQ(frame->GetOuterSplitter()->GetSecondSize(), 0);
  ExpectInLine("Bottom View off");
  // Scrolling must not reopen the closed row.
  DragScrollBar(Pane(0), 300);
  EXPECT_EQ(frame->GetOuterSplitter()->GetSecondSize(), 0);
  ExpectInLine("drag the table's scroll bar with the bottom row closed");

  // A second file opens on its own dates, at its top, and paints at once.
  ASSERT_TRUE(frame->OpenFile(DemoFile("demo.xml"))) << ::platform::WideToUtf8(frame->GetLastMessage());
  Repaint();
  EXPECT_EQ(frame->GetTitle(), "demo.xml - Plandeck");
  // The table stood further down in the first file, so 0 shows that the old position was dropped.
  EXPECT_EQ(Pane(0)->GetScrollPos(wxVERTICAL), 0);
  ExpectInLine("open a second file");
  // Fetched again, since the pointer taken for the first file need not be the view shown now.
  gantt = static_cast<primavera::view::GanttView*>(Pane(1)->GetView());
  const int second_x = static_cast<int>(gantt->DateToX(gantt->GetDataDate()));
  EXPECT_GE(second_x, Pane(1)->GetScrollPos(wxHORIZONTAL));
  EXPECT_LT(second_x, Pane(1)->GetScrollPos(wxHORIZONTAL) + Pane(1)->GetClientSize().x);
}

TEST_F(FrameUseTest, AFileOpenedFromTheFileTabIsShownAtOnce) {
  // The test never selects Activities itself; opening the file has to switch there.
  frame->SelectCategory(primavera::app::kFileCategory);
  Repaint();
  ASSERT_TRUE(frame->OpenFile(DemoFile("demo.xer")));
  Repaint();
  EXPECT_EQ(frame->GetCurrentCategory(), primavera::app::kActivitiesCategory);
  ASSERT_NE(Pane(0)->GetView(), nullptr);
  EXPECT_TRUE(Pane(0)->GetView()->IsActivityTableView());
  EXPECT_TRUE(Pane(1)->GetView()->IsGanttView());
}

TEST_F(FrameUseTest, HomeEndAndTheirControlFormsGoToTheTablesCornersAndGoToNeedsASelection) {
  ASSERT_TRUE(frame->OpenFile(DemoFile("demo.xer")));
  Repaint();
  PrimaveraView* table = Pane(0);
  primavera::view::View* view = table->GetView();
  // Checked before anything is selected; the same command is expected to be enabled further down.
  EXPECT_FALSE(CommandEnabled(1123));  // Go to Activity, nothing selected

  Key(table, WXK_END, true);
  EXPECT_EQ(table->GetScrollPos(wxVERTICAL), table->GetScrollMaximum(wxVERTICAL));
  EXPECT_EQ(table->GetScrollPos(wxHORIZONTAL), table->GetScrollMaximum(wxHORIZONTAL));
  ExpectInLine("Ctrl+End without a selection");
  Key(table, WXK_HOME, true);
  EXPECT_EQ(table->GetScrollPos(wxVERTICAL), 0);
  EXPECT_EQ(table->GetScrollPos(wxHORIZONTAL), 0);

  // With a selected row the selection and the focused cell move.
  primavera::view::RowList& rows = *view->GetVisibleRows();
  // The flag is set directly on the row, without a click, and the cursor is placed separately.
  rows.GetRow(3)->selected = true;
  primavera::view::CellCursor* cursor = view->GetCellCursor();
  ASSERT_NE(cursor, nullptr);
  cursor->SetPosition(2, 3);
  EXPECT_TRUE(CommandEnabled(1123));
  const auto columns = static_cast<int>(view->GetLayout()->GetColumnCount());
  Key(table, WXK_END, false);
  EXPECT_EQ(cursor->GetColumnIndex(), columns - 1);
  // Plain End moves along the row only: the last column has the focus and row 3 stays selected.
  EXPECT_EQ(view->GetSelectedRow(), rows.GetRow(3));
  EXPECT_EQ(table->GetScrollPos(wxHORIZONTAL), table->GetScrollMaximum(wxHORIZONTAL));
  Key(table, WXK_HOME, false);
  EXPECT_EQ(cursor->GetColumnIndex(), 0);
  EXPECT_EQ(table->GetScrollPos(wxHORIZONTAL), 0);
  Key(table, WXK_END, true);
  const size_t last = rows.GetRowCount() - 1;
  EXPECT_EQ(view->GetSelectedRow(), rows.GetRow(last));
  EXPECT_EQ(cursor->GetRowIndex(), static_cast<int>(last));
  EXPECT_EQ(cursor->GetColumnIndex(), columns - 1);
  EXPECT_EQ(table->GetScrollPos(wxVERTICAL), table->GetScrollMaximum(wxVERTICAL));
  ExpectInLine("Ctrl+End on a selection");
  Key(table, WXK_HOME, true);
  EXPECT_EQ(view->GetSelectedRow(), rows.GetRow(0));
  EXPECT_EQ(cursor->GetColumnIndex(), 0);
  EXPECT_EQ(table->GetScrollPos(wxVERTICAL), 0);
}

TEST_F(FrameUseTest, TheTimescaleSliderKeepsTheCentreDate) {
  ASSERT_TRUE(frame->OpenFile(DemoFile("demo.xer")));
  Repaint();
  PrimaveraView* chart = Pane(1);
  auto* gantt = static_cast<primavera::view::GanttView*>(chart->GetView());
  const int centre = chart->GetClientSize().x / 2;
  const int before = chart->GetScrollPos(wxHORIZONTAL);
  const float base = gantt->GetLayout()->GetDateRange()->base_cell_width;
  // Built here because the helper for commands carries no value, and the slider's position travels
  // in the event's integer.
  wxCommandEvent slide(wxEVT_MENU, 1148);
  slide.SetInt(static_cast<int>(base * 3));
  frame->ProcessWindowEvent(slide);
  Repaint();
  // Every x of the chart is three times what it was; the point at the
  // centre stays at the centre.
  EXPECT_NEAR(chart->GetScrollPos(wxHORIZONTAL) + centre, (before + centre) * 3, 2);
  ExpectInLine("zoom");
}

}  // namespace
