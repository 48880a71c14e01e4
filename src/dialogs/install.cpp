/*
 * Connects the main frame and the table panes to the dialogs by registering callbacks, so that the
 * frame can open them by command number. Installing opens nothing: each callback looks up the
 * context, table or report when it runs and so works on what is on screen at that moment. Some
 * runners pass on whether the dialog was confirmed, others give a fixed answer or none.
 * InstallDialogs is the one entry point and has to run before a command needs its dialog. Most of
 * the null checks end a command quietly when there is nothing to edit.
 */
#include "dialogs/install.h"

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/progress_update.h"
#include "app/resource_strings.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/backstage/options_sheet.h"
#include "dialogs/bars/bar_styles_dialog.h"
#include "dialogs/calendar/calendar_dialogs.h"
#include "dialogs/charts/chart_options_dialogs.h"
#include "dialogs/columns/column_dialogs.h"
#include "dialogs/filters/auto_filter_popup.h"
#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/find/find_dialog.h"
#include "dialogs/grouping/grouping_dialogs.h"
#include "dialogs/print/print_settings_dialog.h"
#include "dialogs/progress/progress_update_dialogs.h"
#include "dialogs/reports/dcma14_details_dialog.h"
#include "dialogs/reports/report_wizard_dialog.h"
#include "dialogs/reports/dcma14_limits_dialog.h"
#include "dialogs/timescale/timescale_dialog.h"
#include "dialogs/viewsettings/view_settings_dialogs.h"
#include "model/records.h"
#include "reports/dcma14_grid.h"
#include "reports/report_engine.h"
#include "reports/views/primavera_reports_view.h"
#include "reports/views/table_grid_control.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/layout.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

// The timescale of the chart beside the table on screen.
view::DateRange* TimescaleOfCurrentTable(CMainFrame& frame) {
  DocumentContext* context = frame.GetContext();
  view::View* table = frame.GetCurrentTableView();
  if (!context || !table) return nullptr;
  // Stays null for a table that is none of the four kinds below, and the result is then null as
  // well.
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
  // Three commands share one dialog. The date range is looked up inside the runner, so it belongs
  // to the table shown at the click and not at installation.
  for (int id : {2263, 2275, 2276})
    CMainFrame::SetSettingsDialogRunner(id, [](CMainFrame& frame, int) {
      TimescaleDialog dialog(&frame, TimescaleOfCurrentTable(frame));
      return uikit::RunModal(dialog) == wxID_OK;
    });
  // These commands open the same calendar dialog, and the runner answers false however it was
  // closed.
  for (int id : {1170, 1185, 1186, 1187, 1280, 1199, 1200})
    CMainFrame::SetSettingsDialogRunner(id, [](CMainFrame& frame, int) {
      RunCalendarDialog(&frame, frame.GetContext()->GetDocument());
      return false;
    });
  // Both ends count: 1536 to 1542 are seven commands, and the runner answers true however the
  // dialog ended.
  for (int id = 1536; id <= 1542; ++id)
    CMainFrame::SetSettingsDialogRunner(id, [](CMainFrame& frame, int) {
      RunFinancialPeriodsDialog(&frame, frame.GetContext());
      return true;
    });
  CMainFrame::SetSettingsDialogRunner(1625,
                                      [](CMainFrame& frame, int) { return RunUsageOptions(&frame, frame.GetContext()); });
  CMainFrame::SetSettingsDialogRunner(
      2308, [](CMainFrame& frame, int) { return RunLinearCodesDialog(&frame, frame.GetContext()); });
  // A double click on the stacked histogram: the bucket's values; on its
  // filter list: the histogram's options.
  CMainFrame::SetStackedHistogramDialogRunners(
      [](CMainFrame& frame, const view::StackedBucketSelection& bucket) {
        PeriodValuesDialog dialog(&frame, frame.GetContext(), bucket.date, bucket.values, bucket.cumulative,
                                  bucket.total, bucket.cumulative_total);
        uikit::RunModal(dialog);
      },
      [](CMainFrame& frame) {
        StackedOptionsDialog dialog(&frame, frame.GetContext());
        // Only OK gives true, so closing the options in another way reports no change.
        return uikit::RunModal(dialog) == wxID_OK;
      });
}


// The table the group and sort dialogs edit: the one on screen.
GroupingTable TableOnScreen(const CMainFrame& frame) {
  const view::View* table = frame.GetCurrentTableView();
  // No table gives kNone, and so does a table that is not of activities, projects or WBS, such as
  // the assignment table.
  if (!table) return GroupingTable::kNone;
  if (table->IsActivityTableView()) return GroupingTable::kActivities;
  if (table->IsProjectTableView()) return GroupingTable::kProjects;
  if (table->IsWBSTableView()) return GroupingTable::kWBS;
  return GroupingTable::kNone;
}

