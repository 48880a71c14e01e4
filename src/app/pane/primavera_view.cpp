#include "app/pane/primavera_view.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <glib-object.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/pane/strip_image_writer.h"
#include "model/records.h"
#include "platform/draw/wx/wx_surface.h"
#include "platform/files.h"
#include "settings/data_folders.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/gantt_view.h"
#include "views/charts/trace_logic_view.h"
#include "views/details/activity_sub_tables.h"
#include "views/details/detail_view.h"
#include "views/details/text_panes.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

namespace primavera::app {

namespace {

// The message of a Gantt chart image that could not be written.
constexpr int32_t kStrGanttImageNotWritten = 60817;

// The process-wide auto-filter popup and the factory that makes it.
struct FilterPopup {
  wxWeakRef<wxWindow> window;
  PrimaveraView::FilterPopupFactory factory;
};
FilterPopup& Popup() {
  static FilterPopup popup;
  return popup;
}

uint32_t MouseFlags(const wxMouseEvent& event) {
  uint32_t flags = 0;
  if (event.LeftIsDown()) flags |= view::kMouseLeftButton;
  if (event.RightIsDown()) flags |= view::kMouseRightButton;
  if (event.MiddleIsDown()) flags |= view::kMouseMiddleButton;
  if (event.ShiftDown()) flags |= view::kMouseShift;
  if (event.ControlDown()) flags |= view::kMouseControl;
  return flags;
}

FloatPoint ToFloatPoint(wxPoint point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

NavigationKey ToNavigationKey(int code, bool control) {
  switch (code) {
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return control ? NavigationKey::kFirst : NavigationKey::kHome;
    case WXK_END:
    case WXK_NUMPAD_END: return control ? NavigationKey::kLast : NavigationKey::kEnd;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return NavigationKey::kLeft;
    case WXK_UP:
    case WXK_NUMPAD_UP: return NavigationKey::kUp;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return NavigationKey::kRight;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return NavigationKey::kDown;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return NavigationKey::kPageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return NavigationKey::kPageDown;
    default: return NavigationKey::kOther;
  }
}

// The detail panes' sub-tables, which keep their rows across a click.
bool IsDetailSubTable(const view::View& v) {
  return v.IsActivityCodeTableView() || v.IsActivityStepTableView() || v.IsOBSResponsibilityTableView() ||
         v.IsProjectCodeTableView() || v.IsRelationshipTableView() || v.IsResourceCodeTableView() ||
         v.IsResourceRoleTableView() || v.IsRoleLimitTableView() || v.IsRoleRateTableView() ||
         v.IsTaskMemoTableView() || v.IsWBSMemoTableView() || v.IsActivityResourcesTableView() ||
         v.IsActivityExpenseTableView();
}

bool IsTextPaneSource(const view::View& v) {
  return v.IsTaskMemoTableView() || v.IsActivityStepTableView() || v.IsWBSMemoTableView();
}

// The go-to buttons' command ids.
constexpr int kPredecessorButtonId = 103, kSuccessorButtonId = 105;

// Moves and shows a child only where it is not already: a window moved,
// shown or hidden makes the toolkit lay out and paint the frame again, so an
// arrangement repeated after every paint must change nothing the second
// time. The content is painted again in any case (the selection may have
// changed).
void PlaceWindow(wxWindow* window, const SubPaneRect& at) {
  if (window->GetRect() != wxRect(at.x, at.y, at.width, at.height)) window->SetSize(at.x, at.y, at.width, at.height);
  if (!window->IsShown()) window->Show();
  window->Refresh(false);
}

void HideWindow(wxWindow* window) {
  if (window && window->IsShown()) window->Hide();
}

const SubPaneRect& PlaceOf(const SubPaneGeometry& g, SubPanePlace place) {
  switch (place) {
    case SubPanePlace::kLeftHalf: return g.left_half;
    case SubPanePlace::kRightHalf: return g.right_half;
    case SubPanePlace::kPredecessorTable: return g.predecessors;
    case SubPanePlace::kSuccessorTable: return g.successors;
    case SubPanePlace::kFull: break;
  }
  return g.full;
}

// The relationship table a go-to button reads: sub-pane A's or B's View,
// else the pane's own, when it is a relationship table of that kind.
view::RelationshipTableView* RelationshipTableOf(view::View* candidate, int kind) {
  if (!candidate || !candidate->IsRelationshipTableView()) return nullptr;
  auto* table = static_cast<view::RelationshipTableView*>(candidate);
  return table->GetKind() == kind ? table : nullptr;
}

int32_t ScrollbarThickness(wxWindow* window) {
  return std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
}

}  // namespace

PrimaveraView::PrimaveraView(wxWindow* parent, wxWindowID id, long style) {
  // Painting is double-buffered and the background never erased apart.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
#ifdef __WXGTK__
  // Overlay scroll bars take no room, so a pane beside its partner would
  // show a different client height; plain bars keep partner rows in line.
  // The window's widget is a scrolled window when it has scroll bars; the
  // property is set through GObject, which needs no GTK headers.
  if (auto* widget = reinterpret_cast<GObject*>(GetHandle());
      widget && g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "overlay-scrolling")) {
    g_object_set(widget, "overlay-scrolling", FALSE, nullptr);
  }
#endif
  Bind(wxEVT_PAINT, &PrimaveraView::OnPaint, this);
  Bind(wxEVT_SCROLLWIN_TOP, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &PrimaveraView::OnMouseWheel, this);
  Bind(wxEVT_KEY_DOWN, &PrimaveraView::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &PrimaveraView::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, &PrimaveraView::OnKillFocus, this);
  Bind(wxEVT_LEFT_DOWN, &PrimaveraView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &PrimaveraView::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &PrimaveraView::OnLeftDoubleClick, this);
  Bind(wxEVT_MOTION, &PrimaveraView::OnMouseMove, this);
  Bind(wxEVT_MOVE, &PrimaveraView::OnMove, this);
  Bind(wxEVT_BUTTON, &PrimaveraView::OnGoToButton, this, kPredecessorButtonId);
  Bind(wxEVT_BUTTON, &PrimaveraView::OnGoToButton, this, kSuccessorButtonId);
}

PrimaveraView::~PrimaveraView() {
  DropCellEditor();
  if (Popup().window && Popup().window->GetParent() == this) CloseAutoFilterPopup();
}

void PrimaveraView::SetView(view::View* view) {
  if (view_ != view) {
    EndCellEdit(EndKey::kDiscard);
    view_ = view;
    ShowRequestedPointer();
    // The View's canvas keeps the offsets of its last paint: switching away
    // and back shows the same rows and dates.
    if (view_) {
      positionPending_ = true;
      pendingH_ = view_->GetCanvas().GetHorizontalOffset();
      pendingV_ = view_->GetCanvas().GetVerticalOffset();
      ApplyPendingPosition();
    }
  }
  Refresh(false);
}

bool PrimaveraView::FollowsLinkedPane() const {
  return view_ && view_->IsGanttView() && linkedPane_ && linkedPane_->view_ && !linkedPane_->view_->IsGanttView();
}

void PrimaveraView::ApplyPendingPosition() {
  const wxSize client = GetClientSize();
  if (!view_ || client.x <= 0 || client.y <= 0) return;
  UpdateScrollRanges(client.x, client.y);
  if (positionPending_) {
    SetScrollPos(wxHORIZONTAL, std::clamp(pendingH_, 0, std::max(hMax_, 0)), true);
    SetScrollPos(wxVERTICAL, std::clamp(pendingV_, 0, std::max(vMax_, 0)), true);
    // Kept while the range cannot hold it yet: a chart builds its dates at
    // its first paint.
    if (pendingH_ <= hMax_ && pendingV_ <= vMax_) positionPending_ = false;
  }
  if (FollowsLinkedPane()) {
    linkedPane_->ApplyPendingPosition();
    const int32_t wanted = std::clamp(linkedPane_->GetScrollPos(wxVERTICAL), 0, std::max(vMax_, 0));
    if (GetScrollPos(wxVERTICAL) != wanted) SetScrollPos(wxVERTICAL, wanted, true);
  }
}

// --- Painting and scroll ranges ---

void PrimaveraView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (view_ && client.x > 0 && client.y > 0) {
    painting_ = true;
    {
      platform::draw::WxSurface surface(dc, bitmaps_);
      view::ViewCanvas& canvas = view_->GetCanvas();
      view::ViewCanvas::Pass pass(canvas, surface);
      ApplyPendingPosition();
      canvas.SetOffsets(std::min(hMax_, GetScrollPos(wxHORIZONTAL)), std::min(vMax_, GetScrollPos(wxVERTICAL)));
      view_->Draw(FloatRect{0, 0, static_cast<float>(client.x), static_cast<float>(client.y)});
    }
    painting_ = false;
    if (positionPending_) {
      // The ranges after the View's first draw decide; what they cannot
      // hold is clamped for good.
      const int32_t h = GetScrollPos(wxHORIZONTAL), v = GetScrollPos(wxVERTICAL);
      ApplyPendingPosition();
      positionPending_ = false;
      if (h != GetScrollPos(wxHORIZONTAL) || v != GetScrollPos(wxVERTICAL)) Refresh(false);
    }
    // Placing sub-panes moves and resizes windows, which must not happen
    // inside a paint: it is posted to run after it.
    if (!view_->IsLinearScheduleView() && detailHost_ && !detailHost_->arrangePosted_) {
      detailHost_->arrangePosted_ = true;
      wxWeakRef<PrimaveraView> host(detailHost_);
      CallAfter([host] {
        if (!host) return;
        host->arrangePosted_ = false;
        host->ArrangeDetailSubViews();
      });
    }
  }
  // The trace chart's start offsets are taken here once its View exists.
  lastClientRect_ = GetClientRect();
}

