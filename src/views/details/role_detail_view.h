#pragma once
// The role detail pane: the Role ID and Role Name of the role selected in its
// partner, the role table. The content is the same for every section; with
// "Resources", "Prices" or "Limits" current the pane window lays that
// section's sub-table over it.

#include "views/details/detail_view.h"

namespace primavera::view {

class RoleDetailView : public DetailView {
 public:
  using DetailView::DetailView;

  ViewKind Kind() const override { return ViewKind::kRoleDetail; }
  void Rebuild() override {}
  // Nothing without a partner; labels with empty values when the partner has
  // no role row selected.
  void Draw(const FloatRect& client) override;
};

}  // namespace primavera::view
