// Numbering, names and registration of the fields a schedule file brings.

#include "catalog/load_time_fields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/english_texts.h"

namespace primavera {
namespace {

// Covers the fields that a schedule file adds to the catalogue: how they are numbered, how they
// are named and which tables they end up in. A type id is added to the base of its block, one
// million for user-defined fields up to four million for resource codes, and financial periods
// start at five million with ten ids each; DecodeFieldId reverses this. The Add functions number a
// field, append it and return the stored row, while a refused id or table gives null or false.
// Tests of the number and name functions need no catalogue, so they use plain TEST; those that
// register fields use this fixture.
class LoadTimeFieldsTest : public ::testing::Test {
 protected:
  // Titles are expected as literal English text, including the quantity words that follow a
  // financial period's name, as in "FY1: Actual Labor Units".
  void SetUp() override { testing::UseEnglishTexts(); }

  // Tests compare this count before and after a call, so they do not depend on how many built-in
  // rows a table has.
  size_t Count(CatalogTable table) const { return catalog_.Fields(table).size(); }

  // Each test has its own catalogue, so the type ids that several tests reuse, such as 2 or 12340,
  // do not collide.
  FieldCatalog catalog_;
};

// ---- Field ids ----------------------------------------------------------------

TEST(LoadTimeFieldIds, TypeIdsOutsideTheirBlockAreRefused) {
  // The id is the block's base plus the type id, here 1'000'000 + 45. A block has room for 1 to
  // 999'999.
  EXPECT_EQ(UserDefinedFieldId(45), 1'000'045);
  EXPECT_EQ(ActivityCodeFieldId(1), 2'000'001);
  EXPECT_EQ(ProjectCodeFieldId(999'999), 3'999'999);
  EXPECT_EQ(ResourceCodeFieldId(12), 4'000'012);
  // 0 would give the bare base of the block and 1'000'000 the base of the next one. 4'294'967'295
  // turns into -1 if cut to 32 bits, so the range has to be checked on the 64-bit value. The
  // int64_t braces give the list a single element type.
  for (const int64_t id : {int64_t{0}, int64_t{-3}, int64_t{1'000'000}, int64_t{4'294'967'295}}) {
    EXPECT_EQ(UserDefinedFieldId(id), std::nullopt) << id;
    EXPECT_EQ(ActivityCodeFieldId(id), std::nullopt) << id;
    EXPECT_EQ(ProjectCodeFieldId(id), std::nullopt) << id;
    EXPECT_EQ(ResourceCodeFieldId(id), std::nullopt) << id;
  }
}

TEST(LoadTimeFieldIds, FinancialPeriodIdsNeedAPositiveMultipleOfTenThatFits) {
  // The id is 5'000'000 + period + k. As the period is a multiple of ten, its last digit is free
  // for k: 5'000'000 + 12'340 + 9 gives 5'012'349 below.
  EXPECT_EQ(FinancialPeriodFieldId(12340, 0), 5'012'340);
  EXPECT_EQ(FinancialPeriodFieldId(12340, 9), 5'012'349);
  EXPECT_EQ(FinancialPeriodFieldId(70, 3), 5'000'073);
  // Would share ids with the next period, or not decode back.
  EXPECT_EQ(FinancialPeriodFieldId(12345, 0), std::nullopt);
  EXPECT_EQ(FinancialPeriodFieldId(0, 0), std::nullopt);
  EXPECT_EQ(FinancialPeriodFieldId(-10, 0), std::nullopt);
  // With k = 10 the period 10 would reach 5'000'020, the first id of period 20. So k has to stay
  // within 0 to 9.
  EXPECT_EQ(FinancialPeriodFieldId(10, 10), std::nullopt);
  EXPECT_EQ(FinancialPeriodFieldId(10, -1), std::nullopt);
  // The largest period whose ten ids fit in 32 bits, and the next one.
  EXPECT_EQ(FinancialPeriodFieldId(2'142'483'630, 9), 2'147'483'639);
  // For k = 0 the sum 2'147'483'640 would still fit, but k = 9 would give 2'147'483'649, beyond
  // the 32-bit maximum of 2'147'483'647. A period is refused as a whole, even when the id asked
  // for would fit.
  EXPECT_EQ(FinancialPeriodFieldId(2'142'483'640, 0), std::nullopt);
}

TEST(LoadTimeFieldIds, DecodingGivesTheKindAndWhatTheIdNames) {
  struct Case {
    int32_t field_id;
    FieldIdKind kind;
    int32_t type_id;
    // The quantity within a financial period, 0 to 9; it is 0 for the other kinds.
    int32_t k;
  };
  // Decoding goes by range alone: 999'999 counts as built-in although the catalogue has no such
  // field. The bases from 1'000'000 to 5'000'000 give kNone, because type id or period 0 is not
  // handed out. For 5'012'349 the remainder 12'349 splits into period 12'340 and k = 9.
  const Case cases[] = {
      {131, FieldIdKind::kBuiltIn, 0, 0},
      {999'999, FieldIdKind::kBuiltIn, 0, 0},
      {0, FieldIdKind::kNone, 0, 0},
      {-1, FieldIdKind::kNone, 0, 0},
      {1'000'000, FieldIdKind::kNone, 0, 0},
      {1'000'045, FieldIdKind::kUserDefined, 45, 0},
      {1'999'999, FieldIdKind::kUserDefined, 999'999, 0},
      {2'000'000, FieldIdKind::kNone, 0, 0},
      {2'000'001, FieldIdKind::kActivityCode, 1, 0},
      {3'000'007, FieldIdKind::kProjectCode, 7, 0},
      {4'999'999, FieldIdKind::kResourceCode, 999'999, 0},
      {5'000'000, FieldIdKind::kNone, 0, 0},
      {5'012'349, FieldIdKind::kFinancialPeriod, 12340, 9},
      {5'000'070, FieldIdKind::kFinancialPeriod, 70, 0},
      {2'147'483'639, FieldIdKind::kFinancialPeriod, 2'142'483'630, 9},
  };
  for (const Case& c : cases) {
    const DecodedFieldId decoded = DecodeFieldId(c.field_id);
    EXPECT_EQ(decoded.kind, c.kind) << c.field_id;
    EXPECT_EQ(decoded.type_id, c.type_id) << c.field_id;
    EXPECT_EQ(decoded.k, c.k) << c.field_id;
  }
  // Every id a registration hands out decodes back to what it was made from.
  for (const int64_t period : {int64_t{10}, int64_t{12340}, int64_t{2'142'483'630}}) {
    // Runs through the ten ids of the smallest period, a middle one and the largest that fits. The
    // optional is dereferenced unchecked, which holds only because these three periods and each k
    // from 0 to 9 are accepted.
    for (int32_t k = 0; k <= 9; ++k) {
      const DecodedFieldId decoded = DecodeFieldId(*FinancialPeriodFieldId(period, k));
      EXPECT_EQ(decoded.type_id, period);
      EXPECT_EQ(decoded.k, k);
    }
  }
}

// ---- Names ------------------------------------------------------------------

TEST(CodeFieldNames, FollowTheColumnKeyRules) {
  // The kind supplies the prefix and "_id" closes the key. In between, the full stop and the space
  // of "Resp. Dept" form one run of separators and become a single "_".
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kActivityCode, L"Resp. Dept"), L"actv_code_resp_dept_id");
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kProjectCode, L"Resp. Dept"), L"proj_catg_resp_dept_id");
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kResourceCode, L"Resp. Dept"), L"res_code_resp_dept_id");
  // The number of the project goes between the name and "_id", which keeps code types of the same
  // name in different projects apart.
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kActivityCode, L"Area", 123), L"actv_code_area_123_id");
  // Only activity code types belong to a project.
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kResourceCode, L"Area", 123), L"res_code_area_id");
  // A name ending in a separator gets an "x" before what follows.
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kActivityCode, L"Phase -", 5), L"actv_code_phase_x_5_id");
  // Neither this name nor the empty one has a character to keep, so the "x" takes the place of the
  // name between prefix and "_id".
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kProjectCode, L"(!)"), L"proj_catg_x_id");
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kProjectCode, L""), L"proj_catg_x_id");
  // Runs of separators become one "_"; only A-Z are lowered.
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kActivityCode, L"Zone + Sub-Zone"), L"actv_code_zone_sub_zone_id");
  // U+00C9 is kept as it is: it neither counts as a separator nor gets lowered, while the ASCII
  // letters after it do.
  EXPECT_EQ(MakeCodeFieldName(CodeFieldKind::kActivityCode, L"\u00c9TAGE 2"), L"actv_code_\u00c9tage_2_id");
}

