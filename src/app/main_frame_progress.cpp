// The Progress Update categories of the ribbon: the mode, Hide Updates,
// Save, Discard Row and Discard All, Delete and Restore Activity, Filter and
// Highlight; the save question before another file opens and at exit. The
// work is the session's (progress_update.cpp); here are the questions, the
// messages, the rebuilt tables and the repaints.

#include <wx/ribbon/bar.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/progress_update.h"
#include "app/resource_strings.h"
#include "app/save_failures.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/workbook_prefetch.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "values/translator.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/details/activity_sub_tables.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/assignment_table_view.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/row.h"
#include "views/tables/layout_table_view.h"

using namespace primavera;

namespace {

// Passes the user's progress update commands to the session in progress_update_ and shows what
// comes back. StartProgressUpdate makes the session for an XER or XML document, and
// AttachProgressUpdate hands its stores to the views, or null when there is none. A command
// typically checks the session and its mode, closes open cell editors, changes the session, then
// rebuilds the tables or repaints. Questions and messages leave their text in last_message_, and
// with quiet_messages_ set no box appears and preset answers are used. The OnUpdate handlers work
// out from the same state which buttons are enabled and checked.
constexpr int kStrSaveQuestion = 358;
constexpr int kStrProjectNotSaved = 361;
constexpr int kStrUpdatesSaved = 362;
constexpr int kStrDiscardAllQuestion = 363;
constexpr int kStrFolderNotWritable = 364;
// What is wrong with a file of an update workbook pair, "%s" the file.
constexpr int kStrWorkbookHeld = 60365;
constexpr int kStrWorkbookMissing = 60366;
constexpr int kStrWorkbookUnreadable = 60367;
constexpr int kStrWorkbookEmpty = 60368;
constexpr int kStrNotAWorkbook = 60369;
constexpr int kStrWorkbookDamaged = 60370;
constexpr int kStrWorkbookLayout = 60371;
constexpr int kStrWorkbookNotWritten = 60372;
constexpr int kStrWorkbookWriteFailed = 60922;  // the path, then the system's reason
constexpr int kStrUpdatesReadFromTwin = 60373;  // "%s" the file read
constexpr int kStrNoUpdatesRead = 60374;        // "%s" the project
constexpr int kStrWorkbookOutOfMemory = 60376;
// The way on from a pair whose files are all damaged.
constexpr int kStrSetAsideQuestion = 60766;
constexpr int kStrKeptAs = 60767;        // "%s" the new name of a damaged file
constexpr int kStrNotSetAside = 60768;   // "%s" the file
// A pair that could not take the workbook name the settings give.
constexpr int kStrPairNameTaken = 60900;   // "%s" the project
constexpr int kStrPairNotRenamed = 60901;  // "%s" the project; the file (kStrNotSetAside) and why follow
constexpr int kStrPairNowRead = 60902;
constexpr int kStrPairKeepsEarlier = 60903;
constexpr int kStrEditsGoToNewPair = 60904;

// Every pane window below `window`, the window itself included.
void ForEachPane(wxWindow* window, const std::function<void(app::PrimaveraView&)>& visit) {
  // Null is accepted, so callers can pass a pane slot that is empty. A pane is visited before the
  // panes nested in it.
  if (window == nullptr) return;
  if (auto* pane = dynamic_cast<app::PrimaveraView*>(window)) visit(*pane);
  for (wxWindow* child : window->GetChildren()) ForEachPane(child, visit);
}

// Replaces the first "%s" only and returns a format without one unchanged, dropping the text.
// "Kept as %s." with "a.xls" finds the mark at 8, so the first 8 characters, the text and the rest
// from 10 give "Kept as a.xls.". The text goes in verbatim, so a percent sign in a path does no
// harm.
std::wstring FormatWithText(const std::wstring& format, const std::wstring& text) {
  const size_t at = format.find(L"%s");
  if (at == std::wstring::npos) return format;
  return format.substr(0, at) + text + format.substr(at + 2);
}

// One line per file: which file, and what is wrong with it.
std::wstring ProblemLines(const std::vector<progress::WorkbookProblem>& problems) {
  // Each line begins with a line break, so the result can be appended straight to a heading. A
  // caller that puts the lines first has to cut that break off.
  std::wstring lines;
  for (const progress::WorkbookProblem& problem : problems) {
    int id = kStrWorkbookDamaged;
    switch (problem.trouble) {
      case progress::WorkbookTrouble::kMissing: id = kStrWorkbookMissing; break;
      case progress::WorkbookTrouble::kLocked: id = kStrWorkbookHeld; break;
      case progress::WorkbookTrouble::kUnreadable: id = kStrWorkbookUnreadable; break;
      case progress::WorkbookTrouble::kEmpty: id = kStrWorkbookEmpty; break;
      case progress::WorkbookTrouble::kNotAWorkbook: id = kStrNotAWorkbook; break;
      case progress::WorkbookTrouble::kDamaged: id = kStrWorkbookDamaged; break;
      case progress::WorkbookTrouble::kLayout: id = kStrWorkbookLayout; break;
      case progress::WorkbookTrouble::kNotWritten: id = kStrWorkbookNotWritten; break;
      case progress::WorkbookTrouble::kOutOfMemory: id = kStrWorkbookOutOfMemory; break;
      case progress::WorkbookTrouble::kNotSetAside: id = kStrNotSetAside; break;
    }
    // A failed write also carries a system error, so its text takes two values, the path and the
    // reason, where the other troubles take the path alone.
    if (problem.trouble == progress::WorkbookTrouble::kNotWritten)
      lines += L"\n" + FormatText(app::ResourceString(kStrWorkbookWriteFailed),
                                  {::platform::WideFromPath(problem.path), app::WriteErrorReason(problem.error)});
    else
      lines += L"\n" + FormatWithText(app::ResourceString(id), ::platform::WideFromPath(problem.path));
  }
  return lines;
}

// Both files of the pair, a line each.
std::wstring PairLines(const std::filesystem::path& xls) {
  // Only the .xls path is passed around; the other file's path is derived from it. The result
  // starts with a line break, like that of ProblemLines.
  return L"\n" + ::platform::WideFromPath(xls) + L"\n" + ::platform::WideFromPath(progress::XlsxTwinOf(xls));
}

}  // namespace

