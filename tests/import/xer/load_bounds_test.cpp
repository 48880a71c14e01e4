// Files crafted to make a load slow: spans and chains read from the file
// must cost work in proportion to the file, not to the values in it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import/xer/document_xer.h"
#include "model/calendar_record.h"
#include "model/records.h"
#include "support/allocation_counter.h"
#include "support/english_texts.h"
#include "support/hostile_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

class LoadBounds : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

// Each assignment's remaining work runs from 1900 to 9999, and its late
// finish is that many working hours on from a late start in 1900..1999: a
// day walk would step through millions of days per assignment.
TEST_F(LoadBounds, FarDatedAssignmentsCostAFewIndexLookUpsEach) {
  Document_xer doc(nullptr);
  const uint64_t steps_before = model::CalendarRecord::WorkingTimeSteps();
  ASSERT_TRUE(doc.LoadFromNarrowPath((testing::FixturesFolder() / "far_dated_assignments.xer").string()));
  const uint64_t steps = model::CalendarRecord::WorkingTimeSteps() - steps_before;
  ASSERT_EQ(doc.taskrsrc_list.size(), 400u);
  EXPECT_LT(steps, 200u * doc.taskrsrc_list.size()) << steps;

  const model::CalendarRecord& calendar = *doc.calendar_list.front();
  const s_date restart(1900, 1, 1, 8, 0), reend(9999, 12, 31, 17, 0);
  for (const auto& assignment : doc.taskrsrc_list) {
    ASSERT_EQ(assignment->restart_date.seconds, restart.seconds);
    // A late start in 1900 is the early start: the late finish is the early one.
    const s_date& late_start = assignment->rem_late_start_date;
    if (late_start.seconds == restart.seconds) {
      EXPECT_EQ(assignment->remaining_late_finish.seconds, reend.seconds);
    }
    // Later late starts finish later, by the same working time.
    EXPECT_EQ(calendar.GetWorkingMinutes(late_start, assignment->remaining_late_finish),
              calendar.GetWorkingMinutes(restart, reend));
  }
}

// A parent chain 100,000 elements deep, each the child of the one before,
// with one activity at the bottom: every element's texts, calendar and
// sub-tree summaries come from a walk of the chain, once.
TEST_F(LoadBounds, AWBSChainAHundredThousandDeepLoadsInOneWalk) {
  constexpr int kDepth = 100000;
  std::string file =
      "ERMHDR\t20.12\t2024-01-05\tProject\tu\tUser\tdb\tPM\tUSD\n"
      "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tclndr_id\n%R\t1\tDEEP\t7\n"
      "%T\tCALENDAR\n%F\tclndr_id\tclndr_name\n%R\t7\tNight shift\n"
      "%T\tPROJWBS\n%F\twbs_id\tproj_id\twbs_short_name\twbs_name\tparent_wbs_id\n";
  for (int k = 1; k <= kDepth; ++k)
    file += "%R\t" + std::to_string(k) + "\t1\tE" + std::to_string(k) + "\tn\t" + (k > 1 ? std::to_string(k - 1) : "") + "\n";
  file += "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_code\n%R\t1\t1\t" + std::to_string(kDepth) +
          "\t7\tA1\n";
  Document_xer doc(nullptr);
  doc.LoadFromBytes(file);
  ASSERT_EQ(doc.projwbs_list.size(), size_t{kDepth});
  const model::CalendarRecord* night = doc.FindCalendarById(7);
  ASSERT_NE(night, nullptr);

  model::WBSRecord& top = *doc.projwbs_list.front();
  EXPECT_EQ(top.parent, nullptr);
  EXPECT_EQ(top.node_type.code, 2);
  EXPECT_EQ(top.wbs_concat_name.text, L"E1");
  const model::WBSRecord& fourth = *doc.projwbs_list[3];
  EXPECT_EQ(fourth.parent_path.text, L"E1.E2.E3.");
  EXPECT_EQ(fourth.wbs_concat_name.text, L"E1.E2.E3.E4");
  EXPECT_EQ(fourth.wbs_path.text, L"E2.E3.E4");
  EXPECT_EQ(fourth.code_and_name.text, L"E1.E2.E3.E4 n");
  for (size_t k = 1; k < doc.projwbs_list.size(); ++k) {
    const model::WBSRecord& e = *doc.projwbs_list[k];
    ASSERT_EQ(e.parent, doc.projwbs_list[k - 1].get()) << k;
    ASSERT_EQ(e.node_type.code, 1) << k;
    // The one activity's calendar is the calendar of every element above it.
    ASSERT_EQ(e.calendar, night) << k;
    // Paths grow by a segment a level until they reach the length limit;
    // below that an element's path is its own code.
    const std::wstring own = L"E" + std::to_wstring(k + 1);
    const std::wstring& above = doc.projwbs_list[k - 1]->wbs_concat_name.text.str();
    const bool above_cut = k > 1 && doc.projwbs_list[k - 1]->parent_path.text.empty();
    if (!above_cut && above.size() < model::WBSRecord::kMaxCodePathLength) {
      ASSERT_EQ(e.wbs_concat_name.text, above + L"." + own) << k;
    } else {
      ASSERT_EQ(e.wbs_concat_name.text, own) << k;
    }
  }
  EXPECT_EQ(doc.projwbs_list.back()->wbs_concat_name.text, L"E100000");
  // Summaries over the sub-tree reach the bottom of the chain.
  EXPECT_EQ(doc.project_list.front()->root_wbs, &top);
  EXPECT_EQ(top.FindWBSCalendar(), night);
  EXPECT_EQ(top.RollUpTotal(436), 1);  // the activity count
}

