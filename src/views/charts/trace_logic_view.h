#pragma once
// The trace-logic diagram below the activity table: the activity selected in
// the partner table in the middle, its predecessors in columns to the left
// and its successors to the right, each in a box of one of six styles, joined
// by curved links.
//
// Every activity is shown at most once, at the first place a depth-first walk
// meets it (predecessor side first). The walks use explicit work lists and
// per-side sets of shown activities, so unbounded level settings on long
// chains neither overflow the stack nor go quadratic in the boxes.
//
// The partner is not owned and must outlive the view. Rebuild replaces the
// whole tree; items handed out (root, clicked item) are valid until the next
// Rebuild or the view's end. The level settings are read at Rebuild, the zoom
// and the box style at Rebuild and at Draw. UI thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::model {
class ActivityRecord;
class RelationshipRecord;
}  // namespace primavera::model

namespace primavera::view {

// One box of the diagram. Items are owned by their view; the child lists
// point at items of the same view.
class TraceItem {
 public:
  static std::unique_ptr<TraceItem> Create(model::ActivityRecord* activity, TraceItem* parent);
  virtual ~TraceItem() = default;

  void AddPredecessor(TraceItem* item) { predecessor_children.push_back(item); }
  void AddSuccessor(TraceItem* item) { successor_children.push_back(item); }

  std::vector<TraceItem*> predecessor_children;
  std::vector<TraceItem*> successor_children;
  model::ActivityRecord* activity = nullptr;
  // Null for the root.
  TraceItem* parent = nullptr;
  // Content coordinates of the last layout.
  FloatRect box;
  float subtree_height = 0;
};

class TraceLogicView final : public View {
 public:
  TraceLogicView(View* partner, document::Document* document);
  ~TraceLogicView() override;

  ViewKind Kind() const override { return ViewKind::kTraceLogic; }

  float GetContentWidth() override { return content_width_; }
  float GetContentHeight() override { return content_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  // The box font back to 15 x zoom pixels; box metrics follow at Rebuild.
  void UpdateMetrics() override;
  TraceItem* GetClickedTraceItem() override { return clicked_; }
  // Stores the item under the point (or none); true when one was hit.
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

  View* GetPartner() const { return partner_; }
  TraceItem* GetRoot() const { return root_; }
  // Every item, root first, then the predecessor side and the successor
  // side in the order they were added.
  const std::vector<std::unique_ptr<TraceItem>>& GetItems() const { return items_; }

  // Places every box for a client area of that width (Draw does it first);
  // the host reads the root's box to scroll a new trace into view.
  void LayOut(float client_width);

  // Printing sets these before its Rebuild (100 and 10).
  void SetBoxGapBase(float base) { box_gap_base_ = base; }
  void SetVerticalSpacing(float spacing) { vertical_spacing_ = spacing; }

  float GetLineHeight() const { return line_height_; }
  float GetBoxWidth() const { return box_width_; }
  float GetBandHeight() const { return band_height_; }
  float GetColumnGap() const { return column_gap_; }
  // The item showing the activity on that side (never the root), or null.
  const TraceItem* FindPredecessorSideItem(const model::ActivityRecord* activity) const;
  const TraceItem* FindSuccessorSideItem(const model::ActivityRecord* activity) const;

 private:
  void BuildTraceTree();
  void AddPredecessorLevels(TraceItem* from);
  void AddSuccessorLevels(TraceItem* from);
  void AddLevels(TraceItem* from, bool predecessors);
  void TraceBoxMetrics();
  void ComputeSubtreeHeights();
  void DrawBox(const TraceItem& item, const FloatRect& clip);
  void DrawBoxContent(model::ActivityRecord& activity, const FloatRect& r);
  void DrawLinks(const FloatRect& visible);
  void DrawLink(const FloatRect& p, const FloatRect& s, const model::RelationshipRecord& relationship);

  View* partner_;
  std::unique_ptr<FontDescriptor> box_font_;
  float content_height_ = 0;
  float content_width_ = 0;
  float line_height_ = 0;
  float box_width_ = 0;
  float band_height_ = 0;
  float column_gap_ = 0;
  float box_gap_base_ = 100;
  float vertical_spacing_ = 15;
  // Deepest predecessor and successor level of the last Rebuild.
  uint32_t predecessor_depth_ = 0;
  uint32_t successor_depth_ = 0;
  TraceItem* root_ = nullptr;
  TraceItem* clicked_ = nullptr;
  std::vector<std::unique_ptr<TraceItem>> items_;
  // The item of each activity shown on a side (the root is in neither).
  std::unordered_map<const model::ActivityRecord*, TraceItem*> predecessor_items_;
  std::unordered_map<const model::ActivityRecord*, TraceItem*> successor_items_;
};

}  // namespace primavera::view
