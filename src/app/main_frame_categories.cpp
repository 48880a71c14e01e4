// The panes and the commands of the Projects, Resources, Assignments, OBS,
// Roles and Project Expenses categories. What each command changes is
// decided in category_commands; here the controls, panes and views are
// found and the frame is repainted.

#include <wx/button.h>
#include <wx/slider.h>

#include "app/category_commands.h"
#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "app/resource_strings.h"
#include "views/details/activity_detail_view.h"
#include "views/details/activity_sub_tables.h"
#include "views/details/fixed_sub_tables.h"
#include "views/details/item_detail_views.h"
#include "views/details/obs_detail_view.h"
#include "views/details/project_detail_view.h"
#include "views/details/text_panes.h"
#include "views/details/obs_responsibility_table_view.h"
#include "views/details/role_detail_view.h"
#include "views/details/role_sub_table_views.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/role_table_view.h"
#include "views/tables/view.h"

using namespace primavera;

namespace {

// Accepts a null table, so callers can pass a view that does not exist yet. The cast is valid only
// because IsLayoutTableView was asked first; other tables have no row tree to drop and are just
// rebuilt.
void RebuildFromScratch(view::View* table) {
  if (table == nullptr) return;
  if (table->IsLayoutTableView()) static_cast<view::LayoutTableView*>(table)->DropRowTree();
  table->Rebuild();
}

// Refresh only marks the window as needing a paint. Update then paints it before returning, so the
// user sees the result of a command without waiting for the event loop.
void RepaintNow(wxWindow* window) {
  window->Refresh();
  window->Update();
}

}  // namespace

// --- Pane arrangements ---

void CMainFrame::ArrangeSingleTablePanes(view::View* table, int layout_kind, view::View* detail) {
  SyncPaneSizes(panes_[0], false);
  // Rows and columns are changed only when the present count calls for it, so this can follow any
  // other arrangement. After the project expenses, which leave one row, the bottom row is opened
  // again here.
  if (bottom_->GetColumnCount() == 2) bottom_->HideColumn();
  if (outer_->GetRowCount() == 1) outer_->ShowRow();
  // The focus moves only once the frame itself is on the screen; arranging panes before that
  // leaves it alone.
  if (IsShown()) panes_[0]->SetFocus();
  if (table != nullptr) {
    // A negative kind means the table has no layout of its own, as the OBS and role tables pass
    // -1. Those are rebuilt, while the others are handed the current layout of their kind instead.
    if (layout_kind >= 0)
      table->SetLayout(context_->GetCurrentLayout(layout_kind));
    else
      table->Rebuild();
  }
  app::HostView(panes_[0], table);
  app::HostView(panes_[1], nullptr);
  // The right-hand pane has already let go of its view above, so the column closes over an empty
  // pane.
  if (top_->GetColumnCount() == 2) top_->HideColumn();
  // The scroll position belongs to the pane and not to the view in it, so it is put back to the
  // top before another detail view moves in.
  if (auto* bottom_left = dynamic_cast<app::PrimaveraView*>(panes_[2])) bottom_left->SetScrollPosition(wxVERTICAL, 0);
  // A category without a detail view leaves the pane blank.
  app::HostView(panes_[2], detail);
  app::HostView(panes_[3], nullptr);
  Refresh();
}

// The context is checked first because the arrangement reads the current layout through it.
// FollowWithDetails comes second: it links the table's pane to the detail pane once both have
// their views.
void CMainFrame::ArrangeResourcePanes() {
  if (context_ == nullptr) return;
  ArrangeSingleTablePanes(resource_table_.get(), DocumentContext::ResourceLayouts, resource_detail_.get());
  FollowWithDetails(resource_detail_.get());
}

// Passes -1 because this table is rebuilt and takes no layout.
void CMainFrame::ArrangeOBSPanes() {
  if (context_ == nullptr) return;
  ArrangeSingleTablePanes(obs_table_.get(), -1, obs_detail_.get());
  FollowWithDetails(obs_detail_.get());
}

