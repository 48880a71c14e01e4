#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"

namespace primavera::model {
namespace {

using testing::TestDocument;

// 2024-01-08 is a Monday.
s_date At(int day, int hour) { return s_date(2024, 1, day, hour, 0); }

s_date Marked(s_date date, int32_t marker) {
  date.marker = marker;
  return date;
}

// An in-memory document with a tree built by hand; durations are measured
// once the Calendar field is marked available, as a loaded file marks it.
class WBSTree : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    const FieldDescriptor* calendar_field = doc_.field_catalog->FindActivityField(139);
    ASSERT_NE(calendar_field, nullptr);
    doc_.field_catalog->Editable(calendar_field)->available = true;
  }

  CalendarRecord* Calendar(const wchar_t* name) {
    CalendarRecord* c = doc_.CreateCalendar();
    c->clndr_name = s_string(name);
    for (int weekday = 2; weekday <= 6; ++weekday) {
      c->GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
      c->GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
    }
    c->PrepareWorkingTime();
    return c;
  }

  WBSRecord* Element(WBSRecord* parent) {
    WBSRecord* e = doc_.CreateWBS();
    if (parent != nullptr) {
      EXPECT_TRUE(e->SetParent(parent));
    }
    return e;
  }

  ActivityRecord* Activity(WBSRecord* wbs, CalendarRecord* calendar = nullptr) {
    ActivityRecord* a = doc_.CreateActivity();
    a->calendar = calendar;
    a->wbs = wbs;
    wbs->AddActivity(a);
    return a;
  }

  ScopedDisplaySettings settings_;
  TestDocument doc_;
};

TEST_F(WBSTree, OwnValuesCountOnlyTheOwnActivitiesWhileRollUpsAddTheSubTree) {
  // top -> {a (two activities), b (one) -> c (one)}
  WBSRecord* top = Element(nullptr);
  WBSRecord* a = Element(top);
  WBSRecord* b = Element(top);
  WBSRecord* c = Element(b);
  const double costs[] = {10, 20, 5, 1.5};
  WBSRecord* owners[] = {a, a, b, c};
  for (int k = 0; k < 4; ++k) {
    ActivityRecord* act = Activity(owners[k]);
    act->act_expense_cost = s_cost(costs[k]);
    act->act_work_qty = s_unit(costs[k] * 2, Work);
    act->status_code.code = k == 0 ? 1 : 3;
  }

  EXPECT_DOUBLE_EQ(a->GetFieldValue(448)->as_double(), 30);
  EXPECT_DOUBLE_EQ(b->GetFieldValue(448)->as_double(), 5);
  // An element without activities sums to 0, not to nothing.
  EXPECT_FALSE(top->GetFieldValue(448)->is_null);
  EXPECT_EQ(top->GetFieldValue(436)->as_int(), 0);

  EXPECT_DOUBLE_EQ(top->RollUpTotal(448), 36.5);
  EXPECT_DOUBLE_EQ(b->RollUpTotal(448), 6.5);
  EXPECT_DOUBLE_EQ(top->RollUpTotal(561), 73);
  EXPECT_DOUBLE_EQ(top->RollUpTotal(436), 4);
  EXPECT_DOUBLE_EQ(top->RollUpTotal(539), 1);
  EXPECT_DOUBLE_EQ(top->RollUpTotal(541), 3);
  // Types that do not add up give 0.
  EXPECT_DOUBLE_EQ(top->RollUpTotal(574), 0);
  EXPECT_DOUBLE_EQ(top->RollUpTotal(999999), 0);
}

TEST_F(WBSTree, DateRulesOfAnElementWithoutActivities) {
  Project project;
  project.plan_start_date = At(8, 8);
  WBSRecord* top = Element(nullptr);
  top->project = &project;
  WBSRecord* child = Element(top);

  struct Case {
    uint32_t id;
    bool is_null;
    int64_t seconds;
  };
  const Case cases[] = {
      {476, false, 0},  // latest actual finish: 1970, shown empty
      {477, true, 0},   // earliest actual start: nothing
      {488, false, 0},  // finish
      {491, false, 0},  // planned finish
      {492, true, 0},   // planned start
      {493, false, 0},  // remaining early finish
      {494, true, 0},   // remaining early start
      {576, false, 0},  // actual progress date
  };
  for (const Case& c : cases) {
    const s_val* v = child->GetFieldValue(c.id);
    ASSERT_TRUE(v->is_date()) << c.id;
    EXPECT_EQ(v->is_null, c.is_null) << c.id;
    if (!c.is_null) {
      EXPECT_EQ(v->as_time(), c.seconds) << c.id;
    }
    EXPECT_TRUE(v->to_text().empty()) << c.id;
  }
  // A top element without activities starts with its project.
  EXPECT_EQ(top->GetFieldValue(495)->as_time(), At(8, 8).seconds);
  EXPECT_TRUE(child->GetFieldValue(495)->is_null);
}

