// The DCMA 14 criteria limits: the percent check of a typed limit, the
// table the dialog shows, and that only Apply writes the report's limits
// and judges the criteria again.

#include "dialogs/model/dcma14_limits_model.h"

#include <gtest/gtest.h>

#include "dialog_session.h"
#include "import/xer/document_xer.h"
#include "reports/report_definition.h"
#include "reports/report_schedule.h"
#include "reports/schedule_metrics.h"
#include "support/samples.h"

namespace primavera::dialogs {
namespace {

using reports::DCMA14Report;
using reports::ScheduleMetrics;

// Accepted entries come back with a number and the text to show. A value inside 0 to 100 keeps the
// digits as typed, so 45.678 shows as 45.678% and .5 as .5%. A value outside is moved to the
// nearer end and written with two decimals, so 150 gives 100 and 100.00%. A leading plus is
// dropped, and percent signs at the end collapse to one.
TEST(DCMA14Limits, PercentCheckHoldsToTheRangeAndRefusesWhatIsNoNumber) {
  struct Case {
    const wchar_t* typed;
    double value;
    const wchar_t* shown;
  };
  for (const Case& c : {Case{L"5", 5, L"5%"}, Case{L"7.5%", 7.5, L"7.5%"}, Case{L"150", 100, L"100.00%"},
                        Case{L"-3", 0, L"0.00%"}, Case{L"45.678", 45.678, L"45.678%"}, Case{L"+5", 5, L"5%"},
                        Case{L"100", 100, L"100%"}, Case{L"0.5%%", 0.5, L"0.5%"}, Case{L".5", 0.5, L".5%"}}) {
    const PercentEntry entry = CheckPercentText(c.typed);
    EXPECT_TRUE(entry.accepted) << c.typed;
    EXPECT_DOUBLE_EQ(entry.value, c.value) << c.typed;
    EXPECT_EQ(entry.text, c.shown) << c.typed;
  }
  // Refusal is not clamping: -3 above is a number and becomes 0, while these have no reading as
  // one. A comma, an exponent, a second sign or a leading space is enough to refuse, and so is an
  // empty entry.
  for (const wchar_t* refused : {L"", L"5,5", L"1.2.3", L"abc", L"5%5", L"%", L"-", L".", L"1e5", L"5-3", L" 5", L"--5"})
    EXPECT_FALSE(CheckPercentText(refused).accepted) << refused;
}

class LimitsTest : public ::testing::Test {
 protected:
  // A has no predecessor and B no successor, so both activities count against logic: 2 of 2,
  // against a limit of 5 %.
  LimitsTest() {
    // Two activities and one finish-to-start link: logic fails at 100 %.
    auto* a = s_.Activity(L"A");
    auto* b = s_.Activity(L"B");
    s_.Link(a, b);
    metrics_ = std::make_unique<ScheduleMetrics>(s_.doc, &report_);
  }

  testing::ReportSchedule s_;
  DCMA14Report report_;
  // Declared last, so it is destroyed before the schedule and the report whose addresses it was
  // given.
  std::unique_ptr<ScheduleMetrics> metrics_;
};

// Rows are addressed by position, not by id: position 0 has id 1, position 8 has id 9_1.
TEST_F(LimitsTest, RowsShowEveryCriterionWithItsRule) {
  const DCMA14LimitsModel model(metrics_.get(), &report_);
  const std::vector<LimitRow> rows = model.Rows();
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0].id, L"1");
  EXPECT_EQ(rows[0].metric, L"Logic");
  EXPECT_EQ(rows[0].description, L"Total tasks without predecessors and/or successors");
  EXPECT_EQ(rows[0].pass_if, L"is less than or equals");
  EXPECT_EQ(rows[0].percent, L"5.00%");
  EXPECT_EQ(rows[3].pass_if, L"is greater than or equals");
  EXPECT_EQ(rows[3].percent, L"90.00%");
  EXPECT_EQ(rows[8].id, L"9_1");
  EXPECT_EQ(rows[8].pass_if, L"equals");
  EXPECT_EQ(DCMA14LimitsModel::ComparatorChoices(),
            (std::vector<std::wstring>{L"equals", L"is greater than", L"is greater than or equals", L"is less than",
                                       L"is less than or equals"}));

  // A comparator outside the known ones and a null limit both give an empty cell instead of a
  // wrong word or a zero.
  report_.limits[1].comparator = 7;
  report_.limits[2].passing_limit_null = true;
  const std::vector<LimitRow> odd = DCMA14LimitsModel(metrics_.get(), &report_).Rows();
  EXPECT_EQ(odd[1].pass_if, L"");
  EXPECT_EQ(odd[2].percent, L"");
  // With either the report or the metrics missing there are no rows at all.
  EXPECT_TRUE(DCMA14LimitsModel(metrics_.get(), nullptr).Rows().empty());
  EXPECT_TRUE(DCMA14LimitsModel(nullptr, &report_).Rows().empty());
}

