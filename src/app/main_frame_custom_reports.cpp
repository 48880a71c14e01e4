// The custom report views of the main frame: one per custom report of the
// document context, a hidden child of the top-left pane like the fixed
// report views, shown by the Custom menu of the Reports category and by the
// File tab's Reports page. A view keeps its report's name, by which it is
// given the report of that name again after another schedule is opened.

#include <wx/ribbon/bar.h>

#include <algorithm>

#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/resource_strings.h"
#include "app/ribbon_lists.h"
#include "reports/views/primavera_custom_reports_view.h"
#include "settings/document_context.h"

using namespace primavera;
using reports::PrimaveraCustomReportsView;

namespace {

// The first report of the name wins, and a null context or null entry simply yields no match. The
// returned pointer is borrowed from the context's list, so it must not be kept beyond the life of
// that report.
reports::Report* FindCustomReport(const DocumentContext* context, const std::wstring& name) {
  if (context == nullptr) return nullptr;
  for (const auto& report : context->custom_reports)
    if (report != nullptr && report->GetName() == name) return report.get();
  return nullptr;
}

}  // namespace

// The hooks and the menu runner capture nothing and work on the frame they are handed, so none of
// them holds on to this particular frame.
void CMainFrame::SetUpCustomReportViews() {
  CustomReportHooks hooks;
  hooks.show = [](CMainFrame& frame, const std::wstring& name, bool rebuild) {
    return frame.ShowCustomReport(name, rebuild);
  };
  hooks.hide_all = [](CMainFrame& frame) {
    for (PrimaveraCustomReportsView* view : frame.custom_report_views_)
      if (view->IsShown()) view->Hide();
  };
  // With create set, all the views are thrown away and made anew; otherwise the existing ones are
  // matched to the reports by name and kept where possible.
  hooks.bind = [](CMainFrame& frame, bool create) {
    if (create) frame.CreateCustomReportViews();
    else frame.RebindCustomReportViews();
  };
  hooks.refresh = [](CMainFrame& frame) {
    if (PrimaveraCustomReportsView* shown = frame.GetShownCustomReportView()) shown->RebuildSections();
  };
  SetCustomReportHooks(std::move(hooks));
  // Each item of the Custom menu shows the report its caption names.
  SetReportCommandRunner(app::kCustomReportIds.first, [](CMainFrame& frame, int command) {
    // The command id is turned into a caption through the menu as it stands at the click, so the
    // ids need no fixed tie to particular reports. An id that is not in the menu does nothing.
    for (const app::MenuEntry& entry : frame.GetRuntimeMenu(app::kCustomReportsButton))
      if (entry.id == command) {
        frame.ShowCustomReport(entry.caption, true);
        frame.FocusShownReport();
        return;
      }
  });
}

// Returns null without a pane or report, or when the window cannot be made. A view enters
// custom_report_views_ only after Create has succeeded, so the other methods can rely on listed
// views having a window.
PrimaveraCustomReportsView* CMainFrame::CreateCustomReportView(reports::Report* report) {
  if (panes_[0] == nullptr || report == nullptr) return nullptr;
  reports::ReportViewHost host;
  // The engine and the context are fetched through the frame at each call, so a view gets the
  // current ones even after context_ is replaced. The captured frame must outlive the view.
  host.engine = [this] { return GetReportEngine(); };
  host.context = [this] { return context_.get(); };
  host.strings = [](int32_t id) { return app::ResourceString(id); };
  host.bitmaps = &app::PaneBitmaps();
  auto* view = new PrimaveraCustomReportsView();
  view->SetReport(report);
  if (!view->Create(panes_[0], host)) {
    delete view;
    return nullptr;
  }
  custom_report_views_.push_back(view);
  RebuildCustomReportMenu();
  return view;
}

// The old views go first, so no report ends up with two. CreateCustomReportView already rebuilds
// the menu for each view it makes; the last call covers a context that is null or has no reports.
void CMainFrame::CreateCustomReportViews() {
  if (panes_[0] == nullptr) return;
  DeleteCustomReportViews();
  if (context_ != nullptr)
    for (const auto& report : context_->custom_reports) CreateCustomReportView(report.get());
  RebuildCustomReportMenu();
}

void CMainFrame::DeleteCustomReportViews() {
  for (PrimaveraCustomReportsView* view : custom_report_views_) {
    // The pointer to the view on screen is cleared before the view is destroyed, or it would
    // dangle. The menu is left to the caller.
    if (top_pane_report_ == view) top_pane_report_ = nullptr;
    view->Destroy();
  }
  custom_report_views_.clear();
}

// Views are matched by title. With views A and B and a new list of B and C, A is destroyed, B
// takes the new B, and C gets a fresh view.
void CMainFrame::RebindCustomReportViews() {
  // Each view takes the first report of its name; a view whose report the
  // new list lacks goes, and a report without a view gets one.
  std::vector<PrimaveraCustomReportsView*> kept;
  for (PrimaveraCustomReportsView* view : custom_report_views_) {
    reports::Report* report = FindCustomReport(context_.get(), view->GetTitle());
    if (report == nullptr) {
      if (top_pane_report_ == view) top_pane_report_ = nullptr;
      view->Destroy();
      continue;
    }
    view->SetReport(report);
    kept.push_back(view);
  }
  // The kept views must be back in the member before the next loop, which searches it for names
  // and appends to it. Because of that search, a second report of the same name gets no view of
  // its own here.
  custom_report_views_ = std::move(kept);
  if (context_ != nullptr)
    for (const auto& report : context_->custom_reports)
      if (FindCustomReportView(report->GetName()) == nullptr) CreateCustomReportView(report.get());
  RebuildCustomReportMenu();
}