// Maps a command number to its dialog and returns that dialog's answer. False also stands for a
// missing context or a number not listed here, so a new command needs its own case.
bool RunCommandDialog(CMainFrame& frame, int command) {
  DocumentContext* context = frame.GetContext();
  // The cases below use the context without asking again, so this check has to stay first.
  if (!context) return false;
  switch (command) {
    // The main table commands share one chooser kind, and the layout passed along says which
    // table's columns are edited. The kinds further down pass no layout.
    case 1118: return RunColumnChooser(&frame, *context, ChooserKind::kMainTable, context->GetCurrentActivityLayout());
    case 1144: return RunColumnChooser(&frame, *context, ChooserKind::kMainTable, context->GetCurrentWBSLayout());
    case 1145: return RunColumnChooser(&frame, *context, ChooserKind::kMainTable, context->GetCurrentProjectLayout());
    case 1147: return RunColumnChooser(&frame, *context, ChooserKind::kMainTable, context->GetCurrentResourceLayout());
    case 1276:
      return RunColumnChooser(&frame, *context, ChooserKind::kMainTable, context->GetCurrentAssignmentLayout());
    case 1290: return RunColumnChooser(&frame, *context, ChooserKind::kExpenses);
    case 1289: return RunColumnChooser(&frame, *context, ChooserKind::kResources);
    case 1119: return RunColumnChooser(&frame, *context, ChooserKind::kPredecessors);
    case 1120: return RunColumnChooser(&frame, *context, ChooserKind::kSuccessors);
    case 1164: return RunColumnChooser(&frame, *context, ChooserKind::kProjectCost);
    case 1576: return RunColumnChooser(&frame, *context, ChooserKind::kUsageResources);
    case 1577: return RunColumnChooser(&frame, *context, ChooserKind::kUsageRoles);
    case 1281: return RunColumnChooser(&frame, *context, ChooserKind::kSpreadsheet);
    // Several commands lead to the same dialog, and the table is worked out from the screen, not
    // from the number.
    case 1528:
    case 2393: return RunGroupAndSortDialog(&frame, context, TableOnScreen(frame));
    case 1573:
    case 2391:
    case 2392: return RunSortDialog(&frame, context, TableOnScreen(frame));
    case 1205:
      RunResourceShiftsDialog(&frame, context->GetDocument(), DialogZoom(context));
      // True is returned whatever was done in the dialog.
      return true;
    case 1440: return RunTraceLogicLegend(&frame, DialogZoom(context));
    case 57606: return RunPrintSettingsDialog(frame);
    case 1578:
    case 1642: {
      // A new activity goes into the selected WBS band; an added one is
      // edited in its own WBS element.
      app::ProgressUpdateSession* session = frame.GetProgressUpdate();
      // The activity is looked up for 1642 only and stays null for 1578, which is how the dialog
      // below tells editing from adding.
      model::ActivityRecord* activity = command == 1642 ? frame.SelectedUpdateActivity() : nullptr;
      // For 1642 the WBS comes from the activity: with no activity selected it is null and the
      // command ends at the next check. For 1578 the selected band is taken instead.
      model::WBSRecord* wbs = command == 1642 ? (activity ? activity->wbs : nullptr) : frame.SelectedUpdateWbs();
      if (!session || !wbs || !context->GetDocument()) return false;
      return RunAddActivityDialog(&frame, *context->GetDocument(), session->Manager(), *wbs, activity);
    }
    case 1580: {
      app::ProgressUpdateSession* session = frame.GetProgressUpdate();
      // The dialog works on the document and the session's manager together, so both must be
      // there.
      if (!session || !context->GetDocument()) return false;
      return RunUpdateSettingsDialog(&frame, *context->GetDocument(), session->Manager());
    }
    case 2089: return RunUpdateLegendDialog(&frame);
    default: return false;
  }
}

}  // namespace

