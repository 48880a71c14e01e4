// The Format tab: the Gantt chart's relationship lines and bar labels, the
// trace-logic settings of the bottom-left pane and the by-resource / by-role
// choice of the usage charts. What each command changes is in
// format_commands.

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/format_commands.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"
#include "views/charts/gantt_view.h"
#include "views/tables/view.h"

using namespace primavera;

// --- Helpers ---

namespace {

// On screen and at least a pixel high: a row hidden with its splitter does
// not count.
bool PaneOnScreen(const wxWindow* pane) { return pane != nullptr && pane->IsShownOnScreen() && pane->GetSize().y > 0; }

}  // namespace

// The document test comes first, so the splitter and the pane are looked at only while a document
// is open.
bool CMainFrame::TopRightHostsView() const {
  return HasOpenDocument() && top_->GetColumnCount() == 2 && app::HostedView(panes_[1]) != nullptr;
}

bool CMainFrame::BottomLeftVisible() const {
  return PaneOnScreen(panes_[2]);
}

// With visible set, a view in a closed or hidden pane counts as none. The update handlers ask that
// way, while TraceLogicView and UsageListView pass false and so find the view even when its row is
// closed.
view::View* CMainFrame::BottomLeftView(bool visible) const {
  if (panes_[2] == nullptr || (visible && !BottomLeftVisible())) return nullptr;
  return app::HostedView(panes_[2]);
}

view::View* CMainFrame::TraceLogicView() const {
  view::View* view = BottomLeftView(false);
  return view != nullptr && view->IsTraceLogicView() ? view : nullptr;
}

// Accepts four kinds of view, the usage profile and the stacked histogram, each by resource or by
// role. Anything else in the bottom-left pane gives null, which callers take as a sign to do
// nothing.
view::View* CMainFrame::UsageListView() const {
  view::View* view = BottomLeftView(false);
  if (view == nullptr) return nullptr;
  const bool usage = view->IsResourceUsageProfileViewByResource() || view->IsResourceUsageProfileViewByRole() ||
                     view->IsRUPStackedHistogramViewByResource() || view->IsRUPStackedHistogramViewByRole();
  return usage ? view : nullptr;
}

// The chart sits in the bottom-right pane, beside the list that UsageListView looks for. The
// column count is checked as well as the pane, and a pane squeezed to zero height counts as not
// shown.
bool CMainFrame::UsageChartShown() const {
  if (bottom_->GetColumnCount() != 2 || !PaneOnScreen(panes_[3])) return false;
  const view::View* chart = app::HostedView(panes_[3]);
  return chart != nullptr && (chart->IsResourceUsageProfileView() || chart->IsRUPStackedHistogramView());
}

// --- Gantt panel ---

void CMainFrame::OnButtonActRel(wxCommandEvent& /*event*/) {
  if (!TopRightHostsView()) return;
  // The flag lives in the view object only: a new document starts with
  // relationship lines on again.
  if (auto* gantt = dynamic_cast<view::GanttView*>(app::HostedView(panes_[1]))) {
    gantt->SetRelationshipLines(!gantt->GetRelationshipLines());
    Refresh();
  }
}

void CMainFrame::OnUpdateButtonActRel(wxUpdateUIEvent& event) {
  event.Enable(TopRightHostsView());
  // The flag is the hosted chart's, also while its column is closed.
  const auto* gantt = dynamic_cast<view::GanttView*>(app::HostedView(panes_[1]));
  event.Check(gantt != nullptr && gantt->GetRelationshipLines());
}

void CMainFrame::OnButtonActHideBarLabel(wxCommandEvent& /*event*/) {
  if (!TopRightHostsView()) return;
  // The reference makes the toggle write straight into the application settings, so unlike the
  // relationship lines this choice does not belong to one chart object.
  bool& hide = settings::GetAppSettings().HideBarLabels;
  hide = !hide;
  Refresh();
}

void CMainFrame::OnUpdateButtonActHideBarLabel(wxUpdateUIEvent& event) {
  // Without a bar that carries labels the command would change nothing.
  bool labels = false;
  if (view::Layout* layout = TopRightHostsView() ? GetCurrentLayout() : nullptr)
    if (const view::GanttBarList* bars = layout->GetGanttBars())
      for (size_t i = 0; i < bars->GetBarCount() && !labels; ++i)
        labels = bars->GetBar(i)->visible && !bars->GetBar(i)->labels.empty();
  // One visible bar with labels is enough to enable the command, and the search stops there. The
  // check mark follows the setting even while the command is greyed.
  event.Enable(labels);
  event.Check(settings::GetAppSettings().HideBarLabels);
}

