// The main frame's report engine and its Reports category. The engine: one
// per opened XER or P6 XML schedule, none for a spreadsheet export, built
// after the first paint of the new schedule (a queued call runs once the
// window has drawn) so that the open shows the schedule without waiting for
// the counts. The category: the fixed report views in the top-left pane,
// one shown at a time, and the commands of the category's ribbon page.

#include <wx/filename.h>
#include <wx/ribbon/bar.h>

#include <map>

#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/resource_strings.h"
#include "model/document.h"
#include "reports/report_engine.h"
#include "reports/views/fixed_report_family.h"
#include "reports/views/fixed_report_views.h"
#include "reports/views/table_grid_control.h"
#include "settings/document_context.h"
#include "views/reports/report_print.h"

using namespace primavera;

namespace {

// The fixed report commands and the type each shows.
struct FixedReportCommand {
  int id;
  reports::FixedReportType type;
};
constexpr FixedReportCommand kFixedReportCommands[] = {
    {2018, reports::report_dcma14},
    {2030, reports::report_general_counts},
    {2019, reports::report_open_relationship_counts},
    {2020, reports::report_constraint_type_counts},
    {2064, reports::report_activity_status},
    {2065, reports::report_activity_steps},
    {2094, reports::report_activity_units},
    {2066, reports::report_wbs_costs},
    {2462, reports::report_wbs_duration},
    {2463, reports::report_wbs_units},
    {2464, reports::report_project_costs},
    {2465, reports::report_project_duration},
    {2466, reports::report_project_units},
};

// Returns -1 for an id outside the table, which OnFixedReportCommand takes as "not mine". For
// example, 2066 gives report_wbs_costs, while 2507 gives -1 because it is a hierarchy choice.
int TypeOfCommand(int id) {
  for (const FixedReportCommand& command : kFixedReportCommands)
    if (command.id == id) return command.type;
  return -1;
}

// The drop-downs of the Reports panel and their items.
struct ReportMenu {
  // Doubles as the key under which SetRuntimeMenu stores the items.
  int button;
  std::initializer_list<int> items;
};
// The first four rows hold the ids of kFixedReportCommands, so a new fixed report needs an entry
// in both tables. The last row holds hierarchy choices, which HierarchyOfCommand translates
// instead.
const ReportMenu kReportMenus[] = {
    {2063, {2018, 2030, 2019, 2020}},
    {2503, {2064, 2065, 2094}},
    {2504, {2066, 2462, 2463}},
    {2505, {2464, 2465, 2466}},
    {2085, {2507, 2509, 2511}},
};

// Item 2507 has no case of its own and reaches hierarchy_none through the default, as would an
// unknown id.
int32_t HierarchyOfCommand(int id) {
  switch (id) {
    case 2509: return reports::hierarchy_wbs;
    case 2511: return reports::hierarchy_resource;
    default: return reports::hierarchy_none;
  }
}

constexpr int kFiltersCommand = 2086, kCreateCommand = 2095, kEditCommand = 2097, kLimitsCommand = 2280,
              kCustomItemsCommand = 2122;

// Runners are keyed by command id and live for the whole process, not per frame; the frame is
// handed to each runner as an argument when it is called.
std::map<int, CMainFrame::ReportCommandRunner>& ReportRunners() {
  static std::map<int, CMainFrame::ReportCommandRunner> runners;
  return runners;
}

// Hooks may be left empty, so the code here tests each one before calling it.
CMainFrame::CustomReportHooks& CustomHooks() {
  static CMainFrame::CustomReportHooks hooks;
  return hooks;
}

// The count comes first because operator[] would insert an empty runner for an unknown id. A
// runner that was registered empty also counts as absent.
bool HasRunner(int command) { return ReportRunners().count(command) > 0 && ReportRunners()[command]; }

// The first report of the list with exactly this name.
reports::Report* FindReport(const settings::ReportList& list, const wchar_t* name) {
  for (const auto& report : list)
    if (report != nullptr && report->GetName() == name) return report.get();
  return nullptr;
}

// Does no range check: a negative type would turn into a huge index. Types that come from outside
// go through IsSlot first.
size_t SlotOf(int32_t type) { return static_cast<size_t>(type); }
// Accepts 0 to 16, so the -1 of an unknown command is rejected and GetFixedReportView answers null
// for it.
bool IsSlot(int32_t type) { return type >= 0 && type < 17; }

}  // namespace

