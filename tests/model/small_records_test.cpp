// Notebook feedback, expenses, cost accounts, roles, OBS elements and schedule
// options: the records' own operations and their link steps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/document.h"
#include "model/records.h"
#include "platform/clock.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using model::ActivityFeedbackRecord;
using testing::At;

using testing::TestDocument;

// Wraps a number as the id type of the records, so that the test data stays short.
s_unsigned_long Id(uint32_t v) { return s_unsigned_long(v); }

const std::wstring kDel(1, wchar_t{0x7F});
// Four delete characters in a row part two feedback entries; a single one may stand at either end
// of the text.
const std::wstring kSeparator(4, wchar_t{0x7F});

// Plain copies of an entry's three texts. They stay valid after the record is gone and can be
// written as literals in the expected lists.
struct Entry {
  std::wstring sender, date_text, message;
};

// Also checks that each entry points back to its record, so the tests that go through here cover
// the owner link as well.
std::vector<Entry> EntriesOf(const ActivityFeedbackRecord& record) {
  std::vector<Entry> entries;
  for (const auto& e : record.entries) {
    EXPECT_EQ(e->owner, &record);
    entries.push_back({e->sender.text, e->date_text.text, e->message.text});
  }
  return entries;
}

// The record dies at the end of this function; the result holds copies of the strings and no
// pointers into it.
std::vector<Entry> SplitXer(const std::wstring& text) {
  ActivityFeedbackRecord record;
  record.task_fdbk = s_string(text);
  record.ParseFeedbackText();
  return EntriesOf(record);
}

// The size check ends this function when it fails, which keeps the indexing below within both
// lists. The source text is shown on failure, narrowed character by character, which suits the
// plain ASCII texts used here.
void ExpectEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected, const std::wstring& text) {
  ASSERT_EQ(actual.size(), expected.size()) << std::string(text.begin(), text.end());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].sender, expected[i].sender) << i;
    EXPECT_EQ(actual[i].date_text, expected[i].date_text) << i;
    EXPECT_EQ(actual[i].message, expected[i].message) << i;
  }
}

// Feedback dates such as 01-Jan-20 are read with month names and a date format, so the English
// texts and the date settings must be applied before any parsing.
class Feedback : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    testing::DateSettings().Apply();
  }
  ScopedDisplaySettings settings_;
};

// The date ends at the first colon followed by a space, so the colon inside 10:00 does not cut it
// short. A name in brackets after the date replaces the sender before the at sign: Crane is
// reported, not Bob.
TEST_F(Feedback, XerTextSplitsIntoSenderDateAndMessage) {
  const std::wstring text = kDel + L"Ann @ 01-Jan-20 10:00: Done" + kSeparator +
                            L"Bob @ 02-Jan-20 09:00: [Crane]: Late" + kDel;
  ActivityFeedbackRecord record;
  record.task_fdbk = s_string(text);
  record.ParseFeedbackText();
  // Everything after "]:" is the message, the space included.
  ExpectEntries(EntriesOf(record), {{L"Ann", L"01-Jan-20 10:00", L"Done"}, {L"Crane", L"02-Jan-20 09:00", L" Late"}},
                text);
  // The date is also parsed into seconds, besides being kept as text.
  EXPECT_EQ(record.entries[0]->date.seconds, At(2020, 1, 1, 10, 0));
  EXPECT_EQ(record.entries[1]->date.seconds, At(2020, 1, 2, 9, 0));
}

TEST_F(Feedback, OddTextsGiveSafeEntries) {
  const struct {
    std::wstring text;
    std::vector<Entry> entries;
  } cases[] = {
      {L"", {}},
      {kSeparator + kSeparator + kDel, {}},
      {L"Ann @ 01-Jan-20 10:00: Done", {{L"Ann", L"01-Jan-20 10:00", L"Done"}}},
      // Without its markers an entry is all message.
      {L"Call the site office", {{L"", L"", L"Call the site office"}}},
      {L"Ann @ home", {{L"", L"", L"Ann @ home"}}},
      {L"Note: see a@b", {{L"", L"", L"Note: see a@b"}}},
      // The at sign at the very start, or right before ": ".
      {L"@ x: y", {{L"", L"x", L"y"}}},
      {L"Ann @: y", {{L"Ann", L"", L"y"}}},
      // "]:" before ": [" is no bracketed sender.
      {L"A @ d: x]: y: [z", {{L"A", L"d", L"x]: y: [z"}}},
      // Empty entries between doubled separators are dropped.
      {L"a" + kSeparator + kSeparator + L"b", {{L"", L"", L"a"}, {L"", L"", L"b"}}},
  };
  // The source text doubles as the label that tells which case failed.
  for (const auto& c : cases) ExpectEntries(SplitXer(c.text), c.entries, c.text);
}