TEST_F(WBSTree, FinishAndActualFinishOfMixedActivities) {
  WBSRecord* e = Element(nullptr);
  ActivityRecord* done = Activity(e);
  done->act_end_date = At(20, 17);
  done->end_date = Marked(At(20, 17), 2);
  ActivityRecord* open = Activity(e);
  open->end_date = At(12, 17);
  ActivityRecord* done_early = Activity(e);
  done_early->act_end_date = At(9, 17);
  done_early->end_date = Marked(At(9, 17), 2);

  // One activity without an actual finish: no actual finish for the element.
  EXPECT_TRUE(e->GetFieldValue(476)->is_null);
  // The finish is the latest unfinished one, even with a later actual finish.
  EXPECT_EQ(e->GetFieldValue(488)->as_time(), At(12, 17).seconds);

  WBSRecord* all_done = Element(nullptr);
  for (int day : {9, 11}) {
    ActivityRecord* a = Activity(all_done);
    a->act_end_date = At(day, 17);
    a->end_date = Marked(At(day, 17), 2);
  }
  EXPECT_EQ(all_done->GetFieldValue(476)->as_time(), At(11, 17).seconds);
  const s_val* finish = all_done->GetFieldValue(488);
  EXPECT_EQ(finish->as_time(), At(11, 17).seconds);
  EXPECT_EQ(static_cast<const s_date*>(finish)->marker, 2);
}

TEST_F(WBSTree, DateRollUpsLookThroughEmptyBranches) {
  WBSRecord* top = Element(nullptr);
  Element(top);  // an empty first child
  WBSRecord* a = Element(top);
  WBSRecord* b = Element(top);
  WBSRecord* c = Element(b);
  ActivityRecord* a1 = Activity(a);
  a1->target_start_date = At(10, 8);
  a1->end_date = At(12, 17);
  ActivityRecord* c1 = Activity(c);
  c1->target_start_date = At(9, 8);
  c1->end_date = At(19, 17);
  ActivityRecord* c2 = Activity(c);
  c2->target_start_date = At(15, 8);
  c2->end_date = Marked(At(26, 17), 2);

  EXPECT_EQ(top->RollUpEarliestDate(492)->as_time(), At(9, 8).seconds);
  EXPECT_EQ(b->RollUpEarliestDate(492)->as_time(), At(9, 8).seconds);
  // The latest finish that is not an actual finish.
  EXPECT_EQ(top->RollUpDate(488)->as_time(), At(19, 17).seconds);
  EXPECT_EQ(a->RollUpDate(488), &a1->end_date);
  // Only date fields roll up as dates.
  EXPECT_EQ(top->RollUpDate(448), s_val::get_null_value());
  EXPECT_EQ(top->RollUpEarliestDate(574), s_val::get_null_value());
}

TEST_F(WBSTree, LoopsInTheChildrenListsEnd) {
  CalendarRecord* cal = Calendar(L"Standard 5 Day Workweek");
  WBSRecord* x = Element(nullptr);
  WBSRecord* y = Element(nullptr);
  // Lists that no link step would make: x and y each other's child, and y
  // its own.
  x->AddChild(y);
  y->AddChild(x);
  y->AddChild(y);
  ActivityRecord* ax = Activity(x, cal);
  ax->act_expense_cost = s_cost(3);
  ax->target_start_date = At(10, 8);
  ActivityRecord* ay = Activity(y, cal);
  ay->act_expense_cost = s_cost(4);
  ay->target_start_date = At(9, 8);

  // Each element counts once.
  EXPECT_DOUBLE_EQ(x->RollUpTotal(448), 7);
  EXPECT_DOUBLE_EQ(y->RollUpTotal(448), 7);
  EXPECT_EQ(x->RollUpEarliestDate(492)->as_time(), At(9, 8).seconds);
  EXPECT_TRUE(x->RollUpDate(491)->is_date());
  EXPECT_EQ(x->FindWBSCalendar(), cal);
  EXPECT_EQ(y->FindFirstActivityCalendar(), cal);
  x->calendar = cal;
  EXPECT_FALSE(x->RollUpDuration(499).is_null);
  EXPECT_FALSE(x->RollUpPercent(558).is_null);

  // A chain down to an element without activities that leads back up.
  WBSRecord* p = Element(nullptr);
  WBSRecord* q = Element(p);
  q->AddChild(p);
  EXPECT_EQ(p->FindFirstActivityCalendar(), nullptr);
  EXPECT_DOUBLE_EQ(p->RollUpTotal(436), 0);
}

