// The resource, assignment, project expense, OBS and role tables on input
// that a file can hold but no sound schedule does: resources without rates,
// assignments without a resource or an activity, expenses without a cost
// account or activity, parents that are missing or close a loop, trees far
// deeper than a screen, and empty documents. Each table shows what exists,
// with every field of its table as a column, and nothing crashes or loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/records.h"
#include "table_fixture.h"
#include "viewmodel/layout_kinds.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/obs_table_view.h"
#include "views/tables/project_cost_table_view.h"
#include "views/tables/resource_table_view.h"
#include "views/tables/role_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;

// Loads schedules written as text in memory, drives five table views over them and checks that the
// rows match the document's records. EveryField builds a layout, Exercise sends the view paints,
// mouse events and tree commands, and RecordsShown then gathers the records on its rows. A view
// gets its layout as a raw pointer, so the layout is declared first and destroyed last. Expected
// counts taken from a document list cover the records the loader kept, not the lines of the text.
constexpr const char* kHeader = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n";

// %T names a table, %F its fields and %R one record, split by tabs, so two tabs in a row leave a
// field empty. Resources 43 and 44 are each other's parent, 46 is its own and 45 names an absent
// 99; OBS has the same pattern. Activity 101 names an absent WBS element 99. Assignment 3 names an
// absent resource, 4 an absent activity, and 5 has nothing but its id.
const std::string kBadSchedule =
    std::string(kHeader) +
    "%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1\tP1\n"
    "%T\tPROJWBS\n%F\twbs_id\tproj_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\tparent_wbs_id\tobs_id\n"
    "%R\t10\t1\tY\t1\tP1\tProject one\t\t3\n%R\t11\t1\tN\t1\tA\tAlpha\t10\t77\n"
    "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\ttask_code\ttask_name\n%R\t100\t1\t11\tA100\tFirst\n"
    "%R\t101\t1\t99\tA101\tNo WBS\n"
    "%T\tRSRC\n%F\trsrc_id\tparent_rsrc_id\trsrc_name\trsrc_short_name\trole_id\tclndr_id\n"
    "%R\t41\t\tRated\tR41\t\t\n%R\t42\t\tUnrated\tR42\t888\t999\n%R\t43\t44\tLoop A\tR43\t\t\n"
    "%R\t44\t43\tLoop B\tR44\t\t\n%R\t45\t99\tOrphan\tR45\t\t\n%R\t46\t46\tSelf\tR46\t\t\n"
    "%T\tRSRCRATE\n%F\trsrc_rate_id\trsrc_id\tcost_per_qty\tstart_date\n%R\t1\t41\t50.00\t2024-01-01 00:00\n"
    "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\trole_id\tacct_id\ttarget_qty\tremain_qty\t"
    "target_start_date\ttarget_end_date\n"
    "%R\t1\t100\t1\t41\t\t\t16\t16\t2024-02-05 08:00\t2024-02-06 17:00\n"
    "%R\t2\t100\t1\t42\t5\t\t8\t8\t2024-02-05 08:00\t2024-02-05 17:00\n"
    "%R\t3\t100\t1\t777\t\t555\t8\t8\t\t\n"
    "%R\t4\t999\t1\t41\t\t\t8\t8\t2024-02-05 08:00\t\n"
    "%R\t5\t\t\t\t\t\t\t\t\t\n"
    "%T\tPROJCOST\n%F\tcost_item_id\tacct_id\tproj_id\ttask_id\tcost_name\ttarget_cost\n"
    "%R\t1\t555\t1\t100\tNo account\t100.00\n%R\t2\t\t1\t999\tNo activity\t50.00\n%R\t3\t\t\t\tNothing\t\n"
    "%T\tOBS\n%F\tobs_id\tparent_obs_id\tseq_num\tobs_name\n%R\t1\t\t1\tTop\n%R\t2\t99\t2\tOrphan\n"
    "%R\t3\t4\t3\tLoop A\n%R\t4\t3\t4\tLoop B\n%R\t5\t5\t5\tSelf\n"
    "%T\tROLES\n%F\trole_id\tparent_role_id\tseq_num\trole_name\trole_short_name\n"
    "%R\t1\t2\t1\tLoop A\tRA\n%R\t2\t1\t2\tLoop B\tRB\n%R\t3\t77\t3\tOrphan\tRC\n"
    "%E\n";

