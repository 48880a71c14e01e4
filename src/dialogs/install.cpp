#include "dialogs/install.h"

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/resource_strings.h"
#include "dialogs/bars/bar_styles_dialog.h"
#include "dialogs/filters/auto_filter_popup.h"
#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/find/find_dialog.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "views/tables/view.h"

namespace primavera::dialogs {

void InstallDialogs() {
  uikit::SetStringSource([](int32_t id) { return app::ResourceString(id); });
  CMainFrame::SetFiltersDialogRunner([](CMainFrame& frame, bool projects) {
    DocumentContext* context = frame.GetContext();
    if (!context) return false;
    // The list follows the table on screen, each time.
    view::View* table = frame.GetCurrentTableView();
    FilterListKind kind = FilterListKind::kNone;
    if (table && table->IsActivityTableView()) kind = FilterListKind::kActivities;
    if (table && table->IsProjectTableView()) kind = FilterListKind::kProjects;
    if (kind == FilterListKind::kNone) kind = projects ? FilterListKind::kProjects : FilterListKind::kActivities;
    return RunFiltersDialog(&frame, *context, kind);
  });
  CMainFrame::SetFindDialogFactory(
      [](CMainFrame& frame) -> wxWindow* { return new FindDialog(frame, ProgramFindSettings()); });
  app::PrimaveraView::SetFilterPopupFactory([](int32_t field_id, app::PrimaveraView& pane) -> wxWindow* {
    view::View* table = pane.GetView();
    if (!table || !table->GetDocument() || !(table->IsActivityTableView() || table->IsProjectTableView()))
      return nullptr;
    return new AutoFilterPopup(pane, *table, field_id);
  });
  CMainFrame::SetSettingsDialogRunner(
      1431, [](CMainFrame& frame, int) { return RunBarStylesDialog(&frame, frame.GetContext()); });
}

}  // namespace primavera::dialogs
