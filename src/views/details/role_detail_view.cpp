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
  const float z = Zoom();
  const float left = GetListWidth() + 30 * z;
  const float label = 120 * z, value = 200 * z, row = 24 * z;
  const float id_value = left + label + 10 * z;
  const float name_label = id_value + value + 20 * z;
  const float name_value = name_label + label + 10 * z;
  DrawHeaderSeparator(left, client);
  DrawLabel(GetText(1470), {left, 0, label, row});
  DrawLabel(GetText(51570), {name_label, 0, label, row});
  DrawValue(role ? role->role_short_name.to_text() : std::wstring(), {id_value, 0, value, row});
  DrawValue(role ? role->role_name.to_text() : std::wstring(), {name_value, 0, value, row});
}

}  // namespace primavera::view
