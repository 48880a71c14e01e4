/*
 * Builds and edits the object tree of a report: sections, tables, columns, rows and cells. The
 * adding functions take ownership and return a plain pointer for further setup. A simple table is
 * filled in a fixed order: columns first, then the cells of each row from left to right, because
 * SetCell relies on the columns present and on the number of cells already in the row. Cells only
 * point at their values, so a value changed in place shows without refilling the table.
 */
#include "reports/report_definition.h"

namespace primavera::reports {

namespace {
constexpr int32_t kWBSField = 153;
constexpr int32_t kResourceField = 148;
constexpr int32_t kProjectField = 383;

struct LimitDefault {
  int32_t comparator;
  double limit;
};
// Indexed by criterion number, so the order must not change. Entry 3 asks for at least 90, entries
// 13 and 14 for at least 95; the others ask for at most 5 or exactly 0.
constexpr LimitDefault kLimitDefaults[kDCMA14CriterionCount] = {
    {limit_less_equal, 5},     {limit_equal, 0},      {limit_less_equal, 5}, {limit_greater_equal, 90},
    {limit_less_equal, 5},     {limit_less_equal, 5}, {limit_equal, 0},      {limit_less_equal, 5},
    {limit_equal, 0},          {limit_equal, 0},      {limit_equal, 0},      {limit_less_equal, 5},
    {limit_equal, 0},          {limit_greater_equal, 95}, {limit_greater_equal, 95},
};
}  // namespace

ReportColumn* TableChartBase::AddColumn(std::wstring caption, double width, int32_t field_id, ValueType value_type) {
  auto column = std::make_unique<ReportColumn>();
  column->caption = std::move(caption);
  column->width = width;
  column->field_id = field_id;
  column->value_type = value_type;
  columns.push_back(std::move(column));
  // The pointer survives later additions, since a growing vector moves the unique_ptrs and not the
  // columns themselves.
  return columns.back().get();
}

std::unique_ptr<ReportCell> ReportCell::Create(const s_val* value, std::wstring text) {
  auto cell = std::make_unique<ReportCell>();
  cell->value = value;
  cell->text = std::move(text);
  return cell;
}

ReportCell* ReportRow::AddCell(std::unique_ptr<ReportCell> cell) {
  cells.push_back(std::move(cell));
  return cells.back().get();
}

void ReportNamedRow::AddCell(std::wstring text, const s_val* value) {
  row->AddCell(ReportCell::Create(value, std::move(text)));
}

void TableChartBase::MoveColumn(size_t from, size_t to) {
  // Moving a column before itself or before its right neighbour would change nothing, so both end
  // here. `to` may equal the count, which means the end, but `from` may not.
  if (from >= columns.size() || to > columns.size() || to == from || to == from + 1) return;
  std::unique_ptr<ReportColumn> moved = std::move(columns[from]);
  columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(from));
  // The column that stood at `to` moved up by one when `from` was before it.
  const size_t at = to > from ? to - 1 : to;
  // Moving A before C in A, B, C is from 0, to 2: after the erase the list is B, C and `at` is 1,
  // which gives B, A, C.
  columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
}

void TableChart::ResetRows(size_t row_count) {
  // Destroys the old rows with their cells, so pointers taken from GetRow or AddCell end here. The
  // columns stay.
  rows.clear();
  rows.reserve(row_count);
  for (size_t i = 0; i < row_count; ++i) rows.push_back(ReportRow::Create());
}

void TableChart::SetCell(size_t row, size_t column, const s_val* value) {
  // Columns must be added before cells: a cell for a column not yet present is dropped.
  if (row >= rows.size() || column >= columns.size()) return;
  ReportRow& target = *rows[row];
  // Cells are appended in column order: one at `column` exists when the row
  // has more cells than that.
  if (target.cells.size() > column) return;
  // The cell always goes to the end of the row. Setting column 1 in an empty row would place it at
  // position 0, so callers fill from column 0 upwards. The caption is copied, and a later change
  // to the column's caption does not reach the cell.
  target.AddCell(ReportCell::Create(value, columns[column]->caption));
}

ReportColumn* TableChartBase::AddUnresolvedColumn(std::wstring caption, std::wstring field_name, double width) {
  auto column = std::make_unique<ReportColumn>();
  column->caption = std::move(caption);
  column->field_name = std::move(field_name);
  column->width = width;
  // Kept out of `columns`, so the positions SetCell and MoveColumn use are not shifted by fields
  // the document lacks.
  unresolved_columns.push_back(std::move(column));
  return unresolved_columns.back().get();
}

std::unique_ptr<PrimaveraTableChart> PrimaveraTableChart::Create(document::Document* document) {
  return std::make_unique<PrimaveraTableChart>(document);
}

PrimaveraTableChart::PrimaveraTableChart(document::Document* document)
    : group_sort_by(std::make_unique<view::GroupSortBy>(document)) {}

int32_t PrimaveraTableChart::GetHierarchy() const {
  // Only the first grouping level decides; deeper levels do not affect the answer.
  if (!group_sort_by || group_sort_by->group_bys.empty()) return hierarchy_none;
  switch (group_sort_by->group_bys.front()->field_id) {
    case kWBSField: return hierarchy_wbs;
    case kResourceField: return hierarchy_resource;
    case kProjectField: return hierarchy_project;
    default: return hierarchy_none;
  }
}

void PrimaveraTableChart::SetHierarchy(int32_t hierarchy) {
  // Clearing comes first, so all former levels are dropped, and hierarchy_none or an unknown
  // number leaves the table ungrouped.
  group_sort_by->ClearGroupBys();
  switch (hierarchy) {
    case hierarchy_wbs: group_sort_by->AddGroupBy(kWBSField); break;
    case hierarchy_resource: group_sort_by->AddGroupBy(kResourceField); break;
    case hierarchy_project: group_sort_by->AddGroupBy(kProjectField); break;
    default: break;
  }
}

Report::Report() : page_setup(std::make_unique<view::PageSetup>()) {}
Report::~Report() = default;

ReportSection* Report::AddSection(std::unique_ptr<ReportSection> section) {
  if (!section) return nullptr;
  sections.push_back(std::move(section));
  return sections.back().get();
}

DCMA14Report::DCMA14Report() {
  for (int32_t criterion = 0; criterion < kDCMA14CriterionCount; ++criterion) {
    // The position in `limits` equals the criterion number.
    limits.push_back({criterion, kLimitDefaults[criterion].comparator, kLimitDefaults[criterion].limit, false});
  }
}

}  // namespace primavera::reports
