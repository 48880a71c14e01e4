// The frame's handlers of the WBS category. Most are the Activities
// handlers acting on the WBS table, its layouts and its Gantt chart; the
// Group drop-down regroups the WBS table by one chosen field.

#include <algorithm>

#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "app/wbs_commands.h"
#include "model/document.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

using namespace primavera;

namespace {}  // namespace

void CMainFrame::OnComboWbsLayout(wxCommandEvent& event) {
  SelectLayoutFromCombo(app::kWBSLayoutCombo, event.GetInt(), DocumentContext::WBSLayouts,
                        &CMainFrame::ArrangeWBSPanes);
}

void CMainFrame::OnWbsExpandAll(wxCommandEvent& /*event*/) {
  if (wbs_table_ == nullptr) return;
  wbs_table_->ExpandAll();
  RebuildDetailSubPane();
  RedrawFrame();
}

void CMainFrame::OnWbsCollapseAll(wxCommandEvent& /*event*/) {
  if (wbs_table_ == nullptr) return;
  wbs_table_->CollapseAll();
  RedrawFrame();
}

void CMainFrame::OnWbsOutlineLevel(wxCommandEvent& event) {
  RunOutlineCommand(wbs_table_.get(), event.GetId(), app::kWBSOutlineIds, true);
}

void CMainFrame::OnButtonWbsGotoAct(wxCommandEvent& /*event*/) {
  view::View* table = app::HostedView(panes_[0]);
  if (panes_[0] == nullptr || panes_[1] == nullptr || table == nullptr || !table->IsWBSTableView()) return;
  ScrollChartToDate(app::WBSGoToDate(table->GetSelectedRow()));
}

void CMainFrame::OnComboWbsTimescale(wxCommandEvent& event) {
  // The chart is rebuilt even without a current WBS layout.
  ApplyTimescaleCombo(context_ != nullptr ? context_->GetCurrentWBSLayout() : nullptr, app::kWBSTimescaleCombo,
                      app::kWBSTimescaleSlider, event, false);
}

void CMainFrame::OnSliderWbsTimescale(wxCommandEvent& event) {
  ApplyTimescaleSliderTo(context_ != nullptr ? context_->GetCurrentWBSLayout() : nullptr,
                         SliderPosition(app::kWBSTimescaleSlider, event));
}

void CMainFrame::OnWbsGroupEntry(wxCommandEvent& event) {
  if (!HasOpenDocument()) return;
  // Only an entry the drop-down holds now.
  const app::MenuEntries& menu = GetRuntimeMenu(app::kWBSGroupButton);
  if (std::none_of(menu.begin(), menu.end(), [&](const app::MenuEntry& entry) { return entry.id == event.GetId(); }))
    return;
  view::Layout* layout = context_->GetCurrentWBSLayout();
  const document::Document& document = *context_->GetDocument();
  view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
  if (grouping == nullptr || !app::ApplyWBSGroupEntry(*grouping, &document, event.GetId())) return;
  checked_wbs_group_ = event.GetId();
  if (wbs_table_ != nullptr && wbs_table_->IsLayoutTableView()) {
    auto* table = static_cast<view::LayoutTableView*>(wbs_table_.get());
    // The table keeps nothing of the old grouping: its rows and its layout
    // are dropped and attached again.
    table->DropRowTree();
    table->Rebuild();
    table->SetLayout(nullptr);
    table->DropRowTree();
    table->SetLayout(layout);
  }
  RedrawFrame();
}

// --- Update-UI ---

void CMainFrame::OnUpdateButtonWbsGroup(wxUpdateUIEvent& event) {
  const app::CommandState state =
      app::WBSGroupButtonState(HasOpenDocument(), GetCurrentCategory() == app::kWBSCategory,
                               context_ != nullptr ? context_->GetCurrentWBSLayout() : nullptr, checked_wbs_group_);
  event.Enable(state.enabled);
  event.Check(state.checked);
}

// Sort opens the sort dialog and shows whether the layout sorts.
void CMainFrame::OnUpdateButtonWbsSort(wxUpdateUIEvent& event) {
  const app::CommandState state =
      app::WBSSortButtonState(HasOpenDocument(), GetCurrentCategory() == app::kWBSCategory,
                              context_ != nullptr ? context_->GetCurrentWBSLayout() : nullptr);
  event.Enable(state.enabled && HasCommandDialogs());
  event.Check(state.checked);
}

void CMainFrame::OnUpdateWbsGroupEntry(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument());
  event.Check(checked_wbs_group_ == event.GetId());
}
