// The frame's members that many commands share: the views and the layout of
// the current category, pane sizes from the layouts, table row heights, the
// checked entries of the Group menus and the life of the Find dialog.

#include <wx/ribbon/bar.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/category_commands.h"
#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "app/progress_update.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "import/p6xml/document_xml.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

using namespace primavera;

namespace {

// The function-local static is built on first use, so a factory can be registered before any frame
// exists. Until then it is empty, and the Find command stays disabled.
CMainFrame::FindDialogFactory& FindFactory() {
  static CMainFrame::FindDialogFactory factory;
  return factory;
}

}  // namespace

// Gives -1 while there is no ribbon, so callers must not take the result for a valid category
// index.
int CMainFrame::GetCurrentCategory() const {
  return ribbon_ != nullptr ? CategoryOfPage(ribbon_->GetActivePage()) : -1;
}

view::View* CMainFrame::GetCurrentTableView() const { return TableViewOfCategory(GetCurrentCategory()); }

// The returned pointer is borrowed from the frame's own member. It is null for a category without
// a table and for a table that has not been created, so callers test it.
view::View* CMainFrame::TableViewOfCategory(int category) const {
  switch (app::TableOfCategory(category)) {
    case app::FrameView::kActivityTable:
      return activity_table_.get();
    case app::FrameView::kWBSTable:
      return wbs_table_.get();
    case app::FrameView::kProjectTable:
      return project_table_.get();
    case app::FrameView::kResourceTable:
      return resource_table_.get();
    case app::FrameView::kAssignmentTable:
      return assignment_table_.get();
    case app::FrameView::kProjectCostTable:
      return project_cost_table_.get();
    default:
      return nullptr;
  }
}

view::View* CMainFrame::GetCurrentGanttView() const { return GanttViewOfCategory(GetCurrentCategory()); }

view::View* CMainFrame::GanttViewOfCategory(int category) const {
  switch (app::ChartOfCategory(category)) {
    case app::FrameView::kActivityGantt:
      return activity_gantt_.get();
    case app::FrameView::kWBSGantt:
      return wbs_gantt_.get();
    case app::FrameView::kProjectGantt:
      return project_gantt_.get();
    case app::FrameView::kAssignmentSpreadsheet:
      return assignment_spreadsheet_.get();
    default:
      return nullptr;
  }
}

view::Layout* CMainFrame::GetCurrentLayout() const { return LayoutOfTableView(GetCurrentTableView()); }

// The layout kind follows from what the table says it is, not from the ribbon page, so this also
// works for a table whose category is not the current one. The null test has to come first because
// the array below calls every predicate on the table while it is built.
view::Layout* CMainFrame::LayoutOfTableView(const view::View* table) const {
  if (table == nullptr || context_ == nullptr) return nullptr;
  const struct {
    bool is;
    int kind;
  } kinds[] = {{table->IsActivityTableView(), DocumentContext::ActivityLayouts},
               {table->IsWBSTableView(), DocumentContext::WBSLayouts},
               {table->IsProjectTableView(), DocumentContext::ProjectLayouts},
               {table->IsResourceTableView(), DocumentContext::ResourceLayouts},
               {table->IsAssignmentTableView(), DocumentContext::AssignmentLayouts},
               {table->IsProjectCostTableView(), DocumentContext::ProjectCostLayouts}};
  for (const auto& kind : kinds)
    if (kind.is) return context_->GetCurrentLayout(kind.kind);
  return nullptr;
}

// The shown flag alone is not enough: a pane squeezed to zero width may still count as shown.
// SyncPaneSizes relies on this to avoid storing such a width in the layout.
bool CMainFrame::IsGanttPaneVisible() const {
  return panes_[1] != nullptr && panes_[1]->IsShown() && panes_[1]->GetClientSize().x > 0;
}

