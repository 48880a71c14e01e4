// The element readers, each given one element as the reading frame hands it
// over, before anything is linked or derived.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <libxml/parser.h>

#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_parser.h"
#include "model/records.h"

namespace primavera::document {
namespace {

// One parsed element, freed with the fixture.
class ReaderTest : public ::testing::Test {
 protected:
  // Frees the last tree Parse built, if there is one. Elements handed out by Parse belong to that
  // tree and must not be used afterwards.
  ~ReaderTest() override {
    if (doc_) xmlFreeDoc(doc_);
  }
  // Each call frees the tree of the call before, so an element from an earlier Parse dangles as
  // soon as the next one starts. Finish reading one element before parsing another. The result is
  // null when libxml2 gives no document, and only some callers check for that.
  const xmlNode* Parse(const std::string& xml) {
    if (doc_) xmlFreeDoc(doc_);
    // No encoding is passed and the test texts declare none, so libxml2 takes the bytes as UTF-8;
    // the three bytes of the euro sign in an Id below rely on it.
    doc_ = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, kP6XmlReaderOptions);
    return doc_ ? xmlDocGetRootElement(doc_) : nullptr;
  }

  // Must stay declared ahead of the parser, which is built from it: members are constructed in the
  // order of their declaration.
  Document_xml document{nullptr};
  xml_parser parser{document};

