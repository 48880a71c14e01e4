// Code, user-defined field and financial-period tables read from XER text:
// what their cells become, the fields they register in the catalogue, the
// code trees and paths, and the links of the period actuals.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/field_catalog.h"
#include "catalog/load_time_fields.h"
#include "import/xer/document_xer.h"
#include "import/xer/xer_field_registration.h"
#include "import/xer/xer_parser.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

// Holds one document per test. A test calls Read once with its tables, then the registration it is
// about, and looks at the records and at the field catalogue.
class CodeUdfFinancialTables : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }

  // Reads the tables and builds the id maps; the registrations are run by
  // each test, so the link step of the load plays no part.
  void Read(const std::string& tables) {
    // The parser is called directly instead of LoadFromBytes, which would run the whole load. Each
    // table text must end with a newline, because the closing %E line is appended as it is.
    xer_parser parser;
    parser.load_bytes(doc_, "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n" + tables + "%E\n");
    // The maps come after the parsing, since they are built from the rows, and before any lookup
    // by id in the tests.
    doc_.BuildIdMaps();
    doc_.BuildCodeIdMaps();
  }

  // The catalogue belongs to this test's document, so fields registered in one test do not show up
  // in another.
  FieldCatalog& catalog() { return *doc_.field_catalog; }

  ScopedDisplaySettings settings_;
  Document_xer doc_{nullptr};
};