// Works in two steps. First the splitters are set, from the other row after a drag or from the
// layout otherwise; then the resulting sizes are written back to the layout or to the frame's own
// heights. The pane matters only for a drag, where it tells which row was moved.
void CMainFrame::SyncPaneSizes(wxWindow* pane, bool dragged) {
  if (context_ == nullptr) return;
  view::Layout* layout = GetCurrentLayout();
  const int category = GetCurrentCategory();
  if (dragged && (pane == panes_[0] || pane == panes_[2])) {
    // The split the user moved carries the other row's split with it.
    CPrimSplitterWnd* moved = pane == panes_[0] ? top_ : bottom_;
    CPrimSplitterWnd* other = pane == panes_[0] ? bottom_ : top_;
    // With a single bottom column there is no second split to line up.
    if (bottom_->GetColumnCount() > 1) other->SetFirstSize(moved->GetFirstSize());
    // Keeps a closed bottom row closed after a drag. The drag handler updates show_bottom_pane
    // before calling here, so a row the user has just pulled open is not shut again.
    if (layout != nullptr && !layout->show_bottom_pane) outer_->SetSecondSize(0);
  } else if (!dragged && layout != nullptr) {
    if (top_->GetColumnCount() == 2) top_->SetFirstSize(layout->left_width);
    // Only a usage chart below shares the table's width.
    if (bottom_view_choice == 2) bottom_->SetFirstSize(layout->left_width);
    // The bottom row is open exactly when the layout was last shown so; a
    // height kept while it was closed would leave it no room, and a short
    // window keeps a third of its height for the table.
    const int height = outer_->GetClientSize().y;
    // The stored height is used only if it leaves room below the sash. With a client height of 900
    // and a sash of 5, 894 is accepted but 895 is not; the bottom row then gets
    // kOpenedBottomRowHeight, limited to 900 - 300 = 600. A stored height of zero takes the same
    // fallback.
    if (!layout->show_bottom_pane)
      outer_->SetSecondSize(0);
    else if (layout->top_height > 0 && layout->top_height < height - outer_->GetSashSize())
      outer_->SetFirstSize(layout->top_height);
    else
      outer_->SetSecondSize(std::min(app::kOpenedBottomRowHeight, height - height / 3));
  } else if (!dragged) {
    // These categories reach this branch without a layout, so the frame itself remembers their
    // heights.
    if (category == app::kRolesCategory) outer_->SetFirstSize(roles_top_height_);
    if (category == app::kOBSCategory) outer_->SetFirstSize(obs_top_height_);
  }
  // While the two differ, sizes may be applied above but are not stored; otherwise the split on
  // screen could end up in the layout of another category.
  if (category != recorded_category_) return;
  if (layout != nullptr) {
    // Sizes of a closed column or row are not the layout's split.
    if (top_->GetColumnCount() == 2 && IsGanttPaneVisible()) layout->left_width = top_->GetFirstSize();
    // A closed row leaves the stored height alone, so opening it again can restore the earlier
    // split.
    if (outer_->GetSecondSize() > 0) layout->top_height = outer_->GetFirstSize();
  } else if (category == app::kOBSCategory) {
    obs_top_height_ = outer_->GetFirstSize();
  } else if (category == app::kRolesCategory) {
    roles_top_height_ = outer_->GetFirstSize();
  }
}

// The splitters are bound through their pointers at once, so they and the panes must exist before
// this is called.
void CMainFrame::BindFrameUtilityEvents() {
  // Only a drag sends these; the arrangements set the splits without them.
  // The pane whose size the drag changed: the top-left for the outer and
  // top splits, the bottom-left for the bottom split.
  const std::pair<CPrimSplitterWnd*, wxWindow*> splits[] = {
      {top_, panes_[0]}, {outer_, panes_[0]}, {bottom_, panes_[2]}};
  for (const auto& split : splits) {
    CPrimSplitterWnd* splitter = split.first;
    // The splitter and pane are captured by value because the array and loop variable are gone by
    // the time the event arrives.
    split.first->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this, splitter, resized = split.second](wxSplitterEvent& event) {
      event.Skip();
      // After the splitter has laid its panes out. A bottom row the user
      // dragged open or shut is the layout's from then on.
      CallAfter([this, splitter, resized] {
        // The call is deferred, so the context is tested again here. Only the outer split decides
        // whether the bottom row is open, and the flag must be set before SyncPaneSizes reads it.
        if (view::Layout* layout = context_ != nullptr && splitter == outer_ ? GetCurrentLayout() : nullptr)
          layout->show_bottom_pane = outer_->GetSecondSize() > 0;
        SyncPaneSizes(resized, true);
      });
    });
  }
  // The auto-filter popup floats and would stay behind; the cell editor is
  // a child of its pane and moves with it, so what is typed there is kept.
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    event.Skip();
    if (context_ == nullptr) return;
    if (auto* pane = dynamic_cast<app::PrimaveraView*>(panes_[0])) pane->CloseAutoFilterPopup();
  });
}

