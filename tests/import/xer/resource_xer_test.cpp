// The XER columns of the resource, rate, resource-role and assignment
// tables: what each cell becomes, empty cells and missing columns included.

#include <gtest/gtest.h>

#include <string>

#include "import/xer/document_xer.h"
#include "import/xer/xer_parser.h"
#include "model/records.h"
#include "platform/clock.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/xer_tables.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using testing::At;

// The class body is empty: the tests use a Read function and a doc_ document that come from the
// base fixture, and the class itself only gives them a suite name of their own.
class ResourceTables : public testing::XerTablesTest {};

// Two rows share one column list. The first leaves several number and id cells empty and the
// second fills them in, so a field such as rsrc_seq_num, ot_factor or def_qty_per_hr is seen in
// both states. Null and blank are tested apart because the kinds of value combine them
// differently.
TEST_F(ResourceTables, ResourceCellsKeepTheirEmptyCellRules) {
  // Cells are matched to the %F names by position, so an empty cell still needs its tab. Adding or
  // moving a column means changing the %F line and both %R lines together.
  Read(
      "%T\tRSRC\n"
      "%F\trsrc_id\tclndr_id\tparent_rsrc_id\trsrc_seq_num\tactive_flag\trsrc_type\tot_flag\trsrc_short_name\t"
      "rsrc_name\tot_factor\tdef_qty_per_hr\tguid\tcost_qty_type\temail_addr\tunit_id\trsrc_notes\t"
      "xfer_complete_day_cnt\n"
      "%R\t7\t\t3\t\tN\tRT_Mat\tY\tR\x80\tCrane\t\t\tg\x80\tQT_Hour\ta@b.c\t4\t?<HTML><BODY></BODY></HTML>\t5\n"
      "%R\t8\t2\t\t12\t\tRT_Equip\t\t\t\t1.5\t0.5\t\t\t\t\t<HTML><BODY><P>One</P><P>Two</P></BODY></HTML>\t\n");
  // An assertion rather than an expectation, because the lines below index the list and would read
  // past its end if a row were lost.
  ASSERT_EQ(doc_.rsrc_list.size(), 2u);
  const model::ResourceRecord& a = *doc_.rsrc_list[0];
  EXPECT_EQ(a.rsrc_id.value, 7u);
  // An empty id cell reads as 0 and is not null. Only an id whose column is absent, like user_id
  // below, stays null, so is_null on an id tells "no column" from "empty cell".
  EXPECT_EQ(a.clndr_id.value, 0u);
  EXPECT_FALSE(a.clndr_id.is_null);
  EXPECT_EQ(a.parent_rsrc_id.value, 3u);
  EXPECT_EQ(a.unit_id.value, 4u);
  EXPECT_TRUE(a.user_id.is_null);  // no column
  // Unlike an id, an empty sequence number is both null and blank.
  EXPECT_TRUE(a.rsrc_seq_num.is_null && a.rsrc_seq_num.is_blank);
  EXPECT_FALSE(a.active_flag.value);
  // With no column to read, the field keeps its default, which is true here. Reading it as an
  // empty flag cell would be a different case.
  EXPECT_TRUE(a.timesheet_flag.value);  // no column
  EXPECT_EQ(a.rsrc_type.code, 2);
  EXPECT_TRUE(a.ot_flag.value);
  // Names go through the code page, GUIDs byte for byte.
  EXPECT_EQ(a.rsrc_short_name.text, L"R\u20AC");
  // Byte 0x80 is the euro sign in Windows-1252. Using it in both columns shows which path a text
  // takes: the short name turns it into U+20AC, while the GUID widens the byte to U+0080.
  EXPECT_EQ(a.guid.text, L"g\u0080");
  EXPECT_EQ(a.cost_qty_type.text, L"QT_Hour");
  EXPECT_EQ(a.email_addr.text, L"a@b.c");
  EXPECT_TRUE(a.ot_factor.is_null && a.ot_factor.is_blank);
  // An empty quantity is blank but not null, where the empty factor above is both. Code that tests
  // only is_null would take this quantity for a real number.
  EXPECT_FALSE(a.def_qty_per_hr.is_null);
  EXPECT_TRUE(a.def_qty_per_hr.is_blank);
  // The display kind is set even though the cell is empty, so it belongs to the column and not to
  // the number.
  EXPECT_EQ(a.def_qty_per_hr.display_kind, WorkPerTime);
  // The cell holds a question mark and an HTML shell without content. Neither the mark nor the
  // markup may reach the text.
  EXPECT_TRUE(a.rsrc_notes.text.empty());
  // load_index is the row's position in the table counted from 0: this row has 0 and the next one
  // has 1.
  EXPECT_EQ(a.load_index.value, 0);

  const model::ResourceRecord& b = *doc_.rsrc_list[1];
  EXPECT_EQ(b.rsrc_seq_num.value, 12);
  EXPECT_FALSE(b.rsrc_seq_num.is_null);
  EXPECT_EQ(b.rsrc_type.code, 1);
  EXPECT_DOUBLE_EQ(b.ot_factor.value, 1.5);
  EXPECT_FALSE(b.ot_factor.is_null);
  EXPECT_DOUBLE_EQ(b.def_qty_per_hr.value, 0.5);
  EXPECT_FALSE(b.def_qty_per_hr.is_blank);
  // The end of a paragraph becomes a line break after "One". A search is used instead of a full
  // comparison, so whatever surrounds the two words is left open.
  EXPECT_NE(b.rsrc_notes.text.find(L"One\n"), std::wstring::npos);
  EXPECT_NE(b.rsrc_notes.text.find(L"Two"), std::wstring::npos);
  EXPECT_EQ(b.load_index.value, 1);
}