void PrimaveraView::UpdateScrollRanges(int32_t clientWidth, int32_t clientHeight) {
  view_->SetViewportSize(static_cast<float>(clientWidth), static_cast<float>(clientHeight));
  int32_t h = ScrollMaximum(view_->GetContentWidth(), clientWidth);
  int32_t v = ScrollMaximum(view_->GetContentHeight(), clientHeight);
  const view::View& shown = *view_;
  const bool tableBesideChart = shown.IsAssignmentTableView() || shown.IsSpreadsheetView() ||
                                shown.IsActivityTableView() || shown.IsWBSTableView() || shown.IsProjectTableView() ||
                                shown.IsGanttView() || shown.IsDetailView();
  // Of a table and its partner beside it only one shows a horizontal bar;
  // the other gets that bar's height more, so both reach the same last row.
  if (tableBesideChart && !HasFlag(wxHSCROLL) && v != 0) v += ScrollbarThickness(this);
  if ((shown.IsResourceUsageProfileView() || shown.IsRUPStackedHistogramView()) && horizontalPartner_ &&
      horizontalPartner_->view_ && horizontalPartner_->view_->IsGanttView()) {
    const wxSize partner = horizontalPartner_->GetClientSize();
    view::View& gantt = *horizontalPartner_->view_;
    if (gantt.GetContentHeight() > static_cast<float>(partner.y) &&
        gantt.GetContentWidth() > static_cast<float>(partner.x)) {
      h += ScrollbarThickness(this);
    }
  }
  SetScrollMaximum(wxHORIZONTAL, h, clientWidth);
  SetScrollMaximum(wxVERTICAL, v, clientHeight);
}

