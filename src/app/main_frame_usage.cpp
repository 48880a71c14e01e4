// The frame's bottom row of the Activities category when it shows the
// resource usage profile or the stacked histogram: the list of the
// layout's mode at the left, the chart under the Gantt chart at the right,
// scrolling with it; and the dialogs a double click on the histogram opens.

#include <wx/timer.h>

#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "model/document.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "views/charts/gantt_view.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/charts/usage_lists.h"
#include "views/charts/usage_profile_view.h"

using namespace primavera;

namespace {

constexpr int kUsageWaitMs = 100;
// The list column when there is no chart column above to line up with.
constexpr int kUsageListWidth = 600;

app::PrimaveraView* PaneWindow(wxWindow* window) { return dynamic_cast<app::PrimaveraView*>(window); }

struct StackedDialogRunners {
  CMainFrame::StackedBucketDialogRunner bucket;
  CMainFrame::StackedOptionsDialogRunner options;
};

StackedDialogRunners& Runners() {
  static StackedDialogRunners runners;
  return runners;
}

}  // namespace

void CMainFrame::SetStackedHistogramDialogRunners(StackedBucketDialogRunner bucket,
                                                  StackedOptionsDialogRunner options) {
  Runners() = {std::move(bucket), std::move(options)};
}

void CMainFrame::CreateUsageViews() {
  document::Document* document = context_->GetDocument();
  // A spreadsheet export has no time-phased values.
  if (document->IsXLS()) return;
  usage_profile_ = std::make_unique<view::ResourceUsageProfileView>(document);
  usage_by_resource_ = std::make_unique<view::ResourceUsageProfileViewByResource>(document);
  usage_by_role_ = std::make_unique<view::ResourceUsageProfileViewByRole>(document);
  auto histogram = std::make_unique<view::RUPStackedHistogramView>(document);
  auto by_resource = std::make_unique<view::RUPStackedHistogramViewByResource>(document);
  auto by_role = std::make_unique<view::RUPStackedHistogramViewByRole>(document);
  by_resource->SetChart(histogram.get());
  by_role->SetChart(histogram.get());
  histogram->SetLists(by_resource.get(), by_role.get());
  stacked_histogram_ = std::move(histogram);
  stacked_by_resource_ = std::move(by_resource);
  stacked_by_role_ = std::move(by_role);
}

void CMainFrame::DestroyUsageViews() {
  if (usage_wait_) usage_wait_->Stop();
  for (auto* owned : {&stacked_by_role_, &stacked_by_resource_, &stacked_histogram_, &usage_by_role_,
                      &usage_by_resource_, &usage_profile_})
    owned->reset();
}