// The first row fills every cell but the last price, and the second has only its two ids. Together
// they show that an empty start date is null while empty prices and quantities are merely blank.
TEST_F(ResourceTables, RatesReadPricesPerHourAndLeaveAnEmptyStartNull) {
  Read(
      "%T\tRSRCRATE\n"
      "%F\trsrc_rate_id\trsrc_id\tmax_qty_per_hr\tcost_per_qty\tstart_date\tshift_period_id\t"
      "cost_per_qty2\tcost_per_qty3\tcost_per_qty4\tcost_per_qty5\n"
      "%R\t1\t7\t1\t10.5\t2022-01-01 00:00\t4\t2\t3\t4\t\n"
      "%R\t2\t7\t\t\t\t\t\t\t\t\n");
  ASSERT_EQ(doc_.rsrcrate_list.size(), 2u);
  const model::ResourceRateRecord& a = *doc_.rsrcrate_list[0];
  EXPECT_EQ(a.rsrc_rate_id.value, 1u);
  EXPECT_EQ(a.rsrc_id.value, 7u);
  EXPECT_EQ(a.shift_period_id.value, 4u);
  // At is called without hour and minute here, which has to match the 00:00 of the cell.
  EXPECT_EQ(a.start_date.seconds, At(2022, 1, 1));
  EXPECT_FALSE(a.start_date.is_null);
  EXPECT_DOUBLE_EQ(a.max_qty_per_hr.value, 1);
  EXPECT_EQ(a.max_qty_per_hr.display_kind, WorkPerTime);
  EXPECT_DOUBLE_EQ(a.cost_per_qty.value, 10.5);
  EXPECT_DOUBLE_EQ(a.cost_per_qty4.value, 4);
  // The loop goes through pointers so that the record's own fields are tested. It includes
  // cost_per_qty5, whose cell is empty, so the per-hour kind must be set without a number. Empty
  // ROLERATE prices behave differently: they are null and keep the kind Work.
  for (const s_unit* price : {&a.cost_per_qty, &a.cost_per_qty2, &a.cost_per_qty3, &a.cost_per_qty4, &a.cost_per_qty5})
    EXPECT_EQ(price->display_kind, PricePerHour);
  EXPECT_TRUE(a.cost_per_qty5.is_blank);
  EXPECT_FALSE(a.cost_per_qty5.is_null);

  const model::ResourceRateRecord& b = *doc_.rsrcrate_list[1];
  EXPECT_TRUE(b.start_date.is_null && b.start_date.is_blank);
  // The empty shift id follows the id rule again: present but empty is not null.
  EXPECT_FALSE(b.shift_period_id.is_null);
  EXPECT_TRUE(b.max_qty_per_hr.is_blank && !b.max_qty_per_hr.is_null);
}

