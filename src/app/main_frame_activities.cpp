// The frame's handlers of the Activities category and the ones other table
// categories share: the chart column, the bottom row and the table copy.
// What a command changes in a layout or the document is decided in
// activity_commands; these handlers find the controls, panes and views and
// arrange and redraw afterwards.

#include <wx/choice.h>
#include <wx/ribbon/bar.h>
#include <wx/slider.h>

#include "app/activity_commands.h"
#include "app/category_commands.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "reports/views/primavera_reports_view.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

using namespace primavera;

namespace {

// The table column beside a chart, and the bottom row when it opens.
constexpr int kTableColumnWidth = 600;
// Subtracted from the outer splitter's client height to get the top row's share: at a height of
// 900 the top row gets 400.
constexpr int kBottomRowHeight = 500;

// Shown and at least one pixel across the split.
bool IsPaneWide(const wxWindow* pane) { return pane != nullptr && pane->IsShown() && pane->GetClientSize().x > 0; }
// Like the width test, this takes null as not visible, so callers pass entries of panes_ and
// failed casts without checking them first.
bool IsPaneTall(const wxWindow* pane) { return pane != nullptr && pane->IsShown() && pane->GetClientSize().y > 0; }
// The top splitter's right column is open and has room.
bool IsRightColumnOpen(const CPrimSplitterWnd* top, const wxWindow* pane) {
  return top->GetColumnCount() == 2 && IsPaneWide(pane);
}

// The static_cast rests on IsLayoutTableView alone. Null and views of another kind give null.
view::LayoutTableView* AsLayoutTable(view::View* view) {
  return view != nullptr && view->IsLayoutTableView() ? static_cast<view::LayoutTableView*>(view) : nullptr;
}

// Null for a null window and for a pane of another window class, so callers test the result before
// using it.
app::PrimaveraView* AsPane(wxWindow* window) { return dynamic_cast<app::PrimaveraView*>(window); }

// A missing combo reads like one with nothing selected, which is wxNOT_FOUND, or -1.
int SelectionOf(const wxChoice* combo) { return combo != nullptr ? combo->GetSelection() : wxNOT_FOUND; }

// A date's x on the chart beside the table, and the date at an x, before
// scrolling; the spreadsheet's dates start right of its pinned captions.
float ChartDateToX(const view::View& chart, const s_date& date) {
  // A chart that is not a Gantt view is cast to a spreadsheet view unchecked, so callers must have
  // ruled out other kinds of view first.
  return chart.IsGanttView() ? static_cast<const view::GanttView&>(chart).DateToX(date)
                             : static_cast<const view::SpreadsheetView&>(chart).DateToX(date);
}
s_date ChartXToDate(const view::View& chart, float x) {
  return chart.IsGanttView() ? static_cast<const view::GanttView&>(chart).XToDate(x)
                             : static_cast<const view::SpreadsheetView&>(chart).XToDate(x);
}
int32_t ChartCaptionWidth(const view::View& chart) {
  return chart.IsSpreadsheetView()
             ? static_cast<int32_t>(static_cast<const view::SpreadsheetView&>(chart).GetCaptionColumnWidth())
             : 0;
}

void ApplyState(wxUpdateUIEvent& event, const app::CommandState& state) {
  event.Enable(state.enabled);
  event.Check(state.checked);
}

}  // namespace

// --- Shared helpers ---

void CMainFrame::RedrawFrame() {
  // Refresh only marks the window for repainting. Update then paints it before the handler
  // returns.
  Refresh();
  Update();
}

void CMainFrame::ShowFirstRowOf(const view::View* table) {
  if (table == nullptr) return;
  for (wxWindow* window : panes_)
    if (app::HostedView(window) == table)
      if (app::PrimaveraView* pane = AsPane(window)) pane->ShowFirstRow();
}

