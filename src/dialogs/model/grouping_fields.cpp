/*
 * Filters the field catalogue down to the fields a table can be grouped or sorted by: each table
 * takes its available fields less a few fixed exclusions, and projects get one more field that
 * skips the availability check.
 */
#include "dialogs/model/grouping_fields.h"

#include <algorithm>
#include <iterator>

#include "catalog/field_catalog.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kProjectGeneralFields[] = {383, 385, 387, 391, 393};
constexpr int32_t kProjectBudgetedLaborUnits = 426, kWBSBudgetedLaborUnits = 567, kWBSCategories = 395;

// The general group is an allow list while the units group bars a single code, so a new general
// field stays out until it is listed, whereas a new field in a group not named here is let in.
bool IsProjectGroupingField(const FieldDescriptor& field) {
  switch (field.column_group) {
    case ColumnGroup::kGeneral:
      return std::find(std::begin(kProjectGeneralFields), std::end(kProjectGeneralFields), field.field_code) !=
             std::end(kProjectGeneralFields);
    case ColumnGroup::kBaseline: return false;
    case ColumnGroup::kUnits: return field.field_code != kProjectBudgetedLaborUnits;
    default: return true;
  }
}

}  // namespace

std::vector<const FieldDescriptor*> GroupingFields(const FieldCatalog& catalog, GroupingTable table) {
  std::vector<const FieldDescriptor*> fields;
  switch (table) {
    case GroupingTable::kNone: break;
    case GroupingTable::kActivities:
      for (const FieldDescriptor& field : catalog.Fields(CatalogTable::kActivity))
        if (field.available) fields.push_back(&field);
      break;
    case GroupingTable::kWBS:
      for (const FieldDescriptor& field : catalog.Fields(CatalogTable::kWBS))
        if (field.available && field.field_code != kWBSBudgetedLaborUnits) fields.push_back(&field);
      break;
    case GroupingTable::kProjects:
      for (const FieldDescriptor& field : catalog.Fields(CatalogTable::kProject))
        if (field.available && IsProjectGroupingField(field)) fields.push_back(&field);
      // The search by address keeps the field from standing in the list twice when the loop has
      // already taken it.
      if (const FieldDescriptor* categories = catalog.FindField(kWBSCategories))
        if (std::find(fields.begin(), fields.end(), categories) == fields.end()) fields.push_back(categories);
      break;
  }
  return fields;
}

}  // namespace primavera::dialogs