 private:
  // Reassigned directly after each free, with null when parsing fails, so no tree is freed twice.
  xmlDocPtr doc_ = nullptr;
};

// One element carries a value of each kind, several of them empty, repeated or unreadable, because
// what an empty tag means depends on the kind: a cost becomes 0, while a date or a whole number
// becomes null.
TEST_F(ReaderTest, ActivityValuesConvertByKind) {
  const xmlNode* element = Parse(
      "<Activity><ObjectId>12</ObjectId><Name>Pump</Name><Name>Pump 2</Name>"
      "<PercentComplete>0.25</PercentComplete><RemainingDuration>16</RemainingDuration>"
      "<PlannedDuration>12.5</PlannedDuration><ActualTotalCost/><ActualStartDate/>"
      "<PlannedStartDate>2021-03-01T08:00:00</PlannedStartDate><PlannedFinishDate>no date</PlannedFinishDate>"
      "<IsCritical>true</IsCritical><IsLongestPath>0</IsLongestPath><FloatPath/><FloatPathOrder>3</FloatPathOrder>"
      "<activity>ignored</activity><Type>TT_Mile</Type><RemainingLaborUnits>4</RemainingLaborUnits>"
      "<Baseline1Duration>40</Baseline1Duration><Id>A\xE2\x82\xAC</Id></Activity>");
  ASSERT_NE(element, nullptr);
  model::ActivityRecord& a = *parser.read_activity(element, nullptr);
  EXPECT_EQ(a.task_id.value, 12u);
  // Name occurs twice in the element and the later one is kept.
  EXPECT_EQ(a.task_name.text.str(), L"Pump 2");
  EXPECT_EQ(a.task_code.text.str(), L"A\u20AC");
  // The file holds a fraction, the record a percentage: 0.25 is stored as 25 and shown as 25%.
  EXPECT_DOUBLE_EQ(a.complete_pct.value, 25);
  EXPECT_EQ(a.complete_pct.to_text(), L"25%");
  EXPECT_DOUBLE_EQ(a.remain_drtn_hr_cnt.value, 16);
  // The element names no calendar, so the duration carries 8 hours to the day, which makes its 16
  // hours two days.
  EXPECT_DOUBLE_EQ(a.remain_drtn_hr_cnt.factors().hours_per_day, 8);
  EXPECT_DOUBLE_EQ(a.target_drtn_hr_cnt.value, 12.5);
  // An empty cost is a known zero, not a missing value; the empty start date below is the opposite
  // case.
  EXPECT_FALSE(a.act_cost.is_null);
  EXPECT_DOUBLE_EQ(a.act_cost.value, 0);
  EXPECT_TRUE(a.act_start_date.is_null);
  EXPECT_EQ(a.target_start_date.seconds, s_date(2021, 3, 1, 8, 0).seconds);
  EXPECT_FALSE(a.target_start_date.is_null);
  // Not 1970: a date that does not read shows nothing.
  EXPECT_TRUE(a.target_end_date.is_null);
  // Flags are accepted both as words and as digits. A flag read as 0 is false but still present,
  // so it is not null.
  EXPECT_TRUE(a.critical_flag.value);
  EXPECT_FALSE(a.driving_path_flag.value);
  EXPECT_FALSE(a.driving_path_flag.is_null);
  EXPECT_TRUE(a.float_path.is_null);
  EXPECT_EQ(a.float_path_order.value, 3);
  EXPECT_EQ(a.task_type.code, 3);
  EXPECT_DOUBLE_EQ(a.remain_work_qty.value, 4);
  EXPECT_EQ(a.remain_work_qty.display_kind, 0);
  // Baseline1Duration is not kept on the activity itself but on the record that project_baseline
  // points to, which must exist once the activity is read.
  EXPECT_DOUBLE_EQ(a.project_baseline->base_drtn_hr_cnt.value, 40);
  EXPECT_TRUE(a.proj_id.is_null);
}

// The plain words map to 0 through 4 from Top to Lowest, and two other spellings of High also give
// 1. Matching is case-sensitive: "high" is not recognised and gets 2, the code of Normal, just as
// an empty value does.
TEST_F(ReaderTest, LevelingPrioritiesReadTheWordsP6XmlWrites) {
  const struct {
    const char* word;
    int32_t code;
  } cases[] = {{"Top", 0},    {"High", 1},      {"Normal", 2}, {"Low", 3},       {"Lowest", 4},
               {"PT_High", 1}, {"2 - High", 1}, {"high", 2},   {"", 2}};
  for (const auto& c : cases) {
    const xmlNode* element = Parse(std::string("<Activity><ObjectId>1</ObjectId><LevelingPriority>") + c.word +
                                   "</LevelingPriority></Activity>");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(parser.read_activity(element, nullptr)->priority_type.code, c.code) << c.word;
  }
}

// Three spellings of start to start give code 3. A type that is empty or in the wrong case falls
// back to code 1 and is still not null.
TEST_F(ReaderTest, RelationshipTypesAndLags) {
  const struct {
    const char* type;
    int32_t code;
  } cases[] = {{"Start to Start", 3}, {"PR_SS", 3}, {"SS", 3}, {"Finish to Finish", 0}, {"start to start", 1}, {"", 1}};
  for (const auto& c : cases) {
    const xmlNode* element = Parse(std::string("<Relationship><Type>") + c.type + "</Type><Lag>-16</Lag></Relationship>");
    model::RelationshipRecord& r = *parser.read_relationship(element, nullptr);
    EXPECT_EQ(r.pred_type.code, c.code) << c.type;
    EXPECT_FALSE(r.pred_type.is_null);
    // The sign of a lag is kept, so a negative one stays a lead of 16 hours.
    EXPECT_DOUBLE_EQ(r.lag_hr_cnt.value, -16);
  }
  // An empty lag counts as zero hours, not as a missing value.
  model::RelationshipRecord& empty = *parser.read_relationship(Parse("<Relationship><Lag/></Relationship>"), nullptr);
  EXPECT_FALSE(empty.lag_hr_cnt.is_null);
  EXPECT_DOUBLE_EQ(empty.lag_hr_cnt.value, 0);
}

TEST_F(ReaderTest, StepsExpensesAndPeriodActuals) {
  model::ActivityStepRecord& step = *parser.read_activity_step(
      Parse("<ActivityStep><PercentComplete>0.5</PercentComplete><SequenceNumber/><Weight>2</Weight>"
            "<Description>&lt;p&gt;one&lt;/p&gt;&lt;p&gt;two&lt;/p&gt;</Description></ActivityStep>"));
  // A step's percentage is scaled by 100 as an activity's is, whereas the expense below keeps its
  // 0.5 as a fraction.
  EXPECT_DOUBLE_EQ(step.complete_pct.value, 50);
  EXPECT_TRUE(step.seq_num.is_null);
  EXPECT_DOUBLE_EQ(step.proc_wt.value, 2);
  // Unescaped, the description is two HTML paragraphs; their boundary must not put a line break
  // into the text.
  EXPECT_EQ(step.proc_descr.text.str().find(L'\n'), std::wstring::npos);

  model::ExpenseRecord& expense = *parser.read_activity_expense(
      Parse("<ActivityExpense><PlannedUnits/><PricePerUnit/><ExpensePercentComplete>0.5</ExpensePercentComplete>"
            "<AccrualType>End of Activity</AccrualType><ActivityObjectId>7</ActivityObjectId></ActivityExpense>"),
      nullptr);
  // Two empty numbers side by side differ: planned units become null, the price per unit does not.
  EXPECT_TRUE(expense.target_qty.is_null);
  EXPECT_FALSE(expense.cost_per_qty.is_null);
  EXPECT_DOUBLE_EQ(expense.expense_complete.value, 0.5);
  // Compared through the short code so that the long wording and CL_End are held to the same
  // value, whatever number that is.
  EXPECT_EQ(expense.cost_load_type.code, s_accrual_type(std::string_view("CL_End")).code);
  EXPECT_EQ(expense.task_id.value, 7u);

  model::ActivityPeriodActualRecord& actual = *parser.read_activity_period_actual(
      Parse("<ActivityPeriodActual><FinancialPeriodObjectId>4711</FinancialPeriodObjectId>"
            "<ActualLaborCost>3.5</ActualLaborCost></ActivityPeriodActual>"));
  // The period's id is stored times ten: 4711 becomes 47110.
  EXPECT_EQ(actual.fin_dates_id.value, 47110u);
  EXPECT_DOUBLE_EQ(actual.act_work_cost.value, 3.5);
  model::ActivityPeriodActualRecord& huge = *parser.read_activity_period_actual(
      Parse("<ActivityPeriodActual><FinancialPeriodObjectId>4000000000</FinancialPeriodObjectId></ActivityPeriodActual>"));
  // 4000000000 fits in 32 unsigned bits but ten times it does not. The id becomes 0 and not the
  // wrapped product, which could pass for another period's id.
  EXPECT_EQ(huge.fin_dates_id.value, 0u);
}

TEST_F(ReaderTest, WBSAndProjectValues) {
  model::WBSRecord& wbs = *parser.read_wbs(
      Parse("<WBS><EarnedValueUserPercent>0.5</EarnedValueUserPercent><SequenceNumber/>"
            "<ContainsSummaryData>true</ContainsSummaryData><OriginalBudget/><AnticipatedStartDate/><Name/></WBS>"),
      nullptr);
  EXPECT_DOUBLE_EQ(wbs.ev_user_pct.value, 0.5);
  EXPECT_TRUE(wbs.seq_num.is_null);
  EXPECT_TRUE(wbs.sum_data_flag.value);
  EXPECT_FALSE(wbs.orig_cost.is_null);
  EXPECT_TRUE(wbs.anticip_start_date.is_null);
  EXPECT_TRUE(wbs.wbs_name.is_null);

  // A project is read in steps, unlike the other records: start makes the record, each child is
  // handed over in file order, and end closes it. The checks below come after the end call.
  model::Project& project = *parser.read_project_start();
  const xmlNode* element = Parse(
      "<Project><Id>P1</Id><Name>Plant</Name><ProjectForecastStartDate>2021-01-01T00:00:00</ProjectForecastStartDate>"
      "<ForecastStartDate>2021-02-01T00:00:00</ForecastStartDate><LastSummarizedDate>2021-03-04T10:15:00"
      "</LastSummarizedDate><CheckOutStatus>1</CheckOutStatus><StartDate/></Project>");
  for (const xmlNode* child = element->children; child; child = child->next) parser.read_project_child(project, child);
  parser.read_project_end(project);
  EXPECT_EQ(project.proj_short_name.text.str(), L"P1");
  // The single Id fills both the project's short name and its node's.
  EXPECT_EQ(project.node_short_name.text.str(), L"P1");
  EXPECT_EQ(project.node_name.text.str(), L"Plant");
  // The element holds two forecast starts, January and then February; the one from
  // ForecastStartDate is kept.
  EXPECT_EQ(project.fcst_start_date.seconds, s_date(2021, 2, 1).seconds);
  EXPECT_EQ(project.last_tasksum_date.seconds, s_date(2021, 3, 4, 10, 15).seconds);
  EXPECT_TRUE(project.checkout_flag.value);
  EXPECT_TRUE(project.batch_sum_flag.value);
  EXPECT_TRUE(project.start_date.is_null);
  EXPECT_TRUE(project.proj_id.is_null);
}

// Weekdays are numbered from Sunday as 1, so Monday is 2 and Tuesday 3. Times are minutes from
// midnight, and a finish is written as the last minute worked: 11:59 becomes 720, which is 12:00,
// so a morning from 480 to 720 is exactly four hours.
TEST_F(ReaderTest, CalendarWorkTimesExceptionsAndCounts) {
  model::CalendarRecord& calendar = *parser.read_calendar(
      Parse("<Calendar><HoursPerDay/><HoursPerMonth>160</HoursPerMonth><IsDefault>TRUE</IsDefault>"
            "<StandardWorkWeek>"
            "<StandardWorkHours><DayOfWeek>Monday</DayOfWeek>"
            "<WorkTime><Start>08:00</Start><Finish>11:59</Finish></WorkTime>"
            "<WorkTime><Start>13:00:00</Start><Finish>16:59:00</Finish></WorkTime></StandardWorkHours>"
            "<StandardWorkHours><WorkTime><Start>8</Start><Finish>08:59</Finish></WorkTime></StandardWorkHours>"
            "<StandardWorkHours><DayOfWeek>Sunday</DayOfWeek>"
            "<WorkTime><Start>00:00</Start><Finish>00:00</Finish></WorkTime></StandardWorkHours>"
            "<StandardWorkHours><DayOfWeek>Tuesday</DayOfWeek><WorkTime><Start>08:00</Start></WorkTime>"
            "<WorkTime><Start>20:00</Start><Finish>23:59</Finish></WorkTime></StandardWorkHours>"
            "</StandardWorkWeek>"
            "<HolidayOrExceptions>"
            "<HolidayOrException><Date>2021-05-03T13:00:00</Date></HolidayOrException>"
            "<HolidayOrException><Date>2021-05-04T00:00:00</Date>"
            "<WorkTime><Start>08:00</Start><Finish>11:59</Finish></WorkTime></HolidayOrException>"
            "<HolidayOrException><Date>bad</Date><WorkTime><Start>08:00</Start><Finish>09:59</Finish></WorkTime>"
            "</HolidayOrException>"
            "</HolidayOrExceptions></Calendar>"),
      nullptr);
  // An empty count keeps its default; a day of 0 hours would divide by zero.
  EXPECT_DOUBLE_EQ(calendar.day_hr_cnt.value, 8);
  EXPECT_DOUBLE_EQ(calendar.month_hr_cnt.value, 160);
  EXPECT_TRUE(calendar.default_flag.value);
  const auto& monday = calendar.GetWeekday(2)->periods;
  ASSERT_EQ(monday.size(), 3u);
  EXPECT_EQ(monday[0].start.minutes, 480u);
  EXPECT_EQ(monday[0].finish.minutes, 720u);
  EXPECT_EQ(monday[1].start.minutes, 780u);
  EXPECT_EQ(monday[1].finish.minutes, 1020u);
  // The StandardWorkHours without a day adds to the day before it.
  EXPECT_EQ(monday[2].start.minutes, 480u);
  // This period's start was written as a bare "8", which reads as 08:00, or 480.
  EXPECT_EQ(monday[2].finish.minutes, 540u);
  // A work time from 00:00 to 00:00 leaves Sunday without any period.
  EXPECT_TRUE(calendar.GetWeekday(1)->periods.empty());
  // A work time without finish would end before it starts: dropped.
  const auto& tuesday = calendar.GetWeekday(3)->periods;
  ASSERT_EQ(tuesday.size(), 1u);
  // 23:59 ends at 1440, the full day, and does not wrap round to 0.
  EXPECT_EQ(tuesday[0].finish.minutes, 1440u);
  // The exception of a date with a time of day is the whole day's.
  const model::CalendarExceptionDay* holiday = calendar.FindExceptionDay(s_date(2021, 5, 3));
  ASSERT_NE(holiday, nullptr);
  // An exception without work times is still stored; its empty list makes the day free of work.
  EXPECT_TRUE(holiday->periods.empty());
  // Looked up with 10:00 although stored at midnight: the time of day does not matter to the
  // search either.
  const model::CalendarExceptionDay* short_day = calendar.FindExceptionDay(s_date(2021, 5, 4, 10, 0));
  ASSERT_NE(short_day, nullptr);
  ASSERT_EQ(short_day->periods.size(), 1u);
  EXPECT_EQ(short_day->periods[0].finish.minutes, 720u);
  // Three exceptions were given; the one whose date does not read is left out, work time and all.
  EXPECT_EQ(calendar.exceptions().size(), 2u);

  // A completely empty work week stands for the standard one: two periods on each of days 2 to 6,
  // none on day 7.
  model::CalendarRecord& standard = *parser.read_calendar(Parse("<Calendar><StandardWorkWeek/></Calendar>"), nullptr);
  for (int day = 2; day <= 6; ++day) EXPECT_EQ(standard.GetWeekday(day)->periods.size(), 2u) << day;
  EXPECT_TRUE(standard.GetWeekday(7)->periods.empty());
  // A single space inside the element is enough to change the answer: the standard week is not
  // filled in and all seven days stay empty.
  model::CalendarRecord& blank =
      *parser.read_calendar(Parse("<Calendar><StandardWorkWeek> </StandardWorkWeek></Calendar>"), nullptr);
  for (int day = 1; day <= 7; ++day) EXPECT_TRUE(blank.GetWeekday(day)->periods.empty()) << day;
}

}  // namespace
}  // namespace primavera::document
