// The chart panes in the frame on the repository's demo files (xvfb-run): the
// trace logic below the activity table and its Format commands, a click on a
// trace box, the Linear Scheduling category with and without the user
// fields, the spreadsheet beside the assignment table, and the usage profile
// and stacked histogram below the Gantt chart beside their lists.
//
// PLANDECK_SHOT_DIR, when set, receives PNGs of the panes, to look at.

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "frame_shot.h"
#include "frame_test_environment.h"
#include "hidden_activity.h"
#include "platform/draw/wx/wx_bitmap_store.h"
#include "platform/draw/wx/wx_surface.h"
#include "model/records.h"
#include "model/records/activity_record.h"
#include "model/records/resource_records.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/widget_shot.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/charts/linear_schedule_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/charts/trace_logic_view.h"
#include "views/charts/usage_profile_view.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "views/charts/gantt_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/view.h"

namespace {

namespace view = primavera::view;
namespace app = primavera::app;

// Registered while the file's globals are initialised, before a test runs. The tests only ask it
// for the toolkit.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();
// Without a toolkit the pointer may be null, so it is tested before use. Every test asks this
// first and skips itself when the answer is false.
bool ToolkitReady() { return environment.toolkit() != nullptr && environment.toolkit()->IsReady(); }
using primavera::testing::Settle;

// Opens a schedule in a frame and drives it by handing events straight to its windows. Each helper
// that sends one calls Settle afterwards, so that the checks see the frame after it has reacted.
// Panes are addressed by number: the tables and charts of the upper row are 0 and 1, those below
// are 2 and 3.
class ChartPanesTest : public ::testing::Test {
 protected:
  void TearDown() override { sample_frame.Close(ToolkitReady()); }

  ::testing::AssertionResult Open(const std::filesystem::path& file) {
    // An assertion result instead of a bool, so that a failing ASSERT_TRUE(Open(...)) names the
    // file.
    if (!sample_frame.Open(file)) return ::testing::AssertionFailure() << "cannot open " << file.string();
    // Borrowed from sample_frame and valid until that is closed. Opening again sets it anew.
    frame = sample_frame.frame();
    return ::testing::AssertionSuccess();
  }
  // Asks the way the toolkit does, with an update event. If no handler says anything about the
  // enabled state, the command counts as enabled.
  bool Enabled(int id) {
    wxUpdateUIEvent update(id);
    frame->ProcessWindowEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
  }
  void Run(int id, int value = 0) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    // The number a control would send along: the position in a combo or the place of a slider.
    command.SetInt(value);
    frame->ProcessWindowEvent(command);
    Settle();
  }
  // Translates a combo's value into its position, which is what the command carries. A value that
  // isn't in the list is recorded as a failure and the negative position is returned.
  int Position(int combo, int value) {
    const int position = app::FindComboValue(frame->GetRuntimeCombo(combo), value);
    EXPECT_GE(position, 0) << combo;
    if (position >= 0)
      if (auto* control = dynamic_cast<wxChoice*>(frame->FindWindow(combo))) control->SetSelection(position);
    return position;
  }
  // The Activities category with the bottom view `choice` below the table.
  void ShowBelowActivities(int choice) {
    frame->SelectCategory(app::kActivitiesCategory);
    Settle();
    // Pane 2 has no height while the bottom row is hidden. Command 1404 is sent only then, and
    // 1405 can pick the view once the row is there.
    if (frame->GetPane(2)->GetClientSize().y <= 0) Run(1404);
    Run(1405, Position(1405, choice));
    Settle();
  }
  view::TraceLogicView* ShowTraceBelow() {
    ShowBelowActivities(app::kBottomTraceLogic);
    return Trace();
  }
  view::TraceLogicView* Trace() {
    view::View* shown = app::HostedView(frame->GetPane(2));
    // The cast depends on the type query before it. With another view in the pane, or none, the
    // result is null and the callers assert on it.
    return shown != nullptr && shown->IsTraceLogicView() ? static_cast<view::TraceLogicView*>(shown) : nullptr;
  }
  // Selects the table's row as a click would, and lets the trace follow.
  void SelectRowOf(const primavera::model::ActivityRecord* activity) {
    // If no visible row shows the activity, the selection stays as it was. Tests that need the row
    // reveal it first.
    view::RowList& rows = *frame->GetActivityTable()->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i)
      if (rows.GetRow(i)->GetActivity() == activity) SelectRow(i);
  }
  void SelectRow(size_t index) {
    view::View* table = frame->GetActivityTable();
    view::RowList& rows = *table->GetVisibleRows();
    // Sets the flag on every row, so exactly one is selected whatever was selected before.
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = i == index;
    // Changing the flags sends no event, so the pane is told to arrange itself, which makes the
    // trace follow the new selection.
    if (auto* pane = dynamic_cast<app::PrimaveraView*>(frame->GetPane(2))) pane->ArrangeDetailSubViews();
    Settle();
  }
  // A click on the middle of a trace box.
  void ClickBox(const view::TraceItem& item) {
    // Boxes are placed in the coordinates of the whole trace, while a mouse event wants the
    // pane's. A box at x 200 that is 100 wide, in a pane scrolled by 40, is clicked at 250 - 40 =
    // 210.
    wxWindow* pane = frame->GetPane(2);
    Click(pane, wxPoint(static_cast<int>(item.box.x + item.box.width / 2) - pane->GetScrollPos(wxHORIZONTAL),
                        static_cast<int>(item.box.y + item.box.height / 2) - pane->GetScrollPos(wxVERTICAL)));
  }
  // Sends the release as well as the press, as a real keystroke would.
  void PressKey(wxWindow* pane, int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(pane);
    pane->ProcessWindowEvent(key);
    wxKeyEvent release(wxEVT_KEY_UP);
    release.m_keyCode = code;
    release.SetEventObject(pane);
    pane->ProcessWindowEvent(release);
    Settle();
  }
  void Click(wxWindow* pane, wxPoint point) {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(point);
    // The press carries the state of the button too, for handlers that ask whether it is held down
    // and not just for the event's type.
    press.SetLeftDown(true);
    press.SetEventObject(pane);
    pane->ProcessWindowEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(point);
    release.SetEventObject(pane);
    pane->ProcessWindowEvent(release);
    Settle();
  }
  // The pane drawn by its view at its scroll position, saved when
  // PLANDECK_SHOT_DIR is set.
  void Shot(int index, const char* name) {
    // Unset and empty are treated alike: no picture is written, and the tests don't depend on one.
    const char* folder = std::getenv("PLANDECK_SHOT_DIR");
    if (folder == nullptr || *folder == '\0') return;
    wxWindow* pane = frame->GetPane(index);
    if (app::HostedView(pane) == nullptr) return;
    const wxBitmap bitmap = primavera::testing::PaneBitmap(*pane);
    if (bitmap.IsOk()) bitmap.ConvertToImage().SaveFile((std::filesystem::path(folder) / name).string(), wxBITMAP_TYPE_PNG);
  }

  primavera::testing::SampleFrame sample_frame;
  CMainFrame* frame = nullptr;
  // The tests write to the application's settings, which the whole process shares: zoom, box style
  // and trace levels. The guard lives as long as one test.
  primavera::settings::ScopedAppSettings settings_guard;
};