// An empty line, two line breaks in a row, parts the entries here. The single breaks at the start
// and the end do not become part of a sender or a message.
TEST_F(Feedback, XmlTextIsSplitAtBlankLines) {
  ActivityFeedbackRecord record;
  record.task_fdbk = s_string(std::wstring(L"\nAnn @ 01-Jan-20 10:00: Done\n\nBob @ 02-Jan-20 09:00: Late\n"));
  record.ParseFeedbackTextXML();
  ExpectEntries(EntriesOf(record), {{L"Ann", L"01-Jan-20 10:00", L"Done"}, {L"Bob", L"02-Jan-20 09:00", L"Late"}},
                L"xml");
  // Parsing again replaces the entries.
  record.ParseFeedbackTextXML();
  EXPECT_EQ(record.entries.size(), 2u);
}

// Each delete character becomes one space, so a separator gives four and the trailing one gives
// one. The result is a copy: the stored text must keep its markers, or it could no longer be
// split.
TEST_F(Feedback, PlainTextShowsSeparatorsAsSpaces) {
  ActivityFeedbackRecord record;
  record.task_fdbk = s_string(L"a" + kSeparator + L"b" + kDel);
  EXPECT_EQ(record.GetPlainText().text, L"a    b ");
  EXPECT_EQ(record.task_fdbk.text, L"a" + kSeparator + L"b" + kDel);
}

