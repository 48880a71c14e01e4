// Filter evaluation on rows: combining, the branches by value kind, the
// hierarchy tests, and what unknown or damaged criteria do.

#include <gtest/gtest.h>

#include "catalog/field_descriptor.h"
#include "model/records.h"
#include "support/allocation_counter.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"
#include "viewmodel/filters.h"
#include "viewmodel/row.h"

namespace primavera::view {
namespace {

using testing::At;

// These codes pick the record member a criterion reads: 131 task_code, 85 start_date, 91
// remain_drtn_hr_cnt, 23 total_cost and 190 act_work_qty. The fixture fills the first four, and
// the unit test sets the last itself.
constexpr int32_t kTaskCode = 131, kStart = 85, kRemainingDuration = 91, kTotalCost = 23, kActualUnits = 190;

// Leaving out the value gives an entry with no argument at all, which is a different case from an
// argument that holds a null value. The entry is returned as a group, so it can be matched alone
// or added as a child.
std::unique_ptr<FilterGroup> Criterion(int32_t key, int32_t test, std::unique_ptr<FilterValue> value = nullptr) {
  auto entry = FilterEntry::WithKey(key, test);
  if (value) entry->AddValue(std::move(value));
  return entry;
}

std::unique_ptr<FilterValue> Range(const s_val& low, const s_val& high) { return FilterValue::CreateRange(low, high); }
// A value made this way has no upper bound, and the range tests treat that differently from a
// range with two values.
std::unique_ptr<FilterValue> One(const s_val& value) { return FilterValue::Create(value); }

class FilterTest : public ::testing::Test {
 protected:
  FilterTest() {
    testing::UseEnglishTexts();
    calendar_ = document_.CreateCalendar();
    // Eight hours a day is the factor that turns a filter argument in days into hours, so 2 days
    // mean 16 hours in the duration tests.
    calendar_->day_hr_cnt = s_double(8);
    activity_ = document_.CreateActivity();
    activity_->document = &document_;
    activity_->calendar = calendar_;
    activity_->task_code = s_string(L"A1000");
    activity_->start_date = s_date(At(2024, 5, 6));
    // One hour more than two 8-hour days, so "greater than 2 days" passes by the smallest whole
    // hour.
    activity_->remain_drtn_hr_cnt = s_dur(17.0);
    activity_->total_cost = s_cost(250.0);
    // The row refers to the activity rather than to a snapshot of it: tests that change activity_
    // later see the change through this same row.
    row_holder_ = std::make_unique<ActivityRow>(activity_);
  }

