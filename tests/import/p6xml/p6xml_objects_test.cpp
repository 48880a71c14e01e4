// The objects beside the project road: resources and their prices, codes
// and their fields, user-defined values and their owners, financial
// periods, notes, shifts, curves and the money texts.

#include <gtest/gtest.h>

#include <string>

#include "catalog/field_catalog.h"
#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

const std::string kExport = R"(<APIBusinessObjects>
  <Currency><ObjectId>1</ObjectId><Id>EUR</Id><Symbol>&#x20AC;</Symbol><DecimalSymbol>Comma</DecimalSymbol>
    <DigitGroupingSymbol>Period</DigitGroupingSymbol><ExchangeRate>1</ExchangeRate></Currency>
  <UDFType><ObjectId>7</ObjectId><SubjectArea>Activity</SubjectArea><Title>Weight</Title><DataType>Integer</DataType></UDFType>
  <UDFType><ObjectId>7</ObjectId><SubjectArea>Resource</SubjectArea><Title>Crew</Title><DataType>Integer</DataType></UDFType>
  <UDFType><ObjectId>8</ObjectId><SubjectArea>Project</SubjectArea><Title>Owner</Title><DataType>Text</DataType></UDFType>
  <UDFType><ObjectId>9</ObjectId><SubjectArea>WBS</SubjectArea><Title>Area</Title><DataType>Text</DataType></UDFType>
  <ActivityCodeType><ObjectId>1</ObjectId><Name>Phase</Name><Scope>Global</Scope></ActivityCodeType>
  <ActivityCodeType><ObjectId>2</ObjectId><Name>Area--North!</Name><Scope>Project</Scope><ProjectObjectId>12</ProjectObjectId></ActivityCodeType>
  <ActivityCode><ObjectId>13</ObjectId><CodeTypeObjectId>1</CodeTypeObjectId><CodeValue>x</CodeValue><ParentObjectId>12</ParentObjectId></ActivityCode>
  <ActivityCode><ObjectId>12</ObjectId><CodeTypeObjectId>1</CodeTypeObjectId><CodeValue>1</CodeValue><ParentObjectId>11</ParentObjectId></ActivityCode>
  <ActivityCode><ObjectId>11</ObjectId><CodeTypeObjectId>1</CodeTypeObjectId><CodeValue>A</CodeValue></ActivityCode>
  <ActivityCode><ObjectId>20</ObjectId><CodeTypeObjectId>1</CodeTypeObjectId><CodeValue>loop</CodeValue><ParentObjectId>21</ParentObjectId></ActivityCode>
  <ActivityCode><ObjectId>21</ObjectId><CodeTypeObjectId>1</CodeTypeObjectId><CodeValue>back</CodeValue><ParentObjectId>20</ParentObjectId></ActivityCode>
  <FinancialPeriod><ObjectId>4711</ObjectId><Name>P1</Name><StartDate>2021-01-01T00:00:00</StartDate></FinancialPeriod>
  <FinancialPeriod><ObjectId>999999999</ObjectId><Name>too big</Name></FinancialPeriod>
  <Shift><ShiftPeriod><ObjectId>1</ObjectId><StartHour>16</StartHour></ShiftPeriod><ObjectId>5</ObjectId>
    <ShiftPeriod><ObjectId>2</ObjectId><StartHour>8</StartHour></ShiftPeriod></Shift>
  <ResourceCurve><Values><Value0>1</Value0><Value50>12.5</Value50></Values><ObjectId>12.9</ObjectId><Name>Bell</Name></ResourceCurve>
  <Resource><UDF><TypeObjectId>7</TypeObjectId><IntegerValue>3</IntegerValue></UDF>
    <UDF><TypeObjectId>8</TypeObjectId><TextValue>a project field</TextValue></UDF><ObjectId>30</ObjectId><Id>EQ</Id>
    <Name>Crane</Name><ResourceType>Nonlabor</ResourceType><ResourceNotes>first line
