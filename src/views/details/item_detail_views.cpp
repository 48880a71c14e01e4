/*
 * Paints three detail panes straight from the row selected in the partner view, keeping no copy
 * between draws. Each Draw first turns the selection into a record pointer, null when there is no
 * selection or the row is of another kind, and then draws the section list and labels either way,
 * so that a null record blanks only the values. The fitted label width comes before the grid,
 * because the grid is computed from it.
 */
#include "views/details/item_detail_views.h"

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

// Ids of section titles. The current section is known only by its displayed text, so it is
// compared with GetText of these ids.
constexpr int32_t kGeneralText = 51632, kPlanningText = 300064;

}  // namespace

void WBSDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  // The kind test must come before GetWBS, and the null test before both.
  model::WBSRecord* wbs = selected && selected->IsWBSRow() ? selected->GetWBS() : nullptr;
  DrawSectionList(client);
  const float e = FitLabelWidth(DetailPaneKind::kWBS, {50158, 30358, 51945, 30575});
  const auto text = [&](int32_t field) { return AvailableText(wbs, &FieldCatalog::FindWBSField, field); };
  DrawHeaderRow(client, e, 50158, text(433), 30358, text(574));
  // Sections other than this one get the header row and nothing more.
  if (GetCurrentSection() != GetText(kGeneralText)) return;
  const Grid grid = GridOf(e);
  const std::wstring status = text(534), manager = text(535);
  // Both entries share one y and differ in column; at zoom 1.5 they sit at 36.
  DrawGridEntry(grid, 0, 24 * grid.zoom, 51945, &status);
  DrawGridEntry(grid, 1, 24 * grid.zoom, 30575, &manager);
}

void ResourceDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  // The members are read directly below, not through a helper that takes the record pointer, so
  // each read repeats the null test.
  const model::ResourceRecord* resource = selected && selected->IsResourceRow() ? selected->GetResource() : nullptr;
  DrawSectionList(client);
  DrawHeaderRow(client, FitLabelWidth(DetailPaneKind::kResource, {51235, 51234}), 51235,
                resource ? resource->rsrc_short_name.to_text() : std::wstring(), 51234,
                resource ? resource->rsrc_name.to_text() : std::wstring());
}

void AssignmentDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  model::AssignmentRecord* assignment = selected && selected->IsAssignmentRow() ? selected->GetAssignment() : nullptr;
  DrawSectionList(client);
  // The labels of both sections are measured together, which keeps the columns in place when the
  // section changes. A label added to either table below belongs in this list too.
  const Grid grid = GridOf(FitLabelWidth(DetailPaneKind::kAssignment, {50662, 40218, 51261, 57048, 1147, 30499, 57001,
                                                                      51273, 300016, 51367, 40062, 51336}));
  const float z = grid.zoom;
  const std::wstring section = GetCurrentSection();
  // y is kept unscaled so that the tables can be constexpr; the zoom is applied when drawing.
  struct Entry {
    int column;
    float y;  // × zoom
    int32_t label;
    int32_t field;
  };
  if (section == GetText(kGeneralText)) {
    // Record members, each shown when the catalogue offers its field.
    const auto shown = [&](int32_t field, auto text) {
      // text() runs only once assignment is known to be non-null, which is why the callbacks below
      // use a without a test of their own.
      return assignment && IsFieldAvailable(&FieldCatalog::FindAssignmentField, field) ? text() : std::wstring();
    };
    const model::AssignmentRecord* a = assignment;
    const std::wstring values[] = {
        shown(704, [&] { return a->activity ? a->activity->task_name.to_text() : std::wstring(); }),
        shown(729, [&] { return a->resource ? a->resource->rsrc_name.to_text() : std::wstring(); }),
        shown(721, [&] { return a->cost_per_qty.to_text(); }),
        shown(726, [&] { return a->rate_type.to_text(); }),
        shown(732, [&] { return a->role ? a->role->role_name.to_text() : std::wstring(); }),
    };
    // Paired with values by index, so both must keep one order: entry 1, label 40218, shows
    // values[1], the resource name.
    static constexpr Entry kEntries[] = {{0, 0, 50662, 704}, {0, 18, 40218, 729}, {0, 36, 51261, 721},
                                         {1, 0, 57048, 726}, {1, 18, 1147, 732}};
    for (size_t i = 0; i < std::size(kEntries); ++i)
      DrawGridEntry(grid, kEntries[i].column, kEntries[i].y * z, kEntries[i].label, &values[i]);
  } else if (section == GetText(kPlanningText)) {
    static constexpr Entry kEntries[] = {{0, 0, 30499, 744},   {0, 18, 57001, 742}, {0, 36, 51273, 745},
                                         {1, 0, 300016, 709},  {1, 18, 51367, 727}, {2, 0, 40062, 699},
                                         {2, 18, 51336, 701}};
    for (const Entry& e : kEntries) {
      // Here the value is looked up by the entry's own field, so the order of the table is free.
      const std::wstring value = AvailableText(assignment, &FieldCatalog::FindAssignmentField, e.field);
      DrawGridEntry(grid, e.column, e.y * z, e.label, &value);
    }
  }
}

}  // namespace primavera::view