void PrimaveraView::SetScrollMaximum(int orientation, int32_t maximum, int32_t client) {
  int32_t& held = orientation == wxHORIZONTAL ? hMax_ : vMax_;
  held = maximum;
  const int32_t position = std::min(GetScrollPos(orientation), maximum);
  // The thumb is one client extent, so positions run 0..maximum.
  const int32_t thumb = std::max(client, 1);
  const int32_t range = maximum + thumb;
  if (GetScrollRange(orientation) != range || GetScrollThumb(orientation) != thumb ||
      GetScrollPos(orientation) != position) {
    SetScrollbar(orientation, position, thumb, range, true);
  }
}

void PrimaveraView::RefitScrollRanges() {
  const wxSize client = GetClientSize();
  if (view_ && client.x > 0 && client.y > 0) UpdateScrollRanges(client.x, client.y);
}

void PrimaveraView::SetScrollPosition(int orientation, int32_t position) {
  // A position asked for before the pane could apply a restored one wins.
  if (positionPending_) (orientation == wxHORIZONTAL ? pendingH_ : pendingV_) = position;
  const int32_t maximum = orientation == wxHORIZONTAL ? hMax_ : vMax_;
  SetScrollPos(orientation, std::clamp(position, 0, std::max(maximum, 0)), true);
}

void PrimaveraView::ShowFirstRow() {
  SetScrollPosition(wxVERTICAL, 0);
  Refresh(false);
  // The chart beside the table follows.
  if (linkedPane_) {
    linkedPane_->SetScrollPosition(wxVERTICAL, 0);
    linkedPane_->Refresh(false);
  }
}

void PrimaveraView::RedrawNow() {
  Refresh(false);
  Update();
}

void PrimaveraView::SyncLinkedPane() {
  if (!linkedPane_) return;
  linkedPane_->SetScrollPosition(wxVERTICAL, GetScrollPos(wxVERTICAL));
  linkedPane_->RedrawNow();
}

void PrimaveraView::ArrangeDetailSubViews() {
  DetailHostLinks& links = hostLinks_;
  // What the current section shows: a View and a place per sub-pane, the
  // buttons' places. Everything else is hidden.
  std::array<view::View*, 4> views{};
  std::array<SubPaneRect, 4> places{};
  bool buttons = false;
  SubPaneGeometry geometry;
  if (view_ && view_->IsDetailView()) {
    auto& detail = static_cast<view::DetailView&>(*view_);
    const wxRect client = GetClientRect();
    const double scale = settings::GetDpiScale();
    const bool scrolls = view_->GetContentHeight() >= static_cast<float>(client.height);
    geometry = ComputeSubPaneGeometry(client.GetLeft(), client.GetTop(), client.GetRight() + 1,
                                      client.GetBottom() + 1, scale, scrolls, GetScrollPos(wxVERTICAL));
    const SubPanePlan plan = PlanDetailSubPanes(view_->Kind(), detail.GetCurrentSection());
    const bool complete = std::all_of(plan.uses.begin(), plan.uses.end(),
                                      [&](const SubPaneUse& use) { return links.sub_panes[use.pane] != nullptr; });
    if (complete && links.sub_view) {
      for (const SubPaneUse& use : plan.uses) {
        view::View* shown = links.sub_view(use.view);
        if (!shown) continue;
        if (use.takes_activity_layout && links.activity_layout) shown->SetLayout(links.activity_layout());
        const SubPaneRect& at = PlaceOf(geometry, use.place);
        if (plan.sizes_feedback && shown->IsActivityFeedbackFromResourcesView())
          static_cast<view::ActivityFeedbackFromResourcesView*>(shown)->SetContentWidth(
              static_cast<float>(at.width - 20));
        views[static_cast<size_t>(use.pane)] = shown;
        places[static_cast<size_t>(use.pane)] = at;
      }
      buttons = plan.go_to_buttons && links.predecessor_button && links.successor_button;
    }
    // A never keeps a View of another section.
    if (PrimaveraView* a = links.sub_panes[kSubPaneA]; a && complete)
      a->SetLinkedPane(plan.link_a_to_c && views[kSubPaneA] ? links.sub_panes[kSubPaneC] : nullptr);
    if (PrimaveraView* a = links.sub_panes[kSubPaneA]; a && complete && !views[kSubPaneA]) a->SetView(nullptr);
  }
  for (size_t i = 0; i < links.sub_panes.size(); ++i) {
    PrimaveraView* pane = links.sub_panes[i];
    if (!pane) continue;
    if (!views[i]) {
      HideWindow(pane);
      continue;
    }
    pane->SetView(views[i]);
    views[i]->Rebuild();
    PlaceWindow(pane, places[i]);
  }
  if (buttons) {
    PlaceWindow(links.predecessor_button, geometry.predecessor_button);
    PlaceWindow(links.successor_button, geometry.successor_button);
  } else {
    HideWindow(links.predecessor_button);
    HideWindow(links.successor_button);
  }
  if (view_ && view_->IsActivityDetailView()) UpdateGoToButtons();
  if (view_ && view_->IsTraceLogicView()) {
    // A new selection in the table re-centres the trace; its own scrolling
    // keeps the place.
    auto& trace = static_cast<view::TraceLogicView&>(*view_);
    trace.Rebuild();
    // The boxes are placed now, not at the next paint: a click may come first.
    trace.LayOut(static_cast<float>(GetClientSize().x));
    const view::TraceItem* root = trace.GetRoot();
    if (!root || root->activity != traceStartRoot_) ScrollTraceToStart();
  }
  // Painted at the next frame with the sub-panes, not here: this runs after
  // the table's paint, and a paint forced now would paint whatever else is
  // pending too, the table among it, which arranges this pane again.
  Refresh(false);
}

