// The frame's side of the filter dialogs: the runner the dialogs install,
// the Filter commands of the Activities and Projects categories, and what
// follows the dialog's close.

#include <utility>

#include "app/activity_commands.h"
#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "settings/document_context.h"
#include "views/tables/layout_table_view.h"

namespace {

CMainFrame::FiltersDialogRunner& FiltersRunner() {
  static CMainFrame::FiltersDialogRunner runner;
  return runner;
}

}  // namespace

void CMainFrame::SetFiltersDialogRunner(FiltersDialogRunner runner) { FiltersRunner() = std::move(runner); }

void CMainFrame::OnButtonFilters(wxCommandEvent& event) {
  const bool projects = event.GetId() == 2445;
  if (!HasOpenDocument() || !FiltersRunner()) return;
  // Both ends rebuild the table: Cancel leaves the layout as it was, so
  // the rebuild shows the same rows.
  FiltersRunner()(*this, projects);
  primavera::view::View* table = projects ? GetProjectTable() : GetActivityTable();
  if (table != nullptr) {
    if (table->IsLayoutTableView()) static_cast<primavera::view::LayoutTableView*>(table)->DropRowTree();
    table->Rebuild();
  }
  Refresh();
  Update();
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