// Fills one or two rows per code table and leaves chosen cells empty, to fix which kinds of field
// turn null, blank or 0. No registration runs here, so the short names are still those of the
// cells.
TEST_F(CodeUdfFinancialTables, CodeCellsAndTheirEmptyCellRules) {
  Read(
      "%T\tACTVTYPE\n%F\tactv_code_type_id\tactv_short_len\tseq_num\tactv_code_type\tproj_id\twbs_id\t"
      "actv_code_type_scope\tsuper_flag\n"
      "%R\t5\t\t\tPhase\t123\t9\tAS_Project\tY\n"
      "%R\t\t10\t2\tArea\t\t\tSomething else\t\n"
      "%T\tACTVCODE\n%F\tactv_code_id\tparent_actv_code_id\tactv_code_type_id\tactv_code_name\tshort_name\t"
      "seq_num\tcolor\n"
      "%R\t50\t\t5\tDesign\tD\t\t00FF00\n"
      "%T\tPCATTYPE\n%F\tproj_catg_type_id\tseq_num\tproj_catg_short_len\tproj_catg_type\tsuper_flag\t"
      "proj_catg_type_wt\tmax_proj_catg_wt\n"
      "%R\t3\t1\t\tRegion\tN\t2.5\t\n"
      "%T\tPCATVAL\n%F\tproj_catg_id\tproj_catg_type_id\tparent_proj_catg_id\tseq_num\tproj_catg_short_name\t"
      "proj_catg_name\tproj_catg_wt\n"
      "%R\t30\t3\t\t\tN\tNorth\t\n"
      "%T\tRCATTYPE\n%F\trsrc_catg_type_id\tseq_num\trsrc_catg_short_len\trsrc_catg_type\n%R\t4\t\t8\tSkill\n"
      "%T\tRCATVAL\n%F\trsrc_catg_id\trsrc_catg_type_id\tseq_num\trsrc_catg_short_name\trsrc_catg_name\t"
      "parent_rsrc_catg_id\n%R\t40\t4\t1\tW\tWelder\t\n"
      "%T\tRSRCRCAT\n%F\trsrc_id\trsrc_catg_type_id\trsrc_catg_id\n%R\t8\t4\t40\n");

  ASSERT_EQ(doc_.actvtype_list.size(), 2u);
  const model::ActivityCodeTypeRecord& phase = *doc_.actvtype_list[0];
  EXPECT_EQ(phase.actv_code_type_id.value, 5u);
  EXPECT_EQ(phase.proj_id.value, 123u);
  // Empty lengths and sequence numbers are null and blank, unlike the empty id of the second row,
  // which is 0.
  EXPECT_TRUE(phase.actv_short_len.is_null && phase.actv_short_len.is_blank);
  EXPECT_TRUE(phase.seq_num.is_null && phase.seq_num.is_blank);
  EXPECT_EQ(phase.actv_code_type.text, L"Phase");
  // AS_Project is code 2; the second row shows that a scope text the reader does not know falls
  // back to 0 without being null.
  EXPECT_EQ(phase.actv_code_type_scope.code, 2);
  EXPECT_TRUE(phase.super_flag.value);
  const model::ActivityCodeTypeRecord& area = *doc_.actvtype_list[1];
  EXPECT_EQ(area.actv_code_type_id.value, 0u);  // an empty id is 0, not null
  EXPECT_FALSE(area.actv_code_type_id.is_null);
  EXPECT_EQ(area.actv_short_len.value, 10);
  EXPECT_FALSE(area.actv_short_len.is_null);
  EXPECT_EQ(area.actv_code_type_scope.code, 0);  // an unknown scope is Global, and read
  EXPECT_FALSE(area.actv_code_type_scope.is_null);

  ASSERT_FALSE(doc_.actvcode_list.empty());
  const model::ActivityCodeRecord& design = *doc_.actvcode_list[0];
  EXPECT_EQ(design.actv_code_id.value, 50u);
  // A value without a parent has the parent id 0, not a null one, so a test for a top value has to
  // look at the number.
  EXPECT_EQ(design.parent_actv_code_id.value, 0u);
  EXPECT_FALSE(design.parent_actv_code_id.is_null);
  EXPECT_EQ(design.actv_code_type_id.value, 5u);
  EXPECT_EQ(design.actv_code_name.text, L"Design");
  EXPECT_EQ(design.short_name.text, L"D");
  EXPECT_EQ(design.color, 0xFF000000u);  // the colour cell never counts

  ASSERT_FALSE(doc_.pcattype_list.empty());
  const model::ProjectCodeTypeRecord& region = *doc_.pcattype_list[0];
  EXPECT_EQ(region.proj_catg_type.text, L"Region");
  EXPECT_EQ(region.seq_num.value, 1);
  EXPECT_TRUE(region.proj_catg_short_len.is_null);
  EXPECT_DOUBLE_EQ(region.proj_catg_type_wt.value, 2.5);
  // An empty weight is null and blank, so it can be told from a weight of 0.
  EXPECT_TRUE(region.max_proj_catg_wt.is_null && region.max_proj_catg_wt.is_blank);
  ASSERT_FALSE(doc_.pcatval_list.empty());
  const model::ProjectCodeRecord& north = *doc_.pcatval_list[0];
  EXPECT_EQ(north.proj_catg_short_name.text, L"N");
  EXPECT_EQ(north.proj_catg_name.text, L"North");
  EXPECT_TRUE(north.seq_num.is_null);
  EXPECT_TRUE(north.proj_catg_wt.is_null && north.proj_catg_wt.is_blank);

  ASSERT_FALSE(doc_.rcattype_list.empty());
  EXPECT_EQ(doc_.rcattype_list[0]->rsrc_catg_type.text, L"Skill");
  EXPECT_EQ(doc_.rcattype_list[0]->rsrc_catg_short_len.value, 8);
  ASSERT_FALSE(doc_.rcatval_list.empty());
  const model::ResourceCodeRecord& welder = *doc_.rcatval_list[0];
  EXPECT_EQ(welder.rsrc_catg_short_name.text, L"W");
  EXPECT_EQ(welder.rsrc_catg_name.text, L"Welder");
  ASSERT_FALSE(doc_.rsrcrcat_list.empty());
  // Found by resource 8 and code type 4. The next line asks for the same resource with type 5,
  // which no row assigns.
  EXPECT_EQ(doc_.FindResourceCodeAssignment(8, 4), doc_.rsrcrcat_list[0].get());
  EXPECT_EQ(doc_.FindResourceCodeAssignment(8, 5), nullptr);
  EXPECT_EQ(doc_.FindResourceCodeByTypeAndShortName(4, L"W"), &welder);
}