void PrimaveraView::ScrollTraceToStart() {
  if (!view_ || !view_->IsTraceLogicView()) return;
  auto& trace = static_cast<view::TraceLogicView&>(*view_);
  const int client = GetClientSize().x;
  trace.LayOut(static_cast<float>(client));
  const view::TraceItem* root = trace.GetRoot();
  traceStartRoot_ = root ? root->activity : nullptr;
  int position = 0;
  if (root && trace.GetContentWidth() > static_cast<float>(client)) {
    const float end = root->box.x + root->box.width;
    if (end >= static_cast<float>(client)) position = static_cast<int>(end - static_cast<float>(client) + root->box.width);
  }
  SetScrollPosition(wxHORIZONTAL, position);
  SetScrollPosition(wxVERTICAL, 0);
}

void PrimaveraView::UpdateGoToButtons() {
  const DetailHostLinks& links = hostLinks_;
  view::View* table = links.current_table ? links.current_table() : nullptr;
  const bool table_selects = table && table->IsActivityTableView() && table->GetSelectedRow();
  const struct {
    wxWindow* button;
    int pane;
    int kind;
  } buttons[] = {{links.predecessor_button, kSubPaneA, view::RelationshipTableView::kPredecessors},
                 {links.successor_button, kSubPaneB, view::RelationshipTableView::kSuccessors}};
  for (const auto& b : buttons) {
    if (!b.button) continue;
    PrimaveraView* sub = links.sub_panes[b.pane];
    view::View* candidate = sub && sub->GetView() && sub->GetView()->IsRelationshipTableView() ? sub->GetView() : view_;
    view::RelationshipTableView* relationships = RelationshipTableOf(candidate, b.kind);
    if (!relationships) continue;
    b.button->Enable(table_selects && relationships->GetSelectedRow() != nullptr);
  }
}

void PrimaveraView::OnGoToButton(wxCommandEvent& event) {
  if (event.GetId() == kPredecessorButtonId)
    OnGoToPredecessor();
  else
    OnGoToSuccessor();
}

void PrimaveraView::OnGoToPredecessor() {
  PrimaveraView* a = hostLinks_.sub_panes[kSubPaneA];
  view::RelationshipTableView* table = a ? RelationshipTableOf(a->GetView(), view::RelationshipTableView::kPredecessors)
                                         : nullptr;
  view::Row* row = table ? table->GetSelectedRow() : nullptr;
  const model::RelationshipRecord* relationship = row ? row->GetRelationship() : nullptr;
  if (relationship) JumpToActivity(relationship->predecessor);
}

void PrimaveraView::OnGoToSuccessor() {
  PrimaveraView* b = hostLinks_.sub_panes[kSubPaneB];
  view::RelationshipTableView* table = b ? RelationshipTableOf(b->GetView(), view::RelationshipTableView::kSuccessors)
                                         : nullptr;
  view::Row* row = table ? table->GetSelectedRow() : nullptr;
  const model::RelationshipRecord* relationship = row ? row->GetRelationship() : nullptr;
  if (relationship) JumpToActivity(relationship->successor);
}