// The old session goes first, and a document of another kind, or none, leaves progress_update_
// null, which the commands take as nothing to do. Until AttachProgressUpdate has run, the views
// still hold pointers got from the old session, so nothing may paint in between. A prefetch that
// no session takes over is dropped on return.
void CMainFrame::StartProgressUpdate(const std::wstring& path, std::unique_ptr<progress::WorkbookPrefetch> prefetch) {
  progress_update_.reset();
  if (HasOpenDocument() && (context_->GetDocument()->IsXER() || context_->GetDocument()->IsXML()))
    progress_update_ = std::make_unique<app::ProgressUpdateSession>(
        *context_->GetDocument(), ::platform::PathFromWide(path), std::move(prefetch));
  AttachProgressUpdate();
}

// Has to run again whenever the session is replaced, because the views keep plain pointers into
// it. A view that does not exist or is of another type fails its dynamic_cast and is passed over.
void CMainFrame::AttachProgressUpdate() {
  app::ProgressUpdateSession* session = progress_update_.get();
  if (auto* table = dynamic_cast<view::ActivityTableView*>(activity_table_.get()))
    table->SetUpdates(session ? &session->ActivityUpdates() : nullptr);
  if (auto* table = dynamic_cast<view::AssignmentTableView*>(assignment_table_.get()))
    table->SetUpdates(session ? &session->AssignmentUpdates() : nullptr);
  if (auto* spreadsheet = dynamic_cast<view::SpreadsheetView*>(assignment_spreadsheet_.get()))
    spreadsheet->SetUpdates(session ? &session->AssignmentUpdates() : nullptr);
  if (auto* gantt = dynamic_cast<view::GanttView*>(activity_gantt_.get()))
    gantt->SetUpdates(session ? &session->ActivityUpdates() : nullptr);
  if (auto* resources = dynamic_cast<view::ActivityResourcesTableView*>(
          detail_sub_views_[static_cast<size_t>(app::DetailSubView::kActivityResources)].get()))
    resources->SetUpdates(session ? &session->AssignmentUpdates() : nullptr);
  // The panes can nest, so the edit store is handed to each pane window found below the slots too,
  // not just to the slots.
  for (wxWindow* pane : panes_)
    ForEachPane(pane, [&](app::PrimaveraView& view) { view.SetEditStore(session ? &session->EditStore() : nullptr); });
}

