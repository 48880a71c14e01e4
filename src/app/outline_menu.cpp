/*
 * Builds the menu by walking the grouping levels in order, one entry each, until an expanded
 * hierarchy field fills in the remaining depths and ends the walk.
 */
#include "app/outline_menu.h"

namespace primavera::app {

std::vector<OutlineEntry> BuildOutlineEntries(const OutlineMenuRule& rule, std::span<const int32_t> group_fields,
                                              int deepest) {
  std::vector<OutlineEntry> entries;
  entries.push_back({rule.base_id, 0, 0});
  auto add = [&](int id, int32_t field, int depth) {
    if (id <= rule.last_id) entries.push_back({id, field, depth});
  };
  for (int i = 1; i <= deepest; ++i) {
    if (static_cast<size_t>(i) > group_fields.size()) continue;
    const int32_t field = group_fields[static_cast<size_t>(i - 1)];
    if (field == rule.hierarchy_field) {
      if (!rule.expand_hierarchy) continue;
      // With deepest 4 and the hierarchy at level 2, j runs from 1 to 3.
      for (int j = 1; j <= deepest - i + 1; ++j) add(rule.base_id + i + j, field, j);
      break;
    }
    add(rule.base_id + i, field, 0);
  }
  return entries;
}

}  // namespace primavera::app
