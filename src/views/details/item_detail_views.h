#pragma once
// The WBS, resource and assignment detail panes: each shows the item
// selected in its partner table with the labels and values of its current
// section. Their other sections are filled by the sub-panes the pane window
// places right of the list. Nothing without a partner; labels with empty
// values when the partner's selection is not a row of the pane's kind.

#include "views/details/detail_view.h"

namespace primavera::view {

// Code and name in the header row; status and responsible manager under
// "General".
class WBSDetailView : public DetailView {
 public:
  using DetailView::DetailView;
  ViewKind Kind() const override { return ViewKind::kWBSDetail; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;
};

// ID and name in the header row, read from the record whatever the
// catalogue says; nothing per section.
class ResourceDetailView : public DetailView {
 public:
  using DetailView::DetailView;
  ViewKind Kind() const override { return ViewKind::kResourceDetail; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;
};

// No header row: activity, resource, price, rate type and role under
// "General", units and durations under "Planning", in rows 18z apart.
class AssignmentDetailView : public DetailView {
 public:
  using DetailView::DetailView;
  ViewKind Kind() const override { return ViewKind::kAssignmentDetail; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;
};

}  // namespace primavera::view
