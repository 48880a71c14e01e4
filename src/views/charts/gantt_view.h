#pragma once
// The Gantt chart beside the activity, WBS and project tables. It owns no
// rows: it draws its partner table's visible rows (their order, heights and
// selection) against a time axis built from the layout's timescale record and
// the document's dates, and writes each row's Gantt rectangle for clicks.
//
// The partner and the layout are set by the frame and are not owned; both
// must outlive the view or be replaced first. Without a document, a layout
// with a timescale record or a partner the chart draws nothing, its width is
// 0 and every date maps to x 0.
//
// Drawing touches only what the clip shows: the rows and minor units in it are
// found by arithmetic on row positions and dates, and bars, labels and
// relationship lines wholly outside it are skipped before they reach the
// canvas. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "values/date_value.h"
#include "viewmodel/gantt_bars.h"
#include "views/tables/view.h"

namespace primavera::model {
class RelationshipRecord;
}

namespace primavera::view {

class ActivityUpdates;
struct DateRange;

class GanttView final : public View {
 public:
  explicit GanttView(document::Document* document);
  ~GanttView() override;

  ViewKind Kind() const override { return ViewKind::kGantt; }

  float GetContentWidth() override;
  float GetContentHeight() override;
  RowList* GetVisibleRows() override;
  // Cell width, unit dates, grid-line dates and data date, in this order.
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  void UpdateMetrics() override;
  CellCursor* GetCellCursor() override;
  // Stores the layout; nothing is rebuilt.
  void SetLayout(Layout* layout) override { StoreLayout(layout); }
  // The time axis runs on past the data until it fills the pane's width, so
  // header and grid reach the pane's edge in a wide window; wider cells
  // take back what narrower ones needed.
  void SetViewportSize(float width, float height) override;
  // Selects the one row under the point; always answers false.
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

  // The table whose rows are drawn (not owned; null for none).
  void SetPartner(View* partner) { partner_ = partner; }
  View* GetPartner() const { return partner_; }
  // The change store's view in progress update (not owned; null for none):
  // in the mode, changed rows are marked and the progress-update bar takes
  // its dates from the change.
  void SetUpdates(const ActivityUpdates* updates) { updates_ = updates; }
  void SetRelationshipLines(bool on) { relationship_lines_ = on; }
  bool GetRelationshipLines() const { return relationship_lines_; }
  // While printing: the page's first `offset` pixels are under the table, so
  // header labels stand right of them.
  void SetPrintOffset(int32_t offset) { print_offset_ = offset; }

  // The time axis; copies, replaced as a whole by every build.
  std::vector<s_date> GetMinorUnitDates() const { return minor_dates_; }
  std::vector<s_date> GetMajorUnitDates() const { return major_dates_; }
  std::vector<s_date> GetGridLineDates() const { return grid_dates_; }
  // Empty (null and blank) when there are no minor units. The last is the
  // build's, the unit after the data's finish: the units that only fill the
  // pane are no part of the schedule's range (printing ends there).
  s_date GetFirstUnitDate() const;
  s_date GetLastUnitDate() const;
  s_date GetDataDate() const { return data_date_; }
  // x of a date from the chart's left edge before scrolling; 64-bit
  // differences, so spans of any length map without wrapping.
  float DateToX(const s_date& date) const;
  // The date at an x of DateToX, to the second; empty without units.
  s_date XToDate(float x) const;

  void BuildCalendarTimescale();
  void BuildFinancialTimescale();
  void BuildOrdinalTimescale();
  void BuildGridLineDates();
  void ComputeDataDate();

 private:
  struct Frame;
  struct RowAnswers;
  struct BarExtents {
    float min_x = -1;
    float max_x = -1;
    float band_top = 0;
    float band_bottom = 0;
    std::vector<const GanttBarLabel*> left_labels;
    std::vector<const GanttBarLabel*> right_labels;
  };

  DateRange* Timescale() const;
  bool Ready() const;
  // The minor-unit date range (before stepping), with the activity range
  // resolved; false when the document has no activities.
  bool ActivityRange(s_date& start, s_date& finish) const;
  // Clears the unit lists; false when there is nothing to build them from.
  bool BeginBuild(s_date& start, s_date& finish);
  // Minor dates from `date` while not after `finish`, then one more.
  void FillMinorDates(s_date date, const s_date& finish, int32_t date_scale, int32_t ordinal_unit);
  // Cuts the units back to the build's and appends minor (and calendar
  // major) units until the content is at least the viewport's width.
  void ExtendToViewport();
  // Records the build's unit counts, before any are added for the pane.
  void KeepBuiltUnits();

  void DrawNonWorkShading(const Frame& frame);
  void DrawGrid(const Frame& frame);
  void DrawGridLine(const Frame& frame, const s_date& date);
  void DrawDataDateLine(const Frame& frame);
  void DrawCalendarHeader(const Frame& frame);
  void DrawFinancialHeader(const Frame& frame);
  void DrawOrdinalHeader(const Frame& frame);
  void DrawHeaderFrame(const Frame& frame);
  // The major cells in view, from `top` down half the header.
  void DrawMajorCells(const Frame& frame, float top, const std::function<std::wstring(const s_date&)>& label);
  void DrawMinorLabel(const Frame& frame, const std::wstring& text, float x, float top);
  void DrawRows(const Frame& frame);
  void DrawCollapsedBars(const Frame& frame, Row& row, float y);
  void draw_activity_bars(const Frame& frame, Row& row, float y, BarExtents& extents, bool collapsed);
  void DrawBarLabels(const Frame& frame, Row& row, const BarExtents& extents);
  void bar_extent(const Frame& frame, Row& row, float& left, float& right, int32_t& row_position);
  void find_bar_extent(const Frame& frame, Row& row, RowAnswers& answers);
  // The start and finish of the progress-update bar from the row's change
  // (edited, else saved values of the two fields the settings name); false
  // outside the mode, without a change or without both dates.
  bool ProgressUpdateDates(const Frame& frame, const Row& row, s_date& start, s_date& finish) const;
  void draw_relationship_line(const Frame& frame, Row& predecessor, Row& successor,
                              const model::RelationshipRecord& relationship);

  std::unique_ptr<FontDescriptor> header_font_;
  std::unique_ptr<FontDescriptor> label_font_;
  int64_t extra_cells_ = 0;
  float viewport_width_ = 0;
  s_date data_date_;
  bool grid_rebuild_ = true;
  bool timescale_rebuild_ = true;
  bool relationship_lines_ = true;
  int32_t print_offset_ = 0;
  View* partner_ = nullptr;
  const ActivityUpdates* updates_ = nullptr;
  std::vector<s_date> minor_dates_;
  std::vector<s_date> major_dates_;
  std::vector<s_date> grid_dates_;
  // How many of the units the build made; those after them fill the pane.
  size_t built_minor_ = 0;
  size_t built_major_ = 0;
};

}  // namespace primavera::view