// --- The engine ---

void CMainFrame::ScheduleReportEngine() {
  // Only marks the engine as due and queues the build. A spreadsheet or a missing document clears
  // the mark, so a call still queued from an earlier open builds nothing.
  const primavera::document::Document* document = context_ ? context_->GetDocument() : nullptr;
  report_engine_due_ = document != nullptr && !document->IsXLS();
  if (!report_engine_due_) return;
  // Queued behind the paint of the new panes; a later open supersedes it
  // through the flag, and GetReportEngine builds at once when asked sooner.
  CallAfter([this] {
    GetReportEngine();
    // Must follow GetReportEngine: while the engine is still marked due, this refresh returns at
    // once.
    RefreshWBSReportViews();
  });
}

// Builds at most once for each time the engine is marked due, on whichever request comes first,
// and otherwise returns the engine at hand. The result can be null, so callers have to test it.
primavera::reports::ReportEngine* CMainFrame::GetReportEngine() {
  if (report_engine_due_ && context_ && context_->GetDocument() != nullptr) {
    // Cleared before Build, so a request made while the build is running does not start a second
    // one.
    report_engine_due_ = false;
    report_engine_ = std::make_unique<primavera::reports::ReportEngine>();
    report_engine_->Build(*context_->GetDocument(), context_->FindDCMA14Report());
  }
  return report_engine_.get();
}

// An engine that is still due needs no recount, since its build will read the document as it then
// stands. The WBS views collect their recounted tables first; RefreshReportViews then redraws the
// report on screen and marks the others stale.
void CMainFrame::RecountReportsAfterBaselineChange() {
  if (report_engine_) report_engine_->RecountAfterBaselineChange();
  RefreshWBSReportViews();
  RefreshReportViews();
}

// --- The fixed report views ---

void CMainFrame::SetCustomReportHooks(CustomReportHooks hooks) { CustomHooks() = std::move(hooks); }

void CMainFrame::SetReportCommandRunner(int command, ReportCommandRunner runner) {
  // A second registration for the same command replaces the first.
  ReportRunners()[command] = std::move(runner);
}

// Needs panes_[0] to exist already, as its size event is bound here. The menus are fixed, so they
// are filled this once and not after each open.
void CMainFrame::SetUpReportsCategory() {
  for (const ReportMenu& menu : kReportMenus) {
    app::MenuEntries entries;
    // The caption is the string resource with the same id as the command.
    for (int id : menu.items) entries.push_back({id, app::ResourceString(id), -1, true});
    SetRuntimeMenu(menu.button, std::move(entries));
  }
  panes_[0]->Bind(wxEVT_SIZE, &CMainFrame::OnReportPaneSize, this);
  SetUpCustomReportViews();
  // No schedule yet: no reports.
  ShowReportsCategory(false);
}

reports::PrimaveraReportsView* CMainFrame::GetFixedReportView(int32_t type) const {
  return IsSlot(type) ? fixed_report_views_[SlotOf(type)] : nullptr;
}

// Returns null while a custom report is shown, even though top_pane_report_ may then be set.
// Commands meant for fixed reports rely on this to stay off custom ones.
reports::PrimaveraReportsView* CMainFrame::GetTopPaneReportView() const {
  return custom_report_shown_ ? nullptr : top_pane_report_;
}