// Registers user-defined fields for activities, projects and resources, then checks how a value is
// stored and shown according to the data type of its field.
TEST_F(CodeUdfFinancialTables, UserFieldsRegisterByTableAndDataType) {
  // The list positions used below follow the row order: type 49 is entry 4, type 50 entry 5 and
  // type 51 entry 6. Value rows name their type by id, and type 99 is left undefined.
  Read(
      "%T\tUDFTYPE\n%F\tudf_type_id\ttable_name\tudf_type_name\tudf_type_label\tlogical_data_type\tsuper_flag\t"
      "indicator_expression\tsummary_indicator_expression\n"
      "%R\t45\tTASK\tuser_field_45\tBudget\tFT_MONEY\tN\t\t\n"
      "%R\t46\tPROJECT\tuser_field_46\tOwner\tFT_TEXT\tN\t\t\n"
      "%R\t47\tPROJCOST\tuser_field_47\tNote\tFT_TEXT\tN\t\t\n"
      "%R\t48\tTASK\tuser_field_48\tCount\tFT_INT\tN\t\t\n"
      "%R\t49\tTASK\tuser_field_49\tRatio\tFT_FLOAT_2_DECIMALS\tN\t\t\n"
      "%R\t50\tTASK\tuser_field_50\tFlag\tFT_STATICTYPE\tN\tx > 1\t\n"
      "%R\t51\tRSRC\tuser_field_51\tOdd\tFT_SOMETHING\tY\t\t\n"
      "%R\t52\ttask\tuser_field_52\tLower\tFT_TEXT\tN\t\t\n"
      "%T\tUDFVALUE\n%F\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_number\tudf_text\tudf_code_id\n"
      "%R\t45\t100\t7\t\t\t\t\n"
      "%R\t49\t100\t7\t\t\t\t\n"
      "%R\t48\t100\t7\t\t2.7\t\t\n"
      "%R\t48\t101\t7\t\t-2.7\t\t\n"
      "%R\t50\t100\t7\t\t\tUDF_G2\t\n"
      "%R\t99\t100\t7\t2024-02-01 08:00\t5\tlost\t3\n");
  // Runs after Read, because it works from the UDFTYPE rows already in the document.
  RegisterUDFFields(doc_);

  // The field id is 1'000'000 plus the type's id, so type 45 is field 1'000'045.
  const FieldDescriptor* budget = catalog().FindActivityField(1'000'045);
  ASSERT_NE(budget, nullptr);
  EXPECT_EQ(budget->title, L"Budget");
  EXPECT_EQ(budget->value_type, ValueType::kCost);
  EXPECT_EQ(budget->field_code, 2);
  // No text id: the title comes from the label in the file, not from the program's own texts.
  EXPECT_EQ(budget->text_id, 0);
  EXPECT_TRUE(budget->available);
  EXPECT_EQ(budget->column_group, ColumnGroup::kUserDefined);
  EXPECT_EQ(budget->field_name, L"user_field_45");
  EXPECT_EQ(budget->sheet_column_name, L"user_field_45");

  const FieldDescriptor* owner = catalog().FindProjectField(1'000'046);
  ASSERT_NE(owner, nullptr);
  // Fields of a project get a prefix in field_name, and the doubled backslash in the literal is a
  // single character. sheet_column_name keeps the bare name, so the two names differ here while
  // they are equal for the activity field above.
  EXPECT_EQ(owner->field_name, L"project\\7Cuser_field_46");
  EXPECT_EQ(owner->sheet_column_name, L"user_field_46");
  EXPECT_EQ(catalog().FindField(1'000'047), nullptr);  // PROJCOST has no field
  EXPECT_EQ(catalog().FindField(1'000'052), nullptr);  // table names are compared exactly
  ASSERT_NE(catalog().FindResourceField(1'000'051), nullptr);
  // An unknown data type is treated as text: the field is a string and the type's code is 2, not
  // null.
  EXPECT_EQ(catalog().FindResourceField(1'000'051)->value_type, ValueType::kString);
  ASSERT_GE(doc_.udftype_list.size(), 7u);
  EXPECT_EQ(doc_.udftype_list[6]->logical_data_type.code, 2);
  EXPECT_FALSE(doc_.udftype_list[6]->logical_data_type.is_null);
  EXPECT_EQ(doc_.udftype_list[5]->indicator_expression.text, L"x > 1");

  // The typed members and what a table shows.
  const model::UDFValueRecord* money = doc_.FindUDFValue(100, 45);
  ASSERT_NE(money, nullptr);
  // GetShownValue returns the address of the typed member that fits the field, here cost, so the
  // test compares pointers and not values.
  ASSERT_EQ(money->GetShownValue(true), &money->cost);
  EXPECT_EQ(money->cost.value, 0.0);  // an empty amount shows 0
  EXPECT_FALSE(money->cost.is_null || money->cost.is_blank);
  const model::UDFValueRecord* ratio = doc_.FindUDFValue(100, 49);
  EXPECT_TRUE(ratio->number.is_null && ratio->number.is_blank);  // an empty number shows nothing
  // The fraction is cut off towards zero: 2.7 gives 2 and -2.7 gives -2. Rounding would give 3 and
  // -3, and rounding down would give -3 for the second.
  EXPECT_EQ(doc_.FindUDFValue(100, 48)->integer.value, 2);
  EXPECT_EQ(doc_.FindUDFValue(101, 48)->integer.value, -2);
  EXPECT_FALSE(doc_.FindUDFValue(101, 48)->integer.is_null);
  const model::UDFValueRecord* flag = doc_.FindUDFValue(100, 50);
  EXPECT_EQ(flag->indicator.code, 3);  // yellow
  // The argument chooses between the two forms of an indicator: true gives the indicator itself,
  // false the text that came with it.
  EXPECT_EQ(flag->GetShownValue(true), &flag->indicator);
  EXPECT_EQ(flag->GetShownValue(false), &flag->udf_text);
  // A value of a type the file lacks keeps its columns but shows nothing.
  const model::UDFValueRecord* lost = doc_.FindUDFValue(100, 99);
  // The type link is null, so code that reads a value's type has to check it first.
  EXPECT_EQ(lost->type, nullptr);
  EXPECT_EQ(lost->GetShownValue(true), nullptr);
  EXPECT_FALSE(lost->udf_date.is_null);
  EXPECT_DOUBLE_EQ(lost->udf_number.value, 5.0);
  EXPECT_EQ(lost->udf_text.text, L"lost");
  EXPECT_EQ(lost->udf_code_id.value, 3u);
  // Type 46 exists, but no value row uses it.
  EXPECT_EQ(doc_.FindUDFValue(100, 46), nullptr);
  EXPECT_EQ(doc_.FindUDFTypeByLabel(L"Ratio"), doc_.udftype_list[4].get());
}

