#pragma once
// The rows of the thirteen built-in field tables, as constant data. A row
// holds what a descriptor needs apart from its title, which the catalogue
// translates from the text id when it is built. Rows are in build order,
// which in several tables is not id order; positions are observable (the
// pickers and the layout import walk the tables), so the order is data too.

#include <cstdint>
#include <span>
#include <string_view>

#include "catalog/field_types.h"

namespace primavera {

struct BuiltinFieldRow {
  int32_t field_id;  // also the field code
  int32_t text_id;
  std::wstring_view field_name;
  std::wstring_view sheet_column_name;
  ValueType value_type;
  SummaryKind summary_kind;
  ColumnGroup column_group;
  bool available;  // as built
};

// The rows of one table in build order.
std::span<const BuiltinFieldRow> BuiltinFieldRows(CatalogTable table);

// The table kind every built-in row of a table carries: predecessor and
// successor rows carry kRelationship, usage rows kAssignment.
FieldTableKind BuiltinTableKind(CatalogTable table);

}  // namespace primavera
