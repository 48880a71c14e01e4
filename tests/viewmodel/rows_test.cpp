// Rows, visible-row lists, row ordering and the band base.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"
#include "values/unit_values.h"
#include "viewmodel/group_item.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"
#include "viewmodel/row_order.h"

namespace primavera::view {
namespace {

using testing::At;

constexpr int32_t kStart = 85, kRemainingDuration = 91, kTaskCode = 131, kBL2Start = 253;

// Rows in these tests refer to records that document_ owns. The fixture outlives the local rows of
// a test, so their record pointers stay valid until the rows are gone.
class RowsTest : public ::testing::Test {
 protected:
  RowsTest() { testing::UseEnglishTexts(); }

  // The document owns the record. The order of these calls is the document order that the sorting
  // tests use to settle equal keys.
  model::ActivityRecord* Activity(const wchar_t* code) {
    model::ActivityRecord* activity = document_.CreateActivity();
    activity->document = &document_;
    activity->task_code = s_string(code);
    return activity;
  }
  // Lists direct children only, in their present order. A row without an activity appears as
  // "band", whatever its real kind.
  std::vector<std::wstring> Codes(const Row& parent) {
    std::vector<std::wstring> codes;
    for (const auto& child : parent.children)
      codes.push_back(child->GetActivity() ? child->GetActivity()->task_code.to_text() : L"band");
    return codes;
  }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
};

TEST_F(RowsTest, ARootRowIsOnlyARootRow) {
  RootRow root;
  EXPECT_TRUE(root.IsRootRow());
  EXPECT_FALSE(root.IsActivityRow() || root.IsGroupRow() || root.IsReservedRow() || root.IsStackedHistogramFilterRow());
  EXPECT_EQ(root.GetActivity(), nullptr);
  EXPECT_EQ(root.GetGroupItem(), nullptr);
  // Compares addresses: a row with no value answers the one shared null object, so callers need
  // not guard against a null pointer.
  EXPECT_EQ(root.GetValue(kStart), s_val::get_null_value());
  EXPECT_EQ(root.GetPeriodValue(kStart, s_date(), 3), s_val::get_null_value());
  // Stays -1 until a row list gives the row a number.
  EXPECT_EQ(root.position, -1);
  EXPECT_TRUE(root.expanded);
}

TEST_F(RowsTest, RelationshipAndExpenseRowsAnswerThroughTheirLinks) {
  model::ActivityRecord* owner = Activity(L"A1");
  model::ActivityRecord* other = Activity(L"A2");
  other->task_name = s_string(L"Pour slab");
  model::RelationshipRecord* relationship = document_.CreateRelationship();
  // The activity is handed in separately from the relationship, and it is the one the row answers.
  RelationshipRow row(relationship, other);
  EXPECT_EQ(row.GetActivity(), other);
  EXPECT_EQ(row.GetRelationship(), relationship);
  (void)owner;

  model::ExpenseRecord* expense = document_.CreateExpense();
  expense->cost_name = s_string(L"Crane");
  ExpenseRow with_activity(expense);
  EXPECT_EQ(with_activity.GetValue(833)->to_text(), L"Crane");
  // Without a linked activity, a field that is answered through it gives the shared null.
  EXPECT_EQ(with_activity.GetValue(825), s_val::get_null_value());
  EXPECT_EQ(with_activity.GetValue(840), s_val::get_null_value());
  // The row follows the link at each request, so a link set after the row was created, and after
  // an earlier null answer, still takes effect.
  expense->activity = other;
  EXPECT_EQ(with_activity.GetValue(825)->to_text(), L"Pour slab");
  EXPECT_EQ(with_activity.GetProjCost(), expense);
}

TEST_F(RowsTest, RowListsNumberTheirRowsAndKeepTheFirstRowOfARecord) {
  auto list = RowList::Create();
  ActivityRow a(Activity(L"A")), b(Activity(L"B")), c(Activity(L"C"));
  a.level = 3;
  b.level = 1;
  c.level = 2;
  for (Row* row : {static_cast<Row*>(&a), static_cast<Row*>(&b), static_cast<Row*>(&c)}) list->AddRow(row);
  // The deepest level is the highest one added, here 3 from the first row, not the level of the
  // last row.
  EXPECT_EQ(list->GetDeepestLevel(), 3u);
  EXPECT_EQ(a.position, 0);
  EXPECT_EQ(c.position, 2);
  EXPECT_EQ(list->GetRow(3), nullptr);
  list->MapObjectToRow(a.GetActivity(), &a);
  // The second mapping of the same record is ignored, so the lookup below still finds the first
  // row.
  list->MapObjectToRow(a.GetActivity(), &b);
  EXPECT_EQ(list->FindRowOf(a.GetActivity()), &a);
  EXPECT_EQ(list->FindRowOf(nullptr), nullptr);
  list.reset();
  // The list does not own its rows. They outlive it and keep the numbers it gave them.
  EXPECT_EQ(b.position, 1);
}

TEST_F(RowsTest, DeepTreesAreDestroyedWithoutRecursion) {
  auto root = RootRow::Create();
  Row* deepest = root.get();
  // AddChild answers the row just added, so the loop builds one chain 300,000 rows deep. A
  // destructor that called itself for each level would need a stack frame per row and could
  // exhaust the stack.
  for (int level = 0; level < 300'000; ++level) deepest = deepest->AddChild(RootRow::Create());
  root.reset();
}

TEST_F(RowsTest, ResourceTreesFollowSequenceThenLoadOrder) {
  auto resource = [&](int seq) {
    model::ResourceRecord* r = document_.CreateResource();
    r->rsrc_seq_num = s_int(seq);
    return r;
  };
  model::ResourceRecord* five = resource(5);
  model::ResourceRecord* two = resource(2);
  model::ResourceRecord* later_two = resource(2);
  model::ResourceRecord* child = resource(1);
  // The child has the lowest sequence number, 1, but sequence counts only among siblings, so it
  // appears below five and not at the top.
  child->LinkParent(five);
  std::vector<model::ResourceRecord*> all;
  for (const auto& r : document_.rsrc_list) all.push_back(r.get());
  RootRow root;
  Row::AddResourceChildren(root, all);
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0]->GetResource(), two);
  // Both have sequence 2, so the one loaded first comes first.
  EXPECT_EQ(root.children[1]->GetResource(), later_two);
  EXPECT_EQ(root.children[2]->GetResource(), five);
  ASSERT_EQ(root.children[2]->children.size(), 1u);
  // The children of the root have level 1, so a resource one step further down has 2.
  EXPECT_EQ(root.children[2]->children[0]->level, 2u);

