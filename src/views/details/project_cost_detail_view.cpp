/*
 * Draws the section list alone, and only when there is a partner.
 */
#include "views/details/project_cost_detail_view.h"

namespace primavera::view {

void ProjectCostDetailView::Draw(const FloatRect& client) {
  if (!GetPartner()) return;
  DrawSectionList(client);
}

}  // namespace primavera::view
