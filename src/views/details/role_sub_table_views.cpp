#include "views/details/role_sub_table_views.h"

#include <algorithm>
#include <unordered_set>

#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "values/translator.h"
#include "views/tables/table_common.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};
constexpr unsigned kLeftWithEllipsis = kTextSingleLine | kTextVCentre | kTextWordEllipsis;

// The selected role of the partner, or null when its selected row is no
// role row.
model::RoleRecord* SelectedRole(View& partner) {
  Row* selected = partner.GetSelectedRow();
  return selected && selected->IsRoleRow() ? selected->GetRole() : nullptr;
}

}  // namespace

RoleSubTableView::RoleSubTableView(View* partner, document::Document* document, std::vector<Column> columns)
    : View(nullptr, document),
      partner_(partner),
      columns_(std::move(columns)),
      header_font_(MakeTableFont(true)),
      cell_font_(MakeTableFont(false)) {
  UpdateMetrics();
}

RoleSubTableView::~RoleSubTableView() { GetVisibleRows()->Clear(); }

void RoleSubTableView::UpdateMetrics() {
  zoom_ = TableZoom();
  header_height_ = 18 * zoom_;
  row_height_ = zoom_ * static_cast<float>(settings::GetAppSettings().DetailTableRowHeight);
  header_font_->SetHeight(static_cast<int32_t>(15.0F * zoom_));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * zoom_));
}

float RoleSubTableView::GetContentWidth() {
  return columns_.empty() ? 0.0F : (columns_.back().left + columns_.back().width) * zoom_;
}

float RoleSubTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

void RoleSubTableView::Rebuild() {
  if (!partner_) return;
  GetVisibleRows()->Clear();
  root_ = RootRow::Create();
  if (model::RoleRecord* role = SelectedRole(*partner_)) AddRows(*root_, *role);
  AppendTopLevelRows(*root_);
}

Row* RoleSubTableView::GetSelectedRow() {
  RowList& list = *GetVisibleRows();
  for (size_t i = list.GetRowCount(); i-- > 0;)
    if (list.GetRow(i)->selected) return list.GetRow(i);
  return nullptr;
}

void RoleSubTableView::Draw(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float z = zoom_, W = GetContentWidth(), H = header_height_, R = row_height_;
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  // Only the rows in the scrolled range are painted; a row scrolled under
  // the header is covered by it.
  const size_t count = list.GetRowCount();
  const size_t first = R > 0 && v > 0 ? std::min(count, static_cast<size_t>(v / R)) : 0;
  const size_t last = R > 0 ? std::min(count, first + static_cast<size_t>(std::max(0.0F, client.height / R)) + 1) : 0;
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    if (!HasRecord(row)) continue;
    const float y = H + static_cast<float>(i) * R;
    row.table_rect = {0, y + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, y, W, R}, ColourSelectionBlue(), kNoClip);
    const RgbaColour colour = row.selected ? ColourWhite() : cell_font_->colour;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const float left = columns_[c].left * z, width = columns_[c].width * z;
      canvas.DrawLine({left + width, y}, {left + width, y + R}, 0, 1, ColourGrey100());
      canvas.DrawText(CellText(row, i, c), *cell_font_, {left + 5 * z, y, width - 5 * z, R}, colour,
                      kLeftWithEllipsis);
    }
  }
  const float bottom = H + static_cast<float>(count) * R;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  // The header, over any row scrolled under it. No grips: the columns keep
  // their widths.
  canvas.FillRect({0, v, W, H}, ColourWhite(), kNoClip);
  for (const Column& column : columns_) {
    const float left = column.left * z, width = column.width * z;
    canvas.DrawLine({left + width, v}, {left + width, v + H}, 0, 1, ColourGrey100());
    canvas.DrawTextInFontColour(GetText(column.caption), *header_font_, {left + 5 * z, v, width - 5 * z, H},
                                kLeftWithEllipsis);
  }
  canvas.DrawLine({0, v}, {W, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {W, v + H}, 0, 1, ColourGrey100());
}

bool RoleSubTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                     point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  RowList& list = *GetVisibleRows();
  // A row not painted yet has no rectangle and is never hit.
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    const FloatRect& rect = list.GetRow(i)->table_rect;
    list.GetRow(i)->selected = rect.width > 0 && RectHolds(rect, p);
  }
  return false;
}

// --- Resources ---

ResourceRoleTableView::ResourceRoleTableView(View* partner, document::Document* document)
    : RoleSubTableView(partner, document, {{40218, 0, 400}, {51300, 400, 200}, {51608, 600, 100}}) {}

void ResourceRoleTableView::AddRows(RootRow& root, model::RoleRecord& role) {
  for (model::ResourceRoleRecord* link : role.resource_roles)
    if (link) root.AddChild(ResourceRoleRow::Create(link));
}

bool ResourceRoleTableView::HasRecord(const Row& row) const { return row.GetResourceRole() != nullptr; }

std::wstring ResourceRoleTableView::CellText(const Row& row, size_t /*position*/, size_t column) const {
  const model::ResourceRoleRecord& link = *row.GetResourceRole();
  const model::ResourceRecord* resource = link.resource;
  switch (column) {
    case 0: return resource ? resource->rsrc_name.to_text() : std::wstring();
    case 1: return link.skill_level.to_text();
    default: return resource ? s_bool(link.role && resource->primary_role == link.role).to_text() : std::wstring();
  }
}

// --- Prices ---

RoleRateTableView::RoleRateTableView(View* partner, document::Document* document)
    : RoleSubTableView(partner, document, {{57048, 0, 200}, {51261, 200, 200}}) {}

void RoleRateTableView::AddRows(RootRow& root, model::RoleRecord& role) {
  if (!role.rate) return;
  for (int i = 0; i < 5; ++i) root.AddChild(RoleRateRow::Create(role.rate));
}

bool RoleRateTableView::HasRecord(const Row& row) const { return row.GetRoleRate() != nullptr; }

std::wstring RoleRateTableView::CellText(const Row& row, size_t position, size_t column) const {
  static constexpr int32_t kCaptions[] = {51261, 300007, 300008, 300009, 300010};
  const model::RoleRateRecord& rate = *row.GetRoleRate();
  const s_unit* const prices[] = {&rate.cost_per_qty, &rate.cost_per_qty2, &rate.cost_per_qty3, &rate.cost_per_qty4,
                                  &rate.cost_per_qty5};
  if (position >= std::size(prices)) return {};
  return column == 0 ? GetText(kCaptions[position]) : prices[position]->to_text();
}

// --- Limits ---

RoleLimitTableView::RoleLimitTableView(View* partner, document::Document* document)
    : RoleSubTableView(partner, document, {{51297, 0, 200}, {51260, 200, 200}}) {}

void RoleLimitTableView::AddRows(RootRow& root, model::RoleRecord& role) {
  // The role keeps its limits latest first, for the limit in effect; the
  // table lists them in file order.
  const std::unordered_set<const model::RoleLimitRecord*> own(role.limits.begin(), role.limits.end());
  if (own.empty() || !GetDocument()) return;
  for (const auto& limit : GetDocument()->rolelimit_list)
    if (own.contains(limit.get())) root.AddChild(RoleLimitRow::Create(limit.get()));
}

bool RoleLimitTableView::HasRecord(const Row& row) const { return row.GetRoleLimit() != nullptr; }

std::wstring RoleLimitTableView::CellText(const Row& row, size_t /*position*/, size_t column) const {
  const model::RoleLimitRecord& limit = *row.GetRoleLimit();
  return column == 0 ? limit.start_date.to_text() : limit.max_qty_per_hr.to_text();
}

}  // namespace primavera::view