// Returns true when the chart column is open afterwards, false when it was closed, and nothing
// when there is no chart pane. OnButtonActGantt turns the result into top_pane_mode;
// OnToggleChartColumn ignores it.
std::optional<bool> CMainFrame::ToggleTopChartColumn() {
  if (panes_[1] == nullptr) return std::nullopt;
  // The pane's width is tested, not the column count: two columns with the chart squeezed to zero
  // width count as closed, so the toggle opens them.
  if (!IsPaneWide(panes_[1])) {
    // The chart comes back at the split it had; a split with no room for
    // the chart takes the layout's.
    if (top_->GetColumnCount() == 1) top_->ShowColumn();
    const int width = top_->GetClientSize().x;
    // With a client width of 1000 and a sash of 5, a first size from 1 to 994 is kept. At 0, or
    // from 995 up, the table or the chart would have no room, and the size is replaced.
    if (top_->GetFirstSize() <= 0 || top_->GetFirstSize() >= width - top_->GetSashSize()) {
      // The layout's width counts only if it lies strictly between 0 and the client width.
      // Otherwise, or without a layout, the table column gets kTableColumnWidth.
      const view::Layout* layout = GetCurrentLayout();
      top_->SetFirstSize(layout != nullptr && layout->left_width > 0 && layout->left_width < width
                             ? layout->left_width
                             : kTableColumnWidth);
    }
    return true;
  }
  // Closed, not squeezed to nothing: its scroll bars go with it.
  top_->HideColumn();
  return false;
}

void CMainFrame::RunOutlineCommand(view::View* table, int id, app::IdRange range, bool rebuild_sub_pane) {
  const std::optional<app::OutlineLevel> level = app::OutlineLevelOfCommand(id, range.first, range.last);
  // A command id that yields no level leaves the table as it is and skips the redraw too.
  if (table == nullptr || !level) return;
  const app::OutlineLevel step = *level;
  // Expanding first makes the result independent of which rows were open before. A step without
  // collapse stops here, fully expanded.
  table->ExpandAll();
  if (step.collapse) table->CollapseToLevel(step.level);
  if (rebuild_sub_pane) RebuildDetailSubPane();
  RedrawFrame();
}

void CMainFrame::ScrollChartToDate(int64_t date) {
  view::View* chart = app::HostedView(panes_[1]);
  app::PrimaveraView* pane = AsPane(panes_[1]);
  // A date of 0 stands for no date, so callers can pass on what they found without testing it.
  // Only a Gantt chart is scrolled.
  if (date == 0 || chart == nullptr || pane == nullptr || !chart->IsGanttView()) return;
  const float x = static_cast<view::GanttView*>(chart)->DateToX(s_date(date));
  pane->SetScrollPosition(wxHORIZONTAL, app::GotoScrollPosition(static_cast<int32_t>(x)));
  pane->Refresh();
  RedrawFrame();
}

void CMainFrame::ApplyTimescaleSliderTo(view::Layout* layout, int position) {
  // No slider, no position to apply.
  view::DateRange* range = layout != nullptr ? layout->GetDateRange() : nullptr;
  // A missing range or a negative position changes nothing, but the frame is still redrawn below.
  if (range != nullptr && position >= 0)
    ChangeTimescaleKeepingDates(layout, [range, position] { app::ApplyTimescaleSlider(*range, position); });
  RedrawFrame();
}

// Picks the date that should stay in place while the time scale changes, with its x in pixels from
// the left edge of the visible time area. The selected row's start is preferred if it is on
// screen, else the date in the middle is taken. Nothing is returned when the chart shows another
// layout, since a change to this layout's range would not concern it.
std::optional<CMainFrame::ChartDateOnScreen> CMainFrame::FindChartDateOnScreen(view::Layout* layout) const {
  view::View* chart = app::HostedView(panes_[1]);
  if (chart == nullptr || !(chart->IsGanttView() || chart->IsSpreadsheetView()) || layout == nullptr ||
      chart->GetLayout() != layout || layout->GetDateRange() == nullptr)
    return std::nullopt;
  const wxWindow* seen = panes_[1];
  // With the Gantt column closed, the usage chart below can still be showing the same time axis.
  // If it is the Gantt pane's horizontal partner, its scroll position and width are used instead.
  if (!IsPaneWide(seen) && chart->IsGanttView())
    if (auto* below = AsPane(panes_[3]); IsPaneWide(below) && below->GetHorizontalPartner() == panes_[1]) seen = below;
  if (seen == nullptr) return std::nullopt;
  // A spreadsheet's pinned captions take up part of the pane, so they are left out of the width
  // and x is counted from their right edge. For a Gantt chart this is 0.
  const int32_t lead = ChartCaptionWidth(*chart);
  const int32_t position = seen->GetScrollPos(wxHORIZONTAL);
  const int32_t width = seen->GetClientSize().x - lead;
  if (const int64_t start = app::SelectedRowStart(app::HostedView(panes_[0])); start != 0) {
    // A start at chart x 1250 with the pane scrolled to 1000 is at 250 on screen. It is used if
    // the visible width is more than 250, otherwise the middle is used.
    const auto x = static_cast<int32_t>(ChartDateToX(*chart, s_date(start))) - position;
    if (x >= 0 && x < width) return ChartDateOnScreen{x, s_date(start)};
  }
  // The captions can be wider than the pane: a client width of 100 less captions of 120 gives -20,
  // which is taken as 0, so the left edge serves as the middle.
  const int32_t middle = std::max(width, 0) / 2;
  // Screen x becomes chart x by adding the scroll position: scrolled to 1000 with a middle of 400,
  // the date at 1400 is looked up.
  const s_date date = ChartXToDate(*chart, static_cast<float>(position + middle));
  if (date.is_null) return std::nullopt;
  return ChartDateOnScreen{middle, date};
}