// The stored period id is ten times the id in the file, and a field id is 5'000'000 plus that
// number plus k from 0 to 9. Period 1234 becomes 12340 and its fields start at 5'012'340. The
// factor leaves ten numbers per period: period 7 uses 5'000'070 to 5'000'079 and period 8 begins
// at 5'000'080.
TEST_F(CodeUdfFinancialTables, FinancialPeriodsGetTenTimesTheirIdAndDisjointFieldBlocks) {
  // In the first TASKFIN row the two leading amounts are empty and the next eight are 3 to 10, so
  // the amount at position k is k + 1. The second row names project 8 although activity 100
  // belongs to project 7. One period and one TRSRCFIN row have no period id.
  Read(
      "%T\tPROJECT\n%F\tproj_id\n%R\t7\n%R\t8\n"
      "%T\tTASK\n%F\ttask_id\tproj_id\n%R\t100\t7\n"
      "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\n%R\t300\t100\t7\n"
      "%T\tFINDATES\n%F\tfin_dates_id\tfin_dates_name\tstart_date\tend_date\n"
      "%R\t1234\tFY1\t2024-01-01 00:00\t2024-12-31 00:00\n"
      "%R\t7\tP7\t\t\n%R\t8\tP8\t\t\n%R\t\tNone\t\t\n"
      "%T\tTASKFIN\n%F\tfin_dates_id\ttask_id\tproj_id\tact_work_qty\tact_work_cost\tact_equip_qty\t"
      "act_equip_cost\tact_mat_cost\tact_expense_cost\tbcwp\tsched_work_qty\tbcws\tperfm_work_qty\n"
      "%R\t1234\t100\t7\t\t\t3\t4\t5\t6\t7\t8\t9\t10\n"
      "%R\t7\t100\t8\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n"
      "%T\tTRSRCFIN\n%F\tfin_dates_id\ttaskrsrc_id\ttask_id\tproj_id\tact_qty\tact_cost\n"
      "%R\t1234\t300\t100\t7\t12\t\n%R\t\t300\t100\t7\t1\t1\n");
  RegisterFinancialPeriodFields(doc_);

  ASSERT_EQ(doc_.findates_list.size(), 4u);
  EXPECT_EQ(doc_.findates_list[0]->fin_dates_id.value, 12340u);
  EXPECT_EQ(doc_.findates_list[1]->fin_dates_id.value, 70u);
  // Ten times an empty id stays 0, and it is still not null.
  EXPECT_EQ(doc_.findates_list[3]->fin_dates_id.value, 0u);
  EXPECT_FALSE(doc_.findates_list[3]->fin_dates_id.is_null);
  EXPECT_FALSE(doc_.findates_list[0]->start_date.is_null);
  EXPECT_TRUE(doc_.findates_list[1]->start_date.is_null);
  ASSERT_GE(doc_.trsrcfin_list.size(), 2u);
  EXPECT_EQ(doc_.trsrcfin_list[1]->fin_dates_id.value, 0u);

  // assignment tells which lookup to use. It is needed because the same id can stand for two
  // fields: 5'012'340 is a labor quantity for activities and a plain quantity for assignments.
  struct Expected {
    int32_t field_id;
    bool assignment;
    const wchar_t* name;
    const wchar_t* title;
    ValueType type;
  };
  const Expected expected[] = {
      {5'012'340, false, L"pf_1234_act_work_qty", L"FY1: Actual Labor Units", ValueType::kUnit},
      {5'012'345, false, L"pf_1234_act_expense_cost", L"FY1: Actual Expense Cost", ValueType::kCost},
      {5'012'349, false, L"pf_1234_perfm_work_qty", L"FY1: Earned Value Labor Units", ValueType::kUnit},
      {5'012'340, true, L"pf_1234_act_qty", L"FY1: Actual Units", ValueType::kUnit},
      {5'012'341, true, L"pf_1234_act_cost", L"FY1: Actual Cost", ValueType::kCost},
      {5'000'070, false, L"pf_7_act_work_qty", L"P7: Actual Labor Units", ValueType::kUnit},
      {5'000'079, false, L"pf_7_perfm_work_qty", L"P7: Earned Value Labor Units", ValueType::kUnit},
      {5'000'080, false, L"pf_8_act_work_qty", L"P8: Actual Labor Units", ValueType::kUnit},
  };
  for (const Expected& e : expected) {
    const FieldDescriptor* field =
        e.assignment ? catalog().FindAssignmentField(e.field_id) : catalog().FindActivityField(e.field_id);
    ASSERT_NE(field, nullptr) << e.field_id;
    // The names carry the id as written in the file, 1234, while the field ids use the multiplied
    // one.
    EXPECT_EQ(field->field_name, e.name);
    EXPECT_EQ(field->sheet_column_name, e.name);
    EXPECT_EQ(field->title, e.title);
    EXPECT_EQ(field->value_type, e.type);
    EXPECT_EQ(field->field_code, 3);
    EXPECT_EQ(field->summary_kind, SummaryKind::kTotal);
    EXPECT_EQ(field->column_group, ColumnGroup::kFinancialPeriodValue);
  }
  // An assignment has only two amounts per period, at positions 0 and 1, so position 2 has no
  // field.
  EXPECT_EQ(catalog().FindAssignmentField(5'012'342), nullptr);
  EXPECT_EQ(catalog().FindActivityField(5'000'000), nullptr);  // the period without an id gets none

  ASSERT_GE(doc_.taskfin_list.size(), 2u);
  // Empty cells: a quantity is a blank 0, a cost a plain 0.
  const model::ActivityPeriodActualRecord& fy1 = *doc_.taskfin_list[0];
  EXPECT_TRUE(fy1.act_work_qty.is_blank);
  EXPECT_FALSE(fy1.act_work_qty.is_null);
  EXPECT_EQ(fy1.act_work_qty.value, 0.0);
  EXPECT_FALSE(fy1.act_work_cost.is_null || fy1.act_work_cost.is_blank);
  EXPECT_EQ(fy1.act_work_cost.value, 0.0);
  // The empty cost of an assignment follows the same rule as the activity's cost: 0 with neither
  // mark set.
  EXPECT_FALSE(doc_.trsrcfin_list[0]->act_cost.is_null || doc_.trsrcfin_list[0]->act_cost.is_blank);

  // A period field's id leads to its value.
  for (int32_t k = 2; k <= 9; ++k) {
    // The way back from a field to its data: 5'012'342 splits into the period id 12340 and
    // position 2, and the stored period id can be used for the lookup without dividing by ten.
    const DecodedFieldId decoded = DecodeFieldId(5'012'340 + k);
    const model::ActivityPeriodActualRecord* actual =
        doc_.FindActivityPeriodActual(100, static_cast<uint32_t>(decoded.type_id));
    // Fatal, since the next line dereferences the pointer.
    ASSERT_EQ(actual, &fy1);
    EXPECT_DOUBLE_EQ(actual->GetPeriodValue(decoded.k)->as_double(), k + 1) << k;
  }
  ASSERT_FALSE(doc_.task_list.empty());
  EXPECT_EQ(fy1.activity, doc_.task_list[0].get());
  ASSERT_FALSE(doc_.project_list.empty());
  EXPECT_EQ(fy1.project, doc_.project_list[0].get());
  EXPECT_EQ(fy1.financial_period, doc_.findates_list[0].get());
  // Booked to another project than the activity's: linked, but not found.
  EXPECT_NE(doc_.taskfin_list[1]->activity, nullptr);
  // The record exists and has its activity, yet the lookup returns null, so callers have to expect
  // null even when the table holds a row for the activity and the period.
  EXPECT_EQ(doc_.FindActivityPeriodActual(100, 70), nullptr);

  const model::AssignmentPeriodActualRecord* booked = doc_.FindAssignmentPeriodActual(300, 12340);
  // Assignment actuals are looked up by the assignment's id and the stored period id, here 300 and
  // 12340.
  ASSERT_NE(booked, nullptr);
  EXPECT_DOUBLE_EQ(booked->act_qty.value, 12.0);
  ASSERT_FALSE(doc_.taskrsrc_list.empty());
  EXPECT_EQ(booked->assignment, doc_.taskrsrc_list[0].get());
  EXPECT_EQ(booked->activity, doc_.task_list[0].get());
  EXPECT_EQ(booked->financial_period, doc_.findates_list[0].get());
  // Period 70 exists, but no TRSRCFIN row books anything to it.
  EXPECT_EQ(doc_.FindAssignmentPeriodActual(300, 70), nullptr);
}

