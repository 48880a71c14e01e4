// The frame's side of the dialogs it opens by command: the runners the
// dialogs install, the commands of the filter, column, group, sort, shift
// and legend dialogs with their enabling, and what follows each close.

#include <utility>

#include "app/activity_commands.h"
#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "model/document.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "views/details/detail_view.h"
#include "views/tables/layout_table_view.h"

namespace {

CMainFrame::FiltersDialogRunner& FiltersRunner() {
  static CMainFrame::FiltersDialogRunner runner;
  return runner;
}

CMainFrame::CommandDialogRunner& CommandRunner() {
  static CMainFrame::CommandDialogRunner runner;
  return runner;
}

// The table builds its rows again from its layout: grouping, sorting and
// filters as they are now.
void RebuildRows(primavera::view::View* table) {
  if (table == nullptr) return;
  if (table->IsLayoutTableView()) static_cast<primavera::view::LayoutTableView*>(table)->DropRowTree();
  table->Rebuild();
}

void RebuildHosted(const wxWindow* pane) {
  if (primavera::view::View* view = pane != nullptr ? primavera::app::HostedView(pane) : nullptr) view->Rebuild();
}

// Sub-table column commands and the detail section each needs shown.
int32_t DetailSectionOf(int command) {
  switch (command) {
    case 1119:
    case 1120: return 83079;  // "Relationships"
    case 1289: return 50745;  // "Resources"
    case 1290: return 104083;  // "Expenses "
    default: return 0;
  }
}

}  // namespace

void CMainFrame::SetFiltersDialogRunner(FiltersDialogRunner runner) { FiltersRunner() = std::move(runner); }

void CMainFrame::OnButtonFilters(wxCommandEvent& event) {
  const bool projects = event.GetId() == 2445;
  if (!HasOpenDocument() || !FiltersRunner()) return;
  // Both ends rebuild the table: a filter deleted or edited before Cancel
  // may have changed the rows the layout's selection lets through.
  const bool changed = FiltersRunner()(*this, projects);
  primavera::view::View* table = projects ? GetProjectTable() : GetActivityTable();
  RebuildRows(table);
  if (changed) ShowFirstRowOf(table);
  Refresh();
  Update();
}

void CMainFrame::RebuildRowsAfterFilterDeleted(int layout_kind) {
  // The tree keeps the rows the deleted filter let through until it is
  // built again; a category switch would show them as they are.
  if (layout_kind == DocumentContext::ActivityLayouts) RebuildRows(GetActivityTable());
  if (layout_kind == DocumentContext::ProjectLayouts) RebuildRows(GetProjectTable());
  Refresh();
}

void CMainFrame::OnUpdateButtonFilters(wxUpdateUIEvent& event) {
  const bool projects = event.GetId() == 2445;
  const int category = projects ? primavera::app::kProjectsCategory : primavera::app::kActivitiesCategory;
  primavera::view::Layout* layout = nullptr;
  if (context_ != nullptr) layout = projects ? context_->GetCurrentProjectLayout() : context_->GetCurrentActivityLayout();
  const primavera::app::CommandState state =
      primavera::app::FilterButtonState(HasOpenDocument(), GetCurrentCategory() == category, layout);
  event.Enable(state.enabled && static_cast<bool>(FiltersRunner()));
  event.Check(state.checked);
}

// --- Column choosers, group, sort, shifts and the trace-logic legend ---

void CMainFrame::SetCommandDialogRunner(CommandDialogRunner runner) { CommandRunner() = std::move(runner); }

bool CMainFrame::RunDialogCommand(int command) { return CommandRunner() && CommandRunner()(*this, command); }

bool CMainFrame::HasCommandDialogs() const { return static_cast<bool>(CommandRunner()); }

void CMainFrame::OnFilePrintSettings(wxCommandEvent& /*event*/) {
  if (HasOpenDocument() && GetPrintPageSetup() != nullptr && CommandRunner()) CommandRunner()(*this, 57606);
}

void CMainFrame::OnUpdateFilePrintSettings(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && GetPrintPageSetup() != nullptr && HasCommandDialogs());
}