// Every field id of a table's range as a column.
template <typename LayoutType>
std::unique_ptr<Layout> EveryField(document::Document* document, int32_t first, int32_t last) {
  // Both ends count, so 577 to 607 gives 31 columns. The document may be null, as the
  // empty-document test passes it.
  auto layout = LayoutType::Create(document);
  for (int32_t id = first; id <= last; ++id) layout->AddColumn(id, 60, L"", false, 0);
  return layout;
}

// Paints at the top and scrolled, presses and releases on every row and on
// the header, copies, collapses and expands: the operations a pane sends.
void Exercise(View& view) {
  for (const int32_t oy : {0, 25, 100000}) {
    platform::draw::RecordingSurface surface;
    Paint(view, surface, 1200, 800, 0, oy);
  }
  view.GetCanvas().SetOffsets(0, 0);
  // Steps of 7 pixels from 0 to 196 give 29 presses. The move to x 40 with the button held makes
  // each press a drag of 25 pixels before the release back at x 15.
  for (float y = 0; y < 200; y += 7) {
    view.OnLButtonDown(0, {15, y});
    view.OnMouseMove(kMouseLeftButton, {40, y});
    view.OnLButtonUp(0, {15, y});
    view.Rebuild();
  }
  (void)view.GetClipboardText();
  // Collapsing comes before expanding so that the tree is left open; RecordsShown sees visible
  // rows only and would miss records under a closed one.
  view.CollapseAll();
  view.ExpandAll();
  view.Rebuild();
}

// GoogleTest makes a new fixture for each test, so the child lists that one test bends into a loop
// do not reach the others.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document_.LoadFromBytes(kBadSchedule));
    document_.WaitForBackgroundComputation();
  }
  ScopedTableSettings settings_;
  document::Document_xer document_{nullptr};
};

// Each record row of the visible rows once, after the tree is expanded.
template <typename Record>
std::set<const Record*> RecordsShown(View& view, Record* (Row::*record_of)() const) {
  std::set<const Record*> shown;
  RowList& rows = *view.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (const Record* record = ((*rows.GetRow(i)).*record_of)()) {
      // A record met twice fails here, so a set as large as the document's list means one row for
      // each record. Rows that give a null record are passed over.
      EXPECT_TRUE(shown.insert(record).second);
    }
  return shown;
}

// In the file only resources 41 and 42 have no parent, so a tree grown from those two alone would
// miss the other four. The equal count shows that looped, self-parented and orphaned resources get
// rows too.
TEST_F(BadInput, ResourcesWithoutRatesAndWithLoopedOrMissingParents) {
  auto layout = EveryField<ResourceLayout>(&document_, 577, 607);
  ResourceTableView view(&document_);
  view.SetLayout(layout.get());
  Exercise(view);
  view.ExpandAll();
  EXPECT_EQ(RecordsShown(view, &Row::GetResource).size(), document_.rsrc_list.size());
  const std::wstring text = view.GetClipboardText();
  EXPECT_NE(text.find(L"Unrated"), std::wstring::npos);
  EXPECT_NE(text.find(L"Orphan"), std::wstring::npos);
}

TEST_F(BadInput, AssignmentsWithoutResourceOrActivityInEveryArrangement) {
  // With an empty list the comparisons below would hold at zero and prove nothing, so at least
  // three of the five assignments must have been loaded.
  ASSERT_GE(document_.taskrsrc_list.size(), 3u);
  auto layout = EveryField<AssignmentLayout>(&document_, 668, 747);
  layout->AddDateGridColumn(767, 80, L"", false, 0);
  layout->AddDateGridColumn(763, 80, L"", false, 0);
  layout->GetDateRange()->date_scale = 4;
  // Handed over by address, so it stands outside the loop and outlives each view. Assignments 1
  // and 2 have dates inside this span, 3 has none and 4 only a start.
  const SpreadsheetPeriods periods{s_date(2024, 2, 5), s_date(2024, 2, 26), 0};
  // The flat list, value bands of the activity, the resource and a plain
  // field, and the WBS tree.
  for (const int32_t group : {0, 668, 670, 671, 700, 734}) {
    GroupSortBy& record = *layout->GetGroupSortBy();
    // The rounds share one layout, so the grouping of the round before must go first, or the bands
    // would nest deeper each time. Group 0 adds none.
    record.group_bys.clear();
    if (group) record.AddGroupBy(group);
    AssignmentTableView view(&document_);
    view.SetSpreadsheetPeriods(&periods);
    view.SetLayout(layout.get());
    Exercise(view);
    const size_t shown = RecordsShown(view, &Row::GetAssignment).size();
    // Assignments 1 to 3 belong to activity 100 in WBS element 11, but 4 names a missing activity
    // and 5 none, so the full count cannot be asked for here.
    if (group == 734) {
      // Only assignments of an activity in a WBS element have a band.
      EXPECT_GE(shown, 1u);
    } else {
      EXPECT_EQ(shown, document_.taskrsrc_list.size()) << group;
    }
  }
}