void CMainFrame::ShowChartDateAgain(const ChartDateOnScreen& kept) {
  app::PrimaveraView* pane = AsPane(panes_[1]);
  view::View* chart = app::HostedView(panes_[1]);
  if (pane == nullptr || chart == nullptr || !(chart->IsGanttView() || chart->IsSpreadsheetView())) return;
  // The usage chart below scrolls with the Gantt chart.
  app::PrimaveraView* below = AsPane(panes_[3]);
  // A lower pane that is not tied to the Gantt pane may show something without this time axis, so
  // it is left alone.
  if (below != nullptr && below->GetHorizontalPartner() != pane) below = nullptr;
  // The ranges first: a Gantt chart fitted to a new width of its pane may
  // add or give back units.
  pane->RefitScrollRanges();
  if (below != nullptr) below->RefitScrollRanges();
  // Taken after both refits, because they can change the chart's scale. The same x then serves
  // both panes, which keeps them on the same dates.
  const double x = ChartDateToX(*chart, kept.date);
  for (app::PrimaveraView* shown : {pane, below}) {
    if (shown == nullptr) continue;
    // A date kept at 250 that now lies at chart x 2500 is back in its place when the pane is
    // scrolled to 2250.
    shown->SetScrollPosition(wxHORIZONTAL, app::KeptScrollPosition(shown->GetScrollPos(wxHORIZONTAL), kept.x, x));
    shown->Refresh();
  }
}

// The date has to be found before the change, while the scroll position and the scale still belong
// together. The change runs exactly once, even if no date was found; then the scroll positions are
// simply not adjusted. It runs before this method returns, so callers may capture locals by
// reference.
void CMainFrame::ChangeTimescaleKeepingDates(view::Layout* layout, const std::function<void()>& change) {
  const std::optional<ChartDateOnScreen> kept = FindChartDateOnScreen(layout);
  change();
  if (kept) ShowChartDateAgain(*kept);
}

void CMainFrame::ApplyBottomComboToLayout() {
  const int choice =
      GetRuntimeComboValue(app::kBottomViewCombo, SelectionOf(FindRibbonControl<wxChoice>(app::kBottomViewCombo)));
  // Only a chart choice is carried over to the layout. Any other one, or no selection, leaves
  // bottom_view_choice and the layout untouched.
  if (!app::IsChartBottomChoice(choice)) return;
  bottom_view_choice = choice;
  app::ApplyBottomChoiceToLayout(choice, context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr);
}

