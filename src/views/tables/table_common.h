#pragma once
// What the table panes share: the zoom factor as the tables read it, their
// Calibri fonts, the rows a paint reaches, hit tests on rectangles that
// include the border, outline chevrons, and record trees built from parent
// links.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "platform/draw/font_descriptor.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/row.h"
#include "views/canvas/view_canvas.h"
#include "views/tables/view.h"

namespace primavera::view {

// How a table cell draws its text: one line, centred in the row's height,
// and ending in an ellipsis when it is wider than its cell, so that a cut
// text ("COST-1…", a date without its flag) is never taken for a whole one.
inline constexpr unsigned kCellTextFlags =
    platform::draw::kTextSingleLine | platform::draw::kTextVCentre | platform::draw::kTextEndEllipsis;

// A zoom factor that is no usable number (not finite, not above 0, or
// absurdly large) counts as 100 %.
inline float TableZoom() {
  const float z = ZoomFactor();
  return std::isfinite(z) && z > 0 && z <= 64.0F ? z : 1.0F;
}

// Calibri, black, trunc(15 x zoom) pixels high.
inline std::unique_ptr<FontDescriptor> MakeCalibriFont(float zoom, bool bold) {
  auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  if (bold) font->SetBold();
  font->SetHeight(static_cast<int32_t>(15.0F * zoom));
  return font;
}

inline std::unique_ptr<FontDescriptor> MakeTableFont(bool bold) { return MakeCalibriFont(TableZoom(), bold); }

// The rows [first, last) of `count` that a paint of `height` pixels at the
// vertical scroll `offset` reaches: from the one under the top edge, and one
// more for the row the bottom edge cuts.
struct RowsInView {
  size_t first = 0;
  size_t last = 0;
};
inline RowsInView RowsInViewOf(size_t count, float offset, float row_height, float height) {
  if (!(row_height > 0)) return {};
  const size_t first = offset > 0 ? static_cast<size_t>(offset / row_height) : 0;
  return {first, std::min(count, first + static_cast<size_t>(std::max(0.0F, height / row_height)) + 1)};
}

// The last selected row of the list, or null.
inline Row* LastSelectedRow(RowList& list) {
  for (size_t i = list.GetRowCount(); i-- > 0;)
    if (list.GetRow(i)->selected) return list.GetRow(i);
  return nullptr;
}

inline bool RectHolds(const FloatRect& r, FloatPoint p) {
  return r.x <= p.x && p.x <= r.x + r.width && r.y <= p.y && p.y <= r.y + r.height;
}

// Two 2-pixel lines meeting at the box's centre: a downward chevron when
// expanded, a rightward one when collapsed.
// The box is 9 x zoom square.
inline void DrawOutlineChevron(ViewCanvas& canvas, const FloatRect& box, float zoom, bool expanded,
                               RgbaColour colour) {
  const FloatPoint centre{box.x + box.width / 2, box.y + box.height / 2};
  const float tip = 8 * zoom;
  canvas.DrawLine({box.x, box.y}, centre, 0, 2, colour);
  if (expanded)
    canvas.DrawLine({box.x + tip, box.y}, centre, 0, 2, colour);
  else
    canvas.DrawLine({box.x, box.y + tip}, centre, 0, 2, colour);
}

// Appends to `root` one row per record whose parent is null, in list order,
// and under each row one row per child record, in the record's order, one
// level deeper. Each record gets one row at most, so a child list that leads
// back to a record already placed ends there, and a loop no top-level record
// reaches is not shown. `record_of` is the row's getter of its record.
template <typename RowType, typename Record>
void AddRecordTree(Row& root, const std::vector<std::unique_ptr<Record>>& records,
                   Record* (Row::*record_of)() const) {
  std::unordered_set<const Record*> placed;
  std::vector<Row*> pending;
  auto add = [&](Row& parent, Record* record) {
    if (!record || !placed.insert(record).second) return;
    auto row = RowType::Create(record);
    row->level = parent.level + 1;
    pending.push_back(row.get());
    parent.children.push_back(std::move(row));
  };
  for (const auto& record : records)
    if (!record->parent) add(root, record.get());
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    for (Record* child : ((*row).*record_of)()->children) add(*row, child);
  }
}

}  // namespace primavera::view
