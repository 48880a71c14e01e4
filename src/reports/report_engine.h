#pragma once
// The prepared data of every predefined report for the open document: the
// DCMA 14 table and its per-criterion prerequisite rows, the general,
// status, relationship and constraint counts as tables and chart rows, and
// the WBS cost, duration and unit tables; and the row trees of Primavera
// tables and the filling of simple tables.
//
// Every cell points at a value inside the metrics or inside a record of the
// document; the engine never copies one, so a recount shows without a
// rebuild. The document and the DCMA 14 report given to Build must outlive
// the engine (or its next Clear). The report views read the engine and never
// change it; everything runs on the UI thread.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "reports/report_definition.h"
#include "reports/schedule_metrics.h"

namespace primavera::document {
class Document;
}
namespace primavera::model {
class ResourceRecord;
class WBSRecord;
}  // namespace primavera::model
namespace primavera::view {
struct GroupBy;
}

namespace primavera::reports {

class ReportEngine {
 public:
  ReportEngine() = default;
  ReportEngine(const ReportEngine&) = delete;
  ReportEngine& operator=(const ReportEngine&) = delete;
  ~ReportEngine() { Clear(); }

  // Fills a cleared engine for the document; `dcma14` (the context's report
  // named "DCMA14", may be null) gives the criteria and their limits.
  void Build(document::Document& document, const DCMA14Report* dcma14);
  // Deletes everything Build made.
  void Clear();
  bool IsBuilt() const { return metrics_ != nullptr; }

  // After the baselines of the document changed: every count that reads a
  // baseline, in place.
  void RecountAfterBaselineChange();

  // --- Row trees and simple tables ---
  // A new empty root for the chart, then its tree.
  void RebuildPrimaveraTable(PrimaveraTableChart* chart);
  void BuildPrimaveraRows(PrimaveraTableChart* chart);
  void AddWBSBands(view::Row& parent, model::WBSRecord* wbs, view::GroupBy* level);
  static void SortWBSBands(view::Row& row);
  void AddResourceBands(view::Row& parent, model::ResourceRecord* resource, view::GroupBy* level, int32_t depth);
  static void SortResourceBands(view::Row& row);
  void AddProjectBands(view::Row& root, view::GroupBy* level);
  void AddFlatRows(view::Row& root, int32_t object_kind);
  void FillSimpleTable(TableChart* table);
  // The document's WBS elements by sequence number, then load order; built
  // on first call.
  const std::vector<model::WBSRecord*>& GetSortedWBS();

  // --- Read access ---
  document::Document* GetDocument() const { return document_; }
  ScheduleMetrics* GetMetrics() const { return metrics_.get(); }
  TableChart* GetDCMA14Table() const { return dcma14_table_.get(); }
  // The labelled row of a criterion, or null.
  ReportNamedRow* GetPrerequisiteRow(int32_t criterion) const;
  const std::map<int32_t, std::unique_ptr<ReportNamedRow>>& GetPrerequisiteRows() const { return prerequisites_; }
  TableChart* GetGeneralCounts() const { return general_counts_.get(); }
  TableChart* GetBaselineGeneralCounts() const { return baseline_general_counts_.get(); }
  ReportNamedRow* GetActivityStatusRow() const { return activity_status_row_.get(); }
  ReportNamedRow* GetBaselineActivityStatusRow() const { return baseline_activity_status_row_.get(); }
  TableChart* GetOpenRelationshipTable() const { return relationship_table_.get(); }
  ReportNamedRow* GetOpenRelationshipRow() const { return relationship_row_.get(); }
  TableChart* GetConstraintTypeTable() const { return constraint_table_.get(); }
  ReportNamedRow* GetConstraintTypeRow() const { return constraint_row_.get(); }
  PrimaveraTableChart* GetActivityStatusChart() const { return activity_status_chart_.get(); }
  PrimaveraTableChart* GetActivityStepsChart() const { return activity_steps_chart_.get(); }
  PrimaveraTableChart* GetActivityUnitsChart() const { return activity_units_chart_.get(); }
  TableChart* GetWBSCostsTable() const { return wbs_costs_.get(); }
  TableChart* GetWBSDurationTable() const { return wbs_duration_.get(); }
  TableChart* GetWBSUnitsTable() const { return wbs_units_.get(); }
  PrimaveraTableChart* GetProjectCostsChart() const { return project_costs_chart_.get(); }
  PrimaveraTableChart* GetProjectDurationChart() const { return project_duration_chart_.get(); }
  PrimaveraTableChart* GetProjectUnitsChart() const { return project_units_chart_.get(); }

 private:
  void BuildDCMA14Table();
  void BuildCountTables();
  std::unique_ptr<TableChart> BuildWBSTable(const int32_t* field_ids, const double* widths, size_t count);

  document::Document* document_ = nullptr;
  std::unique_ptr<ScheduleMetrics> metrics_;
  std::unique_ptr<TableChart> dcma14_table_;
  std::map<int32_t, std::unique_ptr<ReportNamedRow>> prerequisites_;
  std::unique_ptr<TableChart> general_counts_;
  std::unique_ptr<TableChart> baseline_general_counts_;
  std::unique_ptr<ReportNamedRow> activity_status_row_;
  std::unique_ptr<ReportNamedRow> baseline_activity_status_row_;
  std::unique_ptr<TableChart> relationship_table_;
  std::unique_ptr<ReportNamedRow> relationship_row_;
  std::unique_ptr<TableChart> constraint_table_;
  std::unique_ptr<ReportNamedRow> constraint_row_;
  std::unique_ptr<PrimaveraTableChart> activity_status_chart_;
  std::unique_ptr<PrimaveraTableChart> activity_steps_chart_;
  std::unique_ptr<PrimaveraTableChart> activity_units_chart_;
  std::unique_ptr<TableChart> wbs_costs_;
  std::unique_ptr<TableChart> wbs_duration_;
  std::unique_ptr<TableChart> wbs_units_;
  std::unique_ptr<PrimaveraTableChart> project_costs_chart_;
  std::unique_ptr<PrimaveraTableChart> project_duration_chart_;
  std::unique_ptr<PrimaveraTableChart> project_units_chart_;
  std::vector<model::WBSRecord*> sorted_wbs_;
};

}  // namespace primavera::reports