// Project codes appear in three tables of the catalogue. The input also covers children listed
// before parents, a parent that is not in the file, a value that names itself, and a loop with a
// further value hanging from it.
TEST_F(CodeUdfFinancialTables, ProjectCodesRegisterThreeFieldsAndBuildFullPaths) {
  Read(
      "%T\tPROJECT\n%F\tproj_id\n%R\t7\n"
      "%T\tPCATTYPE\n%F\tproj_catg_type_id\tproj_catg_type\n%R\t3\tResp. Dept\n%R\t4\t?!.\n"
      "%T\tPCATVAL\n%F\tproj_catg_id\tproj_catg_type_id\tparent_proj_catg_id\tproj_catg_short_name\n"
      "%R\t12\t3\t11\tx\n"    // A.1.x, listed before its parents
      "%R\t11\t3\t10\t1\n"    // A.1
      "%R\t10\t3\t\tA\n"      // A
      "%R\t20\t3\t99\tLost\n"  // a parent the file lacks
      "%R\t30\t3\t30\tSelf\n"
      "%R\t40\t3\t41\tP\n%R\t41\t3\t40\tQ\n%R\t42\t3\t41\tR\n"  // a cycle with a branch
      "%T\tPROJPCAT\n%F\tproj_id\tproj_catg_type_id\tproj_catg_id\n%R\t7\t3\t11\n%R\t9\t3\t10\n");
  // One call makes the fields, the parent links, the paths and the assignment links that are
  // checked below.
  LinkProjectCodes(doc_);

  ASSERT_GE(doc_.pcattype_list.size(), 2u);
  const model::ProjectCodeTypeRecord& dept = *doc_.pcattype_list[0];
  // The key is made from the title: letters become lower case, and the dot and space in Resp. Dept
  // end up as one underscore.
  EXPECT_EQ(dept.column_key.text, L"proj_catg_resp_dept_id");
  // A title without a usable character still needs a key, and x takes its place.
  EXPECT_EQ(doc_.pcattype_list[1]->column_key.text, L"proj_catg_x_id");
  // One id, 3'000'000 plus the type's id 3, is found in the project, WBS and activity tables. All
  // three describe a project field, as their table kind and the prefix of the name show.
  const FieldDescriptor* fields[] = {catalog().FindProjectField(3'000'003), catalog().FindWBSField(3'000'003),
                                     catalog().FindActivityField(3'000'003)};
  for (const FieldDescriptor* field : fields) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->title, L"Resp. Dept");
    EXPECT_EQ(field->field_code, 5);
    EXPECT_EQ(field->table_kind, FieldTableKind::kProject);
    EXPECT_EQ(field->field_name, L"project\\7Cproj_catg_resp_dept_id");
    EXPECT_EQ(field->sheet_column_name, L"proj_catg_resp_dept_id");
    EXPECT_EQ(field->column_group, ColumnGroup::kProjectCodes);
  }

  // The index is the row order of PCATVAL, not the id: 0 to 2 are x, 1 and A, 3 is Lost, 4 is
  // Self, and 5 to 7 are P, Q and R.
  auto code = [&](size_t i) -> const model::ProjectCodeRecord& { return *doc_.pcatval_list[i]; };
  EXPECT_EQ(code(0).proj_catg_short_name.text, L"A.1.x");
  EXPECT_EQ(code(1).proj_catg_short_name.text, L"A.1");
  EXPECT_EQ(code(2).proj_catg_short_name.text, L"A");
  // Only A is a root. Lost, Self and Q also have no parent link, but their cells name a parent, so
  // they are not taken as roots. This differs from the activity codes, where a value with a
  // refused link heads its own tree.
  ASSERT_EQ(dept.root_codes.size(), 1u);
  EXPECT_EQ(dept.root_codes[0], &code(2));
  EXPECT_EQ(code(0).parent, &code(1));
  EXPECT_EQ(code(0).code_type, &dept);
  EXPECT_EQ(doc_.FindProjectCodeById(12), &code(0));

  // Outside every tree: the names stay as read.
  EXPECT_EQ(code(3).parent, nullptr);
  EXPECT_EQ(code(3).proj_catg_short_name.text, L"Lost");
  EXPECT_EQ(code(4).parent, nullptr);  // its own parent: refused
  EXPECT_TRUE(code(4).children.empty());
  // P's link is made, Q's would close the cycle and is refused.
  EXPECT_EQ(code(5).parent, &code(6));
  EXPECT_EQ(code(6).parent, nullptr);
  EXPECT_EQ(code(7).parent, &code(6));
  // Paths are built from the roots downwards. No root leads to P, Q or R, so their names stay one
  // letter long although P and R do have a parent.
  for (size_t i = 5; i < 8; ++i) EXPECT_EQ(code(i).proj_catg_short_name.text.size(), 1u) << i;

  ASSERT_FALSE(doc_.project_list.empty());
  // Assignments: the project's list and the value's projects; a missing
  // project links nothing on its side.
  const model::Project& project = *doc_.project_list[0];
  // Of the two assignment rows only the first names project 7. Its value 11 is the entry at index
  // 1.
  ASSERT_EQ(project.code_assignments.size(), 1u);
  ASSERT_GE(doc_.projpcat_list.size(), 2u);
  EXPECT_EQ(project.code_assignments[0], doc_.projpcat_list[0].get());
  ASSERT_EQ(code(1).projects.size(), 1u);
  EXPECT_EQ(code(1).projects[0], &project);
  // Value 10 is assigned only to project 9, which is not in the file. The assignment still links
  // to the value, but the value gains no project.
  EXPECT_TRUE(code(2).projects.empty());
  EXPECT_EQ(doc_.projpcat_list[1]->code_value, &code(2));
  EXPECT_EQ(doc_.projpcat_list[1]->project, nullptr);
  EXPECT_EQ(doc_.FindProjectCodeAssignment(7, 3), doc_.projpcat_list[0].get());
  EXPECT_EQ(doc_.FindProjectCodeAssignment(7, 4), nullptr);
}

