// The built-in tables as a fresh catalogue holds them: sizes, ids, titles,
// build order and a sample of complete rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalog/field_catalog.h"
#include "support/english_texts.h"
#include "values/translator.h"

namespace primavera {
namespace {

// Pins down the contents of the field catalogue: table sizes, ids, titles, row order, sample rows,
// baseline predicates and group captions. The expected values stand here as literals, so a change
// to the built-in tables has to be repeated in the matching shape, sample row or position. Tests
// read a table as a whole through Fields, or reach one row by id, name or index through the Find
// and At methods. Each test gets its own catalogue from the fixture, while the translator behind
// the titles is shared by the process. The language fixture at the end therefore saves the German
// texts, builds its catalogues inside the test and restores the shared state afterwards.
class BuiltinFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }

  // Keeps the rows in table order and does not sort them, because the callers compare that order.
  static std::vector<int32_t> Ids(const FieldCatalog::Table& table) {
    std::vector<int32_t> ids;
    for (const FieldDescriptor& field : table) ids.push_back(field.field_id);
    return ids;
  }

  // Gives the index of the first row with the id, or table.size() when there is none. An absent id
  // thus compares as later than the last row, so the order checks lean on the id-set test to show
  // that the ids are present.
  static size_t PositionOf(const FieldCatalog::Table& table, int32_t field_id) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].field_id == field_id) return i;
    }
    return table.size();
  }

  FieldCatalog catalog_;
};

// The expected outline of one table. The row count and the id range are held separately because
// they need not agree: the assignment table spans 668 to 747, which is 80 ids, but has 79 rows.
struct TableShape {
  CatalogTable table;
  const char* name;
  size_t rows;
  // Does not identify a table by itself. The relationship, predecessor and successor tables share
  // one kind, and so do assignment and usage.
  FieldTableKind kind;
  int32_t first_id;
  int32_t last_id;
  // How many rows have the available flag set, not how many exist: 239 of the 262 activity rows,
  // and none of the activity code or step rows.
  size_t available;
};

// Ids run from first_id to last_id (the assignment table skips 738), and
// every row of a table carries that table's kind.
constexpr TableShape kShapes[] = {
    {CatalogTable::kActivity, "activity", 262, FieldTableKind::kActivity, 7, 268, 239},
    {CatalogTable::kProject, "project", 164, FieldTableKind::kProject, 269, 432, 97},
    {CatalogTable::kWBS, "WBS", 144, FieldTableKind::kWBS, 433, 576, 80},
    {CatalogTable::kResource, "resource", 31, FieldTableKind::kResource, 577, 607, 27},
    {CatalogTable::kRelationship, "relationship", 4, FieldTableKind::kRelationship, 608, 611, 4},
    {CatalogTable::kPredecessor, "predecessor", 28, FieldTableKind::kRelationship, 612, 639, 25},
    {CatalogTable::kSuccessor, "successor", 28, FieldTableKind::kRelationship, 640, 667, 25},
    {CatalogTable::kAssignment, "assignment", 79, FieldTableKind::kAssignment, 668, 747, 67},
    {CatalogTable::kUsage, "usage", 52, FieldTableKind::kAssignment, 748, 799, 28},
    {CatalogTable::kRole, "role", 11, FieldTableKind::kRole, 800, 810, 11},
    {CatalogTable::kActivityCode, "activity code", 3, FieldTableKind::kActivityCode, 811, 813, 0},
    {CatalogTable::kStep, "step", 5, FieldTableKind::kStep, 814, 818, 0},
    {CatalogTable::kExpense, "expense", 28, FieldTableKind::kExpense, 819, 846, 28},
};

