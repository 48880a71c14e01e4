#include "views/tables/obs_table_view.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "values/translator.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/row_order.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};

float Zoom() {
  const float z = ZoomFactor();
  return std::isfinite(z) && z > 0 ? z : 1.0F;
}

std::unique_ptr<FontDescriptor> MakeFont(bool bold) {
  auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  font->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
  if (bold) font->SetBold();
  return font;
}

bool Holds(const FloatRect& r, FloatPoint p) {
  return r.x <= p.x && p.x <= r.x + r.width && r.y <= p.y && p.y <= r.y + r.height;
}

int64_t SequenceOf(const Row& row) {
  const model::OBSRecord* obs = row.GetOBS();
  return obs && !obs->seq_num.is_null ? obs->seq_num.value : 0;
}

}  // namespace

OBSTableView::OBSTableView(document::Document* document)
    : View(nullptr, document), header_font_(MakeFont(true)), cell_font_(MakeFont(false)) {
  UpdateMetrics();
}

OBSTableView::~OBSTableView() {
  GetVisibleRows()->Clear();
}

void OBSTableView::UpdateMetrics() {
  const float z = Zoom();
  column_width_ = 600 * z;
  header_height_ = 20 * z;
  row_height_ = z * static_cast<float>(settings::GetAppSettings().TableRowHeight);
  header_font_->SetHeight(static_cast<int32_t>(15.0F * z));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * z));
}

float OBSTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

void OBSTableView::BuildTree() {
  root_ = RootRow::Create();
  // Each element gets one row at most, so a child list that comes back to
  // an element already placed ends the walk there.
  std::unordered_set<const model::OBSRecord*> placed;
  std::vector<Row*> pending;
  for (const auto& element : GetDocument()->obs_list) {
    if (element->parent || !placed.insert(element.get()).second) continue;
    auto row = OBSRow::Create(element.get());
    row->level = 1;
    pending.push_back(row.get());
    root_->children.push_back(std::move(row));
  }
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    for (model::OBSRecord* child : row->GetOBS()->children) {
      if (!child || !placed.insert(child).second) continue;
      auto made = OBSRow::Create(child);
      made->level = row->level + 1;
      pending.push_back(made.get());
      row->children.push_back(std::move(made));
    }
  }
  std::vector<Row*> sort{root_.get()};
  while (!sort.empty()) {
    Row* row = sort.back();
    sort.pop_back();
    StableMergeSort(row->children, [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      return a->IsOBSRow() && b->IsOBSRow() && SequenceOf(*a) < SequenceOf(*b);
    });
    for (const auto& child : row->children) sort.push_back(child.get());
  }
}

void OBSTableView::Rebuild() {
  if (!GetDocument()) return;
  if (!root_) BuildTree();
  RowList& list = *GetVisibleRows();
  list.Clear();
  std::vector<Row*> pending;
  for (auto it = root_->children.rbegin(); it != root_->children.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    list.AddRow(row);
    if (row->expanded)
      for (auto it = row->children.rbegin(); it != row->children.rend(); ++it) pending.push_back(it->get());
  }
}

void OBSTableView::ExpandAll() {
  GetVisibleRows()->Clear();
  root_.reset();
  Rebuild();
}

void OBSTableView::CollapseAll() {
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    list.GetRow(i)->selected = false;
    if (!list.GetRow(i)->children.empty()) list.GetRow(i)->expanded = false;
  }
  Rebuild();
}

Row* OBSTableView::GetSelectedRow() {
  RowList& list = *GetVisibleRows();
  for (size_t i = list.GetRowCount(); i-- > 0;)
    if (list.GetRow(i)->selected) return list.GetRow(i);
  return nullptr;
}

void OBSTableView::Draw(const FloatRect& client) {
  if (!GetDocument()) return;
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float z = Zoom(), W = column_width_, H = header_height_, R = row_height_;
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  const size_t count = list.GetRowCount();
  const size_t first = R > 0 && v > 0 ? static_cast<size_t>(v / R) : 0;
  const size_t last = R > 0 ? std::min(count, first + static_cast<size_t>(std::max(0.0F, client.height / R)) + 1) : 0;
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    const float top = static_cast<float>(i) * R + H, level = static_cast<float>(row.level);
    row.table_rect = {0, top + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, top, W, R}, ColourSelectionBlue(), kNoClip);
    if (const model::OBSRecord* obs = row.GetOBS()) {
      if (!obs->children.empty()) {
        const FloatRect box{20 * z * level - 14 * z, top + 6 * z, 9 * z, 9 * z};
        const FloatPoint centre{box.x + box.width / 2, box.y + box.height / 2};
        canvas.DrawLine({box.x, box.y}, centre, 0, 2, ColourBlack());
        if (row.expanded)
          canvas.DrawLine({box.x + 8 * z, box.y}, centre, 0, 2, ColourBlack());
        else
          canvas.DrawLine({box.x, box.y + 8 * z}, centre, 0, 2, ColourBlack());
        row.toggle_rect = box;
      }
      canvas.DrawText(obs->obs_name.to_text(), *cell_font_, {20 * z * level, top, W - 20 * z * level, R},
                      row.selected ? ColourWhite() : cell_font_->colour, kTextSingleLine | kTextVCentre);
    }
    canvas.DrawLine({W, top}, {W, top + R}, 0, 1, ColourGrey100());
  }
  const float bottom = static_cast<float>(last > first ? last : first) * R + H;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  // The header, over any row scrolled under it.
  grips_.clear();
  canvas.FillRect({0, v, W, H}, ColourWhite(), kNoClip);
  canvas.DrawTextInFontColour(GetText(51114), *header_font_, {5 * z, v, W - 5 * z, H},
                              kTextSingleLine | kTextVCentre | kTextWordEllipsis);
  if (resize_column_ == 0)
    canvas.DrawLine({W, v}, {W, GetContentHeight()}, 0, 2, ColourMarkerBlue());
  else
    canvas.DrawLine({W, v}, {W, v + H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, v}, {W, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {W, v + H}, 0, 1, ColourGrey100());
  grips_.push_back({W - 3 * z, v, 6 * z, H});
}

FloatPoint OBSTableView::ToContent(FloatPoint client) {
  return {client.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
          client.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
}

bool OBSTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  bool hit = false;
  for (size_t i = 0; i < grips_.size(); ++i)
    if (Holds(grips_[i], p)) {
      resize_column_ = static_cast<int32_t>(i);
      hit = true;
      break;
    }
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) list.GetRow(i)->selected = Holds(list.GetRow(i)->GetTableRect(), p);
  return hit;
}

bool OBSTableView::OnMouseMove(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  for (const FloatRect& grip : grips_)
    if (Holds(grip, p)) return true;
  if (resize_column_ < 0) return false;
  const float z = Zoom();
  const float minimum = 30 * z + 20 * z * static_cast<float>(GetVisibleRows()->GetDeepestLevel());
  column_width_ = std::max(std::isfinite(p.x) ? p.x : minimum, minimum);
  return true;
}

bool OBSTableView::OnLButtonUp(uint32_t /*flags*/, FloatPoint point) {
  resize_column_ = -1;
  const FloatPoint p = ToContent(point);
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    Row& row = *list.GetRow(i);
    if (!row.children.empty() && Holds(row.GetToggleRect(), p)) {
      row.expanded = !row.expanded;
      return true;
    }
  }
  return false;
}

}  // namespace primavera::view