// Calls the path walk directly on records with a loop in their children lists. A walk that did not
// remember visited values would run forever or extend a name twice.
TEST_F(CodeUdfFinancialTables, PathWalkOverCyclicChildrenEnds) {
  // Children lists built by hand so that they loop, as no link step makes them.
  model::ProjectCodeRecord a, b, c;
  a.proj_catg_short_name = s_string(std::wstring(L"A"));
  b.proj_catg_short_name = s_string(std::wstring(L"B"));
  c.proj_catg_short_name = s_string(std::wstring(L"C"));
  // The lists give A the children B and C, and B the children C and A, so C is reached by two ways
  // and A is its own grandchild.
  a.AddChild(&b);
  a.AddChild(&c);
  b.AddChild(&c);
  b.AddChild(&a);
  BuildProjectCodePaths(a);
  // A is the start, so its name stays as it is even though B lists it as a child.
  EXPECT_EQ(a.proj_catg_short_name.text, L"A");
  EXPECT_EQ(b.proj_catg_short_name.text, L"A.B");
  EXPECT_EQ(c.proj_catg_short_name.text, L"A.C");  // extended once, whichever way it is reached
}

// Loads all sample files and checks only that the expected columns arrived, since the values
// differ from file to file.
TEST_F(CodeUdfFinancialTables, SamplesFillTheCodeAndUserFieldColumns) {
  namespace fs = std::filesystem;
  size_t code_values = 0, udf_types = 0, resource_codes = 0;
  for (const fs::path& path : testing::XerSampleFiles()) {
    Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring())) << path;
    for (const auto& type : doc.actvtype_list) {
      EXPECT_FALSE(type->actv_code_type_scope.is_null) << path;
      EXPECT_FALSE(type->actv_code_type.text.empty()) << path;
    }
    for (const auto& value : doc.actvcode_list) {
      EXPECT_FALSE(value->short_name.is_null) << path;
      // Fails only when the sequence number and the name are both null; one of the two may be
      // missing in a sample.
      EXPECT_FALSE(value->seq_num.is_null && value->actv_code_name.is_null) << path;
      ++code_values;
    }
    for (const auto& type : doc.udftype_list) {
      EXPECT_FALSE(type->table_name.text.empty()) << path;
      EXPECT_FALSE(type->udf_type_name.text.empty()) << path;
      EXPECT_FALSE(type->logical_data_type.is_null) << path;
      ++udf_types;
    }
    for (const auto& value : doc.rcatval_list) {
      EXPECT_FALSE(value->rsrc_catg_short_name.is_null) << path;
      ++resource_codes;
    }
  }
  // The loops above check nothing when their lists are empty, so each kind of record must have
  // turned up at least once in the samples.
  EXPECT_GT(code_values, 0u);
  EXPECT_GT(udf_types, 0u);
  EXPECT_GT(resource_codes, 0u);
}

}  // namespace
}  // namespace primavera::document
