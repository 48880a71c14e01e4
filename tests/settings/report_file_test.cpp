/*
 * Feeds short report XML bodies to the report reader and checks the resulting objects and the text
 * written from them. Each test makes its own FileContext, whose document is handed to both Read
 * and Write; each call uses a new temporary parser, so what a test reads passes to the writer only
 * through the report and that document.
 */
#include <gtest/gtest.h>

#include "settings/report_file.h"
#include "settings_files_support.h"

namespace {
using namespace primavera;
using settings::xml_report_parser;
using primavera::testing::FileContext;
using primavera::testing::XmlText;

std::unique_ptr<reports::Report> Read(FileContext& files, const std::string& body, bool dcma = true) {
  return xml_report_parser().read_report_text(XmlText(body), *files.document, dcma);
}

std::string Write(FileContext& files, const reports::Report& report) {
  return xml_report_parser().report_text(report, *files.document).value_or("");
}

// The static_cast checks nothing at run time, so the report must have been read as a DCMA14 one.
// The reference is valid only while the report lives.
const reports::DCMA14Report& AsDCMA(const reports::Report& report) {
  return static_cast<const reports::DCMA14Report&>(report);
}

TEST(ReportFile, TheDCMA14ReportStartsWithTheAssessmentsLimits) {
  FileContext files;
  const auto report = Read(files, R"(<Report ver="4.0" name="DCMA14" viewType="1"/>)");
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(report->IsDCMA14Report());
  // Pairs of comparator and passing limit, indexed by criterion. The body gives no limits, so
  // these values must come from the reader itself.
  const std::pair<int32_t, double> expected[] = {{4, 5}, {0, 0}, {4, 5}, {2, 90}, {4, 5},  {4, 5},  {0, 0}, {4, 5},
                                                 {0, 0}, {0, 0}, {0, 0}, {4, 5},  {0, 0}, {2, 95}, {2, 95}};
  const auto& limits = AsDCMA(*report).limits;
  ASSERT_EQ(limits.size(), 15u);
  for (size_t i = 0; i < limits.size(); ++i) {
    EXPECT_EQ(limits[i].criterion, static_cast<int32_t>(i));
    EXPECT_EQ(limits[i].comparator, expected[i].first) << i;
    EXPECT_EQ(limits[i].passing_limit, expected[i].second) << i;
  }
  const std::string text = Write(files, *report);
  // Squeeze drops line breaks and the spaces after them, so one search string can span
  // neighbouring elements. Slot 0 is written as eDCMA14Criterion_1.
  EXPECT_NE(primavera::testing::Squeeze(text).find("<CiteriaLimits><CriterionLimit for_criterion=\"eDCMA14Criterion_1\">"
                                        "<comparator>4</comparator><passing_limit>5.000000</passing_limit>"),
            std::string::npos)
      << text;
}

TEST(ReportFile, AnUnknownCriterionIsSkippedNotTakenForTheFirst) {
  FileContext files;
  // Slot 0 starts as 4 and 5, so the unknown criterion's 1 and 50 would show if it fell back to
  // the first. The id ending in 9_2 belongs to slot 9, which starts as 0 and 0, so 3 and 7.5 can
  // come only from the text.
  const auto report = Read(files, R"(<Report ver="4.0" name="DCMA14" viewType="1"><CiteriaLimits>
      <CriterionLimit for_criterion="eDCMA14Criterion_99"><comparator>1</comparator><passing_limit>50</passing_limit></CriterionLimit>
      <CriterionLimit for_criterion="eDCMA14Criterion_9_2"><comparator>3</comparator><passing_limit>7.5</passing_limit></CriterionLimit>
      </CiteriaLimits></Report>)");
  ASSERT_NE(report, nullptr);
  const auto& limits = AsDCMA(*report).limits;
  EXPECT_EQ(limits[0].comparator, 4);
  EXPECT_EQ(limits[0].passing_limit, 5.0);
  EXPECT_EQ(limits[9].comparator, 3);
  EXPECT_EQ(limits[9].passing_limit, 7.5);

  // The name is still DCMA14, but with the flag off the report is an ordinary one and its limits
  // element is not written back.
  const auto custom = Read(files, R"(<Report ver="4.0" name="DCMA14" viewType="1"><CiteriaLimits/></Report>)", false);
  ASSERT_NE(custom, nullptr);
  EXPECT_FALSE(custom->IsDCMA14Report());
  EXPECT_EQ(Write(files, *custom).find("CiteriaLimits"), std::string::npos);
}

TEST(ReportFile, SectionsTablesAndColumns) {
  FileContext files;
  // The unknown section type falls back to prim_table and the table type none to object_none. Its
  // first column is kept as unresolved, while the one with neither fieldType nor width is dropped.
  const auto report = Read(files, R"(<Report ver="4.0" name="R" viewType="3"><Sections>
      <Section type="chart"><SimpleTable type="wbs"><Columns>
        <Column name="Name" field="wbs_name" fieldType=""><width>0.5</width></Column></Columns></SimpleTable></Section>
      <Section type="odd"><Rect><relativeWidth>50</relativeWidth></Rect><PrimaveraChart type="none"><Columns>
        <Column name="Mine" field="task_name" fieldType=""><width>0.25</width></Column>
        <Column name="Skipped" field="task_name"/></Columns>
        <Hierarchy>2</Hierarchy><ChartCategory>Pie3D</ChartCategory></PrimaveraChart></Section>
      </Sections></Report>)");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->view_type, 3);
  ASSERT_EQ(report->sections.size(), 2u);
  const reports::ReportSection& chart = *report->sections[0];
  EXPECT_EQ(chart.kind, reports::chart);
  ASSERT_NE(chart.table, nullptr);
  EXPECT_EQ(chart.table->record_kind, reports::object_wbs);
  const reports::ReportSection& odd = *report->sections[1];
  EXPECT_EQ(odd.kind, reports::prim_table);
  ASSERT_NE(odd.primavera_table, nullptr);
  EXPECT_EQ(odd.primavera_table->record_kind, reports::object_none);
  ASSERT_EQ(odd.primavera_table->unresolved_columns.size(), 1u);
  EXPECT_EQ(odd.primavera_table->GetHierarchy(), reports::hierarchy_resource);
  EXPECT_EQ(odd.primavera_table->chart_category, 3);

  const std::string text = Write(files, *report);
  EXPECT_NE(text.find("<Section type=\"chart\">"), std::string::npos);
  EXPECT_NE(text.find("<SimpleTable type=\"wbs\">"), std::string::npos) << "a chart's simple table is kept";
  EXPECT_NE(text.find("<Column name=\"Mine\" field=\"task_name\" fieldType=\"\">"), std::string::npos);
  EXPECT_NE(text.find("<ChartCategory>Pie3D</ChartCategory>"), std::string::npos);
  // Read from a PrimaveraChart element, the table is written back as a PrimaveraTable.
  EXPECT_NE(text.find("<PrimaveraTable type=\"none\">"), std::string::npos);
}

TEST(ReportFile, RefusesFilesWithoutTheRequiredAttributes) {
  FileContext files;
  // Each body breaks one condition: no viewType, no ver, a root other than Report, a start tag
  // that is never closed.
  for (const char* body : {R"(<Report ver="4.0" name="R"/>)", R"(<Report name="R" viewType="1"/>)",
                           R"(<Layout ver="4.0" name="R" viewType="1"/>)", R"(<Report ver="4.0" viewType="1")"}) {
    EXPECT_EQ(Read(files, body), nullptr) << body;
  }
  // The name may be missing, and viewType must be present but need not be a pure number.
  EXPECT_NE(Read(files, R"(<Report ver="4.0" viewType="2x"/>)"), nullptr);
}

}  // namespace
