// The column auto-filter: the values offered, ticks and their ranges, the
// column filter OK builds, and that closing without OK writes nothing.

#include <gtest/gtest.h>

#include "catalog/field_catalog.h"
#include "dialog_session.h"
#include "dialogs/model/auto_filter_model.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;

// The unfiltered and filtered tests confirm this id through the titles "Activity Name" that the
// model and the built filter carry.
constexpr int32_t kActivityName = 133;

// Models in one test work on the same session, so a filter that one of them accepts is what the
// next one opens with. That is how the tests reopen the dialog.
class AutoFilterTest : public ::testing::Test {
 protected:
  AutoFilterTest() : session_(testing::RecordsFixture()) {}
  // A fatal failure here keeps the test body from running, which matters because the helpers below
  // dereference the layout unchecked.
  void SetUp() override {
    ASSERT_TRUE(session_.loaded());
    ASSERT_NE(layout(), nullptr);
  }
  view::Layout* layout() { return session_.context.GetCurrentActivityLayout(); }
  // Counts activity rows alone, so rows of other types in the visible list do not disturb the
  // expected 5 without a filter and 4 with one name unticked.
  size_t ActivityRows() {
    size_t count = 0;
    const view::RowList* rows = session_.activities->GetVisibleRows();
    for (size_t i = 0; i < rows->GetRowCount(); ++i) count += rows->GetRow(i)->IsActivityRow() ? 1 : 0;
    return count;
  }
  // A layout with no filter set at all counts as 0, the same as an empty set.
  size_t AutoFilterCount() { return layout()->GetAutoFilters() ? layout()->GetAutoFilters()->filters.size() : 0; }
  int32_t StatusField() { return session_.document().field_catalog->FindActivityFieldByName(L"status_code")->field_id; }
  // Starts at 1 because item 0 is the select-all entry: six items give five texts.
  static std::vector<std::wstring> Texts(const AutoFilterModel& model) {
    std::vector<std::wstring> texts;
    for (size_t i = 1; i < model.Items().size(); ++i) texts.push_back(model.Items()[i].text);
    return texts;
  }

  DialogSession session_;
};

TEST_F(AutoFilterTest, AColumnWithoutFilterOpensAllTickedAndOkWithoutChangesBuildsNothing) {
  AutoFilterModel model(*session_.activities, kActivityName);
  ASSERT_EQ(model.Items().size(), 6u);
  for (const auto& item : model.Items()) EXPECT_TRUE(item.ticked);
  EXPECT_FALSE(model.IsClearEnabled());
  EXPECT_EQ(model.FieldTitle(), L"Activity Name");
  model.Accept();
  EXPECT_EQ(AutoFilterCount(), 0u);
  EXPECT_EQ(ActivityRows(), 5u);
}