TEST_F(ChartPanesTest, TraceLogicFollowsTheTableAndItsCommandsApply) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  view::TraceLogicView* trace = ShowTraceBelow();
  ASSERT_EQ(frame->bottom_view_choice, 1);
  ASSERT_NE(trace, nullptr);
  // The view found through the pane and the one the frame hands out must be the same object, not
  // two traces.
  EXPECT_EQ(trace, frame->GetTraceLogic());

  // A row of the table with predecessors and successors becomes the root.
  view::RowList& rows = *frame->GetActivityTable()->GetVisibleRows();
  // The row count serves as "not found". The loop stops at the first match because index then
  // differs from it, and the assertion below catches the case without a match.
  size_t index = rows.GetRowCount();
  for (size_t i = 0; i < rows.GetRowCount() && index == rows.GetRowCount(); ++i)
    if (const auto* a = rows.GetRow(i)->GetActivity(); a && !a->predecessors.empty() && !a->successors.empty())
      index = i;
  ASSERT_LT(index, rows.GetRowCount());
  SelectRow(index);
  ASSERT_NE(trace->GetRoot(), nullptr);
  // Records are compared by pointer, so this is the same activity and not one that merely looks
  // like it.
  EXPECT_EQ(trace->GetRoot()->activity, rows.GetRow(index)->GetActivity());
  Shot(2, "trace-pane.png");

  // Scrolled by hand, the trace keeps its place when the pane is arranged
  // again (after the table paints, after its own scrolling); a new
  // selection brings it back to its start.
  auto* trace_pane = dynamic_cast<app::PrimaveraView*>(frame->GetPane(2));
  ASSERT_NE(trace_pane, nullptr);
  // The place the trace takes for this selection by itself, to be compared with after the
  // scrolling below.
  const int start_h = trace_pane->GetScrollPos(wxHORIZONTAL), start_v = trace_pane->GetScrollPos(wxVERTICAL);
  // Picks a direction in which the trace can move: down when it is taller than its pane, otherwise
  // sideways.
  const int axis = trace->GetContentHeight() > static_cast<float>(trace_pane->GetClientSize().y) ? wxVERTICAL
                                                                                                : wxHORIZONTAL;
  const int start = axis == wxVERTICAL ? start_v : start_h;
  trace_pane->SetScrollPosition(axis, start + 5);
  const int scrolled = trace_pane->GetScrollPos(axis);
  // If the position didn't change, the checks below would pass without showing anything.
  ASSERT_NE(scrolled, start) << "the demo's trace fits its pane";
  // The selection is still the same, so arranging again must not pull the trace back.
  trace_pane->ArrangeDetailSubViews();
  EXPECT_EQ(trace_pane->GetScrollPos(axis), scrolled);
  // Selecting the same row again would be no change, so another row comes in between: row 0, or
  // row 1 when the chosen row is itself row 0.
  SelectRow(index == 0 ? 1 : 0);
  SelectRow(index);
  EXPECT_EQ(trace_pane->GetScrollPos(wxHORIZONTAL), start_h);
  EXPECT_EQ(trace_pane->GetScrollPos(wxVERTICAL), start_v);

  // The Format tab's panel is enabled now and rebuilds the trace.
  frame->SelectCategory(app::kFormatCategory);
  Settle();
  for (int id : {1436, 1438, 1434, 1424, 1425}) EXPECT_TRUE(Enabled(id)) << id;
  // Measured before the commands, since the zoom is checked as a ratio: 1424 takes the setting to
  // 125 and the box to 1.25 times this width.
  const float width = trace->GetBoxWidth();
  Run(1424);
  EXPECT_EQ(primavera::settings::GetAppSettings().TraceLogicZoom, 125u);
  EXPECT_FLOAT_EQ(trace->GetBoxWidth(), width * 1.25f);
  // Runs before the style changes, so that the width of 100 expected below isn't measured with the
  // 1.25 of the previous command.
  Run(1425);
  Run(1434, Position(1434, 0));
  EXPECT_EQ(primavera::settings::GetAppSettings().TraceLogicBoxStyle, 0);
  EXPECT_FLOAT_EQ(trace->GetBoxWidth(), 100);
  Shot(2, "trace-pane-style-0.png");

  // A click on a predecessor's box makes it the table's selection and the
  // new root.
  ASSERT_FALSE(trace->GetRoot()->predecessor_children.empty());
  view::TraceItem* predecessor = trace->GetRoot()->predecessor_children.front();
  // The record is noted before the click. The trace gets a new root then, so the item clicked on
  // shouldn't be read afterwards.
  const primavera::model::ActivityRecord* clicked = predecessor->activity;
  ClickBox(*predecessor);
  ASSERT_NE(trace->GetRoot(), nullptr);
  EXPECT_EQ(trace->GetRoot()->activity, clicked);
  // The trace and the table must agree: the click on the box has moved the table's selection as
  // well.
  EXPECT_EQ(frame->GetActivityTable()->GetSelectedRow()->GetActivity(), clicked);
}