bool PrimaveraView::JumpToActivity(model::ActivityRecord* activity) {
  view::View* table = hostLinks_.current_table ? hostLinks_.current_table() : nullptr;
  if (!activity || !table || !table->IsActivityTableView()) return false;
  auto& activities = static_cast<view::ActivityTableView&>(*table);
  view::Row* row = activities.RevealActivity(activity);
  if (!row) return false;
  PrimaveraView* pane = hostLinks_.table_pane ? hostLinks_.table_pane() : nullptr;
  if (!pane || !pane->view_) return true;
  // The table may have grown (bands opened, a hidden row shown) since the
  // pane last painted: its scroll range is made anew before the row is sought.
  const wxSize client = pane->GetClientSize();
  if (client.x > 0 && client.y > 0) pane->UpdateScrollRanges(client.x, client.y);
  pane->RevealRow(row->position, static_cast<int32_t>(pane->view_->GetRowHeight()));
  pane->Refresh(false);
  if (pane->linkedPane_) pane->linkedPane_->Refresh(false);
  // The details follow the new selection.
  Refresh(false);
  return true;
}

bool PrimaveraView::WheelOverSubPane(wxPoint screenPoint) const {
  if (!view_ || !view_->IsDetailView()) return false;
  const auto& detail = static_cast<const view::DetailView&>(*view_);
  for (const int slot : WheelSubPanes(detail.GetCurrentSection())) {
    const PrimaveraView* sub = hostLinks_.sub_panes[static_cast<size_t>(slot)];
    if (sub && sub->IsShown() && sub->GetScreenRect().Contains(screenPoint)) return true;
  }
  return false;
}

// --- Scrolling ---

void PrimaveraView::OnScroll(wxScrollWinEvent& event) {
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kDiscard);
  const int orientation = event.GetOrientation();
  const wxEventType type = event.GetEventType();
  ScrollRequest request = ScrollRequest::kEnd;
  if (type == wxEVT_SCROLLWIN_LINEUP) request = ScrollRequest::kLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) request = ScrollRequest::kLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) request = ScrollRequest::kPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) request = ScrollRequest::kPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE) request = ScrollRequest::kThumb;
  if (type == wxEVT_SCROLLWIN_TOP) request = ScrollRequest::kTop;
  if (type == wxEVT_SCROLLWIN_BOTTOM) request = ScrollRequest::kBottom;
  ScrollBarState bar;
  bar.maximum = orientation == wxHORIZONTAL ? hMax_ : vMax_;
  bar.position = GetScrollPos(orientation);
  bar.track = event.GetPosition();
  const int32_t step = orientation == wxHORIZONTAL ? kHorizontalLineStep : kVerticalLineStep;
  SetScrollPosition(orientation, ScrolledPosition(request, bar, step));
  if (orientation == wxHORIZONTAL) {
    if (horizontalPartner_) {
      horizontalPartner_->SetScrollPosition(wxHORIZONTAL, GetScrollPos(wxHORIZONTAL));
      horizontalPartner_->RedrawNow();
    }
  } else {
    SyncLinkedPane();
    ArrangeDetailSubViews();
  }
  RedrawNow();
}

void PrimaveraView::OnMouseWheel(wxMouseEvent& event) {
  // A detail pane lets the sub-pane under the pointer take the wheel.
  if (!view_ || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL ||
      WheelOverSubPane(ClientToScreen(event.GetPosition()))) {
    event.Skip();
    return;
  }
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kDiscard);
  const int32_t position = GetScrollPos(wxVERTICAL);
  SetScrollPosition(wxVERTICAL, WheelPosition(position, 0, vMax_, event.GetWheelRotation()));
  SyncLinkedPane();
  ArrangeDetailSubViews();
  RedrawNow();
}

void PrimaveraView::RevealRow(int32_t index, int32_t pitch) {
  if (!view_) return;
  const auto header = static_cast<int32_t>(view_->GetHeaderHeight());
  const auto wanted =
      RevealRowPosition(index, pitch, header, GetScrollPos(wxVERTICAL), lastClientRect_.GetHeight());
  if (!wanted) return;
  SetScrollPosition(wxVERTICAL, *wanted);
  SyncLinkedPane();
}

void PrimaveraView::OnFindResult() {
  if (!view_) return;
  view::Row* row = view_->GetSelectedRow();
  if (!row) return;
  RevealRow(row->position, static_cast<int32_t>(view_->GetRowHeight()));
}

// --- Keys ---

void PrimaveraView::OnKeyUp(wxKeyEvent& event) {
  keysDown_.erase(event.GetKeyCode());
  event.Skip();
}

void PrimaveraView::OnKillFocus(wxFocusEvent& event) {
  // Keys released while another window has the focus are never reported.
  keysDown_.clear();
  event.Skip();
}

void PrimaveraView::OnKeyDown(wxKeyEvent& event) {
  keysDown_.insert(event.GetKeyCode());
  if (!view_) {
    event.Skip();
    return;
  }
  if (HandleEditingKey(event) || HandleShortcut(event)) return;
  // A key that moves the table's selection re-centres what follows it below.
  if (!HandleNavigationKey(ToNavigationKey(event.GetKeyCode(), event.ControlDown()))) {
    event.Skip();
    return;
  }
  if (detailHost_ && view_->IsActivityTableView()) detailHost_->ArrangeDetailSubViews();
}

bool PrimaveraView::HandleShortcut(wxKeyEvent& event) {
  if (!event.ControlDown()) return false;
  const int code = event.GetKeyCode();
  if (code == 'C') return CopyToClipboard();
  if (code == 'G' && IsKeyDown(WXK_UP)) {
    if (SaveFullGanttImage()) return true;
    if (view_ && view_->IsGanttView()) Report(uikit::NumberedString(kStrGanttImageNotWritten));
  }
  return false;
}

