#include "dialogs/install.h"

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/resource_strings.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/backstage/options_sheet.h"
#include "dialogs/bars/bar_styles_dialog.h"
#include "dialogs/calendar/calendar_dialogs.h"
#include "dialogs/charts/chart_options_dialogs.h"
#include "dialogs/filters/auto_filter_popup.h"
#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/find/find_dialog.h"
#include "dialogs/timescale/timescale_dialog.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/layout.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

// The timescale of the chart beside the table on screen.
view::DateRange* TimescaleOfCurrentTable(CMainFrame& frame) {
  DocumentContext* context = frame.GetContext();
  view::View* table = frame.GetCurrentTableView();
  if (!context || !table) return nullptr;
  view::Layout* layout = nullptr;
  if (table->IsActivityTableView()) layout = context->GetCurrentActivityLayout();
  if (table->IsWBSTableView()) layout = context->GetCurrentWBSLayout();
  if (table->IsProjectTableView()) layout = context->GetCurrentProjectLayout();
  if (table->IsAssignmentTableView()) layout = context->GetCurrentAssignmentLayout();
  return layout ? layout->GetDateRange() : nullptr;
}

void InstallSettingsDialogs() {
  CMainFrame::SetSettingsDialogRunner(
      1431, [](CMainFrame& frame, int) { return RunBarStylesDialog(&frame, frame.GetContext()); });
  for (int id : {2263, 2275, 2276})
    CMainFrame::SetSettingsDialogRunner(id, [](CMainFrame& frame, int) {
      TimescaleDialog dialog(&frame, TimescaleOfCurrentTable(frame));
      return uikit::RunModal(dialog) == wxID_OK;
    });
  for (int id : {1170, 1185, 1186, 1187, 1280, 1199, 1200})
    CMainFrame::SetSettingsDialogRunner(id, [](CMainFrame& frame, int) {
      RunCalendarDialog(&frame, frame.GetContext()->GetDocument());
      return false;
    });
  for (int id = 1536; id <= 1542; ++id)
    CMainFrame::SetSettingsDialogRunner(id, [](CMainFrame& frame, int) {
      RunFinancialPeriodsDialog(&frame, frame.GetContext());
      return true;
    });
  CMainFrame::SetSettingsDialogRunner(1625,
                                      [](CMainFrame& frame, int) { return RunUsageOptions(&frame, frame.GetContext()); });
  CMainFrame::SetSettingsDialogRunner(
      2308, [](CMainFrame& frame, int) { return RunLinearCodesDialog(&frame, frame.GetContext()); });
}

}  // namespace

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
  InstallSettingsDialogs();
}

}  // namespace primavera::dialogs