// The percentage is actual over actual plus remaining: 250 of 1000 gives 25. Units are costs
// divided by the price, 250 / 50 = 5 and 750 / 50 = 15; without a price the planned units stand in
// for both. A total equal to the planned cost is not over budget, only a larger one is. An actual
// cost as small as 0.0005 counts as no progress, though it still enters the total.
TEST(Expenses, DerivedValuesFollowTheCosts) {
  const struct {
    double actual, remaining, planned, price, planned_units;
    double complete, total;
    bool over_budget;
    double act_units, remain_units;
  } cases[] = {
      {250, 750, 900, 50, 0, 25, 1000, true, 5, 15},
      {250, 750, 1000, 0, 8, 25, 1000, false, 8, 8},
      {0.0005, 10, 20, 0, 0, 0, 10.0005, false, 0, 0},
      // Nothing spent and nothing left: no division by zero.
      {0, 0, 0, 0, 0, 0, 0, false, 0, 0},
      // A negative remaining cost that cancels the actual cost.
      {100, -100, 0, 0, 0, 0, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    model::ExpenseRecord e;
    e.act_cost = s_cost(c.actual);
    e.remain_cost = s_cost(c.remaining);
    e.target_cost = s_cost(c.planned);
    e.cost_per_qty = s_cost(c.price);
    e.target_qty = s_double(c.planned_units);
    // Reads the costs, price and planned units, so it has to follow the assignments above.
    e.ComputeDerivedValues();
    SCOPED_TRACE(c.actual);
    EXPECT_DOUBLE_EQ(e.expense_complete.value, c.complete);
    EXPECT_FALSE(e.expense_complete.is_null);
    EXPECT_DOUBLE_EQ(e.total_cost.value, c.total);
    EXPECT_FALSE(e.total_cost.is_null || e.total_cost.is_blank);
    EXPECT_EQ(e.over_budget_flag.value, c.over_budget);
    EXPECT_FALSE(e.over_budget_flag.is_null);
    EXPECT_DOUBLE_EQ(e.act_units.value, c.act_units);
    EXPECT_DOUBLE_EQ(e.remain_units.value, c.remain_units);
    // Units at completion are the sum of the actual and the remaining units, also where both come
    // from the planned units.
    EXPECT_DOUBLE_EQ(e.at_completion_units.value, c.act_units + c.remain_units);
    EXPECT_FALSE(e.at_completion_units.is_null || e.at_completion_units.is_blank);
    EXPECT_EQ(e.row_count.value, 1);
    EXPECT_FALSE(e.row_count.is_null);
  }
}

// 1e300 divided by 1e-300 would be 1e600, beyond the range of a double, and would become infinity.
// Such an infinity would then spread to the sum at completion.
TEST(Expenses, UnitsStayFiniteForATinyPrice) {
  model::ExpenseRecord e;
  e.act_cost = s_cost(1e300);
  e.remain_cost = s_cost(0);
  e.cost_per_qty = s_cost(1e-300);
  e.ComputeDerivedValues();
  EXPECT_TRUE(std::isfinite(e.act_units.value));
  EXPECT_TRUE(std::isfinite(e.at_completion_units.value));
}

// When an id occurs twice, the first record in the list is linked. An id that matches nothing,
// like activity 99 or category 4, leaves a null pointer and does not stop the other links.
TEST(Expenses, LinkFindsTheFirstCategoryAndAccountOfAnId) {
  TestDocument doc;
  doc.CreateExpenseCategory()->cost_type_id = Id(3);
  doc.CreateExpenseCategory()->cost_type_id = Id(3);
  doc.CreateCostAccount()->acct_id = Id(5);
  model::ExpenseRecord* linked = doc.CreateExpense();
  linked->cost_type_id = Id(3);
  linked->acct_id = Id(5);
  linked->task_id = Id(99);
  model::ExpenseRecord* orphan = doc.CreateExpense();
  orphan->cost_type_id = Id(4);
  // The id maps are built after the records have their ids and before the link step that looks
  // them up.
  doc.BuildIdMaps();
  doc.LinkExpenses();
  EXPECT_EQ(linked->category, doc.costtype_list[0].get());
  EXPECT_EQ(linked->account, doc.account_list[0].get());
  EXPECT_EQ(linked->activity, nullptr);
  EXPECT_EQ(orphan->category, nullptr);
  EXPECT_EQ(orphan->account, nullptr);
  EXPECT_EQ(orphan->row_count.value, 1);
}

// Accounts given as (id, parent id, short name).
struct AccountRow {
  uint32_t id, parent;
  const wchar_t* name;
};

// Builds a document from the rows, links the accounts and returns their paths in the order of the
// rows, not of the tree. The strings are copied because the document ends with this function.
std::vector<std::wstring> AccountPaths(std::initializer_list<AccountRow> rows) {
  TestDocument doc;
  for (const auto& row : rows) {
    model::CostAccountRecord* a = doc.CreateCostAccount();
    a->acct_id = Id(row.id);
    a->parent_acct_id = Id(row.parent);
    a->acct_short_name = s_string(row.name);
  }
  doc.LinkCostAccounts();
  std::vector<std::wstring> paths;
  for (const auto& a : doc.account_list) paths.push_back(a->acct_path.text);
  return paths;
}

TEST(CostAccounts, PathsJoinTheShortNamesFromTheTopAndRefuseCycles) {
  using Paths = std::vector<std::wstring>;
  // Each path is the parent's path, a dot and the short name, so account 3 reads A.B.C.
  EXPECT_EQ(AccountPaths({{1, 0, L"A"}, {2, 1, L"B"}, {3, 2, L"C"}}), (Paths{L"A", L"A.B", L"A.B.C"}));
  // Children before their parents in the file.
  EXPECT_EQ(AccountPaths({{3, 2, L"C"}, {2, 1, L"B"}, {1, 0, L"A"}}), (Paths{L"A.B.C", L"A.B", L"A"}));
  // A parent that is not in the file, and the parent id 0 even when an account 0 exists.
  EXPECT_EQ(AccountPaths({{0, 0, L"Z"}, {2, 7, L"B"}, {3, 0, L"C"}}), (Paths{L"Z", L"B", L"C"}));
  // Its own parent; then a loop of two, broken where it would close.
  EXPECT_EQ(AccountPaths({{1, 1, L"A"}}), (Paths{L"A"}));
  // Account 1 takes 2 as its parent first. Account 2 under 1 would close the loop, so 2 stays at
  // the top as B, 1 becomes B.A and 3 below it B.A.C.
  EXPECT_EQ(AccountPaths({{1, 2, L"A"}, {2, 1, L"B"}, {3, 1, L"C"}}), (Paths{L"B.A", L"B", L"B.A.C"}));
}

// Only the link that would close the loop may be dropped: with no top account the paths would
// never end, and with two a good link would be lost.
TEST(CostAccounts, ALoopLeavesOneTopAccount) {
  TestDocument doc;
  for (uint32_t id = 1; id <= 3; ++id) {
    model::CostAccountRecord* a = doc.CreateCostAccount();
    a->acct_id = Id(id);
    // Gives the parents 2, 3 and 1 for the accounts 1, 2 and 3, a ring of three.
    a->parent_acct_id = Id(id % 3 + 1);
  }
  doc.LinkCostAccounts();
  int tops = 0;
  for (const auto& a : doc.account_list) tops += a->parent_account == nullptr;
  EXPECT_EQ(tops, 1);
}

// The rows are pairs of id and parent id. Children keep the order of the list, and element 4,
// which names itself, becomes a top element without children.
TEST(OBS, ParentsLinkInListOrderAndCyclesAreRefused) {
  TestDocument doc;
  const std::pair<uint32_t, uint32_t> rows[] = {{1, 0}, {2, 1}, {3, 1}, {4, 4}, {5, 6}, {6, 5}};
  for (auto [id, parent] : rows) {
    model::OBSRecord* e = doc.CreateOBS();
    e->obs_id = Id(id);
    e->parent_obs_id = Id(parent);
  }
  doc.BuildIdMaps();
  doc.LinkOBSParents();
  const auto& obs = doc.obs_list;
  EXPECT_EQ(obs[0]->parent, nullptr);
  EXPECT_EQ(obs[0]->children, (std::vector<model::OBSRecord*>{obs[1].get(), obs[2].get()}));
  EXPECT_EQ(obs[1]->parent, obs[0].get());
  EXPECT_EQ(obs[3]->parent, nullptr);
  EXPECT_TRUE(obs[3]->children.empty());
  // 5 takes 6 as its parent first; 6 under 5 would close the loop.
  EXPECT_EQ(obs[4]->parent, obs[5].get());
  EXPECT_EQ(obs[5]->parent, nullptr);
  EXPECT_EQ(obs[5]->children, (std::vector<model::OBSRecord*>{obs[4].get()}));
}

// Unlike the cost accounts, parent id 0 is looked up like any other id here. The element with id 0
// then names itself as its parent, which is refused, so it stays at the top.
TEST(OBS, AnEmptyParentIdNamesTheElementWithId0) {
  TestDocument doc;
  model::OBSRecord* top = doc.CreateOBS();
  top->obs_id = Id(0);
  top->parent_obs_id = Id(0);
  model::OBSRecord* child = doc.CreateOBS();
  child->obs_id = Id(8);
  child->parent_obs_id = Id(0);
  doc.BuildIdMaps();
  doc.LinkOBSParents();
  EXPECT_EQ(top->parent, nullptr);
  EXPECT_EQ(child->parent, top);
}

// Helpers add roles and limits to one document, and Link joins them afterwards. The fixed clock
// decides which limit is in effect, so a test can move the time without linking again.
class Roles : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }

  // A parent id of 0 leaves the role at the top in these tests, as no role with id 0 is created.
  model::RoleRecord* AddRole(uint32_t id, uint32_t parent = 0) {
    model::RoleRecord* role = doc_.CreateRole();
    role->role_id = Id(id);
    role->parent_role_id = Id(parent);
    return role;
  }
  // A start of 0 leaves the limit undated. The limit names its role only by id and does not belong
  // to it until Link has run.
  model::RoleLimitRecord* AddLimit(uint32_t role, int64_t start, double max) {
    model::RoleLimitRecord* limit = doc_.CreateRoleLimit();
    limit->role_id = Id(role);
    if (start != 0) limit->start_date = s_date(start);
    limit->max_qty_per_hr = s_unit(max, WorkPerTime);
    return limit;
  }
  // The order matters: the maps must know every id before the roles are linked. Records added
  // after this call are not linked.
  void Link() {
    doc_.BuildIdMaps();
    doc_.LinkRoles();
  }
  // Reads the limit through its field number, the way a column would, so the lookup by number is
  // tested along with the choice of the limit.
  double LimitShown(const model::RoleRecord& role) { return role.GetFieldValue(810)->as_double(); }

  TestDocument doc_;
  // 15 June 2024, 12:00 local time.
  platform::FixedClock clock_{At(2024, 6, 15, 12, 0)};
  platform::ScopedClock scoped_clock_{clock_};
};