TEST_F(AutoFilterTest, UntickingOneOfFiveMakesTheColumnFilter) {
  {
    AutoFilterModel model(*session_.activities, kActivityName);
    EXPECT_EQ(Texts(model), (std::vector<std::wstring>{L"Engineering review", L"Final engineering sign-off",
                                                       L"Foundations", L"Site survey", L"Steel erection"}));
    // Item 3 is "Foundations", the third name in sorted order. Losing one tick also takes
    // select-all off.
    model.ClickCheck(3, false);
    EXPECT_FALSE(model.Items()[0].ticked);
    EXPECT_TRUE(model.IsFiltered());
    model.Accept();
  }
  ASSERT_EQ(AutoFilterCount(), 1u);
  // Kept as a reference into the layout, so that its address can show later that the very same
  // filter is still there.
  const view::FilterDefinition& filter = *layout()->GetAutoFilters()->filters[0];
  EXPECT_EQ(filter.GetName(), L"Activity Name");
  EXPECT_EQ(filter.GetId(), L"-9999");
  EXPECT_EQ(filter.GetIdKind(), 2);
  ASSERT_NE(filter.GetRoot(), nullptr);
  // The filter keeps what is ticked: four equality entries of which a row has to match one.
  // "Foundations" matches none, and 5 rows become 4.
  EXPECT_EQ(filter.GetRoot()->combine_mode, view::kCombineAny);
  ASSERT_EQ(filter.GetRoot()->GetChildCount(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(filter.GetRoot()->GetChild(i)->AsEntry()->GetTest(), view::kFilterEquals);
  EXPECT_EQ(ActivityRows(), 4u);

  // Reopened: the four ticked, select-all not; closing without OK keeps the filter.
  {
    AutoFilterModel again(*session_.activities, kActivityName);
    EXPECT_TRUE(again.IsClearEnabled());
    EXPECT_FALSE(again.Items()[0].ticked);
    EXPECT_FALSE(again.Items()[3].ticked);
    EXPECT_TRUE(again.Items()[4].ticked);
    // This changes the ticks in the model, which then goes out of scope without Accept.
    again.ClickCheck(0, false);
  }
  ASSERT_EQ(AutoFilterCount(), 1u);
  EXPECT_EQ(layout()->GetAutoFilters()->filters[0], &filter);

  AutoFilterModel clear(*session_.activities, kActivityName);
  // Clear takes effect at once, with no Accept after it.
  clear.Clear();
  EXPECT_EQ(AutoFilterCount(), 0u);
  EXPECT_EQ(ActivityRows(), 5u);
}

TEST_F(AutoFilterTest, AnotherColumnListsOnlyTheValuesOfRowsTheFilterLetsThrough) {
  {
    AutoFilterModel names(*session_.activities, kActivityName);
    // Clicking the ticked select-all empties the list, so the next click ticks item 1 back on as
    // the sole value.
    names.ClickCheck(0, false);
    names.ClickCheck(1, false);  // Engineering review, in progress
    names.Accept();
  }
  AutoFilterModel status(*session_.activities, StatusField());
  EXPECT_EQ(Texts(status), std::vector<std::wstring>{L"In Progress"});
  // The column's own list ignores its own filter.
  AutoFilterModel names(*session_.activities, kActivityName);
  EXPECT_EQ(names.Items().size(), 6u);
}

TEST_F(AutoFilterTest, SelectAllAndTheLastValueKeepEachOtherInStep) {
  AutoFilterModel model(*session_.activities, kActivityName);
  // From the fully ticked state this unticks everything, and with no value left OK is off.
  model.ClickCheck(0, false);
  EXPECT_FALSE(model.IsOkEnabled());
  for (const auto& item : model.Items()) EXPECT_FALSE(item.ticked);
  // Ticks the five values one by one. The fifth completes the list, and that puts select-all back
  // on without a click on it.
  for (size_t i = 1; i < model.Items().size(); ++i) model.ClickCheck(i, false);
  EXPECT_TRUE(model.Items()[0].ticked);
  EXPECT_TRUE(model.IsOkEnabled());
}

TEST_F(AutoFilterTest, AShiftRangeStartsAtTheItemClickedLast) {
  AutoFilterModel model(*session_.activities, kActivityName);
  model.ClickCheck(5, false);  // anchor 5
  model.ClickCheck(4, false);  // anchor 4, not 5
  EXPECT_EQ(model.Anchor(), 4);
  // Item 2 was ticked, so the click turns it off, and items 2 to 4 take that new state. Item 4 was
  // off already and stays off, which shows that a range sets the ticks and does not flip them.
  model.ClickCheck(2, true);
  const bool expected[] = {false, true, false, false, false, false};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(model.Items()[i].ticked, expected[i]) << i;
  // A click on select-all moves the anchor too: the range runs from it.
  model.ClickCheck(0, false);
  // The click on select-all ticked everything and left the anchor at 0. Item 2 now goes off and
  // takes 0 to 2 with it, while 3 stays on.
  model.ClickCheck(2, true);
  EXPECT_EQ(model.Anchor(), 2);
  EXPECT_FALSE(model.Items()[1].ticked);
  EXPECT_TRUE(model.Items()[3].ticked);
}

TEST_F(AutoFilterTest, EmptyTextsComeFirst) {
  const int32_t primary_resource = 148;
  AutoFilterModel model(*session_.activities, primary_resource);
  ASSERT_GE(model.Items().size(), 2u);
  // A row without a resource still gives an entry, an empty text that sorts directly after
  // select-all.
  EXPECT_EQ(model.Items()[1].text, L"");
}

}  // namespace
}  // namespace primavera::dialogs