TEST(CodeFieldNames, UserFieldNamesOfP6XmlAndSpreadsheets) {
  EXPECT_EQ(P6XmlUserDefinedFieldName(45), L"user_field_45");
  // Type id 0 gets no name at all, not "user_field_0". An empty name matches no field in the
  // catalogue's lookups.
  EXPECT_EQ(P6XmlUserDefinedFieldName(0), L"");
  EXPECT_EQ(SpreadsheetUserFieldNumber(L"user_field_7"), 7);
  // Leading zeros do not count, so this header and the one above give the same number and hence
  // the same field id.
  EXPECT_EQ(SpreadsheetUserFieldNumber(L"user_field_007"), 7);
  EXPECT_EQ(SpreadsheetUserFieldNumber(L"user_field_999999"), 999'999);
  // In order: no digits, below and above the range 1 to 999'999, a sign, a letter after the
  // digits, a capital in the prefix, a number too large even for 64 bits, and another prefix. The
  // long number must be refused and not wrap round into the valid range.
  for (const wchar_t* header : {L"user_field_", L"user_field_0", L"user_field_1000000", L"user_field_-1",
                                L"user_field_1a", L"User_field_1", L"user_field_99999999999999999999", L"udf_1"}) {
    EXPECT_EQ(SpreadsheetUserFieldNumber(header), std::nullopt) << header;
  }
}

// ---- Registration -----------------------------------------------------------

TEST_F(LoadTimeFieldsTest, UserDefinedFieldOfAnActivity) {
  // The last argument is the file's data type code; 4 stands for a cost, as the value type test
  // below lists.
  const FieldDescriptor* budget =
      AddUserDefinedField(catalog_, FieldSource::kXer, L"TASK", 45, L"Budget", L"user_field_45", 4);
  ASSERT_NE(budget, nullptr);
  EXPECT_EQ(budget->field_id, 1'000'045);
  // User-defined fields share this code, so it is the field id that tells one from another.
  EXPECT_EQ(budget->field_code, kUserDefinedFieldCode);
  EXPECT_EQ(budget->title, L"Budget");
  EXPECT_EQ(budget->text_id, 0);
  EXPECT_EQ(budget->value_type, ValueType::kCost);
  EXPECT_EQ(budget->table_kind, FieldTableKind::kActivity);
  EXPECT_EQ(budget->summary_kind, SummaryKind::kNone);
  EXPECT_EQ(budget->column_group, ColumnGroup::kUserDefined);
  EXPECT_TRUE(budget->available);
  EXPECT_EQ(budget->field_name, L"user_field_45");
  EXPECT_EQ(budget->sheet_column_name, L"user_field_45");
  EXPECT_EQ(catalog_.FindActivityField(1'000'045), budget);
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"USER_FIELD_45"), budget);
}