// How many levels of predecessors (successors) a trace item shows below it.
int TraceDepth(const view::TraceItem& item, bool predecessors) {
  // Follows one side all the way down and takes the longest branch. An item without children has
  // depth 0, and one whose child has a child of its own has depth 2.
  int depth = 0;
  for (const view::TraceItem* child : predecessors ? item.predecessor_children : item.successor_children)
    depth = std::max(depth, 1 + TraceDepth(*child, predecessors));
  return depth;
}

// The "-" and "+" beside each level of the Format tab, clicked: "-" lowers
// the level and the trace with it down to 0, where it is grey and does
// nothing, as "+" is at 100.
TEST_F(ChartPanesTest, TheLevelButtonsStepTheTraceWithinZeroToAHundred) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  view::TraceLogicView* trace = ShowTraceBelow();
  ASSERT_NE(trace, nullptr);
  // A row whose trace shows all three levels of the default on both sides.
  view::RowList& rows = *frame->GetActivityTable()->GetVisibleRows();
  // Three levels on both sides are needed, because the steps from 3 to 0 are checked by the depth
  // of the trace and a shorter one would look the same at two settings.
  const auto deep = [&] {
    return trace->GetRoot() != nullptr && TraceDepth(*trace->GetRoot(), true) == 3 &&
           TraceDepth(*trace->GetRoot(), false) == 3;
  };
  size_t index = 0;
  // Tries the activity rows in turn, since the depth can be read only after the trace has followed
  // the selection. If the loop runs out, index equals the row count and the assertion fails with
  // its message.
  for (; index < rows.GetRowCount(); ++index)
    if (rows.GetRow(index)->IsActivityRow()) {
      SelectRow(index);
      if (deep()) break;
    }
  ASSERT_LT(index, rows.GetRowCount()) << "no trace of the demo shows three levels on both sides";
  // Keeps the activity's record and not the trace item, which changes as the levels do. Every
  // later check compares the root with it.
  const primavera::model::ActivityRecord& root = *rows.GetRow(index)->GetActivity();
  frame->SelectCategory(app::kFormatCategory);
  Settle();
  // The simulator below sends real pointer input to the screen, so the frame has to be on top to
  // receive it.
  frame->Raise();
  // Buttons fade from one look to the next; their pictures are compared
  // at rest.
  struct NoAnimations {
    // A GTK setting of the whole process. The destructor puts back the value read here, even when
    // an assertion leaves the test early.
    GtkSettings* gtk = gtk_settings_get_default();
    gboolean saved = TRUE;
    NoAnimations() {
      g_object_get(gtk, "gtk-enable-animations", &saved, nullptr);
      g_object_set(gtk, "gtk-enable-animations", FALSE, nullptr);
    }
    ~NoAnimations() { g_object_set(gtk, "gtk-enable-animations", saved, nullptr); }
  } no_animations;

  using AS = primavera::settings::AppSettings;
  const struct {
    int edit;
    // A pointer to the member that holds the side's level, so the same steps can read either
    // setting.
    uint32_t AS::*level;
    bool predecessors;
  } sides[] = {{app::kTraceLogicPredLevelEdit, &AS::TraceLogicNumberOfPredecessorsLevel, true},
               {app::kTraceLogicSuccLevelEdit, &AS::TraceLogicNumberOfSuccessorsLevel, false}};
  wxUIActionSimulator user;
  for (const auto& side : sides) {
    SCOPED_TRACE(side.predecessors ? "predecessors" : "successors");
    auto* edit = dynamic_cast<wxTextCtrl*>(frame->FindWindow(side.edit));
    ASSERT_NE(edit, nullptr);
    // The spin buttons stand right after the edit.
    const wxWindowList& siblings = edit->GetParent()->GetChildren();
    // Finds the edit among its siblings, and the end is ruled out before the next one is read. If
    // the next window isn't a spin button, the cast gives null and the assertion stops the test.
    const auto at = std::find(siblings.begin(), siblings.end(), edit);
    ASSERT_NE(at, siblings.end());
    auto* spin = std::next(at) == siblings.end() ? nullptr : dynamic_cast<wxSpinButton*>(*std::next(at));
    ASSERT_NE(spin, nullptr);
    // The category has just been switched, so the buttons' place on screen is of use only once
    // they are visible.
    ASSERT_TRUE(primavera::testing::SettleUntil([&] { return spin->IsShownOnScreen(); }, "the level buttons on screen"));
    // A reference to the live setting, not a copy, so the checks below see each change the frame
    // makes.
    uint32_t& level = primavera::settings::GetAppSettings().*side.level;
    // True when setting, edit and trace all agree on the level and the root is still the chosen
    // activity. Above 3 the trace need only have three levels or more, since the chosen row is
    // known to reach three but perhaps no further.
    const auto shown = [&](uint32_t expected) {
      return level == expected && edit->GetValue() == wxString::Format("%u", expected) &&
             trace->GetRoot() != nullptr && trace->GetRoot()->activity == &root &&
             (expected <= 3 ? TraceDepth(*trace->GetRoot(), side.predecessors) == static_cast<int>(expected)
                            : TraceDepth(*trace->GetRoot(), side.predecessors) >= 3);
    };
    // A click on the left ("-") or right ("+") half of the buttons.
    const auto click = [&](bool plus) {
      const wxRect rect = spin->GetScreenRect();
      // Aims at the middle of a half: with buttons 40 wide, "-" is hit 10 from the left and "+" 30
      // from the left.
      user.MouseMove(wxPoint(rect.x + rect.width * (plus ? 3 : 1) / 4, rect.y + rect.height / 2));
      Settle();
      user.MouseClick();
      Settle();
    };
    // Each button's picture, the pointer away from the ribbon: the left
    // half is "-", the right half "+".
    const wxRect panes = frame->GetPane(2)->GetScreenRect();
    // The pointer is parked over the middle of pane 2 first, because a button under the pointer
    // can look different and the pictures are to differ by state only.
    const auto halves = [&] {
      user.MouseMove(wxPoint(panes.x + panes.width / 2, panes.y + panes.height / 2));
      Settle();
      const std::vector<uint32_t> pixels = primavera::testing::WidgetPixels(*spin);
      const int width = spin->GetSize().x;
      std::pair<std::vector<uint32_t>, std::vector<uint32_t>> split;
      // Pixels come row by row, so the remainder by the width is the column. With a width of 40,
      // pixel 85 is in column 5 and belongs to "-".
      for (size_t i = 0; i < pixels.size(); ++i)
        (static_cast<int>(i) % width < width / 2 ? split.first : split.second).push_back(pixels[i]);
      return split;
    };
    // Both the count down and the depth checks start from 3, so the default is confirmed before
    // the first click.
    ASSERT_TRUE(shown(3)) << "the default level";
    // Both buttons as they look at 1 (clicked, so with the focus).
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> at_one;
    // Three clicks on "-" take the level from 3 to 0, and each must arrive before the next is
    // sent.
    for (const uint32_t lower : {2u, 1u, 0u}) {
      click(false);
      ASSERT_TRUE(primavera::testing::SettleUntil([&] { return shown(lower); }, "the trace at the lower level"))
          << "level " << level << ", edit " << edit->GetValue();
      // The picture at 1 is the reference, since both buttons work there.
      if (lower == 1) at_one = halves();
    }
    // At 0 "-" is grey and a click on it changes nothing; "+" is as it was.
    const auto at_zero = halves();
    // Only the "-" half may have changed between 1 and 0. The other half is compared for equality,
    // so greying both would be noticed.
    EXPECT_NE(at_zero.first, at_one.first) << "\"-\" grey at 0";
    EXPECT_EQ(at_zero.second, at_one.second);
    click(false);
    EXPECT_TRUE(shown(0));
    // Shows that the lower end isn't a dead end: one click on "+" leads back to level 1.
    click(true);
    EXPECT_TRUE(primavera::testing::SettleUntil([&] { return shown(1); }, "the trace one level up"));
    // A level typed and committed with Enter.
    const auto type = [&](uint32_t typed) {
      // Setting the text alone doesn't commit it. The Enter event sent after it does, as when a
      // user finishes typing.
      edit->SetValue(wxString::Format("%u", typed));
      wxCommandEvent enter(wxEVT_TEXT_ENTER, side.edit);
      enter.SetEventObject(edit);
      edit->ProcessWindowEvent(enter);
      return primavera::testing::SettleUntil([&] { return shown(typed); }, "the typed level");
    };
    // Typed up to 99, "+" reaches 100 and then greys; "-" is as it was.
    ASSERT_TRUE(type(99));
    // Starting from 99, one click reaches the upper end. Getting there from 1 would take
    // ninety-nine.
    click(true);
    ASSERT_TRUE(primavera::testing::SettleUntil([&] { return shown(100); }, "the trace at level 100"));
    // The same comparison as at 0 with the halves swapped: "-" looks as it did at 1, and "+"
    // doesn't.
    const auto at_hundred = halves();
    EXPECT_EQ(at_hundred.first, at_one.first);
    EXPECT_NE(at_hundred.second, at_one.second) << "\"+\" grey at 100";
    // One more "+" at the upper end must leave the level, the edit and the trace as they are.
    click(true);
    EXPECT_TRUE(shown(100));
    click(false);
    EXPECT_TRUE(primavera::testing::SettleUntil([&] { return shown(99); }, "the trace one level down from 100"));
    // The other side's trace leaves out what this side shows.
    ASSERT_TRUE(type(3));
  }
}