// Both tables are rebuilt, whichever is shown, since an update to an activity can also show in its
// assignments. The row tree is dropped before Rebuild so that the rows are formed anew. Handlers
// therefore finish with the selected row before they call this.
void CMainFrame::RebuildUpdateTables() {
  for (view::View* table : {activity_table_.get(), assignment_table_.get()}) {
    // This check is what makes the static_cast below valid.
    if (table == nullptr || !table->IsLayoutTableView()) continue;
    static_cast<view::LayoutTableView*>(table)->DropRowTree();
    table->Rebuild();
  }
  UpdateTableRowHeights();
  RedrawFrame();
}

// With messages quiet, quiet_cancel_ outranks quiet_answer_: cancel set gives wxCANCEL whatever
// the answer is, otherwise true gives wxYES and false wxNO.
int CMainFrame::AskYesNoCancel(int32_t id) {
  last_message_ = app::ResourceString(id);
  if (quiet_messages_) return quiet_cancel_ ? wxCANCEL : quiet_answer_ ? wxYES : wxNO;
  return uikit::AskNumberedYesNoCancel(this, id);
}

// Troubles are compared by their finished text, which includes the file paths, so two projects
// count as sharing them only when files and faults agree.
void CMainFrame::ShowReadTroubles() {
  if (progress_update_ == nullptr) return;
  std::vector<std::wstring> shown;
  for (const auto& [project, report] : progress_update_->Manager().TakeReadTroubles()) {
    const std::wstring lines = ProblemLines(report.problems);
    // Projects that share a pair share its troubles: told once.
    if (std::find(shown.begin(), shown.end(), lines) != shown.end()) continue;
    shown.push_back(lines);
    // An empty read_from means that neither file could be used, so the message opens with the
    // project. Otherwise the problem lines come first, without their leading line break, followed
    // by the file that was read instead.
    if (report.read_from.empty())
      ShowProgressMessage(FormatWithText(app::ResourceString(kStrNoUpdatesRead), project) + lines, true);
    else
      ShowProgressMessage(lines.substr(1) + L"\n" +
                              FormatWithText(app::ResourceString(kStrUpdatesReadFromTwin),
                                             ::platform::WideFromPath(report.read_from)),
                          true);
  }
}

// Builds one warning per pair now in use: why the pair could not take its new name, the files read
// now, the files that keep the earlier updates and, if edits were carried over, where they will
// go.
void CMainFrame::ShowPairsLeftBehind() {
  if (progress_update_ == nullptr) return;
  std::vector<std::filesystem::path> shown;
  for (const auto& left : progress_update_->Manager().TakePairsLeftBehind()) {
    // Projects that share a pair are told of it once.
    if (std::find(shown.begin(), shown.end(), left.now_read) != shown.end()) continue;
    shown.push_back(left.now_read);
    using Move = progress::ProjectUpdateStore::PairMove;
    std::wstring text = FormatWithText(
        app::ResourceString(left.why.result == Move::kNameTaken ? kStrPairNameTaken : kStrPairNotRenamed), left.project);
    // Only a failed rename has a file and a system error to name; a name already taken is
    // explained by the first sentence.
    if (left.why.result == Move::kNotRenamed)
      text += L"\n" + FormatWithText(app::ResourceString(kStrNotSetAside), ::platform::WideFromPath(left.why.file)) +
              L" (" + app::WriteErrorReason(left.why.error.value()) + L")";
    text += L"\n\n" + app::ResourceString(kStrPairNowRead) + PairLines(left.now_read) + L"\n\n" +
            app::ResourceString(kStrPairKeepsEarlier) + PairLines(left.earlier);
    if (left.edits_carried) text += L"\n\n" + app::ResourceString(kStrEditsGoToNewPair);
    ShowProgressMessage(text, true);
  }
}

