#pragma once
// The resource usage profile under the activity Gantt chart: for the
// resource or role chosen in the list beside it, planned, actual (optionally
// regular and overtime), remaining early and remaining late units or costs
// per bucket of the Gantt's timescale as bars, their running totals as
// curves, the capacity per bucket as a stepped limit line, value labels and
// a legend.
//
// The values are computed when a paint finds a new selection in the list of
// the current mode (by resource for the layout's ResourceUsageProfileOption
// 3, by role otherwise), never on plain repaints. While the document's
// background computation runs nothing is computed and the chart draws only
// its frame; the first paint after it has ended computes.
//
// The lists, the table, the Gantt chart and the layout are not owned. UI
// thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "views/charts/usage_chart.h"

namespace primavera::view {

struct HistogramDisplay;

// The 25 series, in order.
enum UsageSeriesIndex : int32_t {
  kSeriesPlanned = 0,
  kSeriesActual = 1,
  kSeriesActualRegular = 2,
  kSeriesActualOvertime = 3,
  kSeriesRemainingEarly = 4,
  kSeriesRemainingLate = 5,
  // + 6: the running totals of 0 to 5; + 12: by role.
  kSeriesCumulative = 6,
  kSeriesRoleOffset = 12,
  kSeriesLimit = 24,
  kSeriesCount = 25,
};

class ResourceUsageProfileView final : public UsageChartView {
 public:
  explicit ResourceUsageProfileView(document::Document* document);
  ~ResourceUsageProfileView() override;

  ViewKind Kind() const override { return ViewKind::kResourceUsageProfile; }
  // Copies the Gantt's dates and its data date again; the next paint
  // computes the values again.
  void Rebuild() override;
  void Draw(const FloatRect& rect) override;

  // The resource list and the role list beside the chart (not owned).
  void SetLists(View* by_resource, View* by_role) {
    resource_list_ = by_resource;
    role_list_ = by_role;
  }

  // --- Data ---
  int32_t GetBucketScale() const;
  // The value at a bucket date; 0 when the date is no bucket.
  float GetSeriesValue(int32_t series, const s_date& date) const;
  void ComputeByResource();
  void ComputeByRole();
  float ComputeLimits();
  void ClearValues();
  float ComputeCumulativeMaximum(int32_t mode);
  float GetBarAxisMaximum() const { return bar_max_; }
  float GetCurveAxisMaximum() const { return curve_max_; }
  int32_t GetBarsPerBucket() const { return bars_per_bucket_; }
  int32_t GetSelectionIndex() const { return selection_index_; }

  // --- Drawing parts ---
  void DrawResourceBars(const FloatRect& rect) { DrawBars(rect, false); }
  void DrawRoleBars(const FloatRect& rect) { DrawBars(rect, true); }
  void DrawResourceCurves(const FloatRect& rect) { DrawCurves(rect, false); }
  void DrawRoleCurves(const FloatRect& rect) { DrawCurves(rect, true); }
  void DrawLimitLine(const FloatRect& rect, int32_t option);
  void DrawValueAxes(const FloatRect& rect);
  float MeasureValueLabel(bool by_resource, float value);
  int32_t GetUnitKind(bool by_resource);
  std::wstring GetUnitLabel();
  float GetLegendHeight();
  void DrawLegend(const FloatRect& rect);

 private:
  struct LegendEntry {
    RgbaColour colour;
    int32_t text;
  };
  bool ByResource() const;
  HistogramDisplay* Display(bool by_role) const;
  View* ListOf(bool by_role) const { return by_role ? role_list_ : resource_list_; }
  Row* SelectedRowOf(bool by_role) const;
  int32_t SelectedIndexOf(bool by_role) const;
  void Compute(bool by_role);
  float ResourceCapacity(const model::ResourceRecord& resource, size_t bucket, int32_t scale) const;
  void DrawBars(const FloatRect& rect, bool by_role);
  void DrawCurves(const FloatRect& rect, bool by_role);
  std::vector<LegendEntry> LegendEntries();
  std::wstring LabelText(bool by_resource, float value);

  View* resource_list_ = nullptr;
  View* role_list_ = nullptr;
  float bar_max_ = 0;
  float curve_max_ = 0;
  int32_t bars_per_bucket_ = 1;
  int32_t selection_index_ = -1;
  // The mode the cached index was taken in: a switch of mode computes again.
  bool selection_by_role_ = false;
  // One value per bucket and series; an empty series reads 0 everywhere.
  std::array<std::vector<float>, kSeriesCount> series_;
};

}  // namespace primavera::view
