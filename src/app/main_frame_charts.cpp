// The frame's chart panes that follow a table or fill a category: the trace
// logic below the activity table, the linear schedule of its category and
// the time-phased spreadsheet beside the assignment table, with the linear
// layout combo box.

#include <wx/combobox.h>

#include <algorithm>

#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "views/charts/linear_schedule_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/trace_logic_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/view.h"

using namespace primavera;

namespace {

app::PrimaveraView* PaneWindow(wxWindow* window) { return dynamic_cast<app::PrimaveraView*>(window); }

}  // namespace

void CMainFrame::CreateChartViews() {
  document::Document* document = context_->GetDocument();
  trace_logic_ = std::make_unique<view::TraceLogicView>(activity_table_.get(), document);
  // The linear layout of the file is made when the file has the fields.
  view::Layout* linear = app::EnsureLinearSchedulingLayout(*context_);
  linear_schedule_ = std::make_unique<view::LinearScheduleView>(linear, document);
  missing_linear_fields_ = std::make_unique<view::MissingLinearFieldsView>(nullptr, document);
  // A spreadsheet export has no time-phased values to show.
  if (!document->IsXLS()) {
    auto spreadsheet = std::make_unique<view::SpreadsheetView>(document);
    spreadsheet->SetPartner(assignment_table_.get());
    assignment_spreadsheet_ = std::move(spreadsheet);
  }
  CreateUsageViews();
}

void CMainFrame::DestroyChartViews() {
  DestroyUsageViews();
  for (auto* owned : {&assignment_spreadsheet_, &missing_linear_fields_, &linear_schedule_, &trace_logic_})
    owned->reset();
}

// --- Trace logic ---

void CMainFrame::ArrangeTraceLogicPane() {
  auto* table_pane = PaneWindow(panes_[0]);
  auto* trace_pane = PaneWindow(panes_[2]);
  if (trace_logic_ == nullptr || trace_pane == nullptr) return;
  HideDetailSubPanes();
  trace_logic_->Rebuild();
  app::HostView(trace_pane, trace_logic_.get());
  // A new selection in the table re-centres the trace (the pane's arrangement
  // after the table paints).
  trace_pane->ScrollTraceToStart();
  trace_pane->SetTraceJumper([this](view::TraceItem& item) { return JumpToTraceItem(item); });
  if (table_pane != nullptr) table_pane->SetDetailHost(trace_pane);
}

bool CMainFrame::JumpToTraceItem(view::TraceItem& item) {
  if (activity_table_ == nullptr || item.activity == nullptr || !activity_table_->IsActivityTableView()) return false;
  // As the go-to buttons do: a band is opened, or the filter passed over,
  // for an activity the table does not list.
  view::Row* target = static_cast<view::ActivityTableView*>(activity_table_.get())->RevealActivity(item.activity);
  if (target == nullptr) return false;
  if (view::CellCursor* cursor = activity_table_->GetCellCursor())
    cursor->SetPosition(std::max(cursor->GetColumnIndex(), 0), target->position);
  if (app::PrimaveraView* table_pane = PaneWindow(panes_[0]);
      table_pane != nullptr && app::HostedView(table_pane) == activity_table_.get()) {
    // The table may have grown since its last paint.
    table_pane->RefitScrollRanges();
    table_pane->OnFindResult();
    table_pane->Refresh(false);
  }
  if (panes_[1] != nullptr) panes_[1]->Refresh(false);
  return true;
}

// --- Linear scheduling ---

void CMainFrame::ArrangeLinearSchedulingPanes() {
  if (context_ == nullptr) return;
  if (top_->GetColumnCount() == 2) top_->HideColumn();
  if (bottom_->GetColumnCount() == 2) bottom_->HideColumn();
  if (outer_->GetRowCount() == 2) outer_->HideRow();
  for (int pane = 1; pane < 4; ++pane) app::HostView(panes_[pane], nullptr);
  app::SetRowPartner(panes_[0], nullptr);
  const document::Document* document = context_->GetDocument();
  if (document != nullptr && document->linear_scheduling && linear_schedule_ != nullptr) {
    linear_schedule_->SetLayout(context_->GetCurrentLinearSchedulingLayout());
    linear_schedule_->Rebuild();
    app::HostView(panes_[0], linear_schedule_.get());
    FillLinearLayoutCombo();
  } else {
    app::HostView(panes_[0], missing_linear_fields_.get());
  }
  Refresh();
}

void CMainFrame::OnComboLinearLayout(wxCommandEvent& event) {
  if (context_ == nullptr) return;
  SelectLayoutFromCombo(app::kLinearLayoutCombo, event.GetInt(), DocumentContext::LinearSchedulingLayouts,
                        &CMainFrame::ArrangeLinearSchedulingPanes);
}

void CMainFrame::OnUpdateComboLinearLayout(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && context_->GetDocument()->linear_scheduling);
}

// --- Assignment spreadsheet ---

void CMainFrame::ArrangeSpreadsheetPane() {
  if (assignment_spreadsheet_ == nullptr || context_ == nullptr || top_->GetColumnCount() != 2) return;
  auto* spreadsheet = static_cast<view::SpreadsheetView*>(assignment_spreadsheet_.get());
  spreadsheet->SetPartner(assignment_table_.get());
  spreadsheet->SetLayout(context_->GetCurrentAssignmentLayout());
  spreadsheet->Rebuild();
  app::SetRowPartner(panes_[0], panes_[1]);
  app::SetRowPartner(panes_[1], panes_[0]);
  app::HostView(panes_[1], spreadsheet);
}