void CMainFrame::ApplyLayoutPaneVisibility(view::Layout* layout) {
  if (layout == nullptr) return;
  const view::PaneSettings* settings = layout->GetPaneSettings();
  // A layout without pane settings counts as one that shows the bottom row.
  const bool show_bottom = settings == nullptr || settings->show_bottom;
  const int height = outer_->GetClientSize().y;
  view::Layout* current = GetCurrentLayout();
  if (IsPaneTall(panes_[2]) && !show_bottom) {
    // The row is closed by giving the top its full height, not by removing it. The row count can
    // therefore still be 2, which is why the update handlers test the pane's height as well.
    outer_->SetFirstSize(height);
    if (current != nullptr) current->show_bottom_pane = false;
  } else if (show_bottom) {
    // The row must exist before the split is placed. The split is set even if the row was already
    // open, so choosing a layout resets its height.
    if (outer_->GetRowCount() == 1) outer_->ShowRow();
    outer_->SetFirstSize(height - kBottomRowHeight);
    if (current != nullptr) current->show_bottom_pane = true;
    if (app::IsChartBottomChoice(bottom_view_choice)) {
      top_->SetFirstSize(kTableColumnWidth);
      top_pane_mode = app::kTopTableBesideChart;
    }
  }
  // The entry of the choice, Details for a choice without one (a usage
  // chart of a spreadsheet export, which has none).
  const app::ComboList& entries = GetRuntimeCombo(app::kBottomViewCombo);
  int position = app::FindComboValue(entries, bottom_view_choice);
  if (position < 0) position = app::FindComboValue(entries, app::kBottomDetails);
  auto* combo = FindRibbonControl<wxChoice>(app::kBottomViewCombo);
  // The combo may hold fewer items than the entry list, so the position is checked against its
  // count. SetSelection sends no event, so OnComboActBottom does not run from here.
  if (combo != nullptr && position >= 0 && position < static_cast<int>(combo->GetCount()))
    combo->SetSelection(position);
}

// --- Commands ---

void CMainFrame::OnComboActivityLayout(wxCommandEvent& event) {
  if (context_ == nullptr) return;
  // The event carries a position in the combo. It is translated to the entry's value first, and
  // the layout is looked up by that value.
  view::Layout* layout = app::LayoutOfComboValue(*context_, DocumentContext::ActivityLayouts,
                                                 GetRuntimeComboValue(app::kActivityLayoutCombo, event.GetInt()));
  if (layout == nullptr || !app::SelectCurrentLayout(*context_, DocumentContext::ActivityLayouts, layout->GetName()))
    return;
  // Comes after the selection because it writes to the context's current activity layout, which
  // has to be the chosen one by now.
  ApplyBottomComboToLayout();
  if (const view::PaneSettings* settings = layout->GetPaneSettings()) {
    // The layout's own settings win over the choice just taken from the combo. Without settings
    // both members keep their values.
    bottom_view_choice = settings->bottom_window;
    top_pane_mode = settings->top_window;
  }
  ArrangeActivityPanes();
  ApplyLayoutPaneVisibility(layout);
  if (view::View* shown = app::HostedView(panes_[0]); shown != nullptr && shown->IsActivityTableView())
    shown->Rebuild();
  RedrawFrame();
}

void CMainFrame::OnButtonActGantt(wxCommandEvent& /*event*/) {
  // Without a chart pane there is no result, and top_pane_mode keeps its value.
  if (const std::optional<bool> shown = ToggleTopChartColumn())
    top_pane_mode = *shown ? app::kTopTableBesideChart : app::kTopTableOnly;
}

// Unlike OnButtonActGantt, this leaves top_pane_mode alone.
void CMainFrame::OnToggleChartColumn(wxCommandEvent& /*event*/) { ToggleTopChartColumn(); }

void CMainFrame::OnToggleBottomPanes(wxCommandEvent& /*event*/) { ToggleBottomRow(true); }

void CMainFrame::OnComboActBottom(wxCommandEvent& event) {
  // -1: a position with no entry leaves the choice as it is.
  const int choice = GetRuntimeComboValue(app::kBottomViewCombo, event.GetInt());
  if (choice >= 0) {
    bottom_view_choice = choice;
    app::ApplyBottomChoiceToLayout(choice, context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr);
  }
  ArrangeActivityPanes();
  RedrawFrame();
  if (!app::IsChartBottomChoice(bottom_view_choice)) return;
  // The usage chart follows the Gantt chart's time axis, so the Gantt
  // column comes back above it.
  if (app::PrimaveraView* chart = AsPane(panes_[3]); chart != nullptr && panes_[1] != nullptr) {
    // Both charts start from the same scroll position, so the same dates stand above each other.
    chart->SetScrollPosition(wxHORIZONTAL, panes_[1]->GetScrollPos(wxHORIZONTAL));
    chart->Refresh();
  }
  if (panes_[1] != nullptr) {
    if (top_->GetColumnCount() == 1) top_->ShowColumn();
    top_->SetFirstSize(kTableColumnWidth);
    top_pane_mode = app::kTopTableBesideChart;
  }
}