// OBS, role, resource and cost-account chains of 50,000 each, the top of
// each closing a loop onto the bottom: linked in one pass, the loop refused.
TEST_F(LoadBounds, DeepParentChainsOfEveryKindLinkInOnePass) {
  constexpr int kDepth = 50000;
  std::string file = "ERMHDR\t20.12\t2024-01-05\tProject\tu\tUser\tdb\tPM\tUSD\n";
  for (const char* table : {"OBS\n%F\tobs_id\tparent_obs_id\tobs_name", "ROLES\n%F\trole_id\tparent_role_id\trole_short_name",
                            "RSRC\n%F\trsrc_id\tparent_rsrc_id\trsrc_short_name",
                            "ACCOUNT\n%F\tacct_id\tparent_acct_id\tacct_short_name"}) {
    file += std::string("%T\t") + table + "\n";
    // Element 1's parent is the last one: the loop closes on the last link made.
    for (int k = 1; k <= kDepth; ++k)
      file += "%R\t" + std::to_string(k) + "\t" + std::to_string(k > 1 ? k - 1 : kDepth) + "\tx\n";
  }
  Document_xer doc(nullptr);
  doc.LoadFromBytes(file);
  ASSERT_EQ(doc.obs_list.size(), size_t{kDepth});
  ASSERT_EQ(doc.roles_list.size(), size_t{kDepth});
  ASSERT_EQ(doc.rsrc_list.size(), size_t{kDepth});
  ASSERT_EQ(doc.account_list.size(), size_t{kDepth});
  // Linking in list order, element 1 links under the last one first; the
  // last one's link to its predecessor would close the loop and is refused.
  EXPECT_EQ(doc.obs_list.front()->parent, doc.obs_list.back().get());
  EXPECT_EQ(doc.obs_list.back()->parent, nullptr);
  EXPECT_EQ(doc.roles_list.back()->parent, nullptr);
  EXPECT_EQ(doc.rsrc_list.back()->parent, nullptr);
  EXPECT_EQ(doc.account_list.back()->parent_account, nullptr);
  for (int k = 1; k + 1 < kDepth; ++k) {
    ASSERT_EQ(doc.obs_list[k]->parent, doc.obs_list[k - 1].get()) << k;
    ASSERT_EQ(doc.roles_list[k]->parent, doc.roles_list[k - 1].get()) << k;
    ASSERT_EQ(doc.rsrc_list[k]->parent, doc.rsrc_list[k - 1].get()) << k;
    ASSERT_EQ(doc.account_list[k]->parent_account, doc.account_list[k - 1].get()) << k;
  }
  // Account paths grow a segment a level up to the length limit; below it
  // an account's path is its own code.
  EXPECT_EQ(doc.account_list.back()->acct_path.text, L"x");
  EXPECT_EQ(doc.account_list[1]->acct_path.text, L"x.x.x");
  EXPECT_EQ(doc.account_list[100]->acct_path.text.size(), 203u);
  EXPECT_EQ(doc.account_list[40000]->acct_path.text, L"x");
}