void CMainFrame::ArrangeRolePanes() {
  if (context_ == nullptr) return;
  ArrangeSingleTablePanes(role_table_.get(), -1, role_detail_.get());
  FollowWithDetails(role_detail_.get());
}

// --- The OBS and role detail panes ---

namespace {

// Sub-panes A to D, and the go-to buttons' command ids.
constexpr int kDetailSubPaneIds[] = {101, 102, 102, 104};
// The order matters: FollowWithDetails creates the buttons by index and hands the first to the
// detail pane as the predecessor button, the second as the successor button.
constexpr int kGoToButtonIds[] = {103, 105};
constexpr int32_t kGoToCaption = 299;

// Section captions in display order.
constexpr int32_t kGeneralText = 51632, kResponsibilityText = 30572, kResourcesText = 50745, kPricesText = 57455,
                  kLimitsText = 57537, kStatusText = 51945, kRelationshipsText = 83079, kCodesText = 51634,
                  kNotebookText = 40117, kStepsText = 40118, kFeedbackText = 2862, kExpensesText = 104083,
                  kScheduleOptionsText = 300345, kNotesText = 51636, kPlanningText = 300064;

// Sections are shown in the order of the list. Each list must contain the general text, since that
// section is made current at the end. The partner is a plain pointer to the table the detail
// follows; ownership stays with the frame.
std::unique_ptr<view::View> MakeDetail(std::unique_ptr<view::DetailView> detail, view::View* partner,
                                       std::initializer_list<int32_t> sections) {
  detail->SetPartner(partner);
  for (int32_t text : sections) detail->AppendSection(text);
  // The current section is chosen by its text rather than by an index, so the lookup goes through
  // GetText with the same id that was used to append it.
  detail->SetCurrentSection(GetText(kGeneralText));
  return detail;
}

}  // namespace

// Needs an open context and the OBS, activity, WBS, project, resource and assignment tables
// already made, because their raw pointers are handed out here. The role table is the exception:
// it is created here, and before the role detail and its three sub-tables, which would otherwise
// be given null.
void CMainFrame::CreateCategoryViews() {
  document::Document* document = context_->GetDocument();
  obs_detail_ = MakeDetail(std::make_unique<view::OBSDetailView>(document), obs_table_.get(),
                           {kGeneralText, kResponsibilityText});
  obs_responsibility_ = std::make_unique<view::OBSResponsibilityTableView>(obs_table_.get(), document);
  role_table_ = std::make_unique<view::RoleTableView>(document);
  role_detail_ = MakeDetail(std::make_unique<view::RoleDetailView>(document), role_table_.get(),
                            {kGeneralText, kResourcesText, kPricesText, kLimitsText});
  resource_role_table_ = std::make_unique<view::ResourceRoleTableView>(role_table_.get(), document);
  role_rate_table_ = std::make_unique<view::RoleRateTableView>(role_table_.get(), document);
  role_limit_table_ = std::make_unique<view::RoleLimitTableView>(role_table_.get(), document);
  CreateDetailViews(document);
}