// The same one-hour rule as for resource rates, applied to limits. Role 1 has limits from 2000,
// 2010 and 2025; in June 2024 the one from 2010 applies, whatever the order of the rows.
TEST_F(Roles, TheLimitInEffectIsTheLatestStartedBeforeTheComingHourEnds) {
  model::RoleRecord* role = AddRole(1);
  AddLimit(1, At(2000, 1, 1), 1);
  AddLimit(1, At(2025, 1, 1), 3);
  AddLimit(1, At(2010, 1, 1), 2);
  model::RoleRecord* soon = AddRole(2);
  AddLimit(2, At(2010, 1, 1), 2);
  AddLimit(2, At(2024, 6, 15, 12, 59), 5);
  model::RoleRecord* undated = AddRole(3);
  AddLimit(3, 0, 7);
  AddLimit(3, At(2030, 1, 1), 8);
  model::RoleRecord* none = AddRole(4);
  Link();
  EXPECT_DOUBLE_EQ(LimitShown(*role), 2);
  EXPECT_DOUBLE_EQ(LimitShown(*soon), 5);
  // A limit without a start applies when no other has started.
  EXPECT_DOUBLE_EQ(LimitShown(*undated), 7);
  // With no limit the field gives the shared null value, which callers can compare by address; it
  // is not a null pointer.
  EXPECT_EQ(none->GetFieldValue(810), s_val::get_null_value());
  // One minute past the hour before 12:59, so the new limit no longer counts. The value follows
  // the clock at each read and is not fixed when the roles are linked.
  clock_.Set(At(2024, 6, 15, 11, 58));
  EXPECT_DOUBLE_EQ(LimitShown(*soon), 2);
}