TEST_F(LoadTimeFieldsTest, UserDefinedFieldsGoToTheTableOfTheirType) {
  struct Case {
    FieldSource source;
    const wchar_t* table_name;
    CatalogTable table;
    FieldTableKind kind;
  };
  // The two formats name their tables differently. P6 XML accepts "Activity" as well as "TASK",
  // whereas the XER reader takes only the latter for activities, as the refusal test below shows.
  const Case cases[] = {
      {FieldSource::kXer, L"PROJWBS", CatalogTable::kWBS, FieldTableKind::kWBS},
      {FieldSource::kXer, L"RSRC", CatalogTable::kResource, FieldTableKind::kResource},
      {FieldSource::kXer, L"TASKRSRC", CatalogTable::kAssignment, FieldTableKind::kAssignment},
      {FieldSource::kP6Xml, L"Activity", CatalogTable::kActivity, FieldTableKind::kActivity},
      {FieldSource::kP6Xml, L"TASK", CatalogTable::kActivity, FieldTableKind::kActivity},
      {FieldSource::kP6Xml, L"Resource Assignment", CatalogTable::kAssignment, FieldTableKind::kAssignment},
      {FieldSource::kP6Xml, L"Project", CatalogTable::kProject, FieldTableKind::kProject},
  };
  // Incremented before each use, so the cases get the type ids 101 to 107. Two cases go to the
  // activity table and two to the assignments, and each needs its own id.
  int64_t type_id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table_name);
    const size_t before = Count(c.table);
    const FieldDescriptor* field =
        AddUserDefinedField(catalog_, c.source, c.table_name, ++type_id, L"Label", L"name", 2);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Count(c.table), before + 1);
    // The returned pointer has to be the row at the end of the table, not a row found earlier or a
    // copy.
    EXPECT_EQ(&catalog_.Fields(c.table).back(), field);
    EXPECT_EQ(field->table_kind, c.kind);
    EXPECT_EQ(field->value_type, ValueType::kString);
    // Only the XER reader joins project fields.
    EXPECT_EQ(field->field_name, L"name");
  }
}