void CMainFrame::OnCopyTable(wxCommandEvent& /*event*/) {
  // A report on screen covers the pane: its own text is copied.
  if (const primavera::reports::PrimaveraReportsView* report = GetTopPaneReportView()) {
    report->CopyReportText();
    return;
  }
  // A pane of another class yields null here, and nothing is copied.
  if (app::PrimaveraView* pane = AsPane(panes_[0])) pane->CopyToClipboard();
}

void CMainFrame::OnActExpandAll(wxCommandEvent& /*event*/) {
  if (activity_table_ == nullptr) return;
  activity_table_->ExpandAll();
  RedrawFrame();
}

void CMainFrame::OnActCollapseAll(wxCommandEvent& /*event*/) {
  if (activity_table_ == nullptr) return;
  activity_table_->CollapseAll();
  RebuildDetailSubPane();
  RedrawFrame();
}

void CMainFrame::OnActOutlineLevel(wxCommandEvent& event) {
  // The id range tells RunOutlineCommand which level the command stands for. The detail sub-pane
  // is rebuilt along with the table, as after collapsing everything.
  RunOutlineCommand(activity_table_.get(), event.GetId(), app::kActivityOutlineIds, true);
}

void CMainFrame::OnButtonActAutofilter(wxCommandEvent& /*event*/) {
  if (!HasOpenDocument()) return;
  // The table is rebuilt only if the toggle reports success; the frame is redrawn either way.
  if (app::ToggleActivityAutoFilter(*context_))
    if (view::LayoutTableView* table = AsLayoutTable(activity_table_.get())) {
      // The old rows were made under the other filter state, so they are dropped before the
      // rebuild. The old scroll position belonged to them as well, hence the return to the first
      // row.
      table->DropRowTree();
      table->Rebuild();
      ShowFirstRowOf(table);
    }
  RedrawFrame();
}

void CMainFrame::OnButtonActGotoAct(wxCommandEvent& /*event*/) {
  view::View* table = app::HostedView(panes_[0]);
  if (panes_[0] == nullptr || panes_[1] == nullptr || table == nullptr || !table->IsActivityTableView()) return;
  // If the selection gives no date, the 0 ends in ScrollChartToDate without scrolling.
  ScrollChartToDate(app::ActivityGoToDate(table->GetSelectedRow()));
}

void CMainFrame::ApplyTimescaleCombo(view::Layout* layout, int combo_id, int slider_id, const wxCommandEvent& event,
                                     bool needs_layout) {
  view::DateRange* range = layout != nullptr ? layout->GetDateRange() : nullptr;
  view::View* chart = app::HostedView(panes_[1]);
  // With needs_layout set, a missing date range prevents the rebuild. Without it, a Gantt chart is
  // rebuilt even when there is no range to change.
  const bool rebuild = (range != nullptr || !needs_layout) && chart != nullptr && chart->IsGanttView();
  const int position = SliderPosition(slider_id, event);
  // The order matters: the chosen item goes into the range, the chart is rebuilt from it, the
  // slider's position is applied on top, and the usage chart comes last because it reads the
  // Gantt's periods. All of it runs inside the helper, so the date on screen is found before the
  // first step and restored after the last.
  ChangeTimescaleKeepingDates(layout, [&] {
    if (range != nullptr) app::ApplyTimescaleItem(*range, GetRuntimeCombo(combo_id), event.GetInt());
    if (!rebuild) return;
    chart->Rebuild();
    if (range != nullptr && position >= 0) app::ApplyTimescaleSlider(*range, position);
    // The usage chart below has its buckets from the Gantt's periods.
    RearrangeShownUsageChart();
  });
  RedrawFrame();
}

void CMainFrame::OnComboActTimescale(wxCommandEvent& event) {
  ApplyTimescaleCombo(context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr,
                      app::kActivityTimescaleCombo, app::kActivityTimescaleSlider, event, true);
}