void CMainFrame::ArrangeUsagePanes() {
  auto* gantt_pane = PaneWindow(panes_[1]);
  auto* list_pane = PaneWindow(panes_[2]);
  auto* chart_pane = PaneWindow(panes_[3]);
  view::Layout* layout = context_ != nullptr ? context_->GetCurrentActivityLayout() : nullptr;
  if (list_pane == nullptr || chart_pane == nullptr || layout == nullptr || usage_profile_ == nullptr ||
      activity_gantt_ == nullptr)
    return;
  // The charts draw only their frame until the spreads are there; a timer
  // arranges them again then, so the window never waits.
  if (context_->GetDocument()->IsBusy()) {
    if (!usage_wait_) {
      usage_wait_ = std::make_unique<wxTimer>(this);
      Bind(wxEVT_TIMER, &CMainFrame::OnUsageWaitTimer, this, usage_wait_->GetId());
    }
    if (!usage_wait_->IsRunning()) usage_wait_->Start(kUsageWaitMs);
  }
  HideDetailSubPanes();
  if (bottom_->GetColumnCount() == 1) bottom_->ShowColumn();
  // The chart starts where the Gantt chart above it does.
  bottom_->SetFirstSize(top_->GetColumnCount() == 2 ? top_->GetFirstSize() : kUsageListWidth);
  auto* gantt = static_cast<view::GanttView*>(activity_gantt_.get());
  view::View* list = nullptr;
  view::View* chart = nullptr;
  if (bottom_view_choice == app::kBottomUsageProfile) {
    const view::TaskRsrcFilterView* filter = layout->GetTaskRsrcFilterView();
    const bool by_resource = filter == nullptr || filter->ResourceUsageProfileOption == 3;
    usage_by_resource_->SetLayout(layout);
    usage_by_role_->SetLayout(layout);
    auto* profile = static_cast<view::ResourceUsageProfileView*>(usage_profile_.get());
    profile->SetLayout(layout);
    profile->SetHeaderSource(activity_table_.get());
    profile->SyncTimescale(gantt);
    profile->SetLists(usage_by_resource_.get(), usage_by_role_.get());
    profile->Rebuild();
    list = by_resource ? usage_by_resource_.get() : usage_by_role_.get();
    chart = profile;
  } else {
    const view::HistogramSettings* settings = layout->GetHistogramSettings();
    const bool by_resource = settings == nullptr || settings->rup_option == 3;
    auto* histogram = static_cast<view::RUPStackedHistogramView*>(stacked_histogram_.get());
    histogram->SetPartner(activity_table_.get());
    histogram->SyncTimescale(gantt);
    histogram->SetLayout(layout);
    auto* chosen = static_cast<view::StackedFilterListView*>(by_resource ? stacked_by_resource_.get()
                                                                          : stacked_by_role_.get());
    auto* other = static_cast<view::StackedFilterListView*>(by_resource ? stacked_by_role_.get()
                                                                         : stacked_by_resource_.get());
    other->SetLayout(layout);
    // A new layout refreshes the chart by itself.
    if (chosen->GetLayout() == layout)
      chosen->RefreshChart();
    else
      chosen->SetLayout(layout);
    list = chosen;
    chart = histogram;
  }
  app::HostView(list_pane, list);
  app::HostView(chart_pane, chart);
  // A click in the list redraws the chart; the chart scrolls with the Gantt.
  app::SetRowPartner(list_pane, chart_pane);
  chart_pane->SetHorizontalPartner(gantt_pane);
  if (gantt_pane != nullptr) {
    gantt_pane->SetHorizontalPartner(chart_pane);
    chart_pane->SetScrollPosition(wxHORIZONTAL, gantt_pane->GetScrollPos(wxHORIZONTAL));
  }
  if (auto* table_pane = PaneWindow(panes_[0])) table_pane->SetDetailHost(nullptr);
  const auto double_click = [this](view::View& view) { OnUsageChartDoubleClick(view); };
  list_pane->SetChartDoubleClick(double_click);
  chart_pane->SetChartDoubleClick(double_click);
}

void CMainFrame::RearrangeShownUsageChart() {
  // Only while a usage chart is below the table.
  const view::View* shown = app::HostedView(panes_[3]);
  if (shown == nullptr || (shown != usage_profile_.get() && shown != stacked_histogram_.get())) return;
  ArrangeUsagePanes();
}

void CMainFrame::OnUsageWaitTimer(wxTimerEvent& /*event*/) {
  if (!HasOpenDocument() || context_->GetDocument()->IsBusy()) return;
  usage_wait_->Stop();
  RearrangeShownUsageChart();
  RedrawFrame();
}

void CMainFrame::OnUsageChartDoubleClick(view::View& view) {
  if (view.IsRUPStackedHistogramView()) {
    if (Runners().bucket) Runners().bucket(*this, static_cast<view::RUPStackedHistogramView&>(view).GetSelectedBucket());
    return;
  }
  if (!Runners().options || !Runners().options(*this)) return;
  static_cast<view::StackedFilterListView&>(view).RefreshChart();
  if (panes_[2] != nullptr) panes_[2]->Refresh();
  RedrawFrame();
}
