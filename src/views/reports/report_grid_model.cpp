/*
 * Turns a report table into the columns and rows of a grid and answers what each cell holds. A
 * tree of rows is flattened into a list of pointers and its cells are read from those rows on
 * demand, while a simple table has its texts copied into the grid when it is built. The accessors
 * tell the two apart by whether the row index lies below the number of carried cells. The grid
 * holds bare row pointers, so the table's rows must outlive it. Separate helpers convert between
 * width fractions and pixels.
 */
#include "views/reports/report_grid_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "reports/report_definition.h"
#include "values/s_val.h"
#include "viewmodel/row.h"

namespace primavera::view {
namespace {

bool HasLevels(const reports::PrimaveraTableChart& table) {
  return table.group_sort_by != nullptr && !table.group_sort_by->group_bys.empty();
}

// Truncates towards zero: 33 pixels at a scale of 1.25 give 41, not 41.25.
int32_t Scaled(double pixels, float dpi_scale) { return static_cast<int32_t>(pixels * dpi_scale); }

// A missing value, or a type without a case here, leaves the kind at kNone.
GridItemData DataOf(ValueType type, const s_val* value) {
  GridItemData data;
  if (value == nullptr) return data;
  switch (type) {
    case ValueType::kBool:
      data.kind = GridItemData::kInteger;
      data.integer = value->as_bool() ? 1 : 0;
      break;
    case ValueType::kInt:
      data.kind = GridItemData::kInteger;
      data.integer = value->as_int();
      break;
    case ValueType::kDouble:
    case ValueType::kPercent: {
      // The whole part, as an unsigned number; negative and not-finite
      // values give 0 rather than a wrapped number.
      const double x = value->as_double();
      data.kind = GridItemData::kWhole;
      // The cap of 1.8e19 lies just below 2^64 (about 1.845e19), so the cast to uint64_t stays in
      // range for huge values.
      data.whole = std::isfinite(x) && x > 0 ? static_cast<uint64_t>(std::min(x, 1.8e19)) : 0;
      break;
    }
    case ValueType::kCost:
    case ValueType::kUnit:
    case ValueType::kDuration:
      data.kind = GridItemData::kValue;
      // The value is borrowed, not copied, so the data word is good only as long as the s_val it
      // points to.
      data.value = value;
      break;
    default:
      break;
  }
  return data;
}

bool Passes(const reports::PrimaveraTableChart& table, Row& row) {
  // A table without filters lets every row through.
  return table.filters == nullptr || table.filters->Matches(row);
}

}  // namespace

ReportGrid BuildPrimaveraGrid(reports::PrimaveraTableChart& table, int32_t usable_width, float dpi_scale) {
  ReportGrid grid;
  grid.titled_bands = table.record_kind == reports::object_activity || table.record_kind == reports::object_project;
  const bool grouped = HasLevels(table);
  const size_t count = table.columns.size();
  for (size_t i = 0; i < count; ++i) {
    const reports::ReportColumn* column = table.columns[i].get();
    if (column == nullptr) continue;
    ReportGridColumn shown{column->GetCaption(), 0, column->locked, i, column->field_id, column->value_type};
    // Grouped tables ignore the columns' own widths and share the space equally, in whole pixels
    // before scaling: 1000 over 3 columns gives 333 each. Null columns still count in the divisor.
    if (grouped) {
      shown.width = Scaled(static_cast<double>(usable_width / static_cast<int32_t>(count)), dpi_scale);
    } else {
      const double width = column->GetWidth() * usable_width;
      // Written as a negation so that a NaN width is dropped along with zero and negative ones.
      // Grid columns can therefore number fewer than table columns, which is why each keeps its
      // table index.
      if (!(width > 0)) continue;
      shown.width = Scaled(width, dpi_scale);
    }
    grid.columns.push_back(std::move(shown));
  }
  if (table.root_row == nullptr) return grid;
  // Depth-first in child order with one work list entry per level: neither
  // a deep WBS tree nor 100,000 rows under one band cost stack or a copy.
  struct Siblings {
    const std::vector<std::unique_ptr<Row>>* rows;
    size_t next;
    int32_t level;
  };
  std::vector<Siblings> pending{{&table.root_row->children, 0, 0}};
  // A flat table's rows are the root's children.
  grid.rows.reserve(table.root_row->children.size());
  while (!pending.empty()) {
    Siblings& siblings = pending.back();
    if (siblings.next == siblings.rows->size()) {
      pending.pop_back();
      continue;
    }
    Row* row = (*siblings.rows)[siblings.next++].get();
    // Copied out because the push_back at the end of the loop may reallocate the work list and
    // leave the siblings reference dangling. For the same reason the position is advanced before
    // any push.
    const int32_t level = siblings.level;
    if (row == nullptr) continue;
    int32_t child_level = level;
    if (row->IsGroupRow()) {
      // A flat grid lists the records under the bands, without the bands.
      if (grouped) {
        grid.rows.push_back({.level = level, .group = true, .source = row});
        child_level = level + 1;
      }
    } else if (Passes(table, *row)) {
      // Only the row itself is filtered. Its children are still visited below, and a band stays
      // listed even when none of its rows pass.
      grid.rows.push_back({.level = grouped ? level : 0, .source = row});
    }
    if (!row->children.empty()) pending.push_back({&row->children, 0, child_level});
  }
  return grid;
}

// Rows and cells are filled in step, so every row carries its own cells. Only texts are stored, so
// Data gives kNone and Indicator gives 0 for such a grid.
ReportGrid BuildSimpleGrid(const reports::TableChart& table, float dpi_scale) {
  ReportGrid grid;
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const reports::ReportColumn* column = table.columns[i].get();
    if (column == nullptr) continue;
    grid.columns.push_back(
        {column->GetCaption(), Scaled(100, dpi_scale), column->locked, i, column->field_id, column->value_type});
  }
  for (const auto& row : table.rows) {
    grid.rows.push_back({.source = row.get()});
    ReportGridCells& out = grid.cells.emplace_back();
    out.texts.reserve(grid.columns.size());
    for (const ReportGridColumn& column : grid.columns) {
      // Looked up by table index, since skipped null columns shift the grid's own positions. A
      // null row, a short row or an empty cell gives an empty text, which keeps the texts aligned
      // with the columns.
      const reports::ReportCell* cell =
          row != nullptr && column.table_column < row->cells.size() ? row->cells[column.table_column].get() : nullptr;
      out.texts.push_back(cell != nullptr && cell->value != nullptr ? cell->value->to_text() : std::wstring());
    }
  }
  return grid;
}

