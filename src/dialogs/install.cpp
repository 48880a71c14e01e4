#include "dialogs/install.h"

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/resource_strings.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/backstage/options_sheet.h"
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
  CMainFrame::SetBackstagePageFactory(
      [](CMainFrame& frame, int item, wxWindow* parent) { return MakeBackstagePage(frame, item, parent); });
  CMainFrame::SetOptionsSheetRunner([](CMainFrame& frame, int page) {
    const DocumentContext* context = frame.GetContext();
    const document::Document* document = context ? context->GetDocument() : nullptr;
    OptionsSheet sheet(&frame, page, document && (document->IsXER() || document->IsXML()),
                       document ? document->code_page : 0);
    if (uikit::RunModal(sheet) == wxID_OK) frame.AfterOptions(sheet.ResultCodePage());
  });
  app::PrimaveraView::SetFilterPopupFactory([](int32_t field_id, app::PrimaveraView& pane) -> wxWindow* {
    view::View* table = pane.GetView();
    if (!table || !table->GetDocument() || !(table->IsActivityTableView() || table->IsProjectTableView()))
      return nullptr;
    return new AutoFilterPopup(pane, *table, field_id);
  });
}

}  // namespace primavera::dialogs