  bool Matches(const FilterGroup& criterion) { return criterion.Matches(row()); }
  // Takes ownership, so a criterion built inside the call is freed once it has been matched. The
  // overload above serves trees that a test goes on using.
  bool Matches(std::unique_ptr<FilterGroup> criterion) { return criterion->Matches(row()); }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
  model::CalendarRecord* calendar_;
  model::ActivityRecord* activity_;
  // Declared after document_, so the row is destroyed before the document whose activity it refers
  // to.
  std::unique_ptr<ActivityRow> row_holder_;
  ActivityRow& row() { return *row_holder_; }
};

TEST_F(FilterTest, EmptySelectionsAndGroupsAnswerByTheirMode) {
  // With nothing to check, "all" has no failing member and passes, while "any" has no passing
  // member and fails. Groups and selections follow the same rule.
  EXPECT_TRUE(FilterSelection(kCombineAll).Matches(row()));
  EXPECT_FALSE(FilterSelection(kCombineAny).Matches(row()));
  EXPECT_TRUE(Matches(FilterGroup(kCombineAll)));
  EXPECT_FALSE(Matches(FilterGroup(kCombineAny)));

  // A definition without a root never matches.
  FilterDefinition rootless(L"empty");
  FilterDefinition passing(L"all");
  passing.SetRoot(FilterGroup::Create(kCombineAll));
  FilterSelection all(kCombineAll), any(kCombineAny);
  for (FilterSelection* selection : {&all, &any}) {
    // The selections receive plain pointers, so the definitions are declared before them and are
    // destroyed after them.
    selection->AddFilter(&rootless);
    selection->AddFilter(&passing);
  }
  // The rootless definition fails and the other passes, which is enough to sink "all" and to
  // satisfy "any". Removing the failing one by its pointer lets "all" pass.
  EXPECT_FALSE(all.Matches(row()));
  EXPECT_TRUE(any.Matches(row()));
  all.RemoveFilter(&rootless);
  EXPECT_TRUE(all.Matches(row()));
}

TEST_F(FilterTest, AnEntryWithoutArgumentPassesGeneralValuesButNotDurations) {
  // Runs through each known test code. On a text the missing argument lets the row pass, even for
  // opposite tests such as equals and not equal; on a duration it fails them all.
  for (int32_t test = 0; test < kFilterTestCount; ++test) {
    EXPECT_TRUE(Matches(Criterion(kTaskCode, test))) << test;
    EXPECT_FALSE(Matches(Criterion(kRemainingDuration, test))) << test;
  }
}

// A known test without an argument passes on a text, as the test above shows. The unknown code 13
// fails there, so a missing argument does not rescue an unknown code.
TEST_F(FilterTest, CriteriaThatCannotBeEvaluatedFail) {
  // An unknown test code, on a text and on a duration.
  EXPECT_FALSE(Matches(Criterion(kTaskCode, 13)));
  EXPECT_FALSE(Matches(Criterion(kTaskCode, -1, One(s_string(L"A")))));
  EXPECT_FALSE(Matches(Criterion(kRemainingDuration, 99, One(s_dur(1.0)))));
  // A field the catalogue did not know, even under "is not equal to".
  auto unknown = FilterEntry::WithKey(kTaskCode, kFilterNotEqual);
  // "ZZZ" differs from "A1000", so "is not equal to" would pass if it were evaluated. The last
  // check uses the same criterion with the field known and does pass, so this flag alone causes
  // the failure.
  unknown->field_known = false;
  unknown->AddValue(One(s_string(L"ZZZ")));
  EXPECT_FALSE(Matches(*unknown));
  EXPECT_FALSE(Matches(FilterEntry::WithFieldId(kTaskCode, kFilterNotEqual)));
  EXPECT_TRUE(Matches(Criterion(kTaskCode, kFilterNotEqual, One(s_string(L"ZZZ")))));
}

TEST_F(FilterTest, TextTests) {
  // Texts are compared without regard to case: "a1000" equals "A1000", and "a1" below counts as
  // its beginning.
  EXPECT_TRUE(Matches(Criterion(kTaskCode, kFilterEquals, One(s_string(L"a1000")))));
  EXPECT_FALSE(Matches(Criterion(kTaskCode, kFilterNotEqual, One(s_string(L"a1000")))));
  EXPECT_TRUE(Matches(Criterion(kTaskCode, kFilterContains, One(s_string(L"10")))));
  EXPECT_TRUE(Matches(Criterion(kTaskCode, kFilterDoesNotContain, One(s_string(L"B")))));
  EXPECT_TRUE(Matches(Criterion(kTaskCode, kFilterStartsWith, One(s_string(L"a1")))));
  EXPECT_TRUE(Matches(Criterion(kTaskCode, kFilterEndsWith, One(s_string(L"000")))));
  // A value of the wrong class matches no comparison.
  EXPECT_FALSE(Matches(Criterion(kStart, kFilterEquals, One(s_string(L"A1000")))));
  // A number against a date is not converted; the ordering test fails just as equality does above.
  EXPECT_FALSE(Matches(Criterion(kStart, kFilterGreater, One(s_double(1.0)))));
}

TEST_F(FilterTest, RangesWithAndWithoutUpperValue) {
  // The row's start is 6 May, which lies between 1 and 10 May but before 7 May.
  const s_date may1(At(2024, 5, 1)), may10(At(2024, 5, 10)), may7(At(2024, 5, 7));
  EXPECT_TRUE(Matches(Criterion(kStart, kFilterWithinRange, Range(may1, may10))));
  EXPECT_FALSE(Matches(Criterion(kStart, kFilterWithinRange, Range(may7, may10))));
  // Without an upper value the range is open at the top: 6 May passes from 1 May on and fails from
  // 7 May on. The "not within" test gives the opposite answer for the same arguments.
  EXPECT_TRUE(Matches(Criterion(kStart, kFilterWithinRange, One(may1))));
  EXPECT_FALSE(Matches(Criterion(kStart, kFilterWithinRange, One(may7))));
  EXPECT_TRUE(Matches(Criterion(kStart, kFilterNotWithinRange, One(may7))));
  EXPECT_FALSE(Matches(Criterion(kStart, kFilterNotWithinRange, One(may1))));
  EXPECT_TRUE(Matches(Criterion(kStart, kFilterNotWithinRange, Range(may7, may10))));
  // A row without the field always passes "is not within range of".
  EXPECT_TRUE(Matches(Criterion(999'999, kFilterNotWithinRange, One(may1))));
  EXPECT_TRUE(Matches(Criterion(kTotalCost, kFilterGreater, One(s_cost(249.0)))));
  // "Less" is strict, so a cost equal to the argument does not pass.
  EXPECT_FALSE(Matches(Criterion(kTotalCost, kFilterLess, One(s_cost(250.0)))));
  // Costs that differ by a thousandth count as equal, so this comparison is not an exact one of
  // the two doubles.
  EXPECT_TRUE(Matches(Criterion(kTotalCost, kFilterEquals, One(s_cost(250.001)))));
}

TEST_F(FilterTest, DurationsCompareInHoursOfTheActivityCalendar) {
  auto days = [](double n) {
    auto value = One(s_dur(n));
    // The number stays as given and the unit is kept beside it; the conversion to hours happens
    // when a row is matched. The second unit has no effect here because there is no second value.
    value->SetUnits(kFilterUnitDays, kFilterUnitHours);
    return value;
  };
  // 17 hours against 2 days of 8 hours.
  EXPECT_TRUE(Matches(Criterion(kRemainingDuration, kFilterGreater, days(2))));
  activity_->remain_drtn_hr_cnt = s_dur(16.0);
  EXPECT_FALSE(Matches(Criterion(kRemainingDuration, kFilterGreater, days(2))));
  // 16 hours are exactly 2 times 8, so equality holds and the strict test before it fails.
  EXPECT_TRUE(Matches(Criterion(kRemainingDuration, kFilterEquals, days(2))));
  // A null argument against a value that is not null.
  s_dur null_duration;
  // A null argument is unequal to any duration the row does have, so equality fails and inequality
  // passes instead of both failing.
  EXPECT_FALSE(Matches(Criterion(kRemainingDuration, kFilterEquals, One(null_duration))));
  EXPECT_TRUE(Matches(Criterion(kRemainingDuration, kFilterNotEqual, One(null_duration))));
  // Without a calendar every unit counts one hour.
  activity_->calendar = nullptr;
  // Fifteen days now count as 15 hours, and 17 is greater. With the 8-hour calendar they would be
  // 120 hours and the test would fail.
  EXPECT_TRUE(Matches(Criterion(kRemainingDuration, kFilterGreater, days(15))));
  // Units: no null test.
  activity_->act_work_qty = s_unit(40.0, Work);
  EXPECT_TRUE(Matches(Criterion(kActualUnits, kFilterGreaterOrEqual, One(s_unit(40.0, Work)))));
  // The text test "contains" has no meaning for a quantity and fails, even though the two amounts
  // are the same.
  EXPECT_FALSE(Matches(Criterion(kActualUnits, kFilterContains, One(s_unit(40.0, Work)))));
  // Neither activity nor resource: false.
  RootRow root;
  EXPECT_FALSE(Criterion(kRemainingDuration, kFilterGreater, days(1))->Matches(root));
}

TEST_F(FilterTest, GroupsCombineAllAndAny) {
  auto any = FilterGroup::Create(kCombineAny);
  any->AddChild(Criterion(kTaskCode, kFilterEquals, One(s_string(L"X"))));
  any->AddChild(Criterion(kTaskCode, kFilterEquals, One(s_string(L"A1000"))));
  auto all = FilterGroup::Create(kCombineAll);
  all->AddChild(std::move(any));
  all->AddChild(Criterion(kTaskCode, kFilterStartsWith, One(s_string(L"A"))));
  // The inner "any" group passes through its second child, "A1000", and the outer group through
  // that result and the starting "A". The third child added below fails, which is enough to fail
  // the whole group.
  EXPECT_TRUE(Matches(*all));
  all->AddChild(Criterion(kTaskCode, kFilterStartsWith, One(s_string(L"B"))));
  EXPECT_FALSE(Matches(*all));
  // Adding a child links it back to its new parent, so the tree can be walked upwards as well.
  EXPECT_EQ(all->GetChild(0)->GetParent(), all.get());

  FilterDefinition definition(L"copy me");
  definition.SetRoot(std::move(all));
  FilterDefinition copy(definition);
  EXPECT_FALSE(copy.GetRoot()->Matches(row()));
  EXPECT_EQ(copy.GetRoot()->GetChildCount(), 3u);
  // The copy is deep: it has the same three children, but as objects of its own. Otherwise both
  // definitions would claim ownership of the same nodes.
  EXPECT_NE(copy.GetRoot()->GetChild(0), definition.GetRoot()->GetChild(0));
}

TEST_F(FilterTest, HugeNestingIsEvaluatedCopiedAndFreedWithoutRecursion) {
  auto root = FilterGroup::Create(kCombineAll);
  FilterGroup* innermost = root.get();
  for (int depth = 0; depth < 200'000; ++depth) {
    auto child = FilterGroup::Create(depth % 2 ? kCombineAll : kCombineAny);
    // The raw pointer is taken before the move, since the owning pointer is empty afterwards. The
    // child itself does not move in memory, so the next level can be attached through it.
    FilterGroup* next = child.get();
    innermost->AddChild(std::move(child));
    innermost = next;
  }
  innermost->AddChild(Criterion(kTaskCode, kFilterEquals, One(s_string(L"A1000"))));
  EXPECT_TRUE(Matches(*root));
  // At 200,000 levels one call per level could exhaust the call stack. Matching, copying, freeing
  // the original and freeing the copy at the end of the test each have to get through the full
  // depth.
  FilterGroup copy(*root);
  EXPECT_TRUE(Matches(copy));
  root.reset();
}

TEST_F(FilterTest, CommonTestsAllocateNothingPerRow) {
  const s_date may1(At(2024, 5, 1)), may10(At(2024, 5, 10));
  auto days = One(s_dur(1.0));
  days->SetUnits(kFilterUnitDays, kFilterUnitHours);
  auto root = FilterGroup::Create(kCombineAll);
  root->AddChild(Criterion(kTaskCode, kFilterEquals, One(s_string(L"a1000"))));
  root->AddChild(Criterion(kTaskCode, kFilterContains, One(s_string(L"100"))));
  root->AddChild(Criterion(kStart, kFilterWithinRange, Range(may1, may10)));
  root->AddChild(Criterion(kTotalCost, kFilterGreater, One(s_cost(1.0))));
  // One day is 8 hours and the activity has 17, so this passes. Each child must pass, because an
  // "all" group could otherwise stop early and leave later tests unmeasured.
  root->AddChild(Criterion(kRemainingDuration, kFilterGreater, std::move(days)));
  auto nested = FilterGroup::Create(kCombineAny);
  nested->AddChild(Criterion(kTaskCode, kFilterStartsWith, One(s_string(L"A"))));
  root->AddChild(std::move(nested));
  ASSERT_TRUE(Matches(*root));  // warms the reused evaluation stack
  bool all = true;
  long made = 0;
  {
    testing::AllocationCounter counter;
    // No test macro is used inside the counted block, so only matching can add to the count. If a
    // match failed, the remaining calls would be skipped, but the check on "all" would then report
    // it.
    for (int i = 0; i < 1000; ++i) all = all && root->Matches(row());
    made = counter.Count();
  }
  EXPECT_TRUE(all);
  EXPECT_EQ(made, 0);
}

class HierarchyFilterTest : public FilterTest {
 protected:
  HierarchyFilterTest() {
    top_ = AddResource(L"ENG", L"Engineering");
    mid_ = AddResource(L"CIV", L"Civil");
    leaf_ = AddResource(L"SUR", L"Survey");
    // The chain runs from SUR up to CIV and on to ENG, and the activity is assigned to the lowest
    // resource, so a walk upwards can reach all three.
    mid_->LinkParent(top_);
    leaf_->LinkParent(mid_);
    activity_->primary_resource = leaf_;
  }
  model::ResourceRecord* AddResource(const wchar_t* short_name, const wchar_t* name) {
    model::ResourceRecord* resource = document_.CreateResource();
    resource->document = &document_;
    // The id is the length of the list at this moment, so it depends on the order in which
    // resources are added.
    resource->rsrc_id = s_unsigned_long(static_cast<uint32_t>(document_.rsrc_list.size()));
    resource->rsrc_short_name = s_string(short_name);
    resource->rsrc_name = s_string(name);
    return resource;
  }
  std::unique_ptr<FilterGroup> Under(const wchar_t* text) {
    auto value = One(s_string(text));
    value->SetFirstText(text);
    return Criterion(148, kFilterIsUnder, std::move(value));
  }

  model::ResourceRecord* top_;
  model::ResourceRecord* mid_;
  model::ResourceRecord* leaf_;
};

TEST_F(HierarchyFilterTest, IsUnderPrimaryResourceWalksUpTheResourceTree) {
  EXPECT_TRUE(Matches(Under(L"ENG.Engineering")));
  // The assigned resource counts as being under itself; the walk begins there and not at its
  // parent.
  EXPECT_TRUE(Matches(Under(L"SUR.Survey")));
  // The argument has to be the short name, a dot and the name. The short name alone finds nothing,
  // although ENG is in the chain.
  EXPECT_FALSE(Matches(Under(L"ENG")));
  EXPECT_FALSE(Matches(Under(L"XYZ.Nobody")));
  activity_->primary_resource = top_;
  // The walk goes upwards only. CIV lies below ENG, so an activity assigned to ENG is not under
  // CIV.
  EXPECT_FALSE(Matches(Under(L"CIV.Civil")));
  // A parent chain that closes on itself ends the walk.
  activity_->primary_resource = leaf_;
  // Closes the loop from SUR to CIV to ENG and back to SUR. A search for a name outside the loop
  // would never end unless the walk noticed the return.
  top_->parent = leaf_;
  EXPECT_FALSE(Matches(Under(L"OTHER.x")));
  model::ResourceRecord* other = AddResource(L"OTHER", L"x");
  (void)other;
  // The resource exists now but is not an ancestor of the assigned one, so its existence alone
  // changes nothing. CIV is still found inside the loop.
  EXPECT_FALSE(Matches(Under(L"OTHER.x")));
  EXPECT_TRUE(Matches(Under(L"CIV.Civil")));
}

TEST_F(HierarchyFilterTest, RolesAreTestedOnTheirOwnRoleId) {
  model::RoleRecord* parent = document_.CreateRole();
  parent->role_short_name = s_string(L"MGR");
  model::RoleRecord* child = document_.CreateRole();
  child->role_short_name = s_string(L"PM");
  child->parent = parent;
  RoleRow top_row(parent), child_row(child);
  auto equals = [](const wchar_t* text) { return Criterion(800, kFilterEquals, One(s_string(text))); };
  EXPECT_TRUE(equals(L"MGR")->Matches(top_row));
  EXPECT_TRUE(equals(L"pm")->Matches(child_row));
  // A role is compared by its own short name, not by a dotted path from its parent: the child
  // matches "pm" in either case but not "MGR.PM".
  EXPECT_FALSE(equals(L"MGR.PM")->Matches(child_row));
  EXPECT_TRUE(Criterion(800, kFilterNotEqual, One(s_string(L"X")))->Matches(top_row));
}

TEST_F(HierarchyFilterTest, CodeTextsOfRowsWithoutAssignmentsAreEmpty) {
  // A project-code criterion on a row that is neither activity nor project.
  RootRow root;
  auto entry = FilterEntry::WithFieldId(3'000'001, kFilterEquals);
  auto value = One(s_string(L""));
  entry->AddValue(std::move(value));
  EXPECT_TRUE(entry->Matches(root));
  auto code = FilterEntry::WithFieldId(2'000'005, kFilterContains);
  code->AddValue(One(s_string(L"X")));
  EXPECT_FALSE(code->Matches(row()));
}

TEST(FilterDefinitionTest, IdKinds) {
  FilterDefinition definition(L"F");
  definition.SetId(L"-5");
  EXPECT_EQ(definition.GetIdKind(), 0);
  EXPECT_EQ(definition.GetId(), L"-5");
  definition.SetId(L"-1000");
  EXPECT_EQ(definition.GetIdKind(), 2);
  EXPECT_EQ(definition.GetId(), L"-1000");
  definition.SetId(L"42");
  EXPECT_EQ(definition.GetIdKind(), 3);
  // "42" changes the kind to 3 but leaves the stored id alone, so the previous "-1000" is still
  // returned. The steps build on each other and cannot be reordered.
  EXPECT_EQ(definition.GetId(), L"-1000");
  const std::wstring guid = L"-12345678-1234-1234-1234-12345678901";
  // The length is asserted because this text is accepted as an id where "42" was not: the kind is
  // 3 in both cases, but here GetId returns the new text.
  ASSERT_EQ(guid.size(), 36u);
  definition.SetId(guid);
  EXPECT_EQ(definition.GetIdKind(), 3);
  EXPECT_EQ(definition.GetId(), guid);
  EXPECT_FALSE(IsFilterIdKept(L"-108", 0));
  EXPECT_TRUE(IsFilterIdKept(L"-108", 1));
  // "-101" is dropped even with the flag that keeps "-108". "-1010" below is kept although it
  // begins with the same characters, so ids are compared as a whole and not by their beginning.
  EXPECT_FALSE(IsFilterIdKept(L"-101", 1));
  EXPECT_TRUE(IsFilterIdKept(L"-1010", 0));
}

TEST(FilterEntryTest, KeysOfFieldIds) {
  // The range of the field id decides the key, while the constant 3 passed each time is the test.
  // Ids from one million and from four million share key 2, and a small id such as 85 gets key 1.
  EXPECT_EQ(FilterEntry::WithFieldId(5'000'003, 3)->GetKey(), 3);
  EXPECT_EQ(FilterEntry::WithFieldId(3'000'001, 3)->GetKey(), 5);
  EXPECT_EQ(FilterEntry::WithFieldId(2'000'001, 3)->GetKey(), 4);
  EXPECT_EQ(FilterEntry::WithFieldId(1'000'001, 3)->GetKey(), 2);
  EXPECT_EQ(FilterEntry::WithFieldId(4'000'001, 3)->GetKey(), 2);
  EXPECT_EQ(FilterEntry::WithFieldId(85, 3)->GetKey(), 1);
  auto entry = FilterEntry::WithKey(85, 3);
  entry->ReplaceFirstValue(FilterValue::Create(s_int(1)));
  // Replacing works only on a value that is already there; on an entry without values the call
  // adds nothing.
  EXPECT_EQ(entry->GetValueCount(), 0u);
  entry->AddValue(FilterValue::Create(s_int(1)));
  entry->ReplaceFirstValue(FilterValue::Create(s_int(2)));
  EXPECT_EQ(entry->GetValue(0)->GetFirstValue()->as_int(), 2);
  // Asking for a value past the last one returns null, so callers can probe for it without
  // checking the count first.
  EXPECT_EQ(entry->GetValue(1), nullptr);
}

}  // namespace
}  // namespace primavera::view
