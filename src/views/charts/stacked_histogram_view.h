#pragma once
// The stacked histogram under the activity Gantt chart and the filter lists
// beside it. For every bucket of the Gantt's timescale the chart stacks one
// segment per stacked filter of the layout (colour and hatch pattern of the
// filter), the sum of At Completion Cost or Units over the assignments of
// the resources (or roles) the filter selects, counting only assignments of
// activities the activity table lists; optionally with cumulative curves,
// one per filter or one for the union of the filtered resources.
//
// The values are computed only by the list's RefreshChart, never while
// drawing. While the document's background computation runs RefreshChart
// computes nothing and marks the chart as waiting; the frame polls and
// refreshes again once it has ended. A stacked filter without a filter
// definition selects nothing: it contributes 0 and its list entry is drawn
// greyed with an empty sample.
//
// The partner table, Gantt chart, lists, layout and settings are not owned.
// UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/charts/usage_chart.h"

namespace primavera::view {

class RootRow;
struct StackedFilter;
struct StackedHistogramSettings;

// The id text a stacked filter's values are kept under: its filter's id,
// empty for an entry without a filter.
std::wstring StackedFilterKey(const StackedFilter& filter);

// What a double click on one bucket selected, for the period values dialog.
struct StackedBucketSelection {
  s_date date;
  std::map<std::wstring, float> values;
  std::map<std::wstring, float> cumulative;
  float total = 0;
  float cumulative_total = 0;
};

class RUPStackedHistogramView final : public UsageChartView {
 public:
  explicit RUPStackedHistogramView(document::Document* document);
  ~RUPStackedHistogramView() override;

  ViewKind Kind() const override { return ViewKind::kRUPStackedHistogram; }
  float GetRowHeight() override { return 0; }
  // The Gantt's dates and data date again; the values stay.
  void Rebuild() override;
  void Draw(const FloatRect& rect) override;
  void SetLayout(Layout* layout) override;
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;
  bool OnLButtonDblClk(uint32_t flags, FloatPoint point) override;

  // The activity table whose listed rows decide what counts and whose header
  // height the band takes.
  void SetPartner(View* table) { SetHeaderSource(table); }
  void SetLists(View* by_resource, View* by_role) {
    by_resource_list_ = by_resource;
    by_role_list_ = by_role;
  }

  void ComputeByResource() { Compute(); }
  void ComputeByRole() { Compute(); }
  void ClearValues();
  int32_t GetOption() const { return option_; }
  StackedHistogramSettings* GetSettings() const { return settings_; }
  // After RefreshChart: the next Draw copies the Gantt's dates again.
  void MarkForRefresh() { grid_stale_ = needs_rebuild_ = true; }
  // Set by RefreshChart while the spreads are still being computed.
  void SetWaitingForSpreads(bool waiting) { waiting_ = waiting; }
  bool IsWaitingForSpreads() const { return waiting_; }

  float GetValueMaximum() const { return value_max_; }
  float GetCumulativeMaximum() const { return cumulative_max_; }
  int32_t GetSelectedIndex() const { return selected_index_; }
  // 0 for a date or filter without a value.
  float GetBucketValue(const s_date& date, const std::wstring& key) const;
  float GetBucketCumulative(const s_date& date, const std::wstring& key) const;
  float GetStackTotal(const s_date& date) const;
  float GetUnionTotal(const s_date& date) const;
  float GetUnionCumulative(const s_date& date) const;

  s_date GetSelectedDate() const { return selection_.date; }
  std::map<std::wstring, float> GetSelectedValues() const { return selection_.values; }
  std::map<std::wstring, float> GetSelectedCumulativeValues() const { return selection_.cumulative; }
  float GetSelectedTotal() const { return selection_.total; }
  float GetSelectedCumulativeTotal() const { return selection_.cumulative_total; }
  const StackedBucketSelection& GetSelectedBucket() const { return selection_; }

 private:
  void Compute();
  void BuildFilterRows(const StackedFilter& filter);
  void ComputeAxisMaxima();
  void DrawStacks(const FloatRect& rect);
  void DrawCumulativeCurves(const FloatRect& rect);
  void DrawValueAxes(const FloatRect& rect);
  std::wstring ValueText(float value) const;
  int32_t BucketIndexAt(FloatPoint point);

  View* by_resource_list_ = nullptr;
  View* by_role_list_ = nullptr;
  StackedHistogramSettings* settings_ = nullptr;
  int32_t option_ = 3;
  std::unique_ptr<RootRow> root_;
  using FilterValues = std::map<std::wstring, float>;
  std::map<int64_t, FilterValues> values_, cumulative_;
  std::map<int64_t, float> stack_totals_, union_totals_, union_cumulative_;
  float value_max_ = 0;
  float cumulative_max_ = 0;
  int32_t selected_index_ = -1;
  StackedBucketSelection selection_;
  bool waiting_ = false;
};

// The legend beside the stacked histogram: one row per stacked filter of the
// layout's settings (sample and name) and "Total cumulative" when the union
// curve is shown. It keeps the layout's filters in step with the document
// context's stacked filters and starts the chart's computation.
class StackedFilterListView : public View {
 public:
  ~StackedFilterListView() override;

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override { BuildFilterRows(); }
  void Draw(const FloatRect& client) override;
  void SetLayout(Layout* layout) override;
  bool OnLButtonDblClk(uint32_t /*flags*/, FloatPoint /*point*/) override { return true; }

  void SetChart(RUPStackedHistogramView* chart) { chart_ = chart; }
  RUPStackedHistogramView* GetChart() const { return chart_; }
  void RefreshChart();
  float ComputeListHeight();
  void SyncStackedFilters();
  void BuildFilterRows();

 protected:
  StackedFilterListView(document::Document* document, bool by_role);

 private:
  StackedHistogramSettings* Settings() const;

  bool by_role_;
  RUPStackedHistogramView* chart_ = nullptr;
  float sample_width_ = 30;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> font_;
  float header_height_ = 0, row_height_ = 0;
};

class RUPStackedHistogramViewByResource final : public StackedFilterListView {
 public:
  explicit RUPStackedHistogramViewByResource(document::Document* document) : StackedFilterListView(document, false) {}
  ViewKind Kind() const override { return ViewKind::kRUPStackedHistogramByResource; }
};

class RUPStackedHistogramViewByRole final : public StackedFilterListView {
 public:
  explicit RUPStackedHistogramViewByRole(document::Document* document) : StackedFilterListView(document, true) {}
  ViewKind Kind() const override { return ViewKind::kRUPStackedHistogramByRole; }
};

}  // namespace primavera::view
