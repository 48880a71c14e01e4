// The frame's side of the view-settings dialogs: the Bars, Customize
// Timescale, Calendar, Financial Periods, usage-option and Customize Codes
// commands run the dialog the dialogs layer installed under the command's
// id, and the frame shows what OK changed. A command without a dialog stays
// disabled.

#include <map>
#include <optional>
#include <utility>

#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "model/document.h"
#include "settings/document_context.h"

namespace {

std::map<int, CMainFrame::SettingsDialogRunner>& Runners() {
  static std::map<int, CMainFrame::SettingsDialogRunner> runners;
  return runners;
}

bool IsCalendarCommand(int id) {
  return id == 1170 || id == 1185 || id == 1186 || id == 1187 || id == 1280 || id == 1199 || id == 1200;
}
bool IsPeriodsCommand(int id) { return id >= 1536 && id <= 1542; }

}  // namespace

void CMainFrame::SetSettingsDialogRunner(int command, SettingsDialogRunner runner) {
  if (runner)
    Runners()[command] = std::move(runner);
  else
    Runners().erase(command);
}

bool CMainFrame::SettingsDialogEnabled(int id) const {
  if (Runners().count(id) == 0 || !HasOpenDocument()) return false;
  const primavera::document::Document* document = context_->GetDocument();
  if (id == 1431) return TopRightHostsView() && context_->GetCurrentActivityLayout() != nullptr;
  if (id == 2263) return GetCurrentCategory() == primavera::app::kActivitiesCategory;
  if (id == 2275) return GetCurrentCategory() == primavera::app::kWBSCategory;
  if (id == 2276) return GetCurrentCategory() == primavera::app::kProjectsCategory;
  if (IsCalendarCommand(id) || IsPeriodsCommand(id)) return document->IsXER() || document->IsXML();
  // The options of the usage chart on screen.
  if (id == 1625) return context_->GetCurrentActivityLayout() != nullptr && UsageChartShown();
  // The codes belong to the schedule's linear fields; without a current
  // linear layout the dialog lists none.
  if (id == 2308) return document->linear_scheduling;
  return true;
}

void CMainFrame::OnSettingsDialog(wxCommandEvent& event) {
  const int id = event.GetId();
  if (!SettingsDialogEnabled(id)) return;
  // A new timescale keeps the dates on screen, as the timescale box does.
  const bool timescale = id == 2263 || id == 2275 || id == 2276;
  const std::optional<ChartDateOnScreen> kept = timescale ? FindChartDateOnScreen(GetCurrentLayout()) : std::nullopt;
  const bool ok = Runners()[id](*this, id);
  if (!ok) return;
  // What OK changed is drawn from the layout: the panes that show it are
  // laid out or painted again.
  if (id == 2263 || id == 1625) ArrangeActivityPanes();
  if (id == 2275) ArrangeWBSPanes();
  if (id == 2276) ArrangeProjectPanes();
  if (kept) ShowChartDateAgain(*kept);
  Refresh();
  Update();
}

void CMainFrame::OnUpdateSettingsDialog(wxUpdateUIEvent& event) { event.Enable(SettingsDialogEnabled(event.GetId())); }