TEST_F(LoadTimeFieldsTest, XerProjectUserFieldsAreJoinedInTheP6NameOnly) {
  const FieldDescriptor* field =
      AddUserDefinedField(catalog_, FieldSource::kXer, L"PROJECT", 9, L"Sponsor", L"user_field_9", 2);
  ASSERT_NE(field, nullptr);
  // The P6 name gets the table in front, joined by the escaped bar, and is looked up in that form.
  // The sheet column name stays bare.
  EXPECT_EQ(field->field_name, L"project\\7Cuser_field_9");
  EXPECT_EQ(field->sheet_column_name, L"user_field_9");
  EXPECT_EQ(catalog_.FindProjectFieldByName(L"project\\7Cuser_field_9"), field);
  EXPECT_EQ(catalog_.FindProjectFieldByName(L"project|user_field_9"), nullptr);
}

TEST_F(LoadTimeFieldsTest, UserDefinedFieldsThatCannotBeNumberedOrPlacedAreRefused) {
  const size_t activities = Count(CatalogTable::kActivity);
  // The first three fail on the table name: one without a table here, one that only P6 XML uses,
  // and one in the wrong case.
  EXPECT_EQ(AddUserDefinedField(catalog_, FieldSource::kXer, L"PROJCOST", 5, L"L", L"n", 2), nullptr);
  EXPECT_EQ(AddUserDefinedField(catalog_, FieldSource::kXer, L"Activity", 5, L"L", L"n", 2), nullptr);
  EXPECT_EQ(AddUserDefinedField(catalog_, FieldSource::kXer, L"task", 5, L"L", L"n", 2), nullptr);
  // 1,000,000 + 1,000,000 would be the activity-code field of type 0.
  EXPECT_EQ(AddUserDefinedField(catalog_, FieldSource::kXer, L"TASK", 1'000'000, L"L", L"n", 2), nullptr);
  EXPECT_EQ(AddUserDefinedField(catalog_, FieldSource::kP6Xml, L"TASK", 0, L"L", L"", 2), nullptr);
  // A refused field must leave no row behind, and nothing may be found under the id that the
  // overlarge type id would have given.
  EXPECT_EQ(Count(CatalogTable::kActivity), activities);
  EXPECT_EQ(catalog_.FindActivityField(2'000'000), nullptr);
}

TEST_F(LoadTimeFieldsTest, UserDefinedValueTypesFollowTheDataType) {
  const ValueType expected[] = {ValueType::kDate, ValueType::kDate, ValueType::kString,   ValueType::kDouble,
                                ValueType::kCost, ValueType::kInt,  ValueType::kIndicator};
  // The position in the array is the data type code, so codes 0 and 1 both mean a date.
  for (int32_t code = 0; code < 7; ++code) EXPECT_EQ(UserDefinedFieldValueType(code), expected[code]) << code;
  // Codes on either side of the known range fall back to text, so an unfamiliar data type does not
  // by itself prevent a field from being added.
  EXPECT_EQ(UserDefinedFieldValueType(7), ValueType::kString);
  EXPECT_EQ(UserDefinedFieldValueType(-1), ValueType::kString);
}