bool PrimaveraView::HandleNavigationKey(NavigationKey key) {
  if (!view_) return false;
  view::CellCursor* cursor = view_->GetCellCursor();
  const bool arrow = key == NavigationKey::kLeft || key == NavigationKey::kUp || key == NavigationKey::kRight ||
                     key == NavigationKey::kDown;
  if (arrow && cursor) cursor->ClearSelected();
  EndCellEdit(EndKey::kDiscard);
  ScrollColumnByKey(key);
  if (view::Row* selected = view_->GetSelectedRow()) {
    MoveSelectionByKey(key, *selected);
    const bool follows = view_->IsActivityTableView() || view_->IsAssignmentTableView() || view_->IsGanttView() ||
                         view_->IsSpreadsheetView();
    view::Row* now = view_->GetSelectedRow();
    if (follows && cursor && now) {
      const int32_t column = cursor->GetColumnIndex();
      const int32_t row = cursor->GetRowIndex();
      const auto count = view_->GetLayout() ? static_cast<int32_t>(view_->GetLayout()->GetColumnCount()) : 0;
      if (key == NavigationKey::kLeft) {
        if (column > 0) cursor->SetPosition(column - 1, row);
      } else if (key == NavigationKey::kRight) {
        if (count > 0 && column < count - 1) cursor->SetPosition(column + 1, row);
      } else if (GoesToFirstColumn(key)) {
        cursor->SetPosition(0, now->position);
      } else if (GoesToLastColumn(key)) {
        cursor->SetPosition(count > 0 ? count - 1 : column, now->position);
      } else {
        cursor->SetPosition(column, now->position);
      }
    }
  } else {
    ScrollByKey(key);
  }
  if (detailHost_) detailHost_->Refresh(false);
  if (linkedPane_) {
    if (IsTextPaneSource(*view_) && linkedPane_->view_) linkedPane_->view_->Rebuild();
    linkedPane_->Refresh(false);
  }
  if (horizontalPartner_ && horizontalPartner_->view_) horizontalPartner_->view_->Rebuild();
  RedrawNow();
  return true;
}

void PrimaveraView::ScrollByKey(NavigationKey key) {
  const auto wanted =
      KeyScrollPosition(key, GetScrollPos(wxVERTICAL), static_cast<int32_t>(view_->GetRowHeight()),
                        static_cast<int32_t>(view_->GetHeaderHeight()), lastClientRect_.GetHeight(), vMax_);
  if (!wanted) return;
  SetScrollPosition(wxVERTICAL, *wanted);
  SyncLinkedPane();
}

void PrimaveraView::MoveSelectionByKey(NavigationKey key, view::Row& selected) {
  view::RowList* rows = view_->GetVisibleRows();
  if (!rows) return;
  const auto count = static_cast<int32_t>(rows->GetRowCount());
  const float rowHeight = view_->GetRowHeight();
  const int32_t perPage = RowsPerPage(lastClientRect_.GetHeight(), static_cast<int32_t>(view_->GetHeaderHeight()),
                                      static_cast<int32_t>(rowHeight));
  const int32_t index = selected.position;
  const int32_t moved = MovedSelectionIndex(key, index, count, perPage);
  if (moved == index || moved >= count || moved < 0) return;
  view::Row* target = rows->GetRow(static_cast<size_t>(moved));
  if (!target) return;
  target->selected = true;
  selected.selected = false;
  // Assignment and spreadsheet rows have one line per date-grid column, and
  // one line when the layout has none.
  int32_t pitch = static_cast<int32_t>(rowHeight);
  view::Layout* layout = view_->GetLayout();
  if (layout && (view_->IsAssignmentTableView() || view_->IsSpreadsheetView())) {
    const size_t lines = std::max<size_t>(1, layout->GetDateGridColumnCount());
    pitch = static_cast<int32_t>(rowHeight * static_cast<float>(lines));
  }
  RevealRow(moved, pitch);
}