void CMainFrame::CreateFixedReportViews() {
  if (panes_[0] == nullptr) return;
  // Clears earlier views first, so calling this again does not leave a second set of windows in
  // the pane.
  DeleteFixedReportViews();
  reports::ReportViewHost host;
  // The engine and context are fetched through the frame at each call instead of being stored, so
  // a view sees the current ones after another schedule is opened. The first such request can
  // trigger the engine's build.
  host.engine = [this] { return GetReportEngine(); };
  host.context = [this] { return context_.get(); };
  host.strings = [](int32_t id) { return app::ResourceString(id); };
  host.bitmaps = &app::PaneBitmaps();
  for (const reports::FixedReport& fixed : reports::FixedReports()) {
    reports::PrimaveraReportsView* view = reports::MakeFixedReportView(fixed.type);
    if (view == nullptr) continue;
    view->SetReport(context_ != nullptr ? FindReport(context_->default_reports, fixed.key) : nullptr);
    if (!view->Create(panes_[0], host)) {
      // Not yet a window of the pane, so it is deleted directly; views that were created are
      // removed with Destroy instead.
      delete view;
      continue;
    }
    fixed_report_views_[SlotOf(fixed.type)] = view;
    // New views start stale, so their content is first computed when ShowFixedReport brings them
    // up.
    report_view_stale_[SlotOf(fixed.type)] = true;
  }
}

void CMainFrame::DeleteFixedReportViews() {
  // Drops the pointer before the view it names is destroyed. When a custom report is shown the
  // pointer is not to one of these views and stays.
  if (top_pane_report_ != nullptr && !custom_report_shown_) top_pane_report_ = nullptr;
  for (auto& view : fixed_report_views_) {
    if (view != nullptr) view->Destroy();
    view = nullptr;
  }
}

// Keeps the windows and only points them at the reports of the new context, matched by key. A key
// without a report gives null.
void CMainFrame::RebindFixedReportViews() {
  for (const reports::FixedReport& fixed : reports::FixedReports())
    if (reports::PrimaveraReportsView* view = GetFixedReportView(fixed.type))
      view->SetReport(context_ != nullptr ? FindReport(context_->default_reports, fixed.key) : nullptr);
}

void CMainFrame::ForgetReportContent() {
  for (reports::PrimaveraReportsView* view : fixed_report_views_)
    if (view != nullptr) view->ClearContent();
  ForgetCustomReportContent();
}

// Runs after each open. The first schedule creates the views and later ones rebind them; a
// spreadsheet or no document resets that, so the next schedule creates them afresh. All views are
// marked stale because their content belongs to the earlier schedule.
void CMainFrame::BindReportViewsAfterOpen() {
  const bool schedule = HasOpenDocument() && !context_->GetDocument()->IsXLS();
  ShowReportsCategory(schedule);
  if (!schedule) {
    // The reports they pointed at went with the old context.
    for (reports::PrimaveraReportsView* view : fixed_report_views_)
      if (view != nullptr) view->SetReport(nullptr);
    report_views_for_schedule_ = false;
    return;
  }
  const bool create = !report_views_for_schedule_;
  if (create)
    CreateFixedReportViews();
  else
    RebindFixedReportViews();
  report_views_for_schedule_ = true;
  report_view_stale_.fill(true);
  // Tells the custom report side whether the views were created or only rebound.
  if (CustomHooks().bind) CustomHooks().bind(*this, create);
}

// Recomputes only the fixed report on screen. The others are marked stale and pay for their
// refresh when ShowFixedReport next shows them.
void CMainFrame::RefreshReportViews() {
  report_view_stale_.fill(true);
  if (reports::PrimaveraReportsView* shown = GetTopPaneReportView()) {
    report_view_stale_[SlotOf(shown->GetReportType())] = false;
    shown->RefreshContent();
    shown->Refresh();
  }
  if (CustomHooks().refresh) CustomHooks().refresh(*this);
}