TEST_F(BuiltinFieldsTest, EachTableHoldsItsRowsWithItsIdsAndKind) {
  size_t total = 0;
  for (const TableShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const FieldCatalog::Table& table = catalog_.Fields(shape.table);
    EXPECT_EQ(table.size(), shape.rows);
    total += table.size();

    // A set drops repeated ids, so comparing it with the range would not reveal a duplicate. The
    // row count checked above does: seven extra copies or one would leave the set equal but make
    // the table longer than expected.
    std::set<int32_t> ids;
    size_t available = 0;
    for (const FieldDescriptor& field : table) {
      ids.insert(field.field_id);
      EXPECT_EQ(field.field_code, field.field_id);
      EXPECT_EQ(field.table_kind, shape.kind) << field.field_id;
      if (field.available) ++available;
    }
    std::set<int32_t> expected;
    for (int32_t id = shape.first_id; id <= shape.last_id; ++id) {
      // 738 lies only in the assignment range, so skipping it here changes nothing for the other
      // tables.
      if (id != 738) expected.insert(id);
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(available, shape.available);
  }
  // The ranges follow each other without a break from 7 to 846. That is 840 ids, less the skipped
  // 738, which gives 839 rows.
  EXPECT_EQ(total, 839u);
}

TEST_F(BuiltinFieldsTest, EveryTitleIsTheEnglishTextOfItsTextId) {
  // Casting the counter to the enum relies on the tables being numbered from 0 without gaps.
  for (int t = 0; t < kCatalogTableCount; ++t) {
    for (const FieldDescriptor& field : catalog_.Fields(static_cast<CatalogTable>(t))) {
      // Checked apart from the title so that a row without a text id is reported as such, and not
      // only as a title mismatch.
      EXPECT_NE(field.text_id, 0) << field.field_id;
      EXPECT_FALSE(field.title.empty()) << field.field_id;
      EXPECT_EQ(field.GetTitle(), GetText(field.text_id)) << field.field_id;
    }
  }
}

TEST_F(BuiltinFieldsTest, TitlesAndNamesAreUniqueWhereLookupsRelyOnIt) {
  // Title lookups return the first match; in these tables there is only one.
  for (const CatalogTable table : {CatalogTable::kActivity, CatalogTable::kProject, CatalogTable::kWBS}) {
    // Declared inside the loop, so names must be unique within one table only. The title "Group
    // Name", for example, belongs both to activity field 205 and to WBS field 575.
    std::set<std::wstring> titles, names;
    for (const FieldDescriptor& field : catalog_.Fields(table)) {
      // The second member of the insert result is false when the title was already in the set,
      // which makes a duplicate fail on its own field id.
      EXPECT_TRUE(titles.insert(field.title).second) << field.field_id;
      EXPECT_TRUE(names.insert(field.field_name).second) << field.field_id;
    }
  }
}

TEST_F(BuiltinFieldsTest, JoinedNamesKeepTheEscapedBarAndNoNameHasABareOne) {
  size_t joined_activity = 0, joined_project = 0;
  for (int t = 0; t < kCatalogTableCount; ++t) {
    for (const FieldDescriptor& field : catalog_.Fields(static_cast<CatalogTable>(t))) {
      EXPECT_EQ(field.field_name.find(L'|'), std::wstring::npos) << field.field_id;
      // In the source the backslash is doubled, so the search is for three characters: a
      // backslash, 7 and C. 7C is the hexadecimal code of the bar.
      const bool joined = field.field_name.find(L"\\7C") != std::wstring::npos;
      // Joined names occur in other tables too, such as predecessor field 630 below, but only the
      // activity and project ones are counted.
      if (joined && t == static_cast<int>(CatalogTable::kActivity)) ++joined_activity;
      if (joined && t == static_cast<int>(CatalogTable::kProject)) ++joined_project;
    }
  }
  EXPECT_EQ(joined_activity, 57u);
  EXPECT_EQ(joined_project, 32u);
  EXPECT_EQ(catalog_.FindActivityField(38)->field_name, L"taskbase\\7Cact_cost");
  EXPECT_EQ(catalog_.FindProjectField(384)->field_name, L"project\\7Cproj_short_name");
  EXPECT_EQ(catalog_.FindPredecessorField(630)->field_name, L"predtask.projwbs\\7Cwbs_full_name");
}

TEST_F(BuiltinFieldsTest, TablesAreInBuildOrderNotIdOrder) {
  const FieldCatalog::Table& activity = catalog_.Fields(CatalogTable::kActivity);
  EXPECT_EQ(activity.front().field_id, 7);
  EXPECT_EQ(activity.front().title, L"Activity Step Count");
  EXPECT_EQ(activity.back().field_id, 268);
  EXPECT_EQ(activity.back().title, L"Has Lag");
  // In each of these five pairs the higher id comes first, so sorting the table by id would break
  // them.
  EXPECT_LT(PositionOf(activity, 65), PositionOf(activity, 64));
  EXPECT_LT(PositionOf(activity, 33), PositionOf(activity, 24));
  EXPECT_LT(PositionOf(activity, 219), PositionOf(activity, 157));
  EXPECT_LT(PositionOf(activity, 242), PositionOf(activity, 157));
  EXPECT_LT(PositionOf(activity, 113), PositionOf(activity, 112));
  // Next to last: the table has 262 rows, and index 261 is field 268.
  EXPECT_EQ(PositionOf(activity, 205), 260u);
  // 204 has no picker group but stands among the dates.
  EXPECT_EQ(PositionOf(activity, 204), PositionOf(activity, 86) + 1);

  EXPECT_EQ(catalog_.ProjectFieldAt(0)->field_id, 269);
  // In id order index 34 would hold 269 + 34 = 303. Fields 303 and 304 are swapped, and both
  // positions are checked to show it.
  EXPECT_EQ(catalog_.ProjectFieldAt(34)->field_id, 304);
  EXPECT_EQ(catalog_.ProjectFieldAt(35)->field_id, 303);
  EXPECT_EQ(catalog_.ProjectFieldAt(163)->field_id, 432);

  EXPECT_EQ(catalog_.WBSFieldAt(0)->field_id, 434);
  // The lowest WBS id stands at index 102, well away from the front, where 434 is.
  EXPECT_EQ(catalog_.WBSFieldAt(102)->field_id, 433);
  EXPECT_EQ(catalog_.WBSFieldAt(103)->field_id, 574);
  EXPECT_EQ(catalog_.WBSFieldAt(112)->field_id, 436);
  EXPECT_EQ(catalog_.WBSFieldAt(143)->field_id, 576);

  const std::vector<int32_t> roles = Ids(catalog_.Fields(CatalogTable::kRole));
  EXPECT_EQ(std::vector<int32_t>(roles.end() - 2, roles.end()), (std::vector<int32_t>{810, 809}));

  const FieldCatalog::Table& assignment = catalog_.Fields(CatalogTable::kAssignment);
  EXPECT_EQ(assignment.front().field_id, 676);
  EXPECT_EQ(PositionOf(assignment, 668), 28u);
  // Adding one to the first position asks for direct neighbours, with 671 right before 670, which
  // is stricter than a less-than check.
  EXPECT_EQ(PositionOf(assignment, 671) + 1, PositionOf(assignment, 670));
  EXPECT_EQ(assignment.back().field_id, 747);

  // The usage table is in id order; its per-period block ends at 773.
  const std::vector<int32_t> usage = Ids(catalog_.Fields(CatalogTable::kUsage));
  EXPECT_TRUE(std::is_sorted(usage.begin(), usage.end()));
  // Index 25 is id 748 + 25 = 773, the last per-period row, and index 26 is id 774, the first
  // cumulative one. The prefix changes from U: to C: at that point.
  EXPECT_EQ(catalog_.Fields(CatalogTable::kUsage)[25].field_name, L"U:unstaffed_remain_qty");
  EXPECT_EQ(catalog_.Fields(CatalogTable::kUsage)[26].field_name, L"C:act_cost");
}

// One row's expected content together with the kind used to look it up. The name and sheet column
// are separate because they can differ: field 153 is wbs_id in one and _wbs_id in the other, and
// some rows have no sheet column.
struct SampleRow {
  int32_t field_id;
  // The kind passed to the lookup, which may differ from the kind stored in the row. Usage fields
  // 759 and 789 are asked for as kResourceUsage, though the rows of that table carry kAssignment.
  FieldTableKind ask;
  std::wstring_view field_name;
  std::wstring_view title;
  ValueType value_type;
  SummaryKind summary_kind;
  ColumnGroup column_group;
  std::wstring_view sheet_column_name;
  bool available;
};

// A few rows of every table, chosen where like fields differ.
const SampleRow kSampleRows[] = {
    {204, FieldTableKind::kActivity, L"act_progress_date", L"Actual Progress Date", ValueType::kDate,
     SummaryKind::kLatest, ColumnGroup::kNone, L"", true},
    {153, FieldTableKind::kActivity, L"wbs_id", L"WBS", ValueType::kString, SummaryKind::kNone, ColumnGroup::kGeneral,
     L"_wbs_id", true},
    {34, FieldTableKind::kActivity, L"taskbase\\7Cact_expense_cost", L"BL1 Actual Expense Cost", ValueType::kCost,
     SummaryKind::kTotal, ColumnGroup::kCosts, L"primary_base_act_expense_cost", true},
    {214, FieldTableKind::kActivity, L"base_drtn_hr_cnt", L"BL Project Duration", ValueType::kDuration,
     SummaryKind::kDuration, ColumnGroup::kDurations, L"base_drtn_hr_cnt", true},
    {189, FieldTableKind::kActivity, L"effort_complete_pct", L"Units % Complete", ValueType::kPercent,
     SummaryKind::kUnitsPercent, ColumnGroup::kPercentCompletes, L"effort_complete_pct", true},
    {205, FieldTableKind::kActivity, L"[caption]", L"Group Name", ValueType::kString, SummaryKind::kNone,
     ColumnGroup::kNone, L"", false},
    {270, FieldTableKind::kProject, L"project\\7Cbaseline_data_date", L"Baseline Data Date", ValueType::kString,
     SummaryKind::kNone, ColumnGroup::kBaseline, L"", true},
    {395, FieldTableKind::kProject, L"phase_id", L"WBS Categories", ValueType::kString, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"", false},
    {438, FieldTableKind::kWBS, L"indep_remain_work_qty", L"Independent ETC Labor Units", ValueType::kDouble,
     SummaryKind::kNone, ColumnGroup::kBudget, L"", true},
    {575, FieldTableKind::kWBS, L"[caption]", L"Group Name", ValueType::kString, SummaryKind::kNone, ColumnGroup::kNone,
     L"", false},
    {585, FieldTableKind::kResource, L"employee_code", L"Employee ID", ValueType::kString, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"", true},
    {591, FieldTableKind::kResource, L"cost_per_qty", L"Price / Unit", ValueType::kUnit, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"cost_per_qty", true},
    {611, FieldTableKind::kRelationship, L"lag_hr_cnt", L"Lag", ValueType::kDuration, SummaryKind::kNone,
     ColumnGroup::kDurations, L"lag_hr_cnt", true},
    {639, FieldTableKind::kRelationship, L"predtask\\7Cdrtn_complete_pct", L"Duration % Complete", ValueType::kPercent,
     SummaryKind::kNone, ColumnGroup::kPercentCompletes, L"", false},
    {657, FieldTableKind::kRelationship, L"pred_type", L"Relationship Type", ValueType::kRelationshipType,
     SummaryKind::kNone, ColumnGroup::kGeneral, L"", true},
    {669, FieldTableKind::kAssignment, L"", L"Activity Status", ValueType::kString, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"TASK__status_code", false},
    {737, FieldTableKind::kAssignment, L"effort_complete_pct", L"Units % Complete", ValueType::kPercent,
     SummaryKind::kAssignmentUnitsPercent, ColumnGroup::kPercentCompletes, L"effort_complete_pct", true},
    {759, FieldTableKind::kResourceUsage, L"U:fin_period_act_cost", L"Period Actual Cost", ValueType::kCost,
     SummaryKind::kNone, ColumnGroup::kTimeIntervalFinancialPeriodValue, L"U:fin_period_act_cost", false},
    {789, FieldTableKind::kResourceUsage, L"C:act_qty", L"Cum Actual Units", ValueType::kUnit, SummaryKind::kTotal,
     ColumnGroup::kCumulativeUnits, L"C:act_qty", true},
    {810, FieldTableKind::kRole, L"max_qty_per_hr", L"Role Max Units/Time", ValueType::kUnit, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"max_qty_per_hr", true},
    {813, FieldTableKind::kActivityCode, L"actv_code_desc", L"Description", ValueType::kString, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"", false},
    {818, FieldTableKind::kStep, L"step_completed", L"Completed", ValueType::kBool, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"", false},
    {826, FieldTableKind::kExpense, L"status_code", L"Activity Status", ValueType::kString, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"", true},
    {823, FieldTableKind::kExpense, L"cost_load_type", L"Accrual Type", ValueType::kAccrualType, SummaryKind::kNone,
     ColumnGroup::kGeneral, L"", true},
};

TEST_F(BuiltinFieldsTest, SampleRowsHoldTheirWholeContent) {
  for (const SampleRow& row : kSampleRows) {
    SCOPED_TRACE(row.field_id);
    const FieldDescriptor* field = catalog_.FindFieldInTable(row.field_id, row.ask);
    // The pointer is read right below, so a missing field has to end the test here. The sample
    // rows after it are then not checked.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->field_name, row.field_name);
    EXPECT_EQ(field->title, row.title);
    EXPECT_EQ(field->value_type, row.value_type);
    EXPECT_EQ(field->summary_kind, row.summary_kind);
    EXPECT_EQ(field->column_group, row.column_group);
    EXPECT_EQ(field->sheet_column_name, row.sheet_column_name);
    EXPECT_EQ(field->available, row.available);
  }
}

// The table's 52 rows are two blocks of 26 in the same order, so row i pairs with row i + 26: id
// 748 with 774, and 773 with 799.
TEST_F(BuiltinFieldsTest, CumulativeUsageFieldsMirrorThePerPeriodOnes) {
  const FieldCatalog::Table& usage = catalog_.Fields(CatalogTable::kUsage);
  for (size_t i = 0; i < 26; ++i) {
    const FieldDescriptor& period = usage[i];
    const FieldDescriptor& cumulative = usage[i + 26];
    SCOPED_TRACE(period.field_name);
    EXPECT_EQ(cumulative.field_id, period.field_id + 26);
    // Cutting two characters removes the U: or C: prefix, and what remains must be the same in
    // both blocks.
    EXPECT_EQ(cumulative.field_name.substr(2), period.field_name.substr(2));
    EXPECT_EQ(cumulative.value_type, period.value_type);
    EXPECT_EQ(cumulative.available, period.available);
    // Ties the test to the numbering of the enum: a cumulative group must stand exactly three
    // before its per-period counterpart. Inserting or moving a group between them breaks this.
    EXPECT_EQ(static_cast<int>(cumulative.column_group), static_cast<int>(period.column_group) - 3);
    // Compared with a fixed value and not with the per-period row, because the two can differ:
    // period field 759 has kNone.
    EXPECT_EQ(cumulative.summary_kind, SummaryKind::kTotal);
    EXPECT_EQ(period.sheet_column_name, period.field_name);
  }
}

TEST_F(BuiltinFieldsTest, SuccessorTableMirrorsThePredecessorTable) {
  const FieldCatalog::Table& predecessors = catalog_.Fields(CatalogTable::kPredecessor);
  const FieldCatalog::Table& successors = catalog_.Fields(CatalogTable::kSuccessor);
  // Stops the test when the sizes differ, since the loop uses one index for both tables.
  ASSERT_EQ(predecessors.size(), successors.size());
  for (size_t i = 0; i < predecessors.size(); ++i) {
    SCOPED_TRACE(predecessors[i].field_name);
    // Both tables have 28 rows, so the matching id is 28 higher: 612 pairs with 640.
    EXPECT_EQ(successors[i].field_id, predecessors[i].field_id + 28);
    EXPECT_EQ(successors[i].text_id, predecessors[i].text_id);
    EXPECT_EQ(successors[i].value_type, predecessors[i].value_type);
    EXPECT_EQ(successors[i].column_group, predecessors[i].column_group);
    EXPECT_EQ(successors[i].available, predecessors[i].available);
  }
  // Field names are left out of the loop because the two sides may join through different tables,
  // as row 16 shows.
  EXPECT_EQ(successors[16].field_name, L"project\\7Cproj_short_name");
  EXPECT_EQ(predecessors[16].field_name, L"predproject\\7Cproj_short_name");
}

// Many of the ids sit on either side of a boundary, so a range that is off by one shows up:
// activity 33 holds and 34 does not, project 337 holds and 338 does not, WBS 475 holds and 476
// does not.
TEST_F(BuiltinFieldsTest, BaselinePredicatesFollowTheFieldCode) {
  // Activity: the project-baseline fields hold, the BL1 ones do not.
  for (const int32_t id : {24, 33, 54, 58, 94, 96, 200, 201, 206, 228}) {
    EXPECT_TRUE(catalog_.FindActivityField(id)->IsBaselineField()) << id;
  }
  for (const int32_t id : {23, 34, 59, 97, 202, 204, 205, 229, 237}) {
    EXPECT_FALSE(catalog_.FindActivityField(id)->IsBaselineField()) << id;
  }
  for (const int32_t id : {269, 270, 298, 302, 337, 399, 401, 431, 432}) {
    EXPECT_TRUE(catalog_.FindProjectField(id)->IsBaselineField()) << id;
  }
  EXPECT_FALSE(catalog_.FindProjectField(338)->IsBaselineField());
  // WBS: BL1 to BL3 dates (482 to 487) depend on a baseline but not on the
  // project baseline.
  for (const int32_t id : {461, 475, 480, 481, 498, 502, 544, 568, 573}) {
    const FieldDescriptor* field = catalog_.FindWBSField(id);
    EXPECT_TRUE(field->IsBaselineField()) << id;
    EXPECT_TRUE(field->IsWBSBaselineField()) << id;
  }
  for (const int32_t id : {482, 487}) {
    EXPECT_FALSE(catalog_.FindWBSField(id)->IsBaselineField()) << id;
    EXPECT_TRUE(catalog_.FindWBSField(id)->IsWBSBaselineField()) << id;
  }
  for (const int32_t id : {460, 476, 488, 499, 574})
    EXPECT_FALSE(catalog_.FindWBSField(id)->IsWBSBaselineField()) << id;
  // Activity field 24 passed the general predicate above, yet the WBS predicate must refuse it.
  EXPECT_FALSE(catalog_.FindActivityField(24)->IsWBSBaselineField());
}

TEST_F(BuiltinFieldsTest, ColumnGroupCaptionsComeFromTheTranslator) {
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kNone), L"");
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kActivityCodes), L"Activity Codes");
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kActivityCodesEps), L"Activity Codes - EPS");
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kGeneral), L"General");
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kBaseline), L"Baseline");
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kCumulativeUnits), L"Cumulative - Units");
  EXPECT_EQ(ColumnGroupCaption(ColumnGroup::kTimeIntervalCosts), L"Time Interval - Costs");
  // Values just outside the captioned groups, 30 above and -1 below, must give an empty caption.
  EXPECT_EQ(ColumnGroupCaption(static_cast<ColumnGroup>(30)), L"");
  EXPECT_EQ(ColumnGroupCaption(static_cast<ColumnGroup>(-1)), L"");
  // Groups 1 to 29 each need a caption. Adding a group 30 means raising this bound and moving the
  // out-of-range check above.
  for (int group = 1; group <= 29; ++group) {
    EXPECT_FALSE(ColumnGroupCaption(static_cast<ColumnGroup>(group)).empty()) << group;
  }
}