TEST_F(LoadTimeFieldsTest, ActivityAndResourceCodeFields) {
  const std::wstring key = MakeCodeFieldName(CodeFieldKind::kActivityCode, L"Area", 123);
  // The finished key serves as both P6 name and sheet column name. Scope 2 selects the group for
  // project codes; 0 means global and 1 EPS, and an unknown scope such as 9 is treated as global.
  const FieldDescriptor* area = AddActivityCodeField(catalog_, 4, L"Area", key, ActivityCodeColumnGroup(2));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->field_id, 2'000'004);
  EXPECT_EQ(area->field_code, kActivityCodeFieldCode);
  EXPECT_EQ(area->column_group, ColumnGroup::kActivityCodesProject);
  EXPECT_EQ(area->field_name, L"actv_code_area_123_id");
  EXPECT_EQ(area->sheet_column_name, L"actv_code_area_123_id");
  EXPECT_EQ(catalog_.FindActivityField(2'000'004), area);
  EXPECT_EQ(ActivityCodeColumnGroup(0), ColumnGroup::kActivityCodesGlobal);
  EXPECT_EQ(ActivityCodeColumnGroup(1), ColumnGroup::kActivityCodesEps);
  EXPECT_EQ(ActivityCodeColumnGroup(9), ColumnGroup::kActivityCodesGlobal);

  const FieldDescriptor* skill = AddResourceCodeField(catalog_, 3, L"Skill", L"res_code_skill_id");
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->field_id, 4'000'003);
  EXPECT_EQ(skill->field_code, kResourceCodeFieldCode);
  EXPECT_EQ(skill->table_kind, FieldTableKind::kResource);
  EXPECT_EQ(skill->column_group, ColumnGroup::kResourceCodes);
  EXPECT_EQ(catalog_.FindResourceFieldByName(L"res_code_skill_id"), skill);

  // 2'000'000 + 1'000'000 would be the base of the project code block. The resource code below
  // fails at the other end, with type id 0.
  EXPECT_EQ(AddActivityCodeField(catalog_, 1'000'000, L"Big", L"k", ColumnGroup::kActivityCodesGlobal), nullptr);
  EXPECT_EQ(AddResourceCodeField(catalog_, 0, L"Zero", L"k"), nullptr);
}

TEST_F(LoadTimeFieldsTest, AProjectCodeTypeGetsOneFieldInEachOfThreeTables) {
  ASSERT_EQ(catalog_.FindActivityField(3'000'002), nullptr);  // the indexes are built now
  ASSERT_EQ(catalog_.FindWBSField(3'000'002), nullptr);
  // One call appends three rows and returns the one in the project table; the other two are
  // reached through their own tables' lookups.
  const FieldDescriptor* region =
      AddProjectCodeFields(catalog_, FieldSource::kXer, 2, L"Region", L"proj_catg_region_id");
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(catalog_.FindProjectField(3'000'002), region);
  for (const FieldDescriptor* field :
       {region, catalog_.FindWBSField(3'000'002), catalog_.FindActivityField(3'000'002)}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->field_code, kProjectCodeFieldCode);
    // The kind is project in all three tables, even for the WBS and activity rows.
    // FindWBSCodeFieldByTitle, used further down, depends on it to recognise a project code.
    EXPECT_EQ(field->table_kind, FieldTableKind::kProject);
    EXPECT_EQ(field->column_group, ColumnGroup::kProjectCodes);
    EXPECT_EQ(field->title, L"Region");
    EXPECT_EQ(field->field_name, L"project\\7Cproj_catg_region_id");
    EXPECT_EQ(field->sheet_column_name, L"proj_catg_region_id");
  }
  EXPECT_EQ(catalog_.FindWBSCodeFieldByTitle(L"Region"), catalog_.FindWBSField(3'000'002));

  // From P6 XML the same call leaves the name without the "project" prefix that the XER source
  // gets.
  const FieldDescriptor* xml =
      AddProjectCodeFields(catalog_, FieldSource::kP6Xml, 3, L"Sector", L"proj_catg_sector_id");
  ASSERT_NE(xml, nullptr);
  EXPECT_EQ(xml->field_name, L"proj_catg_sector_id");

  const size_t projects = Count(CatalogTable::kProject);
  EXPECT_EQ(AddProjectCodeFields(catalog_, FieldSource::kXer, -1, L"Bad", L"k"), nullptr);
  EXPECT_EQ(Count(CatalogTable::kProject), projects);
}

