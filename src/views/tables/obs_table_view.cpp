/*
 * Supplies the OBS parts of the outline table: the tree's source, the test for a box, the one text
 * cell and the header. The base class calls these hooks from Rebuild and Draw, and itself keeps
 * the widths, the visible rows, the selection and the resizing.
 */
#include "views/tables/obs_table_view.h"

#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

}  // namespace

OBSTableView::OBSTableView(document::Document* document) : OutlineTableView(document, {600}) {}

std::unique_ptr<RootRow> OBSTableView::BuildTree() {
  return BuildSequencedTree<OBSRow>(GetDocument()->obs_list, &Row::GetOBS);
}

bool OBSTableView::HasChildRecords(const Row& row) const {
  const model::OBSRecord* obs = row.GetOBS();
  return obs && !obs->children.empty();
}

void OBSTableView::DrawRowTexts(Row& row, float top, float level) {
  const model::OBSRecord* obs = row.GetOBS();
  if (!obs) return;
  const float z = TableZoom(), W = GetContentWidth();
  // The indent of 20 units a level also comes off the width, so the cell still ends at the column
  // border: at zoom 1, level 2 and width 600 the text starts at 40 and is 560 wide.
  GetCanvas().DrawText(obs->obs_name.to_text(), CellFont(), {20 * z * level, top, W - 20 * z * level, GetRowHeight()},
                       row.selected ? ColourWhite() : CellFont().colour, kTextSingleLine | kTextVCentre);
}

void OBSTableView::DrawHeader() {
  ViewCanvas& canvas = GetCanvas();
  const float z = TableZoom(), W = GetContentWidth(), H = GetHeaderHeight();
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  canvas.DrawTextInFontColour(GetText(51114), HeaderFont(), {5 * z, v, W - 5 * z, H},
                              kTextSingleLine | kTextVCentre | kTextWordEllipsis);
  // While the border is dragged the marker runs down through all rows.
  if (ResizingColumn() == 0)
    canvas.DrawLine({W, v}, {W, GetContentHeight()}, 0, 2, ColourMarkerBlue());
  else
    canvas.DrawLine({W, v}, {W, v + H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, v}, {W, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {W, v + H}, 0, 1, ColourGrey100());
  // The grip reaches 3 units to each side of the border. Draw empties the list before each header,
  // so this is entry 0, which the base reads as the column index.
  Grips().push_back({W - 3 * z, v, 6 * z, H});
}

}  // namespace primavera::view