void CMainFrame::RefreshWBSReportViews() {
  // Building the engine here would undo its wait for the first paint.
  reports::ReportEngine* engine = report_engine_due_ ? nullptr : report_engine_.get();
  if (engine == nullptr) return;
  // Redraws the view at once if it is on screen and otherwise leaves it to ShowFixedReport through
  // the stale mark.
  const auto refresh = [this](reports::PrimaveraReportsView* view) {
    if (view == GetTopPaneReportView()) {
      view->RefreshContent();
      view->Refresh();
    } else {
      report_view_stale_[SlotOf(view->GetReportType())] = true;
    }
  };
  auto* units = dynamic_cast<reports::CWBSUnitsView*>(GetFixedReportView(reports::report_wbs_units));
  // Both the view and its table may be missing, in which case that report is skipped and the other
  // one is still updated.
  if (units != nullptr && engine->GetWBSUnitsTable() != nullptr) {
    units->CollectWbsUnits(engine->GetWBSUnitsTable());
    refresh(units);
  }
  auto* durations = dynamic_cast<reports::CWBSDurationView*>(GetFixedReportView(reports::report_wbs_duration));
  if (durations != nullptr && engine->GetWBSDurationTable() != nullptr) {
    durations->CollectWbsDurations(engine->GetWBSDurationTable());
    refresh(durations);
  }
}

void CMainFrame::ShowReportsCategory(bool show) {
  const int page = PageOfCategory(app::kReportsCategory);
  if (page < 0 || ribbon_ == nullptr) return;
  // Moves to Activities before the page is hidden, so the ribbon is not left with a hidden page
  // active and the panes stop showing reports.
  if (!show && CategoryOfPage(ribbon_->GetActivePage()) == app::kReportsCategory) {
    ShowContextForCategory(app::kActivitiesCategory);
    ribbon_->SetActivePage(static_cast<size_t>(PageOfCategory(app::kActivitiesCategory)));
    recorded_category_ = app::kActivitiesCategory;
  }
  // An unchanged tab row is not laid out again.
  if (ribbon_->IsPageShown(static_cast<size_t>(page)) == show) return;
  ribbon_->ShowPage(static_cast<size_t>(page), show);
  ribbon_->Realize();
  ribbon_->Refresh();
}

void CMainFrame::HideReportViews() {
  for (reports::PrimaveraReportsView* view : fixed_report_views_)
    if (view != nullptr && view->IsShown()) view->Hide();
  if (CustomHooks().hide_all) CustomHooks().hide_all(*this);
  // Forgotten here, so callers that show another report must set the pointer after this call, as
  // PutReportViewOnScreen does.
  top_pane_report_ = nullptr;
  // The pane's own bars come back for the tables.
  if (panes_[0] != nullptr && !panes_[0]->IsScrollbarAlwaysShown(wxVERTICAL)) panes_[0]->AlwaysShowScrollbars(true, true);
}

// The scroll bars go before the client size is read, so the report gets the width and height they
// occupied.
void CMainFrame::PlaceReportView(wxWindow* view) {
  app::HostView(panes_[0], nullptr);
  // The report covers the pane: its scroll bars would stand beside it.
  panes_[0]->AlwaysShowScrollbars(false, false);
  panes_[0]->SetScrollbar(wxHORIZONTAL, 0, 0, 0);
  panes_[0]->SetScrollbar(wxVERTICAL, 0, 0, 0);
  view->SetSize(wxRect(wxPoint(0, 0), panes_[0]->GetClientSize()));
  view->Show();
  view->Refresh();
}

void CMainFrame::OnReportPaneSize(wxSizeEvent& event) {
  // Lets the pane's other size handlers run as well.
  event.Skip();
  if (top_pane_report_ != nullptr && top_pane_report_->IsShown())
    top_pane_report_->SetSize(wxRect(wxPoint(0, 0), panes_[0]->GetClientSize()));
}