// The three rows give the level as a number with its label, as a bare number and as an unknown
// word. All of them leave is_null true, so a caller that wants the level has to look at the code.
TEST_F(ResourceTables, ResourceRolesKeepTheProficiencyLevelButStayNull) {
  Read(
      "%T\tRSRCROLE\n"
      "%F\trsrc_role_id\trsrc_id\trole_id\trsrc_short_name\trsrc_name\trole_short_name\trole_name\tskill_level\n"
      "%R\t1\t7\t9\tR1\tCrane\tOP\tOperator\t2 - Expert\n"
      "%R\t2\t7\t9\t\t\t\t\t4\n"
      "%R\t3\t7\t9\t\t\t\t\tMaster\n");
  ASSERT_EQ(doc_.rsrcrole_list.size(), 3u);
  const model::ResourceRoleRecord& a = *doc_.rsrcrole_list[0];
  EXPECT_EQ(a.rsrc_role_id.value, 1u);
  EXPECT_EQ(a.role_id.value, 9u);
  EXPECT_EQ(a.role_short_name.text, L"OP");
  EXPECT_EQ(a.role_name.text, L"Operator");
  EXPECT_TRUE(a.rsrc_type.is_null);  // no column
  // An empty text cell is null, although the column exists.
  EXPECT_TRUE(doc_.rsrcrole_list[1]->rsrc_short_name.is_null);
  // Expected codes in row order: "2 - Expert" gives 2, "4" gives 4, and "Master", which has no
  // leading number, gives 0.
  const int levels[] = {2, 4, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(doc_.rsrcrole_list[i]->skill_level.code, levels[i]) << i;
    EXPECT_TRUE(doc_.rsrcrole_list[i]->skill_level.is_null) << i;
  }
}

// The table carries no type, rate or source column, so the record must keep the values it was
// created with. They are compared with objects built from the file's own words, which keeps the
// code numbers out of this test.
TEST_F(ResourceTables, AssignmentWithoutTypeColumnsKeepsLaborStandardRateAndResourceSource) {
  Read(
      "%T\tTASKRSRC\n"
      "%F\ttaskrsrc_id\ttask_id\trsrc_id\tskill_level\n"
      "%R\t\t10\t7\t3\n");
  ASSERT_EQ(doc_.taskrsrc_list.size(), 1u);
  const model::AssignmentRecord& a = *doc_.taskrsrc_list[0];
  // An empty key does not drop the row: the record is there with id 0, not null.
  EXPECT_EQ(a.taskrsrc_id.value, 0u);
  EXPECT_FALSE(a.taskrsrc_id.is_null);
  EXPECT_EQ(a.rsrc_type.code, s_resource_type(std::string_view("RT_Labor")).code);
  EXPECT_EQ(a.rate_type.code, s_rate_type(std::string_view("COST_PER_QTY")).code);
  EXPECT_EQ(a.cost_per_qty_source_type.code, s_rate_source(std::string_view("ST_Rsrc")).code);
  EXPECT_TRUE(a.rollup_dates_flag.value);
  // The level shows, yet the value tests as having none.
  EXPECT_EQ(a.skill_level.code, 3);
  EXPECT_TRUE(a.skill_level.is_null);
  // The label is produced from the code alone. The cell held just "3", and the null state does not
  // suppress the text.
  EXPECT_EQ(a.skill_level.to_text(), L"3 - Skilled");
  EXPECT_TRUE(a.proj_id.is_null);  // no column
}

