#pragma once
// The expense detail pane: its sections over the expense selected in its
// partner. It draws its section list only; the frame makes it without a
// partner, and without one it draws nothing.

#include "views/details/detail_view.h"

namespace primavera::view {

class ProjectCostDetailView : public DetailView {
 public:
  using DetailView::DetailView;

  ViewKind Kind() const override { return ViewKind::kProjectCostDetail; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;
};

}  // namespace primavera::view
