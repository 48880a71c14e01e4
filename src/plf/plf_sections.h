#pragma once
// The sections every view type reads the same way, with the differences the
// builders pass in: columns, grouping levels and sort keys, level formats,
// bar shapes and labels, the timescale. Nothing here files anything in the
// context; the builders do.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/field_catalog.h"
#include "catalog/field_descriptor.h"
#include "import/xer/property_text.h"

namespace primavera::document {
class Document;
}
namespace primavera::view {
class Layout;
class GroupSortBy;
struct GroupBy;
struct DateRange;
class GanttBar;
class GanttBarList;
class FilterSelection;
}  // namespace primavera::view

namespace primavera::plf {

using document::data_node;
// A field of one catalogue table by a text (a P6 field name or a title); null
// when the table has none.
using FieldLookup = std::function<const FieldDescriptor*(std::wstring_view)>;

// The document's catalogue; without a document, one with the built-in
// fields only, so every lookup still answers.
const FieldCatalog& CatalogOf(const document::Document* document);

// "L" 0, "C" 1, "R" 2, anything else 0.
int32_t PlfAlignment(std::wstring_view text);

// What the properties of a column node give; the node's name is its field.
struct PlfColumn {
  float width = 100.0f;
  std::wstring title;
  bool use_title = false;
  int32_t alignment = 0;
};
// `title_and_alignment` false reads only the width and the title.
PlfColumn ReadPlfColumn(const data_node& column, bool plus_as_blank, bool title_and_alignment = true);

// A column's field: by its node name, then (when `by_title` is given and the
// node has a title) by that title; an unavailable field counts as none.
const FieldDescriptor* FindColumnField(const data_node& column, const PlfColumn& read, const FieldLookup& by_name,
                                       const FieldLookup& by_title);

// Each child of a column list: `add` with its field when found and
// available, else `add_named` with the child's name as the key.
using ColumnAdder = std::function<void(int32_t field_id, PlfColumn& column)>;
using NamedColumnAdder = std::function<void(std::wstring key, PlfColumn& column)>;
void ReadColumnNodes(const data_node& columns, const FieldLookup& by_name, const FieldLookup& by_title,
                     bool plus_as_blank, bool title_and_alignment, const ColumnAdder& add,
                     const NamedColumnAdder& add_named);
// The same into the layout's main columns and named columns.
void ReadMainColumns(const data_node& columns, view::Layout& layout, const FieldLookup& by_name,
                     const FieldLookup& by_title, bool plus_as_blank);

// The properties of a grouping level every view reads ("include_all",
// "show_code_value", "use_title" of "Caption"), and with `banding` those
// only the activity view has ("date_unit", "double_interval", "max_level",
// "groupby_type").
void ReadGroupLevel(const data_node& child, view::GroupBy& level, bool banding);
// "SortBys": a key per child naming a field; with `need_sort_type` a child
// without "sort_type" gives none, else it sorts ascending.
void ReadSortKeys(const data_node& sort_bys, view::GroupSortBy& group_sort, const FieldLookup& by_name,
                  bool need_sort_type);
// "Levels": a format per child with "back_color", after those already held.
void ReadLevelFormats(const data_node& levels, view::GroupSortBy& group_sort);

// "MidRect", "StartPoint" and "EndPoint" of a bar node.
void ReadBarShapes(const data_node& bar_node, view::GanttBar& bar);
// "Labels": a label per child naming an available field, with "position".
void ReadBarLabels(const data_node& bar_node, view::GanttBar& bar, const FieldLookup& by_name);
// A bar of the two fields with the node's row position, hide, summary and
// collapsed flags and the timescale of the pair, appended to the list.
view::GanttBar* AddPlfBar(view::GanttBarList& list, const data_node& bar_node, const std::wstring& name,
                          int32_t start_id, int32_t end_id);
// "complete_pct" 1, "perfm_complete_pct" 2, else 0.
int32_t PlfPercentKind(const data_node& bar_node);
// The combine mode of a group, filter or list node: 1 for "bool_or", else 0.
int32_t PlfCombineMode(const data_node& node);

// "date_scale", "ordinal_unit" and "date_offset_type" of "DateRange".
void ReadDateRange(const data_node& range, view::DateRange& date_range);

}  // namespace primavera::plf