// One row is empty apart from its id and the other is filled, with the same columns. The same kind
// of cell can end in three states: null and blank (percent, factor, date), blank only (quantity),
// or neither (id, duration, money).
TEST_F(ResourceTables, EmptyAssignmentCellsFollowTheirValueClass) {
  Read(
      "%T\tTASKRSRC\n"
      "%F\ttaskrsrc_id\tproj_id\trsrc_type\tcost_qty_link_flag\tpend_complete_pct\tremain_qty\t"
      "target_lag_drtn_hr_cnt\tot_factor\ttarget_cost\tact_start_date\trate_type\tcost_per_qty_source_type\t"
      "rollup_dates_flag\tremain_crv\tcreate_user\tcreate_date\trelag_drtn_hr_cnt\n"
      "%R\t1\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
      "%R\t2\t5\tRT_Mat\tY\t40\t12.5\t8\t1.5\t100.25\t2024-02-01 08:00\tCOST_PER_QTY3\tST_Role\tN\t"
      "1:8\x80\tAnn\x80\t2024-01-02 09:30\t4\n");
  ASSERT_EQ(doc_.taskrsrc_list.size(), 2u);
  const model::AssignmentRecord& e = *doc_.taskrsrc_list[0];
  EXPECT_EQ(e.proj_id.value, 0u);
  EXPECT_FALSE(e.proj_id.is_null);
  EXPECT_TRUE(e.pend_complete_pct.is_null && e.pend_complete_pct.is_blank);
  EXPECT_FALSE(e.remain_qty.is_null);
  EXPECT_TRUE(e.remain_qty.is_blank);
  EXPECT_EQ(e.remain_qty.display_kind, Work);
  // Empty durations are neither null nor blank, so they cannot be told from a duration that was
  // written in the file.
  EXPECT_FALSE(e.target_lag_drtn_hr_cnt.is_null || e.target_lag_drtn_hr_cnt.is_blank);
  EXPECT_FALSE(e.relag_drtn_hr_cnt.is_null || e.relag_drtn_hr_cnt.is_blank);
  EXPECT_TRUE(e.ot_factor.is_null && e.ot_factor.is_blank);
  // Money read from the file is a plain 0.
  EXPECT_FALSE(e.target_cost.is_null || e.target_cost.is_blank);
  EXPECT_EQ(e.target_cost.value, 0);
  EXPECT_TRUE(e.act_start_date.is_null && e.act_start_date.is_blank);
  EXPECT_TRUE(e.create_date.is_null);
  // An empty word is no word: the class's own start code.
  EXPECT_EQ(e.rsrc_type.code, 0);
  // These numbers pin what an empty word gives when the column exists. The missing-column case is
  // the test before this one, and the two have to be kept apart.
  EXPECT_EQ(e.rate_type.code, 5);
  EXPECT_EQ(e.cost_per_qty_source_type.code, 3);

  const model::AssignmentRecord& f = *doc_.taskrsrc_list[1];
  EXPECT_EQ(f.proj_id.value, 5u);
  EXPECT_EQ(f.rsrc_type.code, 2);
  EXPECT_TRUE(f.cost_qty_link_flag.value);
  EXPECT_DOUBLE_EQ(f.pend_complete_pct.value, 40);
  EXPECT_FALSE(f.pend_complete_pct.is_null);
  EXPECT_DOUBLE_EQ(f.remain_qty.value, 12.5);
  EXPECT_FALSE(f.remain_qty.is_blank);
  EXPECT_DOUBLE_EQ(f.target_lag_drtn_hr_cnt.value, 8);
  EXPECT_DOUBLE_EQ(f.relag_drtn_hr_cnt.value, 4);
  EXPECT_DOUBLE_EQ(f.target_cost.value, 100.25);
  EXPECT_EQ(f.act_start_date.seconds, At(2024, 2, 1, 8, 0));
  // The words map to fixed codes: COST_PER_QTY3 gives 2, and ST_Role below gives 2 in its own
  // class.
  EXPECT_EQ(f.rate_type.code, 2);
  EXPECT_EQ(f.cost_per_qty_source_type.code, 2);
  EXPECT_FALSE(f.rollup_dates_flag.value);
  // Curve texts byte for byte, user names through the code page.
  EXPECT_EQ(f.remain_crv.text, L"1:8\u0080");
  EXPECT_EQ(f.create_user.text, L"Ann\u20AC");
  EXPECT_EQ(f.create_date.seconds, At(2024, 1, 2, 9, 30));
}

