// The XER columns of the notebook, expense, role, OBS, WBS step, phase and
// schedule-option tables: what each cell becomes, empty cells included.

#include <gtest/gtest.h>

#include <string>

#include "import/xer/document_xer.h"
#include "import/xer/xer_parser.h"
#include "model/records.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using testing::At;

// Each test gets a new fixture object, so doc_ starts empty and rows from one test cannot reach
// another. Being declared after settings_, the document is also destroyed before the display
// settings are.
class SmallTables : public ::testing::Test {
 protected:
  // Runs after settings_ and doc_ have been constructed but before the test body, so the English
  // texts are in place when a table is read.
  void SetUp() override { testing::UseEnglishTexts(); }

  // Reads the tables only; no link step runs.
  void Read(const std::string& tables) {
    // Feeds the parser directly instead of calling the document's own load. Ids in the tables may
    // therefore point at rows that do not exist, such as task 10 without a TASK table. The tables
    // argument must end with a line break, because the %E end line is appended straight to it.
    xer_parser parser;
    parser.load_bytes(doc_, "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n" + tables + "%E\n");
  }

  ScopedDisplaySettings settings_;
  Document_xer doc_{nullptr};
};

// Covers four notebook tables in one read. The memo rows go from cells that must count as having
// no text to one with real paragraphs.
TEST_F(SmallTables, NotebookCellsBecomePlainText) {
  // Memo 1 holds only the UTF-8 byte order mark, memo 2 the same mark with a question mark in
  // place of its last byte, and memo 3 an HTML shell without content. Memo 4 is the only one with
  // text.
  Read(
      "%T\tTASKMEMO\n%F\tmemo_id\ttask_id\tmemo_type_id\tproj_id\ttask_memo\n"
      "%R\t1\t10\t3\t7\t\xEF\xBB\xBF\n"
      "%R\t2\t10\t3\t7\t\xEF\xBB?\n"
      "%R\t3\t10\t3\t7\t?<HTML><BODY></BODY></HTML>\n"
      "%R\t4\t10\t3\t7\t<HTML><BODY><P>First</P><P>Second</P></BODY></HTML>\n"
      "%T\tTASKNOTE\n%F\ttask_id\tproj_id\ttask_notes\n%R\t10\t7\t<p>Bring the crane</p>\n"
      "%T\tWBSMEMO\n%F\twbs_memo_id\tproj_id\twbs_id\tmemo_type_id\twbs_memo\n%R\t5\t7\t\t3\t\n"
      "%T\tMEMOTYPE\n%F\tmemo_type_id\tseq_num\teps_flag\tproj_flag\twbs_flag\ttask_flag\tmemo_type\n"
      "%R\t3\t\tN\tY\t\tY\tNotes\n");
  ASSERT_EQ(doc_.taskmemo_list.size(), 4u);
  // The three kinds of empty memo must end the same way, null as well as empty, so a caller may
  // test either.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(doc_.taskmemo_list[i]->task_memo.is_null) << i;
    EXPECT_TRUE(doc_.taskmemo_list[i]->task_memo.text.empty()) << i;
  }
  const model::TaskMemoRecord& memo = *doc_.taskmemo_list[3];
  EXPECT_EQ(memo.memo_id.value, 4u);
  EXPECT_EQ(memo.task_id.value, 10u);
  EXPECT_EQ(memo.memo_type_id.value, 3u);
  EXPECT_EQ(memo.proj_id.value, 7u);
  // The paragraph end turns into a line break after "First". The search leaves the rest of the
  // text open.
  EXPECT_NE(memo.task_memo.text.find(L"First\n"), std::wstring::npos);
  EXPECT_NE(memo.task_memo.text.find(L"Second"), std::wstring::npos);

  ASSERT_FALSE(doc_.tasknote_list.empty());
  // Only the first 15 characters are compared, the length of "Bring the crane", so anything the
  // conversion adds after the paragraph is not pinned down.
  EXPECT_EQ(doc_.tasknote_list[0]->task_notes.text.substr(0, 15), L"Bring the crane");
  EXPECT_EQ(doc_.tasknote_list[0]->proj_id.value, 7u);

  ASSERT_FALSE(doc_.wbsmemo_list.empty());
  const model::WBSMemoRecord& wbs_memo = *doc_.wbsmemo_list[0];
  EXPECT_EQ(wbs_memo.wbs_id.value, 0u);
  // In the same row the empty id is 0 and not null, while the empty memo text is null.
  EXPECT_FALSE(wbs_memo.wbs_id.is_null);
  EXPECT_TRUE(wbs_memo.wbs_memo.is_null);

  ASSERT_FALSE(doc_.memotype_list.empty());
  const model::NotebookTopicRecord& topic = *doc_.memotype_list[0];
  // An empty sequence number is null here. In the expense category and phase tables, further down,
  // the same column name gives 0 and not null, so the rule belongs to the table and not to the
  // name.
  EXPECT_TRUE(topic.seq_num.is_null && topic.seq_num.is_blank);
  EXPECT_FALSE(topic.eps_flag.value);
  EXPECT_TRUE(topic.proj_flag.value);
  // An empty flag cell reads as false, the same as the N of eps_flag.
  EXPECT_FALSE(topic.wbs_flag.value);
  EXPECT_TRUE(topic.task_flag.value);
  EXPECT_EQ(topic.memo_type.text, L"Notes");
}