// Yes and OK both count as agreement, and any other way of leaving the box as refusal. Quiet mode
// returns quiet_answer_ and, unlike AskYesNoCancel, does not look at quiet_cancel_.
bool CMainFrame::AskQuestion(const std::wstring& text, bool ok_cancel) {
  last_message_ = text;
  if (quiet_messages_) return quiet_answer_;
  const long style = (ok_cancel ? wxOK | wxCANCEL | wxICON_INFORMATION : wxYES_NO | wxICON_QUESTION);
  const int answer = uikit::MessageBox(wxString(text), GetTitle(), style, this);
  return answer == wxYES || answer == wxOK;
}

// The text is recorded in quiet mode too. Each call overwrites it, so after several messages only
// the last one can be read back.
void CMainFrame::ShowProgressMessage(const std::wstring& text, bool warning) {
  last_message_ = text;
  if (!quiet_messages_)
    uikit::MessageBox(wxString(text), GetTitle(), wxOK | (warning ? wxICON_WARNING : wxICON_INFORMATION), this);
}

// True means that nothing failed to save, which includes having no session; false makes
// OfferToSaveProgressUpdates hold back the action that asked.
bool CMainFrame::SaveProgressUpdates() {
  if (progress_update_ == nullptr) return true;
  // Cell editors close before SaveAll, so no value is still pending in a cell while the files are
  // written.
  CloseCellEditors();
  progress::ProgressUpdateManager::SaveOutcome outcome;
  {
    // The inner block ends the busy cursor before any message box can open.
    const wxBusyCursor wait;
    outcome = progress_update_->Manager().SaveAll();
  }
  // An unwritable folder concerns all projects at once, so the mode is switched off and one
  // message replaces the messages per project.
  if (!outcome.folder_writable) {
    progress_update_->Manager().mode_on = false;
    ShowProgressMessage(app::ResourceString(kStrFolderNotWritable), true);
    return false;
  }
  bool all_saved = true;
  std::wstring kept;  // where damaged files were set aside
  // One project's failure does not end the loop: each failed project gets its own message or
  // question, and a single one left unsaved makes the whole result false.
  for (const auto& failed : outcome.failed) {
    const std::wstring why =
        FormatWithText(app::ResourceString(kStrProjectNotSaved), failed.project) + ProblemLines(failed.files);
    if (!failed.CanSetAside()) {
      ShowProgressMessage(why, true);
      all_saved = false;
      continue;
    }
    // No save can go into that pair: offered to set it aside for a new one.
    if (!AskQuestion(why + L"\n\n" + app::ResourceString(kStrSetAsideQuestion), false)) {
      // Declining leaves the pair where it is, and the project counts as not saved.
      all_saved = false;
      continue;
    }
    progress::ProgressUpdateManager::SetAsideOutcome set_aside;
    {
      const wxBusyCursor wait;
      set_aside = progress_update_->Manager().SetAsideAndSave(failed.project_id);
    }
    // New names are noted even if the save that follows the move failed, since the user must still
    // learn where the old files went.
    for (const auto& [from, to] : set_aside.moved)
      kept += L"\n" + FormatWithText(app::ResourceString(kStrKeptAs), ::platform::WideFromPath(to));
    // The second save can fail for reasons of its own, so the lines come from its own outcome and
    // not from the first one.
    if (!set_aside.saved) {
      ShowProgressMessage(FormatWithText(app::ResourceString(kStrProjectNotSaved), failed.project) +
                              ProblemLines(set_aside.failed.files),
                          true);
      all_saved = false;
    }
  }
  // Rebuilt after a partial failure as well, because other projects may have been saved.
  RebuildUpdateTables();
  if (!all_saved) {
    // With no heading before it, the list loses its leading line break: "\nKept as a.xls" is shown
    // as "Kept as a.xls". In the success message below, the same break separates the list from the
    // text.
    if (!kept.empty()) ShowProgressMessage(kept.substr(1), false);
    return false;
  }
  ShowProgressMessage(app::ResourceString(kStrUpdatesSaved) + kept, false);
  return true;
}