TEST_F(LoadTimeFieldsTest, SpreadsheetUserAndCodeColumns) {
  // The type id is read from the header, 12 giving 1'000'012, and the header also becomes both
  // names. The call takes no data type, and the field is text.
  const FieldDescriptor* user = AddSpreadsheetUserField(catalog_, CatalogTable::kResource, L"user_field_12", L"Trade");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->field_id, 1'000'012);
  EXPECT_EQ(user->field_code, kUserDefinedFieldCode);
  EXPECT_EQ(user->table_kind, FieldTableKind::kResource);
  EXPECT_EQ(user->value_type, ValueType::kString);
  EXPECT_EQ(user->title, L"Trade");
  EXPECT_EQ(user->field_name, L"user_field_12");
  EXPECT_EQ(user->sheet_column_name, L"user_field_12");
  EXPECT_EQ(AddSpreadsheetUserField(catalog_, CatalogTable::kActivity, L"user_field_0", L"Zero"), nullptr);
  // The number 3 is valid, so it is the table that is refused: a spreadsheet's user columns are
  // not accepted for WBS fields.
  EXPECT_EQ(AddSpreadsheetUserField(catalog_, CatalogTable::kWBS, L"user_field_3", L"WBS"), nullptr);

  // Here the caller supplies the number, because a code column's header contains none. There is no
  // scope argument either, so the field goes into the general activity code group.
  const FieldDescriptor* code = AddSpreadsheetActivityCodeField(catalog_, 2, L"actv_code_phase_id", L"Phase");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->field_id, 2'000'002);
  EXPECT_EQ(code->field_code, kActivityCodeFieldCode);
  EXPECT_EQ(code->column_group, ColumnGroup::kActivityCodes);
  EXPECT_EQ(code->title, L"Phase");
  EXPECT_EQ(code->field_name, L"actv_code_phase_id");
}

TEST_F(LoadTimeFieldsTest, AFinancialPeriodAddsTenActivityAndTwoAssignmentFields) {
  const size_t activities = Count(CatalogTable::kActivity);
  const size_t assignments = Count(CatalogTable::kAssignment);
  // The names use the period without its last digit, which is always 0: 12340 becomes "pf_1234".
  ASSERT_TRUE(AddFinancialPeriodFields(catalog_, 12340, L"FY1"));
  ASSERT_EQ(Count(CatalogTable::kActivity), activities + 10);
  ASSERT_EQ(Count(CatalogTable::kAssignment), assignments + 2);

  struct Expected {
    int32_t field_id;
    const wchar_t* name;
    const wchar_t* title;
    ValueType value_type;
  };
  // Listed in the order of appending, not of ids: k = 9, the earned value labor units, stands
  // between 5 and 6. Sorting this list would break the comparison by position below.
  const Expected activity[] = {
      {5'012'340, L"pf_1234_act_work_qty", L"FY1: Actual Labor Units", ValueType::kUnit},
      {5'012'341, L"pf_1234_act_work_cost", L"FY1: Actual Labor Cost", ValueType::kCost},
      {5'012'342, L"pf_1234_act_equip_qty", L"FY1: Actual Nonlabor Units", ValueType::kUnit},
      {5'012'343, L"pf_1234_act_equip_cost", L"FY1: Actual Nonlabor Cost", ValueType::kCost},
      {5'012'344, L"pf_1234_act_mat_cost", L"FY1: Actual Material Cost", ValueType::kCost},
      {5'012'345, L"pf_1234_act_expense_cost", L"FY1: Actual Expense Cost", ValueType::kCost},
      {5'012'349, L"pf_1234_perfm_work_qty", L"FY1: Earned Value Labor Units", ValueType::kUnit},
      {5'012'346, L"pf_1234_bcwp", L"FY1: Earned Value Cost", ValueType::kCost},
      {5'012'347, L"pf_1234_sched_work_qty", L"FY1: Planned Value Labor Units", ValueType::kUnit},
      {5'012'348, L"pf_1234_bcws", L"FY1: Planned Value Cost", ValueType::kCost},
  };
  for (size_t i = 0; i < std::size(activity); ++i) {
    // New rows go to the end, so row i of the period is at the old count plus i.
    const FieldDescriptor& field = catalog_.Fields(CatalogTable::kActivity)[activities + i];
    SCOPED_TRACE(activity[i].name);
    EXPECT_EQ(field.field_id, activity[i].field_id);
    EXPECT_EQ(field.field_code, kFinancialPeriodFieldCode);
    EXPECT_EQ(field.field_name, activity[i].name);
    EXPECT_EQ(field.sheet_column_name, activity[i].name);
    EXPECT_EQ(field.title, activity[i].title);
    EXPECT_EQ(field.value_type, activity[i].value_type);
    EXPECT_EQ(field.summary_kind, SummaryKind::kTotal);
    EXPECT_EQ(field.column_group, ColumnGroup::kFinancialPeriodValue);
    EXPECT_EQ(field.table_kind, FieldTableKind::kActivity);
    EXPECT_TRUE(field.available);
    EXPECT_EQ(catalog_.FindActivityField(activity[i].field_id), &field);
  }
  // The assignment fields use k = 0 and 1 again, so 5'012'340 names a field in both tables, with
  // different meanings. Such an id is unique only within its table.
  const FieldDescriptor* units = catalog_.FindAssignmentField(5'012'340);
  const FieldDescriptor* cost = catalog_.FindAssignmentField(5'012'341);
  ASSERT_NE(units, nullptr);
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(units->field_name, L"pf_1234_act_qty");
  EXPECT_EQ(units->title, L"FY1: Actual Units");
  EXPECT_EQ(cost->field_name, L"pf_1234_act_cost");
  EXPECT_EQ(cost->title, L"FY1: Actual Cost");
  EXPECT_EQ(cost->table_kind, FieldTableKind::kAssignment);
  EXPECT_EQ(cost->value_type, ValueType::kCost);
}