// One cell carries several messages. They are split into sender, date and message during the read
// itself, so no later step is needed to fill entries.
TEST_F(SmallTables, FeedbackIsSplitWhileTheRowIsRead) {
  // Must come before Read, because the dates inside the cell are parsed while the row is read and
  // depend on the date settings.
  testing::DateSettings().Apply();
  // The literals are broken after \x7F on purpose: a hex escape takes every hex digit that
  // follows, so the A of "Ann" or the B of "Bob" would become part of it. Four separators in a row
  // stand between the two messages and must not create empty entries.
  Read("%T\tTASKFDBK\n%F\ttask_id\tproj_id\ttask_fdbk\n"
       "%R\t10\t7\t\x7F" "Ann @ 01-Jan-20 10:00: Done\x7F\x7F\x7F\x7F" "Bob @ 02-Jan-20 09:00: Late\x7F\n"
       "%R\t11\t7\t\n");
  ASSERT_EQ(doc_.taskfdbk_list.size(), 2u);
  const model::ActivityFeedbackRecord& feedback = *doc_.taskfdbk_list[0];
  ASSERT_EQ(feedback.entries.size(), 2u);
  EXPECT_EQ(feedback.entries[1]->sender.text, L"Bob");
  EXPECT_EQ(feedback.entries[1]->message.text, L"Late");
  // "02-Jan-20 09:00" is read as day, month name and two-digit year, so 20 becomes 2020.
  EXPECT_EQ(feedback.entries[1]->date.seconds, At(2020, 1, 2, 9, 0));
  // An empty cell still makes a record, just one without entries.
  EXPECT_TRUE(doc_.taskfdbk_list[1]->entries.empty());
}

