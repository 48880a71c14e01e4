#pragma once
// What the detail host shows beside a detail pane's section list, without a
// window: where the four sub-panes and the two go-to buttons go for a client
// rectangle, which of the frame's sub-table and text views each sub-pane
// shows for a detail kind and section, and which sub-panes take the wheel.
// Sections are known by their translated captions, compared exactly.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "views/tables/view.h"

namespace primavera::app {

struct SubPaneRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SubPaneRect&) const = default;
};

// The places right of the section list, for a client rectangle (left, top,
// right, bottom) at `scale` (horizontal DPI / 96). A detail pane whose
// content is at least the client height scrolls, and then everything moves
// up by the vertical position times the scale; the sub-panes stay at least
// 100 high.
struct SubPaneGeometry {
  SubPaneRect full, left_half, right_half, predecessors, successors, predecessor_button, successor_button;
};
SubPaneGeometry ComputeSubPaneGeometry(int32_t left, int32_t top, int32_t right, int32_t bottom, double scale,
                                       bool scrolls, int32_t vertical_position);

// The frame's views a sub-pane can show.
enum class DetailSubView {
  kActivityResources,
  kActivityExpenses,
  kActivityCodes,
  kActivityNotebooks,
  kActivityNotebookText,
  kActivitySteps,
  kStepDescription,
  kNotesToResources,
  kFeedback,
  kPredecessors,
  kSuccessors,
  kWBSNotebooks,
  kWBSNotebookText,
  kProjectCodes,
  kResourceCodes,
  kResourceNotes,
  kOBSResponsibility,
  kResourceRoles,
  kRoleRates,
  kRoleLimits,
};

enum class SubPanePlace { kFull, kLeftHalf, kRightHalf, kPredecessorTable, kSuccessorTable };
inline constexpr int kSubPaneA = 0, kSubPaneB = 1, kSubPaneC = 2, kSubPaneD = 3;

struct SubPaneUse {
  int pane = kSubPaneA;
  DetailSubView view = DetailSubView::kActivityResources;
  SubPanePlace place = SubPanePlace::kFull;
  // The view is given the current activity layout first.
  bool takes_activity_layout = false;
};

struct SubPanePlan {
  std::vector<SubPaneUse> uses;
  // Sub-pane A scrolls with the text pane in C (notebook and step tables).
  bool link_a_to_c = false;
  bool go_to_buttons = false;
  // The feedback pane's card width follows the half it is shown in.
  bool sizes_feedback = false;
};

// What a detail pane of `kind` with `section` current shows; nothing for a
// kind or section without sub-panes.
SubPanePlan PlanDetailSubPanes(view::ViewKind kind, const std::wstring& section);

// The sub-panes that take the wheel for the current section, in the order
// they are tested.
std::vector<int> WheelSubPanes(const std::wstring& section);

}  // namespace primavera::app
