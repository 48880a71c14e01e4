#pragma once
// The time-location chart of the Linear Scheduling category: time runs to
// the right on a calendar timescale, location downwards, and each activity
// is drawn from its start date and start location to its finish date and
// end location in the shape and colours of its linear code. Locations and
// codes come from the activity user fields labelled "LINEAR_START_POSITION",
// "LINEAR_END_POSITION" and "LINEAR_SHAPE_CODE".
//
// Locations are outside data: an empty or non-numeric value, or one beyond
// a hundred million either way, draws nothing for that activity and takes no part
// in the axis. The location grid and labels are found by arithmetic on the
// visible rows of the chart, so a wide range never makes a long loop.
//
// The layout is a linear-scheduling layout, not owned; Rebuild writes its
// cell widths (50 and 80). UI thread only.
//
// MissingLinearFieldsView stands in the pane when the document lacks the
// three user fields: a panel with a picture and a message.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "values/date_value.h"
#include "views/tables/view.h"

namespace primavera::model {
class ActivityRecord;
}

namespace primavera::view {

struct LinearCode;

class LinearScheduleView final : public View {
 public:
  LinearScheduleView(Layout* layout, document::Document* document);
  ~LinearScheduleView() override;

  ViewKind Kind() const override { return ViewKind::kLinearSchedule; }

  float GetContentWidth() override;
  float GetContentHeight() override;
  // The axes: timescale, top and bottom location, legend when empty, data date.
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  void UpdateMetrics() override;
  // Stores another layout and rebuilds; the same layout changes nothing.
  void SetLayout(Layout* layout) override;

  // x from the chart's left edge before scrolling and the origin.
  float DateToX(const s_date& date) const;
  float LocationToY(int64_t location) const;
  int32_t GetTopLocation() const;
  int32_t GetBottomLocation() const;
  int32_t GetTopLocationValue() const { return top_location_; }
  int32_t GetBottomLocationValue() const { return bottom_location_; }
  // The axis step: the layout's, or 1 when that is not above 0.
  int32_t GetLocationStep() const;
  void BuildTimescale();
  void ComputeDataDate();
  // The legend entry of the activity's shape code, or null.
  LinearCode* FindLinearCode(model::ActivityRecord& activity) const;
  // The activity's start or end location; nothing when the value is empty,
  // not a number or out of bounds.
  std::optional<int32_t> StartLocation(model::ActivityRecord& activity) const;
  std::optional<int32_t> EndLocation(model::ActivityRecord& activity) const;

  const std::vector<s_date>& GetMinorUnitDates() const { return minor_dates_; }
  const std::vector<s_date>& GetMajorUnitDates() const { return major_dates_; }
  s_date GetDataDate() const { return data_date_; }

 private:
  struct Frame;
  bool Ready() const;
  void DrawLocationGrid(const Frame& frame);
  void DrawActivities(const Frame& frame);
  void DrawActivity(const Frame& frame, model::ActivityRecord& activity, const LinearCode& code);
  void DrawEndMarker(FloatPoint point, int32_t shape, bool at_start);
  void DrawDataDateLine(const Frame& frame);
  void DrawLocationAxis(const Frame& frame);
  void DrawTimeHeader(const Frame& frame);
  // The grid steps g = m + k x s that the rows [top, bottom] of the chart show.
  void VisibleSteps(const Frame& frame, int64_t& first, int64_t& last) const;

  std::unique_ptr<FontDescriptor> label_font_;
  std::unique_ptr<FontDescriptor> text_font_;
  s_date data_date_;
  int64_t extra_cells_ = 5;
  std::vector<s_date> minor_dates_;
  std::vector<s_date> major_dates_;
  int32_t top_location_ = 0;
  int32_t bottom_location_ = 0;
};

class MissingLinearFieldsView final : public View {
 public:
  MissingLinearFieldsView(Layout* layout, document::Document* document);
  ~MissingLinearFieldsView() override;

  ViewKind Kind() const override { return ViewKind::kMissingLinearFields; }
  float GetContentWidth() override { return 0; }
  float GetContentHeight() override { return 0; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;
  void SetLayout(Layout* layout) override { StoreLayout(layout); }

 private:
  std::unique_ptr<FontDescriptor> font_;
};

}  // namespace primavera::view
