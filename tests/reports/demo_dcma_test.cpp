// The DCMA 14 assessment of the demo schedule against the counts its
// generator wrote beside it (samples/demo-facts.tsv, lines "dcma" and
// "dcma-baseline").

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "import/xer/baseline_loading.h"
#include "import/xer/document_xer.h"
#include "platform/utf8.h"
#include "reports/report_engine.h"
#include "support/english_texts.h"
#include "support/samples.h"

namespace primavera::reports {
namespace {

// "kind/criterion/name" -> value of the facts file's DCMA lines.
std::map<std::string, std::string> DCMAFacts() {
  // A tab-separated line with the cells dcma, 4, x, count, 12 becomes the entry "dcma/4/count" ->
  // "12". A file that cannot be opened gives an empty map, because the loop then never runs.
  std::map<std::string, std::string> facts;
  std::ifstream in(testing::DemoFacts());
  std::string line;
  while (std::getline(in, line)) {
    // The prefix lets both kinds of line through, "dcma" and "dcma-baseline"; the kind at the head
    // of the key keeps their numbers apart.
    if (!line.starts_with("dcma")) continue;
    std::istringstream cells(line);
    std::string kind, criterion, field, name, value;
    std::getline(cells, kind, '\t');
    std::getline(cells, criterion, '\t');
    // Read only to step over the third cell. It is not part of the key, so of two lines that
    // differ only here the later one wins.
    std::getline(cells, field, '\t');
    std::getline(cells, name, '\t');
    std::getline(cells, value);
    facts[kind + "/" + criterion + "/" + name] = value;
  }
  return facts;
}

class DemoDCMA : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    facts_ = DCMAFacts();
    // A fatal failure in SetUp keeps the test body from running, so no test compares against an
    // empty map.
    ASSERT_FALSE(facts_.empty()) << "no DCMA facts in " << testing::DemoFacts();
    ASSERT_TRUE(doc_.LoadFromPath(testing::DemoSchedule().wstring()));
  }

  void ExpectCounts(const std::string& kind, const DCMA14CriterionResult& result) {
    const std::string id = platform::WideToUtf8(result.id_text.to_text());
    // The key is checked first because operator[] below would add an empty entry for an absent
    // one. The ASSERT leaves only this helper; the caller's loop goes on.
    ASSERT_TRUE(facts_.contains(kind + "/" + id + "/population")) << kind << " " << id;
    EXPECT_EQ(std::to_string(result.population.value), facts_[kind + "/" + id + "/population"]) << id;
    EXPECT_EQ(std::to_string(result.GetDetailCount().value), facts_[kind + "/" + id + "/count"]) << id;
  }

  std::map<std::string, std::string> facts_;
  document::Document_xer doc_{nullptr};
  DCMA14Report limits_;
};

TEST_F(DemoDCMA, EveryCriterionCountsWhatTheGeneratorMade) {
  ReportEngine engine;
  engine.Build(doc_, &limits_);
  const auto& results = engine.GetMetrics()->GetResults();
  ASSERT_EQ(results.size(), 15u);
  for (const auto& result : results) {
    if (!result->evaluated) {
      const std::string id = platform::WideToUtf8(result->id_text.to_text());
      // An absent line reads as an empty string and so fails here too.
      EXPECT_EQ(facts_["dcma/" + id + "/passed"], "not evaluated") << id;
      continue;
    }
    ExpectCounts("dcma", *result);
    EXPECT_NEAR(result->value.value, PercentOf(result->GetDetailCount().value, result->population.value), 1e-9);
  }
}

TEST_F(DemoDCMA, MissedTasksAndExecutionIndexFollowTheBaseline) {
  ReportEngine engine;
  engine.Build(doc_, &limits_);
  document::BaselineSlots slots;
  ASSERT_TRUE(document::AssignXerBaselineFile(slots, doc_, document::ProjectBaseline,
                                              testing::DemoBaseline().wstring()));
  // Build ran before the baseline was assigned, so the baseline counts must be taken again before
  // they are compared.
  engine.RecountAfterBaselineChange();
  const ScheduleMetrics& metrics = *engine.GetMetrics();
  for (const int32_t criterion : {criterion_missed_tasks, criterion_bei})
    ExpectCounts("dcma-baseline", *metrics.GetResult(criterion));
  const DCMA14CriterionResult& missed = *metrics.GetResult(criterion_missed_tasks);
  EXPECT_LE(missed.value.value, 100.0);
  EXPECT_GT(missed.population.value, 0);
}

}  // namespace
}  // namespace primavera::reports