// Sets a filled expense beside one that has only its id and a description, then reads the category
// and account tables that such rows refer to.
TEST_F(SmallTables, ExpenseCostsAreAmountsEvenWhenEmpty) {
  // The first six id cells hold 1 to 6, so a value stored in the wrong field shows up at once.
  // Cells go by position, which is why the nearly empty second row still needs its full run of
  // tabs.
  Read(
      "%T\tPROJCOST\n%F\tcost_item_id\tacct_id\tpobs_id\tcost_type_id\tproj_id\ttask_id\tcost_name\tpo_number\t"
      "vendor_name\tact_cost\tcost_per_qty\tremain_cost\ttarget_cost\tcost_load_type\tauto_compute_act_flag\t"
      "target_qty\tqty_name\tcost_descr\tcontract_manager_import\n"
      "%R\t1\t2\t3\t4\t5\t6\tHire\tPO-9\tAcme\t250\t50\t750\t900\tCL_Start\tY\t8\tday\t"
      "?<HTML><BODY></BODY></HTML>\tx\n"
      "%R\t2\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t<HTML><BODY><P>One paragraph</P></BODY></HTML>\t\n"
      "%T\tCOSTTYPE\n%F\tcost_type_id\tseq_num\tcost_type\n%R\t4\t\tTravel\n"
      "%T\tACCOUNT\n%F\tacct_id\tparent_acct_id\tacct_seq_num\tacct_name\tacct_short_name\tacct_descr\n"
      "%R\t2\t\t1\tSite costs\tSC\t\xEF\xBB\xBF\n");
  ASSERT_EQ(doc_.projcost_list.size(), 2u);
  const model::ExpenseRecord& full = *doc_.projcost_list[0];
  EXPECT_EQ(full.cost_item_id.value, 1u);
  EXPECT_EQ(full.acct_id.value, 2u);
  EXPECT_TRUE(full.pobs_id.is_null);  // known to the table, not kept
  EXPECT_EQ(full.cost_type_id.value, 4u);
  EXPECT_EQ(full.proj_id.value, 5u);
  EXPECT_EQ(full.task_id.value, 6u);
  EXPECT_EQ(full.cost_name.text, L"Hire");
  EXPECT_EQ(full.po_number.text, L"PO-9");
  EXPECT_EQ(full.vendor_name.text, L"Acme");
  EXPECT_DOUBLE_EQ(full.act_cost.value, 250);
  EXPECT_DOUBLE_EQ(full.cost_per_qty.value, 50);
  EXPECT_DOUBLE_EQ(full.remain_cost.value, 750);
  EXPECT_DOUBLE_EQ(full.target_cost.value, 900);
  EXPECT_EQ(full.cost_load_type.code, 1);
  EXPECT_FALSE(full.cost_load_type.is_null);
  EXPECT_TRUE(full.auto_compute_act_flag.value);
  EXPECT_DOUBLE_EQ(full.target_qty.value, 8);
  EXPECT_EQ(full.qty_name.text, L"day");
  EXPECT_TRUE(full.cost_descr.text.empty());

  const model::ExpenseRecord& empty = *doc_.projcost_list[1];
  // The four money columns are tested together: an empty amount is 0 and neither null nor blank,
  // so it cannot be told from a written 0.
  for (const s_cost* cost : {&empty.act_cost, &empty.cost_per_qty, &empty.remain_cost, &empty.target_cost}) {
    EXPECT_EQ(cost->value, 0);
    EXPECT_FALSE(cost->is_null || cost->is_blank);
  }
  // The quantity of an expense is null and blank when empty, whereas remain_qty of an assignment
  // is only blank.
  EXPECT_TRUE(empty.target_qty.is_null && empty.target_qty.is_blank);
  EXPECT_EQ(empty.acct_id.value, 0u);
  EXPECT_FALSE(empty.acct_id.is_null);
  // Thirteen characters are the length of "One paragraph"; what follows it is left open.
  EXPECT_EQ(empty.cost_descr.text.substr(0, 13), L"One paragraph");

  ASSERT_FALSE(doc_.costtype_list.empty());
  const model::ExpenseCategoryRecord& category = *doc_.costtype_list[0];
  EXPECT_EQ(category.cost_type.text, L"Travel");
  // The sequence number of a category is unsigned and reads an empty cell as 0, not null, unlike
  // that of a notebook topic.
  EXPECT_EQ(category.seq_num.value, 0u);
  EXPECT_FALSE(category.seq_num.is_null);

  ASSERT_FALSE(doc_.account_list.empty());
  const model::CostAccountRecord& account = *doc_.account_list[0];
  EXPECT_EQ(account.acct_id.value, 2u);
  EXPECT_EQ(account.parent_acct_id.value, 0u);
  EXPECT_EQ(account.acct_seq_num.value, 1u);
  EXPECT_EQ(account.acct_name.text, L"Site costs");
  EXPECT_EQ(account.acct_short_name.text, L"SC");
  EXPECT_TRUE(account.acct_descr.text.empty());
}

