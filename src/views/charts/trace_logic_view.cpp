/*
 * Turns the relationships around one selected activity into a tree of boxes and paints it with
 * connecting curves. Rebuild takes the selected row from the partner, walks the relationship lists
 * into items_, sets the box metrics and sums subtree heights from the leaves up. Draw positions
 * the boxes from those heights, paints the ones in view and lays the curves on top. Layout,
 * drawing and hit testing share the box stored in each item, so a click is matched against the
 * last layout. Until a Rebuild finds an activity there is no root, and Draw returns at once.
 */
#include "views/charts/trace_logic_view.h"

#include <algorithm>
#include <string>

#include "model/records.h"
#include "platform/draw/surface.h"
#include "settings/app_settings.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view {

namespace {

// Activity fields shown in the boxes.
constexpr uint32_t kActivityId = 131, kActivityName = 133, kStart = 85, kFinish = 73, kUnitsComplete = 189,
                   kStatus = 134, kTotalFloat = 93, kOriginalDuration = 90, kRemainingDuration = 91,
                   kPlannedStart = 77, kPlannedFinish = 76, kResources = 162;

// Blank strip left and right of the content before zoom; the trace percentage is not applied to
// it.
constexpr float kMargin = 50;
// Height of one text row before scaling. It also gives the font height and the distance of a box
// from the top of its band.
constexpr float kLineBase = 15;
constexpr unsigned kOneLine = platform::draw::kTextSingleLine | platform::draw::kTextVCentre |
                              platform::draw::kTextEndEllipsis;
constexpr unsigned kWrapped = platform::draw::kTextWordBreak | platform::draw::kTextEndEllipsis;

// A zoom of zero or less falls back to 1, so it cannot shrink boxes and text to nothing.
float Zoom() { return ZoomFactor() > 0 ? ZoomFactor() : 1.0f; }

// TraceLogicZoom as a factor.
float Percent() { return static_cast<float>(settings::GetAppSettings().TraceLogicZoom) / 100.0f; }

int BoxStyle() { return settings::GetAppSettings().TraceLogicBoxStyle; }

// Unscaled box size. The line count must match the rows DrawBoxContent lays out for the same
// style, because the box height is derived from it.
struct BoxMetrics {
  float width;
  int lines;
  // Share of the box gap base the column gap takes.
  float gap_share;
};

// By box style 0 to 5.
constexpr BoxMetrics kBoxMetrics[] = {{100, 1, 0.6f}, {150, 4, 1}, {150, 6, 1}, {200, 4, 1}, {150, 5, 1}, {150, 8, 1}};

// Guards the index into kBoxMetrics. A new style needs a table entry, a wider bound here and a
// case in DrawBoxContent together.
bool ValidStyle(int style) { return style >= 0 && style <= 5; }

// A missing field value gives an empty text, so the cell stays blank.
std::wstring Text(model::ActivityRecord& activity, uint32_t field) {
  const s_val* value = activity.GetFieldValue(field);
  return value ? value->to_text() : std::wstring();
}

// A null flag counts as not critical.
bool IsCritical(const model::ActivityRecord& activity) {
  return !activity.critical_flag.is_null && activity.critical_flag.value;
}

bool IsSet(const s_bool& flag) { return !flag.is_null && flag.value; }

}  // namespace

// Links the item upwards only. The caller adds it to the parent's child list, which decides the
// side, and keeps the returned owner.
std::unique_ptr<TraceItem> TraceItem::Create(model::ActivityRecord* activity, TraceItem* parent) {
  auto item = std::make_unique<TraceItem>();
  item->activity = activity;
  item->parent = parent;
  return item;
}

// Starting metrics for the time before the first Rebuild. They use the zoom alone; TraceBoxMetrics
// later works in the trace percentage and the box style.
TraceLogicView::TraceLogicView(View* partner, document::Document* document)
    : View(nullptr, document),
      partner_(partner),
      box_font_(FontDescriptor::Create(ColourBlack(), static_cast<int32_t>(kLineBase * Zoom()), L"Calibri")) {
  const float z = Zoom();
  line_height_ = kLineBase * z;
  box_width_ = 150 * z;
  band_height_ = 120 * z;
  column_gap_ = 100 * z;
}

