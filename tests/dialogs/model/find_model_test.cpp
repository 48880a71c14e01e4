// The Find dialog's model: matching, the walk from the selection without
// wrapping, collapsed rows opened on the path, value lists and the options
// kept per table.

#include <gtest/gtest.h>

#include <algorithm>

#include "dialog_session.h"
#include "dialogs/model/find_model.h"
#include "views/tables/project_cost_table_view.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;

TEST(FindText, MatchesByTheTwoOptions) {
  // Without the whole-field option, a part of the cell is enough: "Start On" matches "Start On or
  // Before", and stops matching once the option is set. The two options work independently, so
  // "engineering" passes as a whole field while case is ignored.
  const struct {
    const wchar_t* search;
    const wchar_t* cell;
    bool whole, match_case, matches;
  } cases[] = {
      {L"eng", L"Engineering", false, false, true},  {L"eng", L"Engineering", true, false, false},
      {L"engineering", L"Engineering", true, false, true}, {L"eng", L"Engineering", false, true, false},
      {L"Eng", L"Engineering", false, true, true},   {L"Engineering", L"Engineering", true, true, true},
      {L"Start On", L"Start On or Before", false, false, true}, {L"Start On", L"Start On or Before", true, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextMatches(c.search, c.cell, c.whole, c.match_case), c.matches) << c.search << " in " << c.cell;
}

class FindModelTest : public ::testing::Test {
 protected:
  // The model works on the settings it is given and writes to them in Store. Members are built in
  // the order of their declaration and destroyed in reverse, so settings_ must stay above model_.
  FindModelTest() : session_(testing::RecordsFixture()), model_(settings_) {}
  void SetUp() override {
    ASSERT_TRUE(session_.loaded());
    // Show has to come before any search: it picks the table and lists its fields. The checks
    // after it pin the starting field, since the searches below look for activity names.
    model_.Show(&session_.context, session_.activities.get());
    ASSERT_EQ(model_.Table(), FindTable::kActivities);
    ASSERT_GE(model_.selected_field, 0);
    ASSERT_EQ(model_.FieldTitles()[static_cast<size_t>(model_.selected_field)], L"Activity Name");
  }
  // Reads field 133, the activity's name, from the selected row. The text for a missing selection
  // makes a failed comparison readable.
  std::wstring Selected() {
    view::Row* row = session_.activities->GetSelectedRow();
    return row ? row->GetValue(133)->to_text() : L"(none)";
  }
  FindModel::Outcome Find() { return model_.FindNext(&session_.context, session_.activities.get()); }

  DialogSession session_;
  FindSettings settings_;
  FindModel model_;
};

TEST_F(FindModelTest, FindsDownFromTheSelectionAndStopsAtTheEnd) {
  model_.text = L"eng";
  EXPECT_TRUE(model_.CanFind());
  // The element's own activity comes before the element below it.
  EXPECT_EQ(Find(), FindModel::Outcome::kFound);
  EXPECT_EQ(Selected(), L"Final engineering sign-off");
  EXPECT_EQ(Find(), FindModel::Outcome::kFound);
  EXPECT_EQ(Selected(), L"Engineering review");
  // At the end the search reports that nothing was found and leaves the selection on the last hit.
  // Going up from there then finds the first hit again, which a lost selection or a wrap to the
  // top would not give.
  EXPECT_EQ(Find(), FindModel::Outcome::kNotFound);
  EXPECT_EQ(Selected(), L"Engineering review");
  model_.down = false;
  EXPECT_EQ(Find(), FindModel::Outcome::kFound);
  EXPECT_EQ(Selected(), L"Final engineering sign-off");
}

TEST_F(FindModelTest, UpWithoutSelectionStartsAtTheLastRow) {
  // The letter occurs in the last row, so the very first row tried is the hit. Anything else
  // selected would mean the search began elsewhere or skipped the bottom row.
  model_.text = L"e";
  model_.down = false;
  ASSERT_EQ(Find(), FindModel::Outcome::kFound);
  const view::RowList* rows = session_.activities->GetVisibleRows();
  EXPECT_EQ(session_.activities->GetSelectedRow(), rows->GetRow(rows->GetRowCount() - 1));
}

TEST_F(FindModelTest, AMatchInsideACollapsedGroupOpensIt) {
  view::RowList* rows = session_.activities->GetVisibleRows();
  for (size_t i = 0; i < rows->GetRowCount(); ++i)
    if (rows->GetRow(i)->IsGroupRow()) rows->GetRow(i)->expanded = false;
  // The flags only take effect when the visible rows are built again. The row list is then fetched
  // anew, and its count is the folded size to compare with.
  session_.activities->Rebuild();
  const size_t folded = session_.activities->GetVisibleRows()->GetRowCount();
  model_.text = L"steel";
  ASSERT_EQ(Find(), FindModel::Outcome::kFound);
  EXPECT_EQ(Selected(), L"Steel erection");
  // More rows than before means the group was really opened: the row found has to be visible to be
  // selected.
  EXPECT_GT(session_.activities->GetVisibleRows()->GetRowCount(), folded);
}

TEST_F(FindModelTest, ValueListsSearchTheShownTexts) {
  int status = -1;
  // The field is searched by its title because its position in the list is not fixed.
  for (size_t i = 0; i < model_.FieldTitles().size(); ++i)
    if (model_.FieldTitles()[i] == L"Activity Status") status = static_cast<int>(i);
  ASSERT_GE(status, 0);
  model_.SelectField(status);
  EXPECT_TRUE(model_.UsesValueList());
  EXPECT_FALSE(model_.OptionsEnabled());
  EXPECT_EQ(model_.ValueChoices(), (std::vector<std::wstring>{L"Completed", L"In Progress", L"Not Started"}));
  // Index 1 is "In Progress" in the list checked above. The search compares the text the status
  // field shows, so no text needs to be typed.
  model_.selected_value = 1;
  ASSERT_EQ(Find(), FindModel::Outcome::kFound);
  EXPECT_EQ(Selected(), L"Engineering review");
}

TEST_F(FindModelTest, OptionsAreKeptPerTableAndExpensesShareTheResources) {
  model_.whole_field = true;
  model_.match_case = true;
  model_.down = false;
  model_.Store(&session_.context);
  // Slot 0 belongs to the activities. A second model on the same settings then starts with these
  // options, which shows that they outlive the dialog.
  EXPECT_TRUE(settings_.tables[0].whole_field);
  FindModel shown_again(settings_);
  shown_again.Show(&session_.context, session_.activities.get());
  EXPECT_TRUE(shown_again.whole_field);
  EXPECT_FALSE(shown_again.down);

  session_.context.current_layout_names[DocumentContext::ProjectCostLayouts] = L"Default Project Expenses";
  ASSERT_NE(session_.context.GetCurrentProjectCostLayout(), nullptr);
  view::ProjectCostTableView expenses(&session_.document());
  expenses.SetLayout(session_.context.GetCurrentProjectCostLayout());
  const int resources = static_cast<int>(FindTable::kResources);
  // Set before Show, which is where a model reads the options of its table. The expenses view has
  // no slot of its own and uses this one.
  settings_.tables[resources].match_case = true;
  FindModel costs(settings_);
  costs.Show(&session_.context, &expenses);
  ASSERT_EQ(costs.Table(), FindTable::kResources);
  EXPECT_TRUE(costs.match_case) << "the resources' options";
  // The expense fields are listed; the saved field is a resource field, so
  // only an expense title beginning with "Resource Name" could be selected.
  ASSERT_FALSE(costs.FieldTitles().empty());
  EXPECT_EQ(std::find(costs.FieldTitles().begin(), costs.FieldTitles().end(), L"Resource Name"),
            costs.FieldTitles().end());
  EXPECT_EQ(costs.selected_field, -1);
  const auto item = std::find(costs.FieldTitles().begin(), costs.FieldTitles().end(), L"Expense Item");
  ASSERT_NE(item, costs.FieldTitles().end());
  // Chosen: no resource field has the title, so the value controls stay and
  // the resources' saved field too.
  const int32_t type_before = costs.GetValueType();
  costs.text = L"kept";
  costs.SelectField(static_cast<int>(item - costs.FieldTitles().begin()));
  EXPECT_EQ(costs.GetValueType(), type_before);
  EXPECT_EQ(costs.text, L"kept");
  // Both options are turned round from what Show loaded, so each check below can only pass if
  // Store wrote to the resources' slot. The field id there stays 599, as the expense field chosen
  // has no resource field to match it.
  costs.match_case = false;
  costs.whole_field = true;
  costs.Store(&session_.context);
  EXPECT_FALSE(settings_.tables[resources].match_case);
  EXPECT_TRUE(settings_.tables[resources].whole_field);
  EXPECT_EQ(settings_.tables[resources].field_id, 599);
}

}  // namespace
}  // namespace primavera::dialogs
