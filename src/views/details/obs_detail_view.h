#pragma once
// The OBS detail pane: the name and description of the element selected in
// its partner, the OBS table. The content is the same for every section;
// with "Responsibility" current the pane window lays the responsibility
// table over it.

#include "views/details/detail_view.h"

namespace primavera::view {

class OBSDetailView : public DetailView {
 public:
  using DetailView::DetailView;

  ViewKind Kind() const override { return ViewKind::kOBSDetail; }
  void Rebuild() override {}
  // Nothing without a partner; labels with empty values when the partner has
  // no OBS row selected.
  void Draw(const FloatRect& client) override;
};

}  // namespace primavera::view
