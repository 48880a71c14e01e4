/*
 * Fills three tables that depend on the selected role. In each, AddRows returns without adding
 * rows when the selection is no role, and otherwise wraps records in rows; CellText then takes the
 * record back out of the row and formats one cell. CellText dereferences that record untested, so
 * AddRows must create rows only from existing records.
 */
#include "views/details/role_sub_table_views.h"

#include <unordered_set>

#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

// The role of a role row, or null.
const model::RoleRecord* RoleOf(const Row* row) { return row && row->IsRoleRow() ? row->GetRole() : nullptr; }

}  // namespace

// --- Resources ---

ResourceRoleTableView::ResourceRoleTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{40218, 400}, {51300, 200}, {51608, 100}}) {}

void ResourceRoleTableView::AddRows(RootRow& root, const Row* selected) {
  const model::RoleRecord* role = RoleOf(selected);
  if (!role) return;
  // Null links are skipped, because CellText relies on each row having one.
  for (model::ResourceRoleRecord* link : role->resource_roles)
    if (link) root.AddChild(ResourceRoleRow::Create(link));
}

std::wstring ResourceRoleTableView::CellText(Row& row, size_t column) {
  const model::ResourceRoleRecord& link = *row.GetResourceRole();
  const model::ResourceRecord* resource = link.resource;
  switch (column) {
    case 0: return resource ? resource->rsrc_name.to_text() : std::wstring();
    case 1: return link.skill_level.to_text();
    // Primary means that both point to the same role record. The test of link.role keeps a link
    // without a role from matching a resource without a primary role, where null would equal null.
    default: return resource ? s_bool(link.role && resource->primary_role == link.role).to_text() : std::wstring();
  }
}

// --- Prices ---

RoleRateTableView::RoleRateTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{57048, 200}, {51261, 200}}) {}

void RoleRateTableView::AddRows(RootRow& root, const Row* selected) {
  const model::RoleRecord* role = RoleOf(selected);
  if (!role || !role->rate) return;
  // All five rows share one rate record and differ only in their position, from which CellText
  // picks the price.
  for (int i = 0; i < 5; ++i) root.AddChild(RoleRateRow::Create(role->rate));
}

std::wstring RoleRateTableView::CellText(Row& row, size_t column) {
  static constexpr int32_t kCaptions[] = {51261, 300007, 300008, 300009, 300010};
  const model::RoleRateRecord& rate = *row.GetRoleRate();
  // Runs parallel to kCaptions: position 2 shows caption 300008 beside cost_per_qty3.
  const s_unit* const prices[] = {&rate.cost_per_qty, &rate.cost_per_qty2, &rate.cost_per_qty3, &rate.cost_per_qty4,
                                  &rate.cost_per_qty5};
  // The row's place in the visible rows says which price it shows.
  if (row.position < 0 || static_cast<size_t>(row.position) >= std::size(prices)) return {};
  // The cast has to follow the range test above, as a negative position would turn into a huge
  // index.
  const auto position = static_cast<size_t>(row.position);
  return column == 0 ? GetText(kCaptions[position]) : prices[position]->to_text();
}

// --- Limits ---

RoleLimitTableView::RoleLimitTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{51297, 200}, {51260, 200}}) {}

void RoleLimitTableView::AddRows(RootRow& root, const Row* selected) {
  const model::RoleRecord* role = RoleOf(selected);
  if (!role) return;
  // The role keeps its limits latest first, for the limit in effect; the
  // table lists them in file order.
  const std::unordered_set<const model::RoleLimitRecord*> own(role->limits.begin(), role->limits.end());
  // Walking the document's list and keeping the role's own limits gives file order without
  // sorting. If the role holds C, A and the document lists A, B, C, the rows are A, C.
  if (own.empty() || !GetDocument()) return;
  for (const auto& limit : GetDocument()->rolelimit_list)
    if (own.contains(limit.get())) root.AddChild(RoleLimitRow::Create(limit.get()));
}

std::wstring RoleLimitTableView::CellText(Row& row, size_t column) {
  const model::RoleLimitRecord& limit = *row.GetRoleLimit();
  return column == 0 ? limit.start_date.to_text() : limit.max_qty_per_hr.to_text();
}

}  // namespace primavera::view