void PrimaveraView::ScrollColumnByKey(NavigationKey key) {
  // The first and last column are the two ends of the row, in a chart too,
  // whose time axis the charts under it share.
  if (GoesToFirstColumn(key) || GoesToLastColumn(key)) {
    SetScrollPosition(wxHORIZONTAL, GoesToFirstColumn(key) ? 0 : hMax_);
    if (horizontalPartner_ && view_->IsGanttView()) {
      horizontalPartner_->SetScrollPosition(wxHORIZONTAL, GetScrollPos(wxHORIZONTAL));
      horizontalPartner_->RedrawNow();
    }
    return;
  }
  if (key != NavigationKey::kLeft && key != NavigationKey::kRight) return;
  view::Layout* layout = view_->GetLayout();
  if (!layout) return;
  if (view_->IsLayoutTableView() && layout->GetColumnCount() > 0) {
    const float zoom = view::ZoomFactor();
    std::vector<int32_t> widths;
    for (size_t i = 0; i < layout->GetColumnCount(); ++i) {
      const view::LayoutColumn* column = layout->GetColumn(i);
      widths.push_back(column ? static_cast<int32_t>(zoom * column->width) : 0);
    }
    if (const auto wanted = ColumnEdgePosition(key, GetScrollPos(wxHORIZONTAL), widths)) {
      SetScrollPosition(wxHORIZONTAL, *wanted);
    }
  }
  // The Gantt chart and the charts under it step by whole timescale cells of
  // the Gantt chart, and keep scrolling together.
  if (!view_->IsGanttView() && !view_->IsResourceUsageProfileView() && !view_->IsRUPStackedHistogramView()) return;
  view::View* source = view_->IsGanttView() ? view_ : horizontalPartner_ ? horizontalPartner_->view_ : nullptr;
  if (!source || !source->IsGanttView() || !source->GetLayout()) return;
  const view::DateRange* range = source->GetLayout()->GetDateRange();
  if (!range) return;
  const auto step = static_cast<int32_t>(view::ZoomFactor() * range->cell_width);
  const auto cells = static_cast<int32_t>(static_cast<view::GanttView*>(source)->GetMinorUnitDates().size());
  const auto wanted = TimescaleCellPosition(key, GetScrollPos(wxHORIZONTAL), step, cells);
  if (!wanted) return;
  SetScrollPosition(wxHORIZONTAL, *wanted);
  if (horizontalPartner_) {
    horizontalPartner_->SetScrollPosition(wxHORIZONTAL, GetScrollPos(wxHORIZONTAL));
    horizontalPartner_->RedrawNow();
  }
}

// --- Mouse ---

void PrimaveraView::OnLeftDown(wxMouseEvent& event) {
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kEnter);
  event.Skip();
  if (!view_) return;
  SetFocus();
  // A press on a header filter button of the activity or project table opens
  // the column's auto-filter popup and goes no further. (It also re-centres
  // the detail host's trace chart, which comes with that chart.)
  // The kind answers which table it is; the cast checks that the View really
  // is a layout table before its header is asked.
  auto* table = view_->GetDocument() && (view_->IsActivityTableView() || view_->IsProjectTableView())
                    ? dynamic_cast<view::LayoutTableView*>(view_)
                    : nullptr;
  if (table) {
    const int32_t field = table->HitTestFilterButton(ToFloatPoint(event.GetPosition()));
    if (field > 1) {
      OpenAutoFilterPopup(field, event.GetPosition());
      return;
    }
  }
  const bool handled = view_->OnLButtonDown(MouseFlags(event), ToFloatPoint(event.GetPosition()));
  ShowRequestedPointer();
  // A handled press in the trace chart jumps to the activity clicked, which
  // becomes the new root of the rebuilt trace.
  if (handled && view_->IsTraceLogicView() && view_->GetDocument() && traceJumper_) {
    view::TraceItem* item = view_->GetClickedTraceItem();
    if (item && traceJumper_(*item)) {
      view_->Rebuild();
      Refresh(false);
      Update();
      return;
    }
  }
  if (!IsDetailSubTable(*view_)) view_->Rebuild();
  Update();
  if (handled && (view_->IsRelationshipTableView() || view_->IsActivityResourcesTableView() ||
                  view_->IsActivityCodeTableView() || view_->IsActivityStepTableView() ||
                  view_->IsActivityExpenseTableView())) {
    view_->Rebuild();
  }
  Refresh(false);
  if (linkedPane_) linkedPane_->Refresh(false);
  if (detailHost_) detailHost_->Refresh(false);
}

void PrimaveraView::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!view_) return;
  view_->OnLButtonUp(MouseFlags(event), ToFloatPoint(event.GetPosition()));
  ShowRequestedPointer();
  if (!IsDetailSubTable(*view_)) view_->Rebuild();
  Refresh(false);
  if (linkedPane_) {
    if (IsTextPaneSource(*view_) && linkedPane_->view_) linkedPane_->view_->Rebuild();
    linkedPane_->Refresh(false);
  }
  if (detailHost_) detailHost_->ArrangeDetailSubViews();
  // A release in a relationship table updates the go-to buttons of the
  // detail host it lies in.
  if (view_->IsRelationshipTableView())
    if (auto* host = dynamic_cast<PrimaveraView*>(GetParent())) host->UpdateGoToButtons();
  // The user may have clicked another section of a detail pane.
  const view::View& v = *view_;
  if (v.IsActivityDetailView() || v.IsWBSDetailView() || v.IsProjectDetailView() || v.IsResourceDetailView() ||
      v.IsOBSDetailView() || v.IsRoleDetailView() || v.IsProjectCostDetailView() || v.IsAssignmentDetailView()) {
    ArrangeDetailSubViews();
  }
}

void PrimaveraView::OnLeftDoubleClick(wxMouseEvent& event) {
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kEnter);
  event.Skip();
  if (!view_) return;
  if (IsProgressUpdateMode()) BeginEditByDoubleClick(event.GetPosition());
  // A handled double click in a stacked histogram shows the clicked
  // bucket's values; one on its filter list opens the options.
  bool handled = false;
  {
    // Auto-fit measures texts, which needs a surface for the call.
    wxClientDC dc(this);
    platform::draw::WxSurface surface(dc, bitmaps_);
    const view::ViewCanvas::Pass pass(view_->GetCanvas(), surface);
    handled = view_->OnLButtonDblClk(MouseFlags(event), ToFloatPoint(event.GetPosition()));
  }
  // A fitted width shows at the next paint.
  Refresh(false);
  if (handled && chartDoubleClick_ &&
      (view_->IsRUPStackedHistogramView() || view_->IsRUPStackedHistogramViewByResource() ||
       view_->IsRUPStackedHistogramViewByRole()))
    chartDoubleClick_(*view_);
}