void CMainFrame::OnButtonColumns(wxCommandEvent& event) {
  const int command = event.GetId();
  if (!HasOpenDocument() || !CommandRunner()) return;
  if (!CommandRunner()(*this, command)) return;
  switch (command) {
    case 1119:
    case 1120:
    case 1289:
    case 1290: RebuildHosted(GetDetailSubPane()); break;
    case 1576:
    case 1577:
      if (primavera::view::View* usage = UsageListView()) usage->Rebuild();
      break;
    case 1281: RebuildHosted(panes_[1]); break;
    case 1164: RebuildRows(GetProjectCostTable()); break;
    // The main tables: the new columns, with no cell focused.
    default: RebuildRows(GetCurrentTableView()); break;
  }
  Refresh();
  Update();
}

void CMainFrame::OnUpdateButtonColumns(wxUpdateUIEvent& event) {
  const int command = event.GetId();
  bool enabled = HasOpenDocument() && HasCommandDialogs();
  primavera::view::Layout* activities = enabled ? context_->GetCurrentActivityLayout() : nullptr;
  primavera::view::View* shown = enabled ? BottomLeftView(true) : nullptr;
  switch (command) {
    case 1118: enabled = activities != nullptr; break;
    case 1144: enabled = enabled && context_->GetCurrentWBSLayout() != nullptr; break;
    case 1145: enabled = enabled && context_->GetCurrentProjectLayout() != nullptr; break;
    case 1147: enabled = enabled && context_->GetCurrentResourceLayout() != nullptr; break;
    case 1276: enabled = enabled && context_->GetCurrentAssignmentLayout() != nullptr; break;
    case 1164: enabled = enabled && context_->GetCurrentProjectCostLayout() != nullptr; break;
    case 1281:
      enabled = enabled && context_->GetCurrentAssignmentLayout() != nullptr && !context_->GetDocument()->IsXLS();
      break;
    case 1576:
    case 1577: {
      const primavera::view::HistogramSettings* histogram =
          activities != nullptr ? activities->GetHistogramSettings() : nullptr;
      enabled = histogram != nullptr && histogram->histogram_mode == 1 && shown != nullptr &&
                (command == 1576 ? shown->IsResourceUsageProfileViewByResource()
                                 : shown->IsResourceUsageProfileViewByRole());
      break;
    }
    default: {
      const auto* detail = dynamic_cast<const primavera::view::DetailView*>(shown);
      enabled = activities != nullptr && detail != nullptr && shown->IsActivityDetailView() &&
                detail->GetCurrentSection() == primavera::GetText(DetailSectionOf(command));
      break;
    }
  }
  event.Enable(enabled);
}

void CMainFrame::OnButtonGroupDialog(wxCommandEvent& event) {
  if (!HasOpenDocument() || !CommandRunner()) return;
  const bool projects = event.GetId() != 1528;
  if (CommandRunner()(*this, projects ? 2393 : 1528)) {
    RebuildRows(GetCurrentTableView());
    // The dialog's grouping is List without levels, else Customize.
    if (projects) ResetProjectGroupCheck();
  }
  Refresh();
  Update();
}

void CMainFrame::OnButtonSortDialog(wxCommandEvent& event) {
  if (!HasOpenDocument() || !CommandRunner()) return;
  // The rows of the table are sorted again by the new keys.
  if (CommandRunner()(*this, event.GetId())) RebuildRows(GetCurrentTableView());
  Refresh();
  Update();
}

void CMainFrame::OnUpdateButtonSortDialog(wxUpdateUIEvent& event) {
  primavera::view::Layout* layout = HasOpenDocument() ? context_->GetCurrentProjectLayout() : nullptr;
  const primavera::view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
  event.Enable(InProjectsWithDocument() && grouping != nullptr && HasCommandDialogs());
  event.Check(grouping != nullptr && !grouping->sort_bys.empty());
}

void CMainFrame::OnButtonResourceShifts(wxCommandEvent& event) {
  if (context_ != nullptr && CommandRunner()) CommandRunner()(*this, event.GetId());
}

void CMainFrame::OnUpdateButtonResourceShifts(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && HasCommandDialogs());
}

void CMainFrame::OnButtonTraceLogicLegend(wxCommandEvent& event) {
  primavera::view::View* trace = TraceLogicView();
  if (trace == nullptr || !CommandRunner()) return;
  if (!CommandRunner()(*this, event.GetId())) return;
  FillTraceLogicBoxStyleCombo();
  trace->Rebuild();
  Refresh();
  Update();
}

void CMainFrame::OnUpdateButtonTraceLogicLegend(wxUpdateUIEvent& event) {
  primavera::view::View* shown = BottomLeftView(true);
  event.Enable(HasOpenDocument() && HasCommandDialogs() && shown != nullptr && shown->IsTraceLogicView());
}