// Reads a whole file from disk into a document of its own instead of the fixture's doc_. The
// expected ids, prices and dates are those of the sample file, so editing the sample means editing
// them too.
TEST_F(ResourceTables, TheRatesSampleFillsEveryRateAndAssignmentColumn) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromPath((testing::SamplesFolder() / "xer" / "resource-rates-test.xer").wstring()));
  ASSERT_EQ(doc.rsrc_list.size(), 1u);
  const model::ResourceRecord& resource = *doc.rsrc_list[0];
  EXPECT_EQ(resource.rsrc_short_name.text, L"R1");
  EXPECT_EQ(resource.rsrc_name.text, L"Resource 1");
  EXPECT_EQ(resource.clndr_id.value, 597u);
  EXPECT_EQ(resource.rsrc_seq_num.value, 0);
  EXPECT_EQ(resource.guid.text, L"v9s8rxF+F0+kG2ksDWRCLw");
  EXPECT_DOUBLE_EQ(resource.def_qty_per_hr.value, 1);
  EXPECT_EQ(resource.cost_qty_type.text, L"QT_Hour");
  EXPECT_TRUE(resource.active_flag.value && resource.auto_compute_act_flag.value);
  EXPECT_TRUE(resource.def_cost_qty_link_flag.value);
  EXPECT_FALSE(resource.ot_flag.value);
  EXPECT_EQ(resource.curr_id.value, 1u);

  // The order of the two rates matters as well as their number: later code takes index 1 as the
  // later rate and expects index 0 to be the one before it.
  ASSERT_EQ(doc.rsrcrate_list.size(), 2u);
  for (const auto& rate : doc.rsrcrate_list) {
    EXPECT_EQ(rate->rsrc_id.value, 1316u);
    EXPECT_FALSE(rate->start_date.is_null);
    EXPECT_DOUBLE_EQ(rate->max_qty_per_hr.value, 1);
  }
  const model::ResourceRateRecord& later = *doc.rsrcrate_list[1];
  EXPECT_EQ(later.start_date.seconds, At(2023, 1, 1));
  const double prices[] = {later.cost_per_qty.value, later.cost_per_qty2.value, later.cost_per_qty3.value,
                           later.cost_per_qty4.value, later.cost_per_qty5.value};
  // Comparing the five prices as one vector makes a failure print them together, so swapped
  // columns are easy to spot. Exact comparison is fine because small whole numbers have exact
  // double values.
  EXPECT_EQ(std::vector<double>(std::begin(prices), std::end(prices)), (std::vector<double>{21, 22, 23, 24, 25}));

  // The rate in effect at three moments, from the rates of the file.
  model::ResourceRecord probe;
  // The probe hands back the document's own records, since the results below are compared by
  // address. The document is declared before the probe and so outlives it.
  for (const auto& rate : doc.rsrcrate_list) probe.AddRate(rate.get());
  // The rates are put in order before the first lookup.
  probe.SortRates();
  // The second rate starts on 2023-01-01. In June 2021 no rate has begun, so the answer is a null
  // pointer; in June 2022 the first applies; in June 2025 the second does.
  const struct {
    int64_t now;
    const model::ResourceRateRecord* rate;
  } cases[] = {
      {At(2021, 6, 1), nullptr},
      {At(2022, 6, 1), doc.rsrcrate_list[0].get()},
      {At(2025, 6, 1), doc.rsrcrate_list[1].get()},
  };
  for (const auto& c : cases) {
    // GetCurrentRate depends on the current time, so each pass installs a fixed clock. The scope
    // is declared after the clock it refers to and is therefore destroyed before it.
    platform::FixedClock clock(c.now);
    platform::ScopedClock scope(clock);
    EXPECT_EQ(probe.GetCurrentRate(), c.rate) << c.now;
  }

  // Every assignment column the file has; the samples' rows survive the load.
  const model::AssignmentRecord* second = doc.FindAssignmentById(6640);
  // Stops the test before the pointer is used if the id is not found.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->task_id.value, 35845u);
  EXPECT_EQ(second->proj_id.value, 368u);
  EXPECT_EQ(second->rsrc_id.value, 1316u);
  EXPECT_TRUE(second->cost_qty_link_flag.value);
  EXPECT_DOUBLE_EQ(second->target_qty.value, 240);
  EXPECT_DOUBLE_EQ(second->cost_per_qty.value, 2);
  // The sample is consistent in itself: a quantity of 240 at a price of 2 makes 480.
  EXPECT_DOUBLE_EQ(second->target_cost.value, 480);
  EXPECT_EQ(second->target_start_date.seconds, At(2022, 8, 22, 8, 0));
  EXPECT_EQ(second->reend_date.seconds, At(2022, 9, 30, 17, 0));
  EXPECT_TRUE(second->rem_late_end_date.is_null);
  EXPECT_EQ(second->guid.text, L"ydn80+otKUG81U90xPpirw");
  EXPECT_EQ(second->rate_type.code, s_rate_type(std::string_view("COST_PER_QTY2")).code);
  EXPECT_EQ(second->create_user.text, L"NotPrmUser");
  EXPECT_EQ(second->create_date.seconds, At(2022, 8, 22, 16, 56));
}

}  // namespace
}  // namespace primavera::document