TEST_F(BadInput, ExpensesWithoutCostAccountOrActivity) {
  auto layout = EveryField<ProjectCostLayout>(&document_, 819, 846);
  layout->GetGroupSortBy()->AddSortBy(819, 0);
  ProjectCostTableView view(&document_);
  view.SetLayout(layout.get());
  Exercise(view);
  EXPECT_EQ(view.GetVisibleRows()->GetRowCount(), document_.projcost_list.size());
  // The fixed number shows that the expense without account, project or activity was loaded; the
  // check above would also hold if list and table both lacked it.
  EXPECT_EQ(view.GetVisibleRows()->GetRowCount(), 3u);
}

TEST_F(BadInput, OBSAndRolesWithLoopedOrMissingParents) {
  OBSTableView obs(&document_);
  obs.Rebuild();
  Exercise(obs);
  EXPECT_EQ(RecordsShown(obs, &Row::GetOBS).size(), document_.obs_list.size());
  RoleTableView roles(&document_);
  roles.Rebuild();
  Exercise(roles);
  EXPECT_EQ(RecordsShown(roles, &Row::GetRole).size(), document_.roles_list.size());
}

// Child lists that close a loop, which the link step never makes: every
// tree walk still ends, each record is placed once at most.
TEST_F(BadInput, ChildListsThatCloseALoop) {
  // The loop is made before the view is built, so its first tree walk already meets it. Child
  // lists take plain pointers, so a record that is its own child is still freed once.
  model::OBSRecord* top = document_.obs_list[0].get();
  top->children.push_back(top);
  model::ResourceRecord* rated = document_.rsrc_list[0].get();
  rated->children.push_back(rated);
  OBSTableView obs(&document_);
  obs.Rebuild();
  Exercise(obs);
  EXPECT_EQ(RecordsShown(obs, &Row::GetOBS).size(), document_.obs_list.size());
  auto layout = EveryField<ResourceLayout>(&document_, 577, 580);
  ResourceTableView resources(&document_);
  resources.SetLayout(layout.get());
  Exercise(resources);
  EXPECT_EQ(RecordsShown(resources, &Row::GetResource).size(), document_.rsrc_list.size());
}

// An empty file and a document that never loaded: header only, every
// operation answers.
TEST(BadInputEmpty, EmptyDocumentsShowOnlyTheHeader) {
  ScopedTableSettings settings;
  document::Document_xer loaded(nullptr);
  ASSERT_TRUE(loaded.LoadFromBytes(std::string(kHeader) + "%E\n"));
  document::Document_xer never(nullptr);
  // The casts give the list one element type, which a bare nullptr and pointers to the derived
  // class would not.
  for (document::Document* document : {static_cast<document::Document*>(&loaded),
                                       static_cast<document::Document*>(&never), static_cast<document::Document*>(nullptr)}) {
    auto resource_layout = EveryField<ResourceLayout>(document, 577, 607);
    auto assignment_layout = EveryField<AssignmentLayout>(document, 668, 747);
    assignment_layout->AddDateGridColumn(767, 80, L"", false, 0);
    auto cost_layout = EveryField<ProjectCostLayout>(document, 819, 846);
    ResourceTableView resources(document);
    resources.SetLayout(resource_layout.get());
    AssignmentTableView assignments(document);
    assignments.SetLayout(assignment_layout.get());
    ProjectCostTableView costs(document);
    costs.SetLayout(cost_layout.get());
    OBSTableView obs(document);
    RoleTableView roles(document);
    for (View* view : std::initializer_list<View*>{&resources, &assignments, &costs, &obs, &roles}) {
      view->Rebuild();
      Exercise(*view);
      EXPECT_EQ(view->GetVisibleRows()->GetRowCount(), 0u);
      EXPECT_EQ(view->GetSelectedRow(), nullptr);
    }
  }
}