second line</ResourceNotes></Resource>
  <Project>
    <UDF><TypeObjectId>8</TypeObjectId><TextValue>Ann</TextValue></UDF>
    <UDF><TypeObjectId>9</TypeObjectId><TextValue>North</TextValue></UDF>
    <UDF><TypeObjectId>404</TypeObjectId><TextValue>no type</TextValue></UDF>
    <ObjectId>12</ObjectId><WBSObjectId>42</WBSObjectId><Name>Plant</Name>
    <Activity><Code><TypeObjectId>1</TypeObjectId><ValueObjectId>13</ValueObjectId></Code>
      <UDF><TypeObjectId>7</TypeObjectId><IntegerValue>12.9</IntegerValue></UDF>
      <ObjectId>100</ObjectId><ProjectObjectId>12</ProjectObjectId><Id>A100</Id></Activity>
    <ResourceAssignment><ObjectId>200</ObjectId><ActivityObjectId>100</ActivityObjectId>
      <ResourceObjectId>30</ResourceObjectId><PlannedCost>100</PlannedCost><PlannedUnits>4</PlannedUnits>
      <ResourceCurveObjectId>9</ResourceCurveObjectId><PlannedCurve>10:8;30:16</PlannedCurve>
      <ActualCurve>4</ActualCurve><RemainingCurve></RemainingCurve></ResourceAssignment>
    <ProjectNote><ObjectId>300</ObjectId><ProjectObjectId>12</ProjectObjectId><Note>hello</Note></ProjectNote>
    <ActivityPeriodActual><FinancialPeriodObjectId>4711</FinancialPeriodObjectId><ActivityObjectId>100</ActivityObjectId>
      <ProjectObjectId>12</ProjectObjectId><ActualLaborCost>5</ActualLaborCost></ActivityPeriodActual>
  </Project>
</APIBusinessObjects>)";

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    ASSERT_TRUE(d.LoadFromBytes(kExport)) << d.load_error();
  }
  void TearDown() override {
    PriceDisplaySymbols() = saved_price;
    CostDisplaySymbols() = saved_cost;
  }

  CurrencyTexts saved_price = PriceDisplaySymbols();
  CurrencyTexts saved_cost = CostDisplaySymbols();
  Document_xml d{nullptr};
};

TEST_F(ObjectsTest, CodeTypesGetTheirColumnKeysAndValuesTheirPaths) {
  ASSERT_EQ(d.actvtype_list.size(), 2u);
  EXPECT_EQ(d.actvtype_list[0]->column_key.text.str(), L"actv_code_phase_id");
  EXPECT_EQ(d.actvtype_list[1]->column_key.text.str(), L"actv_code_area_north_12_id");
  const FieldDescriptor* field = d.field_catalog->FindActivityField(2000001);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->field_name, L"actv_code_phase_id");
  // A child read before its parent still gets its whole path.
  EXPECT_EQ(d.FindActivityCodeById(13)->short_name.text.str(), L"A.1.x");
  EXPECT_EQ(d.FindActivityCodeById(12)->short_name.text.str(), L"A.1");
  // Parents that would close a loop are refused.
  const model::ActivityCodeRecord* loop = d.FindActivityCodeById(20);
  EXPECT_TRUE(loop->parent == nullptr || loop->parent->parent == nullptr);
  // The activity's code takes its ids wherever it stands in the element.
  ASSERT_EQ(d.taskactv_list.size(), 1u);
  EXPECT_EQ(d.taskactv_list[0]->task_id.value, 100u);
  EXPECT_EQ(d.task_list[0]->code_assignments.size(), 1u);
}

TEST_F(ObjectsTest, UserValuesFindTheirOwnersAndTypes) {
  // A value's type is the one of its id in its owner's table; values of
  // types the file does not hold there are skipped.
  ASSERT_EQ(d.udfvalue_list.size(), 4u);
  const model::UDFValueRecord* crane = d.FindUDFValue(30, 7);
  ASSERT_NE(crane, nullptr);
  ASSERT_NE(crane->type, nullptr);
  EXPECT_EQ(crane->type->udf_type_label.text.str(), L"Crew");
  EXPECT_EQ(d.FindUDFValue(30, 8), nullptr);
  const model::UDFValueRecord* activity = d.FindUDFValue(100, 7);
  ASSERT_NE(activity, nullptr);
  ASSERT_NE(activity->type, nullptr);
  EXPECT_EQ(activity->type->udf_type_label.text.str(), L"Weight");
  EXPECT_EQ(activity->integer.value, 12);
  EXPECT_EQ(activity->proj_id.value, 12u);
  // A project field belongs to the project, any other to its WBS node.
  ASSERT_NE(d.FindUDFValue(12, 8), nullptr);
  EXPECT_NE(d.FindUDFValue(42, 9), nullptr);
  const FieldDescriptor* field = d.field_catalog->FindActivityField(1000007);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->field_name, L"user_field_7");
  EXPECT_EQ(field->title, L"Weight");
}

