#pragma once
// What the report table grid shows for a report table: its columns with
// their pixel widths, and its rows (bands with sub-rows, or a flat list)
// with each item's text, the data word the charts read and the indicator
// picture of a colour cell. The grid window only copies this into its cells;
// the column layout from width fractions and the write-back of dragged
// widths are here too.

#include <cstdint>
#include <string>
#include <vector>

namespace primavera {
class s_val;
}
namespace primavera::reports {
class PrimaveraTableChart;
class TableChart;
class TableChartBase;
}  // namespace primavera::reports
namespace primavera::view {
class Row;
}

namespace primavera::view {

// The data word of an item, by the column's value type: the truth or the
// integer of bool and int columns, the whole part of a double or percent,
// the value itself for costs, units and durations; none otherwise.
struct GridItemData {
  enum Kind : uint8_t { kNone, kInteger, kWhole, kValue };
  Kind kind = kNone;
  int64_t integer = 0;
  uint64_t whole = 0;
  const s_val* value = nullptr;
};

struct ReportGridColumn {
  std::wstring caption;
  int32_t width = 0;
  bool locked = false;
  // The table column the grid column shows.
  size_t table_column = 0;
};

struct ReportGridRow {
  int32_t level = 0;
  // A band: it may hold sub-rows and carries no data words.
  bool group = false;
  std::vector<std::wstring> texts;
  std::vector<GridItemData> data;
  // Bitmap 174 to 177 of a colour indicator cell, else 0.
  std::vector<uint16_t> indicators;
  Row* source = nullptr;
};

struct ReportGrid {
  std::vector<ReportGridColumn> columns;
  std::vector<ReportGridRow> rows;
};

// `usable_width`: the grid window's width without its row header, in pixels
// before the DPI scale.
ReportGrid BuildPrimaveraGrid(reports::PrimaveraTableChart& table, int32_t usable_width, float dpi_scale);
ReportGrid BuildSimpleGrid(const reports::TableChart& table, float dpi_scale);

// The scroll bar allowance of a layout: the bar's width when the rows do
// not fit the height.
int32_t ScrollBarAllowance(int32_t layout_height, int32_t header_height, int32_t row_height, size_t row_count,
                           int32_t scroll_bar_width, float dpi_scale);
// The width of every table column over `usable` pixels from its width
// fraction: the last column takes the pixels truncation drops; a width at or
// below `minimum` becomes `minimum`; 0 for a column whose width is not
// positive (it keeps what it has).
std::vector<int32_t> LayoutColumnWidths(const reports::TableChartBase& table, int32_t usable, int32_t minimum);
// Stores each column's width over `usable` pixels as its width fraction.
void WriteBackColumnWidths(reports::TableChartBase& table, const std::vector<int32_t>& widths, int32_t usable);

// The indicator bitmap a colour name stands for (exact comparison), 0 for
// any other text.
uint16_t IndicatorBitmapOfText(const std::wstring& text);

}  // namespace primavera::view
