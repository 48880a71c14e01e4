#pragma once
// The program's one top-level window: the ribbon built from the command
// table, four panes in three splitters (table and chart above, details or a
// usage chart below), the document context of the open schedule and the
// view objects made for it.
//
// One command map serves the ribbon, the menus and the keys: ribbon clicks
// are re-posted as menu events with the element's id, and every id of the
// command table is bound to `OnCommand`, which runs the entry's handler.
// Update-UI handlers only enable, check or set a caption; they never repaint.
//
// Opening: PrimaveraDoc loads a file into a context of its own; only a
// successful load reaches `ReplaceSession`, which takes the views out of the
// panes, destroys them, swaps the context and builds the views again.

#include <wx/bitmap.h>
#include <wx/filehistory.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <array>
#include <initializer_list>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/category_commands.h"
#include "app/pane/detail_sub_panes.h"
#include "app/prim_splitter.h"
#include "app/print/print_out.h"
#include "app/activity_commands.h"
#include "app/ribbon_lists.h"
#include "platform/files.h"
#include "reports/fixed_reports.h"

class DocumentContext;
class wxRibbonBar;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
class wxMenu;

namespace primavera::document {
class Document;
}

namespace primavera::reports {
class ReportEngine;
class PrimaveraReportsView;
class PrimaveraCustomReportsView;
class PrimaveraTableChart;
class Report;
}

namespace primavera::progress {
class WorkbookPrefetch;
}

namespace primavera::model {
class ActivityRecord;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {
class Layout;
struct PageSetup;
class LayoutTableView;
class TraceItem;
struct StackedBucketSelection;
class View;
}  // namespace primavera::view

class CMainFrame;
class PrimaveraDoc;
namespace primavera::uikit {
class BackstageView;
}

namespace primavera::app {

class ProgressUpdateSession;

enum class ElementKind : uint8_t {
  kButton,
  kToggle,    // checkable button
  kDropDown,  // opens a menu; the command itself does nothing
  kSplit,     // runs its command; its arrow opens a menu
  kCombo,
  kSlider,
  kSpin,
  kNone,  // no ribbon element: a menu entry, a key, a range of entries
};

using CommandHandler = void (CMainFrame::*)(wxCommandEvent&);
using UpdateHandler = void (CMainFrame::*)(wxUpdateUIEvent&);

// One row of the command table. Ribbon elements are laid out in table order
// within their category and panel.
struct CommandEntry {
  int category;  // ribbon category index (0 File)
  int panel;     // string id of the panel's caption; 0 without element
  int id;
  int last_id;  // end of an id range (inclusive); == id for one id
  ElementKind kind;
  int caption;       // string id; 0 none
  const char* icon;  // PNG under resources/ribbon, or null
  CommandHandler command;
  UpdateHandler update;  // null: enabled whenever the command has a handler
};

std::span<const CommandEntry> CommandTable();
// The entry whose id range holds `id`, first in table order; null when none.
const CommandEntry* FindCommand(int id);

// Ribbon categories in page order (category index, caption string id).
struct CategoryEntry {
  int index;
  int caption;
};
std::span<const CategoryEntry> CategoryTable();

// Category indexes.
inline constexpr int kFileCategory = 0, kActivitiesCategory = 1, kWBSCategory = 2, kProjectsCategory = 3,
                     kResourcesCategory = 4, kAssignmentsCategory = 5, kOBSCategory = 6, kRolesCategory = 7,
                     kReportsCategory = 8, kLinearCategory = 9, kProjectExpensesCategory = 10, kFormatCategory = 13;

// The category whose entries a category's page shows: the Progress Update
// commands of the activities (12) appear again under the assignments (11).
inline int CommandCategoryOf(int category) { return category == 11 ? 12 : category; }

// The elements a category's page shows, in their order: the entries of its
// command category, then those it shares with another page (Find, on every
// page whose table it searches).
std::vector<const CommandEntry*> PageElements(int category);

// Recent files: ten entries from their own id base, so they never meet the
// ids of the command table.
inline constexpr int kRecentCommand = 32874;
// Below 0x8000: wx takes no larger id for a menu item.
inline constexpr int kRecentFileBase = 32750;
inline constexpr int kRecentFileCount = 10;
// The help button at the end of the ribbon's tab row.
inline constexpr int kHelpCommand = 57664;

}  // namespace primavera::app

class CMainFrame : public wxFrame {
 public:
  // Creates the window, the ribbon and the panes, sets the process-wide
  // folders and the screen scale, reads the settings file and fills the
  // interface language's tables.
  CMainFrame();
  ~CMainFrame() override;

  PrimaveraDoc& GetDoc() { return *doc_; }
  DocumentContext* GetContext() const { return context_.get(); }
  bool HasOpenDocument() const;
  // The document's background computation runs, or the frame still polls
  // for its end to arrange what waits for it.
  bool AwaitsBackgroundWork() const;

  // Opens a schedule file as the File command does; false when it was
  // refused or failed (the open schedule then stays).
  bool OpenFile(const std::wstring& path);
  // The title names the file open in the frame.
  void ShowFileTitle(const std::wstring& path);

  // Takes over a loaded context: views out of the panes and destroyed, the
  // old context destroyed, the new one set, the views built again.
  void ReplaceSession(std::unique_ptr<DocumentContext> context);