// Registers the callbacks for the whole program. The functions capture nothing and get the frame
// or pane as an argument, so they do not hold on to a window that may be gone later.
void InstallDialogs() {
  // Lets the dialog kit fetch its numbered strings from the program's resources.
  uikit::SetStringSource([](int32_t id) { return app::ResourceString(id); });
  CMainFrame::SetFiltersDialogRunner([](CMainFrame& frame, bool projects) {
    DocumentContext* context = frame.GetContext();
    if (!context) return false;
    // The list follows the table on screen, each time.
    view::View* table = frame.GetCurrentTableView();
    FilterListKind kind = FilterListKind::kNone;
    if (table && table->IsActivityTableView()) kind = FilterListKind::kActivities;
    if (table && table->IsProjectTableView()) kind = FilterListKind::kProjects;
    // The projects flag counts only when the table on screen is neither kind. With an activity
    // table shown, projects = true still opens the activity filters.
    if (kind == FilterListKind::kNone) kind = projects ? FilterListKind::kProjects : FilterListKind::kActivities;
    return RunFiltersDialog(&frame, *context, kind);
  });
  CMainFrame::SetCommandDialogRunner(RunCommandDialog);
  // The Find dialog is modeless, so it is made with new and handed to the frame. It destroys
  // itself when it is closed.
  CMainFrame::SetFindDialogFactory(
      [](CMainFrame& frame) -> wxWindow* { return new FindDialog(frame, ProgramFindSettings()); });
  CMainFrame::SetBackstagePageFactory(
      [](CMainFrame& frame, int item, wxWindow* parent) { return MakeBackstagePage(frame, item, parent); });
  CMainFrame::SetOptionsSheetRunner([](CMainFrame& frame, int page) {
    const DocumentContext* context = frame.GetContext();
    // The sheet opens without a document too: the XER or XML flag is then false and the code page
    // 0.
    const document::Document* document = context ? context->GetDocument() : nullptr;
    OptionsSheet sheet(&frame, page, document && (document->IsXER() || document->IsXML()),
                       document ? document->code_page : 0);
    // The frame hears of the new code page only after OK.
    if (uikit::RunModal(sheet) == wxID_OK) frame.AfterOptions(sheet.ResultCodePage());
  });
  app::PrimaveraView::SetFilterPopupFactory([](int32_t field_id, app::PrimaveraView& pane) -> wxWindow* {
    view::View* table = pane.GetView();
    // Null means no popup: the table must exist, have a document and show activities or projects.
    if (!table || !table->GetDocument() || !(table->IsActivityTableView() || table->IsProjectTableView()))
      return nullptr;
    return new AutoFilterPopup(pane, *table, field_id);
  });
  // Create Report and Edit Report: the wizard for a new report, or for the
  // custom report on screen when the context still holds one of its name.
  CMainFrame::SetReportCommandRunner(2095, [](CMainFrame& frame, int) { RunReportWizard(frame, nullptr); });
  CMainFrame::SetReportCommandRunner(2097, [](CMainFrame& frame, int) {
    DocumentContext* context = frame.GetContext();
    // The report is looked up by name at each command, so no pointer is kept to one that has since
    // been deleted. Without a match nothing opens.
    if (reports::Report* report = context ? context->FindCustomReport(frame.GetCurrentCustomReportName()) : nullptr)
      RunReportWizard(frame, report);
  });
  // The report filters of the activity report table on screen; the frame
  // builds the table again afterwards, whatever the answer.
  CMainFrame::SetReportCommandRunner(2086, [](CMainFrame& frame, int) {
    // Each step may give null, for example when the top pane shows no report view, and the null is
    // carried down to the single check before the dialog.
    const reports::PrimaveraReportsView* shown = frame.GetTopPaneReportView();
    const reports::TableGridControl* grid = shown != nullptr ? shown->GetTableGrid() : nullptr;
    reports::PrimaveraTableChart* table = grid != nullptr ? grid->GetPrimaveraTable() : nullptr;
    if (frame.GetContext() != nullptr && table != nullptr) RunReportsFiltersDialog(&frame, *frame.GetContext(), *table);
  });
  InstallSettingsDialogs();
  // The frame refills the DCMA 14 view after the dialog, confirmed or not.
  CMainFrame::SetReportCommandRunner(2280, [](CMainFrame& frame, int) {
    reports::ReportEngine* engine = frame.GetReportEngine();
    // The limits edited are those of the engine's metrics, so without an engine or its metrics
    // there is nothing to open.
    if (frame.GetContext() != nullptr && engine != nullptr && engine->GetMetrics() != nullptr)
      RunDCMA14Limits(&frame, frame.GetContext(), engine->GetMetrics());
  });
  // The list behind a count of the DCMA 14 table.
  for (int command = reports::kFirstCriterionCommand; command <= reports::kLastCriterionCommand; ++command)
    CMainFrame::SetReportCommandRunner(command, [](CMainFrame& frame, int id) {
      // The runner is given the command number when called, so one function serves the whole range
      // and works out the criterion from the number.
      if (frame.GetContext() != nullptr) RunDCMA14Details(&frame, frame.GetContext(), reports::CriterionOfCommand(id));
    });
}

}  // namespace primavera::dialogs
