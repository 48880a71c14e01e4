/*
 * Turns a client rectangle, a detail kind and a section caption into answers a window can apply,
 * keeping no state between calls. The plan names a place for each view, and the geometry holds a
 * rectangle for each such place, computed without regard to the section. The wheel list is a
 * separate table keyed by caption alone, so a section added to the plan needs its own entry there
 * if it is to take the wheel.
 */
#include "app/pane/detail_sub_panes.h"

#include <algorithm>

#include "values/translator.h"

namespace primavera::app {

namespace {

constexpr int32_t kResourcesText = 50745, kExpensesText = 104083, kCodesText = 51634, kNotebookText = 40117, kStepsText = 40118,
                  kFeedbackText = 2862, kRelationshipsText = 83079, kNotesText = 51636, kResponsibilityText = 30572,
                  kPricesText = 57455, kLimitsText = 57537;

// The caption is looked up again at every comparison, so no translated string is held here that
// could differ from what GetText answers now.
bool Is(const std::wstring& section, int32_t text) { return section == GetText(text); }

}  // namespace

SubPaneGeometry ComputeSubPaneGeometry(int32_t left, int32_t top, int32_t right, int32_t bottom, double scale,
                                       bool scrolls, int32_t vertical_position) {
  const double s = scale > 0 ? scale : 1.0;
  const int32_t W = right - left;
  // At scale 1 with left 0 and a width of 1000, x1 is 280, x2 is 635, the full width 690 and each
  // half 335. The halves leave a gap of 20 and end at 970, just where the full pane ends, so 290,
  // 310 and 330 must change together.
  const auto x1 = static_cast<int32_t>(280 * s + left);
  const int32_t x2 = x1 + static_cast<int32_t>((W - 290 * s) * 0.5);
  const auto wf = static_cast<int32_t>(W - 310 * s);
  const auto wh = static_cast<int32_t>((W - 330 * s) * 0.5);
  auto y0 = static_cast<int32_t>(36 * s + top);
  int32_t yb = top;
  const auto wb = static_cast<int32_t>(50 * s);
  const auto hb = static_cast<int32_t>(24 * s);
  // Tables and buttons shift by the same distance, which keeps each button above its table.
  if (scrolls) {
    const double d = vertical_position * s;
    y0 = static_cast<int32_t>(y0 - d);
    yb = static_cast<int32_t>(yb - d);
  }
  // The height is measured from the shifted y0, so above the minimum the bottom edge stays put and
  // the pane grows as it scrolls up: top 0 and bottom 600 at scale 1 give 559, and 609 after
  // scrolling by 50. The minimum includes the button band, so the relationship tables can shrink
  // to 76.
  const int32_t h = std::max(100, static_cast<int32_t>((bottom - y0) - 5 * s));
  SubPaneGeometry g;
  g.full = {x1, y0, wf, h};
  g.left_half = {x1, y0, wh, h};
  g.right_half = {x2, y0, wh, h};
  g.predecessors = {x1, y0 + hb, wh, h - hb};
  g.successors = {x2, y0 + hb, wh, h - hb};
  g.predecessor_button = {x1, yb + hb, wb, hb};
  g.successor_button = {x2, yb + hb, wb, hb};
  return g;
}

SubPanePlan PlanDetailSubPanes(view::ViewKind kind, const std::wstring& section) {
  using enum DetailSubView;
  using enum SubPanePlace;
  SubPanePlan plan;
  auto use = [&](int pane, DetailSubView v, SubPanePlace place, bool layout = false) {
    plan.uses.push_back({pane, v, place, layout});
  };
  // One caption can lead to different views: kResourcesText shows kActivityResources for an
  // activity but kResourceRoles for a role.
  switch (kind) {
    case view::ViewKind::kActivityDetail:
      if (Is(section, kResourcesText)) use(kSubPaneA, kActivityResources, kFull, true);
      if (Is(section, kExpensesText)) use(kSubPaneA, kActivityExpenses, kFull, true);
      if (Is(section, kCodesText)) use(kSubPaneA, kActivityCodes, kFull, true);
      if (Is(section, kNotebookText)) {
        use(kSubPaneA, kActivityNotebooks, kLeftHalf);
        use(kSubPaneC, kActivityNotebookText, kRightHalf);
        plan.link_a_to_c = true;
      }
      if (Is(section, kStepsText)) {
        use(kSubPaneA, kActivitySteps, kLeftHalf, true);
        use(kSubPaneC, kStepDescription, kRightHalf);
        plan.link_a_to_c = true;
      }
      if (Is(section, kFeedbackText)) {
        use(kSubPaneC, kNotesToResources, kLeftHalf);
        use(kSubPaneD, DetailSubView::kFeedback, kRightHalf);
        plan.sizes_feedback = true;
      }
      if (Is(section, kRelationshipsText)) {
        use(kSubPaneA, kPredecessors, SubPanePlace::kPredecessorTable, true);
        use(kSubPaneB, kSuccessors, SubPanePlace::kSuccessorTable, true);
        plan.go_to_buttons = true;
      }
      break;
    case view::ViewKind::kWBSDetail:
      if (Is(section, kNotebookText)) {
        use(kSubPaneA, kWBSNotebooks, kLeftHalf);
        use(kSubPaneC, kWBSNotebookText, kRightHalf);
        plan.link_a_to_c = true;
      }
      break;
    case view::ViewKind::kProjectDetail:
      if (Is(section, kCodesText)) use(kSubPaneA, kProjectCodes, kFull);
      break;
    case view::ViewKind::kResourceDetail:
      if (Is(section, kCodesText)) use(kSubPaneA, kResourceCodes, kFull);
      if (Is(section, kNotesText)) use(kSubPaneC, kResourceNotes, kFull);
      break;
    case view::ViewKind::kOBSDetail:
      if (Is(section, kResponsibilityText)) use(kSubPaneA, kOBSResponsibility, kFull);
      break;
    case view::ViewKind::kRoleDetail:
      if (Is(section, kResourcesText)) use(kSubPaneA, kResourceRoles, kFull);
      if (Is(section, kPricesText)) use(kSubPaneA, kRoleRates, kFull);
      if (Is(section, kLimitsText)) use(kSubPaneA, kRoleLimits, kFull);
      break;
    default:
      break;
  }
  return plan;
}

// The kind is not known here, so the list can name a pane the plan leaves empty: kNotesText
// answers A and C, while the resource plan fills C alone. An unknown caption gives an empty list.
std::vector<int> WheelSubPanes(const std::wstring& section) {
  for (const int32_t text : {kResourcesText, kCodesText, kResponsibilityText, kPricesText, kLimitsText, kExpensesText})
    if (Is(section, text)) return {kSubPaneA};
  for (const int32_t text : {kNotebookText, kStepsText, kNotesText})
    if (Is(section, text)) return {kSubPaneA, kSubPaneC};
  if (Is(section, kRelationshipsText)) return {kSubPaneA, kSubPaneB};
  if (Is(section, kFeedbackText)) return {kSubPaneC, kSubPaneD};
  return {};
}

}  // namespace primavera::app