TEST_F(ChartPanesTest, AClickOnATraceBoxShowsItsActivityInTheTableWhereverItIs) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  view::TraceLogicView* trace = ShowTraceBelow();
  ASSERT_NE(trace, nullptr);
  auto* table = static_cast<view::ActivityTableView*>(frame->GetActivityTable());
  // An activity together with a predecessor that stands in another part of the table, so that the
  // predecessor can be hidden in both ways below.
  primavera::model::ActivityRecord* from = primavera::testing::ActivityWithPredecessorElsewhere(*table->GetDocument());
  ASSERT_NE(from, nullptr);
  // The first predecessor is the one to be hidden and then clicked in the trace.
  primavera::model::ActivityRecord* target = from->predecessors[0]->predecessor;

  for (const char* hidden_by : {"a collapsed band", "the filter"}) {
    SCOPED_TRACE(hidden_by);
    // Each round starts by bringing this activity's row back, since the round before may have left
    // it in a collapsed band.
    ASSERT_NE(table->RevealActivity(from), nullptr);
    SelectRowOf(from);
    ASSERT_NE(trace->GetRoot(), nullptr);
    ASSERT_EQ(trace->GetRoot()->activity, from);
    // Looks for the target's box on the first level of the trace. It is fetched anew in each
    // round, because the trace has had other roots since.
    const view::TraceItem* box = nullptr;
    for (const view::TraceItem* item : trace->GetRoot()->predecessor_children)
      if (item->activity == target) box = item;
    ASSERT_NE(box, nullptr);
    // Holds the filter for the whole round. The layout's filter is taken off at the end of it,
    // before this goes out of scope.
    std::unique_ptr<view::FilterDefinition> definition;
    if (std::string(hidden_by) == "the filter") {
      definition = primavera::testing::FilterOut(*table->GetLayout(), *target);
      // The row tree is dropped so that the next Rebuild makes the rows afresh with the filter in
      // force. Collapsing needs no such step.
      table->DropRowTree();
    } else {
      table->CollapseAll();
    }
    // The table drops the row; the trace still shows the box until it is
    // arranged again.
    table->Rebuild();
    // Confirms the starting point: the target has no row now, so a selection after the click can
    // come only from the click revealing it.
    ASSERT_EQ(table->GetVisibleRows()->FindRowOf(target), nullptr);
    ClickBox(*box);
    view::Row* selected = table->GetSelectedRow();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetActivity(), target);
    ASSERT_NE(trace->GetRoot(), nullptr);
    EXPECT_EQ(trace->GetRoot()->activity, target);
    // In view in the table's pane.
    wxWindow* top = frame->GetPane(0);
    // The row's place is given within the whole table. Less the scroll position it is the place in
    // the pane, which must lie between 0 and the pane's height.
    const float y = selected->GetTableRect().y - static_cast<float>(top->GetScrollPos(wxVERTICAL));
    EXPECT_GE(y, 0);
    EXPECT_LE(y, static_cast<float>(top->GetClientSize().y));
    if (definition != nullptr) {
      table->GetLayout()->SetFilters(nullptr);
      // This mark sits on the activity's record and not on the layout, so it is cleared separately
      // from the filter. The rows are then made anew for what follows.
      target->shown_despite_filters = false;
      table->DropRowTree();
      table->Rebuild();
    }
  }
}