// True lets the caller go on. Choosing Yes passes on the result of the save, so a failed save
// stops the caller just as Cancel does. Choosing No goes on and leaves the edits unsaved. No
// question is asked when there is nothing to save.
bool CMainFrame::OfferToSaveProgressUpdates() {
  if (progress_update_ == nullptr || !progress_update_->Manager().HasEdits()) return true;
  switch (AskYesNoCancel(kStrSaveQuestion)) {
    case wxYES: return SaveProgressUpdates();
    case wxNO: return true;
    default: return false;
  }
}

// --- Commands ---

namespace {

view::Row* SelectedRow(wxWindow* pane) {
  view::View* view = app::HostedView(pane);
  return view ? view->GetSelectedRow() : nullptr;
}

// Also false for a pane that hosts no view, so handlers can use it as their guard.
bool ShowsActivityTable(wxWindow* pane) {
  view::View* view = app::HostedView(pane);
  return view && view->IsActivityTableView();
}

bool ShowsAssignmentTable(wxWindow* pane) {
  view::View* view = app::HostedView(pane);
  return view && view->IsAssignmentTableView();
}

}  // namespace

void CMainFrame::OnButtonProgressUpdateMode(wxCommandEvent& /*event*/) {
  if (progress_update_ == nullptr) return;
  if (panes_[0] != nullptr) CloseCellEditors();
  const bool on = !progress_update_->IsModeOn();
  bool switched = true;
  {
    const wxBusyCursor wait;
    switched = progress_update_->SetMode(on);
  }
  // A refused switch is reported as a folder that cannot be written. Read troubles are told and
  // the tables rebuilt whether or not the switch succeeded.
  if (!switched) ShowProgressMessage(app::ResourceString(kStrFolderNotWritable), true);
  ShowReadTroubles();
  RebuildUpdateTables();
}

void CMainFrame::OnUpdateButtonProgressUpdateMode(wxUpdateUIEvent& event) {
  // The mode needs a document with at least one activity.
  const bool enabled = progress_update_ != nullptr && HasOpenDocument() && !context_->GetDocument()->task_list.empty();
  event.Enable(enabled);
  // `enabled` is tested first, which keeps a null session from being dereferenced.
  event.Check(enabled && progress_update_->IsModeOn());
}

void CMainFrame::OnButtonProgressUpdateHideUpdates(wxCommandEvent& /*event*/) {
  if (progress_update_ == nullptr) return;
  progress_update_->Manager().hide_updates = !progress_update_->Manager().hide_updates;
  // Hiding updates keeps the same rows, so a repaint is enough and the row trees stay.
  RedrawFrame();
}

void CMainFrame::OnUpdateButtonProgressUpdateHideUpdates(wxUpdateUIEvent& event) {
  const bool enabled = progress_update_ != nullptr && progress_update_->IsModeOn() && progress_update_->CanHideUpdates();
  event.Enable(enabled);
  event.Check(enabled && progress_update_->Manager().hide_updates);
}

// The result can be ignored, because saving has already told the user how it went and nothing
// waits on it.
void CMainFrame::OnButtonProgressUpdateSave(wxCommandEvent& /*event*/) { SaveProgressUpdates(); }

void CMainFrame::OnUpdateButtonProgressUpdateSave(wxUpdateUIEvent& event) {
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn() && progress_update_->Manager().HasEdits());
}

// Acts on the record of the selected row, an activity or an assignment according to the table
// shown in the first pane. With no such record nothing is discarded.
void CMainFrame::OnButtonProgressUpdateDiscard(wxCommandEvent& /*event*/) {
  if (progress_update_ == nullptr || !progress_update_->IsModeOn()) return;
  // Closed first, so that no editor stays open on a row whose values are about to go.
  CloseCellEditors();
  view::Row* row = SelectedRow(panes_[0]);
  bool removed = false;
  if (ShowsActivityTable(panes_[0]) && row && row->GetActivity())
    removed = progress_update_->DiscardActivityRow(*row->GetActivity());
  else if (ShowsAssignmentTable(panes_[0]) && row && row->GetAssignment())
    removed = progress_update_->DiscardAssignmentRow(*row->GetAssignment());
  // A row that is gone calls for new row trees; if only values went back, repainting the existing
  // rows will do.
  if (removed)
    RebuildUpdateTables();
  else
    RedrawFrame();
}

