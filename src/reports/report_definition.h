#pragma once
// Report definitions as the report files hold them: a named list of sections,
// each placing a Primavera table (rows of one record kind, with grouping,
// filters and a chart category) and/or a simple table on the page, and the
// page setup; the DCMA 14 report adds one pass limit per criterion. The same
// classes carry the prepared data of the predefined reports: simple tables
// whose cells point at values kept elsewhere, and labelled rows for charts.
//
// Ownership: a report owns its sections, a section its placement and
// tables, a table its columns and rows, a row its cells and child rows. A
// cell never owns the value it points at: a counter of the schedule metrics
// or a field of a record, which must outlive the table. Filter definitions of
// a table's selection belong to the document context's activity filter list.
// None of these classes is copied; all are used from the UI thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/field_types.h"
#include "values/s_val.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"

namespace primavera::document {
class Document;
}

namespace primavera::reports {

enum ReportSectionKind : int32_t { prim_table = 0, simple_table = 1, chart = 2, simple_chart = 3 };
enum ReportObjectKind : int32_t { object_none = -1, object_activity = 0, object_wbs = 1, object_resource = 2,
                                  object_project = 3 };
// Grouping of a Primavera table's rows.
enum ReportHierarchy : int32_t { hierarchy_none = 0, hierarchy_wbs = 1, hierarchy_resource = 2,
                                 hierarchy_project = 3 };
// 0 equal, 1 greater, 2 greater or equal, 3 less, 4 less or equal.
enum LimitComparator : int32_t { limit_equal = 0, limit_greater = 1, limit_greater_equal = 2, limit_less = 3,
                                 limit_less_equal = 4 };
inline constexpr int32_t kDCMA14CriterionCount = 15;

struct ReportRect {
  float left = 0.0f;
  float top = 0.0f;
  float width = 100.0f;
  float height = 100.0f;
};

struct ReportColumn {
  std::wstring GetCaption() const { return caption; }
  double GetWidth() const { return width; }

  // Only for unresolved columns: the P6 field name the document lacks.
  std::wstring field_name;
  std::wstring caption;
  double width = 0.0;
  int32_t field_id = 1;
  ValueType value_type = ValueType::kString;
  // A printed simple-table cell shows its value's truth as "Yes" or "No".
  bool yes_no = false;
  // The grid freezes the column at the left edge.
  bool locked = false;
};

// One cell of a report row: the column's caption (or a chart point's label)
// and the value shown, which the cell does not own.
struct ReportCell {
  static std::unique_ptr<ReportCell> Create(const s_val* value, std::wstring text);

  std::wstring text;
  const s_val* value = nullptr;
};

// A row of a report table: the Row defaults (no kind test is true, no
// record, no value) and its cells, at most one per column in column order.
class ReportRow final : public view::Row {
 public:
  static std::unique_ptr<ReportRow> Create() { return std::make_unique<ReportRow>(); }
  ReportCell* AddCell(std::unique_ptr<ReportCell> cell);

  std::vector<std::unique_ptr<ReportCell>> cells;
};

// The points of a predefined chart and its title.
struct ReportNamedRow {
  static std::unique_ptr<ReportNamedRow> Create() { return std::make_unique<ReportNamedRow>(); }
  void AddCell(std::wstring text, const s_val* value);

  std::unique_ptr<ReportRow> row = ReportRow::Create();
  std::wstring label;
};

class TableChartBase {
 public:
  virtual ~TableChartBase() = default;
  virtual bool IsPrimaveraTableChart() const { return false; }

  ReportColumn* AddColumn(std::wstring caption, double width, int32_t field_id, ValueType value_type);
  ReportColumn* AddUnresolvedColumn(std::wstring caption, std::wstring field_name, double width);
  // Moves the displayed column at `from` before the one at `to` (`to` equal
  // to the count: to the end). Nothing for `to` equal to `from` or `from` +
  // 1, or for positions outside the list.
  void MoveColumn(size_t from, size_t to);

  int32_t record_kind = object_activity;
  std::vector<std::unique_ptr<ReportColumn>> columns;
  std::vector<std::unique_ptr<ReportColumn>> unresolved_columns;
};

class PrimaveraTableChart final : public TableChartBase {
 public:
  static std::unique_ptr<PrimaveraTableChart> Create(document::Document* document);
  explicit PrimaveraTableChart(document::Document* document);
  bool IsPrimaveraTableChart() const override { return true; }

  // From the first grouping level's field: 153 WBS, 148 resource, 383
  // project, anything else none.
  int32_t GetHierarchy() const;
  void SetHierarchy(int32_t hierarchy);

  // The root of the row tree the report engine builds from the document.
  std::unique_ptr<ReportRow> root_row = ReportRow::Create();
  std::unique_ptr<view::GroupSortBy> group_sort_by;
  std::unique_ptr<view::FilterSelection> filters;
  int32_t chart_category = 0;
};

// A flat table: row i holds the cells of record i.
class TableChart final : public TableChartBase {
 public:
  explicit TableChart(size_t row_count = 0) { ResetRows(row_count); }

  void ResetRows(size_t row_count);
  // Appends a cell of `value` with the column's caption when both indexes
  // are inside the table and the row has no cell at `column` yet; otherwise
  // nothing (the first value stays).
  void SetCell(size_t row, size_t column, const s_val* value);
  ReportRow* GetRow(size_t index) const { return index < rows.size() ? rows[index].get() : nullptr; }

  std::vector<std::unique_ptr<ReportRow>> rows;
};

struct ReportSection {
  int32_t kind = prim_table;
  std::unique_ptr<ReportRect> rect;
  std::unique_ptr<PrimaveraTableChart> primavera_table;
  std::unique_ptr<TableChart> table;
  int32_t extra = 0;
};

struct DCMA14CriterionLimit {
  int32_t criterion = 0;
  int32_t comparator = limit_equal;
  double passing_limit = 0.0;
  bool passing_limit_null = false;
};

class Report {
 public:
  static std::unique_ptr<Report> Create() { return std::make_unique<Report>(); }
  Report();
  virtual ~Report();

  virtual bool IsDCMA14Report() const { return false; }
  std::wstring GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  ReportSection* AddSection(std::unique_ptr<ReportSection> section);

  int32_t view_type = 1;
  std::vector<std::unique_ptr<ReportSection>> sections;
  std::unique_ptr<view::PageSetup> page_setup;

 private:
  std::wstring name_;
};

class DCMA14Report final : public Report {
 public:
  // The fifteen limits at their defaults, in criterion order.
  DCMA14Report();
  bool IsDCMA14Report() const override { return true; }

  std::vector<DCMA14CriterionLimit> limits;
};

}  // namespace primavera::reports
