/*
 * Checks how WBS and project records behave on their own, with no document around them. Small
 * trees are linked by hand or through a helper that links parents first and then derives the code
 * texts, and the tests read those texts back from the public fields. Further tests cover refused
 * and forced parent loops, the state of freshly built records, ownership of cached values, percent
 * arithmetic near its limits, and upper bounds on record size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "model/records/project_record.h"
#include "model/records/wbs_record.h"

namespace primavera::model {
namespace {

// Elements linked top-down by short name: Chain({L"A", L"B"}) is A with child B.
class Chain {
 public:
  explicit Chain(std::vector<std::wstring> names) {
    for (const auto& name : names) {
      auto e = std::make_unique<WBSRecord>();
      e->wbs_short_name = s_string(name);
      e->wbs_name = s_string(L"Name " + name);
      if (!elements_.empty()) {
        // The previous element is the parent, so it must already be in the list; the first name
        // finds the list empty and becomes the root.
        EXPECT_TRUE(e->SetParent(elements_.back().get()));
      }
      elements_.push_back(std::move(e));
    }
    // Derivation waits until the links and names are set, because a code text is put together from
    // the ancestors' short names.
    for (auto& e : elements_) e->DeriveCodeTexts();
  }
  WBSRecord& operator[](size_t k) { return *elements_[k]; }

 private:
  // Records link to each other by raw pointer, so each is allocated separately: growth of the
  // vector moves the owning pointers but not the records.
  std::vector<std::unique_ptr<WBSRecord>> elements_;
};

TEST(WBSCodeTexts, PathsComeFromTheAncestorsShortNames) {
  Chain tree({L"A", L"B", L"C", L"D"});
  EXPECT_EQ(tree[3].parent_path.text, L"A.B.C.");
  EXPECT_EQ(tree[3].wbs_concat_name.text, L"A.B.C.D");
  // The path is the code after its first dot: A.B.C.D becomes B.C.D. A root's code has no dot and
  // is kept whole.
  EXPECT_EQ(tree[3].wbs_path.text, L"B.C.D");
  EXPECT_EQ(tree[3].code_and_name.text, L"A.B.C.D Name D");
  // Only their texts are filled; the null marks stay as built.
  EXPECT_TRUE(tree[3].wbs_concat_name.is_null);
  EXPECT_TRUE(tree[3].code_and_name.is_null);
  EXPECT_FALSE(tree[3].wbs_path.is_null);

  EXPECT_EQ(tree[0].wbs_concat_name.text, L"A");
  EXPECT_EQ(tree[0].wbs_path.text, L"A");
  EXPECT_EQ(tree[0].parent_path.text, L"");
  ASSERT_EQ(tree[0].children.size(), 1u);
  EXPECT_EQ(tree[0].children[0], &tree[1]);
}

TEST(WBSCodeTexts, EdgesOfTheCodePath) {
  struct Case {
    std::wstring top, child, concat, path;
    bool path_null;
  };
  const Case cases[] = {
      {L"P", L"X", L"P.X", L"X", false},
      {L"P.Q", L"X", L"P.Q.X", L"Q.X", false},  // the top's own dot counts as the first one
      {L"P", L"", L"P.", L"", true},
  };
  for (const Case& c : cases) {
    Chain tree({c.top, c.child});
    EXPECT_EQ(tree[1].wbs_concat_name.text, c.concat) << c.top << L"/" << c.child;
    // P.Q.X is cut at the dot inside the top name, leaving Q.X. P. has nothing after its dot, so
    // the path is empty and marked null.
    EXPECT_EQ(tree[1].wbs_path.text, c.path);
    EXPECT_EQ(tree[1].wbs_path.is_null, c.path_null);
  }
}

TEST(WBSCodeTexts, RunningTwiceGivesTheSameTexts) {
  Chain tree({L"A", L"B"});
  // Chain has already derived the texts, so this second run must rebuild them instead of appending
  // to the old result.
  tree[1].PostLoadXLS();
  EXPECT_EQ(tree[1].wbs_concat_name.text, L"A.B");
  EXPECT_EQ(tree[1].code_and_name.text, L"A.B Name B");
  EXPECT_EQ(tree[1].node_type.code, 1);
  EXPECT_TRUE(tree[1].node_type.is_null);  // a spreadsheet load leaves the node type
}

TEST(WBSLinks, ParentsThatWouldCloseALoopAreRefused) {
  WBSRecord a, b, c;
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_FALSE(a.SetParent(nullptr));
  ASSERT_TRUE(b.SetParent(&a));
  ASSERT_TRUE(c.SetParent(&b));
  // c already reaches a through b, so accepting this link would close a ring. The refusal must
  // leave both sides untouched: a's parent and c's children.
  EXPECT_FALSE(a.SetParent(&c));
  EXPECT_EQ(a.parent, nullptr);
  EXPECT_TRUE(c.children.empty());
}

TEST(WBSLinks, ALoopSetByHandStillEndsTheTextWalk) {
  WBSRecord a, b;
  a.wbs_short_name = s_string(L"A");
  b.wbs_short_name = s_string(L"B");
  // Assigning the field directly bypasses the check in SetParent, which would refuse the second
  // link.
  a.parent = &b;
  b.parent = &a;
  a.DeriveCodeTexts();
  // The walk from a takes in b, then stops on meeting a again, so each name appears once.
  EXPECT_EQ(a.wbs_concat_name.text, L"B.A");
  WBSRecord self;
  self.wbs_short_name = s_string(L"S");
  self.parent = &self;
  self.DeriveCodeTexts();
  EXPECT_EQ(self.wbs_concat_name.text, L"S");
}

TEST(WBSRecordDefaults, AsBuiltBeforeAnyColumnIsRead) {
  const WBSRecord w;
  EXPECT_EQ(w.seq_num.value, 1);
  EXPECT_FALSE(w.seq_num.is_null || w.seq_num.is_blank);
  EXPECT_TRUE(w.proj_node_flag.value);
  EXPECT_FALSE(w.proj_node_flag.is_null);
  EXPECT_TRUE(w.status_code.is_null);
  // A null mark does not clear the code: the default code is readable even while the field counts
  // as null.
  EXPECT_EQ(w.status_code.code, 5);
  EXPECT_TRUE(w.orig_cost.is_null && w.orig_cost.is_blank);
  EXPECT_TRUE(w.ev_user_pct.is_null);
  EXPECT_TRUE(w.indep_remain_work_qty.is_null && w.indep_remain_work_qty.is_blank);
  EXPECT_DOUBLE_EQ(w.indep_remain_work_qty.factors().hours_per_month, 172);
  EXPECT_TRUE(w.task_cnt.is_null && w.task_cnt.is_blank);
  EXPECT_TRUE(w.act_progress_date.is_null);
}

TEST(WBSRecordCache, DestroyingTheRecordSparesTheSharedNullValue) {
  {
    WBSRecord w;
    // This slot holds the shared null object, which the record must not delete, while the slot
    // below owns an ordinary heap value. Leaving the block destroys the record and its cache.
    w.value_cache[433].reset(s_val::get_null_value());
    w.value_cache[460].reset(new s_cost(5));
  }
  EXPECT_TRUE(s_val::get_null_value()->is_null);
}

TEST(ProjectPercent, NearZeroNumeratorsAndDenominators) {
  struct Case {
    double numerator, denominator;
    double value;
    bool is_null;
  };
  const Case cases[] = {
      {0.0005, 10, 0, false},
      {10, 0.0004, 0, true},
      {30, 40, 75, false},
      {0, 0, 0, false},
      {std::numeric_limits<double>::quiet_NaN(), 5, 0, false},
      {std::numeric_limits<double>::max(), 0.01, 0, true},
  };
  for (const Case& c : cases) {
    // The numerator is judged first: 0 over 0 gives a plain 0, not null. With a usable numerator,
    // a denominator near zero gives null, and so does a quotient that overflows, such as the
    // largest double over 0.01. Otherwise the result is scaled to percent: 30 / 40 gives 75.
    const s_percent p = Project::PercentOf(c.numerator, c.denominator);
    EXPECT_DOUBLE_EQ(p.value, c.value) << c.numerator << " / " << c.denominator;
    EXPECT_EQ(p.is_null, c.is_null) << c.numerator << " / " << c.denominator;
    EXPECT_TRUE(std::isfinite(p.value));
  }
}

TEST(ProjectRecordDefaults, AsBuiltBeforeAnyColumnIsRead) {
  const Project p;
  EXPECT_FALSE(p.IsBaselineProject());
  EXPECT_EQ(p.node_type.code, 2);
  EXPECT_FALSE(p.node_type.is_null);
  EXPECT_EQ(p.def_complete_pct_type.text, L"CP_Drtn");
  EXPECT_EQ(p.sum_assign_level.text, L"SL_Taskrsrc");
  EXPECT_EQ(p.def_task_type.text, L"TT_Task");
  EXPECT_TRUE(p.add_act_remain_flag.is_null);
  EXPECT_TRUE(p.def_rate_type.is_null);
  EXPECT_EQ(p.def_rate_type.code, 0);
  EXPECT_TRUE(p.rsrc_self_add_flag.value);
  EXPECT_TRUE(p.critical_drtn_hr_cnt.is_null);
  EXPECT_TRUE(p.node_status.is_null);
  EXPECT_EQ(p.node_status.code, 5);
  EXPECT_TRUE(p.perfm_complete_pct.is_null);
  EXPECT_TRUE(p.bac.is_null && p.bcwp.is_null);
  EXPECT_EQ(p.root_wbs, nullptr);
}

// Whole schedules hold tens of thousands of these: values stay inline.
TEST(RecordSizes, RecordsStayCompact) {
  EXPECT_LT(sizeof(WBSRecord), 4096u);
  EXPECT_LT(sizeof(Project), 8192u);
}

}  // namespace
}  // namespace primavera::model