// Separates three cases that look alike: a cell that is empty, a cell that holds 0, and a row that
// ends before the column is reached.
TEST_F(SmallTables, RolePricesStayUnsetForEmptyCells) {
  Read(
      "%T\tROLES\n%F\trole_id\tparent_role_id\tseq_num\trole_name\trole_short_name\tpobs_id\t"
      "def_cost_qty_link_flag\tcost_qty_type\trole_descr\n"
      "%R\t1\t\t5\tCrane driver\tCD\t\tY\tQT_Day\t?<HTML><BODY></BODY></HTML>\n"
      "%R\t2\t1\n"
      "%T\tROLERATE\n%F\trole_rate_id\trole_id\tcost_per_qty\tcost_per_qty2\tcost_per_qty3\tcost_per_qty4\t"
      "cost_per_qty5\n%R\t1\t1\t\t0\t12.5\t\t\n"
      "%T\tROLELIMIT\n%F\trolelimit_id\trole_id\tstart_date\tmax_qty_per_hr\n"
      "%R\t1\t1\t2010-01-01 00:00\t2\n%R\t2\t1\t\t\n");
  ASSERT_GE(doc_.roles_list.size(), 2u);
  const model::RoleRecord& role = *doc_.roles_list[0];
  EXPECT_EQ(role.role_id.value, 1u);
  EXPECT_EQ(role.parent_role_id.value, 0u);
  EXPECT_EQ(role.seq_num.value, 5);
  EXPECT_EQ(role.role_name.text, L"Crane driver");
  EXPECT_EQ(role.role_short_name.text, L"CD");
  EXPECT_TRUE(role.def_cost_qty_link_flag.value);
  EXPECT_FALSE(role.def_cost_qty_link_flag.is_null);
  EXPECT_EQ(role.cost_qty_type.text, L"QT_Day");
  EXPECT_TRUE(role.role_descr.text.empty());
  // A row without the later cells keeps the defaults.
  const model::RoleRecord& short_row = *doc_.roles_list[1];
  // The second row stops after parent_role_id. The later fields are then not treated as empty
  // cells: the unit stays at its default QT_Hour and the flag stays null.
  EXPECT_EQ(short_row.cost_qty_type.text, L"QT_Hour");
  EXPECT_TRUE(short_row.def_cost_qty_link_flag.is_null);
  EXPECT_EQ(short_row.load_index.value, 1);

  ASSERT_FALSE(doc_.rolerate_list.empty());
  const model::RoleRateRecord& rate = *doc_.rolerate_list[0];
  EXPECT_TRUE(rate.cost_per_qty.is_null && rate.cost_per_qty.is_blank);
  // An empty price keeps the kind Work, while the 0 next to it is shown as PricePerHour. In this
  // table the price kind comes only with a number, whereas the RSRCRATE columns get it even when
  // empty.
  EXPECT_EQ(rate.cost_per_qty.display_kind, Work);
  // A written 0 is a real price of zero and must stay distinct from an unset one.
  EXPECT_FALSE(rate.cost_per_qty2.is_null || rate.cost_per_qty2.is_blank);
  EXPECT_EQ(rate.cost_per_qty2.value, 0);
  EXPECT_EQ(rate.cost_per_qty2.display_kind, PricePerHour);
  EXPECT_DOUBLE_EQ(rate.cost_per_qty3.value, 12.5);
  EXPECT_TRUE(rate.cost_per_qty5.is_null);

  ASSERT_GE(doc_.rolelimit_list.size(), 2u);
  const model::RoleLimitRecord& dated = *doc_.rolelimit_list[0];
  EXPECT_EQ(dated.start_date.seconds, At(2010, 1, 1));
  EXPECT_DOUBLE_EQ(dated.max_qty_per_hr.value, 2);
  EXPECT_EQ(dated.max_qty_per_hr.display_kind, WorkPerTime);
  const model::RoleLimitRecord& undated = *doc_.rolelimit_list[1];
  EXPECT_TRUE(undated.start_date.is_null);
  // An empty limit is blank but not null, although the empty start date beside it is null.
  EXPECT_FALSE(undated.max_qty_per_hr.is_null);
  EXPECT_TRUE(undated.max_qty_per_hr.is_blank);
}

TEST_F(SmallTables, OBSStepAndPhaseCells) {
  Read(
      "%T\tOBS\n%F\tobs_id\tparent_obs_id\tguid\tseq_num\tobs_name\tobs_descr\n"
      "%R\t3\t\t{AB-\"\"1}\t2\tSite manager\t\xEF\xBB\xBF\n"
      "%T\tWBSSTEP\n%F\twbs_step_id\tproj_id\twbs_id\tseq_num\tstep_name\tstep_wt\n%R\t1\t7\t8\t\tDig\t\n"
      "%T\tPHASE\n%F\tphase_id\tseq_num\tphase_name\n%R\t4\t\tDesign\n");
  ASSERT_FALSE(doc_.obs_list.empty());
  const model::OBSRecord& obs = *doc_.obs_list[0];
  EXPECT_EQ(obs.obs_id.value, 3u);
  EXPECT_EQ(obs.parent_obs_id.value, 0u);
  EXPECT_FALSE(obs.parent_obs_id.is_null);
  // The cell contains a doubled quotation mark, which is read as a single one: {AB-""1} becomes
  // {AB-"1}.
  EXPECT_EQ(obs.guid.text, L"{AB-\"1}");
  EXPECT_EQ(obs.seq_num.value, 2);
  EXPECT_EQ(obs.obs_name.text, L"Site manager");
  // A description made up only of the byte order mark counts as null, like the memos above.
  EXPECT_TRUE(obs.obs_descr.is_null);
  EXPECT_EQ(obs.load_index.value, 0);

  ASSERT_FALSE(doc_.wbsstep_list.empty());
  const model::WBSStepRecord& step = *doc_.wbsstep_list[0];
  EXPECT_EQ(step.wbs_id.value, 8u);
  EXPECT_EQ(step.proj_id.value, 7u);
  // The empty step number is null, while the empty phase number below is 0 and not null.
  EXPECT_TRUE(step.seq_num.is_null);
  EXPECT_EQ(step.step_name.text, L"Dig");
  EXPECT_TRUE(step.step_wt.is_null && step.step_wt.is_blank);
  // No complete_flag column: the flag stays false and not null.
  EXPECT_FALSE(step.complete_flag.value || step.complete_flag.is_null);

  ASSERT_FALSE(doc_.phase_list.empty());
  const model::PhaseRecord& phase = *doc_.phase_list[0];
  EXPECT_EQ(phase.phase_id.value, 4u);
  EXPECT_EQ(phase.seq_num.value, 0u);
  EXPECT_FALSE(phase.seq_num.is_null);
  EXPECT_EQ(phase.phase_name.text, L"Design");
}