// Builds the detail views first, then the sub-tables and text panes shown inside them. All of them
// keep to the one document passed in, so they have to be made again when it changes.
void CMainFrame::CreateDetailViews(document::Document* document) {
  view::View* activities = activity_table_.get();
  activity_detail_ = MakeDetail(std::make_unique<view::ActivityDetailView>(document), activities,
                                {kGeneralText, kStatusText, kResourcesText, kRelationshipsText, kCodesText,
                                 kNotebookText, kStepsText, kFeedbackText, kExpensesText});
  wbs_detail_ = MakeDetail(std::make_unique<view::WBSDetailView>(document), wbs_table_.get(),
                           {kGeneralText, kNotebookText});
  project_detail_ = MakeDetail(std::make_unique<view::ProjectDetailView>(document), project_table_.get(),
                               {kGeneralText, kScheduleOptionsText, kCodesText});
  resource_detail_ = MakeDetail(std::make_unique<view::ResourceDetailView>(document), resource_table_.get(),
                                {kGeneralText, kCodesText, kNotesText});
  assignment_detail_ = MakeDetail(std::make_unique<view::AssignmentDetailView>(document), assignment_table_.get(),
                                  {kGeneralText, kPlanningText});
  using enum app::DetailSubView;
  // Stores a view in the slot numbered by its enumerator, which is where GetDetailSubView looks
  // for it. Putting a second view in the same slot destroys the first.
  auto put = [this](app::DetailSubView which, std::unique_ptr<view::View> made) {
    detail_sub_views_[static_cast<size_t>(which)] = std::move(made);
  };
  put(kActivityResources, std::make_unique<view::ActivityResourcesTableView>(activities, document));
  put(kActivityExpenses, std::make_unique<view::ActivityExpenseTableView>(activities, document));
  put(kActivityCodes, std::make_unique<view::ActivityCodeTableView>(activities, document));
  put(kActivityNotebooks, std::make_unique<view::TaskMemoTableView>(activities, document));
  put(kActivitySteps, std::make_unique<view::ActivityStepTableView>(activities, document));
  put(kPredecessors,
      std::make_unique<view::RelationshipTableView>(view::RelationshipTableView::kPredecessors, activities, document));
  put(kSuccessors,
      std::make_unique<view::RelationshipTableView>(view::RelationshipTableView::kSuccessors, activities, document));
  put(kWBSNotebooks, std::make_unique<view::WBSMemoTableView>(wbs_table_.get(), document));
  put(kProjectCodes, std::make_unique<view::ProjectCodeTableView>(project_table_.get(), document));
  put(kResourceCodes, std::make_unique<view::ResourceCodeTableView>(resource_table_.get(), document));
  // Creates a text pane that follows a sub-table, taking the partner from its slot. That sub-table
  // must therefore have been put before this runs; an empty slot would pass a null partner.
  auto text = [&](app::DetailSubView partner, int kind) {
    return view::HTMLView::Create(detail_sub_views_[static_cast<size_t>(partner)].get(), document, kind);
  };
  put(kActivityNotebookText, text(kActivityNotebooks, view::HTMLView::kActivityNotebook));
  put(kStepDescription, text(kActivitySteps, view::HTMLView::kStepDescription));
  put(kWBSNotebookText, text(kWBSNotebooks, view::HTMLView::kWBSNotebook));
  // These notes follow a main table directly and not a notebook or step sub-table, so they do not
  // go through the helper above.
  put(kNotesToResources, view::HTMLView::Create(activities, document, view::HTMLView::kNotesToResources));
  put(kResourceNotes, view::HTMLView::Create(resource_table_.get(), document, view::HTMLView::kResourceNotes));
  put(kFeedback, std::make_unique<view::ActivityFeedbackFromResourcesView>(activities, document));
}

// The OBS responsibility, resource role, role rate and role limit tables live in members of their
// own; other values index the slot array. The result stays owned by the frame and is null before
// the views are created and after they are destroyed.
view::View* CMainFrame::GetDetailSubView(app::DetailSubView which) const {
  switch (which) {
    case app::DetailSubView::kOBSResponsibility: return obs_responsibility_.get();
    case app::DetailSubView::kResourceRoles: return resource_role_table_.get();
    case app::DetailSubView::kRoleRates: return role_rate_table_.get();
    case app::DetailSubView::kRoleLimits: return role_limit_table_.get();
    default: return detail_sub_views_[static_cast<size_t>(which)].get();
  }
}

