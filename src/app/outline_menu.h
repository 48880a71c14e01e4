#pragma once
// The level entries of a table's Outline drop-down: one per grouping level of
// the attached layout, the hierarchical field's level expanded into one
// entry per outline depth below it. Menu ids are capped at the end of the
// range the command map gives the menu, so a deep table never reaches the
// ids of other commands.

#include <cstdint>
#include <span>
#include <vector>

namespace primavera::app {

struct OutlineEntry {
  int id = 0;
  int32_t field = 0;  // the grouping field whose title captions the entry
  int depth = 0;      // 1.. for an expanded hierarchy entry, 0 otherwise
};

struct OutlineMenuRule {
  int base_id;  // the all-levels entry
  int last_id;  // end of the menu's id range (inclusive)
  int32_t hierarchy_field;
  bool expand_hierarchy;  // false: the hierarchy's level gets no entry
};

inline constexpr OutlineMenuRule kActivityOutline{1651, 1699, 153, true};
inline constexpr OutlineMenuRule kWBSOutline{1701, 1749, 433, true};
inline constexpr OutlineMenuRule kProjectOutline{1751, 1799, 433, false};
inline constexpr OutlineMenuRule kAssignmentOutline{1851, 1899, 734, true};

// `group_fields` are the layout's group-by fields in order; `deepest` the
// deepest outline level among the table's visible rows. The all-levels
// entry (base id) comes first.
std::vector<OutlineEntry> BuildOutlineEntries(const OutlineMenuRule& rule, std::span<const int32_t> group_fields,
                                              int deepest);

}  // namespace primavera::app