// The options are kept as text and not turned into flags or numbers, so Y stays "Y" and 10 stays
// "10".
TEST_F(SmallTables, ScheduleOptionsKeepTheirTextsAsWritten) {
  Read("%T\tSCHEDOPTIONS\n%F\tschedoptions_id\tproj_id\tsched_retained_logic\tlevel_over_alloc_pct\t"
       "max_multiple_longest_path\tsched_float_type\n%R\t1\t7\tY\t25\t10\tFT_FreeFloat\n");
  ASSERT_FALSE(doc_.schedoptions_list.empty());
  const model::ScheduleOptionsRecord& options = *doc_.schedoptions_list[0];
  EXPECT_EQ(options.schedoptions_id.value, 1u);
  EXPECT_EQ(options.proj_id.value, 7u);
  EXPECT_EQ(options.sched_retained_logic.text, L"Y");
  EXPECT_EQ(options.max_multiple_longest_path.text, L"10");
  EXPECT_EQ(options.sched_float_type.text, L"FT_FreeFloat");
  EXPECT_TRUE(options.sched_progress_override.is_null);
  EXPECT_TRUE(options.OutOfSequenceScheduleType.is_null);
  // Stays null even though proj_id was read: one field is not filled from the other during the
  // read.
  EXPECT_TRUE(options.ProjectObjectId.is_null);
}

// Loads three sample files into separate documents, since the fixture's Read takes table text and
// not a path. List positions such as rolerate_list[1] follow the rows of those files.
TEST_F(SmallTables, SamplesFillTheFieldsTheirColumnsName) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromPath((testing::SamplesFolder() / "xer" / "sample-8.2.xer").wstring()));
  ASSERT_FALSE(doc.obs_list.empty());
  EXPECT_FALSE(doc.obs_list[0]->obs_name.text.empty());
  ASSERT_FALSE(doc.schedoptions_list.empty());
  EXPECT_FALSE(doc.schedoptions_list[0]->sched_retained_logic.is_null);
  EXPECT_FALSE(doc.schedoptions_list[0]->proj_id.is_null);

  Document_xer costs(nullptr);
  ASSERT_TRUE(costs.LoadFromPath((testing::SamplesFolder() / "xer" / "wk2-8.2.xer").wstring()));
  ASSERT_FALSE(costs.projcost_list.empty());
  const model::ExpenseRecord& nail = *costs.projcost_list[0];
  EXPECT_EQ(nail.cost_name.text, L"nail");
  EXPECT_DOUBLE_EQ(nail.cost_per_qty.value, 10);
  EXPECT_DOUBLE_EQ(nail.target_qty.value, 10);
  EXPECT_EQ(nail.cost_load_type.code, 1);

  Document_xer roles(nullptr);
  ASSERT_TRUE(roles.LoadFromPath((testing::SamplesFolder() / "xer" / "resource-rates-test.xer").wstring()));
  ASSERT_FALSE(roles.roles_list.empty());
  EXPECT_EQ(roles.roles_list[0]->role_short_name.text, L"ROLE1");
  ASSERT_GE(roles.rolerate_list.size(), 2u);
  EXPECT_DOUBLE_EQ(roles.rolerate_list[1]->cost_per_qty5.value, 35);
}

}  // namespace
}  // namespace primavera::document
