#pragma once
// What the resource usage profile and the stacked histogram share: the time
// buckets they borrow from the activity Gantt chart above them (copies of
// its minor, major and grid-line dates and its data date), the bucket kind
// and its steps, the assignments' values per bucket, and the frame both
// draw under their values (non-work shading, grid, data-date line, boxed
// value labels and the two-tier timescale band at the bottom).
//
// Period values are the assignments' own time-phased values
// (AssignmentRecord::ComputePeriodRow / ComputePeriodValue), the ones the
// assignment spreadsheet shows; they are final only once the document's
// background computation has ended, so callers check Document::IsBusy and
// never wait for it while painting.
//
// The table, the Gantt chart and the layout are not owned; they must
// outlive the chart or be replaced first. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "values/date_value.h"
#include "views/tables/view.h"

namespace primavera::model {
class AssignmentRecord;
}

namespace primavera::view {

class GanttView;
struct DateRange;

// The start of the bucket after the one starting at `date` for a bucket
// kind: 1 and 10 three months on, 2, 3 and 11 the next month (each the
// first day, 00:00), 4 and 12 seven days, 5 and 6 one day, 8 one hour,
// 9 the same month a year on; any other kind leaves the date.
s_date StepBucketDate(const s_date& date, int32_t kind);

// The period kind of one bucket of a layout's timescale: the date scale of
// a calendar timescale, or 1, 2, 4 for ordinal quarters, months and weeks
// and 0 (four quarters from the bucket start) for ordinal years and
// anything else; 0 without a timescale.
int32_t UsageBucketScale(const DateRange* range);

// Adds, in single precision, each bucket's value of one spread field of the
// assignment to `sums[i]` (one per bucket). Buckets that follow each other
// period by period are read as one row over the part the assignment's
// spreads reach; any other list is read bucket by bucket. Kind 0 reads four
// quarters per bucket.
class BucketReader {
 public:
  BucketReader(const std::vector<s_date>& buckets, int32_t scale);
  void Add(const model::AssignmentRecord& assignment, int32_t field_id, std::vector<float>& sums);
  // One bucket of one assignment, as Add reads it.
  static double BucketValue(const model::AssignmentRecord& assignment, int32_t field_id, const s_date& bucket,
                            int32_t scale);

 private:
  const std::vector<s_date>& buckets_;
  int32_t scale_;
  bool uniform_ = false;
  std::vector<double> row_;
};

// The axis maximum drawn for a largest value: 1.2 times it, rounded up to
// six bands of whole 1, 10 or 100 units (100 for costs). 0 for a value
// that is not above 0 or not finite.
float ScaleUsageAxisMaximum(float maximum, bool costs);
// The same for labels that show units in a unit of `unit_hours` hours with
// `smallest_step` as their finest digit (0 when they show any): the bands
// are whole, tens or hundreds of that unit as above, and below six of it
// tenths, hundredths and so on, never finer than the labels show, so the
// five labels read distinct round numbers.
float ScaleUsageAxisMaximum(float maximum, bool costs, double unit_hours, double smallest_step);
// The axis maximum for the labels of UsageValueText under the display
// settings in use.
float UsageAxisMaximum(float maximum, bool costs, bool material);

// Texts of the value labels: money, or units at 8, 40, 172 and 2,000 hours
// per day, week, month and year (a material's quantity with its label).
std::wstring UsageValueText(double value, bool costs, bool material = false, const std::wstring& unit_label = {});

class UsageChartView : public View {
 public:
  ~UsageChartView() override;

  float GetContentWidth() override;
  float GetContentHeight() override { return content_height_; }
  float GetHeaderHeight() override;
  void UpdateMetrics() override;
  void SetLayout(Layout* layout) override;

  // The activity table whose header height the band takes (not owned).
  void SetHeaderSource(View* table) { header_source_ = table; }
  View* GetHeaderSource() const { return header_source_; }
  // Stores the Gantt chart and copies its unit and grid-line dates (not its
  // data date).
  void SyncTimescale(GanttView* gantt);
  GanttView* GetTimescaleSource() const { return gantt_; }

  // x of a date over the copied units, as the Gantt chart places it; 0
  // without a timescale or with fewer than two units.
  float DateToX(const s_date& date) const;
  // Null (empty) dates without units.
  s_date GetFirstUnitDate() const;
  s_date GetLastUnitDate() const;
  const std::vector<s_date>& GetMinorUnitDates() const { return minor_dates_; }
  const std::vector<s_date>& GetMajorUnitDates() const { return major_dates_; }
  s_date GetDataDate() const { return data_date_; }
  // One bucket's width in pixels (zoom times the cell width); 0 without one.
  float BucketWidth() const;
  // While printing: the page's first `offset` pixels are under the table, so
  // band labels stand right of them.
  void SetPrintOffset(int32_t offset) { print_offset_ = offset; }

  FontDescriptor& LabelFont() { return *label_font_; }
  FontDescriptor& TextFont() { return *text_font_; }

 protected:
  explicit UsageChartView(document::Document* document);

  DateRange* Timescale() const;
  // Copies the Gantt's unit dates, grid-line dates and data date again.
  void CopyTimescale();

  // The buckets [first, end) the rectangle shows at the current scroll.
  struct Visible {
    size_t first = 0, end = 0;
  };
  Visible VisibleBuckets(const FloatRect& rect) const;
  // The content x the pane shows of the band: from its left edge, or from
  // the table's edge on a printed page, on.
  std::pair<float, float> BandInView(const FloatRect& rect) const;

  // The message in place of the chart on a financial-period timescale.
  void DrawFinancialMessage(const FloatRect& rect);
  // Non-work shading, grid and data-date line.
  void DrawFrame(const FloatRect& rect);
  // The two-tier band at the bottom; `selected` marks one bucket (-1 none).
  void DrawTimescaleBand(const FloatRect& rect, int32_t selected);
  // A white, grey-framed label box with a centred text.
  void DrawValueBox(const std::wstring& text, const FloatRect& box);
  // Width of a value label: its text in the text font plus 10 x zoom.
  float MeasureLabel(const std::wstring& text);
  // The left edge of the value labels and the right edge of the right ones.
  float LeftLabelEdge() const;
  float RightLabelEdge(const FloatRect& rect, float content_width) const;

  float content_height_ = 0;
  bool grid_stale_ = true;
  bool needs_rebuild_ = true;

 private:
  void DrawNonWorkShading(const FloatRect& rect);
  void DrawGrid(const FloatRect& rect);
  void DrawCalendarBand(const FloatRect& rect, const Visible& visible, int32_t selected);
  void DrawOrdinalBand(const FloatRect& rect, const Visible& visible);
  float BandTop(const FloatRect& rect);

  View* header_source_ = nullptr;
  GanttView* gantt_ = nullptr;
  std::vector<s_date> minor_dates_, major_dates_, grid_dates_;
  s_date data_date_;
  int32_t print_offset_ = 0;
  std::unique_ptr<FontDescriptor> label_font_, text_font_;
};

}  // namespace primavera::view
