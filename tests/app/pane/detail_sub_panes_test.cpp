// Where the detail host puts its sub-panes and go-to buttons, what each
// detail kind and section shows in them, and which sub-panes take the wheel.

#include "app/pane/detail_sub_panes.h"

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "values/translator.h"

namespace primavera::app {
namespace {

TEST(DetailSubPaneGeometry, ExamplesAt96Dpi) {
  // The arguments are x, y, width, height, DPI scale, whether the pane scrolls, and the scroll
  // offset. The full pane is 1000 - 310 = 690 wide and 300 - 41 = 259 high. The halves are 335
  // wide with 20 between them, so the right one starts at 280 + 335 + 20 = 635 and ends at 970
  // like the full pane.
  const SubPaneGeometry g = ComputeSubPaneGeometry(0, 0, 1000, 300, 1.0, false, 0);
  EXPECT_EQ(g.full, (SubPaneRect{280, 36, 690, 259}));
  EXPECT_EQ(g.left_half, (SubPaneRect{280, 36, 335, 259}));
  EXPECT_EQ(g.right_half, (SubPaneRect{635, 36, 335, 259}));
  // The tables start 24 lower than the halves to clear the buttons, which end at 48, and lose the
  // same 24 in height, so the bottom stays at 295.
  EXPECT_EQ(g.predecessors, (SubPaneRect{280, 60, 335, 235}));
  EXPECT_EQ(g.successors, (SubPaneRect{635, 60, 335, 235}));
  EXPECT_EQ(g.predecessor_button, (SubPaneRect{280, 24, 50, 24}));
  EXPECT_EQ(g.successor_button, (SubPaneRect{635, 24, 50, 24}));
  // 120 - 41 would leave 79, so the minimum height of 100 applies.
  EXPECT_EQ(ComputeSubPaneGeometry(0, 0, 1000, 120, 1.0, false, 0).full.height, 100);
}

TEST(DetailSubPaneGeometry, ScrolledPaneMovesEverythingUp) {
  const SubPaneGeometry still = ComputeSubPaneGeometry(0, 0, 1000, 300, 1.0, true, 0);
  const SubPaneGeometry moved = ComputeSubPaneGeometry(0, 0, 1000, 300, 1.0, true, 40);
  EXPECT_EQ(moved.full.y, still.full.y - 40);
  // The height grows by what the top moves up, so the bottom edge stays where it was.
  EXPECT_EQ(moved.full.height, still.full.height + 40);
  EXPECT_EQ(moved.successor_button.y, still.successor_button.y - 40);
  // Only a pane that scrolls moves its sub-panes.
  EXPECT_EQ(ComputeSubPaneGeometry(0, 0, 1000, 300, 1.0, false, 40).full, still.full);
  // Never below 100 high, however far it scrolls.
  EXPECT_EQ(ComputeSubPaneGeometry(0, 0, 1000, 120, 1.0, true, 10).full.height, 100);
  // At 144 DPI the constants grow by half.
  const SubPaneGeometry short_scrolled = ComputeSubPaneGeometry(0, 0, 1000, 120, 1.5, true, 10);
  // The scroll offset is scaled as well: 36 * 1.5 = 54, less 10 * 1.5 = 15, gives 39. The minimum
  // height is not scaled and stays 100.
  EXPECT_EQ(short_scrolled.full, (SubPaneRect{420, 39, 535, 100}));
  const SubPaneGeometry large = ComputeSubPaneGeometry(0, 0, 1500, 450, 1.5, false, 0);
  // 41 * 1.5 is 61.5, and the 388.5 left of 450 becomes 388.
  EXPECT_EQ(large.full, (SubPaneRect{420, 54, 1035, 388}));
  EXPECT_EQ(large.predecessor_button, (SubPaneRect{420, 36, 75, 36}));
}

// The section is the number of a text, and shown lists pane and view in the order the plan must
// return them.
struct PlanCase {
  view::ViewKind kind;
  int32_t section;
  std::vector<std::pair<int, DetailSubView>> shown;
  bool buttons;
  bool linked;
};

TEST(DetailSubPanePlan, EachKindAndSection) {
  // Plans are looked up by the section's caption, not its number, so the English texts must be in
  // use before GetText is called.
  primavera::testing::UseEnglishTexts();
  using enum DetailSubView;
  using view::ViewKind;
  // One caption can lead to different views, so the kind matters too: 51634 shows activity,
  // project or resource codes. An empty list is a valid plan for a section without sub-panes.
  const PlanCase cases[] = {
      {ViewKind::kActivityDetail, 51632, {}, false, false},
      {ViewKind::kActivityDetail, 50745, {{kSubPaneA, kActivityResources}}, false, false},
      {ViewKind::kActivityDetail, 104083, {{kSubPaneA, kActivityExpenses}}, false, false},
      {ViewKind::kActivityDetail, 51634, {{kSubPaneA, kActivityCodes}}, false, false},
      {ViewKind::kActivityDetail, 40117, {{kSubPaneA, kActivityNotebooks}, {kSubPaneC, kActivityNotebookText}}, false,
       true},
      {ViewKind::kActivityDetail, 40118, {{kSubPaneA, kActivitySteps}, {kSubPaneC, kStepDescription}}, false, true},
      {ViewKind::kActivityDetail, 2862, {{kSubPaneC, kNotesToResources}, {kSubPaneD, kFeedback}}, false, false},
      {ViewKind::kActivityDetail, 83079, {{kSubPaneA, kPredecessors}, {kSubPaneB, kSuccessors}}, true, false},
      {ViewKind::kWBSDetail, 40117, {{kSubPaneA, kWBSNotebooks}, {kSubPaneC, kWBSNotebookText}}, false, true},
      {ViewKind::kProjectDetail, 51634, {{kSubPaneA, kProjectCodes}}, false, false},
      {ViewKind::kProjectDetail, 300345, {}, false, false},
      {ViewKind::kResourceDetail, 51634, {{kSubPaneA, kResourceCodes}}, false, false},
      {ViewKind::kResourceDetail, 51636, {{kSubPaneC, kResourceNotes}}, false, false},
      {ViewKind::kAssignmentDetail, 51632, {}, false, false},
      {ViewKind::kAssignmentDetail, 300064, {}, false, false},
      {ViewKind::kOBSDetail, 30572, {{kSubPaneA, kOBSResponsibility}}, false, false},
      {ViewKind::kRoleDetail, 57537, {{kSubPaneA, kRoleLimits}}, false, false},
      {ViewKind::kProjectCostDetail, 51632, {}, false, false},
  };
  for (const PlanCase& c : cases) {
    const SubPanePlan plan = PlanDetailSubPanes(c.kind, GetText(c.section));
    // A use also carries a place and a layout flag. Only pane and view are copied out, so the rows
    // can be compared as plain pairs.
    std::vector<std::pair<int, DetailSubView>> shown;
    for (const SubPaneUse& use : plan.uses) shown.emplace_back(use.pane, use.view);
    EXPECT_EQ(shown, c.shown) << static_cast<int>(c.kind) << " " << c.section;
    EXPECT_EQ(plan.go_to_buttons, c.buttons) << c.section;
    EXPECT_EQ(plan.link_a_to_c, c.linked) << c.section;
  }
  // "Expenses " keeps its trailing blank: without it nothing matches.
  EXPECT_TRUE(PlanDetailSubPanes(view::ViewKind::kActivityDetail, L"Expenses").uses.empty());
  // The relationship tables sit under the buttons.
  const SubPanePlan relationships = PlanDetailSubPanes(view::ViewKind::kActivityDetail, GetText(83079));
  // The table has its own place because it sits lower than the left half, leaving room for the
  // button above it.
  EXPECT_EQ(relationships.uses[0].place, SubPanePlace::kPredecessorTable);
  EXPECT_TRUE(relationships.uses[0].takes_activity_layout);
}

TEST(DetailSubPanePlan, WheelGoesToTheSectionsSubPanes) {
  primavera::testing::UseEnglishTexts();
  EXPECT_EQ(WheelSubPanes(GetText(51632)), std::vector<int>{});
  EXPECT_EQ(WheelSubPanes(GetText(104083)), std::vector<int>{kSubPaneA});
  // The wheel list depends on the caption alone, with no view kind passed. It can therefore name a
  // pane that a given kind leaves unused: the resource plan for 51636 shows kSubPaneC only, yet
  // kSubPaneA is listed as well.
  EXPECT_EQ(WheelSubPanes(GetText(51636)), (std::vector<int>{kSubPaneA, kSubPaneC}));
  EXPECT_EQ(WheelSubPanes(GetText(83079)), (std::vector<int>{kSubPaneA, kSubPaneB}));
  EXPECT_EQ(WheelSubPanes(GetText(2862)), (std::vector<int>{kSubPaneC, kSubPaneD}));
  // A caption that is not known yields no panes, the same answer as for a section without any.
  EXPECT_EQ(WheelSubPanes(L"Unknown"), std::vector<int>{});
}

}  // namespace
}  // namespace primavera::app