// Returns true only if the report is on screen. A missing context for the five types below returns
// before anything changes, while a missing view also hides the reports now shown.
bool CMainFrame::ShowFixedReport(int32_t type) {
  const bool needs_context = type == reports::report_dcma14 || type == reports::report_general_counts ||
                             type == reports::report_open_relationship_counts ||
                             type == reports::report_constraint_type_counts || type == reports::report_activity_status;
  if (needs_context && context_ == nullptr) return false;
  reports::PrimaveraReportsView* view = GetFixedReportView(type);
  // This test also stops an out-of-range type, for which the view is null, from being used as an
  // index into report_view_stale_.
  if (panes_[0] == nullptr || view == nullptr) {
    HideReportViews();
    return false;
  }
  if (report_view_stale_[SlotOf(type)]) {
    report_view_stale_[SlotOf(type)] = false;
    view->RefreshContent();
  }
  PutReportViewOnScreen(view);
  custom_report_shown_ = false;
  // Kept while a custom report is shown, so ShowCurrentReport can fall back to the last fixed
  // report.
  current_report_type_ = type;
  return true;
}

void CMainFrame::PutReportViewOnScreen(reports::PrimaveraReportsView* view) {
  // Has to come first because it resets top_pane_report_, which is set again below.
  HideReportViews();
  // The splitters are collapsed until only the top-left pane remains. A count other than 2 means
  // that part is already collapsed and is left alone.
  if (bottom_->GetColumnCount() == 2) bottom_->HideColumn();
  top_pane_report_ = view;
  if (top_->GetColumnCount() == 2) top_->HideColumn();
  if (outer_->GetRowCount() == 2) outer_->HideRow();
  PlaceReportView(view);
}

void CMainFrame::SetCustomReportShown(const std::wstring& name) {
  custom_report_shown_ = true;
  current_custom_report_name_ = name;
}

// Tries the custom report first if one was shown last. If its hook is absent or returns false, the
// last fixed report takes its place.
void CMainFrame::ShowCurrentReport() {
  if (custom_report_shown_ && CustomHooks().show && CustomHooks().show(*this, current_custom_report_name_, false))
    return;
  if (!ShowFixedReport(current_report_type_)) {
    // Nothing to show: the pane stays blank rather than showing a table.
    HideReportViews();
    app::HostView(panes_[0], nullptr);
    if (top_->GetColumnCount() == 2) top_->HideColumn();
    if (outer_->GetRowCount() == 2) outer_->HideRow();
  }
  FocusShownReport();
}

void CMainFrame::FocusShownReport() {
  // Focus moves only when the frame itself is visible.
  if (top_pane_report_ != nullptr && IsShown()) top_pane_report_->SetFocus();
}

void CMainFrame::AnimateReportCharts() {
  if (reports::PrimaveraReportsView* shown = GetTopPaneReportView()) shown->AnimateChart();
}

// --- Printing ---

reports::PrimaveraReportsView* CMainFrame::PrintedReportView() const {
  if (GetPrintedCategory() != app::kReportsCategory) return nullptr;
  // A custom report on screen prints as the fixed ones do.
  return top_pane_report_ != nullptr && top_pane_report_->IsShown() ? top_pane_report_ : nullptr;
}

// Returns null when no report is on screen in the printed category. The job keeps plain pointers
// to the view and to the report's page setup, so both must outlive it.
std::unique_ptr<view::PrintPages> CMainFrame::MakeReportPrintJob() {
  reports::PrimaveraReportsView* shown = PrintedReportView();
  if (shown == nullptr) return nullptr;
  reports::Report* report = shown->GetReport();
  // The page's fields: the open file, page 1 of 1, dates, the first
  // project's fields and the report's name.
  view::PrintArrangement fields;
  fields.document = context_ != nullptr ? context_->GetDocument() : nullptr;
  // Only the file's name goes on the page, without its folder: a path ending in jobs/plan.xer
  // gives plan.xer.
  fields.document_title = wxFileName(wxString(open_path_)).GetFullName().ToStdWstring();
  fields.layout_name = reports::ReportKindName(shown->GetReportKind());
  fields.strings = [](int32_t id) { return app::ResourceString(id); };
  // Shared so that the field callback below, which is stored in the job, keeps it alive after this
  // method returns.
  auto field_job = std::make_shared<view::PrintJob>(std::move(fields));
  return std::make_unique<view::ReportPrintJob>(
      report != nullptr ? report->page_setup.get() : nullptr,
      [shown](view::ViewCanvas& canvas, const FloatRect& body) { shown->PrintReport(canvas, body); },
      [field_job](int32_t code) { return field_job->GetPredefinedFieldText(code, 1); },
      CustomReportPrintMessages());
}