  // --- Progress update (main_frame_progress.cpp) ---
  // The change store of the open XER or P6 XML schedule; null otherwise.
  primavera::app::ProgressUpdateSession* GetProgressUpdate() const { return progress_update_.get(); }
  // Builds the change store of the schedule just opened from `path`.
  // `prefetch`: the update workbooks read ahead while the schedule loaded.
  void StartProgressUpdate(const std::wstring& path,
                           std::unique_ptr<primavera::progress::WorkbookPrefetch> prefetch = nullptr);
  // Before another file opens and at exit: asks (string 358, with Cancel)
  // when there are unsaved progress updates and saves them on yes. False
  // when the caller must not go on: the question was cancelled, or the save
  // failed and the edits are still only in memory.
  bool OfferToSaveProgressUpdates();
  void OnButtonProgressUpdateMode(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateMode(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateHideUpdates(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateHideUpdates(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateSave(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateSave(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateDiscard(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateDiscard(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateDiscardAll(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateDiscardAll(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateDelAct(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateDelAct(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateRestoreAct(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateRestoreAct(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateFilter(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateFilter(wxUpdateUIEvent& event);
  void OnButtonProgressUpdateHighlight(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateHighlight(wxUpdateUIEvent& event);
  void OnUpdateProgressUpdateInMode(wxUpdateUIEvent& event);
  // Add Activity, Edit Activity, Settings and Legend: their dialogs, then the tables again.
  void OnButtonProgressUpdateDialog(wxCommandEvent& event);
  void OnUpdateButtonProgressUpdateAddAct(wxUpdateUIEvent& event);
  void OnUpdateButtonProgressUpdateEditAct(wxUpdateUIEvent& event);
  // The WBS element of the activity table's selected WBS band, and the
  // selected activity; null without.
  primavera::model::WBSRecord* SelectedUpdateWbs() const;
  primavera::model::ActivityRecord* SelectedUpdateActivity() const;
  // The dialog of a command through the runner the dialogs installed; false
  // when none ran or it was cancelled.
  bool RunDialogCommand(int command);

  // The report engine of the open XER or P6 XML schedule: built once the
  // frame has painted after the open, or here on first need; null for a
  // spreadsheet export or without a schedule.
  primavera::reports::ReportEngine* GetReportEngine();
  // After the baselines of the open schedule changed: the report counts
  // that read them, in place.
  void RecountReportsAfterBaselineChange();

  // --- The Reports category (main_frame_reports.cpp) ---
  // The fixed report views: one slot per FixedReportType, made hidden in the
  // top-left pane through reports::MakeFixedReportView, bound to the
  // context's default reports by name. Empty slots are passed over.
  void CreateFixedReportViews();
  void DeleteFixedReportViews();
  void RebindFixedReportViews();
  // Every fixed view refills from the engine (after the options, a baseline
  // change); the one on screen at once, the others when next shown.
  void RefreshReportViews();
  // The WBS units and duration views read their charted numbers again from
  // the engine's tables (after an open, a baseline change) and refresh; only
  // with an engine already built.
  void RefreshWBSReportViews();
  void ShowReportsCategory(bool show);
  // Shows the type's view in the top-left pane and makes it current; false
  // (nothing changed) when the view does not exist.
  bool ShowFixedReport(int32_t type);
  void ShowCurrentReport();
  void HideReportViews();
  // The fixed view the top-left pane shows, or null.
  primavera::reports::PrimaveraReportsView* GetTopPaneReportView() const;
  primavera::reports::PrimaveraReportsView* GetFixedReportView(int32_t type) const;
  int32_t GetCurrentReportType() const { return current_report_type_; }
  bool IsCustomReportShown() const { return custom_report_shown_; }
  const std::wstring& GetCurrentCustomReportName() const { return current_custom_report_name_; }
  void AnimateReportCharts();
  // The custom report views' place in the frame: their windows live in the
  // top-left pane like the fixed ones and are hidden with them. Filled by
  // the custom report views (SetCustomReportHooks).
  struct CustomReportHooks {
    // Shows the view of the named custom report (rebuilding its controls
    // when `rebuild`); false when there is none.
    std::function<bool(CMainFrame& frame, const std::wstring& name, bool rebuild)> show;
    // Hides every custom report view.
    std::function<void(CMainFrame& frame)> hide_all;
    // After an open: make (`create`) or rebind the views for the context.
    std::function<void(CMainFrame& frame, bool create)> bind;
    std::function<void(CMainFrame& frame)> refresh;
  };
  static void SetCustomReportHooks(CustomReportHooks hooks);
  // Marks a custom report as the one on screen (the hooks call it).
  void SetCustomReportShown(const std::wstring& name);
  // The commands of the Reports category that open dialogs or wizards
  // (2086 filters, 2095 create, 2097 edit, 2280 DCMA 14 limits, 2122 for
  // every custom report item): run by what the dialogs install; without
  // one the command stays disabled.
  using ReportCommandRunner = std::function<void(CMainFrame& frame, int command)>;
  static void SetReportCommandRunner(int command, ReportCommandRunner runner);
  void OnFixedReportCommand(wxCommandEvent& event);
  void OnUpdateFixedReportCommand(wxUpdateUIEvent& event);
  void OnUpdateReportHierarchy(wxUpdateUIEvent& event);
  void OnReportHierarchyItem(wxCommandEvent& event);
  void OnUpdateReportHierarchyItem(wxUpdateUIEvent& event);
  void OnReportGrandTotals(wxCommandEvent& event);
  void OnUpdateReportGrandTotals(wxUpdateUIEvent& event);
  void OnReportTableFilters(wxCommandEvent& event);
  void OnUpdateReportTableFilters(wxUpdateUIEvent& event);
  void OnDcma14LimitsSettings(wxCommandEvent& event);
  void OnUpdateDcma14LimitsSettings(wxUpdateUIEvent& event);
  void OnUpdateDcma14List(wxUpdateUIEvent& event);
  void OnReportRunnerCommand(wxCommandEvent& event);
  void OnUpdateCreateReport(wxUpdateUIEvent& event);
  void OnUpdateEditReport(wxUpdateUIEvent& event);
  void OnCustomReportItem(wxCommandEvent& event);
  void OnUpdateCustomReportItem(wxUpdateUIEvent& event);
  void OnUpdateReportsDropDown(wxUpdateUIEvent& event);
  // Sets the hierarchy of the table the fixed view on screen shows and
  // builds its rows and grid again.
  void SetReportTableHierarchy(int32_t hierarchy);

  // --- The custom report views (main_frame_custom_reports.cpp) ---
  // One per custom report of the context, hidden children of the top-left
  // pane; shown by the Custom menu, the File tab's Reports page and the
  // report wizard. Made after an open with the fixed views, rebound by name
  // for the next schedule of the same kind.
  void CreateCustomReportViews();
  void RebindCustomReportViews();
  // Makes the view of a report that joined the custom list (the wizard's
  // Finish, an import) and lists it in the Custom menu; null without the
  // top-left pane.
  primavera::reports::PrimaveraCustomReportsView* CreateCustomReportView(primavera::reports::Report* report);
  // Removes the first view of that name; a view on screen leaves the
  // general counts there.
  void DeleteCustomReportView(const std::wstring& name);
  primavera::reports::PrimaveraCustomReportsView* FindCustomReportView(const std::wstring& name) const;
  // The custom view on screen, or null.
  primavera::reports::PrimaveraCustomReportsView* GetShownCustomReportView() const;
  // Shows the named report's view in the top-left pane, its controls built
  // anew when `rebuild`; false when there is none.
  bool ShowCustomReport(const std::wstring& name, bool rebuild);
  // After the wizard edited the report on screen.
  void RebuildCustomReportOnScreen();
  // After the wizard renamed the report: its view and menu item take the
  // new name.
  void RenameCustomReportView(primavera::reports::Report* report);
  // The File tab's Open: the Reports category with the named report.
  void OpenCustomReport(const std::wstring& name);
  // After the wizard's Finish: the new or edited report shown at once in
  // the Reports category, its controls made anew from its sections, under
  // its new name after a rename.
  void ShowReportAfterWizard(primavera::reports::Report* report);
  // What printing the custom report on screen says first (a table with too
  // little room for its rows); nothing for a fixed report.
  std::function<std::vector<primavera::view::PrintMessage>(const primavera::FloatRect& body)>
  CustomReportPrintMessages() const;

  // Makes the ribbon show the category and arranges its panes; a context
  // category brings the context it belongs to (Progress Update of
  // Assignments, 11, shows with Assignments' context).
  void SelectCategory(int index);
  // The context categories shown beside a category: Format and Progress
  // Update beside Activities, Progress Update beside Assignments, none
  // beside the others; a context category itself changes nothing.
  void ShowContextForCategory(int index);
  // The same without laying the ribbon out again; true when a page changed.
  bool ShowContextPages(int index);
  bool IsCategoryShown(int index) const;
  int GetRecordedCategory() const { return recorded_category_; }
  void SwitchCategory(int index);
  // Arranges the category's panes; false while it waits for the
  // background computation.
  bool ArrangeCategory(int index);
  void RebuildCurrentCategory();
  void CreateViews();
  void DestroyViews();
  void ActivateCategoryView(int index);
  void ArrangeActivityPanes();
  void ArrangeWBSPanes();
  void ArrangeProjectPanes();

  // --- Table categories (Projects, Resources, Assignments, OBS, Roles,
  // Project Expenses) and the frame utilities ---
  void ArrangeResourcePanes();
  void ArrangeAssignmentPanes();
  void ArrangeOBSPanes();
  void ArrangeRolePanes();
  void ArrangeProjectExpensePanes();
  // The view objects of the ribbon's current category (null when it has
  // none) and the layout of that table.
  primavera::view::View* GetCurrentTableView() const;
  primavera::view::View* GetCurrentGanttView() const;
  primavera::view::Layout* GetCurrentLayout() const;
  // The same for any category.
  primavera::view::View* TableViewOfCategory(int category) const;
  primavera::view::View* GanttViewOfCategory(int category) const;
  primavera::view::Layout* LayoutOfTableView(const primavera::view::View* table) const;
  int GetCurrentCategory() const;
  bool IsGanttPaneVisible() const;
  // Pane sizes from the current layout (`dragged` false) or after the user
  // dragged a split in `pane`, stored back into the layout.
  void SyncPaneSizes(wxWindow* pane, bool dragged);
  void UpdateTableRowHeights();
  // The row heights of the schedule's state, again on views made anew: the
  // baseline rows of a spreadsheet export, and those of the last
  // UpdateTableRowHeights of the session.
  void ReapplyTableRowHeights();
  // The schedule just opened has a baseline in a slot (XER) or an assigned
  // baseline project (P6 XML): its rows are those of UpdateTableRowHeights.
  bool OpenedWithBaselines() const;
  // After a baseline slot changed: the activity, project and WBS tables
  // drop the baseline summaries their bands keep.
  void DropProjectBaselineSummaries();
  void DropPrimaryBaselineSummaries();
  void DropSecondaryBaselineSummaries();
  void DropTertiaryBaselineSummaries();
  // Closes the in-place cell editor without storing its text.
  void CloseCellEditors();
  // The checked entries of the Projects and WBS Group menus, from their
  // entries and the grouping of the current layouts.
  void UpdateProjectGroupCheck();
  void ResetProjectGroupCheck();
  void UpdateWBSGroupCheck();
  int GetCheckedProjectGroupEntry() const { return checked_project_group_; }
  int GetCheckedWBSGroupEntry() const { return checked_wbs_group_; }
  int GetOBSTopHeight() const { return obs_top_height_; }
  int GetRolesTopHeight() const { return roles_top_height_; }
  // The modeless Find dialog: made by the factory the find dialog installs;
  // without one the Find command stays disabled.
  using FindDialogFactory = std::function<wxWindow*(CMainFrame& frame)>;
  static void SetFindDialogFactory(FindDialogFactory factory);
  wxWindow* GetFindDialog() const { return find_dialog_; }
  void CloseFindDialog();
  // The Filters dialog, run for the activity (false) or project (true)
  // filters of the current layout: installed by the dialogs; true when it
  // closed with OK. Without a runner the Filter commands stay disabled.
  using FiltersDialogRunner = std::function<bool(CMainFrame& frame, bool projects)>;
  static void SetFiltersDialogRunner(FiltersDialogRunner runner);
  // A filter was deleted (from whichever dialog): the table of the layout
  // kind builds its rows again from its layout's selection.
  void RebuildRowsAfterFilterDeleted(int layout_kind);
  void OnButtonFilters(wxCommandEvent& event);
  void OnUpdateButtonFilters(wxUpdateUIEvent& event);
  // The column choosers, the group, sort and resource shifts dialogs and
  // the trace-logic legend, run for the command that opens them (its id; the
  // project Group menu's Customize entry runs 2393's): installed by the
  // dialogs; true when OK closed the dialog. Without a runner their
  // commands stay disabled.
  using CommandDialogRunner = std::function<bool(CMainFrame& frame, int command)>;
  static void SetCommandDialogRunner(CommandDialogRunner runner);
  void OnButtonColumns(wxCommandEvent& event);
  void OnUpdateButtonColumns(wxUpdateUIEvent& event);
  void OnButtonGroupDialog(wxCommandEvent& event);
  void OnButtonSortDialog(wxCommandEvent& event);
  void OnUpdateButtonSortDialog(wxUpdateUIEvent& event);
  void OnButtonResourceShifts(wxCommandEvent& event);
  void OnUpdateButtonResourceShifts(wxUpdateUIEvent& event);
  void OnButtonTraceLogicLegend(wxCommandEvent& event);
  void OnUpdateButtonTraceLogicLegend(wxUpdateUIEvent& event);
  bool HasCommandDialogs() const;
  // The view-settings dialogs (bars, timescale, calendars, financial periods,
  // usage options, linear codes), installed by the dialogs under the command
  // id they answer; true when OK closed them. A command without one stays
  // disabled.
  using SettingsDialogRunner = std::function<bool(CMainFrame& frame, int command)>;
  static void SetSettingsDialogRunner(int command, SettingsDialogRunner runner);
  bool SettingsDialogEnabled(int command) const;
  void OnSettingsDialog(wxCommandEvent& event);
  void OnUpdateSettingsDialog(wxUpdateUIEvent& event);

  void OnComboProjLayout(wxCommandEvent& event);
  void OnComboResLayout(wxCommandEvent& event);
  void OnComboAssgnLayout(wxCommandEvent& event);
  void OnComboProjectCostLayout(wxCommandEvent& event);
  void OnProjExpandAll(wxCommandEvent& event);
  void OnProjCollapseAll(wxCommandEvent& event);
  void OnProjOutlineLevel(wxCommandEvent& event);
  void OnResExpandAll(wxCommandEvent& event);
  void OnResCollapseAll(wxCommandEvent& event);
  void OnAssgnExpandAll(wxCommandEvent& event);
  void OnAssgnCollapseAll(wxCommandEvent& event);
  void OnAssgnOutlineLevel(wxCommandEvent& event);
  void OnObsExpandAll(wxCommandEvent& event);
  void OnObsCollapseAll(wxCommandEvent& event);
  void OnRolExpandAll(wxCommandEvent& event);
  void OnRolCollapseAll(wxCommandEvent& event);
  void OnButtonProjGotoAct(wxCommandEvent& event);
  void OnButtonAssgnGotoAssgn(wxCommandEvent& event);
  void OnComboProjTimescale(wxCommandEvent& event);
  void OnSliderProjTimescale(wxCommandEvent& event);
  void OnComboAssgnTimescale(wxCommandEvent& event);
  void OnSliderAssgnTimescale(wxCommandEvent& event);
  void OnButtonProjAutofilter(wxCommandEvent& event);
  void OnProjGroupEntry(wxCommandEvent& event);
  void OnButtonAssgnDetails(wxCommandEvent& event);
  void OnButtonObsDetails(wxCommandEvent& event);
  void OnButtonFind(wxCommandEvent& event);
  void OnUpdateButtonProjAutofilter(wxUpdateUIEvent& event);
  void OnUpdateButtonProjGroup(wxUpdateUIEvent& event);
  void OnUpdateProjGroupEntry(wxUpdateUIEvent& event);
  void OnUpdateButtonFind(wxUpdateUIEvent& event);
  primavera::view::View* GetRoleTable() const { return role_table_.get(); }
  primavera::view::View* GetOBSDetail() const { return obs_detail_.get(); }
  primavera::view::View* GetRoleDetail() const { return role_detail_.get(); }
  // Sub-pane A of the bottom-left pane (the detail pane's sub-table); null
  // until a detail pane needs it.
  wxWindow* GetDetailSubPane() const { return detail_sub_panes_[0]; }
  // Sub-panes A to D and the predecessor and successor go-to buttons.
  wxWindow* GetDetailSubPane(int index) const { return detail_sub_panes_[static_cast<size_t>(index)]; }
  wxWindow* GetGoToButton(bool successor) const { return go_to_buttons_[successor ? 1 : 0]; }
  // The detail panes of the Activities, WBS, Projects, Resources and
  // Assignments categories, and the views their sub-panes show.
  primavera::view::View* GetActivityDetail() const { return activity_detail_.get(); }
  primavera::view::View* GetWBSDetail() const { return wbs_detail_.get(); }
  primavera::view::View* GetProjectDetail() const { return project_detail_.get(); }
  primavera::view::View* GetResourceDetail() const { return resource_detail_.get(); }
  primavera::view::View* GetAssignmentDetail() const { return assignment_detail_.get(); }
  primavera::view::View* GetDetailSubView(primavera::app::DetailSubView which) const;
  // --- end of the table categories ---

  // Messages of a failed open: a message box, or kept for tests.
  void ShowOpenFailure(const std::wstring& text);
  // The files of the program's own that could not be saved, each with its
  // reason, the same way; nothing when none failed. `in_session`: the
  // program goes on, and the next save writes them again.
  void ShowSaveFailures(const platform::WriteFailures& failures, bool in_session);
  // A question with Yes and No (or OK and Cancel); true for yes.
  bool AskQuestion(const std::wstring& text, bool ok_cancel);
  void SetQuietMessages(bool quiet) { quiet_messages_ = quiet; }
  // With quiet messages, the answer a question gets (yes/OK when true).
  void SetQuietAnswer(bool yes) {
    quiet_answer_ = yes;
    quiet_cancel_ = false;
  }
  // With quiet messages, a question with Cancel gets Cancel.
  void SetQuietCancel() { quiet_cancel_ = true; }
  const std::wstring& GetLastMessage() const { return last_message_; }

  // The panes: top-left, top-right, bottom-left, bottom-right.
  wxWindow* GetPane(int index) const { return panes_[index]; }
  CPrimSplitterWnd* GetOuterSplitter() const { return outer_; }
  CPrimSplitterWnd* GetTopSplitter() const { return top_; }
  CPrimSplitterWnd* GetBottomSplitter() const { return bottom_; }
  wxRibbonBar* GetRibbon() const { return ribbon_; }
  wxFileHistory& GetFileHistory() { return file_history_; }

  // The id of the last command the command map ran (tests).
  int GetLastRoutedCommand() const { return last_routed_; }
  // What a ribbon click does: re-posts the element's id as a menu event.
  void RepostAsMenuEvent(int id);

  // The frame's view objects (null until a document is open, or while no
  // class exists for them).
  primavera::view::View* GetActivityTable() const { return activity_table_.get(); }
  primavera::view::View* GetActivityGantt() const { return activity_gantt_.get(); }
  primavera::view::View* GetWBSTable() const { return wbs_table_.get(); }
  primavera::view::View* GetProjectTable() const { return project_table_.get(); }
  primavera::view::View* GetResourceTable() const { return resource_table_.get(); }
  primavera::view::View* GetAssignmentTable() const { return assignment_table_.get(); }
  primavera::view::View* GetOBSTable() const { return obs_table_.get(); }
  primavera::view::View* GetProjectCostTable() const { return project_cost_table_.get(); }

  int bottom_view_choice = 0;
  int top_pane_mode = 9;

  // --- Printing (main_frame_print.cpp) ---
  // The category whose arrangement the panes hold and printing prints: the
  // current one, or on the File tab the one shown before it.
  int GetPrintedCategory() const;
  // The printed category's table, the chart beside it and the trace
  // diagram below, as printing takes them.
  primavera::view::PrintArrangement MakePrintArrangement() const;
  // The page setup that printing and the print settings use: the printed
  // category's layout's, else that of the report on screen there (`report`
  // then set). Null when there is none.
  primavera::view::PageSetup* GetPrintPageSetup(bool* report = nullptr) const;
  // One page of what printing prints, as a preview shows it on the
  // session's paper; the messages of printing are shown when `say` is set.
  primavera::app::PreviewPage DrawPrintPreviewPage(int32_t page, bool say);
  void OnFilePrint(wxCommandEvent& event);
  // Prints through the toolkit's printing with the session's printer
  // settings, asking with the print dialog when `prompt`; true when printed.
  bool PrintWithPrinter(bool prompt);
  // The session's printer settings, kept from one print dialog to the next.
  wxPrintData& GetPrintData() { return print_data_; }
  // What the print dialog and the preview print; `later`: its messages are
  // shown once the event loop runs again.
  wxPrintout* MakePrintout(bool later = false);
  void OnFilePrintPreview(wxCommandEvent& event);
  void OnUpdateFilePrint(wxUpdateUIEvent& event);
  // The print settings of the current layout (a dialog the dialogs install).
  void OnFilePrintSettings(wxCommandEvent& event);
  void OnUpdateFilePrintSettings(wxUpdateUIEvent& event);
  // Prints the arrangement to a PDF file without a dialog, written by
  // `writers` threads (0: as many as the machine spares).
  primavera::app::PdfResult PrintToPdf(const std::wstring& path, int32_t writers = 0);
  // The messages of the last print, preview or PDF (shown as boxes unless quiet).
  const std::vector<primavera::view::PrintMessage>& GetLastPrintMessages() const { return last_print_messages_; }

  // --- Command handlers ---
  void OnFileOpen(wxCommandEvent& event);
  void OnFileRecent(wxCommandEvent& event);
  void OnAppExit(wxCommandEvent& event);
  // The ribbon's help button: the program's help page in the desktop's
  // browser.
  void OnHelpCommand(wxCommandEvent& event);
  void OnNoAction(wxCommandEvent& event);

  // --- Update-UI handlers ---
  void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);
  void OnUpdateNeedsDocument(wxUpdateUIEvent& event);

  // --- Ribbon controls filled at run time (main_frame_ribbon.cpp) ---
  // Each fills its element from the document context and the views; a
  // missing element or context leaves it as it is.
  void FillActivityLayoutCombo();
  void FillWBSLayoutCombo();
  void FillProjectLayoutCombo();
  void FillResourceLayoutCombo();
  void FillAssignmentLayoutCombo();
  void FillLinearLayoutCombo();
  void FillProjectCostLayoutCombo();
  void FillBottomViewCombo();
  void FillActivityTimescaleCombo();
  void FillWBSTimescaleCombo();
  void FillProjectTimescaleCombo();
  void FillAssignmentTimescaleCombo();
  void SyncActivityTimescaleSlider();
  void SyncWBSTimescaleSlider();
  void SyncProjectTimescaleSlider();
  void SyncAssignmentTimescaleSlider();
  void FillActivityOutlineMenu();
  void FillWBSOutlineMenu();
  void FillProjectOutlineMenu();
  void FillResourceOutlineMenu();
  void FillAssignmentOutlineMenu();
  void FillOBSOutlineMenu();
  void FillRoleOutlineMenu();
  void FillWBSGroupMenu();
  void FillProjectGroupMenu();
  void RebuildCustomReportMenu();
  void FillTraceLogicLevelEdits();
  void FillTraceLogicBoxStyleCombo();
  // What the view factory fills after a document is opened, and what a
  // category's arrangement fills.
  void FillControlsAfterOpen();
  void FillCategoryControls(int category);
  // The entries of a run-time drop-down (empty until filled), and the list a
  // run-time combo box was filled with. A pick in a ribbon combo box or
  // slider reaches the command map as a menu event of the element's id with
  // the picked position (combo) or value (slider) in GetInt(); handlers read
  // the picked item's value here by that position, never by its caption.
  const primavera::app::MenuEntries& GetRuntimeMenu(int button_id) const;
  const primavera::app::ComboList& GetRuntimeCombo(int combo_id) const;
  // The value of the item at `position` of a run-time combo; -1 when none.
  int GetRuntimeComboValue(int combo_id, int position) const;
  // Appends a run-time drop-down's entries to `menu`; false when it has none.
  bool AppendRuntimeMenu(int button_id, wxMenu& menu) const;
  // Drop-downs filled at run time: enabled while they have entries.
  void OnUpdateRuntimeMenu(wxUpdateUIEvent& event);

  // --- Format tab (main_frame_format.cpp) ---
  void OnButtonActRel(wxCommandEvent& event);
  void OnUpdateButtonActRel(wxUpdateUIEvent& event);
  void OnButtonActHideBarLabel(wxCommandEvent& event);
  void OnUpdateButtonActHideBarLabel(wxUpdateUIEvent& event);
  void OnSpinTracelogicPredLevel(wxCommandEvent& event);
  void OnSpinTracelogicSuccLevel(wxCommandEvent& event);
  void OnChangeTracelogicPredLevel(wxCommandEvent& event);
  void OnChangeTracelogicSuccLevel(wxCommandEvent& event);
  void OnComboTracelogicBoxStyle(wxCommandEvent& event);
  void OnButtonTracelogicZoomIn(wxCommandEvent& event);
  void OnButtonTracelogicZoomOut(wxCommandEvent& event);
  void OnUpdateTraceLogicControls(wxUpdateUIEvent& event);
  void OnButtonResusgprofOptResource(wxCommandEvent& event);
  void OnButtonResusgprofOptRole(wxCommandEvent& event);
  void OnUpdateButtonResusgprofOptResource(wxUpdateUIEvent& event);
  void OnUpdateButtonResusgprofOptRole(wxUpdateUIEvent& event);

  // --- Activities and WBS categories: commands, their update-UI and the
  // handlers other categories share (copy, chart column, bottom row) ---
  void OnComboActivityLayout(wxCommandEvent& event);
  void OnButtonActGantt(wxCommandEvent& event);
  void OnToggleBottomPanes(wxCommandEvent& event);
  void OnComboActBottom(wxCommandEvent& event);
  void OnCopyTable(wxCommandEvent& event);
  void OnActExpandAll(wxCommandEvent& event);
  void OnActCollapseAll(wxCommandEvent& event);
  void OnActOutlineLevel(wxCommandEvent& event);
  void OnButtonActAutofilter(wxCommandEvent& event);
  void OnButtonActGotoAct(wxCommandEvent& event);
  void OnComboActTimescale(wxCommandEvent& event);
  void OnSliderActTimescale(wxCommandEvent& event);
  void OnComboWbsLayout(wxCommandEvent& event);
  void OnToggleChartColumn(wxCommandEvent& event);
  void OnWbsExpandAll(wxCommandEvent& event);
  void OnWbsCollapseAll(wxCommandEvent& event);
  void OnWbsOutlineLevel(wxCommandEvent& event);
  void OnButtonWbsGotoAct(wxCommandEvent& event);
  void OnComboWbsTimescale(wxCommandEvent& event);
  void OnSliderWbsTimescale(wxCommandEvent& event);
  void OnWbsGroupEntry(wxCommandEvent& event);
  void OnUpdateChartColumnToggle(wxUpdateUIEvent& event);
  void OnUpdateToggleBottomPanes(wxUpdateUIEvent& event);
  void OnUpdateButtonAssgnSpreadsheet(wxUpdateUIEvent& event);
  void OnUpdateComboActBottom(wxUpdateUIEvent& event);
  void OnUpdateButtonActAutofilter(wxUpdateUIEvent& event);
  void OnUpdateButtonActGroup(wxUpdateUIEvent& event);
  void OnUpdateButtonActSort(wxUpdateUIEvent& event);
  void OnUpdateActivitiesOnly(wxUpdateUIEvent& event);
  void OnUpdateButtonWbsGroup(wxUpdateUIEvent& event);
  void OnUpdateButtonWbsSort(wxUpdateUIEvent& event);
  void OnUpdateWbsGroupEntry(wxUpdateUIEvent& event);
  // Go to: a row is selected and the chart it scrolls is beside the table.
  void OnUpdateGotoSelected(wxUpdateUIEvent& event);
  // The Details toggles of the table categories: enabled while the category
  // has a detail view to show below.
  void OnUpdateDetailsToggle(wxUpdateUIEvent& event);
  // The detail view a category shows in its bottom row; null while none is
  // built for it.
  primavera::view::View* DetailViewOfCategory(int category) const;
  // Copies the chosen activity layout's bottom-row setting into the frame
  // and the Bottom View combo.
  void ApplyLayoutPaneVisibility(primavera::view::Layout* layout);

  // --- Trace logic, linear schedule and assignment spreadsheet
  // (main_frame_charts.cpp) ---
  void ArrangeLinearSchedulingPanes();
  void OnComboLinearLayout(wxCommandEvent& event);
  void OnUpdateComboLinearLayout(wxUpdateUIEvent& event);
  primavera::view::View* GetTraceLogic() const { return trace_logic_.get(); }
  primavera::view::View* GetLinearSchedule() const { return linear_schedule_.get(); }
  primavera::view::View* GetMissingLinearFields() const { return missing_linear_fields_.get(); }
  primavera::view::View* GetAssignmentSpreadsheet() const { return assignment_spreadsheet_.get(); }

  // --- Usage profile and stacked histogram below the activity table
  // (main_frame_usage.cpp) ---
  primavera::view::View* GetUsageProfile() const { return usage_profile_.get(); }
  primavera::view::View* GetStackedHistogram() const { return stacked_histogram_.get(); }
  // The two dialogs a double click on the stacked histogram (its bucket's
  // values) or on its filter list (the options; true for OK) opens:
  // installed by the dialogs. Without them a double click opens nothing.
  using StackedBucketDialogRunner =
      std::function<void(CMainFrame& frame, const primavera::view::StackedBucketSelection& bucket)>;
  using StackedOptionsDialogRunner = std::function<bool(CMainFrame& frame)>;
  static void SetStackedHistogramDialogRunners(StackedBucketDialogRunner bucket, StackedOptionsDialogRunner options);

  // --- The File tab's backstage and the Options sheet (main_frame_backstage.cpp) ---
  // Items of the backstage, top to bottom.
  enum BackstageItem : int {
    kBackstageOpen,
    kBackstageInfo,
    kBackstageRecent,
    kBackstageOptions,
    kBackstagePrint,
    kBackstageBaselines,
    kBackstageLayouts,
    kBackstageReports,
  };
  // The pages are made by the factory the dialogs install (null: no page);
  // the Options sheet is run by the runner they install.
  using BackstagePageFactory = std::function<wxWindow*(CMainFrame& frame, int item, wxWindow* parent)>;
  static void SetBackstagePageFactory(BackstagePageFactory factory);
  using OptionsSheetRunner = std::function<void(CMainFrame& frame, int initial_page)>;
  static void SetOptionsSheetRunner(OptionsSheetRunner runner);
  // Shows the backstage over the panes with the item's page; hiding it
  // shows the panes again.
  void ShowBackstage(int item);
  void HideBackstage();
  // Leaves the File tab for the category shown before it, as closing the
  // backstage does.
  void CloseBackstage();
  // The picture of the panes taken as the backstage opened; the first caller
  // takes it (the information page), later ones get an empty bitmap.
  wxBitmap TakeBackstageSnapshot();
  primavera::uikit::BackstageView* GetBackstage() const { return backstage_; }
  bool IsBackstageShown() const;
  // The path of the schedule open in the frame ("" without one).
  const std::wstring& GetOpenPath() const { return open_path_; }
  // After a baseline slot changed: row heights, the chart beside the table,
  // and for the project slot every view and the report counts.
  void AfterBaselineSlotChange(int slot);
  // After a layout joined the context: the layout lists, and the views made
  // again when it is the current layout of its kind.
  void AfterLayoutImported(primavera::view::Layout& layout);
  // Before a layout leaves the context every view goes, with its rows and
  // bands, so none keeps a part of it; after, the views are made again on
  // the layouts the context then holds.
  void BeforeLayoutRemoved(primavera::view::Layout& layout, bool was_current);
  void AfterLayoutRemoved(int kind);
  // After the Options sheet closed with OK: the document's code page, and
  // every view rebuilt and painted with the new settings.
  void AfterOptions(int code_page);
  void OnBackstageItem(wxCommandEvent& event);
  void OnToolsOptions(wxCommandEvent& event);
  void OnUpdateNeedsXerOrXml(wxUpdateUIEvent& event);
  void OnUpdateNeedsXer(wxUpdateUIEvent& event);
  void OnUpdateBackstageReports(wxUpdateUIEvent& event);

 private:
  void UpdateBackstage(int category);
  void EnableBackstageItems();
  primavera::uikit::BackstageView* backstage_ = nullptr;
  wxBitmap backstage_snapshot_;
  int category_before_backstage_ = primavera::app::kActivitiesCategory;
  std::wstring open_path_;

 private:
  // Run-time controls: the ribbon's combo, slider and level-edit events go
  // through the command map with the picked position or value in the event.
  void BindRuntimeControls();
  void RepostControlEvent(int id, int value);
  void SetRuntimeMenu(int button_id, primavera::app::MenuEntries entries);
  void FillLayoutCombo(int kind);
  void FillComboFromList(int combo_id, primavera::app::ComboList list);
  void FillTimescaleCombo(int combo_id, int layout_kind);
  void SyncTimescaleSlider(int slider_id, int layout_kind);
  // The kind's timescale combo and slider show its current layout's scale
  // (the kind's arrangement runs it, so a new layout or Customize Timescale
  // shows); kinds without a timescale change nothing.
  void ShowLayoutTimescale(int layout_kind);
  void FillOutlineMenu(int button_id, primavera::view::View* table);
  // The Format tab's level edit: a text field with spin buttons.
  wxWindow* CreateLevelEdit(wxWindow* parent, int id, const wxString& caption);
  void FilterLevelEdit(int id);
  void CommitLevelEdit(int id, uint32_t& setting);
  // The bottom-left pane is on screen, at least a pixel high: a row hidden
  // with its splitter does not count.
  bool BottomLeftVisible() const;
  primavera::view::View* BottomLeftView(bool visible) const;
  primavera::view::View* TraceLogicView() const;
  primavera::view::View* UsageListView() const;
  // The bottom row is split and its right pane, on screen, shows the usage
  // profile or the stacked histogram.
  bool UsageChartShown() const;
  void SetUsageChartOption(int32_t option);
  void UpdateUsageChartOption(wxUpdateUIEvent& event, int32_t option);
  bool TopRightHostsView() const;
  std::map<int, primavera::app::MenuEntries> runtime_menus_;
  std::map<int, primavera::app::ComboList> runtime_combos_;

 private:
  void SetUpRibbonAndFolders();
  void BuildRibbon();
  void CreateClient();
  void BindCommands();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnRecentFile(wxCommandEvent& event);
  void OnRibbonButton(wxRibbonButtonBarEvent& event);
  void OnRibbonDropDown(wxRibbonButtonBarEvent& event);
  void OnRibbonCategoryChanged(wxRibbonBarEvent& event);
  void OnCharHook(wxKeyEvent& event);
  // The current table is one Find searches: activities, WBS, projects,
  // resources or project expenses.
  bool FindSearchesCurrentTable() const;
  void OnClose(wxCloseEvent& event);
  // The recent-file list into the workspace file; a failure goes into `failures`.
  void SaveWorkspace(platform::WriteFailures& failures);
  void OnBusyTimer(wxTimerEvent& event);
  void DetachViews();
  // The frame of the table categories: the table top left with the kind's
  // current layout, its chart beside it when there is one.
  void ArrangeTablePanes(primavera::view::View* table, primavera::view::View* chart, int layout_kind);
  int CategoryOfPage(int page) const;
  int PageOfCategory(int category) const;

  // Table categories and frame utilities.
  void RunCategoryOutline(int id);
  bool InProjectsWithDocument() const;
  // The table's layout combo picked a layout: it becomes current and the
  // category is arranged again.
  void SelectLayoutFromCombo(int combo_id, int position, int layout_kind, void (CMainFrame::*arrange)());
  void ToggleBottomRow(bool record_in_layout);
  void GotoSelectedStart(bool assignment);
  int SliderPosition(int slider_id, const wxCommandEvent& event) const;
  void RebuildDetailSubPane();
  // The category's table top left, its detail view (null: blank) bottom
  // left, and the top-right column closed.
  void ArrangeSingleTablePanes(primavera::view::View* table, int layout_kind, primavera::view::View* detail);
  // A split the user dragged carries the other splits and is kept in the
  // layout (SyncPaneSizes); moving the window closes the auto-filter popup.
  void BindFrameUtilityEvents();
  void DropBaselineSummaries(void (primavera::view::LayoutTableView::*drop)());
  void OnFindDialogDestroyed(wxWindowDestroyEvent& event);
  // The frame stops watching the dialog (it is going, or the frame is).
  void ForgetFindDialog();
  // The OBS and role panes: made with the frame's other views, destroyed
  // before the tables they follow.
  void CreateCategoryViews();
  void DestroyCategoryViews();
  // The detail pane in the bottom-left pane, following the table above.
  void ShowDetailsBelow(primavera::view::View* detail);
  // Empties and hides the sub-panes of the bottom-left pane.
  void HideDetailSubPanes();
  // The detail panes of the table categories and their sub-views.
  void CreateDetailViews(primavera::document::Document* document);
  // The detail pane below follows the table: its sub-tables are placed
  // after the table paints.
  void FollowWithDetails(primavera::view::View* detail);
  std::unique_ptr<primavera::view::View> obs_detail_;
  std::unique_ptr<primavera::view::View> obs_responsibility_;
  std::unique_ptr<primavera::view::View> role_table_;
  std::unique_ptr<primavera::view::View> role_detail_;
  std::unique_ptr<primavera::view::View> resource_role_table_;
  std::unique_ptr<primavera::view::View> role_rate_table_;
  std::unique_ptr<primavera::view::View> role_limit_table_;
  std::unique_ptr<primavera::view::View> activity_detail_, wbs_detail_, project_detail_, resource_detail_,
      assignment_detail_;
  // By DetailSubView; the OBS and role sub-tables are the members above.
  std::array<std::unique_ptr<primavera::view::View>, 20> detail_sub_views_;
  std::array<wxWindow*, 4> detail_sub_panes_{};
  std::array<wxWindow*, 2> go_to_buttons_{};
  int checked_project_group_ = 1;
  int checked_wbs_group_ = 1;
  int obs_top_height_ = 600;
  int roles_top_height_ = 600;
  // Set once UpdateTableRowHeights has decided the rows of this session.
  bool table_row_heights_decided_ = false;
  wxWindow* find_dialog_ = nullptr;

  // Chart views: made after the tables they follow, destroyed before them.
  void CreateChartViews();
  void DestroyChartViews();
  // The bottom-left pane shows the trace of the activity table's selection.
  void ArrangeTraceLogicPane();
  // The spreadsheet beside the assignment table, sharing its rows.
  void ArrangeSpreadsheetPane();
  bool JumpToTraceItem(primavera::view::TraceItem& item);
  std::unique_ptr<primavera::view::View> trace_logic_;
  std::unique_ptr<primavera::view::View> linear_schedule_;
  std::unique_ptr<primavera::view::View> missing_linear_fields_;
  std::unique_ptr<primavera::view::View> assignment_spreadsheet_;

  // The usage chart of the bottom choice beside its list; while the spreads
  // are being computed a timer polls and arranges them again when done.
  void CreateUsageViews();
  void DestroyUsageViews();
  void ArrangeUsagePanes();
  // The usage chart below the Gantt chart, when one is shown, takes the
  // Gantt's periods again (after its timescale changed or its values came).
  void RearrangeShownUsageChart();
  void OnUsageWaitTimer(wxTimerEvent& event);
  void OnUsageChartDoubleClick(primavera::view::View& view);
  std::unique_ptr<primavera::view::View> usage_profile_, usage_by_resource_, usage_by_role_;
  std::unique_ptr<primavera::view::View> stacked_histogram_, stacked_by_resource_, stacked_by_role_;
  std::unique_ptr<wxTimer> usage_wait_;

  // --- Activities and WBS categories ---
  template <class Control>
  Control* FindRibbonControl(int id) const {
    return dynamic_cast<Control*>(FindWindow(id));
  }
  // A usage chart below keeps its kind when the chosen layout comes in.
  void ApplyBottomComboToLayout();
  // Shows or hides the chart column of the top row; the answer is whether it
  // is shown now, nothing when there is no chart pane.
  std::optional<bool> ToggleTopChartColumn();
  void RunOutlineCommand(primavera::view::View* table, int id, primavera::app::IdRange range, bool rebuild_sub_pane);
  void ScrollChartToDate(int64_t date);
  void ApplyTimescaleSliderTo(primavera::view::Layout* layout, int position);
  // The date that the chart beside the table (a Gantt chart or the
  // spreadsheet) keeps on screen through a change of its timescale: the
  // selected row's start where it is in view, else the date at the middle of
  // the view; `x` is its place right of the pane's edge, or of the
  // spreadsheet's captions. A Gantt chart whose column is closed is seen
  // through the usage chart below that follows it.
  struct ChartDateOnScreen {
    int32_t x = 0;
    primavera::s_date date;
  };
  std::optional<ChartDateOnScreen> FindChartDateOnScreen(primavera::view::Layout* layout) const;
  // Scrolls the chart, and the usage chart that follows it, so that the date
  // is at its place again.
  void ShowChartDateAgain(const ChartDateOnScreen& kept);
  // Runs a change of the timescale of the chart that shows `layout` (its
  // units or its cell width) with the date kept on screen.
  void ChangeTimescaleKeepingDates(primavera::view::Layout* layout, const std::function<void()>& change);
  // A timescale combo's pick into the layout, then the chart rebuilt and the
  // slider applied; without the layout's timescale only when `needs_layout`
  // is false.
  void ApplyTimescaleCombo(primavera::view::Layout* layout, int combo_id, int slider_id, const wxCommandEvent& event,
                           bool needs_layout);
  void ShowActivityLayoutState(wxUpdateUIEvent& event,
                               primavera::app::CommandState (*state)(bool, bool, primavera::view::Layout*)) const;
  void RedrawFrame();
  // The panes that show `table` scroll to its first row (after a filter change).
  void ShowFirstRowOf(const primavera::view::View* table);

  std::unique_ptr<PrimaveraDoc> doc_;
  std::unique_ptr<DocumentContext> context_;
  // Of the context's document; goes before it.
  std::unique_ptr<primavera::app::ProgressUpdateSession> progress_update_;
  void AttachProgressUpdate();
  void RebuildUpdateTables();
  // The numbered string asked with Yes, No and Cancel in the interface
  // language: wxYES, wxNO or wxCANCEL.
  int AskYesNoCancel(int32_t id);
  void ShowProgressMessage(const std::wstring& text, bool warning);
  // The files the last reading back found missing or damaged, a message per
  // project: which file, why, and the twin the updates were read from.
  void ShowReadTroubles();
  // The pairs the settings could not give the new workbook name: the
  // message names the pair now read and the one that keeps the earlier
  // updates.
  void ShowPairsLeftBehind();
  // The Save steps with their messages; false when a project failed or the
  // folder cannot be written.
  bool SaveProgressUpdates();
  // Of the context's document; goes before it.
  std::unique_ptr<primavera::reports::ReportEngine> report_engine_;
  bool report_engine_due_ = false;
  void ScheduleReportEngine();
  // The fixed report views by FixedReportType (children of the top-left
  // pane, destroyed with it or by DeleteFixedReportViews).
  std::array<primavera::reports::PrimaveraReportsView*, 17> fixed_report_views_{};
  std::array<bool, 17> report_view_stale_{};
  primavera::reports::PrimaveraReportsView* top_pane_report_ = nullptr;
  bool report_views_for_schedule_ = false;
  int32_t current_report_type_ = primavera::reports::report_general_counts;
  bool custom_report_shown_ = false;
  std::wstring current_custom_report_name_;
  std::vector<primavera::reports::PrimaveraCustomReportsView*> custom_report_views_;
  void SetUpCustomReportViews();
  void DeleteCustomReportViews();
  // Before the context with the reports goes.
  void ForgetCustomReportContent();
  // Hides the other report views and puts `view` over the top-left pane.
  void PutReportViewOnScreen(primavera::reports::PrimaveraReportsView* view);
  void SetUpReportsCategory();
  // After an open: the category shown for a schedule, hidden for a
  // spreadsheet export; the views made or bound again.
  void BindReportViewsAfterOpen();
  // Before the engine goes: no view keeps a table of it.
  void ForgetReportContent();
  void PlaceReportView(wxWindow* view);
  void FocusShownReport();
  void OnReportPaneSize(wxSizeEvent& event);
  bool ReportTableCommandApplies(std::initializer_list<int32_t> types) const;
  primavera::reports::PrimaveraTableChart* TopPaneReportTable() const;
  wxRibbonBar* ribbon_ = nullptr;
  CPrimSplitterWnd* outer_ = nullptr;
  CPrimSplitterWnd* top_ = nullptr;
  CPrimSplitterWnd* bottom_ = nullptr;
  wxWindow* panes_[4] = {};
  std::vector<int> page_categories_;
  int recorded_category_ = primavera::app::kActivitiesCategory;
  // The category last arranged on the panes; the File tab arranges none.
  int arranged_category_ = primavera::app::kActivitiesCategory;
  // Waiting for the background computation before the Assignments panes:
  // polled, never spun on.
  wxTimer busy_timer_;
  int waiting_category_ = -1;

  std::unique_ptr<primavera::view::View> activity_table_;
  std::unique_ptr<primavera::view::View> activity_gantt_;
  std::unique_ptr<primavera::view::View> wbs_table_;
  std::unique_ptr<primavera::view::View> wbs_gantt_;
  std::unique_ptr<primavera::view::View> project_table_;
  std::unique_ptr<primavera::view::View> project_gantt_;
  std::unique_ptr<primavera::view::View> resource_table_;
  std::unique_ptr<primavera::view::View> assignment_table_;
  std::unique_ptr<primavera::view::View> obs_table_;
  std::unique_ptr<primavera::view::View> project_cost_table_;

  wxFileHistory file_history_;
  bool quiet_messages_ = false;
  bool quiet_answer_ = true;
  bool quiet_cancel_ = false;
  std::wstring last_message_;
  // Printing: the printer settings of the session and the last print's messages.
  // The pages of the current arrangement, or of the report on screen.
  std::unique_ptr<primavera::view::PrintPages> MakePrintPages();
  // The report view on screen printed on one page; null without one.
  std::unique_ptr<primavera::view::PrintPages> MakeReportPrintJob();
  // The report view, fixed or custom, that printing prints; null when the
  // printed category is not Reports or shows none.
  primavera::reports::PrimaveraReportsView* PrintedReportView() const;
  void ReportPrintMessage(const primavera::view::PrintMessage& message);
  void RedrawAfterPrinting();
  wxPrintData print_data_;
  std::vector<primavera::view::PrintMessage> last_print_messages_;
  int last_routed_ = 0;
};