// Titles follow the language current when the catalogue is built, and a text
// id the language lacks gives an empty title without losing the field.
class CatalogLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    // A reference into the shared translator, so the edit below changes the German table itself.
    // The copy in saved_ must be taken before that edit.
    Translator::TextTable& german = *Translator::GetInstance().TableOfLanguage(Translator::kGerman);
    saved_ = german;
    german[51335] = L"Ende";
  }
  void TearDown() override {
    *Translator::GetInstance().TableOfLanguage(Translator::kGerman) = saved_;
    // The language is shared as well, so it is set back here even though the test already does so
    // itself.
    Translator::GetInstance().language = Translator::kEnglish;
  }
  Translator::TextTable saved_;
};

TEST_F(CatalogLanguageTest, TitlesAreTranslatedOnceWhenBuilt) {
  Translator::GetInstance().language = Translator::kGerman;
  FieldCatalog german;
  // Switched back before the checks on purpose: "Ende" can now only come from a title stored while
  // the catalogue was built, not from a lookup made on reading.
  Translator::GetInstance().language = Translator::kEnglish;

  EXPECT_EQ(german.FindActivityField(73)->title, L"Ende");
  const FieldDescriptor* start = german.FindActivityField(85);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->title, L"");
  // Lookup by field name does not depend on the title, so the field with the empty title is still
  // found, and it is the same object as the one found by id.
  EXPECT_EQ(german.FindActivityFieldByName(L"start_date"), start);
  // Switching the language later does not touch a built catalogue.
  FieldCatalog english;
  EXPECT_EQ(english.FindActivityField(73)->title, L"Finish");
  EXPECT_EQ(german.FindActivityField(73)->title, L"Ende");
}

}  // namespace
}  // namespace primavera
