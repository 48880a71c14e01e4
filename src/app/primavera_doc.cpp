#include "app/primavera_doc.h"

#include <wx/dcscreen.h>
#include <wx/utils.h>

#include "app/main_frame.h"
#include "app/progress_update.h"
#include "app/resource_strings.h"
#include "app/schedule_open.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/workbook_prefetch.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"

PrimaveraDoc::~PrimaveraDoc() = default;

primavera::document::Document* PrimaveraDoc::GetCurrentDocument() const {
  DocumentContext* context = frame_ != nullptr ? frame_->GetContext() : nullptr;
  return context != nullptr ? context->GetDocument() : nullptr;
}

void PrimaveraDoc::JoinWorker() {
  if (auto* document = GetCurrentDocument()) document->WaitForBackgroundComputation();
}

bool PrimaveraDoc::OnOpenDocument(const std::wstring& path) {
  using namespace primavera;
  // The previous document's computation ends before anything else.
  JoinWorker();
  if (frame_ == nullptr) return false;

  if (GetCurrentDocument() != nullptr) {
    settings::SetDpiScale(static_cast<float>(wxScreenDC().GetPPI().x) / 96.0F);
    // Updates that were not saved keep the schedule open with them.
    if (!frame_->OfferToSaveProgressUpdates()) return false;
    frame_->ShowSaveFailures(app::SaveUserData(frame_), true);
  }

  app::ScheduleLoad load;
  // The schedule's update workbooks are read while it loads.
  auto prefetch = std::make_unique<primavera::progress::WorkbookPrefetch>(::platform::PathFromWide(path));
  {
    const wxBusyCursor wait;
    load = app::LoadScheduleSession(path);
  }
  if (!load.ok()) {
    frame_->ShowOpenFailure(app::OpenFailureMessage(path, load.reason));
    return false;
  }
  // Part of a schedule is not shown in place of the open one unless asked for.
  if (load.cut_short && !frame_->AskQuestion(app::CutShortQuestion(path), false)) return false;

  const bool with_thread = load.kind == app::ScheduleKind::kXer || load.kind == app::ScheduleKind::kXml;
  // The workspace, the assigned baselines and the layouts' adaptation came
  // with the load, once: each baseline is a whole schedule file.
  if (load.baselines_failed && load.kind == app::ScheduleKind::kXer)
    frame_->ShowOpenFailure(app::ResourceString(app::kStrBaselinesFailed));
  if (with_thread) {
    load.context->GetDocument()->StartBackgroundComputation();
    // The stacked histogram is drawn from the spreads.
    if (frame_->bottom_view_choice == 8) load.context->GetDocument()->WaitForBackgroundComputation();
  }
  frame_->ReplaceSession(std::move(load.context));
  frame_->StartProgressUpdate(path, std::move(prefetch));
  frame_->ShowFileTitle(path);
  frame_->GetFileHistory().AddFileToHistory(wxString(path));
  return true;
}

void PrimaveraDoc::OnCloseDocument() { JoinWorker(); }

namespace primavera::app {

platform::WriteFailures SaveUserData(CMainFrame* frame) {
  platform::WriteFailures failures;
  if (frame == nullptr || frame->GetContext() == nullptr) return failures;
  // The progress-update user name and options of the document's store.
  if (frame->GetProgressUpdate() != nullptr) frame->GetProgressUpdate()->Manager().WriteBackSettings();
  settings::SaveAppSettings(&failures);
  DocumentContext& context = *frame->GetContext();
  context.SaveAllLayouts(&failures);
  context.SaveFilterFiles(&failures);
  context.SaveDefaultReports(&failures);
  context.SaveCustomReports(&failures);
  context.SaveOrDeleteAssignedBaselines(&failures);
  return failures;
}

}  // namespace primavera::app