// --- Trace Logic panel ---

wxWindow* CMainFrame::CreateLevelEdit(wxWindow* parent, int id, const wxString& caption) {
  // Without wxTE_PROCESS_ENTER the control would not send the wxEVT_TEXT_ENTER that commits a
  // typed level.
  auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(48, -1), wxTE_PROCESS_ENTER);
  edit->SetToolTip(caption);
  auto* spin = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(app::kTraceLevelMin, app::kTraceLevelMax);
  // The spin buttons follow the edit's state, which update-UI sets by id,
  // and its level, so that each greys only at its own end of the range.
  spin->Bind(wxEVT_UPDATE_UI, [edit, spin](wxUpdateUIEvent& event) {
    event.Enable(edit->IsEnabled());
    const uint32_t typed = app::CommitTraceLevel(edit->GetValue().ToStdWstring(), 0).value;
    // The cap is applied while the number is still unsigned. A typed 4294967295 cast to int first
    // would usually become -1 and slip under the upper limit.
    const int level = static_cast<int>(std::min<uint32_t>(typed, app::kTraceLevelMax));
    // Update events arrive again and again, so the spin button is touched only when its value
    // really differs.
    if (spin->GetValue() != level) spin->SetValue(level);
  });
  // A step starts from the text in the edit, not from the spin button's own value, so a level
  // typed but not yet committed counts. At kTraceLevelMax a step up yields the same level again.
  const auto step = [this, edit, id](int delta) {
    const uint32_t now = app::CommitTraceLevel(edit->GetValue().ToStdWstring(), 0).value;
    const int next = std::clamp(static_cast<int>(now) + delta, app::kTraceLevelMin, app::kTraceLevelMax);
    // ChangeValue sends no text event, so the digit filter does not run for a number written here.
    // The commit comes from the reposted event on the next line.
    edit->ChangeValue(wxString::Format("%d", next));
    RepostControlEvent(id, next);
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
    step(1);
    // The veto stops the spin button from moving its own value; its update handler sets that from
    // the edit instead, so the two cannot drift apart.
    event.Veto();
  });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
    step(-1);
    event.Veto();
  });
  // Enter commits through the command map; every change is filtered to digits.
  edit->Bind(wxEVT_TEXT_ENTER, [this, id](wxCommandEvent&) { RepostControlEvent(id, 0); });
  edit->Bind(wxEVT_TEXT, [this, id](wxCommandEvent& event) {
    wxCommandEvent change(wxEVT_TEXT, id);
    if (id == app::kTraceLogicPredLevelEdit)
      OnChangeTracelogicPredLevel(change);
    else
      OnChangeTracelogicSuccLevel(change);
    // The event ends here and does not travel on to the parent windows, since the change handler
    // has already been called directly.
    event.Skip(false);
  });
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  // The parent must already have a sizer when this is called, because the edit and its spin button
  // are added to it as one row.
  parent->GetSizer()->Add(sizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  return edit;
}

void CMainFrame::FilterLevelEdit(int id) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
  if (edit == nullptr) return;
  const std::wstring text = edit->GetValue().ToStdWstring();
  const std::wstring digits = app::KeepDigits(text);
  // Text that is already all digits is left alone, so the caret stays where the user is typing.
  // Only a corrected text moves it to the end.
  if (digits == text) return;
  // ChangeValue rather than SetValue, because a text event from here would run the filter again
  // from inside itself.
  edit->ChangeValue(wxString(digits));
  edit->SetInsertionPointEnd();
}

void CMainFrame::OnChangeTracelogicPredLevel(wxCommandEvent& /*event*/) {
  FilterLevelEdit(app::kTraceLogicPredLevelEdit);
}

void CMainFrame::OnChangeTracelogicSuccLevel(wxCommandEvent& /*event*/) {
  FilterLevelEdit(app::kTraceLogicSuccLevelEdit);
}

// The setting is a reference into the application settings, so assigning to it stores the level.
// Without a trace-logic view or the edit, nothing is stored.
void CMainFrame::CommitLevelEdit(int id, uint32_t& setting) {
  view::View* trace = TraceLogicView();
  auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
  if (trace == nullptr || edit == nullptr) return;
  const app::LevelCommit commit = app::CommitTraceLevel(edit->GetValue().ToStdWstring(), setting);
  setting = commit.value;
  // The setting is assigned first, so the text put back is the level now in force. When the commit
  // does not ask for it, the user's text stays as typed.
  if (commit.show_setting) edit->ChangeValue(wxString(app::FormatTraceLevel(setting)));
  trace->Rebuild();
  Refresh();
}