std::wstring ReportGrid::Text(size_t row, size_t column) const {
  if (row < cells.size()) return column < cells[row].texts.size() ? cells[row].texts[column] : std::wstring();
  if (row >= rows.size() || column >= columns.size() || rows[row].source == nullptr) return {};
  const ReportGridRow& shown = rows[row];
  if (shown.group) {
    auto* band = dynamic_cast<GroupRow*>(shown.source);
    if (!titled_bands || band == nullptr) return {};
    // Other columns fall through to the value lookup below, which supplies the band's summaries.
    if (column == 0) return band->GetTitle();
  }
  const s_val* value = shown.source->GetValue(columns[column].field_id);
  return value != nullptr ? value->to_text() : std::wstring();
}

GridItemData ReportGrid::Data(size_t row, size_t column) const {
  if (row < cells.size()) return column < cells[row].data.size() ? cells[row].data[column] : GridItemData{};
  if (row >= rows.size() || column >= columns.size() || rows[row].source == nullptr || rows[row].group) return {};
  return DataOf(columns[column].value_type, rows[row].source->GetValue(columns[column].field_id));
}

uint16_t ReportGrid::Indicator(size_t row, size_t column) const {
  if (row < cells.size()) return column < cells[row].indicators.size() ? cells[row].indicators[column] : 0;
  if (row >= rows.size() || column >= columns.size() || rows[row].group ||
      columns[column].value_type != ValueType::kIndicator)
    return 0;
  return IndicatorBitmapOfText(Text(row, column));
}

