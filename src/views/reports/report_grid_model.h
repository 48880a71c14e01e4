#pragma once
// What the report table grid shows for a report table: its columns with
// their pixel widths, and its rows (bands with sub-rows, or a flat list)
// with each item's text, the data word the charts read and the indicator
// picture of a colour cell. The grid window asks for the cells it shows;
// the column layout from width fractions and the write-back of dragged
// widths are here too.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/field_types.h"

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
  // The table column the grid column shows, and what its cells read.
  size_t table_column = 0;
  int32_t field_id = 0;
  ValueType value_type = ValueType::kString;
};

struct ReportGridRow {
  int32_t level = 0;
  // A band: it may hold sub-rows and carries no data words.
  bool group = false;
  Row* source = nullptr;
};

// The cells of a row that carries them.
struct ReportGridCells {
  std::vector<std::wstring> texts;
  std::vector<GridItemData> data;
  // Bitmap 174 to 177 of a colour indicator cell, else 0.
  std::vector<uint16_t> indicators;
};

struct ReportGrid {
  std::vector<ReportGridColumn> columns;
  std::vector<ReportGridRow> rows;
  // The cells of the first rows, one entry a row. A Primavera table's grid
  // carries none: each cell is made from its row's source when asked, so
  // 100,000 rows cost nothing per cell until shown or read.
  std::vector<ReportGridCells> cells;
  // The bands of an activity or project table show their title in the first
  // column and their summaries in the others; other bands show nothing.
  bool titled_bands = false;

  // Empty, kNone or 0 outside the grid.
  std::wstring Text(size_t row, size_t column) const;
  GridItemData Data(size_t row, size_t column) const;
  uint16_t Indicator(size_t row, size_t column) const;
  // How many items a row has: what it carries, else the grid's columns.
  size_t ItemCount(size_t row) const;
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
