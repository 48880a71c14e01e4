/*
 * Paints the details of the activity selected in the partner view: a header with its ID and name,
 * and below it the section chosen in the section list. General and status sections are driven by
 * tables of column, height, label and field, whose values are looked up through the field
 * catalogue. The relationships section draws headings and separator lines only. A single label
 * width, fitted to the labels of all sections, determines the grid they share.
 */
#include "views/details/activity_detail_view.h"

#include <cmath>
#include <vector>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

constexpr int32_t kStatusText = 51945, kRelationshipsText = 83079, kGeneralText = 51632;
// The WBS element's responsible manager.
constexpr int32_t kWBSResponsibleField = 535;

struct Entry {
  int column;
  float y;  // × zoom
  int32_t label;
  int32_t field;
};

// Column 1 leaves height 60 free between 42 and 78, because DrawGeneral puts the manager there.
constexpr Entry kGeneralEntries[] = {
    {0, 24, 50663, 135}, {0, 42, 50664, 141}, {0, 60, 50665, 185}, {1, 24, 1746, 139},
    {1, 42, 40224, 155}, {1, 78, 50659, 148},
};
constexpr Entry kStatusEntries[] = {
    {0, 48, 50515, 90},  {0, 66, 50428, 87},  {0, 84, 50429, 91},  {0, 102, 300027, 88}, {0, 120, 50690, 93},
    {0, 138, 50691, 89}, {1, 48, 40063, 85},  {1, 72, 40081, 73},  {1, 96, 50685, 70},   {1, 120, 57313, 86},
    {1, 144, 57314, 83}, {2, 48, 40219, 147}, {2, 72, 51078, 78},  {2, 96, 300028, 152}, {2, 120, 51078, 84},
};
constexpr int32_t kActivityText = 50798, kActivityNameText = 50662, kManagerText = 30575;

// Every label the pane draws, whatever the section: the columns keep their
// places when the section changes.
std::vector<int32_t> PaneLabels() {
  // A label drawn from outside the two tables has to be added by hand, as the manager's is, or the
  // fitted width will not take it into account.
  std::vector<int32_t> labels = {kActivityText, kActivityNameText, kManagerText};
  for (const Entry& e : kGeneralEntries) labels.push_back(e.label);
  for (const Entry& e : kStatusEntries) labels.push_back(e.label);
  return labels;
}

}  // namespace

void ActivityDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  // A selected row that is no activity counts as no selection: labels and headings are still
  // drawn, with empty values.
  model::ActivityRecord* activity = selected && selected->IsActivityRow() ? selected->GetActivity() : nullptr;
  DrawSectionList(client);

  // Built on the first paint and kept, which works because the label ids are fixed; the width
  // itself is fitted again on each paint.
  static const std::vector<int32_t> labels = PaneLabels();
  const Grid grid = GridOf(FitLabelWidth(DetailPaneKind::kActivity, labels));
  const float z = grid.zoom;
  // The header row shrinks by half the scroll offset so that it slides away
  // more slowly than the rows under it.
  const float half_scroll = std::trunc(static_cast<float>(GetCanvas().GetVerticalOffset() / 2));
  // At zoom 1 and a scroll offset of 20, the header height is 24 - 10 = 14.
  const float h0 = 24 * z - half_scroll;
  DrawHeaderSeparator(grid.left, client, h0);
  // ID and name are shown whatever the catalogue says.
  const std::wstring code = activity ? activity->task_code.to_text() : std::wstring();
  const std::wstring name = activity ? activity->task_name.to_text() : std::wstring();
  DrawGridEntry(grid, 0, 0, kActivityText, &code, h0);
  DrawGridEntry(grid, 1, 0, kActivityNameText, &name, h0);

  const std::wstring section = GetCurrentSection();
  // Sections are recognised by their displayed text, so the section list has to use the same text
  // ids. If none matches, only the header is drawn.
  if (section == GetText(kGeneralText)) DrawGeneral(grid, activity);
  if (section == GetText(kStatusText)) DrawStatus(grid, activity);
  if (section == GetText(kRelationshipsText)) DrawRelationshipHeadings(client, grid, h0, half_scroll);
}

void ActivityDetailView::DrawGeneral(const Grid& grid, model::ActivityRecord* activity) {
  const float z = grid.zoom;
  for (const Entry& e : kGeneralEntries) {
    const std::wstring value = AvailableText(activity, &FieldCatalog::FindActivityField, e.field);
    DrawGridEntry(grid, e.column, e.y * z, e.label, &value);
  }
  // The manager belongs to the activity's WBS element and needs the WBS field lookup, which is why
  // it is not a row of the table.
  const std::wstring manager = AvailableText(activity ? activity->wbs : nullptr, &FieldCatalog::FindWBSField,
                                             kWBSResponsibleField);
  DrawGridEntry(grid, 1, 60 * z, kManagerText, &manager);
}

void ActivityDetailView::DrawStatus(const Grid& grid, model::ActivityRecord* activity) {
  static constexpr int32_t kTitles[] = {51490, 51945, 30103};
  const float z = grid.zoom;
  for (int column = 0; column < 3; ++column) {
    const float x = grid.LabelX(column);
    DrawGroupTitle(GetText(kTitles[column]), {x, 24 * z, grid.label, 24 * z});
    // The line lies at the height of the first table row of each column, so moving the titles
    // means moving the rows too.
    DrawGreyLine({x, 48 * z}, {x + grid.label + 200 * z, 48 * z});
  }
  for (const Entry& e : kStatusEntries) {
    const std::wstring value = AvailableText(activity, &FieldCatalog::FindActivityField, e.field);
    DrawGridEntry(grid, e.column, e.y * z, e.label, &value);
  }
}

void ActivityDetailView::DrawRelationshipHeadings(const FloatRect& client, const Grid& grid, float header_height,
                                                  float half_scroll) {
  const float z = grid.zoom, L = GetListWidth(), x0 = grid.left, xr = client.x + client.width;
  // One title height of 24 below the header, with the same half scroll taken off, so that titles
  // and lines move together.
  const float line_y = 48 * z - half_scroll;
  // Midway between 25 right of the list and the client width: a list of 175 and a width of 800 at
  // zoom 1 give (25 + 175 + 800) / 2 = 500.
  const float successors_x = (25 * z + L + client.width) / 2;
  DrawGroupTitle(GetText(50749), {L + 50 * z, header_height, grid.label, 24 * z});
  // Stops 25 short of the middle, leaving a gap before the successors' line. With x0 at 200 and xr
  // at 800 it ends at 475.
  DrawGreyLine({x0, line_y}, {x0 + (xr - x0) / 2 - 25 * z, line_y});
  DrawGroupTitle(GetText(50750), {successors_x + 15 * z, header_height, grid.label, 24 * z});
  DrawGreyLine({successors_x, line_y}, {xr - 30 * z, line_y});
}

}  // namespace primavera::view
