#pragma once
// The thirteen predefined reports the Reports category shows, each by the
// number the frame and its view know it by and the name of its definition
// in the context's default report list.

#include <cstdint>
#include <span>
#include <string>

namespace primavera::reports {

enum FixedReportType : int32_t {
  report_dcma14 = 0,
  report_general_counts = 1,
  report_open_relationship_counts = 2,
  report_constraint_type_counts = 3,
  report_wbs_costs = 4,
  report_wbs_duration = 5,
  report_wbs_units = 6,
  report_project_costs = 7,
  report_project_duration = 8,
  report_project_units = 9,
  report_activity_status = 13,
  report_activity_steps = 15,
  report_activity_units = 16,
};

struct FixedReport {
  FixedReportType type;
  const wchar_t* key;  // the report name looked up in the default report list
};

// In the order the views are made.
std::span<const FixedReport> FixedReports();
const FixedReport* FindFixedReport(int32_t type);

// The name page headers show for a report kind: fixed English, "No Report"
// for a number no report has.
std::wstring ReportKindName(int32_t kind);

}  // namespace primavera::reports
