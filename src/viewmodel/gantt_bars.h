#pragma once
// Gantt bar definitions: which pair of date fields a bar spans, how it is
// drawn, its labels, its sub-row and the rows it applies to. A layout keeps
// its bars in a GanttBarList, which owns them; a bar owns its shapes, labels
// and its filter selection record, but not the filter definitions in it
// (they belong to the document context and may be shared by several bars).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/drawing_records.h"

namespace primavera::view {

class FilterSelection;

struct GanttBarShape {
  static std::unique_ptr<GanttBarShape> Create(int32_t shape, RgbaColour colour, RgbaColour border_colour,
                                               int32_t fourth = 1) {
    return std::make_unique<GanttBarShape>(GanttBarShape{shape, colour, border_colour, fourth});
  }
  RgbaColour GetColour() const { return colour; }
  RgbaColour GetBorderColour() const { return border_colour; }

  int32_t shape = 0;
  RgbaColour colour;
  RgbaColour border_colour;
  int32_t fourth = 1;
};

struct GanttBarLabel {
  int32_t field_id = 0;
  int32_t position = 0;
};

// The start and end fields of the bar timescale codes 1 to 14.
struct BarTimescaleFields {
  int32_t code;
  int32_t start_field;
  int32_t end_field;
};
inline constexpr BarTimescaleFields kBarTimescaleFields[] = {
    {1, 85, 73},  {2, 65, 204},   {3, 85, 73},    {4, 69, 68},    {5, 73, 74},    {6, 75, 74},    {7, 74, 73},
    {8, 85, 73},  {9, 77, 76},    {10, 230, 229}, {11, 207, 206}, {12, 80, 79},   {13, 253, 252}, {14, 261, 260},
};
inline constexpr int32_t kUserDefinedTimescale = 15;

class GanttBar {
 public:
  GanttBar();
  GanttBar(const GanttBar& other);
  GanttBar& operator=(const GanttBar& other);
  ~GanttBar();

  // Codes 1 to 14 also set the fields; other codes only the code.
  void SetTimescale(int32_t code);
  // The code of a listed field pair and variant; unchanged otherwise.
  void SetTimescaleFromFields(int32_t start, int32_t end, int32_t variant);
  GanttBarLabel* AddLabel(int32_t field_id, int32_t position);
  // True when the filter selection holds a null entry or an unusable filter.
  bool HasUnusableFilter() const;

  std::wstring start_field_name;
  std::wstring end_field_name;
  std::wstring name;
  int32_t bar_timescale = 0;
  // 1 when the document lacks the field.
  int32_t start_field = 1;
  int32_t end_field = 1;
  bool visible = true;
  bool summary = false;
  bool collapsed = false;
  int32_t row_position = 1;
  bool isPU_bar = false;
  // Run-time only, never written to a layout file: the bar is not drawn for
  // the open document (its dates are missing there, or its filter cannot be
  // used), and the bar was added for the open document alone.
  bool suppressed = false;
  bool document_only = false;
  std::unique_ptr<GanttBarShape> middle_shape;
  std::unique_ptr<GanttBarShape> start_shape;
  std::unique_ptr<GanttBarShape> end_shape;
  std::unique_ptr<FilterSelection> filters;
  std::vector<std::unique_ptr<GanttBarLabel>> labels;
};

// False only for the exact name "All EPS Elements".
bool IsNotAllEpsElementsFilter(std::wstring_view name);

class GanttBarList {
 public:
  static std::unique_ptr<GanttBarList> Create() { return std::make_unique<GanttBarList>(); }

  size_t GetBarCount() const { return bars_.size(); }
  GanttBar* GetBar(size_t index) const { return index < bars_.size() ? bars_[index].get() : nullptr; }
  GanttBar* AddBar(const std::wstring& name, const int32_t& start_field, const int32_t& end_field,
                   const bool& visible, const bool& summary, const bool& collapsed, const int32_t& row_position);
  GanttBar* AddBarCopy(const GanttBar& bar);
  void Clear() { bars_.clear(); }
  std::vector<std::unique_ptr<GanttBar>>& Bars() { return bars_; }

  // A settings record no operation reads yet.
  struct Settings {
    int32_t first = -65536;
    float second = 1.0f;
    int32_t third = 0;
  } settings;

 private:
  std::vector<std::unique_ptr<GanttBar>> bars_;
};

}  // namespace primavera::view