TEST_F(WBSTree, CalendarOfAnElementAndItsDurations) {
  CalendarRecord* standard = Calendar(L"Standard 5 Day Workweek");
  CalendarRecord* other = Calendar(L"Other");
  other->day_hr_cnt = s_double(10);

  WBSRecord* one = Element(nullptr);
  WBSRecord* one_child = Element(one);
  ActivityRecord* a = Activity(one_child, other);
  a->target_start_date = At(8, 8);
  a->target_end_date = At(9, 17);
  EXPECT_EQ(one->FindWBSCalendar(), other);
  EXPECT_EQ(one->FindFirstActivityCalendar(), other);

  WBSRecord* mixed = Element(nullptr);
  Activity(mixed, other);
  WBSRecord* mixed_child = Element(mixed);
  Activity(mixed_child, standard);
  EXPECT_EQ(mixed->FindWBSCalendar(), standard);
  // Nothing below it: the named calendar.
  EXPECT_EQ(Element(nullptr)->FindWBSCalendar(), standard);

  one_child->PostLoad();
  ASSERT_EQ(one_child->calendar, other);
  const s_val* original = one_child->GetFieldValue(499);
  ASSERT_TRUE(original->is_duration());
  EXPECT_DOUBLE_EQ(original->as_double(), 16);
  EXPECT_DOUBLE_EQ(static_cast<const s_dur*>(original)->factors().hours_per_day, 10);

  one->PostLoad();
  EXPECT_DOUBLE_EQ(one->RollUpDuration(499).value, 16);
  EXPECT_FALSE(one->GetFieldValue(499)->is_null);
  EXPECT_DOUBLE_EQ(one->GetFieldValue(499)->as_double(), 0);  // no own activities
}

TEST_F(WBSTree, DurationsStayNullWithoutAUsableCalendar) {
  // Two calendars and none of the fallback's name.
  CalendarRecord* first = Calendar(L"First");
  CalendarRecord* second = Calendar(L"Second");
  WBSRecord* e = Element(nullptr);
  for (CalendarRecord* c : {first, second}) {
    ActivityRecord* a = Activity(e, c);
    a->target_start_date = At(8, 8);
    a->target_end_date = At(9, 17);
  }
  e->PostLoad();
  EXPECT_EQ(e->calendar, nullptr);
  EXPECT_TRUE(e->GetFieldValue(499)->is_null);
  EXPECT_TRUE(e->RollUpDuration(499).is_null);
  EXPECT_DOUBLE_EQ(e->drtn_complete_pct.value, 0);

  // A calendar without the Calendar field available measures nothing either.
  WBSRecord* f = Element(nullptr);
  f->calendar = first;
  doc_.field_catalog->Editable(doc_.field_catalog->FindActivityField(139))->available = false;
  EXPECT_TRUE(f->GetFieldValue(497)->is_null);
}

TEST_F(WBSTree, MemberPercentsHaveThresholdsAndNeverDivideByZero) {
  struct Case {
    double actual, remaining;  // labor units
    bool is_null;
    double percent;
  };
  const Case units[] = {
      {0.0005, 100, false, 0},  // numerator too small: 0
      {0.0005, 0, false, 0},    // also when nothing is to divide by
      {5, -5, true, 0},         // at completion 0: null
      {25, 75, false, 25},
  };
  for (const Case& c : units) {
    WBSRecord* e = Element(nullptr);
    ActivityRecord* a = Activity(e);
    a->act_work_qty = s_unit(c.actual, Work);
    a->remain_work_qty = s_unit(c.remaining, Work);
    const s_percent p = e->ComputeUnitsPercentComplete();
    EXPECT_EQ(p.is_null, c.is_null) << c.actual << " " << c.remaining;
    EXPECT_NEAR(p.value, c.percent, 1e-9);
  }

  const Case durations[] = {
      {0.005, 0, false, 0},  // original, remaining
      {10, 2.5, false, 75},
      {0, 3, true, 0},  // original 0: null
  };
  for (const Case& c : durations) {
    WBSRecord* e = Element(nullptr);
    e->target_drtn_hr_cnt = s_dur(c.actual);
    e->remain_drtn_hr_cnt = s_dur(c.remaining);
    const s_percent p = e->ComputeDurationPercentComplete();
    EXPECT_EQ(p.is_null, c.is_null) << c.actual;
    EXPECT_NEAR(p.value, c.percent, 1e-9);
  }

  // The sub-tree percent: 2 of 8 units below the element.
  WBSRecord* top = Element(nullptr);
  WBSRecord* child = Element(top);
  ActivityRecord* a = Activity(child);
  a->act_work_qty = s_unit(2, Work);
  a->remain_work_qty = s_unit(6, Work);
  EXPECT_NEAR(top->RollUpPercent(558).value, 25, 1e-9);
  EXPECT_FALSE(top->RollUpPercent(558).is_null);
  // Nothing spent: 0 before the denominator is looked at.
  EXPECT_FALSE(top->RollUpPercent(549).is_null);
  EXPECT_DOUBLE_EQ(top->RollUpPercent(549).value, 0);
}