// Activity, project and resource code values of 40,000 each, every one the
// child of the one before: each full path is built from its parent's, and a
// path stops growing at the length a WBS code path may reach, so the load
// allocates what the same values at the top of their trees cost and a
// constant, instead of the square of the depth (some 29 GB here).
TEST_F(LoadBounds, CodeValueChainsCostWhatTheirValuesHold) {
  constexpr int kDepth = 40000;
  // What the same values cost at the top of their trees.
  long flat_bytes = 0;
  {
    Document_xer flat(nullptr);
    const testing::AllocationCounter counter;
    flat.LoadFromBytes(testing::XerCodeValueChains(kDepth, false));
    flat_bytes = counter.Bytes();
  }
  const std::string file = testing::XerCodeValueChains(kDepth);
  Document_xer doc(nullptr);
  {
    const testing::AllocationCounter counter;
    doc.LoadFromBytes(file);
    // The paths down to the cut: copies while they are short, then each a
    // tail sharing its parent's path.
    EXPECT_LT(counter.Bytes(), flat_bytes + (160l << 20)) << flat_bytes << " bytes for the values at the top";
  }
  ASSERT_EQ(doc.actvcode_list.size(), size_t{kDepth});
  ASSERT_EQ(doc.pcatval_list.size(), size_t{kDepth});
  ASSERT_EQ(doc.rcatval_list.size(), size_t{kDepth});
  // A path a level down is its parent's and its own name, up to the cut;
  // below it a value's path is its own name.
  const struct {
    size_t at;
    size_t length;
  } paths[] = {{0, 2}, {1, 5}, {100, 302}, {1364, 4094}, {1365, 4097}, {1366, 2}, {kDepth - 1, 2}};
  for (const auto& p : paths) {
    EXPECT_EQ(doc.actvcode_list[p.at]->short_name.text.size(), p.length) << p.at;
    EXPECT_EQ(doc.pcatval_list[p.at]->proj_catg_short_name.text.size(), p.length) << p.at;
    EXPECT_EQ(doc.rcatval_list[p.at]->rsrc_catg_short_name.text.size(), p.length) << p.at;
  }
  EXPECT_EQ(doc.actvcode_list[1]->short_name.text, L"ab.ab");
}

// One activity, project and resource code value whose short name is 4,095
// characters, just short of the cut, with 5,000 values of each kind below
// it: the children's paths share the long one, so the load costs about
// what the same values below a one-character value cost, not a copy of
// the long path per child (some 250 MB here). Every reader of a path sees
// the whole of it.
TEST_F(LoadBounds, CodeValuesBelowOneLongValueShareItsPath) {
  constexpr size_t kCount = 5000;
  constexpr size_t kLong = 4095;
  const auto peak_of_load = [](const std::string& file, std::unique_ptr<Document_xer>& doc) {
    doc.reset();
    const testing::AllocationCounter counter;
    doc = std::make_unique<Document_xer>(nullptr);
    doc->LoadFromBytes(file);
    return counter.PeakBytes();
  };
  std::unique_ptr<Document_xer> doc;
  const long short_peak = peak_of_load(testing::XerCodeValuesBelowOne(kCount, 1, true), doc);
  const long long_peak = peak_of_load(testing::XerCodeValuesBelowOne(kCount, kLong, true), doc);
  EXPECT_LT(long_peak, 2 * short_peak) << short_peak << " bytes at most below a one-character value";

  ASSERT_EQ(doc->actvcode_list.size(), kCount + 1);
  ASSERT_EQ(doc->pcatval_list.size(), kCount + 1);
  ASSERT_EQ(doc->rcatval_list.size(), kCount + 1);
  const std::wstring parent(kLong, L'p');
  const std::wstring path = parent + L".ab";
  for (const size_t at : {size_t{1}, kCount}) {
    const s_string* paths[] = {&doc->actvcode_list[at]->short_name, &doc->pcatval_list[at]->proj_catg_short_name,
                               &doc->rcatval_list[at]->rsrc_catg_short_name};
    for (const s_string* value : paths) {
      EXPECT_EQ(value->text, path) << at;
      EXPECT_EQ(value->to_text(), path) << at;
      EXPECT_TRUE(value->equals(s_string(path))) << at;
      EXPECT_TRUE(value->ends_with_text(s_string(L"P.AB"))) << at;
      const value_ptr copy(value->clone());
      EXPECT_TRUE(copy->equals(*value)) << at;
    }
  }
  EXPECT_EQ(doc->actvcode_list[0]->short_name.text, parent);
  EXPECT_EQ(doc->pcatval_list[0]->proj_catg_short_name.text, parent);
  EXPECT_EQ(doc->rcatval_list[0]->rsrc_catg_short_name.text, parent);
  EXPECT_EQ(doc->FindActivityCodeByShortName(path), doc->actvcode_list[1].get());
  EXPECT_EQ(doc->FindResourceCodeByTypeAndShortName(1, path), doc->rcatval_list[1].get());
}

}  // namespace
}  // namespace primavera::document