// --- Commands ---

void CMainFrame::OnFixedReportCommand(wxCommandEvent& event) {
  const int type = TypeOfCommand(event.GetId());
  if (type < 0) return;
  ShowFixedReport(type);
  FocusShownReport();
  // The animation starts after the report is in place, since AnimateReportCharts acts on the view
  // in the top pane.
  AnimateReportCharts();
}

void CMainFrame::OnUpdateFixedReportCommand(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument());
  // The type alone is not enough: it keeps its last value while a custom report is shown, and the
  // item would then stay checked.
  event.Check(GetTopPaneReportView() != nullptr && current_report_type_ == TypeOfCommand(event.GetId()));
}

void CMainFrame::OnUpdateReportsDropDown(wxUpdateUIEvent& event) { event.Enable(HasOpenDocument()); }

bool CMainFrame::ReportTableCommandApplies(std::initializer_list<int32_t> types) const {
  const reports::PrimaveraReportsView* shown = GetTopPaneReportView();
  if (shown == nullptr) return false;
  for (int32_t type : types)
    if (shown->GetReportType() == type) return true;
  return false;
}

// Any missing link, from view to grid to table, gives null, so update handlers need a single test.
reports::PrimaveraTableChart* CMainFrame::TopPaneReportTable() const {
  const reports::PrimaveraReportsView* shown = GetTopPaneReportView();
  const reports::TableGridControl* grid = shown != nullptr ? shown->GetTableGrid() : nullptr;
  return grid != nullptr ? grid->GetPrimaveraTable() : nullptr;
}

// The order matters: the table takes the new hierarchy, the engine recomputes its rows from it,
// and the grid is then rebuilt from the result. Without a table or an engine nothing changes.
void CMainFrame::SetReportTableHierarchy(int32_t hierarchy) {
  reports::PrimaveraReportsView* shown = GetTopPaneReportView();
  reports::TableGridControl* grid = shown != nullptr ? shown->GetTableGrid() : nullptr;
  reports::PrimaveraTableChart* table = grid != nullptr ? grid->GetPrimaveraTable() : nullptr;
  reports::ReportEngine* engine = GetReportEngine();
  if (table == nullptr || engine == nullptr) return;
  table->SetHierarchy(hierarchy);
  engine->RebuildPrimaveraTable(table);
  grid->Rebuild();
}

void CMainFrame::OnUpdateReportHierarchy(wxUpdateUIEvent& event) {
  event.Enable(ReportTableCommandApplies(
      {reports::report_activity_status, reports::report_activity_steps, reports::report_activity_units}));
}

void CMainFrame::OnReportHierarchyItem(wxCommandEvent& event) { SetReportTableHierarchy(HierarchyOfCommand(event.GetId())); }

void CMainFrame::OnUpdateReportHierarchyItem(wxUpdateUIEvent& event) {
  const reports::PrimaveraTableChart* table = TopPaneReportTable();
  event.Check(table != nullptr && table->GetHierarchy() == HierarchyOfCommand(event.GetId()));
}

void CMainFrame::OnReportGrandTotals(wxCommandEvent& /*event*/) {
  const reports::PrimaveraTableChart* table = TopPaneReportTable();
  if (table == nullptr) return;
  // Works as a toggle: from hierarchy_project it goes to hierarchy_none, and from any other
  // setting to hierarchy_project.
  SetReportTableHierarchy(table->GetHierarchy() == reports::hierarchy_project ? reports::hierarchy_none
                                                                               : reports::hierarchy_project);
}

void CMainFrame::OnUpdateReportGrandTotals(wxUpdateUIEvent& event) {
  // The view test keeps the button off for custom reports, where current_report_type_ still names
  // the last fixed report.
  const bool project = GetTopPaneReportView() != nullptr && (current_report_type_ == reports::report_project_costs ||
                                                             current_report_type_ == reports::report_project_duration ||
                                                             current_report_type_ == reports::report_project_units);
  const reports::PrimaveraTableChart* table = project ? TopPaneReportTable() : nullptr;
  event.Enable(project);
  event.Check(table != nullptr && table->GetHierarchy() == reports::hierarchy_project);
}

