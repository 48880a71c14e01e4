// The main frame on a display (xvfb-run): its start-up layout, the command
// map behind the ribbon, and opening files over an open schedule.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/pattern_cell.h"
#include "app/resource_strings.h"
#include "app/schedule_open.h"
#include "frame_test_environment.h"
#include "platform/draw/wx/headless_wx.h"
#include "platform/utf8.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/wx_settle.h"
#include "support/temp_folder.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"
#include "viewmodel/band_summaries.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_item.h"
#include "viewmodel/layout_settings.h"
#include "views/tables/view.h"
#include "viewmodel/layout.h"
#include "app/primavera_doc.h"
#include "model/records.h"

namespace {

namespace fs = std::filesystem;
using primavera::testing::FixturesFolder;
using primavera::testing::TempFolder;

// Checks the main frame from its empty start to the replacement of one open schedule by another.
// Each test gets a fresh frame from the fixture and reaches it through its splitters, its command
// map or OpenFile, then reads the outcome from the hosted views and the last message. Messages are
// quiet, so a question to the user is answered by a value set beforehand. The scratch home and the
// toolkit are shared by the whole process, so files written there outlast a single test.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
// Read at each call and not stored, because the environment fills the pointer only in its SetUp,
// after the static objects of this file are made.
platform::draw::HeadlessWx* Toolkit() { return environment.toolkit(); }
TempFolder* Home() { return environment.home(); }

using primavera::testing::Settle;

std::wstring Wide(const fs::path& path) { return ::platform::Utf8ToWide(path.string()); }

// A frame without a schedule for each test. No event loop is activated here, so these tests rely
// on Settle alone to let posted events and timers run.
class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Toolkit() == nullptr || !Toolkit()->IsReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    frame = primavera::testing::ShowTestFrame();
  }
  void TearDown() override {
    // A test that closes the frame itself must set the pointer to null, or it would be destroyed
    // twice. Settle then lets the scheduled deletion happen before the next frame is made.
    if (frame != nullptr) frame->Destroy();
    if (Toolkit() != nullptr && Toolkit()->IsReady()) Settle();
  }
  CMainFrame* frame = nullptr;
};

TEST_F(MainFrameTest, StartsWithAClosedBottomRowAndA600PixelTableColumn) {
  EXPECT_EQ(frame->GetMinSize(), wxSize(800, 500));
  EXPECT_EQ(frame->GetBottomSplitter()->GetSize().y, 0);
  // The bottom row counts as a row even at height 0: closing it takes its size, not its place in
  // the splitter.
  EXPECT_EQ(frame->GetOuterSplitter()->GetRowCount(), 2);
  EXPECT_EQ(frame->GetTopSplitter()->GetFirstSize(), 600);
  EXPECT_EQ(frame->GetPane(0)->GetSize().x, 600);
  EXPECT_EQ(frame->GetBottomSplitter()->GetFirstSize(), 600);
  EXPECT_EQ(frame->GetContext(), nullptr);
  // No pane hosts a view until a schedule is open.
  for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(primavera::app::HostedView(frame->GetPane(pane)), nullptr);
  // The bottom row keeps 0 pixels when the frame grows.
  frame->SetSize(wxSize(1700, 1100));
  Settle();
  EXPECT_EQ(frame->GetBottomSplitter()->GetSize().y, 0);
}

TEST_F(MainFrameTest, HiddenColumnComesBackWithItsPaneAndWidth) {
  CPrimSplitterWnd* top = frame->GetTopSplitter();
  wxWindow* right = frame->GetPane(1);
  // Measured before hiding, as the width the column must come back with.
  const int right_width = right->GetSize().x;
  top->HideColumn();
  Settle();
  EXPECT_EQ(top->GetColumnCount(), 1);
  EXPECT_EQ(top->hidden_index(), 1);
  EXPECT_FALSE(right->IsShown());
  top->ShowColumn();
  Settle();
  EXPECT_EQ(top->GetColumnCount(), 2);
  // The same window must return, not a new one in its place.
  EXPECT_EQ(top->GetWindow2(), right);
  EXPECT_EQ(right->GetSize().x, right_width);
}

