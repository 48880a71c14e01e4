#pragma once
// The activity detail pane under the activity table: the selected activity's
// ID and name in a header row, its type, calendar and responsibility under
// "General", its durations, dates and constraints under "Status", and the
// headings of the predecessor and successor tables under "Relationships".
// The other sections are filled by the sub-panes the pane window places
// right of the list. Nothing is cached: every paint reads the partner's
// selection and the record's values anew.

#include "views/details/detail_view.h"

namespace primavera::view {

class ActivityDetailView : public DetailView {
 public:
  using DetailView::DetailView;

  ViewKind Kind() const override { return ViewKind::kActivityDetail; }
  void Rebuild() override {}
  // Nothing without a partner; labels with empty values when the partner's
  // selection is no activity row.
  void Draw(const FloatRect& client) override;

 private:
  void DrawGeneral(const Grid& grid, model::ActivityRecord* activity);
  void DrawStatus(const Grid& grid, model::ActivityRecord* activity);
  void DrawRelationshipHeadings(const FloatRect& client, const Grid& grid, float header_height, float half_scroll);
};

}  // namespace primavera::view