TEST_F(WBSTree, TheCacheKeepsTheFirstValueOfAnId) {
  WBSRecord* e = Element(nullptr);
  e->CacheFieldValue(448, make_value<s_cost>(1));
  e->CacheFieldValue(448, make_value<s_cost>(2));
  e->CacheFieldValue(480, value_ptr(s_val::get_null_value()));
  e->CacheFieldValue(480, make_value<s_date>(At(8, 8)));
  ASSERT_NE(e->FindCachedValue(448), nullptr);
  EXPECT_DOUBLE_EQ(e->FindCachedValue(448)->as_double(), 1);
  EXPECT_EQ(e->FindCachedValue(480), s_val::get_null_value());
  EXPECT_EQ(e->FindCachedValue(449), nullptr);
}

TEST_F(WBSTree, PostLoadFillsTextsTotalsAndPercents) {
  CalendarRecord* cal = Calendar(L"Standard 5 Day Workweek");
  WBSRecord* top = Element(nullptr);
  top->wbs_short_name = s_string(L"P");
  WBSRecord* child = Element(top);
  child->wbs_short_name = s_string(L"X");
  child->wbs_name = s_string(L"Design");
  ActivityRecord* a = Activity(child, cal);
  a->sched_work_qty = s_unit(12, Work);
  a->target_work_qty = s_unit(40, Work);
  a->act_expense_cost = s_cost(25);
  a->total_expense_cost = s_cost(100);
  for (WBSRecord* e : {top, child}) e->PostLoad();

  EXPECT_EQ(child->GetFieldValue(433)->to_text(), L"P.X");
  EXPECT_EQ(child->GetFieldValue(537)->to_text(), L"X");
  EXPECT_EQ(child->code_and_name.text, L"P.X Design");
  EXPECT_EQ(child->GetFieldValue(533), &child->node_type);
  EXPECT_EQ(child->node_type.code, 1);
  EXPECT_EQ(top->node_type.code, 2);
  EXPECT_FALSE(top->node_type.is_null);
  EXPECT_EQ(child->calendar, cal);
  EXPECT_DOUBLE_EQ(child->GetFieldValue(523)->as_double(), 12);
  EXPECT_DOUBLE_EQ(child->GetFieldValue(567)->as_double(), 40);
  EXPECT_NEAR(child->expense_complete_pct.value, 25, 1e-9);
  EXPECT_FALSE(child->expense_complete_pct.is_null);
  EXPECT_FALSE(top->expense_complete_pct.is_null);  // nothing of its own: 0
  EXPECT_DOUBLE_EQ(top->expense_complete_pct.value, 0);
}

