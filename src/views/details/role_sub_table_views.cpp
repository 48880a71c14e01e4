#include "views/details/role_sub_table_views.h"

#include <unordered_set>

#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

// The role of a role row, or null.
model::RoleRecord* RoleOf(const Row& row) { return row.IsRoleRow() ? row.GetRole() : nullptr; }

}  // namespace

// --- Resources ---

ResourceRoleTableView::ResourceRoleTableView(View* partner, document::Document* document)
    : SubTableView(partner, document, {{40218, 0, 400}, {51300, 400, 200}, {51608, 600, 100}}) {}

void ResourceRoleTableView::AddRows(RootRow& root, Row& selected) {
  const model::RoleRecord* role = RoleOf(selected);
  if (!role) return;
  for (model::ResourceRoleRecord* link : role->resource_roles)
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
    : SubTableView(partner, document, {{57048, 0, 200}, {51261, 200, 200}}) {}

void RoleRateTableView::AddRows(RootRow& root, Row& selected) {
  const model::RoleRecord* role = RoleOf(selected);
  if (!role || !role->rate) return;
  for (int i = 0; i < 5; ++i) root.AddChild(RoleRateRow::Create(role->rate));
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
    : SubTableView(partner, document, {{51297, 0, 200}, {51260, 200, 200}}) {}

void RoleLimitTableView::AddRows(RootRow& root, Row& selected) {
  const model::RoleRecord* role = RoleOf(selected);
  if (!role) return;
  // The role keeps its limits latest first, for the limit in effect; the
  // table lists them in file order.
  const std::unordered_set<const model::RoleLimitRecord*> own(role->limits.begin(), role->limits.end());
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