// Linking puts the latest limit first, and the two that start together stay in the order of their
// rows, so the list is the same on each run.
TEST_F(Roles, LimitsStartingTogetherKeepTheirFileOrder) {
  model::RoleRecord* role = AddRole(1);
  model::RoleLimitRecord* first = AddLimit(1, At(2020, 1, 1), 1);
  model::RoleLimitRecord* second = AddLimit(1, At(2020, 1, 1), 2);
  model::RoleLimitRecord* later = AddLimit(1, At(2021, 1, 1), 3);
  Link();
  EXPECT_EQ(role->limits, (std::vector<model::RoleLimitRecord*>{later, first, second}));
  EXPECT_EQ(role->GetLimitInEffect(), later);
}

// Two rate rows name role 1 and the later one, with 20, replaces the earlier. This is the opposite
// of expense categories, where the first record of an id is linked.
TEST_F(Roles, TheLastRateOfARoleWinsAndARoleWithoutOneShowsNull) {
  model::RoleRecord* priced = AddRole(1);
  model::RoleRecord* unpriced = AddRole(2);
  for (double price : {10.0, 20.0}) {
    model::RoleRateRecord* rate = doc_.CreateRoleRate();
    rate->role_id = Id(1);
    rate->cost_per_qty5 = s_unit(price, PricePerHour);
  }
  // A rate for a role that does not exist; linking must pass over it.
  doc_.CreateRoleRate()->role_id = Id(9);
  Link();
  EXPECT_EQ(priced->rate, doc_.rolerate_list[1].get());
  EXPECT_DOUBLE_EQ(priced->GetFieldValue(808)->as_double(), 20);
  for (int32_t field = 804; field <= 808; ++field)
    EXPECT_EQ(unpriced->GetFieldValue(field), s_val::get_null_value()) << field;
  EXPECT_EQ(priced->GetFieldValue(811), s_val::get_null_value());
}

