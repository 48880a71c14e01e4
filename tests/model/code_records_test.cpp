// Code, user-defined field and financial-period records: their defaults, the
// typed members of user-defined values, the period values by quantity and the
// document's finders over them.

#include <gtest/gtest.h>

#include <limits>

#include "model/document.h"
#include "model/records.h"
#include "support/test_document.h"

namespace primavera::model {
namespace {

using testing::TestDocument;

// Works for any value type that carries both flags. Requiring the two together matters because
// they are separate: a field that is null but not blank, or blank but not null, fails the check.
template <typename Value>
bool NullAndBlank(const Value& v) {
  return v.is_null && v.is_blank;
}

// The records are default-constructed and never assigned, so these are the values a reader of the
// model sees when a column is absent from the input.
TEST(CodeRecords, DefaultsBeforeAnyCellIsRead) {
  const ActivityCodeTypeRecord type;
  EXPECT_TRUE(type.actv_code_type_id.is_null);
  EXPECT_TRUE(NullAndBlank(type.actv_short_len) && NullAndBlank(type.seq_num));
  EXPECT_TRUE(type.actv_code_type_scope.is_null);
  // The code holds a defined number even while the field is null, so the code alone does not tell
  // whether a value was read; is_null has to be checked first.
  EXPECT_EQ(type.actv_code_type_scope.code, 0);
  // Negating the "or" demands that both parts are false: the flag starts out as a real "no", not
  // as a missing value.
  EXPECT_FALSE(type.super_flag.is_null || type.super_flag.value);
  EXPECT_TRUE(type.column_key.text.empty());

  const ActivityCodeRecord code;
  EXPECT_EQ(code.color, 0xFF000000u);
  EXPECT_TRUE(code.parent_actv_code_id.is_null);
  EXPECT_EQ(code.parent, nullptr);

  const ProjectCodeTypeRecord project_type;
  // These weights start as present values, unlike the weight of a single project code below, which
  // starts null and blank.
  EXPECT_FALSE(project_type.proj_catg_type_wt.is_null || project_type.proj_catg_type_wt.is_blank);
  EXPECT_FALSE(project_type.max_proj_catg_wt.is_null);
  EXPECT_TRUE(NullAndBlank(ProjectCodeRecord().proj_catg_wt));

  const UDFTypeRecord udf_type;
  EXPECT_TRUE(udf_type.logical_data_type.is_null);
  // Null and yet code 2: a type whose column was missing still carries a usable data type number.
  EXPECT_EQ(udf_type.logical_data_type.code, 2);
  const UDFValueRecord udf_value;
  EXPECT_TRUE(NullAndBlank(udf_value.udf_date));
  EXPECT_TRUE(NullAndBlank(udf_value.udf_number));
  EXPECT_TRUE(NullAndBlank(udf_value.cost) && NullAndBlank(udf_value.integer) && NullAndBlank(udf_value.number));
  // Unlike the other typed members, the indicator is never null by default; code 0 stands for no
  // known colour, the same result an unrecognised colour text gives.
  EXPECT_FALSE(udf_value.indicator.is_null);
  EXPECT_EQ(udf_value.indicator.code, 0);

  const ActivityPeriodActualRecord actual;
  EXPECT_TRUE(NullAndBlank(actual.act_work_qty) && NullAndBlank(actual.perfm_work_qty));
  EXPECT_TRUE(NullAndBlank(actual.act_work_cost) && NullAndBlank(actual.bcws));
  EXPECT_TRUE(NullAndBlank(AssignmentPeriodActualRecord().act_cost));
  EXPECT_TRUE(NullAndBlank(FinancialPeriodRecord().start_date));
}

// A file may hold hundreds of thousands of code assignments, user-defined
// values and period actuals: each record stays within a few cache lines.
TEST(RecordSizes, CodeUdfAndPeriodRecordsStayCompact) {
  // The budgets are multiples of 64 bytes: 128, 192 and 320 are two, three and five lines of that
  // size. sizeof covers only the record itself, not text or other memory it holds on the heap.
  const struct {
    const char* name;
    size_t size, budget;
  } records[] = {
      {"ActivityCodeTypeRecord", sizeof(ActivityCodeTypeRecord), 192},
      {"ActivityCodeRecord", sizeof(ActivityCodeRecord), 192},
      {"ActivityCodeAssignmentRecord", sizeof(ActivityCodeAssignmentRecord), 128},
      {"ProjectCodeTypeRecord", sizeof(ProjectCodeTypeRecord), 192},
      {"ProjectCodeRecord", sizeof(ProjectCodeRecord), 192},
      {"ProjectCodeAssignmentRecord", sizeof(ProjectCodeAssignmentRecord), 128},
      {"ResourceCodeTypeRecord", sizeof(ResourceCodeTypeRecord), 192},
      {"ResourceCodeRecord", sizeof(ResourceCodeRecord), 192},
      {"ResourceCodeAssignmentRecord", sizeof(ResourceCodeAssignmentRecord), 128},
      {"UDFTypeRecord", sizeof(UDFTypeRecord), 192},
      {"UDFValueRecord", sizeof(UDFValueRecord), 192},
      {"FinancialPeriodRecord", sizeof(FinancialPeriodRecord), 128},
      {"ActivityPeriodActualRecord", sizeof(ActivityPeriodActualRecord), 320},
      {"AssignmentPeriodActualRecord", sizeof(AssignmentPeriodActualRecord), 192},
  };
  // A size equal to its budget passes. EXPECT lets the loop go on, so one run names each record
  // that has grown too large.
  for (const auto& r : records) EXPECT_LE(r.size, r.budget) << r.name;
}

// The flags are set after the assignment because assigning a new s_double replaces the whole
// member, flags included.
UDFValueRecord ValueOfNumber(double number, bool empty = false) {
  UDFValueRecord value;
  value.udf_number = s_double(number);
  if (empty) value.udf_number.is_null = value.udf_number.is_blank = true;
  return value;
}

TEST(UDFValues, TypedMembersFollowTheDataType) {
  UDFTypeRecord type;
  struct Case {
    int32_t data_type;
    double number;
    bool empty;
    double shown;
    bool shown_null;
  };
  // An empty money value shows as a present 0, while an empty number stays null. Integers are cut
  // toward zero, so -2.7 gives -2 and not -3, and 1e300 is held at the largest int32_t instead of
  // overflowing.
  const Case cases[] = {
      {UDFTypeRecord::kMoney, 12.5, false, 12.5, false}, {UDFTypeRecord::kMoney, 0, true, 0, false},
      {UDFTypeRecord::kNumber, 1.25, false, 1.25, false}, {UDFTypeRecord::kNumber, 0, true, 0, true},
      {UDFTypeRecord::kInteger, 2.7, false, 2, false},    {UDFTypeRecord::kInteger, -2.7, false, -2, false},
      {UDFTypeRecord::kInteger, 1e300, false, std::numeric_limits<int32_t>::max(), false},
  };
  for (const Case& c : cases) {
    type.logical_data_type.code = c.data_type;
    UDFValueRecord value = ValueOfNumber(c.number, c.empty);
    // SetType comes after the data type and the number are in place, since the typed members are
    // worked out from both.
    value.SetType(&type);
    const s_val* shown = value.GetShownValue(true);
    // ASSERT rather than EXPECT, because the pointer is dereferenced right after.
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(c.data_type == UDFTypeRecord::kInteger ? shown->as_int() : shown->as_double(), c.shown)
        << c.data_type << " " << c.number;
    EXPECT_EQ(shown->is_null, c.shown_null) << c.data_type << " " << c.number;
  }

  // Dates and texts show their columns; an unknown data type shows nothing.
  UDFValueRecord value;
  type.logical_data_type.code = UDFTypeRecord::kEndDate;
  value.SetType(&type);
  EXPECT_EQ(value.GetShownValue(false), &value.udf_date);
  // The code changes without another SetType call, and the answer still changes: the value
  // consults its type on each request, so the type record must outlive it.
  type.logical_data_type.code = 7;
  EXPECT_EQ(value.GetShownValue(true), nullptr);
  // An indicator of an unknown colour keeps code 0.
  type.logical_data_type.code = UDFTypeRecord::kIndicator;
  // The text has to be set before SetType, which looks the colour up in it.
  value.udf_text = s_string(std::wstring(L"Purple"));
  value.SetType(&type);
  EXPECT_EQ(value.indicator.code, 0);
}

TEST(PeriodActuals, EachQuantityHasItsDigit) {
  ActivityPeriodActualRecord actual;
  // The position in this array is the digit. Addresses are compared because all ten fields hold
  // equal defaults, so comparing values could not reveal two swapped quantities.
  const s_val* by_k[] = {&actual.act_work_qty,  &actual.act_work_cost,    &actual.act_equip_qty,
                         &actual.act_equip_cost, &actual.act_mat_cost,    &actual.act_expense_cost,
                         &actual.bcwp,           &actual.sched_work_qty, &actual.bcws,
                         &actual.perfm_work_qty};
  for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(actual.GetPeriodValue(k), by_k[k]) << k;
  EXPECT_EQ(actual.GetPeriodValue(10), nullptr);
  // The digit is signed, so the range needs a check at both ends.
  EXPECT_EQ(actual.GetPeriodValue(-1), nullptr);
  AssignmentPeriodActualRecord booked;
  EXPECT_EQ(booked.GetPeriodValue(0), &booked.act_qty);
  EXPECT_EQ(booked.GetPeriodValue(1), &booked.act_cost);
  EXPECT_EQ(booked.GetPeriodValue(2), nullptr);
}

TEST(CodeFinders, FirstLoadedWinsAndPairsMustBothMatch) {
  TestDocument doc;
  // Ids repeat on purpose: entries 0 and 1 share id 5, and the finder must return entry 0.
  for (uint32_t id : {5u, 5u, 6u}) doc.CreateUDFType()->udf_type_id = s_unsigned_long(id);
  for (uint32_t id : {70u, 70u}) doc.CreateFinancialPeriod()->fin_dates_id = s_unsigned_long(id);
  for (auto [proj, type] : {std::pair{7u, 3u}, std::pair{7u, 3u}, std::pair{7u, 4u}}) {
    ProjectCodeAssignmentRecord* a = doc.CreateProjectCodeAssignment();
    a->proj_id = s_unsigned_long(proj);
    a->proj_catg_type_id = s_unsigned_long(type);
  }
  ActivityRecord* activity = doc.CreateActivity();
  activity->task_id = s_unsigned_long(100);
  activity->proj_id = s_unsigned_long(7);
  // The actual of project 8 is created first, so taking the first match on activity and period
  // would give entry 0; only the comparison with the activity's project 7 leads to entry 1.
  for (uint32_t proj : {8u, 7u}) {
    ActivityPeriodActualRecord* actual = doc.CreateActivityPeriodActual();
    actual->task_id = s_unsigned_long(100);
    actual->fin_dates_id = s_unsigned_long(70);
    actual->proj_id = s_unsigned_long(proj);
  }
  // The maps are built once the records have their ids.
  doc.BuildIdMaps();
  doc.BuildCodeIdMaps();

  EXPECT_EQ(doc.FindUDFTypeById(5), doc.udftype_list[0].get());
  EXPECT_EQ(doc.FindUDFTypeById(9), nullptr);
  EXPECT_EQ(doc.FindFinancialPeriodById(70), doc.findates_list[0].get());
  EXPECT_EQ(doc.FindFinancialPeriodById(7), nullptr);  // the file's id is not the stored one
  EXPECT_EQ(doc.FindProjectCodeAssignment(7, 3), doc.projpcat_list[0].get());
  EXPECT_EQ(doc.FindProjectCodeAssignment(7, 4), doc.projpcat_list[2].get());
  // The pair is ordered: project 7 with type 3 exists, project 3 with type 7 does not.
  EXPECT_EQ(doc.FindProjectCodeAssignment(3, 7), nullptr);

  // Unlinked actuals are never found; linked, the one of the activity's project is.
  EXPECT_EQ(doc.FindActivityPeriodActual(100, 70), nullptr);
  // The links are set after the maps were built and no rebuild follows, so the finder has to read
  // the link at lookup time.
  for (const auto& actual : doc.taskfin_list) actual->activity = activity;
  EXPECT_EQ(doc.FindActivityPeriodActual(100, 70), doc.taskfin_list[1].get());
  EXPECT_EQ(doc.FindActivityPeriodActual(100, 80), nullptr);
}

}  // namespace
}  // namespace primavera::model
