// The main frame's report engine: one per opened XER or P6 XML schedule,
// none for a spreadsheet export. It is built after the first paint of the
// new schedule (a queued call runs once the window has drawn) so that the
// open shows the schedule without waiting for the counts.

#include "app/main_frame.h"
#include "model/document.h"
#include "reports/report_engine.h"
#include "settings/document_context.h"

void CMainFrame::ScheduleReportEngine() {
  const primavera::document::Document* document = context_ ? context_->GetDocument() : nullptr;
  report_engine_due_ = document != nullptr && !document->IsXLS();
  if (!report_engine_due_) return;
  // Queued behind the paint of the new panes; a later open supersedes it
  // through the flag, and GetReportEngine builds at once when asked sooner.
  CallAfter([this] { GetReportEngine(); });
}

primavera::reports::ReportEngine* CMainFrame::GetReportEngine() {
  if (report_engine_due_ && context_ && context_->GetDocument() != nullptr) {
    report_engine_due_ = false;
    report_engine_ = std::make_unique<primavera::reports::ReportEngine>();
    report_engine_->Build(*context_->GetDocument(), context_->FindDCMA14Report());
  }
  return report_engine_.get();
}

void CMainFrame::RecountReportsAfterBaselineChange() {
  if (report_engine_) report_engine_->RecountAfterBaselineChange();
}