// Chooses between activity and assignment by the same tests as the handler, so the button reflects
// the record that a click would act on.
void CMainFrame::OnUpdateButtonProgressUpdateDiscard(wxUpdateUIEvent& event) {
  bool enabled = false;
  if (progress_update_ != nullptr && progress_update_->IsModeOn()) {
    view::Row* row = SelectedRow(panes_[0]);
    if (ShowsActivityTable(panes_[0]) && row && row->GetActivity())
      enabled = progress_update_->CanDiscardActivityRow(*row->GetActivity());
    else if (ShowsAssignmentTable(panes_[0]) && row && row->GetAssignment())
      enabled = progress_update_->CanDiscardAssignmentRow(*row->GetAssignment());
  }
  event.Enable(enabled);
}

void CMainFrame::OnButtonProgressUpdateDiscardAll(wxCommandEvent& /*event*/) {
  if (progress_update_ == nullptr || !progress_update_->IsModeOn()) return;
  if (!ShowsActivityTable(panes_[0]) && !ShowsAssignmentTable(panes_[0])) return;
  // Asked before anything is touched, so Cancel leaves the edits and any open editor alone.
  if (!AskQuestion(app::ResourceString(kStrDiscardAllQuestion), true)) return;
  CloseCellEditors();
  {
    const wxBusyCursor wait;
    progress_update_->DiscardAll();
  }
  ShowReadTroubles();
  RebuildUpdateTables();
}

void CMainFrame::OnUpdateButtonProgressUpdateDiscardAll(wxUpdateUIEvent& event) {
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn() && progress_update_->CanDiscardAll());
}

void CMainFrame::OnButtonProgressUpdateDelAct(wxCommandEvent& /*event*/) {
  if (progress_update_ == nullptr || !progress_update_->IsModeOn() || !ShowsActivityTable(panes_[0])) return;
  view::Row* row = SelectedRow(panes_[0]);
  if (row == nullptr || row->GetActivity() == nullptr) return;
  CloseCellEditors();
  // The row's activity is used here for the last time, ahead of the rebuild that drops the rows.
  progress_update_->DeleteActivity(*row->GetActivity());
  RebuildUpdateTables();
}

// Delete is offered for an activity not yet deleted and Restore for one that is, so at most one of
// the two is enabled for a selection.
void CMainFrame::OnUpdateButtonProgressUpdateDelAct(wxUpdateUIEvent& event) {
  view::Row* row = ShowsActivityTable(panes_[0]) ? SelectedRow(panes_[0]) : nullptr;
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn() && row && row->GetActivity() &&
               !progress_update_->IsActivityDeleted(*row->GetActivity()));
}

void CMainFrame::OnButtonProgressUpdateRestoreAct(wxCommandEvent& /*event*/) {
  if (progress_update_ == nullptr || !progress_update_->IsModeOn() || !ShowsActivityTable(panes_[0])) return;
  view::Row* row = SelectedRow(panes_[0]);
  if (row == nullptr || row->GetActivity() == nullptr) return;
  progress_update_->RestoreActivity(*row->GetActivity());
  RebuildUpdateTables();
}

void CMainFrame::OnUpdateButtonProgressUpdateRestoreAct(wxUpdateUIEvent& event) {
  view::Row* row = ShowsActivityTable(panes_[0]) ? SelectedRow(panes_[0]) : nullptr;
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn() && row && row->GetActivity() &&
               progress_update_->IsActivityDeleted(*row->GetActivity()));
}