void CMainFrame::OnSpinTracelogicPredLevel(wxCommandEvent& /*event*/) {
  CommitLevelEdit(app::kTraceLogicPredLevelEdit, settings::GetAppSettings().TraceLogicNumberOfPredecessorsLevel);
}

void CMainFrame::OnSpinTracelogicSuccLevel(wxCommandEvent& /*event*/) {
  CommitLevelEdit(app::kTraceLogicSuccLevelEdit, settings::GetAppSettings().TraceLogicNumberOfSuccessorsLevel);
}

void CMainFrame::OnComboTracelogicBoxStyle(wxCommandEvent& event) {
  view::View* trace = TraceLogicView();
  if (trace == nullptr) return;
  // The event carries the position in the combo, which is translated into the style value listed
  // there. If the setter then returns false, the view is not rebuilt.
  const int style = GetRuntimeComboValue(app::kTraceLogicBoxStyleCombo, event.GetInt());
  if (!app::SetTraceLogicBoxStyle(settings::GetAppSettings().TraceLogicBoxStyle, style)) return;
  trace->Rebuild();
  Refresh();
}

void CMainFrame::OnButtonTracelogicZoomIn(wxCommandEvent& /*event*/) {
  view::View* trace = TraceLogicView();
  // The view is tested first, so the zoom setting stays untouched when no trace-logic view is
  // hosted. A false result from the zoom step skips the rebuild.
  if (trace == nullptr || !app::ZoomTraceLogicIn(settings::GetAppSettings().TraceLogicZoom)) return;
  trace->Rebuild();
  Refresh();
}

void CMainFrame::OnButtonTracelogicZoomOut(wxCommandEvent& /*event*/) {
  view::View* trace = TraceLogicView();
  if (trace == nullptr || !app::ZoomTraceLogicOut(settings::GetAppSettings().TraceLogicZoom)) return;
  trace->Rebuild();
  Refresh();
}

void CMainFrame::OnUpdateTraceLogicControls(wxUpdateUIEvent& event) {
  view::View* shown = BottomLeftView(true);
  event.Enable(HasOpenDocument() && shown != nullptr && shown->IsTraceLogicView());
}

// --- Resource Usage Profile panel ---

void CMainFrame::SetUsageChartOption(int32_t option) {
  // The option is kept in the current activity layout, not in the application settings, and
  // changes only while a usage list is hosted at the bottom left.
  if (UsageListView() == nullptr || context_ == nullptr) return;
  if (!app::SetUsageChartOption(context_->GetCurrentActivityLayout(), option)) return;
  // The arrangement puts the lists of the new option into the panes.
  ArrangeActivityPanes();
  Refresh();
}

void CMainFrame::OnButtonResusgprofOptResource(wxCommandEvent& /*event*/) {
  SetUsageChartOption(app::kUsageByResource);
}

void CMainFrame::OnButtonResusgprofOptRole(wxCommandEvent& /*event*/) { SetUsageChartOption(app::kUsageByRole); }

void CMainFrame::UpdateUsageChartOption(wxUpdateUIEvent& event, int32_t option) {
  view::View* shown = BottomLeftView(true);
  // UsageListView ignores visibility, so the comparison holds only when the pane is on screen and
  // its view is one of the usage kinds. The null test keeps two nulls from counting as equal.
  event.Enable(shown != nullptr && shown == UsageListView());
  const bool by_resource = option == app::kUsageByResource;
  const bool hosts_option =
      shown != nullptr && (by_resource ? shown->IsResourceUsageProfileViewByResource() ||
                                             shown->IsRUPStackedHistogramViewByResource()
                                       : shown->IsResourceUsageProfileViewByRole() ||
                                             shown->IsRUPStackedHistogramViewByRole());
  // The pane and the layout must agree. If the layout says by role while a by-resource list is
  // still hosted, neither option is checked.
  event.Check(hosts_option && context_ != nullptr &&
              app::UsageChartOptionIs(context_->GetCurrentActivityLayout(), option));
}

void CMainFrame::OnUpdateButtonResusgprofOptResource(wxUpdateUIEvent& event) {
  UpdateUsageChartOption(event, app::kUsageByResource);
}

void CMainFrame::OnUpdateButtonResusgprofOptRole(wxUpdateUIEvent& event) {
  UpdateUsageChartOption(event, app::kUsageByRole);
}