// Trees far deeper than any screen: every walk is iterative.
TEST(BadInputDeep, TreesOfManyLevels) {
  ScopedTableSettings settings;
  // Deep enough that a walk with one nested call per level would be likely to exhaust the stack.
  constexpr int kLevels = 100'000;
  std::string text = std::string(kHeader) + "%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t1\tP1\n";
  text += "%T\tPROJWBS\n%F\twbs_id\tproj_id\tproj_node_flag\tseq_num\twbs_short_name\tparent_wbs_id\n";
  text += "%R\t1\t1\tY\t1\tP1\t\n";
  // Each element names the one before it as parent, which makes a single chain: 3 under 2, 2 under
  // 1. Element 1 is written apart as the project node without a parent.
  for (int i = 2; i <= kLevels; ++i)
    text += "%R\t" + std::to_string(i) + "\t1\tN\t1\tW" + std::to_string(i) + "\t" + std::to_string(i - 1) + "\n";
  text += "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\ttask_code\n%R\t1\t1\t" + std::to_string(kLevels) + "\tA1\n";
  text += "%T\tRSRC\n%F\trsrc_id\tparent_rsrc_id\trsrc_short_name\n";
  for (int i = 1; i <= kLevels; ++i)
    text += "%R\t" + std::to_string(i) + "\t" + (i > 1 ? std::to_string(i - 1) : "") + "\tR" + std::to_string(i) + "\n";
  text += "%T\tTASKRSRC\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\n%R\t1\t1\t1\t" + std::to_string(kLevels) + "\n";
  text += "%T\tOBS\n%F\tobs_id\tparent_obs_id\tobs_name\n";
  for (int i = 1; i <= kLevels; ++i)
    text += "%R\t" + std::to_string(i) + "\t" + (i > 1 ? std::to_string(i - 1) : "") + "\tO" + std::to_string(i) + "\n";
  text += "%T\tROLES\n%F\trole_id\tparent_role_id\trole_short_name\n";
  for (int i = 1; i <= kLevels; ++i)
    text += "%R\t" + std::to_string(i) + "\t" + (i > 1 ? std::to_string(i - 1) : "") + "\tL" + std::to_string(i) + "\n";
  text += "%E\n";
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromBytes(text));
  document.WaitForBackgroundComputation();

  auto assignment_layout = EveryField<AssignmentLayout>(&document, 668, 672);
  assignment_layout->GetGroupSortBy()->AddGroupBy(734);
  AssignmentTableView assignments(&document);
  assignments.SetLayout(assignment_layout.get());
  // The 100,000 WBS bands and the one assignment under the deepest make 100,001 rows. ExpandAll is
  // not called, so all levels must be open from the start.
  EXPECT_EQ(assignments.GetVisibleRows()->GetRowCount(), static_cast<size_t>(kLevels) + 1);

  auto resource_layout = EveryField<ResourceLayout>(&document, 577, 580);
  ResourceTableView resources(&document);
  resources.SetLayout(resource_layout.get());
  EXPECT_EQ(resources.GetVisibleRows()->GetRowCount(), static_cast<size_t>(kLevels));

  OBSTableView obs(&document);
  obs.Rebuild();
  EXPECT_EQ(obs.GetVisibleRows()->GetRowCount(), static_cast<size_t>(kLevels));
  RoleTableView roles(&document);
  roles.Rebuild();
  EXPECT_EQ(roles.GetVisibleRows()->GetRowCount(), static_cast<size_t>(kLevels));
  for (View* view : std::initializer_list<View*>{&assignments, &resources, &obs, &roles}) {
    platform::draw::RecordingSurface surface;
    // Half the content height puts the paint among rows some 50,000 levels deep.
    Paint(*view, surface, 1200, 800, 0, static_cast<int32_t>(view->GetContentHeight() / 2));
  }
}

}  // namespace
}  // namespace primavera::view