// A row or column given no size is hidden, so that the toolkit leaves no
// stale window over the other pane, and shown again with its size.
TEST_F(MainFrameTest, ARowOrColumnWithoutSizeIsHiddenUntilItHasOne) {
  CPrimSplitterWnd* outer = frame->GetOuterSplitter();
  CPrimSplitterWnd* bottom = frame->GetBottomSplitter();
  // The starting state this test builds on: the row exists but has no height.
  ASSERT_EQ(bottom->GetSize().y, 0);
  EXPECT_FALSE(bottom->IsShown());
  outer->SetSecondSize(300);
  Settle();
  EXPECT_TRUE(bottom->IsShown());
  EXPECT_EQ(bottom->GetSize().y, 300);
  // Size 0 and HideColumn differ: a row set to 0 is hidden but still counted, while HideColumn
  // brings the count down to 1.
  EXPECT_EQ(outer->GetRowCount(), 2);
  outer->SetSecondSize(0);
  Settle();
  EXPECT_FALSE(bottom->IsShown());
  EXPECT_EQ(outer->GetRowCount(), 2);
  EXPECT_EQ(outer->GetSecondSize(), 0);
  // A taller frame keeps the row at 0.
  frame->SetSize(wxSize(1700, 1050));
  Settle();
  EXPECT_FALSE(bottom->IsShown());
  EXPECT_EQ(outer->GetSecondSize(), 0);
  // The same for a column.
  CPrimSplitterWnd* top = frame->GetTopSplitter();
  wxWindow* right = frame->GetPane(1);
  // Here too only the size is changed, and the pane's visibility has to follow it.
  top->SetSecondSize(0);
  Settle();
  EXPECT_FALSE(right->IsShown());
  top->SetSecondSize(400);
  Settle();
  EXPECT_TRUE(right->IsShown());
  EXPECT_EQ(right->GetSize().x, 400);
}

TEST_F(MainFrameTest, EveryCommandHasARouteAndADisabledOneDoesNotRun) {
  int disabled = 0;
  for (const primavera::app::CommandEntry& entry : primavera::app::CommandTable()) {
    // An entry covers the ids from its first to its last, and both ends are tried. Where the two
    // are equal the same command is tested twice and also counted twice in the total of disabled
    // ones.
    for (int id : {entry.id, entry.last_id}) {
      wxUpdateUIEvent update(id);
      // True means that a handler took the event, which is what having a route amounts to here.
      EXPECT_TRUE(frame->ProcessWindowEvent(update)) << id;
      if (update.GetSetEnabled() && !update.GetEnabled()) {
        ++disabled;
        // Whatever sends it, a disabled command does not run.
        wxCommandEvent command(wxEVT_MENU, id);
        // The disabled command is still taken by the frame, but it must not be recorded as the
        // last one routed.
        EXPECT_TRUE(frame->ProcessWindowEvent(command)) << id;
        EXPECT_NE(frame->GetLastRoutedCommand(), id);
      }
    }
  }
  // Without a schedule most commands are disabled.
  EXPECT_GT(disabled, 100);
  wxUpdateUIEvent open(57601);
  frame->ProcessWindowEvent(open);
  // GetEnabled alone is stricter than the test in the loop: it is false unless the handler has
  // called Enable(true).
  EXPECT_TRUE(open.GetEnabled());
}

TEST_F(MainFrameTest, RibbonElementsCarryTheirDisabledState) {
  // Asks for the update of the whole window tree at once instead of waiting for idle time.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Settle();
  int buttons = 0;
  for (const primavera::app::CommandEntry& entry : primavera::app::CommandTable()) {
    // Entries of this kind have no element in the ribbon to look at.
    if (entry.kind == primavera::app::ElementKind::kNone) continue;
    wxWindow* control = frame->FindWindow(entry.id);
    // These three kinds are real windows that can be found by id, and with no schedule open they
    // must be disabled. Ribbon buttons are items inside their bar without a window of their own,
    // so the other entries are only counted.
    if (entry.kind == primavera::app::ElementKind::kCombo || entry.kind == primavera::app::ElementKind::kSlider ||
        entry.kind == primavera::app::ElementKind::kSpin) {
      ASSERT_NE(control, nullptr) << entry.id;
      EXPECT_FALSE(control->IsEnabled()) << entry.id;
    } else {
      ++buttons;
    }
  }
  EXPECT_GT(buttons, 80);
}

TEST_F(MainFrameTest, RibbonClickIsRepostedThroughTheCommandMap) {
  // Exit is a command that runs without a dialog: the re-posted click reaches
  // its handler, which closes the frame.
  wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, 57665);
  click.SetEventObject(frame->GetRibbon());
  // The event enters at the ribbon, as a real click would, and not at the frame.
  frame->GetRibbon()->ProcessWindowEvent(click);
  EXPECT_NE(frame->GetLastRoutedCommand(), 57665);  // posted, not yet run
  Settle();
  // Closing may have got as far as scheduling the frame for deletion or may already have deleted
  // it, so either state is accepted.
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame) || wxTopLevelWindows.GetCount() == 0);
  // The frame is closed already; TearDown must not touch it again.
  frame = nullptr;
}