// Empties the sub-panes, then releases the text panes, the sub-tables and at last the detail
// views. Only the sub-panes are emptied here; the four main panes are not touched.
void CMainFrame::DestroyCategoryViews() {
  // The sub-pane may still hold one of the sub-tables.
  HideDetailSubPanes();
  // Text panes first: they follow the notebook and step tables.
  for (auto which : {app::DetailSubView::kActivityNotebookText, app::DetailSubView::kStepDescription,
                     app::DetailSubView::kWBSNotebookText})
    detail_sub_views_[static_cast<size_t>(which)].reset();
  // The three text slots are empty by now, and resetting them again does nothing.
  for (auto& owned : detail_sub_views_) owned.reset();
  // This list is the exact reverse of the order of creation, so a view goes before the one it was
  // given as partner. The role table, for example, outlives its limit, rate and resource tables
  // and its detail view. A new member belongs at the matching place.
  for (auto* owned : {&assignment_detail_, &resource_detail_, &project_detail_, &wbs_detail_, &activity_detail_,
                      &role_limit_table_, &role_rate_table_, &resource_role_table_, &role_detail_, &role_table_,
                      &obs_responsibility_, &obs_detail_})
    owned->reset();
}

// Works before the sub-panes and buttons have been created, since null entries are skipped. The
// windows are kept for the next category; only their views and links are taken away.
void CMainFrame::HideDetailSubPanes() {
  for (wxWindow* sub : detail_sub_panes_) {
    if (sub == nullptr) continue;
    app::HostView(sub, nullptr);
    // The link to another pane is cleared as well, so that a sub-pane used again by the next
    // category does not start out tied to a pane of the last one.
    if (auto* pane = dynamic_cast<app::PrimaveraView*>(sub)) pane->SetLinkedPane(nullptr);
    sub->Hide();
  }
  // Hiding the buttons here means a category starts without them, whatever the previous one had on
  // show.
  for (wxWindow* button : go_to_buttons_)
    if (button != nullptr) button->Hide();
}

// Connects the table's pane with the detail pane below it, so that the detail pane can place
// sub-tables and buttons for the section on show. Does nothing when either pane is of another type
// or the category has no detail view.
void CMainFrame::FollowWithDetails(view::View* detail) {
  auto* table_pane = dynamic_cast<app::PrimaveraView*>(panes_[0]);
  auto* detail_pane = dynamic_cast<app::PrimaveraView*>(panes_[2]);
  if (table_pane == nullptr || detail_pane == nullptr || detail == nullptr) return;
  // The sub-panes and buttons are created together on the first call and reused afterwards, so the
  // first entry answers for all of them.
  if (detail_sub_panes_[0] == nullptr) {
    for (size_t i = 0; i < detail_sub_panes_.size(); ++i) {
      detail_sub_panes_[i] = app::CreatePane(detail_pane);
      detail_sub_panes_[i]->SetId(kDetailSubPaneIds[i]);
    }
    for (size_t i = 0; i < go_to_buttons_.size(); ++i) {
      // The detail pane is the parent and destroys the button with itself, as wxWidgets does for
      // child windows; the frame only keeps a pointer.
      auto* button = new wxButton(detail_pane, kGoToButtonIds[i], wxString(app::ResourceString(kGoToCaption)));
      button->SetFont(wxFont(wxFontInfo(9).FaceName("Carlito")));
      go_to_buttons_[i] = button;
    }
  }
  // Clears what the previous category left in the shared sub-panes before the new links are set.
  HideDetailSubPanes();
  app::PrimaveraView::DetailHostLinks links;
  for (size_t i = 0; i < detail_sub_panes_.size(); ++i)
    links.sub_panes[i] = dynamic_cast<app::PrimaveraView*>(detail_sub_panes_[i]);
  links.predecessor_button = go_to_buttons_[0];
  links.successor_button = go_to_buttons_[1];
  // The links are functions rather than stored pointers. Views are destroyed and created again and
  // the current layout changes, so each call looks up what is there at that moment.
  links.sub_view = [this](app::DetailSubView which) { return GetDetailSubView(which); };
  links.activity_layout = [this]() { return context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr; };
  links.current_table = [this]() { return GetCurrentTableView(); };
  links.table_pane = [this]() { return dynamic_cast<app::PrimaveraView*>(panes_[0]); };
  detail_pane->SetDetailHostLinks(std::move(links));
  // Set last, after the detail pane has its links, so the table never points to a detail pane that
  // is not yet connected.
  table_pane->SetDetailHost(detail_pane);
}