TraceLogicView::~TraceLogicView() = default;

void TraceLogicView::UpdateMetrics() { box_font_->SetHeight(static_cast<int32_t>(kLineBase * Zoom())); }

const TraceItem* TraceLogicView::FindPredecessorSideItem(const model::ActivityRecord* activity) const {
  const auto found = predecessor_items_.find(activity);
  return found == predecessor_items_.end() ? nullptr : found->second;
}

const TraceItem* TraceLogicView::FindSuccessorSideItem(const model::ActivityRecord* activity) const {
  const auto found = successor_items_.find(activity);
  return found == successor_items_.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------- building

void TraceLogicView::Rebuild() {
  // The raw pointers and both lookup maps refer to items owned by items_, so they are reset
  // together with it; a leftover clicked_ would point at a destroyed item.
  root_ = nullptr;
  clicked_ = nullptr;
  items_.clear();
  predecessor_items_.clear();
  successor_items_.clear();
  predecessor_depth_ = successor_depth_ = 0;
  BuildTraceTree();
  // Metrics must be set before the subtree heights, which are built from band_height_. The tree
  // must exist before both the heights and the content width, which uses the depths the walk
  // recorded.
  TraceBoxMetrics();
  content_height_ = 0;
  if (root_ != nullptr) {
    ComputeSubtreeHeights();
    content_height_ = root_->subtree_height;
  }
  content_width_ = 0;
  if (root_ != nullptr) {
    // One column per level plus the root's, with a gap between neighbours. Two predecessor levels
    // and one successor level at box width 150, gap 100 and zoom 1 give 4 * 150 + 3 * 100 + 2 * 50
    // = 1000.
    const auto columns = static_cast<float>(predecessor_depth_) + static_cast<float>(successor_depth_);
    content_width_ = (columns + 1) * box_width_ + columns * column_gap_ + 2 * kMargin * Zoom();
  }
}

void TraceLogicView::BuildTraceTree() {
  // Without a partner or a selected activity row, root_ stays null and both content sizes end up
  // 0.
  if (partner_ == nullptr) return;
  Row* row = partner_->GetSelectedRow();
  if (row == nullptr || !row->IsActivityRow() || row->GetActivity() == nullptr) return;
  items_.push_back(TraceItem::Create(row->GetActivity(), nullptr));
  root_ = items_.back().get();
  // The predecessor side has to be complete first, because the successor walk skips whatever it
  // finds in predecessor_items_.
  AddPredecessorLevels(root_);
  AddSuccessorLevels(root_);
}

// Depth first, each activity's relationships in stored order, each new item
// walked before the next relationship: the order a recursive walk takes,
// kept on an explicit stack. A side's set of shown activities answers
// "already shown" at once.
void TraceLogicView::AddLevels(TraceItem* from, bool predecessors) {
  const settings::AppSettings& settings = settings::GetAppSettings();
  const uint32_t levels =
      predecessors ? settings.TraceLogicNumberOfPredecessorsLevel : settings.TraceLogicNumberOfSuccessorsLevel;
  auto& shown = predecessors ? predecessor_items_ : successor_items_;
  uint32_t& deepest = predecessors ? predecessor_depth_ : successor_depth_;
  // One item on the path being walked. The index names the relationship to try when the walk
  // returns to this item, the place a recursive call would keep in a local variable.
  struct Step {
    TraceItem* item;
    uint32_t depth;
    size_t next;
  };
  std::vector<Step> stack{{from, 0, 0}};
  while (!stack.empty()) {
    // This reference holds only until the push at the end of the loop body, which may move the
    // stack's storage. Nothing may read it after that.
    Step& step = stack.back();
    const auto& relationships = predecessors ? step.item->activity->predecessors : step.item->activity->successors;
    // An item at the level limit keeps its box but its relationships are not followed. With a
    // limit of 0 the starting item is popped at once and the side stays empty.
    if (step.depth >= levels || step.next >= relationships.size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before the checks below, so a skipped relationship is not met again and
    // the loop can end.
    const model::RelationshipRecord& relationship = *relationships[step.next++];
    model::ActivityRecord* other = predecessors ? relationship.predecessor : relationship.successor;
    // The successor side also leaves out what the predecessor side shows.
    if (other == nullptr || other == root_->activity || predecessor_items_.contains(other) || shown.contains(other))
      continue;
    items_.push_back(TraceItem::Create(other, step.item));
    TraceItem* child = items_.back().get();
    if (predecessors)
      step.item->AddPredecessor(child);
    else
      step.item->AddSuccessor(child);
    // Registering the child before its own relationships are walked is what ends cycles: coming
    // back to it from further down finds it already shown.
    shown.emplace(other, child);
    const uint32_t depth = step.depth + 1;
    deepest = std::max(deepest, depth);
    stack.push_back({child, depth, 0});
  }
}

void TraceLogicView::AddPredecessorLevels(TraceItem* from) { AddLevels(from, true); }

void TraceLogicView::AddSuccessorLevels(TraceItem* from) { AddLevels(from, false); }

// Works out sizes from style, zoom and percentage. At scale 1 with gap base 100 and spacing 15,
// style 0 gives a gap of 60 and a band of 1 * 15 + 2 * 15 = 45, and style 2 gives a gap of 100 and
// a band of 6 * 15 + 30 = 120.
void TraceLogicView::TraceBoxMetrics() {
  const int style = BoxStyle();
  const float scale = Zoom() * Percent();
  line_height_ = kLineBase * scale;
  box_font_->SetHeight(static_cast<int32_t>(line_height_));
  // An unknown style keeps the earlier width, gap and band; only the line height and the font have
  // changed by then.
  if (!ValidStyle(style)) return;
  const BoxMetrics& metrics = kBoxMetrics[style];
  box_width_ = metrics.width * scale;
  column_gap_ = box_gap_base_ * scale * metrics.gap_share;
  band_height_ = static_cast<float>(metrics.lines) * line_height_ + 2 * vertical_spacing_ * scale;
}

void TraceLogicView::ComputeSubtreeHeights() {
  // Items are created parent before child, so the reverse order meets every
  // child before its parent.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    TraceItem& item = **it;
    const auto sum = [](const std::vector<TraceItem*>& children) {
      float total = 0;
      for (const TraceItem* child : children) total += child->subtree_height;
      return total;
    };
    // A side without children still needs one band for the item itself. Both sides of the root
    // share the same vertical space, so the taller one counts: three leaf predecessors and one
    // leaf successor at band height 120 give max(360, 120) = 360.
    const float before = item.predecessor_children.empty() ? band_height_ : sum(item.predecessor_children);
    const float after = item.successor_children.empty() ? band_height_ : sum(item.successor_children);
    item.subtree_height = std::max(before, after);
  }
}

// ---------------------------------------------------------------- drawing

void TraceLogicView::LayOut(float client_width) {
  if (root_ == nullptr) return;
  const float z = Zoom();
  const float scale = z * Percent();
  // The root sits to the right of all predecessor columns. With depth 2, box width 150, gap 100
  // and zoom 1 its centre is at 50 + 2 * 250 + 75 = 625.
  float centre = kMargin * z + static_cast<float>(predecessor_depth_) * (box_width_ + column_gap_) + box_width_ / 2;
  // Content narrower than the client area is centred: 1000 in 1200 moves everything right by 100.
  if (content_width_ < client_width) centre += (client_width - content_width_) / 2;
  const float box_top = kLineBase * scale;
  // Taking the spacing off the band again leaves exactly the text rows counted in kBoxMetrics.
  const float box_height = band_height_ - 2 * vertical_spacing_ * scale;
  struct Place {
    TraceItem* item;
    float centre, top;
  };
  std::vector<Place> pending{{root_, centre, 0}};
  const float step = box_width_ + column_gap_;
  while (!pending.empty()) {
    // Copied rather than referenced, because placing the children pushes onto the same vector.
    const Place place = pending.back();
    pending.pop_back();
    place.item->box = FloatRect(place.centre - box_width_ / 2, place.top + box_top, box_width_, box_height);
    // A parent lines up with the top of its first child.
    const auto place_children = [&](const std::vector<TraceItem*>& children, float child_centre) {
      // Siblings are stacked by subtree height, not box height, so the descendants of one do not
      // run into those of the next.
      float top = place.top;
      for (TraceItem* child : children) {
        pending.push_back({child, child_centre, top});
        top += child->subtree_height;
      }
    };
    place_children(place.item->predecessor_children, place.centre - step);
    place_children(place.item->successor_children, place.centre + step);
  }
}

void TraceLogicView::Draw(const FloatRect& client) {
  if (partner_ == nullptr || root_ == nullptr) return;
  ViewCanvas& canvas = GetCanvas();
  // The boxes must be placed before the visibility test and the links below read them.
  LayOut(client.width);
  // The boxes are in content coordinates, so the client area is shifted by the scroll offsets
  // before comparing.
  const FloatRect visible(static_cast<float>(canvas.GetHorizontalOffset()) + client.x,
                          static_cast<float>(canvas.GetVerticalOffset()) + client.y, client.width, client.height);
  const FloatRect no_clip;
  for (const auto& item : items_)
    if (item->box.x <= visible.x + visible.width && item->box.x + item->box.width >= visible.x &&
        item->box.y <= visible.y + visible.height && item->box.y + item->box.height >= visible.y)
      DrawBox(*item, no_clip);
  DrawLinks(visible);
}

void TraceLogicView::DrawBox(const TraceItem& item, const FloatRect& clip) {
  ViewCanvas& canvas = GetCanvas();
  const float z = Zoom();
  const float corner = 10 * z * Percent();
  const FloatRect& r = item.box;
  model::ActivityRecord& activity = *item.activity;
  canvas.FillRoundRect(r, activity.added_in_progress_update ? ColourGrey200() : ColourGrey250(), corner, clip);
  if (ValidStyle(BoxStyle())) DrawBoxContent(activity, r);
  const bool critical = IsCritical(activity);
  // On screen the root gets its own outline, and a critical root gets a red one just outside the
  // blue so that both show. In print the root is drawn like the other boxes.
  if (&item == root_ && !canvas.IsPrinting()) {
    if (critical)
      canvas.DrawRoundRect(FloatRect(r.x - 2 * z, r.y - 2 * z, r.width + 4 * z, r.height + 4 * z), ColourRed(), 3,
                           corner, clip);
    canvas.DrawRoundRect(r, ColourSelectionBlue(), 3, corner, clip);
  } else {
    canvas.DrawRoundRect(r, critical ? ColourRed() : ColourSelectionBlue(), 1, corner, clip);
  }
}

void TraceLogicView::DrawBoxContent(model::ActivityRecord& activity, const FloatRect& r) {
  ViewCanvas& canvas = GetCanvas();
  const float z = Zoom();
  // Inset that keeps text off the box edges and dividers.
  const float i = 5 * z * Percent();
  const float L = line_height_;
  const float x = r.x, y = r.y, w = r.width, h = r.height;
  const auto across = [&](float at) { canvas.DrawLine({x + z, at}, {x + w - z, at}, 0, 1, ColourGrey200()); };
  const auto down = [&](float at, float from, float to) { canvas.DrawLine({at, from}, {at, to}, 0, 1, ColourGrey200()); };
  const auto cell = [&](uint32_t field, float cx, float cy, float cw, float ch) {
    canvas.DrawTextInFontColour(Text(activity, field), *box_font_, FloatRect(cx, cy, cw, ch), kOneLine);
  };
  const auto wrapped = [&](uint32_t field, float cx, float cy, float cw, float ch) {
    canvas.DrawTextInFontColour(Text(activity, field), *box_font_, FloatRect(cx, cy, cw, ch), kWrapped);
  };
  // Two fields side by side in row k.
  const auto halves = [&](uint32_t left, uint32_t right, float k) {
    // With a width of 150 and an inset of 5, the left cell spans 5 to 75 and the right one 80 to
    // 150.
    cell(left, x + i, y + k * L, w / 2 - i, L);
    cell(right, x + w / 2 + i, y + k * L, w / 2 - i, L);
  };
  switch (BoxStyle()) {
    case 0:
      cell(kActivityId, x + i, y, w - 2 * i, h);
      break;
    case 1:
      across(y + L);
      cell(kActivityId, x + i, y, w - 2 * i, L);
      wrapped(kActivityName, x + i, y + L, w - 2 * i, h - L);
      break;
    case 2:
      across(y + L);
      across(y + 4 * L);
      across(y + 5 * L);
      // Stops one zoomed pixel short of the bottom so the divider does not run into the outline.
      down(x + w / 2, y + 4 * L, y + 6 * L - z);
      cell(kActivityId, x + i, y, w - 2 * i, L);
      wrapped(kActivityName, x + i, y + L, w - 2 * i, 3 * L);
      halves(kStart, kFinish, 4);
      halves(kUnitsComplete, kStatus, 5);
      break;
    case 3: {
      // Width of the right-hand column, which holds float and durations in three rows while the
      // name wraps beside the lower two.
      const float c = 50 * z * Percent();
      across(y + L);
      across(y + 3 * L);
      down(x + w / 2, y + 3 * L, y + 4 * L - z);
      down(x + w - c, y + z, y + 3 * L - z);
      canvas.DrawLine({x + w - c, y + 2 * L}, {x + w - z, y + 2 * L}, 0, 1, ColourGrey200());
      cell(kActivityId, x + i, y, w - c - 2 * i, L);
      wrapped(kActivityName, x + i, y + L, w - c - 2 * i, 2 * L);
      halves(kStart, kFinish, 3);
      cell(kTotalFloat, x + w - c + i, y, c - i, L);
      cell(kOriginalDuration, x + w - c + i, y + L, c - i, L);
      cell(kRemainingDuration, x + w - c + i, y + 2 * L, c - i, L);
      break;
    }
    case 4:
      across(y + L);
      across(y + 4 * L);
      down(x + w / 2, y + 4 * L, y + 5 * L - z);
      cell(kActivityId, x + i, y, w - 2 * i, L);
      wrapped(kActivityName, x + i, y + L, w - 2 * i, 3 * L);
      halves(kPlannedStart, kPlannedFinish, 4);
      break;
    case 5:
      across(y + L);
      across(y + 4 * L);
      across(y + 5 * L);
      // Runs the full row, unlike in the other styles, because the resource rows follow below it.
      down(x + w / 2, y + 4 * L, y + 5 * L);
      cell(kActivityId, x + i, y, w - 2 * i, L);
      wrapped(kActivityName, x + i, y + L, w - 2 * i, 3 * L);
      halves(kStart, kFinish, 4);
      // The resources take what is left, three of the eight rows.
      wrapped(kResources, x + i, y + 5 * L, w - 2 * i, h - 5 * L);
      break;
    default:
      break;
  }
}

void TraceLogicView::DrawLinks(const FloatRect& visible) {
  // A link lies within its two boxes widened by the control-point reach.
  const float reach = 80 * Zoom() * Percent() + 8 * Zoom();
  const auto draw = [&](const TraceItem& from, const TraceItem& to, const model::RelationshipRecord& relationship) {
    const float left = std::min(from.box.x, to.box.x) - reach;
    const float right = std::max(from.box.x + from.box.width, to.box.x + to.box.width) + reach;
    // The reach counts vertically too, since a link between boxes in one row bends down by the
    // control-point distance.
    const float top = std::min(from.box.y, to.box.y) - reach;
    const float bottom = std::max(from.box.y + from.box.height, to.box.y + to.box.height) + reach;
    if (right < visible.x || left > visible.x + visible.width || bottom < visible.y ||
        top > visible.y + visible.height)
      return;
    DrawLink(from.box, to.box, relationship);
  };
  // Links come from the stored relationships, not from the child lists. An activity reached by two
  // paths has one box, yet both links to it are drawn when their other ends are shown on the same
  // side or are the root.
  for (const auto& owned : items_) {
    const TraceItem& item = *owned;
    // The root belongs to both sides; any other item follows relationships in its own direction
    // only, so a link is not drawn a second time from its far end.
    const bool predecessor_side = &item == root_ || predecessor_items_.contains(item.activity);
    const bool successor_side = &item == root_ || !predecessor_side;
    if (predecessor_side)
      for (const model::RelationshipRecord* relationship : item.activity->predecessors) {
        // A null end finds no item, because AddLevels does not store null activities.
        const TraceItem* other = relationship->predecessor == root_->activity
                                     ? root_
                                     : FindPredecessorSideItem(relationship->predecessor);
        if (other != nullptr) draw(*other, item, *relationship);
      }
    if (successor_side)
      for (const model::RelationshipRecord* relationship : item.activity->successors) {
        const TraceItem* other =
            relationship->successor == root_->activity ? root_ : FindSuccessorSideItem(relationship->successor);
        if (other != nullptr) draw(item, *other, *relationship);
      }
  }
}

void TraceLogicView::DrawLink(const FloatRect& p, const FloatRect& s, const model::RelationshipRecord& relationship) {
  using Rel = model::RelationshipRecord;
  const float z = Zoom();
  const float d = 80 * z * Percent();
  const float e = 8 * z;
  const int type = relationship.pred_type.code;
  // A finish end attaches to the right edge of a box and a start end to the left edge, so the type
  // alone picks both sides.
  const bool from_right = type == Rel::kFinishToFinish || type == Rel::kFinishToStart;
  const bool into_right = type == Rel::kFinishToFinish || type == Rel::kStartToFinish;
  const FloatPoint start = from_right ? p.GetRightCentre() : p.GetLeftCentre();
  const FloatPoint entry = into_right ? s.GetRightCentre() : s.GetLeftCentre();
  // The curve stops 8 zoomed pixels outside the box it enters.
  const FloatPoint end{entry.x + (into_right ? e : -e), entry.y};
  FloatPoint first{start.x + (from_right ? d : -d), start.y};
  FloatPoint second{entry.x + (into_right ? d : -d), entry.y};
  // Exact comparison works here because a first child is given its parent's top unchanged.
  if (p.y == s.y) {
    // Finish-to-start running rightwards in one row becomes a straight line; other types would run
    // flat through the boxes, so both control points are lowered instead.
    if (type == Rel::kFinishToStart && s.x > p.x) {
      first = start;
      second = s.GetLeftCentre();
    } else {
      first.y += d;
      second.y += d;
    }
  }
  int pen = 2;
  RgbaColour colour = ColourGrey50();
  // Critical wins over driving: a link with both flags is red, a merely driving one stays grey but
  // still gets pen 0.
  if (IsSet(relationship.critical_flag)) {
    pen = 0;
    colour = ColourRed();
  } else if (IsSet(relationship.driving_flag)) {
    pen = 0;
  }
  GetCanvas().DrawBezierLink({start, first, second, end}, type, pen, colour, z);
}

bool TraceLogicView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  // Cleared first, so a click on empty space drops the earlier item.
  clicked_ = nullptr;
  const FloatPoint at{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                      point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  // Root, predecessor side, successor side: the order the items were added.
  for (const auto& item : items_)
    if (item->box.Contains(at, 0)) {
      clicked_ = item.get();
      break;
    }
  return clicked_ != nullptr;
}

}  // namespace primavera::view