TEST_F(MainFrameTest, RefusedFilesKeepTheOpenSchedule) {
  TempFolder folder;
  // The upper-case extension checks that the file type is recognised whatever the case of its
  // name.
  const fs::path upper = folder.path() / "DEMO.XER";
  fs::copy_file(fs::path(PLANDECK_DEMO_DIR) / "demo.xer", upper);
  ASSERT_TRUE(frame->OpenFile(Wide(upper))) << ::platform::WideToUtf8(frame->GetLastMessage());
  DocumentContext* open = frame->GetContext();
  ASSERT_NE(open, nullptr);
  const auto* document = open->GetDocument();
  ASSERT_TRUE(document->IsXER());

  const fs::path xlsx = folder.path() / "plan.xlsx";
  // The content of an .xls file under an .xlsx name, which must be refused.
  fs::copy_file(FixturesFolder() / "xls" / "units.xls", xlsx);
  for (const fs::path& refused : {xlsx, FixturesFolder() / "xls" / "encrypted.xls"}) {
    EXPECT_FALSE(frame->OpenFile(Wide(refused))) << refused;
    // Both pointers are compared, so closing the schedule and reading it again would not pass as
    // keeping it.
    EXPECT_EQ(frame->GetContext(), open);
    EXPECT_EQ(frame->GetContext()->GetDocument(), document);
    EXPECT_NE(frame->GetLastMessage().find(Wide(refused)), std::wstring::npos);
  }
  // This is the message of the last file in the loop, the encrypted one. Only the first eight
  // characters of the resource text are looked for.
  EXPECT_NE(frame->GetLastMessage().find(primavera::app::ResourceString(213).substr(0, 8)), std::wstring::npos);

  // A second schedule replaces the first; the panes hold nothing of the old.
  EXPECT_TRUE(frame->OpenFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer")));
  EXPECT_NE(frame->GetContext(), nullptr);
  for (int pane = 0; pane < 4; ++pane) {
    // A pane may be without a view, but a view that is there must point to the new document.
    primavera::view::View* hosted = primavera::app::HostedView(frame->GetPane(pane));
    if (hosted != nullptr) {
      EXPECT_EQ(hosted->GetDocument(), frame->GetContext()->GetDocument());
    }
  }
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, so callers check the size before they rely on the content.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MainFrameTest, AScheduleOpensWithTheShippedLayoutAndItsChartAndSavingKeepsTheFiles) {
  ASSERT_TRUE(frame->OpenFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer"))) << ::platform::WideToUtf8(frame->GetLastMessage());
  Settle();
  primavera::view::View* table = primavera::app::HostedView(frame->GetPane(0));
  primavera::view::View* chart = primavera::app::HostedView(frame->GetPane(1));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(table->IsActivityTableView());
  EXPECT_TRUE(chart->IsGanttView());
  ASSERT_NE(table->GetLayout(), nullptr);
  EXPECT_EQ(table->GetLayout()->GetName(), L"Default Activities");
  EXPECT_GT(table->GetVisibleRows()->GetRowCount(), 1000U);

  // The workspace is written back on exit; a layout nobody changed comes back as it was. The
  // first exit writes the copied shipped file in the writer's own form: one is made here.
  const fs::path layout = Home()->path() / "data" / "Plandeck" / "Layouts" / "DEFAULT" / "Default Activities.xml";
  primavera::app::SaveUserData(frame);
  const std::string before = ReadAll(layout);
  // Without this check two failed reads would compare as equal and the test would pass on nothing.
  ASSERT_FALSE(before.empty());
  // The second save starts from a file already in the writer's form, so any difference in its
  // bytes would be a change the user did not make.
  primavera::app::SaveUserData(frame);
  EXPECT_EQ(ReadAll(layout), before);
  EXPECT_TRUE(fs::exists(Home()->path() / "data" / "Plandeck" / "Filters"));
}

// A small P6 XML export priced in pounds, the base currency first.
void WritePoundsXml(const fs::path& path) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be opened as soon as the function returns. The two escaped bytes are the pound sign in UTF-8.
  std::ofstream(path, std::ios::binary)
      << "<APIBusinessObjects>"
         "<Currency><ObjectId>1</ObjectId><Id>GBP</Id><Symbol>\xC2\xA3</Symbol><DecimalSymbol>Period</DecimalSymbol>"
         "<DigitGroupingSymbol>Comma</DigitGroupingSymbol><ExchangeRate>1</ExchangeRate></Currency>"
         "<Currency><ObjectId>2</ObjectId><Id>USD</Id><Symbol>$</Symbol><ExchangeRate>1.27</ExchangeRate></Currency>"
         "<Project><ObjectId>12</ObjectId><WBSObjectId>42</WBSObjectId><Id>P</Id><Name>Plant</Name>"
         "<Activity><ObjectId>100</ObjectId><ProjectObjectId>12</ProjectObjectId><Id>A100</Id></Activity>"
         "</Project></APIBusinessObjects>";
}

// The money texts of the window are the open schedule's, whatever its
// format; a file loaded beside it (another schedule, a baseline) changes none.
TEST_F(MainFrameTest, MoneyShowsTheOpenSchedulesBaseCurrency) {
  TempFolder folder;
  const fs::path xml = folder.path() / "pounds.xml";
  WritePoundsXml(xml);
  const fs::path demo = fs::path(PLANDECK_DEMO_DIR) / "demo.xer";
  // The last field says whether a baseline is loaded as well, which only the XER case does.
  const struct {
    const char* format;
    fs::path pounds;
    bool baselines;
  } cases[] = {
      {"XER", primavera::testing::DemoPoundsSchedule(), true},
      {"P6 XML", xml, false},
      {"spreadsheet", FixturesFolder() / "xls" / "units.xls", false},
  };
  // Takes no schedule: the amount is formatted with the currency in force at the moment of the
  // call, so the same call gives dollars or pounds depending on what is open.
  const auto money = [] { return primavera::s_cost(16001858.60).to_text(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // Each case starts again from the dollar schedule; otherwise the pounds of the case before
    // would still be in force.
    ASSERT_TRUE(frame->OpenFile(Wide(demo))) << ::platform::WideToUtf8(frame->GetLastMessage());
    EXPECT_EQ(money(), L"$16,001,858.60");
    // Loaded, not opened: the open schedule keeps its money.
    EXPECT_TRUE(primavera::app::LoadScheduleSession(Wide(c.pounds)).ok());
    EXPECT_EQ(money(), L"$16,001,858.60");

    ASSERT_TRUE(frame->OpenFile(Wide(c.pounds))) << ::platform::WideToUtf8(frame->GetLastMessage());
    EXPECT_EQ(money(), L"\u00A316,001,858.60");
    // Negative money is shown in parentheses and without a minus sign: -2.5 becomes 2.50 in
    // brackets, with the symbol inside them.
    EXPECT_EQ(primavera::s_cost(-2.5).to_text(), L"(\u00A32.50)");
    EXPECT_EQ(primavera::s_unit(95.5, primavera::PricePerHour).to_text(), L"\u00A395.50/h");
    if (c.baselines) {
      // A baseline in dollars.
      ASSERT_NE(frame->GetContext()->OpenPrimaryBaselineFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo-baseline.xer")),
                nullptr);
      EXPECT_EQ(money(), L"\u00A316,001,858.60");
    }
  }
}

// A copy of the demo cut inside a table: the user is asked, and keeps the
// open schedule unless they choose to see what could be read.
TEST_F(MainFrameTest, AFileCutShortIsNamedAndReplacesTheScheduleOnlyWhenAskedTo) {
  TempFolder folder;
  const fs::path cut = folder.path() / "cut.xer";
  const std::string whole = ReadAll(fs::path(PLANDECK_DEMO_DIR) / "demo.xer");
  // The demo must be longer than the cut, or the copy would be a whole file and no question would
  // come up.
  ASSERT_GT(whole.size(), 50'000u);
  std::ofstream(cut, std::ios::binary) << whole.substr(0, 50'000);

  ASSERT_TRUE(frame->OpenFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer")));
  DocumentContext* open = frame->GetContext();
  // Stands for the user's answer to the question, since messages are quiet: false keeps the open
  // schedule, true shows what could be read.
  frame->SetQuietAnswer(false);
  EXPECT_FALSE(frame->OpenFile(Wide(cut)));
  EXPECT_EQ(frame->GetContext(), open);
  EXPECT_NE(frame->GetLastMessage().find(Wide(cut)), std::wstring::npos);
  EXPECT_NE(frame->GetLastMessage().find(L"cut short"), std::wstring::npos);

  frame->SetQuietAnswer(true);
  EXPECT_TRUE(frame->OpenFile(Wide(cut)));
  // Now the context must be another one, the opposite of the check after the refusal.
  EXPECT_NE(frame->GetContext(), open);

  // A whole file asks nothing.
  frame->SetQuietAnswer(false);
  EXPECT_TRUE(frame->OpenFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer")));
  frame->SetQuietAnswer(true);
}

// The Negative Float filter through the Filters command: the table shows the
// activities it keeps under their bands, no empty band, from the top.
TEST_F(MainFrameTest, AFilterShowsItsRowsFromTheTopWithoutEmptyBands) {
  ASSERT_TRUE(frame->OpenFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer")));
  Settle();
  auto* pane = dynamic_cast<primavera::app::PrimaveraView*>(frame->GetPane(0));
  ASSERT_NE(pane, nullptr);
  primavera::view::View* table = primavera::app::HostedView(pane);
  ASSERT_NE(table, nullptr);
  pane->SetScrollPosition(wxVERTICAL, 20'000);
  Settle();
  // If the table had not moved, finding it at 0 after the filter would prove nothing.
  ASSERT_GT(pane->GetScrollPos(wxVERTICAL), 0);

  // Replaces the dialog by a function that sets the filter on the current layout, so that no
  // window waits for input. The runner is static and thus shared by all frames; it is cleared
  // right after the command so that later tests do not inherit it.
  CMainFrame::SetFiltersDialogRunner([](CMainFrame& f, bool) {
    DocumentContext& context = *f.GetContext();
    auto selection = primavera::view::FilterSelection::Create(primavera::view::kCombineAll);
    selection->AddFilter(context.FindActivityFilterById(L"-8"));
    context.GetCurrentActivityLayout()->SetFilters(std::move(selection));
    return true;
  });
  // Goes through the command map; the result is false if the update handler had disabled the
  // command.
  EXPECT_TRUE(primavera::testing::RunFrameCommand(*frame, 1269));
  CMainFrame::SetFiltersDialogRunner({});
  Settle();
  EXPECT_EQ(pane->GetScrollPos(wxVERTICAL), 0);
  const primavera::view::RowList& rows = *table->GetVisibleRows();
  size_t activities = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    const primavera::view::Row* row = rows.GetRow(i);
    if (row->IsActivityRow()) {
      ++activities;
      EXPECT_LT(row->GetActivity()->total_float_hr_cnt.value, 0);
    } else if (row->IsGroupRow()) {
      EXPECT_FALSE(primavera::view::IsEmptyBand(*row)) << ::platform::WideToUtf8(row->GetGroupItem()->GetTitle());
    }
  }
  // The checks in the loop hold for an empty table as well, so at least one activity must have
  // been seen.
  EXPECT_GT(activities, 0u);
}

TEST_F(MainFrameTest, AssignmentsWaitForTheBackgroundComputationByPolling) {
  ASSERT_TRUE(frame->OpenFile(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer")));
  frame->SelectCategory(primavera::app::kAssignmentsCategory);
  // The UI thread never blocks: the switch returns at once and the timer
  // finishes it when the computation is done.
  Settle();
  EXPECT_FALSE(frame->GetContext()->GetDocument()->IsBusy());
  EXPECT_EQ(frame->GetRecordedCategory(), primavera::app::kAssignmentsCategory);
  frame->SelectCategory(primavera::app::kActivitiesCategory);
  // Read without settling: going back to Activities has to be recorded at once.
  EXPECT_EQ(frame->GetRecordedCategory(), primavera::app::kActivitiesCategory);
}

}  // namespace

namespace {

TEST_F(MainFrameTest, PickingAPatternWritesTheSeriesAndRepaints) {
  // The series must outlive the combo, which gets it as a plain pointer and writes the picked
  // pattern into it.
  auto series = primavera::view::StackedFilter::Create(L"Crew", {0, 0, 255, 255}, 9, nullptr);
  std::vector<std::wstring> names;
  for (int i = 0; i < 10; ++i) names.push_back(std::to_wstring(i));
  int repaints = 0;
  auto* combo = new primavera::app::CPatternCombo(frame, wxID_ANY, series.get(), names, [&] { ++repaints; });
  EXPECT_EQ(combo->GetCount(), 10U);
  // Pairs of a position in the list and the pattern expected for it. They differ on purpose:
  // position 9 must store 100 and position 6 must store 8, so writing the bare index would fail.
  for (const auto& [index, style] : {std::pair{9, 100}, std::pair{6, 8}, std::pair{7, 11}}) {
    combo->SetSelection(index);
    // SetSelection sends no event of its own, so the pick is announced by hand, with the combo as
    // its source.
    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
    picked.SetEventObject(combo);
    picked.SetInt(index);
    combo->ProcessWindowEvent(picked);
    EXPECT_EQ(series->pattern, style) << index;
  }
  // One repaint for each of the three picks, none for making the combo.
  EXPECT_EQ(repaints, 3);
  // Destroyed while the series and the counter its callback refers to still exist.
  combo->Destroy();
}

}  // namespace