TEST_F(ObjectsTest, FinancialPeriodsAndTheirActuals) {
  ASSERT_EQ(d.findates_list.size(), 2u);
  const model::FinancialPeriodRecord* period = d.FindFinancialPeriodById(47110);
  ASSERT_NE(period, nullptr);
  EXPECT_NE(d.field_catalog->FindActivityField(5047111), nullptr);
  // Ten times this id would pass the 32-bit range: no id, no fields. The
  // periods are sorted by start, those without one first.
  EXPECT_EQ(d.findates_list[0]->fin_dates_name.text.str(), L"too big");
  EXPECT_EQ(d.findates_list[0]->fin_dates_id.value, 0u);
  ASSERT_EQ(d.taskfin_list.size(), 1u);
  EXPECT_EQ(d.taskfin_list[0]->financial_period, period);
  EXPECT_EQ(d.taskfin_list[0]->activity, d.task_list[0].get());
}

TEST_F(ObjectsTest, ResourcesAssignmentsShiftsAndCurves) {
  ASSERT_EQ(d.rsrc_list.size(), 1u);
  const model::ResourceRecord& crane = *d.rsrc_list[0];
  // Line breaks of a plain text stay.
  EXPECT_NE(crane.rsrc_notes.text.str().find(L"first line\nsecond line"), std::wstring::npos);
  ASSERT_EQ(d.taskrsrc_list.size(), 1u);
  const model::AssignmentRecord& assignment = *d.taskrsrc_list[0];
  EXPECT_EQ(assignment.resource, &crane);
  EXPECT_EQ(assignment.activity, d.task_list[0].get());
  // A nonlabor price is the budget over the units.
  EXPECT_DOUBLE_EQ(assignment.cost_per_qty.value, 25);
  EXPECT_TRUE(assignment.manual_curve);
  EXPECT_EQ(assignment.curve_text.text.str(), L"Manual");
  // The manual curve's buckets, as its XER twin's.
  const model::ManualCurveBuckets& buckets = assignment.curve_buckets.get();
  ASSERT_EQ(buckets.planned.size(), 2u);
  EXPECT_EQ(buckets.planned[1].start, 8);
  EXPECT_EQ(buckets.planned[1].end, 24);
  EXPECT_EQ(buckets.planned[1].amount, 30);
  ASSERT_EQ(buckets.actual.size(), 1u);
  EXPECT_EQ(buckets.actual[0].length, 4);
  EXPECT_TRUE(buckets.remaining.empty());
  // A shift period takes its shift's id wherever it stands.
  ASSERT_EQ(d.shiftper_list.size(), 2u);
  EXPECT_EQ(d.shiftper_list[0]->shift_id.value, 5u);
  ASSERT_EQ(d.shift_list[0]->periods.size(), 2u);
  EXPECT_EQ(d.shift_list[0]->periods[0]->shift_start_hr_num.minutes, 480u);
  // The curve's name and id reach its record from after its values.
  ASSERT_EQ(d.rsrccurvdata_list.size(), 1u);
  EXPECT_EQ(d.rsrccurvdata_list[0]->curv_id.value, 12u);
  EXPECT_EQ(d.rsrccurvdata_list[0]->curv_name.text.str(), L"Bell");
  EXPECT_DOUBLE_EQ(d.rsrccurvdata_list[0]->pct_usage[10].value, 12.5);
}

TEST_F(ObjectsTest, ProjectNotesGoToTheProjectsWBSNode) {
  ASSERT_EQ(d.wbsmemo_list.size(), 1u);
  ASSERT_NE(d.project_list[0]->root_wbs, nullptr);
  EXPECT_EQ(d.wbsmemo_list[0]->wbs, d.project_list[0]->root_wbs);
  EXPECT_EQ(d.wbsmemo_list[0]->wbs_id.value, 42u);
}

// Each document's money texts come from its base currency, and are in use
// only once it is the active one: a load changes none of the texts in use.
TEST_F(ObjectsTest, MoneyTextsComeFromTheBaseCurrencyEveryLoad) {
  ASSERT_TRUE(d.display_state.money_texts.has_value());
  EXPECT_EQ(d.display_state.money_texts->currency_symbol, L"\u20AC");
  EXPECT_EQ(d.display_state.money_texts->decimal_symbol, L",");
  EXPECT_EQ(d.display_state.money_texts->digit_group_symbol, L".");
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, saved_cost.currency_symbol);
  d.ApplyDisplayState();
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"\u20AC");
  EXPECT_EQ(PriceDisplaySymbols().decimal_symbol, L",");
  Document_xml other(nullptr);
  ASSERT_TRUE(other.LoadFromBytes("<APIBusinessObjects/>"));
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"\u20AC");
  other.ApplyDisplayState();
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"$");
  EXPECT_EQ(CostDisplaySymbols().decimal_symbol, L".");
}

}  // namespace
}  // namespace primavera::document