TEST_F(ChartPanesTest, LeftAndRightStepTheGanttChartAndTheUsageChartByTimescaleCells) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  ShowBelowActivities(app::kBottomUsageProfile);
  Settle();
  wxWindow* gantt = frame->GetPane(1);
  wxWindow* chart = frame->GetPane(3);
  ASSERT_TRUE(app::HostedView(gantt) != nullptr && app::HostedView(gantt)->IsGanttView());
  ASSERT_EQ(app::HostedView(chart), frame->GetUsageProfile());
  const view::DateRange* range = frame->GetActivityGantt()->GetLayout()->GetDateRange();
  ASSERT_NE(range, nullptr);
  // The width of one timescale cell in whole pixels at the current zoom, the unit in which the
  // keys are to move the chart.
  const int cell = static_cast<int>(view::ZoomFactor() * range->cell_width);
  ASSERT_GT(cell, 0);
  // The key goes once to each of the two panes, and whichever receives it, both have to move.
  for (wxWindow* pane : {gantt, chart}) {
    SCOPED_TRACE(pane == gantt ? "gantt" : "usage chart");
    // Off a cell start, so that both keys have somewhere to go.
    auto* window = dynamic_cast<app::PrimaveraView*>(gantt);
    // Three and a half cells: with a cell of 40 that is 140. Right goes on to the next cell start,
    // 160, and two presses of Left go back over 120 to 80, two cells.
    window->SetScrollPosition(wxHORIZONTAL, 3 * cell + cell / 2);
    // Puts the lower chart at the same position, so that both start level in each round.
    chart->SetScrollPos(wxHORIZONTAL, gantt->GetScrollPos(wxHORIZONTAL));
    const int before = gantt->GetScrollPos(wxHORIZONTAL);
    // A chart too narrow for this position would stop short of it, and the steps below would then
    // prove nothing.
    ASSERT_EQ(before, 3 * cell + cell / 2) << "the demo's chart is too narrow";
    PressKey(pane, WXK_RIGHT);
    EXPECT_EQ(gantt->GetScrollPos(wxHORIZONTAL), 4 * cell);
    EXPECT_EQ(chart->GetScrollPos(wxHORIZONTAL), 4 * cell);
    PressKey(pane, WXK_LEFT);
    PressKey(pane, WXK_LEFT);
    EXPECT_EQ(gantt->GetScrollPos(wxHORIZONTAL), 2 * cell);
    EXPECT_EQ(chart->GetScrollPos(wxHORIZONTAL), 2 * cell);
  }
}

TEST_F(ChartPanesTest, LinearSchedulingShowsTheRoadProject) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoLinearSchedule()));
  // This category uses pane 0 for the chart itself, where others have their table.
  frame->SelectCategory(app::kLinearCategory);
  Settle();
  view::View* shown = app::HostedView(frame->GetPane(0));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsLinearScheduleView());
  // A width of more than 30 shows that the view has laid out its content and isn't just an empty
  // pane.
  EXPECT_GT(shown->GetContentWidth(), 30);
  EXPECT_TRUE(Enabled(2311));
  // The combo must be filled as well as enabled, or there would be nothing to choose.
  EXPECT_FALSE(frame->GetRuntimeCombo(2311).items.empty());
  // Customize Codes opens a dialog the frame alone does not have.
  EXPECT_FALSE(Enabled(2308));
  Shot(0, "linear-pane.png");
}

TEST_F(ChartPanesTest, LinearSchedulingWithoutTheFieldsShowsTheMessage) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kLinearCategory);
  Settle();
  view::View* shown = app::HostedView(frame->GetPane(0));
  ASSERT_NE(shown, nullptr);
  // The pane isn't left empty: another kind of view takes the chart's place, and the combo that is
  // enabled for the road project is disabled.
  EXPECT_TRUE(shown->IsMissingLinearFieldsView());
  EXPECT_FALSE(Enabled(2311));
  Shot(0, "linear-missing.png");
}

TEST_F(ChartPanesTest, TheSpreadsheetStandsBesideTheAssignmentTable) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kAssignmentsCategory);
  // The category waits for the background computation.
  primavera::testing::SettleUntil(
      [&] {
        // The null test matters: as long as neither the pane nor the frame has a spreadsheet, both
        // sides are null and would compare as equal.
        view::View* beside = app::HostedView(frame->GetPane(1));
        return beside != nullptr && beside == frame->GetAssignmentSpreadsheet();
      },
      "the spreadsheet beside the assignment table");
  view::View* spreadsheet = app::HostedView(frame->GetPane(1));
  ASSERT_NE(spreadsheet, nullptr);
  EXPECT_TRUE(spreadsheet->IsSpreadsheetView());
  EXPECT_EQ(spreadsheet, frame->GetCurrentGanttView());
  // Both views use the very same row list, so a row stands at the same index in the table and in
  // the spreadsheet.
  EXPECT_EQ(spreadsheet->GetVisibleRows(), frame->GetAssignmentTable()->GetVisibleRows());
  EXPECT_FALSE(static_cast<view::SpreadsheetView*>(spreadsheet)->GetPeriodDates().empty());
  Shot(1, "spreadsheet-pane.png");
}