// Takes the member function to run, so the four callers below share one loop. The type test guards
// the cast, and tables not yet created are skipped.
void CMainFrame::DropBaselineSummaries(void (view::LayoutTableView::*drop)()) {
  for (view::View* table : {activity_table_.get(), project_table_.get(), wbs_table_.get()})
    if (table != nullptr && table->IsLayoutTableView()) (static_cast<view::LayoutTableView*>(table)->*drop)();
}

void CMainFrame::DropProjectBaselineSummaries() {
  DropBaselineSummaries(&view::LayoutTableView::DropProjectBaselineSummaries);
}
void CMainFrame::DropPrimaryBaselineSummaries() {
  DropBaselineSummaries(&view::LayoutTableView::DropPrimaryBaselineSummaries);
}
void CMainFrame::DropSecondaryBaselineSummaries() {
  DropBaselineSummaries(&view::LayoutTableView::DropSecondaryBaselineSummaries);
}
void CMainFrame::DropTertiaryBaselineSummaries() {
  DropBaselineSummaries(&view::LayoutTableView::DropTertiaryBaselineSummaries);
}

// Text typed in an open editor is discarded, not committed. The static query also catches an open
// editor control that this pane does not report itself.
void CMainFrame::CloseCellEditors() {
  auto* pane = dynamic_cast<app::PrimaveraView*>(panes_[0]);
  if (pane == nullptr) return;
  if (pane->HasOpenEditor() || app::PrimaveraView::GetOpenEditorControl() != nullptr)
    pane->EndCellEdit(app::PrimaveraView::EndKey::kDiscard);
  pane->Refresh();
}

namespace {

// An empty height means no change for that table. The assignment test comes first, so such a table
// gets a line height even if it also answers as a layout table.
void ApplyRowHeight(view::View* table, const std::optional<float>& height) {
  if (table == nullptr || !height) return;
  // An assignment row has one line per date-grid column: the height is a
  // line's.
  if (table->IsAssignmentTableView())
    static_cast<view::AssignmentTableView*>(table)->SetLineHeight(*height);
  else if (table->IsLayoutTableView())
    static_cast<view::LayoutTableView*>(table)->SetRowHeight(*height);
}

}  // namespace

// Setting the flag lets ReapplyTableRowHeights repeat this calculation later; before the first run
// it leaves these heights undecided. The cast to the XML document is reached only after IsXML has
// succeeded.
void CMainFrame::UpdateTableRowHeights() {
  if (!HasOpenDocument()) return;
  table_row_heights_decided_ = true;
  const document::Document* document = context_->GetDocument();
  const bool xml_without_baselines =
      document->IsXML() && static_cast<const document::Document_xml*>(document)->HasNoAssignedBaselines();
  const bool update_mode = progress_update_ != nullptr && progress_update_->IsModeOn();
  const float setting = static_cast<float>(settings::GetAppSettings().TableRowHeight);
  const app::TableRowHeights heights = app::ComputeTableRowHeights(
      update_mode, context_->HasAnyBaseline(), xml_without_baselines, settings::GetDpiScale(), setting);
  ApplyRowHeight(activity_table_.get(), heights.activity);
  ApplyRowHeight(project_table_.get(), heights.project);
  ApplyRowHeight(wbs_table_.get(), heights.wbs);
  ApplyRowHeight(assignment_table_.get(), heights.assignment);
  if (activity_table_ != nullptr)
    settings::GetAppSettings().TableRowHeightInUpdateProgressMode =
        static_cast<uint32_t>(activity_table_->GetRowHeight());
}

// An XER document is judged by the context's baselines, an XML document by its own assignments;
// other formats give false.
bool CMainFrame::OpenedWithBaselines() const {
  if (!HasOpenDocument()) return false;
  const document::Document* document = context_->GetDocument();
  if (document->IsXER()) return context_->HasAnyBaseline();
  return document->IsXML() && !static_cast<const document::Document_xml*>(document)->HasNoAssignedBaselines();
}

