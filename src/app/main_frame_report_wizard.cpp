// The Create Report and Edit Report commands: the custom report wizard,
// run through the runner the dialogs install, for a new report or for the
// current custom report.

#include "app/main_frame.h"
#include "model/document.h"
#include "reports/report_definition.h"
#include "settings/document_context.h"

namespace {

// Holds the installed runner in a function-local static, built on first use, so
// SetReportWizardRunner can be called during start-up without depending on the order of static
// initialisation. Until a runner is set it is empty, and RunCreateReportWizard then returns false.
CMainFrame::ReportWizardRunner& WizardRunner() {
  static CMainFrame::ReportWizardRunner runner;
  return runner;
}

}  // namespace

void CMainFrame::SetReportWizardRunner(ReportWizardRunner runner) { WizardRunner() = std::move(runner); }

bool CMainFrame::RunCreateReportWizard(bool edit, primavera::reports::Report* report) {
  if (!WizardRunner() || context_ == nullptr || context_->GetDocument() == nullptr) return false;
  if (edit && report == nullptr) return false;
  // An edit without a report was refused above, so a null pointer here tells the runner that a new
  // report is wanted.
  return WizardRunner()(*this, edit ? report : nullptr);
}

// Stores the report's name as it is after the wizard, because GetEditableCustomReport finds the
// report by that name; a rename that skipped this step would leave the lookup on the old one. A
// null report leaves name and menu as they were.
void CMainFrame::CustomReportWizardFinished(primavera::reports::Report* report, bool /*created*/,
                                            const std::wstring& /*old_name*/) {
  if (report == nullptr) return;
  current_custom_report_name_ = report->GetName();
  RebuildCustomReportMenu();
}

// Searches by name on each call and keeps no pointer, so the result follows the current context.
primavera::reports::Report* CMainFrame::GetEditableCustomReport() const {
  if (context_ == nullptr || current_custom_report_name_.empty()) return nullptr;
  return context_->FindCustomReport(current_custom_report_name_);
}

void CMainFrame::OnCreateReport(wxCommandEvent& /*event*/) { RunCreateReportWizard(false, nullptr); }

void CMainFrame::OnUpdateCreateReport(wxUpdateUIEvent& event) {
  const primavera::document::Document* document = context_ ? context_->GetDocument() : nullptr;
  event.Enable(static_cast<bool>(WizardRunner()) && document != nullptr && !document->IsXLS());
}

void CMainFrame::OnEditReport(wxCommandEvent& /*event*/) {
  if (primavera::reports::Report* report = GetEditableCustomReport()) RunCreateReportWizard(true, report);
}

void CMainFrame::OnUpdateEditReport(wxUpdateUIEvent& event) {
  event.Enable(static_cast<bool>(WizardRunner()) && GetEditableCustomReport() != nullptr);
}