void CMainFrame::OnSliderActTimescale(wxCommandEvent& event) {
  ApplyTimescaleSliderTo(context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr,
                         SliderPosition(app::kActivityTimescaleSlider, event));
}

// --- Update-UI ---

void CMainFrame::OnUpdateChartColumnToggle(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument());
  // The pressed state is read from the splitter itself, not from top_pane_mode, so it is right
  // however the column was opened or closed.
  event.Check(IsRightColumnOpen(top_, panes_[1]));
}

void CMainFrame::OnUpdateToggleBottomPanes(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument());
  event.Check(outer_->GetRowCount() == 2 && IsPaneTall(panes_[2]));
}

// Categories not listed, Activities among them, have no detail view here and give null, which
// disables the details toggle. The frame keeps ownership of the view returned.
view::View* CMainFrame::DetailViewOfCategory(int category) const {
  switch (category) {
    case app::kWBSCategory:
      return wbs_detail_.get();
    case app::kProjectsCategory:
      return project_detail_.get();
    case app::kResourcesCategory:
      return resource_detail_.get();
    case app::kAssignmentsCategory:
      return assignment_detail_.get();
    case app::kOBSCategory:
      return obs_detail_.get();
    case app::kRolesCategory:
      return role_detail_.get();
    default:
      return nullptr;
  }
}

void CMainFrame::OnUpdateDetailsToggle(wxUpdateUIEvent& event) {
  // A toggle shown pressed over a blank pane would promise what is not there.
  const bool shows = HasOpenDocument() && DetailViewOfCategory(GetCurrentCategory()) != nullptr;
  event.Enable(shows);
  event.Check(shows && outer_->GetRowCount() == 2 && IsPaneTall(panes_[2]));
}

void CMainFrame::OnUpdateGotoSelected(wxUpdateUIEvent& event) {
  view::View* table = app::HostedView(panes_[0]);
  // Needs a visible Gantt pane to scroll and a selected row to take the date from.
  event.Enable(TopRightHostsView() && IsGanttPaneVisible() && table != nullptr && table->GetSelectedRow() != nullptr);
}

// A spreadsheet export has no assignment spreadsheet to show.
void CMainFrame::OnUpdateButtonAssgnSpreadsheet(wxUpdateUIEvent& event) {
  // The open document is tested first, because the second half goes through context_ and its
  // document.
  const bool available = HasOpenDocument() && !context_->GetDocument()->IsXLS();
  event.Enable(available);
  event.Check(available && IsRightColumnOpen(top_, panes_[1]));
}

void CMainFrame::OnUpdateComboActBottom(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && BottomLeftVisible());
}

// Group and Sort open their dialogs (once the dialogs are installed) and
// show whether the layout groups or sorts.
void CMainFrame::ShowActivityLayoutState(wxUpdateUIEvent& event,
                                         app::CommandState (*state)(bool, bool, view::Layout*)) const {
  // Stays null without a context, so the state function passed in has to accept a null layout.
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr;
  app::CommandState shown = state(HasOpenDocument(), GetCurrentCategory() == app::kActivitiesCategory, layout);
  // Only enabled is narrowed. A button disabled for want of dialogs still shows whether the layout
  // groups or sorts.
  shown.enabled = shown.enabled && HasCommandDialogs();
  ApplyState(event, shown);
}

void CMainFrame::OnUpdateButtonActAutofilter(wxUpdateUIEvent& event) {
  const bool shown = GetCurrentCategory() == app::kActivitiesCategory;
  ApplyState(event, app::AutoFilterButtonState(HasOpenDocument(), shown, context_.get()));
}

void CMainFrame::OnUpdateButtonActGroup(wxUpdateUIEvent& event) {
  ShowActivityLayoutState(event, app::GroupButtonState);
}

void CMainFrame::OnUpdateButtonActSort(wxUpdateUIEvent& event) { ShowActivityLayoutState(event, app::SortButtonState); }

void CMainFrame::OnUpdateActivitiesOnly(wxUpdateUIEvent& event) {
  // Sets no check mark, so it suits commands that are plain buttons.
  event.Enable(HasOpenDocument() && GetCurrentCategory() == app::kActivitiesCategory);
}
