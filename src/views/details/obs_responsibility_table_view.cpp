#include "views/details/obs_responsibility_table_view.h"

#include <algorithm>
#include <cmath>

#include "model/records.h"
#include "settings/app_settings.h"
#include "values/translator.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};
constexpr unsigned kLeftWithEllipsis = kTextSingleLine | kTextVCentre | kTextWordEllipsis;
// The WBS code and name.
constexpr uint32_t kWBSCodeField = 433, kWBSNameField = 574;

float Zoom() {
  const float z = ZoomFactor();
  return std::isfinite(z) && z > 0 && z <= 64.0F ? z : 1.0F;
}

}  // namespace

OBSResponsibilityTableView::OBSResponsibilityTableView(View* partner, document::Document* document)
    : View(nullptr, document), partner_(partner),
      header_font_(FontDescriptor::Create(ColourBlack(), 14, L"Calibri")),
      cell_font_(FontDescriptor::Create(ColourBlack(), 14, L"Calibri")) {
  header_font_->SetBold();
  UpdateMetrics();
}

OBSResponsibilityTableView::~OBSResponsibilityTableView() { GetVisibleRows()->Clear(); }

void OBSResponsibilityTableView::UpdateMetrics() {
  const float z = Zoom();
  header_height_ = 18 * z;
  row_height_ = z * static_cast<float>(settings::GetAppSettings().DetailTableRowHeight);
  column_width_ = 300 * z;
  header_font_->SetHeight(static_cast<int32_t>(15.0F * z));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * z));
}

float OBSResponsibilityTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

void OBSResponsibilityTableView::Rebuild() {
  if (!partner_) return;
  GetVisibleRows()->Clear();
  root_.reset();
  BuildRows();
}

void OBSResponsibilityTableView::BuildRows() {
  root_ = RootRow::Create();
  const Row* selected = partner_->GetSelectedRow();
  if (const model::OBSRecord* obs = selected && selected->IsOBSRow() ? selected->GetOBS() : nullptr) {
    for (model::WBSRecord* wbs : obs->responsible_wbs)
      if (wbs) root_->AddChild(WBSRow::Create(wbs));
  }
  AppendTopLevelRows(*root_);
}

Row* OBSResponsibilityTableView::GetSelectedRow() {
  RowList& list = *GetVisibleRows();
  for (size_t i = list.GetRowCount(); i-- > 0;)
    if (list.GetRow(i)->selected) return list.GetRow(i);
  return nullptr;
}

void OBSResponsibilityTableView::Draw(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float z = Zoom(), C = column_width_, W = 2 * C, H = header_height_, R = row_height_;
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  // Only the rows in the scrolled range are painted; a row scrolled under
  // the header is covered by it.
  const size_t count = list.GetRowCount();
  const size_t first = R > 0 && v > 0 ? std::min(count, static_cast<size_t>(v / R)) : 0;
  const size_t last = R > 0 ? std::min(count, first + static_cast<size_t>(std::max(0.0F, client.height / R)) + 1) : 0;
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    model::WBSRecord* wbs = row.GetWBS();
    if (!wbs) continue;
    const float y = H + static_cast<float>(i) * R;
    row.table_rect = {0, y + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, y, W, R}, ColourSelectionBlue(), kNoClip);
    const RgbaColour colour = row.selected ? ColourWhite() : cell_font_->colour;
    canvas.DrawLine({C, y}, {C, y + R}, 0, 1, ColourGrey100());
    canvas.DrawText(wbs->GetFieldValue(kWBSCodeField)->to_text(), *cell_font_, {5 * z, y, C - 5 * z, R}, colour,
                    kLeftWithEllipsis);
    canvas.DrawLine({W, y}, {W, y + R}, 0, 1, ColourGrey100());
    canvas.DrawText(wbs->GetFieldValue(kWBSNameField)->to_text(), *cell_font_, {C + 5 * z, y, C - 5 * z, R}, colour,
                    kLeftWithEllipsis);
  }
  const float bottom = H + static_cast<float>(count) * R;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  // The header, over any row scrolled under it.
  canvas.FillRect({0, v, W, H}, ColourWhite(), kNoClip);
  canvas.DrawLine({C, v}, {C, v + H}, 0, 1, ColourGrey100());
  canvas.DrawTextInFontColour(GetText(300033), *header_font_, {5 * z, v, C - 5 * z, H}, kLeftWithEllipsis);
  canvas.DrawLine({W, v}, {W, v + H}, 0, 1, ColourGrey100());
  canvas.DrawTextInFontColour(GetText(300034), *header_font_, {C + 5 * z, v, C - 5 * z, H}, kLeftWithEllipsis);
  canvas.DrawLine({0, v}, {W, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {W, v + H}, 0, 1, ColourGrey100());
}

bool OBSResponsibilityTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                     point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  RowList& list = *GetVisibleRows();
  // A row not painted yet has no rectangle and is never hit.
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    const FloatRect& rect = list.GetRow(i)->table_rect;
    list.GetRow(i)->selected = rect.width > 0 && rect.Contains(p, 0);
  }
  return false;
}

}  // namespace primavera::view