namespace primavera::document {
namespace {

// Loads a full document, because these fields draw on other tables: the calendar and role names,
// the current rate, the resource code and the user field. It does not use the fixture above, so it
// sets the texts and display settings itself.
TEST(ResourceFieldValues, BuiltInFieldsCodesAndUserFieldsOfALoadedResource) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  Document_xer doc(nullptr);
  // Resource 7 points to calendar 2 and role 3 and has one rate, code value 40 of type 4 and a
  // text for user field 9. Resource 8 has none of these.
  ASSERT_TRUE(doc.LoadFromBytes(
      "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
      "%T\tCALENDAR\n%F\tclndr_id\tclndr_name\tday_hr_cnt\n%R\t2\tLong days\t10\n"
      "%T\tROLES\n%F\trole_id\trole_short_name\trole_name\n%R\t3\tENG\tEngineer\n"
      "%T\tRSRC\n%F\trsrc_id\tclndr_id\trole_id\trsrc_short_name\trsrc_name\trsrc_type\tdef_qty_per_hr\n"
      "%R\t7\t2\t3\tR7\tCrane\tRT_Equip\t1\n%R\t8\t\t\tR8\tNobody\tRT_Labor\t\n"
      "%T\tRSRCRATE\n%F\trsrc_rate_id\trsrc_id\tstart_date\tcost_per_qty\n%R\t1\t7\t2000-01-01 00:00\t12.5\n"
      "%T\tRCATTYPE\n%F\trsrc_catg_type_id\trsrc_catg_type\n%R\t4\tKind\n"
      "%T\tRCATVAL\n%F\trsrc_catg_id\trsrc_catg_type_id\trsrc_catg_short_name\trsrc_catg_name\n"
      "%R\t40\t4\tHV\tHeavy\n"
      "%T\tRSRCRCAT\n%F\trsrc_id\trsrc_catg_type_id\trsrc_catg_id\n%R\t7\t4\t40\n"
      "%T\tUDFTYPE\n%F\tudf_type_id\ttable_name\tudf_type_label\tlogical_data_type\n%R\t9\tRSRC\tNote\tFT_TEXT\n"
      "%T\tUDFVALUE\n%F\tudf_type_id\tfk_id\tudf_text\n%R\t9\t7\tchecked\n"
      "%E\n"));
  ASSERT_NE(doc.FindResourceById(7), nullptr);
  ASSERT_NE(doc.FindResourceById(8), nullptr);
  model::ResourceRecord& crane = *doc.FindResourceById(7);
  auto text = [&](model::ResourceRecord& r, uint32_t id) { return r.GetFieldValue(id)->to_text(); };
  EXPECT_EQ(text(crane, 598), L"R7");
  EXPECT_EQ(text(crane, 599), L"Crane");
  EXPECT_EQ(text(crane, 581), L"Long days");
  EXPECT_EQ(text(crane, 597), L"Engineer");
  // The field id is 4,000,000 plus the code type id 4, and the next line uses 1,000,000 plus the
  // user field id 9. The code shows its short name "HV", not "Heavy".
  EXPECT_EQ(text(crane, 4'000'004), L"HV");
  EXPECT_EQ(text(crane, 1'000'009), L"checked");
  // The price of the current rate, on the resource's 10-hour days.
  const s_val* price = crane.GetFieldValue(591);
  // No clock is fixed here; the only rate starts in 2000, so it is the current one at any later
  // date.
  EXPECT_DOUBLE_EQ(price->as_double(), 12.5);
  // The cast relies on this field being an s_unit. The 10 is the day_hr_cnt of calendar 2, reached
  // through the resource's clndr_id.
  EXPECT_DOUBLE_EQ(static_cast<const s_unit*>(price)->factors().hours_per_day, 10);
  EXPECT_DOUBLE_EQ(static_cast<const s_unit*>(crane.GetFieldValue(583))->factors().hours_per_day, 10);

  // Without links, rates, codes or values: the shared null value.
  model::ResourceRecord& nobody = *doc.FindResourceById(8);
  // Compares addresses: the very same shared object must come back, not just some value that is
  // null. Ids 4,000,004 and 1,000,009 exist in this document, but resource 8 has no entry for
  // them.
  for (const uint32_t id : {581u, 582u, 586u, 591u, 597u, 604u, 606u, 4'000'004u, 1'000'009u, 2'500'000u, 9u})
    EXPECT_EQ(nobody.GetFieldValue(id), s_val::get_null_value()) << id;
}

}  // namespace
}  // namespace primavera::document
