// The report definitions the program ships for its fixed activity, project
// and WBS reports, read over the demo as an open reads them: each is found
// by its view's key and holds the fields its chart reads at their columns.

#include <gtest/gtest.h>

#include <vector>

#include "demo_session.h"
#include "reports/fixed_reports.h"
#include "reports/report_definition.h"
#include "settings/document_context.h"

namespace {

namespace reports = primavera::reports;

struct ShippedReport {
  reports::FixedReportType type;
  int32_t record_kind;
  bool simple;
  std::vector<int32_t> fields;  // the field of each column from the first; 0 for any
};

class ShippedReportsTest : public primavera::testing::DemoSessionTest {};

TEST_F(ShippedReportsTest, FixedReportsFindTheirDefinitionsWithTheChartedFieldsInPlace) {
  const ShippedReport cases[] = {
      {reports::report_activity_status, reports::object_activity, false, {131, 133, 0, 174}},
      {reports::report_activity_steps, reports::object_activity, false, {131, 133, 0, 10, 9, 8}},
      {reports::report_activity_units, reports::object_activity, false, {131, 133, 225, 196, 190, 198, 200}},
      {reports::report_project_costs, reports::object_project, false, {384, 386, 292, 307, 302, 312}},
      {reports::report_project_duration, reports::object_project, false, {384, 386, 336, 337, 335, 339, 341}},
      {reports::report_project_units, reports::object_project, false, {384, 386, 427, 426, 420, 429, 431}},
      // The WBS tables match the engine's own, row for row.
      {reports::report_wbs_costs, reports::object_wbs, true, {433, 574, 455, 470, 465, 475}},
      {reports::report_wbs_duration, reports::object_wbs, true, {433, 574, 498, 496, 500, 502}},
      {reports::report_wbs_units, reports::object_wbs, true, {433, 574, 568, 567, 561, 570, 572}},
  };
  for (const ShippedReport& c : cases) {
    const reports::FixedReport* fixed = reports::FindFixedReport(c.type);
    ASSERT_NE(fixed, nullptr) << c.type;
    const reports::Report* found = nullptr;
    for (const auto& report : Context()->default_reports)
      if (report->GetName() == fixed->key) found = report.get();
    ASSERT_NE(found, nullptr) << c.type;
    ASSERT_FALSE(found->sections.empty()) << c.type;
    const reports::ReportSection& section = *found->sections.front();
    const reports::TableChartBase* table =
        c.simple ? static_cast<const reports::TableChartBase*>(section.table.get()) : section.primavera_table.get();
    ASSERT_NE(table, nullptr) << c.type;
    EXPECT_EQ(section.kind, c.simple ? reports::simple_table : reports::prim_table) << c.type;
    EXPECT_EQ(table->record_kind, c.record_kind) << c.type;
    // Every column resolved against the catalogue, none left unknown.
    EXPECT_TRUE(table->unresolved_columns.empty()) << c.type;
    ASSERT_GE(table->columns.size(), c.fields.size()) << c.type;
    for (size_t i = 0; i < c.fields.size(); ++i) {
      if (c.fields[i] != 0) {
        EXPECT_EQ(table->columns[i]->field_id, c.fields[i]) << c.type << " column " << i;
      }
    }
    ASSERT_NE(found->page_setup, nullptr) << c.type;
  }
}

}  // namespace