// Dark pixels (text) in a rectangle of a pane's picture.
size_t DarkPixels(const wxImage& image, const wxRect& rect) {
  // Cut to the picture first, because the loops read pixels without a bounds check of their own. A
  // rectangle wholly outside gives 0.
  const wxRect in = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  size_t dark = 0;
  for (int y = in.GetTop(); y <= in.GetBottom(); ++y)
    for (int x = in.GetLeft(); x <= in.GetRight(); ++x)
      if (image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90) ++dark;
  return dark;
}

// The Assignments category once its spreadsheet stands beside the table.
view::SpreadsheetView* ShowAssignments(CMainFrame& frame) {
  // The spreadsheet appears only after the background computation, so this waits for it. If the
  // wait ends without one, the result is null, and callers assert on that.
  frame.SelectCategory(app::kAssignmentsCategory);
  primavera::testing::SettleUntil(
      [&] {
        view::View* beside = app::HostedView(frame.GetPane(1));
        return beside != nullptr && beside == frame.GetAssignmentSpreadsheet();
      },
      "the spreadsheet beside the assignment table");
  return static_cast<view::SpreadsheetView*>(frame.GetAssignmentSpreadsheet());
}

// The row of the assignment table for an activity's first assignment.
size_t RowOfActivity(view::View& table, const wchar_t* code) {
  // Band rows have no assignment and are passed over. Without a match the row count is returned,
  // so callers compare the result with it before they use it as an index.
  view::RowList& rows = *table.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    const primavera::model::AssignmentRecord* assignment = rows.GetRow(i)->GetAssignment();
    if (assignment != nullptr && assignment->activity != nullptr && assignment->activity->task_code.to_text() == code)
      return i;
  }
  return rows.GetRowCount();
}

// PR-ARC-050 and Go to Assignment: the week PR-ARC-030 books is cut by the
// field captions, and its value still shows in the part on screen.
TEST_F(ChartPanesTest, GoToAssignmentLeavesTheCutWeekShowingItsValues) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  view::SpreadsheetView* sheet = ShowAssignments(*frame);
  ASSERT_NE(sheet, nullptr);
  view::View& table = *frame->GetAssignmentTable();
  view::RowList& rows = *table.GetVisibleRows();
  const size_t target = RowOfActivity(table, L"PR-ARC-050"), booked = RowOfActivity(table, L"PR-ARC-030");
  ASSERT_LT(target, rows.GetRowCount());
  ASSERT_LT(booked, rows.GetRowCount());
  view::Layout& layout = *sheet->GetLayout();
  ASSERT_GT(layout.GetDateGridColumnCount(), 0u);
  const float line = table.GetRowHeight();
  // A row has one line for each date grid column, so rows stand that many lines apart: with lines
  // of 20 and two columns the pitch is 40, and row 3 begins 120 below the header.
  const float pitch = line * static_cast<float>(layout.GetDateGridColumnCount());
  const float header = table.GetHeaderHeight();
  wxWindow* table_pane = frame->GetPane(0);
  // Clicks the middle of the target's row, as the table places it, less what the pane has
  // scrolled.
  Click(table_pane, wxPoint(20, static_cast<int>(header + pitch * (static_cast<float>(target) + 0.5F)) -
                                    table_pane->GetScrollPos(wxVERTICAL)));
  ASSERT_EQ(table.GetSelectedRow(), rows.GetRow(target));
  // Go to Assignment, which scrolls the spreadsheet to the dates of the row selected above.
  Run(1279);
  wxWindow* pane = frame->GetPane(1);
  const int scroll = pane->GetScrollPos(wxHORIZONTAL);
  // At 0 no period would be cut by the captions, and there would be nothing to look at.
  ASSERT_GT(scroll, 0);
  // The period under the captions' edge and the part of it that shows.
  const std::vector<primavera::s_date>& periods = sheet->GetPeriodDates();
  // Ends at the last period that begins at or before the scroll position, which is the one lying
  // partly behind the captions.
  size_t cut = 0;
  while (cut + 1 < periods.size() && sheet->DateToX(periods[cut + 1]) <= static_cast<float>(scroll)) ++cut;
  const float L = sheet->GetCaptionColumnWidth();
  // Where the cut period ends in the pane. Dates are measured from the right edge of the captions,
  // so their width is added and the scroll position taken off: 130 + 60 - 100 = 90.
  const int shows_to = static_cast<int>(sheet->DateToX(periods[cut + 1]) + L) - scroll;
  // A narrower strip might hold no part of a digit, and an empty picture would then mean nothing.
  ASSERT_GT(shows_to - static_cast<int>(L), 15) << "too little of the cut week shows";
  // The value is read from the row itself first, so a blank strip later means it wasn't drawn and
  // not that there was nothing to draw.
  const primavera::s_val* value =
      rows.GetRow(booked)->GetPeriodValue(layout.GetDateGridColumn(0)->field_id, periods[cut], 4);
  ASSERT_NE(value, nullptr);
  ASSERT_FALSE(value->to_text().empty()) << "PR-ARC-030 books nothing in the cut week";
  Shot(1, "spreadsheet-go-to-assignment.png");
  const wxImage picture = primavera::testing::PaneBitmap(*pane).ConvertToImage();
  const int top = static_cast<int>(header + pitch * static_cast<float>(booked)) - pane->GetScrollPos(wxVERTICAL);
  // Covers only the first line of the row, which belongs to column 0 whose value was read above.
  // The edges are left out by a pixel or two so that grid lines aren't counted as text.
  EXPECT_GT(DarkPixels(picture, wxRect(wxPoint(static_cast<int>(L) + 1, top + 1),
                                       wxPoint(shows_to - 2, top + static_cast<int>(line) - 1))),
            0u)
      << "PR-ARC-030's value in the cut week is not drawn";
}