// The critical path test and its length index say why they carry no
// verdict, in the words of the interface language, after their description.
TEST_F(LimitsTest, TheCriteriaNotEvaluatedSayWhyInTheInterfaceLanguage) {
  // Answers for one string id only, so the added words can come from no other text.
  const NumberedText texts = [](int32_t id) {
    return id == DCMA14LimitsModel::kNotEvaluatedString ? std::wstring(L"sans calcul") : std::wstring();
  };
  const std::vector<LimitRow> rows = DCMA14LimitsModel(metrics_.get(), &report_, texts).Rows();
  ASSERT_EQ(rows.size(), 15u);
  for (size_t k = 0; k < rows.size(); ++k) {
    // Row k and result k describe the same criterion, which lets the metrics' own description
    // serve as the expected text.
    const std::wstring& own = metrics_->GetResults()[k]->GetDescription();
    const bool unevaluated = rows[k].id == L"12" || rows[k].id == L"13";
    EXPECT_EQ(rows[k].description, unevaluated ? own + L" (sans calcul)" : own) << k;
  }
  // Written out in full, so that the check does not rest only on text taken from the metrics.
  EXPECT_EQ(rows[13].description, L"Critical Path Length Index (sans calcul)");
}

TEST_F(LimitsTest, EditsReachTheReportOnlyOnApplyAndJudgeAgain) {
  // The same result object is read before and after Apply, so Apply has to renew the verdict in
  // place.
  reports::DCMA14CriterionResult* logic = metrics_->GetResult(reports::criterion_logic);
  ASSERT_FALSE(logic->passed.value);
  DCMA14LimitsModel model(metrics_.get(), &report_);
  model.SetPassIf(0, L"is greater than");
  EXPECT_TRUE(model.SetPercent(0, L"45.678"));
  EXPECT_EQ(model.Rows()[0].percent, L"45.678%");
  EXPECT_FALSE(model.SetPercent(0, L"abc"));  // keeps 45.678
  EXPECT_EQ(model.Rows()[0].percent, L"45.678%");
  model.SetPassIf(1, L"is sometimes");  // no such word: equals
  EXPECT_EQ(model.Comparator(1), reports::limit_equal);
  // The model's rows have changed by now, yet the report still holds its old comparator and the
  // verdict is still a fail.
  EXPECT_EQ(report_.limits[0].comparator, reports::limit_less_equal);
  EXPECT_FALSE(logic->passed.value);

  model.Apply();
  EXPECT_EQ(report_.limits[0].comparator, reports::limit_greater);
  EXPECT_DOUBLE_EQ(report_.limits[0].passing_limit, 45.678);
  // The new comparator turns the verdict: under less-or-equal, 100 % would fail against 45.678 %
  // as well.
  EXPECT_TRUE(logic->passed.value);  // 100 % > 45.678 %
}

TEST_F(LimitsTest, DefaultsThenCancelLeaveTheLimitsAsTheyWere) {
  // Values unlike the defaults, including a null limit, so that a reset which leaked into the
  // report would show.
  report_.limits[3].comparator = reports::limit_less;
  report_.limits[3].passing_limit = 12.0;
  report_.limits[12].passing_limit_null = true;
  {
    DCMA14LimitsModel model(metrics_.get(), &report_);
    model.ResetToDefaults();
    EXPECT_EQ(model.Rows()[3].pass_if, L"is greater than or equals");
    EXPECT_EQ(model.Rows()[3].percent, L"90.00%");
    EXPECT_EQ(model.Rows()[12].percent, L"0.00%");
  }  // closed without Apply
  EXPECT_EQ(report_.limits[3].comparator, reports::limit_less);
  EXPECT_DOUBLE_EQ(report_.limits[3].passing_limit, 12.0);
  EXPECT_TRUE(report_.limits[12].passing_limit_null);

  // The same reset again, this time applied: the report takes the default comparator, and the null
  // mark on limit 12 is cleared.
  DCMA14LimitsModel model(metrics_.get(), &report_);
  model.ResetToDefaults();
  model.Apply();
  EXPECT_EQ(report_.limits[3].comparator, reports::limit_greater_equal);
  EXPECT_FALSE(report_.limits[12].passing_limit_null);
}

// The limits written are the document context's own report, so the next
// save of the default reports keeps them.
TEST(DCMA14LimitsSession, AppliedLimitIsSavedWithTheDefaultReports) {
  testing::DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  session.context.LoadDefaultReports();
  DCMA14Report* report = session.context.FindDCMA14Report();
  ASSERT_NE(report, nullptr);
  ScheduleMetrics metrics(session.document(), report);
  DCMA14LimitsModel model(&metrics, report);
  ASSERT_EQ(model.RowCount(), 15u);
  ASSERT_TRUE(model.SetPercent(5, L"7.5%"));
  model.Apply();
  session.context.SaveDefaultReports();

  // A second context loads the reports afresh, so the 7.5 can only come from what was saved. The
  // session stays alive meanwhile, and with it the scratch data folder.
  DocumentContext again;
  auto document = std::make_unique<document::Document_xer>(&again);
  ASSERT_TRUE(document->LoadFromNarrowPath(testing::DemoSchedule().string()));
  again.SetDocument(std::move(document));
  again.LoadDefaultReports();
  const DCMA14Report* read = std::as_const(again).FindDCMA14Report();
  ASSERT_NE(read, nullptr);
  EXPECT_DOUBLE_EQ(read->limits[5].passing_limit, 7.5);
}

}  // namespace
}  // namespace primavera::dialogs