TEST_F(LoadTimeFieldsTest, NeighbouringPeriodsGetDisjointIdsAndBadPeriodsNone) {
  ASSERT_TRUE(AddFinancialPeriodFields(catalog_, 70, L"P7"));
  ASSERT_TRUE(AddFinancialPeriodFields(catalog_, 80, L"P8"));
  std::set<int32_t> ids;
  for (const FieldDescriptor& field : catalog_.Fields(CatalogTable::kActivity)) {
    if (field.field_code == kFinancialPeriodFieldCode) {
      // insert reports false in second when the id is already in the set, so an id shared by the
      // two periods fails here.
      EXPECT_TRUE(ids.insert(field.field_id).second);
    }
  }
  EXPECT_EQ(ids.size(), 20u);
  // The set is sorted, so its two ends are the lowest and highest id. With 20 ids between
  // 5'000'070 and 5'000'089 there is no gap between the periods.
  EXPECT_EQ(*ids.begin(), 5'000'070);
  EXPECT_EQ(*ids.rbegin(), 5'000'089);
  EXPECT_EQ(catalog_.FindActivityField(5'000'079)->title, L"P7: Earned Value Labor Units");
  EXPECT_EQ(catalog_.FindActivityField(5'000'080)->title, L"P8: Actual Labor Units");

  const size_t activities = Count(CatalogTable::kActivity);
  const size_t assignments = Count(CatalogTable::kAssignment);
  // Period 75 would take 5'000'075 to 5'000'084 and so overlap both periods added above.
  EXPECT_FALSE(AddFinancialPeriodFields(catalog_, 75, L"Off the grid"));
  EXPECT_FALSE(AddFinancialPeriodFields(catalog_, 0, L"Zero"));
  EXPECT_FALSE(AddFinancialPeriodFields(catalog_, 2'142'483'640, L"Too big"));
  // The period is refused before the first append, so neither table is left with part of its
  // fields.
  EXPECT_EQ(Count(CatalogTable::kActivity), activities);
  EXPECT_EQ(Count(CatalogTable::kAssignment), assignments);
}

TEST(FinancialPeriodQuantities, CoverEveryActivityQuantityOnceInAppendOrder) {
  // Collects k separately for each table, in the order the quantities are listed.
  std::vector<int32_t> activity_k, assignment_k;
  for (const FinancialPeriodQuantity& quantity : FinancialPeriodQuantities()) {
    (quantity.table == CatalogTable::kActivity ? activity_k : assignment_k).push_back(quantity.k);
  }
  // The same order as the rows expected in the period test above, with 9 before 6. The extra
  // parentheses are needed because the macro would otherwise split its arguments at the commas
  // inside the braces.
  EXPECT_EQ(activity_k, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 9, 6, 7, 8}));
  EXPECT_EQ(assignment_k, (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace primavera