void CMainFrame::ReapplyTableRowHeights() {
  if (!HasOpenDocument()) return;
  if (context_->SpreadsheetHasBaselineDates()) {
    // At a display scale of 1.5 this gives 45. If heights were decided before, the update below
    // runs afterwards and its values replace these.
    const std::optional<float> with_baselines = 30.0F * settings::GetDpiScale();
    for (view::View* table : {activity_table_.get(), wbs_table_.get(), project_table_.get()})
      ApplyRowHeight(table, with_baselines);
  }
  if (table_row_heights_decided_) UpdateTableRowHeights();
}

// Without a project layout or grouping the previous check mark is kept, unlike the WBS version,
// which falls back to 1.
void CMainFrame::UpdateProjectGroupCheck() {
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentProjectLayout() : nullptr;
  if (layout == nullptr || layout->GetGroupSortBy() == nullptr) return;
  const auto entries = app::ProjectGroupEntries(context_->GetDocument(), GetRuntimeMenu(app::kProjectGroupButton));
  checked_project_group_ = app::ProjectGroupCheck(*layout->GetGroupSortBy(), entries);
}

void CMainFrame::ResetProjectGroupCheck() {
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentProjectLayout() : nullptr;
  if (layout == nullptr || layout->GetGroupSortBy() == nullptr) return;
  checked_project_group_ = app::ResetProjectGroupCheck(*layout->GetGroupSortBy());
}

// Reads the layout attached to the WBS table, not the context's current one, so the check matches
// the rows shown.
void CMainFrame::UpdateWBSGroupCheck() {
  view::Layout* layout = wbs_table_ != nullptr ? wbs_table_->GetLayout() : nullptr;
  if (layout == nullptr || layout->GetGroupSortBy() == nullptr) {
    checked_wbs_group_ = 1;
    return;
  }
  const auto entries = app::WBSGroupEntries(context_->GetDocument(), GetRuntimeMenu(app::kWBSGroupButton));
  checked_wbs_group_ = app::WBSGroupCheck(*layout->GetGroupSortBy(), entries);
}

// --- Find ---

void CMainFrame::SetFindDialogFactory(FindDialogFactory factory) { FindFactory() = std::move(factory); }

void CMainFrame::OnButtonFind(wxCommandEvent& /*event*/) {
  // A non-null pointer means a dialog is already open, so a second one is not created.
  if (!HasOpenDocument() || find_dialog_ != nullptr || !FindFactory()) return;
  find_dialog_ = FindFactory()(*this);
  if (find_dialog_ == nullptr) return;
  // A dialog that closes itself takes its pointer with it.
  find_dialog_->Bind(wxEVT_DESTROY, &CMainFrame::OnFindDialogDestroyed, this);
  const wxRect frame = GetRect();
  const wxSize size = find_dialog_->GetSize();
  // GetRight and GetBottom name the last pixel inside, hence the added 1: a frame at 100 with
  // width 800 gives 899, and the edge passed is 900.
  const app::Placement at = app::CentreOn(frame.GetLeft(), frame.GetTop(), frame.GetRight() + 1,
                                          frame.GetBottom() + 1, size.x, size.y);
  find_dialog_->Move(at.left, at.top);
  find_dialog_->Show();
}

void CMainFrame::OnUpdateButtonFind(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && static_cast<bool>(FindFactory()));
  event.Check(find_dialog_ != nullptr);
}

void CMainFrame::OnFindDialogDestroyed(wxWindowDestroyEvent& event) {
  // Destroy events of child controls propagate up to the dialog's handlers, so the pointer is
  // cleared only when the dialog itself goes.
  if (event.GetWindow() == find_dialog_) find_dialog_ = nullptr;
  event.Skip();
}

// Only drops the frame's link to the dialog and leaves the window alive. Unbinding first keeps its
// later destruction from calling back into the frame.
void CMainFrame::ForgetFindDialog() {
  if (find_dialog_ == nullptr) return;
  find_dialog_->Unbind(wxEVT_DESTROY, &CMainFrame::OnFindDialogDestroyed, this);
  find_dialog_ = nullptr;
}

void CMainFrame::CloseFindDialog() {
  // The copy is needed because ForgetFindDialog clears the member before Destroy is called.
  wxWindow* dialog = find_dialog_;
  ForgetFindDialog();
  if (dialog != nullptr) dialog->Destroy();
}