  std::vector<model::ResourceRecord*> listed;
  root.children[2]->expanded = false;
  // With false, the walk lists a collapsed row but not what lies below it; with true it ignores
  // the collapsed state and finds all four.
  Row::CollectRowResources(listed, root, false);
  EXPECT_EQ(listed, (std::vector<model::ResourceRecord*>{two, later_two, five}));
  listed.clear();
  Row::CollectRowResources(listed, root, true);
  EXPECT_EQ(listed.size(), 4u);
  // A child list that comes back on itself adds each resource once.
  child->children.push_back(five);
  // Five and its child now list each other, so a walk without a record of the resources already
  // added would never end. The count below must stay at 4.
  RootRow again;
  Row::AddResourceChildren(again, all);
  std::vector<model::ResourceRecord*> once;
  Row::CollectRowResources(once, again, true);
  EXPECT_EQ(once.size(), 4u);
}

TEST_F(RowsTest, SortingByDatesPutsRowsWithoutValueLastAscendingAndFirstDescending) {
  RootRow root;
  model::ActivityRecord* late = Activity(L"late");
  late->start_date = s_date(At(2024, 3, 1));
  model::ActivityRecord* early = Activity(L"early");
  early->start_date = s_date(At(2024, 1, 1));
  for (model::ActivityRecord* a : {late, early}) root.AddChild(ActivityRow::Create(a));
  // A row whose value is the shared null.
  root.AddChild(std::make_unique<RootRow>());
  GroupSortBy record(&document_);
  // Type 0 sorts ascending, type 1 descending.
  record.AddSortBy(kStart, 0);
  SortRowTree(root, record);
  EXPECT_EQ(Codes(root), (std::vector<std::wstring>{L"early", L"late", L"band"}));
  record.sort_bys.front()->type = 1;
  SortRowTree(root, record);
  // Descending turns the whole order round, including the row without a value, which moves from
  // last to first.
  EXPECT_EQ(Codes(root), (std::vector<std::wstring>{L"band", L"late", L"early"}));
}

TEST_F(RowsTest, EqualKeysKeepDocumentOrderOrItsReverse) {
  RootRow root;
  for (const wchar_t* code : {L"A", L"B", L"C"}) {
    model::ActivityRecord* a = Activity(code);
    a->start_date = s_date(At(2024, 1, 1));
    root.AddChild(ActivityRow::Create(a));
  }
  // The rows now stand as C, B, A. A sort that merely left ties alone would keep that order, so
  // the expected A, B, C shows that ties are settled by document order. The second sort starts
  // from A, B, C and must again reverse its input.
  std::swap(root.children[0], root.children[2]);
  GroupSortBy record(&document_);
  record.AddSortBy(kStart, 0);
  SortRowTree(root, record);
  EXPECT_EQ(Codes(root), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  record.sort_bys.front()->type = 1;
  SortRowTree(root, record);
  EXPECT_EQ(Codes(root), (std::vector<std::wstring>{L"C", L"B", L"A"}));
}

TEST_F(RowsTest, ActivitiesComeBeforeBandsAndResourcesSortById) {
  ActivityRow activity(Activity(L"A"));
  GroupBy level;
  level.document = &document_;
  level.field_id = kTaskCode;
  GroupRow band(std::make_unique<GroupItem>(s_string(L"Z"), &level, &document_));
  // The key is descending, yet the activity still comes first: the kind of row is settled before
  // the direction. Both argument orders are tried because the comparison must give mirrored
  // answers.
  const SortBy key{kTaskCode, 1};
  EXPECT_EQ(CompareBySortKey(activity, band, key), kLeftFirst);
  EXPECT_EQ(CompareBySortKey(band, activity, key), kRightFirst);

  model::ResourceRecord* b = document_.CreateResource();
  b->rsrc_id = s_unsigned_long(2);
  b->rsrc_name = s_string(L"Alpha");
  model::ResourceRecord* a = document_.CreateResource();
  a->rsrc_id = s_unsigned_long(1);
  a->rsrc_name = s_string(L"Omega");
  ResourceRow row_b(b), row_a(a);
  // By name, Alpha would come first and the result would be the opposite. The row with id 1 wins
  // although its name is Omega.
  EXPECT_EQ(CompareBySortKey(row_a, row_b, SortBy{599, 0}), kLeftFirst);
}

TEST_F(RowsTest, WithoutKeysWBSRowsFollowTheirSequence) {
  model::WBSRecord* first = document_.CreateWBS();
  first->seq_num = s_int(20);
  model::WBSRecord* second = document_.CreateWBS();
  second->seq_num = s_int(10);
  model::WBSRecord* third = document_.CreateWBS();
  third->seq_num = s_int(10);
  RootRow root;
  for (model::WBSRecord* w : {first, second, third}) root.AddChild(WBSRow::Create(w));
  // A record without sort keys leaves only the sequence numbers: 10 and 10 before 20, with the two
  // equal ones in the order they were added.
  SortRowTree(root, GroupSortBy(&document_));
  EXPECT_EQ(root.children[0]->GetWBS(), second);
  EXPECT_EQ(root.children[1]->GetWBS(), third);
  EXPECT_EQ(root.children[2]->GetWBS(), first);
}

TEST_F(RowsTest, AHundredThousandEqualRowsSortStably) {
  RootRow root;
  // These rows answer null for both fields, so every comparison is a tie and the sort has to leave
  // 100,000 rows where they are.
  for (int i = 0; i < 100'000; ++i) root.AddChild(std::make_unique<RootRow>());
  std::vector<const Row*> before;
  for (const auto& child : root.children) before.push_back(child.get());
  GroupSortBy record(&document_);
  record.AddSortBy(kStart, 0);
  record.AddSortBy(kTaskCode, 1);
  SortRowTree(root, record);
  // ASSERT stops at the first misplaced row, where EXPECT could report a failure for each of them.
  for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(root.children[i].get(), before[i]);
}

TEST_F(RowsTest, WBSSummaryRowsRollUpOnceAndLeaveBaselinesToTheCache) {
  constexpr int32_t kActualExpenseCost = 448, kBaselineFinish = 480;
  model::WBSRecord* wbs = document_.CreateWBS();
  wbs->document = &document_;
  WBSRow plain(wbs);
  // An ordinary WBS row passes on the very object its record answers; only a summary row works out
  // its own.
  EXPECT_EQ(plain.GetValue(kActualExpenseCost), wbs->GetFieldValue(kActualExpenseCost));
  WBSRow summary(wbs);
  summary.summary = true;
  const s_val* rolled = summary.GetValue(kActualExpenseCost);
  EXPECT_TRUE(rolled->is_cost());
  // The same address comes back, so the total was kept after the first request and not computed
  // again.
  EXPECT_EQ(summary.GetValue(kActualExpenseCost), rolled);
  // A summary row does not work out baseline dates itself. With nothing put into its cache it
  // answers the shared null, as it does for an unknown field.
  EXPECT_EQ(summary.GetValue(kBaselineFinish), s_val::get_null_value());
  EXPECT_EQ(summary.GetValue(999'999), s_val::get_null_value());
}

TEST_F(RowsTest, DetailRowsWithEqualKeysFollowTheirIds) {
  auto assignment = [&](uint32_t id) {
    model::AssignmentRecord* a = document_.CreateAssignment();
    a->taskrsrc_id = s_unsigned_long(id);
    return AssignmentRow::Create(a);
  };
  auto late = assignment(9), early = assignment(3);
  std::vector<std::unique_ptr<SortBy>> keys;
  // Neither assignment has a start value, so the key cannot separate them and the ids 3 and 9
  // decide.
  keys.push_back(std::make_unique<SortBy>(SortBy{kStart, 0}));
  EXPECT_TRUE(PrecedesBySortKeys(*early, *late, keys));
  EXPECT_FALSE(PrecedesBySortKeys(*late, *early, keys));
  // A descending key turns the id order round as well, so 9 now precedes 3.
  keys.front()->type = 1;
  EXPECT_TRUE(PrecedesBySortKeys(*late, *early, keys));
  EXPECT_FALSE(PrecedesBySortKeys(*late, *early, {}));
}

TEST(StableMergeSortTest, AnyComparatorEndsAndKeepsEveryItem) {
  std::vector<int> items(1000);
  // 7919 shares no factor with 1000, so this gives each number from 0 to 999 exactly once in
  // scattered order.
  for (int i = 0; i < 1000; ++i) items[i] = (i * 7919) % 1000;
  // Not an ordering at all.
  StableMergeSort(items, [](int a, int b) { return (a + b) % 3 == 0; });
  // The copy is put in true order to show that no item was lost or doubled; the order
  // StableMergeSort produced has no meaning here.
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(sorted[i], i);
  // A NaN compares false with everything, so less-than is not a valid ordering for this list and
  // std::sort would be undefined on it. Only the number of items is checked.
  std::vector<double> numbers{2.0, std::nan(""), 1.0, std::nan(""), 0.5};
  StableMergeSort(numbers, [](double a, double b) { return a < b; });
  EXPECT_EQ(numbers.size(), 5u);
}

class BandTest : public RowsTest {
 protected:
  // Each call overwrites the shared level_, and the items hold its address. A later change to the
  // level therefore shows in bands that already exist, as the use_title check further down relies
  // on.
  GroupItem Band(const s_val& value, int32_t field_id, int32_t date_unit, double interval = 0.0) {
    level_.field_id = field_id;
    level_.date_unit = date_unit;
    level_.double_interval = interval;
    level_.document = &document_;
    return GroupItem(value, &level_, &document_);
  }
  GroupBy level_;
};

TEST_F(BandTest, CalendarBandsOfAFriday) {
  const s_date friday(At(2024, 1, 5, 14, 30));
  struct Case {
    int32_t unit;
    int64_t lower, upper;
    const wchar_t* title;
  };
  // The upper bound is the first moment of the next unit. Weeks begin on Sunday, so the week of
  // Friday 5 January 2024 starts on 31 December 2023, in another month and year.
  const Case cases[] = {
      {kBandByDay, At(2024, 1, 5), At(2024, 1, 6), L"Fri 1-5"},
      {kBandByWeek, At(2023, 12, 31), At(2024, 1, 7), nullptr},
      {kBandByMonth, At(2024, 1, 1), At(2024, 2, 1), L"Jan 2024"},
      {kBandByQuarter, At(2024, 1, 1), At(2024, 4, 1), L"Qtr 1, 2024"},
      {kBandByYear, At(2024, 1, 1), At(2025, 1, 1), L"2024"},
  };
  for (const Case& c : cases) {
    const GroupItem band = Band(friday, kStart, c.unit);
    EXPECT_EQ(band.GetLowerBound()->as_time(), c.lower) << c.unit;
    EXPECT_EQ(band.GetUpperBound()->as_time(), c.upper) << c.unit;
    // A week is titled by its first day in the current date format, so that text is made at run
    // time instead of being fixed in the table.
    const std::wstring expected = c.title ? c.title : s_date(At(2023, 12, 31)).to_text();
    EXPECT_EQ(band.GetTitle(), expected) << c.unit;
    // The key is the lower bound object itself, not an equal copy.
    EXPECT_EQ(band.GetKey(), band.GetLowerBound());
  }
}

TEST_F(BandTest, CalendarBandsOfAnyDateAreFoundAtOnce) {
  struct Case {
    int64_t seconds;
    int32_t unit;
    int64_t lower;
  };
  // Dates before 1970 must round down to the start of their unit, not towards 1970: 23:00 on 31
  // December 1969 belongs to that day and to the week from 28 December.
  const Case cases[] = {
      {At(1969, 12, 31, 23, 0), kBandByDay, At(1969, 12, 31)},
      {At(1969, 12, 31, 23, 0), kBandByWeek, At(1969, 12, 28)},
      {At(1900, 2, 15), kBandByQuarter, At(1900, 1, 1)},
      {At(1066, 10, 14), kBandByMonth, At(1066, 10, 1)},
      {At(9999, 12, 31), kBandByYear, At(9999, 1, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(CalendarUnitOf(c.seconds, c.unit).lower, c.lower) << c.seconds;
  // At the ends of the 64-bit range, adding or taking away a unit could overflow. The span must
  // still come back with its lower bound below its upper one.
  for (const int64_t extreme : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
    for (int32_t unit = kBandByDay; unit <= kBandByYear; ++unit) {
      const CalendarSpan span = CalendarUnitOf(extreme, unit);
      EXPECT_LT(span.lower, span.upper) << unit;
    }
  }
}

TEST_F(BandTest, NullDatesHaveTheirOwnBand) {
  s_date none;
  const GroupItem band = Band(none, kStart, kBandByMonth);
  EXPECT_EQ(band.GetTitle(), L"No Start");
  ActivityRow without(Activity(L"A"));
  model::ActivityRecord* dated = Activity(L"B");
  dated->start_date = s_date(At(2024, 1, 5));
  ActivityRow with(dated);
  // The band of null dates takes rows without a date and refuses dated ones.
  EXPECT_TRUE(band.Contains(without));
  EXPECT_FALSE(band.Contains(with));
  EXPECT_TRUE(Band(dated->start_date, kStart, kBandByMonth).Contains(with));
}

TEST_F(BandTest, DurationIntervalsCountFromZeroBothWays) {
  struct Case {
    double hours;
    bool null;
    double lower, upper;
  };
  // Bounds are rounded down, not towards zero, so -5 falls into -40 to 0 and no band is twice as
  // wide around zero. A value on a boundary starts its own band: 40 gives 40 to 80, while 39.999
  // still gives 0 to 40. A null counts as zero.
  const Case cases[] = {{50, false, 40, 80}, {40, false, 40, 80}, {-5, false, -40, 0}, {0, true, 0, 40},
                        {39.999, false, 0, 40}, {-40, false, -40, 0}, {1e300, false, 1e300, 1e300}};
  for (const Case& c : cases) {
    s_dur value(c.hours);
    if (c.null) value = s_dur();
    const GroupItem band = Band(value, kRemainingDuration, kBandByInterval, 40.0);
    ASSERT_NE(band.GetLowerBound(), nullptr);
    EXPECT_TRUE(band.GetLowerBound()->is_duration());
    // At 1e300 a width of 40 is lost in the precision of a double, so for that case only the
    // presence and type of the lower bound are checked.
    if (c.hours < 1e200) {
      EXPECT_DOUBLE_EQ(band.GetLowerBound()->as_double(), c.lower) << c.hours;
      EXPECT_DOUBLE_EQ(band.GetUpperBound()->as_double(), c.upper) << c.hours;
    }
  }
  model::ActivityRecord* none = Activity(L"none");
  none->remain_drtn_hr_cnt = s_dur();
  ActivityRow null_row(none);
  // The null duration counts as zero and so shares the band 0 to 40 with the value 10.
  EXPECT_TRUE(Band(s_dur(10), kRemainingDuration, kBandByInterval, 40.0).Contains(null_row));
  const GroupItem band = Band(s_dur(50), kRemainingDuration, kBandByInterval, 40.0);
  EXPECT_EQ(band.GetTitle(), band.GetLowerBound()->to_text() + L" to " + band.GetUpperBound()->to_text());
}

TEST_F(BandTest, IntervalsWithoutAUsableWidthGroupByValue) {
  const int32_t kTotalFloat = 93;
  // A zero, negative or NaN width cannot divide the values, so the band falls back to grouping by
  // the value itself and its key is the plain 50.
  for (const double width : {0.0, -40.0, std::nan("")}) {
    const GroupItem band = Band(s_dur(50), kTotalFloat, kBandByInterval, width);
    EXPECT_EQ(band.GetBandKind(), kBandByValue) << width;
    ASSERT_NE(band.GetKey(), nullptr);
    EXPECT_DOUBLE_EQ(band.GetKey()->as_double(), 50.0);
  }
  // Integer widths are truncated: 2.7 counts 2, 0.5 has no usable width.
  const int32_t kStepCount = 7;
  // With the width cut to 2, the value 5 lies in 4 to 6, and -3 below rounds down to -4.
  const GroupItem two = Band(s_int(5), kStepCount, kBandByInterval, 2.7);
  EXPECT_EQ(two.GetLowerBound()->as_int(), 4);
  EXPECT_EQ(two.GetUpperBound()->as_int(), 6);
  EXPECT_EQ(Band(s_int(-3), kStepCount, kBandByInterval, 2.7).GetLowerBound()->as_int(), -4);
  EXPECT_EQ(Band(s_int(5), kStepCount, kBandByInterval, 0.5).GetBandKind(), kBandByValue);
  // A negative percent is placed too.
  const int32_t kPhysicalPercent = 187;
  // With a width of 10, -12 rounds down to -20.
  EXPECT_DOUBLE_EQ(Band(s_percent(-12), kPhysicalPercent, kBandByInterval, 10).GetLowerBound()->as_double(), -20);
}

TEST_F(BandTest, ValueBandsTitlesAndMembership) {
  const GroupItem band = Band(s_string(L"A1"), kTaskCode, kBandByValue);
  EXPECT_EQ(band.GetTitle(), L"A1");
  ActivityRow a1(Activity(L"A1")), b(Activity(L"B"));
  EXPECT_TRUE(band.Contains(a1));
  EXPECT_FALSE(band.Contains(b));
  // Set after the band was made, yet its next title shows the field name, because the item reads
  // the level when asked.
  level_.use_title = true;
  EXPECT_EQ(band.GetTitle(), L"Activity ID: A1");
  const GroupItem empty = Band(s_string(), kTaskCode, kBandByValue);
  EXPECT_EQ(empty.GetTitle(), L"No Activity ID");
  // A band of the shared null takes a row that has no such value at all, such as a root row, and
  // refuses one with a code.
  const GroupItem shared = Band(*s_val::get_null_value(), kTaskCode, kBandByValue);
  RootRow root;
  EXPECT_TRUE(shared.Contains(root));
  EXPECT_FALSE(shared.Contains(a1));
  // Field id 0 names no field, so even a row whose code equals the band value is not a member.
  EXPECT_FALSE(Band(s_string(L"A1"), 0, kBandByValue).Contains(a1));
}

TEST_F(BandTest, TheCacheKeepsTheFirstSummaryUntilADropRemovesIt) {
  GroupItem band = Band(s_string(L"A"), kTaskCode, kBandByValue);
  const s_val* first = band.CacheSummary(kStart, value_ptr(new s_date(At(2024, 1, 1))));
  // The later value is discarded and the pointer handed out first stays good.
  EXPECT_EQ(band.CacheSummary(kStart, value_ptr(new s_date(At(2025, 1, 1)))), first);
  EXPECT_EQ(band.FindCachedSummary(kStart)->as_time(), At(2024, 1, 1));
  band.CacheSummary(kBL2Start, value_ptr(new s_date(At(2024, 1, 1))));
  // Removes the summary of the second baseline's start but leaves that of the activity's own start
  // in place.
  band.DropSecondaryBaselineSummaries();
  EXPECT_EQ(band.FindCachedSummary(kBL2Start), nullptr);
  EXPECT_NE(band.FindCachedSummary(kStart), nullptr);
  // A band row asks its item, which computes once.
  GroupRow row(std::make_unique<GroupItem>(s_string(L"A"), &level_, &document_));
  // Equal addresses show that the second request was answered from the item's cache.
  EXPECT_EQ(row.GetValue(kStart), row.GetValue(kStart));
  EXPECT_EQ(row.GetTitle(), L"A");
}

}  // namespace
}  // namespace primavera::view
