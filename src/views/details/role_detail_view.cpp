/*
 * Draws the short name and name of the role selected in the partner as one labelled pair. The
 * labels appear even when no role is selected; only the values go empty.
 */
#include "views/details/role_detail_view.h"

#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

void RoleDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  const model::RoleRecord* role = selected && selected->IsRoleRow() ? selected->GetRole() : nullptr;
  DrawSectionList(client);

  // The label width is the same in every language.
  DrawLabelledPair(client, 120.0F, GetText(1470), role ? role->role_short_name.to_text() : std::wstring(),
                   GetText(51570), role ? role->role_name.to_text() : std::wstring());
}

}  // namespace primavera::view
