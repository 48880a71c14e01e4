/*
 * Ties the numbers of the predefined reports to two sets of names: the key of the definition in
 * the default report list and the title for page headers. The table serves FixedReports and
 * FindFixedReport, while ReportKindName has its own switch, so a new report needs an entry in
 * both.
 */
#include "reports/fixed_reports.h"

namespace primavera::reports {
namespace {

// The order is that of the views, not of the numbers: type 13 stands fifth, before type 4. The
// numbers also have gaps, so a type cannot serve as an index here.
constexpr FixedReport kFixedReports[] = {
    {report_dcma14, L"DCMA14"},
    {report_general_counts, L"GeneralCounts"},
    {report_open_relationship_counts, L"OpenRelationshipCounts"},
    {report_constraint_type_counts, L"ConstraintTypeCounts"},
    {report_activity_status, L"ActivityStatus"},
    {report_activity_steps, L"ActivitySteps"},
    {report_activity_units, L"ActivityUnits"},
    {report_wbs_costs, L"WBSCosts"},
    {report_wbs_duration, L"WBSDuration"},
    {report_wbs_units, L"WBSUnits"},
    {report_project_costs, L"ProjectCosts"},
    {report_project_duration, L"ProjectDuration"},
    {report_project_units, L"ProjectUnits"},
};

}  // namespace

std::span<const FixedReport> FixedReports() { return kFixedReports; }

const FixedReport* FindFixedReport(int32_t type) {
  // The result points into the static table and stays valid for the whole run. An unused number
  // such as 10 gives null.
  for (const FixedReport& report : kFixedReports)
    if (report.type == type) return &report;
  return nullptr;
}

std::wstring ReportKindName(int32_t kind) {
  switch (kind) {
    case report_dcma14: return L"DCMA14";
    // Worded differently from the key GeneralCounts, so a title cannot be derived from its key.
    case report_general_counts: return L"Activity Metrics";
    case report_open_relationship_counts: return L"Open Relationship Counts";
    case report_constraint_type_counts: return L"Constraint Type Counts";
    case report_wbs_costs: return L"WBS Costs";
    case report_wbs_duration: return L"WBS Duration";
    case report_wbs_units: return L"WBS Units";
    case report_project_costs: return L"Project Costs";
    case report_project_duration: return L"Project Duration";
    case report_project_units: return L"Project Units";
    case report_activity_status: return L"Activity Status";
    case report_activity_steps: return L"Activity Steps";
    case report_activity_units: return L"Activity Units";
    default: return L"No Report";
  }
}

}  // namespace primavera::reports