// ArrangeSingleTablePanes closes the right-hand column and empties its pane, so the column is
// opened again after it and the spreadsheet arranged after that. Turning the order round would
// lose both.
void CMainFrame::ArrangeAssignmentPanes() {
  if (context_ == nullptr) return;
  ArrangeSingleTablePanes(assignment_table_.get(), DocumentContext::AssignmentLayouts, assignment_detail_.get());
  FollowWithDetails(assignment_detail_.get());
  // The spreadsheet's column stays open beside the table (blank until the
  // spreadsheet exists); a spreadsheet export has no spreadsheet.
  if (HasOpenDocument() && !context_->GetDocument()->IsXLS() && top_->GetColumnCount() == 1) top_->ShowColumn();
  ArrangeSpreadsheetPane();
  ShowLayoutTimescale(DocumentContext::AssignmentLayouts);
}

// This category is a single table: the right-hand column and the whole bottom row are closed, and
// no detail view is linked.
void CMainFrame::ArrangeProjectExpensePanes() {
  if (context_ == nullptr) return;
  if (top_->GetColumnCount() == 2) top_->HideColumn();
  if (outer_->GetRowCount() == 2) outer_->HideRow();
  view::View* table = project_cost_table_.get();
  if (table != nullptr) table->SetLayout(context_->GetCurrentProjectCostLayout());
  app::HostView(panes_[0], table);
  // With no chart beside it, the table has no pane to share its rows with.
  app::SetRowPartner(panes_[0], nullptr);
  // Panes 1 to 3 are emptied although they are hidden, so that they do not hold on to views of the
  // previous category.
  for (int pane = 1; pane < 4; ++pane) app::HostView(panes_[pane], nullptr);
  Refresh();
}

// --- Layout combos ---

void CMainFrame::SelectLayoutFromCombo(int combo_id, int position, int layout_kind, void (CMainFrame::*arrange)()) {
  if (context_ == nullptr) return;
  // The item stands for a layout of the kind's list by its position there.
  const view::Layout* picked =
      app::LayoutOfComboValue(*context_, layout_kind, GetRuntimeComboValue(combo_id, position));
  // The position leads to the layout and the layout to its name, which becomes the current one.
  // This must happen before the arrangement runs, because that reads the current layout back from
  // the context. When the selection is refused, the panes stay as they are.
  if (picked == nullptr || !app::SelectCurrentLayout(*context_, layout_kind, picked->GetName())) return;
  (this->*arrange)();
  RepaintNow(this);
}

// The four layout handlers differ only in their combo, their layout kind and the arrangement to
// run again; the event carries the position picked.
void CMainFrame::OnComboProjLayout(wxCommandEvent& event) {
  SelectLayoutFromCombo(app::kProjectLayoutCombo, event.GetInt(), DocumentContext::ProjectLayouts,
                        &CMainFrame::ArrangeProjectPanes);
}

void CMainFrame::OnComboResLayout(wxCommandEvent& event) {
  SelectLayoutFromCombo(app::kResourceLayoutCombo, event.GetInt(), DocumentContext::ResourceLayouts,
                        &CMainFrame::ArrangeResourcePanes);
}

void CMainFrame::OnComboAssgnLayout(wxCommandEvent& event) {
  SelectLayoutFromCombo(app::kAssignmentLayoutCombo, event.GetInt(), DocumentContext::AssignmentLayouts,
                        &CMainFrame::ArrangeAssignmentPanes);
}

void CMainFrame::OnComboProjectCostLayout(wxCommandEvent& event) {
  SelectLayoutFromCombo(app::kProjectCostLayoutCombo, event.GetInt(), DocumentContext::ProjectCostLayouts,
                        &CMainFrame::ArrangeProjectExpensePanes);
}

// --- Outline menus ---

