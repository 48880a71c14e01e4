#pragma once
// The fields a main table may be grouped and sorted by, one list for the
// group dialog and the sort dialog alike.

#include <cstdint>
#include <vector>

#include "catalog/field_descriptor.h"

namespace primavera {
class FieldCatalog;
}

namespace primavera::dialogs {

// The table whose fields are offered.
enum class GroupingTable { kNone, kActivities, kWBS, kProjects };

// In catalogue order: the available fields of the table, less the units
// fields the tables keep out ("Budgeted Labor Units" of WBS and projects);
// of the projects' general fields only node type, leveling priority,
// status, responsible manager and strategic priority, none of their
// baseline fields, and "WBS Categories" whether available or not.
std::vector<const FieldDescriptor*> GroupingFields(const FieldCatalog& catalog, GroupingTable table);

}  // namespace primavera::dialogs
