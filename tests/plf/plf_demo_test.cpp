// The import over the demo schedule: fields available as the XER reader set
// them, criteria whose arguments name the schedule's records.

#include <gtest/gtest.h>

#include <memory>

#include "import/xer/document_xer.h"
#include "platform/files.h"
#include "settings/document_context.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"

namespace {
using namespace primavera;

// One context, filled once from the demo schedule, serves the whole suite. What a test imports or
// sets on it stays there for the next test, so a test must pick out its own results and put back
// the flags it changes.
class PlfOnDemo : public ::testing::Test {
 protected:
  // The ASSERT on the load returns from this function alone, so after a failed load SetDocument is
  // not reached and the context holds no document.
  static void SetUpTestSuite() {
    primavera::testing::UseEnglishTexts();
    context_ = new DocumentContext;
    auto document = std::make_unique<document::Document_xer>(context_);
    ASSERT_TRUE(document->LoadFromPath(platform::WideFromPath(primavera::testing::DemoSchedule())));
    context_->SetDocument(std::move(document));
  }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }
  static DocumentContext* context_;
};
DocumentContext* PlfOnDemo::context_ = nullptr;

TEST_F(PlfOnDemo, TheDemoLayoutFileGivesItsColumnsGroupingBarsAndFilter) {
  // The flag belongs to the shared context, so it is set for this one import and cleared before
  // the first assertion that could leave the test. Otherwise it would still be on when the next
  // test imports.
  context_->plus_means_blank = true;
  view::Layout* layout = context_->ImportPlfLayout(platform::WideFromPath(primavera::testing::DemoFolder() / "demo.plf"));
  context_->plus_means_blank = false;
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetName(), L"Demo Review");
  ASSERT_EQ(layout->GetColumnCount(), 6u);
  EXPECT_TRUE(layout->GetNamedColumns()->empty());
  EXPECT_EQ(layout->GetColumn(1)->title, L"Activity Name");
  ASSERT_EQ(layout->GetGroupSortBy()->group_bys.size(), 1u);
  EXPECT_EQ(layout->GetGroupSortBy()->group_bys[0]->field_id, 153);
  ASSERT_EQ(layout->GetGanttBars()->GetBarCount(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(layout->GetGanttBars()->GetBar(i)->visible) << i;
  ASSERT_NE(layout->GetFilters(), nullptr);
  ASSERT_EQ(layout->GetFilters()->filters.size(), 1u);
  EXPECT_EQ(layout->GetFilters()->filters[0]->GetName(), L"Not Completed");
  // The bar's filter is the layout's, found by its P6 number.
  EXPECT_EQ(layout->GetGanttBars()->GetBar(1)->filters->filters[0], layout->GetFilters()->filters[0]);
}

// Arguments are record ids. An id the schedule holds shows the record's own text, an unknown WBS
// id shows the id itself, and an unknown calendar leaves the criterion without a value.
TEST_F(PlfOnDemo, RecordArgumentsShowTheRecordsTheyName) {
  const std::string text =
      "(0||R(view_type|VP_ACT)((0||TaskView()((0||Filter(source_field|bool_and)("
      "(0||F(filter_id|-7001|filter_name|Records|source_field|bool_and)("
      "(0||C(table_name|TASK|source_field|wbs_id|op|=|arg1|52002)())"
      "(0||C(table_name|TASK|source_field|wbs_id|op|=|arg1|1)())"
      "(0||C(table_name|TASK|source_field|rsrc_id|op|=|arg1|4101)())"
      "(0||C(table_name|TASK|source_field|clndr_id|op|=|arg1|9002)())"
      "(0||C(table_name|TASK|source_field|clndr_id|op|=|arg1|1)())"
      "(0||C(table_name|TASK|source_field|target_start_date|op|between|arg1|PS|arg2|PF-1W)())"
      "))))))))";
  ASSERT_NE(context_->ImportPlfLayoutText(text), nullptr);
  // Another test may already have left filters in the shared context, so the one just imported is
  // taken from the end of the list.
  const view::FilterDefinition& filter = *context_->activity_filters.back();
  EXPECT_EQ(filter.GetId(), L"-7001");
  const view::FilterGroup& root = *filter.GetRoot();
  ASSERT_EQ(root.GetChildCount(), 6u);
  // Reads value 0 without checking that there is one, so it must not be used for child 4, whose
  // value count is 0.
  auto first_text = [&](size_t i) { return root.GetChild(i)->AsEntry()->GetValue(0)->GetFirstText(); };
  EXPECT_EQ(first_text(0), L"RMC.PRE");
  EXPECT_EQ(first_text(1), L"1");  // no such element: the id
  EXPECT_EQ(first_text(2), L"PM.Project Manager");
  EXPECT_EQ(root.GetChild(3)->AsEntry()->GetValue(0)->GetFirstValue()->to_text(), L"Site 6 Day (10h)");
  EXPECT_EQ(root.GetChild(4)->AsEntry()->GetValueCount(), 0u);  // no such calendar
  const view::FilterValue& dates = *root.GetChild(5)->AsEntry()->GetValue(0);
  const document::Document& document = *context_->GetDocument();
  // PS stands for the earliest project start and PF for the latest project finish; "-1W" takes off
  // 7 * 86400 = 604800 seconds.
  EXPECT_EQ(dates.GetFirstValue()->as_time(), document.GetEarliestProjectStart().seconds);
  EXPECT_EQ(dates.GetSecondValue()->as_time(), document.GetLatestProjectFinish().seconds - 7 * 86400);
}

}  // namespace