void CMainFrame::RunCategoryOutline(int id) {
  // The command's own entry decides which table is changed, not the category on screen. Ids
  // without an entry, categories without a case below and tables not yet made all end without
  // effect.
  const app::OutlineCommand* command = app::FindOutlineCommand(id);
  if (command == nullptr) return;
  view::View* table = nullptr;
  switch (command->category) {
    case app::kProjectsCategory:
      table = project_table_.get();
      break;
    case app::kResourcesCategory:
      table = resource_table_.get();
      break;
    case app::kAssignmentsCategory:
      table = assignment_table_.get();
      break;
    case app::kOBSCategory:
      table = obs_table_.get();
      break;
    case app::kRolesCategory:
      table = role_table_.get();
      break;
    default:
      break;
  }
  if (table == nullptr) return;
  // The id is passed along with the command, so one entry can serve several menu ids.
  app::RunOutlineCommand(*command, *table, id);
  // Some commands rebuild the detail sub-pane in every case, others only while the bottom row is
  // open. With one row, a command of the second sort skips the work.
  if (command->rebuild == app::DetailRebuild::kYes ||
      (command->rebuild == app::DetailRebuild::kWhenBottomRowShown && outer_->GetRowCount() > 1))
    RebuildDetailSubPane();
  RepaintNow(this);
}

void CMainFrame::RebuildDetailSubPane() {
  // The detail view's first sub-pane is the first pane window inside the
  // bottom-left pane.
  for (wxWindow* child : panes_[2]->GetChildren()) {
    // Children are listed in the order they were created, so the first match is the first
    // sub-pane; the go-to buttons fail the cast. The search ends there even when that pane holds
    // no view.
    if (auto* sub_pane = dynamic_cast<app::PrimaveraView*>(child)) {
      if (view::View* shown = sub_pane->GetView()) shown->Rebuild();
      return;
    }
  }
}

