/*
 * Draws the role records as a two-column tree under a header that stays in place while the rows
 * scroll. The tree comes from the shared sequenced builder; this code supplies the record test,
 * the cell texts and the header. Drawing the header also registers the grips by which the column
 * borders are dragged.
 */
#include "views/tables/role_table_view.h"

#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr unsigned kLeftWithEllipsis = kTextSingleLine | kTextVCentre | kTextWordEllipsis;
constexpr int32_t kRoleIdField = 800, kRoleNameField = 801;

}  // namespace

RoleTableView::RoleTableView(document::Document* document) : OutlineTableView(document, {300, 300}) {}

std::unique_ptr<RootRow> RoleTableView::BuildTree() {
  return BuildSequencedTree<RoleRow>(GetDocument()->roles_list, &Row::GetRole);
}

bool RoleTableView::HasChildRecords(const Row& row) const {
  const model::RoleRecord* role = row.GetRole();
  return role && !role->children.empty();
}

void RoleTableView::DrawRowTexts(Row& row, float top, float level) {
  if (!row.GetRole()) return;
  ViewCanvas& canvas = GetCanvas();
  const float z = TableZoom(), w0 = GetColumnWidth(0), w1 = GetColumnWidth(1), R = GetRowHeight();
  // Selected rows get white text; others keep the cell font's colour.
  const RgbaColour colour = row.selected ? ColourWhite() : CellFont().colour;
  // The indent is taken off the width too, so the text ends at the column border: level 2 in a
  // 300-pixel column at zoom 1 starts at 40 and is 260 wide.
  canvas.DrawText(row.GetValue(kRoleIdField)->to_text(), CellFont(), {20 * z * level, top, w0 - 20 * z * level, R},
                  colour, kLeftWithEllipsis);
  canvas.DrawText(row.GetValue(kRoleNameField)->to_text(), CellFont(), {w0 + 5 * z, top, w1 - 5 * z, R}, colour,
                  kLeftWithEllipsis);
}

void RoleTableView::DrawHeader() {
  ViewCanvas& canvas = GetCanvas();
  const float z = TableZoom(), H = GetHeaderHeight();
  // The canvas takes the scroll offset off again, so adding it keeps the header at the top of the
  // pane.
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  float left = 0;
  for (const int32_t caption : {1470, 51570}) {
    // The number of grips so far serves as the column index, 0 and then 1, so the list has to be
    // empty when the header starts.
    const size_t column = Grips().size();
    const float width = GetColumnWidth(column), edge = left + width;
    // The drag marker covers the header only.
    if (ResizingColumn() == static_cast<int32_t>(column))
      canvas.DrawLine({edge, v}, {edge, v + H}, 0, 2, ColourMarkerBlue());
    else
      canvas.DrawLine({edge, v}, {edge, v + H}, 0, 1, ColourGrey100());
    canvas.DrawTextInFontColour(GetText(caption), HeaderFont(), {left + 5 * z, v, width - 5 * z, H},
                                kLeftWithEllipsis);
    // The grip is centred on the border: an edge at 300 and zoom 1 gives 297 to 303.
    Grips().push_back({edge - 3 * z, v, 6 * z, H});
    left = edge;
  }
  canvas.DrawLine({0, v}, {left, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {left, v + H}, 0, 1, ColourGrey100());
}

}  // namespace primavera::view