// Week/Day, then the slider all the way right: the week on screen is named
// in the upper tier, and the dates at the middle stay there.
TEST_F(ChartPanesTest, TheSpreadsheetsSliderKeepsItsDatesAndTheUpperTierNamesTheWeek) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::vector<std::filesystem::path> files{primavera::testing::DemoSchedule()};
  // The larger sample joins in only where the shared samples are present. The demo file is always
  // used.
  if (primavera::testing::SharedSamplesPresent()) files.push_back(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer");
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ASSERT_TRUE(Open(file));
    view::SpreadsheetView* sheet = ShowAssignments(*frame);
    ASSERT_NE(sheet, nullptr);
    Run(app::kAssignmentTimescaleCombo, Position(app::kAssignmentTimescaleCombo, 5));
    ASSERT_EQ(sheet->GetLayout()->GetDateRange()->date_scale, 5);
    auto* pane = dynamic_cast<app::PrimaveraView*>(frame->GetPane(1));
    ASSERT_NE(pane, nullptr);
    const float L = sheet->GetCaptionColumnWidth();
    // The part of the pane that shows dates. The captions keep their width at its left, so the
    // middle of the dates isn't the middle of the pane.
    const int area = pane->GetClientSize().x - static_cast<int>(L);
    // Starts a third of the way in, so the chart isn't at its left end, where the position
    // couldn't show whether the dates were kept.
    pane->SetScrollPosition(wxHORIZONTAL, static_cast<int32_t>((sheet->GetContentWidth() - L) / 3));
    Settle();
    const int before = pane->GetScrollPos(wxHORIZONTAL);
    ASSERT_GT(before, 0);
    const float cell = sheet->GetLayout()->GetDateRange()->cell_width;
    // 300 is the slider's position, sent as the number of the command.
    Run(app::kAssignmentTimescaleSlider, 300);
    const float wide = sheet->GetLayout()->GetDateRange()->cell_width;
    ASSERT_GT(wide, cell);
    // Every x is wide / cell times what it was; the middle stays put.
    EXPECT_NEAR(pane->GetScrollPos(wxHORIZONTAL) + area / 2, (before + area / 2) * wide / cell, 2);
    Shot(1, ("spreadsheet-week-day-wide-" + file.stem().string() + ".png").c_str());
    const wxImage picture = primavera::testing::PaneBitmap(*pane).ConvertToImage();
    // The header has two tiers of equal height, and the upper half is the one searched for text.
    const int half = static_cast<int>(frame->GetAssignmentTable()->GetHeaderHeight() / 2);
    EXPECT_GT(DarkPixels(picture, wxRect(static_cast<int>(L) + 2, 1, area - 4, half - 2)), 20u)
        << "no week is named in the upper tier";
    // Closed here because the loop opens the next file into the same sample_frame. The views and
    // panes of this round aren't used after it.
    sample_frame.Close(true);
  }
}

TEST_F(ChartPanesTest, CtrlEndInTheAssignmentTableShowsTheLastRow) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  frame->SelectCategory(app::kAssignmentsCategory);
  primavera::testing::SettleUntil(
      [&] {
        view::View* beside = app::HostedView(frame->GetPane(1));
        return beside != nullptr && beside == frame->GetAssignmentSpreadsheet();
      },
      "the spreadsheet beside the assignment table");
  view::View* table = app::HostedView(frame->GetPane(0));
  ASSERT_TRUE(table != nullptr && table->IsAssignmentTableView());
  // Opens all bands, so that there are as many rows as possible and the last of them is well below
  // the pane.
  table->ExpandAll();
  table->Rebuild();
  view::RowList& rows = *table->GetVisibleRows();
  // A window too short for all the rows.
  frame->GetOuterSplitter()->SetFirstSize(static_cast<int>(table->GetHeaderHeight()) + 120);
  Settle();
  wxWindow* pane = frame->GetPane(0);
  // The rows must not fit, or the last one would be in view without any scrolling.
  ASSERT_LT(pane->GetClientSize().y, static_cast<int>(table->GetContentHeight()));
  // Starts from the first row, so the key has the whole way to go.
  for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = i == 0;
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_END;
  // End is sent together with Ctrl, and the flag has to be set by hand on an event made here.
  key.m_controlDown = true;
  key.SetEventObject(pane);
  pane->ProcessWindowEvent(key);
  Settle();
  ASSERT_EQ(table->GetSelectedRow(), rows.GetRow(rows.GetRowCount() - 1));
  // Rows stand one pitch apart under the header.
  const float header = table->GetHeaderHeight();
  // The pitch comes from the total height: 620 less a header of 20, over 30 rows, is 20 each.
  const float pitch = (table->GetContentHeight() - header) / static_cast<float>(rows.GetRowCount());
  const float top = header + pitch * static_cast<float>(rows.GetRowCount() - 1) -
                    static_cast<float>(pane->GetScrollPos(wxVERTICAL));
  // The header stays at the top of the pane and covers what scrolls beneath it, so the row must
  // begin below the header and also end above the pane's lower edge.
  EXPECT_GE(top, header);
  EXPECT_LE(top + pitch, static_cast<float>(pane->GetClientSize().y));
}

}  // namespace

// Timescale > Year/Quarter: the profile's buckets are the Gantt chart's
// quarters, column for column, not the weeks it had before.
TEST_F(ChartPanesTest, TheUsageProfileFollowsTheTimescaleOfTheGanttChart) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  ShowBelowActivities(app::kBottomUsageProfile);
  auto* profile = static_cast<view::ResourceUsageProfileView*>(frame->GetUsageProfile());
  auto* gantt = static_cast<view::GanttView*>(frame->GetActivityGantt());
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(gantt, nullptr);
  // Noted as a number before the timescale changes, since the list of dates is replaced then.
  const size_t weeks = profile->GetMinorUnitDates().size();
  Run(app::kActivityTimescaleCombo, Position(app::kActivityTimescaleCombo, 1));
  Settle();
  ASSERT_EQ(frame->GetContext()->GetCurrentActivityLayout()->GetDateRange()->date_scale, 1);
  const std::vector<primavera::s_date>& quarters = profile->GetMinorUnitDates();
  // The Gantt chart's dates are kept as a copy, to be compared one by one with the profile's.
  const std::vector<primavera::s_date> gantt_quarters = gantt->GetMinorUnitDates();
  // Asserted, because the loop below uses the same index for both lists.
  ASSERT_EQ(quarters.size(), gantt_quarters.size());
  EXPECT_LT(quarters.size(), weeks);
  for (size_t i = 0; i < quarters.size(); ++i) {
    EXPECT_EQ(quarters[i].seconds, gantt_quarters[i].seconds) << i;
    // Equal dates aren't enough: each bucket must also stand under its column, to within a pixel.
    EXPECT_NEAR(profile->DateToX(quarters[i]), gantt->DateToX(quarters[i]), 1.0) << i;
  }
  ASSERT_GE(quarters.size(), 2u);
  // A quarter begins on the first day of a month, which a list of weeks would match only by
  // chance.
  EXPECT_EQ(quarters[1].get_calendar_parts().day, 1);
  EXPECT_EQ(profile->GetBucketScale(), 1);
  EXPECT_EQ(frame->GetPane(3)->GetScrollPos(wxHORIZONTAL), frame->GetPane(1)->GetScrollPos(wxHORIZONTAL));
  Shot(3, "usage-profile-year-quarter.png");
}