size_t ReportGrid::ItemCount(size_t row) const {
  if (row >= cells.size()) return row < rows.size() ? columns.size() : 0;
  // The three lists may differ in length, so the longest decides.
  return std::max({cells[row].texts.size(), cells[row].data.size(), cells[row].indicators.size()});
}

int32_t ScrollBarAllowance(int32_t layout_height, int32_t header_height, int32_t row_height, size_t row_count,
                           int32_t scroll_bar_width, float dpi_scale) {
  // Summed in 64 bits, as row height times row count can exceed 32. With a header of 20 and 10
  // rows of 18, 200 pixels are needed: a height of 200 gets no allowance, 199 does.
  const int64_t needed = static_cast<int64_t>(header_height) + static_cast<int64_t>(row_height) *
                                                                   static_cast<int64_t>(row_count);
  return layout_height < needed ? Scaled(scroll_bar_width, dpi_scale) : 0;
}

std::vector<int32_t> LayoutColumnWidths(const reports::TableChartBase& table, int32_t usable, int32_t minimum) {
  const size_t n = table.columns.size();
  std::vector<int32_t> widths(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (table.columns[i] == nullptr) continue;
    const float x = static_cast<float>(table.columns[i]->GetWidth()) * static_cast<float>(usable);
    if (!(x > 0)) continue;
    if (x > static_cast<float>(minimum)) {
      const float whole = std::floor(x);
      // The last column estimates the dropped pixels from its own fraction times the column count.
      // Three columns of a third over 100 pixels have x = 33.33 and become 33, 33 and 35.
      widths[i] = i + 1 == n ? static_cast<int32_t>(x + 1 + static_cast<float>(n) * (x - whole))
                             : static_cast<int32_t>(x);
    } else {
      widths[i] = minimum;
    }
  }
  return widths;
}

// Widths are indexed by table column, not by grid column. A width of 250 over 1000 pixels is
// stored as 0.25; columns beyond the end of the list keep theirs, and a non-positive total changes
// nothing, which also avoids dividing by zero.
void WriteBackColumnWidths(reports::TableChartBase& table, const std::vector<int32_t>& widths, int32_t usable) {
  if (usable <= 0) return;
  for (size_t i = 0; i < table.columns.size() && i < widths.size(); ++i)
    if (table.columns[i] != nullptr)
      table.columns[i]->width = static_cast<double>(widths[i]) / static_cast<double>(usable);
}

// The position of the matching list gives the bitmap, so the order of the lists must stay: "Gelb"
// is in the second list, index 1, and gives 175. Case and surrounding spaces count in the
// comparison.
uint16_t IndicatorBitmapOfText(const std::wstring& text) {
  static const std::array<std::vector<std::wstring>, 4> kNames = {{
      {L"UDF_G1", L"Red", L"Rouge", L"Красный", L"Rojo", L"红", L"Rot", L"Rosso", L"赤", L"빨강"},
      {L"UDF_G2", L"Yellow", L"Jaune", L"Желтый", L"Amarillo", L"黄色", L"Gelb", L"Giallo", L"黄", L"노랑"},
      {L"UDF_G3", L"Green", L"Vert", L"Зеленый", L"Verde", L"绿色", L"Grün", L"緑", L"녹색"},
      {L"UDF_G4", L"Blue", L"Bleu", L"Синий", L"Azul", L"蓝色", L"Blau", L"Blu", L"青", L"파랑"},
  }};
  for (size_t colour = 0; colour < kNames.size(); ++colour)
    for (const std::wstring& name : kNames[colour])
      if (text == name) return static_cast<uint16_t>(174 + colour);
  return 0;
}

}  // namespace primavera::view