// Roles are linked in list order: 1 goes under 3, then 2 under 1. The last link, 3 under 2, is
// refused, so role 3 becomes the top of the chain 3, 1, 2.
TEST_F(Roles, TheRoleTreeRefusesCycles) {
  model::RoleRecord* a = AddRole(1, 3);
  model::RoleRecord* b = AddRole(2, 1);
  model::RoleRecord* c = AddRole(3, 2);
  model::RoleRecord* self = AddRole(4, 4);
  Link();
  EXPECT_EQ(a->parent, c);
  EXPECT_EQ(b->parent, a);
  EXPECT_EQ(c->parent, nullptr);  // under b it would close the loop
  EXPECT_EQ(c->children, (std::vector<model::RoleRecord*>{a}));
  EXPECT_EQ(self->parent, nullptr);
  EXPECT_TRUE(self->children.empty());
}

// Resource roles are tied to both their role and their resource, and unknown ids leave both
// pointers null. A role that an assignment and a resource role name is shown as assigned.
TEST_F(Roles, ResourceRolesAndAssignmentsNameTheirRoles) {
  model::RoleRecord* assigned = AddRole(1);
  model::RoleRecord* idle = AddRole(2);
  model::ResourceRecord* resource = doc_.CreateResource();
  resource->rsrc_id = Id(40);
  model::ResourceRoleRecord* resource_role = doc_.CreateResourceRole();
  resource_role->rsrc_id = Id(40);
  resource_role->role_id = Id(1);
  model::ResourceRoleRecord* unknown = doc_.CreateResourceRole();
  unknown->rsrc_id = Id(41);
  unknown->role_id = Id(9);
  doc_.CreateAssignment()->role_id = Id(1);
  Link();
  EXPECT_EQ(resource_role->role, assigned);
  EXPECT_EQ(resource_role->resource, resource);
  EXPECT_EQ(assigned->GetResourceRoleCount(), 1u);
  EXPECT_EQ(assigned->GetResourceRole(0), resource_role);
  // An index past the end gives null, so a caller may ask without checking the count first.
  EXPECT_EQ(assigned->GetResourceRole(1), nullptr);
  EXPECT_EQ(resource->resource_roles, (std::vector<model::ResourceRoleRecord*>{resource_role}));
  EXPECT_EQ(unknown->role, nullptr);
  EXPECT_EQ(unknown->resource, nullptr);
  EXPECT_TRUE(assigned->GetFieldValue(802)->as_bool());
  EXPECT_FALSE(assigned->assigned_flag.is_null);
  // Nothing names this role, so its flag stays null, yet its field still reads as false.
  EXPECT_TRUE(idle->assigned_flag.is_null);
  EXPECT_FALSE(idle->GetFieldValue(802)->as_bool());
}

// Every kind of text has one row with a known id or two rows that compete. Unknown ids, such as
// activity 11 or element 21, must leave null pointers and must not appear in the lists of the
// activity or element.
TEST(NotebookLinks, TextsReachTheirActivityOrWBSElement) {
  TestDocument doc;
  model::ActivityRecord* activity = doc.CreateActivity();
  activity->task_id = Id(10);
  model::WBSRecord* wbs = doc.CreateWBS();
  wbs->wbs_id = Id(20);
  model::Project* project = doc.CreateProject();
  project->proj_id = Id(7);
  doc.CreateNotebookTopic()->memo_type_id = Id(3);
  for (uint32_t task : {10u, 11u}) {
    model::TaskMemoRecord* memo = doc.CreateTaskMemo();
    memo->task_id = Id(task);
    memo->proj_id = Id(7);
    memo->memo_type_id = Id(3);
  }
  for (uint32_t element : {20u, 21u}) doc.CreateWBSMemo()->wbs_id = Id(element);
  for (uint32_t element : {20u, 21u}) doc.CreateWBSStep()->wbs_id = Id(element);
  for (uint32_t task : {10u, 10u}) doc.CreateActivityFeedback()->task_id = Id(task);
  doc.CreateActivityNote()->task_id = Id(10);
  doc.CreateExpense()->task_id = Id(10);
  // Every link step below looks records up by id, so the maps come first.
  doc.BuildIdMaps();
  doc.LinkActivityNotes();
  doc.LinkWBSMemos();
  doc.LinkWBSSteps();
  doc.LinkActivityFeedback();
  doc.LinkNotesToResources();
  doc.LinkExpenses();

  const auto& memos = doc.taskmemo_list;
  EXPECT_EQ(memos[0]->activity, activity);
  EXPECT_EQ(memos[0]->project, project);
  EXPECT_EQ(memos[0]->notebook_topic, doc.memotype_list[0].get());
  EXPECT_EQ(memos[1]->activity, nullptr);
  // The links of a memo are independent: a missing activity does not keep it from reaching its
  // project.
  EXPECT_EQ(memos[1]->project, project);
  EXPECT_EQ(activity->notebooks, (std::vector<model::TaskMemoRecord*>{memos[0].get()}));

  EXPECT_EQ(doc.wbsmemo_list[0]->wbs, wbs);
  EXPECT_EQ(doc.wbsmemo_list[1]->wbs, nullptr);
  EXPECT_EQ(wbs->memos, (std::vector<model::WBSMemoRecord*>{doc.wbsmemo_list[0].get()}));
  EXPECT_EQ(doc.wbsstep_list[1]->wbs, nullptr);
  EXPECT_EQ(wbs->steps, (std::vector<model::WBSStepRecord*>{doc.wbsstep_list[0].get()}));

  // Both feedback rows name activity 10; it holds a single feedback pointer, and the last row
  // wins.
  EXPECT_EQ(activity->feedback, doc.taskfdbk_list[1].get());
  EXPECT_EQ(activity->note, doc.tasknote_list[0].get());
  EXPECT_EQ(activity->expenses, (std::vector<model::ExpenseRecord*>{doc.projcost_list[0].get()}));
}