void PrimaveraView::OnMouseMove(wxMouseEvent& event) {
  if (view_ && view_->OnMouseMove(MouseFlags(event), ToFloatPoint(event.GetPosition()))) Refresh(false);
  ShowRequestedPointer();
  event.Skip();
}

void PrimaveraView::ShowRequestedPointer() {
  wxStockCursor wanted = wxCURSOR_ARROW;
  if (view_) {
    switch (view_->GetRequestedCursor()) {
      case view::TableCursor::kSizeWE: wanted = wxCURSOR_SIZEWE; break;
      case view::TableCursor::kSizeAll: wanted = wxCURSOR_SIZING; break;
      case view::TableCursor::kArrow: break;
    }
  }
  if (wanted == shownPointer_) return;
  shownPointer_ = wanted;
  SetCursor(wanted == wxCURSOR_ARROW ? wxNullCursor : wxCursor(wanted));
}

void PrimaveraView::OnMove(wxMoveEvent& event) {
  CloseAutoFilterPopup();
  event.Skip();
}

// --- Auto-filter popup ---

void PrimaveraView::SetFilterPopupFactory(FilterPopupFactory factory) { Popup().factory = std::move(factory); }

void PrimaveraView::OpenAutoFilterPopup(int32_t fieldId, wxPoint clientPoint) {
  CloseAutoFilterPopup();
  if (!view_ || !Popup().factory) return;
  wxWindow* popup = Popup().factory(fieldId, *this);
  if (!popup) return;
  Popup().window = popup;
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const wxPoint click = ClientToScreen(clientPoint);
  const auto [x, y] = PopupOrigin(click.x, popup->GetSize().x, work.GetRight() + 1, ClientToScreen(wxPoint(0, 0)).y,
                                  static_cast<int32_t>(view_->GetHeaderHeight()));
  popup->SetPosition(wxPoint(x, y));
  popup->Show();
  popup->Update();
}

void PrimaveraView::CloseAutoFilterPopup() {
  FilterPopup& popup = Popup();
  if (!popup.window) return;
  wxWindow* window = popup.window;
  popup.window = nullptr;
  window->Destroy();
  Refresh(false);
}

// --- Clipboard and image ---

bool PrimaveraView::CopyToClipboard() {
  // The hosted report views give their own text once they exist.
  if (!view_) return false;
  const std::wstring text = view_->GetClipboardText();
  if (text.empty()) return false;
  if (!wxTheClipboard->Open()) return false;
  wxTheClipboard->Clear();
  const bool stored = wxTheClipboard->SetData(new wxTextDataObject(wxString(text)));
  wxTheClipboard->Close();
  return stored;
}

bool PrimaveraView::SaveFullGanttImage(const std::filesystem::path& folder) {
  if (!view_ || !view_->IsGanttView()) return false;
  const float contentWidth = view_->GetContentWidth();
  const float contentHeight = view_->GetContentHeight();
  if (!(contentWidth >= 1.0F && contentHeight >= 1.0F) || contentWidth > 2e9F || contentHeight > 2e9F) return false;
  const auto width = static_cast<int32_t>(contentWidth);
  const auto height = static_cast<int32_t>(contentHeight);
  std::filesystem::path target = folder;
  if (target.empty()) target = ::platform::PathFromWide(settings::GetUserDataFolder());
  target /= "FullGantt.png";

  view::ViewCanvas& canvas = view_->GetCanvas();
  const int32_t savedHorizontal = canvas.GetHorizontalOffset();
  const int32_t savedVertical = canvas.GetVerticalOffset();
  canvas.SetOffsets(0, 0);
  // Each tile draws the whole chart at offsets 0 with its device origin
  // moved to the tile, so a tile shows exactly its part of the one image.
  const auto render = [&](const ImageTile& tile, std::vector<uint8_t>& rgb) {
    wxBitmap bitmap(tile.width, tile.height, 24);
    if (!bitmap.IsOk()) return false;
    {
      wxMemoryDC dc(bitmap);
      if (!dc.IsOk()) return false;
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetDeviceOrigin(-tile.x, -tile.y);
      platform::draw::WxSurface surface(dc, bitmaps_);
      view::ViewCanvas::Pass pass(canvas, surface);
      view_->Draw(FloatRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk() || image.GetWidth() != tile.width || image.GetHeight() != tile.height) return false;
    std::memcpy(rgb.data(), image.GetData(), rgb.size());
    return true;
  };
  const bool written = WriteTiledPng(target, width, height, render);
  canvas.SetOffsets(savedHorizontal, savedVertical);
  return written;
}

void PrimaveraView::Report(const std::wstring& message) {
  if (reporter_) {
    reporter_(message);
  } else {
    uikit::MessageBox(wxString(message), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                      wxOK | wxICON_WARNING, this);
  }
}

}  // namespace primavera::app