// The filter switch lives outside the session, so it can be flipped with no session, and it flips
// even if the active page has no table to rebuild.
void CMainFrame::OnButtonProgressUpdateFilter(wxCommandEvent& /*event*/) {
  if (panes_[0] != nullptr) CloseCellEditors();
  app::GetProgressUpdateSwitches().filter = !app::GetProgressUpdateSwitches().filter;
  const int category = CategoryOfPage(ribbon_->GetActivePage());
  // The ribbon page decides which table is filtered anew: category 12 the activity table, category
  // 11 the assignment table, and any other page none.
  view::View* table = category == 12 ? activity_table_.get() : category == 11 ? assignment_table_.get() : nullptr;
  if (table == nullptr || !table->IsLayoutTableView()) return;
  static_cast<view::LayoutTableView*>(table)->DropRowTree();
  table->Rebuild();
  // The filter changes which rows exist, so the table goes back to its first row instead of
  // keeping a position from the old rows.
  ShowFirstRowOf(table);
  RedrawFrame();
}

void CMainFrame::OnUpdateButtonProgressUpdateFilter(wxUpdateUIEvent& event) {
  const bool enabled = progress_update_ != nullptr && progress_update_->IsModeOn();
  event.Enable(enabled);
  // Unlike the mode button, this one shows its switch even while disabled, since the setting holds
  // without the mode.
  event.Check(app::GetProgressUpdateSwitches().filter);
}

void CMainFrame::OnButtonProgressUpdateHighlight(wxCommandEvent& /*event*/) {
  if (panes_[0] != nullptr) CloseCellEditors();
  app::GetProgressUpdateSwitches().highlight = !app::GetProgressUpdateSwitches().highlight;
  // Highlighting alters only how rows are painted, so unlike the filter it needs no rebuild.
  RedrawFrame();
}

void CMainFrame::OnUpdateButtonProgressUpdateHighlight(wxUpdateUIEvent& event) {
  const bool enabled = progress_update_ != nullptr && progress_update_->IsModeOn();
  event.Enable(enabled);
  event.Check(app::GetProgressUpdateSwitches().highlight);
}

model::WBSRecord* CMainFrame::SelectedUpdateWbs() const {
  if (!ShowsActivityTable(panes_[0])) return nullptr;
  // A new activity goes into the WBS band the user picked, not beside an
  // activity row.
  view::Row* row = SelectedRow(panes_[0]);
  const view::GroupItem* item = row != nullptr && row->IsGroupRow() ? row->GetGroupItem() : nullptr;
  // IsActivityGroup has to be checked before the cast, as other kinds of group item have no such
  // wbs. The result is null when no band is selected or the band carries no WBS.
  return item != nullptr && item->IsActivityGroup() ? static_cast<const view::ActivityGroupItem*>(item)->wbs : nullptr;
}

// Null unless the first pane shows the activity table and the selected row has an activity.
model::ActivityRecord* CMainFrame::SelectedUpdateActivity() const {
  view::Row* row = ShowsActivityTable(panes_[0]) ? SelectedRow(panes_[0]) : nullptr;
  return row ? row->GetActivity() : nullptr;
}

// Serves several buttons: the event's id tells RunDialogCommand which dialog to open. The tables
// are rebuilt only if it returns true, while pending notices are shown either way.
void CMainFrame::OnButtonProgressUpdateDialog(wxCommandEvent& event) {
  if (progress_update_ == nullptr || !progress_update_->IsModeOn()) return;
  CloseCellEditors();
  if (RunDialogCommand(event.GetId())) RebuildUpdateTables();
  // What the settings' OK could not move, once the tables show what is read.
  ShowPairsLeftBehind();
  ShowReadTroubles();
}

void CMainFrame::OnUpdateButtonProgressUpdateAddAct(wxUpdateUIEvent& event) {
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn() && SelectedUpdateWbs() != nullptr);
}

// Only an activity that was itself added in a progress update can be edited, and it must have a
// WBS and not be deleted.
void CMainFrame::OnUpdateButtonProgressUpdateEditAct(wxUpdateUIEvent& event) {
  model::ActivityRecord* activity = SelectedUpdateActivity();
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn() && activity &&
               activity->added_in_progress_update && activity->wbs && !progress_update_->IsActivityDeleted(*activity));
}

// For buttons that need the mode but no particular selection.
void CMainFrame::OnUpdateProgressUpdateInMode(wxUpdateUIEvent& event) {
  event.Enable(progress_update_ != nullptr && progress_update_->IsModeOn());
}