// Defaults differ by field: some start with a known value, others as null. A null field can still
// hold a default code, as the cost load type does with 2, so is_null is what tells an unread
// value.
TEST(RecordDefaults, FieldsStartAsTheirTablesDefine) {
  const model::RoleRecord role;
  EXPECT_EQ(role.cost_qty_type.text, L"QT_Hour");
  EXPECT_FALSE(role.cost_qty_type.is_null);
  EXPECT_TRUE(role.def_cost_qty_link_flag.is_null);
  EXPECT_TRUE(role.assigned_flag.is_null);
  EXPECT_TRUE(role.seq_num.is_null && role.seq_num.is_blank);
  // The field lookup returns the address of the member itself, not a copy, so a caller must not
  // keep it longer than the record.
  EXPECT_EQ(role.GetFieldValue(802), &role.assigned_flag);

  const model::RoleRateRecord rate;
  EXPECT_TRUE(rate.cost_per_qty.is_null && rate.cost_per_qty.is_blank);
  EXPECT_EQ(rate.cost_per_qty.display_kind, Work);

  const model::ExpenseRecord expense;
  EXPECT_TRUE(expense.act_cost.is_null && expense.act_cost.is_blank);
  EXPECT_TRUE(expense.cost_load_type.is_null);
  EXPECT_EQ(expense.cost_load_type.code, 2);
  EXPECT_FALSE(expense.auto_compute_act_flag.is_null);
  EXPECT_TRUE(expense.expense_complete.is_null);
  EXPECT_TRUE(expense.over_budget_flag.is_null);

  const model::NotebookTopicRecord topic;
  EXPECT_TRUE(topic.seq_num.is_null && topic.seq_num.is_blank);
  EXPECT_FALSE(topic.task_flag.is_null);

  const model::WBSStepRecord step;
  EXPECT_FALSE(step.complete_flag.is_null);
  EXPECT_TRUE(step.step_wt.is_null && step.step_wt.is_blank);

  const model::ScheduleOptionsRecord options;
  EXPECT_TRUE(options.sched_retained_logic.is_null);
  EXPECT_TRUE(options.UseExpectedFinishDates.is_null);
}

// Two rows name project 4 and the second one is kept. A row for an unknown project is ignored, and
// a project without a row has a null pointer, which code using the options has to expect.
TEST(ScheduleOptions, EachProjectGetsTheLastRowOfItsId) {
  TestDocument doc;
  model::Project* project = doc.CreateProject();
  project->proj_id = Id(4);
  model::Project* without = doc.CreateProject();
  without->proj_id = Id(5);
  for (uint32_t proj : {4u, 4u, 9u}) doc.CreateScheduleOptions()->proj_id = Id(proj);
  doc.BuildIdMaps();
  doc.LinkScheduleOptions();
  EXPECT_EQ(project->schedule_options, doc.schedoptions_list[1].get());
  EXPECT_EQ(without->schedule_options, nullptr);
}

}  // namespace
}  // namespace primavera::document