void CMainFrame::ForgetCustomReportContent() {
  for (PrimaveraCustomReportsView* view : custom_report_views_) view->ForgetReport();
}

void CMainFrame::DeleteCustomReportView(const std::wstring& name) {
  const auto it = std::find_if(custom_report_views_.begin(), custom_report_views_.end(),
                               [&name](const PrimaveraCustomReportsView* view) { return view->GetTitle() == name; });
  if (it == custom_report_views_.end()) return;
  PrimaveraCustomReportsView* view = *it;
  custom_report_views_.erase(it);
  // This is noted before the pointer is cleared, since the choice of a replacement report below
  // depends on it.
  const bool on_screen = top_pane_report_ == view;
  if (on_screen) top_pane_report_ = nullptr;
  view->Destroy();
  // A report that went off the screen leaves the general counts there.
  if (on_screen) ShowFixedReport(reports::report_general_counts);
}

PrimaveraCustomReportsView* CMainFrame::FindCustomReportView(const std::wstring& name) const {
  for (PrimaveraCustomReportsView* view : custom_report_views_)
    if (view->GetTitle() == name) return view;
  return nullptr;
}

// Returns null while a fixed report is on screen. Looking the pointer up in the list also gives it
// its custom view type without a cast.
PrimaveraCustomReportsView* CMainFrame::GetShownCustomReportView() const {
  if (!custom_report_shown_ || top_pane_report_ == nullptr) return nullptr;
  for (PrimaveraCustomReportsView* view : custom_report_views_)
    if (view == top_pane_report_) return view;
  return nullptr;
}

// Returns false and leaves the screen as it was when the name has no view, the view has no report
// or the pane is missing. Without rebuild, the view appears with the sections it already has.
bool CMainFrame::ShowCustomReport(const std::wstring& name, bool rebuild) {
  PrimaveraCustomReportsView* view = FindCustomReportView(name);
  if (view == nullptr || view->GetReport() == nullptr || panes_[0] == nullptr) return false;
  // The custom view leaving the screen lets its controls go.
  if (PrimaveraCustomReportsView* previous = GetShownCustomReportView(); previous != nullptr && previous != view)
    previous->DeleteSectionControls();
  PutReportViewOnScreen(view);
  if (rebuild) view->RebuildSections();
  SetCustomReportShown(name);
  return true;
}

void CMainFrame::RebuildCustomReportOnScreen() {
  if (PrimaveraCustomReportsView* shown = GetShownCustomReportView()) shown->RebuildSections();
}

// The view is found by report pointer, because the report already has its new name while the
// view's title is still the old one.
void CMainFrame::RenameCustomReportView(reports::Report* report) {
  for (PrimaveraCustomReportsView* view : custom_report_views_) {
    if (view->GetReport() != report) continue;
    // Compared before SetReport changes the title. If the shown report A became B, the title A
    // still matches the current name here, and B is copied into it afterwards.
    const bool current = custom_report_shown_ && current_custom_report_name_ == view->GetTitle();
    view->SetReport(report);
    if (current) current_custom_report_name_ = view->GetTitle();
  }
  RebuildCustomReportMenu();
}

void CMainFrame::OpenCustomReport(const std::wstring& wanted) {
  // The name may live in the page the backstage destroys when it goes.
  const std::wstring name = wanted;
  // An unknown name returns before the backstage is hidden, so the user stays where they were.
  if (FindCustomReportView(name) == nullptr) return;
  HideBackstage();
  SelectCategory(app::kReportsCategory);
  ShowCustomReport(name, true);
  FocusShownReport();
}

void CMainFrame::ShowReportAfterWizard(reports::Report* report) {
  if (report == nullptr) return;
  const auto it = std::find_if(custom_report_views_.begin(), custom_report_views_.end(),
                               [report](const PrimaveraCustomReportsView* view) { return view->GetReport() == report; });
  // A report without a view gets one, and a renamed one has its view's title brought up to date.
  // Both must happen before ShowCustomReport, which finds the view by the report's present name.
  if (it == custom_report_views_.end()) CreateCustomReportView(report);
  else if ((*it)->GetTitle() != report->GetName()) RenameCustomReportView(report);
  if (GetCurrentCategory() != app::kReportsCategory) SelectCategory(app::kReportsCategory);
  if (!ShowCustomReport(report->GetName(), true)) return;
  FocusShownReport();
  AnimateReportCharts();
}

// The result is an empty function when no custom report is shown, so test it before calling.
// Otherwise it holds a plain pointer to the view and must not be called after that view is
// destroyed.
std::function<std::vector<view::PrintMessage>(const FloatRect& body)> CMainFrame::CustomReportPrintMessages() const {
  PrimaveraCustomReportsView* shown = GetShownCustomReportView();
  if (shown == nullptr) return {};
  return [shown](const FloatRect& body) {
    std::vector<view::PrintMessage> messages;
    for (const int32_t id : shown->PrintMessages(body)) messages.push_back(view::PrintMessage{id, {}, 0, {}});
    return messages;
  };
}