// These handlers share one path, since the event's id already tells the category and the action. A
// new outline command needs an entry that FindOutlineCommand can find, not code of its own here.
void CMainFrame::OnProjExpandAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnProjCollapseAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnProjOutlineLevel(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnResExpandAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnResCollapseAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnAssgnExpandAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnAssgnCollapseAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnAssgnOutlineLevel(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnObsExpandAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnObsCollapseAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnRolExpandAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }
void CMainFrame::OnRolCollapseAll(wxCommandEvent& event) { RunCategoryOutline(event.GetId()); }

// --- Go to Project / Go to Assignment ---

void CMainFrame::GotoSelectedStart(bool assignment) {
  view::View* table = app::HostedView(panes_[0]);
  auto* chart_pane = dynamic_cast<app::PrimaveraView*>(panes_[1]);
  if (table == nullptr || chart_pane == nullptr) return;
  // The same flag decides the table wanted here and the chart wanted below. A mismatch, such as
  // the assignment button over a project table, does nothing.
  if (assignment ? !table->IsAssignmentTableView() : !table->IsProjectTableView()) return;
  // Without a start time for the selected row there is nowhere to scroll to, and the chart stays
  // where it is.
  const std::optional<int64_t> start = app::GotoStartTime(table->GetSelectedRow(), assignment);
  if (!start) return;
  view::View* chart = chart_pane->GetView();
  // This check is what makes the casts below valid: a spreadsheet for assignments and a Gantt
  // chart for projects.
  if (chart == nullptr || (assignment ? !chart->IsSpreadsheetView() : !chart->IsGanttView())) return;
  const float x = assignment ? static_cast<view::SpreadsheetView*>(chart)->DateToX(s_date(*start))
                             : static_cast<view::GanttView*>(chart)->DateToX(s_date(*start));
  // The date's x is cut to a whole number, so 120.7 is passed on as 120, and GotoScrollPosition
  // turns it into the position to scroll to.
  chart_pane->SetScrollPosition(wxHORIZONTAL, app::GotoScrollPosition(static_cast<int32_t>(x)));
  chart_pane->Refresh();
  RepaintNow(this);
}

void CMainFrame::OnButtonProjGotoAct(wxCommandEvent& /*event*/) { GotoSelectedStart(false); }

void CMainFrame::OnButtonAssgnGotoAssgn(wxCommandEvent& /*event*/) { GotoSelectedStart(true); }

// --- Timescales ---

void CMainFrame::OnComboProjTimescale(wxCommandEvent& event) {
  ApplyTimescaleCombo(context_ != nullptr ? context_->GetCurrentProjectLayout() : nullptr,
                      app::kProjectTimescaleCombo, app::kProjectTimescaleSlider, event, true);
}

// The slider's position: the one its event carries, else where it stands
// (the combo handler runs this after changing the scale).
int CMainFrame::SliderPosition(int slider_id, const wxCommandEvent& event) const {
  // Comparing ids matters because a combo event carries the index of the item picked, which must
  // not be taken for a slider position.
  if (event.GetId() == slider_id) return event.GetInt();
  auto* slider = dynamic_cast<wxSlider*>(FindWindow(slider_id));
  // Returns -1 when there is no such slider; OnSliderAssgnTimescale treats a negative position as
  // nothing to do.
  return slider != nullptr ? slider->GetValue() : -1;
}

void CMainFrame::OnSliderProjTimescale(wxCommandEvent& event) {
  ApplyTimescaleSliderTo(context_ != nullptr ? context_->GetCurrentProjectLayout() : nullptr,
                         SliderPosition(app::kProjectTimescaleSlider, event));
}

void CMainFrame::OnComboAssgnTimescale(wxCommandEvent& event) {
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentAssignmentLayout() : nullptr;
  // The repaint below runs even when there is no layout or date range to change. The callback
  // captures by reference, so it must be run before this handler returns.
  if (layout != nullptr && layout->GetDateRange() != nullptr)
    ChangeTimescaleKeepingDates(layout, [&] {
      app::ApplyTimescaleItem(*layout->GetDateRange(), GetRuntimeCombo(app::kAssignmentTimescaleCombo),
                              event.GetInt());
      // The right-hand pane may be blank, so the view is looked up and its type checked before it
      // is rebuilt.
      if (view::View* chart = app::HostedView(panes_[1]); chart != nullptr && chart->IsSpreadsheetView())
        chart->Rebuild();
    });
  RepaintNow(this);
}

void CMainFrame::OnSliderAssgnTimescale(wxCommandEvent& event) {
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentAssignmentLayout() : nullptr;
  const int position = SliderPosition(app::kAssignmentTimescaleSlider, event);
  // Leaves before anything is changed or painted when the layout, its date range or the slider is
  // absent.
  if (layout == nullptr || layout->GetDateRange() == nullptr || position < 0) return;
  view::DateRange* range = layout->GetDateRange();
  const float screen_scale = settings::GetDpiScale();
  // The dates on screen stay there, as in the Gantt chart.
  ChangeTimescaleKeepingDates(layout, [range, position, screen_scale] {
    app::ApplyAssignmentTimescaleSlider(*range, position, screen_scale);
  });
  RepaintNow(this);
}

// --- Projects: auto-filter and grouping ---

bool CMainFrame::InProjectsWithDocument() const {
  // Tests the category on screen as well as the document, so the buttons that use it are disabled
  // elsewhere even while a document is open.
  return HasOpenDocument() && GetCurrentCategory() == app::kProjectsCategory;
}

void CMainFrame::OnButtonProjAutofilter(wxCommandEvent& /*event*/) {
  if (!HasOpenDocument()) return;
  // The rows are built again only when the toggle reports success. The old row tree is dropped
  // first, so the filter applies to a new one.
  if (app::ToggleProjectAutoFilter(*context_)) RebuildFromScratch(project_table_.get());
  RepaintNow(this);
}

void CMainFrame::OnUpdateButtonProjAutofilter(wxUpdateUIEvent& event) {
  event.Enable(InProjectsWithDocument());
  // Whether the button is checked depends on the document alone, not on the category.
  // HasOpenDocument comes first because it guards the use of the context.
  event.Check(HasOpenDocument() && context_->GetDocument()->IsAutoFilterOn(app::kProjectAutoFilterKind));
}

void CMainFrame::OnUpdateButtonProjGroup(wxUpdateUIEvent& event) {
  // The button opens its menu, so it needs entries too.
  event.Enable(InProjectsWithDocument() && !GetRuntimeMenu(app::kProjectGroupButton).empty());
  view::Layout* layout = HasOpenDocument() ? context_->GetCurrentProjectLayout() : nullptr;
  const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
  // Checked while the current project layout groups by at least one field; a missing layout or an
  // empty list leaves it unchecked.
  event.Check(grouping != nullptr && !grouping->group_bys.empty());
}

void CMainFrame::OnProjGroupEntry(wxCommandEvent& event) {
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentProjectLayout() : nullptr;
  if (layout == nullptr) return;
  const std::optional<app::GroupMenuEntry> entry = app::ProjectGroupEntry(context_->GetDocument(), event.GetId());
  // Ids that match no entry are ignored, as is a layout without grouping data, since the entry is
  // written into that object below.
  if (!entry || layout->GetGroupSortBy() == nullptr) return;
  // Customize opens the group dialog, which rebuilds the table itself.
  if (entry->kind == app::GroupEntryKind::kCustomize) {
    OnButtonGroupDialog(event);
    return;
  }
  // Remembered so that OnUpdateProjGroupEntry can mark the entry. Customize has returned above, so
  // opening the dialog keeps the earlier mark.
  checked_project_group_ = entry->id;
  // Changes the layout's grouping in place, so it has to come before the table is rebuilt from
  // that layout.
  app::ApplyGroupEntry(*layout->GetGroupSortBy(), *entry);
  if (view::View* table = project_table_.get()) {
    RebuildFromScratch(table);
    // Detached and attached again, so the table starts from the new grouping.
    table->SetLayout(nullptr);
    table->SetLayout(layout);
  }
  RepaintNow(this);
}

void CMainFrame::OnUpdateProjGroupEntry(wxUpdateUIEvent& event) {
  const std::optional<app::GroupMenuEntry> entry =
      HasOpenDocument() ? app::ProjectGroupEntry(context_->GetDocument(), event.GetId()) : std::nullopt;
  // Customize needs the command dialogs as well as an open document; the other entries need only
  // be found for the id.
  event.Enable(entry && (entry->kind != app::GroupEntryKind::kCustomize || HasCommandDialogs()));
  // The mark follows the entry last picked through OnProjGroupEntry and is not worked out from the
  // layout's grouping.
  event.Check(event.GetId() == checked_project_group_);
}

// --- The bottom row ---

void CMainFrame::ToggleBottomRow(bool record_in_layout) {
  if (panes_[2] == nullptr) return;
  // A hidden pane counts as height 0 whatever size its window still has, so the toggle sees a
  // closed row and opens it.
  const app::BottomRowSizes sizes =
      app::ToggleBottomRow(outer_->GetClientSize().y, panes_[2]->IsShown() ? panes_[2]->GetClientSize().y : 0);
  outer_->SetSecondSize(sizes.bottom);
  // Records whether the row is now open in the current layout. Assignments ask for this; the OBS
  // category passes false, as its table is arranged without a layout.
  if (record_in_layout)
    if (view::Layout* layout = GetCurrentLayout()) layout->show_bottom_pane = sizes.opened;
  outer_->Layout();
}

void CMainFrame::OnButtonAssgnDetails(wxCommandEvent& /*event*/) {
  // With a single row there is no bottom pane to open or close, so the layout's setting is left as
  // it was.
  if (outer_->GetRowCount() < 2) return;
  ToggleBottomRow(true);
}

void CMainFrame::OnButtonObsDetails(wxCommandEvent& /*event*/) { ToggleBottomRow(false); }