TEST_F(ChartPanesTest, UsageChartsStandBelowTheGanttChartBesideTheirLists) {
  if (!ToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_TRUE(Open(primavera::testing::DemoSchedule()));
  ShowBelowActivities(app::kBottomUsageProfile);
  ASSERT_EQ(frame->bottom_view_choice, app::kBottomUsageProfile);
  auto* profile = static_cast<view::ResourceUsageProfileView*>(frame->GetUsageProfile());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(app::HostedView(frame->GetPane(3)), profile);
  view::View* list = app::HostedView(frame->GetPane(2));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsResourceUsageProfileViewByResource());
  // The chart lies under the Gantt chart and scrolls with it.
  EXPECT_EQ(frame->GetPane(3)->GetScreenPosition().x, frame->GetPane(1)->GetScreenPosition().x);
  EXPECT_EQ(frame->GetPane(3)->GetScrollPos(wxHORIZONTAL), frame->GetPane(1)->GetScrollPos(wxHORIZONTAL));

  // A click on the busiest resource's row charts it.
  view::RowList& rows = *list->GetVisibleRows();
  // The row with the most assignments, and the first of them if several have as many. It is the
  // one sure to have something to chart if any has.
  size_t busiest = 0;
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (rows.GetRow(i)->GetResource()->assignments.size() > rows.GetRow(busiest)->GetResource()->assignments.size())
      busiest = i;
  // The middle of the row. No scroll position is taken off, so this counts on the list standing at
  // its top.
  const int y = static_cast<int>(list->GetHeaderHeight() + list->GetRowHeight() * (static_cast<float>(busiest) + 0.5F));
  Click(frame->GetPane(2), wxPoint(40, y));
  // Has the chart painted now for the new selection, before its axis is read.
  frame->GetPane(3)->Update();
  Settle();
  EXPECT_EQ(list->GetSelectedRow(), rows.GetRow(busiest));
  // The chart's selection is the index of the list's row, so the two must stay in the same order.
  EXPECT_EQ(profile->GetSelectionIndex(), static_cast<int32_t>(busiest));
  EXPECT_GT(profile->GetBarAxisMaximum(), 0);
  Shot(2, "usage-list-pane.png");
  Shot(3, "usage-profile-pane.png");

  // The stacked histogram; a double click on it shows the bucket's values.
  view::StackedBucketSelection shown;
  int opened = 0;
  // The runners belong to the class and not to one frame. This one only records the bucket instead
  // of opening a dialog, which would wait for a user.
  CMainFrame::SetStackedHistogramDialogRunners(
      [&](CMainFrame&, const view::StackedBucketSelection& bucket) {
        shown = bucket;
        ++opened;
      },
      nullptr);
  // The shipped resource filters, labour and non-labour, in the layout.
  view::StackedHistogramSettings& stacked =
      frame->GetContext()->GetCurrentActivityLayout()->GetHistogramSettings()->by_resource_stacked;
  // The filters are added before the view is chosen, so the histogram has its stacks when it is
  // first shown.
  for (const auto& entry : frame->GetContext()->GetResourceStackedFilters()) stacked.AddFilter(entry.get());
  stacked.stacked_histogram_display = 1;
  stacked.stacked_histogram_show = 0;
  Run(1405, Position(1405, app::kBottomStackedHistogram));
  Settle();
  auto* histogram = static_cast<view::RUPStackedHistogramView*>(frame->GetStackedHistogram());
  ASSERT_NE(histogram, nullptr);
  EXPECT_EQ(app::HostedView(frame->GetPane(3)), histogram);
  ASSERT_NE(app::HostedView(frame->GetPane(2)), nullptr);
  EXPECT_TRUE(app::HostedView(frame->GetPane(2))->IsRUPStackedHistogramViewByResource());
  wxWindow* chart = frame->GetPane(3);
  wxMouseEvent twice(wxEVT_LEFT_DCLICK);
  // Two and a half bucket widths is the middle of the third bucket in view, well away from the
  // edges where rounding could pick a neighbour.
  twice.SetPosition(wxPoint(static_cast<int>(histogram->BucketWidth() * 2.5F), chart->GetClientSize().y / 2));
  twice.SetEventObject(chart);
  chart->ProcessWindowEvent(twice);
  Settle();
  EXPECT_EQ(opened, 1);
  EXPECT_GT(histogram->GetValueMaximum(), 0);
  // One value for each filter in the layout, as each filter is a part of the stack.
  EXPECT_EQ(shown.values.size(), stacked.filter_list.size());
  // The same sum the selection must follow: scroll offset plus pointer position, divided by the
  // bucket width and cut to an integer. With an offset of 100, buckets of 40 and a click at 100,
  // that is bucket 5.
  const float clicked_x = static_cast<float>(histogram->GetCanvas().GetHorizontalOffset() + twice.GetPosition().x);
  EXPECT_EQ(histogram->GetSelectedIndex(), static_cast<int32_t>(clicked_x / histogram->BucketWidth()));
  Shot(3, "stacked-histogram-pane.png");
  Shot(2, "stacked-filters-pane.png");
  // The runner refers to locals of this test, so it is taken out before they go away.
  CMainFrame::SetStackedHistogramDialogRunners(nullptr, nullptr);
}