void CMainFrame::OnReportTableFilters(wxCommandEvent& event) {
  reports::PrimaveraReportsView* shown = GetTopPaneReportView();
  reports::TableGridControl* grid = shown != nullptr ? shown->GetTableGrid() : nullptr;
  // Without a grid or a registered runner the command does nothing.
  if (grid == nullptr || !HasRunner(kFiltersCommand)) return;
  ReportRunners()[kFiltersCommand](*this, event.GetId());
  // Whatever the dialog's answer, the table is built again.
  if (grid->GetPrimaveraTable() != nullptr && GetReportEngine() != nullptr)
    GetReportEngine()->RebuildPrimaveraTable(grid->GetPrimaveraTable());
  grid->Rebuild();
  grid->LayoutColumns();
  RedrawFrame();
}

void CMainFrame::OnUpdateReportTableFilters(wxUpdateUIEvent& event) {
  const bool applies = ReportTableCommandApplies(
      {reports::report_activity_status, reports::report_activity_steps, reports::report_activity_units});
  const reports::PrimaveraTableChart* table = applies ? TopPaneReportTable() : nullptr;
  event.Enable(applies && HasRunner(kFiltersCommand));
  // The button looks pressed only when at least one filter is set; an empty filter list counts as
  // none.
  event.Check(table != nullptr && table->filters != nullptr && !table->filters->filters.empty());
}

void CMainFrame::OnDcma14LimitsSettings(wxCommandEvent& event) {
  if (!HasRunner(kLimitsCommand)) return;
  ReportRunners()[kLimitsCommand](*this, event.GetId());
  // Recomputes the view even if it is not on screen, so it needs no stale mark.
  if (reports::PrimaveraReportsView* dcma = GetFixedReportView(reports::report_dcma14)) {
    dcma->RefreshContent();
    dcma->Refresh();
  }
}

void CMainFrame::OnUpdateDcma14LimitsSettings(wxUpdateUIEvent& event) {
  event.Enable(HasRunner(kLimitsCommand) && GetTopPaneReportView() != nullptr &&
               current_report_type_ == reports::report_dcma14);
}

// The runner is looked up under the event's own id, so each list is enabled only if a runner was
// registered for that very command.
void CMainFrame::OnUpdateDcma14List(wxUpdateUIEvent& event) { event.Enable(context_ != nullptr && HasRunner(event.GetId())); }

void CMainFrame::OnReportRunnerCommand(wxCommandEvent& event) {
  if (HasRunner(event.GetId())) ReportRunners()[event.GetId()](*this, event.GetId());
}

void CMainFrame::OnUpdateCreateReport(wxUpdateUIEvent& event) { event.Enable(HasRunner(kCreateCommand)); }

void CMainFrame::OnUpdateEditReport(wxUpdateUIEvent& event) {
  event.Enable(HasRunner(kEditCommand) && GetTopPaneReportView() == nullptr);
}

void CMainFrame::OnCustomReportItem(wxCommandEvent& event) {
  // All custom report items share the one runner registered under kCustomItemsCommand; the event's
  // id tells it which item was picked.
  if (HasRunner(kCustomItemsCommand)) ReportRunners()[kCustomItemsCommand](*this, event.GetId());
}

void CMainFrame::OnUpdateCustomReportItem(wxUpdateUIEvent& event) {
  event.Enable(HasRunner(kCustomItemsCommand));
  if (!custom_report_shown_) return;
  // The shown report is known by name, so the item is matched by caption as well as by id. Two
  // reports with the same name would both be checked.
  for (const app::MenuEntry& entry : GetRuntimeMenu(app::kCustomReportsButton))
    if (entry.id == event.GetId() && entry.caption == current_custom_report_name_) event.Check(true);
}