// Roll-ups taken together from one walk answer what each one gives on its
// own: totals of every kind, ids of no total, more ids than one walk takes,
// and the durations of every span, the variance and an unknown id included.
TEST_F(WBSTree, RollUpsTakenTogetherEqualEachOnItsOwn) {
  CalendarRecord* cal = Calendar(L"Standard 5 Day Workweek");
  std::mt19937 random(5);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<WBSRecord*> elements;
  for (int k = 0; k < 60; ++k) {
    WBSRecord* e = Element(k == 0 ? nullptr : elements[static_cast<size_t>(pick(k))]);
    e->calendar = cal;
    for (int n = pick(3); n > 0; --n) {
      ActivityRecord* a = Activity(e, cal);
      a->act_expense_cost = s_cost(pick(100));
      a->total_cost = s_cost(pick(1000) * 0.25);
      a->act_work_qty = s_unit(pick(50) * 0.5, Work);
      a->remain_work_qty = s_unit(pick(50) * 0.75, Work);
      a->status_code.code = pick(3) + 1;
      a->target_start_date = At(8 + pick(10), 8);
      a->target_end_date = Marked(At(18 + pick(10), 17), pick(4) == 0 ? 2 : 0);
      a->start_date = At(8 + pick(10), 8);
      a->end_date = Marked(At(18 + pick(10), 17), pick(3) == 0 ? 2 : 0);
      if (pick(2) == 0) a->restart_date = At(9 + pick(10), 8);
      if (pick(2) == 0) a->reend_date = At(20 + pick(10), 17);
    }
    elements.push_back(e);
  }
  const uint32_t totals[] = {448, 436, 561, 539, 574, 999999, 565, 541, 456, 460, 562};
  const uint32_t durations[] = {499, 500, 497, 502, 496, 498, 12345};
  for (WBSRecord* e : {elements[0], elements[1], elements[7]}) {
    double together[std::size(totals)];
    e->RollUpTotals(totals, together);
    s_dur spans[std::size(durations)];
    e->RollUpDurations(durations, spans);
    for (size_t k = 0; k < std::size(totals); ++k) EXPECT_EQ(together[k], e->RollUpTotal(totals[k])) << totals[k];
    for (size_t k = 0; k < std::size(durations); ++k) {
      const s_dur alone = e->RollUpDuration(durations[k]);
      EXPECT_EQ(spans[k].is_null, alone.is_null) << durations[k];
      EXPECT_EQ(spans[k].value, alone.value) << durations[k];
    }
  }
  EXPECT_GT(elements[0]->RollUpTotal(448), 0);
  EXPECT_GT(elements[0]->RollUpDuration(499).value, 0);
}

// The derivation of a whole tree at once gives each element what its own
// PostLoad gives: random forests with mixed calendars, long short names that
// push some paths past the length limit, and elements in the group in any order.
TEST_F(WBSTree, PostLoadOfATreeEqualsEachElementsOwnPostLoad) {
  CalendarRecord* standard = Calendar(L"Standard 5 Day Workweek");
  CalendarRecord* other = Calendar(L"Other");
  std::mt19937 random(3);
  struct Derived {
    std::wstring parent_path, concat, path, code_and_name;
    const CalendarRecord* calendar;
    int32_t node_type;
  };
  int cut = 0;  // elements whose ancestors were left out
  for (int round = 0; round < 4; ++round) {
    // Two copies of one forest: elements in list order, each parent earlier.
    std::vector<WBSRecord*> copies[2];
    std::vector<int> parents, calendars;
    std::vector<std::wstring> names;
    for (int k = 0; k < 300; ++k) {
      // Rounds 2 and 3 are mostly one deep chain.
      const bool chained = round >= 2 && random() % 8 != 0;
      parents.push_back(k == 0 || random() % 8 == 0 ? -1 : chained ? k - 1 : static_cast<int>(random() % k));
      calendars.push_back(static_cast<int>(random() % 3));
      names.push_back(std::wstring(1 + random() % (round == 3 ? 400 : 4), wchar_t(L'a' + k % 26)));
    }
    for (auto& copy : copies)
      for (int k = 0; k < 300; ++k) {
        WBSRecord* e = Element(parents[k] < 0 ? nullptr : copy[parents[k]]);
        e->wbs_short_name = s_string(names[k]);
        e->wbs_name = s_string(L"n");
        if (calendars[k] > 0) Activity(e, calendars[k] == 1 ? standard : other);
        copy.push_back(e);
      }
    for (WBSRecord* e : copies[0]) e->PostLoad();
    std::vector<WBSRecord*> shuffled = copies[1];
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    WBSRecord::PostLoadTree(shuffled);
    auto derived = [](const WBSRecord& e) {
      return Derived{e.parent_path.text.str(), e.wbs_concat_name.text.str(), e.wbs_path.text.str(),
                     e.code_and_name.text.str(), e.calendar, e.node_type.code};
    };
    for (int k = 0; k < 300; ++k) {
      const Derived a = derived(*copies[0][k]), b = derived(*copies[1][k]);
      ASSERT_EQ(a.parent_path, b.parent_path) << round << " " << k;
      ASSERT_EQ(a.concat, b.concat) << round << " " << k;
      ASSERT_EQ(a.path, b.path) << round << " " << k;
      ASSERT_EQ(a.code_and_name, b.code_and_name) << round << " " << k;
      ASSERT_EQ(a.calendar, b.calendar) << round << " " << k;
      ASSERT_EQ(a.node_type, b.node_type) << round << " " << k;
      ASSERT_LE(a.parent_path.size(), WBSRecord::kMaxCodePathLength);
      cut += copies[0][k]->parent != nullptr && a.parent_path.empty();
    }
  }
  EXPECT_GT(cut, 0);
}

}  // namespace
}  // namespace primavera::model
