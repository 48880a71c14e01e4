#pragma once
// Kind 5: the layout of the linear schedule (time-location chart). Its data
// come from three user-defined activity fields found by their labels; a
// document without them gives an empty legend and an axis step of 0.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/numeric_values.h"
#include "viewmodel/layout.h"

namespace primavera::view {

inline constexpr std::wstring_view kLinearShapeCodeLabel = L"LINEAR_SHAPE_CODE";
inline constexpr std::wstring_view kLinearStartPositionLabel = L"LINEAR_START_POSITION";
inline constexpr std::wstring_view kLinearEndPositionLabel = L"LINEAR_END_POSITION";

// The location axis.
struct LocationScale {
  // Pixels of one axis segment, held divided by the zoom factor.
  float cell_width = 80.0f;
  // Location units per segment.
  int32_t segment_value = 35;
};

// One legend entry: the look of the activities with one shape code.
struct LinearCode {
  RgbaColour GetMainColour() const { return main_color; }
  RgbaColour GetBorderColour() const { return border_color; }

  std::wstring name;
  // 3 for a code first met on a milestone, else 0.
  int32_t type = 0;
  RgbaColour main_color = MakeColour(0, 255, 255);
  RgbaColour border_color = ColourBlack();
  bool display = true;
  int32_t start_shape = 0;
  int32_t end_shape = 0;
};

using LinearCodeArray = std::vector<std::unique_ptr<LinearCode>>;

// A location read from a user field: nothing for an empty value or one beyond
// a hundred million either way, which is damage rather than a place.
std::optional<int32_t> LinearLocationOf(const s_val& value);

// The program's zoom (1.0 = 100 %), read when a layout is made.
float& ZoomFactor();

// The axis step for an axis extent: about a twentieth of the range, a
// multiple of a power of ten times five.
int32_t LocationStepOfRange(int64_t range);

class LinearSchedulingLayout final : public Layout {
 public:
  static std::unique_ptr<LinearSchedulingLayout> Create(document::Document* document) {
    return std::make_unique<LinearSchedulingLayout>(document);
  }
  explicit LinearSchedulingLayout(document::Document* document);
  ~LinearSchedulingLayout() override;

  PaneSettings* GetPaneSettings() override { return &pane_settings_; }
  DateRange* GetDateRange() override { return &date_range_; }
  LocationScale* GetLocationScale() override { return &location_scale_; }
  LinearCodeArray* GetLinearCodes() override { return &codes_; }
  // Appends a code for each shape code not yet in the legend, in activity
  // order; existing codes stay as they are.
  void BuildLinearCodes() override;

  int32_t GetMinStartPosition() const;
  int32_t GetMaxEndPosition() const;
  void ComputeLocationStep();

  s_unsigned_long GetProjectId() const { return project_id_; }
  // The project a layout file names (marked not null).
  void SetProjectId(uint32_t id) {
    project_id_ = s_unsigned_long(id);
    project_id_.is_null = false;
  }
  bool IsForFirstProject() const;

 private:
  PaneSettings pane_settings_;
  DateRange date_range_;
  LocationScale location_scale_;
  LinearCodeArray codes_;
  s_unsigned_long project_id_;
};

// The first code of that exact name, or null.
LinearCode* FindLinearCodeByName(const LinearCodeArray& codes, std::wstring_view name);
void ClearLinearCodeList(LinearCodeArray& codes);

}  // namespace primavera::view
